/*
 * Checks small helpers for text: whitespace and case, characters XML allows, identifiers,
 * escaping, counting, tag matching, paragraph breaks, word ranges and hexadecimal bytes. Inputs
 * mostly sit in tables beside their exact results, and several loops run more than one function
 * over the same row, with a column for each result. Ranges are a start and a length, not a start
 * and an end.
 */
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXDataHexAdditions.h"
#include "framework/foundation/JXStringPlainTextSyncing.h"
#include "framework/foundation/JXStringWordRange.h"
#include "platform/text/AttributedString.h"

#include "support/QtPrinters.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using platform::Range;
namespace SU = JXStringUtilities;

TEST(JXStringUtilities, WhitespaceAndCase)
{
    const QString text = QStringLiteral(" a\tb\nc\u2028d ");
    EXPECT_EQ(SU::stringByStrippingWhitespace(text), u"abcd"_qs);
    // The five are the blanks at both ends, the tab, the line feed and U+2028, so the Unicode line
    // separator counts as whitespace.
    EXPECT_EQ(SU::numberOfWhitespaceCharacters(text), 5);
    EXPECT_EQ(SU::lengthWithoutWhitespace(text), 4);
    // Start 1 and length 3 cover a, the tab and b.
    EXPECT_EQ(SU::numberOfWhitespaceCharactersInRange(text, Range(1, 3)), 1);
    EXPECT_EQ(SU::lengthWithoutWhitespaceForRange(text, Range(1, 3)), 2);
    EXPECT_EQ(SU::lengthWithoutWhitespaceForRange(text, Range(6, 100)), 1); // clipped to the text

    struct Case {
        QString text, singleSpaced;
        bool upper, lower;
    };
    // Only unbroken runs of blanks shrink, so the blanks on both sides of a tab stay. A text
    // without letters, such as "123" or the empty one, is neither upper nor lower case.
    const Case cases[] = {
        {u"a    b"_qs, u"a b"_qs, false, true},
        {u"a \t b"_qs, u"a \t b"_qs, false, true},
        {u"ABC1"_qs, u"ABC1"_qs, true, false},
        {u"123"_qs, u"123"_qs, false, false},
        {u"Abc"_qs, u"Abc"_qs, false, false},
        {u"abc"_qs, u"abc"_qs, false, true},
        {u"STRAẞE"_qs, u"STRAẞE"_qs, true, false}, // the capital sharp s is its own upper case
        {u"ß"_qs, u"ß"_qs, false, true}, // its upper-case form is "SS"
        {u""_qs, u""_qs, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SU::stringByRemovingMultipleSpaces(c.text), c.singleSpaced) << c.text.toStdString();
        EXPECT_EQ(SU::isUppercase(c.text), c.upper) << c.text.toStdString();
        EXPECT_EQ(SU::isLowercase(c.text), c.lower) << c.text.toStdString();
    }
}

TEST(JXStringUtilities, ValidXMLString)
{
    const QString emoji = QString::fromUtf16(u"\U0001F600");
    struct Case {
        QString text, valid;
    };
    // A surrogate pair is one valid character and stays, while half a pair is dropped. In the last
    // two rows look at the invalid character after abc: following 1001 deletions it cuts off def,
    // following 1000 it is merely the next deletion and def stays.
    const Case cases[] = {
        {u"plain"_qs, u"plain"_qs},
        {QString::fromUtf16(u"a\u0001b"), u"ab"_qs},
        {QString::fromUtf16(u"tab\tline\ncr\r") + emoji, QString::fromUtf16(u"tab\tline\ncr\r") + emoji},
        {QString(QChar(0xFFFE)) + QChar(0xFFFF) + u"x"_qs + QChar(0), u"x"_qs},
        {QString(1, QChar(0xD800)) + u"lone"_qs + QChar(0xDC00), u"lone"_qs},
        // After more than 1000 deletions the next invalid character cuts the rest.
        {QString(2000, QChar(1)) + u"abc"_qs, u""_qs},
        {QString(1001, QChar(1)) + u"abc"_qs + QChar(1) + u"def"_qs, u"abc"_qs},
        {QString(1000, QChar(1)) + u"abc"_qs + QChar(1) + u"def"_qs, u"abcdef"_qs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SU::validXMLString(c.text), c.valid) << SU::unicodeValue(c.text.left(12)).toStdString();
    // Built at run time so that it has a buffer of its own. Sharing that buffer with the result
    // shows that a text with nothing to remove comes back without its characters being copied.
    const QString clean = QString::number(12345) + u" unchanged"_qs;
    EXPECT_TRUE(SU::validXMLString(clean).isSharedWith(clean));
}

TEST(JXStringUtilities, IdentifiersEscapingAndNotation)
{
    QSet<QString> seen;
    // Random UUIDs: version 4, the RFC's variant.
    const QRegularExpression uuidForm(u"^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"_qs);
    for (int i = 0; i < 100; ++i) {
        const QString identifier = SU::uniqueString();
        EXPECT_TRUE(uuidForm.match(identifier).hasMatch()) << identifier.toStdString();
        seen.insert(identifier);
    }
    EXPECT_EQ(seen.size(), 100);

    // Letters beyond ASCII are escaped as their UTF-8 bytes, so ü becomes C3 BC. An escape already
    // there stays as it is: "%20" must not turn into "%2520".
    EXPECT_EQ(
        SU::percentEscapedURLString(u"http://x.org/a b/ü?q=1&r=%20#f"_qs), u"http://x.org/a%20b/%C3%BC?q=1&r=%20#f"_qs);
    EXPECT_EQ(SU::percentEscapedURLString(u"<\"{|}>\\^`"_qs), u"%3C%22%7B%7C%7D%3E%5C%5E%60"_qs);
    // Characters are removed without a replacement, so "2/3" closes up to "23".
    EXPECT_EQ(SU::stringByRemovingInvalidFilenameCharacters(u"Act 1: Part 2/3"_qs + QChar(0)), u"Act 1 Part 23"_qs);

    EXPECT_EQ(SU::unicodeValue(u""_qs), u"U+"_qs);
    EXPECT_EQ(SU::unicodeValue(u"A"_qs), u"U+0041"_qs);
    EXPECT_EQ(SU::unicodeValue(u"AB"_qs), u"U+00410042"_qs);
    // One prefix is followed by four digits for each UTF-16 unit, so the emoji shows its
    // surrogates d83d and de00 and not its code point.
    EXPECT_EQ(SU::unicodeValue(QString::fromUtf16(u"\U0001F600")), u"U+d83dde00"_qs);
}

TEST(JXStringUtilities, CountingAndTagMatching)
{
    const QString text = u"abcABCabcabc"_qs;
    EXPECT_EQ(SU::occurrencesOfString_options_range(text, u"abc"_qs, 0, Range(0, text.size())), 3);
    EXPECT_EQ(SU::occurrencesOfString_options_range(text, u"abc"_qs, platform::CaseInsensitiveSearch, Range(0, 12)), 4);
    EXPECT_EQ(SU::occurrencesOfString_options_range(text, u"abc"_qs, platform::BackwardsSearch, Range(0, 12)),
        SU::occurrencesOfString_options_range(text, u"abc"_qs, 0, Range(0, 12)));
    // The range covers indexes 1 to 8. The match at 0 starts before it and the one at 9 after it,
    // which leaves the one at 6.
    EXPECT_EQ(SU::occurrencesOfString_options_range(text, u"abc"_qs, 0, Range(1, 8)), 1);
    EXPECT_EQ(SU::occurrencesOfString_options_range(u"aaaa"_qs, u"aa"_qs, 0, Range(0, 4)), 2); // not overlapping

    const QString nested = u"<b>x<b>y</b>z</b>"_qs;
    struct Case {
        QString text;
        Range open;
        Range expected;
    };
    // Inner pairs are passed over: for the opening tag at 0 the pair at 4 and 8 is skipped and the
    // closing tag at 13 is the answer. Without that last tag the outer one has no partner, and the
    // inner closing tag must not be given instead. A range that does not lie on an opening tag
    // finds nothing.
    const Case cases[] = {
        {nested, Range(0, 3), Range(13, 4)},
        {nested, Range(4, 3), Range(8, 4)},
        {u"<b>x<b>y</b>z"_qs, Range(0, 3), Range::notFound()},
        {nested, Range(1, 3), Range::notFound()},
        {nested, Range(0, 0), Range::notFound()},
    };
    for (const Case& c : cases) {
        const Range found = SU::rangeOfClosingTag_forOpeningTag_openTagRange(c.text, u"</b>"_qs, u"<b>"_qs, c.open);
        EXPECT_EQ(found.location, c.expected.location) << c.text.toStdString();
        EXPECT_EQ(found.length, c.expected.length) << c.text.toStdString();
    }
}

TEST(JXStringPlainTextSyncing, ParagraphJoinsAndXMLText)
{
    namespace PT = JXStringPlainTextSyncing;
    struct Case {
        QString text, single, spaces, blank;
    };
    // A carriage return with its line feed is one break, and so is U+2029. Empty paragraphs
    // vanish, at the ends too, but one made of blanks is kept: joined with spaces, its own two and
    // one on each side make four between a and b.
    const Case cases[] = {
        {u"a\n\n\nb"_qs, u"a\nb"_qs, u"a b"_qs, u"a\n\nb"_qs},
        {u""_qs, u""_qs, u""_qs, u""_qs},
        {u"\r\na\r\n  \u2029b\n"_qs, u"a\n  \nb"_qs, u"a    b"_qs, u"a\n\n  \n\nb"_qs},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PT::stringByRemovingExtraNewlines(c.text), c.single);
        EXPECT_EQ(PT::stringByReplacingNewlinesWithSpaces(c.text), c.spaces);
        EXPECT_EQ(PT::stringByInsertingExtraNewlines(c.text), c.blank);
    }
    EXPECT_EQ(PT::xmlFriendlyString(u"Tom & Jerry <1"_qs), u"Tom &amp; Jerry &lt;1"_qs);
    // U+0001 is dropped and not escaped, because XML 1.0 has no way to write it.
    EXPECT_EQ(PT::xmlFriendlyString(QString::fromUtf16(u"a\u0001>b")), u"a&gt;b"_qs);
    EXPECT_EQ(PT::xmlFriendlyString(u""_qs), u""_qs);
}

TEST(JXStringWordRange, WideningRanges)
{
    struct Case {
        QString text;
        Range range, words, toWhitespace;
    };
    // A range grows at both ends to whole words: "llo w" touches two words and becomes all eleven
    // characters. An empty range inside a word takes that word.
    const Case cases[] = {
        {u"hello world"_qs, Range(2, 3), Range(0, 5), Range(0, 5)},
        {u"hello world"_qs, Range(2, 5), Range(0, 11), Range(0, 11)},
        {u"one two three"_qs, Range(8, 1), Range(8, 5), Range(8, 5)},
        {u"one two three"_qs, Range(5, 0), Range(4, 3), Range(4, 3)},
        {u"one two"_qs, Range(7, 0), Range(7, 0), Range(7, 0)}, // at the end: unchanged
        {u""_qs, Range(0, 0), Range(0, 0), Range(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.range.location));
        const Range words = JXStringWordRange::wordRangeForRange(c.text, c.range);
        EXPECT_EQ(words.location, c.words.location);
        EXPECT_EQ(words.length, c.words.length);
        // The variant for attributed text must agree with the plain one; its length alone is
        // compared here.
        EXPECT_EQ(JXAttributedStringWordRange::wordRangeForRange(platform::AttributedString(c.text), c.range).length,
            c.words.length);
        const Range spaced = JXStringWordRange::rangeUpToSurroundingWhitespaceForRange(c.text, c.range);
        EXPECT_EQ(spaced.location, c.toWhitespace.location);
        EXPECT_EQ(spaced.length, c.toWhitespace.length);
    }
}

TEST(JXDataHexAdditions, BothWays)
{
    EXPECT_EQ(JXDataHexAdditions::hexadecimalRepresentation(QByteArray("\x0A\xFF", 2)), u"0aff"_qs);
    EXPECT_EQ(JXDataHexAdditions::hexadecimalRepresentation(QByteArray()), u""_qs);
    struct Case {
        QString text;
        std::optional<QByteArray> bytes;
    };
    // Whitespace is skipped even between the two digits of a byte. An odd number of digits, a
    // foreign character or no digits at all gives no value, so empty data does not survive the way
    // to text and back.
    const Case cases[] = {
        {u"0A FF"_qs, QByteArray("\x0A\xFF", 2)},
        {u"0a\n\tf f"_qs, QByteArray("\x0A\xFF", 2)},
        {u"0AF"_qs, std::nullopt},
        {u"0G"_qs, std::nullopt},
        {u""_qs, std::nullopt},
        {u"  "_qs, std::nullopt},
        {u"0é"_qs, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JXDataHexAdditions::dataWithHexadecimalRepresentation(c.text), c.bytes) << c.text.toStdString();
    // Holds each byte value once, so that zero and the values from 128 up, negative where char is
    // signed, pass through both directions.
    const QByteArray all = [] {
        QByteArray bytes;
        for (int i = 0; i < 256; ++i)
            bytes.append(char(i));
        return bytes;
    }();
    EXPECT_EQ(
        JXDataHexAdditions::dataWithHexadecimalRepresentation(JXDataHexAdditions::hexadecimalRepresentation(all)), all);
}
