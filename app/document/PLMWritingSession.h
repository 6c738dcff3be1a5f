#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectWritingSessionPort.h"

#include <QDateTime>
#include <QVariantList>
#include <vector>

class PLMItemTextStore;
class PLMProjectPort;
class PLMProjectSaver;
struct PLMDailyStatistics;
struct PLMProjectIndexContents;

namespace platform {
class ObserverToken;
struct Notification;
} // namespace platform

// The writing session and the writing history: text changes feed the session counts and today's record,
// which is folded into the day-by-day history a second after typing pauses and at each local midnight.
// The project document owns one; the counts and the history stay in the document's index contents, which
// are read and written whole. Its time is PLMProjectItemsPort::now(). It answers the project's writing
// session part.
//
// It reaches the project through its port. Its delayed calls are registered under the project's address, so
// that the document's cancellation of its own requests (when a window or the document goes) takes them too.
class PLM_EXPORT PLMWritingSession final : public PLMProjectWritingSessionPort {
public:
    PLMWritingSession(
        PLMProjectPort& project, PLMProjectIndexContents& contents, PLMProjectSaver& saver, PLMItemTextStore& texts);
    ~PLMWritingSession() override;
    PLMWritingSession(const PLMWritingSession&) = delete;
    PLMWritingSession& operator=(const PLMWritingSession&) = delete;

    // Listens to the texts' counts and to the program becoming active or not; the tokens go into the
    // document's own list, so that they end with its other observers.
    void observeWritingSession(std::vector<platform::ObserverToken>& observers);

    // While set, text changes do not count (splitting and merging items move text).
    bool ignoresChangesToSessionStatistics() const { return m_ignoresChangesToSessionStatistics; }
    void setIgnoresChangesToSessionStatistics(bool ignores) { m_ignoresChangesToSessionStatistics = ignores; }
    qint64 sessionWordCount() const override;
    qint64 sessionCharacterCount() const override;
    void setSessionWordCount(qint64 count) override;
    void setSessionCharacterCount(qint64 count) override;
    // Today's words and characters written in the draft (its items included in compile) and elsewhere.
    void setDailyStatistics(const PLMDailyStatistics& statistics);
    // The day the daily statistics belong to.
    QDateTime lastWritingDate() const;
    void setLastWritingDate(const QDateTime& date);
    // A change of an item's text (JXTextStorageStatisticsDidChangeNotification) counts for the session and
    // today; the history takes it a second after typing pauses.
    void sessionWordOrCharacterCountDidChange(const platform::Notification& notification);
    // Folds today's record into the history (a delayed fold waiting is cancelled); on a new day the day that
    // ended gets the draft's totals and today begins. Forced, today's record gets them too.
    void updateWritingHistory();
    void updateWritingHistoryForcingTotalDraftCountUpdates(bool force) override;
    // Another edition's history: counts of the same day add up, today's also into today's record.
    void mergeWritingHistoryWithWritingHistory(const QVariantList& history) override;
    const QVariantList& writingHistory() const override;
    void clearWritingHistory();
    // Starts a new day when the last writing day is over, and keeps a timer for the next local midnight.
    void resetEndOfDayTimerIfNecessary();
    void endOfDayTimerFired();
    // When the end-of-day timer fires next; null while none runs.
    QDateTime endOfDayTimerFireDate() const { return m_endOfDayTimerFireDate; }
    void applicationDidResignActive();
    void applicationDidBecomeActive();

private:
    const void* requestTarget() const;
    void setDraftTotalsOfWritingHistoryRecordAtIndex(qsizetype index);
    void armEndOfDayTimer();
    void stopEndOfDayTimer();

    PLMProjectPort& m_project;
    PLMProjectIndexContents& m_contents;
    PLMProjectSaver& m_saver;
    PLMItemTextStore& m_texts;

    bool m_ignoresChangesToSessionStatistics = false;
    QDateTime m_endOfDayTimerFireDate;
};
