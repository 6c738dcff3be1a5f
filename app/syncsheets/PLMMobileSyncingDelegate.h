#pragma once

#include "app/PlumenerExport.h"
#include "app/document/PLMProjectSync.h"

#include <QString>
#include <QVariantMap>

class PLMMobileSyncingController;

// Writes the mobile index for the sync engine and keeps the old text of a document before sync replaces it.
class PLM_EXPORT PLMMobileSyncingDelegate {
public:
    virtual ~PLMMobileSyncingDelegate();

    // Writes the project info in the mobile edition's index form to the path; false when nothing was written.
    virtual bool mobileSyncController_saveMobileProjectInfo_toPath(
        PLMMobileSyncingController& controller, const QVariantMap& projectInfo, const QString& path)
        = 0;
    virtual void mobileSyncController_takeSnapshotOfBinderDocumentIfNecessary(
        PLMMobileSyncingController& controller, const PLMBinderDocumentPointer& item)
    {
        Q_UNUSED(controller);
        Q_UNUSED(item);
    }
};

// Told of the engine's stages and steps, to show the user how far a sync has come.
class PLM_EXPORT PLMMobileSyncingProgressDelegate {
public:
    virtual ~PLMMobileSyncingProgressDelegate();

    // A step count below 1: the stage has no measurable steps.
    virtual void mobileSyncController_willStartSyncStageWithDescription_numberOfSteps(
        PLMMobileSyncingController& controller, const QString& description, qint64 numberOfSteps)
        = 0;
    virtual void mobileSyncController_willProcessSyncStep_description(
        PLMMobileSyncingController& controller, qint64 step, const QString& description)
        = 0;
    virtual void mobileSyncControllerDidEndSyncStage(PLMMobileSyncingController& controller) = 0;
};
