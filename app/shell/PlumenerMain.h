#pragma once

#include "app/PlumenerExport.h"

// The program's start: hands its files to a copy that already runs, or makes the application's objects,
// runs the launch sequence and the event loop.
PLM_EXPORT int plumenerMain(int argc, char** argv);

// Names the system's zone file in TZ unless TZ is set: without it the C library reads the zone file again on
// every local-time conversion, which dominates reading and writing large project files. Called before
// anything converts a date (the benchmarks call it too, to measure what the program does).
PLM_EXPORT void plumenerUseSystemTimeZoneFile();
