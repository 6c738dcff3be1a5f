// The whole rich-text-to-MultiMarkdown conversion: options that skip steps, raw markup, formatting boundaries,
// and a chapter whose MultiMarkdown and pandoc HTML match golden files.
#include "MarkdownTexts.h"

#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"

#include "support/ExternalTool.h"
#include "support/TextBuilders.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

using namespace platform;
using namespace JXMutableAttributedStringMultiMarkdown;

namespace mmdconversiontest {

// The text and the conversion option must use the same attribute name, or the characters are
// converted like any others.
const QString rawName = QStringLiteral("RawMarkupStyle");

QFont helvetica(bool bold, bool italic)
{
    return textbuilders::font(QStringLiteral("Helvetica"), 12, bold, italic);
}

// Pieces of a text: characters with extra attributes over the base font and a paragraph style.
struct Piece {
    QString text;
    Attributes extra;
};

// The extra attributes are inserted over the base ones, so an extra font or paragraph style
// replaces the one from the base instead of being merged with it. Paragraph ends are part of the
// pieces: a piece without "\n" is continued by the next one in the same paragraph.
MutableAttributedString build(std::initializer_list<Piece> pieces)
{
    MutableAttributedString text;
    for (const Piece& piece : pieces) {
        Attributes attributes = textbuilders::base();
        attributes.insert(piece.extra);
        textbuilders::append(text, piece.text, attributes);
    }
    return text;
}

Attributes bold()
{
    return {{FontAttributeName, QVariant::fromValue(helvetica(true, false))}};
}

Attributes italic()
{
    return {{FontAttributeName, QVariant::fromValue(helvetica(false, true))}};
}

// Starts from a fresh paragraph style and lets the callback change it. Joining two such results
// with plus() keeps just the second style, so a paragraph needing two settings has to make both in
// one callback.
Attributes paragraphWith(const std::function<void(ParagraphStyle&)>& set)
{
    ParagraphStyle style;
    set(style);
    return {{ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

Attributes heading(int level)
{
    return paragraphWith([&](ParagraphStyle& style) { style.setHeaderLevel(level); });
}

// The lists run from the outermost to the innermost, so a sub-item names its parent list first.
// Paragraphs belong to the same list when they share the same TextList object, not when their
// markers look alike.
Attributes inList(const QList<std::shared_ptr<TextList>>& lists)
{
    return paragraphWith([&](ParagraphStyle& style) { style.setTextLists(lists); });
}

// Cells of one table must be given the same table object. The alignment of the cell's paragraph is
// what ends up in the table's separator line, for example "-----:" for a right-aligned column.
Attributes cell(const std::shared_ptr<TextTable>& table, qsizetype row, qsizetype column, TextAlignment alignment)
{
    return paragraphWith([&](ParagraphStyle& style) {
        style.setAlignment(alignment);
        style.setTextBlocks({std::make_shared<TextTableBlock>(table, row, 1, column, 1)});
    });
}

// Where both sets hold the same key, the value from the second wins.
Attributes plus(Attributes attributes, const Attributes& more)
{
    attributes.insert(more);
    return attributes;
}

// A short text with a heading, a list, a table, a link, emphasis and characters Markdown reads as syntax.
MutableAttributedString sampler()
{
    const auto list = std::make_shared<TextList>(QStringLiteral("{decimal}."));
    const auto table = std::make_shared<TextTable>(2);
    // The two spaces before "A" and the typed "\t1.\t" markers are there to be cleaned up by the
    // conversion. The text ends without a newline, and so does the expected Markdown.
    return build({{"Title\n", heading(1)}, {"  A ", {}}, {"bold", bold()}, {" [word] and a_b.\n", {}},
        {"\t1.\tFirst\n", inList({list})}, {"\t2.\tSecond\n", inList({list})},
        {"Left\n", cell(table, 0, 0, TextAlignment::Left)}, {"Right\n", cell(table, 0, 1, TextAlignment::Right)},
        {"1\n", cell(table, 1, 0, TextAlignment::Left)}, {"2\n", cell(table, 1, 1, TextAlignment::Right)}, {"See ", {}},
        {"here", {{LinkAttributeName, QUrl(QStringLiteral("https://example.org"))}}}, {".", {}}});
}

// Builds a new sampler for each call, because the conversion rewrites its argument. The skip bits
// name steps to leave out, so 0 runs them all.
QString convertedSampler(const QVariantMap& options, JXMultiMarkdownConversionOptions skip)
{
    MutableAttributedString text = sampler();
    convertRichTextToMultiMarkdownWithRawMarkupOptions_conversionOptions(text, options, skip);
    return text.string();
}

// A file that cannot be opened reads as empty text. A golden file that is not there therefore
// shows up as a mismatch against the converted text, not as an error of its own.
QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// If the environment variable is not set, the path is taken relative to the working directory.
QString goldenPath(const QString& name)
{
    return QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("markdown/") + name);
}

TEST(MultiMarkdownConversion, OptionsSkipSteps)
{
    const QString all
        = QStringLiteral("# Title\n\nA **bold** \\[word\\] and a\\_b.\n\n1. First\n2. Second\n\n"
                         "| Left | Right |\n| :----- | -----: |\n| 1 | 2 |\n\nSee [here](https://example.org).");
    // Escaping is divided between two steps, which the last two cases pull apart. Skipping the
    // escaping step leaves "[word]" bare but still gives "a\_b", because the underscore is escaped
    // together with the character formatting. Skipping character formatting does the reverse:
    // "\[word\]" with a plain "a_b".
    const struct {
        const char* name;
        QVariantMap options;
        // The case with 0x7E shows what cannot be skipped: spaces and tabs at the start of a
        // paragraph go and "Title" is followed by a blank line, but the typed list numbers, the
        // cells and the link text stay plain paragraphs. The bits 0x01 and 0x80 select nothing and
        // must not change the result.
        JXMultiMarkdownConversionOptions skip;
        QString expected;
    } cases[] = {
        {"every step", {}, 0, all},
        {"smart punctuation kept changes nothing", {{JXMultiMarkdownKeepSmartPunctuation, true}}, 0, all},
        {"unknown bits are ignored", {}, 0x01 | 0x80, all},
        {"only the first four steps", {}, 0x7E,
            QStringLiteral("Title\n\nA bold [word] and a_b.\n1.\tFirst\n2.\tSecond\nLeft\nRight\n1\n2\n\nSee here.")},
        {"no escaping", {}, JXMultiMarkdownSkipEscaping,
            QStringLiteral("# Title\n\nA **bold** [word] and a\\_b.\n\n1. First\n2. Second\n\n"
                           "| Left | Right |\n| :----- | -----: |\n| 1 | 2 |\n\nSee [here](https://example.org).")},
        {"no headings, links or emphasis", {},
            JXMultiMarkdownSkipHeadings | JXMultiMarkdownSkipLinks | JXMultiMarkdownSkipCharacterFormatting,
            QStringLiteral("Title\n\nA bold \\[word\\] and a_b.\n\n1. First\n2. Second\n\n"
                           "| Left | Right |\n| :----- | -----: |\n| 1 | 2 |\n\nSee here.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convertedSampler(c.options, c.skip), c.expected) << c.name;
    // The short form without options has to give the same text as empty options with no step
    // skipped.
    MutableAttributedString plain = sampler();
    convertRichTextToMultiMarkdown(plain);
    EXPECT_EQ(plain.string(), all);
}

TEST(MultiMarkdownConversion, RawMarkupKeepsItsCharacters)
{
    // The raw text holds something for nearly every step to change: asterisks, brackets, an
    // underscore, leading spaces and a typed list number. It is bold as well, so without the raw
    // attribute it would also be wrapped in emphasis markers.
    const QString raw = QStringLiteral("<div class=\"x\">*kept* [as] is_here\n  <b>html</b></div>\n\t1.\tno list");
    MutableAttributedString text = build({{"Intro *star*\n", {}}, {raw, plus(bold(), {{rawName, true}})}});
    convertRichTextToMultiMarkdownWithRawMarkupOptions_conversionOptions(
        text, {{JXMultiMarkdownRawMarkupAttributes, QStringList {rawName}}}, 0);
    // The paragraph before the raw text is still converted: its asterisks are escaped and a blank
    // line is put after it, while the raw part follows character for character.
    EXPECT_EQ(text.string(), QStringLiteral("Intro \\*star\\*\n\n") + raw);
}

TEST(MultiMarkdownConversion, BoundariesKeepANoteApart)
{
    // Makes the text anew for each conversion, since both rewrite it in place. The skip bit 0x08
    // is the same in both, so the boundary attributes alone account for the difference.
    const auto text = [] {
        return build(
            {{"A ", {}}, {"word", bold()}, {"note", plus(bold(), {{JXFootnoteAttributeName, 1}})}, {" ends.", {}}});
    };
    MutableAttributedString fenced = text();
    convertRichTextToMultiMarkdownWithRawMarkupOptions_conversionOptions_formattingBoundaryAttributes(
        fenced, {}, 0x08, {JXFootnoteAttributeName, JXAnnotationAttributeName});
    // The bold run is cut where the footnote attribute begins, so word and note each get their own
    // pair of markers. A later step can then take the note out without leaving half a pair behind.
    EXPECT_EQ(fenced.string(), QStringLiteral("A **word****note** ends."));
    // Index 12 is the "n" of "note": "A " takes 0 and 1, "**word**" 2 to 9 and the note's opening
    // marker 10 and 11. The note still has its attribute after the conversion.
    EXPECT_EQ(fenced.attribute(JXFootnoteAttributeName, 12).toInt(), 1);

    MutableAttributedString together = text();
    convertRichTextToMultiMarkdownWithRawMarkupOptions_conversionOptions_formattingBoundaryAttributes(
        together, {}, 0x08, {});
    // Without boundary attributes the footnote attribute does not interrupt the bold run, and one
    // pair encloses both words.
    EXPECT_EQ(together.string(), QStringLiteral("A **wordnote** ends."));
}

// A chapter as compile hands it over: headings, emphasis of every kind, raised and lowered characters, a quote,
// a list with a sub-list, a table with a caption, a link and an address written out.
MutableAttributedString chapter()
{
    // One list object is shared by the items before and after the sub-list, so "Nobody came in"
    // continues as item 2 of the same list.
    const auto steps = std::make_shared<TextList>(QStringLiteral("{decimal}."));
    const auto details = std::make_shared<TextList>(QStringLiteral("{lower-alpha})"));
    const auto table = std::make_shared<TextTable>(3);
    const Attributes caption = {{JXMultiMarkdownBlockStyleAttributeName, JXMultiMarkdownCaption}};
    // The second paragraph is bold throughout, its newline included, with one bold italic word,
    // which makes it a bold paragraph with italics inside. Of the two links at the end, the first
    // has its own address as text and the second has different words, so they take the two forms a
    // link can have.
    return build({{"Chapter One\n", heading(1)}, {"It was a ", {}}, {"dark", italic()}, {" and ", {}},
        {"stormy", bold()}, {" night; the 1", {}}, {"st", {{SuperscriptAttributeName, 1}}}, {" of many, with H", {}},
        {"2", {{BaselineOffsetAttributeName, -3.0}}}, {"O everywhere and 5 * 3 = 15.\n", {}},
        {"Everything here is bold, ", bold()},
        {"except", {{FontAttributeName, QVariant::fromValue(helvetica(true, true))}}}, {" one word.\n", bold()},
        {"A quotation, set apart.\n", {{JXMultiMarkdownBlockStyleAttributeName, JXMultiMarkdownBlockQuote}}},
        {"What happened\n", heading(2)}, {"\t1.\tThe door opened\n", inList({steps})},
        {"\ta)\tslowly\n", inList({steps, details})}, {"\tb)\tloudly\n", inList({steps, details})},
        {"\t2.\tNobody came in\n", inList({steps})}, {"Table 1: the weather\n", caption},
        {"Day\n", cell(table, 0, 0, TextAlignment::Left)}, {"Rain\n", cell(table, 0, 1, TextAlignment::Center)},
        {"Wind\n", cell(table, 0, 2, TextAlignment::Right)}, {"Monday\n", cell(table, 1, 0, TextAlignment::Left)},
        {"heavy\n", cell(table, 1, 1, TextAlignment::Center)}, {"strong\n", cell(table, 1, 2, TextAlignment::Right)},
        {"Read more at ", {}},
        {"https://example.org/my_notes", {{LinkAttributeName, QUrl(QStringLiteral("https://example.org/my_notes"))}}},
        {" or in ", {}}, {"the notes", {{LinkAttributeName, QUrl(QStringLiteral("https://example.org/notes"))}}},
        {".", {}}});
}

// Keeps HTML markup off, so raised and lowered characters cannot fall back on "<sup>" or "<sub>".
// The note and comment attributes are passed as boundaries although the chapter has neither, which
// must not disturb the emphasis.
QString chapterMarkdown()
{
    MutableAttributedString text = chapter();
    convertRichTextToMultiMarkdownWithRawMarkupOptions_conversionOptions_formattingBoundaryAttributes(
        text, {{JXMultiMarkdownAllowHTMLMarkup, false}}, 0, {JXFootnoteAttributeName, JXAnnotationAttributeName});
    return text.string();
}

TEST(MultiMarkdownConversion, ChapterMatchesTheGoldenFiles)
{
    const QString markdown = chapterMarkdown();
    // Compared before the check for pandoc, so the Markdown is tested on machines without the tool
    // too. A mismatch does not end the test, and the HTML is then still compared.
    EXPECT_EQ(markdown, readFile(goldenPath(QStringLiteral("chapter.md"))));

    REQUIRE_TOOL("pandoc");
    const auto result = testtools::runTool(QStringLiteral("pandoc"),
        {QStringLiteral("-f"), QStringLiteral("markdown"), QStringLiteral("-t"), QStringLiteral("html")},
        markdown.toUtf8());
    // The output of a failed run is not worth comparing, so the test stops here and shows what
    // pandoc wrote to standard error.
    ASSERT_EQ(result.exitCode, 0) << result.standardError.constData();
    EXPECT_EQ(QString::fromUtf8(result.standardOutput), readFile(goldenPath(QStringLiteral("chapter.html"))));
}

} // namespace mmdconversiontest
