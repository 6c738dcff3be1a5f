#pragma once

#include <QThreadPool>

#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

// Lets a large value go on a worker, so that the thread done with it does not wait for its blocks to be freed
// (a compiled book's text: some 7 ms). For values whose parts are shared with other threads only through
// atomic counts (attributed strings, lists and maps of values); the value is taken, and nothing of it may be
// reached from here afterwards. QThreadPool::globalInstance()->waitForDone() waits for what is still going.
template <typename T> void releaseOnWorker(T&& value)
{
    static_assert(!std::is_lvalue_reference_v<T>, "the value is taken: pass it with std::move");
    auto released = std::make_shared<std::decay_t<T>>(std::forward<T>(value));
    QThreadPool::globalInstance()->start([released = std::move(released)]() mutable { released.reset(); });
}

} // namespace platform
