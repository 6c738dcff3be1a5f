// Backups of the whole package: automatic ones into the backup folder (named after the project, trimmed to
// the number kept) and "Back Up To..." anywhere, as zip files or package copies.
#include "PLMMainDocument.h"
#include "app/ports/PLMApplicationPort.h"

#include "app/ports/PLMApplicationPort.h"
#include "app/preferences/PLMPreferences.h"
#include "framework/controls/PLMProgressPanel.h"

#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXZipManager.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "framework/foundation/desktop/JXFileCoordinatorAdditions.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/SavePanel.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/OwnedTemporaries.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QUuid>
#include <algorithm>

namespace plmbackups {

// A hidden name beside the target for the backup while it is written; it is renamed into place when complete.
// The name carries the writing process, so that the next backup into the folder knows a killed one's leftover.
QString temporarySibling(const QString& path, const QString& extension)
{
    // QFileInfo only splits the path here, so the target need not exist. For /b/Novel.zip with
    // extension zip the result is /b/.Novel.zip.<owner>-<uuid>.partial.zip. Staying in the
    // target's own folder lets the last step be a plain rename. All four parts go into one arg
    // call, so a "%1" inside the file name is not expanded again.
    const QFileInfo info(path);
    return info.dir().filePath(QStringLiteral(".%1.%2-%3.partial.%4")
                                   .arg(info.fileName(), platform::temporaryOwnerToken(),
                                       QUuid::createUuid().toString(QUuid::WithoutBraces), extension));
}

// What a backup killed while writing left beside its target: only names of that form, whose writer has
// ended (or, without a writer in the name, that lay untouched for a day).
void removeLeftoverPartialBackups(const QString& folder)
{
    // This pattern must keep in step with the names temporarySibling builds. An extension other
    // than zip or plum has to be added here too, or its leftovers would never match.
    static const QRegularExpression partial(
        QStringLiteral("^\\..+\\.(?:(?<owner>%1)-)?[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"
                       "\\.partial\\.(?:zip|plum)$")
            .arg(platform::temporaryOwnerTokenPattern()));
    platform::removeTemporariesOfEndedOwners(folder, partial, 24 * 60 * 60);
}

// Failures are not reported. Where it matters, the rename that follows fails and the caller
// reports that.
void removeItemIgnoringErrors(const QString& path)
{
    // isDir and exists follow links. A link to a folder is therefore removed as a link, leaving
    // its target alone, and a link whose target is gone is still removed because isSymLink is
    // asked as well.
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else if (info.exists() || info.isSymLink())
        QFile::remove(path);
}

} // namespace plmbackups

using namespace plmbackups;

void PLMMainDocument::setCustomBackupFolderBookmarkData(const QByteArray& data)
{
    // There is no comparison with the old bookmark, so setting the same data again also marks the
    // project as changed.
    m_project.backupSettings.customBackupFolderBookmarkData = data;
    setHasChanges(true);
}

void PLMMainDocument::backUpProjectNow()
{
    performAutomaticBackupIfNecessary(false);
}

// Shorthand that keeps the Mobile folder in the backup.
bool PLMMainDocument::backupProjectToPath_zipped_error(const QString& path, bool zipped, platform::Error* error)
{
    return backupProjectToPath_zipped_excludeMobileFiles_error(path, zipped, false, error);
}

// Saves the project, writes the package to a hidden sibling of the path, then puts that in the
// target's place. Both forms leave out the user lock and the per-user settings. It returns false
// with the error set on failure, and does not touch the error on success.
bool PLMMainDocument::backupProjectToPath_zipped_excludeMobileFiles_error(
    const QString& path, bool zipped, bool excludeMobileFiles, platform::Error* error)
{
    // Checked before the progress panel begins, so this early return has no panel to end.
    if (path.isEmpty()) {
        platform::setError(error,
            PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                platform::localized("No backup path provided."),
                platform::localized("No backup path was passed to Plumener, so Plumener does not know where to save "
                                    "the file. This can sometimes be caused by a bug in the save panel. Please try "
                                    "again.")));
        return false;
    }
    // The backup holds what was saved.
    m_saver.finishPendingSaves();
    PLMProgressPanel& panel = m_backups.progressPanel();
    panel.setTitle(platform::localized("Project Backup"));
    panel.setMessage(platform::localized("Backing up project..."));
    panel.setDetail(path);
    panel.setDeterminate(false);
    panel.begin();
    panel.runOnce();

    // Everything is saved first (with the search strings, checksums and UI state the close writes); the
    // lock stays, since the project stays open.
    saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(false, true, false);

    // Swept before this backup has a partial of its own in the folder.
    removeLeftoverPartialBackups(QFileInfo(path).absolutePath());
    const QString package = projectPath();
    const QString packageName = QFileInfo(package).fileName();
    const QString description = platform::localized("A backup could not be created at '%1'.").arg(path);
    // Sets the error and returns false in one step, so that each failure below shares the same
    // first sentence and differs only in its suggestion.
    const auto fail = [&](const QString& suggestion) {
        platform::setError(
            error, PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(description, suggestion));
        return false;
    };

    // From here on a failure sets result instead of returning, so that panel.end() is reached.
    bool result = true;
    if (zipped) {
        // The patterns start with the package's own folder name, as in
        // "Novel.plum/Files/user.lock" for a project Novel.plum.
        QStringList exclusions {
            packageName + QStringLiteral("/Files/user.lock"), packageName + QStringLiteral("/Settings/User/*")};
        if (excludeMobileFiles)
            exclusions << packageName + QStringLiteral("/Mobile") << packageName + QStringLiteral("/Mobile/*");
        // Written under a hidden name and renamed when complete: a failed zip never leaves a broken backup
        // under a backup's name.
        const QString partial = temporarySibling(path, QStringLiteral("zip"));
        // Kept apart from the caller's error, because its text is only the reason inside the
        // backup's own message. The recovery suggestion is preferred, and the description serves
        // when there is none.
        platform::Error zipError;
        if (!JXZipManager::sharedZipManager().createZipFileUsingBestMethodAtPath_fromFile_excludingFiles_error(
                partial, package, exclusions, &zipError)) {
            QFile::remove(partial);
            // A full disk is named for the backup, not for the hidden name it is written under.
            const QString reason = platform::isDiskFullError(zipError) ? platform::diskFullDescription(path)
                : zipError.localizedRecoverySuggestion().isEmpty()     ? zipError.localizedDescription()
                                                                       : zipError.localizedRecoverySuggestion();
            result = fail(platform::localized("Zipped backup failed with error: %1").arg(reason));
        } else {
            // QFile::rename does not overwrite, so an older backup of this name has to go first.
            // It goes only once the new zip is complete, so a failed zip leaves it in place.
            removeItemIgnoringErrors(path);
            if (!QFile::rename(partial, path)) {
                QFile::remove(partial);
                result = fail(platform::localized("Zipped backup failed with error: %1")
                                  .arg(platform::localized("The zip file could not be moved into place.")));
            }
        }
    } else if (JXFileManagerExtensions::path_isEqualToPath(path, package)) {
        // Refused before anything is written, since the branch below deletes whatever lies at the
        // path, which here would be the open project.
        result = fail(platform::localized(
            "The location you chose for the backup is the same as the current project path - continuing would result "
            "in data loss. Please choose a different backup location or file name and try again."));
    } else {
        const QString partial = temporarySibling(path, QStringLiteral("plum"));
        const bool copied = JXFileCoordinatorAdditions::copyItemAtPath_toPath_error(package, partial);
        if (copied) {
            // The lock and user settings are stripped from the copy while it still has its hidden
            // name, so the open package keeps them and the finished backup appears without them.
            const QDir copy(partial);
            removeItemIgnoringErrors(copy.filePath(QStringLiteral("Files/user.lock")));
            removeItemIgnoringErrors(copy.filePath(QStringLiteral("Settings/User")));
            if (excludeMobileFiles)
                removeItemIgnoringErrors(copy.filePath(QStringLiteral("Mobile")));
            // Reached only after a complete copy, so a failed one leaves the older backup
            // untouched.
            removeItemIgnoringErrors(path);
        }
        // The rename is tried only when the copy worked. The partial is a folder, so it is cleared
        // with the helper that also removes folders.
        if (!copied || !QDir().rename(partial, path)) {
            removeItemIgnoringErrors(partial);
            result = fail(platform::localized("The project could not be copied to the specified location. Please check "
                                              "that you have enough free disk space and the correct permissions."));
        }
    }
    panel.end();
    return result;
}

// Looks for an item of the same name directly in the backup folder and asks whether it is the same
// file as the URL. For /Backups and a URL ending in Novel.plum it tests /Backups/Novel.plum.
bool PLMMainDocument::isFileURLInsideBackupFolder(const QUrl& url) const
{
    const QString folder = m_backups.backupFolderPath();
    // An empty path would make QDir mean the current directory.
    if (folder.isEmpty())
        return false;
    const QString candidate = QDir(folder).filePath(QFileInfo(url.toLocalFile()).fileName());
    if (!QFileInfo::exists(candidate))
        return false;
    return JXFileManagerExtensions::fileURL_isEqualToFileURL(QUrl::fromLocalFile(candidate), url);
}

// Returns true whenever the project lies in the folder, whichever button closed the warning.
bool PLMMainDocument::checkProjectIsInBackupFolder()
{
    if (!isFileURLInsideBackupFolder(fileURL()))
        return false;
    const qint64 choice = JXRunAlertPanel(platform::localized("Project not in a recommended save location."),
        platform::localized(
            "The project \"%1\" is stored inside its own automatic backups folder. This could potentially result in "
            "data loss in the event of an automatic backup trying to overwrite the current project file. It is "
            "therefore strongly recommended that you close the project and move it to a different location.")
            .arg(QFileInfo(projectPath()).fileName()),
        platform::localized("OK"), platform::localized("Show Project in File Manager"), platform::localized("Help"),
        QString());
    if (choice == platform::AlertSecondButtonReturn)
        platform::Workspace::selectFile(projectPath());
    return true;
}

void PLMMainDocument::backupProjectTo()
{
    platform::SavePanel panel;
    panel.title = platform::localized("Backup Project");
    panel.nameFieldLabel = platform::localized("Back Up To:");
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const bool zipped = defaults.boolForKey(PLMBackupAsZip);
    // The panel gets a bare pointer, so this owner keeps the box alive through runModal and until
    // its state is read afterwards.
    auto zipBox = std::make_unique<QCheckBox>(platform::localized("Compress backup as a zip file"));
    zipBox->setChecked(zipped);
    panel.accessoryView = zipBox.get();
    panel.allowedFileTypes = {zipped ? QStringLiteral("zip") : QStringLiteral("plum")};
    // The file type follows the box at once. The preference is stored at once too, so it stays
    // changed even when the panel is cancelled.
    QObject::connect(zipBox.get(), &QCheckBox::toggled, zipBox.get(), [&panel, &defaults](bool on) {
        panel.allowedFileTypes = {on ? QStringLiteral("zip") : QStringLiteral("plum")};
        defaults.setBool(PLMBackupAsZip, on);
    });

    const QString packageName = QFileInfo(projectPath()).fileName();
    // The key is built from the package's file name, as in "Novel.plum.RecentBackupFolder", so two
    // projects with the same file name share one remembered folder.
    const QString recentKey = packageName + QStringLiteral(".RecentBackupFolder");
    const QString startFolder = defaults.hasKey(recentKey) ? defaults.stringForKey(recentKey)
                                                           : PLMProjectBackups::automaticBackupFolderPath();
    if (!startFolder.isEmpty())
        panel.directoryURL = QUrl::fromLocalFile(startFolder);
    // completeBaseName drops only the last suffix, so My.Book.plum gives "My.Book". The time uses
    // a hyphen because a colon is not allowed in file names on every platform.
    panel.nameFieldStringValue = QFileInfo(projectPath()).completeBaseName() + u' '
        + QLocale(QLocale::C).toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd HH-mm"));

    if (panel.runModal() != platform::ModalResponseOK || panel.URL().isEmpty())
        return;
    const QString path = panel.URL().toLocalFile();
    // Remembered before the backup runs, so the folder is offered again even after a failure.
    defaults.setObject(recentKey, QFileInfo(path).absolutePath());
    platform::Error error;
    if (!backupProjectToPath_zipped_error(path, zipBox->isChecked(), &error))
        presentError(error);
}
