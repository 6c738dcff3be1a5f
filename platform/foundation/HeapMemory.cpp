#include "HeapMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void releaseFreeHeapMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

namespace {

bool s_configuredForLargeProjects = false;

#if defined(__GLIBC__)
constexpr int LargeProjectMmapThreshold = 128 * 1024;
// The C library's default, which setting the other limit by hand freezes.
constexpr int LargeProjectTrimThreshold = 128 * 1024;
// The C library's default number of page-backed blocks (BulkAllocationScope allows none).
constexpr int LargeProjectMmapMax = 65536;
#endif

} // namespace

void configureHeapForLargeProjects()
{
    s_configuredForLargeProjects = true;
#if defined(__GLIBC__)
    // The number of arenas is left to the C library (up to eight per core, one per thread that allocates at
    // once). Two arenas kept a 4M-word joined draft's peak about 6 MB lower, but the threads of a project's
    // opening then waited on each other's arena locks: a 20,000-item open took 440-570 ms against 300 ms.
    // Blocks from 128 KB up (whole texts, file contents, layout batches) get pages of their own, given back
    // when freed. Left to itself, the C library raises that limit to the largest block freed (up to 32 MB),
    // so later large blocks come from the arenas and leave holes there when freed. Printing a PDF lifts the
    // limit while it runs (BulkAllocationScope).
    mallopt(M_MMAP_THRESHOLD, LargeProjectMmapThreshold);
#endif
}

bool heapConfiguredForLargeProjects()
{
    return s_configuredForLargeProjects;
}

void restoreHeapLimitsForLargeProjects()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, LargeProjectMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, LargeProjectTrimThreshold);
    mallopt(M_MMAP_MAX, LargeProjectMmapMax);
#endif
}

} // namespace platform
