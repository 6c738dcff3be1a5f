#pragma once

#include "app/PlumenerExport.h"

#include <QtGlobal>

// How many projects this run could not open because a running copy of the program has them open (their lock
// is held and names this user and computer). A launch without a session bus cannot hand such a project to that
// copy; once the user has read why, it has nothing to do. The count lives in one place, the engines' library,
// which both the lock and the launch reach.
PLM_EXPORT qint64 projectsFoundOpenInARunningCopy();
PLM_EXPORT void noteProjectFoundOpenInARunningCopy();
