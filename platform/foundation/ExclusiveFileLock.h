#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QString>

namespace platform {

// An exclusive advisory lock (flock(2)) on a regular file, held while this object keeps the file open. Every
// other open of the file, in another process or in this one, sees it held until it is released, and the
// system releases it when the process ends, however it ends: a held lock always belongs to a live process.
// The file is never opened through a symbolic link. Main thread or one owner at a time.
class PLM_PLATFORM_EXPORT ExclusiveFileLock {
public:
    enum class Result {
        // This object holds the lock of the file at the path.
        Acquired,
        // Another open of the file holds it.
        HeldElsewhere,
        // The file cannot be opened or locked here (a folder or a link, no permission, a file system
        // without locks).
        Unavailable,
    };

    ExclusiveFileLock() = default;
    ~ExclusiveFileLock();
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

    // Opens the file at the path (making it, empty, when missing) and takes its lock; a lock held before is
    // released first. createdFile tells whether this call made the file (it is removed again when the lock
    // could not be taken).
    Result acquire(const QString& path, bool* createdFile = nullptr);
    bool isHeld() const { return m_descriptor >= 0; }
    // The path of the held file; empty when nothing is held.
    QString path() const { return isHeld() ? m_path : QString(); }
    // Whether the path still names the held file (it was not removed or replaced since it was locked).
    bool holdsFileAtPath() const;
    // Replaces the held file's contents in place (the lock is on the file itself, so it is not replaced by
    // another file) and flushes them to the disk.
    bool writeContents(const QByteArray& data);
    // Deletes the file when the path still names the held one, then releases the lock. False when there was
    // nothing of its own to delete.
    bool removeFileAndRelease();
    // Releases the lock and leaves the file.
    void release();

    // Whether another open holds the lock of the file at the path (taking nothing).
    static bool isHeldElsewhere(const QString& path);

private:
    int m_descriptor = -1;
    QString m_path;
    quint64 m_device = 0;
    quint64 m_inode = 0;
};

} // namespace platform
