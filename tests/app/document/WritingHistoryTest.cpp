// Session counts and today's record fed by typing, the fold into the writing history, merging another
// edition's history, the end of the day at local midnight, and the project's target settings.

#include "DocumentTestSupport.h"

#include "app/document/PLMProjectSync.h"
#include "app/projectfiles/PLMWritingHistory.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/NotificationCenter.h"

#include "support/DraftTotalsFake.h"
#include "support/TimeZoneScope.h"

using documenttest::readBytes;

namespace {

// Builds one history entry as the merge takes it: the date is the local start of the day, and
// counts left out are stored as 0 rather than missing. It carries no session target and no draft
// totals, so a total found later must come from a fold.
QVariantMap record(
    const QDate& day, qint64 draftWords, qint64 draftCharacters = 0, qint64 otherWords = 0, qint64 otherCharacters = 0)
{
    return {{PLMWritingHistoryDateKey, day.startOfDay()}, {PLMWritingHistoryDraftWordCountKey, draftWords},
        {PLMWritingHistoryDraftCharCountKey, draftCharacters}, {PLMWritingHistoryOtherWordCountKey, otherWords},
        {PLMWritingHistoryOtherCharCountKey, otherCharacters}};
}

// Counts the posts of one notification from one object. The observer captures this, so a counter
// must stay where it was built and not be copied or moved.
struct PostCounter {
    explicit PostCounter(const QString& name, const void* object)
        : token(platform::observe(name, object, [this](const platform::Notification&) { ++count; }))
    {
    }
    // Declared before the token so that it is already 0 when the observer is registered, and still
    // there while the token is destroyed.
    int count = 0;
    platform::ObserverToken token;
};

} // namespace

// Opens the fixture project under a clock the tests move by assigning to the clock member; the
// document then reads the new time at its next call.
class WritingHistory : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        // Set up before the project opens and released after it closes, so the document finds the
        // fake for its whole life.
        m_draftTotals = std::make_unique<DraftTotalsFakeScope>();
        OpenedProjectTest::SetUp();
        m_previousClock = PLMProjectItemsPort::setClock([this] { return clock; });
        // The project opened under the previous clock, so the session's day is moved to the test's
        // day by hand. A fatal failure in the base SetUp does not stop this one, hence the check
        // for a null document.
        if (document)
            document->writingSession().setLastWritingDate(clock);
    }
    void TearDown() override
    {
        // The installed clock points into this fixture, so it has to be replaced before the
        // fixture goes away.
        PLMProjectItemsPort::setClock(m_previousClock);
        OpenedProjectTest::TearDown();
        m_draftTotals.reset();
    }

    // Types the text at the start of the item's text.
    void type(const PLMBinderDocumentPointer& fixtureItem, const QString& text)
    {
        // An insertion through the text storage, so the counts arrive by the path that real typing
        // takes. Callers end the text with a space to keep its last word apart from the word
        // already there.
        document->mainTextStorageForBinderDocument(item(fixtureItem))->replaceCharacters(platform::Range(0, 0), text);
    }
    void erase(const PLMBinderDocumentPointer& fixtureItem, qsizetype length)
    {
        document->mainTextStorageForBinderDocument(item(fixtureItem))
            ->replaceCharacters(platform::Range(0, length), QString());
    }
    // A key missing from the record also reads as 0, so a test for absence has to use contains()
    // instead. The index must lie within the history.
    qint64 historyCount(qsizetype index, const QString& key) const
    {
        return document->writingHistory().at(index).toMap().value(key).toLongLong();
    }

    QDateTime clock {QDate(2024, 5, 10), QTime(14, 0)};

private:
    PLMMainDocument::Clock m_previousClock;
    std::unique_ptr<DraftTotalsFakeScope> m_draftTotals;
};

TEST_F(WritingHistory, TypingCountsForTheSessionAndToday)
{
    // The draft's included items count for the session; other items only for today's other counts.
    type(project->scene, QStringLiteral("one two three "));
    EXPECT_EQ(document->sessionWordCount(), 3);
    // Spaces count as characters: 3 + 1 + 3 + 1 + 5 + 1 = 14.
    EXPECT_EQ(document->sessionCharacterCount(), 14);
    type(project->notes, QStringLiteral("more notes "));
    item(project->untitled)->setIncludeInExport(false);
    type(project->untitled, QStringLiteral("left out "));
    EXPECT_EQ(document->sessionWordCount(), 3);
    // In order: draft words, draft characters, other words, other characters. "more notes " (2
    // words, 11 characters) and "left out " (2 words, 9 characters) make the 4 and 20.
    EXPECT_EQ(document->dailyStatistics(), (PLMDailyStatistics {3, 14, 4, 20}));
    EXPECT_TRUE(document->hasChanges());
    // Typing only schedules the fold into the history; the record is not written at each
    // keystroke.
    EXPECT_TRUE(platform::hasPendingPerformRequests(document.get(), QStringLiteral("updateWritingHistory")));

    // Every item counts once the session includes all.
    PLMProjectTargetsPort::of(*document).setSessionTargetsIncludeAll(true);
    type(project->notes, QStringLiteral("x "));
    EXPECT_EQ(document->sessionWordCount(), 4);

    // Without negatives a deletion stops the session at 0, while today's counts go below it.
    PLMProjectTargetsPort::of(*document).setSessionTargetsIncludeAll(false);
    PLMProjectTargetsPort::of(*document).setAllowsNegativesInSessionTargets(false);
    PLMProjectWritingSessionPort::of(*document).setSessionWordCount(2);
    const PLMDailyStatistics before = document->dailyStatistics();
    // Ten words go, three typed and seven of the scene's own. The session, set to 2, would reach
    // -8 and stops at 0, while today's draft count drops by the full ten.
    erase(project->scene, QStringLiteral("one two three It was a dark and stormy night.").size());
    EXPECT_EQ(document->sessionWordCount(), 0);
    EXPECT_EQ(document->sessionCharacterCount(), 0);
    EXPECT_EQ(document->dailyStatistics().draftWordCount, before.draftWordCount - 10);

    // Nothing counts while ignored, nor a joined text's report without counts.
    document->setIgnoresChangesToSessionStatistics(true);
    type(project->scene, QStringLiteral("moved "));
    // Counting is on again before the post below, so that post is left out because it brings no
    // counts and not because of this flag.
    document->setIgnoresChangesToSessionStatistics(false);
    platform::NotificationCenter::defaultCenter().post(JXTextStorageStatisticsDidChangeNotification,
        document->mainTextStorageForBinderDocument(item(project->scene)).get());
    EXPECT_EQ(document->dailyStatistics().draftWordCount, before.draftWordCount - 10);
}

TEST_F(WritingHistory, TheFoldKeepsOneRecordADay)
{
    PLMProjectTargetsPort::of(*document).setSessionTarget(500);
    type(project->scene, QStringLiteral("one two "));
    document->updateWritingHistory();
    // Folding by hand also uses up the request that typing scheduled, so the same counts are not
    // folded again later.
    EXPECT_FALSE(platform::hasPendingPerformRequests(document.get(), QStringLiteral("updateWritingHistory")));
    ASSERT_EQ(document->writingHistory().size(), 1);
    EXPECT_EQ(document->writingHistory().first().toMap().value(PLMWritingHistoryDateKey).toDateTime(),
        QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
    EXPECT_EQ(historyCount(0, PLMWritingHistoryDraftWordCountKey), 2);
    EXPECT_EQ(historyCount(0, PLMWritingHistoryDraftCharCountKey), 8);
    EXPECT_EQ(historyCount(0, PLMWritingHistorySessionTargetKey), 500);
    // A new record raises the save type to 2; a changed or removed one, further down, gives 1.
    // Saving brings it back to 0.
    EXPECT_EQ(document->saver().nextWritingHistorySaveType(), 2u);

    // The saved file follows its schema.
    ASSERT_TRUE(document->saveDocument(nullptr));
    EXPECT_EQ(document->saver().nextWritingHistorySaveType(), 0u);
    const QByteArray file = readBytes(PLMWritingHistory::writingHistoryPath(project->builder.path));
    REQUIRE_TOOL("xmllint");
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(file,
        QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("projectfiles/WritingHistory.rng"))));

    // A changed record asks for the file at the latest on close; a day that ends at 0 has no record.
    type(project->scene, QStringLiteral("three "));
    document->updateWritingHistory();
    EXPECT_EQ(historyCount(0, PLMWritingHistoryDraftWordCountKey), 3);
    EXPECT_EQ(document->saver().nextWritingHistorySaveType(), 1u);
    // Cleared so that the 1 expected at the end can only come from the removal of the record.
    document->saver().setNextWritingHistorySaveType(0);
    // The later typing went in front, so the text now starts with "three one two ". Removing those
    // three words brings today from 3 back to 0.
    erase(project->scene, QStringLiteral("three one two ").size());
    document->updateWritingHistory();
    EXPECT_TRUE(document->writingHistory().isEmpty());
    EXPECT_EQ(document->saver().nextWritingHistorySaveType(), 1u);
}

TEST_F(WritingHistory, ANewDayClosesTheOldOneWithTheDraftTotals)
{
    const QDate may9(2024, 5, 9);
    const QDate may10(2024, 5, 10);
    document->writingSession().setLastWritingDate(QDateTime(may9, QTime(21, 0)));
    document->writingSession().setDailyStatistics({5, 30, 1, 6});
    // The history is still empty, so this merge copies the records and leaves today's counts at 5,
    // 30, 1 and 6 instead of doubling them.
    document->mergeWritingHistoryWithWritingHistory({record(may9, 5, 30, 1, 6), record(may10, 7, 40)});
    document->saver().setNextWritingHistorySaveType(0);

    // The session's day is 9 May and the clock says 10 May, so this fold closes the 9th, the
    // record at index 0, and then starts the 10th.
    document->updateWritingHistory();
    EXPECT_EQ(document->writingSession().lastWritingDate(), may10.startOfDay());
    // The draft's included texts: "It was a dark and stormy night." and "Morning came."
    EXPECT_EQ(historyCount(0, PLMWritingHistoryDraftTotalWordsKey), 9);
    // The texts have 31 and 13 characters; nothing is added for the break between them.
    EXPECT_EQ(historyCount(0, PLMWritingHistoryDraftTotalCharactersKey), 44);
    // The new day goes on from the record the history already holds for it, not from 0; starting
    // at 0 would lose the 7 words at the next fold.
    EXPECT_EQ(document->dailyStatistics(), (PLMDailyStatistics {7, 40, 0, 0}));
    EXPECT_EQ(document->saver().nextWritingHistorySaveType(), 1u);
    // A forced fold gives today's record the totals too.
    EXPECT_FALSE(document->writingHistory().at(1).toMap().contains(PLMWritingHistoryDraftTotalWordsKey));
    document->updateWritingHistoryForcingTotalDraftCountUpdates(true);
    EXPECT_EQ(historyCount(1, PLMWritingHistoryDraftTotalWordsKey), 9);
}

TEST_F(WritingHistory, MergingAddsCountsOfTheSameDay)
{
    const QDate may8(2024, 5, 8);
    const QDate may9(2024, 5, 9);
    const QDate may10(2024, 5, 10);
    // Four different values, so that a count added to the wrong field shows in the sums below.
    document->writingSession().setDailyStatistics({1, 2, 3, 4});
    document->saver().setNextWritingHistorySaveType(0);
    // An empty history changes nothing and so asks for no save.
    document->mergeWritingHistoryWithWritingHistory({});
    EXPECT_EQ(document->saver().nextWritingHistorySaveType(), 0u);

    // Into an empty history: a copy, today's record untouched.
    document->mergeWritingHistoryWithWritingHistory({record(may10, 10), record(may9, 20)});
    EXPECT_EQ(document->writingHistory().size(), 2);
    EXPECT_EQ(document->dailyStatistics(), (PLMDailyStatistics {1, 2, 3, 4}));
    EXPECT_EQ(document->saver().nextWritingHistorySaveType(), 2u);

    // Into a history: same days add up (today's also into today's record), new days join, by date.
    QVariantMap undated = record(may8, 99);
    undated.remove(PLMWritingHistoryDateKey);
    document->mergeWritingHistoryWithWritingHistory({record(may10, 5, 6, 7, 8), record(may8, 1), undated});
    // The undated record is dropped: 9 and 10 May were there, and only 8 May joins them.
    ASSERT_EQ(document->writingHistory().size(), 3);
    EXPECT_EQ(document->writingHistory().at(0).toMap().value(PLMWritingHistoryDateKey).toDateTime(), may8.startOfDay());
    EXPECT_EQ(historyCount(1, PLMWritingHistoryDraftWordCountKey), 20);
    // 10 May held 10 and gets 5 more.
    EXPECT_EQ(historyCount(2, PLMWritingHistoryDraftWordCountKey), 15);
    EXPECT_EQ(historyCount(2, PLMWritingHistoryOtherCharCountKey), 8);
    // Field by field: 1 + 5, 2 + 6, 3 + 7, 4 + 8.
    EXPECT_EQ(document->dailyStatistics(), (PLMDailyStatistics {6, 8, 10, 12}));

    document->writingSession().clearWritingHistory();
    EXPECT_TRUE(document->writingHistory().isEmpty());
    EXPECT_EQ(document->dailyStatistics(), PLMDailyStatistics {});
}

TEST_F(WritingHistory, TheNewDayBeginsAtEachLocalMidnight)
{
    // Berlin's clocks go back on 27 October 2024 and forward on 31 March, so a timer that simply
    // added 24 hours would miss the next midnight by an hour.
    TimeZoneScope berlin("Europe/Berlin");
    const struct {
        QDate dayOfChange;
        qint64 hoursInDay;
    } cases[] = {{QDate(2024, 10, 27), 25}, {QDate(2024, 3, 31), 23}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dayOfChange.toString(Qt::ISODate).toStdString());
        // Stops the timer the previous pass left running, so that the reset below sets one from
        // the moved clock.
        document->applicationDidResignActive();
        clock = QDateTime(c.dayOfChange.addDays(-1), QTime(23, 59, 30));
        document->writingSession().setLastWritingDate(clock);
        document->writingSession().setDailyStatistics({3, 18, 0, 0});
        document->resetEndOfDayTimerIfNecessary();
        const QDateTime midnight(c.dayOfChange, QTime(0, 0));
        EXPECT_EQ(document->writingSession().endOfDayTimerFireDate(), midnight);

        // The clock moves first, because the handler takes the day from it; the handler is then
        // called directly instead of waiting for the timer.
        clock = midnight;
        document->writingSession().endOfDayTimerFired();
        EXPECT_EQ(document->writingSession().lastWritingDate(), midnight);
        EXPECT_EQ(document->dailyStatistics(), PLMDailyStatistics {});
        const QDateTime next = document->writingSession().endOfDayTimerFireDate();
        EXPECT_EQ(next, QDateTime(c.dayOfChange.addDays(1), QTime(0, 0)));
        // secsTo measures elapsed time, so the change of offset shows: 90000 seconds in October,
        // 82800 in March.
        EXPECT_EQ(midnight.secsTo(next), c.hoursInDay * 3600);
    }
}

TEST_F(WritingHistory, LeavingTheApplicationStopsTheTimerAndComingBackAfterMidnightStartsTheDay)
{
    document->resetEndOfDayTimerIfNecessary();
    EXPECT_TRUE(document->writingSession().endOfDayTimerFireDate().isValid());
    document->applicationDidResignActive();
    EXPECT_FALSE(document->writingSession().endOfDayTimerFireDate().isValid());
    EXPECT_FALSE(platform::hasPendingPerformRequests(document.get(), QStringLiteral("endOfDayTimerFired")));

    // Midnight passes while no timer runs, so becoming active has to notice the new date by itself
    // and set the timer for the midnight after it.
    clock = QDateTime(QDate(2024, 5, 11), QTime(8, 0));
    document->applicationDidBecomeActive();
    EXPECT_EQ(document->writingSession().lastWritingDate(), QDate(2024, 5, 11).startOfDay());
    EXPECT_EQ(document->writingSession().endOfDayTimerFireDate(), QDate(2024, 5, 12).startOfDay());
}

TEST_F(WritingHistory, TargetSettingsMarkTheProjectAndTellTheTargetViews)
{
    PostCounter settings(PLMProjectTargetsSettingsDidChangeNotification, document.get());
    PLMProjectTargetsPort::of(*document).setSessionTarget(1000);
    EXPECT_EQ(settings.count, 1);
    EXPECT_TRUE(document->hasChanges());
    PLMProjectTargetsPort::of(*document).setProjectTargetsShowUserNotifications(true);
    // This setting is stored without a post, so the count stays at 1.
    EXPECT_EQ(settings.count, 1);
    EXPECT_TRUE(PLMProjectTargetValuesPort::of(*document).projectTargetSettings().projectTargetsShowUserNotifications);

    // Turning negatives off raises the negative count only.
    PLMProjectWritingSessionPort::of(*document).setSessionWordCount(-12);
    PLMProjectWritingSessionPort::of(*document).setSessionCharacterCount(30);
    PLMProjectTargetsPort::of(*document).setAllowsNegativesInSessionTargets(false);
    EXPECT_EQ(document->sessionWordCount(), 0);
    EXPECT_EQ(document->sessionCharacterCount(), 30);
    EXPECT_EQ(settings.count, 2);

    // Only the draft target's settings check for the writing challenge.
    PLMProjectTargetSettings& targets = PLMProjectModelsPort::of(*document).projectContents().targets;
    targets.draftTarget = 50000;
    targets.hasDraftTargetDeadline = true;
    targets.draftTargetDeadlineDate = QDateTime(QDate(2024, 11, 30), QTime(12, 0));
    PLMProjectTargetsPort::of(*document).setSessionTargetType(1);
    EXPECT_FALSE(document->isNaNoWriMoProject());
    PLMProjectTargetsPort::of(*document).setDraftTargetType(0);
    EXPECT_TRUE(document->isNaNoWriMoProject());

    // Without a statistics area there is no targets panel: its command is disabled.
    const PLMStatisticsWindowsMaker draftTotals = statisticsWindowsMaker();
    installStatisticsWindowsMaker({});
    EXPECT_FALSE(PLMProjectTargetValuesPort::of(*document).canOrderFrontProjectTargetsPanel());
    EXPECT_FALSE(document->projectTargetsPanelIsVisible());
    installStatisticsWindowsMaker(draftTotals);
}
