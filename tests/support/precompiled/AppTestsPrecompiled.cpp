// Carries the precompiled header that the test programs of app/ share (tests/CMakeLists.txt).
