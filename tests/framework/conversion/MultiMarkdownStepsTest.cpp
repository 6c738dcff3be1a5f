// The MultiMarkdown text steps, each on its own: raw markup, paragraph spacing, block and span styles, links,
// escaping, headings and punctuation; a fixture run through them is read by pandoc and multimarkdown.
#include "MarkdownTexts.h"

#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextList.h"

#include "support/ExternalTool.h"
#include "support/TextBuilders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <gtest/gtest.h>

using namespace platform;
using namespace JXMutableAttributedStringMultiMarkdown;
using textbuilders::base;
using textbuilders::with;

// Its own namespace: the unity batches put it beside tests with helpers of the same names.
namespace multimarkdownstepstest {

namespace {

// Stands for raw markup that the caller names itself. The steps treat it as raw when it is in the
// list handed to them, so the same text is ordinary to a call with an empty list.
const QString rawName = QStringLiteral("RawStyle");

// Pieces of text with their extra attributes, appended onto the base attributes.
struct Piece {
    // May hold several paragraphs; all its characters get the same attributes.
    QString text;
    Attributes extra;
};

// Starts each piece from a fresh copy of the base attributes and lays the piece's extras over it,
// so an extra with the same key, such as a paragraph style, replaces the base value as a whole.
// Neighbouring pieces keep separate attributes, which is how the tests place a style over part of
// a paragraph.
MutableAttributedString build(std::initializer_list<Piece> pieces)
{
    MutableAttributedString text;
    for (const Piece& piece : pieces) {
        Attributes attributes = base();
        attributes.insert(piece.extra);
        textbuilders::append(text, piece.text, attributes);
    }
    return text;
}

// Works on its own copy of the first map, and on a shared key the second map wins. Two helpers
// that both set the paragraph style, such as listItem and heading, therefore cannot be combined
// this way: the later one would displace the earlier.
Attributes plus(Attributes attributes, const Attributes& more)
{
    attributes.insert(more);
    return attributes;
}

// The tables below often pass the style as a bare number: 1 comes out as "> " lines, 2 as a
// caption in brackets and 3 as lines indented by a tab.
Attributes block(int style)
{
    return {{JXMultiMarkdownBlockStyleAttributeName, style}};
}

// The value is true here, but for a listed name its presence is what counts; RawMarkupTest has the
// same name with the value false and still expects raw.
Attributes raw()
{
    return {{rawName, true}};
}

// Carries a whole paragraph style whose one text list makes the paragraph a list item. The bullets
// or numbers in a test's text are plain characters and do not come from this list.
Attributes listItem()
{
    ParagraphStyle style;
    style.setTextLists({std::make_shared<TextList>(QStringLiteral("{disc}"))});
    return {{ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

// The heading level lives in the paragraph style, so a piece has to include its line feed if the
// whole paragraph, terminator and all, is to be a heading.
Attributes heading(int level)
{
    ParagraphStyle style;
    style.setHeaderLevel(level);
    return {{ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

// Supplies the attachment alone; the caller has to put it on the object replacement character
// U+FFFC.
Attributes image()
{
    return {{AttachmentAttributeName, identityValue(std::make_shared<TextAttachment>())}};
}

// Sets both traits explicitly in a full font value, so it replaces the base font and does not add
// a trait to it.
Attributes fontWith(bool bold, bool italic)
{
    return {
        {FontAttributeName, QVariant::fromValue(textbuilders::font(QStringLiteral("Helvetica"), 12, bold, italic))}};
}

// Runs the paragraph spacing step on a copy and returns the characters alone. Tests that check the
// attributes of inserted characters call the step directly.
QString doubled(const MutableAttributedString& original, const QStringList& rawMarkup = {})
{
    MutableAttributedString text = original;
    mmdConvertSingleNewlinesToDoubleNewlinesIgnoringRawMarkupAttributes(text, rawMarkup);
    return text.string();
}

} // namespace

TEST(MultiMarkdownRawMarkup, RawMarkupTest)
{
    // Code blocks and code spans are raw without being listed, a block quote is not. The two kinds
    // of marker are judged differently: a listed name counts even when its value is false, while
    // JXMMDRawMarkupAttributeName counts by its value.
    const struct {
        Attributes attributes;
        QStringList list;
        bool raw;
    } cases[] = {
        {block(JXMultiMarkdownCodeBlock), {}, true},
        {block(JXMultiMarkdownBlockQuote), {}, false},
        {{{JXMultiMarkdownSpanStyleAttributeName, JXMultiMarkdownCodeSpan}}, {}, true},
        {raw(), {rawName}, true},
        {{{rawName, false}}, {rawName}, true},
        {raw(), {}, false},
        {{{JXMMDRawMarkupAttributeName, true}}, {}, true},
        {{{JXMMDRawMarkupAttributeName, false}}, {}, false},
        {{}, {rawName}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mmdAttributes_containRawMarkupAttributes(c.attributes, c.list), c.raw);
}

TEST(MultiMarkdownRawMarkup, TrimmedRange)
{
    const QStringList list = {rawName};
    // Characters 0 and 1 are raw, 2 to 4 are ordinary, and 5 and 6 are raw again.
    const MutableAttributedString text = build({{"RR", raw()}, {"abc", {}}, {"RR", raw()}});
    // Both raw ends are cut off: the start moves from 0 to 2 and the end from 7 to 5, which leaves
    // a length of 3.
    EXPECT_EQ(mmdRangeTrimmedForRawMarkupAttributes_fromRange(text, list, Range(0, 7)), Range(2, 3));
    // An empty range comes back where it was, even inside ordinary text.
    EXPECT_EQ(mmdRangeTrimmedForRawMarkupAttributes_fromRange(text, list, Range(3, 0)), Range(3, 0));
    // With no names listed the attribute means nothing, so the range is unchanged.
    EXPECT_EQ(mmdRangeTrimmedForRawMarkupAttributes_fromRange(text, {}, Range(0, 7)), Range(0, 7));
    // A raw run reaching past the range's end leaves nothing.
    EXPECT_EQ(mmdRangeTrimmedForRawMarkupAttributes_fromRange(text, list, Range(5, 1)), Range(6, 0));
    // A range that is raw throughout collapses to an empty one at its end, not at its start.
    EXPECT_EQ(mmdRangeTrimmedForRawMarkupAttributes_fromRange(text, list, Range(0, 2)), Range(2, 0));
    // A raw run in the middle stays inside.
    const MutableAttributedString middle = build({{"ab", {}}, {"RR", raw()}, {"cd", {}}});
    // Trimming works inwards from the two ends and stops at ordinary text, so the raw characters
    // at 2 and 3 do not split the range.
    EXPECT_EQ(mmdRangeTrimmedForRawMarkupAttributes_fromRange(middle, list, Range(0, 6)), Range(0, 6));
    // The stored run at the start counts, not the longest stretch of the raw attribute.
    const MutableAttributedString twoRuns
        = build({{"ab", plus(raw(), fontWith(true, false))}, {"cd", raw()}, {"ef", {}}});
    // The bold raw run ends at 2 and is dropped. "cd" is raw as well but is a run of its own
    // because its font differs, so it stays in the result: start 2, length 4.
    EXPECT_EQ(mmdRangeTrimmedForRawMarkupAttributes_fromRange(twoRuns, list, Range(0, 6)), Range(2, 4));
}

TEST(MultiMarkdownRawMarkup, StripsCharacterFormattingInRawMarkup)
{
    // The raw piece carries a colour, a link and a footnote on top of the base attributes, so the
    // test can tell what is dropped from what is kept on request.
    MutableAttributedString text = build({{"plain ", {}},
        {"raw",
            with(raw(),
                {{ForegroundColorAttributeName, QColor(Qt::red)}, {LinkAttributeName, QStringLiteral("http://a.b")},
                    {JXFootnoteAttributeName, 1}})}});
    stripCharacterFormattingForRawMarkupAttributes_attributesToKeep(text, {rawName}, {JXFootnoteAttributeName});
    // "plain " takes up indexes 0 to 5, so 7 lies inside the raw word.
    const Attributes kept = text.attributesAtIndex(7);
    // Font, colour and link are gone. The footnote survives because it is in the keep list, the
    // paragraph style and the raw marker survive without being listed. The comparison is of
    // ordered lists, so the names have to stand in the order in which keys() gives them.
    EXPECT_EQ(kept.keys(), (QStringList {JXFootnoteAttributeName, ParagraphStyleAttributeName, rawName}));
    // Text outside raw markup keeps its formatting.
    EXPECT_TRUE(text.attributesAtIndex(0).contains(FontAttributeName));
}

TEST(MultiMarkdownRawMarkup, LeadingWhitespace)
{
    // Ordinary paragraphs lose leading spaces and tabs, except that a line of nothing but spaces
    // is left as it is. Code, navigation list and listed raw paragraphs keep their indentation,
    // which may be part of their meaning. In the last piece the space goes but the soft return
    // U+2028 after it stays, since it is not treated as indentation.
    MutableAttributedString text = build({{"  a\n\tb\n   \n", {}}, {"  code\n", block(JXMultiMarkdownCodeBlock)},
        {"  nav\n", {{JXMultiMarkdownHTMLNavListAttributeName, true}}}, {"  raw\n", raw()}, {" \u2028x", {}}});
    removeWhitespaceFromStartOfParagraphsIgnoringRawMarkupAttributes(text, {rawName});
    EXPECT_EQ(text.string(), QStringLiteral("a\nb\n   \n  code\n  nav\n  raw\n\u2028x"));
}

TEST(MultiMarkdownRawMarkup, BlankLinesBetweenParagraphs)
{
    // One line feed between paragraphs becomes two, and a pair that is there already is not
    // widened: "a\nb\n\nc" gains just one. Lines within a code block, a raw block or a list stay
    // together, and so do a caption and its image in either order. Between two quote paragraphs
    // the separating line holds ">", which keeps them in one quote. In raw markup a break is added
    // after the closing div, where a new block begins, but not inside the div.
    const struct {
        const char* name;
        MutableAttributedString text;
        const char* expected;
    } cases[] = {
        {"paragraphs", build({{"a\nb\n\nc", {}}}), "a\n\nb\n\nc"},
        {"quotes", build({{"q1\nq2\n", block(1)}, {"n", {}}}), "q1\n>\nq2\n\nn"},
        {"code block", build({{"x\n", {}}, {"c1\n\tc2\u2028y\nc3", block(3)}}), "x\n\nc1\n\tc2\u2028y\nc3"},
        {"caption under image", build({{"\uFFFC", image()}, {"\ncap", block(2)}}), "\uFFFC\ncap"},
        {"image under caption", build({{"cap\n", block(2)}, {"\uFFFC", image()}}), "cap\n\uFFFC"},
        {"caption by text", build({{"t\n", {}}, {"cap", block(2)}}), "t\n\ncap"},
        {"soft return", build({{"a\u2028b", {}}}), "a  \nb"},
        // A run of soft returns leaves no blank line, which would end the paragraph.
        {"two soft returns", build({{"a\u2028\u2028b", {}}}), "a  \n<br />b"},
        {"three soft returns", build({{"a\u2028\u2028\u2028b", {}}}), "a  \n<br /><br />b"},
        {"soft returns around a space", build({{"a\u2028 \u2028b\u2028c", {}}}), "a  \n <br />b  \nc"},
        {"soft return in a list item", build({{"a\u2028b\nc", listItem()}}), "a\u2028b\nc"},
        {"next line ends a paragraph", build({{"a\u0085b", {}}}), "a\u0085\nb"},
        {"raw block", build({{"x\n", {}}, {"<div>\nline\n</div>\n<p>y</p>", raw()}}),
            "x\n\n<div>\nline\n</div>\n\n<p>y</p>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(doubled(c.text, {rawName}), QString::fromUtf8(c.expected)) << c.name;

    // The ">" between quotes is a marker; the inserted characters carry no block style.
    MutableAttributedString quotes = build({{"q1\nq2", block(1)}});
    // The text becomes "q1\n>\nq2", so the inserted characters are at 3 and 4. Having no quote
    // style, they are not taken for a quoted paragraph when the block step later adds its own
    // markers.
    mmdConvertSingleNewlinesToDoubleNewlinesIgnoringRawMarkupAttributes(quotes, {});
    EXPECT_TRUE(quotes.attribute(JXMMDBlockOrSpanMarkerAttributeName, 3).toBool());
    EXPECT_FALSE(quotes.attribute(JXMultiMarkdownBlockStyleAttributeName, 3).isValid());
    EXPECT_FALSE(quotes.attribute(JXMultiMarkdownBlockStyleAttributeName, 4).isValid());

    // The raw break is left alone by the escaping that follows.
    MutableAttributedString breaks = build({{"a\u2028\u2028b", {}}});
    // The text becomes "a  \n<br />b". The two spaces at 1 and 2 are ordinary Markdown, while the
    // tag starts at 4 and needs the raw mark, because the escaping step would otherwise put a
    // backslash before its "<".
    mmdConvertSingleNewlinesToDoubleNewlinesIgnoringRawMarkupAttributes(breaks, {});
    EXPECT_FALSE(breaks.attribute(JXMMDRawMarkupAttributeName, 1).toBool());
    EXPECT_TRUE(breaks.attribute(JXMMDRawMarkupAttributeName, 4).toBool());
}

TEST(MultiMarkdownRawMarkup, NavigationListsLoseBlankLines)
{
    // The empty line after "x" lies outside the navigation list and has to survive. Inside it, a
    // run of line feeds shrinks to one, whether it was three or two long.
    MutableAttributedString text
        = build({{"x\n\n", {}}, {"<ul>\n\n\n<li>\n\n</ul>", {{JXMultiMarkdownHTMLNavListAttributeName, true}}}});
    stripMultipleNewlinesFromHTMLNavBlocks(text);
    EXPECT_EQ(text.string(), QStringLiteral("x\n\n<ul>\n<li>\n</ul>"));
}

TEST(MultiMarkdownBlocks, BlockStyles)
{
    // An empty paragraph within a quote still gets "> ", but an empty code line gets no tab.
    // Quotes and captions lose their leading spaces, code keeps them after the tab. A block style
    // on part of a paragraph is applied to the whole paragraph, and a list item gets none. For
    // code spans the surrounding spaces move outside the backticks, and a span broken by a change
    // of attributes, here a link, is written as two spans.
    const struct {
        const char* name;
        MutableAttributedString text;
        const char* expected;
    } cases[] = {
        {"quote with empty paragraph", build({{"p1\n\n  p2", block(1)}}), "> p1\n> \n> p2"},
        {"code block", build({{"  a\n\n b", block(3)}}), "\t  a\n\n\t b"},
        {"caption", build({{"x\n", {}}, {" cap", block(2)}}), "x\n[cap]"},
        {"part of a paragraph widens", build({{"ab", {}}, {"cd", block(1)}, {"\nn", {}}}), "> abcd\nn"},
        {"list item gets no block syntax", build({{"item", plus(listItem(), block(1))}}), "item"},
        {"code span", build({{"x", {}}, {" code ", {{JXMultiMarkdownSpanStyleAttributeName, 1}}}, {"y", {}}}),
            "x `code` y"},
        {"code span half linked",
            build({{"ab", {{JXMultiMarkdownSpanStyleAttributeName, 1}}},
                {"cd",
                    {{JXMultiMarkdownSpanStyleAttributeName, 1}, {LinkAttributeName, QStringLiteral("http://a.b")}}}}),
            "`ab``cd`"},
        {"code span in a list item",
            build({{"a ", listItem()}, {"b", with(listItem(), {{JXMultiMarkdownSpanStyleAttributeName, 1}})}}),
            "a `b`"},
        {"code span in a quote",
            build({{"q ", block(1)}, {"s", with(block(1), {{JXMultiMarkdownSpanStyleAttributeName, 1}})}}), "> q `s`"},
    };
    for (const auto& c : cases) {
        // The step edits in place and the table is const, so it works on a copy.
        MutableAttributedString text = c.text;
        convertBlockAndSpanStylesToMultiMarkdownSyntax(text);
        EXPECT_EQ(text.string(), QString::fromUtf8(c.expected)) << c.name;
    }

    // The quoted letter is red and set in bold Times, so that anything the marker wrongly inherits
    // from it would show.
    MutableAttributedString quote = build({{"q",
        with(block(1),
            {{ForegroundColorAttributeName, QColor(Qt::red)},
                {FontAttributeName, QVariant::fromValue(textbuilders::font(QStringLiteral("Times"), 12, true))}})}});
    convertBlockAndSpanStylesToMultiMarkdownSyntax(quote);
    // Index 0 is the inserted ">" and index 2 is the "q" after the marker and its space.
    const Attributes marker = quote.attributesAtIndex(0);
    EXPECT_TRUE(marker.value(JXMMDBlockOrSpanMarkerAttributeName).toBool());
    // Unlike the ">" between paragraphs, this marker does carry the quote's block style.
    EXPECT_EQ(marker.value(JXMultiMarkdownBlockStyleAttributeName).toInt(), 1);
    EXPECT_FALSE(marker.contains(ForegroundColorAttributeName));
    // The marker drops the bold trait as well as the colour, so it adds no formatting of its own
    // to the output.
    EXPECT_EQ(FontManager::traits(marker.value(FontAttributeName).value<QFont>()) & BoldFontMask, 0u);
    // The quoted text itself keeps its colour.
    EXPECT_TRUE(quote.attributesAtIndex(2).contains(ForegroundColorAttributeName));
}

TEST(MultiMarkdownBlocks, Links)
{
    // The two address schemes get their own treatment. An item link is converted when the second
    // argument is true and otherwise leaves its plain text. A comment link leaves plain text even
    // when the argument is true.
    const QString item = QStringLiteral("plumlnk://ABC-1");
    const QString comment = QStringLiteral("plumcmt://C-2");
    // The link value may be a string or a QUrl; a value of another type, here the number 5,
    // produces no link. Text equal to its address takes the short form in angle brackets. A link
    // across a paragraph break is written once for each paragraph, because a Markdown link cannot
    // span two paragraphs.
    const struct {
        const char* name;
        MutableAttributedString text;
        bool keep;
        const char* expected;
    } cases[] = {
        {"address as text",
            build({{"see ", {}}, {"http://x.org", {{LinkAttributeName, QStringLiteral("http://x.org")}}}}), false,
            "see <http://x.org>"},
        {"other text",
            build({{"click here", {{LinkAttributeName, QUrl(QStringLiteral("http://x.org/a"))}}}, {".", {}}}), false,
            "[click here](http://x.org/a)."},
        {"item link kept plain", build({{"item", {{LinkAttributeName, item}}}}), false, "item"},
        {"item link converted", build({{"item", {{LinkAttributeName, item}}}}), true, "[item](plumlnk://ABC-1)"},
        {"comment link", build({{"note", {{LinkAttributeName, comment}}}}), true, "note"},
        {"over a paragraph break", build({{"ab\ncd", {{LinkAttributeName, QStringLiteral("u:x")}}}}), false,
            "[ab](u:x)\n[cd](u:x)"},
        {"other value", build({{"n", {{LinkAttributeName, 5}}}}), false, "n"},
    };
    for (const auto& c : cases) {
        MutableAttributedString text = c.text;
        convertLinksToMarkdownMaintainingPlumenerLinks(text, c.keep);
        EXPECT_EQ(text.string(), QString::fromUtf8(c.expected)) << c.name;
    }
    MutableAttributedString linked = build({{"click", {{LinkAttributeName, QStringLiteral("http://a.b")}}}});
    convertLinksToMarkdown(linked);
    EXPECT_TRUE(linked.attribute(JXMMDRawMarkupAttributeName, 0).toBool());
    EXPECT_FALSE(linked.attribute(JXMMDRawMarkupAttributeName, 1).isValid()) << "the link text stays ordinary text";
    EXPECT_TRUE(linked.attribute(JXMMDRawMarkupAttributeName, 6).toBool());
}

TEST(MultiMarkdownEscaping, SpecialCharacters)
{
    // The asterisk, underscore, parentheses, full stop and ">" pass through within a line, while
    // brackets, "<", "#" and the backslash itself are escaped. With HTML allowed, an ampersand is
    // rewritten where it would read as an entity: "&copy;" changes, but "&a b;" does not because
    // of the space. "-", "+" and a number with its full stop matter only at the start of a line,
    // so "1.5 kg" and "see 1. x" stay. In real list paragraphs the markers are meant as such and
    // are kept.
    const struct {
        const char* name;
        MutableAttributedString text;
        bool html;
        const char* expected;
    } cases[] = {
        {"syntax characters", build({{"a [b] <c> \\ * _ | ^ ~ # {x} ` (p). !+", {}}}), false,
            "a \\[b\\] \\<c\\> \\\\ * _ \\| \\^ \\~ \\# \\{x\\} \\` (p). !+"},
        {"entities with HTML", build({{"&copy; & x &a b; a&b;", {}}}), true, "&amp;copy; & x &a b; a&amp;b;"},
        {"ampersands without HTML", build({{"&copy;", {}}}), false, "&copy;"},
        {"left alone",
            build({{"[", raw()}, {"[", block(3)}, {"[", {{JXMultiMarkdownSpanStyleAttributeName, 1}}},
                {"[", {{JXPreserveFormattingAttributeName, true}}},
                {"[", {{JXMMDBlockOrSpanMarkerAttributeName, true}}}, {"[", {{JXMMDRawMarkupAttributeName, true}}},
                {"[", {}}}),
            false, "[[[[[[\\["},
        {"hyphen item", build({{"- item\n+x\n-- dash\n---\n* star", {}}}), false,
            "\\- item\n\\+x\n-- dash\n---\n* star"},
        {"numbered", build({{"1. one\n12.\ttwo\n1.5 kg\nsee 1. x", {}}}), false,
            "1\\. one\n12\\.\ttwo\n1.5 kg\nsee 1. x"},
        // Digits of other scripts, in and beyond the first plane, number a line too.
        {"numbered in other digits", build({{"\u0663. three\n\U0001D7D0. two", {}}}), false,
            "\u0663\\. three\n\U0001D7D0\\. two"},
        {"list paragraph", build({{"- a\n1. b", listItem()}}), false, "- a\n1. b"},
        {"raw line start", build({{"- raw", raw()}}), false, "- raw"},
    };
    for (const auto& c : cases) {
        MutableAttributedString text = c.text;
        escapeMultiMarkdownSpecialCharactersIgnoringRawMarkupAttributes_allowHTML(text, {rawName}, c.html);
        EXPECT_EQ(text.string(), QString::fromUtf8(c.expected)) << c.name;
    }
    // The bracket is italic and the letter before it is not, so the two possible sources of the
    // backslash's attributes differ. After escaping, the backslash is at 1 and the bracket at 2.
    MutableAttributedString bracket = build({{"a", {}}, {"[", fontWith(false, true)}});
    escapeMultiMarkdownSpecialCharactersIgnoringRawMarkupAttributes_allowHTML(bracket, {}, false);
    EXPECT_EQ(bracket.attributesAtIndex(1), bracket.attributesAtIndex(2))
        << "the backslash takes the escaped character's attributes";
}

TEST(MultiMarkdownEscaping, Headings)
{
    // The expected texts show formatting as tags around the runs that have it. Bold, italic or
    // underline over a whole heading is dropped, while formatting over part of it remains. In the
    // mixed case bold covers both letters and goes, but italic covers just the first and stays,
    // and the marker put before that letter is italic too. An empty paragraph with a heading level
    // gets no marker.
    const struct {
        const char* name;
        MutableAttributedString text;
        const char* expected;
    } cases[] = {
        {"level 1", build({{"Title\n", heading(1)}, {"text", {}}}), "# Title\ntext"},
        {"two level 2 headings", build({{"A\nB\n", heading(2)}, {"t", {}}}), "## A\n## B\nt"},
        {"empty heading paragraph", build({{"A\n\n", heading(3)}, {"t", {}}}), "### A\n\nt"},
        {"bold heading", build({{"Bold", plus(heading(1), fontWith(true, false))}}), "# Bold"},
        {"one bold word",
            build({{"Some ", heading(1)}, {"bold", plus(heading(1), fontWith(true, false))}, {" word", heading(1)}}),
            "# Some <b>bold</> word"},
        {"bold italic heading", build({{"H", plus(heading(2), fontWith(true, true))}}), "## H"},
        {"italic start, bold rest",
            build({{"a", plus(heading(2), fontWith(true, true))}, {"b", plus(heading(2), fontWith(true, false))}}),
            "<i>## a</>b"},
        {"underlined heading", build({{"U", with(heading(1), {{UnderlineStyleAttributeName, 1}})}}), "# U"},
        {"partly underlined", build({{"U", with(heading(1), {{UnderlineStyleAttributeName, 1}})}, {"v", heading(1)}}),
            "# <u1>U</>v"},
    };
    for (const auto& c : cases) {
        MutableAttributedString text = c.text;
        mmdConvertHeadings(text);
        EXPECT_EQ(markdowntexts::describe(text), QString::fromUtf8(c.expected)) << c.name;
    }
    // The heading is "## T" afterwards, and index 0 is the first "#".
    MutableAttributedString marked = build({{"T", plus(heading(2), fontWith(false, true))}});
    mmdConvertHeadings(marked);
    // The heading marker carries neither the block marker nor the raw markup attribute, so nothing
    // on it tells the escaping step to leave it alone.
    EXPECT_EQ(marked.attributesAtIndex(0).keys(), (QStringList {FontAttributeName, ParagraphStyleAttributeName}));
}

// Dashes become two or three hyphens and the ellipsis three full stops, which take over its
// italics. Curly quotation marks are left as they are.
TEST(MultiMarkdownEscaping, PlainPunctuation)
{
    MutableAttributedString text
        = build({{"a\u2013b\u2014c", {}}, {"\u2026", fontWith(false, true)}, {" \u201Cq\u201D", {}}});
    mmdConvertSmartToDumbPunctuation(text);
    EXPECT_EQ(markdowntexts::describe(text), QStringLiteral("a--b---c<i>...</> \u201Cq\u201D"));
}

namespace {

// The fixture as compile marks it: headings, a quote, a code block, a code span, a link and literal syntax
// characters, then the steps in the conversion's order.
QString fixtureMarkdown()
{
    // The pieces put syntax characters where they must come out as text: brackets, "<" and "#"
    // within a sentence, an underscore inside a code span, and a hyphen and a number at the start
    // of a line. The indented return line shows whether code keeps its spaces.
    MutableAttributedString text = build({{"Chapter One\n", heading(1)}, {"A [bracketed] word, a<b and C# with ", {}},
        {"a_code(span)", {{JXMultiMarkdownSpanStyleAttributeName, 1}}}, {" and ", {}},
        {"a link", {{LinkAttributeName, QUrl(QStringLiteral("https://example.org/page"))}}}, {".\n", {}},
        {"  Quoted first.\nQuoted second.\n", block(1)}, {"Between.\n", {}}, {"int x = 1;\n    return x;\n", block(3)},
        {"Section\n", heading(2)}, {"- not a list\n1. not numbered either", {}}});
    // No caller names are listed, so what counts as raw here is the code block, the code span and
    // whatever the steps mark themselves.
    const QStringList rawMarkup;
    stripCharacterFormattingForRawMarkupAttributes_attributesToKeep(text, rawMarkup, {});
    removeWhitespaceFromStartOfParagraphsIgnoringRawMarkupAttributes(text, rawMarkup);
    // Runs before the block styles are written out, while paragraphs can still be told apart by
    // their style. The two quoted paragraphs get a ">" line between them here and their own
    // markers later.
    mmdConvertSingleNewlinesToDoubleNewlinesIgnoringRawMarkupAttributes(text, rawMarkup);
    stripMultipleNewlinesFromHTMLNavBlocks(text);
    // Comes before the headings and links are written. Brackets in the chapter text are escaped at
    // this point, whereas the syntax added by the later steps is not.
    escapeMultiMarkdownSpecialCharactersIgnoringRawMarkupAttributes_allowHTML(text, rawMarkup, false);
    convertBlockAndSpanStylesToMultiMarkdownSyntax(text);
    convertLinksToMarkdown(text);
    // Has to follow the escaping: its "#" has no attribute to protect it and would come out as
    // "\#".
    mmdConvertHeadings(text);
    return text.string();
}

// Walks the JSON tree depth first and notes a node before its children, so both lists follow the
// order of the document. Plain values such as numbers and strings end the descent.
void collectPandocNodes(const QJsonValue& value, QStringList& types, QStringList& strings)
{
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            collectPandocNodes(element, types, strings);
        return;
    }
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    const QString type = object[QStringLiteral("t")].toString();
    if (!type.isEmpty()) {
        QString entry = type;
        // The first element of a header's content is its level, so a level 2 heading is noted as
        // "Header2" and can be told from a level 1 heading.
        if (type == QStringLiteral("Header"))
            entry += QString::number(object[QStringLiteral("c")].toArray().at(0).toInt());
        types << entry;
        if (type == QStringLiteral("Str"))
            strings << object[QStringLiteral("c")].toString();
    }
    // Objects without a type are descended into as well, and so are those already noted, since
    // inline nodes sit inside the content of their block.
    for (const QJsonValue& child : object)
        collectPandocNodes(child, types, strings);
}

} // namespace

TEST(MultiMarkdownSteps, PandocReadsTheFixture)
{
    REQUIRE_TOOL("pandoc");
    const QString markdown = fixtureMarkdown();
    const auto read = markdowntexts::pandocBlocks(markdown);
    // Stops the test here if pandoc gave no document; the next line dereferences the result.
    ASSERT_TRUE(read);
    const QJsonArray& blocks = *read;
    QStringList blockTypes;
    for (const QJsonValue& block : blocks)
        blockTypes << block[QStringLiteral("t")].toString();
    // The order checks several steps at once. The two quoted paragraphs have to form a single
    // BlockQuote, and the last two lines have to be two paragraphs and not a bullet list and a
    // numbered one.
    EXPECT_EQ(blockTypes,
        (QStringList {QStringLiteral("Header"), QStringLiteral("Para"), QStringLiteral("BlockQuote"),
            QStringLiteral("Para"), QStringLiteral("CodeBlock"), QStringLiteral("Header"), QStringLiteral("Para"),
            QStringLiteral("Para")}))
        << markdown.toStdString();
    QStringList types;
    QStringList strings;
    collectPandocNodes(blocks, types, strings);
    EXPECT_TRUE(types.contains(QStringLiteral("Header1")));
    EXPECT_TRUE(types.contains(QStringLiteral("Header2")));
    EXPECT_TRUE(types.contains(QStringLiteral("Code")));
    EXPECT_TRUE(types.contains(QStringLiteral("Link")));
    // An escape that pandoc understood is gone from its strings, so a backslash left over means
    // that a character was escaped which pandoc does not accept as escapable.
    for (const QString& string : strings)
        EXPECT_FALSE(string.contains(u'\\')) << "stray backslash in " << string.toStdString();
    // Pandoc splits text at spaces, so these words, and the lone hyphen and "1." below, are
    // strings of their own.
    EXPECT_TRUE(strings.contains(QStringLiteral("[bracketed]")));
    EXPECT_TRUE(strings.contains(QStringLiteral("a<b")));
    EXPECT_TRUE(strings.contains(QStringLiteral("C#")));
    EXPECT_TRUE(strings.contains(QStringLiteral("-")));
    EXPECT_TRUE(strings.contains(QStringLiteral("1.")));
    // Index 4 is the CodeBlock in the order checked above. Its content is a pair of attributes and
    // text.
    const QJsonArray code = blocks[4][QStringLiteral("c")].toArray();
    // The tab that marked the code is gone, and the four spaces that belong to the code remain.
    EXPECT_EQ(code.at(1).toString(), QStringLiteral("int x = 1;\n    return x;"));
}

TEST(MultiMarkdownSteps, MultiMarkdownRendersTheFixture)
{
    REQUIRE_TOOL("multimarkdown");
    const auto result = testtools::runTool(QStringLiteral("multimarkdown"), {}, fixtureMarkdown().toUtf8());
    ASSERT_EQ(result.exitCode, 0) << result.standardError.constData();
    const QString html = QString::fromUtf8(result.standardOutput);
    // The heading tags are left open because the renderer may add attributes to them. The last two
    // entries expect the hyphen and the number inside ordinary paragraphs.
    for (const char* expected : {"<h1", "<h2", "<blockquote>", "<pre><code>int x = 1;\n    return x;",
             "<code>a_code(span)</code>", "<a href=\"https://example.org/page\">a link</a>", "[bracketed]", "C#",
             "<p>- not a list</p>", "<p>1. not numbered either</p>"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(expected))) << expected << "\n" << html.toStdString();
    // Debian's multimarkdown (version 2) takes the backslash before "<" literally; newer versions and pandoc
    // read it as an escape. Every other escape is read.
    EXPECT_EQ(html.count(u'\\'), 1) << html.toStdString();
    // With no list in the fixture, a list item would mean that an escape at the start of a line
    // had failed.
    EXPECT_FALSE(html.contains(QStringLiteral("<li>"))) << html.toStdString();
}

} // namespace multimarkdownstepstest
