#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/CommandId.h"
#include "platform/foundation/Range.h"
#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class JXBaseTextView;
class QObject;

namespace platform {
class AttributedString;
class Menu;
class TextTableBlock;
} // namespace platform

// The table commands of every text view: rows added above or below, deleted, sorted and moved; columns
// added, deleted and moved; rows or columns given equal sizes; cell borders removed; a table removed keeping
// its text; a table just inserted from the table panel tidied; a row added by Tab in the last cell.
//
// Structural commands take the table as an array of rows of cells (each cell all of its paragraphs with
// their attributes, nested tables included), change the array and write the whole table back as one
// replacement, so one undo step gives back text, selection and the table's column count. A command that
// does not apply beeps and changes nothing; a refused change (a read-only view) changes nothing silently.
namespace JXBaseTextViewTables {

// Rows in table order, each the cells of the row in column order.
using TableArray = QList<QList<platform::MutableAttributedString>>;

// --- Queries

// The cell block of the paragraph at the index; none at or beyond the end or outside a table.
JX_EXPORT std::shared_ptr<platform::TextTableBlock> tableCellAtIndex_forAttributedString(
    qsizetype index, const platform::AttributedString& text);
// The cell block of the typing attributes' paragraph style, or none.
JX_EXPORT std::shared_ptr<platform::TextTableBlock> tableCellAtInsertionPoint(const JXBaseTextView& view);
// Whether any cell of the table at the index spans several rows, and several columns (both false outside).
JX_EXPORT void getTableAtIndex_hasMergedRows_hasMergedColumns(
    const platform::AttributedString& text, qsizetype index, bool* hasMergedRows, bool* hasMergedColumns);
// The selection starts in a table without a cell spanning rows.
JX_EXPORT bool canUseCustomTableMethods(const JXBaseTextView& view);
// No cell of the table at the selection start spans rows or columns (true outside any table).
JX_EXPORT bool canPerformTableColumnActions(const JXBaseTextView& view);
JX_EXPORT qsizetype numberOfSelectedTextTableRows(const JXBaseTextView& view);
JX_EXPORT qsizetype numberOfSelectedTextTableColumns(const JXBaseTextView& view);
JX_EXPORT bool canMoveTableRowsUp(const JXBaseTextView& view);
JX_EXPORT bool canMoveTableRowsDown(const JXBaseTextView& view);
JX_EXPORT bool canMoveTableColumnsLeft(const JXBaseTextView& view);
JX_EXPORT bool canMoveTableColumnsRight(const JXBaseTextView& view);
// The table at the index as an array; none outside a table or when a paragraph of its range is no cell.
JX_EXPORT std::optional<TableArray> tableAsArrayForCharacterIndex(const JXBaseTextView& view, qsizetype index);

// --- Edits

// Writes the array back over the table at the index, renumbering every cell, and selects the cells of the
// row and column ranges (a NotFound range selects nothing; with nothing selected the old selection stays
// where it still fits). An empty array removes the table. false when the view refused the change.
JX_EXPORT bool replaceTableArrayAtCharacterIndex_withTableFromArray_selectedRowRange_selectedColumnRange(
    JXBaseTextView& view, qsizetype index, const TableArray& table, platform::Range rowRange,
    platform::Range columnRange);
JX_EXPORT bool replaceTableArrayAtCharacterIndex_withTableFromArray(
    JXBaseTextView& view, qsizetype index, const TableArray& table);
// A copy in which every paragraph sits in the block (the outermost block replaced, nested ones kept).
JX_EXPORT platform::MutableAttributedString tableCellAttributedStringFromAttributedString_tableCell(
    const platform::AttributedString& text, const std::shared_ptr<platform::TextTableBlock>& cell);
// The cell becomes one empty paragraph keeping its block, font and colours.
JX_EXPORT void clearCellText(platform::MutableAttributedString& cell);

// --- Commands (the sender's tag is read where stated)

JX_EXPORT void addTextTableRowsAbove(JXBaseTextView& view, QObject* sender = nullptr);
JX_EXPORT void addTextTableRowsBelow(JXBaseTextView& view, QObject* sender = nullptr);
JX_EXPORT void deleteTextTableRows(JXBaseTextView& view, QObject* sender = nullptr);
// Tag 0 ascending, any other descending.
JX_EXPORT void sortTextTableRows(JXBaseTextView& view, QObject* sender = nullptr);
JX_EXPORT void sortTextTableRows(JXBaseTextView& view, qint64 tag);
JX_EXPORT void addTextTableColumnBefore(JXBaseTextView& view, QObject* sender = nullptr);
JX_EXPORT void addTextTableColumnAfter(JXBaseTextView& view, QObject* sender = nullptr);
JX_EXPORT void deleteTextTableColumn(JXBaseTextView& view, QObject* sender = nullptr);
JX_EXPORT void moveTableRowsUp(JXBaseTextView& view, QObject* sender = nullptr);
JX_EXPORT void moveTableRowsDown(JXBaseTextView& view, QObject* sender = nullptr);
JX_EXPORT void moveTableColumnsLeft(JXBaseTextView& view, QObject* sender = nullptr);
JX_EXPORT void moveTableColumnsRight(JXBaseTextView& view, QObject* sender = nullptr);
JX_EXPORT void distributeTextTableRowsEvenly(JXBaseTextView& view, QObject* sender = nullptr);
JX_EXPORT void distributeTextTableColumnsEvenly(JXBaseTextView& view, QObject* sender = nullptr);
// Tag 0 all edges, 1 left and right, 2 top and bottom, 3 left, 4 right, 5 top, 6 bottom; others none.
JX_EXPORT void removeTextTableBorders(JXBaseTextView& view, QObject* sender = nullptr);
JX_EXPORT void removeTextTableBorders(JXBaseTextView& view, qint64 tag);
JX_EXPORT void removeTextTable(JXBaseTextView& view, QObject* sender = nullptr);
// Opens the table panel; a table it inserts outside any table is tidied: no indents, black borders, cells
// aligned at the top, and in an empty text the typing attributes the text had.
JX_EXPORT void orderFrontTablePanel(JXBaseTextView& view, QObject* sender = nullptr);
// The tidying itself, given the typing attributes remembered before the insertion (an empty text only).
JX_EXPORT void tidyInsertedTable(JXBaseTextView& view, const std::optional<platform::Attributes>& remembered);
// Before the view's own Tab: in the last cell of a table, a blank copy of the last row goes after it, so
// Tab goes on into a new row. Answers whether it added one.
JX_EXPORT bool addTableRowForTabIfNeeded(JXBaseTextView& view);

// --- Menu commands

// The contextual menu's "Table" submenu for the view (the caller owns it): the table panel, the row and
// column commands titled for the selected rows and columns, "Borders" (tags 0 to 6), the distribute
// commands and "Remove Table", each sent to the view and enabled by its validation.
JX_EXPORT platform::Menu* tableSubmenuForTextView(JXBaseTextView& view);

// The command names above as actions of the view, and whether each is enabled now.
JX_EXPORT QList<platform::CommandId> tableCommandIds();
JX_EXPORT bool handlesTableAction(const platform::CommandId& action);
JX_EXPORT void performTableAction(JXBaseTextView& view, const platform::CommandId& action, QObject* sender);
JX_EXPORT bool validateTableAction(const JXBaseTextView& view, const platform::CommandId& action, qint64 tag);

} // namespace JXBaseTextViewTables
