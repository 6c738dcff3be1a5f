/*
 * Checks the text forms that the JX value functions write and read for decimals, colours, URLs,
 * ranges, points, sizes, flags, integers and index lists. Most tests pass literal values to a
 * writer or reader and compare with literal text; several also feed written text back to the
 * reader. Damaged text is expected to give a fallback value, such as a zero range, an invalid
 * colour or an empty URL, rather than an error. The printf comparison instead gets its expected
 * text from a python3 process.
 */
#include "framework/foundation/JXXMLValues.h"

#include "support/ExternalTool.h"
#include "support/QtPrinters.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using platform::IndexSet;
using platform::Range;

namespace {

// Compares the fields separately, so a failure names the wrong one and prints the text it came
// from. The checks do not abort, so a table loop goes on to its next case.
void expectRange(Range actual, Range expected, const QString& text)
{
    EXPECT_EQ(actual.location, expected.location) << text.toStdString();
    EXPECT_EQ(actual.length, expected.length) << text.toStdString();
}

} // namespace

TEST(JXXMLValues, NumberText)
{
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        const char* text;
    };
    // Values are rounded to six decimals, then trailing zeros go, but one digit stays after the
    // point: 100 becomes 100.000000, then 100.0. A tiny negative value rounds to zero and keeps
    // its sign, so -1e-9 gives -0.0.
    const Case cases[] = {
        {2.5, "2.5"},
        {100, "100.0"},
        {-0.5, "-0.5"},
        {0.1234567, "0.123457"},
        {1e-9, "0.0"},
        {-1e-9, "-0.0"},
        {-0.0, "-0.0"},
        {1.0, "1.0"},
        {12.25, "12.25"},
        {infinity, "inf"},
        {-infinity, "-inf"},
        {1e20, "100000000000000000000.0"},
        {0.0000015, "0.000002"},
        {123.4560001, "123.456"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JXStringFromDouble(c.value), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(JXStringFromDouble(std::numeric_limits<double>::quiet_NaN()), u"nan"_qs);
    // Widened to double, 0.1f is about 0.10000000149; rounding to six decimals hides the
    // difference.
    EXPECT_EQ(JXStringFromFloat(0.1f), u"0.1"_qs);
    EXPECT_EQ(JXXMLStringValueFromFloat(2.5f), u"2.5"_qs);
    EXPECT_EQ(JXXMLStringValueFromDouble(3), u"3.0"_qs);
}

TEST(JXXMLValues, NumberTextAgreesWithPrintf)
{
    REQUIRE_TOOL("python3");
    // Python's "%f" is C's printf; the trimming is applied to its output as the form says.
    std::mt19937_64 random(7);
    // This draws the exponent, not the value, so tiny numbers that round to zero turn up as well
    // as ones with over twenty integer digits.
    std::uniform_real_distribution<double> magnitude(-12, 22);
    QStringList decimalValues;
    QStringList ours;
    for (int i = 0; i < 300; ++i) {
        // Odd steps are negative, and every third step is divided by three to give long fractions.
        const double value = (i % 2 ? -1 : 1) * std::pow(10.0, magnitude(random)) * (i % 3 ? 1.0 : 1.0 / 3);
        // Seventeen significant digits identify a double exactly, so Python formats the very value
        // given to JXStringFromDouble.
        decimalValues << QString::number(value, 'g', 17);
        ours << JXStringFromDouble(value);
    }
    const QString script = u"import sys\n"
                           "for line in sys.stdin.read().split():\n"
                           "    t = '%f' % float(line)\n"
                           "    head, dot, tail = t.partition('.')\n"
                           "    tail = tail.rstrip('0')\n"
                           "    print(head + '.' + (tail if tail else '0'))\n"_qs;
    const testtools::ToolResult result
        = testtools::runTool(u"python3"_qs, {u"-c"_qs, script}, decimalValues.join(u'\n').toUtf8());
    // Stops here if Python failed, showing its error output instead of a mismatch of 300 lines.
    ASSERT_EQ(result.exitCode, 0) << result.standardError.constData();
    // The last print ends in a newline; without SkipEmptyParts the split would yield an extra
    // empty entry.
    EXPECT_EQ(QString::fromUtf8(result.standardOutput).split(u'\n', Qt::SkipEmptyParts), ours);
}

TEST(JXXMLValues, Colors)
{
    EXPECT_EQ(JXXMLStringValueFromColor(QColor::fromRgbF(1, 0, 0)), u"1.0 0.0 0.0"_qs);
    // An invalid colour is written as empty text, not as black.
    EXPECT_EQ(JXXMLStringValueFromColor(QColor()), u""_qs);
    const QColor halfTransparent = QColor::fromRgbF(0.2f, 0.4f, 0.6f, 0.5f);
    const QString written = JXXMLStringValueFromColor(halfTransparent);
    EXPECT_EQ(written.split(u' ').size(), 3);
    const QColor reread = JXColorFromXMLStringValue(written);
    EXPECT_EQ(reread.rgba64(), QColor::fromRgbF(0.2f, 0.4f, 0.6f, 1.0f).rgba64()); // opaque, same components
    EXPECT_EQ(JXXMLStringValueFromColor(reread), written);
    // Only three parts separated by single spaces make a colour; a doubled space, a fourth part or
    // commas make the whole text invalid.
    for (const QString& bad : {u""_qs, u"1  0 0"_qs, u"1 0 0 1"_qs, u"1,0,0"_qs, u"1 0"_qs})
        EXPECT_FALSE(JXColorFromXMLStringValue(bad).isValid()) << bad.toStdString();
    // With the right number of parts, one that is no finite number counts as 0 and does not spoil
    // the colour.
    EXPECT_EQ(JXColorFromXMLStringValue(u"x 1 nan"_qs).rgba64(), QColor::fromRgbF(0, 1, 0).rgba64());
}

TEST(JXXMLValues, AColourKeepsTheTextItWasReadFromAndOthersTakeTheShortestText)
{
    // Each of these reads back to a colour whose components print otherwise ("0.96" as "0.960006").
    for (const QString& text : {u"0.96 0.52 0.27"_qs, u"0.123456 0.960784 0.3333"_qs, u"0.9100 1 0"_qs}) {
        const QColor color = JXColorFromXMLStringValue(text);
        ASSERT_TRUE(color.isValid()) << text.toStdString();
        // The number writer would turn "0.9100 1 0" into "0.91 1.0 0.0", so a match means the text
        // itself was remembered. The next check rebuilds the colour from its 16-bit channels
        // alone, so the text has to be found by colour value, not carried by one QColor object.
        EXPECT_EQ(JXXMLStringValueFromColor(color), text);
        // The same colour made anew (not read) is written with the same text.
        EXPECT_EQ(JXXMLStringValueFromColor(QColor::fromRgba64(color.rgba64())), text);
    }
    // A colour never read is written with the shortest number texts that read back to it.
    const QColor picked(245, 128, 3);
    // Red 245 is held as 245 * 257 = 62965 of 65535. Five decimals suffice, as 0.96078 * 65535
    // rounds to 62965, while 0.9608 would give 62966.
    const QString text = JXXMLStringValueFromColor(picked);
    EXPECT_EQ(text, u"0.96078 0.50196 0.01176"_qs);
    EXPECT_EQ(JXColorFromXMLStringValue(text).rgba64(), picked.rgba64());
    // A text the reader has to mend is not kept.
    EXPECT_EQ(JXXMLStringValueFromColor(JXColorFromXMLStringValue(u"1.5 0.25 -1"_qs)), u"1.0 0.25 0.0"_qs);
}

TEST(JXXMLValues, URLs)
{
    EXPECT_EQ(JXXMLStringValueFromURL(QUrl::fromLocalFile(u"/tmp/a b/ü.txt"_qs)), u"file:///tmp/a%20b/%C3%BC.txt"_qs);
    EXPECT_EQ(JXXMLStringValueFromURL(u"http://example.com/a b?q=ü"_qs), u"http://example.com/a%20b?q=%C3%BC"_qs);
    // The unclosed bracket makes the host invalid, and an invalid URL is written as empty text.
    EXPECT_EQ(JXXMLStringValueFromURL(u"http://[bad"_qs), u""_qs);
    EXPECT_EQ(JXXMLStringValueFromURL(QVariant(u"http://x.org"_qs)), u"http://x.org"_qs);
    EXPECT_EQ(JXXMLStringValueFromURL(QVariant(QUrl(u"http://x.org/p"_qs))), u"http://x.org/p"_qs);
    // QVariant could convert 42 to the string "42", which would parse as a relative URL. The empty
    // result holds the writer to variants that really contain a string or a URL.
    EXPECT_EQ(JXXMLStringValueFromURL(QVariant(42)), u""_qs);
    EXPECT_EQ(JXXMLStringValueFromURL(QUrl()), u""_qs);
    EXPECT_EQ(JXURLFromXMLStringValue(u"file:///tmp/a%20b"_qs).toLocalFile(), u"/tmp/a b"_qs);
    EXPECT_TRUE(JXURLFromXMLStringValue(u""_qs).isEmpty());
    // A space is tolerated in a path, as in the writer case above, but not in a host name.
    EXPECT_TRUE(JXURLFromXMLStringValue(u"http://x y"_qs).isEmpty());
}

TEST(JXXMLValues, RangesPointsSizes)
{
    EXPECT_EQ(JXXMLStringValueFromRange(Range(5, 3)), u"5,3"_qs);
    // A negative location or length makes the writer replace the whole range with 0,0. The reader
    // differs: "5,-3" below keeps location 5 and zeroes only the length.
    EXPECT_EQ(JXXMLStringValueFromRange(Range(-1, 3)), u"0,0"_qs);
    EXPECT_EQ(JXXMLStringValueFromRange(Range(1, -3)), u"0,0"_qs);
    EXPECT_EQ(JXXMLStringValueFromRange(Range::notFound()), u"9223372036854775807,0"_qs);
    struct Case {
        QString text;
        Range range;
    };
    // Exactly two comma-separated numbers are needed, so "1,2,3" is refused whole rather than cut
    // to its first two. Blanks around the numbers do no harm.
    const Case cases[] = {
        {u"5,3"_qs, Range(5, 3)},
        {u"5,-3"_qs, Range(5, 0)},
        {u"-1,5"_qs, Range(0, 0)},
        {u"1;2"_qs, Range(0, 0)},
        {u""_qs, Range(0, 0)},
        {u"1,2,3"_qs, Range(0, 0)},
        {u" 7 , 2"_qs, Range(7, 2)},
    };
    for (const Case& c : cases)
        expectRange(JXRangeFromXMLStringValue(c.text), c.range, c.text);

    EXPECT_EQ(JXXMLStringValueFromRangeArray({}), u"0,0"_qs);
    // A bad range is written as 0,0 in its place, so the ranges after it keep their positions.
    EXPECT_EQ(JXXMLStringValueFromRangeArray({Range(1, 2), Range(-1, 1), Range(3, 4)}), u"1,2;0,0;3,4"_qs);
    const QList<Range> none = JXRangeArrayFromXMLStringValue(JXXMLStringValueFromRangeArray({}));
    ASSERT_EQ(none.size(), 1); // one zero range, not an empty list
    expectRange(none[0], Range(0, 0), u"0,0"_qs);
    const QList<Range> two = JXRangeArrayFromXMLStringValue(u"1,2;3,4"_qs);
    ASSERT_EQ(two.size(), 2);
    expectRange(two[1], Range(3, 4), u"1,2;3,4"_qs);
    EXPECT_EQ(JXRangeArrayFromXMLStringValue(u""_qs).size(), 1);
    // Empty parts are zero ranges of their own.
    const QList<Range> gaps = JXRangeArrayFromXMLStringValue(u";4,5;;"_qs);
    // Three semicolons separate four parts, and trailing empty ones count too.
    ASSERT_EQ(gaps.size(), 4);
    expectRange(gaps[0], Range(0, 0), u";4,5;;"_qs);
    expectRange(gaps[1], Range(4, 5), u";4,5;;"_qs);
    expectRange(gaps[3], Range(0, 0), u";4,5;;"_qs);

    EXPECT_EQ(JXXMLStringValueFromPoint(QPointF(1.5, -2)), u"1.5,-2.0"_qs);
    EXPECT_EQ(JXPointFromXMLStringValue(u"1.5,-2.0"_qs), QPointF(1.5, -2));
    EXPECT_EQ(JXPointFromXMLStringValue(u"1,2,3"_qs), QPointF());
    EXPECT_EQ(JXXMLStringValueFromSize(QSizeF(612, 792)), u"612.0,792.0"_qs);
    EXPECT_EQ(JXSizeFromXMLStringValue(u"612.0,792.0"_qs), QSizeF(612, 792));
    // A default QSizeF is -1 by -1, so the expected zero size has to be spelled out.
    EXPECT_EQ(JXSizeFromXMLStringValue(u"612"_qs), QSizeF(0, 0));
}

TEST(JXXMLValues, FlagsAndIntegers)
{
    EXPECT_EQ(JXXMLStringValueFromBool(true), u"Yes"_qs);
    EXPECT_EQ(JXXMLStringValueFromBool(false), u"No"_qs);
    // Case as Unicode has it: the long s upper-cases to S.
    for (const QString& yes : {u"Yes"_qs, u"YES"_qs, u"yEs"_qs, u"ye\u017F"_qs})
        EXPECT_TRUE(JXBoolFromXMLStringValue(yes)) << yes.toStdString();
    // Only the whole word counts: blanks are not trimmed, an extra letter spoils it, and other
    // common words for true are false here.
    for (const QString& no : {u"No"_qs, u"1"_qs, u"true"_qs, u""_qs, QString(), u" yes"_qs, u"yes\u00E9"_qs})
        EXPECT_FALSE(JXBoolFromXMLStringValue(no)) << no.toStdString();

    EXPECT_EQ(JXXMLStringValueFromInteger(-42), u"-42"_qs);
    EXPECT_EQ(JXXMLStringValueFromUnsigned(std::numeric_limits<quint64>::max()), u"18446744073709551615"_qs);
    // Leading blanks are skipped and reading stops at the first character that is no digit.
    EXPECT_EQ(JXIntegerFromXMLStringValue(u" -42px"_qs), -42);
    EXPECT_EQ(JXIntegerFromXMLStringValue(u""_qs), 0);
    // Too large a number stops at the signed maximum instead of wrapping round.
    EXPECT_EQ(JXIntegerFromXMLStringValue(u"99999999999999999999"_qs), std::numeric_limits<qint64>::max());
    // Unsigned text is read by the signed rules and then converted: -1 becomes the largest
    // unsigned value, and text above the signed maximum stops at that maximum. Values in the upper
    // half of the unsigned range therefore do not survive writing and reading.
    EXPECT_EQ(JXUnsignedFromXMLStringValue(u"-1"_qs), std::numeric_limits<quint64>::max());
    EXPECT_EQ(JXUnsignedFromXMLStringValue(u"18446744073709551615"_qs), quint64(std::numeric_limits<qint64>::max()));
    EXPECT_EQ(JXFloatFromXMLStringValue(u"2.5"_qs), 2.5f);
    EXPECT_EQ(JXDoubleFromXMLStringValue(u"1e3"_qs), 1000.0);
    EXPECT_EQ(JXDoubleFromXMLStringValue(u""_qs), 0.0);
    EXPECT_EQ(JXDoubleFromXMLStringValue(JXStringFromDouble(std::numeric_limits<double>::infinity())),
        std::numeric_limits<double>::infinity());
}

TEST(JXXMLValues, IndexSets)
{
    struct WriteCase {
        IndexSet set;
        const char* text;
    };
    // Neighbouring indexes join into a first-last run, even when there are only two. Each text
    // must also read back to the same set.
    const WriteCase writes[] = {
        {{1, 2, 3, 5, 7, 8, 9}, "1-3, 5, 7-9"},
        {{1, 2}, "1-2"},
        {{4}, "4"},
        {{}, ""},
        {{0, Range::NotFound}, "0, 9223372036854775807"},
    };
    for (const WriteCase& c : writes) {
        EXPECT_EQ(JXXMLStringValueFromIndexes(c.set), QString::fromLatin1(c.text));
        EXPECT_EQ(JXIndexesFromXMLStringValue(QString::fromLatin1(c.text)), c.set) << c.text;
    }
    struct ReadCase {
        QString text;
        IndexSet set;
    };
    // Entries are separated by a comma and a space, so "1,2" is one entry whose number ends at the
    // comma. A missing number counts as 0: "-5" runs from 0 to 5, while "5-" runs backwards from 5
    // to 0 and gives nothing. The run 1-1000001 holds one index more than the million allowed, so
    // it is dropped whole and reading goes on with 4.
    const ReadCase reads[] = {
        {u"1,2"_qs, {1}},
        {u"3-1"_qs, {}},
        {u"-5"_qs, {0, 1, 2, 3, 4, 5}},
        {u"x"_qs, {0}},
        {u"2, 2, 1-2"_qs, {1, 2}},
        {u"5-"_qs, {}},
        // A damaged run is skipped, not walked.
        {u"0-9223372036854775806, 3"_qs, {3}},
        {u"1-1000001, 4"_qs, {4}},
    };
    for (const ReadCase& c : reads)
        EXPECT_EQ(JXIndexesFromXMLStringValue(c.text), c.set) << c.text.toStdString();
}

TEST(JXXMLValues, ArraysOfIndexes)
{
    // Unlike a set, an array keeps its order and its duplicates, so 1 stays behind 3-4.
    EXPECT_EQ(JXXMLStringValueFromArrayOfIndexes({3, 4, 1}), u"3-4, 1"_qs);
    EXPECT_EQ(JXXMLStringValueFromArrayOfIndexes({1, 1}), u"1, 1"_qs);
    // Entries that are not numbers are left out, even the string "2", and they also break a run: 1
    // and 2 around "x" are not joined as 1-2.
    EXPECT_EQ(JXXMLStringValueFromArrayOfIndexes({1, u"x"_qs, 2}), u"1, 2"_qs);
    EXPECT_EQ(JXXMLStringValueFromArrayOfIndexes({1, u"2"_qs, 3}), u"1, 3"_qs);
    EXPECT_EQ(JXXMLStringValueFromArrayOfIndexes({5, 6.0, 7, 9}), u"5-7, 9"_qs);
    // These two are neighbours, yet the not-found value is kept out of runs and written by itself.
    EXPECT_EQ(JXXMLStringValueFromArrayOfIndexes({qint64(Range::NotFound) - 1, qint64(Range::NotFound)}),
        u"9223372036854775806, 9223372036854775807"_qs);
    EXPECT_EQ(JXXMLStringValueFromArrayOfIndexes({}), u""_qs);
    EXPECT_EQ(JXArrayOfIndexesFromStringValue(u"3-4, 1, 1"_qs), QVariantList({3LL, 4LL, 1LL, 1LL}));
    EXPECT_EQ(JXArrayOfIndexesFromStringValue(u""_qs), QVariantList());

    // However damaged the text, no more than the bound is read.
    const QVariantList bounded = JXArrayOfIndexesFromStringValue(u"0-999999, 7, 0-9"_qs);
    EXPECT_EQ(bounded.size(), JXXMLMaximumIndexesRead);
    EXPECT_EQ(bounded.last().toLongLong(), 999999);
}
