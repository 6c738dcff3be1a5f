#include "platform/foundation/ThreadPriority.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

void lowerCurrentThreadPriority()
{
    // Ten steps below the thread's own niceness, not to nice 10: a program started under nice keeps the work
    // behind its main thread, and a privileged one never lifts it ahead.
    const id_t thread = id_t(::gettid());
    errno = 0;
    const int niceness = ::getpriority(PRIO_PROCESS, thread);
    if (niceness == -1 && errno != 0)
        return;
    ::setpriority(PRIO_PROCESS, thread, std::min(niceness + 10, 19));
}

} // namespace platform
