/*
 * Checks how whole numbers are written, grouped in digits or spelled out in words, and that each
 * formatter keeps its own style and locale. A table covers single results, after which one
 * formatter is changed between uses. The last test runs the same sequence on two threads and
 * compares both with a list built without the formatter. The locales are given explicitly, so the
 * machine's own settings do not affect the outcome.
 */
#include "platform/foundation/NumberFormatter.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <thread>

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
    // 999 and 1234 lie either side of the first separator, and the minus sign does not count as a
    // digit. French groups with U+202F, a narrow no-break space, which looks like a plain space
    // but does not compare equal to one.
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
    // Only the style has changed since the last use, so the German locale must still apply.
    EXPECT_EQ(formatter.stringFromNumber(3), QStringLiteral("drei"));
}

TEST(NumberFormatter, FormattersInUseAtOnceKeepTheirOwnStyleOnEveryThread)
{
    using Style = platform::NumberFormatter::Style;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // Each thread writes its numbers in turn through formatters of both styles and locales, as the compile's
    // counters do while another thread lays a text out.
    const auto writeInTurn = [&] {
        platform::NumberFormatter decimal;
        decimal.setLocale(german);
        platform::NumberFormatter words(Style::SpellOut);
        words.setLocale(english);
        QStringList written;
        for (int round = 0; round < 200; ++round) {
            written << decimal.stringFromNumber(1000 + round) << words.stringFromNumber(round % 3 + 1);
            // This one is created and destroyed in each round while the other two live on. It
            // shares its style with decimal and its locale with words, so settings leaking from
            // either would change "2,000" or the next round's numbers.
            platform::NumberFormatter once;
            once.setLocale(english);
            written << once.stringFromNumber(2000);
        }
        return written;
    };
    QStringList expected;
    for (int round = 0; round < 200; ++round) {
        // The remainder is padded to three digits: round 7 gives "1.007", then "two" because 7 % 3
        // is 1, then "2,000".
        expected << QStringLiteral("1.%1").arg(round, 3, 10, QLatin1Char('0'))
                 << QStringList {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}.at(round % 3)
                 << QStringLiteral("2,000");
    }
    QStringList onWorker;
    std::thread worker([&] { onWorker = writeInTurn(); });
    // Runs before the join so that both threads can be formatting at the same time. The worker's
    // list is read only after the join.
    const QStringList onThisThread = writeInTurn();
    worker.join();
    EXPECT_EQ(onThisThread, expected);
    EXPECT_EQ(onWorker, expected);
}
