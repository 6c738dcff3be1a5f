# Shared build settings: compiler cache, warnings, precompiled headers, unity batches.

find_program(PLM_CCACHE ccache)
if(PLM_CCACHE)
  # Precompiled headers and ccache only get along when ccache may ignore the pch's defines and times;
  # the setting must reach every compile, so it travels with the launcher. Paths are taken relative to the
  # source folder so that several checkouts of the repository share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" ${PLM_CCACHE})
endif()

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Debug)
endif()

# The test build is about compile speed: no optimisation, no debug info (CI pays for every byte of it in
# compiles and links). Developers who want a debugger configure with PLM_DEBUG_INFO=ON, for instance
# `make test CMAKE_FLAGS=-DPLM_DEBUG_INFO=ON`.
option(PLM_DEBUG_INFO "Debug information in the Debug (test) build" OFF)
if(PLM_DEBUG_INFO)
  set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g")
else()
  set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g0")
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
# The fuzz build (RelWithDebInfo, clang) keeps only line tables: the sanitizers' reports name file and line from
# them, and full debug information only makes its optimised, instrumented compiles and links slower.
if(PLM_FUZZ)
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -gline-tables-only -DNDEBUG")
else()
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g -DNDEBUG")
endif()

# lld links several times faster than the default linker (scripts/install-deps installs it); without it the
# default linker serves. The fuzz build (clang) keeps the default linker.
find_program(PLM_LLD ld.lld)
option(PLM_USE_LLD "Link with lld when it is installed" ON)
if(PLM_LLD AND PLM_USE_LLD AND NOT PLM_FUZZ)
  add_link_options(-fuse-ld=lld)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# clang also counts aggregates that leave members to their default initialisers ("Event {KeyUp}").
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-Wno-missing-field-initializers)
endif()
add_compile_definitions(QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER QT_NO_CAST_FROM_BYTEARRAY)

# Headers that nearly every translation unit includes; compiled once per library. The test programs reuse
# PlmTestSupport's (with GoogleTest), the benchmark programs PlmBenchMain's (plm_program_precompiled_headers).
set(PLM_PCH_HEADERS
    <algorithm> <functional> <memory> <optional> <vector> <map> <unordered_map> <utility> <string>
    <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QVariantMap> <QtCore/QByteArray>
    <QtCore/QDateTime> <QtCore/QUrl> <QtCore/QHash> <QtCore/QMap> <QtCore/QList> <QtCore/QObject>
    <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo>)

# The build's levers, switchable so that scripts/build-budget can weigh each (CMAKE_FLAGS=-D...).
option(PLM_MOC_SKIPS_PCH "Test and benchmark programs compile moc's output without the precompiled header" ON)
set(PLM_UNITY_BATCH 12 CACHE STRING "Sources per unity batch in the libraries")
set(PLM_TEST_UNITY_BATCH 8 CACHE STRING "Sources per unity batch in the test programs")

# plm_add_library(NAME DIR EXPORT_MACRO_BASE [DEPS ...])
# Collects every source below DIR, so new files need no CMake edit.
function(plm_add_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${name} PRIVATE ${PLM_PCH_HEADERS})
  if(PLM_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PLM_UNITY_BATCH})
  endif()
  if(PLM_FUZZ)
    # At the end of the calling folder's CMakeLists, once every property of the library is set.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL plm_fuzz_instrument [[${name}]])")
  endif()
endfunction()

# The fuzz build instruments only the folders whose code the fuzz targets read with: sanitizers, coverage for
# the fuzzer, optimised. Instrumented optimised compiles cost about five times plain ones, and the fuzz
# targets' libraries are most of the program, so the rest is compiled plain (-O0, no debug information).
set(PLM_FUZZ_INSTRUMENTED platform/foundation platform/text platform/appkit framework/foundation framework/conversion
    framework/notes framework/styles framework/text app/projectfiles app/compileformats app/document app/templates
    CACHE STRING "Folders the fuzz build instruments")
set(PLM_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

# plm_fuzz_instrument(NAME): moves the library's sources below PLM_FUZZ_INSTRUMENTED into an object library of
# their own, compiled with the same definitions, include folders, precompiled header and unity batches but
# instrumented, whose objects the library links; the library's other sources are compiled plain.
function(plm_fuzz_instrument name)
  get_target_property(sources ${name} SOURCES)
  set(instrumented "")
  foreach(source IN LISTS sources)
    foreach(folder IN LISTS PLM_FUZZ_INSTRUMENTED)
      string(FIND "${source}" "${CMAKE_SOURCE_DIR}/${folder}/" position)
      if(position EQUAL 0)
        list(APPEND instrumented "${source}")
        break()
      endif()
    endforeach()
  endforeach()
  target_compile_options(${name} PRIVATE -O0 -g0)
  target_link_options(${name} PRIVATE -fsanitize=address,undefined)
  if(NOT instrumented)
    return()
  endif()
  list(REMOVE_ITEM sources ${instrumented})
  set_property(TARGET ${name} PROPERTY SOURCES ${sources})
  add_library(${name}_instrumented OBJECT ${instrumented})
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS LINK_LIBRARIES PRECOMPILE_HEADERS UNITY_BUILD
                   UNITY_BUILD_BATCH_SIZE)
    get_target_property(value ${name} ${property})
    if(NOT value STREQUAL "value-NOTFOUND")
      set_property(TARGET ${name}_instrumented PROPERTY ${property} "${value}")
    endif()
  endforeach()
  target_compile_options(${name}_instrumented PRIVATE ${PLM_FUZZ_SANITIZERS} -fsanitize=fuzzer-no-link)
  target_sources(${name} PRIVATE $<TARGET_OBJECTS:${name}_instrumented>)
endfunction()

# plm_program_precompiled_headers(TARGET FROM): a test or benchmark program TARGET reuses FROM's precompiled
# header. Loading one costs a few CPU seconds per translation unit, and moc's collected output of such a
# program is nearly always empty (few tests declare Q_OBJECT classes), so that file goes without it.
function(plm_program_precompiled_headers name from)
  target_precompile_headers(${name} REUSE_FROM ${from})
  if(PLM_MOC_SKIPS_PCH)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()
