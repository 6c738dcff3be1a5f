#include "platform/foundation/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace platform {

void lowerCurrentThreadPriority()
{
    ::setpriority(PRIO_PROCESS, id_t(::gettid()), 10);
}

} // namespace platform
