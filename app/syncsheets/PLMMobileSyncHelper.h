#pragma once

#include "app/PlumenerExport.h"
#include "app/syncsheets/PLMMobileSyncingDelegate.h"
#include "framework/controls/JXProgressIndicator.h"
#include "framework/controls/JXProgressPanelController.h"

// The base class hands out guarded pointers to these.
#include <QLabel>
#include <QProgressBar>

// The face of one mobile sync: the modal progress panel that the engine's stages and steps drive, the
// writer of the mobile index and the snapshots taken before sync replaces a text. Made for one sync run or
// one conversion of a mobile project, and released at its end.
class PLM_EXPORT PLMMobileSyncHelper : public JXProgressPanelController,
                                       public PLMMobileSyncingDelegate,
                                       public PLMMobileSyncingProgressDelegate {
public:
    // The document may be null (a mobile project being converted has none yet); it must outlive the helper.
    explicit PLMMobileSyncHelper(PLMMobileSyncDocument* mainDocument = nullptr);
    ~PLMMobileSyncHelper() override;

    PLMMobileSyncDocument* mainDocument() const { return m_mainDocument; }

    bool mobileSyncController_saveMobileProjectInfo_toPath(
        PLMMobileSyncingController& controller, const QVariantMap& projectInfo, const QString& path) override;
    // With PLMSyncTakesSnapshotsOfChangedDocuments on, a snapshot "Mobile Sync" of a text that is not empty.
    void mobileSyncController_takeSnapshotOfBinderDocumentIfNecessary(
        PLMMobileSyncingController& controller, const PLMBinderDocumentPointer& item) override;

    void mobileSyncController_willStartSyncStageWithDescription_numberOfSteps(
        PLMMobileSyncingController& controller, const QString& description, qint64 numberOfSteps) override;
    void mobileSyncController_willProcessSyncStep_description(
        PLMMobileSyncingController& controller, qint64 step, const QString& description) override;
    void mobileSyncControllerDidEndSyncStage(PLMMobileSyncingController& controller) override;

    // "No mobile changes found.": an alert the user may silence, after which a notice fades over the window.
    static void showNothingToSyncNotificationForMainDocument(const PLMMobileSyncDocument* document);

private:
    PLMMobileSyncDocument* m_mainDocument = nullptr;
};

// Defaults of mobile sync.
inline const QString PLMSyncTakesSnapshotsOfChangedDocuments
    = QStringLiteral("PLMSyncTakesSnapshotsOfChangedDocuments");
inline const QString PLMSuppressMobileSyncNoChangesWarning = QStringLiteral("PLMSuppressMobileSyncNoChangesWarning");
