/*
 * Keeps a view's accepted drag types in a dynamic property on the widget, so its users share one
 * list. Registering merges into that list and turns drops on; replacing edits a copy, then clears
 * and registers anew if the result differs.
 */
#include "JXDraggedTypes.h"

#include <QAbstractItemView>
#include <QVariant>
#include <QWidget>

namespace draggedtypes {

constexpr const char* kProperty = "JXRegisteredDraggedTypes";

void acceptDrops(QWidget& view, bool accepts)
{
    view.setAcceptDrops(accepts);
    // Item views take drops through their viewport.
    if (auto* itemView = qobject_cast<QAbstractItemView*>(&view))
        itemView->viewport()->setAcceptDrops(accepts);
}

} // namespace draggedtypes

namespace JXDraggedTypes {

QStringList registeredDraggedTypes(const QWidget& view)
{
    // A view that never registered has no such property, which reads as an empty list.
    return view.property(draggedtypes::kProperty).toStringList();
}

void registerForDraggedTypes(QWidget& view, const QStringList& types)
{
    QStringList registered = registeredDraggedTypes(view);
    for (const QString& type : types) {
        // Empty names and duplicates are skipped: registering a, b on a view that has a gives a,
        // b.
        if (!type.isEmpty() && !registered.contains(type))
            registered.append(type);
    }
    view.setProperty(draggedtypes::kProperty, registered);
    draggedtypes::acceptDrops(view, !registered.isEmpty());
}

void unregisterDraggedTypes(QWidget& view)
{
    view.setProperty(draggedtypes::kProperty, QStringList());
}

void replaceDraggedType(QWidget& view, const QString& oldType, const QString& newType)
{
    const QStringList registered = registeredDraggedTypes(view);
    QStringList types = registered;
    if (!oldType.isEmpty())
        types.removeAll(oldType);
    // Replacing a with c in a, b gives b, c; a new type already present keeps its place.
    if (!newType.isEmpty() && !types.contains(newType))
        types.append(newType);
    if (types == registered)
        return;
    // Registering only adds to the stored list, so without clearing it first the old type would
    // remain.
    unregisterDraggedTypes(view);
    if (!types.isEmpty())
        registerForDraggedTypes(view, types);
}

} // namespace JXDraggedTypes
