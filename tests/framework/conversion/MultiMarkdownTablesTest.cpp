// Text tables written as MultiMarkdown and Pandoc pipe tables, and the one-line text of their cells; pandoc and
// multimarkdown read the tables back.
#include "MarkdownTexts.h"

#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"

#include "support/ExternalTool.h"
#include "support/TextBuilders.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using namespace platform;
using namespace JXMutableAttributedStringMultiMarkdown;

namespace mmdtablestest {

// Builds base attributes with the given alignment and the table cells around the paragraph,
// outermost first. With neither cell the block list is empty and the paragraph stands outside
// tables; with both it lies in a table nested in a cell.
Attributes aligned(TextAlignment alignment, const std::shared_ptr<TextBlock>& cell = nullptr,
    const std::shared_ptr<TextBlock>& inner = nullptr)
{
    ParagraphStyle style;
    style.setAlignment(alignment);
    QList<std::shared_ptr<TextBlock>> blocks;
    if (cell)
        blocks << cell;
    if (inner)
        blocks << inner;
    style.setTextBlocks(blocks);
    return textbuilders::base(style);
}

// Describes one cell for appendTable. Rows and columns count from 0, and a cell spanning several
// columns gives the leftmost one.
struct Cell {
    qsizetype row;
    qsizetype column;
    QString text; // its paragraphs, each ended by a line feed
    // Natural is written as a plain "-----" in the divider line, unlike Left, which gets a colon.
    TextAlignment alignment = TextAlignment::Natural;
    // Counts columns, so 3 in a table of three columns is a title across the full width.
    qsizetype span = 1;
    qsizetype rowSpan = 1; // a cell merged down over the rows below it
};

// Creates one table object and has all the cells point to it, which ties them together as one
// table; a second call makes a separate table. The text is appended in the order given, so the
// cells have to be listed row by row, from left to right.
void appendTable(MutableAttributedString& text, qsizetype columns, std::initializer_list<Cell> cells)
{
    const auto table = std::make_shared<TextTable>(columns);
    for (const Cell& cell : cells) {
        // The block takes the row with its span first and then the column with its span, an order
        // different from that of the fields in Cell.
        const auto block = std::make_shared<TextTableBlock>(table, cell.row, cell.rowSpan, cell.column, cell.span);
        // All paragraphs in the cell's text share this one block, so "One\nparagraph\n" is a
        // single cell with two paragraphs.
        textbuilders::append(text, cell.text, aligned(cell.alignment, block));
    }
}

// A block style of 0 leaves the attribute out altogether, so the paragraph is plain and does not
// carry a style with the value 0.
MutableAttributedString paragraphs(const QString& string, int blockStyle = 0)
{
    MutableAttributedString text;
    Attributes attributes = textbuilders::base();
    if (blockStyle)
        attributes.insert(JXMultiMarkdownBlockStyleAttributeName, blockStyle);
    textbuilders::append(text, string, attributes);
    return text;
}

// Has Natural alignment throughout, so the divider line has no colons.
MutableAttributedString twoByTwo()
{
    MutableAttributedString text;
    appendTable(text, 2, {{0, 0, "A1\n"}, {0, 1, "B1\n"}, {1, 0, "A2\n"}, {1, 1, "B2\n"}});
    return text;
}

// Three by three, the cell of the second row and the column merged down over the third row.
MutableAttributedString mergedDown(qsizetype column)
{
    using A = TextAlignment;
    // Holds the words of the lower two rows. With column 0, "Alpha" reaches down over the third
    // row and "Delta" is left out.
    const char* second[] = {"Alpha\n", "Beta\n", "Gamma\n"};
    const char* third[] = {"Delta\n", "Epsilon\n", "Zeta\n"};
    MutableAttributedString text;
    const auto table = std::make_shared<TextTable>(3);
    for (qsizetype row = 0; row < 3; ++row) {
        for (qsizetype cell = 0; cell < 3; ++cell) {
            // The place under the merged cell gets no block and no text at all, so the converter
            // has to work out the gap from the row span of the cell above.
            if (row == 2 && cell == column)
                continue;
            const QString words = row == 0 ? QStringLiteral("H%1\n").arg(cell + 1)
                                           : QString::fromLatin1(row == 1 ? second[cell] : third[cell]);
            // A row span of 2 goes to the one chosen cell in the second row; the others have 1.
            const auto block
                = std::make_shared<TextTableBlock>(table, row, row == 1 && cell == column ? 2 : 1, cell, 1);
            textbuilders::append(text, words, aligned(A::Natural, block));
        }
    }
    return text;
}

// Appends the parts with their attributes and adds nothing between them, so each part has to bring
// its own line feeds.
MutableAttributedString joined(std::initializer_list<MutableAttributedString> parts)
{
    MutableAttributedString text;
    for (const auto& part : parts)
        text.append(part);
    return text;
}

// Takes the text by value because the conversion edits in place. The same case can thus be
// converted several times with different settings.
QString tables(MutableAttributedString text, bool allowHTML = false, bool isPandoc = false)
{
    convertRichTextTablesToMultiMarkdownTablesAllowingHTML_isPandoc(text, allowHTML, isPandoc);
    return text.string();
}

// Pandoc's reading of the first table in the Markdown: its column alignments and the number of rows (head
// and body), or nothing when it finds no table.
struct PandocTable {
    QStringList alignments;
    // Counts head and body together, since a table of one row may have it in either.
    qsizetype rows = 0;
};
// Looks at the top-level blocks and returns the first table among them. A result without a value
// means either that pandoc gave no document or that the document has no table there.
std::optional<PandocTable> pandocTable(const QString& markdown)
{
    const auto blocks = markdowntexts::pandocBlocks(markdown);
    if (!blocks)
        return std::nullopt;
    for (const QJsonValue& block : *blocks) {
        if (block[QStringLiteral("t")].toString() != QStringLiteral("Table"))
            continue;
        // pandoc 2.17: [attr, caption, colspecs, head, bodies, foot]
        const QJsonArray content = block[QStringLiteral("c")].toArray();
        PandocTable table;
        // A column specification is a pair of alignment and width; the name of the alignment is in
        // the type field of the first.
        for (const QJsonValue& spec : content.at(2).toArray())
            table.alignments << spec.toArray().at(0)[QStringLiteral("t")].toString();
        // The head is a pair of attributes and rows.
        table.rows = content.at(3).toArray().at(1).toArray().size();
        // A table may have several bodies. In each, index 3 holds the ordinary rows, after the
        // attributes, the number of head columns and the body's own head rows.
        for (const QJsonValue& body : content.at(4).toArray())
            table.rows += body.toArray().at(3).toArray().size();
        return table;
    }
    return std::nullopt;
}

TEST(MultiMarkdownCellText, OneLinePerCell)
{
    const auto left = TextAlignment::Left;
    const auto center = TextAlignment::Center;
    // Makes paragraphs with no table block around them. The function under test gets the column's
    // alignment as an argument, so the text does not need to be in a table.
    auto cell = [](std::initializer_list<std::pair<QString, TextAlignment>> paragraphs) {
        MutableAttributedString text;
        for (const auto& [string, alignment] : paragraphs)
            textbuilders::append(text, string, aligned(alignment));
        return text;
    };
    // The second paragraph is centred in a column that is left aligned, so in HTML just that one
    // needs a style.
    const MutableAttributedString two = cell({{"First\n", left}, {"Second", center}});
    const MutableAttributedString rightAligned = cell({{"Right", TextAlignment::Right}});
    const MutableAttributedString soft = cell({{"One\u2028Two", left}});
    // Without HTML, line breaks turn into spaces, and outside Pandoc a cell that has several lines
    // or is aligned unlike its column ends with a space. With HTML, paragraphs and alignment are
    // kept as tags, except for Pandoc, where breaks become br tags and the alignment is dropped. A
    // lone paragraph that fits its column stays bare, text that already is HTML is not wrapped
    // again, and a blank cell gives an empty string.
    const struct {
        const char* name;
        MutableAttributedString text;
        // The alignment the cell would have anyway; a paragraph that differs from it is what calls
        // for a style.
        TextAlignment column;
        bool html;
        bool pandoc;
        const char* expected;
    } cases[] = {
        {"trimmed", cell({{"  \n Text \n\n", left}}), left, false, false, "Text"},
        {"blank", cell({{" \n\t", left}}), left, true, false, ""},
        {"paragraphs", two, left, false, false, "First Second "},
        {"paragraphs html", two, left, true, false, "<p>First</p><p style=\"text-align: center\">Second</p>"},
        {"paragraphs pandoc", two, left, false, true, "First Second"},
        {"paragraphs pandoc html", two, left, true, true, "First<br/>Second"},
        {"right html", rightAligned, left, true, false, "<p style=\"text-align: right\">Right</p>"},
        {"right", rightAligned, left, false, false, "Right "},
        {"right pandoc", rightAligned, left, true, true, "Right"},
        {"left in centre column", cell({{"L", left}}), center, true, false, "<p style=\"text-align: left\">L</p>"},
        {"natural counts as left", cell({{"N", TextAlignment::Natural}}), left, true, false, "N"},
        {"already html", cell({{"<p class=\"x\">A</p>\n", left}, {"<li>B</li>", left}}), left, true, false,
            "<p class=\"x\">A</p><li>B</li>"},
        {"soft return html", soft, left, true, false, "<p>One<br/>Two</p>"},
        {"soft return", soft, left, false, false, "One Two "},
        {"soft return pandoc", soft, left, false, true, "One Two"},
    };
    for (const auto& c : cases) {
        const MutableAttributedString result
            = multiMarkdownCellTextWithDefaultAlignment_allowHTML_isPandoc(c.text, c.column, c.html, c.pandoc);
        EXPECT_EQ(result.string(), QString::fromUtf8(c.expected)) << c.name;
    }
    // The HTML put around a bold, underlined paragraph is plain; the cell itself stays bold.
    MutableAttributedString bold;
    // Right alignment in a left column forces a p tag and the soft return a br tag, so tags are
    // inserted before, within and after the formatted text.
    textbuilders::append(bold, QStringLiteral("A\u2028B"),
        textbuilders::with(aligned(TextAlignment::Right),
            {{FontAttributeName, QVariant::fromValue(textbuilders::font(QStringLiteral("Helvetica"), 12, true))},
                {UnderlineStyleAttributeName, 1}}));
    const MutableAttributedString result
        = multiMarkdownCellTextWithDefaultAlignment_allowHTML_isPandoc(bold, left, true, false);
    // The underline stops at the br tag and starts again behind it, so the tag itself is not
    // underlined.
    EXPECT_EQ(
        markdowntexts::describe(result), QStringLiteral("<p style=\"text-align: right\"><u1>A</><br/><u1>B</></p>"));
    // Index 0 is the "<" of the inserted p tag.
    EXPECT_TRUE(FontManager::traits(result.attribute(FontAttributeName, 0).value<QFont>()) == 0);
}

TEST(MultiMarkdownTables, PipeTables)
{
    using A = TextAlignment;
    MutableAttributedString spanning;
    // The title covers all three columns and is centred, while the cells below have Natural
    // alignment.
    appendTable(spanning, 3,
        {{0, 0, "Title\n", A::Center, 3}, {1, 0, "a\n"}, {1, 1, "b\n"}, {1, 2, "c\n"}, {2, 0, "d\n"}, {2, 1, "e\n"},
            {2, 2, "f\n"}});
    MutableAttributedString single;
    // A table with one row shows where the divider goes when there is no second row to serve as
    // the body.
    appendTable(single, 2, {{0, 0, "A\n", A::Left}, {0, 1, "B\n", A::Right}});
    MutableAttributedString fourWays;
    // The first row has four different alignments and the second has Natural throughout, so the
    // divider has to follow the first row.
    appendTable(fourWays, 4,
        {{0, 0, "L\n", A::Left}, {0, 1, "R\n", A::Right}, {0, 2, "C\n", A::Center}, {0, 3, "J\n", A::Justified},
            {1, 0, "1\n"}, {1, 1, "2\n"}, {1, 2, "3\n"}, {1, 3, "4\n"}});
    MutableAttributedString nested;
    {
        const auto outer = std::make_shared<TextTable>(2);
        const auto inner = std::make_shared<TextTable>(1);
        const auto outerA = std::make_shared<TextTableBlock>(outer, 0, 1, 0, 1);
        textbuilders::append(nested, QStringLiteral("Out\n"), aligned(A::Natural, outerA));
        // This paragraph lies in both tables. It shares the outer block with "Out", so the two
        // belong to one outer cell and are joined on one line as "Out In".
        textbuilders::append(nested, QStringLiteral("In\n"),
            aligned(A::Natural, outerA, std::make_shared<TextTableBlock>(inner, 0, 1, 0, 1)));
        textbuilders::append(
            nested, QStringLiteral("B\n"), aligned(A::Natural, std::make_shared<TextTableBlock>(outer, 0, 1, 1, 1)));
    }
    // A single row is written below the divider, as body. A spanning first row moves the divider
    // below the second row, so both are head, and the extra pipes after "Title" stand for the
    // columns it covers. A caption above moves below the table unless there is one below already.
    // A paragraph before the table is set off by an empty line. A gap under a merged cell is
    // written as an empty cell, except at the end of a row, where it is left out.
    const struct {
        const char* name;
        MutableAttributedString text;
        const char* expected;
    } cases[] = {
        {"two by two between paragraphs", joined({paragraphs("Before\n"), twoByTwo(), paragraphs("After\n")}),
            "Before\n\n| A1 | B1 |\n| ----- | ----- |\n| A2 | B2 |\n\nAfter\n"},
        {"after an empty paragraph", joined({paragraphs("Before\n\n"), twoByTwo(), paragraphs("\nAfter")}),
            "Before\n\n| A1 | B1 |\n| ----- | ----- |\n| A2 | B2 |\n\nAfter"},
        {"spanning title row", spanning,
            // Without HTML a cell aligned unlike its column ends with a space.
            "| Title |||\n| a  | b | c |\n| ----- | ----- | ----- |\n| d  | e | f |"},
        {"single row", single, "| :----- | -----: |\n| A | B |"},
        {"four alignments", fourWays, "| L | R | C | J |\n| :----- | -----: | :-----: | ----- |\n| 1 | 2  | 3  | 4  |"},
        {"caption above moves below",
            joined({paragraphs("Text\n"), paragraphs("[Caption]\n", JXMultiMarkdownCaption), twoByTwo(),
                paragraphs("After\n")}),
            "Text\n| A1 | B1 |\n| ----- | ----- |\n| A2 | B2 |\n[Caption]\n\nAfter\n"},
        {"caption above at the end", joined({paragraphs("[Caption]\n", JXMultiMarkdownCaption), twoByTwo()}),
            "| A1 | B1 |\n| ----- | ----- |\n| A2 | B2 |\n[Caption]\n"},
        {"captions on both sides",
            joined({paragraphs("[Above]\n", JXMultiMarkdownCaption), twoByTwo(),
                paragraphs("[Below]\n", JXMultiMarkdownCaption)}),
            "[Above]\n| A1 | B1 |\n| ----- | ----- |\n| A2 | B2 |\n[Below]\n"},
        {"at the start", joined({twoByTwo(), paragraphs("After\n")}),
            "| A1 | B1 |\n| ----- | ----- |\n| A2 | B2 |\nAfter\n"},
        {"nested", nested, "| ----- | ----- |\n| Out In  | B |"},
        // A row under a cell merged down keeps its cells in their columns, the merged one empty.
        {"merged down the first column", mergedDown(0),
            "| H1 | H2 | H3 |\n| ----- | ----- | ----- |\n| Alpha | Beta | Gamma |\n|  | Epsilon | Zeta |"},
        {"merged down the middle column", mergedDown(1),
            "| H1 | H2 | H3 |\n| ----- | ----- | ----- |\n| Alpha | Beta | Gamma |\n| Delta |  | Zeta |"},
        {"merged down the last column", mergedDown(2),
            "| H1 | H2 | H3 |\n| ----- | ----- | ----- |\n| Alpha | Beta | Gamma |\n| Delta | Epsilon |"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tables(c.text), QString::fromUtf8(c.expected)) << c.name;

    // Body cells take their column's alignment from the first row, past a spanning cell too.
    MutableAttributedString columns;
    // "Wide" gives columns 0 and 1 the alignment Left, and "Z" gives column 2 Center. If the span
    // were not counted, "Z" would set column 1 and the wrong cells would get a style.
    appendTable(columns, 3,
        {{0, 0, "Wide\n", A::Left, 2}, {0, 2, "Z\n", A::Center}, {1, 0, "p\n", A::Left}, {1, 1, "q\n", A::Left},
            {1, 2, "r\n", A::Left}, {2, 0, "s\n", A::Left}, {2, 1, "t\n", A::Left}, {2, 2, "u\n", A::Left}});
    const QString leftInCentre = QStringLiteral("<p style=\"text-align: left\">");
    // In the lower rows just "r" and "u" differ from their column, so they alone are wrapped. The
    // divider stands below the second row and takes its colons from there: ":-----" in the third
    // column too, although "Z" is centred.
    EXPECT_EQ(tables(columns, true),
        QStringLiteral("| Wide || Z |\n| p | q | %1r</p> |\n| :----- | :----- | :----- |\n| s | t | %1u</p> |")
            .arg(leftInCentre));
}

TEST(MultiMarkdownTables, PandocAndMultiMarkdownReadTheTables)
{
    REQUIRE_TOOL("pandoc");
    REQUIRE_TOOL("multimarkdown");
    using A = TextAlignment;
    MutableAttributedString single;
    appendTable(single, 2, {{0, 0, "A\n", A::Left}, {0, 1, "B\n", A::Right}});
    MutableAttributedString fourWays;
    // The body holds a cell with two paragraphs and one with a soft return. Either would break the
    // table if its line feed reached the output, because a pipe table has one line for each row.
    appendTable(fourWays, 4,
        {{0, 0, "L\n", A::Left}, {0, 1, "R\n", A::Right}, {0, 2, "C\n", A::Center}, {0, 3, "J\n", A::Justified},
            {1, 0, "One\nparagraph\n"}, {1, 1, "soft\u2028return\n"}, {1, 2, "3\n"}, {1, 3, "4\n"}});
    MutableAttributedString spanning;
    appendTable(spanning, 3,
        {{0, 0, "Title\n", A::Center, 3}, {1, 0, "a\n"}, {1, 1, "b\n"}, {1, 2, "c\n"}, {2, 0, "d\n"}, {2, 1, "e\n"},
            {2, 2, "f\n"}});
    MutableAttributedString nested;
    {
        // The outer table has one row with two cells, and the first of them contains a table of
        // one cell.
        const auto outer = std::make_shared<TextTable>(2);
        const auto outerA = std::make_shared<TextTableBlock>(outer, 0, 1, 0, 1);
        textbuilders::append(nested, QStringLiteral("Out\n"), aligned(A::Natural, outerA));
        textbuilders::append(nested, QStringLiteral("In\n"),
            aligned(A::Natural, outerA, std::make_shared<TextTableBlock>(std::make_shared<TextTable>(1), 0, 1, 0, 1)));
        textbuilders::append(
            nested, QStringLiteral("B\n"), aligned(A::Natural, std::make_shared<TextTableBlock>(outer, 0, 1, 1, 1)));
    }
    // What pandoc reports for two columns whose divider has no colon.
    const QStringList defaults = {QStringLiteral("AlignDefault"), QStringLiteral("AlignDefault")};
    const struct {
        const char* name;
        MutableAttributedString text;
        QStringList alignments; // none: pandoc's pipe tables have a single head line, so only multimarkdown reads it
        // Rows of the head and the body together, as both tools are expected to report them. For
        // the nested table it is 1, so the inner table must not produce a row of its own.
        qsizetype rows;
    } cases[] = {
        {"spanning title row", joined({paragraphs("Before\n"), spanning}), {}, 3},
        {"captions on both sides",
            joined({paragraphs("Text\n\n"), paragraphs("[Above]\n", JXMultiMarkdownCaption), twoByTwo(),
                paragraphs("[Below]\n", JXMultiMarkdownCaption)}),
            defaults, 2},
        {"at the end", joined({paragraphs("Before\n"), twoByTwo()}), defaults, 2},
        {"nested", joined({paragraphs("Before\n"), nested}), defaults, 1},
        {"two by two", joined({paragraphs("Before\n"), twoByTwo(), paragraphs("After\n")}), defaults, 2},
        {"single row", joined({paragraphs("Before\n"), single}),
            {QStringLiteral("AlignLeft"), QStringLiteral("AlignRight")}, 1},
        {"four alignments", joined({paragraphs("Before\n"), fourWays}),
            {QStringLiteral("AlignLeft"), QStringLiteral("AlignRight"), QStringLiteral("AlignCenter"),
                QStringLiteral("AlignDefault")},
            2},
        {"caption moved",
            joined({paragraphs("Text\n\n"), paragraphs("[Caption]\n", JXMultiMarkdownCaption), twoByTwo(),
                paragraphs("After\n")}),
            defaults, 2},
        {"at the start", joined({twoByTwo(), paragraphs("\nAfter\n")}), defaults, 2},
        {"merged down the first column", joined({paragraphs("Before\n"), mergedDown(0)}),
            {QStringLiteral("AlignDefault"), QStringLiteral("AlignDefault"), QStringLiteral("AlignDefault")}, 3},
    };
    for (const auto& c : cases) {
        // Cell text is written differently with and without HTML, yet columns and rows have to
        // come out the same.
        for (const bool html : {false, true}) {
            if (!c.alignments.isEmpty()) {
                // Converted in the Pandoc form for pandoc and again in the other form for
                // multimarkdown below, since the cell text differs between them.
                const QString pandocSource = tables(c.text, html, true);
                const auto read = pandocTable(pandocSource);
                // Has to come before the two checks that dereference the result. A failure here
                // ends the whole test, not just this case.
                ASSERT_TRUE(read) << c.name << "\n" << pandocSource.toStdString();
                EXPECT_EQ(read->alignments, c.alignments) << c.name;
                EXPECT_EQ(read->rows, c.rows) << c.name;
            }

            const QString source = tables(c.text, html, false);
            const auto result = testtools::runTool(QStringLiteral("multimarkdown"), {}, source.toUtf8());
            const QString rendered = QString::fromUtf8(result.standardOutput);
            // Multimarkdown passes text it does not recognise as a table through as paragraphs, so
            // a successful run alone would prove nothing.
            EXPECT_TRUE(rendered.contains(QStringLiteral("<table>"))) << c.name << "\n" << source.toStdString();
            // Counts the rows of the head as well, so the spanning title table gives 3: two lines
            // of head and one of body.
            EXPECT_EQ(rendered.count(QStringLiteral("<tr>")), c.rows) << c.name << "\n" << rendered.toStdString();
        }
    }
}

} // namespace mmdtablestest
