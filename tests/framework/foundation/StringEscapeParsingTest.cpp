/*
 * Checks searching, counting, bracket grouping, number reading and in-place replacing in text
 * where a backslash can escape what follows it. The rule behind the cases is parity: an odd run of
 * backslashes before a match escapes it, an even run is just escaped backslashes. The EP functions
 * only report ranges, counts or numbers, while the MSA functions edit the string passed to them.
 * Tables of cases drive the larger tests, and the input text is streamed into the failure message
 * so that a failing row can be found.
 */
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/foundation/JXMutableStringAdditions.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using platform::CharacterSet;
using platform::Range;
namespace EP = StringEscapeParsing;
namespace MSA = JXMutableStringAdditions;

TEST(StringEscapeParsing, UnescapedSearch)
{
    struct Case {
        QString text, target;
        unsigned options;
        Range expected;
    };
    // Ranges are {location, length}. In the backwards case the last bracket, at index 5, has a
    // backslash before it, so the search goes on to the one at index 2.
    const Case cases[] = {
        {QStringLiteral("a\\\\{b"), QStringLiteral("{"), 0, {3, 1}}, // two backslashes: an escaped backslash
        {QStringLiteral("a\\{b"), QStringLiteral("{"), 0, Range::notFound()},
        {QStringLiteral("{x"), QStringLiteral("{"), 0, {0, 1}}, // location 0 is never escaped
        {QStringLiteral("a\\{b{c"), QStringLiteral("{"), 0, {4, 1}},
        {QStringLiteral("{a{b\\{"), QStringLiteral("{"), platform::BackwardsSearch, {2, 1}},
        {QStringLiteral("\\\\\\{"), QStringLiteral("{"), 0, Range::notFound()}, // three backslashes
    };
    for (const Case& c : cases)
        EXPECT_EQ(EP::rangeOfUnescapedString_options(c.text, c.target, c.options), c.expected) << c.text.toStdString();

    const CharacterSet whitespace = CharacterSet::whitespace();
    // With a terminating set, a match counts only if a character of the set or the end of the text
    // follows it. Here "t" follows, so a longer word does not match its own prefix.
    EXPECT_EQ(
        EP::rangeOfUnescapedString_terminatingSet(QStringLiteral("\\pict x"), QStringLiteral("\\pic"), whitespace),
        Range::notFound());
    EXPECT_EQ(EP::rangeOfUnescapedString_terminatingSet(QStringLiteral("\\pic x"), QStringLiteral("\\pic"), whitespace),
        Range(0, 4));
    EXPECT_EQ(EP::rangeOfUnescapedString_terminatingSet(QStringLiteral("a \\pic"), QStringLiteral("\\pic"), whitespace),
        Range(2, 4));
    // An empty range finds nothing, although an unescaped bracket lies further on at index 2.
    EXPECT_EQ(EP::rangeOfUnescapedString_options_range(QStringLiteral("{a{"), QStringLiteral("{"), 0, {1, 0}),
        Range::notFound());

    // Brackets at 0 and 3 count, and the one at 2 is escaped.
    EXPECT_EQ(
        EP::occurrencesOfUnescapedString_options_range(QStringLiteral("}\\}}"), QStringLiteral("}"), 0, {0, 4}), 2);
    EXPECT_EQ(EP::occurrencesOfUnescapedString_options_range(
                  QStringLiteral("}}}}"), QStringLiteral("}"), platform::BackwardsSearch, {1, 2}),
        2);
}

TEST(StringEscapeParsing, CurlyBracketGroups)
{
    const QString text = QStringLiteral("{a{b}c}");
    EXPECT_EQ(EP::expandedRangeToIncludeCurlyBracketsAroundRange(text, {3, 1}), Range(2, 3)); // "{b}"
    // The group starts at the nearest opening bracket before the range, index 2, although that
    // bracket is already closed at index 4. Nesting is not balanced on the left, so the answer is
    // not the outer group.
    EXPECT_EQ(EP::expandedRangeToIncludeCurlyBracketsAroundRange(text, {5, 1}), Range(2, 5)); // "{b}c}"
    EXPECT_EQ(EP::expandedRangeToIncludeCurlyBracketsAroundRange(QStringLiteral("ab}"), {1, 1}), Range::notFound());
    // The escaped bracket at index 3 is passed over, and the group ends at index 5.
    EXPECT_EQ(EP::expandedRangeToIncludeCurlyBracketsAroundRange(QStringLiteral("{a\\}b}"), {1, 1}), Range(0, 6));
    // Closing brackets run out: the answer ends where the range ends.
    EXPECT_EQ(EP::expandedRangeToIncludeCurlyBracketsAroundRange(QStringLiteral("{{ab"), {2, 1}), Range(1, 2));
}

TEST(StringEscapeParsing, IntegerBehindAMarker)
{
    struct Case {
        QString text;
        qint64 expected;
    };
    const QString marker = QStringLiteral("\\picw");
    const Case cases[] = {
        {QStringLiteral("\\picw320 "), 320},
        {QStringLiteral("\\picw320"), 0}, // the digits reach the range's end
        {QStringLiteral("\\picw x"), 0},
        // The marker starts with a backslash: after one more backslash it is escaped, after two it is not.
        {QStringLiteral("\\\\picw5 \\picw7 "), 7},
        {QStringLiteral("\\\\\\picw5 \\picw7 "), 5},
        {QStringLiteral("\\picw99999999999999999999999 "), std::numeric_limits<qint64>::max()},
    };
    // The number must be followed by another character inside the range, hence the trailing spaces
    // in the table. No digits give 0, and a value too large for qint64 is held at the maximum
    // instead of wrapping.
    for (const Case& c : cases)
        EXPECT_EQ(EP::integerAtEndOfUnescapedString_options_range(c.text, marker, 0, {0, c.text.size()}), c.expected)
            << c.text.toStdString();
}

TEST(StringEscapeParsing, ReplacingUnescapedOccurrences)
{
    // count holds replacements only; an escape that is removed does not add to it. In the last row
    // the text changes and the count is still 0, which also shows that a target freed from its
    // escape is not replaced afterwards.
    struct Case {
        QString text, target, replacement;
        bool removeEscapes;
        QString expected;
        qsizetype count;
    };
    const Case cases[] = {
        {QStringLiteral("$x \\$x $x"), QStringLiteral("$x"), QStringLiteral("1"), false, QStringLiteral("1 \\$x 1"), 2},
        {QStringLiteral("$x \\$x $x"), QStringLiteral("$x"), QStringLiteral("1"), true, QStringLiteral("1 $x 1"), 2},
        {QStringLiteral("$x $x"), QStringLiteral("$x"), QStringLiteral("1"), false, QStringLiteral("1 1"), 2},
        // A longer replacement shifts the range's end; the escaped one near the end is kept.
        {QStringLiteral("$x $x \\$x $x"), QStringLiteral("$x"), QStringLiteral("LONGER"), false,
            QStringLiteral("LONGER LONGER \\$x LONGER"), 3},
        {QStringLiteral("$x $x \\$x $x"), QStringLiteral("$x"), QStringLiteral("LONGER"), true,
            QStringLiteral("LONGER LONGER $x LONGER"), 3},
        {QStringLiteral("\\$x"), QStringLiteral("$x"), QString(), true, QStringLiteral("$x"), 0},
    };
    for (const Case& c : cases) {
        // The call edits its argument, so each case works on a copy and c.text stays intact for
        // the messages.
        QString text = c.text;
        const qsizetype count = MSA::replaceUnescapedOccurrencesOfString_withString_options_range_removeEscapes(
            text, c.target, c.replacement, 0, {0, text.size()}, c.removeEscapes);
        EXPECT_EQ(text, c.expected) << c.text.toStdString();
        EXPECT_EQ(count, c.count) << c.text.toStdString();
    }

    // The range is measured in the text as passed in: {0, 5} covers the first two targets, and the
    // third starts at index 6 and stays.
    QString partial = QStringLiteral("$x $x $x");
    EXPECT_EQ(MSA::replaceUnescapedOccurrencesOfString_withString_options_range(
                  partial, QStringLiteral("$x"), QStringLiteral("9"), 0, {0, 5}),
        2);
    EXPECT_EQ(partial, QStringLiteral("9 9 $x"));

    QString backwards = QStringLiteral("aXa\\Xa");
    EXPECT_EQ(
        MSA::replaceUnescapedOccurrencesOfString_withString_options_range(backwards, QStringLiteral("x"),
            QStringLiteral("-"), platform::BackwardsSearch | platform::CaseInsensitiveSearch, {0, backwards.size()}),
        1);
    EXPECT_EQ(backwards, QStringLiteral("a-a\\Xa"));
    // The range starts at index 1, yet the backslash at index 0 still escapes the "x" behind it
    // and is removed too. Only the "X" at index 3 is replaced.
    QString backwardsRemoving = QStringLiteral("\\xaXa\\Xa");
    EXPECT_EQ(MSA::replaceUnescapedOccurrencesOfString_withString_options_range_removeEscapes(backwardsRemoving,
                  QStringLiteral("x"), QStringLiteral("-"), platform::BackwardsSearch | platform::CaseInsensitiveSearch,
                  {1, backwardsRemoving.size() - 1}, true),
        1);
    EXPECT_EQ(backwardsRemoving, QStringLiteral("xa-aXa"));
}

TEST(StringEscapeParsing, RemovingEscapes)
{
    // Ignoring case affects the matching only: "\N" loses its backslash and keeps its capital
    // letter.
    QString text = QStringLiteral("a\\N b\\n");
    MSA::removeEscapesForString_caseSensitive(text, QStringLiteral("n"), false);
    EXPECT_EQ(text, QStringLiteral("aN bn"));

    QString caseSensitive = QStringLiteral("a\\N b\\n");
    MSA::removeEscapesForString_caseSensitive(caseSensitive, QStringLiteral("n"), true);
    EXPECT_EQ(caseSensitive, QStringLiteral("a\\N bn"));

    // The second escape begins right where the first one ends, so removing one must not make the
    // scan skip the next.
    QString adjacent = QStringLiteral("\\$\\$");
    MSA::removeEscapesForString_caseSensitive(adjacent, QStringLiteral("$"), true);
    EXPECT_EQ(adjacent, QStringLiteral("$$"));
}
