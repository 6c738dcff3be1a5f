// The project's draft and session targets: setting one marks the project changed and tells the targets
// views; the draft target's own settings also decide whether the project takes part in the writing challenge.
#include "PLMMainDocument.h"

#include "app/ports/PLMStatisticsWindowsPort.h"

#include "app/projectfiles/PLMProjectElementsXML.h"
#include "platform/foundation/NotificationCenter.h"

template <typename Value>
void PLMMainDocument::setProjectTargetSetting(
    Value PLMProjectTargetSettings::*member, const Value& value, bool draftTarget)
{
    m_project.targets.*member = value;
    setHasChanges(true);
    if (draftTarget)
        updateNaNoWriMoProjectStatus();
    platform::NotificationCenter::defaultCenter().post(
        PLMProjectTargetsSettingsDidChangeNotification, notificationObject());
}

void PLMMainDocument::updateNaNoWriMoProjectStatus()
{
    PLMProjectElementsXML::updateNaNoWriMoProjectStatus(m_project.targets);
}

void PLMMainDocument::setDraftTarget(qint64 target)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::draftTarget, target, true);
}

void PLMMainDocument::setDraftTargetType(qint64 type)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::draftTargetType, type, true);
}

void PLMMainDocument::setHasDraftTargetDeadline(bool has)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::hasDraftTargetDeadline, has, true);
}

void PLMMainDocument::setDraftTargetDeadlineDate(const QDateTime& date)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::draftTargetDeadlineDate, date, true);
}

void PLMMainDocument::setSessionTarget(qint64 target)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::sessionTarget, target, false);
}

void PLMMainDocument::setSessionTargetType(qint64 type)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::sessionTargetType, type, false);
}

void PLMMainDocument::setDraftTargetOnlyCountsExportable(bool only)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::draftTargetOnlyCountsExportable, only, false);
}

void PLMMainDocument::setDraftTargetCountsCurrentCompileGroup(bool counts)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::draftTargetCountsCurrentCompileGroup, counts, false);
}

void PLMMainDocument::setDraftTargetShowsOverrun(bool shows)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::draftTargetShowsOverrun, shows, false);
}

void PLMMainDocument::setDraftTargetOverrunAllowance(qint64 allowance)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::draftTargetOverrunAllowance, allowance, false);
}

void PLMMainDocument::setSessionCountResetType(quint64 type)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::sessionCountResetType, type, false);
}

void PLMMainDocument::setSessionCountResetTime(JXTime time)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::sessionCountResetTime, time, false);
}

void PLMMainDocument::setAutomaticallyCalculatesSessionTargetFromDeadline(bool calculates)
{
    setProjectTargetSetting(
        &PLMProjectTargetSettings::automaticallyCalculatesSessionTargetFromDeadline, calculates, false);
}

void PLMMainDocument::setAutomaticSessionTargetWritingDays(const std::optional<platform::IndexSet>& days)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::automaticSessionTargetWritingDays, days, false);
}

void PLMMainDocument::setSessionTargetAllowsWritingOnDeadlineDate(bool allows)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::sessionTargetAllowsWritingOnDeadlineDate, allows, false);
}

void PLMMainDocument::setSessionTargetsIncludeAll(bool includeAll)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::sessionTargetsIncludeAll, includeAll, false);
}

void PLMMainDocument::setAllowsNegativesInSessionTargets(bool allows)
{
    if (!allows) {
        m_project.targets.sessionWordCount = std::max<qint64>(m_project.targets.sessionWordCount, 0);
        m_project.targets.sessionCharacterCount = std::max<qint64>(m_project.targets.sessionCharacterCount, 0);
    }
    setProjectTargetSetting(&PLMProjectTargetSettings::allowsNegativesInSessionTargets, allows, false);
}

void PLMMainDocument::setProjectTargetsShowUserNotifications(bool shows)
{
    m_project.targets.projectTargetsShowUserNotifications = shows;
    setHasChanges(true);
}

bool PLMMainDocument::canOrderFrontProjectTargetsPanel() const
{
    return bool(statisticsWindowsMaker());
}

void PLMMainDocument::orderFrontProjectTargetsPanel()
{
    if (PLMStatisticsWindowsPort* windows = m_projectObjects.statisticsWindows())
        windows->toggleProjectTargetsPanel();
}

bool PLMMainDocument::projectTargetsPanelIsVisible() const
{
    const PLMStatisticsWindowsPort* windows = m_projectObjects.statisticsWindowsIfMade();
    return windows && windows->projectTargetsPanelIsVisible();
}
