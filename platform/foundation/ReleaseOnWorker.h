#pragma once

#include "platform/PlatformExport.h"

#include <QThreadPool>

#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

// The thread values given to releaseOnWorker end on: one thread at the idle priority (on Linux SCHED_IDLE),
// which gives its core to any other thread that wants it. Freeing a printed book's layouts and text takes some
// 20 ms of processor time; at the usual priority the next compile's reader threads shared the cores with it.
PLM_PLATFORM_EXPORT QThreadPool& releasingThread();

// Lets a large value go on a worker, so that the thread done with it does not wait for its blocks to be freed
// (a compiled book's text: some 7 ms). For values whose parts are shared with other threads only through
// atomic counts (attributed strings, lists and maps of values); the value is taken, and nothing of it may be
// reached from here afterwards. releasingThread().waitForDone() waits for what is still going.
template <typename T> void releaseOnWorker(T&& value)
{
    static_assert(!std::is_lvalue_reference_v<T>, "the value is taken: pass it with std::move");
    auto released = std::make_shared<std::decay_t<T>>(std::forward<T>(value));
    releasingThread().start([released = std::move(released)]() mutable { released.reset(); });
}

} // namespace platform
