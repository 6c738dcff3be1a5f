// Closing: the project is always saved, never asked about. The close sequence runs once: it commits pending
// edits, saves, writes the state kept in memory while the project is open (search strings, checksums, UI
// state) and removes the lock file. A project closed after a failed save writes nothing more.
#include "PLMMainDocument.h"

#include "PLMIndexFileWriter.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMProjectSettingsFiles.h"
#include "framework/controls/PLMProgressPanel.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "platform/appkit/Sheets.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/ExclusiveFileLock.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include <QFileInfo>
#include <QWidget>

namespace plmclosing {

// Above this many characters of item text, the close shows its progress.
constexpr qsizetype progressTextLength = 1000000;

} // namespace plmclosing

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
    platform::cancelPreviousPerformRequests(this, QStringLiteral("saveDocument"));
    m_backups.setClosingWithError(true);
    close();
}

// --- PLMProjectSaver

void PLMProjectSaver::cleanUpProjectBeforeClose()
{
    cleanUpProjectBeforeCloseForMobileSyncReload(false);
}

void PLMProjectSaver::cleanUpProjectBeforeCloseForMobileSyncReload(bool mobileSyncReload)
{
    m_document.postAllDelayedOutstandingSynopsisChanges();
    QWidget* window = m_document.m_mainWindowController ? m_document.m_mainWindowController->window() : nullptr;
    if (window && platform::Sheets::attachedSheet(window)) {
        // A sheet may hold an edit in progress: only save now; the close runs when the sheet is gone.
        saveDocument(nullptr);
        return;
    }
    if (m_changes.hasPerformedFinalSave())
        return;

    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.post(PLMMainDocumentWillCleanUpBeforeCloseNotification, m_document.notificationObject());
    // Taking the focus away ends editing in the window's views.
    if (window) {
        if (QWidget* focused = window->focusWidget())
            focused->clearFocus();
    }
    m_document.m_closing = true;
    // A check of the data folder still waiting for its listing waits for the next opening.
    if (m_document.m_binderController)
        m_document.m_binderController->discardDataFolderListing();
    const bool backupDue = m_document.needsBackupOnClose();

    center.post(PLMMainDocumentWillPerformLastSaveBeforeCloseNotification, m_document.notificationObject());
    platform::cancelPreviousPerformRequests(&m_document, QStringLiteral("saveDocument"));
    // The folder sync saves the project first and may take in nothing new: what it writes is the project's.
    if (!m_document.m_backups.isClosingWithError())
        m_document.checkExternalSyncFolderNeedsUpdating();

    if (!mobileSyncReload) {
        saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(true, true, true);
        if (backupDue && !m_document.m_backups.isClosingWithError())
            m_document.m_backups.performBackupOnCloseIfNecessary();
    }
    if (clearUISettingsOnClose())
        m_document.removeAllUISettings();

    m_changes.finalSaveWasPerformed();
    if (!m_changes.projectWasChanged() && m_document.m_originalModificationDate.isValid()
        && !m_document.m_backups.isClosingWithError())
        JXFileManagerAdditions::setModificationDate_forPath(
            m_document.m_originalModificationDate, m_document.projectPath());
}

void PLMProjectSaver::saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(
    bool removeLock, bool forceProjectSave, bool showSaveProgress)
{
    if (showSaveProgress) {
        qsizetype length = 0;
        for (const PLMSearchIndexStrings& strings : std::as_const(m_document.searchIndexStrings())) {
            length += strings.text.size();
            if (length > plmclosing::progressTextLength)
                break;
        }
        if (length > plmclosing::progressTextLength)
            beginSaveProgress(QFileInfo(m_document.projectPath()).fileName());
    }

    m_document.updateWritingHistory();
    if (nextWritingHistorySaveType() == 1)
        setNextWritingHistorySaveType(2);
    const bool hadChanges = m_changes.hasChanges();
    if (forceProjectSave) {
        showSaveProgressText(platform::localized("Saving changed files..."));
        saveProjectIfNecessary();
    }

    // The index is on disk before anything that follows the save (a copy of the package, the lock's removal).
    finishPendingSaves();
    // A save that failed has rescued the texts and closed the project: nothing more is written.
    if (!m_document.m_backups.isClosingWithError()) {
        const QUrl url = m_document.fileURL();
        showSaveProgressText(platform::localized("Saving search indexes..."));
        if (PLMXMLGenerator::sharedInstance().saveSearchIndexes_toPath(
                m_document.searchIndexStrings(), m_document.searchIndexStringsFilePath())) {
            m_document.m_searchIndex.saveUpdatedSnapshotSearchIndexes();
            showSaveProgressText(platform::localized("Saving file information..."));
            m_document.generateDocumentChecksums();
        }
        if (forceProjectSave && hadChanges) {
            showSaveProgressText(platform::localized("Saving Quick Look preview..."));
            m_document.saveQuickLookThumbnailAndPreviewToProjectURL(url);
        }
        showSaveProgressText(platform::localized("Saving UI states..."));
        m_document.saveUISettingsFileToProjectURL(url);
        m_document.m_neighbours.settingsFiles->saveRecentsFileIfNeededToProjectURL(m_document, url);
        if (removeLock)
            m_document.destroyLockFileInProjectAtURL(url);
    }

    endSaveProgress();
}
