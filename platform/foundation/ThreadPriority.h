#pragma once

#include "platform/PlatformExport.h"

namespace platform {

// Lowers the calling thread's scheduling priority by ten steps of niceness (to nice 10 in a program started at
// the usual 0): for work read ahead while the user waits on the main thread, which comes first where the cores
// are few. Never raises it. Not starved: a caller that waits for the work leaves its thread the core.
PLM_PLATFORM_EXPORT void lowerCurrentThreadPriority();

} // namespace platform
