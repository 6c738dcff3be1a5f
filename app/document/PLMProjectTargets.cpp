// The project's draft and session targets, and an item's writing target.

#include "app/document/PLMProjectTargets.h"
#include "app/document/PLMProjectObjects.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/ports/PLMStatisticsWindowsPort.h"
#include "app/projectfiles/PLMProjectElementsXML.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include <algorithm>
#include <utility>

// The project's draft and session targets: setting one marks the project changed and tells the targets
// views; the draft target's own settings also decide whether the project takes part in the writing challenge.

PLMProjectTargets::PLMProjectTargets(
    PLMProjectPort& project, PLMProjectTargetSettings& settings, const PLMProjectObjects& objects)
    : m_project(project)
    , m_settings(settings)
    , m_objects(objects)
{
}

PLMProjectTargets::~PLMProjectTargets() = default;

// --- The session ---------------------------------------------------------------------------------------------

void PLMProjectTargets::setSessionStartDate(const QDateTime& date)
{
    // The session's dates and counts are written straight to the settings, without marking the
    // project changed or posting the targets notification that setProjectTargetSetting sends.
    m_settings.sessionStartDate = date;
}

QDateTime PLMProjectTargets::nextSessionCountResetDate() const
{
    return m_settings.nextSessionCountResetDate;
}

void PLMProjectTargets::setNextSessionCountResetDate(const QDateTime& date)
{
    m_settings.nextSessionCountResetDate = date;
}

void PLMProjectTargets::updateSessionStartDate()
{
    // Takes the time from the project items port's now() rather than from QDateTime directly,
    // unlike an item's modified date further down.
    m_settings.sessionStartDate = PLMProjectItemsPort::now();
}

void PLMProjectTargets::resetSessionCounts()
{
    // Both counts go back to 0 together; the session's start and reset dates stay as they are, so
    // a caller that begins a new session sets those separately.
    m_settings.sessionWordCount = 0;
    m_settings.sessionCharacterCount = 0;
}

// --- The targets ---------------------------------------------------------------------------------------------

template <typename Value>
void PLMProjectTargets::setProjectTargetSetting(
    Value PLMProjectTargetSettings::*member, const Value& value, bool draftTarget)
{
    // The value is stored before anything else happens, so the challenge check and the observers
    // of the notification already read the new one. There is no comparison with the old value:
    // setting the same value again still marks the project changed and posts.
    m_settings.*member = value;
    PLMProjectChangesPort::of(m_project).setHasChanges(true);
    // Done before the post, so an observer that asks isNaNoWriMoProject() gets an answer that fits
    // the new draft target.
    if (draftTarget)
        updateNaNoWriMoProjectStatus();
    platform::NotificationCenter::defaultCenter().post(
        PLMProjectTargetsSettingsDidChangeNotification, PLMProjectNotificationObject(m_project));
}

void PLMProjectTargets::updateNaNoWriMoProjectStatus()
{
    // Works on the settings alone, so it depends on the draft target, its type and its deadline
    // having been stored already.
    PLMProjectElementsXML::updateNaNoWriMoProjectStatus(m_settings);
}

qint64 PLMProjectTargets::draftTarget() const
{
    return m_settings.draftTarget;
}

void PLMProjectTargets::setDraftTarget(qint64 target)
{
    // The last argument is true for the four values the writing challenge depends on: the target,
    // its type, whether it has a deadline, and the deadline's date. A new setting that matters to
    // the challenge has to pass true as well.
    setProjectTargetSetting(&PLMProjectTargetSettings::draftTarget, target, true);
}

qint64 PLMProjectTargets::draftTargetType() const
{
    return m_settings.draftTargetType;
}

void PLMProjectTargets::setDraftTargetType(qint64 type)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::draftTargetType, type, true);
}

void PLMProjectTargets::setHasDraftTargetDeadline(bool has)
{
    // Switches the deadline on or off without touching the stored date, so a date set earlier is
    // still there when the deadline is turned on again.
    setProjectTargetSetting(&PLMProjectTargetSettings::hasDraftTargetDeadline, has, true);
}

void PLMProjectTargets::setDraftTargetDeadlineDate(const QDateTime& date)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::draftTargetDeadlineDate, date, true);
}

qint64 PLMProjectTargets::sessionTarget() const
{
    return m_settings.sessionTarget;
}

void PLMProjectTargets::setSessionTarget(qint64 target)
{
    // Passes false, because a session target has no part in deciding the challenge; the change
    // mark and the notification still follow.
    setProjectTargetSetting(&PLMProjectTargetSettings::sessionTarget, target, false);
}

qint64 PLMProjectTargets::sessionTargetType() const
{
    return m_settings.sessionTargetType;
}

void PLMProjectTargets::setSessionTargetType(qint64 type)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::sessionTargetType, type, false);
}

bool PLMProjectTargets::draftTargetOnlyCountsExportable() const
{
    return m_settings.draftTargetOnlyCountsExportable;
}

void PLMProjectTargets::setDraftTargetOnlyCountsExportable(bool only)
{
    // A draft setting that nevertheless passes false: it changes what is counted, not the target,
    // type or deadline that the challenge looks at. The compile group and overrun setters below do
    // the same.
    setProjectTargetSetting(&PLMProjectTargetSettings::draftTargetOnlyCountsExportable, only, false);
}

bool PLMProjectTargets::draftTargetCountsCurrentCompileGroup() const
{
    return m_settings.draftTargetCountsCurrentCompileGroup;
}

void PLMProjectTargets::setDraftTargetCountsCurrentCompileGroup(bool counts)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::draftTargetCountsCurrentCompileGroup, counts, false);
}

bool PLMProjectTargets::draftTargetShowsOverrun() const
{
    return m_settings.draftTargetShowsOverrun;
}

void PLMProjectTargets::setDraftTargetShowsOverrun(bool shows)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::draftTargetShowsOverrun, shows, false);
}

qint64 PLMProjectTargets::draftTargetOverrunAllowance() const
{
    return m_settings.draftTargetOverrunAllowance;
}

void PLMProjectTargets::setDraftTargetOverrunAllowance(qint64 allowance)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::draftTargetOverrunAllowance, allowance, false);
}

quint64 PLMProjectTargets::sessionCountResetType() const
{
    return m_settings.sessionCountResetType;
}

void PLMProjectTargets::setSessionCountResetType(quint64 type)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::sessionCountResetType, type, false);
}

JXTime PLMProjectTargets::sessionCountResetTime() const
{
    return m_settings.sessionCountResetTime;
}

void PLMProjectTargets::setSessionCountResetTime(JXTime time)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::sessionCountResetTime, time, false);
}

bool PLMProjectTargets::automaticallyCalculatesSessionTargetFromDeadline() const
{
    return m_settings.automaticallyCalculatesSessionTargetFromDeadline;
}

void PLMProjectTargets::setAutomaticallyCalculatesSessionTargetFromDeadline(bool calculates)
{
    // Stores the choice and nothing more; the session target itself is not recalculated here, so
    // that is left to whoever acts on the notification or reads the settings.
    setProjectTargetSetting(
        &PLMProjectTargetSettings::automaticallyCalculatesSessionTargetFromDeadline, calculates, false);
}

std::optional<platform::IndexSet> PLMProjectTargets::automaticSessionTargetWritingDays() const
{
    return m_settings.automaticSessionTargetWritingDays;
}

void PLMProjectTargets::setAutomaticSessionTargetWritingDays(const std::optional<platform::IndexSet>& days)
{
    // An empty optional is stored as such, so "no days chosen yet" remains different from a set
    // that holds no days.
    setProjectTargetSetting(&PLMProjectTargetSettings::automaticSessionTargetWritingDays, days, false);
}

bool PLMProjectTargets::sessionTargetAllowsWritingOnDeadlineDate() const
{
    return m_settings.sessionTargetAllowsWritingOnDeadlineDate;
}

void PLMProjectTargets::setSessionTargetAllowsWritingOnDeadlineDate(bool allows)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::sessionTargetAllowsWritingOnDeadlineDate, allows, false);
}

bool PLMProjectTargets::sessionTargetsIncludeAll() const
{
    return m_settings.sessionTargetsIncludeAll;
}

void PLMProjectTargets::setSessionTargetsIncludeAll(bool includeAll)
{
    setProjectTargetSetting(&PLMProjectTargetSettings::sessionTargetsIncludeAll, includeAll, false);
}

bool PLMProjectTargets::allowsNegativesInSessionTargets() const
{
    return m_settings.allowsNegativesInSessionTargets;
}

void PLMProjectTargets::setAllowsNegativesInSessionTargets(bool allows)
{
    // The counts are raised before the flag is stored and the notification sent, so observers do
    // not see negative counts with negatives turned off. With a word count of -120 and a character
    // count of 300, the result is 0 and 300. Turning negatives on leaves both counts alone.
    if (!allows) {
        m_settings.sessionWordCount = std::max<qint64>(m_settings.sessionWordCount, 0);
        m_settings.sessionCharacterCount = std::max<qint64>(m_settings.sessionCharacterCount, 0);
    }
    setProjectTargetSetting(&PLMProjectTargetSettings::allowsNegativesInSessionTargets, allows, false);
}

bool PLMProjectTargets::projectTargetsShowUserNotifications() const
{
    return m_settings.projectTargetsShowUserNotifications;
}

void PLMProjectTargets::setProjectTargetsShowUserNotifications(bool shows)
{
    // Bypasses setProjectTargetSetting on purpose of its different effect: the project is marked
    // changed, but the targets views are not told and the challenge status is not checked.
    m_settings.projectTargetsShowUserNotifications = shows;
    PLMProjectChangesPort::of(m_project).setHasChanges(true);
}

bool PLMProjectTargets::isNaNoWriMoProject() const
{
    return m_settings.naNoWriMoProject;
}

bool PLMProjectTargets::canOrderFrontProjectTargetsPanel() const
{
    // Asks whether a maker for the statistics windows is installed, without making any window, so
    // it can be called as often as a menu is validated.
    return bool(statisticsWindowsMaker());
}

bool PLMProjectTargets::projectTargetsPanelIsVisible() const
{
    // Looks at the windows without creating them; when none were made yet the pointer is null and
    // the panel counts as hidden.
    const PLMStatisticsWindowsPort* windows = m_objects.statisticsWindowsIfMade();
    return windows && windows->projectTargetsPanelIsVisible();
}

// An item's writing target changed as one undoable step.
void PLMProjectTargets::
    setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
        const QString& uuid, quint64 count, qint64 type, quint64 allowance, bool showOverrun, bool showAllowance,
        quint64 minimum, bool notify)
{
    // The item is looked up by its UUID on each call, undo and redo included, so a step whose item
    // is no longer found does nothing.
    const PLMBinderDocumentPointer item = PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(uuid);
    if (!item)
        return;
    // All seven old values are read before the first setter runs, since they serve both the
    // comparison and the undo step.
    const quint64 oldCount = item->targetCount();
    const qint64 oldType = item->targetCountType();
    const quint64 oldAllowance = item->targetOverrunAllowance();
    const bool oldShowOverrun = item->showsTargetOverrun();
    const bool oldShowAllowance = item->showsTargetOverrunAllowance();
    const quint64 oldMinimum = item->targetMinimum();
    const bool oldNotify = item->usesTargetNotifications();
    // When nothing differs, the method leaves before it adds an undo step, touches the modified
    // date or marks the project changed.
    if (oldCount == count && oldType == type && oldAllowance == allowance && oldShowOverrun == showOverrun
        && oldShowAllowance == showAllowance && oldMinimum == minimum && oldNotify == notify)
        return;
    // Without an undo manager the change is still made; it just cannot be undone.
    if (platform::UndoManager* undo = PLMProjectUndoPort::of(m_project).undoManager()) {
        // Registered under the project, whose undo steps go with it.
        undo->registerUndo(&m_project,
            [this, uuid, oldCount, oldType, oldAllowance, oldShowOverrun, oldShowAllowance, oldMinimum, oldNotify] {
                // Undo runs this same method with the old values, and that call registers the
                // values it replaces, which gives redo. Going from a count of 500 to 800, undo
                // calls it with 500 and registers 800 for redo. The step holds the UUID and copies
                // of the values, not the item.
                setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
                    uuid, oldCount, oldType, oldAllowance, oldShowOverrun, oldShowAllowance, oldMinimum, oldNotify);
            });
        undo->setActionName(platform::localized("Change Document Target"));
    }
    // Undo and redo pass here too, so they also stamp the item with the current time instead of
    // bringing back its earlier date.
    item->setModifiedDate(QDateTime::currentDateTime());
    item->setTargetCount(count);
    item->setTargetCountType(type);
    item->setTargetOverrunAllowance(allowance);
    item->setShowsTargetOverrun(showOverrun);
    item->setShowsTargetOverrunAllowance(showAllowance);
    item->setTargetMinimum(minimum);
    item->setUsesTargetNotifications(notify);
    PLMProjectChangesPort::of(m_project).setHasChanges(true);
    // Observers expect a list of changed items, so the single item is wrapped in one.
    const QVariantMap info {{PLMChangedBinderDocumentsKey, QVariant::fromValue(PLMBinderDocumentList {item})}};
    auto& center = platform::NotificationCenter::defaultCenter();
    const void* object = PLMProjectNotificationObject(m_project);
    // Both notifications go out after all seven values are set and the project is marked changed,
    // so observers read a complete target. The metadata one comes first; the target one adds the
    // item by itself under its own key next to the same list.
    center.post(PLMBinderDocumentsMetaDataDidChangeNotification, object, info);
    center.post(PLMBinderDocumentTargetDidChangeNotification, object,
        {{PLMBinderDocumentKey, QVariant::fromValue(item)},
            {PLMChangedBinderDocumentsKey, info.value(PLMChangedBinderDocumentsKey)}});
}
