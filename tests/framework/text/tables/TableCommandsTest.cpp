// The table commands on small tables: what each makes of the table, the beep when it does not apply, the
// undo step's name, and undo back to the same text, selection and column count.
#include "TableFixture.h"

#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/UndoManager.h"
#include "support/RangePrinting.h"

#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Range;
using namespace tablefixture;
namespace tables = JXBaseTextViewTables;

namespace tablecommandstest {

using Command = std::function<void(JXBaseTextView&)>;

// One row of the command table. Grids are written with "/" between rows and "|" between cells, so
// "a|b/c|d" is two rows of two and "||" is a row of three empty cells.
struct CommandCase {
    const char* name;
    const char* rows;
    // Two numbers put a caret in one cell, four select from the first cell to the last in text
    // order. So {1, 3, 2, 0} covers rows 1 and 2 although its last position is smaller than its
    // first.
    QList<qsizetype> selection; // row, position [, last row, last position]
    Command command;
    const char* expected; // nullptr: beeps and changes nothing; "": the table is gone
    // Compared only when the command applies: the test returns before reading it if expected is
    // null, so the beeping cases leave it empty.
    const char* undoName;
};

// googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of CommandCase. A failing case is then shown by its name.
void PrintTo(const CommandCase& command, std::ostream* out)
{
    *out << command.name;
}

class TableCommands : public ::testing::TestWithParam<CommandCase> { };

TEST_P(TableCommands, ChangeUndoAndBeep)
{
    const CommandCase& c = GetParam();
    TablesFixture fixture(QString::fromUtf8(c.rows));
    // Made anew for each case, so the counts below are exact: one beep for a refusal, none for a
    // change.
    BeepCounter beeps;
    if (c.selection.size() == 4)
        fixture.select(c.selection[0], c.selection[1], c.selection[2], c.selection[3]);
    else
        fixture.select(c.selection[0], c.selection[1]);
    // Text, selection, column count and undo count are taken after the selection is made and
    // before the command runs, since undo must lead back to exactly this state.
    const AttributedString before = fixture.text();
    const QList<Range> selectionBefore = fixture.view->selectedRanges();
    // The column count belongs to the table object that the cells' blocks point to, so it is kept
    // and compared apart from the text.
    const qsizetype columnsBefore = fixture.made.table->numberOfColumns();
    const int stepsBefore = fixture.view->undoManager()->undoCount();

    c.command(*fixture.view);

    // The null check has to come first: further down *c.expected is read, which a null pointer
    // would not survive.
    if (!c.expected) {
        EXPECT_EQ(beeps.beeps, 1);
        EXPECT_TRUE(fixture.text() == before);
        // An empty name here means that the refused command left no step behind; the unchanged
        // undo count on the next line confirms it.
        EXPECT_EQ(fixture.closeUndoStep(), QString());
        EXPECT_EQ(fixture.view->undoManager()->undoCount(), stepsBefore);
        return;
    }
    EXPECT_EQ(beeps.beeps, 0);
    EXPECT_EQ(fixture.grid(), QString::fromUtf8(c.expected));
    EXPECT_EQ(fixture.numberingFault(), "");
    // Removing the table keeps its text; deleting its rows or columns does not.
    if (*c.expected == 0) {
        // The fixture puts the paragraphs "Before" and "After" around the table. Deleting all rows
        // or the only column leaves just those two, while "Remove Table" must leave the whole
        // earlier string. The undo name tells the two kinds of case apart.
        EXPECT_EQ(fixture.view->string(),
            QString::fromUtf8(c.undoName) == QStringLiteral("Remove Table") ? before.string()
                                                                            : QStringLiteral("Before\nAfter\n"));
    }
    // The step is closed before the count is read and before undo, so the command's changes count
    // as exactly one finished step.
    EXPECT_EQ(fixture.closeUndoStep(), QString::fromUtf8(c.undoName));
    EXPECT_EQ(fixture.view->undoManager()->undoCount(), stepsBefore + 1);

    EXPECT_TRUE(fixture.undoGivesBack(before));
    EXPECT_EQ(fixture.view->selectedRanges(), selectionBefore);
    EXPECT_EQ(fixture.made.table->numberOfColumns(), columnsBefore);
    EXPECT_EQ(fixture.numberingFault(), "");
    // Redo makes the same table again.
    fixture.view->undoManager()->redo();
    // Undo followed by redo must end in the same grid as the command itself, which fails if undo
    // restores the text but leaves row or column numbers that redo can't work from.
    EXPECT_EQ(fixture.grid(), QString::fromUtf8(c.expected));
}

// Binds a tag to a command that takes one. The parameter type also chooses the overload:
// sortTextTableRows exists with a qint64 and with a QObject*, and passing it here picks the qint64
// form.
Command tagged(void (*command)(JXBaseTextView&, qint64), qint64 tag)
{
    return [command, tag](JXBaseTextView& view) { command(view, tag); };
}

// The counterpart for commands taking an object; it picks the QObject* overload and passes null,
// so these commands must work without a sender.
Command plain(void (*command)(JXBaseTextView&, QObject*))
{
    return [command](JXBaseTextView& view) { command(view, nullptr); };
}

// Nine different letters, so a row or column that ends up in the wrong place always shows in the
// grid.
const char* const Square = "a|b|c/d|e|f/g|h|i";
// The columns sort differently: by the first, ignoring case, the rows come out A, b, c, but by the
// second they come out b, A, c. A sort that used the wrong one of these two keys would be noticed.
const char* const Wide = "c|3|x|1/A|2|y|2/b|1|z|3";

// Undo names follow the selection: a caret in one row gives "Add Row Above", two selected rows
// give "Add Rows Below" and two new rows. For sorting, tag 0 is ascending and 1 descending.
// SortDescendingSelection expects the grid it started with, because c already stands before A, yet
// it must still record a named step and not beep.
INSTANTIATE_TEST_SUITE_P(Tables, TableCommands,
    ::testing::Values(CommandCase {"AddRowAboveCaret", Square, {1, 1}, plain(tables::addTextTableRowsAbove),
                          "a|b|c/||/d|e|f/g|h|i", "Add Row Above"},
        CommandCase {"AddRowsBelowTwo", Square, {0, 2, 1, 0}, plain(tables::addTextTableRowsBelow),
            "a|b|c/d|e|f/||/||/g|h|i", "Add Rows Below"},
        CommandCase {"AddRowBelowLast", Square, {2, 0}, plain(tables::addTextTableRowsBelow), "a|b|c/d|e|f/g|h|i/||",
            "Add Row Below"},
        CommandCase {"DeleteRow", Square, {1, 2}, plain(tables::deleteTextTableRows), "a|b|c/g|h|i", "Delete Row"},
        CommandCase {"DeleteEveryRow", Square, {0, 0, 2, 2}, plain(tables::deleteTextTableRows), "", "Delete Rows"},
        CommandCase {
            "DeleteColumn", Square, {2, 1}, plain(tables::deleteTextTableColumn), "a|c/d|f/g|i", "Delete Column"},
        CommandCase {"DeleteOnlyColumn", "a/b", {1, 0}, plain(tables::deleteTextTableColumn), "", "Delete Column"},
        CommandCase {"AddColumnBefore", Square, {1, 0}, plain(tables::addTextTableColumnBefore), "|a|b|c/|d|e|f/|g|h|i",
            "Add Column Before"},
        CommandCase {"AddColumnAfter", Square, {0, 1}, plain(tables::addTextTableColumnAfter), "a|b||c/d|e||f/g|h||i",
            "Add Column After"},
        // At a caret every row is sorted, the first included; the key is the caret's column.
        CommandCase {"SortAscendingAtCaret", Wide, {1, 1}, tagged(tables::sortTextTableRows, 0),
            "b|1|z|3/A|2|y|2/c|3|x|1", "Sort Table"},
        // Case-insensitive, and equal keys keep their order.
        CommandCase {"SortIgnoresCase", "b|1/A|2/a|3/B|4", {0, 0}, tagged(tables::sortTextTableRows, 0),
            "A|2/a|3/b|1/B|4", "Sort Table"},
        CommandCase {"SortDescendingSelection", Wide, {0, 0, 1, 3}, tagged(tables::sortTextTableRows, 1),
            "c|3|x|1/A|2|y|2/b|1|z|3", "Sort Table Rows"},
        CommandCase {"SortSelectedRowsOnly", Wide, {1, 3, 2, 0}, tagged(tables::sortTextTableRows, 1),
            "c|3|x|1/b|1|z|3/A|2|y|2", "Sort Table Rows"},
        CommandCase {"MoveFirstRowUp", Square, {0, 1}, plain(tables::moveTableRowsUp), nullptr, ""},
        CommandCase {"MoveLastRowDown", Square, {2, 1}, plain(tables::moveTableRowsDown), nullptr, ""},
        CommandCase {"MoveFirstColumnLeft", Square, {1, 0}, plain(tables::moveTableColumnsLeft), nullptr, ""},
        CommandCase {"MoveLastColumnRight", Wide, {0, 3}, plain(tables::moveTableColumnsRight), nullptr, ""},
        CommandCase {"MoveRowsDown", Square, {0, 0, 1, 2}, plain(tables::moveTableRowsDown), "g|h|i/a|b|c/d|e|f",
            "Move Rows Down"},
        CommandCase {"MoveRowUp", Square, {2, 2}, plain(tables::moveTableRowsUp), "a|b|c/g|h|i/d|e|f", "Move Row Up"},
        CommandCase {"MoveColumnsRight", Wide, {1, 1, 1, 2}, plain(tables::moveTableColumnsRight),
            "c|1|3|x/A|2|2|y/b|3|1|z", "Move Columns Right"},
        CommandCase {"MoveColumnLeft", Square, {0, 2}, plain(tables::moveTableColumnsLeft), "a|c|b/d|f|e/g|i|h",
            "Move Column Left"},
        CommandCase {"RemoveTable", Square, {1, 1}, plain(tables::removeTextTable), "", "Remove Table"}));

// Outside a table every command beeps.
TEST(TableCommandsOutsideTables, Beep)
{
    TablesFixture fixture(QStringLiteral("a|b"));
    // Index 2 lies inside the paragraph "Before", ahead of the table.
    fixture.view->setSelectedRange(Range(2, 0));
    BeepCounter beeps;
    // The element type picks the QObject* overload of the commands that also have a tagged form,
    // such as sorting and removing borders.
    const QList<void (*)(JXBaseTextView&, QObject*)> commands {tables::addTextTableRowsAbove,
        tables::addTextTableRowsBelow, tables::deleteTextTableRows, tables::sortTextTableRows,
        tables::addTextTableColumnBefore, tables::addTextTableColumnAfter, tables::deleteTextTableColumn,
        tables::moveTableRowsUp, tables::moveTableRowsDown, tables::moveTableColumnsLeft, tables::moveTableColumnsRight,
        tables::distributeTextTableRowsEvenly, tables::distributeTextTableColumnsEvenly, tables::removeTextTableBorders,
        tables::removeTextTable};
    for (auto* command : commands)
        command(*fixture.view, nullptr);
    // The counter isn't reset between commands, so the total equals the number of commands when
    // each beeps once. The text is compared once, after the last of them.
    EXPECT_EQ(beeps.beeps, commands.size());
    EXPECT_TRUE(fixture.text() == fixture.made.text);
}

// Rows added above two differently formatted rows are blank copies of the first; below, one of each.
TEST(TableRowsAdded, TakeTheFormatOfTheRowsTheyCopy)
{
    QFont big(QStringLiteral("Serif"));
    big.setPointSizeF(20);
    QFont small(QStringLiteral("Sans"));
    small.setPointSizeF(9);
    // Rows 1 and 2 get the two fonts, the rows around them a default one, so a blank row copied
    // from a neighbour outside the selection would show a wrong font.
    const auto fontOfRow = [&](qsizetype row) { return row == 1 ? big : row == 2 ? small : QFont(); };
    // Reads the font at the first character of the row's first cell. This works for a blank cell
    // too, since a cell ends with a newline and an empty one consists of that newline alone.
    const auto fontAt = [](TablesFixture& fixture, qsizetype row) {
        return fixture.storage().attribute(platform::FontAttributeName, fixture.cellStart(row, 0)).value<QFont>();
    };
    {
        TablesFixture fixture(QStringLiteral("a|b/c|d/e|f/g|h"), fontOfRow);
        fixture.select(1, 0, 2, 1);
        tables::addTextTableRowsAbove(*fixture.view, nullptr);
        EXPECT_EQ(fixture.grid(), QStringLiteral("a|b/|/|/c|d/e|f/g|h"));
        // The two blanks stand at rows 1 and 2, both in the font of "c|d"; the copied rows
        // themselves have moved down to 3 and 4.
        EXPECT_EQ(fontAt(fixture, 1), big);
        EXPECT_EQ(fontAt(fixture, 2), big);
        EXPECT_EQ(fontAt(fixture, 3), big);
        EXPECT_EQ(fontAt(fixture, 4), small);
        // The new cells take over the border width of 1 as well, not only the font.
        EXPECT_EQ(
            fixture.blockAt(1, 1)->width(platform::TextBlock::Layer::Border, platform::TextBlock::Edge::MinX).value, 1);
    }
    {
        TablesFixture fixture(QStringLiteral("a|b/c|d/e|f/g|h"), fontOfRow);
        fixture.select(1, 0, 2, 1);
        tables::addTextTableRowsBelow(*fixture.view, nullptr);
        EXPECT_EQ(fixture.grid(), QStringLiteral("a|b/c|d/e|f/|/|/g|h"));
        // Below the selection the blanks stand at rows 3 and 4 and follow the two rows in order:
        // the first is like "c|d", the second like "e|f".
        EXPECT_EQ(fontAt(fixture, 3), big);
        EXPECT_EQ(fontAt(fixture, 4), small);
        EXPECT_EQ(fixture.closeUndoStep(), QStringLiteral("Add Rows Below"));
    }
}

// A row with no cell in the key column sorts as an empty key.
TEST(TableSort, RowWithoutKeyCellSortsAsEmpty)
{
    TablesFixture fixture(QStringLiteral("b|2/a|1/c"));
    // The caret's column, 1, is the key. The keys are "2", "1" and none for the short row "c", so
    // ascending order is c, a, b.
    fixture.select(1, 1);
    // The cast is needed: a plain 0 converts equally well to qint64 and to a null QObject*, and
    // the call would be ambiguous.
    tables::sortTextTableRows(*fixture.view, qint64(0));
    EXPECT_EQ(fixture.grid(), QStringLiteral("c/a|1/b|2"));
}

// A cell spanning two rows refuses every row and column command; one spanning two columns only the column
// commands.
TEST(TableMergedCells, RefuseTheCommandsTheyBreak)
{
    // The name beside each command is printed when a check fails, since the loops below run many
    // commands in one test.
    const QList<std::pair<const char*, void (*)(JXBaseTextView&, QObject*)>> rowCommands {
        {"add rows above", tables::addTextTableRowsAbove}, {"add rows below", tables::addTextTableRowsBelow},
        {"delete rows", tables::deleteTextTableRows}, {"sort", tables::sortTextTableRows},
        {"move rows down", tables::moveTableRowsDown}, {"distribute rows", tables::distributeTextTableRowsEvenly},
        {"remove borders", tables::removeTextTableBorders}};
    const QList<std::pair<const char*, void (*)(JXBaseTextView&, QObject*)>> columnCommands {
        {"add column before", tables::addTextTableColumnBefore}, {"add column after", tables::addTextTableColumnAfter},
        {"delete column", tables::deleteTextTableColumn}, {"move columns right", tables::moveTableColumnsRight},
        {"distribute columns", tables::distributeTextTableColumnsEvenly}};
    // "a" spans rows 0 and 1; the second row has only its own cell.
    const auto rowSpanning = [](platform::TextTableBlock& block, qsizetype row, qsizetype column) {
        // The numbers are starting row, row span, starting column and column span, so this cell
        // covers column 0 in rows 0 and 1.
        if (row == 0 && column == 0)
            block = platform::TextTableBlock(block.table(), 0, 2, 0, 1);
        // "c" is the first cell of its row in the text but sits in column 1, because column 0 is
        // covered by "a" from the row above.
        if (row == 1)
            block = platform::TextTableBlock(block.table(), 1, 1, 1, 1);
    };
    const auto columnSpanning = [](platform::TextTableBlock& block, qsizetype row, qsizetype column) {
        // One cell over columns 0 and 1; its row therefore has a single cell in the text, which is
        // why the grid string starts with "ab/".
        if (row == 0 && column == 0)
            block = platform::TextTableBlock(block.table(), 0, 1, 0, 2);
    };
    for (const auto& [name, command] : rowCommands + columnCommands) {
        TablesFixture fixture(QStringLiteral("a|b/c/d|e"), {}, rowSpanning);
        // The caret is in the last row, which the merged cell doesn't touch: a row span anywhere
        // in the table is enough for a refusal.
        fixture.select(2, 0);
        BeepCounter beeps;
        command(*fixture.view, nullptr);
        EXPECT_EQ(beeps.beeps, 1) << name;
        EXPECT_TRUE(fixture.text() == fixture.made.text) << name;
    }
    for (const auto& [name, command] : columnCommands) {
        TablesFixture fixture(QStringLiteral("ab/c|d/e|f"), {}, columnSpanning);
        // Here too the caret is outside the merged cell, in the ordinary row "c|d".
        fixture.select(1, 0);
        BeepCounter beeps;
        command(*fixture.view, nullptr);
        EXPECT_EQ(beeps.beeps, 1) << name;
        EXPECT_TRUE(fixture.text() == fixture.made.text) << name;
    }
    TablesFixture fixture(QStringLiteral("ab/c|d/e|f"), {}, columnSpanning);
    fixture.select(1, 0);
    // The two queries must differ here: column actions are off because of the column span, while
    // the table as a whole can still be edited by rows.
    EXPECT_FALSE(tables::canPerformTableColumnActions(*fixture.view));
    EXPECT_TRUE(tables::canUseCustomTableMethods(*fixture.view));
    tables::addTextTableRowsBelow(*fixture.view, nullptr);
    EXPECT_EQ(fixture.grid(), QStringLiteral("ab/c|d/|/e|f"));
    // Writing the table back must not split the merged cell or reset its span.
    EXPECT_EQ(fixture.blockAt(0, 0)->columnSpan(), 2);
}

// Tab in the last cell adds a row and goes into its first cell; elsewhere it only moves on.
TEST(TableTab, LastCellAddsARow)
{
    {
        TablesFixture fixture(QStringLiteral("a/b"));
        fixture.select(1, 0);
        // Moves the caret behind "b", to the end of the last cell, replacing the selection made
        // above.
        fixture.view->setSelectedRange(Range(fixture.cellStart(1, 0) + 1, 0));
        fixture.view->insertTab();
        EXPECT_EQ(fixture.grid(), QStringLiteral("a/b/"));
        // The caret has to land in the new row, not stay behind "b"; the grid above also shows
        // that no tab character was typed.
        EXPECT_EQ(fixture.view->selectedRange(), Range(fixture.cellStart(2, 0), 0));
        EXPECT_EQ(fixture.closeUndoStep(), QStringLiteral("Add Row Below"));
    }
    {
        TablesFixture fixture(QStringLiteral("a|bc/d|e"));
        fixture.select(0, 0);
        fixture.view->insertTab();
        EXPECT_TRUE(fixture.text() == fixture.made.text);
        EXPECT_EQ(fixture.view->selectedRange(), Range(fixture.cellStart(0, 1), 2)); // the next cell's text
        // The first of these tabs goes from "bc" across the row end to "d", the second to "e".
        fixture.view->insertTab();
        fixture.view->insertTab();
        EXPECT_TRUE(fixture.text() == fixture.made.text);
        EXPECT_EQ(fixture.view->selectedRange(), Range(fixture.cellStart(1, 1), 1));
        fixture.view->insertBacktab();
        EXPECT_EQ(fixture.view->selectedRange(), Range(fixture.cellStart(1, 0), 1));
    }
}

// The border tags clear exactly their edges, only in the selected block of cells.
TEST(TableBorders, TagsChooseTheEdges)
{
    using Edge = platform::TextBlock::Edge;
    // Each tag with the edges it clears. Tag 7 clears none, so for it the widths must stay at 1
    // throughout.
    const QList<std::pair<qint64, QList<Edge>>> cases {{0, {Edge::MinX, Edge::MinY, Edge::MaxX, Edge::MaxY}},
        {1, {Edge::MinX, Edge::MaxX}}, {2, {Edge::MinY, Edge::MaxY}}, {3, {Edge::MinX}}, {4, {Edge::MaxX}},
        {5, {Edge::MinY}}, {6, {Edge::MaxY}}, {7, {}}};
    for (const auto& [tag, cleared] : cases) {
        TablesFixture fixture(QStringLiteral("a|b|c/d|e|f"));
        // Selects the block made of columns 1 and 2 in both rows. Cell (1, 2) is a corner of it
        // and gets the changes, cell (0, 0) lies outside and must keep its borders.
        fixture.select(0, 1, 1, 2);
        tables::removeTextTableBorders(*fixture.view, tag);
        for (const Edge edge : {Edge::MinX, Edge::MinY, Edge::MaxX, Edge::MaxY}) {
            const double expected = cleared.contains(edge) ? 0 : 1;
            EXPECT_EQ(fixture.blockAt(1, 2)->width(platform::TextBlock::Layer::Border, edge).value, expected)
                << "tag " << tag << " edge " << int(edge);
            EXPECT_EQ(fixture.blockAt(0, 0)->width(platform::TextBlock::Layer::Border, edge).value, 1);
        }
        EXPECT_EQ(fixture.grid(), QStringLiteral("a|b|c/d|e|f"));
        // The old text keeps its own blocks: undo gives the borders back.
        EXPECT_TRUE(fixture.undoGivesBack(fixture.made.text)) << "tag " << tag;
        // Read from the text again after undo: for the tags that clear the bottom edge this value
        // was 0 a moment ago.
        EXPECT_EQ(fixture.blockAt(1, 2)->width(platform::TextBlock::Layer::Border, Edge::MaxY).value, 1);
    }
}

// A refused change (a read-only view) changes nothing, gives no beep and names no undo step.
TEST(TableWriteBack, ReadOnlyViewRefusesSilently)
{
    TablesFixture fixture(QStringLiteral("a|b|c/d|e|f"));
    fixture.select(0, 1);
    fixture.view->setEditable(false);
    BeepCounter beeps;
    const int steps = fixture.view->undoManager()->undoCount();
    tables::addTextTableColumnAfter(*fixture.view, nullptr);
    // Checked right after the column command: the count sits on the table object, so a command
    // that raised it before the view refused the text change would leave it at 4.
    EXPECT_EQ(fixture.made.table->numberOfColumns(), 3);
    tables::addTextTableRowsBelow(*fixture.view, nullptr);
    tables::removeTextTable(*fixture.view, nullptr);
    EXPECT_TRUE(fixture.text() == fixture.made.text);
    EXPECT_EQ(fixture.made.table->numberOfColumns(), 3);
    // Unlike a command that doesn't apply, which beeps once, a refusal by the view is silent.
    EXPECT_EQ(beeps.beeps, 0);
    EXPECT_EQ(fixture.closeUndoStep(), QString());
    EXPECT_EQ(fixture.view->undoManager()->undoCount(), steps);
}

// Removing a table keeps every character, those of a table nested in a cell included.
TEST(TableRemoval, KeepsEveryCharacterOfNestedTables)
{
    auto outer = std::make_shared<platform::TextTable>(2);
    auto inner = std::make_shared<platform::TextTable>(1);
    // Makes a new block on each call. Paragraphs of one cell must share one block, so the first
    // cell's is kept in firstCell and used for both of its paragraphs.
    const auto outerCell
        = [&](qsizetype column) { return std::make_shared<platform::TextTableBlock>(outer, 0, 1, column, 1); };
    const auto innerCell = std::make_shared<platform::TextTableBlock>(inner, 0, 1, 0, 1);
    const auto firstCell = outerCell(0);
    platform::ParagraphStyle nested;
    // Blocks are listed from the outermost to the innermost: the paragraph is in the nested cell,
    // which is in the outer cell.
    nested.setTextBlocks({firstCell, innerCell});
    platform::MutableAttributedString text;
    text.append(cellText(QStringLiteral("outer"), firstCell));
    text.append(AttributedString(
        QStringLiteral("inner\n"), {{platform::ParagraphStyleAttributeName, QVariant::fromValue(nested)}}));
    text.append(cellText(QStringLiteral("right"), outerCell(1)));
    text.append(AttributedString(QStringLiteral("after")));
    FormattingFixture fixture;
    fixture.setText(AttributedString(text));
    // "outer" and its newline take indexes 0 to 5 and "inner" with its newline 6 to 11, so 8 falls
    // in the nested paragraph.
    fixture.view->setSelectedRange(Range(8, 0)); // in the nested cell
    // Structural commands see the nested table as part of the outer cell.
    const auto table = tables::tableAsArrayForCharacterIndex(*fixture.view, 8);
    ASSERT_TRUE(table);
    // One row, because the array describes the outer table. The assertion also guards the first()
    // calls below, which need a non-empty list.
    ASSERT_EQ(table->size(), 1);
    EXPECT_EQ(table->first().first().string(), QStringLiteral("outer\ninner\n"));
    tables::addTextTableRowsBelow(*fixture.view, nullptr);
    // Writing the table back keeps the nested table inside its cell.
    const auto stillNested
        = fixture.storage().attribute(platform::ParagraphStyleAttributeName, 8).value<platform::ParagraphStyle>();
    ASSERT_EQ(stillNested.textBlocks().size(), 2);
    // Compares shared pointers, so the paragraph must still refer to the very same inner block and
    // not to an equal copy.
    EXPECT_EQ(stillNested.textBlocks().at(1), innerCell);

    tables::removeTextTable(*fixture.view, nullptr);
    // The two empty lines are the two cells of the row added just before; as plain text each
    // leaves its newline.
    EXPECT_EQ(fixture.view->string(), QStringLiteral("outer\ninner\nright\n\n\nafter"));
    // Checks each character, as a block left on a single paragraph would keep that paragraph in a
    // table.
    for (qsizetype index = 0; index < fixture.storage().length(); ++index) {
        const auto style = fixture.storage().attribute(platform::ParagraphStyleAttributeName, index);
        EXPECT_TRUE(!style.isValid() || style.value<platform::ParagraphStyle>().textBlocks().isEmpty()) << index;
    }
    // Two commands ran without closing the step in between; the name expected is that of the later
    // one.
    EXPECT_EQ(fixture.closeUndoStep(), QStringLiteral("Remove Table"));
}

// A blank copy of a cell that opens with a nested table is one empty paragraph of the outer cell alone: no
// piece of the nested table goes into the new row.
TEST(TableRowsAdded, BlankCopyOfACellOpeningWithANestedTable)
{
    auto outer = std::make_shared<platform::TextTable>(1);
    auto inner = std::make_shared<platform::TextTable>(1);
    const auto outerCell = std::make_shared<platform::TextTableBlock>(outer, 0, 1, 0, 1);
    const auto innerCell = std::make_shared<platform::TextTableBlock>(inner, 0, 1, 0, 1);
    platform::ParagraphStyle nested;
    nested.setTextBlocks({outerCell, innerCell});
    platform::MutableAttributedString text;
    text.append(AttributedString(
        QStringLiteral("inner\n"), {{platform::ParagraphStyleAttributeName, QVariant::fromValue(nested)}}));
    text.append(cellText(QStringLiteral("outer"), outerCell));
    text.append(AttributedString(QStringLiteral("after")));
    FormattingFixture fixture;
    fixture.setText(AttributedString(text));
    // Index 8 is in "outer", the cell's own second paragraph, after the six characters of "inner"
    // and its newline.
    fixture.view->setSelectedRange(Range(8, 0));
    tables::addTextTableRowsBelow(*fixture.view, nullptr);
    // The copied cell has two paragraphs, but the blank one adds only a single newline, at index
    // 12.
    EXPECT_EQ(fixture.view->string(), QStringLiteral("inner\nouter\n\nafter"));
    const auto blank
        = fixture.storage().attribute(platform::ParagraphStyleAttributeName, 12).value<platform::ParagraphStyle>();
    ASSERT_EQ(blank.textBlocks().size(), 1);
    // The style holds blocks by their base type, so the cast is needed to read the row.
    const auto block = std::dynamic_pointer_cast<platform::TextTableBlock>(blank.textBlocks().first());
    ASSERT_TRUE(block);
    // The new cell is numbered as row 1, although the block it was modelled on starts at row 0.
    EXPECT_EQ(block->startingRow(), 1);
    const auto stillNested
        = fixture.storage().attribute(platform::ParagraphStyleAttributeName, 0).value<platform::ParagraphStyle>();
    ASSERT_EQ(stillNested.textBlocks().size(), 2);
    EXPECT_EQ(stillNested.textBlocks().at(1), innerCell);
}

// The menu commands reach the table commands and are enabled as the queries say.
TEST(TableMenuCommands, ValidateAndPerform)
{
    TablesFixture fixture(QStringLiteral("a|b/c|d"));
    fixture.select(0, 0);
    platform::MenuItemState item;
    EXPECT_TRUE(fixture.view->commandEnabled(jxcommand::addTextTableRowsBelow, item));
    // The caret is in the first row, which has nowhere to go upwards; on the next line column 0 of
    // two can still move right.
    EXPECT_FALSE(fixture.view->commandEnabled(jxcommand::moveTableRowsUp, item));
    EXPECT_TRUE(fixture.view->commandEnabled(jxcommand::moveTableColumnsRight, item));
    fixture.view->runCommand(jxcommand::moveTableRowsDown, nullptr);
    EXPECT_EQ(fixture.grid(), QStringLiteral("c|d/a|b"));
    // The move-selected-items command moves rows inside a table.
    fixture.select(1, 0);
    fixture.view->moveSelectedItemsUp(nullptr);
    EXPECT_EQ(fixture.grid(), QStringLiteral("a|b/c|d"));
    // Index 0 is in the paragraph before the table, so the command that was enabled above is now
    // off.
    fixture.view->setSelectedRange(Range(0, 0));
    EXPECT_FALSE(fixture.view->commandEnabled(jxcommand::addTextTableRowsBelow, item));
}

// The "Table" submenu names the commands for the selected rows and columns and enables what applies.
TEST(TableMenuCommands, Submenu)
{
    TablesFixture fixture(QStringLiteral("a|b/c|d/e|f"));
    fixture.select(0, 0, 1, 0);
    // The function returns a plain pointer that the caller owns; the unique_ptr deletes the menu
    // when the test ends.
    std::unique_ptr<platform::Menu> menu(tables::tableSubmenuForTextView(*fixture.view));
    // Brings the enabled states up to date before isEnabled is read below.
    menu->update();
    const auto item = [&](const char* title) { return menu->itemWithTitle(QString::fromUtf8(title)); };
    ASSERT_TRUE(item("Add Rows Above"));
    ASSERT_TRUE(item("Move Rows Up"));
    // In text order the selection runs from "a" through "b" to "c", so it touches both columns and
    // the title is plural.
    ASSERT_TRUE(item("Delete Columns")); // the selection crosses rows: every column
    EXPECT_FALSE(item("Move Rows Up")->isEnabled());
    EXPECT_TRUE(item("Move Rows Down")->isEnabled());
    EXPECT_TRUE(item("Table...")->isEnabled());
    platform::Menu* borders = item("Borders")->submenu();
    ASSERT_TRUE(borders);
    // The tag ties the menu to the border command: 5 is the tag that clears the MinY edge in the
    // test of the border tags.
    EXPECT_EQ(borders->itemWithTitle(QStringLiteral("Remove Top Border"))->tag(), 5);
    // Validated by itself, since update was called on the outer menu only.
    borders->itemWithTitle(QStringLiteral("Remove Top Border"))->validate();
    EXPECT_TRUE(borders->itemWithTitle(QStringLiteral("Remove Top Border"))->isEnabled());
}

// Rows given heights (a negative height: a percentage) and columns widths, with limits.
struct SizeCase {
    const char* name;
    QList<double> sizes; // per row (rows) or per column (columns); 0: automatic
    QList<qsizetype> selection; // empty: a caret in the first cell
    // True if the command should set equal sizes; false if it should leave the text alone and
    // record no step.
    bool evened;
};

void PrintTo(const SizeCase& sizes, std::ostream* out)
{
    *out << sizes.name;
}

// The bool chooses the direction, true for rows and false for columns, so one test body covers
// both commands.
class TableDistribution : public ::testing::TestWithParam<std::pair<SizeCase, bool>> { };

TEST_P(TableDistribution, EvensOutOrLeavesAlone)
{
    const auto& [c, rows] = GetParam();
    using Dimension = platform::TextBlock::Dimension;
    const Dimension size = rows ? Dimension::Height : Dimension::Width;
    const Dimension minimum = rows ? Dimension::MinimumHeight : Dimension::MinimumWidth;
    const Dimension maximum = rows ? Dimension::MaximumHeight : Dimension::MaximumWidth;
    TablesFixture fixture(
        QStringLiteral("a|b|c/d|e|f/g|h|i"), {}, [&](platform::TextTableBlock& block, qsizetype row, qsizetype column) {
            // A row's size goes to each of its cells, or a column's to each cell down that column.
            // The sign only marks a percentage: -40 is stored as 40 percent.
            const double value = c.sizes.at(rows ? row : column);
            block.setValue(std::abs(value),
                value < 0 ? platform::TextBlock::ValueType::Percentage : platform::TextBlock::ValueType::Absolute,
                size);
            // The first line's minimum lies above the average, the last's maximum below it.
            if ((rows ? row : column) == 0)
                block.setValue(500, platform::TextBlock::ValueType::Absolute, minimum);
            if ((rows ? row : column) == 2)
                block.setValue(1, platform::TextBlock::ValueType::Absolute, maximum);
        });
    if (c.selection.isEmpty())
        fixture.select(0, 0);
    else
        fixture.select(c.selection[0], c.selection[1], c.selection[2], c.selection[3]);
    BeepCounter beeps;
    if (rows)
        tables::distributeTextTableRowsEvenly(*fixture.view, nullptr);
    else
        tables::distributeTextTableColumnsEvenly(*fixture.view, nullptr);
    // Having nothing to even out is not a refusal, so there is no beep in either outcome.
    EXPECT_EQ(beeps.beeps, 0);
    if (!c.evened) {
        EXPECT_TRUE(fixture.text() == fixture.made.text);
        EXPECT_EQ(fixture.closeUndoStep(), QString());
        return;
    }
    double sum = 0;
    for (double value : c.sizes)
        sum += value;
    // In the evened case the sizes 20, 40 and 90 add up to 150, so each line becomes 50. That is
    // exact in a double and can be compared for equality.
    const double average = sum / 3;
    for (qsizetype row = 0; row < 3; ++row)
        for (qsizetype column = 0; column < 3; ++column) {
            const auto block = fixture.blockAt(row, column);
            EXPECT_EQ(block->value(size).value, average) << row << "," << column;
            // The limits must give way to the new size: the first line's minimum of 500 has to
            // come down to 50 or less, and the last line's maximum of 1 has to rise to at least
            // 50.
            EXPECT_LE(block->value(minimum).value, average);
            EXPECT_GE(block->value(maximum).value, average);
        }
    EXPECT_EQ(fixture.closeUndoStep(),
        rows ? QStringLiteral("Distribute Rows Evenly") : QStringLiteral("Distribute Columns Evenly"));
    EXPECT_TRUE(fixture.undoGivesBack(fixture.made.text));
}

// The instantiations below pick these by index, so a new case belongs at the end and runs only
// once it is listed there. An empty selection means a caret, from which the whole table is evened.
const QList<SizeCase> DistributionCases {
    {"Mixed", {20, 40, 90}, {}, true},
    {"Automatic", {0, 0, 0}, {}, false},
    {"AllEqual", {30, 30, 30}, {}, false},
    {"Percentage", {20, -40, 90}, {}, false},
};

// SingleRow has the same sizes as Mixed but selects only row 1 from end to end. One row has
// nothing to be evened with, so the table stays as it is.
INSTANTIATE_TEST_SUITE_P(Rows, TableDistribution,
    ::testing::Values(std::pair {DistributionCases[0], true}, std::pair {DistributionCases[1], true},
        std::pair {DistributionCases[2], true}, std::pair {DistributionCases[3], true},
        std::pair {SizeCase {"SingleRow", {20, 40, 90}, {1, 0, 1, 2}, false}, true}));
// SingleColumn selects the one cell in row 0, column 1, with four numbers. Unlike a caret, that
// limits the command to a single column and nothing changes.
INSTANTIATE_TEST_SUITE_P(Columns, TableDistribution,
    ::testing::Values(std::pair {DistributionCases[0], false}, std::pair {DistributionCases[2], false},
        std::pair {DistributionCases[3], false}, std::pair {DistributionCases[1], false},
        std::pair {SizeCase {"SingleColumn", {20, 40, 90}, {0, 1, 0, 1}, false}, false}));

// Automatic row heights count as the line height of the cell's font: mixed with a set height they even out.
TEST(TableDistributionOfRows, AutomaticRowsCountTheirLineHeight)
{
    // Only row 1 gets a height; row 0 stays automatic.
    TablesFixture fixture(QStringLiteral("a/b"), {}, [](platform::TextTableBlock& block, qsizetype row, qsizetype) {
        if (row == 1)
            block.setValue(100, platform::TextBlock::ValueType::Absolute, platform::TextBlock::Dimension::Height);
    });
    fixture.select(0, 0);
    tables::distributeTextTableRowsEvenly(*fixture.view, nullptr);
    const double height = fixture.blockAt(0, 0)->value(platform::TextBlock::Dimension::Height).value;
    // With a line height of 16, say, the average is (16 + 100) / 2 = 58. If the automatic row
    // counted as 0 it would be exactly 50, hence the strict comparison. The real line height
    // depends on the font, so the test checks a range and not one number.
    EXPECT_GT(height, 50);
    EXPECT_LT(height, 100);
    EXPECT_EQ(fixture.blockAt(1, 0)->value(platform::TextBlock::Dimension::Height).value, height);
}

} // namespace tablecommandstest
