// With the heap set up for large projects, a large block gets pages of its own from the system, except while a
// bulk-allocation scope lives: then it comes from the arena, as a printed page's buffers and a long compiled
// text do, however large. Scopes nest, and
// the fixed limit is back once the last one ends and the arena's free pages have gone back.

#include "platform/foundation/BulkAllocationScope.h"
#include "platform/foundation/HeapMemory.h"

#include <QCoreApplication>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool blocksComeFromTheCLibrary = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool blocksComeFromTheCLibrary = false;
#else
constexpr bool blocksComeFromTheCLibrary = true;
#endif
#else
constexpr bool blocksComeFromTheCLibrary = true;
#endif

#if defined(__GLIBC__)
constexpr size_t megabyte = 1 << 20;
// Above the C library's largest limit for page-backed blocks (32 MB): a long book's whole text.
constexpr size_t wholeTextOfALongBook = 48 * megabyte;

// Whether a block of that size, allocated and written now, got pages of its own.
bool blockIsPageBacked(size_t bytes)
{
    const size_t before = mallinfo2().hblks;
    auto* block = static_cast<volatile char*>(std::malloc(bytes));
    block[0] = 1;
    const bool pageBacked = mallinfo2().hblks > before;
    std::free(const_cast<char*>(block));
    return pageBacked;
}

// Where the block came from is the C library's to tell; the address sanitizer's allocator serves every block
// itself and leaves the C library's counts still, so there only the scopes' own state is checked.
void expectPageBacked(bool expected, int line)
{
    if (!blocksComeFromTheCLibrary)
        return;
    EXPECT_EQ(blockIsPageBacked(megabyte), expected) << "a megabyte at line " << line;
    EXPECT_EQ(blockIsPageBacked(wholeTextOfALongBook), expected) << "48 MB at line " << line;
}
#endif

} // namespace

TEST(BulkAllocationScope, LargeBlocksComeFromTheArenaOnlyWhileAScopeLives)
{
#if defined(__GLIBC__)
    platform::configureHeapForLargeProjects();
    ASSERT_TRUE(platform::heapConfiguredForLargeProjects());
    expectPageBacked(true, __LINE__);
    {
        const platform::BulkAllocationScope outer;
        EXPECT_TRUE(platform::BulkAllocationScope::isActive());
        expectPageBacked(false, __LINE__);
        {
            const platform::BulkAllocationScope inner;
            EXPECT_TRUE(platform::BulkAllocationScope::isActive());
            expectPageBacked(false, __LINE__);
        }
        // The inner scope's end leaves the outer one's heap.
        EXPECT_TRUE(platform::BulkAllocationScope::isActive());
        expectPageBacked(false, __LINE__);
    }
    EXPECT_FALSE(platform::BulkAllocationScope::isActive());
    // Until the free top kept meanwhile goes back, a large block may still come from it.
    platform::BulkAllocationScope::givePendingPagesBack();
    expectPageBacked(true, __LINE__);
#else
    GTEST_SKIP() << "the heap has no such settings here";
#endif
}

// The free pages of a scope's end go back once the event loop has been idle a moment, not while work that
// follows at once would take the same memory again; off the application's thread they go back at once.
TEST(BulkAllocationScope, FreePagesGoBackWhenTheEventLoopIsIdleAfterTheLastScope)
{
    platform::configureHeapForLargeProjects();
    platform::BulkAllocationScope::givePendingPagesBack();
    {
        const platform::BulkAllocationScope outer;
        {
            const platform::BulkAllocationScope inner;
        }
        EXPECT_FALSE(platform::BulkAllocationScope::hasPendingRelease()) << "an inner scope's end releases nothing";
    }
    EXPECT_TRUE(platform::BulkAllocationScope::hasPendingRelease());
    QCoreApplication::processEvents();
    EXPECT_TRUE(platform::BulkAllocationScope::hasPendingRelease()) << "released before the pause";
    EXPECT_TRUE(QTest::qWaitFor([] { return !platform::BulkAllocationScope::hasPendingRelease(); }, 10000));

    {
        const platform::BulkAllocationScope scope;
    }
    platform::BulkAllocationScope::givePendingPagesBack();
    EXPECT_FALSE(platform::BulkAllocationScope::hasPendingRelease());

    std::thread([] { const platform::BulkAllocationScope onWorker; }).join();
    EXPECT_FALSE(platform::BulkAllocationScope::hasPendingRelease());
}
