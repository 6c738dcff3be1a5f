/*
 * Handles the keys that end or move in-place editing in a table cell. The work is in static
 * functions that take any editor widget, so editors of other classes can share it. Both ways out
 * pass through endEditingOf, which for this field leads to the virtual endEditing and from there
 * to the table. Whatever is needed afterwards, the focus target or the next cell, is worked out
 * before the editing ends.
 */
#include "framework/controls/JXTableCellTextField.h"

#include "platform/appkit/ItemTableView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>

JXTableCellTextField::JXTableCellTextField(QWidget* parent)
    : QLineEdit(parent)
{
    setProperty("handlesEditingKeys", true);
}

platform::ItemTableView* JXTableCellTextField::enclosingTableView() const
{
    return enclosingTableViewOf(*this);
}

platform::ItemTableView* JXTableCellTextField::enclosingTableViewOf(const QWidget& editor)
{
    for (QWidget* ancestor = editor.parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* table = qobject_cast<platform::ItemTableView*>(ancestor))
            return table;
    }
    return nullptr;
}

std::optional<std::pair<int, int>> JXTableCellTextField::nextEditableCell(
    const platform::ItemTableView& table, int column, int row, bool forwards)
{
    const int rows = table.numberOfRows();
    const int columns = table.model() ? table.model()->columnCount() : 0;
    if (rows <= 0 || columns <= 0 || row < 0 || row >= rows || column < 0 || column >= columns)
        return std::nullopt;
    int c = column;
    // The product is taken in 64 bits, so a very large table does not overflow int.
    int r = row;
    // Every cell once at the most.
    for (qint64 step = 0; step < qint64(rows) * columns; ++step) {
        // With 3 columns and 2 rows, forwards from column 2 of row 1 leads to column 0 of row 0,
        // and backwards from there leads to column 2 of row 1.
        if (forwards) {
            if (++c >= columns) {
                c = 0;
                r = (r + 1) % rows;
            }
        } else if (--c < 0) {
            c = columns - 1;
            r = (r - 1 + rows) % rows;
        }
        // The start itself is never returned, so a lone editable cell gives nothing.
        if (c == column && r == row)
            return std::nullopt;
        if (table.isCellEditable(c, r))
            return std::make_pair(c, r);
    }
    return std::nullopt;
}

void JXTableCellTextField::endEditing()
{
    if (platform::ItemTableView* table = enclosingTableView())
        table->endEditing(this, true);
}

bool JXTableCellTextField::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // QWidget::event would use these keys to move the focus; returning true keeps it from
            // seeing them.
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void JXTableCellTextField::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        endEditingAndFocusTable(*this);
        return;
    case Qt::Key_Tab:
        moveEditing(*this, true, m_allowsTabbing);
        return;
    case Qt::Key_Backtab:
        moveEditing(*this, false, m_allowsTabbing);
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

namespace {

// Ends the editing as the table would, committing the text: the field's own ending when it is one.
void endEditingOf(QWidget& editor)
{
    // Goes through the public entry because endEditing is protected; an override in a subclass
    // still runs.
    if (auto* field = dynamic_cast<JXTableCellTextField*>(&editor)) {
        field->endEditingFromKeyboard();
        return;
    }
    if (platform::ItemTableView* table = JXTableCellTextField::enclosingTableViewOf(editor))
        table->endEditing(&editor, true);
}

} // namespace

void JXTableCellTextField::endEditingFromKeyboard()
{
    endEditing();
}

void JXTableCellTextField::endEditingAndFocusTable(QWidget& editor)
{
    // The nearest ancestor that takes the keyboard: the table, not another row's editing.
    QWidget* focus = editor.parentWidget();
    // Found while the editor still has its place among its ancestors. The QPointer turns null if
    // ending the editing destroys the target.
    while (focus && focus->focusPolicy() == Qt::NoFocus)
        focus = focus->parentWidget();
    const QPointer<QWidget> target = focus;
    endEditingOf(editor);
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void JXTableCellTextField::moveEditing(QWidget& editor, bool forwards, bool allowsTabbing)
{
    // Without tabbing, or outside a table, Tab just ends the editing.
    platform::ItemTableView* table = allowsTabbing ? enclosingTableViewOf(editor) : nullptr;
    if (!table) {
        endEditingOf(editor);
        return;
    }
    // Asked for while the cell is still being edited; the search needs this position as its start.
    const int startColumn = table->editedColumn();
    const int startRow = table->editedRow();
    const auto target = nextEditableCell(*table, startColumn, startRow, forwards);
    // Ended even when there is no next cell, so the text is committed in either case.
    endEditingOf(editor);
    if (!target)
        return;
    const auto [column, row] = *target;
    // Within the same row the selection is left alone. A new row is selected and scrolled into
    // view before its cell is opened for editing.
    if (row != startRow) {
        table->selectRowIndexes({row});
        table->scrollRowToVisible(row);
    }
    table->editColumn(column, row);
}
