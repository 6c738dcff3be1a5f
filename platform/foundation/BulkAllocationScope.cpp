#include "BulkAllocationScope.h"

#include "platform/foundation/HeapMemory.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

std::mutex s_scopesMutex;
int s_scopes = 0;

#if defined(__GLIBC__)
// The C library's own largest limit for page-backed blocks on 64-bit systems, and a freed top kept up to
// twice that, as the library grows them to by itself.
constexpr int BulkMmapThreshold = 32 * 1024 * 1024;
constexpr int BulkTrimThreshold = 2 * BulkMmapThreshold;
#endif

} // namespace

namespace platform {

BulkAllocationScope::BulkAllocationScope()
{
    const std::lock_guard lock(s_scopesMutex);
    if (s_scopes++ > 0 || !heapConfiguredForLargeProjects())
        return;
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, BulkMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, BulkTrimThreshold);
#endif
}

BulkAllocationScope::~BulkAllocationScope()
{
    const std::lock_guard lock(s_scopesMutex);
    if (--s_scopes > 0 || !heapConfiguredForLargeProjects())
        return;
    restoreHeapLimitsForLargeProjects();
    // What the arenas kept while the scope lived goes back now, not at some later free.
    releaseFreeHeapMemory();
}

bool BulkAllocationScope::isActive()
{
    const std::lock_guard lock(s_scopesMutex);
    return s_scopes > 0;
}

} // namespace platform
