#pragma once

#include "framework/AppKitExport.h"

#include <QStringList>
#include <QTableView>
#include <QVariantMap>
#include <functional>

// What list controllers repeat on table views: saved column widths and order by column identifier, whether a
// cell is being edited, refreshing visible cells, and a reload that keeps the selection quietly. Main thread.
namespace JXTableViewExtensions {

// A column's identifier is its horizontal header data under this role, else its header text.
inline constexpr int JXTableColumnIdentifierRole = Qt::UserRole;
JX_EXPORT QString identifierOfColumn(const QTableView& table, int column);

// Each column named in widths (identifier -> number of points) gets that width; other keys are ignored.
JX_EXPORT void setTableColumnIdentifierWidths(QTableView& table, const QVariantMap& widths);
// The named columns come first, in the order given; the others follow in their order; unknown identifiers
// are ignored.
JX_EXPORT void setTableColumnIdentifiersOrder(QTableView& table, const QStringList& identifiers);
// True when the focus of the table's window is in a widget inside one of its rows (a cell's editor); false
// when the table itself has it.
JX_EXPORT bool isEditing(const QTableView& table);
// Draws every visible cell afresh from the model, keeping rows and selection.
JX_EXPORT void reloadDataForAllExistingRowAndColumnIndexes(QTableView& table);
// Runs reloadData (which resets the model) and selects again the previously selected rows that still exist,
// without the selection model telling anyone of the changes the reload and the restore make. A selection of
// the same size as the kept rows after the reload stays as it is.
JX_EXPORT void reloadDataPreservingSelection(QTableView& table, const std::function<void()>& reloadData);

} // namespace JXTableViewExtensions
