// Date expressions of project search: recognition, the prepared search date and matching.
#include "framework/find/JXDateSearch.h"

#include "support/TimeZoneScope.h"

#include <gtest/gtest.h>

// A row with type 0 is an expression that must not be recognised. The near misses show the limits:
// a year needs four digits, a day count needs its unit letter, and dots do not separate a date.
TEST(DateSearch, RecognisesTheExpressionTypes)
{
    struct Case {
        const char* expression;
        int type;
    };
    const Case cases[] = {{"2024-03-07", 1}, {"2024/03/07", 1}, {"2024-03/07", 1}, {"2024.03.07", 0}, {"24-03-07", 0},
        {"2024", 2}, {"12345", 0}, {">2024", 3}, {"> 2024", 3}, {"<2024", 4}, {">2024-03-07", 5}, {"<2024-03-07", 6},
        {"3d", 7}, {" 3d", 7}, {"3D", 7}, {"> 3d", 7}, {">3", 0}, {"3dd", 0}, {"2w", 8}, {"6m", 9}, {"1y", 10},
        {"<3d", 11}, {"<2w", 12}, {"<6m", 13}, {"<1Y", 14}, {"", 0}, {"cat", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        // Both outputs start out filled, so that a rejected expression is seen to clear them. With
        // an empty map and an invalid date, the checks for type 0 would also pass if the call
        // never touched them.
        QVariantMap information {{QStringLiteral("stale"), 1}};
        QDateTime date = QDateTime::currentDateTime();
        EXPECT_EQ(JXDateSearchTypeForString(QString::fromUtf8(c.expression)), c.type);
        EXPECT_EQ(JXDateSearchTypeForString(QString::fromUtf8(c.expression), &information, &date), c.type);
        if (c.type == 0) {
            EXPECT_TRUE(information.isEmpty());
            EXPECT_FALSE(date.isValid());
        }
    }
}

TEST(DateSearch, PreparesInformationAndSearchDates)
{
    // A QDateTime made from a date and a time is local time, so the zone is set before now and the
    // expected dates are built.
    TimeZoneScope zone("UTC");
    // The afternoon time matters: relative dates are counted from the day and start at midnight,
    // so three days back is 12 June 00:00 and not 14:30.
    const QDateTime now(QDate(2024, 6, 15), QTime(14, 30));
    QVariantMap information;
    QDateTime date;
    EXPECT_EQ(JXDateSearchTypeForString(QStringLiteral("> 2024-03-07"), &information, &date, now), 5);
    EXPECT_EQ(information.value(JXDateSearchYearKey).toInt(), 2024);
    EXPECT_EQ(information.value(JXDateSearchMonthKey).toInt(), 3);
    EXPECT_EQ(information.value(JXDateSearchDayKey).toInt(), 7);
    EXPECT_EQ(date, QDateTime(QDate(2024, 3, 7), QTime(0, 0)));
    EXPECT_EQ(JXDateSearchTypeForString(QStringLiteral("> 3d"), &information, &date, now), 7);
    EXPECT_EQ(information.value(JXDateSearchTimeAgoKey).toInt(), 3);
    EXPECT_EQ(date, QDateTime(QDate(2024, 6, 12), QTime(0, 0)));
    // Six months back from June crosses the year boundary, to December 2023.
    EXPECT_EQ(JXDateSearchTypeForString(QStringLiteral("<6m"), &information, &date, now), 13);
    EXPECT_EQ(date, QDateTime(QDate(2023, 12, 15), QTime(0, 0)));
    EXPECT_EQ(JXDateSearchTypeForString(QStringLiteral("1y"), &information, &date, now), 10);
    EXPECT_EQ(date, QDateTime(QDate(2023, 6, 15), QTime(0, 0)));
    // The date still holds the valid result of "1y" here, so this also checks that a plain year
    // resets it.
    EXPECT_EQ(JXDateSearchTypeForString(QStringLiteral("2024"), &information, &date, now), 2);
    EXPECT_FALSE(date.isValid());
}

TEST(DateSearch, MatchesItemDates)
{
    TimeZoneScope zone("UTC");
    const QDateTime now(QDate(2024, 6, 15), QTime(14, 30));
    // Prepares the expression against the fixed now and hands the result straight to the matcher,
    // so each check covers both steps together.
    const auto matches
        = [&](const char* expression, const QDateTime& item, const QVariantMap* itemInformation = nullptr) {
              QVariantMap information;
              QDateTime date;
              const int type = JXDateSearchTypeForString(QString::fromUtf8(expression), &information, &date, now);
              return JXDateSearchMatch(type, information, date, itemInformation, item);
          };
    const QDateTime tenDaysAgo = now.addDays(-10);
    const QDateTime twentyDaysAgo = now.addDays(-20);
    // Two weeks before 15 June is 1 June. Ten days ago is 5 June, inside the span; twenty days ago
    // is 26 May, before it.
    EXPECT_TRUE(matches("2w", tenDaysAgo));
    EXPECT_FALSE(matches("2w", twentyDaysAgo));
    EXPECT_FALSE(matches("<2w", tenDaysAgo));
    EXPECT_TRUE(matches("<2w", twentyDaysAgo));
    // The first moment of the day belongs to the span, the last minute of the day before does not.
    EXPECT_TRUE(matches("0d", QDateTime(QDate(2024, 6, 15), QTime(0, 0))));
    EXPECT_FALSE(matches("0d", QDateTime(QDate(2024, 6, 14), QTime(23, 59))));
    EXPECT_TRUE(matches("2024-06-15", now));
    EXPECT_FALSE(matches("2024-06-14", now));
    // With ">" the named year itself counts, with "<" it does not: an item of 2024 matches ">2024"
    // and "<2025" but not "<2024".
    EXPECT_TRUE(matches(">2024", now));
    EXPECT_FALSE(matches("<2024", now));
    EXPECT_TRUE(matches("<2025", now));
    EXPECT_TRUE(matches(">2024-06-15", QDateTime(QDate(2024, 6, 15), QTime(0, 0))));
    EXPECT_FALSE(matches("<2024-06-15", QDateTime(QDate(2024, 6, 15), QTime(0, 0))));
    // Impossible months or days match nothing, whatever the type.
    for (const char* impossible : {"2024-13-01", ">2024-13-01", "<2024-13-01", "<2024-02-00", ">2024-02-30"}) {
        SCOPED_TRACE(impossible);
        EXPECT_FALSE(matches(impossible, now));
        // The early item would match a "<" expression if the bad month were ignored or rolled over
        // into the next year.
        EXPECT_FALSE(matches(impossible, QDateTime(QDate(1990, 1, 1), QTime(0, 0))));
    }
    // The item's own components win over its date; without Day all three come from the date.
    const QVariantMap march {{JXDateSearchYearKey, 2024}, {JXDateSearchMonthKey, 3}, {JXDateSearchDayKey, 7}};
    // The item's date is 15 June, so only the map can make 7 March match.
    EXPECT_TRUE(matches("2024-03-07", now, &march));
    const QVariantMap noDay {{JXDateSearchYearKey, 2024}, {JXDateSearchMonthKey, 3}};
    EXPECT_FALSE(matches("2024-03-07", now, &noDay));
    EXPECT_TRUE(matches("2024-06-15", now, &noDay));
    // Type 0 matches nothing, even when the search date and the item's date are equal.
    EXPECT_FALSE(JXDateSearchMatch(0, {}, now, nullptr, now));
}

TEST(DateSearch, DaysAreCalendarDaysAcrossClockChanges)
{
    TimeZoneScope zone("Europe/Berlin");
    // Summer time began in the night to 31 March 2024: that day had 23 hours.
    const QDateTime now(QDate(2024, 4, 1), QTime(10, 0));
    QVariantMap information;
    QDateTime date;
    // Taking 24 hours from midnight of 1 April would land on 30 March at 23:00, so the step back
    // has to be made in calendar days.
    ASSERT_EQ(JXDateSearchTypeForString(QStringLiteral("1d"), &information, &date, now), 7);
    EXPECT_EQ(date, QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
    EXPECT_EQ(date.time(), QTime(0, 0));
    EXPECT_EQ(date.date(), QDate(2024, 3, 31));
}
