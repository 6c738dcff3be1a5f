#include "BulkAllocationScope.h"

#include "platform/foundation/HeapMemory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

std::mutex s_scopesMutex;
int s_scopes = 0;

#if defined(__GLIBC__)
// The C library's own largest limit for page-backed blocks on 64-bit systems, and a freed top kept up to
// twice that, as the library grows them to by itself.
constexpr int BulkMmapThreshold = 32 * 1024 * 1024;
constexpr int BulkTrimThreshold = 2 * BulkMmapThreshold;
#endif

// The pause after the last scope's end before its free pages go back: work that follows at once (a compile's
// layout and printing, the next compile) takes the same memory again without faulting it in.
constexpr int IdleReleaseDelayMilliseconds = 1000;

std::atomic<bool> s_releasePending {false};

void releaseWhenIdle()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        s_releasePending = false;
        platform::releaseFreeHeapMemory();
        return;
    }
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(application);
        timer->setSingleShot(true);
        timer->setInterval(IdleReleaseDelayMilliseconds);
        QObject::connect(timer, &QTimer::timeout, application, [] {
            // An event loop turned inside a scope (a progress sheet's) waits for it to end.
            if (!platform::BulkAllocationScope::isActive())
                platform::BulkAllocationScope::givePendingPagesBack();
        });
    }
    s_releasePending = true;
    timer->start();
}

} // namespace

namespace platform {

BulkAllocationScope::BulkAllocationScope()
{
    const std::lock_guard lock(s_scopesMutex);
    if (s_scopes++ > 0 || !heapConfiguredForLargeProjects())
        return;
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, BulkMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, BulkTrimThreshold);
    // Blocks above the library's largest limit (the whole text of a long book, 45 MB at 20,000 items, and its
    // RTF) would still get pages of their own, faulted in at every one of the compile's passes that copies
    // the text; with no page-backed blocks at all they too come from the arenas and take the freed ones again.
    mallopt(M_MMAP_MAX, 0);
#endif
}

BulkAllocationScope::~BulkAllocationScope()
{
    const std::lock_guard lock(s_scopesMutex);
    if (--s_scopes > 0 || !heapConfiguredForLargeProjects())
        return;
    restoreHeapLimitsForLargeProjects();
    // What the arenas kept while the scope lived goes back soon, not at some later free.
    releaseWhenIdle();
}

bool BulkAllocationScope::isActive()
{
    const std::lock_guard lock(s_scopesMutex);
    return s_scopes > 0;
}

bool BulkAllocationScope::hasPendingRelease()
{
    return s_releasePending;
}

void BulkAllocationScope::givePendingPagesBack()
{
    if (s_releasePending.exchange(false))
        releaseFreeHeapMemory();
}

} // namespace platform
