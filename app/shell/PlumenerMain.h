#pragma once

#include "app/PlumenerExport.h"

#include <QMainWindow>
#include <memory>

// The program's start: makes the application object and its first window, and runs the event loop.
PLM_EXPORT int plumenerMain(int argc, char** argv);

// The empty main window the program shows until the project window exists.
PLM_EXPORT std::unique_ptr<QMainWindow> makeStartupWindow();
