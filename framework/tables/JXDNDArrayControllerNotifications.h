#pragma once

#include <QString>

// Posted by both drag-reordering list controllers (the classic one and the list model); observers tell them
// apart by the posting object.

// Posted after addObject (object: the controller; "Object": the added object).
inline const QString JXDNDArrayControllerDidAddObjectNotification
    = QStringLiteral("JXDNDArrayControllerDidAddObjectNotification");
// Posted after remove (object: the controller).
inline const QString JXDNDArrayControllerDidRemoveObjectNotification
    = QStringLiteral("JXDNDArrayControllerDidRemoveObjectNotification");
// Posted after rows were reordered by a drag (object: the controller; "OldIndexes": the dragged rows before
// the move as an IndexSet; "NewFirstIndex": the first row of the moved block after it).
inline const QString JXDNDArrayControllerDragDidEndNotification
    = QStringLiteral("JXDNDArrayControllerDragDidEndNotification");
