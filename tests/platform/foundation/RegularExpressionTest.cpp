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
    EXPECT_EQ(word.matchesInString(QStringLiteral("the other the"), Range(1, 12)), QList<Range> {Range(10, 3)});
    EXPECT_TRUE(word.matchesInString(QStringLiteral("the"), Range(2, 5)).isEmpty());
}

TEST(RegularExpression, APatternThatDoesNotCompileIsInvalidAndMatchesNothing)
{
    for (const QString& pattern : {QStringLiteral("(open"), QStringLiteral("[z-a]"), QString()}) {
        const RegularExpression expression(pattern, 0);
        EXPECT_FALSE(expression.isValid()) << pattern.toStdString();
        EXPECT_FALSE(expression.errorMessage().isEmpty());
        EXPECT_TRUE(expression.matchesInString(QStringLiteral("(open [z-a]")).isEmpty());
    }
}
