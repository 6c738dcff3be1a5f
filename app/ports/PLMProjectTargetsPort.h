#pragma once

// The project's draft and session targets as the project commands and the statistics area change them: each
// setter stores the value, marks the project changed and posts PLMProjectTargetsSettingsDidChangeNotification.
// An item's own writing target too, as the outliner and the binder's commands set it.
// The project's targets (PLMProjectTargets, which the project document owns) implement it; the statistics
// area's tests use a fake. A caller holding a project takes this part with of().

#include "app/PlumenerExport.h"
#include "framework/foundation/JXTime.h"

#include <QDateTime>
#include <optional>

namespace platform {
class IndexSet;
}

class PLMProjectPort;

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

    // An item's whole writing-target set as one undoable step ("Change Document Target"); a count of 0
    // removes the target. Nothing when every value is the item's already.
    virtual void
    setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
        const QString& uuid, quint64 count, qint64 type, quint64 allowance, bool showOverrun, bool showAllowance,
        quint64 minimum, bool notify)
        = 0;
};
