#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectTargetValuesPort.h"
#include "app/ports/PLMProjectTargetsPort.h"
#include "framework/foundation/JXTime.h"
#include "platform/foundation/IndexSet.h"

#include <QDateTime>
#include <functional>
#include <optional>

class PLMProjectObjects;
class PLMProjectPort;
class PLMStatisticsWindowsPort;
struct PLMProjectTargetSettings;

// The project's draft and session targets: the target settings of the project's index contents (the session's
// counts, start and reset dates among them), which it answers for as the project's two targets parts.
// The project document owns one; the settings stay in the document's index contents, which are read and
// written whole. Its notifications name the project's notification object.
class PLM_EXPORT PLMProjectTargets final : public PLMProjectTargetsPort, public PLMProjectTargetValuesPort {
public:
    // The project's objects keep its statistics windows (asked only when they were made).
    PLMProjectTargets(PLMProjectPort& project, PLMProjectTargetSettings& settings, const PLMProjectObjects& objects);
    ~PLMProjectTargets() override;
    PLMProjectTargets(const PLMProjectTargets&) = delete;
    PLMProjectTargets& operator=(const PLMProjectTargets&) = delete;

    // --- The session ---------------------------------------------------------------------------------------

    void setSessionStartDate(const QDateTime& date);
    QDateTime nextSessionCountResetDate() const;
    void setNextSessionCountResetDate(const QDateTime& date) override;
    void updateSessionStartDate() override;
    void resetSessionCounts() override;

    // --- The targets ---------------------------------------------------------------------------------------

    // Setters mark the project changed and post PLMProjectTargetsSettingsDidChangeNotification; those of the
    // draft target, its type and deadline first check whether the project takes part in the writing
    // challenge. Turning negatives off raises session counts below 0 to 0. The notifications flag only
    // marks the project changed.
    const PLMProjectTargetSettings& projectTargetSettings() const override { return m_settings; }
    qint64 draftTarget() const override;
    void setDraftTarget(qint64 target) override;
    qint64 draftTargetType() const override;
    void setDraftTargetType(qint64 type) override;
    qint64 sessionTarget() const override;
    void setSessionTarget(qint64 target) override;
    qint64 sessionTargetType() const override;
    void setSessionTargetType(qint64 type) override;
    bool draftTargetOnlyCountsExportable() const override;
    void setDraftTargetOnlyCountsExportable(bool only) override;
    bool draftTargetCountsCurrentCompileGroup() const override;
    void setDraftTargetCountsCurrentCompileGroup(bool counts) override;
    void setHasDraftTargetDeadline(bool has) override;
    void setDraftTargetDeadlineDate(const QDateTime& date) override;
    bool draftTargetShowsOverrun() const override;
    void setDraftTargetShowsOverrun(bool shows) override;
    qint64 draftTargetOverrunAllowance() const override;
    void setDraftTargetOverrunAllowance(qint64 allowance) override;
    bool allowsNegativesInSessionTargets() const;
    void setAllowsNegativesInSessionTargets(bool allows) override;
    quint64 sessionCountResetType() const;
    void setSessionCountResetType(quint64 type) override;
    JXTime sessionCountResetTime() const;
    void setSessionCountResetTime(JXTime time) override;
    bool automaticallyCalculatesSessionTargetFromDeadline() const;
    void setAutomaticallyCalculatesSessionTargetFromDeadline(bool calculates) override;
    std::optional<platform::IndexSet> automaticSessionTargetWritingDays() const;
    void setAutomaticSessionTargetWritingDays(const std::optional<platform::IndexSet>& days) override;
    bool sessionTargetAllowsWritingOnDeadlineDate() const;
    void setSessionTargetAllowsWritingOnDeadlineDate(bool allows) override;
    bool projectTargetsShowUserNotifications() const;
    void setProjectTargetsShowUserNotifications(bool shows) override;
    bool sessionTargetsIncludeAll() const;
    void setSessionTargetsIncludeAll(bool includeAll) override;
    bool isNaNoWriMoProject() const override;
    // Marks the project for the writing challenge when its draft target is 50,000 words due on 30 November.
    void updateNaNoWriMoProjectStatus();
    // The targets panel: the command toggles it (disabled while the program has no panel).
    bool canOrderFrontProjectTargetsPanel() const override;
    bool projectTargetsPanelIsVisible() const override;

    // --- An item's target ------------------------------------------------------------------------------------

    // An item's whole writing-target set as one undoable step ("Change Document Target"); a count of 0
    // removes the target. Nothing when every value is the item's already.
    void
    setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
        const QString& uuid, quint64 count, qint64 type, quint64 allowance, bool showOverrun, bool showAllowance,
        quint64 minimum, bool notify) override;

private:
    template <typename Value>
    void setProjectTargetSetting(Value PLMProjectTargetSettings::*member, const Value& value, bool draftTarget);

    PLMProjectPort& m_project;
    PLMProjectTargetSettings& m_settings;
    const PLMProjectObjects& m_objects;
};
