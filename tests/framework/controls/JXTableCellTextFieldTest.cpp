// In-place editing of table cells: Tab and Back-Tab through the editable cells, wrapping round the table,
// Return back to the table, searches that must end (a single editable cell, no row, no cells), and a
// wrapping cell that keeps its insertion point in view.

#include "framework/controls/JXTableCellTextField.h"
#include "framework/controls/JXWrappingTableCellTextField.h"
#include "platform/appkit/TableView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Cells : platform::TableViewDataSource, platform::TableViewDelegate {
    int rows = 4;
    QList<int> editableColumns {1};
    QHash<QPair<int, int>, QVariant> values;
    int numberOfRows(platform::TableView&) override { return rows; }
    QVariant objectValue(platform::TableView& view, const platform::TableColumn* column, int row) override
    {
        return values.value({view.columnWithIdentifier(column->identifier), row}, QStringLiteral("cell"));
    }
    void setObjectValue(
        platform::TableView& view, const QVariant& value, const platform::TableColumn* column, int row) override
    {
        values.insert({view.columnWithIdentifier(column->identifier), row}, value);
    }
    bool shouldEditTableColumn(platform::TableView& view, const platform::TableColumn* column, int) override
    {
        return editableColumns.contains(view.columnWithIdentifier(column->identifier));
    }
};

class CellTabbing : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* identifier : {"a", "b", "c"}) {
            platform::TableColumn column {QString::fromLatin1(identifier)};
            column.editable = true;
            table.addTableColumn(column);
        }
        table.setDataSource(&cells);
        table.setDelegate(&cells);
        table.setEditorMaker([](QWidget* parent, int, int) { return new JXTableCellTextField(parent); });
        table.resize(400, 300);
        table.show();
        table.reloadData();
    }

    JXTableCellTextField* editor() const { return table.findChild<JXTableCellTextField*>(); }

    void press(Qt::Key key)
    {
        JXTableCellTextField* field = editor();
        ASSERT_NE(field, nullptr);
        QKeyEvent event(QEvent::KeyPress, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(field, &event);
        QApplication::processEvents();
    }

    Cells cells;
    platform::TableView table;
};

} // namespace

TEST_F(CellTabbing, TabMovesToTheNextEditableCellAndWrapsRoundTheTable)
{
    table.editColumn(1, 2);
    ASSERT_TRUE(table.isEditing());
    editor()->setText(QStringLiteral("typed"));
    press(Qt::Key_Tab);
    EXPECT_EQ(cells.values.value({1, 2}).toString(), QStringLiteral("typed")) << "the edit was committed";
    EXPECT_TRUE(table.isEditing());
    EXPECT_EQ(table.editedRow(), 3);
    EXPECT_EQ(table.editedColumn(), 1);
    EXPECT_EQ(table.selectedRowIndexes(), (platform::IndexSet {3}));
    press(Qt::Key_Tab);
    EXPECT_EQ(table.editedRow(), 0) << "after the last row, row 0";
    EXPECT_EQ(table.selectedRowIndexes(), (platform::IndexSet {0}));

    // Back-Tab from the first row goes on at the last editable cell of the last row.
    cells.editableColumns = {0, 1};
    press(Qt::Key_Backtab);
    EXPECT_EQ(table.editedColumn(), 0);
    EXPECT_EQ(table.editedRow(), 0);
    press(Qt::Key_Backtab);
    EXPECT_EQ(table.editedColumn(), 1);
    EXPECT_EQ(table.editedRow(), 3);

    // Return ends the editing and the table takes the keyboard.
    press(Qt::Key_Return);
    EXPECT_FALSE(table.isEditing());
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(CellTabbing, SearchesWithNowhereToGoEnd)
{
    cells.rows = 1;
    table.reloadData();
    table.editColumn(1, 0);
    ASSERT_TRUE(table.isEditing());
    press(Qt::Key_Tab);
    EXPECT_FALSE(table.isEditing()) << "a single editable cell: the editing ends";

    EXPECT_FALSE(JXTableCellTextField::nextEditableCell(table, 1, -1, true)) << "a field in no row";
    cells.rows = 0;
    table.reloadData();
    EXPECT_FALSE(JXTableCellTextField::nextEditableCell(table, 0, 0, true)) << "no cells";
    cells.rows = 3;
    cells.editableColumns = {};
    table.reloadData();
    EXPECT_FALSE(JXTableCellTextField::nextEditableCell(table, 0, 0, false)) << "nothing editable";

    cells.editableColumns = {1};
    table.reloadData();
    table.editColumn(1, 1);
    editor()->setAllowsTabbing(false);
    press(Qt::Key_Tab);
    EXPECT_FALSE(table.isEditing()) << "without tabbing Tab only ends the editing";
}

namespace {

// One tall wrapping row in a short table.
struct TallCells : Cells {
    std::optional<double> heightOfRow(platform::TableView&, int row) override { return row == 0 ? 900.0 : 20.0; }
};

} // namespace

// In a wrapping cell taller than the table, moving the insertion point down and typing at the end scroll
// the table so that the insertion point stays in view; Return still ends the editing.
TEST(WrappingCellField, TheTableScrollsToKeepTheInsertionPointVisible)
{
    TallCells cells;
    cells.rows = 3;
    cells.editableColumns = {0};
    QStringList lines;
    for (int line = 1; line <= 30; ++line)
        lines.append(QStringLiteral("line %1 of the long synopsis").arg(line));
    cells.values.insert({0, 0}, lines.join(QLatin1Char('\n')));
    platform::TableView table;
    platform::TableColumn column {QStringLiteral("text")};
    column.editable = true;
    table.addTableColumn(column);
    table.setUsesVariableRowHeights(true);
    table.setDataSource(&cells);
    table.setDelegate(&cells);
    table.setEditorMaker([](QWidget* parent, int, int) { return new JXWrappingTableCellTextField(parent); });
    table.resize(360, 200);
    table.show();
    table.reloadData();
    QApplication::processEvents();
    table.editColumn(0, 0);
    auto* field = table.findChild<JXWrappingTableCellTextField*>();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->toPlainText(), cells.values.value({0, 0}).toString());
    field->setFocus();
    field->moveCursor(QTextCursor::Start);
    const auto caretInTable = [&] {
        return QRect(
            field->viewport()->mapTo(table.viewport(), field->cursorRect().topLeft()), field->cursorRect().size());
    };
    EXPECT_EQ(table.verticalScrollBar()->value(), 0);
    for (int step = 0; step < 20; ++step)
        QTest::keyClick(field, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_GT(table.verticalScrollBar()->value(), 0) << "the insertion point went below the table's bottom";
    EXPECT_TRUE(table.viewport()->rect().contains(caretInTable())) << "the insertion point's line is in view";
    // Back up: the table follows upwards.
    QTest::keyClick(field, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(table.viewport()->rect().contains(caretInTable()));
    EXPECT_LT(table.verticalScrollBar()->value(), field->cursorRect().height()) << "back at the top of the row";
    // Typing at the end of the text brings the end into view.
    QTextCursor end = field->textCursor();
    end.movePosition(QTextCursor::End);
    field->setTextCursor(end);
    QTest::keyClicks(field, QStringLiteral(" more"));
    EXPECT_TRUE(table.viewport()->rect().contains(caretInTable()));
    EXPECT_GT(table.verticalScrollBar()->value(), 0);
    // Return ends the editing with the typed text.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(table.isEditing());
    EXPECT_TRUE(cells.values.value({0, 0}).toString().endsWith(QStringLiteral("synopsis more")));
}
