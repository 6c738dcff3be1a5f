/*
 * Checks that Markdown emphasis in a range becomes font and underline attributes while the
 * underscores inside <$...> placeholders stay as typed. The same text is converted twice, since
 * one flag decides whether _u_ turns into an underline or into italics. A last part converts text
 * without placeholders.
 */
#include "app/compileformats/PLMCompileDraftHelperMultiMarkdownToRichText.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"

#include <QFont>
#include <gtest/gtest.h>

using platform::MutableAttributedString;
namespace Emphasis = PLMCompileDraftHelperMultiMarkdownToRichText;

TEST(MultiMarkdownEmphasis, PlaceholdersKeepTheirUnderscores)
{
    const QString typed = QStringLiteral("Ch <$title_no_spaces>: *a* _u_ by <$Template_FirstName>");
    struct Case {
        bool underlines;
        bool uUnderlined;
    };
    for (const Case c : {Case {true, true}, Case {false, false}}) {
        // The brackets lie outside the converted range, which starts at 1, and show that the text
        // around it is left alone.
        MutableAttributedString text(QStringLiteral("[") + typed + QStringLiteral("]"));
        Emphasis::convertMultiMarkdownToRichTextIgnoringVariablesInText_range_convertUnderscoresToUnderlines(
            text, {1, typed.length()}, c.underlines);
        ASSERT_EQ(text.string(), QStringLiteral("[Ch <$title_no_spaces>: a u by <$Template_FirstName>]"))
            << c.underlines;
        // The search starts at 20 to pass the "a" of "spaces" at 17. It finds the converted "a" at
        // 24, which puts "u" at 26.
        const qsizetype a = text.string().indexOf(QLatin1Char('a'), 20);
        const qsizetype u = a + 2;
        EXPECT_TRUE(text.attribute(platform::FontAttributeName, a).value<QFont>().italic());
        const bool underlined = text.attribute(platform::UnderlineStyleAttributeName, u).toInt() != 0;
        EXPECT_EQ(underlined, c.uUnderlined);
        EXPECT_EQ(text.attribute(platform::FontAttributeName, u).value<QFont>().italic(), !c.uUnderlined);
        // Offset 10 lies inside the placeholder, just before its first underscore, and must not be
        // underlined.
        EXPECT_FALSE(text.attribute(platform::UnderlineStyleAttributeName, 10).toInt() != 0);
    }
    // Without placeholders the range converts in place.
    MutableAttributedString plain(QStringLiteral("**b** x"));
    Emphasis::convertMultiMarkdownToRichTextIgnoringVariablesInText_range_convertUnderscoresToUnderlines(
        plain, {0, plain.length()}, false);
    EXPECT_EQ(plain.string(), QStringLiteral("b x"));
    EXPECT_EQ(Emphasis::underscoredVariables().size(), 22);
}
