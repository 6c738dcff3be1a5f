/*
 * Checks the searching and comparing of strings, the character sets and the link detector. Ranges
 * count UTF-16 units of the text passed in, even when the search starts further on or treats
 * accented and plain letters alike. Most checks are tables or single calls; the last test instead
 * feeds each found range back into the next search, forwards and backwards, over a text of 20000
 * units.
 */
#include "platform/foundation/StringSearch.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/LinkDetector.h"

#include <gtest/gtest.h>

using platform::Range;

TEST(StringSearch, OptionsAndRanges)
{
    // The first word takes five units, 0 to 4, because its accent is a character of its own; the
    // second starts at 6 and the third at 11, each with four units.
    const QString decomposedCafe = QStringLiteral("cafe") + QChar(0x0301) + QStringLiteral(" CAFÉ café");
    struct Case {
        QString text, target;
        unsigned options;
        Range range;
        Range expected;
    };
    // AnchoredSearch accepts a match only at the start of the range, or, together with
    // BackwardsSearch, only at its end: "bc" at 4 ends at 6, where {0, 6} ends. An empty target is
    // never found. When diacritics are ignored, a match takes in the combining accent after its
    // last letter, hence {0, 5}; without that option the same word matches as {0, 4} and the
    // accent stays outside.
    const Case cases[] = {
        {QStringLiteral("abcabc"), QStringLiteral("bc"), 0, {0, 6}, {1, 2}},
        {QStringLiteral("abcabc"), QStringLiteral("bc"), platform::BackwardsSearch, {0, 6}, {4, 2}},
        {QStringLiteral("abcabc"), QStringLiteral("bc"), 0, {2, 4}, {4, 2}},
        {QStringLiteral("abcabc"), QStringLiteral("bc"), 0, {0, 2}, Range::notFound()}, // must fit the range
        {QStringLiteral("abcabc"), QStringLiteral("BC"), platform::CaseInsensitiveSearch, {0, 6}, {1, 2}},
        {QStringLiteral("abcabc"), QStringLiteral("bc"), platform::AnchoredSearch, {0, 6}, Range::notFound()},
        {QStringLiteral("abcabc"), QStringLiteral("ab"), platform::AnchoredSearch, {0, 6}, {0, 2}},
        {QStringLiteral("abcabc"), QStringLiteral("bc"), platform::AnchoredSearch | platform::BackwardsSearch, {0, 6},
            {4, 2}},
        {QStringLiteral("abc"), QString(), 0, {0, 3}, Range::notFound()},
        // Diacritics: precomposed and decomposed forms, and ranges in the original text.
        {decomposedCafe, QStringLiteral("café"), platform::DiacriticInsensitiveSearch, {0, decomposedCafe.size()},
            {0, 5}},
        {decomposedCafe, QStringLiteral("cafe"), platform::DiacriticInsensitiveSearch | platform::CaseInsensitiveSearch,
            {1, decomposedCafe.size() - 1}, {6, 4}},
        {decomposedCafe, QStringLiteral("cafe"), platform::DiacriticInsensitiveSearch | platform::BackwardsSearch,
            {0, decomposedCafe.size()}, {11, 4}},
        {decomposedCafe, QStringLiteral("cafe"), 0, {0, decomposedCafe.size()}, {0, 4}},
        {QStringLiteral("naïve"), QStringLiteral("ive"), platform::DiacriticInsensitiveSearch, {0, 5}, {2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::rangeOfString(c.text, c.target, c.options, c.range), c.expected)
            << c.text.toStdString() << " / " << c.target.toStdString() << " options " << c.options;
    }
}

TEST(StringSearch, NumericComparison)
{
    struct Case {
        QString a, b;
        unsigned options;
        int expected;
    };
    // NumericSearch compares a run of digits by its value, so 9 comes before 10 and 010 equals 10;
    // without it the character "9" is greater than "1". The results are compared exactly, so a
    // caller gets -1, 0 or 1 and not just a sign.
    const Case cases[] = {
        {QStringLiteral("Chapter 9"), QStringLiteral("Chapter 10"), platform::NumericSearch, -1},
        {QStringLiteral("Chapter 9"), QStringLiteral("Chapter 10"), 0, 1},
        {QStringLiteral("a010"), QStringLiteral("a10"), platform::NumericSearch, 0},
        {QStringLiteral("B2"), QStringLiteral("a10"), platform::NumericSearch | platform::CaseInsensitiveSearch, 1},
        {QStringLiteral("B2"), QStringLiteral("a10"), platform::NumericSearch, -1}, // upper case sorts first
        {QStringLiteral("x"), QStringLiteral("x1"), platform::NumericSearch, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::compareStrings(c.a, c.b, c.options), c.expected)
            << c.a.toStdString() << " " << c.b.toStdString();
}

TEST(CharacterSet, NamedAndCombinedSets)
{
    // The emoji is two units in the QString but one code point in the set, which is asked with a
    // char32_t.
    const platform::CharacterSet quotes = platform::CharacterSet::withCharacters(QStringLiteral("'\"😀"));
    EXPECT_TRUE(quotes.contains(U'\''));
    EXPECT_TRUE(quotes.contains(U'😀'));
    EXPECT_FALSE(quotes.contains(U'a'));
    EXPECT_TRUE(quotes.inverted().contains(U'a'));
    const auto digitsOrQuotes = quotes.united(platform::CharacterSet::decimalDigits());
    EXPECT_TRUE(digitsOrQuotes.contains(U'7'));
    EXPECT_TRUE(digitsOrQuotes.contains(U'"'));
    EXPECT_FALSE(platform::CharacterSet().contains(U' '));
}

TEST(LinkDetector, FindsLinksInText)
{
    const QString text
        = QStringLiteral("Mail jo@example.com or see (www.example.org/a), https://x.test/p?q=1. Also example.com!");
    const QList<platform::DetectedLink> links = platform::detectLinks(text);
    // The links come in the order of the text. The closing bracket, full stop and exclamation mark
    // after them belong to the sentence and not to the link.
    ASSERT_EQ(links.size(), 4);
    EXPECT_EQ(text.mid(links[0].range.location, links[0].range.length), QStringLiteral("jo@example.com"));
    EXPECT_EQ(links[0].url, QUrl(QStringLiteral("mailto:jo@example.com")));
    EXPECT_EQ(text.mid(links[1].range.location, links[1].range.length), QStringLiteral("www.example.org/a"));
    // Text without a scheme gets one in the URL, http here and mailto for the mail address, while
    // the range still covers just what was written.
    EXPECT_EQ(links[1].url, QUrl(QStringLiteral("http://www.example.org/a")));
    EXPECT_EQ(text.mid(links[2].range.location, links[2].range.length), QStringLiteral("https://x.test/p?q=1"));
    EXPECT_EQ(text.mid(links[3].range.location, links[3].range.length), QStringLiteral("example.com"));
    EXPECT_TRUE(platform::firstDetectedLink(QStringLiteral("nothing here")).range.isNotFound());
}

TEST(StringSearch, LocalizedStandardOrdering)
{
    EXPECT_LT(platform::localizedStandardCompare(QStringLiteral("File 9"), QStringLiteral("file 10")), 0);
    // "é" sorts with "e" and so before "f", although its code, U+00E9, is higher than that of any
    // ASCII letter.
    EXPECT_LT(platform::localizedStandardCompare(QStringLiteral("élan"), QStringLiteral("fable")), 0);
    EXPECT_EQ(platform::localizedStandardCompare(QStringLiteral("ABC"), QStringLiteral("abc")), 0);
    EXPECT_GT(platform::localizedStandardCompare(QStringLiteral("b"), QStringLiteral("A")), 0);
}

TEST(StringSearch, LongTextsAreSearchedAcrossWindowBoundaries)
{
    // Matches placed around the window boundaries, in precomposed and decomposed form.
    QString text(20000, u'x');
    const QString decomposed = QStringLiteral("cafe") + QChar(0x0301);
    const qsizetype places[] = {10, 4092, 4100, 8150, 12280, 19990};
    QList<platform::Range> expected;
    qsizetype shift = 0;
    for (qsizetype i = 0; i < qsizetype(std::size(places)); ++i) {
        const QString match = i % 2 ? decomposed : QStringLiteral("café");
        // As many units go out as come in, so the text stays 20000 long and the later places keep
        // their positions.
        text.replace(places[i] + shift, match.size(), match);
        expected.append({places[i] + shift, match.size()});
    }
    const unsigned options = platform::DiacriticInsensitiveSearch | platform::CaseInsensitiveSearch;
    QList<platform::Range> forward;
    for (qsizetype at = 0;;) {
        const platform::Range found
            = platform::rangeOfString(text, QStringLiteral("CAFE"), options, {at, text.size() - at});
        if (found.isNotFound())
            break;
        forward.append(found);
        // The next search starts behind the match. As a match is never empty here, the loop moves
        // on each time and ends with the first search that finds nothing.
        at = found.max();
    }
    EXPECT_EQ(forward, expected);
    QList<platform::Range> backward;
    for (qsizetype end = text.size();;) {
        const platform::Range found
            = platform::rangeOfString(text, QStringLiteral("cafe"), options | platform::BackwardsSearch, {0, end});
        if (found.isNotFound())
            break;
        // The matches arrive from last to first; prepending puts them in the order of the expected
        // list.
        backward.prepend(found);
        end = found.location;
    }
    EXPECT_EQ(backward, expected);
    // The last word ends at 19995, so the text closes with five "x", and the match must be the
    // final two, at 19998. Without a range the whole text is searched.
    EXPECT_EQ(platform::rangeOfString(
                  text, QStringLiteral("xx"), options | platform::AnchoredSearch | platform::BackwardsSearch),
        platform::Range(text.size() - 2, 2));
    EXPECT_EQ(platform::rangeOfString(text, QStringLiteral("cafe"), options | platform::AnchoredSearch, {10, 100}),
        platform::Range(10, 4));
}
