#pragma once

#include "framework/AppKitExport.h"

#include <QStringList>

class QWidget;

// The pasteboard types a view takes drops of, kept on the view so that every controller of one view
// shares the list: each replaces only its own types and leaves those others registered.
namespace JXDraggedTypes {

JX_EXPORT QStringList registeredDraggedTypes(const QWidget& view);
// The view takes drops while the list is not empty.
JX_EXPORT void registerForDraggedTypes(QWidget& view, const QStringList& types);
JX_EXPORT void unregisterDraggedTypes(QWidget& view);
// The registered types without oldType and with newType (when there is one) added at the end, registered
// again only when that changes the list.
JX_EXPORT void replaceDraggedType(QWidget& view, const QString& oldType, const QString& newType);

} // namespace JXDraggedTypes
