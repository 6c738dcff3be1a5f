/*
 * Turns a zipped backup into a project package under a new name. unpackingFolder answers where the
 * package should go; unpack extracts into a temporary folder inside the folder it is given, checks
 * that the result is exactly one package and renames that into place. Each failure fills the error
 * with the archive's name and a suggestion, and answers an empty path.
 */
#include "PLMBackupArchive.h"

#include "framework/controls/PLMProgressPanel.h"

#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXZipManager.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Localized.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace plmbackuparchive {

void fail(platform::Error* error, const QString& zipPath, const QString& suggestion)
{
    platform::setError(error,
        PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
            platform::localized("The backup \"%1\" could not be opened.").arg(QFileInfo(zipPath).fileName()),
            suggestion));
}

// The one project package at the top of the unpacked folder (a folder ending in ".plum" that holds its index
// file), or empty.
QString packageIn(const QString& folder)
{
    QString package;
    // Hidden entries are listed so that they count as extra content too.
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // The resource forks another system's archiver adds.
        if (entry.fileName() == QLatin1String("__MACOSX"))
            continue;
        // A second entry or a non-package rejects the archive, in whatever order they are listed:
        // Draft.plum beside __MACOSX passes, Draft.plum beside notes.txt does not. A link is
        // refused because renaming it would move only the link, not a project.
        if (!package.isEmpty() || !entry.isDir() || entry.isSymLink()
            || entry.suffix().compare(QLatin1String("plum"), Qt::CaseInsensitive) != 0)
            return {};
        package = entry.absoluteFilePath();
    }
    if (package.isEmpty() || QDir(package).entryList({QStringLiteral("*.plumx")}, QDir::Files).isEmpty())
        return {};
    return package;
}

} // namespace plmbackuparchive

using namespace plmbackuparchive;

const QString PLMBackupArchive::documentType = QStringLiteral("Plumener backup archive");

bool PLMBackupArchive::isInBackupFolder(const QString& folder, const QStringList& backupFolders)
{
    // Links are resolved so that two spellings of one folder compare equal; a path that does not
    // exist resolves to empty and counts as outside.
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    if (resolved.isEmpty())
        return false;
    for (const QString& backups : backupFolders) {
        const QString resolvedBackups = QFileInfo(backups).canonicalFilePath();
        // The added slash keeps a sibling out: /w/Backups2 starts with /w/Backups but is not
        // inside it.
        if (!resolvedBackups.isEmpty()
            && (resolved == resolvedBackups || resolved.startsWith(resolvedBackups + QLatin1Char('/'))))
            return true;
    }
    return false;
}

QString PLMBackupArchive::unpackingFolder(
    const QString& zipPath, const QStringList& backupFolders, const QString& projectsFolder)
{
    const QString own = QFileInfo(zipPath).absolutePath();
    return isInBackupFolder(own, backupFolders) ? projectsFolder : own;
}

QString PLMBackupArchive::unpack(const QString& zipPath, const QString& folder, platform::Error* error)
{
    const QFileInfo archive(zipPath);
    // Unpacked into a hidden folder beside the archive first: a failure leaves nothing under a project's
    // name, and the finished copy moves into place on the same disk.
    QTemporaryDir staging(
        QDir(folder).filePath(QStringLiteral(".%1-unpacking-XXXXXX").arg(archive.completeBaseName())));
    if (!staging.isValid()) {
        fail(error, zipPath,
            platform::localized("It could not be unpacked in its folder, \"%1\". Move the backup to a folder you can "
                                "write to and try again.")
                .arg(folder));
        return {};
    }
    // A large project takes a while to unpack.
    PLMProgressPanel progress;
    progress.setTitle(platform::localized("Opening Backup"));
    progress.setMessage(platform::localized("Unpacking backup..."));
    progress.setDetail(zipPath);
    progress.setDeterminate(false);
    progress.begin();
    progress.runOnce();
    const QString unpacked = packageUnpackedFrom_intoFolder_error(zipPath, staging.path(), error);
    // Ended before the result is looked at, so the panel also closes on failure.
    progress.end();
    if (unpacked.isEmpty())
        return {};
    // Only the last suffix is dropped: Novel 1.2.zip becomes Novel 1.2 (Backup Copy).plum in the
    // untranslated wording.
    const QString destination = JXFileManagerAdditions::uniquePathForPath(QDir(folder).filePath(
        platform::localized("%1 (Backup Copy)").arg(archive.completeBaseName()) + QStringLiteral(".plum")));
    // Once renamed, the package is out of the temporary folder, whose destructor then deletes
    // whatever is left; on a failed return it takes the unpacked package with it.
    if (!QDir().rename(unpacked, destination)) {
        fail(error, zipPath, platform::localized("The unpacked project could not be moved into \"%1\".").arg(folder));
        return {};
    }
    return destination;
}

QString PLMBackupArchive::packageUnpackedFrom_intoFolder_error(
    const QString& zipPath, const QString& folder, platform::Error* error)
{
    platform::Error unzipError;
    if (!JXZipManager::sharedZipManager().unzipFileAtPath_toDirectory_error(zipPath, folder, &unzipError)) {
        // The unzipper's own suggestion is preferred, with its description as the fallback when
        // there is none.
        fail(error, zipPath,
            platform::localized("The zip file could not be unpacked: %1")
                .arg(unzipError.localizedRecoverySuggestion().isEmpty() ? unzipError.localizedDescription()
                                                                        : unzipError.localizedRecoverySuggestion()));
        return {};
    }
    const QString unpacked = packageIn(folder);
    if (unpacked.isEmpty())
        fail(error, zipPath, platform::localized("The zip file does not hold a Plumener project."));
    return unpacked;
}
