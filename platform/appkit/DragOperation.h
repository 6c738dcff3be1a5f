#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/Event.h"

#include <QPointF>
#include <QPointer>
#include <Qt>

class QMimeData;
class QObject;

namespace platform {

// Drag operations with the platform's bits.
namespace DragOperation {
inline constexpr quint64 None = 0;
inline constexpr quint64 Copy = 1;
inline constexpr quint64 Link = 2;
inline constexpr quint64 Generic = 4;
inline constexpr quint64 Private = 8;
inline constexpr quint64 Move = 16;
inline constexpr quint64 Delete = 32;
inline constexpr quint64 Every = ~quint64(0);

// Copy -> CopyAction, Move and Generic -> MoveAction, Link -> LinkAction.
PLM_PLATFORM_EXPORT Qt::DropActions toQt(quint64 operations);
PLM_PLATFORM_EXPORT Qt::DropAction toQtAction(quint64 operation);
PLM_PLATFORM_EXPORT quint64 fromQt(Qt::DropActions actions);
} // namespace DragOperation

// What a drop target learns of a drag: the data, where the drag came from (the widget that started it in this
// program, else nullptr), what the source allows, where the pointer is and which modifiers are held.
struct PLM_PLATFORM_EXPORT DraggingInfo {
    const QMimeData* data = nullptr;
    QPointer<QObject> source;
    quint64 sourceOperationMask = DragOperation::None;
    // In the view's coordinates.
    QPointF location;
    quint64 modifierFlags = 0;
};

} // namespace platform
