/*
 * Connects the sync engine's callbacks to the progress panel, the project index writer and the
 * document's snapshots. Stage and step calls pass straight on to the inherited panel methods, in
 * the order the engine makes them. The notice that there was nothing to sync is static, so it can
 * be shown before a helper exists.
 */
#include "PLMMobileSyncHelper.h"

#include "app/projectfiles/PLMProjectIndex.h"
#include "framework/controls/PLMUserNotificationCenter.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QDebug>

PLMMobileSyncHelper::PLMMobileSyncHelper(PLMMobileSyncDocument* mainDocument)
    : m_mainDocument(mainDocument)
{
}

PLMMobileSyncHelper::~PLMMobileSyncHelper() = default;

bool PLMMobileSyncHelper::mobileSyncController_saveMobileProjectInfo_toPath(
    PLMMobileSyncingController&, const QVariantMap& projectInfo, const QString& path)
{
    platform::Error error;
    const std::optional<QByteArray> data = PLMProjectIndex::mobileProjectXMLDataFromMobileSyncInfo(projectInfo, &error);
    // A failed conversion is logged and reported as false before the path is touched, so an index
    // already there survives.
    if (!data) {
        qWarning().noquote() << "PLMMobileSyncHelper: no mobile index could be made:" << error.localizedDescription();
        return false;
    }
    // The atomic write replaces the file in one go; an interrupted write leaves no half-written
    // index.
    return platform::writeDataToFileAtomically(*data, path);
}

void PLMMobileSyncHelper::mobileSyncController_takeSnapshotOfBinderDocumentIfNecessary(
    PLMMobileSyncingController&, const PLMBinderDocumentPointer& item)
{
    // The helper may have no document, as when a mobile project is being converted, so that is
    // tested before anything is asked of it.
    if (!m_mainDocument || !item
        || !platform::UserDefaults::standard().boolForKey(PLMSyncTakesSnapshotsOfChangedDocuments))
        return;
    // An empty text has nothing worth keeping before it is replaced.
    if (m_mainDocument->textStringForBinderDocument(item).isEmpty())
        return;
    m_mainDocument->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
        item, platform::localized("Mobile Sync"), false);
}

void PLMMobileSyncHelper::mobileSyncController_willStartSyncStageWithDescription_numberOfSteps(
    PLMMobileSyncingController&, const QString& description, qint64 numberOfSteps)
{
    startProgressStageWithDescription_numberOfSteps(description, numberOfSteps);
}

void PLMMobileSyncHelper::mobileSyncController_willProcessSyncStep_description(
    PLMMobileSyncingController&, qint64 step, const QString& description)
{
    willProcessStep_description(step, description);
}

void PLMMobileSyncHelper::mobileSyncControllerDidEndSyncStage(PLMMobileSyncingController&)
{
    didEndProgressStage();
}

void PLMMobileSyncHelper::showNothingToSyncNotificationForMainDocument(const PLMMobileSyncDocument* document)
{
    const QString message = platform::localized("No mobile changes found.");
    // The same key is read here and handed to the alert as its suppression key. Once it is set,
    // later calls skip the alert and reach the passing notice below, so the user still gets an
    // answer.
    if (!platform::UserDefaults::standard().boolForKey(PLMSuppressMobileSyncNoChangesWarning)) {
        JXRunAlertPanel(message,
            platform::localized(
                "Please ensure that:\n\n- the project is stored in the sync folder that you selected in the iOS "
                "version;\n-changes in the iOS version have been fully synced;\n- you have waited for Dropbox to "
                "finish downloading on your Mac.\n\n(If you need to move the project into the sync folder, be sure "
                "to close it first.)"),
            platform::localized("OK"), QString(), QString(), PLMSuppressMobileSyncNoChangesWarning);
        return;
    }
    // Without a document there is no window to place the notice over, and nullptr is passed.
    PLMUserNotificationCenter::defaultUserNotificationCenter()
        .showNotificationPanelWithMessage_fontSize_relativeToWindow_placeInCorner(
            message, 26, document ? document->projectWindow() : nullptr, false);
}
