#include "platform/foundation/FileReading.h"

#include "platform/foundation/ConfinedFolder.h"
#include "platform/foundation/Localized.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/openat2.h>
#include <sys/syscall.h>
#endif

namespace platform {

namespace {

Error readError(const QString& path, qint64 code, const QString& reason)
{
    return Error(CocoaErrorDomain, code,
        {{LocalizedDescriptionKey, localized("The file “%1” couldn’t be opened.").arg(QFileInfo(path).fileName())},
            {LocalizedFailureReasonErrorKey, reason}, {FilePathErrorKey, path}});
}

Error systemError(const QString& path, int number)
{
    return readError(path, number == ENOENT || number == ENOTDIR ? FileReadNoSuchFileError : FileReadUnknownError,
        QString::fromLocal8Bit(std::strerror(number)));
}

// Checks the path's place and the opened file's kind and size.
bool checkFile(const QString& path, const struct stat& status, qint64 maximumSize, Error* error)
{
    if (!S_ISREG(status.st_mode)) {
        setError(error, readError(path, FileReadUnknownError, localized("The item is not a regular file.")));
        return false;
    }
    if (status.st_size > maximumSize) {
        setError(error, readError(path, FileReadTooLargeError, localized("The file is too large.")));
        return false;
    }
    return true;
}

bool checkPlace(const QString& path, Error* error)
{
    if (path.isEmpty()) {
        setError(error, readError(path, FileReadNoSuchFileError, localized("No file was named.")));
        return false;
    }
    if (!pathStaysInsideConfinedFolders(path)) {
        setError(error,
            readError(path, FileReadNoPermissionError,
                localized("The file lies outside the folder that holds it, through a symbolic link.")));
        return false;
    }
    return true;
}

// Whether nothing is at the path (following links). A caller that wants no error learns the same from this as
// from the place check and the opening, which for a missing file cost a look-up of every folder below the
// confining one: most of an item's optional files (notes, synopsis, comments) are missing.
bool isMissing(const QString& path)
{
    struct stat status { };
    return ::stat(QFile::encodeName(path).constData(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// The program's built-in resources (":/..."), read through Qt.
bool isResourcePath(const QString& path)
{
    return path.startsWith(QLatin1String(":/"));
}

// Opens an absolute path only if none of its components is a symbolic link, in one call: such a path cannot
// leave a folder that holds it as written, so it needs no place check (which looks up every folder below the
// confining one). -1 with errno ELOOP when a link is on the way, ENOSYS where the system has no such call.
int openWithoutLinks(const QByteArray& path)
{
#if defined(__linux__) && defined(SYS_openat2)
    open_how how {};
    // Opening a named pipe for reading would wait for a writer; without blocking it does not.
    how.flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    how.resolve = RESOLVE_NO_SYMLINKS;
    return int(::syscall(SYS_openat2, AT_FDCWD, path.constData(), &how, sizeof how));
#else
    Q_UNUSED(path);
    errno = ENOSYS;
    return -1;
#endif
}

class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    ~FileDescriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

} // namespace

std::optional<QByteArray> readFileContents(const QString& path, Error* error, qint64 maximumSize)
{
    if (isResourcePath(path)) {
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly)) {
            setError(error, readError(path, FileReadNoSuchFileError, resource.errorString()));
            return std::nullopt;
        }
        if (resource.size() > maximumSize) {
            setError(error, readError(path, FileReadTooLargeError, localized("The file is too large.")));
            return std::nullopt;
        }
        return resource.readAll();
    }
    const QByteArray encodedPath = QFile::encodeName(path);
    // A path without links is opened at once; a missing file is known from the same call. Anything else (a
    // link on the way, a refusal to open) takes the checks one by one, which also name what went wrong.
    int opened = -1;
    if (!path.isEmpty() && path.startsWith(u'/')) {
        opened = openWithoutLinks(encodedPath);
        if (opened < 0 && !error && (errno == ENOENT || errno == ENOTDIR))
            return std::nullopt;
    }
    if (opened < 0) {
        if (!error && !path.isEmpty() && isMissing(path))
            return std::nullopt;
        if (!checkPlace(path, error))
            return std::nullopt;
        // Opening a named pipe for reading would wait for a writer; without blocking it does not.
        opened = ::open(encodedPath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    }
    const FileDescriptor file(opened);
    struct stat status { };
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0) {
        setError(error, systemError(path, errno));
        return std::nullopt;
    }
    if (!checkFile(path, status, maximumSize, error))
        return std::nullopt;
    // The measured size first, then whatever the file grew by (some system files report no size at all).
    QByteArray contents(qsizetype(status.st_size), Qt::Uninitialized);
    qsizetype filled = 0;
    char chunk[65536];
    for (;;) {
        const bool intoContents = filled < contents.size();
        char* into = intoContents ? contents.data() + filled : chunk;
        const size_t room = intoContents ? size_t(contents.size() - filled) : sizeof chunk;
        const ssize_t count = ::read(file.get(), into, room);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            setError(error, systemError(path, errno));
            return std::nullopt;
        }
        if (count == 0)
            break;
        if (!intoContents) {
            if (filled + count > maximumSize) {
                setError(error, readError(path, FileReadTooLargeError, localized("The file is too large.")));
                return std::nullopt;
            }
            contents.append(chunk, count);
        }
        filled += count;
    }
    contents.truncate(filled);
    return contents;
}

bool isReadableRegularFile(const QString& path, Error* error, qint64 maximumSize)
{
    if (isResourcePath(path)) {
        const QFileInfo resource(path);
        if (resource.isFile() && resource.size() <= maximumSize)
            return true;
        setError(error, readError(path, FileReadNoSuchFileError, localized("There is no such resource.")));
        return false;
    }
    if (!error && !path.isEmpty() && isMissing(path))
        return false;
    if (!checkPlace(path, error))
        return false;
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        setError(error, systemError(path, errno));
        return false;
    }
    return checkFile(path, status, maximumSize, error);
}

} // namespace platform
