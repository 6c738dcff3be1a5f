#include "platform/foundation/NumberFormatter.h"

#include <gtest/gtest.h>

TEST(NumberFormatter, GroupsByLocaleAndSpellsOut)
{
    using Style = platform::NumberFormatter::Style;
    struct Case {
        Style style;
        QLocale locale;
        qint64 number;
        QString expected;
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const Case cases[] = {
        {Style::Decimal, english, 0, QStringLiteral("0")},
        {Style::Decimal, english, 999, QStringLiteral("999")},
        {Style::Decimal, english, 1234, QStringLiteral("1,234")},
        {Style::Decimal, english, 1234567, QStringLiteral("1,234,567")},
        {Style::Decimal, english, -1249, QStringLiteral("-1,249")},
        {Style::Decimal, german, 1249, QStringLiteral("1.249")},
        {Style::Decimal, QLocale(QLocale::French, QLocale::France), 1249, QStringLiteral("1\u202F249")},
        {Style::SpellOut, english, 1234, QStringLiteral("one thousand two hundred thirty-four")},
        // ICU marks the joins of German compounds with soft hyphens.
        {Style::SpellOut, german, 21, QStringLiteral("ein\u00ADund\u00ADzwanzig")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        platform::NumberFormatter formatter(c.style);
        formatter.setLocale(c.locale);
        EXPECT_EQ(formatter.stringFromNumber(c.number), c.expected);
    }
    // A change of locale or style after a first use takes effect.
    platform::NumberFormatter formatter;
    formatter.setLocale(english);
    EXPECT_EQ(formatter.stringFromNumber(5000), QStringLiteral("5,000"));
    formatter.setLocale(german);
    EXPECT_EQ(formatter.stringFromNumber(5000), QStringLiteral("5.000"));
    formatter.setStyle(Style::SpellOut);
    EXPECT_EQ(formatter.stringFromNumber(3), QStringLiteral("drei"));
}
