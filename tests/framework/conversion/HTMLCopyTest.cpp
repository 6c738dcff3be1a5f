// The Copy Special forms: basic HTML with p elements and with br line breaks, BBCode and the full HTML
// fragment, each against a golden text of one small document.
#include "framework/conversion/JXAttributedStringHTMLCopy.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "support/TextBuilders.h"

#include <QColor>
#include <QUrl>
#include <gtest/gtest.h>

namespace htmlcopytest {

using namespace platform;
using namespace JXAttributedStringHTMLCopy;
using textbuilders::append;
using textbuilders::base;
using textbuilders::font;
using textbuilders::with;

ParagraphStyle aligned(TextAlignment alignment)
{
    ParagraphStyle style;
    style.setAlignment(alignment);
    return style;
}

Attributes sized(double size, const ParagraphStyle& style = {})
{
    return with(base(style), {{FontAttributeName, font(QStringLiteral("Helvetica"), size)}});
}

// Sizes, colours, alignments, bold and italic, raw HTML, links, and single and double empty lines.
AttributedString copyFixture()
{
    MutableAttributedString text;
    append(text, QStringLiteral("Big"), sized(14));
    append(text, QStringLiteral(" normal "), base());
    append(text, QStringLiteral("red"), with(base(), {{ForegroundColorAttributeName, QColor(Qt::red)}}));
    append(text, QStringLiteral(" again"), base());
    // Two line breaks leave one empty line, which the copied forms drop; the three breaks further
    // down leave two, of which one survives.
    append(text, QStringLiteral("\n\n"), base());
    append(text, QStringLiteral("Huge"),
        with(sized(18, aligned(TextAlignment::Right)), {{ForegroundColorAttributeName, QColor(Qt::red)}}));
    append(text, QStringLiteral("\n"), base(aligned(TextAlignment::Right)));
    append(text, QStringLiteral("bold"),
        with(base(aligned(TextAlignment::Center)), {{FontAttributeName, font(QStringLiteral("Helvetica"), 12, true)}}));
    append(text, QStringLiteral(" and "), base(aligned(TextAlignment::Center)));
    append(text, QStringLiteral("both"),
        with(base(aligned(TextAlignment::Center)),
            {{FontAttributeName, font(QStringLiteral("Helvetica"), 12, true, true)}}));
    append(text, QStringLiteral("\n\n\n"), base(aligned(TextAlignment::Center)));
    append(text, QStringLiteral("x & y < z"), base(aligned(TextAlignment::Justified)));
    // The attribute marks characters that are HTML already: they go out as they are, while the "&"
    // and "<" before them are escaped.
    append(text, QStringLiteral("<sup>2</sup>"),
        with(base(aligned(TextAlignment::Justified)), {{JXPreserveFormattingAttributeName, true}}));
    append(text, QStringLiteral("\n"), base(aligned(TextAlignment::Justified)));
    append(text, QStringLiteral("site"),
        with(base(), {{LinkAttributeName, QUrl(QStringLiteral("https://example.org/"))}}));
    append(text, QStringLiteral(", "), base());
    // The copied HTML keeps the words of the item and file links but not the links themselves; the
    // address without a scheme stays a link as written.
    append(text, QStringLiteral("item"), with(base(), {{LinkAttributeName, QStringLiteral("plumlnk://ABC-1")}}));
    append(text, QStringLiteral(", "), base());
    append(text, QStringLiteral("file"),
        with(base(), {{LinkAttributeName, QUrl::fromLocalFile(QStringLiteral("/tmp/a"))}}));
    append(text, QStringLiteral(" and "), base());
    append(text, QStringLiteral("www.example.com"),
        with(base(), {{LinkAttributeName, QStringLiteral("www.example.com")}}));
    return text;
}

// Of n empty lines in a row n / 2 remain, rounded down: four breaks make 3 empty lines, of which 1
// stays. A single one at the start goes too, and the break that ends the last line is no empty
// line.
TEST(HTMLCopy, EmptyLinesGoOneInTwo)
{
    const struct {
        QString in, out;
    } cases[] = {
        {QStringLiteral("a\n\nb"), QStringLiteral("a\nb")},
        {QStringLiteral("a\n\n\nb"), QStringLiteral("a\n\nb")},
        {QStringLiteral("a\n\n\n\nb"), QStringLiteral("a\n\nb")},
        {QStringLiteral("a\n\n\n\n\nb"), QStringLiteral("a\n\n\nb")},
        {QStringLiteral("\na\n"), QStringLiteral("a\n")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(attributedStringWithoutEmptyLines(AttributedString(c.in)).string(), c.out) << c.in.toStdString();
}

TEST(HTMLCopy, BasicHTMLWithParagraphs)
{
    // Sizes are percentages of 12 points, so 14 gives 116.7, rounded to 117%, and 18 gives 150%;
    // text at 12 points gets no span for its size. The empty line that remains becomes a p around
    // a br.
    EXPECT_EQ(basicHTMLStringUsingPForCopying(copyFixture()),
        QStringLiteral(
            "<p><span style=\"font-size: 117%\">Big</span> normal <span style=\"color: #FF0000\">red</span> again</p>\n"
            "<p style=\"text-align: right\"><span style=\"font-size: 150%; color: #FF0000\">Huge</span></p>\n"
            "<p style=\"text-align: center\"><strong>bold</strong> and <strong><em>both</strong></em></p>\n"
            "<p><br></p>\n"
            "<p style=\"text-align: justify\">x &amp; y &lt; z<sup>2</sup></p>\n"
            "<p><a href=\"https://example.org/\">site</a>, item, file and "
            "<a href=\"www.example.com\">www.example.com</a></p>"));
    EXPECT_EQ(basicHTMLStringUsingPForCopying(AttributedString()), QString());
}

// This simpler form drops the font sizes and the right and justified alignments, turns colour into
// a font element and keeps centring as a center element. Paragraphs are separated, not enclosed,
// by br elements, so the remaining empty line shows as two of them with nothing between.
TEST(HTMLCopy, BasicHTMLWithLineBreaks)
{
    EXPECT_EQ(basicHTMLStringUsingBrForCopying(copyFixture()),
        QStringLiteral("Big normal <font color=\"#FF0000\">red</font> again\n<br>\n"
                       "<font color=\"#FF0000\">Huge</font>\n<br>\n"
                       "<center><strong>bold</strong> and <strong><em>both</strong></em></center>\n<br>\n"
                       "\n<br>\n"
                       "x &amp; y &lt; z<sup>2</sup>\n<br>\n"
                       "<a href=\"https://example.org/\">site</a>, item, file and "
                       "<a href=\"www.example.com\">www.example.com</a>"));
}

TEST(HTMLCopy, SpansCloseAndReopenRunByRun)
{
    MutableAttributedString text;
    append(text, QStringLiteral("a"), sized(14));
    append(text, QStringLiteral("b"), base());
    append(text, QStringLiteral("c"), sized(14));
    append(text, QStringLiteral("d"), with(sized(14), {{ForegroundColorAttributeName, QColor(0, 0x80, 0xFF)}}));
    // Each run opens and closes its own span and none are nested. "b" has the base size of 12 and
    // gets none, so "c" has to open one again; "d" repeats the size because its colour starts
    // another run.
    EXPECT_EQ(basicHTMLParagraphStringIncludingSpanElements_baseFontSize(text, true, 12),
        QStringLiteral("<span style=\"font-size: 117%\">a</span>b<span style=\"font-size: 117%\">c</span>"
                       "<span style=\"font-size: 117%; color: #0080FF\">d</span>"));
}

TEST(HTMLCopy, FullHTMLKeepsRawHTMLAndDropsInternalLinks)
{
    const std::optional<QString> html = HTMLStringForCopying(copyFixture());
    ASSERT_TRUE(html.has_value());
    EXPECT_TRUE(html->contains(QStringLiteral("x &amp; y &lt; z<sup>2</sup>"))) << html->toStdString();
    EXPECT_TRUE(html->contains(QStringLiteral("<a href=\"https://example.org/\">site</a>")));
    EXPECT_FALSE(html->contains(QStringLiteral("plumlnk")));
    EXPECT_FALSE(html->contains(QStringLiteral("{R^W")));
    EXPECT_FALSE(html->contains(QStringLiteral("<html")));
    EXPECT_FALSE(html->contains(QStringLiteral("<body")));
    // Six p elements with attributes, as many as the basic form has paragraphs; a p without
    // attributes would not match because of the space.
    EXPECT_EQ(html->count(QStringLiteral("<p ")), 6) << html->toStdString();
}

TEST(HTMLCopy, BBCode)
{
    ParagraphStyle quote;
    // The two indents differ slightly and neither is 36, yet both round to it and the paragraph
    // must still count as a quotation.
    quote.setFirstLineHeadIndent(36.2);
    quote.setHeadIndent(35.8);
    const Attributes menlo = with(base(), {{FontAttributeName, font(QStringLiteral("Menlo"), 11)}});
    MutableAttributedString text;
    append(text, QStringLiteral("A "), base());
    append(text, QStringLiteral("bold "),
        with(base(), {{FontAttributeName, font(QStringLiteral("Helvetica"), 12, true)}}));
    append(text, QStringLiteral("and "), base());
    // The space at the start must end up outside the tags, like the one at the end of "bold ".
    // Together with the space after "and" it gives the two spaces in the expected text.
    append(text, QStringLiteral(" both"),
        with(base(), {{FontAttributeName, font(QStringLiteral("Helvetica"), 12, true, true)}}));
    append(text, QStringLiteral(" see "), base());
    append(text, QStringLiteral("the site"),
        with(base(), {{LinkAttributeName, QUrl(QStringLiteral("https://example.org/"))}}));
    append(text, QStringLiteral(" "), base());
    // Three attributes on one run fix the nesting: underline outside, then strikethrough, then
    // colour, closed in reverse order.
    append(text, QStringLiteral("red"),
        with(base(),
            {{ForegroundColorAttributeName, QColor(Qt::red)}, {UnderlineStyleAttributeName, 1},
                {StrikethroughStyleAttributeName, 1}}));
    append(text, QStringLiteral("   \n"), base());
    // Bold spaces have nothing visible to mark, so no tags may appear around them.
    append(text, QStringLiteral("   \n"),
        with(base(), {{FontAttributeName, font(QStringLiteral("Helvetica"), 12, true)}}));
    append(text, QStringLiteral("quoted\n"), base(quote));
    // Two lines in the same font share one code block, while each quoted paragraph gets its own
    // quote tags with the line break after the closing tag.
    append(text, QStringLiteral("code one\ncode two\n"), menlo);
    append(text, QStringLiteral("quoted again\n"), base(quote));
    append(text, QStringLiteral("\n"), base());
    // The text ends without a line break, yet the closing code tag must stand on a line of its own
    // and be followed by a break.
    append(text, QStringLiteral("last code"), menlo);
    EXPECT_EQ(BBCodeStringForCopying(text),
        QStringLiteral("A [b]bold[/b] and  [b][i]both[/i][/b] see [url=https://example.org/]the site[/url] "
                       "[u][s][color=#FF0000]red[/color][/s][/u]   \n"
                       "   \n"
                       "[quote]quoted[/quote]\n"
                       "[code]\ncode one\ncode two\n[/code]\n"
                       "[quote]quoted again[/quote]\n"
                       "\n"
                       "[code]\nlast code\n[/code]\n"));
}

} // namespace htmlcopytest
