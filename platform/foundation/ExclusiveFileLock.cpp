/*
 * Takes and gives up a non-blocking flock on a regular file, tying ownership to one open
 * descriptor. Acquiring records the descriptor, path, device and inode together, and releasing
 * resets all four. The device and inode later tell whether the path still names the locked file,
 * which decides whether removal may delete it. The probe for other holders uses a short-lived
 * descriptor of its own and leaves that state alone.
 */
#include "ExclusiveFileLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace exclusivefilelock {

// Without O_CLOEXEC a program started from here would inherit the descriptor and keep the lock
// alive after it is closed here. O_NOFOLLOW refuses a link only as the last component of the path.
constexpr int openFlags = O_CLOEXEC | O_NOFOLLOW;

int retryingOpen(const QByteArray& path, int flags, mode_t mode = 0)
{
    int descriptor = -1;
    do {
        descriptor = ::open(path.constData(), flags, mode);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

int retryingFlock(int descriptor, int operation)
{
    int result = -1;
    do {
        result = ::flock(descriptor, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

bool isRegularFile(int descriptor, struct stat* info)
{
    return ::fstat(descriptor, info) == 0 && S_ISREG(info->st_mode);
}

} // namespace exclusivefilelock

using namespace exclusivefilelock;

ExclusiveFileLock::~ExclusiveFileLock()
{
    release();
}

ExclusiveFileLock::Result ExclusiveFileLock::acquire(const QString& path, bool* createdFile)
{
    release();
    if (createdFile)
        *createdFile = false;
    const QByteArray encoded = QFile::encodeName(path);
    // The path may be removed or replaced between the open and the lock (by the holder closing); the file
    // locked must be the one the path names afterwards, so a lost race tries again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        bool created = false;
        int descriptor = retryingOpen(encoded, O_RDWR | openFlags);
        if (descriptor < 0 && errno == ENOENT) {
            // O_EXCL makes success prove that this call made the file; on EEXIST another maker
            // came first, and the next attempt opens that file.
            descriptor = retryingOpen(encoded, O_RDWR | O_CREAT | O_EXCL | openFlags, 0644);
            if (descriptor < 0 && errno == EEXIST)
                continue;
            created = descriptor >= 0;
        }
        if (descriptor < 0)
            return Result::Unavailable;
        struct stat opened { };
        if (!isRegularFile(descriptor, &opened)) {
            ::close(descriptor);
            return Result::Unavailable;
        }
        if (retryingFlock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            // Saved first, because close may change errno.
            const int reason = errno;
            ::close(descriptor);
            if (reason == EWOULDBLOCK)
                return Result::HeldElsewhere;
            if (created)
                ::unlink(encoded.constData());
            return Result::Unavailable;
        }
        // If inode 12 was opened but unlinked before the lock succeeded, stat fails or finds, say,
        // inode 15, and the next attempt starts afresh.
        struct stat named { };
        if (::stat(encoded.constData(), &named) != 0 || named.st_dev != opened.st_dev
            || named.st_ino != opened.st_ino) {
            ::close(descriptor);
            continue;
        }
        m_descriptor = descriptor;
        m_path = path;
        m_device = opened.st_dev;
        m_inode = opened.st_ino;
        if (createdFile)
            *createdFile = created;
        return Result::Acquired;
    }
    return Result::Unavailable;
}

bool ExclusiveFileLock::holdsFileAtPath() const
{
    if (!isHeld())
        return false;
    struct stat named { };
    // lstat makes a link now at the path count as a replacement, even one leading to the held
    // file.
    return ::lstat(QFile::encodeName(m_path).constData(), &named) == 0 && named.st_dev == m_device
        && named.st_ino == m_inode;
}

bool ExclusiveFileLock::writeContents(const QByteArray& data)
{
    if (!isHeld() || ::ftruncate(m_descriptor, 0) != 0)
        return false;
    qsizetype done = 0;
    while (done < data.size()) {
        // The explicit offset makes each call start at byte 0; after 4 of 10 bytes, the next write
        // puts 6 at offset 4.
        const ssize_t written = ::pwrite(m_descriptor, data.constData() + done, size_t(data.size() - done), done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return ::fdatasync(m_descriptor) == 0;
}

bool ExclusiveFileLock::removeFileAndRelease()
{
    // Must precede the release, which clears the path and inode compared here.
    const bool own = holdsFileAtPath();
    // Removed while still locked, so that no other open can take the lock of a file that is going.
    const bool removed = own && ::unlink(QFile::encodeName(m_path).constData()) == 0;
    release();
    return removed;
}

void ExclusiveFileLock::release()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    m_path.clear();
    m_device = 0;
    m_inode = 0;
}

bool ExclusiveFileLock::isHeldElsewhere(const QString& path)
{
    const int descriptor = retryingOpen(QFile::encodeName(path), O_RDONLY | O_NONBLOCK | openFlags);
    if (descriptor < 0)
        return false;
    struct stat info { };
    bool held = false;
    // Shared probes do not conflict with each other, only with an exclusive holder; other failures
    // count as not held.
    if (isRegularFile(descriptor, &info))
        held = retryingFlock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return held;
}

} // namespace platform
