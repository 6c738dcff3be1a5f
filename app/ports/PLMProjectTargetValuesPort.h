#pragma once

#include "app/PlumenerExport.h"
#include "framework/foundation/JXTime.h"

#include <QDateTime>

class PLMProjectPort;
struct PLMProjectTargetSettings;

// The project's draft and session targets as the statistics area, the navigation bar and the compile's
// placeholders read them (the setters: PLMProjectTargetsPort).
// The project's targets (PLMProjectTargets, which the project document owns) implement it; a caller holding a
// project takes this part with of().
class PLM_EXPORT PLMProjectTargetValuesPort {
public:
    virtual ~PLMProjectTargetValuesPort();

    // This part of a project (null for null).
    static PLMProjectTargetValuesPort& of(PLMProjectPort& project);
    static const PLMProjectTargetValuesPort& of(const PLMProjectPort& project);
    static PLMProjectTargetValuesPort* of(PLMProjectPort* project);
    static const PLMProjectTargetValuesPort* of(const PLMProjectPort* project);

    // Setters mark the project changed and post PLMProjectTargetsSettingsDidChangeNotification; those of the
    // draft target, its type and deadline first check whether the project takes part in the writing
    // challenge. Turning negatives off raises session counts below 0 to 0. The notifications flag only
    // marks the project changed.
    virtual const PLMProjectTargetSettings& projectTargetSettings() const = 0;
    virtual qint64 draftTarget() const = 0;
    virtual qint64 draftTargetType() const = 0;
    virtual qint64 sessionTarget() const = 0;
    virtual qint64 sessionTargetType() const = 0;
    virtual bool draftTargetOnlyCountsExportable() const = 0;
    virtual bool draftTargetCountsCurrentCompileGroup() const = 0;
    virtual bool draftTargetShowsOverrun() const = 0;
    virtual qint64 draftTargetOverrunAllowance() const = 0;
    virtual bool isNaNoWriMoProject() const = 0;
    virtual bool canOrderFrontProjectTargetsPanel() const = 0;
    virtual bool projectTargetsPanelIsVisible() const = 0;
};
