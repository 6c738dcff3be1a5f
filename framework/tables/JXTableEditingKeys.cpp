/*
 * Settles what a Tab press does in a table: it either opens an edit in the selected row or passes
 * the focus on through the caller's function.
 */
#include "JXTableEditingKeys.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace JXTableEditingKeys {

bool startEditingSelectedRow(platform::ItemTableView& view)
{
    const int row = view.selectedRow();
    if (row < 0)
        return false;
    for (int column = 0; column < view.header()->count(); ++column) {
        if (!view.header()->isSectionHidden(column) && view.isCellEditable(column, row)) {
            view.editColumn(column, row);
            return true;
        }
    }
    return false;
}

bool handleTab(
    platform::ItemTableView& view, QKeyEvent& key, bool allowTabStartsEdit, const std::function<void(bool)>& moveFocus)
{
    if (key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab)
        return false;
    if (allowTabStartsEdit) {
        // With nothing to edit the key stays unaccepted, so the caller can still pass it on.
        if (!startEditingSelectedRow(view))
            return false;
    } else {
        // Shift with Tab can arrive under either key code, so both mean backward.
        moveFocus(!(key.key() == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier)));
    }
    key.accept();
    return true;
}

} // namespace JXTableEditingKeys
