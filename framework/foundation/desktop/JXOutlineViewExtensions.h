#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/OutlineView.h"

#include <QList>

// Selection, expansion and reloading helpers for outline views.
namespace JXOutlineViewExtensions {

// The items of the selected rows in row order; empty when nothing is selected.
JX_EXPORT QList<platform::OutlineItem> selectedItems(const platform::OutlineView& view);

// Selects exactly the shown rows of these items, replacing the selection; items not shown are skipped.
JX_EXPORT void selectItems(platform::OutlineView& view, const QList<platform::OutlineItem>& items);

// Expands (collapses) every row's item with all its children, from the last row up, so that rows still to
// be visited do not move.
JX_EXPORT void expandAllItems(platform::OutlineView& view);
JX_EXPORT void collapseAllItems(platform::OutlineView& view);

// Reloads the item of every row, first to last.
JX_EXPORT void reloadItemsForAllExistingRowAndColumnIndexes(platform::OutlineView& view);

// Reloads all data and selects the previously selected items again, without telling anyone of the
// selection changes on the way.
JX_EXPORT void reloadDataPreservingSelection(platform::OutlineView& view);

} // namespace JXOutlineViewExtensions
