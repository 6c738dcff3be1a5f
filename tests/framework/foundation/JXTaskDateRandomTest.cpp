/*
 * Checks the search for command line tools, day and clock-time arithmetic, and random numbers,
 * against the PATH, files, clock, time zone and random generator of the running process. Tests
 * therefore put a changed PATH back and leave out checks that the time of day would upset. The
 * search keeps its answers between calls, so the order of calls in its tests is part of what they
 * check.
 */
#include "framework/foundation/JXDateAdditions.h"
#include "framework/foundation/JXRandom.h"
#include "framework/foundation/JXTaskAdditions.h"
#include "framework/foundation/JXTime.h"

#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"

#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QTimeZone>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

#include "support/TimeZoneScope.h"

namespace {

// Writes a script that does nothing and gives its path back, so that callers can compare it with
// the search result. setPermissions replaces the whole set, so without the flag nobody has the
// right to execute the file.
QString makeExecutable(const QString& path, bool executable)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    file.setPermissions(permissions);
    return path;
}

} // namespace

class JXTaskAdditionsTest : public TemporaryFolderTest { };

TEST_F(JXTaskAdditionsTest, FindsToolsOnThePathAndInExtraFolders)
{
    EXPECT_TRUE(JXTaskAdditions::fullPathToExecutable(QStringLiteral("sh")).startsWith(u'/'));
    EXPECT_TRUE(JXTaskAdditions::fullPathToExecutable(QStringLiteral("plm-no-such-tool")).isNull());

    // A folder missing from PATH is searched when given.
    const QString tool = makeExecutable(pathFor(QStringLiteral("plm-extra-tool")), true);
    EXPECT_TRUE(
        JXTaskAdditions::fullPathToExecutable_additionalSearchPaths(QStringLiteral("plm-extra-tool"), std::nullopt)
            .isNull());
    // The search without the folder has just answered none for this name, and a none is kept. The
    // folder makes this another question, so that answer must not come back here.
    EXPECT_EQ(JXTaskAdditions::fullPathToExecutable_additionalSearchPaths(
                  QStringLiteral("plm-extra-tool"), QStringList {folder()}),
        tool);
    EXPECT_EQ(JXTaskAdditions::fullPathToExecutable_additionalSearchPaths_includeStandardAdditionalPaths(
                  QStringLiteral("plm-extra-tool"), {folder()}, true),
        tool);

    // The search tool only finds executables; a plain file of that name is still found by the fallback.
    const QString plain = makeExecutable(pathFor(QStringLiteral("plm-plain-file")), false);
    EXPECT_EQ(JXTaskAdditions::fullPathToExecutable_additionalSearchPaths(
                  QStringLiteral("plm-plain-file"), QStringList {folder()}),
        plain);
    // A name that looks like an option is a name.
    EXPECT_TRUE(
        JXTaskAdditions::fullPathToExecutable_additionalSearchPaths(QStringLiteral("-a"), std::nullopt).isNull());

    EXPECT_EQ(JXTaskAdditions::_jxStandardExecutableSearchPathsForExecutable(QStringLiteral("any")),
        (QStringList {QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/local/sbin"),
            QStringLiteral("/opt/local/bin"), QStringLiteral("/opt/local/sbin")}));
}

TEST_F(JXTaskAdditionsTest, KeepsEachAnswerUntilThePathChangesOrItIsForgotten)
{
    const QByteArray path = qgetenv("PATH");
    // Runs when the scope ends, also when the ASSERT below leaves the test early. It holds path by
    // reference, which works because path is declared first and so destroyed later.
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });
    const QString tool = makeExecutable(pathFor(QStringLiteral("plm-kept-tool")), true);
    const QByteArray withFolder = QFile::encodeName(folder()) + ':' + path;
    qputenv("PATH", withFolder);
    const QString name = QStringLiteral("plm-kept-tool");
    ASSERT_EQ(JXTaskAdditions::fullPathToExecutable_additionalSearchPaths(name, std::nullopt), tool);

    // Gone from the disk, the tool is still the one found in this run: windows opened again do not search.
    QFile::remove(tool);
    EXPECT_EQ(JXTaskAdditions::fullPathToExecutable_additionalSearchPaths(name, std::nullopt), tool);
    // Another search path is another question.
    qputenv("PATH", path);
    EXPECT_TRUE(JXTaskAdditions::fullPathToExecutable_additionalSearchPaths(name, std::nullopt).isNull());
    qputenv("PATH", withFolder);
    // The file is still gone, so this is the kept answer: answers for different values of PATH
    // stand side by side, and a change of PATH does not discard the older ones.
    EXPECT_EQ(JXTaskAdditions::fullPathToExecutable_additionalSearchPaths(name, std::nullopt), tool);
    // Forgotten, the next question searches again; an answer of none is kept like any other.
    JXTaskAdditions::forgetFoundExecutables();
    EXPECT_TRUE(JXTaskAdditions::fullPathToExecutable_additionalSearchPaths(name, std::nullopt).isNull());
    makeExecutable(tool, true);
    // The tool exists again, but the kept none hides it until the answers are forgotten.
    EXPECT_TRUE(JXTaskAdditions::fullPathToExecutable_additionalSearchPaths(name, std::nullopt).isNull());
    JXTaskAdditions::forgetFoundExecutables();
    EXPECT_EQ(JXTaskAdditions::fullPathToExecutable_additionalSearchPaths(name, std::nullopt), tool);
}

TEST(JXDateAdditions, MidnightsAndDayDifferences)
{
    const QDate day(2024, 3, 14);
    const QDateTime afternoon(day, QTime(15, 30));
    EXPECT_EQ(JXDateAdditions::dateAtMidnight(afternoon), QDateTime(day, QTime(0, 0)));
    EXPECT_EQ(JXDateAdditions::midnightTomorrow(), QDate::currentDate().addDays(1).startOfDay());

    const QDateTime today0001(day, QTime(0, 1));
    const QDateTime yesterday2359(day.addDays(-1), QTime(23, 59));
    // Calendar days count, not hours: two minutes across midnight make 1, while nearly 23 hours
    // within one day make 0. The result is positive when the first date is the later one.
    EXPECT_EQ(JXDateAdditions::daysSinceDate(today0001, yesterday2359), 1);
    EXPECT_EQ(JXDateAdditions::daysSinceDate(yesterday2359, today0001), -1);
    EXPECT_EQ(JXDateAdditions::daysSinceDate(QDateTime(day, QTime(23, 0)), today0001), 0);
    EXPECT_EQ(JXDateAdditions::daysSinceDate(afternoon, QDateTime(day.addDays(-40), QTime(12, 0))), 40);
}

TEST(JXDateAdditions, RelativeDayTexts)
{
    // Weekday and month names come from the default locale, so the expected texts follow the
    // machine, while "Today" and "Yesterday" are expected in English.
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime earlierToday = QDateTime(now.date(), QTime(0, 0, 30));
    EXPECT_EQ(JXDateAdditions::relativeDateString(earlierToday), QStringLiteral("Today, 00:00"));
    const QDateTime yesterday(now.date().addDays(-1), QTime(21, 5));
    EXPECT_EQ(JXDateAdditions::relativeDateString(yesterday), QStringLiteral("Yesterday, 21:05"));
    const QDateTime threeDaysAgo(now.date().addDays(-3), QTime(8, 0));
    EXPECT_EQ(JXDateAdditions::relativeDateString(threeDaysAgo),
        locale.dayName(threeDaysAgo.date().dayOfWeek(), QLocale::LongFormat) + QStringLiteral(", 08:00"));
    const QDateTime longAgo(QDate(2020, 2, 9), QTime(7, 45));
    // The day has no leading zero, and two blanks stand before the time.
    EXPECT_EQ(JXDateAdditions::relativeDateString(longAgo),
        QStringLiteral("9 ") + locale.monthName(2, QLocale::ShortFormat) + QStringLiteral(" 2020,  07:45"));
}

TEST(JXTime, ClockTimesStayTheSameAcrossDaylightSaving)
{
    TimeZoneScope berlin("Europe/Berlin");
    const QDateTime winter(QDate(2024, 1, 15), QTime(12, 0));
    const QDateTime summer(QDate(2024, 7, 15), QTime(12, 0));
    // With equal offsets the checks below would pass without proving anything, so the test stops
    // here.
    ASSERT_NE(winter.offsetFromUtc(), summer.offsetFromUtc()) << "the zone must observe daylight saving";

    // A time read from a summer date comes back as the same clock time on a winter day, and the other way.
    const JXTime fromSummer = JXTimeFromDate(QDateTime(QDate(2024, 7, 1), QTime(23, 15, 5)));
    EXPECT_EQ(fromSummer, JXMakeTime(23, 15, 5));
    EXPECT_EQ(JXDateWithTime(winter, fromSummer).time(), QTime(23, 15, 5));
    EXPECT_EQ(JXDateWithTime(summer, fromSummer).time(), QTime(23, 15, 5));
    EXPECT_EQ(JXDateWithTime(winter, fromSummer).date(), winter.date());
    EXPECT_EQ(JXTimeFromDate(QDateTime(QDate(2024, 12, 1), QTime(6, 30))), JXMakeTime(6, 30, 0));

    // The next reset on the evening before the clocks go forward is at the same clock time the next day.
    const JXTime resetTime = JXMakeTime(22, 0, 0);
    const QDateTime beforeChange(QDate(2024, 3, 30), QTime(23, 0));
    const QDateTime next = JXNextDateFromTimeAfter(resetTime, beforeChange);
    EXPECT_EQ(next, QDateTime(QDate(2024, 3, 31), QTime(22, 0)));
    // From 23:00 to 22:00 is 23 hours on the clock, but the night skips the hour from 2:00 to
    // 3:00, so 22 really pass. Adding 24 hours to 22:00 on the 30th would give 23:00 instead.
    EXPECT_EQ(beforeChange.secsTo(next), 22 * 3600); // a day of 23 hours
    EXPECT_EQ(JXNextDateFromTimeAfter(resetTime, QDateTime(QDate(2024, 3, 30), QTime(21, 0))),
        QDateTime(QDate(2024, 3, 30), QTime(22, 0)));

    // A time the clock change skips moves forward.
    EXPECT_EQ(JXDateWithTime(QDateTime(QDate(2024, 3, 31), QTime(12, 0)), JXMakeTime(2, 30, 0)).time(), QTime(3, 30));
}

TEST(JXTime, NextDateIsTodayOrTomorrow)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime later = now.addSecs(3600);
    const QDateTime earlier = now.addSecs(-3600);
    // From 23:00 on, an hour later is already another day, and before 1:00 an hour earlier is; the
    // check concerned is then skipped. The hour also leaves room for the clock to move on before
    // JXNextDateFromTime looks at it.
    if (later.date() == now.date()) {
        // The expected time is rebuilt from hour, minute and second because the milliseconds of
        // now are lost in a JXTime.
        EXPECT_EQ(JXNextDateFromTime(JXTimeFromDate(later)),
            QDateTime(now.date(), QTime(later.time().hour(), later.time().minute(), later.time().second())));
    }
    if (earlier.date() == now.date()) {
        EXPECT_EQ(JXNextDateFromTime(JXTimeFromDate(earlier)).date(), now.date().addDays(1));
    }
    // An hour past 24 is accepted and runs on into the next day, counted as seconds from the start
    // of the given one.
    EXPECT_EQ(JXDateWithTime(now, JXMakeTime(25, 0, 0)), now.date().startOfDay().addSecs(25 * 3600));
}

TEST(JXRandom, RangesAndDegenerateCases)
{
    JXSeedRandomNumbersIfNecessary();
    // Degenerate calls draw nothing: the generator's sequence is unchanged.
    ::srandom(42);
    // The first number after this seed is noted and the seed set again. If a call below drew a
    // number, the last random() would return a later one of the sequence.
    const long expected = ::random();
    ::srandom(42);
    EXPECT_EQ(JXRandomInteger(5, 5), 5);
    EXPECT_EQ(JXRandomInteger(5, 3), 5);
    EXPECT_EQ(JXRandomIndexes(7, 7, 3), (platform::IndexSet {7}));
    EXPECT_EQ(::random(), expected);

    for (int i = 0; i < 200; ++i) {
        const qint64 value = JXRandomInteger(-3, 4);
        EXPECT_GE(value, -3);
        EXPECT_LE(value, 4);
        const double fraction = JXRandomFraction();
        EXPECT_GE(fraction, 0.0);
        EXPECT_LE(fraction, 1.0);
    }
    // 0 to 4 are five indexes with both ends included, so a request for nine is met with the five
    // there are.
    EXPECT_EQ(JXRandomIndexes(0, 4, 5), (platform::IndexSet {0, 1, 2, 3, 4}));
    EXPECT_EQ(JXRandomIndexes(0, 4, 9), (platform::IndexSet {0, 1, 2, 3, 4}));
    const platform::IndexSet three = JXRandomIndexes(0, 4, 3);
    EXPECT_EQ(three.count(), 3);
    for (qsizetype index : three)
        EXPECT_TRUE(index >= 0 && index <= 4);
    EXPECT_TRUE(JXRandomIndexes(0, 4, 0).isEmpty());
    EXPECT_TRUE(JXRandomIndexes(0, 4, -2).isEmpty());

    // The arguments are a first number and a count, not two bounds as above. The list is sorted
    // because its order is random; since a list keeps repeats, equality also shows that each
    // number came once.
    QList<qint64> numbers = JXRandomNumbersFromRange(10, 3);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (QList<qint64> {10, 11, 12}));
    EXPECT_TRUE(JXRandomNumbersFromRange(10, 0).isEmpty());
    EXPECT_EQ(JXRandomNumbersFromRange(10, 1), QList<qint64> {10});
}
