#include "PLMProjectSaver.h"
#include "app/document/PLMOpenPackage.h"
#include "app/document/PLMProjectBackups.h"
#include "app/document/PLMProjectData.h"
#include "app/document/PLMProjectMetadataModels.h"
#include "app/document/PLMProjectPrinting.h"
#include "app/document/PLMProjectSearchIndex.h"
#include "app/document/PLMProjectSnapshots.h"
#include "app/document/PLMQuickLookWriter.h"
#include "app/document/PLMSaveAsLeftovers.h"
#include "app/ports/PLMProjectWritingSessionPort.h"

#include "PLMIndexFileWriter.h"
#include "PLMProjectChangeTracker.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMProjectData.h"
#include "app/document/PLMProjectSettingsFiles.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMProjectSnapshotsPort.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/controls/PLMProgressPanel.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Sheets.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/FileWriting.h"

#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/projectfiles/PLMProjectIndexWriter.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "framework/foundation/desktop/JXFileCoordinatorAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Localized.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>

namespace {

// A package copy with more items than this shows its progress.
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

qint64 folderBytes(const QString& folder)
{
    qint64 bytes = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext())
        bytes += QFileInfo(files.next()).size();
    return bytes;
}

qsizetype entryCount(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size();
}

} // namespace

PLMProjectSaver::PLMProjectSaver(PLMProjectPort& project, Parts parts, Hooks hooks)
    : m_project(project)
    , m_parts(parts)
    , m_hooks(std::move(hooks))
{
}

PLMProjectSaver::~PLMProjectSaver() = default;

bool PLMProjectSaver::binderDocumentIsUnsaved(const Pointer& item) const
{
    return m_parts.changes.binderDocumentIsUnsaved(item);
}

void PLMProjectSaver::rescheduleAutosaveIfNeeded()
{
    m_parts.changes.rescheduleAutosaveIfNeeded();
}

QHash<QString, std::shared_ptr<platform::PDFDocument>>& PLMProjectSaver::unsavedPDFDocuments()
{
    return m_parts.changes.unsavedPDFDocuments();
}

bool PLMProjectSaver::isManualSave()
{
    return manualSaveFlag();
}

void PLMProjectSaver::setManualSave(bool manual)
{
    manualSaveFlag() = manual;
}

// --- The index -----------------------------------------------------------------------------------------------

bool PLMProjectSaver::writeProjectIndex(const PLMProjectIndexContents& contents, const QString& projectPath,
    const QString& indexPath, const QStringList& removedCopies, const QStringList& copies)
{
    platform::Error indexError;
    if (!m_indexWriter)
        m_indexWriter = std::make_unique<PLMProjectIndexWriter>();
    std::optional<PLMProjectIndexPieces> pieces = m_indexWriter->indexPieces(contents, &indexError);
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
    if (QDir::cleanPath(QFileInfo(indexPath).absolutePath()) == projectPath) {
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
    m_copyIndexFailure = failure;
    return false;
}

void PLMProjectSaver::setIndexDataWriter(IndexDataWriter writer)
{
    if (m_indexFileWriter) {
        m_indexFileWriter->finishWrites();
        m_indexFileWriter.reset();
    }
    m_indexDataWriter = std::move(writer);
}

bool PLMProjectSaver::finishPendingSaves()
{
    return !m_indexFileWriter || m_indexFileWriter->finishWrites();
}

void PLMProjectSaver::waitForPendingSaves()
{
    if (m_indexFileWriter)
        m_indexFileWriter->waitForWrites();
}

void PLMProjectSaver::endPendingSaves()
{
    m_indexFileWriter.reset();
}

// --- Edited PDF files ----------------------------------------------------------------------------------------

void PLMProjectSaver::writeUnsavedPDFDocuments(PLMProjectPort& project, const QString& dataFolderPath)
{
    const QDir data(dataFolderPath);
    const auto& unsavedPDFs = PLMProjectSavingPort::of(project).unsavedPDFDocuments();
    for (auto it = unsavedPDFs.cbegin(); it != unsavedPDFs.cend(); ++it) {
        if (!it.value())
            continue;
        const QString path = data.filePath(it.key() + QStringLiteral("/content.pdf"));
        if (it.value()->writeToPath(path))
            continue;
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        if (it.value()->writeToPath(path))
            continue;
        const PLMBinderDocumentPointer item = PLMProjectItemsPort::of(project).binderDocumentForUniqueID(it.key());
        JXRunAlertPanel(platform::localized("There was a problem saving a PDF file."),
            platform::localized("Plumener could not save the PDF file '%1'. You may not have permission to write to "
                                "this file. Try checking the permissions of the original file and re-importing it.")
                .arg(item ? item->displayTitleForMainDocument(&project) : it.key()),
            QString(), QString(), QString(), QString());
    }
}

// --- Copies of the package -----------------------------------------------------------------------------------

QString PLMProjectSaver::copyPackageBeside(
    const QString& current, const QString& target, const QString& dataFolderPath, bool* diskFull)
{
    if (diskFull)
        *diskFull = false;
    std::unique_ptr<PLMProgressPanel> panel;
    if (entryCount(dataFolderPath) > copyPanelThreshold) {
        panel = std::make_unique<PLMProgressPanel>();
        panel->setTitle(QFileInfo(current).fileName());
        panel->setDeterminate(false);
        panel->setMessage(platform::localized("Copying project..."));
        panel->begin();
    }
    // Hidden beside the target, on its disk: what stands at the target is not touched until the copy is whole.
    const QString staging = PLMSaveAsLeftovers::copyPathBeside(target);
    platform::clearLastWriteFailure();
    platform::Error error;
    const bool copied = JXFileCoordinatorAdditions::copyItemAtPath_toPath_error(current, staging, &error);
    if (panel)
        panel->end();
    if (!copied) {
        // A copy cut short by a full disk does not always say so: the room left tells.
        if (diskFull)
            *diskFull = platform::isDiskFullError(error) || platform::lastWriteFailureWasDiskFull()
                || platform::freeBytesForPath(staging) < folderBytes(current);
        if (QFileInfo(staging).isDir() && !QFileInfo(staging).isSymLink())
            QDir(staging).removeRecursively();
        else
            QFile::remove(staging);
        return {};
    }
    // The index takes the name that belongs to the package at the target.
    const QString copiedIndex
        = QDir(staging).filePath(QFileInfo(PLMProjectSavingPort::plumXMLPathForProjectPath(current)).fileName());
    const QString newIndex
        = QDir(staging).filePath(QFileInfo(PLMProjectSavingPort::plumXMLPathForProjectPath(target)).fileName());
    if (copiedIndex != newIndex && QFileInfo::exists(copiedIndex)) {
        removeFileIfPresent(newIndex);
        QFile::rename(copiedIndex, newIndex);
    }
    QDir(QDir(staging).filePath(QStringLiteral("Settings/User"))).removeRecursively();
    return staging;
}

bool PLMProjectSaver::putCopyInPlace(const QString& staging, const QString& target, QString* aside)
{
    aside->clear();
    const QFileInfo existing(target);
    if (existing.exists() || existing.isSymLink()) {
        // The old item steps aside (kept whole) until the new package is in place and saved into.
        const QString oldPath = PLMSaveAsLeftovers::asidePathBeside(target);
        if (!QDir().rename(target, oldPath))
            return false;
        *aside = oldPath;
    }
    if (QDir().rename(staging, target))
        return true;
    if (!aside->isEmpty() && QDir().rename(*aside, target))
        aside->clear();
    return false;
}

void PLMProjectSaver::removeItem(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else if (info.exists() || info.isSymLink())
        QFile::remove(path);
}

bool PLMProjectSaver::copyPackage(const QString& current, const QString& target, const QString& dataFolderPath)
{
    const QString staging = copyPackageBeside(current, target, dataFolderPath, nullptr);
    if (staging.isEmpty())
        return false;
    QString aside;
    if (!putCopyInPlace(staging, target, &aside)) {
        removeItem(staging);
        return false;
    }
    if (!aside.isEmpty())
        removeItem(aside);
    return true;
}

bool PLMProjectSaver::pathsOverlap(const QString& first, const QString& second)
{
    const QString a = QDir::cleanPath(QFileInfo(first).absoluteFilePath()) + u'/';
    const QString b = QDir::cleanPath(QFileInfo(second).absoluteFilePath()) + u'/';
    return a.startsWith(b) || b.startsWith(a);
}

// --- Names of a rescue ---------------------------------------------------------------------------------------

QString PLMProjectSaver::safeFileNameFromTitle(const QString& title)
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

QString PLMProjectSaver::recoveryFolderPathForProjectPath(const QString& projectPath)
{
    const QStringList desktops = QStandardPaths::standardLocations(QStandardPaths::DesktopLocation);
    QString base = desktops.isEmpty() ? QString() : desktops.first();
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = QDir::homePath();
    const QString name = safeFileNameFromTitle(QFileInfo(projectPath).fileName());
    return JXFileManagerAdditions::uniquePathForPath(
        QDir(base).filePath(QStringLiteral("%1 %2").arg(name, platform::localized("Recovered"))));
}

// --- The document's saves ------------------------------------------------------------------------------------

bool PLMProjectSaver::saveCopyOfProjectToURL(const QUrl& targetURL, bool saveTo, platform::Error* error)
{
    const QString target = QDir::cleanPath(targetURL.toLocalFile());
    const QString current = PLMProjectPathPort::of(m_project).projectPath();
    const auto copyError = [&](bool diskFull, const QString& reason = {}) {
        // A full disk is named with the disk that holds the chosen place, never guessed at.
        platform::setError(error,
            PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                platform::localized("The project '%1' could not be saved to '%2'.")
                    .arg(QFileInfo(current).fileName(), target),
                diskFull ? platform::localized("There was a problem saving a copy of the project. %1")
                               .arg(platform::diskFullDescription(target))
                    : !reason.isEmpty()
                    ? platform::localized("There was a problem saving a copy of the project. %1").arg(reason)
                    : platform::localized("There was a problem saving a copy of the project. Check that you "
                                          "have enough free disk space and the correct permissions to save to "
                                          "the chosen location.")));
        return false;
    };
    // Replacing the target must never remove the project itself or a folder holding it.
    if (target.isEmpty() || pathsOverlap(target, current))
        return copyError(false);

    // No automatic save of this project starts until the copy is saved into: the copy's progress panel lets
    // due timers run, and a save then would write this package while it is read.
    const bool automaticWorkWasHeld = m_parts.changes.isAutomaticWorkHeld();
    m_parts.changes.setAutomaticWorkHeld(true);
    const auto releaseAutomaticWork = qScopeGuard([&] { m_parts.changes.setAutomaticWorkHeld(automaticWorkWasHeld); });
    // What a run killed at this place left goes first; this run's own is recorded for the next start.
    PLMSaveAsLeftovers::clearLeftoversBeside(target);
    PLMSaveAsLeftovers leftovers(target);

    // The copy is made of the saved state: Save To keeps working in this project, so its changes are saved
    // here first; Save As leaves this package as it was last saved and writes the changes into the copy.
    PLMProjectSavingPort::of(m_project).saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(
        true, saveTo, true);
    if (m_parts.backups.isClosingWithError())
        return false;
    // The package is copied only once no write into it is under way.
    if (!finishPendingSaves())
        return false;

    // Made beside what stands at the target, which is replaced only once the copy is whole and saved into: a
    // failure (a full disk) leaves it as it was.
    bool diskFull = false;
    const QString staging
        = copyPackageBeside(current, target, m_hooks.dataFolderPathForProjectPath(current), &diskFull);
    if (staging.isEmpty())
        return copyError(diskFull);
    QString aside;
    if (!putCopyInPlace(staging, target, &aside)) {
        removeItem(staging);
        return copyError(false);
    }
    const auto restore = [&] {
        removeItem(target);
        if (!aside.isEmpty())
            QDir().rename(aside, target);
    };
    platform::clearLastWriteFailure();
    m_copyIndexFailure.clear();
    m_parts.openPackage.generateLockFileInProjectAtURL(targetURL, m_hooks.lockFileData(targetURL));
    if (!saveChangedProjectFilesToURL_includingQuickLookInformation_takeSnapshots(targetURL, true, false)) {
        // The copy's index is written on a thread of its own: its reason (a full disk named) comes with it.
        diskFull = platform::lastWriteFailureWasDiskFull();
        restore();
        return copyError(diskFull, m_copyIndexFailure);
    }
    // The new project is whole: the writer does not wait for the one it replaced to be removed.
    leftovers.removeAsideAfterwards(aside);
    return true;
}

bool PLMProjectSaver::isAnotherFolderAtPackagePath()
{
    const QUrl url = PLMProjectDocumentPort::of(m_project).platformDocument().fileURL();
    const QString path = PLMProjectPathPort::of(m_project).projectPath();
    return url.isLocalFile() && QFileInfo(path).isDir() && !m_parts.openPackage.isOpenPackageAtPath(path);
}

bool PLMProjectSaver::writeProjectIndexToPath(
    const QString& indexPath, const QStringList& removedCopies, const QStringList& copies)
{
    PLMProjectIndexContents& project = PLMProjectModelsPort::of(m_project).projectContents();
    m_parts.metadataModels.putListsIntoProjectContents(project);
    project.binderContents = PLMProjectBinderPort::of(m_project).binderController()->contents();
    project.collections = PLMProjectModelsPort::of(m_project).collections();
    if (project.binderContents.isEmpty() && m_parts.data.loadedBinderArray())
        project.binderContents = *m_parts.data.loadedBinderArray();
    const bool written
        = writeProjectIndex(project, PLMProjectPathPort::of(m_project).projectPath(), indexPath, removedCopies, copies);
    project.binderContents.clear();
    project.collections.clear();
    return written;
}

void PLMProjectSaver::indexWriteFailed(const QString& reason)
{
    qWarning().noquote() << "*** Error: Could not write binder XML file to disk." << reason;
    if (m_parts.backups.isClosingWithError())
        return;
    // The item files were written; without the index the project cannot be trusted to hold them, so the
    // open texts are rescued as after any failed save.
    // The reason (a full disk names the disk and the room) goes into the alert.
    QString suggestion = platform::localized("Not all recent edits could be saved.");
    if (!reason.isEmpty())
        suggestion += u' ' + reason;
    m_hooks.recoverFilesForLostPackageAndCloseWithError(
        PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
            platform::localized("There was a problem saving the project '%1'.")
                .arg(QFileInfo(PLMProjectPathPort::of(m_project).projectPath()).fileName()),
            suggestion));
}

void PLMProjectSaver::writeUnsavedPDFDocumentsIntoProjectAtPath(const QString& projectPath)
{
    writeUnsavedPDFDocuments(m_project, m_hooks.dataFolderPathForProjectPath(projectPath));
}

void PLMProjectSaver::takeSnapshotsOfItemsChangedSinceLastManualSave()
{
    // Each text changed since the last manual save, unless a snapshot already holds it. The store gives
    // every snapshot of an item a date of its own, also when saves follow each other within a second.
    for (const QString& uuid :
        std::as_const(m_parts.changes.binderDocumentUUIDsWithMainTextChangedSinceLastManualSave())) {
        const Pointer item = PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(uuid);
        if (!item || !item->isTextType())
            continue;
        const std::shared_ptr<JXTextStorage> text
            = PLMItemTextStoragesPort::of(m_project).mainTextStorageForBinderDocument(item);
        if (!text || text->length() == 0
            || m_parts.snapshots.snapshotsOfBinderDocument_containTextMatching(item, *text))
            continue;
        PLMProjectSnapshotsPort::of(m_project).takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
            item, platform::localized("Untitled (Save)"), false);
    }
}

// --- The progress of a long close ----------------------------------------------------------------------------

void PLMProjectSaver::beginSaveProgress(const QString& title)
{
    if (!m_saveProgressPanel)
        m_saveProgressPanel = std::make_unique<PLMProgressPanel>();
    m_saveProgressPanel->setTitle(title);
    m_saveProgressPanel->setDeterminate(false);
    m_saveProgressPanel->setMessage(platform::localized("Preparing to save..."));
    m_saveProgressPanel->begin();
}

void PLMProjectSaver::showSaveProgressText(const QString& text)
{
    if (!m_saveProgressPanel || !m_saveProgressPanel->isRunning())
        return;
    m_saveProgressPanel->runOnce();
    m_saveProgressPanel->setMessage(text);
}

void PLMProjectSaver::endSaveProgress()
{
    if (m_saveProgressPanel && m_saveProgressPanel->isRunning())
        m_saveProgressPanel->end();
}

// --- The Save command and the close sequence -----------------------------------

namespace plmclosing {

// Above this many characters of item text, the close shows its progress.
constexpr qsizetype progressTextLength = 1000000;

} // namespace plmclosing

void PLMProjectSaver::cleanUpProjectBeforeClose()
{
    cleanUpProjectBeforeCloseForMobileSyncReload(false);
}

void PLMProjectSaver::cleanUpProjectBeforeCloseForMobileSyncReload(bool mobileSyncReload)
{
    m_parts.changes.postAllDelayedOutstandingSynopsisChanges();
    const std::shared_ptr<platform::WindowController> mainWindowController
        = PLMProjectMainWindowPort::of(m_project).mainWindowController();
    QWidget* window = mainWindowController ? mainWindowController->window() : nullptr;
    if (window && platform::Sheets::attachedSheet(window)) {
        // A sheet may hold an edit in progress: only save now; the close runs when the sheet is gone.
        saveDocument(nullptr);
        return;
    }
    if (m_parts.changes.hasPerformedFinalSave())
        return;

    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.post(PLMMainDocumentWillCleanUpBeforeCloseNotification, PLMProjectNotificationObject(m_project));
    // Taking the focus away ends editing in the window's views.
    if (window) {
        if (QWidget* focused = window->focusWidget())
            focused->clearFocus();
    }
    PLMProjectMainWindowPort::of(m_project).setClosing(true);
    // A check of the data folder still waiting for its listing waits for the next opening.
    if (PLMBinderTree* binder = PLMProjectBinderPort::of(m_project).binderController())
        binder->discardDataFolderListing();
    const bool backupDue = m_parts.changes.needsBackupOnClose();

    center.post(PLMMainDocumentWillPerformLastSaveBeforeCloseNotification, PLMProjectNotificationObject(m_project));
    m_hooks.cancelDelayedSave();
    // The folder sync saves the project first and may take in nothing new: what it writes is the project's.
    if (!m_parts.backups.isClosingWithError())
        m_hooks.checkExternalSyncFolderNeedsUpdating();

    if (!mobileSyncReload) {
        saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(true, true, true);
        if (backupDue && !m_parts.backups.isClosingWithError())
            m_parts.backups.performBackupOnCloseIfNecessary();
    }
    if (clearUISettingsOnClose())
        m_hooks.removeAllUISettings();

    m_parts.changes.finalSaveWasPerformed();
    const QDateTime originalModificationDate = PLMProjectData::of(m_project).originalModificationDate();
    if (!m_parts.changes.projectWasChanged() && originalModificationDate.isValid()
        && !m_parts.backups.isClosingWithError())
        JXFileManagerAdditions::setModificationDate_forPath(
            originalModificationDate, PLMProjectPathPort::of(m_project).projectPath());
}

void PLMProjectSaver::saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(
    bool removeLock, bool forceProjectSave, bool showSaveProgress)
{
    if (showSaveProgress) {
        qsizetype length = 0;
        for (const PLMSearchIndexStrings& strings :
            std::as_const(PLMProjectSearchStringsPort::of(m_project).searchIndexStrings())) {
            length += strings.text.size();
            if (length > plmclosing::progressTextLength)
                break;
        }
        if (length > plmclosing::progressTextLength)
            beginSaveProgress(QFileInfo(PLMProjectPathPort::of(m_project).projectPath()).fileName());
    }

    m_parts.writingSession.updateWritingHistoryForcingTotalDraftCountUpdates(false);
    if (nextWritingHistorySaveType() == 1)
        setNextWritingHistorySaveType(2);
    const bool hadChanges = m_parts.changes.hasChanges();
    if (forceProjectSave) {
        showSaveProgressText(platform::localized("Saving changed files..."));
        saveProjectIfNecessary();
    }

    // The index is on disk before anything that follows the save (a copy of the package, the lock's removal).
    finishPendingSaves();
    // A save that failed has rescued the texts and closed the project: nothing more is written; nor into
    // another folder put where the package was.
    if (!m_parts.backups.isClosingWithError() && !isAnotherFolderAtPackagePath()) {
        const QUrl url = PLMProjectDocumentPort::of(m_project).platformDocument().fileURL();
        showSaveProgressText(platform::localized("Saving search indexes..."));
        if (PLMXMLGenerator::sharedInstance().saveSearchIndexes_toPath(
                PLMProjectSearchStringsPort::of(m_project).searchIndexStrings(),
                m_hooks.searchIndexStringsFilePath())) {
            m_parts.searchIndex.saveUpdatedSnapshotSearchIndexes();
            showSaveProgressText(platform::localized("Saving file information..."));
            m_hooks.generateDocumentChecksums();
        }
        if (forceProjectSave && hadChanges) {
            showSaveProgressText(platform::localized("Saving Quick Look preview..."));
            m_parts.printing.quickLookWriter().saveQuickLookThumbnailAndPreviewToProjectURL(url);
        }
        showSaveProgressText(platform::localized("Saving UI states..."));
        m_hooks.saveUISettingsFileToProjectURL(url);
        PLMProjectData::of(m_project).neighbours().settingsFiles->saveRecentsFileIfNeededToProjectURL(m_project, url);
        if (removeLock)
            m_parts.openPackage.destroyLockFileInProjectAtURL(url);
    }

    endSaveProgress();
}

bool PLMProjectSaver::saveDocument(QObject* sender)
{
    m_hooks.cancelDelayedSave();
    if (!PLMProjectDocumentPort::of(m_project).platformDocument().fileURL().isLocalFile()) {
        qWarning().noquote() << "*** Error: A project without a package cannot be saved.";
        return false;
    }
    if (sender) {
        setManualSave(true);
        if (platform::Application::currentModifierFlags() & platform::ModifierFlag::Option) {
            m_parts.openPackage.cachedChecksumInfo().clear();
            m_hooks.rebuildAllSearchIndexStringsAndForceRebuildAllMediaFileStrings();
            m_parts.snapshots.rebuildAllSnapshotSearchIndexes();
        }
    }
    platform::Error error;
    platform::Document& document = PLMProjectDocumentPort::of(m_project).platformDocument();
    const bool saved
        = document.writeSafelyToURL(document.fileURL(), document.fileType(), platform::SaveOperation::Save, &error);
    if (!saved && !error.domain.isEmpty() && !error.isUserCancelled())
        document.presentError(error);
    if (sender)
        m_parts.backups.performBackupOnManualSaveIfNecessary();
    return saved;
}

bool PLMProjectSaver::saveProjectIfNecessary()
{
    return !m_parts.changes.hasChanges() || saveDocument(nullptr);
}

void PLMProjectSaver::forceUISettingsSave()
{
    m_hooks.saveUISettingsFileToProjectURL(PLMProjectDocumentPort::of(m_project).platformDocument().fileURL());
}

void PLMProjectSaver::saveSynopsisAsTextFileIfNecessaryForBinderDocument(const Pointer& item)
{
    if (!item || item->uniqueID().isEmpty())
        return;
    const QString path = PLMItemFilesPort::of(m_project).synopsisFilePathForBinderDocument(item);
    if (path.isEmpty() || QFileInfo::exists(path))
        return;
    const QString synopsis
        = PLMProjectSearchStringsPort::of(m_project).searchIndexStrings().value(item->uniqueID()).synopsis;
    if (synopsis.isEmpty())
        return;
    PLMBinderProjectPort::of(m_project).createDocumentContainerForUUIDIfNecessary(item->uniqueID());
    platform::writeDataToFileAtomically(synopsis.toUtf8(), path);
}

void PLMProjectSaver::cacheEditsToSynopsis_ofBinderDocument(const QString& text, const Pointer& item)
{
    if (text.isNull() || !item)
        return;
    if (text == PLMItemTextQueriesPort::of(m_project).synopsisStringForBinderDocument(item)) {
        setEditedSynopsisInfo(std::nullopt);
        return;
    }
    setEditedSynopsisInfo(EditedSynopsis {item->uniqueID(), text});
    // Neither the text nor the synopsis storage changed yet: the item is only marked unsaved.
    PLMItemChangesPort::of(m_project).markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, 0, false);
}
