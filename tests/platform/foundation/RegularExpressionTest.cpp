// Regular expressions in the platform's syntax over UTF-16 text: the ranges are the QString's.
#include "platform/foundation/RegularExpression.h"

#include "support/RangePrinting.h"

#include <gtest/gtest.h>

using platform::Range;
using platform::RegularExpression;

TEST(RegularExpression, MatchesAsTheOptionsSay)
{
    struct Case {
        QString pattern;
        RegularExpression::Options options;
        QString text;
        QList<Range> matches;
    };
    const RegularExpression::Options lines = RegularExpression::AnchorsMatchLines;
    const QList<Case> cases {
        {QStringLiteral("cat"), 0, QStringLiteral("Cat cat CAT"), {Range(4, 3)}},
        {QStringLiteral("cat"), RegularExpression::CaseInsensitive, QStringLiteral("Cat cat CAT"),
            {Range(0, 3), Range(4, 3), Range(8, 3)}},
        // Anchors at every line only when asked.
        {QStringLiteral("^b"), 0, QStringLiteral("a\nb\nb"), {}},
        {QStringLiteral("^b"), lines, QStringLiteral("a\nb\nb"), {Range(2, 1), Range(4, 1)}},
        // Characters outside the basic plane count two, as in the QString.
        {QStringLiteral("y"), 0, QStringLiteral("\U0001F600y\U0001F600y"), {Range(2, 1), Range(5, 1)}},
        // Empty matches mark nothing.
        {QStringLiteral("x*"), 0, QStringLiteral("abxxc"), {Range(2, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern.toStdString());
        const RegularExpression expression(c.pattern, c.options);
        ASSERT_TRUE(expression.isValid()) << expression.errorMessage().toStdString();
        EXPECT_EQ(expression.matchesInString(c.text), c.matches);
    }
    // Within a range only.
    const RegularExpression word(QStringLiteral("\\bthe\\b"), RegularExpression::UseUnicodeWordBoundaries);
    // The range covers 1 to 13 and so cuts off the first "the". The letters "the" inside "other"
    // have no word boundary before them, which leaves the one at 10.
    EXPECT_EQ(word.matchesInString(QStringLiteral("the other the"), Range(1, 12)), QList<Range> {Range(10, 3)});
    // The range reaches past the three characters of the text; only its "e" lies in both, and
    // nothing matches.
    EXPECT_TRUE(word.matchesInString(QStringLiteral("the"), Range(2, 5)).isEmpty());
}

TEST(RegularExpression, APatternThatDoesNotCompileIsInvalidAndMatchesNothing)
{
    // An unclosed group, a character class running backwards and an empty pattern: the empty one
    // counts as invalid too, and does not match everywhere.
    for (const QString& pattern : {QStringLiteral("(open"), QStringLiteral("[z-a]"), QString()}) {
        const RegularExpression expression(pattern, 0);
        EXPECT_FALSE(expression.isValid()) << pattern.toStdString();
        EXPECT_FALSE(expression.errorMessage().isEmpty());
        // The text holds the first two patterns letter for letter, so a fallback to literal search
        // would show up as a match.
        EXPECT_TRUE(expression.matchesInString(QStringLiteral("(open [z-a]")).isEmpty());
    }
}

TEST(RegularExpression, RegionsAndTemplates)
{
    const RegularExpression caret(QStringLiteral("^cat"), RegularExpression::AnchorsMatchLines);
    const QString text = QStringLiteral("a cat\ncat");
    // Anchoring bounds make the range's start a line start; without them only real line starts count.
    EXPECT_EQ(caret.matchResultsInString(text, Range(2, 7)).size(), 2);
    const auto bounded = caret.matchResultsInString(
        text, Range(2, 7), RegularExpression::WithTransparentBounds | RegularExpression::WithoutAnchoringBounds);
    ASSERT_EQ(bounded.size(), 1);
    EXPECT_EQ(bounded.first().range(), Range(6, 3));
    // Transparent bounds let a word boundary see the letter before the range.
    const RegularExpression word(QStringLiteral("\\bat"), RegularExpression::UseUnicodeWordBoundaries);
    EXPECT_EQ(
        word.matchResultsInString(QStringLiteral("a at"), Range(2, 2), RegularExpression::WithTransparentBounds).size(),
        1);
    // The range is the "at" of the first "cat". The "c" at 2 lies outside it but is seen, so there
    // is no word boundary at 3.
    EXPECT_TRUE(word.matchResultsInString(text, Range(3, 2), RegularExpression::WithTransparentBounds).isEmpty());

    const RegularExpression swap(QStringLiteral("(\\w+) (\\w+)"), 0);
    const QString words = QStringLiteral("big dog");
    const auto match = swap.firstMatchInString(words);
    ASSERT_TRUE(match);
    // Range 0 is the whole match, and the two groups follow as 1 and 2.
    EXPECT_EQ(match->numberOfRanges(), 3);
    EXPECT_EQ(match->rangeAtIndex(2), Range(4, 3));
    EXPECT_EQ(swap.replacementStringForMatch(*match, words, 0, QStringLiteral("$2 $1")), QStringLiteral("dog big"));
    // An escaped dollar stays a plain character, and $0 is the whole match. The pattern has no
    // group 12, so $12 is read as group 1 followed by the digit 2: "big2".
    EXPECT_EQ(swap.replacementStringForMatch(*match, words, 0, QStringLiteral("\\$1=$0 $12")),
        QStringLiteral("$1=big dog big2"));
    // Empty matches are answered here, with their positions.
    const RegularExpression empty(QStringLiteral("x*"), 0);
    // The pattern matches the empty string at 0, at 1 and at the end, 2. matchesInString leaves
    // such matches out, so callers who need the positions must use this method.
    EXPECT_EQ(empty.matchResultsInString(QStringLiteral("ab")).size(), 3);
    // An invalid pattern yields no match object here, so the result has to be tested before it is
    // dereferenced.
    EXPECT_FALSE(RegularExpression(QStringLiteral("ca(t"), 0).firstMatchInString(text));
}
