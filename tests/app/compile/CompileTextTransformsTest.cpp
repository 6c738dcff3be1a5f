// Whole-text transforms of a compile: struck-through text, first words in capitals, adjacent tables joined
// (checked in LibreOffice too), justified body text and stripped tables.

#include "tests/support/ExternalTool.h"

#include "app/compile/PLMCompilationTextMethods.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/io/RtfWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;
using platform::TextTable;
using platform::TextTableBlock;

namespace compiletexttransformstest {

// Appends a table of rows × columns cells ("name r.c"), each column 100 points wide; with a title, a first row
// spanning every column.
void appendTable(MutableAttributedString& text, const QString& name, int rows, int columns, bool title = false)
{
    // One table object per call, shared by its cells. tablesOf tells tables apart by this pointer,
    // so two calls give two tables even when their names and shapes match.
    auto table = std::make_shared<TextTable>(columns);
    // A cell is one paragraph: its string plus a line end, with a paragraph style that carries the
    // cell's block. The line end has the style too, so an empty cell still exists as a lone line
    // end.
    const auto cell = [&](int row, int column, int span, const QString& string) {
        auto block = std::make_shared<TextTableBlock>(table, row, 1, column, span);
        block->setContentWidth(100.0 * span, platform::TextBlock::ValueType::Absolute);
        ParagraphStyle style;
        style.setTextBlocks({block});
        text.append(platform::AttributedString(
            string + u'\n', {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}}));
    };
    int first = 0;
    // The title takes table row 0 and moves the other cells down by one. The cell texts keep
    // counting from 0, so with a title "A 0.0" stands in table row 1.
    if (title)
        cell(first++, 0, columns, name);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            cell(first + row, column, 1, QStringLiteral("%1 %2.%3").arg(name).arg(row).arg(column));
}

struct CellInfo {
    std::shared_ptr<TextTableBlock> cell;
    QString text;
};

// Lists the table cells in text order, one entry per run of paragraph style. The tests rely on a
// cell being a run of its own. Only the first text block of a style is looked at, and paragraphs
// without a table block are passed over.
QList<CellInfo> cells(const MutableAttributedString& text)
{
    QList<CellInfo> found;
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, text.length()), {},
        [&](const QVariant& value, Range run, bool&) {
            const ParagraphStyle style = value.value<ParagraphStyle>();
            if (!style.textBlocks().isEmpty())
                if (auto block = std::dynamic_pointer_cast<TextTableBlock>(style.textBlocks().constFirst()))
                    found.append({block, text.string().mid(run.location, run.length)});
        });
    return found;
}

// The raw pointers serve only as identities to count. The text still owns the tables through its
// paragraph styles.
QSet<TextTable*> tablesOf(const MutableAttributedString& text)
{
    QSet<TextTable*> tables;
    for (const CellInfo& info : cells(text))
        tables.insert(info.cell->table().get());
    return tables;
}

TEST(StitchedTables, TablesSeparatedByWhiteSpaceBecomeOneWithRowsNumberedOn)
{
    for (const bool blankRows : {false, true}) {
        MutableAttributedString text(QStringLiteral("Before\n"));
        appendTable(text, QStringLiteral("A"), 2, 3);
        // A paragraph outside both tables that holds nothing but its line end: the white space
        // that must not keep A and B apart.
        text.append(platform::AttributedString(QStringLiteral("\n")));
        appendTable(text, QStringLiteral("B"), 2, 3);
        text.append(platform::AttributedString(QStringLiteral("After\n")));
        PLMCompilationTextMethods::stitchTogetherAdjacentTextTablesWithMaximumWidth_separateWithBlankRows(
            text, 0, blankRows);
        EXPECT_EQ(tablesOf(text).size(), 1) << blankRows;
        QStringList rows;
        for (const CellInfo& info : cells(text))
            rows << QStringLiteral("%1:%2").arg(info.cell->startingRow()).arg(info.text.trimmed());
        // The row where B begins: A fills rows 0 and 1, so B starts at 2, or at 3 when the blank
        // row takes number 2.
        const int b = blankRows ? 3 : 2;
        QStringList expected {"0:A 0.0", "0:A 0.1", "0:A 0.2", "1:A 1.0", "1:A 1.1", "1:A 1.2"};
        // A blank cell holds only a line end, which trimmed() removes, so three cells of row 2
        // each read "2:".
        if (blankRows)
            expected << "2:"
                     << "2:"
                     << "2:";
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                expected << QStringLiteral("%1:B %2.%3").arg(b + row).arg(row).arg(column);
        EXPECT_EQ(rows, expected);
        EXPECT_TRUE(text.string().startsWith(QStringLiteral("Before\nA 0.0\n")));
        EXPECT_TRUE(text.string().endsWith(QStringLiteral("B 1.2\nAfter\n"))) << text.string().toStdString();
        // The empty line between the tables is gone (a blank row of empty cells stands there when asked).
        EXPECT_EQ(text.string().contains(QStringLiteral("A 1.2\n\n\n\nB 0.0")), blankRows);
        // The string above has four line ends: the one closing A 1.2 and one for each of the three
        // blank cells. Had the separating paragraph stayed, there would be one more and neither
        // string would match.
        EXPECT_EQ(text.string().contains(QStringLiteral("A 1.2\nB 0.0")), !blankRows);
    }
}

TEST(StitchedTables, PageBreaksAndOtherColumnCountsKeepTablesApart)
{
    MutableAttributedString apart;
    appendTable(apart, QStringLiteral("A"), 1, 3);
    // A and B have the same column count, so the page break is the only thing that can hold them
    // apart.
    apart.append(platform::AttributedString(QStringLiteral("\f")));
    appendTable(apart, QStringLiteral("B"), 1, 3);
    // C follows B with nothing between them; only the column counts, 3 and 2, differ. C and D
    // agree in both respects and are the one pair to join.
    appendTable(apart, QStringLiteral("C"), 1, 2);
    appendTable(apart, QStringLiteral("D"), 1, 2);
    // Taken beforehand because stitching changes the text in place.
    const QString before = apart.string();
    PLMCompilationTextMethods::stitchTogetherAdjacentTextTablesWithMaximumWidth_separateWithBlankRows(apart, 0, true);
    // C and D join with a blank row of two cells between them.
    EXPECT_EQ(apart.string(), before.left(before.indexOf(u'D')) + QStringLiteral("\n\nD 0.0\nD 0.1\n"));
    // A, B and the joined C and D.
    EXPECT_EQ(tablesOf(apart).size(), 3);
}

TEST(StitchedTables, AMaximumWidthNarrowsTheLastColumnAndTheTitleRow)
{
    MutableAttributedString text;
    // Only A gets a title row, 300 points wide over three columns. B follows directly, with no
    // paragraph between.
    appendTable(text, QStringLiteral("A"), 1, 3, true);
    appendTable(text, QStringLiteral("B"), 1, 3);
    // The columns add up to 300 points. With a limit of 250 the first two keep their 100 and the
    // last is left with 50.
    PLMCompilationTextMethods::stitchTogetherAdjacentTextTablesWithMaximumWidth_separateWithBlankRows(text, 250, false);
    QStringList widths;
    for (const CellInfo& info : cells(text))
        widths << QStringLiteral("%1x%2=%3")
                      .arg(info.cell->startingColumn())
                      .arg(info.cell->columnSpan())
                      .arg(info.cell->contentWidth());
    // In order: the title cell, A's row, B's row. The title spans the full table and so shrinks to
    // 250, and B's last cell must be narrowed just like A's.
    EXPECT_EQ(widths, (QStringList {"0x3=250", "0x1=100", "1x1=100", "2x1=50", "0x1=100", "1x1=100", "2x1=50"}));
}

TEST(StitchedTables, OpenInLibreOfficeAsOneTable)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("unzip");
    QTemporaryDir folder;
    MutableAttributedString text(QStringLiteral("Figures\n"));
    appendTable(text, QStringLiteral("A"), 2, 3);
    text.append(platform::AttributedString(QStringLiteral("\n")));
    appendTable(text, QStringLiteral("B"), 2, 3);
    text.append(platform::AttributedString(QStringLiteral("End\n")));
    PLMCompilationTextMethods::stitchTogetherAdjacentTextTablesWithMaximumWidth_separateWithBlankRows(text, 0, true);
    const QString rtf = folder.filePath(QStringLiteral("Tables.rtf"));
    QFile file(rtf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(platform::RtfWriter::write(text));
    // Closing flushes the buffered data, so the converter finds the complete file on disk.
    file.close();
    const testtools::ToolResult conversion
        = testtools::convertWithLibreOffice(rtf, QStringLiteral("odt"), folder.path());
    ASSERT_EQ(conversion.exitCode, 0) << conversion.standardError.toStdString();
    // The converted file is expected beside the source under the same base name. With -p, unzip
    // sends content.xml to standard output instead of unpacking it.
    const testtools::ToolResult content = testtools::runTool(QStringLiteral("unzip"),
        {QStringLiteral("-p"), folder.filePath(QStringLiteral("Tables.odt")), QStringLiteral("content.xml")});
    ASSERT_EQ(content.exitCode, 0);
    const QString xml = QString::fromUtf8(content.standardOutput);
    // The space after the name keeps rows, columns and cells, whose element names begin the same
    // way, out of the count.
    EXPECT_EQ(xml.count(QStringLiteral("<table:table ")), 1);
    // Two rows of each former table and the blank row between them.
    EXPECT_EQ(xml.count(QStringLiteral("<table:table-row")), 5);
    const qsizetype a = xml.indexOf(QStringLiteral("A 1.2"));
    const qsizetype b = xml.indexOf(QStringLiteral("B 0.0"));
    ASSERT_GE(a, 0);
    ASSERT_GT(b, a);
    // Between the last cell of A and the first of B two rows open: the blank one and B's first.
    // This proves the blank row's place, which the total of five does not.
    EXPECT_EQ(xml.mid(a, b - a).count(QStringLiteral("<table:table-row")), 2);
}

TEST(TextTransforms, StruckThroughTextGoesWithItsLineBreaks)
{
    MutableAttributedString text(QStringLiteral("Keep this. Cut this\nand this. Keep\n"));
    // "Keep this. " is 11 characters long, and the 19 struck ones run from "Cut" over the line end
    // to the space before the last "Keep". Deleting them joins the two paragraphs.
    text.addAttribute(platform::StrikethroughStyleAttributeName, 1, Range(11, 19));
    // The attribute is present here but its value is 0, so a deletion that only asked whether it
    // exists would take this text too.
    text.addAttribute(platform::StrikethroughStyleAttributeName, 0, Range(0, 11));
    PLMCompilationTextMethods::deleteStruckThroughText(text);
    EXPECT_EQ(text.string(), QStringLiteral("Keep this. Keep\n"));
}

TEST(TextTransforms, FirstWordsInCapitalsStopAtTheEndOfTheParagraph)
{
    struct Case {
        const char* name;
        qint64 words;
        const char* expected;
    };
    // With five words asked for, the first paragraph offers three; the count must not run on to
    // "four" after the line end.
    for (const Case& test : {Case {"two words", 2, "ONE TWO three\nfour five six"},
             Case {"more words than the paragraph has", 5, "ONE TWO THREE\nfour five six"},
             Case {"none", 0, "one two three\nfour five six"}}) {
        MutableAttributedString text(QStringLiteral("one two three\nfour five six"));
        PLMCompilationTextMethods::
            capitalizeFirstWordsFromIndex_numberOfWords_useSmallCaps_forHTML5Conversion_allowTypographicalSmallCaps(
                text, 0, test.words, false, false, false);
        EXPECT_EQ(text.string(), QString::fromUtf8(test.expected)) << test.name;
    }
    // Small capitals in an HTML5 e-book are only marked.
    MutableAttributedString ebook(QStringLiteral("one two three"));
    PLMCompilationTextMethods::
        capitalizeFirstWordsFromIndex_numberOfWords_useSmallCaps_forHTML5Conversion_allowTypographicalSmallCaps(
            ebook, 0, 1, true, true, false);
    EXPECT_EQ(ebook.string(), QStringLiteral("one two three"));
    // The mark covers "one" and stops there: index 8 is the first letter of "three".
    EXPECT_TRUE(ebook.attribute(PLMCompileSmallCapsAttributeName, 0).toBool());
    EXPECT_FALSE(ebook.attribute(PLMCompileSmallCapsAttributeName, 8).toBool());
}

TEST(TextTransforms, JustifiedBodyTextIsLeftAlignedAndTablesStripped)
{
    MutableAttributedString text;
    const auto paragraph = [&](const QString& string, platform::TextAlignment alignment, qsizetype header) {
        ParagraphStyle style;
        style.setAlignment(alignment);
        style.setHeaderLevel(header);
        text.append(
            platform::AttributedString(string, {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}}));
    };
    // As justified as the body paragraph below; only the header level of 1 exempts it from the
    // change.
    paragraph(QStringLiteral("Heading\n"), platform::TextAlignment::Justified, 1);
    paragraph(QStringLiteral("Body\n"), platform::TextAlignment::Justified, 0);
    paragraph(QStringLiteral("Centred\n"), platform::TextAlignment::Center, 0);
    appendTable(text, QStringLiteral("T"), 1, 2);
    PLMCompilationTextMethods::makeBodyTextLeftAligned(text);
    // "Heading" and its line end take 8 characters and "Body" with its own 5, so the paragraphs
    // start at 0, 8 and 13.
    const auto alignmentAt = [&](qsizetype index) {
        return text.attribute(platform::ParagraphStyleAttributeName, index).value<ParagraphStyle>().alignment();
    };
    EXPECT_EQ(alignmentAt(0), platform::TextAlignment::Justified);
    EXPECT_EQ(alignmentAt(8), platform::TextAlignment::Left);
    EXPECT_EQ(alignmentAt(13), platform::TextAlignment::Center);
    // Stripping takes the table blocks away but keeps the cell texts, which stay behind as
    // ordinary paragraphs.
    PLMCompileDraftHelper::stripTablesFromText(text);
    EXPECT_TRUE(tablesOf(text).isEmpty());
    EXPECT_TRUE(text.string().endsWith(QStringLiteral("T 0.0\nT 0.1\n")));
}

} // namespace compiletexttransformstest
