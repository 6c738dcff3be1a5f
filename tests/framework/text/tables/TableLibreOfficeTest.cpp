// A table after a run of commands, written as RTF, opens in LibreOffice with the rows and cells the commands
// made; a table from the table panel is tidied and undone in one step.
#include "TableFixture.h"

#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/TablePanel.h"
#include "platform/text/io/RtfWriter.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using platform::Range;
using namespace tablefixture;

namespace tablelibreofficetest {

class TableInLibreOffice : public TemporaryFolderTest { };

// Runs xmllint over the converted page and returns its standard output. With count() that output
// is a number as text, and with normalize-space() it is the cell's words, so the callers compare
// plain strings. A path that matches no node gives an empty string with normalize-space().
QString xpath(const QString& html, const QString& expression)
{
    const testtools::ToolResult result = testtools::runTool(
        QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--xpath"), expression, html});
    // The tool ends its output with a line break, which would make "3" differ from the expected
    // text, so the result is trimmed.
    return QString::fromUtf8(result.standardOutput).trimmed();
}

TEST_F(TableInLibreOffice, RowsAndCellsAfterCommands)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("xmllint");
    // The keys start out of order (k1, k3, k2), so the sort below has rows to move.
    TablesFixture fixture(QStringLiteral("k1|a|b|c/k3|d|e|f/k2|g|h|i"));
    fixture.select(0, 1);
    JXBaseTextViewTables::addTextTableRowsBelow(*fixture.view, nullptr); // a blank second row
    // The blank row is now row 1, so row 2 is the k3 row and position 2 is its "e". The new column
    // goes in between "e" and "f".
    fixture.select(2, 2);
    JXBaseTextViewTables::addTextTableColumnAfter(*fixture.view, nullptr); // a blank fourth column
    fixture.select(0, 0);
    JXBaseTextViewTables::sortTextTableRows(*fixture.view, qint64(1)); // k3, k2, k1, blank
    // The caret is in "d" of the sorted first row. Moving its column left puts it before the keys,
    // so "k3|d|e||f" becomes "d|k3|e||f".
    fixture.select(0, 1);
    JXBaseTextViewTables::moveTableColumnsLeft(*fixture.view, nullptr);
    // The sort put the blank row last, at index 3. Deleting it leaves three rows of five cells.
    fixture.select(3, 0);
    JXBaseTextViewTables::deleteTextTableRows(*fixture.view, nullptr);
    // The table is checked in the view before it is written, so a failure further down points to
    // the RTF or its conversion and not to the commands.
    ASSERT_EQ(fixture.grid(), QStringLiteral("d|k3|e||f/g|k2|h||i/a|k1|b||c"));
    ASSERT_EQ(fixture.numberingFault(), "");

    const QString rtf = writeFile(QStringLiteral("table.rtf"), platform::RtfWriter::write(fixture.text()));
    const testtools::ToolResult converted = testtools::convertWithLibreOffice(rtf, QStringLiteral("html"), folder());
    ASSERT_EQ(converted.exitCode, 0) << converted.standardError.toStdString();
    const QString html = pathFor(QStringLiteral("table.html"));
    ASSERT_TRUE(QFileInfo::exists(html));
    EXPECT_EQ(xpath(html, QStringLiteral("count(//table)")), QStringLiteral("1"));
    EXPECT_EQ(xpath(html, QStringLiteral("count(//table//tr)")), QStringLiteral("3"));
    // Three rows of five cells give 15, with the blank cells of the added column counted too.
    EXPECT_EQ(xpath(html, QStringLiteral("count(//table//tr/td)")), QStringLiteral("15"));
    // XPath counts from 1, so tr[1]/td[2] is the cell at row 0, position 1 of the grid above.
    EXPECT_EQ(xpath(html, QStringLiteral("normalize-space(//table//tr[1]/td[2])")), QStringLiteral("k3"));
    EXPECT_EQ(xpath(html, QStringLiteral("normalize-space(//table//tr[3]/td[5])")), QStringLiteral("c"));
    EXPECT_EQ(xpath(html, QStringLiteral("normalize-space(//table//tr[2]/td[4])")), QString());
}

// The panel's table in an empty text takes the typing attributes, no indents, black borders and top
// alignment; Cancel inserts nothing.
TEST(TablePanelInsertion, TidiedAndUndoneInOneStep)
{
    FormattingFixture fixture;
    platform::ParagraphStyle indented;
    indented.setFirstLineHeadIndent(30);
    indented.setHeadIndent(20);
    QFont font(QStringLiteral("Serif"));
    font.setPointSizeF(17);
    fixture.view->setTypingAttributes(
        {{platform::FontAttributeName, font}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(indented)}});

    // An empty optional stands for Cancel in the panel.
    platform::TablePanel::setAnswerForTesting([] { return std::optional<QSize>(); });
    fixture.view->runCommand(jxcommand::orderFrontTablePanel, nullptr);
    EXPECT_EQ(fixture.view->string(), QString());

    // The size is columns by rows: QSize(3, 2) gives two rows of three cells, as the checks on the
    // array below show.
    platform::TablePanel::setAnswerForTesting([] { return std::optional<QSize>(QSize(3, 2)); });
    fixture.view->runCommand(jxcommand::orderFrontTablePanel, nullptr);
    // The answer is set on the panel class and not on this view, so it would outlast the test if
    // it were not taken back here.
    platform::TablePanel::setAnswerForTesting(nullptr);
    // Six cells and the paragraph after the table.
    EXPECT_EQ(fixture.view->string(), QStringLiteral("\n\n\n\n\n\n\n"));
    EXPECT_EQ(fixture.view->selectedRange(), Range(0, 0));
    const auto table = JXBaseTextViewTables::tableAsArrayForCharacterIndex(*fixture.view, 0);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 2);
    EXPECT_EQ(table->at(1).size(), 3);
    // Each new cell holds nothing but its paragraph break, so the character index from 0 to 5 is
    // also the number of the cell.
    for (qsizetype index = 0; index < 6; ++index) {
        const auto style = fixture.storage()
                               .attribute(platform::ParagraphStyleAttributeName, index)
                               .value<platform::ParagraphStyle>();
        EXPECT_EQ(style.firstLineHeadIndent(), 0);
        EXPECT_EQ(style.headIndent(), 0);
        const auto cell = JXBaseTextViewTables::tableCellAtIndex_forAttributedString(index, fixture.storage());
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->borderColor(platform::TextBlock::Edge::MinY), QColor(Qt::black));
        EXPECT_EQ(cell->width(platform::TextBlock::Layer::Border, platform::TextBlock::Edge::MaxX).value, 1);
        EXPECT_EQ(cell->verticalAlignment(), platform::TextBlock::VerticalAlignment::Top);
        EXPECT_EQ(fixture.storage().attribute(platform::FontAttributeName, index).value<QFont>(), font) << index;
    }
    // Index 6 is the paragraph after the table, which must lie outside any cell.
    EXPECT_FALSE(JXBaseTextViewTables::tableCellAtIndex_forAttributedString(6, fixture.storage()));
    EXPECT_EQ(fixture.closeUndoStep(), QStringLiteral("Insert Table"));
    // One undo has to lead back to the empty text. If the tidying were a step of its own, the
    // untidied table would still be there.
    EXPECT_TRUE(fixture.undoGivesBack(platform::AttributedString()));
}

} // namespace tablelibreofficetest
