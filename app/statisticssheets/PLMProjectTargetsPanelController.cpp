/*
 * Keeps a project's draft and session targets: it counts words, characters or printed pages, turns
 * the counts into percentages for the bars and for a posted notification, and resets the session
 * count at the end of the day. attach() copies the stored targets into members and makes the first
 * count; after that, project notifications lead to recounts that compare old and new counts for
 * notices. Edits in the window go through updateTargets() and updateOverrunSettings() back to the
 * project. The window is built on first use, so counting, notices and the end-of-day timer also
 * work without its controls.
 */
#include "app/statisticssheets/PLMProjectTargetsPanelController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/statistics/PLMTargetCalculations.h"
#include "app/statistics/PLMTargetProgressPost.h"
#include "framework/controls/JXProgressBar.h"
#include "framework/controls/PLMUserNotificationCenter.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Application.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

using platform::localized;

namespace plmtargetspanel {

const QString searchIndexesRebuilt = QStringLiteral("PLMSearchIndexesWereRebuiltNotification");
const QString metadataChanged = QStringLiteral("PLMBinderDocumentsMetaDataDidChangeNotification");
const QString compileSettingsSaved = QStringLiteral("PLMCompileDraftSettingsWereSavedNotification");
// Holds the last choice made in whichever project, used for a project that has no stored choice of
// its own.
const QString hideTwitterButtonByDefault = QStringLiteral("PLMHideProjectTargetsTwitterButtonByDefault");
const QString twitterIncludesImage = QStringLiteral("PLMTwitterServiceIncludesImage");

// Tags of the reset pop-up, in their order.
const char* const resetTitles[] = {"At time:", "When project is closed", "On next day", "Never"};

} // namespace plmtargetspanel

using namespace plmtargetspanel;

// Takes over the port and only connects the timer and the notifications. No count is made and the
// timer is not started until attach().
PLMProjectTargetsPanelController::PLMProjectTargetsPanelController(std::unique_ptr<PLMStatisticsProjectPort> project)
    : m_project(std::move(project))
{
    m_endOfDayTimer.setSingleShot(true);
    // Qt's default coarse timer may be off by 5 percent, which on a wait of 10 hours is half an
    // hour.
    m_endOfDayTimer.setTimerType(Qt::PreciseTimer);
    // The one-second margin matches the one in endOfDayTimerFired(): a wake 400 ms early counts as
    // the end of day, while a wake 5 s early only starts the timer again.
    connect(&m_endOfDayTimer, &QTimer::timeout, this, [this] {
        // A timer that wakes before the moment (a long wait is cut short) only waits on.
        if (m_endOfDayDate.isValid() && m_project->now().msecsTo(m_endOfDayDate) > 1000)
            startEndOfDayTimer();
        else
            endOfDayTimerFired();
    });

    const void* object = m_project->notificationObject();
    // The recount returns early while the panel is hidden and silent, but the refresh still runs
    // and posts the progress, with the draft's share taken from the counts last kept.
    const auto recountWithNotices = [this](const platform::Notification&) {
        recalculateWordAndCharacterCountsOnlyIfVisible_postUserNotificationIfNecessary(true, true);
        refreshAfterRecount();
    };
    m_observers.push_back(platform::observe(metadataChanged, object, recountWithNotices));
    m_observers.push_back(platform::observe(PLMBinderDocumentsWereInsertedNotification, object, recountWithNotices));
    m_observers.push_back(platform::observe(PLMBinderDocumentsWereRemovedNotification, object, recountWithNotices));
    m_observers.push_back(platform::observe(JXTextStorageStatisticsDidChangeNotification, nullptr, recountWithNotices));
    // A rebuilt index can change the counts without anything having been written, so this recount
    // asks for no notices.
    m_observers.push_back(platform::observe(searchIndexesRebuilt, object, [this](const platform::Notification&) {
        recalculateWordAndCharacterCountsOnlyIfVisible_postUserNotificationIfNecessary(true, false);
        refreshAfterRecount();
    }));
    // Serves two notifications: a changed title only renews the heading, while saved compile
    // settings can also change what is counted. Skipping both while hidden and silent is fine for
    // the panel, as showWindow() recounts and renews the heading.
    const auto groupChanged = [this](const platform::Notification& notification) {
        if (!isVisible() && !m_showUserNotifications)
            return;
        if (notification.name == compileSettingsSaved) {
            recalculateWordAndCharacterCountsOnlyIfVisible_postUserNotificationIfNecessary(true, true);
            refreshAfterRecount();
        }
        updateCompileGroupTitle();
    };
    m_observers.push_back(platform::observe(PLMBinderDocumentTitleDidChangeNotification, object, groupChanged));
    m_observers.push_back(platform::observe(compileSettingsSaved, nullptr, groupChanged));
    // The end of day may pass while the computer sleeps or the application is idle, so both
    // switching to it and switching away check for a missed one.
    const auto endOfDayCheck = [this](const platform::Notification&) { catchUpWithEndOfDay(); };
    m_observers.push_back(platform::observe(platform::ApplicationDidBecomeActiveNotification, nullptr, endOfDayCheck));
    m_observers.push_back(platform::observe(platform::ApplicationDidResignActiveNotification, nullptr, endOfDayCheck));
    // Taking the focus from a line edit makes it emit editingFinished, which runs updateTargets()
    // and so puts the typed number into the project before that save.
    m_observers.push_back(platform::observe(
        PLMMainDocumentWillPerformLastSaveBeforeCloseNotification, object, [this](const platform::Notification&) {
            // The last save holds what is being typed in the panel.
            if (m_window && m_window->focusWidget())
                m_window->focusWidget()->clearFocus();
        }));
}

PLMProjectTargetsPanelController::~PLMProjectTargetsPanelController()
{
    // The observers' lambdas capture this, so they are dropped here, while the members they use
    // still exist.
    m_observers.clear();
    m_endOfDayTimer.stop();
}

// --- The draft's size ------------------------------------------------------------------------------------------

void PLMProjectTargetsPanelController::getCurrentCompiledDraftWordCount_characterCount_forMainDocument(
    qint64* words, qint64* characters, PLMStatisticsProjectPort& project)
{
    // Either pointer may be null, and that kind of count is then not asked for at all. With no
    // items the result is 0, not an untouched variable.
    qint64 wordSum = 0;
    qint64 characterSum = 0;
    for (const PLMBinderDocumentPointer& item : project.draftTargetItems()) {
        if (words)
            wordSum += project.wordCountForBinderDocument(item);
        if (characters)
            characterSum += project.characterCountForBinderDocument(item);
    }
    if (words)
        *words = wordSum;
    if (characters)
        *characters = characterSum;
}

// --- Attaching -------------------------------------------------------------------------------------------------

void PLMProjectTargetsPanelController::attach()
{
    // A second call must not copy the stored values over members that may have been edited since.
    if (m_attached)
        return;
    m_attached = true;
    const PLMProjectTargetSettings& settings = m_project->targetSettings();
    m_draftTarget = settings.draftTarget;
    m_sessionTarget = settings.sessionTarget;
    m_draftTargetType = settings.draftTargetType;
    m_sessionTargetType = settings.sessionTargetType;
    m_sessionWordCount = m_project->sessionWordCount();
    m_sessionCharacterCount = m_project->sessionCharacterCount();
    m_showUserNotifications = settings.projectTargetsShowUserNotifications;
    // The first false counts even though no window exists yet. The second keeps notices back, as
    // the step from the starting values to a draft of 60000 words is not writing done now.
    recalculateWordAndCharacterCountsOnlyIfVisible_postUserNotificationIfNecessary(false, false);
    // Only now that the counts are made.
    recalculateSessionCountFromDraftDeadline();
    resetEndOfDayTimerOnlyIfNecessary(true);
}

// --- Targets and progress --------------------------------------------------------------------------------------

void PLMProjectTargetsPanelController::setDraftTarget(qint64 target)
{
    if (target == m_draftTarget)
        return;
    m_draftTarget = target;
    // The automatic session target is derived from the draft target, so it is renewed before the
    // progress is shown. The overrun follows last because the bar takes its allowance as a
    // percentage of the draft target.
    updateSessionCountSettings();
    updateProgressWithUI(isVisible());
    updateDraftOverrunSettings();
}

// Types are 0 for words, 1 for characters and 2 for pages. Changing to pages does not count them
// here, since that needs a compile: updateTargets() starts it after this call.
void PLMProjectTargetsPanelController::setDraftTargetType(qint64 type)
{
    if (type == m_draftTargetType)
        return;
    m_draftTargetType = type;
    updateSessionCountSettings();
    updateProgressWithUI(isVisible());
    if (m_updatePageCountButton)
        m_updatePageCountButton->setVisible(type == 2);
}

// Changes the panel's copy only. The callers, updateTargets() and
// recalculateSessionCountFromDraftDeadline(), write the value to the project when it differs.
void PLMProjectTargetsPanelController::setSessionTarget(qint64 target)
{
    m_sessionTarget = target;
    updateProgressWithUI(isVisible());
}

void PLMProjectTargetsPanelController::setSessionTargetType(qint64 type)
{
    m_sessionTargetType = type;
    updateProgressWithUI(isVisible());
}

// Gives the count as of the last recount, in the draft target's unit. For pages that is the last
// run of updatePageCountPostingUserNotificationIfNecessary(), however much has been written since.
qint64 PLMProjectTargetsPanelController::storedDraftCount() const
{
    if (m_draftTargetType == 2)
        return m_draftPageCount;
    return m_draftTargetType == 1 ? m_draftCharacterCount : m_draftWordCount;
}

// The snapshot from the last recount. Recounting needs it as the old value to compare with, which
// the live count of currentSessionCount() could not provide.
qint64 PLMProjectTargetsPanelController::storedSessionCount() const
{
    return m_sessionTargetType == 1 ? m_sessionCharacterCount : m_sessionWordCount;
}

// Asks the project afresh, so the session bar and its field can be ahead of the snapshot when a
// recount was skipped.
qint64 PLMProjectTargetsPanelController::currentSessionCount() const
{
    return m_sessionTargetType == 1 ? m_project->sessionCharacterCount() : m_project->sessionWordCount();
}

// The result is not cut off at 100: 60000 words of 50000 give 120.0, which lets the bar show an
// overrun. A target below 1 gives 0.0 and avoids the division by zero.
double PLMProjectTargetsPanelController::draftProgressAsPercentage() const
{
    return m_draftTarget >= 1 ? double(storedDraftCount()) / double(m_draftTarget) * 100.0 : 0.0;
}

double PLMProjectTargetsPanelController::sessionProgressAsPercentage() const
{
    return m_sessionTarget >= 1 ? double(currentSessionCount()) / double(m_sessionTarget) * 100.0 : 0.0;
}

// Recounts at once when turned on, because recounts may have been skipped while the panel was
// hidden and silent.
void PLMProjectTargetsPanelController::setAlwaysUpdateStatistics(bool always)
{
    m_alwaysUpdateStatistics = always;
    if (always)
        recalculateWordAndCharacterCountsOnlyIfVisible_postUserNotificationIfNecessary(false, false);
}

// Does its work only when constant updating is off; with it on, the notifications already keep the
// counts current.
void PLMProjectTargetsPanelController::updateStatisticsIfNecessary()
{
    if (!m_alwaysUpdateStatistics)
        recalculateWordAndCharacterCountsOnlyIfVisible_postUserNotificationIfNecessary(false, false);
}

// Renews the kept counts and, if asked, posts notices for the step from the old counts to the new.
// With onlyIfVisible false the count is made even for a hidden panel, which attach() and
// showWindow() rely on.
void PLMProjectTargetsPanelController::recalculateWordAndCharacterCountsOnlyIfVisible_postUserNotificationIfNecessary(
    bool onlyIfVisible, bool postUserNotification)
{
    // Hidden and silent, the panel does not count at every keystroke.
    if (!m_alwaysUpdateStatistics && onlyIfVisible && !isVisible() && !m_showUserNotifications)
        return;
    // The old counts have to be read before the members are overwritten: a step from 990 to 1005
    // words against a target of 1000 can only be seen with both numbers at hand.
    const qint64 oldDraft = m_draftTargetType == 0 ? m_draftWordCount : storedDraftCount();
    const qint64 oldSession = storedSessionCount();
    // With a page target the word and character counts are left as they were, so changing back to
    // words or characters needs a recount, which updateTargets() makes.
    if (m_draftTargetType != 2)
        getCurrentCompiledDraftWordCount_characterCount_forMainDocument(
            &m_draftWordCount, &m_draftCharacterCount, *m_project);
    m_sessionWordCount = m_project->sessionWordCount();
    m_sessionCharacterCount = m_project->sessionCharacterCount();
    // The members are up to date by now, so a caller that wants no notices still gets fresh
    // counts.
    if (!postUserNotification || !m_showUserNotifications)
        return;
    // Pages do not change in this method, so their notice comes from
    // updatePageCountPostingUserNotificationIfNecessary() instead.
    if (m_draftTargetType != 2) {
        const PLMProjectTargetSettings& settings = m_project->targetSettings();
        if (const auto notice = PLMTargetCalculations::draftTargetNotice(oldDraft, storedDraftCount(), m_draftTarget,
                m_draftTargetType, settings.draftTargetShowsOverrun, settings.draftTargetOverrunAllowance))
            postNotice(*notice);
    }
    if (const auto notice = PLMTargetCalculations::sessionTargetNotice(
            oldSession, storedSessionCount(), m_sessionTarget, m_sessionTargetType))
        postNotice(*notice);
}

void PLMProjectTargetsPanelController::postNotice(const PLMTargetNotice& notice) const
{
    PLMUserNotificationCenter::defaultUserNotificationCenter()
        .postUserNotificationWithTitle_description_shortDescription_notificationName_useSound_showWhenActive(
            notice.title, notice.description, notice.shortDescription, notice.notificationName, true, true);
}

// The fields of a hidden panel may go stale, as showWindow() fills them again.
void PLMProjectTargetsPanelController::refreshAfterRecount()
{
    if (isVisible())
        updateCountFields();
    updateProgressWithUI(isVisible());
}

// The percentages are posted whether or not the bars are set, so a listener can follow the
// progress while the panel is hidden or not yet built.
void PLMProjectTargetsPanelController::updateProgressWithUI(bool setBars)
{
    const double draft = draftProgressAsPercentage();
    const double session = sessionProgressAsPercentage();
    if (setBars && m_draftBar && m_sessionBar) {
        m_draftBar->setDoubleValue(draft);
        m_sessionBar->setDoubleValue(session);
    }
    platform::NotificationCenter::defaultCenter().post(PLMProjectTargetsDidUpdateProgressNotification,
        m_project->notificationObject(),
        {{QStringLiteral("DraftPercentage"), draft}, {QStringLiteral("SessionPercentage"), session}});
}

// Compiles the draft and lays it out to count its printed pages. It blocks the main thread
// meanwhile, so it runs on request, when pages are chosen and when the panel opens, not at every
// edit.
void PLMProjectTargetsPanelController::updatePageCountPostingUserNotificationIfNecessary(bool notify)
{
    if (m_draftTargetType != 2)
        return;
    // isHidden() tells whether the button itself was hidden, whereas isVisible() would also be
    // false because of a hidden window, and the button would then stay hidden afterwards.
    const bool tweetHidden = m_tweetButton && m_tweetButton->isHidden();
    if (m_tweetButton)
        m_tweetButton->hide();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Lets the hidden button and the busy cursor be painted before the long work starts. User
    // input is held back so that no click can start a second count, but timers can still run here,
    // which is why the old page count is read afterwards.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const qint64 oldPages = m_draftPageCount;
    const bool compileGroup = m_project->targetSettings().draftTargetCountsCurrentCompileGroup;
    const PLMCompiledStatistics compiled
        = m_project->compiledStatistics(m_project->compilableBinderDocuments(compileGroup), false);
    m_draftPageCount = m_project->printedPageCount(compiled.text);
    // Qt keeps override cursors on a stack, so a new exit between the two calls would leave the
    // busy cursor in place.
    QApplication::restoreOverrideCursor();
    updateCountFields();
    updateProgressWithUI(isVisible());
    if (m_tweetButton)
        m_tweetButton->setHidden(tweetHidden);
    if (notify && m_showUserNotifications) {
        const PLMProjectTargetSettings& settings = m_project->targetSettings();
        if (const auto notice = PLMTargetCalculations::draftTargetNotice(oldPages, m_draftPageCount, m_draftTarget, 2,
                settings.draftTargetShowsOverrun, settings.draftTargetOverrunAllowance))
            postNotice(*notice);
    }
}

// --- End of day -------------------------------------------------------------------------------------------------

bool PLMProjectTargetsPanelController::resetEndOfDayTimerOnlyIfNecessary(bool onlyIfNecessary)
{
    // Type 0 resets at a time of day and is the one type that uses the timer. The method returns
    // true when a moment set earlier has gone by, and the caller then has to do the reset itself.
    const quint64 type = m_project->targetSettings().sessionCountResetType;
    // An edit of the reset, or a type other than 0, forgets the timer and its date. With no date
    // left, passed below is false, so an edit is not mistaken for a missed end of day.
    if (!onlyIfNecessary || type != 0) {
        m_endOfDayTimer.stop();
        m_endOfDayDate = QDateTime();
        if (type != 0)
            return false;
    }
    const QDateTime now = m_project->now();
    // With the date at 04:00 and the computer asleep until 09:00, passed is true, the date moves
    // to the next 04:00 and the caller resets the session once.
    const bool passed = m_endOfDayDate.isValid() && now > m_endOfDayDate;
    // A running timer with its moment still ahead is left alone, so this can be called at every
    // change of application without storing the date again.
    if (m_endOfDayTimer.isActive() && m_endOfDayDate.isValid() && !passed)
        return false;
    m_endOfDayDate = JXNextDateFromTimeAfter(m_project->targetSettings().sessionCountResetTime, now);
    m_project->targets().setNextSessionCountResetDate(m_endOfDayDate);
    // The date goes with the next save; only an edit of the reset marks the project changed, so that
    // opening a project and waiting changes nothing.
    if (!onlyIfNecessary)
        m_project->setHasChanges();
    startEndOfDayTimer();
    // The next date is already set and its timer running at this point; endOfDayTimerFired() sees
    // a date well ahead and does not move it a second time.
    return passed;
}

void PLMProjectTargetsPanelController::startEndOfDayTimer()
{
    // A moment already past gives 0 instead of a negative wait, so the timer fires as soon as the
    // event loop gets to it.
    const qint64 milliseconds = std::max<qint64>(0, m_project->now().msecsTo(m_endOfDayDate));
    // A timer runs for at most about 24 days; the end of day is never that far.
    m_endOfDayTimer.start(int(std::min<qint64>(milliseconds, std::numeric_limits<int>::max())));
}

// Handles an end of day that passed unnoticed. While the next one is still ahead this does
// nothing, so callers can use it freely before they work with the session count.
void PLMProjectTargetsPanelController::catchUpWithEndOfDay()
{
    if (resetEndOfDayTimerOnlyIfNecessary(true))
        endOfDayTimerFired();
}

void PLMProjectTargetsPanelController::endOfDayTimerFired()
{
    // The end of day that came moves on to the next by the clock: a clock change between them moves nothing.
    // One still ahead (armed by the check that found a missed one) stays.
    const QDateTime now = m_project->now();
    if (!m_endOfDayDate.isValid() || now.msecsTo(m_endOfDayDate) <= 1000) {
        // If the timer wakes at 03:59:59.600 for 04:00, the next date is sought from 04:00 on.
        // Sought from the present moment, it would be the same 04:00 again and the session would
        // be reset twice.
        const QDateTime after = m_endOfDayDate.isValid() && m_endOfDayDate > now ? m_endOfDayDate : now;
        m_endOfDayDate = JXNextDateFromTimeAfter(m_project->targetSettings().sessionCountResetTime, after);
        m_project->targets().setNextSessionCountResetDate(m_endOfDayDate);
    }
    startEndOfDayTimer();
    resetSessionCount();
    m_project->targets().updateSessionStartDate();
    const PLMProjectTargetSettings& settings = m_project->targetSettings();
    // Says so only for a reset by the clock and when there is a session target to start again on.
    if (m_showUserNotifications && settings.sessionCountResetType == 0 && settings.sessionTarget >= 1)
        postNotice(PLMTargetCalculations::sessionResetNotice());
}

// Shared by the end of day and the Reset button. The deadline line is renewed too, because the
// days left change with the date.
void PLMProjectTargetsPanelController::resetSessionCount()
{
    updateDeadlineTextField();
    m_project->targets().resetSessionCounts();
    // The snapshots are read again right after the reset, so the next recount compares with the
    // new start and not with yesterday's count.
    m_sessionWordCount = m_project->sessionWordCount();
    m_sessionCharacterCount = m_project->sessionCharacterCount();
    // The automatic session target is calculated from the session snapshots, so this has to come
    // after they are renewed.
    updateSessionCountSettings();
    if (isVisible())
        updateCountFields();
    updateProgressWithUI(isVisible());
}

// --- Deadline and automatic session target ---------------------------------------------------------------------

qint64 PLMProjectTargetsPanelController::daysRemainingUntilDeadline() const
{
    // Writing days are numbers from 1 for Sunday to 7 for Saturday. If the project has none
    // stored, the set handed on is empty.
    const PLMProjectTargetSettings& settings = m_project->targetSettings();
    QSet<qint64> days;
    if (settings.automaticSessionTargetWritingDays)
        for (qsizetype day : settings.automaticSessionTargetWritingDays->toList())
            days.insert(qint64(day));
    // Both moments are turned into local calendar dates first, so the hour at which this is asked
    // makes no difference to the days left.
    return PLMTargetCalculations::daysRemainingUntilDeadline(m_project->now().toLocalTime().date(),
        settings.draftTargetDeadlineDate.toLocalTime().date(), settings.sessionTargetAllowsWritingOnDeadlineDate, days);
}

// A deadline and the option are both needed, and pages rule it out, because a session is counted
// in words or characters only.
bool PLMProjectTargetsPanelController::sessionTargetIsCalculatedAutomatically() const
{
    const PLMProjectTargetSettings& settings = m_project->targetSettings();
    return settings.automaticallyCalculatesSessionTargetFromDeadline && settings.hasDraftTargetDeadline
        && m_draftTargetType != 2;
}

void PLMProjectTargetsPanelController::recalculateSessionCountFromDraftDeadline()
{
    if (!sessionTargetIsCalculatedAutomatically())
        return;
    // The draft's unit decides for both counts, even if the session's own type still differs;
    // updateSessionCountSettings() brings that type in line afterwards.
    const bool characters = m_draftTargetType == 1;
    const qint64 session = characters ? m_sessionCharacterCount : m_sessionWordCount;
    const qint64 draft = characters ? m_draftCharacterCount : m_draftWordCount;
    const qint64 target
        = PLMTargetCalculations::automaticSessionTarget(session, m_draftTarget, draft, daysRemainingUntilDeadline());
    // Setting the text from code does not emit editingFinished, so this does not lead back into
    // updateTargets().
    if (m_sessionTargetTextField)
        m_sessionTargetTextField->setText(QString::number(target));
    setSessionTarget(target);
    // Written only when it differs, so repeating the calculation with the same result does not
    // touch the project.
    if (m_project->targetSettings().sessionTarget != target)
        m_project->targets().setSessionTarget(target);
}

// Brings the session side in line with the draft's type and the deadline. It also runs before the
// window exists, and then updates only the members and the project.
void PLMProjectTargetsPanelController::updateSessionCountSettings()
{
    const PLMProjectTargetSettings& settings = m_project->targetSettings();
    if (m_calculateFromDeadlineButton) {
        // The automatic target needs a deadline and a unit that sessions share. The writing days
        // in turn matter only while the automatic target is both possible and chosen.
        m_calculateFromDeadlineButton->setEnabled(m_draftTargetType != 2 && settings.hasDraftTargetDeadline);
        const bool daysEnabled
            = m_calculateFromDeadlineButton->isEnabled() && m_calculateFromDeadlineButton->isChecked();
        for (const QPointer<QCheckBox>& day : m_writingDayButtons)
            day->setEnabled(daysEnabled);
        m_includeDeadlineDayButton->setEnabled(settings.hasDraftTargetDeadline);
    }
    if (m_draftTargetType == 2 && settings.automaticallyCalculatesSessionTargetFromDeadline) {
        // The project is changed before the box because unchecking it emits toggled, which runs
        // updateTargets() and then this method again. That inner pass finds the option off and
        // goes no further here.
        m_project->targets().setAutomaticallyCalculatesSessionTargetFromDeadline(false);
        if (m_calculateFromDeadlineButton)
            m_calculateFromDeadlineButton->setChecked(false);
    }
    const bool automatic = sessionTargetIsCalculatedAutomatically();
    if (automatic) {
        recalculateSessionCountFromDraftDeadline();
        setSessionTargetType(m_draftTargetType);
        // Selecting an item from code does not emit activated, so updateTargets() is not started.
        // The limit of 1 fits this pop-up, which has no item for pages.
        if (m_sessionTargetTypePopUp)
            m_sessionTargetTypePopUp->setCurrentIndex(int(std::min<qint64>(m_draftTargetType, 1)));
    }
    // A calculated target can be read but not typed over. The pop-up needs no check of its own, as
    // windowDidLoad() makes it together with the field.
    if (m_sessionTargetTextField) {
        m_sessionTargetTextField->setReadOnly(automatic);
        m_sessionTargetTypePopUp->setEnabled(!automatic);
    }
}

// --- The window -------------------------------------------------------------------------------------------------

QWidget* PLMProjectTargetsPanelController::window()
{
    // Built on the first call and then kept, since close() only hides it.
    if (!m_window)
        windowDidLoad();
    return m_window.get();
}

bool PLMProjectTargetsPanelController::isVisible() const
{
    return m_window && m_window->isVisible();
}

// The window has to exist first, as the later steps use it without a check. The count and a missed
// end of day come before show(), so the controls are brought up to date from current numbers.
void PLMProjectTargetsPanelController::showWindow()
{
    window();
    // Recounts made while the panel was hidden and silent were skipped, so this one is forced. It
    // posts no notices, as the panel is about to show the result itself.
    recalculateWordAndCharacterCountsOnlyIfVisible_postUserNotificationIfNecessary(false, false);
    catchUpWithEndOfDay();
    updateSessionCountSettings();
    m_window->show();
    m_window->raise();
    // Opened from the menu or its key, the panel takes the keyboard: its first target field has it, and
    // Escape closes the panel again.
    m_window->activateWindow();
    if (!m_window->focusWidget() && m_draftTargetTextField)
        m_draftTargetTextField->setFocus(Qt::ActiveWindowFocusReason);
    updateProgressWithUI(true);
    updateCountFields();
    updateDeadlineTextField();
    updateCompileGroupTitle();
    // The slow page count comes last, when the panel is already open with the earlier number in
    // it.
    if (m_draftTargetType == 2)
        updatePageCountPostingUserNotificationIfNecessary(false);
}

void PLMProjectTargetsPanelController::close()
{
    if (m_window) {
        // A number still being typed is taken over when its field loses the focus, so this happens
        // before the window is hidden.
        if (m_window->focusWidget())
            m_window->focusWidget()->clearFocus();
        m_window->hide();
    }
}

void PLMProjectTargetsPanelController::toggle()
{
    if (isVisible())
        close();
    else
        showWindow();
}

// Makes the controls first and then fills them from the panel's members and the project's
// settings. It runs once, from window().
void PLMProjectTargetsPanelController::windowDidLoad()
{
    // The window has no parent and belongs to the controller. The controls are its children and
    // are deleted with it.
    m_window = std::make_unique<QWidget>(nullptr, Qt::Tool);
    m_window->setObjectName(QStringLiteral("PLMTargetsPanel"));
    m_window->setWindowTitle(m_project->projectName());
    auto* layout = new QVBoxLayout(m_window.get());

    const auto targetRow = [this, layout](QPointer<QLineEdit>& field, QPointer<QComboBox>& popUp,
                               QPointer<QLabel>& count, QPointer<JXProgressBar>& bar, bool draft) {
        auto* row = new QHBoxLayout;
        field = new QLineEdit(m_window.get());
        // With a validator, a line edit holds back editingFinished while its text is not
        // acceptable. An emptied field therefore leaves the target as it was instead of setting it
        // to 0.
        field->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), field));
        popUp = new QComboBox(m_window.get());
        // The item data are the type numbers kept in the project. They equal the items' positions,
        // and other code selects a type by position, so the order must stay as it is.
        popUp->addItem(localized("words"), 0);
        popUp->addItem(localized("characters"), 1);
        if (draft)
            popUp->addItem(localized("pages"), 2);
        count = new QLabel(m_window.get());
        row->addWidget(field);
        row->addWidget(popUp);
        row->addWidget(count);
        layout->addLayout(row);
        bar = new JXProgressBar(m_window.get());
        bar->setUsesRoundedStyle(true);
        bar->setMinimumHeight(14);
        layout->addWidget(bar);
        connect(field, &QLineEdit::editingFinished, this, [this, field] { updateTargets(field); });
        connect(popUp, &QComboBox::activated, this, [this, popUp] { updateTargets(popUp); });
    };
    m_draftTitleTextField = new QLabel(m_window.get());
    layout->addWidget(m_draftTitleTextField);
    targetRow(m_draftTargetTextField, m_draftTargetTypePopUp, m_draftCountField, m_draftBar, true);
    m_deadlineTextField = new QLabel(m_window.get());
    m_deadlineTextField->setObjectName(QStringLiteral("deadlineTextField"));
    layout->addWidget(m_deadlineTextField);
    layout->addWidget(new QLabel(localized("Session Target:"), m_window.get()));
    targetRow(m_sessionTargetTextField, m_sessionTargetTypePopUp, m_sessionCountField, m_sessionBar, false);

    auto* buttons = new QHBoxLayout;
    auto* options = new QPushButton(localized("Options..."), m_window.get());
    auto* reset = new QPushButton(localized("Reset"), m_window.get());
    m_updatePageCountButton = new QPushButton(localized("Update Page Count"), m_window.get());
    m_tweetButton = new QPushButton(localized("Share Progress"), m_window.get());
    buttons->addWidget(options);
    buttons->addWidget(reset);
    buttons->addWidget(m_updatePageCountButton);
    buttons->addStretch();
    buttons->addWidget(m_tweetButton);
    layout->addLayout(buttons);
    connect(options, &QPushButton::clicked, this, [this] {
        // The draft's unit or target may have changed since the options were last open, so the
        // overrun number and its unit are renewed first.
        updateDraftOverrunSettings();
        m_optionsPanel->open();
    });
    connect(reset, &QPushButton::clicked, this, [this] { resetSessionCount(); });
    connect(m_updatePageCountButton, &QPushButton::clicked, this,
        [this] { updatePageCountPostingUserNotificationIfNecessary(true); });
    connect(m_tweetButton, &QPushButton::clicked, this, [this] { tweetStatistics(); });

    // The options panel has to exist before the filling below, which sets its controls too.
    buildOptionsPanel();

    // Fill every control from the panel and the project.
    const PLMProjectTargetSettings& settings = m_project->targetSettings();
    // Setting a box or a date emits the same signals as a user's click. Without this flag
    // updateTargets() would run halfway and write controls not yet filled into the project.
    m_fillingControls = true;
    m_draftTargetTextField->setText(QString::number(m_draftTarget));
    m_sessionTargetTextField->setText(QString::number(m_sessionTarget));
    // A stored type outside the known ones shows as the nearest item instead of leaving the pop-up
    // without a selection.
    m_draftTargetTypePopUp->setCurrentIndex(int(std::clamp<qint64>(m_draftTargetType, 0, 2)));
    m_sessionTargetTypePopUp->setCurrentIndex(int(std::clamp<qint64>(m_sessionTargetType, 0, 1)));
    m_exportableOnlyButton->setChecked(settings.draftTargetOnlyCountsExportable);
    m_currentCompileGroupOnlyButton->setChecked(settings.draftTargetCountsCurrentCompileGroup);
    m_hasDeadlineButton->setChecked(settings.hasDraftTargetDeadline);
    // Without a valid stored deadline the picker starts at today's date.
    m_deadlineDatePicker->setDate(settings.draftTargetDeadlineDate.isValid()
            ? settings.draftTargetDeadlineDate.toLocalTime().date()
            : m_project->now().date());
    m_deadlineDatePicker->setEnabled(settings.hasDraftTargetDeadline);
    m_sessionTargetsIncludeAllButton->setChecked(settings.sessionTargetsIncludeAll);
    m_allowNegativesButton->setChecked(settings.allowsNegativesInSessionTargets);
    // Stored types above 3 show as the last item, Never.
    m_resetPopUp->setCurrentIndex(int(std::min<quint64>(settings.sessionCountResetType, 3)));
    const JXTime time = settings.sessionCountResetTime;
    m_resetTimeDatePicker->setTime(QTime(int(time.hour), int(time.minute), int(time.second)));
    // The time of day matters only for type 0, the reset at a set time.
    m_resetTimeDatePicker->setEnabled(settings.sessionCountResetType == 0);
    m_calculateFromDeadlineButton->setChecked(settings.automaticallyCalculatesSessionTargetFromDeadline);
    // The box at position 0 is Sunday and stands for day 1, so the stored day is the position plus
    // one.
    for (qsizetype i = 0; i < m_writingDayButtons.size(); ++i)
        m_writingDayButtons.at(i)->setChecked(
            settings.automaticSessionTargetWritingDays && settings.automaticSessionTargetWritingDays->contains(i + 1));
    m_includeDeadlineDayButton->setChecked(settings.sessionTargetAllowsWritingOnDeadlineDate);
    m_showGrowlNotificationsButton->setChecked(m_showUserNotifications);
    m_updatePageCountButton->setVisible(m_draftTargetType == 2);
    m_fillingControls = false;

    // The progress colours follow the user's choice (each appearance has its own).
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The key ending in Light is tried first and the plain key is the fallback. If neither gives a
    // valid colour, the bar keeps the one it has.
    const auto color = [&defaults](const char* key) {
        const QString name = QString::fromLatin1(key);
        const QColor light = defaults.colorForKey(name + QStringLiteral("Light"));
        return light.isValid() ? light : defaults.colorForKey(name);
    };
    for (JXProgressBar* bar : {m_draftBar.data(), m_sessionBar.data()}) {
        if (const QColor c = color("PLMTargetProgressStartColor"); c.isValid())
            bar->setStartColor(c);
        if (const QColor c = color("PLMTargetProgressMidwayColor"); c.isValid())
            bar->setMidwayColor(c);
        if (const QColor c = color("PLMTargetProgressEndColor"); c.isValid())
            bar->setEndColor(c);
        if (const QColor c = color("PLMTargetProgressOverflowColor"); c.isValid())
            bar->setOverflowColor(c);
        bar->setContinuous(defaults.boolForKey(QStringLiteral("PLMTargetProgressBarsUseSmoothColorTransition")));
    }

    // The share button: hidden as the project (or, without a choice of its own, the last choice) says.
    const QString key = hideTwitterButtonAutosaveName();
    const bool hidden
        = defaults.hasKey(key) ? defaults.boolForKey(key) : defaults.boolForKey(hideTwitterButtonByDefault);
    m_showTweetOptionButton->setChecked(!hidden);
    m_tweetButton->setHidden(hidden);

    updateDraftOverrunSettings();
    updatePanelSize();
}

void PLMProjectTargetsPanelController::buildOptionsPanel()
{
    m_optionsPanel = new QDialog(m_window.get());
    m_optionsPanel->setObjectName(QStringLiteral("optionsPanel"));
    m_optionsPanel->setWindowTitle(localized("Project Targets Options"));
    auto* form = new QFormLayout(m_optionsPanel);
    // A box hands itself on as the sender, which is how updateTargets() finds the setting that
    // changed. The pointer is copied into the lambda because button is only a reference parameter.
    const auto box = [this, form](QPointer<QCheckBox>& button, const char* title) {
        button = new QCheckBox(localized(title), m_optionsPanel);
        form->addRow(button);
        connect(button, &QCheckBox::toggled, this, [this, b = button.data()] { updateTargets(b); });
    };
    form->addRow(new QLabel(localized("Draft Target"), m_optionsPanel));
    box(m_hasDeadlineButton, "Target deadline:");
    m_deadlineDatePicker = new QDateEdit(m_optionsPanel);
    m_deadlineDatePicker->setCalendarPopup(true);
    form->addRow(m_deadlineDatePicker);
    connect(m_deadlineDatePicker, &QDateEdit::dateChanged, this, [this] { updateTargets(m_deadlineDatePicker); });
    box(m_exportableOnlyButton, "Count documents included in compile only");
    box(m_currentCompileGroupOnlyButton, "Count current compile group only");
    m_showOverrunButton = new QCheckBox(localized("Show overrun up to:"), m_optionsPanel);
    form->addRow(m_showOverrunButton);
    // The overrun controls have their own handler: updateTargets() does not look at them.
    connect(m_showOverrunButton, &QCheckBox::toggled, this, [this] { updateOverrunSettings(); });
    auto* overrun = new QHBoxLayout;
    m_overrunTextField = new QLineEdit(m_optionsPanel);
    m_overrunTextField->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), m_overrunTextField));
    m_overrunUnitsTextField = new QLabel(m_optionsPanel);
    overrun->addWidget(m_overrunTextField);
    overrun->addWidget(m_overrunUnitsTextField);
    form->addRow(overrun);
    connect(m_overrunTextField, &QLineEdit::editingFinished, this, [this] { updateOverrunSettings(); });

    form->addRow(new QLabel(localized("Session Target"), m_optionsPanel));
    m_resetPopUp = new QComboBox(m_optionsPanel);
    // The tag is the stored reset type and also the position in resetTitles, so a new type needs a
    // title at the same place and a higher limit here.
    for (int tag = 0; tag < 4; ++tag)
        m_resetPopUp->addItem(localized(resetTitles[tag]), tag);
    m_resetTimeDatePicker = new QTimeEdit(m_optionsPanel);
    m_resetTimeDatePicker->setDisplayFormat(QStringLiteral("HH:mm"));
    auto* reset = new QHBoxLayout;
    reset->addWidget(m_resetPopUp);
    reset->addWidget(m_resetTimeDatePicker);
    form->addRow(localized("Reset session count:"), reset);
    connect(m_resetPopUp, &QComboBox::activated, this, [this] { updateTargets(m_resetPopUp); });
    connect(m_resetTimeDatePicker, &QTimeEdit::editingFinished, this, [this] { updateTargets(m_resetTimeDatePicker); });
    box(m_sessionTargetsIncludeAllButton, "Count text written anywhere in the project");
    box(m_allowNegativesButton, "Allow negatives");
    box(m_calculateFromDeadlineButton, "Automatically calculate from draft deadline");
    auto* days = new QHBoxLayout;
    const QLocale locale;
    // Qt numbers the days from Monday as 1 to Sunday as 7, while the project starts with Sunday as
    // 1. So weekday 1 asks Qt for day 7, weekday 2 for day 1 and weekday 7 for day 6, Saturday.
    for (int weekday = 1; weekday <= 7; ++weekday) {
        // Segment 0 is Sunday.
        auto* day = new QCheckBox(locale.dayName(weekday == 1 ? 7 : weekday - 1, QLocale::ShortFormat), m_optionsPanel);
        days->addWidget(day);
        m_writingDayButtons.append(day);
        connect(day, &QCheckBox::toggled, this, [this, day] { updateTargets(day); });
    }
    form->addRow(localized("Writing days:"), days);
    box(m_includeDeadlineDayButton, "Allow writing on deadline day");
    box(m_showGrowlNotificationsButton, "Show target notifications");
    box(m_showTweetOptionButton, "Show share button");
    auto* close = new QDialogButtonBox(QDialogButtonBox::Ok, m_optionsPanel);
    form->addRow(close);
    connect(close, &QDialogButtonBox::accepted, m_optionsPanel, [this] {
        // Takes over a value still being typed before the dialog closes.
        if (m_optionsPanel->focusWidget())
            m_optionsPanel->focusWidget()->clearFocus();
        m_optionsPanel->accept();
    });
}

// --- Editing the settings ----------------------------------------------------------------------------------------

QSet<qint64> PLMProjectTargetsPanelController::writingDaysFromControl() const
{
    // Day numbers run from 1 for Sunday to 7 for Saturday. The set is empty when no box is
    // checked.
    QSet<qint64> days;
    for (qsizetype i = 0; i < m_writingDayButtons.size(); ++i)
        if (m_writingDayButtons.at(i)->isChecked())
            days.insert(i + 1);
    return days;
}

// Receives the edits of both the panel and the options. The branch for the sender does what that
// setting needs at once, such as a recount or a new timer; the part after the branches is common
// to all senders and writes remaining differences to the project. Nothing happens while the
// controls are being filled.
void PLMProjectTargetsPanelController::updateTargets(QObject* sender)
{
    if (m_fillingControls || !m_window)
        return;
    PLMStatisticsProjectPort& project = *m_project;
    const auto recountAndShow = [this](bool notify) {
        recalculateWordAndCharacterCountsOnlyIfVisible_postUserNotificationIfNecessary(true, notify);
        updateCountFields();
        updateProgressWithUI(isVisible());
    };
    const bool dayButton = std::any_of(m_writingDayButtons.begin(), m_writingDayButtons.end(),
        [sender](const QPointer<QCheckBox>& day) { return day.data() == sender; });
    if (sender == m_exportableOnlyButton || sender == m_currentCompileGroupOnlyButton) {
        // The option is stored before the recount because the project decides from its settings
        // which items count toward the draft.
        if (sender == m_exportableOnlyButton)
            project.targets().setDraftTargetOnlyCountsExportable(m_exportableOnlyButton->isChecked());
        else
            project.targets().setDraftTargetCountsCurrentCompileGroup(m_currentCompileGroupOnlyButton->isChecked());
        recountAndShow(true);
        if (sender == m_currentCompileGroupOnlyButton)
            updateCompileGroupTitle();
    } else if (sender == m_draftTargetTypePopUp || sender == m_sessionTargetTypePopUp) {
        // Both pop-ups are read whichever was used. The old draft type is kept so that a change of
        // the session's unit alone does not cause a recount or a compile.
        const qint64 oldDraftType = m_draftTargetType;
        setDraftTargetType(m_draftTargetTypePopUp->currentData().toLongLong());
        setSessionTargetType(m_sessionTargetTypePopUp->currentData().toLongLong());
        if (oldDraftType != m_draftTargetType) {
            if (m_draftTargetType == 2)
                updatePageCountPostingUserNotificationIfNecessary(false);
            else
                recalculateWordAndCharacterCountsOnlyIfVisible_postUserNotificationIfNecessary(true, false);
        }
        updateCountFields();
    } else if (sender == m_allowNegativesButton) {
        project.targets().setAllowsNegativesInSessionTargets(m_allowNegativesButton->isChecked());
        recountAndShow(true);
    } else if (sender == m_calculateFromDeadlineButton || dayButton || sender == m_includeDeadlineDayButton
        || sender == m_hasDeadlineButton || sender == m_deadlineDatePicker) {
        // All deadline settings are stored together, whichever control changed, so that the
        // automatic target below is calculated from one consistent set.
        project.targets().setHasDraftTargetDeadline(m_hasDeadlineButton->isChecked());
        project.targets().setDraftTargetDeadlineDate(m_deadlineDatePicker->date().startOfDay());
        project.targets().setAutomaticallyCalculatesSessionTargetFromDeadline(
            m_calculateFromDeadlineButton->isChecked());
        const QSet<qint64> days = writingDaysFromControl();
        platform::IndexSet set;
        for (qint64 day : days)
            set.add(day);
        // No checked day is stored as no value, not as an empty set.
        project.targets().setAutomaticSessionTargetWritingDays(days.isEmpty() ? std::nullopt : std::optional(set));
        project.targets().setSessionTargetAllowsWritingOnDeadlineDate(m_includeDeadlineDayButton->isChecked());
        // A missed end of day is dealt with before the automatic target is worked out, as the
        // reset changes the session count that goes into it.
        catchUpWithEndOfDay();
        updateSessionCountSettings();
        recountAndShow(true);
    } else if (sender == m_resetPopUp || sender == m_resetTimeDatePicker) {
        project.targets().setSessionCountResetType(quint64(m_resetPopUp->currentData().toLongLong()));
        const QTime time = m_resetTimeDatePicker->time();
        project.targets().setSessionCountResetTime(JXMakeTime(time.hour(), time.minute(), time.second()));
        m_resetTimeDatePicker->setEnabled(m_resetPopUp->currentData().toLongLong() == 0);
        // Reads the type and the time from the project, so both must be stored by now. The
        // argument false drops the old moment and marks the project as changed.
        resetEndOfDayTimerOnlyIfNecessary(false);
        updateSessionCountSettings();
    } else if (sender == m_draftTargetTextField || sender == m_sessionTargetTextField) {
        setDraftTarget(m_draftTargetTextField->text().toLongLong());
        // A calculated session target is not read back from its field. Otherwise the typed number
        // counts, and text that is not a number would give 0.
        if (!sessionTargetIsCalculatedAutomatically())
            setSessionTarget(m_sessionTargetTextField->text().toLongLong());
        catchUpWithEndOfDay();
        updateSessionCountSettings();
    }

    m_deadlineDatePicker->setEnabled(m_hasDeadlineButton->isChecked());
    m_showUserNotifications = m_showGrowlNotificationsButton->isChecked();
    const PLMProjectTargetSettings& settings = project.targetSettings();
    // From here on a setter is called only where the project and the panel differ, so an edit that
    // changes nothing writes none of these values.
    if (settings.draftTarget != m_draftTarget)
        project.targets().setDraftTarget(m_draftTarget);
    if (settings.draftTargetType != m_draftTargetType)
        project.targets().setDraftTargetType(m_draftTargetType);
    if (settings.draftTargetOnlyCountsExportable != m_exportableOnlyButton->isChecked())
        project.targets().setDraftTargetOnlyCountsExportable(m_exportableOnlyButton->isChecked());
    if (settings.draftTargetCountsCurrentCompileGroup != m_currentCompileGroupOnlyButton->isChecked())
        project.targets().setDraftTargetCountsCurrentCompileGroup(m_currentCompileGroupOnlyButton->isChecked());
    if (settings.sessionTarget != m_sessionTarget)
        project.targets().setSessionTarget(m_sessionTarget);
    if (settings.sessionTargetType != m_sessionTargetType)
        project.targets().setSessionTargetType(m_sessionTargetType);
    if (settings.sessionTargetsIncludeAll != m_sessionTargetsIncludeAllButton->isChecked())
        project.targets().setSessionTargetsIncludeAll(m_sessionTargetsIncludeAllButton->isChecked());
    if (settings.projectTargetsShowUserNotifications != m_showUserNotifications)
        project.targets().setProjectTargetsShowUserNotifications(m_showUserNotifications);
    updatePanelSize();
    updateDeadlineTextField();
    updateTweetButtonVisibility();
}

// Stores the check box and the number together. The flag matters because
// updateDraftOverrunSettings() sets the same box and would otherwise start this again.
void PLMProjectTargetsPanelController::updateOverrunSettings()
{
    if (m_fillingControls)
        return;
    m_project->targets().setDraftTargetShowsOverrun(m_showOverrunButton->isChecked());
    m_project->targets().setDraftTargetOverrunAllowance(m_overrunTextField->text().toLongLong());
    updateDraftOverrunSettings();
}

void PLMProjectTargetsPanelController::updateDraftOverrunSettings()
{
    if (!m_showOverrunButton)
        return;
    const PLMProjectTargetSettings& settings = m_project->targetSettings();
    // The former value is put back at the end, not simply false, so that a call in the middle of a
    // larger filling leaves that filling guarded.
    const bool filling = std::exchange(m_fillingControls, true);
    m_showOverrunButton->setChecked(settings.draftTargetShowsOverrun);
    m_overrunTextField->setText(QString::number(settings.draftTargetOverrunAllowance));
    m_overrunTextField->setEnabled(settings.draftTargetShowsOverrun);
    m_fillingControls = filling;
    m_draftBar->setShowsOverflow(settings.draftTargetShowsOverrun);
    const qint64 allowance = settings.draftTargetOverrunAllowance;
    // The bar takes the allowance as a percentage of the target: 5000 words over a target of 50000
    // give 10.0. Without a target or an allowance it is 0.0, which also avoids dividing by zero.
    m_draftBar->setOverflowAllowance(
        allowance != 0 && m_draftTarget != 0 ? double(allowance) / double(m_draftTarget) * 100.0 : 0.0);
    m_overrunUnitsTextField->setText(localized(m_draftTargetType == 2 ? "pages"
            : m_draftTargetType == 1                                  ? "chars"
                                                                      : "words"));
}

// The draft shows the last count made, while the session is asked from the project at this moment.
// Before the window is built there is nothing to fill.
void PLMProjectTargetsPanelController::updateCountFields()
{
    if (!m_draftCountField)
        return;
    m_draftCountField->setText(PLMTargetCalculations::formattedCount(storedDraftCount()));
    m_sessionCountField->setText(PLMTargetCalculations::formattedCount(currentSessionCount()));
}

void PLMProjectTargetsPanelController::updateDeadlineTextField()
{
    if (!m_deadlineTextField)
        return;
    const PLMProjectTargetSettings& settings = m_project->targetSettings();
    // The old text may stay, because updatePanelSize() hides the line when there is no deadline.
    if (!settings.hasDraftTargetDeadline)
        return;
    const QString deadline
        = QLocale().toString(settings.draftTargetDeadlineDate.toLocalTime().date(), QLocale::ShortFormat);
    m_deadlineTextField->setText(PLMTargetCalculations::filled(QStringLiteral("%@: %@    %@: %@"),
        {localized("Deadline"), deadline, localized("Days Left"),
            PLMTargetCalculations::formattedCount(daysRemainingUntilDeadline())}));
}

void PLMProjectTargetsPanelController::updatePanelSize()
{
    if (!m_deadlineTextField)
        return;
    // The deadline line shows only while there is a deadline; the panel keeps its top edge.
    m_deadlineTextField->setVisible(m_project->targetSettings().hasDraftTargetDeadline);
    // A hidden label takes no room in the layout, so the size is adjusted only after the line has
    // been shown or hidden.
    m_window->adjustSize();
}

void PLMProjectTargetsPanelController::updateCompileGroupTitle()
{
    if (!m_draftTitleTextField)
        return;
    const bool compileGroup = m_currentCompileGroupOnlyButton && m_currentCompileGroupOnlyButton->isChecked();
    m_draftTitleTextField->setText(
        PLMTargetCalculations::filled(localized("%@ Target"), {m_project->countedGroupTitle(compileGroup)}));
}

// --- Sharing the progress ---------------------------------------------------------------------------------------

QString PLMProjectTargetsPanelController::hideTwitterButtonAutosaveName() const
{
    // The value kept under this key is true when the button is hidden. The project's path is part
    // of the key, so a project moved elsewhere starts again from the last choice made.
    return m_project->projectPath() + QStringLiteral(".ShowProjectTargetsTwitterButton");
}

void PLMProjectTargetsPanelController::updateTweetButtonVisibility()
{
    if (!m_tweetButton || !m_showTweetOptionButton)
        return;
    const bool hidden = !m_showTweetOptionButton->isChecked();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Written twice: for this project, and as the starting choice for projects without one.
    defaults.setBool(hideTwitterButtonAutosaveName(), hidden);
    defaults.setBool(hideTwitterButtonByDefault, hidden);
    m_tweetButton->setHidden(hidden);
}

QString PLMProjectTargetsPanelController::progressMessage() const
{
    // The values are passed by position, counts first, then targets, then types, with the draft
    // before the session in each pair. The counts are those of the last recount.
    return PLMTargetProgressPost::message({storedDraftCount(), storedSessionCount(), m_draftTarget, m_sessionTarget,
        m_draftTargetType, m_sessionTargetType});
}

void PLMProjectTargetsPanelController::tweetStatistics()
{
    // No posting service here: the message and the panel's picture go to the clipboard for the user to paste.
    auto data = std::make_unique<QMimeData>();
    data->setText(progressMessage());
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // A setting that was never stored counts as yes.
    const bool includesImage = !defaults.hasKey(twitterIncludesImage) || defaults.boolForKey(twitterIncludesImage);
    if (includesImage && m_window && m_window->isVisible()) {
        const QPixmap picture = m_window->grab();
        // A picture less than 2 pixels wide is left out, and the clipboard then holds the text
        // alone.
        if (picture.width() >= 2) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
            data->setData(QStringLiteral("image/png"), png);
        }
    }
    // The clipboard takes ownership of the data, so the unique pointer has to let go of it here to
    // avoid a second deletion.
    QApplication::clipboard()->setMimeData(data.release());
    PLMUserNotificationCenter::defaultUserNotificationCenter()
        .showNotificationPanelWithMessage_fontSize_relativeToWindow_placeInCorner(
            localized("Progress copied to the clipboard"), 14, m_window.get(), false);
}
