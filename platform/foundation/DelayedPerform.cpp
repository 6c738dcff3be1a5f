/*
 * Keeps delayed calls in a map sorted by due time, with a single timer set for the earliest. The
 * public functions reach the shared Queue through instance() and add, cancel or look up requests
 * there; adding and cancelling re-arm the timer. When it fires, runDueRequests takes the due
 * requests out of the map, runs them and re-arms the timer for the rest. The queue belongs to one
 * thread and has no locks.
 */
#include "platform/foundation/DelayedPerform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtDebug>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace platform {
namespace delayedperform {

std::function<void(const std::exception&)>& exceptionHandler()
{
    static std::function<void(const std::exception&)> handler;
    return handler;
}

struct Request {
    const void* target = nullptr;
    QString action;
    QVariant argument;
    std::function<void()> call;
};

// Ordered by due time, then by registration.
using RequestKey = std::pair<qint64, quint64>;

class Queue : public QObject {
public:
    explicit Queue(QObject* parent)
        : QObject(parent)
        , m_timer(this)
    {
        m_clock.start();
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { runDueRequests(); });
    }

    static Queue* instance()
    {
        // The QPointer turns null when the application deletes its child, so a later application
        // gets a fresh queue.
        static QPointer<Queue> queue;
        if (!queue) {
            QCoreApplication* app = QCoreApplication::instance();
            if (!app)
                return nullptr;
            queue = new Queue(app); // dies with the application, and its requests with it
        }
        Q_ASSERT(QThread::currentThread() == queue->thread());
        return queue;
    }

    void add(Request request, double seconds)
    {
        // Negative, NaN and infinite delays become 0. The cap of 1e9 seconds on the next line
        // keeps the delay at 1e18 nanoseconds or less, which fits in qint64.
        const double delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
        const qint64 due = m_clock.nsecsElapsed() + qint64(std::min(delay, 1.0e9) * 1.0e9);
        // The sequence number makes keys unique, so two requests with the same due time both stay
        // in the map and keep their order.
        m_requests.emplace(RequestKey(due, ++m_lastSequence), std::move(request));
        schedule();
    }

    template <typename Predicate> void cancel(Predicate matches)
    {
        for (auto it = m_requests.begin(); it != m_requests.end();) {
            if (matches(it->second))
                it = m_requests.erase(it);
            else
                ++it;
        }
        // The request the timer was set for may be gone.
        schedule();
    }

    template <typename Predicate> bool contains(Predicate matches) const
    {
        for (const auto& [key, request] : m_requests) {
            if (matches(request))
                return true;
        }
        return false;
    }

private:
    void schedule()
    {
        if (m_requests.empty()) {
            m_timer.stop();
            return;
        }
        const qint64 wait = m_requests.begin()->first.first - m_clock.nsecsElapsed();
        // Rounded up to whole milliseconds: 1,500,000 ns gives 2 ms. Rounding down could wake the
        // timer before the request is due.
        const qint64 waitMs = wait <= 0 ? 0 : (wait + 999'999) / 1'000'000;
        // A wait beyond int's range is cut short; the timer then fires with nothing due and is
        // armed again for the remainder.
        if (!m_timer.isActive() || m_timer.remainingTime() != waitMs)
            m_timer.start(int(std::min<qint64>(waitMs, std::numeric_limits<int>::max())));
    }

    void runDueRequests()
    {
        // Only what is due now runs in this pass; requests made by the calls wait for the next one.
        const qint64 now = m_clock.nsecsElapsed();
        // Keys are collected first because a call may add or cancel requests, and erasing one
        // would invalidate an iterator held on it.
        std::vector<RequestKey> due;
        for (const auto& [key, request] : m_requests) {
            if (key.first > now)
                break;
            due.push_back(key);
        }
        for (const RequestKey& key : due) {
            // Taking the node out before the call means the request no longer counts as pending
            // while it runs, and a call that cancels its own target cannot destroy the closure
            // being run.
            auto node = m_requests.extract(key); // absent when an earlier call cancelled it
            if (node.empty())
                continue;
            try {
                node.mapped().call();
            } catch (const std::exception& e) {
                // Exceptions must not cross the event loop.
                qCritical("Delayed call %s raised: %s", qPrintable(node.mapped().action), e.what());
                if (exceptionHandler())
                    exceptionHandler()(e);
            }
        }
        schedule();
    }

    QElapsedTimer m_clock;
    QTimer m_timer;
    std::map<RequestKey, Request> m_requests;
    quint64 m_lastSequence = 0;
};

} // namespace delayedperform

void setDelayedCallExceptionHandler(std::function<void(const std::exception& exception)> handler)
{
    // An empty handler leaves just the log entry. The handler runs inside the catch block, where
    // nothing catches what it throws, so it must not throw.
    delayedperform::exceptionHandler() = std::move(handler);
}

void performAfterDelay(
    const void* target, const QString& action, const QVariant& argument, double seconds, std::function<void()> call)
{
    auto* queue = delayedperform::Queue::instance();
    if (!queue) {
        qWarning("performAfterDelay(%s) without an application: the call is dropped", qPrintable(action));
        return;
    }
    queue->add(delayedperform::Request {target, action, argument, std::move(call)}, seconds);
}

void cancelPreviousPerformRequests(const void* target)
{
    if (auto* queue = delayedperform::Queue::instance())
        queue->cancel([&](const delayedperform::Request& r) { return r.target == target; });
}

void cancelPreviousPerformRequests(const void* target, const QString& action)
{
    if (auto* queue = delayedperform::Queue::instance())
        queue->cancel([&](const delayedperform::Request& r) { return r.target == target && r.action == action; });
}

void cancelPreviousPerformRequests(const void* target, const QString& action, const QVariant& argument)
{
    if (auto* queue = delayedperform::Queue::instance()) {
        queue->cancel([&](const delayedperform::Request& r) {
            return r.target == target && r.action == action && r.argument == argument;
        });
    }
}

void performCoalesced(const void* target, const QString& action, std::function<void()> call)
{
    // The latest closure wins. Requests of the same action with another argument stay pending.
    cancelPreviousPerformRequests(target, action, QVariant());
    performAfterDelay(target, action, QVariant(), 0, std::move(call));
}

bool hasPendingPerformRequests(const void* target, const QString& action)
{
    const auto* queue = delayedperform::Queue::instance();
    return queue && queue->contains([&](const delayedperform::Request& r) {
        // An empty action matches the target's requests whatever their action.
        return r.target == target && (action.isEmpty() || r.action == action);
    });
}

} // namespace platform
