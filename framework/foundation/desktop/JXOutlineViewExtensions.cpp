/*
 * Works on an outline view through its row numbers, turning rows into items and back. Items
 * outlast a reload better than rows do, so the selection is carried across one as items and looked
 * up again afterwards.
 */
#include "JXOutlineViewExtensions.h"

#include "platform/foundation/IndexSet.h"

namespace JXOutlineViewExtensions {

QList<platform::OutlineItem> selectedItems(const platform::OutlineView& view)
{
    QList<platform::OutlineItem> items;
    for (const qsizetype row : view.selectedRowIndexes()) {
        if (platform::OutlineItem item = view.itemAtRow(int(row)))
            items.append(std::move(item));
    }
    return items;
}

void selectItems(platform::OutlineView& view, const QList<platform::OutlineItem>& items)
{
    platform::IndexSet rows;
    for (const platform::OutlineItem& item : items) {
        const int row = view.rowForItem(item);
        // An item without a row gives a negative number, which must not enter the index set.
        if (row >= 0)
            rows.add(row);
    }
    view.selectRowIndexes(rows, false);
}

void expandAllItems(platform::OutlineView& view)
{
    // With rows 0 to 2, expanding row 2 adds rows only below it, so 1 and 0 keep their numbers.
    for (int row = view.numberOfRows() - 1; row >= 0; --row)
        view.expandItem(view.itemAtRow(row), true);
}

void collapseAllItems(platform::OutlineView& view)
{
    for (int row = view.numberOfRows() - 1; row >= 0; --row)
        view.collapseItem(view.itemAtRow(row), true);
}

void reloadItemsForAllExistingRowAndColumnIndexes(platform::OutlineView& view)
{
    const int rows = view.numberOfRows();
    // The count is asked again each time, because reloading an item can shorten the list; rows
    // beyond the first count are not visited.
    for (int row = 0; row < rows && row < view.numberOfRows(); ++row)
        view.reloadItem(view.itemAtRow(row));
}

void reloadDataPreservingSelection(platform::OutlineView& view)
{
    view.withoutSelectionNotifications([&view] {
        // The items must be collected before the reload, while the row numbers still fit them.
        const QList<platform::OutlineItem> items = selectedItems(view);
        view.reloadData();
        selectItems(view, items);
    });
}

} // namespace JXOutlineViewExtensions
