#pragma once

#include "app/PlumenerExport.h"

class PLMProjectPort;

// The object a project's notifications carry, for the observers and posters that need nothing else of the
// project: they include this instead of the notifications part and everything that part comes with.
// Null for no project.
PLM_EXPORT const void* PLMProjectNotificationObject(const PLMProjectPort* project);
PLM_EXPORT const void* PLMProjectNotificationObject(const PLMProjectPort& project);
