/*
 * Checks a date formatter in both directions: writing a moment by style or by pattern, and reading
 * text back into a moment. Style and pattern share one state in the formatter, where the later
 * setter wins, so the order of the calls matters throughout. Locale and time zone are set
 * explicitly, which keeps the expected strings independent of the machine's settings.
 */
#include "platform/foundation/DateFormatter.h"

#include <gtest/gtest.h>

namespace dateformattertest {

// ICU writes a narrow no-break space before "AM"; compare with plain spaces.
QString plain(QString text)
{
    // The text is taken by value, so the replacement changes this copy and not the caller's
    // string.
    return text.replace(QChar(0x202F), u' ');
}

} // namespace dateformattertest

TEST(DateFormatter, StylesAndPatterns)
{
    using Style = platform::DateFormatter::Style;
    struct Case {
        Style date;
        Style time;
        // Null means that no pattern is set and the styles decide; an empty string is set as a
        // pattern and writes nothing.
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {Style::Short, Style::None, nullptr, "3/14/21"},
        {Style::Medium, Style::None, nullptr, "Mar 14, 2021"},
        {Style::Long, Style::None, nullptr, "March 14, 2021"},
        {Style::Full, Style::None, nullptr, "Sunday, March 14, 2021"},
        {Style::Short, Style::Short, nullptr, "3/14/21, 9:26 PM"},
        {Style::None, Style::Short, nullptr, "9:26 PM"},
        {Style::None, Style::None, nullptr, ""},
        {Style::Long, Style::None, "yyyy-MM-dd HH:mm", "2021-03-14 21:26"},
        {Style::None, Style::None, "", ""},
    };
    // The time has 53 seconds, yet the short style and the "HH:mm" pattern both write 21:26 or
    // 9:26 PM: they drop the seconds and do not round up to 27.
    const QDateTime date(QDate(2021, 3, 14), QTime(21, 26, 53), QTimeZone::utc());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        platform::DateFormatter formatter;
        formatter.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        formatter.setTimeZone(QTimeZone::utc());
        formatter.setDateStyle(c.date);
        formatter.setTimeStyle(c.time);
        // The pattern has to come after the styles, because setting a style discards it. In the
        // row with Style::Long, the other order would write "March 14, 2021".
        if (c.pattern)
            formatter.setDateFormat(QString::fromUtf8(c.pattern));
        EXPECT_EQ(dateformattertest::plain(formatter.stringFromDate(date)), QString::fromUtf8(c.expected));
    }
}

TEST(DateFormatter, ZoneStyleAfterPatternAndNullDates)
{
    platform::DateFormatter formatter;
    formatter.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    formatter.setDateFormat(QStringLiteral("HH:mm"));
    const QDateTime date(QDate(2021, 7, 1), QTime(12, 0), QTimeZone::utc());
    // The zone changes after the pattern was set and must take effect without setting the pattern
    // again. New York is four hours behind UTC in July, so 12:00 is written as 08:00.
    formatter.setTimeZone(QTimeZone("America/New_York"));
    EXPECT_EQ(formatter.stringFromDate(date), QStringLiteral("08:00"));
    formatter.setTimeZone(QTimeZone::utc());
    EXPECT_EQ(formatter.stringFromDate(date), QStringLiteral("12:00"));
    // A style replaces the pattern.
    formatter.setDateStyle(platform::DateFormatter::Style::Medium);
    EXPECT_EQ(formatter.stringFromDate(date), QStringLiteral("Jul 1, 2021"));
    // A null date gives empty text, even with a style in force.
    EXPECT_TRUE(formatter.stringFromDate(QDateTime()).isEmpty());
}

TEST(DateFormatter, ReadingTakesTheWholeTextInThePatternAndFillsTheRestFromTheDefaultDate)
{
    using Style = platform::DateFormatter::Style;
    platform::DateFormatter formatter;
    formatter.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    formatter.setTimeZone(QTimeZone::utc());
    formatter.setDateStyle(Style::Medium);
    formatter.setTimeStyle(Style::Short);
    // No seconds here: the short time style does not write them, so a moment with seconds would
    // not survive being written and read back.
    const QDateTime date(QDate(2021, 3, 14), QTime(21, 26), QTimeZone::utc());
    const QString written = formatter.stringFromDate(date);
    ASSERT_EQ(formatter.dateFromString(written), date);
    // A date-only pattern takes the time of day from the default date.
    formatter.setTimeStyle(Style::None);
    // Only the 8:30 of this date may show in the result; its year, month and day give way to those
    // that were read.
    formatter.setDefaultDate(QDateTime(QDate(2020, 1, 1), QTime(8, 30), QTimeZone::utc()));
    EXPECT_EQ(formatter.dateFromString(QStringLiteral("Mar 14, 2021")),
        QDateTime(QDate(2021, 3, 14), QTime(8, 30), QTimeZone::utc()));
    // Each text fails in its own way: a word, a valid date with text left over, nothing at all,
    // another locale's order, and a day that does not exist. Reading must give no date, neither a
    // partial one nor the default date.
    for (const char* unreadable : {"now", "Mar 14, 2021 and more", "", "14.03.2021", "Mar 41, 2021"})
        EXPECT_FALSE(formatter.dateFromString(QString::fromLatin1(unreadable))) << unreadable;
    // German dates in the German order.
    formatter.setLocale(QLocale(QLocale::German, QLocale::Germany));
    formatter.setDateStyle(Style::Short);
    // Only the day is compared, because the time of day still comes from the default date set
    // earlier. The two-digit year 21 is read as 2021.
    EXPECT_EQ(formatter.dateFromString(QStringLiteral("14.03.21"))->date(), QDate(2021, 3, 14));
}
