#include "framework/foundation/JXStringRomanNumerals.h"

#include <gtest/gtest.h>

using namespace JXStringRomanNumerals;

TEST(JXStringRomanNumerals, NumbersAsNumeralsLettersAndSymbols)
{
    struct Case {
        qint64 number;
        const char* roman;
        const char* letters;
        QString chicago;
    };
    const QString dagger = QStringLiteral("\u2020");
    const QString section = QStringLiteral("\u00A7");
    const Case cases[] = {
        {-5, "", "", ""},
        {0, "", "", ""},
        {1, "i", "a", "*"},
        {2, "ii", "b", dagger},
        {3, "iii", "c", QStringLiteral("\u2021")},
        {4, "iv", "d", section},
        {5, "v", "e", "**"},
        {6, "vi", "f", dagger + dagger},
        {8, "viii", "h", section + section},
        {9, "ix", "i", "***"},
        {14, "xiv", "n", dagger + dagger + dagger + dagger},
        {26, "xxvi", "z", dagger.repeated(7)},
        {27, "xxvii", "aa", QStringLiteral("\u2021").repeated(7)},
        {28, "xxviii", "bb", section.repeated(7)},
        {52, "lii", "zz", section.repeated(13)},
        {53, "liii", "aaa", QString(u'*').repeated(14)},
        {1994, "mcmxciv", nullptr, {}},
        {3999, "mmmcmxcix", nullptr, {}},
        {4000, "mmmm", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(romanNumeralsFromInteger(c.number), QString::fromLatin1(c.roman));
        if (c.letters) {
            EXPECT_EQ(alphabeticNumberFromInteger(c.number), QString::fromLatin1(c.letters));
            EXPECT_EQ(chicagoFootnoteMarkerFromInteger(c.number), c.chicago);
        }
    }
}

TEST(JXStringRomanNumerals, ReadingNumerals)
{
    struct Case {
        const char* text;
        qint64 value;
    };
    const Case cases[] = {
        {"", 0},
        {"MCMXCIV", 1994},
        {"mcmxciv", 1994},
        {"xiv", 14},
        {"iiii", 4}, // not canonical, still read
        {"x7", 10}, // the digit is skipped
        {"hello", 100}, // only the two l count
        {"IM", 999}, // every smaller digit before a larger one is subtracted
        {"mmmm", 4000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(romanNumeralIntegerValue(QString::fromLatin1(c.text)), c.value) << c.text;

    for (qint64 n = 1; n <= 4000; ++n)
        ASSERT_EQ(romanNumeralIntegerValue(romanNumeralsFromInteger(n)), n);
}
