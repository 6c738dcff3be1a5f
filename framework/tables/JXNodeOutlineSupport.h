#pragma once

#include "framework/foundation/JXBaseNode.h"
#include "platform/appkit/OutlineView.h"
#include "platform/foundation/UndoManager.h"

// What the tree controllers over nodes share: the outline items they hand out are base-node pointers, and
// they serve their view as data source and delegate with a non-owning undo manager.
namespace JXNodeOutlineSupport {

inline platform::OutlineItem itemOfNode(const JXBaseNodePointer& node)
{
    return node;
}
// Items are handed out as base nodes only (itemOfNode), so the address is a JXBaseNode's.
inline JXBaseNodePointer nodeOfItem(const platform::OutlineItem& item)
{
    return std::static_pointer_cast<JXBaseNode>(item);
}

template <typename Controller> void connect(platform::OutlineView& view, Controller& controller)
{
    view.setDataSource(&controller);
    view.setDelegate(&controller);
}

// Before the controller goes away: its undo actions and the view's links to it.
template <typename Controller>
void disconnect(platform::OutlineView* view, platform::UndoManager* undoManager, Controller& controller)
{
    if (undoManager)
        undoManager->removeAllActions(&controller);
    if (!view)
        return;
    if (view->dataSource() == &controller)
        view->setDataSource(nullptr);
    if (view->delegate() == &controller)
        view->setDelegate(nullptr);
}

// A controller leaving an undo manager takes its actions with it.
inline void replaceUndoManager(
    platform::UndoManager*& current, platform::UndoManager* replacement, const void* controller)
{
    if (current && current != replacement)
        current->removeAllActions(controller);
    current = replacement;
}

} // namespace JXNodeOutlineSupport
