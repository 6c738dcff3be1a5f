// Work read ahead on a thread of its own comes behind the thread that started it, whatever niceness the
// program was started with, and never ahead of it.

#include "platform/foundation/ThreadPriority.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace threadprioritytest {

int currentThreadNiceness()
{
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, id_t(::gettid()));
    EXPECT_EQ(errno, 0) << "the thread's niceness cannot be read";
    return nice;
}

} // namespace threadprioritytest

using threadprioritytest::currentThreadNiceness;

TEST(ThreadPriority, AThreadIsLoweredBelowItsStartingNicenessAndNeverRaised)
{
    const int started = currentThreadNiceness();
    // A thread starts at the niceness of the thread that makes it; raising the niceness needs no rights, so each
    // case starts a thread of its own at or above the test's. 15 is a program started under "nice -n 15".
    std::set<int> startingNiceness {started, std::min(started + 5, 19), std::max(started, 15), 19};
    for (const int before : startingNiceness) {
        int after = 0;
        std::thread([&] {
            ASSERT_EQ(::setpriority(PRIO_PROCESS, id_t(::gettid()), before), 0) << before;
            platform::lowerCurrentThreadPriority();
            after = currentThreadNiceness();
        }).join();
        EXPECT_EQ(after, std::min(before + 10, 19)) << "starting at niceness " << before;
    }
    EXPECT_EQ(currentThreadNiceness(), started) << "only the calling thread is lowered";
}
