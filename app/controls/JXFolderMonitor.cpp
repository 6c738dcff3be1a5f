/*
 * Watches one folder through a QFileSystemWatcher that lives on a thread owned by the monitor.
 * Starting and stopping take the mutex, then hand the making or destroying of the watcher to that
 * thread and block until it is done. The watcher pointer doubles as the state: non-null means
 * monitoring. The thread itself runs from construction to destruction, however often monitoring
 * starts and stops in between.
 */
#include "JXFolderMonitor.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMetaObject>
#include <QThread>

JXFolderMonitor::JXFolderMonitor(const QString& folderPath, std::function<void()> handler)
    : m_folderPath(folderPath)
    , m_handler(std::move(handler))
    , m_thread(std::make_unique<QThread>())
{
    m_thread->setObjectName(QStringLiteral("JXFolderMonitorQueue"));
    m_thread->start();
}

JXFolderMonitor::~JXFolderMonitor()
{
    // The watcher has to go while the thread's event loop still runs: the blocking call inside
    // would wait for ever once quit() had ended the loop.
    stopMonitoring();
    m_thread->quit();
    m_thread->wait();
}

void JXFolderMonitor::runOnWorker(const std::function<void()>& call)
{
    // A blocking queued call made from the target thread itself would deadlock, so there the call
    // runs directly.
    if (QThread::currentThread() == m_thread.get()) {
        call();
        return;
    }
    // The worker thread's event loop runs one thing at a time: once this returns, any handler call that
    // was running has finished.
    QObject context;
    // invokeMethod runs the call in the thread its context object belongs to; the empty object
    // serves only to name the worker thread.
    context.moveToThread(m_thread.get());
    QMetaObject::invokeMethod(&context, call, Qt::BlockingQueuedConnection);
}

bool JXFolderMonitor::startMonitoring()
{
    std::lock_guard lock(m_mutex);
    if (m_watcher)
        return true;
    if (!QFileInfo(m_folderPath).isDir())
        return false;
    runOnWorker([this] {
        auto watcher = std::make_unique<QFileSystemWatcher>();
        // On failure the local watcher is destroyed here and m_watcher stays null, which
        // startMonitoring then returns as false.
        if (!watcher->addPath(m_folderPath))
            return;
        // The lambda holds its own copy of the handler, and the direct connection runs it on the
        // thread that emits the signal, the worker.
        QObject::connect(
            watcher.get(), &QFileSystemWatcher::directoryChanged, watcher.get(),
            [handler = m_handler](const QString&) { handler(); }, Qt::DirectConnection);
        m_watcher = std::move(watcher);
    });
    return m_watcher != nullptr;
}

void JXFolderMonitor::stopMonitoring()
{
    std::lock_guard lock(m_mutex);
    if (!m_watcher)
        return;
    runOnWorker([this] { m_watcher.reset(); });
}

bool JXFolderMonitor::isMonitoring() const
{
    std::lock_guard lock(m_mutex);
    return m_watcher != nullptr;
}
