#pragma once

#include "platform/PlatformExport.h"

namespace platform {

// Lowers the calling thread's scheduling priority (nice 10): for work read ahead while the user waits on the
// main thread, which comes first where the cores are few. Not starved: a caller that waits for the work leaves
// its thread the core.
PLM_PLATFORM_EXPORT void lowerCurrentThreadPriority();

} // namespace platform
