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

void PLMMainDocument::cleanUpProjectBeforeClose()
{
    cleanUpProjectBeforeCloseForMobileSyncReload(false);
}

void PLMMainDocument::cleanUpProjectBeforeCloseForMobileSyncReload(bool mobileSyncReload)
{
    postAllDelayedOutstandingSynopsisChanges();
    QWidget* window = m_mainWindowController ? m_mainWindowController->window() : nullptr;
    if (window && platform::Sheets::attachedSheet(window)) {
        // A sheet may hold an edit in progress: only save now; the close runs when the sheet is gone.
        saveDocument(nullptr);
        return;
    }
    if (m_changeTracker.hasPerformedFinalSave())
        return;

    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.post(PLMMainDocumentWillCleanUpBeforeCloseNotification, notificationObject());
    // Taking the focus away ends editing in the window's views.
    if (window) {
        if (QWidget* focused = window->focusWidget())
            focused->clearFocus();
    }
    m_closing = true;
    // A check of the data folder still waiting for its listing waits for the next opening.
    if (m_binderController)
        m_binderController->discardDataFolderListing();
    const bool backupDue = needsBackupOnClose();

    center.post(PLMMainDocumentWillPerformLastSaveBeforeCloseNotification, notificationObject());
    platform::cancelPreviousPerformRequests(this, QStringLiteral("saveDocument"));
    // The folder sync saves the project first and may take in nothing new: what it writes is the project's.
    if (!m_backups.isClosingWithError())
        checkExternalSyncFolderNeedsUpdating();

    if (!mobileSyncReload) {
        saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(true, true, true);
        if (backupDue && !m_backups.isClosingWithError())
            m_backups.performBackupOnCloseIfNecessary();
    }
    if (m_saver.clearUISettingsOnClose())
        removeAllUISettings();

    m_changeTracker.finalSaveWasPerformed();
    if (!m_changeTracker.projectWasChanged() && m_originalModificationDate.isValid() && !m_backups.isClosingWithError())
        JXFileManagerAdditions::setModificationDate_forPath(m_originalModificationDate, projectPath());
}

void PLMMainDocument::saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(
    bool removeLock, bool forceProjectSave, bool showSaveProgress)
{
    if (showSaveProgress) {
        qsizetype length = 0;
        for (const PLMSearchIndexStrings& strings : std::as_const(searchIndexStrings())) {
            length += strings.text.size();
            if (length > plmclosing::progressTextLength)
                break;
        }
        if (length > plmclosing::progressTextLength)
            m_saver.beginSaveProgress(QFileInfo(projectPath()).fileName());
    }

    updateWritingHistory();
    if (m_saver.nextWritingHistorySaveType() == 1)
        m_saver.setNextWritingHistorySaveType(2);
    const bool hadChanges = hasChanges();
    if (forceProjectSave) {
        m_saver.showSaveProgressText(platform::localized("Saving changed files..."));
        saveProjectIfNecessary();
    }

    // The index is on disk before anything that follows the save (a copy of the package, the lock's removal).
    m_saver.finishPendingSaves();
    // A save that failed has rescued the texts and closed the project: nothing more is written.
    if (!m_backups.isClosingWithError()) {
        const QUrl url = fileURL();
        m_saver.showSaveProgressText(platform::localized("Saving search indexes..."));
        if (PLMXMLGenerator::sharedInstance().saveSearchIndexes_toPath(
                searchIndexStrings(), searchIndexStringsFilePath())) {
            m_searchIndex.saveUpdatedSnapshotSearchIndexes();
            m_saver.showSaveProgressText(platform::localized("Saving file information..."));
            generateDocumentChecksums();
        }
        if (forceProjectSave && hadChanges) {
            m_saver.showSaveProgressText(platform::localized("Saving Quick Look preview..."));
            saveQuickLookThumbnailAndPreviewToProjectURL(url);
        }
        m_saver.showSaveProgressText(platform::localized("Saving UI states..."));
        saveUISettingsFileToProjectURL(url);
        m_neighbours.settingsFiles->saveRecentsFileIfNeededToProjectURL(*this, url);
        if (removeLock)
            destroyLockFileInProjectAtURL(url);
    }

    m_saver.endSaveProgress();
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
