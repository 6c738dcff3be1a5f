// The targets panel: days left by the calendar, the session target from the deadline, the notices of targets
// reached and lost as they reach a recording notification server on a private bus, the end of day by the
// clock across a clock change, and the progress message.

#include "FakeStatisticsProject.h"

#include "app/statistics/PLMTargetCalculations.h"
#include "app/statistics/PLMTargetProgressPost.h"
#include "app/statisticssheets/PLMProjectTargetsPanelController.h"
#include "framework/controls/PLMUserNotificationCenter.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/DesktopNotifications.h"

#include "support/PrivateBus.h"
#include "support/TemporaryFolder.h"
#include "support/TimeZoneScope.h"

#include <QApplication>
#include <QClipboard>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QLocale>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Stands in for the desktop's notification server on the private bus and keeps the summary of each
// notice in order of arrival, so that a test can compare the whole list.
class NotifyRecorder : public QDBusVirtualObject {
public:
    QStringList summaries;

    QString introspect(const QString&) const override { return QString(); }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // The Notify call of the desktop notification interface has eight arguments, the summary
        // being the fourth. Any other call is left unhandled and is not recorded.
        if (message.member() != QLatin1String("Notify") || message.arguments().size() != 8)
            return false;
        summaries.append(message.arguments().at(3).toString());
        // The reply carries the notification's id, which the interface defines as an unsigned
        // 32-bit number, hence the cast from the list's size. Appending first makes the ids start
        // at 1, since 0 is not a valid id.
        connection.send(message.createReply(QVariant::fromValue(uint(summaries.size()))));
        return true;
    }
};

// Days are numbered from Sunday = 1 to Saturday = 7, so Monday to Friday is 2 to 6. An empty set
// puts no limit on the days.
QSet<qint64> weekdays(std::initializer_list<qint64> days)
{
    return QSet<qint64>(days);
}

} // namespace

TEST(TargetCalculations, DaysRemainingByTheCalendar)
{
    const QDate friday(2024, 5, 10);
    const QDate saturday(2024, 5, 11);
    const QSet<qint64> mondayToFriday = weekdays({2, 3, 4, 5, 6});
    struct Case {
        QDate today;
        QDate deadline;
        bool countsDeadlineDay;
        QSet<qint64> writingDays;
        qint64 days;
    };
    // The deadline day adds one when it counts: Friday to Saturday is 1 day without it and 2 with
    // it. In the Saturday case seven days run from 11 to 17 May; the weekend takes two away, and
    // today is added again although it is no writing day, which gives 6. A past deadline never
    // goes negative. The week from 30 March holds a 23-hour day in zones that change their clocks,
    // so dividing elapsed seconds by 86400 and truncating would give 6 there.
    const Case cases[] = {
        {friday, friday.addDays(1), false, {}, 1},
        {friday, friday.addDays(1), true, {}, 2},
        {friday, friday.addDays(1), true, weekdays({1, 2, 3, 4, 5, 6, 7}), 2},
        // Saturday and Sunday walked, today given back.
        {saturday, QDate(2024, 5, 17), true, mondayToFriday, 6},
        // A deadline today or past.
        {friday, friday, true, {}, 1},
        {friday, friday, false, {}, 0},
        {friday, friday.addDays(-3), true, mondayToFriday, 1},
        // The week of the spring clock change has seven days.
        {QDate(2024, 3, 30), QDate(2024, 4, 6), false, {}, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            PLMTargetCalculations::daysRemainingUntilDeadline(c.today, c.deadline, c.countsDeadlineDay, c.writingDays),
            c.days)
            << c.today.toString(Qt::ISODate).toStdString() << " to " << c.deadline.toString(Qt::ISODate).toStdString();

    // The words already written in the session are added back before dividing, so the target does
    // not shrink while the user writes: (50000 - 20000 + 1000) / 10 = 3100. With no days left the
    // whole remainder is due at once, and a draft past its target asks for 0.
    EXPECT_EQ(PLMTargetCalculations::automaticSessionTarget(1000, 50000, 20000, 10), 3100);
    EXPECT_EQ(PLMTargetCalculations::automaticSessionTarget(0, 50000, 20000, 0), 30000);
    EXPECT_EQ(PLMTargetCalculations::automaticSessionTarget(0, 10000, 20000, 5), 0);
}

TEST(TargetCalculations, DraftAndSessionNotices)
{
    // Maps a missing notice to "none", so that crossings and silence can be compared in the same
    // way.
    const auto title = [](std::optional<PLMTargetNotice> notice) {
        return notice ? notice->title.toStdString() : std::string("none");
    };
    using PLMTargetCalculations::draftTargetNotice;
    using PLMTargetCalculations::sessionTargetNotice;
    // The first two arguments are the counts before and after. A notice depends on the target
    // lying between them and not on the new count alone, which is why 10010 to 10020 gives none. A
    // target of 0 means there is no target.
    EXPECT_EQ(title(draftTargetNotice(9990, 10010, 10000, 0, false, 0)), "Draft target achieved.");
    EXPECT_EQ(title(draftTargetNotice(10010, 9990, 10000, 0, false, 0)), "Under draft target.");
    EXPECT_EQ(title(draftTargetNotice(10010, 10020, 10000, 0, false, 0)), "none");
    EXPECT_EQ(title(draftTargetNotice(9990, 10010, 0, 0, false, 0)), "none");
    // Overrun: past the maximum and back within, also from below the target in one recount.
    EXPECT_EQ(title(draftTargetNotice(10400, 10600, 10000, 0, true, 500)), "Draft target exceeded.");
    EXPECT_EQ(title(draftTargetNotice(9990, 10600, 10000, 0, true, 500)), "Draft target exceeded.");
    // The maximum is 10000 + 500 = 10500 and still belongs to the allowed range, so falling
    // exactly onto it counts as being back within the target.
    EXPECT_EQ(title(draftTargetNotice(10600, 10500, 10000, 0, true, 500)), "Draft target achieved.");
    EXPECT_EQ(draftTargetNotice(10600, 10500, 10000, 0, true, 500)->description,
        QStringLiteral("You are now back under the maximum draft target of %1 words").arg(QLocale().toString(10500)));
    // The unit argument selects the noun in the text: 0 is words, 1 characters and 2 pages.
    EXPECT_EQ(draftTargetNotice(9990, 10010, 10000, 2, false, 0)->description,
        QStringLiteral("The draft target of %1 pages has been achieved.").arg(QLocale().toString(10000)));
    EXPECT_EQ(title(sessionTargetNotice(50, 150, 100, 0)), "Session Target Achieved");
    EXPECT_EQ(sessionTargetNotice(50, 150, 1000, 1), std::nullopt);
    EXPECT_EQ(sessionTargetNotice(50, 1500, 1000, 1)->description,
        QStringLiteral("The session target of 1000 characters has been achieved."));
    EXPECT_EQ(title(sessionTargetNotice(150, 50, 100, 0)), "Under Session Target");
    EXPECT_EQ(title(sessionTargetNotice(150, 200, 100, 0)), "none");
}

// Gives these tests their suite name and the temporary folder in which the private bus is set up.
class TargetsPanel : public TemporaryFolderTest { };

// Drives a panel through a series of counts and compares what arrives at the server with a list
// built up alongside. Each step starts from the counts the previous one left behind, so the order
// of the recounts matters.
TEST_F(TargetsPanel, RecountsTellOfEachCrossingOnceAndStaySilentWhenAsked)
{
    REQUIRE_TOOL("dbus-daemon");
    PrivateBus bus(folder());
    ASSERT_FALSE(bus.address.isEmpty());
    QDBusConnection serverBus = bus.connect(QStringLiteral("notification-server"));
    NotifyRecorder server;
    // The object is registered before the service name, so that nobody can find the name while
    // there is still nothing behind it to answer.
    ASSERT_TRUE(serverBus.registerVirtualObject(platform::DesktopNotifications::ObjectPath, &server));
    ASSERT_TRUE(serverBus.registerService(platform::DesktopNotifications::ServiceName));
    PLMUserNotificationCenter::defaultUserNotificationCenter().setNotificationBus(
        bus.connect(QStringLiteral("program")));

    // The panel takes ownership of the project. The reference is taken before the move and stays
    // good afterwards, because moving the unique_ptr does not move the object; it may be used only
    // as long as the panel lives. The other panel tests do the same.
    auto owned = std::make_unique<FakeStatisticsProject>();
    FakeStatisticsProject& project = *owned;
    const PLMBinderDocumentPointer chapter = project.addItem(9990);
    project.addItem(400, QString(), false); // not included in compile: never counted
    project.settings.draftTarget = 10000;
    project.settings.sessionTarget = 100;
    project.settings.sessionWordCount = 50;
    project.settings.projectTargetsShowUserNotifications = true;
    PLMProjectTargetsPanelController panel(std::move(owned));
    // Attaching makes the first count, 9990, against which the first recount is compared. It sends
    // no notice itself.
    panel.attach();
    EXPECT_EQ(panel.draftWordCount(), 9990);

    QStringList expected;
    // Sets both counts before posting, so that one notification makes the panel compare both with
    // their former values.
    const auto recount = [&](qint64 words, qint64 session) {
        project.setWords(chapter, words);
        project.settings.sessionWordCount = session;
        // Any text storage's change recounts the hidden panel while it tells of targets.
        platform::NotificationCenter::defaultCenter().post(JXTextStorageStatisticsDidChangeNotification, nullptr);
    };
    // Notices arrive over the bus while the event loop runs. The first wait ends as soon as enough
    // have come, or after five seconds; its result is ignored because the comparison below reports
    // a shortage. The further 50 ms let a surplus notice arrive, which the comparison of the whole
    // list then catches.
    const auto waitForNotices = [&] {
        (void)QTest::qWaitFor([&] { return server.summaries.size() >= expected.size(); }, 5000);
        QTest::qWait(50);
        EXPECT_EQ(server.summaries, expected);
    };

    recount(10010, 50);
    expected << QStringLiteral("Draft target achieved.");
    recount(10020, 50); // staying above: nothing
    recount(9990, 50);
    expected << QStringLiteral("Under draft target.");
    waitForNotices();

    // From here the maximum is 10000 + 500 = 10500. The draft stands at 9990, so the next recount
    // passes the target and the maximum together and must give one notice, not two.
    project.settings.draftTargetShowsOverrun = true;
    project.settings.draftTargetOverrunAllowance = 500;
    recount(10600, 50); // from below the target past the maximum in one recount
    expected << QStringLiteral("Draft target exceeded.");
    recount(10400, 50);
    expected << QStringLiteral("Draft target achieved.");
    // The draft's count stays the same in the last three recounts, so only the session's target of
    // 100 is crossed: upwards from 50 to 150, not at all from 150 to 200, and downwards from 200
    // to 90.
    recount(10400, 150);
    expected << QStringLiteral("Session Target Achieved");
    recount(10400, 200);
    recount(10400, 90);
    expected << QStringLiteral("Under Session Target");
    waitForNotices();

    // Silent and hidden, the panel does not even count; showing it counts at once.
    project.settings.projectTargetsShowUserNotifications = false;
    // Works on a copy of the project, which takes over the 10400 words and the setting switched
    // off above. The first panel is still attached and hears the same notifications, but its
    // project has the setting off too.
    PLMProjectTargetsPanelController quiet(std::make_unique<FakeStatisticsProject>(project));
    quiet.attach();
    // The second panel owns its copy, so the copy has to be reached through the panel; the
    // variable project still means the first panel's.
    auto& quietProject = static_cast<FakeStatisticsProject&>(quiet.project());
    quietProject.setWords(quietProject.draftItems.first(), 9000);
    platform::NotificationCenter::defaultCenter().post(JXTextStorageStatisticsDidChangeNotification, nullptr);
    EXPECT_EQ(quiet.draftWordCount(), 10400);
    quietProject.setWords(quietProject.draftItems.first(), 12000);
    // An explicit update counts even though notices are off. The jump from 10400 to 12000 passes
    // the maximum, and the wait below gives a wrongly sent notice time to show up.
    quiet.updateStatisticsIfNecessary();
    EXPECT_EQ(quiet.draftWordCount(), 12000);
    QTest::qWait(100);
    EXPECT_EQ(server.summaries, expected);
}

TEST(TargetsPanelProgress, PercentagesAndTheProgressNotification)
{
    auto owned = std::make_unique<FakeStatisticsProject>();
    FakeStatisticsProject& project = *owned;
    project.addItem(2500);
    project.settings.draftTarget = 10000;
    project.settings.sessionTarget = 200;
    project.settings.sessionWordCount = 300;
    PLMProjectTargetsPanelController panel(std::move(owned));
    QVariantMap posted;
    // Listens only to messages about this project, and before the update is asked for, since a
    // message posted earlier would be missed. The variable holds the contents of the latest
    // message.
    platform::ObserverToken token = platform::observe(PLMProjectTargetsDidUpdateProgressNotification, &project,
        [&posted](const platform::Notification& notification) { posted = notification.userInfo; });
    panel.attach();
    panel.updateProgressWithUI(false);
    EXPECT_DOUBLE_EQ(posted.value(QStringLiteral("DraftPercentage")).toDouble(), 25.0);
    // 300 of 200 words are reported as 150 percent: the value is not capped at 100.
    EXPECT_DOUBLE_EQ(posted.value(QStringLiteral("SessionPercentage")).toDouble(), 150.0);
}

TEST(TargetsPanelSession, AutomaticTargetAndTheEndOfDayAcrossTheAutumnChange)
{
    // Comes before any date is made, because the QDateTime values below are in local time. Berlin
    // sets its clocks back in the night of 27 October 2024, after 00:30.
    TimeZoneScope berlin("Europe/Berlin");
    auto owned = std::make_unique<FakeStatisticsProject>();
    FakeStatisticsProject& project = *owned;
    project.addItem(20000);
    // At 01:00 the reset time of 00:30 has already passed for 26 October, so the next end of day
    // falls on the 27th.
    project.clock = QDateTime(QDate(2024, 10, 26), QTime(1, 0));
    project.settings.draftTarget = 50000;
    project.settings.sessionWordCount = 1000;
    project.settings.hasDraftTargetDeadline = true;
    project.settings.draftTargetDeadlineDate = QDateTime(QDate(2024, 11, 5), QTime(12, 0));
    project.settings.automaticallyCalculatesSessionTargetFromDeadline = true;
    project.settings.sessionCountResetTime = JXMakeTime(0, 30, 0);
    PLMProjectTargetsPanelController panel(std::move(owned));
    panel.attach();
    // Ten days from 26 October to 5 November (the clock change between them changes nothing).
    EXPECT_EQ(panel.daysRemainingUntilDeadline(), 10);
    EXPECT_EQ(panel.sessionTarget(), 3100);
    // The calculated target is also written to the project's settings: (50000 - 20000 + 1000) / 10
    // = 3100.
    EXPECT_EQ(project.settings.sessionTarget, 3100);

    // The next end of day is tonight's 00:30; its firing arms the next 00:30 by the clock, 25 hours on.
    EXPECT_EQ(panel.endOfDayDate(), QDateTime(QDate(2024, 10, 27), QTime(0, 30)));
    EXPECT_EQ(project.settings.nextSessionCountResetDate, panel.endOfDayDate());
    project.clock = QDateTime(QDate(2024, 10, 27), QTime(0, 30));
    panel.endOfDayTimerFired();
    // Adding 24 hours to the previous end of day would give 23:30 on the 27th; the date has to
    // move on by one calendar day with the time of day kept.
    EXPECT_EQ(panel.endOfDayDate(), QDateTime(QDate(2024, 10, 28), QTime(0, 30)));
    EXPECT_EQ(panel.endOfDayDate().toLocalTime().time(), QTime(0, 30));
    EXPECT_EQ(project.settings.sessionWordCount, 0);
    EXPECT_EQ(panel.sessionWordCount(), 0);
    EXPECT_EQ(project.settings.sessionStartDate, project.clock);

    // A key or activation check after a missed end of day resets once; a later one that day nothing.
    project.settings.sessionWordCount = 40;
    project.clock = QDateTime(QDate(2024, 10, 28), QTime(9, 0));
    // At 09:00 on the 28th the end of day at 00:30 is overdue, so the session is reset and the
    // next one set for the 29th. At 11:00 that date still lies ahead, and the 40 words stay.
    panel.catchUpWithEndOfDay();
    EXPECT_EQ(project.settings.sessionWordCount, 0);
    EXPECT_EQ(panel.endOfDayDate(), QDateTime(QDate(2024, 10, 29), QTime(0, 30)));
    project.settings.sessionWordCount = 40;
    project.clock = QDateTime(QDate(2024, 10, 28), QTime(11, 0));
    panel.catchUpWithEndOfDay();
    EXPECT_EQ(project.settings.sessionWordCount, 40);

    // Other reset types have no timer.
    project.settings.sessionCountResetType = 3;
    // Returns false as no timer is set, and also clears the date left from the earlier type.
    EXPECT_FALSE(panel.resetEndOfDayTimerOnlyIfNecessary(false));
    EXPECT_FALSE(panel.endOfDayDate().isValid());
}

TEST(TargetsPanelSession, PageTargetsSwitchTheAutomaticTargetOff)
{
    auto owned = std::make_unique<FakeStatisticsProject>();
    FakeStatisticsProject& project = *owned;
    project.settings.hasDraftTargetDeadline = true;
    project.settings.automaticallyCalculatesSessionTargetFromDeadline = true;
    PLMProjectTargetsPanelController panel(std::move(owned));
    panel.attach();
    panel.window();
    // Type 2 counts pages, for which no session target is derived from the deadline. Going back to
    // words does not turn the setting on again; the user has to do that.
    panel.setDraftTargetType(2);
    EXPECT_FALSE(project.settings.automaticallyCalculatesSessionTargetFromDeadline);
    panel.setDraftTargetType(0);
    EXPECT_FALSE(project.settings.automaticallyCalculatesSessionTargetFromDeadline);
}

TEST(TargetProgressPost, MessagesForEachCase)
{
    const QLocale locale;
    const auto n = [&locale](qint64 number) { return locale.toString(number); };
    const QString h = PLMTargetProgressPost::accountHandle;
    struct Case {
        PLMTargetProgressPost::Counts counts;
        QString message;
    };
    // The counts are, in order, draft, session, draft target, session target, draft unit and
    // session unit. The sign of the session's count chooses between starting, cutting and writing.
    // A session target of 1000 is "achieved" at 1100 but "exceeded" at 1150. A draft past its
    // target is "finished" even when the session's target is not met. The units are independent:
    // the last case counts the draft in pages, 300 - 2 = 298, and the session in words.
    const Case cases[] = {
        {{60000, 0, 80000, 0, 0, 0},
            QStringLiteral("About to start the day's writing in %1. (Just %2 words left to write...) #amwriting")
                .arg(h, n(20000))},
        {{51000, -120, 50000, 0, 0, 0},
            QStringLiteral("Chopped 120 words with %1 today (%2 words left to excise). #amwriting").arg(h, n(1000))},
        {{40000, -1, 50000, 0, 0, 0},
            QStringLiteral("Chopped 1 word with %1 today (%2 words left to write, though). #amwriting")
                .arg(h, n(10000))},
        {{40000, 500, 50000, 1000, 0, 0},
            QStringLiteral("500 words written in %1 today! (%2 words to go!) #amwriting").arg(h, n(10000))},
        {{40000, 1150, 50000, 1000, 0, 0},
            QStringLiteral(
                "Exceeded today's writing target of %1 words in %2! (Just %3 words left to write...). #amwriting")
                .arg(n(1000), h, n(10000))},
        {{40000, 1100, 50000, 1000, 0, 0},
            QStringLiteral(
                "Achieved today's writing target of %1 words in %2! (Just %3 words left to write...). #amwriting")
                .arg(n(1000), h, n(10000))},
        {{50100, 1, 50000, 1000, 0, 1},
            QStringLiteral("Finished! %1 words written in %2 (1 character today). #amwriting").arg(n(50100), h)},
        {{2, 30, 300, 0, 2, 0},
            QStringLiteral("30 words written in %1 today! (%2 pages to go!) #amwriting").arg(h, n(298))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PLMTargetProgressPost::message(c.counts), c.message);
}

TEST(TargetsPanelWindow, ControlsEditTheProjectAndTheShareButtonCopiesTheProgress)
{
    auto owned = std::make_unique<FakeStatisticsProject>();
    FakeStatisticsProject& project = *owned;
    project.addItem(1200);
    project.settings.sessionWordCount = 300;
    project.settings.sessionTarget = 1000;
    PLMProjectTargetsPanelController panel(std::move(owned));
    panel.attach();
    panel.showWindow();
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.draftWordOrCharacterCountTextField()->text(), QLocale().toString(1200));

    panel.draftTargetTextField()->setText(QStringLiteral("5000"));
    // Setting a line edit's text from code does not emit editingFinished, which Qt sends on Return
    // or loss of focus, so the test sends it. The progress is then 1200 / 5000 = 24 percent.
    Q_EMIT panel.draftTargetTextField()->editingFinished();
    EXPECT_EQ(project.settings.draftTarget, 5000);
    EXPECT_DOUBLE_EQ(panel.draftProgressAsPercentage(), 24.0);

    // A deadline shows its line with the days left.
    project.clock = QDateTime(QDate(2024, 5, 10), QTime(9, 0));
    panel.deadlineDatePicker()->setDate(QDate(2024, 5, 20));
    panel.hasDeadlineButton()->setChecked(true);
    EXPECT_TRUE(project.settings.hasDraftTargetDeadline);
    EXPECT_EQ(project.settings.draftTargetDeadlineDate.date(), QDate(2024, 5, 20));
    EXPECT_FALSE(panel.deadlineTextField()->isHidden());
    EXPECT_TRUE(panel.deadlineTextField()->text().endsWith(QStringLiteral("Days Left: 10")))
        << panel.deadlineTextField()->text().toStdString();

    // The reset at a time of day has its timer; another reset type none.
    EXPECT_TRUE(panel.endOfDayDate().isValid());
    panel.resetPopUp()->setCurrentIndex(3);
    // A combo box emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is sent by hand.
    Q_EMIT panel.resetPopUp()->activated(3);
    EXPECT_EQ(project.settings.sessionCountResetType, 3u);
    EXPECT_FALSE(panel.endOfDayDate().isValid());

    panel.showGrowlNotificationsButton()->setChecked(true);
    EXPECT_TRUE(project.settings.projectTargetsShowUserNotifications);

    panel.tweetStatistics();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    // The clipboard gets the message as text and a PNG picture together, so the user can paste
    // either.
    EXPECT_EQ(copied->text(), panel.progressMessage());
    EXPECT_TRUE(copied->text().startsWith(QStringLiteral("300 words written in")));
    EXPECT_FALSE(copied->data(QStringLiteral("image/png")).isEmpty());
    panel.close();
    EXPECT_FALSE(panel.isVisible());
}

TEST(TargetsPanelSession, AttachingLeavesTheProjectUnchangedAndAnEditOfTheResetMarksIt)
{
    auto owned = std::make_unique<FakeStatisticsProject>();
    FakeStatisticsProject& project = *owned;
    project.addItem(100);
    PLMProjectTargetsPanelController panel(std::move(owned));
    panel.attach();
    panel.catchUpWithEndOfDay();
    EXPECT_TRUE(panel.endOfDayDate().isValid());
    // Setting the end of day while attaching must not count as a change, or merely opening the
    // panel would mark the project as edited. Only the explicit reset below does.
    EXPECT_EQ(project.changes, 0);
    panel.resetEndOfDayTimerOnlyIfNecessary(false);
    EXPECT_EQ(project.changes, 1);
}
