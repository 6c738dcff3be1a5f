/*
 * Answers questions about files on disk: whether one is locked, its dates, a free name beside it
 * and its SHA-1 digest. The sorted listing relies on the modification date lookup, the unique
 * names on a probe for anything at a path, and both digest comparisons on the one function that
 * reads and hashes a file. Failures come back as false, an invalid date or a null string rather
 * than as errors.
 */
#include "JXFileManagerAdditions.h"

#include "framework/foundation/JXFileManagerExtensions.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/PathUtilities.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace JXFileManagerAdditions {

namespace fileadditions {

// Uses lstat so that a symbolic link counts itself, even when its target is gone; its name is
// taken all the same.
bool somethingAt(const QString& path)
{
    struct stat status { };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

} // namespace fileadditions

// Locked means the inode's immutable flag, not the write permissions. A file that cannot be
// opened, or whose file system does not answer the flags request, counts as unlocked.
bool isFileLockedAtPath(const QString& path)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    int flags = 0;
    const bool read = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(descriptor);
    return read && (flags & FS_IMMUTABLE_FL);
}

std::optional<QStringList> pathsSortedByDateForContentsOfType_atPath_ascending(
    const QString& type, const QString& folder, bool ascending)
{
    const std::optional<QStringList> paths = JXFileManagerExtensions::pathsForContentsOfType_atPath(type, folder);
    if (!paths || paths->isEmpty())
        return paths;
    QList<std::pair<QString, QDateTime>> records;
    for (const QString& path : *paths) {
        const QDateTime date = modificationDateForPath(path);
        if (date.isValid())
            records.append({path, date});
    }
    // A path without a date was left out of the records, so the unsorted list is returned rather
    // than a shorter one: with 5 paths and 4 dates, all 5 come back in their first order.
    if (records.size() != paths->size())
        return paths;
    // Descending order swaps the operands instead of negating the result, which keeps the
    // comparison strict; equal dates stay in listing order both ways.
    std::stable_sort(records.begin(), records.end(),
        [ascending](const auto& a, const auto& b) { return ascending ? a.second < b.second : b.second < a.second; });
    QStringList sorted;
    for (const auto& record : records)
        sorted.append(record.first);
    return sorted;
}

QDateTime modificationDateForPath(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}

QDateTime createdDateForPath(const QString& path)
{
    const QFileInfo info(path);
    // The birth time is invalid where the file system does not provide one, so an existing file
    // can also give an invalid date.
    return info.exists() ? info.birthTime() : QDateTime();
}

void setModificationDate_forPath(const QDateTime& date, const QString& path)
{
    if (!date.isValid())
        return;
    const qint64 milliseconds = date.toMSecsSinceEpoch();
    struct timespec times[2] {};
    // Leaves the access time untouched.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t(milliseconds / 1000);
    times[1].tv_nsec = long(milliseconds % 1000) * 1000000L;
    // Division truncates towards zero, so a date before 1970 can leave negative nanoseconds, which
    // utimensat does not accept. For -1500 ms, -1 s and -500000000 ns become -2 s and 500000000
    // ns.
    if (times[1].tv_nsec < 0) {
        times[1].tv_sec -= 1;
        times[1].tv_nsec += 1000000000L;
    }
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

QString uniquePathForPath(const QString& path)
{
    return uniquePathForPath_numberSeparator(path, QStringLiteral("-"));
}

QString uniquePathForPath_numberSeparator(const QString& path, const QString& separator)
{
    if (!fileadditions::somethingAt(path))
        return path;
    const QString folder = platform::deletingLastPathComponent(path);
    const QString extension = platform::pathExtension(path);
    QString base = platform::deletingPathExtension(platform::lastPathComponent(path));

    // A number already at the end of the name is replaced rather than followed by another one.
    qsizetype lastOther = -1;
    for (qsizetype i = base.size() - 1; i >= 0; --i) {
        const char32_t c = base.at(i).unicode();
        if (!platform::isDecimalDigit(c) && !platform::isPunctuation(c)) {
            lastOther = i;
            break;
        }
    }
    // A name of digits alone, such as "2024", leaves lastOther at -1 and is kept whole, so with
    // "-" its numbered candidates are "2024-1", "2024-2" and so on.
    if (lastOther > 0) {
        const qsizetype end = lastOther + 1;
        if (separator.isEmpty())
            base.truncate(end);
        else if (end > separator.size() && QStringView(base).mid(end - separator.size(), separator.size()) == separator)
            base.truncate(end - separator.size());
    }

    // The first round tries the base without a number. Nothing is created here, so the answer
    // holds for the moment of the check.
    for (quint64 n = 0;; ++n) {
        QString name = n == 0 ? base : base + separator + QString::number(n);
        if (!extension.isEmpty())
            name += u'.' + extension;
        const QString candidate = platform::appendingPathComponent(folder, name);
        if (!fileadditions::somethingAt(candidate))
            return candidate;
    }
}

// Reads the whole file into memory. A null string means it could not be read; an empty file still
// has a digest.
QString SHA1ValueForFileAtPath(const QString& path)
{
    const std::optional<QByteArray> contents = platform::readFileContents(path);
    if (!contents)
        return QString();
    return QString::fromLatin1(QCryptographicHash::hash(*contents, QCryptographicHash::Sha1).toHex());
}

bool fileAtPath_matchesSHA1Value(const QString& path, const QString& digest)
{
    const QString value = SHA1ValueForFileAtPath(path);
    // A null string equals an empty one in Qt, so without the null test an unreadable file would
    // match an empty digest. The digest must be in lower case, as toHex() writes it.
    return !value.isNull() && value == digest;
}

bool fileAtPath_matchesSHA1ValueOfFileAtPath(const QString& path, const QString& otherPath)
{
    const QString value = SHA1ValueForFileAtPath(path);
    const QString otherValue = SHA1ValueForFileAtPath(otherPath);
    // Without the null tests two unreadable files would count as equal.
    return !value.isNull() && !otherValue.isNull() && value == otherValue;
}

} // namespace JXFileManagerAdditions
