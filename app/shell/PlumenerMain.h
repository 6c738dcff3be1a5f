#pragma once

#include "app/PlumenerExport.h"

// The program's start: hands its files to a copy that already runs, or makes the application's objects,
// runs the launch sequence and the event loop.
PLM_EXPORT int plumenerMain(int argc, char** argv);
