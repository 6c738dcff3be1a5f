/*
 * Translates drag operation masks to Qt's drop actions and back; Private and Delete have no
 * counterpart and are dropped.
 */
#include "DragOperation.h"

namespace platform::DragOperation {

Qt::DropActions toQt(quint64 operations)
{
    Qt::DropActions actions;
    if (operations & Copy)
        actions |= Qt::CopyAction;
    if (operations & (Move | Generic))
        actions |= Qt::MoveAction;
    if (operations & Link)
        actions |= Qt::LinkAction;
    return actions;
}

Qt::DropAction toQtAction(quint64 operation)
{
    // Of several bits one wins, Copy before Move before Link: 17 (Copy and Move) gives CopyAction.
    if (operation & Copy)
        return Qt::CopyAction;
    if (operation & (Move | Generic))
        return Qt::MoveAction;
    if (operation & Link)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

quint64 fromQt(Qt::DropActions actions)
{
    quint64 operations = None;
    if (actions & Qt::CopyAction)
        operations |= Copy;
    if (actions & Qt::MoveAction)
        operations |= Move | Generic;
    if (actions & Qt::LinkAction)
        operations |= Link;
    return operations;
}

} // namespace platform::DragOperation
