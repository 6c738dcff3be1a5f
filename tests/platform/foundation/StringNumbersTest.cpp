/*
 * Checks how text is read as a number: leading white space is skipped, the longest numeric
 * beginning counts, the rest is ignored, and text without a number gives 0. Integers that are too
 * large stop at the limits of qint64, while doubles go to infinity or to 0.
 */
#include "platform/foundation/StringNumbers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(StringNumbers, IntegersAsThePlatformReadsThem)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();
    struct Case {
        const char* text;
        qint64 value;
    };
    // A sign must touch its digits, so "- 5" is 0. Leading zeros do not mean octal, and an integer
    // ends before an exponent: "1e3" is 1.
    const Case cases[] = {
        {"42", 42},
        {"  \t\n-42abc", -42},
        {"+7", 7},
        {"", 0},
        {"abc", 0},
        {"- 5", 0},
        {"3.9", 3},
        {"9223372036854775807", largest},
        {"9223372036854775808", largest},
        {"99999999999999999999999", largest},
        {"-9223372036854775808", smallest},
        {"-99999999999999999999", smallest},
        {"0012", 12},
        {"1e3", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::longLongValue(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(StringNumbers, DoublesAsThePlatformReadsThem)
{
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        double value;
    };
    // An exponent without digits is dropped, so "1e" is 1.
    const Case cases[] = {
        {"2.5", 2.5},
        {" -1.5e3xyz", -1500},
        {".5", 0.5},
        {"5.", 5},
        {"1e", 1},
        {"1e+2", 100},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"inf", infinity},
        {"-inf", -infinity},
        {"1e400", infinity},
        {"-1e400", -infinity},
        {"1e-400", 0},
        {"0.1", 0.1},
        {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::doubleValue(QString::fromLatin1(c.text)), c.value) << c.text;
    // NaN is unequal even to itself, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(platform::doubleValue(u"nan")));
    // The value is 1e-401, far below the smallest double.
    EXPECT_EQ(platform::doubleValue(QString(QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1"))), 0.0);
    EXPECT_EQ(platform::doubleValue(QString(QStringLiteral("1") + QString(400, u'0'))), infinity);
    EXPECT_EQ(platform::floatValue(u"0.1"), 0.1f);
}
