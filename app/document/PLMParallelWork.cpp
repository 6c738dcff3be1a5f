#include "PLMParallelWork.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <unistd.h>
#include <vector>

namespace PLMParallelWork {

namespace {

std::size_t threadsAtMost()
{
    return std::size_t(std::clamp(QThread::idealThreadCount(), 1, 4));
}

// One call's pieces, shared by the threads working them out and the calling thread waiting for them.
struct Call {
    Call(std::size_t count, const std::function<void(std::size_t)>& work, bool told, std::size_t threads)
        : count(count)
        , work(work)
        , told(told)
        , threadsLeft(threads)
    {
    }
    const std::size_t count;
    const std::function<void(std::size_t)>& work;
    const bool told;
    std::atomic<std::size_t> next {0};
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t finished = 0;
    std::ptrdiff_t lastFinished = -1;
    std::size_t threadsLeft;
    std::exception_ptr failure;

    // Takes pieces until none is left; the caller may not touch the call afterwards.
    void workOut()
    {
        for (std::size_t index = next++; index < count; index = next++) {
            std::exception_ptr failed;
            try {
                work(index);
            } catch (...) {
                failed = std::current_exception();
            }
            const std::lock_guard lock(mutex);
            if (failed && !failure)
                failure = failed;
            ++finished;
            lastFinished = std::ptrdiff_t(index);
            // Without a waiting call the calling thread is woken only at the end: a wake-up per piece is a
            // switch of threads per piece, taken from the workers on a machine with few cores.
            if (told || finished == count)
                changed.notify_one();
        }
        const std::lock_guard lock(mutex);
        if (--threadsLeft == 0)
            changed.notify_one();
    }
};

// Threads kept from call to call. A thread made for each call was placed by the system where it had room at
// that moment, often beside another new one while the calling thread still ran on the other core; the system
// then left the two sharing that core for tens of milliseconds while the caller's slept. A woken thread is
// placed on an idle core if there is one. Each thread wakes the next as it starts, when the calling thread is
// already waiting, so that the next finds its core free. One call at a time: a call made while the threads
// are taken (from another thread, or from within a piece) gets threads of its own, as does a forked child.
class KeptThreads {
public:
    static KeptThreads& shared()
    {
        static KeptThreads threads(threadsAtMost());
        return threads;
    }

    // Runs the call on the kept threads and returns true, or returns false at once if they are taken.
    bool tryToRun(Call& call, std::size_t threads)
    {
        if (::getpid() != m_process || m_taken.exchange(true))
            return false;
        m_call = &call;
        m_callThreads = threads;
        m_workers[0]->wake.release();
        return true;
    }
    void release() { m_taken.store(false); }

    ~KeptThreads()
    {
        if (::getpid() != m_process)
            return;
        m_ending = true;
        m_workers[0]->wake.release();
        for (const std::unique_ptr<Worker>& worker : m_workers)
            worker->thread.join();
    }
    KeptThreads(const KeptThreads&) = delete;
    KeptThreads& operator=(const KeptThreads&) = delete;

private:
    struct Worker {
        std::binary_semaphore wake {0};
        std::thread thread;
    };

    explicit KeptThreads(std::size_t count)
        : m_process(::getpid())
    {
        m_workers.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            m_workers.push_back(std::make_unique<Worker>());
        for (std::size_t i = 0; i < count; ++i)
            m_workers[i]->thread = std::thread([this, i] { serve(i); });
    }

    void serve(std::size_t position)
    {
        for (;;) {
            m_workers[position]->wake.acquire();
            const bool wakesNext = position + 1 < m_workers.size();
            if (m_ending) {
                if (wakesNext)
                    m_workers[position + 1]->wake.release();
                return;
            }
            Call* const call = m_call;
            if (position + 1 < m_callThreads)
                m_workers[position + 1]->wake.release();
            call->workOut();
        }
    }

    const pid_t m_process;
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::atomic<bool> m_taken {false};
    Call* m_call = nullptr; // handed from thread to thread through the semaphores
    std::size_t m_callThreads = 0;
    bool m_ending = false;
};

} // namespace

void forEachIndex(std::size_t count, const std::function<void(std::size_t index)>& work,
    const std::function<void(std::size_t finished, std::ptrdiff_t lastFinished)>& waiting, int interval)
{
    if (count == 0)
        return;
    const std::size_t threads = std::min<std::size_t>(count, threadsAtMost());
    Call call(count, work, bool(waiting), threads);
    KeptThreads& kept = KeptThreads::shared();
    const bool onKeptThreads = kept.tryToRun(call, threads);
    std::vector<std::thread> own;
    if (!onKeptThreads) {
        own.reserve(threads);
        for (std::size_t i = 0; i < threads; ++i)
            own.emplace_back([&call] { call.workOut(); });
    }
    std::unique_lock lock(call.mutex);
    while (call.finished < count || call.threadsLeft > 0) {
        if (!waiting || call.finished == count) {
            call.changed.wait(lock, [&] { return call.finished == count && call.threadsLeft == 0; });
            break;
        }
        call.changed.wait_for(lock, std::chrono::milliseconds(interval));
        const std::size_t done = call.finished;
        const std::ptrdiff_t last = call.lastFinished;
        lock.unlock();
        waiting(done, last);
        lock.lock();
    }
    lock.unlock();
    for (std::thread& thread : own)
        thread.join();
    if (onKeptThreads)
        kept.release();
    if (call.failure)
        std::rethrow_exception(call.failure);
}

} // namespace PLMParallelWork
