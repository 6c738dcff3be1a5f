#pragma once

// The project's draft and session targets as the project commands and the statistics area change them: each
// setter stores the value, marks the project changed and posts PLMProjectTargetsSettingsDidChangeNotification.
// The project document implements it (through PLMProjectCommandsPort); the statistics area's tests use a fake.

#include "app/PlumenerExport.h"
#include "framework/foundation/JXTime.h"

#include <QDateTime>
#include <optional>

namespace platform {
class IndexSet;
}

class PLMProjectPort;
struct PLMProjectTargetSettings;

class PLM_EXPORT PLMProjectTargetsPort {
public:
    virtual ~PLMProjectTargetsPort();

    // This part of a project (null for null).
    static PLMProjectTargetsPort& of(PLMProjectPort& project);
    static const PLMProjectTargetsPort& of(const PLMProjectPort& project);
    static PLMProjectTargetsPort* of(PLMProjectPort* project);
    static const PLMProjectTargetsPort* of(const PLMProjectPort* project);

    virtual void setNextSessionCountResetDate(const QDateTime& date) = 0;
    virtual void updateSessionStartDate() = 0;
    virtual void resetSessionCounts() = 0;
    virtual void setDraftTarget(qint64 target) = 0;
    virtual void setDraftTargetType(qint64 type) = 0;
    virtual void setSessionTarget(qint64 target) = 0;
    virtual void setSessionTargetType(qint64 type) = 0;
    virtual void setDraftTargetOnlyCountsExportable(bool only) = 0;
    virtual void setDraftTargetCountsCurrentCompileGroup(bool counts) = 0;
    virtual void setHasDraftTargetDeadline(bool has) = 0;
    virtual void setDraftTargetDeadlineDate(const QDateTime& date) = 0;
    virtual void setDraftTargetShowsOverrun(bool shows) = 0;
    virtual void setDraftTargetOverrunAllowance(qint64 allowance) = 0;
    virtual void setAllowsNegativesInSessionTargets(bool allows) = 0;
    virtual void setSessionCountResetType(quint64 type) = 0;
    virtual void setSessionCountResetTime(JXTime time) = 0;
    virtual void setAutomaticallyCalculatesSessionTargetFromDeadline(bool calculates) = 0;
    virtual void setAutomaticSessionTargetWritingDays(const std::optional<platform::IndexSet>& days) = 0;
    virtual void setSessionTargetAllowsWritingOnDeadlineDate(bool allows) = 0;
    virtual void setProjectTargetsShowUserNotifications(bool shows) = 0;
    virtual void setSessionTargetsIncludeAll(bool includeAll) = 0;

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
