// Footnote numbers in the six formats.
#include "framework/conversion/JXStringFootnoteNumbers.h"

#include <gtest/gtest.h>

namespace {

TEST(FootnoteNumberFormats, EachStyleWritesItsNumbers)
{
    struct Case {
        qint64 number;
        // 0 is arabic, 1 and 2 are small and capital letters, 3 and 4 small and capital roman
        // numerals, and 5 the symbols.
        quint64 style;
        QString expected;
    };
    const QString asterisk = QStringLiteral("*");
    const QString dagger = QStringLiteral("\u2020");
    const QString doubleDagger = QStringLiteral("\u2021");
    const QString section = QStringLiteral("\u00A7");
    // Letters repeat instead of counting on as in spreadsheet columns: 28 has the letter index 27
    // % 26 = 1 and the length 27 / 26 + 1 = 2, which gives bb and not ab. The four symbols work
    // the same way, so 12 has the index 11 % 4 = 3 and the length 11 / 4 + 1 = 3, three section
    // signs. Roman numerals have no sign above M, so 4000 simply repeats it.
    const Case cases[] = {
        // Arabic keeps 0 and the minus sign.
        {0, 0, QStringLiteral("0")},
        {-3, 0, QStringLiteral("-3")},
        {1994, 0, QStringLiteral("1994")},
        // Letters, roman numerals and symbols are empty below 1.
        {0, 1, QString()},
        {-2, 2, QString()},
        {0, 3, QString()},
        {-1, 4, QString()},
        {0, 5, QString()},
        {1, 1, QStringLiteral("a")},
        {26, 1, QStringLiteral("z")},
        {27, 1, QStringLiteral("aa")},
        {28, 1, QStringLiteral("bb")},
        {53, 1, QStringLiteral("aaa")},
        {27, 2, QStringLiteral("AA")},
        {9, 3, QStringLiteral("ix")},
        {1994, 4, QStringLiteral("MCMXCIV")},
        {4000, 3, QStringLiteral("mmmm")},
        {1, 5, asterisk},
        {3, 5, doubleDagger},
        {4, 5, section},
        {5, 5, asterisk + asterisk},
        {6, 5, dagger + dagger},
        {12, 5, section + section + section},
        // Every other style, a negative one too (compared unsigned), is arabic.
        {12, 6, QStringLiteral("12")},
        {12, 99, QStringLiteral("12")},
        {12, quint64(-1), QStringLiteral("12")},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(
            JXStringAttributedStringAdditions::stringFromInteger_footnoteStyle(test.number, test.style), test.expected)
            << "number " << test.number << " style " << test.style;
    }
}

} // namespace
