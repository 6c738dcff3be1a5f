// Pieces of work on a few threads: every piece runs once, and the call returns only once all have finished,
// whether or not the calling thread is told of the progress meanwhile; the threads are kept between calls.

#include "app/document/PLMParallelWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(ParallelWork, EveryPieceRunsOnceAndAllHaveFinishedWhenTheCallReturns)
{
    for (const bool told : {false, true}) {
        for (const std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(3), std::size_t(200)}) {
            SCOPED_TRACE(testing::Message() << "count " << count << (told ? ", told" : ", not told"));
            std::vector<std::atomic<int>> runs(count);
            std::atomic<std::size_t> finished {0};
            std::size_t lastToldFinished = 0;
            std::mutex toldMutex;
            const auto work = [&](std::size_t index) {
                // The last pieces take longest: a call that returned early would find them unfinished.
                if (index + 2 >= count)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                runs[index].fetch_add(1);
                finished.fetch_add(1);
            };
            const auto waiting = [&](std::size_t done, std::ptrdiff_t) {
                const std::lock_guard lock(toldMutex);
                EXPECT_GE(done, lastToldFinished);
                lastToldFinished = done;
            };
            if (told)
                PLMParallelWork::forEachIndex(count, work, waiting, 5);
            else
                PLMParallelWork::forEachIndex(count, work, {});
            EXPECT_EQ(finished.load(), count);
            for (std::size_t index = 0; index < count; ++index)
                EXPECT_EQ(runs[index].load(), 1) << "piece " << index;
            EXPECT_LE(lastToldFinished, count);
        }
    }
}

// A piece's exception reaches the caller once every other piece has run, and the threads serve the next call.
TEST(ParallelWork, APiecesExceptionReachesTheCallerAfterTheOthersRan)
{
    constexpr std::size_t count = 50;
    std::vector<std::atomic<int>> runs(count);
    const auto failing = [&](std::size_t index) {
        runs[index].fetch_add(1);
        if (index == 7)
            throw std::runtime_error("piece 7");
    };
    EXPECT_THROW(PLMParallelWork::forEachIndex(count, failing, {}), std::runtime_error);
    for (std::size_t index = 0; index < count; ++index)
        EXPECT_EQ(runs[index].load(), 1) << "piece " << index;

    std::atomic<std::size_t> finished {0};
    PLMParallelWork::forEachIndex(count, [&](std::size_t) { finished.fetch_add(1); }, {});
    EXPECT_EQ(finished.load(), count);
}

// Calls from several threads at once, and calls made from within a piece, each get their pieces run: the threads
// kept between calls serve one call at a time, the others get threads of their own.
TEST(ParallelWork, CallsAtOnceAndFromWithinAPieceAllFinish)
{
    constexpr std::size_t outer = 6, inner = 40;
    std::atomic<std::size_t> innerRuns {0};
    const auto nested = [&](std::size_t) {
        PLMParallelWork::forEachIndex(inner,
            [&](std::size_t) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                innerRuns.fetch_add(1);
            },
            {});
    };
    std::vector<std::thread> callers;
    for (int caller = 0; caller < 3; ++caller)
        callers.emplace_back([&] { PLMParallelWork::forEachIndex(outer, nested, {}); });
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(innerRuns.load(), 3 * outer * inner);
}

// The threads are kept from call to call: six calls of four pieces each run on no more threads than one call has.
TEST(ParallelWork, LaterCallsRunOnTheThreadsOfEarlierOnes)
{
    std::mutex mutex;
    std::set<std::thread::id> threads;
    const auto noting = [&](std::size_t) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
    };
    for (int call = 0; call < 6; ++call)
        PLMParallelWork::forEachIndex(4, noting, {});
    EXPECT_FALSE(threads.count(std::this_thread::get_id()));
    EXPECT_LE(threads.size(), 4u);
}
