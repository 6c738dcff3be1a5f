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

void configureHeapForLargeProjects()
{
#if defined(__GLIBC__)
    // Every thread that allocates gets an arena of its own, up to eight per core, and what the readers and
    // shapers of a long text free stays among their arenas' live blocks: at 4M words about 12 MB resident
    // beyond the heap in use. Two arenas keep that down; the per-thread caches still serve the small blocks
    // without a lock.
    mallopt(M_ARENA_MAX, 2);
    // Blocks from 128 KB up (whole texts, file contents, layout batches) get pages of their own, given back
    // when freed. Left to itself, the C library raises that limit to the largest block freed (up to 32 MB),
    // so later large blocks come from the arenas and leave holes there when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace platform
