#include "FileWriting.h"
#include "FileWritingInParts.h"

#include "platform/foundation/ConfinedFolder.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/Localized.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <limits>
#include <optional>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

Error writeError(const QString& path, qint64 code, const QString& reason)
{
    return Error(CocoaErrorDomain, code,
        {{LocalizedDescriptionKey, localized("The file “%1” couldn’t be saved.").arg(QFileInfo(path).fileName())},
            {LocalizedFailureReasonErrorKey, reason}, {FilePathErrorKey, path}});
}

bool failWithSystemError(const QString& path, int number, Error* error)
{
    setError(error, writeError(path, FileWriteUnknownError, QString::fromLocal8Bit(std::strerror(number))));
    return false;
}

bool writeAll(int descriptor, const QByteArray& data)
{
    const char* from = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t count = ::write(descriptor, from, size_t(left));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        from += count;
        left -= count;
    }
    return true;
}

// Writes the bytes handed to it and starts their write-back to the disk part by part, so that the sync
// that follows waits only for the last part rather than for the whole file (a project index runs to
// megabytes). The start of write-back is only a hint: the sync still decides.
class WriteBackStartingSink {
public:
    explicit WriteBackStartingSink(int descriptor)
        : m_descriptor(descriptor)
    {
    }

    bool operator()(QByteArrayView bytes)
    {
        while (!bytes.isEmpty()) {
            const qsizetype length = std::min(bytes.size(), part - (m_written - m_startedUpTo));
            if (!writeAll(m_descriptor, QByteArray::fromRawData(bytes.constData(), length)))
                return false;
            m_written += length;
            bytes = bytes.sliced(length);
            if (m_written - m_startedUpTo == part) {
                ::sync_file_range(m_descriptor, off64_t(m_startedUpTo), off64_t(part), SYNC_FILE_RANGE_WRITE);
                m_startedUpTo = m_written;
            }
        }
        return true;
    }

private:
    static constexpr qsizetype part = qsizetype(1) << 20;
    int m_descriptor;
    qsizetype m_written = 0;
    qsizetype m_startedUpTo = 0;
};

} // namespace

bool writeDataToFileAtomically(const QByteArray& data, const QString& path, Error* error)
{
    return writeFileAtomically(
        path, [&data](const AtomicFileSink& write) { return write(data); }, error);
}

bool writeFileAtomically(const QString& path, const AtomicFileProducer& produce, Error* error)
{
    if (path.isEmpty()) {
        setError(error, writeError(path, FileWriteUnknownError, localized("There is no place for the file.")));
        return false;
    }
    if (!pathStaysInsideConfinedFolders(path, false)) {
        setError(error,
            writeError(path, FileWriteNoPermissionError,
                localized("The folder of the file lies outside the folder that holds it, through a symbolic link.")));
        return false;
    }
    const QByteArray target = QFile::encodeName(path);
    // A regular file keeps its permissions; anything else at the path is replaced by a file made as new ones
    // are (the umask applies).
    struct stat existing { };
    std::optional<mode_t> keptMode;
    if (::lstat(target.constData(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return failWithSystemError(path, EISDIR, error);
        if (S_ISREG(existing.st_mode))
            keptMode = existing.st_mode & 07777;
    }

    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    QByteArray temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        // Hidden, so that a file left by a crash is not taken for one of the folder's own.
        temporary = folder + "/." + name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        descriptor = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST)
            return failWithSystemError(path, errno, error);
    }
    if (descriptor < 0)
        return failWithSystemError(path, EEXIST, error);
    int failure = 0;
    WriteBackStartingSink writeBack(descriptor);
    const AtomicFileSink sink = [&writeBack, &failure](const QByteArray& part) {
        if (failure)
            return false;
        errno = 0;
        if (!writeBack(part))
            failure = errno ? errno : EIO;
        return failure == 0;
    };
    bool written = produce(sink) && failure == 0;
    if (!written && failure == 0)
        failure = ECANCELED; // the producer gave up
    if (written && ((keptMode && ::fchmod(descriptor, *keptMode) != 0) || ::fdatasync(descriptor) != 0)) {
        written = false;
        failure = errno;
    }
    if (::close(descriptor) != 0 && written) {
        written = false;
        failure = errno;
    }
    // rename replaces the entry at the path itself: a link there is replaced, its target left alone.
    if (written && ::rename(temporary.constData(), target.constData()) != 0) {
        written = false;
        failure = errno;
    }
    if (!written) {
        ::unlink(temporary.constData());
        return failWithSystemError(path, failure ? failure : EIO, error);
    }
    return true;
}

bool copyRegularFile(const QString& source, const QString& destination, Error* error)
{
    struct stat existing { };
    if (::lstat(QFile::encodeName(destination).constData(), &existing) == 0)
        return failWithSystemError(destination, EEXIST, error);
    const std::optional<QByteArray> contents = readFileContents(source, error);
    return contents && writeDataToFileAtomically(*contents, destination, error);
}

bool writeDataToNewFile(const QByteArray& data, const QString& path, Error* error)
{
    if (path.isEmpty()) {
        setError(error, writeError(path, FileWriteUnknownError, localized("There is no place for the file.")));
        return false;
    }
    const QByteArray target = QFile::encodeName(path);
    const int descriptor = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return failWithSystemError(path, errno, error);
    bool written = writeAll(descriptor, data);
    int failure = written ? 0 : errno;
    if (::close(descriptor) != 0 && written) {
        written = false;
        failure = errno;
    }
    if (!written) {
        ::unlink(target.constData());
        return failWithSystemError(path, failure ? failure : EIO, error);
    }
    return true;
}

bool copyRegularFileToNewFile(const QString& source, const QString& destination, Error* error)
{
    // Media files may be large: the bytes are streamed, whatever the file's size.
    if (!isReadableRegularFile(source, error, std::numeric_limits<qint64>::max()))
        return false;
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return failWithSystemError(source, EIO, error);
    const QByteArray target = QFile::encodeName(destination);
    const int descriptor = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return failWithSystemError(destination, errno, error);
    constexpr qint64 chunkSize = qint64(1) << 20;
    bool written = true;
    int failure = 0;
    while (written && !input.atEnd()) {
        const QByteArray chunk = input.read(chunkSize);
        if (chunk.isEmpty() && input.error() != QFileDevice::NoError) {
            written = false;
            failure = EIO;
        } else if (!writeAll(descriptor, chunk)) {
            written = false;
            failure = errno;
        }
    }
    if (::close(descriptor) != 0 && written) {
        written = false;
        failure = errno;
    }
    if (!written) {
        ::unlink(target.constData());
        return failWithSystemError(destination, failure ? failure : EIO, error);
    }
    return true;
}

bool synchronizeFileSystemOfPath(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synchronized = ::syncfs(descriptor) == 0;
    ::close(descriptor);
    return synchronized;
}

bool synchronizeFileAtPath(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synchronized = ::fdatasync(descriptor) == 0;
    ::close(descriptor);
    return synchronized;
}

bool makeFolderReplacingLink(const QString& path, Error* error)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat existing { };
    if (::lstat(target.constData(), &existing) == 0) {
        if (S_ISLNK(existing.st_mode)) {
            if (::unlink(target.constData()) != 0)
                return failWithSystemError(path, errno, error);
        } else if (S_ISDIR(existing.st_mode)) {
            if (pathStaysInsideConfinedFolders(path))
                return true;
            return failWithSystemError(path, EACCES, error);
        } else {
            return failWithSystemError(path, EEXIST, error);
        }
    }
    if (!pathStaysInsideConfinedFolders(path, false)) {
        setError(error,
            writeError(path, FileWriteNoPermissionError,
                localized("The folder lies outside the folder that holds it, through a symbolic link.")));
        return false;
    }
    if (::mkdir(target.constData(), 0777) != 0)
        return failWithSystemError(path, errno, error);
    return true;
}

} // namespace platform
