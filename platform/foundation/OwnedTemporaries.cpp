/*
 * Marks temporary files and folders with the process id and host of their maker, and clears away
 * those whose maker is gone. The token enters a name through the template, and the matching
 * pattern takes it back out as the "owner" capture. Both cleaning functions rest on one test,
 * which counts a token as ended when it carries this host and its process no longer exists; a
 * token it can't decide about leaves the item in place.
 */
#include "platform/foundation/OwnedTemporaries.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <filesystem>

namespace platform {

namespace {

// Hashing gives the host a fixed width of eight hex digits whatever characters its name holds,
// which the token pattern relies on.
QString hostToken()
{
    static const QString token = QString::fromLatin1(
        QCryptographicHash::hash(QSysInfo::machineHostName().toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    return token;
}

bool processHasEnded(qint64 pid)
{
    // kill reads zero and negative numbers as process groups, and a number beyond pid_t would be
    // cut down to some other id, so these count as not ended.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    // EPERM: a process of another user holds the number, so it runs.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

bool removeEntry(const QFileInfo& entry)
{
    std::error_code code;
    // Takes a folder with its contents; the error_code form reports a failure instead of throwing,
    // and an entry that is already gone counts as removed.
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(entry.filePath()).constData()), code);
    return !code;
}

} // namespace

QString temporaryOwnerToken()
{
    return QStringLiteral("%1@%2").arg(QCoreApplication::applicationPid()).arg(hostToken());
}

QString temporaryOwnerTokenPattern()
{
    // Ten digits are enough for 2147483647, the largest 32-bit id.
    return QStringLiteral("[0-9]{1,10}@[0-9a-f]{8}");
}

bool temporaryOwnerHasEnded(const QString& token)
{
    const qsizetype at = token.indexOf(u'@');
    // Process ids mean nothing across machines, so a token of another host is never looked up
    // here. A missing "@" or an empty id ends here too.
    if (at <= 0 || token.mid(at + 1) != hostToken())
        return false;
    bool number = false;
    const qint64 pid = token.left(at).toLongLong(&number);
    return number && pid != QCoreApplication::applicationPid() && processHasEnded(pid);
}

QStringList removeTemporariesOfEndedOwners(
    const QString& folder, const QRegularExpression& pattern, qint64 unownedAgeSeconds)
{
    QStringList removed;
    if (folder.isEmpty())
        return removed;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QRegularExpressionMatch match = pattern.match(entry.fileName());
        if (!match.hasMatch() || entry.isSymLink())
            continue;
        const QString owner = match.captured(QStringLiteral("owner"));
        // With unownedAgeSeconds at 3600, an ownerless entry changed 3601 seconds ago goes and one
        // changed 3600 seconds ago stays.
        const bool leftover = owner.isEmpty()
            ? unownedAgeSeconds >= 0 && entry.lastModified().toUTC().secsTo(now) > unownedAgeSeconds
            : temporaryOwnerHasEnded(owner);
        if (leftover && removeEntry(entry))
            removed << entry.fileName();
    }
    return removed;
}

QString ownedTemporaryTemplate(const QString& folder, const QString& prefix)
{
    return QDir(folder).filePath(prefix + temporaryOwnerToken() + QStringLiteral("-XXXXXX"));
}

QRegularExpression ownedTemporaryPattern(const QString& prefix)
{
    // The two-argument arg fills both places in one pass, so a "%2" inside the prefix is not taken
    // for a place. The anchors matter, because match alone would also find the pattern inside a
    // longer name.
    return QRegularExpression(QStringLiteral("^%1(?<owner>%2)-[A-Za-z0-9]{6}$")
                                  .arg(QRegularExpression::escape(prefix), temporaryOwnerTokenPattern()));
}

void clearRecordedFoldersOfEndedOwners(
    const QString& recordsFolder, const QString& prefix, const std::function<void(const QString& folder)>& clear)
{
    if (recordsFolder.isEmpty())
        return;
    const QRegularExpression recordPattern = ownedTemporaryPattern(prefix);
    for (const QFileInfo& record :
        QDir(recordsFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = recordPattern.match(record.fileName());
        if (!match.hasMatch() || record.isSymLink() || !temporaryOwnerHasEnded(match.captured(QStringLiteral("owner"))))
            continue;
        QFile file(record.filePath());
        const QString folder = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        file.close();
        // The record goes only after clear has run, so a run killed in between leaves it for the
        // next one.
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            clear(folder);
        QFile::remove(record.filePath());
    }
}

} // namespace platform
