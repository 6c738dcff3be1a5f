#include "FileWriting.h"
#include "AtomicWriteLeftovers.h"
#include "DiskFull.h"
#include "FileWritingInParts.h"

#include "platform/foundation/ConfinedFolder.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/Localized.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

Error writeError(const QString& path, qint64 code, const QString& reason)
{
    return Error(CocoaErrorDomain, code,
        {{LocalizedDescriptionKey, localized("The file “%1” couldn’t be saved.").arg(QFileInfo(path).fileName())},
            {LocalizedFailureReasonErrorKey, reason}, {FilePathErrorKey, path}});
}

// A full disk says so, naming the disk and, when known, how much the file needed.
bool failWithSystemError(const QString& path, int number, Error* error, qint64 bytesNeeded = -1)
{
    noteWriteFailure(number, path);
    if (isDiskFullErrorNumber(number))
        setError(error, diskFullError(path, bytesNeeded));
    else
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

namespace {

bool writeFileAtomicallyOfSize(const QString& path, const AtomicFileProducer& produce, qint64 size, Error* error);

} // namespace

bool writeDataToFileAtomically(const QByteArray& data, const QString& path, Error* error)
{
    return writeFileAtomicallyOfSize(
        path, [&data](const AtomicFileSink& write) { return write(data); }, data.size(), error);
}

bool writeFileAtomically(const QString& path, const AtomicFileProducer& produce, Error* error)
{
    return writeFileAtomicallyOfSize(path, produce, -1, error);
}

namespace {

// size: the bytes the producer hands over, when known (for the message of a full disk).
bool writeFileAtomicallyOfSize(const QString& path, const AtomicFileProducer& produce, qint64 size, Error* error)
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
        return failWithSystemError(path, failure ? failure : EIO, error, size);
    }
    return true;
}

} // namespace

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
        return failWithSystemError(path, failure ? failure : EIO, error, data.size());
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
        return failWithSystemError(destination, failure ? failure : EIO, error, input.size());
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

// --- A full disk ---------------------------------------------------------------------------------------

namespace {

// Whether the last failed write of this thread found the disk full, and the path it was writing.
//
// Files are written from static destructors too (the settings save when the program ends), and those run after
// the main thread's own objects are destroyed. The flags are plain values that stay readable then; the path is
// kept in the thread's record while that lives and, once the thread has ended it, in a record of the process
// that no exit handler destroys.
thread_local bool lastFailureWasDiskFull = false;
thread_local bool threadFailureRecordEnded = false;

struct ThreadFailureRecord {
    QString fullPath;
    ~ThreadFailureRecord() { threadFailureRecordEnded = true; }
};
thread_local ThreadFailureRecord threadFailureRecord;

std::mutex& exitFailureRecordMutex()
{
    static std::mutex mutex; // trivially destroyed: usable in every exit handler
    return mutex;
}

QString& exitFailureRecord()
{
    // Never destroyed, on purpose: it serves writers that run after the exit handlers destroyed the rest.
    static QString* const record = new QString;
    return *record;
}

void setLastFullPath(const QString& path)
{
    if (!threadFailureRecordEnded) {
        threadFailureRecord.fullPath = path;
        return;
    }
    const std::lock_guard lock(exitFailureRecordMutex());
    exitFailureRecord() = path;
}

QString lastFullPath()
{
    if (!threadFailureRecordEnded)
        return threadFailureRecord.fullPath;
    const std::lock_guard lock(exitFailureRecordMutex());
    return exitFailureRecord();
}

QString existingFolderOf(const QString& path)
{
    QFileInfo info(QFileInfo(path).absolutePath());
    while (!info.isDir() && !info.isRoot() && info.absoluteFilePath() != info.absolutePath())
        info = QFileInfo(info.absolutePath());
    return info.absoluteFilePath();
}

QString sizeText(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

bool isDiskFullErrorNumber(int number)
{
    return number == ENOSPC || number == EDQUOT;
}

qint64 freeBytesForPath(const QString& path)
{
    struct statvfs info { };
    if (::statvfs(QFile::encodeName(existingFolderOf(path)).constData(), &info) != 0)
        return -1;
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

QString diskFullDescription(const QString& path, qint64 bytesNeeded)
{
    const QString name = QFileInfo(path).fileName();
    const QString folder = QDir::toNativeSeparators(existingFolderOf(path));
    const qint64 free = freeBytesForPath(path);
    QString room;
    if (bytesNeeded >= 0 && free >= 0)
        room = localized(" (the file needs %1, %2 are free)").arg(sizeText(bytesNeeded), sizeText(free));
    else if (bytesNeeded >= 0)
        room = localized(" (the file needs %1)").arg(sizeText(bytesNeeded));
    else if (free >= 0)
        room = localized(" (%1 are free)").arg(sizeText(free));
    return localized("The file “%1” couldn’t be saved because the disk is full: the disk that holds “%2” has no room "
                     "for it%3. Free some space on that disk or choose a place on another disk.")
        .arg(name, folder, room);
}

Error diskFullError(const QString& path, qint64 bytesNeeded)
{
    return Error(CocoaErrorDomain, FileWriteOutOfSpaceError,
        {{LocalizedDescriptionKey, diskFullDescription(path, bytesNeeded)},
            {LocalizedFailureReasonErrorKey, localized("The disk is full.")}, {FilePathErrorKey, path}});
}

bool isDiskFullError(const Error& error)
{
    return error.domain == CocoaErrorDomain && error.code == FileWriteOutOfSpaceError;
}

QString temporaryFolderFullDescription(const QString& path, const QString& temporaryPath, qint64 bytesNeeded)
{
    const QString temporary = temporaryPath.isEmpty() ? QDir::tempPath() : temporaryPath;
    const QString folder = QDir::toNativeSeparators(
        QFileInfo(temporary).isDir() ? QFileInfo(temporary).absoluteFilePath() : existingFolderOf(temporary));
    const qint64 free = freeBytesForPath(QDir(temporary).filePath(QStringLiteral("x")));
    QString room;
    if (bytesNeeded >= 0 && free >= 0)
        room = localized(" (the work files need %1, %2 are free)").arg(sizeText(bytesNeeded), sizeText(free));
    else if (free >= 0)
        room = localized(" (%1 are free)").arg(sizeText(free));
    return localized("The file “%1” couldn’t be made because the temporary folder is full: the disk that holds the "
                     "temporary folder “%2” has no room for the work files%3. Free some space on that disk, or set "
                     "the temporary folder (TMPDIR) to a place on another disk.")
        .arg(QFileInfo(path).fileName(), folder, room);
}

Error temporaryFolderFullError(const QString& path, const QString& temporaryPath, qint64 bytesNeeded)
{
    return Error(CocoaErrorDomain, FileWriteOutOfSpaceError,
        {{LocalizedDescriptionKey, temporaryFolderFullDescription(path, temporaryPath, bytesNeeded)},
            {LocalizedFailureReasonErrorKey, localized("The temporary folder is full.")}, {FilePathErrorKey, path}});
}

namespace {

// The canonical path of the nearest folder at or above path that exists when asked. A folder removed meanwhile
// (a work folder cleaned away on another thread between the look and the asking) gives way to its parent, never
// to nothing.
QString canonicalExistingFolderOf(const QString& path)
{
    QFileInfo info(QFileInfo(path).absoluteFilePath());
    while (true) {
        if (info.isDir()) {
            if (const QString canonical = info.canonicalFilePath(); !canonical.isEmpty())
                return canonical;
        }
        if (info.isRoot() || info.absoluteFilePath() == info.absolutePath())
            return {};
        info = QFileInfo(info.absolutePath());
    }
}

} // namespace

bool isInTemporaryFolder(const QString& path)
{
    const QString temporary = QFileInfo(QDir::tempPath()).canonicalFilePath();
    if (temporary.isEmpty())
        return false;
    const QString folder = canonicalExistingFolderOf(path);
    return folder == temporary || folder.startsWith(temporary + u'/');
}

QString fullDiskDescriptionForFile(const QString& path, const QString& fullPath, qint64 bytesNeeded)
{
    if (!fullPath.isEmpty() && isInTemporaryFolder(fullPath) && !isInTemporaryFolder(path))
        return temporaryFolderFullDescription(path, QDir::tempPath());
    return diskFullDescription(path, bytesNeeded);
}

Error fullDiskErrorForFile(const QString& path, const QString& fullPath, qint64 bytesNeeded)
{
    if (!fullPath.isEmpty() && isInTemporaryFolder(fullPath) && !isInTemporaryFolder(path))
        return temporaryFolderFullError(path, QDir::tempPath());
    return diskFullError(path, bytesNeeded);
}

bool lastWriteFailureWasDiskFull()
{
    return lastFailureWasDiskFull;
}

QString lastDiskFullPath()
{
    return lastFailureWasDiskFull ? lastFullPath() : QString();
}

void clearLastWriteFailure()
{
    lastFailureWasDiskFull = false;
    setLastFullPath({});
}

void noteWriteFailure(int number, const QString& path)
{
    lastFailureWasDiskFull = isDiskFullErrorNumber(number);
    setLastFullPath(lastFailureWasDiskFull ? path : QString());
}

// --- Temporaries a killed writer left -------------------------------------------------------------------

bool isAtomicWriteTemporaryName(const QString& fileName)
{
    // "." + the file's name + "." + a 32-bit random number in base 36 (FileWriting.cpp).
    static const QRegularExpression temporary(QStringLiteral("^\\..+\\.[0-9a-z]{1,7}$"));
    return temporary.match(fileName).hasMatch();
}

QStringList removeLeftoverAtomicWriteTemporaries(const QString& folder)
{
    QStringList removed;
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // A regular file only (a link is never followed), named as the writer names them and standing for a
        // file of a name with an extension ("x.rtf" of ".x.rtf.k3j9a"): a hidden file of the user's is kept.
        const QString name = entry.fileName();
        if (entry.isSymLink() || !entry.isFile() || !isAtomicWriteTemporaryName(name))
            continue;
        const QString withoutRandom = name.left(name.lastIndexOf(u'.'));
        if (!withoutRandom.mid(1).contains(u'.'))
            continue;
        if (QFile::remove(entry.filePath()))
            removed << name;
    }
    return removed;
}

} // namespace platform
