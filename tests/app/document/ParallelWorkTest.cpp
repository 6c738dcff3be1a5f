// Pieces of work on a few threads: every piece runs once, and the call returns only once all have finished,
// whether or not the calling thread is told of the progress meanwhile.

#include "app/document/PLMParallelWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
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
