// The table commands of the base text view. Every structural command reads the table into an array of rows
// of cells, changes the array and writes the whole table back as one replacement of its characters.

#include "JXBaseTextViewTables.h"

#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/JXDictionaryTextAttributes.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextTableBlockAdditions.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TablePanel.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextStorage.h"

#include <QCollator>
#include <QFont>
#include <QHash>
#include <QLocale>
#include <QPointer>
#include <algorithm>
#include <functional>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;
using platform::TextBlock;
using platform::TextTable;
using platform::TextTableBlock;
namespace jxbasetextviewtables {

using JXBaseTextViewTables::TableArray;

// A missing attribute and one of another type both give nullopt, so callers have a single case to
// handle.
std::optional<ParagraphStyle> paragraphStyleIn(const Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    if (!value.canConvert<ParagraphStyle>())
        return std::nullopt;
    return value.value<ParagraphStyle>();
}

// The first text block is the outermost one, with the blocks of a nested table following it. Text
// inside a nested table therefore counts as part of the outer cell, and the commands work on that
// outer table. The result is null when there is no style, no block, or a first block that is not a
// table cell.
std::shared_ptr<TextTableBlock> cellBlockIn(const Attributes& attributes)
{
    const std::optional<ParagraphStyle> style = paragraphStyleIn(attributes);
    if (!style || style->textBlocks().isEmpty())
        return nullptr;
    return std::dynamic_pointer_cast<TextTableBlock>(style->textBlocks().first());
}

// The cell block of a cell's first paragraph.
std::shared_ptr<TextTableBlock> blockOfCell(const AttributedString& cell)
{
    return cell.length() > 0 ? cellBlockIn(cell.attributesAtIndex(0)) : nullptr;
}

const platform::TextStorage* storageOf(const JXBaseTextView& view)
{
    return view.textStorage();
}

// Looks at the character right after the selection's start, not at the typing attributes. At the
// very end of the text there is no such character and the result is null, even where
// tableCellAtInsertionPoint still finds a cell.
std::shared_ptr<TextTableBlock> cellAtSelectionStart(const JXBaseTextView& view)
{
    const platform::TextStorage* storage = storageOf(view);
    if (!storage)
        return nullptr;
    return JXBaseTextViewTables::tableCellAtIndex_forAttributedString(view.selectedRange().location, *storage);
}

// A null cell and a cell without a table both come back as a not-found range, so callers can pass
// the result of a lookup straight in and test once.
Range tableRangeOf(const AttributedString& text, const std::shared_ptr<TextTableBlock>& cell, qsizetype index)
{
    if (!cell || !cell->table())
        return Range::notFound();
    return text.rangeOfTextTable(cell->table(), index);
}

// False also means that there is no storage or no table at the selection. That is why
// canUseCustomTableMethods tests for the cell separately.
bool tableHasMergedRows(const JXBaseTextView& view)
{
    bool mergedRows = false;
    if (const platform::TextStorage* storage = storageOf(view))
        JXBaseTextViewTables::getTableAtIndex_hasMergedRows_hasMergedColumns(
            *storage, view.selectedRange().location, &mergedRows, nullptr);
    return mergedRows;
}

// The selection, or the whole table at an insertion point, cut at the table's end; the first and last
// cells of what remains. Empty when there is none.
struct WorkingRange {
    // In a value returned by workingRange the length is above 0 and the end never lies past the
    // end of the table.
    Range range;
    // Neither this nor the last cell is null in a value returned by workingRange. Both describe
    // the same cell when the range stays inside one.
    std::shared_ptr<TextTableBlock> first;
    std::shared_ptr<TextTableBlock> last;
};

std::optional<WorkingRange> workingRange(const JXBaseTextView& view)
{
    const platform::TextStorage* storage = storageOf(view);
    const std::shared_ptr<TextTableBlock> cell = cellAtSelectionStart(view);
    if (!storage || !cell)
        return std::nullopt;
    const Range selection = view.selectedRange();
    const Range table = tableRangeOf(*storage, cell, selection.location);
    if (table.isNotFound())
        return std::nullopt;
    Range range = selection.length > 0 ? selection : table;
    // Keeps the start and pulls the end back to the table's end. With a table from 5 to 25 and a
    // selection from 10 to 40, the length becomes 25 - 10 = 15.
    range.length = std::min(range.max(), table.max()) - range.location;
    if (range.length <= 0)
        return std::nullopt;
    // The range's max() is the first index after it, so the last cell is looked up one character
    // earlier. Without the -1, a range ending with the table would find whatever follows the
    // table.
    WorkingRange working {range, JXBaseTextViewTables::tableCellAtIndex_forAttributedString(range.location, *storage),
        JXBaseTextViewTables::tableCellAtIndex_forAttributedString(range.max() - 1, *storage)};
    if (!working.first || !working.last)
        return std::nullopt;
    return working;
}

// The working range of a command the view allows there; a command not allowed, or with no range, beeps and
// finds nothing.
std::optional<WorkingRange> workingRangeForCommand(const JXBaseTextView& view, bool allowed)
{
    std::optional<WorkingRange> working = allowed ? workingRange(view) : std::nullopt;
    if (!working)
        platform::beep();
    return working;
}

// The name is localized here, so callers pass the plain English text. They call this after a
// replacement has succeeded, so that the name goes to the step just registered; while an undo is
// running nothing is named.
void nameUndoStep(JXBaseTextView& view, const QString& name)
{
    platform::UndoManager* undo = view.undoManager();
    if (view.allowsUndo() && undo && !undo->isUndoing())
        undo->setActionName(platform::localized(name));
}

// A count of 0, which the selection counts give outside a table, takes the singular just as 1
// does. The result is not localized yet: nameUndoStep and the menu builder do that.
QString countedName(qsizetype count, const char* one, const char* several)
{
    return QString::fromUtf8(count < 2 ? one : several);
}

// An undo step that sets `whenRun` (when there is one) and registers its counterpart for the way back, so
// a pair of them puts the selection right on undo (the one registered first runs last) and on redo.
void registerSelectionStep(const QPointer<JXBaseTextView>& view, const void* target,
    const std::optional<QList<Range>>& whenRun, const std::optional<QList<Range>>& counterpart)
{
    // Nothing is registered for a view that is gone, for a view without undo, or while
    // registration is switched off.
    platform::UndoManager* undo = view ? view->undoManager() : nullptr;
    if (!undo || !view->allowsUndo() || !undo->isUndoRegistrationEnabled())
        return;
    // The closure holds a guarded pointer because the undo stack may outlive the view. A step
    // without a selection of its own still has to be registered: it does nothing when it runs
    // except put its counterpart on the stack for the opposite direction.
    undo->registerUndo(target, [view, target, whenRun, counterpart] {
        if (!view)
            return;
        if (whenRun)
            view->setSelectedRanges(*whenRun, platform::SelectionAffinity::Downstream, false);
        // The two selections change places with each run. A step that restores the old selection
        // on undo thus becomes an idle step on redo, and the idle one becomes the step that
        // restores the new selection.
        registerSelectionStep(view, target, counterpart, whenRun);
    });
}

// The undo step of a replacement: the old text back, and the step of the way back registered in turn.
void registerReplacementStep(
    const QPointer<JXBaseTextView>& view, platform::TextStorage* storage, Range range, const AttributedString& text)
{
    platform::UndoManager* undo = view ? view->undoManager() : nullptr;
    if (!undo || !view->allowsUndo() || !undo->isUndoRegistrationEnabled())
        return;
    undo->registerUndo(storage, [view, storage, range, text] {
        // The step gives up when the view has gone or uses another storage, or when the text is
        // now too short for the range. The view is tested first because the storage is reached
        // through it.
        if (!view || view->textStorage() != storage || range.max() > storage->length())
            return;
        // The present text has to be saved before it is overwritten, as it is what the opposite
        // step will put back.
        const AttributedString replaced = storage->attributedSubstring(range);
        storage->beginEditing();
        storage->replaceCharacters(range, text);
        storage->endEditing();
        // The next step covers the text just put in. If 8 characters at 10 give way to 5, it is
        // registered for 10 to 15 and holds the 8 characters.
        registerReplacementStep(view, storage, Range(range.location, text.length()), replaced);
        view->didChangeText();
    });
}

// Replaces the range after asking the view (for characters or, without characters, for attributes), as one
// undo step that also gives back the selection before it: the view's own undo would select the whole table.
// The caller registers the selection after it with registerSelectionStep.
bool replaceRecordingSelection(
    JXBaseTextView& view, Range range, const AttributedString& replacement, bool changesCharacters)
{
    platform::TextStorage* storage = view.textStorage();
    platform::UndoManager* undo = view.allowsUndo() ? view.undoManager() : nullptr;
    // Taken before the view is asked and before the text changes, since either could move the
    // selection.
    const QList<Range> oldSelection = view.selectedRanges();
    // Gathers the selection step and the replacement step into one undo group. The scope gets a
    // null manager when the view does not allow undo.
    const platform::UndoGroupScope group(undo);
    // Registration is off only while the view is asked, which keeps the view from recording its
    // own step. It has to be on again before the steps below, because both register functions
    // return early while it is off, and before the refusal returns, so that the two calls stay
    // paired.
    if (undo)
        undo->disableUndoRegistration();
    const bool allowed = changesCharacters ? view.shouldChangeTextInRange(range, replacement.string())
                                           : view.shouldChangeTextInRanges({range}, std::nullopt);
    if (undo)
        undo->enableUndoRegistration();
    if (!allowed)
        return false;
    // Ends any run of typing that is still being gathered, so that it does not merge with this
    // step.
    view.breakUndoCoalescing();
    const QPointer<JXBaseTextView> guardedView(&view);
    // Registered before the replacement step, so it runs after it on undo: the old selection is
    // set only once the old text is back and its ranges fit again.
    registerSelectionStep(guardedView, storage, oldSelection, std::nullopt);
    // The range has the length of the new text, since that is what will stand in the storage when
    // the undo runs. The old text is read here, ahead of the replacement below.
    registerReplacementStep(
        guardedView, storage, Range(range.location, replacement.length()), storage->attributedSubstring(range));
    storage->beginEditing();
    storage->replaceCharacters(range, replacement);
    storage->endEditing();
    view.didChangeText();
    return true;
}

// Every cell's blocks replaced by copies, so the array can change sizes and borders while the text keeps
// its own blocks.
TableArray deepCopy(const TableArray& table)
{
    // This copies the rows and cells, but the paragraph styles inside still point to the same
    // block objects as the storage.
    TableArray copy = table;
    // Maps each old block to its one copy. The paragraphs of a cell that shared a block before
    // share its copy too, so a size set through the first paragraph holds for the whole cell.
    QHash<const TextBlock*, std::shared_ptr<TextTableBlock>> copies;
    for (QList<MutableAttributedString>& row : copy) {
        for (MutableAttributedString& cell : row) {
            // The loop walks over this separate copy because the cell itself gets new attributes
            // on the way.
            const AttributedString original(cell);
            original.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, original.length()),
                platform::EnumerationOption::None, [&](const QVariant& value, Range range, bool&) {
                    if (!value.canConvert<ParagraphStyle>())
                        return;
                    ParagraphStyle style = value.value<ParagraphStyle>();
                    QList<std::shared_ptr<TextBlock>> blocks = style.textBlocks();
                    const auto block
                        = blocks.isEmpty() ? nullptr : std::dynamic_pointer_cast<TextTableBlock>(blocks.first());
                    if (!block)
                        return;
                    std::shared_ptr<TextTableBlock>& replacement = copies[block.get()];
                    if (!replacement)
                        replacement = std::make_shared<TextTableBlock>(*block);
                    // Only the outer cell's block is exchanged; the blocks of a nested table stay
                    // shared with the original text.
                    blocks.first() = replacement;
                    style.setTextBlocks(blocks);
                    cell.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), range);
                });
        }
    }
    return copy;
}

// The blank cell still refers to the source cell's block. That is enough for the array, because
// writing the table back gives each cell a fresh block and only reads the spans and attributes of
// the old one.
MutableAttributedString blankCopyOfCell(const MutableAttributedString& cell)
{
    MutableAttributedString blank(cell);
    JXBaseTextViewTables::clearCellText(blank);
    return blank;
}

QList<MutableAttributedString> blankCopyOfRow(const QList<MutableAttributedString>& row)
{
    QList<MutableAttributedString> blank;
    blank.reserve(row.size());
    for (const MutableAttributedString& cell : row)
        blank.append(blankCopyOfCell(cell));
    return blank;
}

// Strips the line and paragraph ends that close the cell and keeps those between its paragraphs:
// "a\nb\n" becomes "a\nb". The sort compares this text, so the closing break plays no part in the
// order.
QString plainTextOfCell(const AttributedString& cell)
{
    QString text = cell.string();
    while (!text.isEmpty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == QChar(0x2029)))
        text.chop(1);
    return text;
}

// The table array and the place of the selection in it, for the commands that need all of them.
struct TableAtSelection {
    // The selection's start when the table was read. The commands hand it to the write-back, which
    // uses it to find the table in the storage again, so the text must not change in between.
    qsizetype index = 0;
    // Never null in a value returned by tableAtSelection. It is the block in the storage, not a
    // copy, so changing it would change the text outside undo.
    std::shared_ptr<TextTableBlock> cell;
    TableArray table;
};

std::optional<TableAtSelection> tableAtSelection(const JXBaseTextView& view)
{
    TableAtSelection result;
    result.index = view.selectedRange().location;
    result.cell = cellAtSelectionStart(view);
    if (!result.cell)
        return std::nullopt;
    // Gives nullopt when the table cannot be read as cells, but an empty array when its range is
    // not found or empty. Commands that index into the rows have to reckon with the second case.
    std::optional<TableArray> table = JXBaseTextViewTables::tableAsArrayForCharacterIndex(view, result.index);
    if (!table)
        return std::nullopt;
    result.table = std::move(*table);
    return result;
}

// The table at the selection for a command the view allows there; a command not allowed, or with no table at
// the selection, beeps and finds nothing.
std::optional<TableAtSelection> tableForCommand(const JXBaseTextView& view, bool allowed = true)
{
    std::optional<TableAtSelection> found = allowed ? tableAtSelection(view) : std::nullopt;
    if (!found)
        platform::beep();
    return found;
}

// The position of the cell whose starting column is the column; -1 when the row has none.
qsizetype positionOfColumn(const QList<MutableAttributedString>& row, qsizetype column)
{
    // Searches by starting column, as a cell's position in the row falls behind its column once an
    // earlier cell spans several columns. With spans 2 and 1, the cell at position 1 starts in
    // column 2.
    for (qsizetype position = 0; position < row.size(); ++position) {
        const std::shared_ptr<TextTableBlock> block = blockOfCell(row.at(position));
        if (block && block->startingColumn() == column)
            return position;
    }
    return -1;
}

// The row the cell starts in within the array (its starting row when the array has that row).
qsizetype rowOfCell(const TextTableBlock& cell)
{
    return cell.startingRow();
}

double rowHeightForCell(const AttributedString& cell, const TextTableBlock& block)
{
    const TextBlock::Measure height = block.value(TextBlock::Dimension::Height);
    // A stored height of 0 counts as not set. The row is then taken to be as high as one default
    // line in the font of the cell's first character.
    if (height.value != 0)
        return height.value;
    const QVariant font = cell.length() > 0 ? cell.attribute(platform::FontAttributeName, 0) : QVariant();
    return JXDefaultLineHeightForFont(
        font.canConvert<QFont>() ? std::optional<QFont>(font.value<QFont>()) : std::nullopt, false);
}

// Sets the size to A, moving a minimum above it down and a maximum below it (or unset) up.
void evenOut(TextBlock& block, double size, TextBlock::Dimension value, TextBlock::Dimension minimum,
    TextBlock::Dimension maximum)
{
    const TextBlock::Measure lower = block.value(minimum);
    // Without this a minimum of 40 would still hold a row at 40 when the new size is 30. An unset
    // maximum reads as less than the size, so it is set to the size as well.
    if (lower.value > size)
        block.setValue(size, TextBlock::ValueType::Absolute, minimum);
    const TextBlock::Measure upper = block.value(maximum);
    if (upper.value < size)
        block.setValue(size, TextBlock::ValueType::Absolute, maximum);
    block.setValue(size, TextBlock::ValueType::Absolute, value);
}

// The tags are the positions of the titles in the Borders submenu built by
// tableSubmenuForTextView, so the two have to change together. An unknown tag gives no edges, and
// nothing is then removed.
QList<TextBlock::Edge> edgesForTag(qint64 tag)
{
    using Edge = TextBlock::Edge;
    switch (tag) {
    case 0:
        return {Edge::MinX, Edge::MinY, Edge::MaxX, Edge::MaxY};
    case 1:
        return {Edge::MinX, Edge::MaxX};
    case 2:
        return {Edge::MinY, Edge::MaxY};
    case 3:
        return {Edge::MinX};
    case 4:
        return {Edge::MaxX};
    case 5:
        return {Edge::MinY};
    case 6:
        return {Edge::MaxY};
    default:
        return {};
    }
}

void addRows(JXBaseTextView& view, bool below)
{
    std::optional<TableAtSelection> found = tableForCommand(view, JXBaseTextViewTables::canUseCustomTableMethods(view));
    if (!found)
        return;
    TableArray& table = found->table;
    const qsizetype first = rowOfCell(*found->cell);
    // The count can come out as 0 where the typing attributes hold no cell, although a cell was
    // found at the selection's start; at least one row is added in that case.
    const qsizetype count = std::max<qsizetype>(1, JXBaseTextViewTables::numberOfSelectedTextTableRows(view));
    // Covers an empty array and a cell whose starting row the array does not have, before any row
    // is indexed.
    if (first < 0 || first >= table.size()) {
        platform::beep();
        return;
    }
    for (qsizetype row = first; row < first + count && row < table.size(); ++row) {
        // Above, each insertion pushes the selection down a row: every new row copies the first selected one.
        QList<MutableAttributedString> blank = blankCopyOfRow(table.at(row));
        // Below, the copies land after the selected block in their own order. With rows A B C D
        // and B C selected, the copy of B goes in at 1 + 2 = 3 and the copy of C at 2 + 2 = 4,
        // which gives A B C B' C' D.
        table.insert(below ? std::min(row + count, table.size()) : first, blank);
    }
    if (JXBaseTextViewTables::replaceTableArrayAtCharacterIndex_withTableFromArray(view, found->index, table))
        nameUndoStep(view,
            below ? countedName(count, "Add Row Below", "Add Rows Below")
                  : countedName(count, "Add Row Above", "Add Rows Above"));
}

void addColumn(JXBaseTextView& view, bool after)
{
    std::optional<TableAtSelection> found
        = tableForCommand(view, JXBaseTextViewTables::canPerformTableColumnActions(view));
    if (!found)
        return;
    const TextTableBlock& selected = *found->cell;
    const qsizetype column = selected.startingColumn();
    // The column just after the selected cell. When adding after, the cell that ends at this same
    // edge marks the place in each row.
    const qsizetype lastColumn = selected.startingColumn() + selected.columnSpan();
    for (QList<MutableAttributedString>& row : found->table) {
        for (qsizetype position = 0; position < row.size(); ++position) {
            const std::shared_ptr<TextTableBlock> existing = blockOfCell(row.at(position));
            if (!existing)
                continue;
            const bool matches = after ? existing->startingColumn() + existing->columnSpan() == lastColumn
                                       : existing->startingColumn() == column;
            if (!matches)
                continue;
            // The row and column given here are provisional, since the write-back numbers the
            // cells afresh from their places in the array. The span is 1 whatever the neighbour's
            // is.
            auto block = std::make_shared<TextTableBlock>(
                existing->table(), existing->startingRow(), existing->rowSpan(), existing->startingColumn(), 1);
            JXTextTableBlockAdditions::cloneAttributesFromBlock(*block, *existing);
            // Set after the cloning, so it takes the place of any width that came over from the
            // neighbouring cell.
            block->setContentWidth(75, TextBlock::ValueType::Absolute);
            // The new cell takes the text attributes of its neighbour's first character, less the
            // non-standard ones. Its content is a single line break, because a cell needs a
            // paragraph to carry its block.
            const Attributes attributes = row.at(position).length() > 0
                ? JXDictionaryTextAttributes::dictionaryByRemovingNonStandardTextAttributes(
                    row.at(position).attributesAtIndex(0))
                : Attributes();
            row.insert(after ? position + 1 : position,
                JXBaseTextViewTables::tableCellAttributedStringFromAttributedString_tableCell(
                    AttributedString(QStringLiteral("\n"), attributes), block));
            // One new cell per row. When adding before, the insertion moves the matching cell one
            // place on, so without this break the loop would meet it again and keep inserting.
            break;
        }
    }
    if (JXBaseTextViewTables::replaceTableArrayAtCharacterIndex_withTableFromArray(view, found->index, found->table))
        nameUndoStep(view, after ? QStringLiteral("Add Column After") : QStringLiteral("Add Column Before"));
}

void moveRows(JXBaseTextView& view, bool up)
{
    std::optional<TableAtSelection> found = tableForCommand(
        view, up ? JXBaseTextViewTables::canMoveTableRowsUp(view) : JXBaseTextViewTables::canMoveTableRowsDown(view));
    if (!found)
        return;
    TableArray& table = found->table;
    const qsizetype first = rowOfCell(*found->cell);
    const qsizetype count = std::max<qsizetype>(1, JXBaseTextViewTables::numberOfSelectedTextTableRows(view));
    // The rows are taken out first, and the destination counts in what remains. With A B C D and B
    // C selected, A D remains: up inserts at 0 and gives B C A D, down inserts at 2 and gives A D
    // B C.
    const TableArray moved = table.mid(first, count);
    table.remove(first, moved.size());
    const qsizetype destination = up ? first - 1 : first + 1;
    for (qsizetype offset = 0; offset < moved.size(); ++offset)
        table.insert(destination + offset, moved.at(offset));
    // The moved rows are passed as the row range to select, so the selection follows them and the
    // command can be repeated at once.
    if (JXBaseTextViewTables::replaceTableArrayAtCharacterIndex_withTableFromArray_selectedRowRange_selectedColumnRange(
            view, found->index, table, Range(destination, moved.size()), Range::notFound()))
        nameUndoStep(view,
            up ? countedName(count, "Move Row Up", "Move Rows Up")
               : countedName(count, "Move Row Down", "Move Rows Down"));
}

void moveColumns(JXBaseTextView& view, bool left)
{
    std::optional<TableAtSelection> found = tableForCommand(view,
        left ? JXBaseTextViewTables::canMoveTableColumnsLeft(view)
             : JXBaseTextViewTables::canMoveTableColumnsRight(view));
    if (!found)
        return;
    // The starting column serves as a position in the row below. The two agree because column
    // moves are allowed only in a table without merged cells.
    const qsizetype first = found->cell->startingColumn();
    const qsizetype count = std::max<qsizetype>(1, JXBaseTextViewTables::numberOfSelectedTextTableColumns(view));
    const qsizetype destination = left ? first - 1 : first + 1;
    for (QList<MutableAttributedString>& row : found->table) {
        // A row too short to reach the first moved column is left alone.
        if (first >= row.size())
            continue;
        const QList<MutableAttributedString> moved = row.mid(first, count);
        row.remove(first, moved.size());
        // Keeps the insertion within a row that became shorter than the destination when its cells
        // were taken out.
        const qsizetype place = std::min(destination, row.size());
        for (qsizetype offset = 0; offset < moved.size(); ++offset)
            row.insert(place + offset, moved.at(offset));
    }
    if (JXBaseTextViewTables::replaceTableArrayAtCharacterIndex_withTableFromArray_selectedRowRange_selectedColumnRange(
            view, found->index, found->table, Range::notFound(), Range(destination, count)))
        nameUndoStep(view,
            left ? countedName(count, "Move Column Left", "Move Columns Left")
                 : countedName(count, "Move Column Right", "Move Columns Right"));
}

// The cells of the first and last selected characters (the selection cut at the table's end).
std::optional<std::pair<std::shared_ptr<TextTableBlock>, std::shared_ptr<TextTableBlock>>> selectedCellSpan(
    const JXBaseTextView& view, bool* single)
{
    const platform::TextStorage* storage = storageOf(view);
    // Starts from the typing attributes, so an insertion point at the very end of the text can
    // still count as being in a table. The output flag is written only once a cell has been found,
    // so callers initialise it themselves.
    const std::shared_ptr<TextTableBlock> typing = JXBaseTextViewTables::tableCellAtInsertionPoint(view);
    if (!storage || !typing || !typing->table())
        return std::nullopt;
    const Range selection = view.selectedRange();
    *single = selection.length == 0;
    if (*single)
        return std::make_pair(typing, typing);
    const Range table = storage->rangeOfTextTable(typing->table(), selection.location);
    // The selection may start behind the table although the typing attributes still name it; there
    // is no cell to count then.
    if (table.isNotFound() || selection.location >= table.max())
        return std::nullopt;
    // The end is exclusive, so the last selected cell is the one at end - 1. A selection that runs
    // on into the text after the table counts only up to the table's last cell.
    const qsizetype end = std::min(selection.max(), table.max());
    auto first = JXBaseTextViewTables::tableCellAtIndex_forAttributedString(selection.location, *storage);
    auto last = JXBaseTextViewTables::tableCellAtIndex_forAttributedString(end - 1, *storage);
    if (!first || !last)
        return std::nullopt;
    return std::make_pair(first, last);
}

} // namespace jxbasetextviewtables

namespace JXBaseTextViewTables {

// --- Queries

std::shared_ptr<TextTableBlock> tableCellAtIndex_forAttributedString(qsizetype index, const AttributedString& text)
{
    // The end of the text counts as out of range, so a selection's location can be passed in
    // unchecked.
    if (index < 0 || index >= text.length())
        return nullptr;
    return jxbasetextviewtables::cellBlockIn(text.attributesAtIndex(index));
}

// Uses the typing attributes, which answer even in an empty text or after the last character,
// where no character can be looked up.
std::shared_ptr<TextTableBlock> tableCellAtInsertionPoint(const JXBaseTextView& view)
{
    return jxbasetextviewtables::cellBlockIn(view.typingAttributes());
}

void getTableAtIndex_hasMergedRows_hasMergedColumns(
    const AttributedString& text, qsizetype index, bool* hasMergedRows, bool* hasMergedColumns)
{
    // Either output may be null when the caller does not need it. Both are cleared before the
    // first return, so they hold false when there is no table at the index.
    if (hasMergedRows)
        *hasMergedRows = false;
    if (hasMergedColumns)
        *hasMergedColumns = false;
    const std::shared_ptr<TextTableBlock> cell = tableCellAtIndex_forAttributedString(index, text);
    const Range range = jxbasetextviewtables::tableRangeOf(text, cell, index);
    if (range.isNotFound() || range.length == 0)
        return;
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, range, platform::EnumerationOption::None,
        [&](const QVariant& value, Range, bool&) {
            if (!value.canConvert<ParagraphStyle>())
                return;
            const ParagraphStyle style = value.value<ParagraphStyle>();
            if (style.textBlocks().isEmpty())
                return;
            // Only the outer block of each paragraph is looked at, so merged cells in a nested
            // table do not count for the table around it.
            const auto block = std::dynamic_pointer_cast<TextTableBlock>(style.textBlocks().first());
            if (!block)
                return;
            if (block->rowSpan() > 1 && hasMergedRows)
                *hasMergedRows = true;
            if (block->columnSpan() > 1 && hasMergedColumns)
                *hasMergedColumns = true;
        });
}

// Row commands treat each array row as one whole table row, which a cell reaching over several
// rows would break. Merged columns are allowed.
bool canUseCustomTableMethods(const JXBaseTextView& view)
{
    return jxbasetextviewtables::cellAtSelectionStart(view) && !jxbasetextviewtables::tableHasMergedRows(view);
}

// Answers true where there is no table at all, since nothing merged is found there. Callers need
// their own test for a cell, which the commands get through tableAtSelection or workingRange.
bool canPerformTableColumnActions(const JXBaseTextView& view)
{
    const platform::TextStorage* storage = jxbasetextviewtables::storageOf(view);
    if (!storage)
        return true;
    bool mergedRows = false;
    bool mergedColumns = false;
    getTableAtIndex_hasMergedRows_hasMergedColumns(
        *storage, view.selectedRange().location, &mergedRows, &mergedColumns);
    return !mergedRows && !mergedColumns;
}

qsizetype numberOfSelectedTextTableRows(const JXBaseTextView& view)
{
    bool single = false;
    const auto cells = jxbasetextviewtables::selectedCellSpan(view, &single);
    if (!cells)
        return 0;
    if (single)
        return 1;
    // Counts both ends: from row 1 to row 3 is 3 - 1 + 1 = 3 rows.
    return cells->second->startingRow() - cells->first->startingRow() + 1;
}

qsizetype numberOfSelectedTextTableColumns(const JXBaseTextView& view)
{
    bool single = false;
    const auto cells = jxbasetextviewtables::selectedCellSpan(view, &single);
    if (!cells)
        return 0;
    if (single)
        return 1;
    // A selection that reaches into another row runs through the line ends between, so it counts
    // as all the columns of the table. Only within one row are the two starting columns compared.
    if (cells->first->startingRow() != cells->second->startingRow())
        return cells->first->table() ? cells->first->table()->numberOfColumns() : 0;
    return cells->second->startingColumn() - cells->first->startingColumn() + 1;
}

bool canMoveTableRowsUp(const JXBaseTextView& view)
{
    const std::shared_ptr<TextTableBlock> cell = jxbasetextviewtables::cellAtSelectionStart(view);
    // Only the first selected row matters, as the block moves as a whole and needs one free row
    // above it.
    return cell && !jxbasetextviewtables::tableHasMergedRows(view) && cell->startingRow() > 0;
}

bool canMoveTableRowsDown(const JXBaseTextView& view)
{
    const std::shared_ptr<TextTableBlock> cell = jxbasetextviewtables::cellAtSelectionStart(view);
    if (!cell || jxbasetextviewtables::tableHasMergedRows(view))
        return false;
    const std::optional<TableArray> table = tableAsArrayForCharacterIndex(view, view.selectedRange().location);
    if (!table)
        return false;
    const qsizetype count = std::max<qsizetype>(1, numberOfSelectedTextTableRows(view));
    // Compares the last selected row with the table's last one. In 4 rows, a block of 2 from row 1
    // ends at 1 + 2 - 1 = 2, below 3, and can move; from row 2 it ends at 3 and cannot.
    return cell->startingRow() + count - 1 < table->size() - 1;
}

bool canMoveTableColumnsLeft(const JXBaseTextView& view)
{
    const std::shared_ptr<TextTableBlock> cell = jxbasetextviewtables::cellAtSelectionStart(view);
    return cell && canPerformTableColumnActions(view) && cell->startingColumn() > 0;
}

bool canMoveTableColumnsRight(const JXBaseTextView& view)
{
    const std::shared_ptr<TextTableBlock> cell = jxbasetextviewtables::cellAtSelectionStart(view);
    if (!cell || !canPerformTableColumnActions(view))
        return false;
    const std::optional<TableArray> table = tableAsArrayForCharacterIndex(view, view.selectedRange().location);
    if (!table || table->isEmpty())
        return false;
    const qsizetype count = std::max<qsizetype>(1, numberOfSelectedTextTableColumns(view));
    // The same reckoning as for rows, with the cells of the first row standing for the column
    // count. That works because merged cells have been ruled out above.
    return cell->startingColumn() + count - 1 < table->first().size() - 1;
}

// Walks through the table's paragraph style runs and starts a new row or cell whenever the block's
// starting row or column changes. Runs (0,0), (0,0), (0,1), (1,0) give a first row with two cells,
// the first of them made of two runs, and a second row with one cell. The cells hold copies of the
// text but share its block objects.
std::optional<TableArray> tableAsArrayForCharacterIndex(const JXBaseTextView& view, qsizetype index)
{
    const platform::TextStorage* storage = jxbasetextviewtables::storageOf(view);
    if (!storage)
        return std::nullopt;
    const std::shared_ptr<TextTableBlock> cell = tableCellAtIndex_forAttributedString(index, *storage);
    if (!cell)
        return std::nullopt;
    const Range range = jxbasetextviewtables::tableRangeOf(*storage, cell, index);
    TableArray table;
    if (range.isNotFound() || range.length == 0)
        return table;
    bool valid = true;
    qsizetype previousRow = -1;
    qsizetype previousColumn = -1;
    storage->enumerateAttribute(platform::ParagraphStyleAttributeName, range, platform::EnumerationOption::None,
        [&](const QVariant& value, Range run, bool& stop) {
            std::shared_ptr<TextTableBlock> block;
            if (value.canConvert<ParagraphStyle>()) {
                const ParagraphStyle style = value.value<ParagraphStyle>();
                if (!style.textBlocks().isEmpty())
                    block = std::dynamic_pointer_cast<TextTableBlock>(style.textBlocks().first());
            }
            if (!block) {
                // A run inside the table range without a cell block makes the whole reading fail.
                // Leaving the run out instead would lose its text when the array is written back
                // over the full range.
                valid = false;
                stop = true;
                return;
            }
            if (block->startingRow() != previousRow || table.isEmpty()) {
                table.append(QList<MutableAttributedString>());
                previousRow = block->startingRow();
                // Forgets the column with each new row, so that a row beginning in the column
                // where the last one ended still gets a cell of its own.
                previousColumn = -1;
            }
            // The test for an empty row makes sure that there is a cell to append to below,
            // whatever column the row begins with.
            if (block->startingColumn() != previousColumn || table.last().isEmpty()) {
                table.last().append(MutableAttributedString());
                previousColumn = block->startingColumn();
            }
            table.last().last().append(storage->attributedSubstring(run));
        });
    if (!valid)
        return std::nullopt;
    return table;
}

// --- Edits

bool replaceTableArrayAtCharacterIndex_withTableFromArray_selectedRowRange_selectedColumnRange(
    JXBaseTextView& view, qsizetype index, const TableArray& table, Range rowRange, Range columnRange)
{
    platform::TextStorage* storage = view.textStorage();
    if (!storage)
        return false;
    const QList<Range> oldSelection = view.selectedRanges();
    const std::shared_ptr<TextTableBlock> cell = tableCellAtIndex_forAttributedString(index, *storage);
    const Range replaced = jxbasetextviewtables::tableRangeOf(*storage, cell, index);
    // When the index is no longer in a table nothing is replaced, and the callers then leave the
    // undo step unnamed.
    if (replaced.isNotFound())
        return false;

    // The cells go into a copy of the table object: the text before the change keeps the old one with its
    // column count, so a refused change or an undo leaves no table claiming columns it has not.
    const auto newTable = std::make_shared<TextTable>(*cell->table());
    // The end is exclusive: Range(2, 2) takes in 2 and 3. A not-found range matches nothing, which
    // is how callers ask for no cells to be selected.
    const auto inRange = [](Range range, qsizetype value) {
        return !range.isNotFound() && value >= range.location && value < range.max();
    };
    MutableAttributedString text;
    QList<Range> selectedCells;
    for (qsizetype row = 0; row < table.size(); ++row) {
        qsizetype column = 0;
        for (const MutableAttributedString& cellText : table.at(row)) {
            // A cell without a block, such as a blank one made from empty text, counts as one row
            // by one column.
            const std::shared_ptr<TextTableBlock> old = jxbasetextviewtables::blockOfCell(cellText);
            const qsizetype rowSpan = old ? old->rowSpan() : 1;
            const qsizetype columnSpan = old ? old->columnSpan() : 1;
            // Row and column come from the place in the array, not from the old block. This is
            // what lets the commands insert, remove and reorder cells without renumbering them.
            auto block = std::make_shared<TextTableBlock>(newTable, row, rowSpan, column, columnSpan);
            if (old)
                JXTextTableBlockAdditions::cloneAttributesFromBlock(*block, *old);
            const qsizetype start = text.length();
            text.append(tableCellAttributedStringFromAttributedString_tableCell(cellText, block));
            // The cell's place in the storage is the table's start plus its offset in the new
            // text. These ranges are valid only after the replacement, so they are merely
            // collected here.
            if (inRange(rowRange, row) || inRange(columnRange, column))
                selectedCells.append(Range(replaced.location + start, text.length() - start));
            // Moves on by the span: cells spanning 2 and 1 columns start at 0 and 2, and the row
            // comes to 3 columns.
            column += columnSpan;
        }
        // Each row sets its own total, so the value of the last row stands.
        newTable->setNumberOfColumns(column);
    }

    // One group for the change and the selection after it, also where undo does not group by event.
    const platform::UndoGroupScope group(view.allowsUndo() ? view.undoManager() : nullptr);
    if (!jxbasetextviewtables::replaceRecordingSelection(view, replaced, AttributedString(text), true))
        return false;

    // Measured after the replacement, since the new table can be shorter than the old one.
    const qsizetype length = storage->length();
    if (!selectedCells.isEmpty()) {
        view.setSelectedRanges(selectedCells, platform::SelectionAffinity::Downstream, false);
    } else if (!oldSelection.isEmpty() && oldSelection.first().max() <= length && oldSelection.last().max() <= length) {
        // The old ranges are used again only when the first and the last still fit into the text.
        // Otherwise an insertion point is set at the old start, or at the end of the text if that
        // lies earlier.
        view.setSelectedRanges(oldSelection, platform::SelectionAffinity::Downstream, false);
    } else {
        view.setSelectedRange(Range(std::min(oldSelection.isEmpty() ? 0 : oldSelection.first().location, length), 0));
    }
    // Does nothing on undo except prepare the redo, which will set the selection made just above.
    // It has to be registered last: it then runs first on undo, and its counterpart runs last on
    // redo, once the new text is there.
    jxbasetextviewtables::registerSelectionStep(
        QPointer<JXBaseTextView>(&view), storage, std::nullopt, view.selectedRanges());
    return true;
}

bool replaceTableArrayAtCharacterIndex_withTableFromArray(
    JXBaseTextView& view, qsizetype index, const TableArray& table)
{
    return replaceTableArrayAtCharacterIndex_withTableFromArray_selectedRowRange_selectedColumnRange(
        view, index, table, Range::notFound(), Range::notFound());
}

// Puts the text into the given cell by exchanging the outer block in each paragraph style. Blocks
// of an old cell and a nested one become the new cell and the same nested one; a list that does
// not begin with a table cell is replaced by the new cell alone.
MutableAttributedString tableCellAttributedStringFromAttributedString_tableCell(
    const AttributedString& text, const std::shared_ptr<TextTableBlock>& cell)
{
    // Changes go to the copy while the enumeration runs over the unchanged source.
    MutableAttributedString copy(text);
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, text.length()),
        platform::EnumerationOption::None, [&](const QVariant& value, Range range, bool&) {
            ParagraphStyle style
                = value.canConvert<ParagraphStyle>() ? value.value<ParagraphStyle>() : ParagraphStyle();
            QList<std::shared_ptr<TextBlock>> blocks = style.textBlocks();
            // A nested table's blocks follow the outer cell's: only the outer cell changes.
            if (!blocks.isEmpty() && std::dynamic_pointer_cast<TextTableBlock>(blocks.first()))
                blocks.first() = cell;
            else
                blocks = {cell};
            style.setTextBlocks(blocks);
            copy.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), range);
        });
    return copy;
}

void clearCellText(MutableAttributedString& cell)
{
    // The first character's attributes stand for the whole cell. Its tables and lists are kept,
    // because the line break set below is all that will carry the cell's block.
    Attributes attributes = cell.length() > 0
        ? JXDictionaryTextAttributes::dictionaryByRemovingNonStandardTextAttributesKeepingTablesAndLists(
            cell.attributesAtIndex(0), true)
        : Attributes();
    // A cell that opens with a nested table keeps only its own block: the blank copy holds no piece of the
    // nested table, whose other cells stay in the original row.
    if (std::optional<ParagraphStyle> style = jxbasetextviewtables::paragraphStyleIn(attributes);
        style && style->textBlocks().size() > 1 && jxbasetextviewtables::cellBlockIn(attributes)) {
        style->setTextBlocks({style->textBlocks().first()});
        attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(*style));
    }
    cell.setAttributedString(AttributedString(QStringLiteral("\n"), attributes));
}

// --- Commands

void addTextTableRowsAbove(JXBaseTextView& view, QObject*)
{
    jxbasetextviewtables::addRows(view, false);
}

void addTextTableRowsBelow(JXBaseTextView& view, QObject*)
{
    jxbasetextviewtables::addRows(view, true);
}

void deleteTextTableRows(JXBaseTextView& view, QObject*)
{
    std::optional<jxbasetextviewtables::TableAtSelection> found
        = jxbasetextviewtables::tableForCommand(view, canUseCustomTableMethods(view));
    if (!found)
        return;
    const qsizetype first = jxbasetextviewtables::rowOfCell(*found->cell);
    const qsizetype count = std::max<qsizetype>(1, numberOfSelectedTextTableRows(view));
    // Cuts the count at the table's end. With 4 rows, first 1 and count 2, rows 0 and 3 stay. When
    // all the rows go, the write-back replaces the table's range with empty text, which removes
    // the table.
    found->table.remove(first, std::min(count, found->table.size() - first));
    if (replaceTableArrayAtCharacterIndex_withTableFromArray(view, found->index, found->table))
        jxbasetextviewtables::nameUndoStep(view, jxbasetextviewtables::countedName(count, "Delete Row", "Delete Rows"));
}

void sortTextTableRows(JXBaseTextView& view, QObject* sender)
{
    sortTextTableRows(view, platform::senderTag(sender));
}

void sortTextTableRows(JXBaseTextView& view, qint64 tag)
{
    std::optional<jxbasetextviewtables::TableAtSelection> found
        = jxbasetextviewtables::tableForCommand(view, canUseCustomTableMethods(view));
    if (!found)
        return;
    TableArray& table = found->table;
    const bool hasSelection = view.selectedRange().length > 0;
    // The column in which the selection starts provides the sort key, also when the whole table is
    // sorted.
    const qsizetype key = found->cell->startingColumn();
    // A bare insertion point sorts all the rows, the top one included; a selection sorts only the
    // rows it touches and leaves the others in place.
    const qsizetype first = hasSelection ? jxbasetextviewtables::rowOfCell(*found->cell) : 0;
    const qsizetype count = hasSelection ? std::max<qsizetype>(1, numberOfSelectedTextTableRows(view)) : table.size();
    TableArray rows = table.mid(first, count);

    QLocale locale;
    // The C locale carries no language's ordering, so the rules of US English are used in its
    // place.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const bool descending = tag != 0;
    const auto keyOf = [key](const QList<MutableAttributedString>& row) {
        // A row with too few cells sorts by an empty string instead of being indexed past its end.
        return key < row.size() ? jxbasetextviewtables::plainTextOfCell(row.at(key)) : QString();
    };
    // Rows with equal keys keep their order in both directions. Descending therefore tests for
    // greater and does not reverse an ascending result, which would turn equal rows around. Case
    // is ignored, so "apple" and "Apple" count as equal.
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        const int order = collator.compare(keyOf(a), keyOf(b));
        return descending ? order > 0 : order < 0;
    });
    for (qsizetype offset = 0; offset < rows.size(); ++offset)
        table[first + offset] = rows.at(offset);
    if (replaceTableArrayAtCharacterIndex_withTableFromArray(view, found->index, table))
        jxbasetextviewtables::nameUndoStep(
            view, hasSelection ? QStringLiteral("Sort Table Rows") : QStringLiteral("Sort Table"));
}

void addTextTableColumnBefore(JXBaseTextView& view, QObject*)
{
    jxbasetextviewtables::addColumn(view, false);
}

void addTextTableColumnAfter(JXBaseTextView& view, QObject*)
{
    jxbasetextviewtables::addColumn(view, true);
}

void deleteTextTableColumn(JXBaseTextView& view, QObject*)
{
    std::optional<jxbasetextviewtables::TableAtSelection> found
        = jxbasetextviewtables::tableForCommand(view, canPerformTableColumnActions(view));
    if (!found)
        return;
    const qsizetype column = found->cell->startingColumn();
    TableArray remaining;
    for (QList<MutableAttributedString>& row : found->table) {
        // Looked up afresh in each row by starting column; a row without a cell that starts there
        // keeps all its cells.
        const qsizetype position = jxbasetextviewtables::positionOfColumn(row, column);
        if (position >= 0)
            row.remove(position);
        // A row left without cells goes, so the last column takes the whole table with it.
        if (!row.isEmpty())
            remaining.append(row);
    }
    if (replaceTableArrayAtCharacterIndex_withTableFromArray(view, found->index, remaining))
        jxbasetextviewtables::nameUndoStep(view, QStringLiteral("Delete Column"));
}

void moveTableRowsUp(JXBaseTextView& view, QObject*)
{
    jxbasetextviewtables::moveRows(view, true);
}

void moveTableRowsDown(JXBaseTextView& view, QObject*)
{
    jxbasetextviewtables::moveRows(view, false);
}

void moveTableColumnsLeft(JXBaseTextView& view, QObject*)
{
    jxbasetextviewtables::moveColumns(view, true);
}

void moveTableColumnsRight(JXBaseTextView& view, QObject*)
{
    jxbasetextviewtables::moveColumns(view, false);
}

void distributeTextTableRowsEvenly(JXBaseTextView& view, QObject*)
{
    const std::optional<jxbasetextviewtables::WorkingRange> working
        = jxbasetextviewtables::workingRangeForCommand(view, canUseCustomTableMethods(view));
    if (!working)
        return;
    const qsizetype firstRow = working->first->startingRow();
    const qsizetype lastRow = working->last->startingRow();
    // A single row has nothing to share its height with, so the command ends without a beep.
    if (lastRow <= firstRow)
        return;
    std::optional<jxbasetextviewtables::TableAtSelection> found = jxbasetextviewtables::tableForCommand(view);
    if (!found)
        return;
    const TableArray& table = found->table;
    double sum = 0;
    bool anyPercentage = false;
    bool allSame = true;
    std::optional<double> previousHeight;
    for (qsizetype row = firstRow; row <= lastRow && row < table.size(); ++row) {
        if (table.at(row).isEmpty() || table.at(row).first().length() == 0)
            continue;
        // The first cell stands for its row: its height is the one read, though all the cells of
        // the row are set later.
        const std::shared_ptr<TextTableBlock> block = jxbasetextviewtables::blockOfCell(table.at(row).first());
        if (!block)
            continue;
        const TextBlock::Measure height = block->value(TextBlock::Dimension::Height);
        anyPercentage = anyPercentage || height.type == TextBlock::ValueType::Percentage;
        // Compares the stored heights, not the estimated ones. Rows that all lack a height
        // therefore count as the same and stay unset.
        if (previousHeight && *previousHeight != height.value)
            allSame = false;
        previousHeight = height.value;
        sum += jxbasetextviewtables::rowHeightForCell(table.at(row).first(), *block);
    }
    // A percentage cannot be added to absolute heights, so one such row stops the whole command.
    // Nothing has been changed up to here.
    if (allSame || anyPercentage || sum == 0)
        return;
    // The sizes are set on the block objects themselves. Without the deep copy they would change
    // in the text at once, outside the undo step and even if the view refuses the change.
    TableArray copy = jxbasetextviewtables::deepCopy(table);
    // Heights of 20 and 40 and an unset one estimated at 15 give 75 / 3 = 25 for each row.
    const double average = sum / double(lastRow - firstRow + 1);
    for (qsizetype row = firstRow; row <= lastRow && row < copy.size(); ++row) {
        for (const MutableAttributedString& cell : copy.at(row)) {
            if (const std::shared_ptr<TextTableBlock> block = jxbasetextviewtables::blockOfCell(cell))
                jxbasetextviewtables::evenOut(*block, average, TextBlock::Dimension::Height,
                    TextBlock::Dimension::MinimumHeight, TextBlock::Dimension::MaximumHeight);
        }
    }
    if (replaceTableArrayAtCharacterIndex_withTableFromArray(view, found->index, copy))
        jxbasetextviewtables::nameUndoStep(view, QStringLiteral("Distribute Rows Evenly"));
}

void distributeTextTableColumnsEvenly(JXBaseTextView& view, QObject*)
{
    const std::optional<jxbasetextviewtables::WorkingRange> working
        = jxbasetextviewtables::workingRangeForCommand(view, canPerformTableColumnActions(view));
    if (!working)
        return;
    const qsizetype columns = working->first->table() ? working->first->table()->numberOfColumns() : 0;
    qsizetype firstColumn = 0;
    qsizetype lastColumn = columns - 1;
    // Only a selection within one row picks out particular columns; one that crosses rows stands
    // for the full width of the table.
    if (working->first->startingRow() == working->last->startingRow()) {
        firstColumn = working->first->startingColumn();
        lastColumn = working->last->startingColumn();
    }
    if (firstColumn == lastColumn)
        return;
    std::optional<jxbasetextviewtables::TableAtSelection> found = jxbasetextviewtables::tableForCommand(view);
    if (!found)
        return;
    const TableArray& table = found->table;
    // Positions and columns do not match in a table with uneven rows, so the selected columns are
    // given up and the full width is evened out.
    if (std::any_of(table.begin(), table.end(), [columns](const auto& row) { return row.size() != columns; })) {
        firstColumn = 0;
        lastColumn = columns - 1;
    }
    if (lastColumn <= firstColumn)
        return;
    bool unsuitable = false;
    bool allRowsEqual = true;
    double largestSum = 0;
    for (const QList<MutableAttributedString>& row : table) {
        double rowSum = 0;
        std::optional<double> previousWidth;
        // The upper limit is cut to the row's last cell. For an empty row it is -1, and the loop
        // does not run.
        for (qsizetype position = firstColumn; position <= std::min(lastColumn, row.size() - 1); ++position) {
            const std::shared_ptr<TextTableBlock> block = jxbasetextviewtables::blockOfCell(row.at(position));
            if (!block)
                continue;
            const TextBlock::Measure width = block->value(TextBlock::Dimension::Width);
            // One cell with an unset or percentage width makes the sum meaningless, and the
            // command then changes nothing.
            if (width.value == 0 || width.type == TextBlock::ValueType::Percentage)
                unsuitable = true;
            // Widths are compared only within a row, as the previous width starts afresh with each
            // one. Rows of 50 50 and 80 80 both count as equal, and the command leaves them alone.
            if (previousWidth && *previousWidth != width.value)
                allRowsEqual = false;
            previousWidth = width.value;
            rowSum += width.value;
        }
        largestSum = std::max(largestSum, rowSum);
    }
    if (allRowsEqual || unsuitable || largestSum == 0)
        return;
    TableArray copy = jxbasetextviewtables::deepCopy(table);
    // The widest row sets the size for all of them. Rows of 50 100 150 and 40 60 80 add up to 300
    // and 180, so each cell gets 300 / 3 = 100.
    const double average = largestSum / double(lastColumn - firstColumn + 1);
    for (const QList<MutableAttributedString>& row : copy) {
        for (qsizetype position = firstColumn; position <= std::min(lastColumn, row.size() - 1); ++position) {
            if (const std::shared_ptr<TextTableBlock> block = jxbasetextviewtables::blockOfCell(row.at(position)))
                jxbasetextviewtables::evenOut(*block, average, TextBlock::Dimension::Width,
                    TextBlock::Dimension::MinimumWidth, TextBlock::Dimension::MaximumWidth);
        }
    }
    if (replaceTableArrayAtCharacterIndex_withTableFromArray(view, found->index, copy))
        jxbasetextviewtables::nameUndoStep(view, QStringLiteral("Distribute Columns Evenly"));
}

void removeTextTableBorders(JXBaseTextView& view, QObject* sender)
{
    removeTextTableBorders(view, platform::senderTag(sender));
}

void removeTextTableBorders(JXBaseTextView& view, qint64 tag)
{
    if (!canUseCustomTableMethods(view)) {
        platform::beep();
        return;
    }
    const std::optional<jxbasetextviewtables::WorkingRange> working = jxbasetextviewtables::workingRange(view);
    std::optional<jxbasetextviewtables::TableAtSelection> found
        = working ? jxbasetextviewtables::tableAtSelection(view) : std::nullopt;
    if (!working || !found) {
        platform::beep();
        return;
    }
    // Border widths are set on the block objects, so they must be copies for the undo step to hold
    // the old borders.
    TableArray copy = jxbasetextviewtables::deepCopy(found->table);
    const QList<TextBlock::Edge> edges = jxbasetextviewtables::edgesForTag(tag);
    for (qsizetype row = working->first->startingRow(); row <= working->last->startingRow() && row < copy.size();
         ++row) {
        const QList<MutableAttributedString>& cells = copy.at(row);
        // Within each touched row, only the cells from the first selected cell's column to the
        // last one's are changed.
        for (qsizetype position = working->first->startingColumn();
             position <= working->last->startingColumn() && position < cells.size(); ++position) {
            if (const std::shared_ptr<TextTableBlock> block = jxbasetextviewtables::blockOfCell(cells.at(position))) {
                for (const TextBlock::Edge edge : edges)
                    block->setWidth(0, TextBlock::ValueType::Absolute, TextBlock::Layer::Border, edge);
            }
        }
    }
    if (replaceTableArrayAtCharacterIndex_withTableFromArray(view, found->index, copy))
        jxbasetextviewtables::nameUndoStep(view, QStringLiteral("Remove Border"));
}

void removeTextTable(JXBaseTextView& view, QObject*)
{
    platform::TextStorage* storage = view.textStorage();
    const std::shared_ptr<TextTableBlock> typing = tableCellAtInsertionPoint(view);
    if (!storage || storage->length() == 0 || !typing || !typing->table()) {
        platform::beep();
        return;
    }
    // The insertion point can stand at the end of the text, where no character exists, so the
    // lookup steps back to the last one.
    const qsizetype location = std::min(view.selectedRange().location, storage->length() - 1);
    Range range = storage->rangeOfTextTable(typing->table(), location);
    // With the insertion point just behind the table, the typing attributes can still name it
    // while the character there lies outside. The character before is tried then.
    if (range.isNotFound() && location > 0)
        range = storage->rangeOfTextTable(typing->table(), location - 1);
    if (range.isNotFound() || range.length == 0) {
        platform::beep();
        return;
    }
    MutableAttributedString withoutTable(storage->attributedSubstring(range));
    withoutTable.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, withoutTable.length()),
        platform::EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            if (!value.canConvert<ParagraphStyle>())
                return;
            ParagraphStyle style = value.value<ParagraphStyle>();
            if (style.textBlocks().isEmpty())
                return;
            // Removes all the blocks, so a nested table goes together with the outer one. The
            // characters stay, and each cell's paragraphs become ordinary ones.
            style.setTextBlocks({});
            withoutTable.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), run);
        });
    const QList<Range> selection = view.selectedRanges();
    const platform::UndoGroupScope group(view.allowsUndo() ? view.undoManager() : nullptr);
    // The last argument announces a change of attributes only, since the replacement has the same
    // characters as the old text.
    if (!jxbasetextviewtables::replaceRecordingSelection(view, range, AttributedString(withoutTable), false))
        return;
    // The length has not changed, so the old ranges still fit without a check.
    view.setSelectedRanges(selection, platform::SelectionAffinity::Downstream, false);
    jxbasetextviewtables::registerSelectionStep(
        QPointer<JXBaseTextView>(&view), storage, std::nullopt, view.selectedRanges());
    jxbasetextviewtables::nameUndoStep(view, QStringLiteral("Remove Table"));
}

void orderFrontTablePanel(JXBaseTextView& view, QObject*)
{
    const platform::TextStorage* storage = view.textStorage();
    // In an empty text the typing attributes are all there is of the formatting. They are saved
    // before the panel opens, because inserting a table can change them.
    const std::optional<Attributes> remembered
        = storage && storage->length() == 0 ? std::optional<Attributes>(view.typingAttributes()) : std::nullopt;
    // With the insertion point already in a table, no callback is passed, so an existing table is
    // not tidied as if it were new.
    if (tableCellAtInsertionPoint(view)) {
        platform::TablePanel::orderFrontForTextView(view);
        return;
    }
    // The callback may run after the view has gone, so it holds a guarded pointer instead of the
    // reference.
    QPointer<JXBaseTextView> guarded(&view);
    platform::TablePanel::orderFrontForTextView(view, [guarded, remembered] {
        if (guarded && tableCellAtInsertionPoint(*guarded))
            tidyInsertedTable(*guarded, remembered);
    });
}

// Gives a newly inserted table plain cell settings: no indents, black borders and text aligned to
// the top. With remembered attributes the cells also get back the formatting the empty text had
// before.
void tidyInsertedTable(JXBaseTextView& view, const std::optional<Attributes>& remembered)
{
    platform::TextStorage* storage = view.textStorage();
    const std::shared_ptr<TextTableBlock> cell = tableCellAtInsertionPoint(view);
    if (!storage || !cell || !cell->table())
        return;
    const qsizetype location = std::min(view.selectedRange().location, storage->length() - 1);
    const Range range = storage->rangeOfTextTable(cell->table(), location);
    if (range.isNotFound())
        return;
    const std::optional<ParagraphStyle> rememberedStyle
        = remembered ? jxbasetextviewtables::paragraphStyleIn(*remembered) : std::nullopt;
    // Straight in the storage: the insertion's own undo step takes the whole table back.
    storage->beginEditing();
    storage->enumerateAttribute(platform::ParagraphStyleAttributeName, range, platform::EnumerationOption::None,
        [&](const QVariant& value, Range run, bool&) {
            const ParagraphStyle own
                = value.canConvert<ParagraphStyle>() ? value.value<ParagraphStyle>() : ParagraphStyle();
            if (own.textBlocks().isEmpty())
                return;
            // The remembered style supplies the paragraph settings, but the blocks must come from
            // the run itself, or the paragraph would drop out of its table.
            ParagraphStyle style = rememberedStyle ? *rememberedStyle : own;
            style.setTextBlocks(own.textBlocks());
            style.setFirstLineHeadIndent(0);
            style.setHeadIndent(0);
            style.setTailIndent(0);
            // Changes the block in place. This is meant for the new table's own blocks and goes
            // through no undo step of its own.
            if (const auto block = std::dynamic_pointer_cast<TextTableBlock>(own.textBlocks().first())) {
                block->setBorderColor(Qt::black);
                block->setVerticalAlignment(TextBlock::VerticalAlignment::Top);
            }
            if (remembered) {
                Attributes attributes = *remembered;
                attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
                // Replaces the whole set of attributes, so only the remembered ones and the
                // adapted paragraph style remain. Without remembered attributes the other branch
                // touches the paragraph style alone.
                storage->setAttributes(attributes, run);
            } else {
                storage->addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), run);
            }
        });
    if (remembered && storage->length() > 0 && storage->string().endsWith(u'\n'))
        storage->setAttributes(*remembered, Range(storage->length() - 1, 1));
    storage->endEditing();
    // The storage was changed directly, so the typing attributes are read again from the character
    // at the insertion point. At the end of the text there is none, and they stay as they are.
    const qsizetype start = view.selectedRange().location;
    if (start < storage->length())
        view.setTypingAttributes(storage->attributesAtIndex(start));
}

bool addTableRowForTabIfNeeded(JXBaseTextView& view)
{
    const QList<Range> ranges = view.rangesForUserTextChange();
    // Applies only to a single bare insertion point in an editable place; a selection or a table
    // with merged rows gives false and leaves the tab to the caller.
    if (ranges.size() != 1 || ranges.first().length != 0 || !canUseCustomTableMethods(view))
        return false;
    std::optional<jxbasetextviewtables::TableAtSelection> found = jxbasetextviewtables::tableAtSelection(view);
    if (!found || found->table.isEmpty())
        return false;
    const QList<MutableAttributedString>& lastRow = found->table.last();
    const std::shared_ptr<TextTableBlock> lastCell
        = lastRow.isEmpty() ? nullptr : jxbasetextviewtables::blockOfCell(lastRow.last());
    // The insertion point has to be in the table's last cell: same row as the last array row, same
    // starting column as that row's last cell. In a table of 3 by 2 this is row 2, column 1.
    if (!lastCell || found->cell->startingRow() != found->table.size() - 1
        || found->cell->startingColumn() != lastCell->startingColumn())
        return false;
    const QList<Range> oldSelection = view.selectedRanges();
    found->table.append(jxbasetextviewtables::blankCopyOfRow(lastRow));
    if (!replaceTableArrayAtCharacterIndex_withTableFromArray(view, found->index, found->table))
        return false;
    jxbasetextviewtables::nameUndoStep(view, QStringLiteral("Add Row Below"));
    // The row was added behind the insertion point, so the old position still lies in the same
    // cell. Moving on is left to the caller.
    if (view.textStorage() && oldSelection.first().location < view.textStorage()->length())
        view.setSelectedRanges(oldSelection, platform::SelectionAffinity::Downstream, false);
    return true;
}

// --- Menu commands

} // namespace JXBaseTextViewTables

namespace jxbasetextviewtables {

// The condition under which validateTableAction enables a command. A new value also needs a case
// in its switch.
enum class TableNeeds { CustomMethods, ColumnActions, MoveUp, MoveDown, MoveLeft, MoveRight, InTable, Anywhere };

// Ties a command id to its condition and its function, so that dispatch and validation read from
// one list and cannot drift apart.
struct TableCommand {
    platform::CommandId id;
    TableNeeds needs;
    std::function<void(JXBaseTextView&, QObject*)> perform;
};

// Built once, on first use. The lambdas give all the entries one signature and choose between the
// overloads that take a sender or a tag. A command added here is dispatched, validated and listed
// by tableCommandIds, but appears in the menu only when tableSubmenuForTextView adds it too.
const QList<TableCommand>& tableCommands()
{
    using namespace JXBaseTextViewTables;
    static const QList<TableCommand> commands {
        {jxcommand::addTextTableRowsAbove, TableNeeds::CustomMethods,
            [](auto& v, auto* s) { addTextTableRowsAbove(v, s); }},
        {jxcommand::addTextTableRowsBelow, TableNeeds::CustomMethods,
            [](auto& v, auto* s) { addTextTableRowsBelow(v, s); }},
        {jxcommand::deleteTextTableRows, TableNeeds::CustomMethods,
            [](auto& v, auto* s) { deleteTextTableRows(v, s); }},
        {jxcommand::sortTextTableRows, TableNeeds::CustomMethods,
            [](auto& v, auto* s) { sortTextTableRows(v, platform::senderTag(s)); }},
        {jxcommand::addTextTableColumnBefore, TableNeeds::ColumnActions,
            [](auto& v, auto* s) { addTextTableColumnBefore(v, s); }},
        {jxcommand::addTextTableColumnAfter, TableNeeds::ColumnActions,
            [](auto& v, auto* s) { addTextTableColumnAfter(v, s); }},
        {jxcommand::deleteTextTableColumn, TableNeeds::ColumnActions,
            [](auto& v, auto* s) { deleteTextTableColumn(v, s); }},
        {jxcommand::moveTableRowsUp, TableNeeds::MoveUp, [](auto& v, auto* s) { moveTableRowsUp(v, s); }},
        {jxcommand::moveTableRowsDown, TableNeeds::MoveDown, [](auto& v, auto* s) { moveTableRowsDown(v, s); }},
        {jxcommand::moveTableColumnsLeft, TableNeeds::MoveLeft, [](auto& v, auto* s) { moveTableColumnsLeft(v, s); }},
        {jxcommand::moveTableColumnsRight, TableNeeds::MoveRight,
            [](auto& v, auto* s) { moveTableColumnsRight(v, s); }},
        {jxcommand::distributeTextTableRowsEvenly, TableNeeds::CustomMethods,
            [](auto& v, auto* s) { distributeTextTableRowsEvenly(v, s); }},
        {jxcommand::distributeTextTableColumnsEvenly, TableNeeds::ColumnActions,
            [](auto& v, auto* s) { distributeTextTableColumnsEvenly(v, s); }},
        {jxcommand::removeTextTableBorders, TableNeeds::CustomMethods,
            [](auto& v, auto* s) { removeTextTableBorders(v, platform::senderTag(s)); }},
        {jxcommand::removeTextTable, TableNeeds::InTable, [](auto& v, auto* s) { removeTextTable(v, s); }},
        {jxcommand::orderFrontTablePanel, TableNeeds::Anywhere, [](auto& v, auto* s) { orderFrontTablePanel(v, s); }},
    };
    return commands;
}

// Returns a pointer into the static list, which stays valid; null means that the id is not a table
// command.
const TableCommand* tableCommandNamed(const platform::CommandId& action)
{
    for (const TableCommand& command : tableCommands()) {
        if (action == command.id)
            return &command;
    }
    return nullptr;
}

} // namespace jxbasetextviewtables

namespace JXBaseTextViewTables {

// Builds the menu anew for the present selection, since the titles depend on how many rows and
// columns are selected. The menu is created without a parent and no hold on it is kept here.
platform::Menu* tableSubmenuForTextView(JXBaseTextView& view)
{
    const qsizetype rows = numberOfSelectedTextTableRows(view);
    const qsizetype columns = numberOfSelectedTextTableColumns(view);
    auto* menu = new platform::Menu(platform::localized("Table"));
    // Localizes the title, so the English text is passed in. The target is the view, and the tag
    // tells the border items, which all share one command id, apart.
    const auto add
        = [&](platform::Menu& into, const QString& title, const platform::CommandId& action, qint64 tag = 0) {
              platform::MenuItem* item = into.addItem(platform::localized(title), action);
              item->setTarget(&view);
              item->setTag(tag);
              return item;
          };
    add(*menu, QStringLiteral("Table..."), jxcommand::orderFrontTablePanel);
    menu->addSeparatorItem();
    add(*menu, jxbasetextviewtables::countedName(rows, "Add Row Above", "Add Rows Above"),
        jxcommand::addTextTableRowsAbove);
    add(*menu, jxbasetextviewtables::countedName(rows, "Add Row Below", "Add Rows Below"),
        jxcommand::addTextTableRowsBelow);
    add(*menu, QStringLiteral("Add Column Before"), jxcommand::addTextTableColumnBefore);
    add(*menu, QStringLiteral("Add Column After"), jxcommand::addTextTableColumnAfter);
    menu->addSeparatorItem();
    add(*menu, jxbasetextviewtables::countedName(rows, "Move Row Up", "Move Rows Up"), jxcommand::moveTableRowsUp);
    add(*menu, jxbasetextviewtables::countedName(rows, "Move Row Down", "Move Rows Down"),
        jxcommand::moveTableRowsDown);
    add(*menu, jxbasetextviewtables::countedName(columns, "Move Column Left", "Move Columns Left"),
        jxcommand::moveTableColumnsLeft);
    add(*menu, jxbasetextviewtables::countedName(columns, "Move Column Right", "Move Columns Right"),
        jxcommand::moveTableColumnsRight);
    menu->addSeparatorItem();
    add(*menu, jxbasetextviewtables::countedName(rows, "Delete Row", "Delete Rows"), jxcommand::deleteTextTableRows);
    add(*menu, jxbasetextviewtables::countedName(columns, "Delete Column", "Delete Columns"),
        jxcommand::deleteTextTableColumn);
    menu->addSeparatorItem();
    auto* borders = new platform::Menu(platform::localized("Borders"), menu);
    const QStringList borderTitles {QStringLiteral("Remove All Borders"), QStringLiteral("Remove Vertical Borders"),
        QStringLiteral("Remove Horizontal Borders"), QStringLiteral("Remove Left Border"),
        QStringLiteral("Remove Right Border"), QStringLiteral("Remove Top Border"),
        QStringLiteral("Remove Bottom Border")};
    // The position in the list becomes the tag that edgesForTag reads: position 3, the left
    // border, gives tag 3 and the MinX edge. Reordering the titles would remove the wrong borders.
    for (qsizetype tag = 0; tag < borderTitles.size(); ++tag)
        add(*borders, borderTitles.at(tag), jxcommand::removeTextTableBorders, tag);
    menu->addSubmenuItem(borders);
    add(*menu, QStringLiteral("Distribute Rows Evenly"), jxcommand::distributeTextTableRowsEvenly);
    add(*menu, QStringLiteral("Distribute Columns Evenly"), jxcommand::distributeTextTableColumnsEvenly);
    menu->addSeparatorItem();
    add(*menu, QStringLiteral("Remove Table"), jxcommand::removeTextTable);
    return menu;
}

QList<platform::CommandId> tableCommandIds()
{
    QList<platform::CommandId> ids;
    for (const jxbasetextviewtables::TableCommand& command : jxbasetextviewtables::tableCommands())
        ids.append(command.id);
    return ids;
}

bool handlesTableAction(const platform::CommandId& action)
{
    return jxbasetextviewtables::tableCommandNamed(action) != nullptr;
}

// Does not consult validateTableAction; the commands make their own checks of the table. An
// unknown id does nothing.
void performTableAction(JXBaseTextView& view, const platform::CommandId& action, QObject* sender)
{
    if (const jxbasetextviewtables::TableCommand* command = jxbasetextviewtables::tableCommandNamed(action))
        command->perform(view, sender);
}

bool validateTableAction(const JXBaseTextView& view, const platform::CommandId& action, qint64)
{
    const jxbasetextviewtables::TableCommand* command = jxbasetextviewtables::tableCommandNamed(action);
    // Table commands need rich text, because a table exists only as paragraph attributes, and a
    // view that may be edited.
    if (!command || !view.isEditable() || !view.isRichText())
        return false;
    // Has to come before the test for a cell, since the table panel is also what inserts the first
    // table.
    if (command->needs == jxbasetextviewtables::TableNeeds::Anywhere)
        return true;
    if (!jxbasetextviewtables::cellAtSelectionStart(view))
        return false;
    switch (command->needs) {
    case jxbasetextviewtables::TableNeeds::CustomMethods:
        return canUseCustomTableMethods(view);
    case jxbasetextviewtables::TableNeeds::ColumnActions:
        return canPerformTableColumnActions(view);
    case jxbasetextviewtables::TableNeeds::MoveUp:
        return canMoveTableRowsUp(view);
    case jxbasetextviewtables::TableNeeds::MoveDown:
        return canMoveTableRowsDown(view);
    case jxbasetextviewtables::TableNeeds::MoveLeft:
        return canMoveTableColumnsLeft(view);
    case jxbasetextviewtables::TableNeeds::MoveRight:
        return canMoveTableColumnsRight(view);
    // Asks for a cell in the typing attributes as well, because removeTextTable finds its table
    // through them and not through the character at the selection.
    case jxbasetextviewtables::TableNeeds::InTable:
        return tableCellAtInsertionPoint(view) != nullptr;
    case jxbasetextviewtables::TableNeeds::Anywhere:
        return true;
    }
    return false;
}

} // namespace JXBaseTextViewTables

void JXBaseTextView::insertTab()
{
    // The row is added first, so that the base class already finds it when it handles the tab. The
    // result is not needed, as the tab goes on to the base class either way.
    JXBaseTextViewTables::addTableRowForTabIfNeeded(*this);
    platform::TextView::insertTab();
}
