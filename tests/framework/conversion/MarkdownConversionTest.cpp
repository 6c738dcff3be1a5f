// Markdown emphasis typed as characters converted to rich-text formatting and back, with escapes and
// paragraph spacing; the Markdown written is read by pandoc.
#include "MarkdownTexts.h"

#include "framework/conversion/JXAttributedStringMarkdown.h"
#include "framework/conversion/JXMutableAttributedStringMarkdown.h"
#include "framework/conversion/JXStringMarkdownEmphasisSearching.h"

#include "platform/text/AttributeNames.h"
#include "support/ExternalTool.h"
#include "support/TextBuilders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace platform;
using namespace markdowntexts;
namespace Markdown = JXMutableAttributedStringMarkdown;

namespace {

// Both input and expected use the markup of rich() and describe(), so a tag too many or too few in
// the result fails the case.
struct Case {
    const char* name;
    const char* input;
    JXMarkdownConversionOptions options;
    const char* expected;
};

QString fromMarkdown(const QString& markup, JXMarkdownConversionOptions options)
{
    // Tags in the input become formatting that is there before the conversion, while asterisks,
    // underscores and backslashes reach it as plain characters.
    MutableAttributedString text = rich(markup);
    Markdown::convertMarkdownToRichTextWithOptions_range(text, options, Range(0, text.length()));
    return describe(text);
}

QString toMarkdown(const QString& markup, JXMarkdownConversionOptions options)
{
    // The result can mix both forms: markers as characters, and tags for formatting that was left
    // in place.
    MutableAttributedString text = rich(markup);
    Markdown::convertRichTextToMarkdownWithOptions_range(text, options, Range(0, text.length()));
    return describe(text);
}

} // namespace

TEST(MarkdownConversion, MarkdownToRichTextCases)
{
    // A marker after a space cannot close, so in "*a *b*" the second asterisk is text and the
    // third one closes. In "** word**" the pair before the space cannot open bold; its first
    // asterisk opens italics instead, the first of the final pair closes them, and one asterisk is
    // left over. With underlines on, one, two and three underscores give the styles 1, 9 and 2.
    // Collapsing keeps the first character of a newline run, hence the "\r" left from "\r\n\r\n",
    // and drops runs at the ends of the text.
    const Case cases[] = {
        {"bold", "a **word** b", 0, "a <b>word</> b"},
        {"bold italic", "***both***", 0, "<bi>both</>"},
        {"italic", "*it*", 0, "<i>it</>"},
        {"several spans", "**b** and *i* and ***bi***", 0, "<b>b</> and <i>i</> and <bi>bi</>"},
        {"spaced product", "2 * 3 * 4", 0, "2 * 3 * 4"},
        {"unclosable second asterisk", "*a *b", 0, "*a *b"},
        {"third asterisk closes", "*a *b*", 0, "<i>a *b</>"},
        {"double asterisk before a space", "** word**", 0, "<i>* word</>*"},
        {"underscores", "_it_ __b__ ___bi___", 0, "<i>it</> <b>b</> <bi>bi</>"},
        {"underscores as underlines", "_it_ __d__ ___t___", JXMarkdownUseUnderlines, "<u1>it</> <u9>d</> <u2>t</>"},
        {"snake case name", "call snake_case_name here", 0, "call snake_case_name here"},
        {"snake case with underlines", "call snake_case_name here", JXMarkdownUseUnderlines,
            "call snake_case_name here"},
        {"address with underscores", "see my_page_name.html and _this_", 0, "see my_page_name.html and <i>this</>"},
        {"escaped asterisks", "\\*not\\*", 0, "*not*"},
        {"escaped pair of backslashes without 0x10", "a\\\\b \\# \\*", 0, "a\\\\b \\# *"},
        // The "*" after the remaining backslash counts as escaped for the emphasis search, which runs first.
        {"all escapes", "a\\\\b \\# \\\\*x*", JXMarkdownUnescapeAllCharacters, "a\\b # \\*x*"},
        {"markers on other lines stay apart", "*a\nb*", 0, "*a\nb*"},
        {"replace formatting", "<b>plain</> *x*", JXMarkdownReplaceFormatting, "plain <i>x</>"},
        {"replace underlines", "<u1>old</> _new_", JXMarkdownReplaceFormatting | JXMarkdownUseUnderlines,
            "old <u1>new</>"},
        {"collapse newlines", "word\n\n\nword", JXMarkdownCollapseNewlines, "word\nword"},
        {"collapse at the edges", "\n\nword\r\n\r\nnext\n\n", JXMarkdownCollapseNewlines, "word\rnext"},
        {"compile with underlines", "_u_ *i*\n\n\n__d__", JXMarkdownCollapseNewlines | JXMarkdownUseUnderlines,
            "<u1>u</> <i>i</>\n<u9>d</>"},
        {"compile without underlines", "_u_ and my_name\n\nx", JXMarkdownCollapseNewlines, "<i>u</> and my_name\nx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromMarkdown(QString::fromUtf8(c.input), c.options), QString::fromUtf8(c.expected)) << c.name;
}

TEST(MarkdownConversion, RichTextToMarkdownCases)
{
    const JXMarkdownConversionOptions toMarkdown0x28 = JXMarkdownReplaceFormatting | JXMarkdownKeepSingleNewlines;
    // Markers go around the words, with a trailing space left outside, because a marker after a
    // space would not close when read back. An asterisk between spaces cannot be emphasis and
    // needs no backslash, but "2*3" does. Without JXMarkdownReplaceFormatting the markers are
    // added and the font or underline stays. Thick and single underlines both become one
    // underscore, so the difference is lost. Without JXMarkdownKeepSingleNewlines a lone newline
    // is doubled, and a pair that is already there stays a pair.
    const Case cases[] = {
        {"bold with trailing space", "a <b>bold </>b", toMarkdown0x28, "a **bold** b"},
        {"italic and both", "<i>it</> <bi>x y</>", toMarkdown0x28, "*it* ***x y***"},
        {"spaced asterisk stays", "2 * 3", toMarkdown0x28, "2 * 3"},
        {"asterisk between digits", "2*3", toMarkdown0x28, "2\\*3"},
        {"underscore in a name", "snake_case", toMarkdown0x28, "snake\\_case"},
        {"already escaped", "a\\*b", toMarkdown0x28, "a\\*b"},
        {"blank run is left alone", "a<b> </>b", toMarkdown0x28, "a<b> </>b"},
        {"markers keep the formatting", "<b>x</> <i>y</>", JXMarkdownKeepSingleNewlines, "<b>**x**</> <i>*y*</>"},
        {"underlines", "<u1>one</> <u9>two</> <u2>thick</>", toMarkdown0x28 | JXMarkdownUseUnderlines,
            "_one_ __two__ _thick_"},
        {"underline markers keep the underline", "<u9>two</>", JXMarkdownKeepSingleNewlines | JXMarkdownUseUnderlines,
            "<u9>__two__</>"},
        {"underlines ignored without 0x02", "<u1>one</>", toMarkdown0x28, "<u1>one</>"},
        {"blank lines", "a\nb\n\nc", JXMarkdownReplaceFormatting, "a\n\nb\n\nc"},
        {"Convert to Markdown with underline", "<u1>u</>\n<b>b</>",
            JXMarkdownReplaceFormatting | JXMarkdownUseUnderlines, "_u_\n\n**b**"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toMarkdown(QString::fromUtf8(c.input), c.options), QString::fromUtf8(c.expected)) << c.name;
}

TEST(MarkdownConversion, AdjacentRunsOfDifferentFontsAreMarkedApart)
{
    MutableAttributedString text;
    textbuilders::append(text, QStringLiteral("a"),
        textbuilders::with(textbuilders::base(),
            {{FontAttributeName, QVariant::fromValue(textbuilders::font(QStringLiteral("Helvetica"), 12, true))}}));
    textbuilders::append(text, QStringLiteral("b"),
        textbuilders::with(textbuilders::base(),
            {{FontAttributeName, QVariant::fromValue(textbuilders::font(QStringLiteral("Times"), 12, true))}}));
    // Both letters are bold, but a change of font family ends the run, so the closing pair of "a"
    // and the opening pair of "b" stand together as four asterisks.
    EXPECT_EQ(JXAttributedStringMarkdown::markdownStringWithOptions(text, 0x28), QStringLiteral("**a****b**"));
}

TEST(MarkdownConversion, BothWaysGiveTheFormattingBack)
{
    const char* texts[] = {"plain <b>bold</> <i>italic</> <bi>both</> end", "2*3 and a_b and * alone",
        "<u1>single</> <u9>double</>", "<i>one paragraph</>\n<b>another</>"};
    for (const char* markup : texts) {
        const MutableAttributedString original = rich(QString::fromUtf8(markup));
        // Underlines need their option in both directions: without it they would not be written as
        // underscores, and the underscores would be read back as italics or bold.
        const bool underlines = QString::fromUtf8(markup).contains(QStringLiteral("<u"));
        const JXMarkdownConversionOptions toOptions = underlines ? 0x2A : 0x28;
        const JXMarkdownConversionOptions fromOptions = underlines ? 0x02 : 0;
        MutableAttributedString markdown
            = JXAttributedStringMarkdown::attributedStringByConvertingRichTextToMarkdownWithOptions(
                original, toOptions);
        // describe() adds tags for bold, italic and underline, so equality with the bare string
        // means none of these attributes is left.
        EXPECT_EQ(describe(markdown), markdown.string()) << markup << ": the markers replace the formatting";
        const MutableAttributedString back
            = JXAttributedStringMarkdown::attributedStringByConvertingMarkdownToRichTextWithOptions(
                markdown, fromOptions);
        EXPECT_EQ(describe(back), QString::fromUtf8(markup)) << markup;
    }
    // A thick underline comes back as a single one.
    MutableAttributedString thick
        = JXAttributedStringMarkdown::attributedStringByConvertingRichTextToMarkdownWithOptions(
            rich(QStringLiteral("<u2>thick</>")), 0x2A);
    EXPECT_EQ(
        describe(JXAttributedStringMarkdown::attributedStringByConvertingMarkdownToRichTextWithOptions(thick, 0x02)),
        QStringLiteral("<u1>thick</>"));
}

TEST(MarkdownConversion, ConvertsOnlyTheRangeAndReportsNothingOutsideIt)
{
    MutableAttributedString text = rich(QStringLiteral("*a* *b* *c*"));
    // Range(4, 3) covers just "*b*"; the complete pairs on either side must stay as characters.
    Markdown::convertMarkdownToRichTextWithOptions_range(text, 0, Range(4, 3));
    EXPECT_EQ(describe(text), QStringLiteral("*a* <i>b</> *c*"));

    // A selection that starts inside a word still sees the letter before its underscore.
    MutableAttributedString name = rich(QStringLiteral("snake_case_"));
    // Range(5, 6) is "_case_", which would be italic if judged by itself. The "e" at index 4,
    // outside the range, is what rules that out.
    Markdown::convertMarkdownToRichTextWithOptions_range(name, 0, Range(5, 6));
    EXPECT_EQ(describe(name), QStringLiteral("snake_case_"));
}

TEST(MarkdownConversion, NewlineSteps)
{
    MutableAttributedString doubled(QStringLiteral("a\nb\n\nc"));
    // The lone newline is doubled, and the pair before "c" must not grow to three or four.
    Markdown::convertSingleNewlinesToDoubleNewlinesInRange(doubled, Range(0, doubled.length()));
    EXPECT_EQ(doubled.string(), QStringLiteral("a\n\nb\n\nc"));

    MutableAttributedString onlyNewlines(QStringLiteral("\n\n\n"));
    Markdown::convertAllNewlinesToSingleNewlinesInRange(onlyNewlines, Range(0, 3));
    EXPECT_EQ(onlyNewlines.string(), QString());

    MutableAttributedString middle(QStringLiteral("x\n\n\ny\n\nz"));
    // The newlines fill the whole range, yet one of them stays, because there is text on both
    // sides; the run above vanished because it reached both ends of the text. The pair after "y"
    // lies outside the range.
    Markdown::convertAllNewlinesToSingleNewlinesInRange(middle, Range(1, 3));
    EXPECT_EQ(middle.string(), QStringLiteral("x\ny\n\nz"));
}

TEST(MarkdownConversion, EmphasisSearchingQueries)
{
    using namespace JXStringMarkdownEmphasisSearching;
    const QString text = QStringLiteral("a \\\\*b \\*c");
    // The asterisk at 4 follows two backslashes, which escape each other, so it is live. The one
    // at 8 follows a single backslash and is escaped. At index 0 there is nothing in front to look
    // at.
    EXPECT_FALSE(markdownAtRangeIsEscaped(text, Range(4, 1)));
    EXPECT_TRUE(markdownAtRangeIsEscaped(text, Range(8, 1)));
    EXPECT_FALSE(markdownAtRangeIsEscaped(text, Range(0, 1)));
    EXPECT_EQ(markdownRangeByTrimmingWhitespaceFromRange(QStringLiteral(" \n x y\t"), Range(0, 7)), Range(3, 3));
    EXPECT_TRUE(markdownRangeByTrimmingWhitespaceFromRange(QStringLiteral("  \n"), Range(0, 3)).isNotFound());

    // A bold run over ", next" where the comma follows an unformatted word: the next word alone.
    const QString words = QStringLiteral("word, next more");
    EXPECT_EQ(markdownRangeByTrimmingToWordsFromRange(words, Range(4, 6)), Range(6, 4));
    // A run ending inside a word with only punctuation after its last space keeps its words.
    const QString tail = QStringLiteral("one two (x");
    EXPECT_EQ(markdownRangeByTrimmingToWordsFromRange(tail, Range(0, 9)), Range(0, 7));
    // "ingl" starts and ends inside a word but holds no space to trim to, so the range comes back
    // unchanged instead of empty.
    EXPECT_EQ(markdownRangeByTrimmingToWordsFromRange(QStringLiteral("single"), Range(1, 4)), Range(1, 4));

    // With false as the last argument an opening marker is wanted, and a pair at the very end of
    // the text has nothing after it to open.
    EXPECT_TRUE(rangeOfMarkdownEmphasisString_range_isClosingMarker(
        QStringLiteral("x**"), QStringLiteral("**"), Range(0, 3), false)
                    .isNotFound());
    // The backslash at 0 escapes the pair at 1, so the search has to go on past it to the pair at
    // 4, which stands directly before "a".
    EXPECT_EQ(rangeOfMarkdownEmphasisString_range_isClosingMarker(
                  QStringLiteral("\\** **a"), QStringLiteral("**"), Range(0, 7), false),
        Range(4, 2));
}

TEST(MarkdownConversion, ContainsBoldOrItalics)
{
    const MutableAttributedString text = rich(QStringLiteral("plain <b>bold</> plain"));
    // Bold covers indexes 6 to 9. Range(4, 4) reaches only its first two letters, and that is
    // enough. An empty range gives false even inside the bold word, and so does text that was
    // given no font.
    EXPECT_TRUE(JXAttributedStringMarkdown::containsBoldOrItalicsInRange(text, Range(4, 4)));
    EXPECT_FALSE(JXAttributedStringMarkdown::containsBoldOrItalicsInRange(text, Range(0, 5)));
    EXPECT_FALSE(JXAttributedStringMarkdown::containsBoldOrItalicsInRange(text, Range(7, 0)));
    EXPECT_FALSE(JXAttributedStringMarkdown::containsBoldOrItalicsInRange(
        MutableAttributedString(QStringLiteral("x")), Range(0, 1)));
}

namespace {

// The inline nodes of pandoc's JSON as "Strong(bold)", "Emph(italic)", "Str(word)" with spaces left out.
QStringList pandocInlines(const QJsonArray& inlines)
{
    QStringList out;
    // In pandoc's JSON "t" is the node type and "c" its content: a string for Str, but an array of
    // further inlines for Strong and Emph, which is why those two recurse. Other types, such as
    // Space, are passed over.
    for (const QJsonValue& node : inlines) {
        const QString type = node[QStringLiteral("t")].toString();
        if (type == QStringLiteral("Str"))
            out << QStringLiteral("Str(%1)").arg(node[QStringLiteral("c")].toString());
        else if (type == QStringLiteral("Strong") || type == QStringLiteral("Emph"))
            out << type + u'(' + pandocInlines(node[QStringLiteral("c")].toArray()).join(u' ') + u')';
    }
    return out;
}

} // namespace

TEST(MarkdownConversion, PandocReadsTheEmphasisWritten)
{
    REQUIRE_TOOL("pandoc");
    const MutableAttributedString text
        = rich(QStringLiteral("Plain <b>bold</> and <i>italic</> with snake_case and 2*3.\n\n<bi>Both</> end"));
    // The text already has a blank line, which Markdown reads as a paragraph break, so two blocks
    // are expected below.
    const QString markdown = JXAttributedStringMarkdown::markdownStringWithOptions(text, 0x28);
    const auto read = pandocBlocks(markdown);
    ASSERT_TRUE(read);
    const QJsonArray& blocks = *read;
    ASSERT_EQ(blocks.size(), 2) << markdown.toStdString();
    // Pandoc gives "snake_case" and "2*3." back as single words without backslashes, which shows
    // that the escapes written are ones it understands and that neither character was taken for
    // emphasis.
    EXPECT_EQ(pandocInlines(blocks[0][QStringLiteral("c")].toArray()).join(u' '),
        QStringLiteral(
            "Str(Plain) Strong(Str(bold)) Str(and) Emph(Str(italic)) Str(with) Str(snake_case) Str(and) Str(2*3.)"));
    EXPECT_EQ(pandocInlines(blocks[1][QStringLiteral("c")].toArray()).join(u' '),
        QStringLiteral("Strong(Emph(Str(Both))) Str(end)"));
}
