// Saving: the package is never rewritten whole. A save writes the unsaved items' files, edited PDF files,
// the writing history when due, a zipped copy of the previous index and the new index, each file through a
// temporary file renamed over the old one, so that an interrupted save leaves the previous version
// readable. Save As copies the package and saves into the copy. A save that fails in place rescues the open
// texts to the Desktop and closes the project.
#include "PLMMainDocument.h"
#include "PLMProjectCommands.h"

#include "PLMIndexFileWriter.h"
#include "PLMItemTextFiles.h"
#include "PLMProgressPanel.h"
#include "PLMSyncServices.h"

#include "app/binder/PLMBinderController.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMProjectIndexWriter.h"
#include "app/projectfiles/PLMWritingHistory.h"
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
#include "platform/appkit/Event.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/foundation/ConfinedFolder.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace plmsaving {

const QString autosaveActionName = QStringLiteral("saveDocument");
constexpr qsizetype copyPanelThreshold = 100;

bool& manualSaveFlag()
{
    static bool flag = false;
    return flag;
}

bool removeFileIfPresent(const QString& path)
{
    const QFileInfo info(path);
    return (!info.exists() && !info.isSymLink()) || QFile::remove(path);
}

qsizetype entryCount(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size();
}

// Whether one path lies inside the other (or both name the same folder).
bool pathsOverlap(const QString& first, const QString& second)
{
    const QString a = QDir::cleanPath(QFileInfo(first).absoluteFilePath()) + u'/';
    const QString b = QDir::cleanPath(QFileInfo(second).absoluteFilePath()) + u'/';
    return a.startsWith(b) || b.startsWith(a);
}

// A file name made from an item title: no path separators, no "..", no control characters, not hidden,
// and short enough for any file system.
QString safeFileNameFromTitle(const QString& title)
{
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        const char16_t u = c.unicode();
        if (u == u'/' || u == u'\\' || u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || u == 0x2028 || u == 0x2029)
            name.append(u'-');
        else
            name.append(c);
    }
    name = name.simplified();
    while (name.contains(QStringLiteral("..")))
        name.replace(QStringLiteral(".."), QStringLiteral("."));
    while (name.startsWith(u'.') || name.startsWith(u'-'))
        name.remove(0, 1);
    name = name.left(100).trimmed();
    return name.isEmpty() ? platform::localized("Untitled") : name;
}

platform::Error errorWithSuggestion(const platform::Error& error, const QString& suggestion)
{
    platform::Error result = error;
    result.userInfo.insert(platform::LocalizedRecoverySuggestionErrorKey, suggestion);
    return result;
}

} // namespace plmsaving

bool PLMMainDocument::isManualSave()
{
    return plmsaving::manualSaveFlag();
}

void PLMMainDocument::setManualSave(bool manual)
{
    plmsaving::manualSaveFlag() = manual;
}

// --- The Save command ----------------------------------------------------------------------------------------

bool PLMMainDocument::saveDocument(QObject* sender)
{
    platform::cancelPreviousPerformRequests(this, plmsaving::autosaveActionName);
    if (!fileURL().isLocalFile()) {
        qWarning().noquote() << "*** Error: A project without a package cannot be saved.";
        return false;
    }
    if (sender) {
        setManualSave(true);
        if (platform::Application::currentModifierFlags() & platform::ModifierFlag::Option) {
            m_cachedChecksumInfo.clear();
            rebuildAllSearchIndexStringsAndForceRebuildAllMediaFileStrings();
            rebuildAllSnapshotSearchIndexes();
        }
    }
    platform::Error error;
    const bool saved = writeSafelyToURL(fileURL(), fileType(), platform::SaveOperation::Save, &error);
    if (!saved && !error.domain.isEmpty() && !error.isUserCancelled())
        presentError(error);
    if (sender)
        performBackupOnManualSaveIfNecessary();
    return saved;
}

void PLMMainDocument::performAction(const QString& action, QObject* sender)
{
    if (action == plmsaving::autosaveActionName) {
        // A command always has a sender, even one sent without a control.
        saveDocument(sender ? sender : static_cast<QObject*>(QCoreApplication::instance()));
        return;
    }
    if (projectCommands().handlesAction(action)) {
        projectCommands().performAction(action, sender);
        return;
    }
    if (performSnapshotOrBackupAction(action) || performDisplayOrTargetsAction(action)
        || performCustomIconAction(action, sender) || performProjectSettingsAction(action)
        || performProjectOptionAction(action) || performScriptFormatAction(action, sender)
        || performTextAction(action, sender) || performImportAction(action) || performExportAction(action))
        return;
    if (action == QLatin1String("orderFrontReplaceSheet")) {
        orderFrontReplaceSheet();
        return;
    }
    if (action == QLatin1String("toggleProjectKeywords")) {
        toggleKeywordsPanelVisible();
        return;
    }
    if (handlesFolderSyncAction(action)) {
        performFolderSyncAction(action);
        return;
    }
    if (action == QLatin1String("syncWithMobileDevices")) {
        m_neighbours.sync->syncMainDocumentWithMobileFiles_isOpeningProject(*this, false);
        return;
    }
    if (action == QLatin1String("convertWebOrPDFDocumentToText")) {
        convertWebOrPDFDocumentToText();
        return;
    }
    if (action == QLatin1String("runPageLayout")) {
        runPageLayout();
        return;
    }
    if (action == QLatin1String("printDocument")) {
        printCurrentDocument();
        return;
    }
    platform::Document::performAction(action, sender);
}

bool PLMMainDocument::saveProjectIfNecessary()
{
    return !hasChanges() || saveDocument(nullptr);
}

// --- The write step ------------------------------------------------------------------------------------------

bool PLMMainDocument::writeSafelyToURL(
    const QUrl& url, const QString&, platform::SaveOperation operation, platform::Error* error)
{
    using platform::SaveOperation;
    const QString target = QDir::cleanPath(url.toLocalFile());
    const QString current = projectPath();
    const bool manual = isManualSave();
    const auto endWrite = [this, manual] {
        if (manual)
            clearBinderDocumentUUIDsWithMainTextChangedSinceLastManualSave();
        setManualSave(false);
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

    if (operation == SaveOperation::Save && !QFileInfo(target).isDir()) {
        const qint64 answer = JXRunAlertPanel(
            platform::localized("No project package could be found at '%1'.").arg(target),
            platform::localized("The project could not be saved because the .plum file package could not be located. "
                                "If this project was saved on an external volume which has been disconnected, please "
                                "reconnect the volume and try again."),
            platform::localized("Try Again"), platform::localized("Close"), QString(), QString());
        if (answer == platform::AlertFirstButtonReturn && !QFileInfo(target).isDir()) {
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
            platform::clearLastWriteFailure();
            result = saveChangedProjectFilesToURL_includingQuickLookInformation_takeSnapshots(url, manual, manual);
            // A full disk is named, with the disk that holds the project.
            const bool diskFull = !result && platform::lastWriteFailureWasDiskFull();
            if (manual)
                saveUISettingsFileToProjectURL(url);
            saveRecentsFileIfNeededToProjectURL(url);
            if (!result) {
                QString suggestion = platform::localized("Not all recent edits could be saved.");
                if (diskFull)
                    suggestion += u' ' + platform::diskFullDescription(target);
                writeError = projectError(platform::localized("There was a problem saving the project '%1'.")
                                              .arg(QFileInfo(target).fileName()),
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
        result = !sameLocation && saveCopyOfProjectToURL(url, operation == SaveOperation::SaveTo, &writeError);
        endWrite();
        if (!result) {
            if (!m_closingWithError && QFileInfo(current).isDir())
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
    if (!projectWasChanged() && m_originalModificationDate.isValid()) {
        // The index written meanwhile would date the package again.
        if (!finishPendingSaves())
            return true;
        JXFileManagerAdditions::setModificationDate_forPath(m_originalModificationDate, target);
    }
    return true;
}

bool PLMMainDocument::saveCopyOfProjectToURL(const QUrl& targetURL, bool saveTo, platform::Error* error)
{
    const QString target = QDir::cleanPath(targetURL.toLocalFile());
    const QString current = projectPath();
    const auto copyError = [&] {
        platform::setError(error,
            PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                platform::localized("The project '%1' could not be saved to '%2'.")
                    .arg(QFileInfo(current).fileName(), target),
                platform::localized("There was a problem saving a copy of the project. Check that you have enough free "
                                    "disk space and the correct permissions to save to the chosen location.")));
        return false;
    };
    // Replacing the target must never remove the project itself or a folder holding it.
    if (target.isEmpty() || plmsaving::pathsOverlap(target, current))
        return copyError();

    // The copy is made of the saved state: Save To keeps working in this project, so its changes are saved
    // here first; Save As leaves this package as it was last saved and writes the changes into the copy.
    saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(true, saveTo, true);
    if (m_closingWithError)
        return false;

    std::unique_ptr<PLMProgressPanel> panel;
    if (plmsaving::entryCount(dataFolderPathForProjectPath(current)) > plmsaving::copyPanelThreshold) {
        panel = std::make_unique<PLMProgressPanel>();
        panel->setTitle(QFileInfo(current).fileName());
        panel->setDeterminate(false);
        panel->setMessage(platform::localized("Copying project..."));
        panel->begin();
    }
    const QFileInfo existing(target);
    if (existing.isSymLink() || existing.isFile())
        QFile::remove(target);
    else if (existing.isDir())
        QDir(target).removeRecursively();
    const bool copied
        = !QFileInfo::exists(target) && JXFileCoordinatorAdditions::copyItemAtPath_toPath_error(current, target);
    if (!copied) {
        if (panel)
            panel->end();
        // Only what this copy left behind is removed.
        if (QFileInfo(target).isDir() && !existing.exists())
            QDir(target).removeRecursively();
        return copyError();
    }
    const QString copiedIndex = QDir(target).filePath(QFileInfo(plumXMLPathForProjectPath(current)).fileName());
    const QString newIndex = plumXMLPathForProjectPath(target);
    if (copiedIndex != newIndex && QFileInfo::exists(copiedIndex)) {
        plmsaving::removeFileIfPresent(newIndex);
        QFile::rename(copiedIndex, newIndex);
    }
    QDir(QDir(target).filePath(QStringLiteral("Settings/User"))).removeRecursively();
    if (panel)
        panel->end();
    generateLockFileInProjectAtURL(targetURL);
    if (!saveChangedProjectFilesToURL_includingQuickLookInformation_takeSnapshots(targetURL, true, false)) {
        QDir(target).removeRecursively();
        return copyError();
    }
    return true;
}

// --- Writing the changed parts -------------------------------------------------------------------------------

bool PLMMainDocument::saveChangedProjectFilesToURL_includingQuickLookInformation_takeSnapshots(
    const QUrl& projectURL, bool includeQuickLook, bool takeSnapshots)
{
    const QString path = QDir::cleanPath(projectURL.toLocalFile());
    const QDir package(path);
    if (!QFileInfo::exists(package.filePath(QStringLiteral("Files/user.lock"))))
        generateLockFileInProjectAtURL(projectURL);

    bool result = true;
    const QSet<QString>& unsavedUUIDs = unsavedBinderDocumentUUIDs();
    const QStringList unsaved(unsavedUUIDs.cbegin(), unsavedUUIDs.cend());
    QStringList failed;
    for (const QString& uuid : unsaved) {
        if (!saveContentsOfBinderDocumentWithUniqueID_toProjectURL(uuid, projectURL)) {
            const Pointer item = binderDocumentForUniqueID(uuid);
            qWarning().noquote() << QStringLiteral("*** Error: Could not save document: \"%1\" (ID: %2)")
                                        .arg(item ? item->displayTitleForMainDocument(this) : QString(), uuid);
            failed.append(uuid);
            result = false;
        }
    }

    if (takeSnapshots && platform::UserDefaults::standard().boolForKey(PLMTakeSnapshotsWhenSavingTextDocuments))
        takeSnapshotsOfItemsChangedSinceLastManualSave();

    // Edited PDF files and the writing history belong to the package being written (a Save As writes them
    // into the copy).
    writeUnsavedPDFDocumentsIntoProjectAtPath(path);
    if (m_nextWritingHistorySaveType == 2) {
        if (PLMWritingHistory::saveWritingHistory(
                m_project.writingHistory, PLMWritingHistory::writingHistoryPath(path)))
            m_nextWritingHistorySaveType = 0;
        else
            JXRunAlertPanel(platform::localized("There was a problem saving the writing history."),
                platform::localized("Plumener could not save the writing history into the project. Please check file "
                                    "permissions on the project."),
                QString(), QString(), QString(), QString());
    }

    // The zipped copy of the index about to be replaced: the first save after opening keeps the index as it
    // was opened, later ones the one before them.
    const QString indexPath = plumXMLPathForProjectPath(path);
    QStringList removedCopies;
    QStringList copies;
    if (QFileInfo(indexPath).isFile()) {
        const QString autosave = package.filePath(QStringLiteral("Files/binder.autosave"));
        const QString backup = package.filePath(QStringLiteral("Files/binder.backup"));
        removedCopies.append(autosave);
        if (m_hasBackedUpPlumXFile) {
            copies.append(autosave);
        } else {
            removedCopies.append(backup);
            copies.append(backup);
            m_hasBackedUpPlumXFile = true;
        }
    }

    if (hasChanges() && !nextSaveIgnoresModificationStateUpdate() && m_hasFinishedLoading) {
        m_project.modifiedDate = QDateTime::currentDateTime();
        m_project.modifiedUUID = JXStringUtilities::uniqueString();
    }
    setNextSaveIgnoresModificationStateUpdate(false);

    if (!writeProjectIndexToPath(indexPath, removedCopies, copies))
        result = false;

    if (!result) {
        // What could not be written stays unsaved; the rest was written.
        m_changeTracker.unsavedBinderDocumentUUIDs() = QSet<QString>(failed.cbegin(), failed.cend());
        return false;
    }
    if (includeQuickLook)
        saveQuickLookThumbnailAndPreviewToProjectURL(projectURL);
    closeUnusedTextStorages();
    return true;
}

bool PLMMainDocument::writeProjectIndexToPath(
    const QString& indexPath, const QStringList& removedCopies, const QStringList& copies)
{
    putListsIntoProjectContents();
    m_project.binderContents = m_binderController->contents();
    m_project.collections = m_collections;
    if (m_project.binderContents.isEmpty() && m_loadedBinderArray)
        m_project.binderContents = *m_loadedBinderArray;
    platform::Error indexError;
    if (!m_indexWriter)
        m_indexWriter = std::make_unique<PLMProjectIndexWriter>();
    std::optional<PLMProjectIndexPieces> pieces = m_indexWriter->indexPieces(m_project, &indexError);
    m_project.binderContents.clear();
    m_project.collections.clear();
    if (!pieces) {
        qWarning().noquote() << "*** Error: Could not create binder XML data." << indexError.localizedDescription();
        return false;
    }

    PLMIndexFileWriter::DataWriter dataWriter;
    if (m_indexDataWriter)
        dataWriter = [writer = m_indexDataWriter](
                         const QByteArray& data, const QString& path, QString*) { return writer(data, path); };
    PLMIndexFileWriter::Write write {indexPath, std::move(*pieces), removedCopies, copies};
    // An index named after an earlier name of the package (a copy or rename made outside the program, or a
    // second index an earlier version left beside the right one) is folded into the one written here.
    if (const auto indexFiles = JXFileManagerAdditions::pathsSortedByDateForContentsOfType_atPath_ascending(
            QStringLiteral("plumx"), QFileInfo(indexPath).absolutePath(), false)) {
        for (const QString& other : *indexFiles) {
            if (QFileInfo(other).absoluteFilePath() != QFileInfo(indexPath).absoluteFilePath())
                write.supersededIndexPaths.append(other);
        }
    }
    if (QDir::cleanPath(QFileInfo(indexPath).absolutePath()) == projectPath()) {
        // The project's own index: written on the writer's thread; a failure arrives later.
        if (!m_indexFileWriter)
            m_indexFileWriter = std::make_unique<PLMIndexFileWriter>(
                std::move(dataWriter), [this](const QString& reason) { indexWriteFailed(reason); });
        m_indexFileWriter->write(std::move(write));
        return true;
    }
    // The index of a copy (Save As) is written before the copy is used.
    QString failure;
    PLMIndexFileWriter copyWriter(std::move(dataWriter), [&failure](const QString& reason) { failure = reason; });
    copyWriter.write(std::move(write));
    if (copyWriter.finishWrites())
        return true;
    qWarning().noquote() << "*** Error: Could not write binder XML file to disk." << failure;
    return false;
}

void PLMMainDocument::setIndexDataWriter(IndexDataWriter writer)
{
    // The next saves use the new writer: the current one finishes what it was given first.
    if (m_indexFileWriter) {
        m_indexFileWriter->finishWrites();
        m_indexFileWriter.reset();
    }
    m_indexDataWriter = std::move(writer);
}

bool PLMMainDocument::finishPendingSaves()
{
    return !m_indexFileWriter || m_indexFileWriter->finishWrites();
}

void PLMMainDocument::indexWriteFailed(const QString& reason)
{
    qWarning().noquote() << "*** Error: Could not write binder XML file to disk." << reason;
    if (m_closingWithError)
        return;
    // The item files were written; without the index the project cannot be trusted to hold them, so the
    // open texts are rescued as after any failed save.
    // The reason (a full disk names the disk and the room) goes into the alert.
    QString suggestion = platform::localized("Not all recent edits could be saved.");
    if (!reason.isEmpty())
        suggestion += u' ' + reason;
    recoverFilesForLostPackageAndCloseWithError(PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
        platform::localized("There was a problem saving the project '%1'.").arg(QFileInfo(projectPath()).fileName()),
        suggestion));
}

void PLMMainDocument::writeUnsavedPDFDocumentsIntoProjectAtPath(const QString& projectPath)
{
    const QDir data(dataFolderPathForProjectPath(projectPath));
    const auto& unsavedPDFs = unsavedPDFDocuments();
    for (auto it = unsavedPDFs.cbegin(); it != unsavedPDFs.cend(); ++it) {
        if (!it.value())
            continue;
        const QString path = data.filePath(it.key() + QStringLiteral("/content.pdf"));
        if (it.value()->writeToPath(path))
            continue;
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        if (it.value()->writeToPath(path))
            continue;
        const Pointer item = binderDocumentForUniqueID(it.key());
        JXRunAlertPanel(platform::localized("There was a problem saving a PDF file."),
            platform::localized("Plumener could not save the PDF file '%1'. You may not have permission to write to "
                                "this file. Try checking the permissions of the original file and re-importing it.")
                .arg(item ? item->displayTitleForMainDocument(this) : it.key()),
            QString(), QString(), QString(), QString());
    }
}

void PLMMainDocument::takeSnapshotsOfItemsChangedSinceLastManualSave()
{
    // Each text changed since the last manual save, unless a snapshot already holds it. The store gives
    // every snapshot of an item a date of its own, also when saves follow each other within a second.
    for (const QString& uuid : std::as_const(binderDocumentUUIDsWithMainTextChangedSinceLastManualSave())) {
        const Pointer item = binderDocumentForUniqueID(uuid);
        if (!item || !item->isTextType())
            continue;
        const std::shared_ptr<JXTextStorage> text = mainTextStorageForBinderDocument(item);
        if (!text || text->length() == 0 || snapshotsOfBinderDocument_containTextMatching(item, *text))
            continue;
        takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
            item, platform::localized("Untitled (Save)"), false);
    }
}

// --- Renaming ------------------------------------------------------------------------------------------------

void PLMMainDocument::setFileURL(const QUrl& url)
{
    const QString oldName = fileURL().isLocalFile() ? QFileInfo(fileURL().toLocalFile()).completeBaseName() : QString();
    platform::Document::setFileURL(url);
    if (url.isLocalFile()) {
        const QFileInfo opened(url.toLocalFile());
        // While a project opens, its URL may name the index file inside the package.
        confinePackage(opened.suffix().compare(QLatin1String("plumx"), Qt::CaseInsensitive) == 0 && !opened.isDir()
                ? opened.absolutePath()
                : opened.absoluteFilePath());
    }
    if (oldName.isEmpty() || !url.isLocalFile())
        return;
    const QString newPackage = QDir::cleanPath(url.toLocalFile());
    const QString newName = QFileInfo(newPackage).completeBaseName();
    if (newName == oldName)
        return;
    if (m_indexFileWriter)
        m_indexFileWriter->waitForWrites();
    const QString oldIndex = QDir(newPackage).filePath(oldName + QStringLiteral(".plumx"));
    const QString newIndex = QDir(newPackage).filePath(newName + QStringLiteral(".plumx"));
    if (QFileInfo(oldIndex).isFile() && !QFileInfo::exists(newIndex))
        QFile::rename(oldIndex, newIndex);
}

void PLMMainDocument::confinePackage(const QString& packagePath)
{
    if (!m_packageConfinement || m_packageConfinement->folder() != QDir::cleanPath(packagePath))
        m_packageConfinement = std::make_unique<platform::ConfinedFolder>(packagePath);
}

// --- Rescue after a failed save ------------------------------------------------------------------------------

QString PLMMainDocument::recoveryFolderPathForProjectPath(const QString& projectPath)
{
    const QStringList desktops = QStandardPaths::standardLocations(QStandardPaths::DesktopLocation);
    QString base = desktops.isEmpty() ? QString() : desktops.first();
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = QDir::homePath();
    const QString name = plmsaving::safeFileNameFromTitle(QFileInfo(projectPath).fileName());
    return JXFileManagerAdditions::uniquePathForPath(
        QDir(base).filePath(QStringLiteral("%1 %2").arg(name, platform::localized("Recovered"))));
}

void PLMMainDocument::recoverFilesForLostPackageAndCloseWithError(const platform::Error& error)
{
    const QString folder = recoveryFolderPathForProjectPath(projectPath());
    const QString suggestion = error.localizedRecoverySuggestion();
    platform::Error shown;
    if (QDir().mkpath(folder)) {
        const QDir rescue(folder);
        const QString package = projectPath();
        for (auto it = m_openTextStorages.cbegin(); it != m_openTextStorages.cend(); ++it) {
            const PLMTextStorages& entry = *it.value();
            const Pointer item = binderDocumentForUniqueID(it.key());
            const QString base = rescue.filePath(
                plmsaving::safeFileNameFromTitle(item ? item->displayTitleForMainDocument(this) : it.key()));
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
