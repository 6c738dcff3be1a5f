// With the heap set up for large projects, a large block gets pages of its own from the system, except while a
// bulk-allocation scope lives: then it comes from the arena, as a printed page's buffers do. Scopes nest, and
// the fixed limit is back once the last one ends.

#include "platform/foundation/BulkAllocationScope.h"
#include "platform/foundation/HeapMemory.h"

#include <cstdlib>
#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
// Whether a block of a megabyte, allocated and written now, got pages of its own.
bool megabyteBlockIsPageBacked()
{
    const size_t before = mallinfo2().hblks;
    auto* block = static_cast<volatile char*>(std::malloc(1 << 20));
    block[0] = 1;
    const bool pageBacked = mallinfo2().hblks > before;
    std::free(const_cast<char*>(block));
    return pageBacked;
}
#endif

} // namespace

TEST(BulkAllocationScope, LargeBlocksComeFromTheArenaOnlyWhileAScopeLives)
{
#if defined(__GLIBC__)
    platform::configureHeapForLargeProjects();
    ASSERT_TRUE(platform::heapConfiguredForLargeProjects());
    EXPECT_TRUE(megabyteBlockIsPageBacked());
    {
        const platform::BulkAllocationScope outer;
        EXPECT_TRUE(platform::BulkAllocationScope::isActive());
        EXPECT_FALSE(megabyteBlockIsPageBacked());
        {
            const platform::BulkAllocationScope inner;
            EXPECT_FALSE(megabyteBlockIsPageBacked());
        }
        // The inner scope's end leaves the outer one's heap.
        EXPECT_FALSE(megabyteBlockIsPageBacked());
    }
    EXPECT_FALSE(platform::BulkAllocationScope::isActive());
    EXPECT_TRUE(megabyteBlockIsPageBacked());
#else
    GTEST_SKIP() << "the heap has no such settings here";
#endif
}
