#pragma once

#include "app/PlumenerExport.h"

#include "platform/foundation/IndexSet.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <optional>

namespace platform {
class TableView;
struct DraggingInfo;
} // namespace platform

// Rows of a compile window table reordered by dragging them inside the table: the drag carries the dragged
// row numbers under the table's internal type, and only a drop back onto the same table moves them.
namespace PLMCompileTableRowMoves {

// The dragged rows as the internal type's data.
PLM_EXPORT QByteArray dragData(const platform::IndexSet& rows);
// Whether the drag carries the internal type and comes from the table itself.
PLM_EXPORT bool isOwnDrag(const platform::TableView& view, const platform::DraggingInfo& info, const QString& type);

struct Move {
    QVariantList rows; // the list after the move
    platform::IndexSet selection; // where the moved rows now are
};
// The rows after moving the dragged ones (row numbers out of range ignored) to the drop row (-1: the end);
// nothing when no dragged row is in the list.
PLM_EXPORT std::optional<Move> movedRows(const QVariantList& rows, const QByteArray& dragData, int dropRow);

} // namespace PLMCompileTableRowMoves
