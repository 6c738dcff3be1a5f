#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <functional>
#include <memory>
#include <mutex>

class QThread;
class QFileSystemWatcher;

// Notice of changes in one folder (files added, removed, renamed or written into it). The handler runs on
// the monitor's own worker thread, never on the main thread; starting and stopping are serialised, and once
// stopMonitoring has answered the handler is not called again. Destroying the monitor stops it. The handler
// must not start or stop its own monitor.
class PLM_EXPORT JXFolderMonitor {
public:
    JXFolderMonitor(const QString& folderPath, std::function<void()> handler);
    ~JXFolderMonitor();
    JXFolderMonitor(const JXFolderMonitor&) = delete;
    JXFolderMonitor& operator=(const JXFolderMonitor&) = delete;

    QString folderPath() const { return m_folderPath; }
    // Starts watching unless it already does; a folder that cannot be watched is not monitored (false).
    bool startMonitoring();
    void stopMonitoring();
    bool isMonitoring() const;

private:
    // Runs the call on the worker thread and waits for it (at once when already there).
    void runOnWorker(const std::function<void()>& call);

    QString m_folderPath;
    std::function<void()> m_handler;
    mutable std::mutex m_mutex;
    std::unique_ptr<QThread> m_thread;
    // Lives on the worker thread; made and destroyed there.
    std::unique_ptr<QFileSystemWatcher> m_watcher;
};
