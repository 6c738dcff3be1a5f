#include "platform/foundation/DateFormatter.h"

#include <gtest/gtest.h>

namespace dateformattertest {

// ICU writes a narrow no-break space before "AM"; compare with plain spaces.
QString plain(QString text)
{
    return text.replace(QChar(0x202F), u' ');
}

} // namespace dateformattertest

TEST(DateFormatter, StylesAndPatterns)
{
    using Style = platform::DateFormatter::Style;
    struct Case {
        Style date;
        Style time;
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
    const QDateTime date(QDate(2021, 3, 14), QTime(21, 26, 53), QTimeZone::utc());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        platform::DateFormatter formatter;
        formatter.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        formatter.setTimeZone(QTimeZone::utc());
        formatter.setDateStyle(c.date);
        formatter.setTimeStyle(c.time);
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
    formatter.setTimeZone(QTimeZone("America/New_York"));
    EXPECT_EQ(formatter.stringFromDate(date), QStringLiteral("08:00"));
    formatter.setTimeZone(QTimeZone::utc());
    EXPECT_EQ(formatter.stringFromDate(date), QStringLiteral("12:00"));
    // A style replaces the pattern.
    formatter.setDateStyle(platform::DateFormatter::Style::Medium);
    EXPECT_EQ(formatter.stringFromDate(date), QStringLiteral("Jul 1, 2021"));
    EXPECT_TRUE(formatter.stringFromDate(QDateTime()).isEmpty());
}
