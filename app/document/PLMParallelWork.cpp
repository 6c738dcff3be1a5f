#include "PLMParallelWork.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace PLMParallelWork {

void forEachIndex(std::size_t count, const std::function<void(std::size_t index)>& work,
    const std::function<void(std::size_t finished, std::ptrdiff_t lastFinished)>& waiting, int interval)
{
    if (count == 0)
        return;
    const std::size_t threads
        = std::min<std::size_t>(count, std::size_t(std::clamp(QThread::idealThreadCount(), 1, 4)));
    std::atomic<std::size_t> next {0};
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t finished = 0;
    std::ptrdiff_t lastFinished = -1;
    const auto run = [&] {
        for (std::size_t index = next++; index < count; index = next++) {
            work(index);
            const std::lock_guard lock(mutex);
            ++finished;
            lastFinished = std::ptrdiff_t(index);
            // Without a waiting call the calling thread is woken only at the end: a wake-up per piece is a
            // switch of threads per piece, taken from the workers on a machine with few cores.
            if (waiting || finished == count)
                changed.notify_one();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i)
        workers.emplace_back(run);
    std::unique_lock lock(mutex);
    if (!waiting)
        changed.wait(lock, [&] { return finished == count; });
    while (finished < count) {
        changed.wait_for(lock, std::chrono::milliseconds(interval));
        const std::size_t done = finished;
        const std::ptrdiff_t last = lastFinished;
        lock.unlock();
        if (waiting)
            waiting(done, last);
        lock.lock();
    }
    lock.unlock();
    for (std::thread& worker : workers)
        worker.join();
}

} // namespace PLMParallelWork
