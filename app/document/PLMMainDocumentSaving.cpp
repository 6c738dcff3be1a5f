// Saving: the package is never rewritten whole. A save writes the unsaved items' files, edited PDF files,
// the writing history when due, a zipped copy of the previous index and the new index, each file through a
// temporary file renamed over the old one, so that an interrupted save leaves the previous version
// readable. Save As copies the package and saves into the copy. A save that fails in place rescues the open
// texts to the Desktop and closes the project.
#include "PLMMainDocument.h"

#include "PLMIndexFileWriter.h"
#include "PLMItemTextFiles.h"
#include "PLMProjectCommands.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMBackupLeftovers.h"
#include "app/commands/PLMDocumentCommandIds.h"
#include "app/document/PLMDocumentExport.h"
#include "app/document/PLMDocumentKeywords.h"
#include "app/document/PLMDocumentSnapshotStore.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectCommandRegistrar.h"
#include "app/document/PLMProjectImportExport.h"
#include "app/document/PLMProjectScriptFormats.h"
#include "app/document/PLMProjectSettingsFiles.h"
#include "app/document/PLMProjectSync.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/preferences/PLMPreferences.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMProjectIndexWriter.h"
#include "app/projectfiles/PLMWritingHistory.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXZipManager.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "framework/foundation/desktop/JXFileCoordinatorAdditions.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/appkit/SavePanel.h"
#include "platform/appkit/Sheets.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/appkit/WindowController.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/ConfinedFolder.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/ExclusiveFileLock.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/OwnedTemporaries.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>
#include <QWidget>
#include <algorithm>
#include <functional>

namespace plmsaving {

platform::Error errorWithSuggestion(const platform::Error& error, const QString& suggestion)
{
    platform::Error result = error;
    result.userInfo.insert(platform::LocalizedRecoverySuggestionErrorKey, suggestion);
    return result;
}

} // namespace plmsaving

// --- The commands ---------------------------------------------------------------------------------------------

bool PLMMainDocument::validateUserInterfaceItem(const platform::CommandId& action, platform::MenuItemState& item)
{
    return commandEnabled(action, item);
}

void PLMMainDocument::registerCommands()
{
    PLMProjectCommandRegistrar registrar(
        commands(), [this](const PLMProjectCommandNeeds& needs, const platform::MenuItemState& item) {
            return m_menuCommands.validationState(needs, item);
        });
    // The platform document's commands under the project's rules; the Save command of the menus and keys is a
    // save the user asked for, and always has a sender, even one sent without a control.
    registrar.replace(platform::command::saveDocument, [this](QObject* sender) {
        saveDocument(sender ? sender : static_cast<QObject*>(QCoreApplication::instance()));
    });
    registrar.replace(platform::command::saveDocumentAs, [this](QObject*) { saveDocumentAs(); });
    // A project's menus offer no Save To or Revert to Saved: the platform document's forms of them go.
    commands().remove(platform::command::saveDocumentTo);
    commands().remove(platform::command::revertDocumentToSaved);

    m_projectObjects.registerCommands(registrar);
    m_menuCommands.registerCommands(registrar);
    m_textDisplayToggles.registerCommands(registrar);
    m_customIcons.registerCommands(registrar);
    m_scriptFormats->registerCommands(registrar);
    m_textCommands.registerCommands(registrar);
    m_importExport->registerCommands(registrar);

    registrar.add(plmcommand::orderFrontReplaceSheet, [this] { orderFrontReplaceSheet(); });
    registrar.add(plmcommand::closeAllBinderDocuments, [this] { m_itemTextStore.closeAllBinderDocumentsFromMenu(); });
    registrar.add(
        plmcommand::toggleProjectKeywords, [this] { toggleKeywordsPanelVisible(); }, {},
        [this](platform::MenuItemState& item) {
            const PLMDocumentKeywords* keywords = m_projectObjects.keywordsServicesIfMade();
            const PLMKeywordsPanelPort* panel = keywords ? keywords->keywordsPanel() : nullptr;
            item.title
                = platform::localized(panel && panel->isVisible() ? "Hide Project Keywords" : "Show Project Keywords");
            return bool(keywordsPanelMaker());
        });
    registrar.add(plmcommand::syncWithMobileDevices,
        [this] { m_projectData.neighbours().sync->syncMainDocumentWithMobileFiles_isOpeningProject(*this, false); });
    registrar.add(plmcommand::convertWebOrPDFDocumentToText, [this] { convertWebOrPDFDocumentToText(); });
    // Page layout and printing are the window's.
    for (const auto& [id, command] :
        {std::pair {plmcommand::runPageLayout, &PLMDocumentWindowCommandsPort::runPageLayout},
            std::pair {plmcommand::printDocument, &PLMDocumentWindowCommandsPort::printCurrentDocument}})
        registrar.add(id, [this, command] {
            if (PLMDocumentWindowCommandsPort* window = m_menuCommands.windowCommandsOrBeep())
                (window->*command)();
        });
}

// --- The write step ------------------------------------------------------------------------------------------

bool PLMMainDocument::writeSafelyToURL(
    const QUrl& url, const QString&, platform::SaveOperation operation, platform::Error* error)
{
    using platform::SaveOperation;
    const QString target = QDir::cleanPath(url.toLocalFile());
    const QString current = projectPath();
    const bool manual = PLMProjectSaver::isManualSave();
    const auto endWrite = [this, manual] {
        if (manual)
            m_changeTracker.clearBinderDocumentUUIDsWithMainTextChangedSinceLastManualSave();
        PLMProjectSaver::setManualSave(false);
    };
    const auto projectError = [](const QString& description, const QString& suggestion) {
        return PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(description, suggestion);
    };

    // The Trash.
    const QString trash = JXFileManagerExtensions::trashFolder();
    if (trash.isEmpty()) {
        qWarning().noquote()
            << "*** Trash folder error. There seems to be a problem with the Trash folder's permissions "
               "on this account. Skipping Trash folder checks...";
    } else if (JXFileManagerExtensions::isTrashedFileAtPath(target)) {
        endWrite();
        if (operation == SaveOperation::Save) {
            recoverFilesForLostPackageAndCloseWithError(projectError(
                platform::localized("The project is in the Trash."),
                platform::localized("The project could not be saved because it is in the Trash folder. Please move the "
                                    "project out of the Trash to use it in Plumener.")));
            platform::setError(error, platform::Error::userCancelled());
        } else {
            platform::setError(error,
                projectError(platform::localized("Cannot save to Trash."),
                    platform::localized("You are trying to save to the Trash folder. Please choose another save "
                                        "location.")));
        }
        return false;
    }

    bool result = false;
    bool ownError = false;
    platform::Error writeError;
    const bool sameLocation = JXFileManagerExtensions::fileURL_isEqualToFileURL(url, fileURL());

    // A folder that is not the package this document opened (another one put at its path meanwhile) is
    // treated as a missing package: nothing is written into it.
    const auto packageIsThere
        = [this, &target] { return QFileInfo(target).isDir() && m_openPackage.isOpenPackageAtPath(target); };
    if (operation == SaveOperation::Save && !packageIsThere()) {
        const qint64 answer = JXRunAlertPanel(
            platform::localized("No project package could be found at '%1'.").arg(target),
            platform::localized("The project could not be saved because the .plum file package could not be located. "
                                "If this project was saved on an external volume which has been disconnected, please "
                                "reconnect the volume and try again."),
            platform::localized("Try Again"), platform::localized("Close"), QString(), QString());
        if (answer == platform::AlertFirstButtonReturn && !packageIsThere()) {
            endWrite();
            recoverFilesForLostPackageAndCloseWithError(
                projectError(platform::localized("No project package could be found at '%1'.").arg(target),
                    platform::localized("The project could not be saved because the project package has been deleted "
                                        "or moved, or the volume on which it exists has been ejected.")));
            platform::setError(error, platform::Error::userCancelled());
            return false;
        }
        if (answer != platform::AlertFirstButtonReturn) {
            // "Close": the write fails and ends in the rescue below.
            endWrite();
            recoverFilesForLostPackageAndCloseWithError(projectError(
                platform::localized("There was a problem saving files into the project at '%1'.").arg(target),
                platform::localized("The project could not be saved.")));
            platform::setError(error, platform::Error::userCancelled());
            return false;
        }
    }

    if (operation == SaveOperation::Save || (operation == SaveOperation::SaveAs && sameLocation)) {
        if (sameLocation) {
            // Another name of the package (a link to it) is written as the package itself, under its own
            // path: the index keeps its name.
            const QUrl ownURL = fileURL();
            const QString ownPath = QDir::cleanPath(ownURL.toLocalFile());
            platform::clearLastWriteFailure();
            result = saveChangedProjectFilesToURL_includingQuickLookInformation_takeSnapshots(ownURL, manual, manual);
            // A full disk is named, with the disk that holds the project.
            const bool diskFull = !result && platform::lastWriteFailureWasDiskFull();
            if (manual)
                saveUISettingsFileToProjectURL(ownURL);
            saveRecentsFileIfNeededToProjectURL(ownURL);
            if (!result) {
                QString suggestion = platform::localized("Not all recent edits could be saved.");
                if (diskFull)
                    suggestion += u' ' + platform::diskFullDescription(ownPath);
                writeError = projectError(platform::localized("There was a problem saving the project '%1'.")
                                              .arg(QFileInfo(ownPath).fileName()),
                    suggestion);
                ownError = true;
            }
        } else {
            writeError = projectError(platform::localized("The project package could not be saved."),
                platform::localized("There was a problem saving the project because the save location ('%1') did not "
                                    "match the project location ('%2').")
                    .arg(target, current));
            ownError = true;
        }
    } else if (operation == SaveOperation::SaveAs || operation == SaveOperation::SaveTo) {
        // Into another package: a failure leaves this project open with its changes.
        result = !sameLocation && m_saver.saveCopyOfProjectToURL(url, operation == SaveOperation::SaveTo, &writeError);
        endWrite();
        if (!result) {
            if (!m_backups.isClosingWithError() && QFileInfo(current).isDir())
                generateLockFileInProjectAtURL(fileURL());
            platform::setError(error, writeError);
            return false;
        }
        // Save To keeps working here: the copy is not open anywhere, and the lock, taken away for the copy,
        // comes back at once.
        if (operation == SaveOperation::SaveTo) {
            destroyLockFileInProjectAtURL(url);
            generateLockFileInProjectAtURL(fileURL());
        }
        setHasChanges(false);
        return true;
    } else {
        endWrite();
        return false;
    }

    endWrite();
    if (!result) {
        // What could not be written stays marked unsaved (and stays in its open text) while the texts are
        // rescued and the project closes.
        if (!ownError)
            writeError = projectError(
                platform::localized("There was a problem saving files into the project at '%1'.").arg(target),
                platform::localized("The project could not be saved."));
        recoverFilesForLostPackageAndCloseWithError(writeError);
        platform::setError(error, platform::Error::userCancelled());
        return false;
    }
    setHasChanges(false);
    if (!m_changeTracker.projectWasChanged() && m_projectData.originalModificationDate().isValid()) {
        // The index written meanwhile would date the package again.
        if (!m_saver.finishPendingSaves())
            return true;
        JXFileManagerAdditions::setModificationDate_forPath(m_projectData.originalModificationDate(), target);
    }
    return true;
}

// --- Writing the changed parts -------------------------------------------------------------------------------

bool PLMMainDocument::saveChangedProjectFilesToURL_includingQuickLookInformation_takeSnapshots(
    const QUrl& projectURL, bool includeQuickLook, bool takeSnapshots)
{
    return m_saver.saveChangedProjectFilesToURL_includingQuickLookInformation_takeSnapshots(
        projectURL, includeQuickLook, takeSnapshots);
}

// --- Renaming ------------------------------------------------------------------------------------------------

void PLMMainDocument::setFileURL(const QUrl& url)
{
    // A Save As onto another name of the open package (a link to it) saved it in place: the project stays
    // where it is, under its own name.
    if (fileURL().isLocalFile() && url.isLocalFile()
        && QDir::cleanPath(fileURL().toLocalFile()) != QDir::cleanPath(url.toLocalFile())
        && JXFileManagerExtensions::fileURL_isEqualToFileURL(url, fileURL()))
        return;
    const QString oldName = fileURL().isLocalFile() ? QFileInfo(fileURL().toLocalFile()).completeBaseName() : QString();
    platform::Document::setFileURL(url);
    if (url.isLocalFile()) {
        const QFileInfo opened(url.toLocalFile());
        // While a project opens, its URL may name the index file inside the package.
        m_openPackage.confinePackage(
            opened.suffix().compare(QLatin1String("plumx"), Qt::CaseInsensitive) == 0 && !opened.isDir()
                ? opened.absolutePath()
                : opened.absoluteFilePath());
    }
    if (oldName.isEmpty() || !url.isLocalFile())
        return;
    const QString newPackage = QDir::cleanPath(url.toLocalFile());
    const QString newName = QFileInfo(newPackage).completeBaseName();
    if (newName == oldName)
        return;
    m_saver.waitForPendingSaves();
    const QString oldIndex = QDir(newPackage).filePath(oldName + QStringLiteral(".plumx"));
    const QString newIndex = QDir(newPackage).filePath(newName + QStringLiteral(".plumx"));
    if (QFileInfo(oldIndex).isFile() && !QFileInfo::exists(newIndex))
        QFile::rename(oldIndex, newIndex);
}

// --- Rescue after a failed save ------------------------------------------------------------------------------

void PLMMainDocument::recoverFilesForLostPackageAndCloseWithError(const platform::Error& error)
{
    const QString folder = PLMProjectSaver::recoveryFolderPathForProjectPath(projectPath());
    const QString suggestion = error.localizedRecoverySuggestion();
    platform::Error shown;
    if (QDir().mkpath(folder)) {
        const QDir rescue(folder);
        const QString package = projectPath();
        for (auto it = m_itemTextStore.openTextStorages().cbegin(); it != m_itemTextStore.openTextStorages().cend();
             ++it) {
            const PLMTextStorages& entry = *it.value();
            const Pointer item = binderDocumentForUniqueID(it.key());
            const QString base = rescue.filePath(
                PLMProjectSaver::safeFileNameFromTitle(item ? item->displayTitleForMainDocument(this) : it.key()));
            if (entry.mainTextStorage && entry.mainTextStorage->length() > 0) {
                const JXTextStorage& text = *entry.mainTextStorage;
                const QString path = JXFileManagerAdditions::uniquePathForPath(base + QStringLiteral(".rtf"));
                QString styles;
                platform::writeDataToFileAtomically(
                    PLMItemTextFiles::dataFromAttributedString(text, package, false, &styles), path);
                // The comments and footnotes of the text, and its styles, beside it as in an item folder.
                JXAttributedStringCommentedTextAdditions::writeCommentsToURL(
                    text, commentsFilePathForMainTextFilePath(path));
                if (!styles.isEmpty())
                    platform::writeDataToFileAtomically(styles.toUtf8(), stylesFilePathForMainTextFilePath(path));
            }
            if (entry.notesTextStorage && entry.notesTextStorage->length() > 0) {
                const QString path = JXFileManagerAdditions::uniquePathForPath(base + QStringLiteral("_notes.rtf"));
                QString styles;
                platform::writeDataToFileAtomically(
                    PLMItemTextFiles::dataFromAttributedString(*entry.notesTextStorage, package, true, &styles), path);
                if (!styles.isEmpty())
                    platform::writeDataToFileAtomically(styles.toUtf8(), stylesFilePathForNotesFilePath(path));
            }
            if (entry.synopsisTextStorage && entry.synopsisTextStorage->length() > 0) {
                const QString path = JXFileManagerAdditions::uniquePathForPath(base + QStringLiteral("_synopsis.txt"));
                platform::writeDataToFileAtomically(entry.synopsisTextStorage->string().toUtf8(), path);
            }
        }
        shown = plmsaving::errorWithSuggestion(error,
            suggestion
                + platform::localized(
                    " Files that could be recovered have been saved to %1. The project will now close.")
                      .arg(folder));
    } else {
        shown = plmsaving::errorWithSuggestion(error, suggestion + platform::localized(" The project will now close."));
    }
    presentError(shown);
    closeProjectFollowingError();
}

// Closing: the project is always saved, never asked about. The close sequence runs once: it commits pending
// edits, saves, writes the state kept in memory while the project is open (search strings, checksums, UI
// state) and removes the lock file. A project closed after a failed save writes nothing more.
void PLMMainDocument::canCloseDocument(std::function<void(bool shouldClose)> completion)
{
    cleanUpProjectBeforeClose();
    if (completion)
        completion(true);
}

void PLMMainDocument::close()
{
    // The last save reaches the disk while the lock still holds (a failure was reported by the close sequence).
    m_saver.waitForPendingSaves();
    platform::Document::close();
    m_openPackage.releaseFileLock();
}

void PLMMainDocument::closeProjectFollowingError()
{
    platform::cancelPreviousPerformRequests(this, platform::command::saveDocument.name());
    m_backups.setClosingWithError(true);
    close();
}

// Backups of the whole package: automatic ones into the backup folder (named after the project, trimmed to
// the number kept) and "Back Up To..." anywhere, as zip files or package copies.
namespace plmbackups {

// A hidden name beside the target for the backup while it is written; it is renamed into place when complete.
// The name carries the writing process, so that the next backup into the folder knows a killed one's leftover.
QString temporarySibling(const QString& path, const QString& extension)
{
    const QFileInfo info(path);
    return info.dir().filePath(QStringLiteral(".%1.%2-%3.partial.%4")
                                   .arg(info.fileName(), platform::temporaryOwnerToken(),
                                       QUuid::createUuid().toString(QUuid::WithoutBraces), extension));
}

void removeItemIgnoringErrors(const QString& path)
{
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
    m_projectData.projectContents().backupSettings.customBackupFolderBookmarkData = data;
    setHasChanges(true);
}

void PLMMainDocument::backUpProjectNow()
{
    performAutomaticBackupIfNecessary(false);
}

bool PLMMainDocument::backupProjectToPath_zipped_error(const QString& path, bool zipped, platform::Error* error)
{
    return backupProjectToPath_zipped_excludeMobileFiles_error(path, zipped, false, error);
}

bool PLMMainDocument::backupProjectToPath_zipped_excludeMobileFiles_error(
    const QString& path, bool zipped, bool excludeMobileFiles, platform::Error* error)
{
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

    const QString folder = QFileInfo(path).absolutePath();
    PLMBackupLeftovers::removeLeftoverPartialBackups(folder);
    const PLMBackupLeftovers record(folder);
    const QString package = projectPath();
    const QString packageName = QFileInfo(package).fileName();
    const QString description = platform::localized("A backup could not be created at '%1'.").arg(path);
    const auto fail = [&](const QString& suggestion) {
        platform::setError(
            error, PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(description, suggestion));
        return false;
    };

    bool result = true;
    if (zipped) {
        QStringList exclusions {
            packageName + QStringLiteral("/Files/user.lock"), packageName + QStringLiteral("/Settings/User/*")};
        if (excludeMobileFiles)
            exclusions << packageName + QStringLiteral("/Mobile") << packageName + QStringLiteral("/Mobile/*");
        // Written under a hidden name and renamed when complete: a failed zip never leaves a broken backup
        // under a backup's name.
        // The zip tool writes a temporary of its own beside the archive: in the hidden folder both go with it when
        // the backup is killed.
        const QString partial = temporarySibling(path, QStringLiteral("zip"));
        const QString archive = QDir(partial).filePath(QFileInfo(path).fileName());
        platform::Error zipError;
        const bool zippedWhole = QDir().mkdir(partial)
            && JXZipManager::sharedZipManager().createZipFileUsingBestMethodAtPath_fromFile_excludingFiles_error(
                archive, package, exclusions, &zipError);
        if (!zippedWhole) {
            removeItemIgnoringErrors(partial);
            // A full disk is named for the backup, not for the hidden name it is written under.
            const QString reason = platform::isDiskFullError(zipError) ? platform::diskFullDescription(path)
                : zipError.localizedRecoverySuggestion().isEmpty()     ? zipError.localizedDescription()
                                                                       : zipError.localizedRecoverySuggestion();
            result = fail(platform::localized("Zipped backup failed with error: %1").arg(reason));
        } else {
            removeItemIgnoringErrors(path);
            const bool moved = QFile::rename(archive, path);
            removeItemIgnoringErrors(partial);
            if (!moved) {
                result = fail(platform::localized("Zipped backup failed with error: %1")
                                  .arg(platform::localized("The zip file could not be moved into place.")));
            }
        }
    } else if (JXFileManagerExtensions::path_isEqualToPath(path, package)) {
        result = fail(platform::localized(
            "The location you chose for the backup is the same as the current project path - continuing would result "
            "in data loss. Please choose a different backup location or file name and try again."));
    } else {
        const QString partial = temporarySibling(path, QStringLiteral("plum"));
        const bool copied = JXFileCoordinatorAdditions::copyItemAtPath_toPath_error(package, partial);
        if (copied) {
            const QDir copy(partial);
            removeItemIgnoringErrors(copy.filePath(QStringLiteral("Files/user.lock")));
            removeItemIgnoringErrors(copy.filePath(QStringLiteral("Settings/User")));
            if (excludeMobileFiles)
                removeItemIgnoringErrors(copy.filePath(QStringLiteral("Mobile")));
            removeItemIgnoringErrors(path);
        }
        if (!copied || !QDir().rename(partial, path)) {
            removeItemIgnoringErrors(partial);
            result = fail(platform::localized("The project could not be copied to the specified location. Please check "
                                              "that you have enough free disk space and the correct permissions."));
        }
    }
    panel.end();
    return result;
}

bool PLMMainDocument::isFileURLInsideBackupFolder(const QUrl& url) const
{
    const QString folder = m_backups.backupFolderPath();
    if (folder.isEmpty())
        return false;
    const QString candidate = QDir(folder).filePath(QFileInfo(url.toLocalFile()).fileName());
    if (!QFileInfo::exists(candidate))
        return false;
    return JXFileManagerExtensions::fileURL_isEqualToFileURL(QUrl::fromLocalFile(candidate), url);
}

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
    auto zipBox = std::make_unique<QCheckBox>(platform::localized("Compress backup as a zip file"));
    zipBox->setChecked(zipped);
    panel.accessoryView = zipBox.get();
    panel.allowedFileTypes = {zipped ? QStringLiteral("zip") : QStringLiteral("plum")};
    QObject::connect(zipBox.get(), &QCheckBox::toggled, zipBox.get(), [&panel, &defaults](bool on) {
        panel.allowedFileTypes = {on ? QStringLiteral("zip") : QStringLiteral("plum")};
        defaults.setBool(PLMBackupAsZip, on);
    });

    const QString packageName = QFileInfo(projectPath()).fileName();
    const QString recentKey = packageName + QStringLiteral(".RecentBackupFolder");
    const QString startFolder = defaults.hasKey(recentKey) ? defaults.stringForKey(recentKey)
                                                           : PLMProjectBackups::automaticBackupFolderPath();
    if (!startFolder.isEmpty())
        panel.directoryURL = QUrl::fromLocalFile(startFolder);
    panel.nameFieldStringValue = QFileInfo(projectPath()).completeBaseName() + u' '
        + QLocale(QLocale::C).toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd HH-mm"));

    if (panel.runModal() != platform::ModalResponseOK || panel.URL().isEmpty())
        return;
    const QString path = panel.URL().toLocalFile();
    defaults.setObject(recentKey, QFileInfo(path).absolutePath());
    platform::Error error;
    if (!backupProjectToPath_zipped_error(path, zipBox->isChecked(), &error))
        presentError(error);
}

// The snapshot commands of a project window act on the binder's selection or on the item the focused editor
// shows (what the focused editor shows the window's commands say); the menu commands register them.

QWidget* PLMMainDocument::windowForSnapshotsSheet() const
{
    return m_importServices.projectWindow();
}

bool PLMMainDocument::canTakeSnapshots() const
{
    return m_snapshots.canTakeSnapshots();
}

void PLMMainDocument::takeSnapshotsOfSelection()
{
    m_snapshots.takeSnapshotsOfSelection();
}

void PLMMainDocument::takeTitledSnapshotsOfSelection()
{
    m_snapshots.takeTitledSnapshotsOfSelection();
}

// The snapshots manager of a project: its window, made on first use by the maker its subsystem installs, and
// kept among the project's window controllers. The snapshot commands belong to the project window.

void PLMMainDocument::orderFrontSnapshotsManager()
{
    if (!m_snapshotsManager && snapshotsManagerMaker())
        m_snapshotsManager = snapshotsManagerMaker()(m_snapshots.snapshotStoreServices(), *m_exportServices);
    if (!m_snapshotsManager) {
        platform::beep();
        return;
    }
    const auto& controllers = windowControllers();
    if (std::find(controllers.cbegin(), controllers.cend(), m_snapshotsManager) == controllers.cend())
        addWindowController(m_snapshotsManager);
    m_snapshotsManager->showWindow();
}
