#pragma once

#include "platform/PlatformExport.h"

namespace platform {

// Gives the pages of freed heap memory back to the system. The C library keeps them for later allocations,
// each in the arena of the thread that freed it: what workers freed after a bulk read stays resident while
// the main thread goes on allocating elsewhere. Nothing where the C library has no such call.
PLM_PLATFORM_EXPORT void releaseFreeHeapMemory();

// Sets up the C library's heap for a process that holds a large project: call first thing in main, before
// any thread starts. Nothing where the C library has no such settings.
PLM_PLATFORM_EXPORT void configureHeapForLargeProjects();
// Whether configureHeapForLargeProjects was called in this process.
PLM_PLATFORM_EXPORT bool heapConfiguredForLargeProjects();
// Sets the limits configureHeapForLargeProjects chose again (after BulkAllocationScope raised them).
PLM_PLATFORM_EXPORT void restoreHeapLimitsForLargeProjects();

} // namespace platform
