// The writing session and the writing history: text changes feed the session counts and today's record,
// which is folded into the day-by-day history a second after typing pauses and at each local midnight.
#include "PLMWritingSession.h"

#include "PLMItemTextStore.h"
#include "PLMProjectSaver.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMImportProjectPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMStatisticsWindowsPort.h"

#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/projectfiles/PLMWritingHistory.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Application.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>
#include <QMap>
#include <QThread>
#include <utility>

namespace plmwritinghistory {

// Delayed requests are cancelled by target address and action name together, so the same constants
// must be used for scheduling and for cancelling.
const QString foldAction = QStringLiteral("updateWritingHistory");
const QString endOfDayAction = QStringLiteral("endOfDayTimerFired");

// Days are local days. A moment stored as 23:30 UTC belongs to the next day for a writer one hour
// ahead of UTC.
QDate dayOf(const QDateTime& date)
{
    return date.toLocalTime().date();
}

QDate dayOfRecord(const QVariant& record)
{
    return dayOf(record.toMap().value(PLMWritingHistoryDateKey).toDateTime());
}

// The day's record: the last one when it is of that day, else the last of that day; -1 when none.
qsizetype indexOfRecordOnDay(const QVariantList& history, const QDate& day)
{
    // Searches from the end because the day wanted is usually the latest, so the first step mostly
    // finds it.
    for (qsizetype i = history.size() - 1; i >= 0; --i) {
        if (dayOfRecord(history.at(i)) == day)
            return i;
    }
    return -1;
}

// A count missing from the record reads as zero. The values must stay in the order of the
// structure's members.
PLMDailyStatistics countsOfRecord(const QVariant& record)
{
    const QVariantMap map = record.toMap();
    return {map.value(PLMWritingHistoryDraftWordCountKey).toLongLong(),
        map.value(PLMWritingHistoryDraftCharCountKey).toLongLong(),
        map.value(PLMWritingHistoryOtherWordCountKey).toLongLong(),
        map.value(PLMWritingHistoryOtherCharCountKey).toLongLong()};
}

// Touches only the four counts; the date, session target and draft totals already in the record
// stay.
void setCountsOfRecord(QVariantMap& record, const PLMDailyStatistics& counts)
{
    record.insert(PLMWritingHistoryDraftWordCountKey, counts.draftWordCount);
    record.insert(PLMWritingHistoryDraftCharCountKey, counts.draftCharacterCount);
    record.insert(PLMWritingHistoryOtherWordCountKey, counts.otherWordCount);
    record.insert(PLMWritingHistoryOtherCharCountKey, counts.otherCharacterCount);
}

PLMDailyStatistics sum(const PLMDailyStatistics& a, const PLMDailyStatistics& b)
{
    return {a.draftWordCount + b.draftWordCount, a.draftCharacterCount + b.draftCharacterCount,
        a.otherWordCount + b.otherWordCount, a.otherCharacterCount + b.otherCharacterCount};
}

} // namespace plmwritinghistory

using namespace plmwritinghistory;

// Holds references only. The counts and the history live in the index contents, so changes made
// here are at once in the data that the project keeps.
PLMWritingSession::PLMWritingSession(
    PLMProjectPort& project, PLMProjectIndexContents& contents, PLMProjectSaver& saver, PLMItemTextStore& texts)
    : m_project(project)
    , m_contents(contents)
    , m_saver(saver)
    , m_texts(texts)
{
}

PLMWritingSession::~PLMWritingSession() = default;

qint64 PLMWritingSession::sessionWordCount() const
{
    return m_contents.targets.sessionWordCount;
}

qint64 PLMWritingSession::sessionCharacterCount() const
{
    return m_contents.targets.sessionCharacterCount;
}

const QVariantList& PLMWritingSession::writingHistory() const
{
    return m_contents.writingHistory;
}

void PLMWritingSession::setSessionWordCount(qint64 count)
{
    m_contents.targets.sessionWordCount = count;
}

void PLMWritingSession::setSessionCharacterCount(qint64 count)
{
    m_contents.targets.sessionCharacterCount = count;
}

const void* PLMWritingSession::requestTarget() const
{
    // The project is one address whichever of its interfaces holds it.
    return &m_project;
}

// The handlers capture this object, so the caller must let go of the tokens before it is
// destroyed. Text changes are observed without naming a storage; the handler sorts out which ones
// count.
void PLMWritingSession::observeWritingSession(std::vector<platform::ObserverToken>& observers)
{
    observers.push_back(platform::observe(JXTextStorageStatisticsDidChangeNotification, nullptr,
        [this](const platform::Notification& notification) { sessionWordOrCharacterCountDidChange(notification); }));
    if (platform::Application* application = platform::Application::instance()) {
        observers.push_back(platform::observe(platform::ApplicationDidResignActiveNotification, application,
            [this](const platform::Notification&) { applicationDidResignActive(); }));
        observers.push_back(platform::observe(platform::ApplicationDidBecomeActiveNotification, application,
            [this](const platform::Notification&) { applicationDidBecomeActive(); }));
    }
}

// Adds one text change to the session counts and to today's counts, then has the history updated
// after a pause. Both kinds of count skip changes that arrive while the ignore flag is set.
void PLMWritingSession::sessionWordOrCharacterCountDidChange(const platform::Notification& notification)
{
    if (m_ignoresChangesToSessionStatistics)
        return;
    // Texts read on worker threads as a project opens or compiles are not open texts yet, and the list of
    // open texts belongs to the main thread: looking through it there for each would cost every read the
    // whole list.
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    // A joined text reports its changes without counts; the item's own text reports them with counts, so
    // that typing in joined texts counts once.
    const QVariantMap& info = notification.userInfo;
    if (!info.contains(JXTextStorageChangedWordsCountKey) && !info.contains(JXTextStorageChangedCharactersCountKey))
        return;
    // A storage that is not the main text of an item gives an empty identifier, and its change is
    // left out.
    const QString uuid = m_texts.uniqueIDOfMainTextStorage(notification.object);
    const PLMBinderDocumentPointer item
        = uuid.isEmpty() ? nullptr : PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(uuid);
    if (!item)
        return;
    // One of the two counts may be absent; it then reads as zero.
    const qint64 words = info.value(JXTextStorageChangedWordsCountKey).toLongLong();
    const qint64 characters = info.value(JXTextStorageChangedCharactersCountKey).toLongLong();
    const PLMBinderDocumentPointer draft = PLMImportProjectPort::of(m_project).draftFolder();
    // Text counts as draft only when it is included in the export and lies below the draft folder.
    // An excluded text inside the draft is counted with the others.
    const bool draftChange = item->includeInExport() && draft && item->isDescendantOfNode(draft);

    PLMProjectTargetSettings& targets = m_contents.targets;
    if (targets.sessionTargetsIncludeAll || draftChange) {
        targets.sessionWordCount += words;
        targets.sessionCharacterCount += characters;
        // With 5 words in the session, deleting 8 leaves 0, or -3 when negatives are allowed.
        // Today's counts below have no such floor.
        if (!targets.allowsNegativesInSessionTargets) {
            targets.sessionWordCount = std::max<qint64>(targets.sessionWordCount, 0);
            targets.sessionCharacterCount = std::max<qint64>(targets.sessionCharacterCount, 0);
        }
    }
    // Each change cancels the waiting request and starts the second anew, so a run of typing
    // updates the history once and not at every key.
    platform::cancelPreviousPerformRequests(requestTarget(), foldAction);
    platform::performAfterDelay(requestTarget(), foldAction, QVariant(), 1.0, [this] { updateWritingHistory(); });
    PLMDailyStatistics& today = m_contents.dailyStatistics;
    // Today's counts take every change that gets this far, whether or not the session target
    // includes other texts.
    if (draftChange) {
        today.draftWordCount += words;
        today.draftCharacterCount += characters;
    } else {
        today.otherWordCount += words;
        today.otherCharacterCount += characters;
    }
    PLMProjectChangesPort::of(m_project).setHasChanges(true);
}

void PLMWritingSession::updateWritingHistory()
{
    updateWritingHistoryForcingTotalDraftCountUpdates(false);
}

// Works in two steps: today's counts are put into the record of the last writing day, and then, if
// that day is over, the record is closed and the current day begins. Calling it again without new
// typing changes no counts.
void PLMWritingSession::updateWritingHistoryForcingTotalDraftCountUpdates(bool force)
{
    // A waiting request would only repeat what this call is about to do.
    platform::cancelPreviousPerformRequests(requestTarget(), foldAction);
    QVariantList& history = m_contents.writingHistory;
    const QDate day = dayOf(m_contents.lastWritingDate);
    const PLMDailyStatistics today = m_contents.dailyStatistics;
    qsizetype index = indexOfRecordOnDay(history, day);
    bool unchanged = false;
    bool nothingToDo = false;
    if (index >= 0 && countsOfRecord(history.at(index)) == today) {
        unchanged = true;
    } else if (today != PLMDailyStatistics {}) {
        // A first record for the day is appended and sets the save type to 2. A change to an
        // existing record sets 1, but only from 0, so that a 2 still waiting to be saved is not
        // lowered.
        if (index < 0) {
            history.append(QVariantMap {{PLMWritingHistoryDateKey, day.startOfDay()}});
            index = history.size() - 1;
            m_saver.setNextWritingHistorySaveType(2);
        } else if (m_saver.nextWritingHistorySaveType() == 0) {
            m_saver.setNextWritingHistorySaveType(1);
        }
        QVariantMap record = history.at(index).toMap();
        // Replaces the counts and does not add to them, because today's counts cover the whole
        // day: 100 words and later 120 leave 120 in the record, not 220.
        setCountsOfRecord(record, today);
        record.insert(PLMWritingHistorySessionTargetKey, m_contents.targets.sessionTarget);
        record.insert(PLMWritingHistorySessionTargetTypeKey, m_contents.targets.sessionTargetType);
        history[index] = record;
    } else if (index >= 0) {
        // All four counts are back at zero, so the day has nothing to record. The index is reset
        // so that the steps below do not write totals to a neighbouring record.
        history.removeAt(index);
        index = -1;
        if (m_saver.nextWritingHistorySaveType() == 0)
            m_saver.setNextWritingHistorySaveType(1);
    } else {
        nothingToDo = true;
    }

    const QDate currentDay = dayOf(PLMProjectItemsPort::now());
    // The day is still running, or the clock was set back. The draft's totals are then fetched
    // only when forced; normally they wait for the close of the day.
    if (day >= currentDay) {
        if (force && index >= 0)
            setDraftTotalsOfWritingHistoryRecordAtIndex(index);
        if (!unchanged && !nothingToDo)
            PLMProjectChangesPort::of(m_project).setHasChanges_updateModificationState(true, false);
        return;
    }
    // A new day has begun: the day that ended keeps the draft's totals at its close.
    m_contents.lastWritingDate = currentDay.startOfDay();
    // Uses the index found above, so it has to run before anything else adds or removes records.
    if (index >= 0)
        setDraftTotalsOfWritingHistoryRecordAtIndex(index);
    // The new day may already have a record. Counting goes on from it, since the next update
    // replaces the record's counts: with 300 words there and 20 typed, it must hold 320 and not
    // 20.
    const qsizetype todayIndex = indexOfRecordOnDay(history, currentDay);
    m_contents.dailyStatistics = todayIndex >= 0 ? countsOfRecord(history.at(todayIndex)) : PLMDailyStatistics {};
    if (!unchanged)
        PLMProjectChangesPort::of(m_project).setHasChanges_updateModificationState(true, false);
}

// The index must be a valid position in the history. Without statistics windows both totals are 0.
void PLMWritingSession::setDraftTotalsOfWritingHistoryRecordAtIndex(qsizetype index)
{
    qint64 words = 0;
    qint64 characters = 0;
    if (PLMStatisticsWindowsPort* windows = PLMProjectObjectsPort::of(m_project).statisticsWindows())
        windows->getCurrentCompiledDraftWordCount_characterCount(&words, &characters);
    QVariantMap record = m_contents.writingHistory.at(index).toMap();
    // Equal totals end the call before the save type is raised, so the history is not saved for
    // nothing.
    if (record.value(PLMWritingHistoryDraftTotalWordsKey) == QVariant(words)
        && record.value(PLMWritingHistoryDraftTotalCharactersKey) == QVariant(characters))
        return;
    record.insert(PLMWritingHistoryDraftTotalWordsKey, words);
    record.insert(PLMWritingHistoryDraftTotalCharactersKey, characters);
    m_contents.writingHistory[index] = record;
    // New totals are part of the file too.
    if (m_saver.nextWritingHistorySaveType() == 0)
        m_saver.setNextWritingHistorySaveType(1);
}

// Joins another history to this one, adding the counts where both have a record with the same
// date. An empty incoming history leaves everything as it is, the save type included.
void PLMWritingSession::mergeWritingHistoryWithWritingHistory(const QVariantList& incoming)
{
    if (incoming.isEmpty())
        return;
    QVariantList& history = m_contents.writingHistory;
    if (history.isEmpty()) {
        history = incoming;
    } else {
        // The map keeps its keys sorted, so the rebuilt history is in date order even if the
        // incoming records are not. Records without a valid date are left out.
        QMap<QDateTime, QVariantMap> byDate;
        for (const QVariant& record : std::as_const(history)) {
            const QVariantMap map = record.toMap();
            if (const QDateTime date = map.value(PLMWritingHistoryDateKey).toDateTime(); date.isValid())
                byDate.insert(date, map);
        }
        const QDate today = dayOf(m_contents.lastWritingDate);
        for (const QVariant& record : incoming) {
            const QVariantMap map = record.toMap();
            const QDateTime date = map.value(PLMWritingHistoryDateKey).toDateTime();
            if (!date.isValid())
                continue;
            const PLMDailyStatistics counts = countsOfRecord(map);
            // Only the counts are added, so 200 words here and 50 incoming give 250. The session
            // target and draft totals of this project's own record stay.
            if (const auto own = byDate.find(date); own != byDate.end())
                setCountsOfRecord(own.value(), sum(countsOfRecord(own.value()), counts));
            else
                byDate.insert(date, map);
            // Today's running counts must grow by the same amount, or the next update would write
            // the smaller running count over the merged record.
            if (dayOf(date) == today)
                m_contents.dailyStatistics = sum(m_contents.dailyStatistics, counts);
        }
        history.clear();
        for (const QVariantMap& map : std::as_const(byDate))
            history.append(map);
    }
    m_saver.setNextWritingHistorySaveType(2);
    PLMProjectChangesPort::of(m_project).setHasChanges(true);
}

void PLMWritingSession::setDailyStatistics(const PLMDailyStatistics& statistics)
{
    m_contents.dailyStatistics = statistics;
}

QDateTime PLMWritingSession::lastWritingDate() const
{
    return m_contents.lastWritingDate;
}

void PLMWritingSession::setLastWritingDate(const QDateTime& date)
{
    m_contents.lastWritingDate = date;
}

// The running counts go as well; otherwise the next update would write them back as a new record.
void PLMWritingSession::clearWritingHistory()
{
    m_contents.writingHistory.clear();
    m_contents.dailyStatistics = {};
    m_contents.lastWritingDate = PLMProjectItemsPort::now();
    PLMProjectChangesPort::of(m_project).setHasChanges(true);
}

// Catches up after a time without the timer. If the application was left on Monday and returns on
// Wednesday, Monday's counts are filed and Wednesday begins.
void PLMWritingSession::resetEndOfDayTimerIfNecessary()
{
    if (dayOf(PLMProjectItemsPort::now()) > dayOf(m_contents.lastWritingDate)) {
        stopEndOfDayTimer();
        updateWritingHistory();
    }
    // A valid fire date means that a timer is already waiting, so a second one is not started.
    if (!m_endOfDayTimerFireDate.isValid())
        armEndOfDayTimer();
}

void PLMWritingSession::armEndOfDayTimer()
{
    // One timer for each next local midnight: a day is not always 86400 seconds long.
    const QDateTime current = PLMProjectItemsPort::now();
    // At 23:59:30 this gives a wait of 30 seconds. The start of the day is asked for because
    // midnight does not exist on every day in every time zone.
    m_endOfDayTimerFireDate = dayOf(current).addDays(1).startOfDay();
    const double seconds = double(current.msecsTo(m_endOfDayTimerFireDate)) / 1000;
    platform::performAfterDelay(requestTarget(), endOfDayAction, QVariant(), std::max(seconds, 0.0), [this] {
        // The request has been used up, so the date is cleared to show that no timer is waiting.
        m_endOfDayTimerFireDate = QDateTime();
        endOfDayTimerFired();
    });
}

// The request and the fire date go together: a date left behind would make
// resetEndOfDayTimerIfNecessary believe that a timer is still waiting.
void PLMWritingSession::stopEndOfDayTimer()
{
    platform::cancelPreviousPerformRequests(requestTarget(), endOfDayAction);
    m_endOfDayTimerFireDate = QDateTime();
}

// Files the day that ended first, then sets the timer for the following midnight, since each
// request fires once.
void PLMWritingSession::endOfDayTimerFired()
{
    stopEndOfDayTimer();
    updateWritingHistory();
    armEndOfDayTimer();
}

// No timer runs while the application is in the background; a midnight passed there is made up for
// when it becomes active again.
void PLMWritingSession::applicationDidResignActive()
{
    stopEndOfDayTimer();
}

void PLMWritingSession::applicationDidBecomeActive()
{
    resetEndOfDayTimerIfNecessary();
}
