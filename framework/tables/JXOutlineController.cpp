/*
 * Runs an editable outline over a tree of JXBaseNode objects: it serves the view as data source
 * and delegate, and carries out adding, removing, renaming, moving and dropping of nodes. User
 * actions and drops go through the insertOutlineItem and removeOutlineItem methods down to two
 * primitives, which change the tree and register each other as undo. A null parent stands for the
 * top level, whose nodes are in the shared list m_contents. The view caches rows, so each change
 * must be followed by a reload before rows are looked up, selected or animated. During a drag the
 * nodes are kept in a list shared by all controllers, which tells a move within the tree from a
 * copy arriving from elsewhere.
 */
#include "JXOutlineController.h"

#include "framework/foundation/JXStringUtilities.h"
#include "framework/tables/JXDraggedTypes.h"
#include "framework/tables/JXNodeOutlineSupport.h"
#include "framework/tables/JXRowGapAnimation.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"

#include <QMimeData>
#include <QSet>

namespace outlinecontroller {

// Gives the node and its whole subtree fresh identifiers, so that no nested node of a copy keeps
// the one it was archived with.
void assignNewUniqueIDs(const JXBaseNodePointer& node)
{
    node->setUniqueID(JXStringUtilities::uniqueString());
    for (const JXBaseNodePointer& descendant : node->descendants())
        descendant->setUniqueID(JXStringUtilities::uniqueString());
}

} // namespace outlinecontroller

// Contents start as an empty list rather than null, because the other methods dereference
// m_contents without a check.
JXOutlineController::JXOutlineController()
    : m_contents(std::make_shared<JXBaseNodeList>())
    , m_itemClass(JXNodeClass::of<JXBaseNode>())
{
}

// Undo closures capture this as a raw pointer and the view holds raw links to it, so both must be
// cut before the object is gone.
JXOutlineController::~JXOutlineController()
{
    JXNodeOutlineSupport::disconnect(m_outlineView, m_undoManager, *this);
}

// --- Set-up ------------------------------------------------------------------------------------------------------

void JXOutlineController::setOutlineView(platform::OutlineView* view)
{
    m_outlineView = view;
    if (!view)
        return;
    JXNodeOutlineSupport::connect(*view, *this);
    // Settings made before there was a view are applied here: the drag mask and, below, the main
    // drag type. Their setters update a view that is already connected, so either order of set-up
    // works.
    view->setDraggingSourceOperationMask(
        m_allowsExternalDrags ? platform::DragOperation::Copy : platform::DragOperation::None, false);
    if (!m_mainDragType.isEmpty())
        JXDraggedTypes::replaceDraggedType(*view, QString(), m_mainDragType);
}

void JXOutlineController::setUndoManager(platform::UndoManager* undoManager)
{
    // Actions registered with the previous manager are removed along the way, and setting the same
    // manager again keeps them.
    JXNodeOutlineSupport::replaceUndoManager(m_undoManager, undoManager, this);
}

void JXOutlineController::setAllowsExternalDrags(bool allows)
{
    m_allowsExternalDrags = allows;
    if (m_outlineView)
        m_outlineView->setDraggingSourceOperationMask(
            allows ? platform::DragOperation::Copy : platform::DragOperation::None, false);
}

void JXOutlineController::setMainDragType(const QString& type)
{
    if (type == m_mainDragType)
        return;
    // The view has to swap the old type for the new one, so this runs while m_mainDragType still
    // holds the old value.
    if (m_outlineView)
        JXDraggedTypes::replaceDraggedType(*m_outlineView, m_mainDragType, type);
    m_mainDragType = type;
}

// --- Contents ----------------------------------------------------------------------------------------------------

void JXOutlineController::setContents(const std::shared_ptr<JXBaseNodeList>& contents)
{
    // The list is shared with the caller, not copied: insertions and removals at the top level
    // show up in the caller's list. Null is replaced by an empty list to keep m_contents valid.
    m_contents = contents ? contents : std::make_shared<JXBaseNodeList>();
    if (m_outlineView)
        m_outlineView->reloadData();
}

void JXOutlineController::setContents(const JXBaseNodeList& contents)
{
    // Only the list is copied here. Its entries are shared pointers, so edits to the nodes
    // themselves still reach the caller's nodes.
    setContents(std::make_shared<JXBaseNodeList>(contents));
}

// Flattens the tree: each top-level node is followed by its descendants, whether or not their rows
// are expanded in the view.
JXBaseNodeList JXOutlineController::allItems() const
{
    JXBaseNodeList items;
    for (const JXBaseNodePointer& item : *m_contents) {
        items.append(item);
        items.append(item->descendants());
    }
    return items;
}

qsizetype JXOutlineController::childCount(const JXBaseNodePointer& parent) const
{
    return parent ? parent->childCount() : m_contents->size();
}

// --- Actions -----------------------------------------------------------------------------------------------------

void JXOutlineController::setUndoActionName(const char* name) const
{
    // An undo in progress runs under the name its action already has, so the name is left alone
    // then.
    if (m_undoManager && !m_undoManager->isUndoing())
        m_undoManager->setActionName(platform::localized(name));
}

void JXOutlineController::reloadAndExpand(const JXBaseNodePointer& parent)
{
    if (!m_outlineView)
        return;
    // The reload comes first so that the view knows about new children, and can treat a formerly
    // childless parent as expandable, before it is asked to expand it.
    m_outlineView->reloadData();
    if (parent)
        m_outlineView->expandItem(itemOfNode(parent));
}

// Common end of addSibling and addChild: makes a node, inserts it undoably, shows it, selects it
// and starts editing. A negative index appends.
void JXOutlineController::insertNewItem(const JXBaseNodePointer& parent, qsizetype index, const char* actionName)
{
    const JXBaseNodePointer item = newItemForInsertion();
    if (!item)
        return;
    insertOutlineItem_inParent_atIndex(item, parent, index);
    setUndoActionName(actionName);
    reloadAndExpand(parent);
    if (!m_outlineView)
        return;
    // The row exists only after the reload and expansion above. It stays negative if, for example,
    // a collapsed ancestor hides the new node; the node is then inserted but neither selected nor
    // edited.
    const int row = m_outlineView->rowForItem(itemOfNode(item));
    if (row < 0)
        return;
    m_outlineView->scrollRowToVisible(row);
    m_outlineView->selectRowIndexes({row}, false);
    // A negative column means nothing in this row can be edited, and the new node just stays
    // selected.
    const int column = columnToEditOnInsertionInRow(row);
    if (column >= 0)
        m_outlineView->editColumn(column, row);
}

void JXOutlineController::addSibling()
{
    // Taking the focus ends an edit in progress.
    if (m_outlineView)
        m_outlineView->setFocus();
    // With nothing selected these values stand: a null parent and index -1 append the new node at
    // the end of the top level.
    qsizetype index = -1;
    JXBaseNodePointer parent;
    getIndexForInsertingSibling_parent(&index, &parent);
    insertNewItem(parent, index, "Add Sibling");
}

void JXOutlineController::addChild()
{
    // The parent must be unambiguous, so anything but exactly one selected row does nothing. The
    // same condition sets m_canAddChild in selectionDidChange.
    if (!m_outlineView || m_outlineView->selectedRowIndexes().count() != 1)
        return;
    m_outlineView->setFocus();
    const JXBaseNodePointer parent
        = nodeOfItem(m_outlineView->itemAtRow(int(*m_outlineView->selectedRowIndexes().begin())));
    if (parent)
        insertNewItem(parent, -1, "Add Child");
}

void JXOutlineController::remove()
{
    // selectedItems is empty without a view, so past the check below m_outlineView is known to be
    // set and is used without another test.
    const JXBaseNodeList items = selectedItems();
    if (items.isEmpty()) {
        platform::beep();
        return;
    }
    m_outlineView->setFocus();
    // A selected node and its selected descendant are both removed one after the other. The
    // descendant is still found through its parent, which is already out of the tree, and gets its
    // own undo action.
    removeOutlineItems(items);
    setUndoActionName(items.size() == 1 ? "Remove Item" : "Remove Items");
    m_outlineView->reloadData();
}

void JXOutlineController::changeTitle(int row, const QString& typedTitle)
{
    // The beep covers a missing view, a negative row and a row without a node alike.
    const JXBaseNodePointer item = m_outlineView && row >= 0 ? nodeOfItem(m_outlineView->itemAtRow(row)) : nullptr;
    if (!item) {
        platform::beep();
        return;
    }
    // Only a title that changed names the undo: the same title registers nothing to name.
    if (setTitleOfOutlineItem_newTitle(item, updatedTitle_forItem(typedTitle, item)))
        setUndoActionName("Rename");
    // The row is asked for anew instead of trusting the argument, and a node that is no longer
    // shown leaves the selection as it was.
    const int shown = m_outlineView->rowForItem(itemOfNode(item));
    if (shown >= 0) {
        m_outlineView->selectRowIndexes({shown}, false);
        m_outlineView->scrollRowToVisible(shown);
    }
}

// --- Tree --------------------------------------------------------------------------------------------------------

void JXOutlineController::insertOutlineItem_inParent_atIndex(
    const JXBaseNodePointer& item, const JXBaseNodePointer& parent, qsizetype index)
{
    // Edits made by actions and drops pass through here, but undo and redo call the primitives
    // directly. Work added at this level is therefore not repeated when a change is undone or
    // redone.
    doPrimitiveInsertItem_inParent_atIndex(item, parent, index);
}

void JXOutlineController::insertOutlineItems_inParent_atIndex(
    const JXBaseNodeList& items, const JXBaseNodePointer& parent, qsizetype index)
{
    // Appending has to run forwards, since each node goes behind the one before it.
    if (index < 0) {
        for (const JXBaseNodePointer& item : items)
            insertOutlineItem_inParent_atIndex(item, parent, -1);
        return;
    }
    // With a fixed index the order must be reversed, because each insertion pushes the earlier
    // ones down. For A and B at index 2, B goes in at 2, then A at 2, which leaves A at 2 and B at
    // 3.
    for (auto it = items.crbegin(); it != items.crend(); ++it)
        insertOutlineItem_inParent_atIndex(*it, parent, index);
}

void JXOutlineController::removeOutlineItem(const JXBaseNodePointer& item)
{
    doPrimitiveRemoveItem(item);
}

void JXOutlineController::removeOutlineItems(const JXBaseNodeList& items)
{
    for (const JXBaseNodePointer& item : items)
        removeOutlineItem(item);
}

// Reduces a selection to the nodes that have no ancestor in it, without nulls or duplicates.
// Descendants travel inside their ancestor, so moving them separately would pull them out of it
// and flatten the subtree.
JXBaseNodeList JXOutlineController::topmostItems(const JXBaseNodeList& items)
{
    JXBaseNodeList kept;
    for (const JXBaseNodePointer& item : items) {
        if (item && !item->isDescendantOfNodes(items) && !kept.contains(item))
            kept.append(item);
    }
    return kept;
}

// Takes all nodes out first and then inserts them together at the corrected index. Returns false,
// with the tree untouched, when the target lies within the moved nodes.
bool JXOutlineController::moveOutlineItems_toParent_childIndex(
    const JXBaseNodeList& items, const JXBaseNodePointer& parent, qsizetype index)
{
    // Into one of the moved nodes or below one of them the tree would hold a cycle.
    if (parent && (items.contains(parent) || parent->isDescendantOfNodes(items)))
        return false;
    const JXBaseNodeList kept = topmostItems(items);
    JXBaseNodeList oldParents;
    for (const JXBaseNodePointer& item : kept) {
        qsizetype adjusted = index;
        // The hook can keep a node from being removed and can shift the target index; the shifted
        // value carries over to the following nodes.
        const bool remove
            = shouldRemoveItem_forMoveToNewParent_childIndex_adjustedChildIndex(item, parent, index, &adjusted);
        index = adjusted;
        if (!remove)
            continue;
        const JXBaseNodePointer oldParent = item->parent();
        const qsizetype current = oldParent ? oldParent->indexOfChild(item) : m_contents->indexOf(item);
        // Removing an earlier sibling moves the target up by one. Moving A and C to index 3 in A,
        // B, C, D: A at 0 lowers it to 2, C, now at 1, lowers it to 1, and inserting both at 1
        // gives B, A, C, D.
        if (oldParent == parent && index > 0 && current < index)
            --index;
        // Each former parent is reported once, however many children it lost. Nodes from the top
        // level have no parent to report.
        if (oldParent && !oldParents.contains(oldParent))
            oldParents.append(oldParent);
        removeOutlineItem(item);
    }
    if (!oldParents.isEmpty())
        itemsWereRemovedFromParentsDuringMove(oldParents);
    insertOutlineItems_inParent_atIndex(kept, parent, index);
    itemsWereAddedToParentDuringMove(parent);
    return true;
}

bool JXOutlineController::setTitleOfOutlineItem_newTitle(const JXBaseNodePointer& item, const QString& title)
{
    // An unchanged title returns early, before anything is registered, so no empty step appears in
    // the undo history.
    if (!item || item->title() == title)
        return false;
    if (m_undoManager) {
        const QString oldTitle = item->title();
        // The closure calls this same method, so running it as an undo registers the opposite
        // change as the redo. It holds the node by shared pointer, which keeps it alive even after
        // removal from the tree.
        m_undoManager->registerUndo(this, [this, item, oldTitle] { setTitleOfOutlineItem_newTitle(item, oldTitle); });
    }
    item->setTitle(title);
    if (m_outlineView)
        m_outlineView->reloadItem(itemOfNode(item));
    return true;
}

// --- Primitives and hooks ----------------------------------------------------------------------------------------

JXBaseNodePointer JXOutlineController::newItemForInsertion()
{
    // A class without a make function falls back to a plain base node.
    return m_itemClass.make ? m_itemClass.make() : JXBaseNode::create();
}

QString JXOutlineController::updatedTitle_forItem(const QString& typedTitle, const JXBaseNodePointer&)
{
    return typedTitle;
}

void JXOutlineController::reloadAfterPrimitive()
{
    // Ordinary edits are reloaded by the action that made them. Undo and redo run only the
    // primitives, so without this the view would go on showing the old rows.
    if (m_outlineView && m_undoManager && (m_undoManager->isUndoing() || m_undoManager->isRedoing())
        && primitivesReloadDuringUndo())
        m_outlineView->reloadData();
}

void JXOutlineController::doPrimitiveInsertItem_inParent_atIndex(
    const JXBaseNodePointer& item, const JXBaseNodePointer& parent, qsizetype index)
{
    if (!item)
        return;
    // The inverse is registered through the same pair of primitives, so undoing an insertion
    // registers the reinsertion as its redo. The closure shares ownership of the node, which
    // survives while it is out of the tree.
    if (m_undoManager)
        m_undoManager->registerUndo(this, [this, item] { doPrimitiveRemoveItem(item); });
    const qsizetype count = childCount(parent);
    // Negative and too large indexes both mean the end: with 3 children, -1 and 7 become 3, while
    // 3 itself is already a valid append position.
    index = index < 0 || index > count ? count : index;
    if (parent)
        parent->insertChild_atIndex(item, index);
    else
        m_contents->insert(index, item);
    reloadAfterPrimitive();
}

void JXOutlineController::doPrimitiveRemoveItem(const JXBaseNodePointer& item)
{
    if (!item)
        return;
    // Parent and index must be read before the removal, as the undo needs them to put the node
    // back in the same place.
    const JXBaseNodePointer parent = item->parent();
    qsizetype index = -1;
    if (parent) {
        const qsizetype found = parent->indexOfChild(item);
        // The node's own not-found value is turned into -1, so that one test below covers both
        // kinds of parent.
        index = found == JXBaseNode::NotFound ? -1 : found;
    } else {
        index = m_contents->indexOf(item);
    }
    // A node that is in neither its parent nor the top level changes nothing and registers no
    // undo.
    if (index < 0)
        return;
    if (m_undoManager)
        m_undoManager->registerUndo(
            this, [this, item, parent, index] { doPrimitiveInsertItem_inParent_atIndex(item, parent, index); });
    if (parent)
        parent->removeChildAtIndex(index);
    else
        m_contents->removeAt(index);
    reloadAfterPrimitive();
}

// By default each node is removed from its old place and the target index stays as proposed.
bool JXOutlineController::shouldRemoveItem_forMoveToNewParent_childIndex_adjustedChildIndex(
    const JXBaseNodePointer&, const JXBaseNodePointer&, qsizetype index, qsizetype* adjustedIndex)
{
    if (adjustedIndex)
        *adjustedIndex = index;
    return true;
}

void JXOutlineController::didFinishDropAtIndexes(const platform::IndexSet& rows)
{
    if (m_selectsDroppedItems && m_outlineView)
        m_outlineView->selectRowIndexes(rows, false);
}

QStringList JXOutlineController::draggingTypes() const
{
    // Without a main type the controller offers no types at all, not even the plain titles, and
    // outlineView_writeItems_toPasteboard refuses the drag.
    if (m_mainDragType.isEmpty())
        return {};
    return {m_mainDragType, JXBaseNode::PasteboardTypeString};
}

bool JXOutlineController::acceptsDropFromPasteboard(const platform::DraggingInfo& info) const
{
    // Only the presence of the format is checked; the data is not decoded until the drop is
    // accepted.
    return info.data && !m_mainDragType.isEmpty() && info.data->hasFormat(m_mainDragType);
}

// --- Selection ---------------------------------------------------------------------------------------------------

JXBaseNodeList JXOutlineController::selectedItems() const
{
    JXBaseNodeList items;
    if (!m_outlineView)
        return items;
    for (const qsizetype row : m_outlineView->selectedRowIndexes()) {
        if (JXBaseNodePointer item = nodeOfItem(m_outlineView->itemAtRow(int(row))))
            items.append(item);
    }
    return items;
}

void JXOutlineController::selectItems(const JXBaseNodeList& items)
{
    if (m_outlineView)
        m_outlineView->selectRowIndexes(rowsForItems(items), false);
}

platform::IndexSet JXOutlineController::rowsForItems(const JXBaseNodeList& items) const
{
    platform::IndexSet rows;
    if (!m_outlineView)
        return rows;
    for (const JXBaseNodePointer& item : items) {
        const int row = m_outlineView->rowForItem(itemOfNode(item));
        // Nodes without a visible row, such as those under a collapsed parent, are left out, so
        // the set can be smaller than the list.
        if (row >= 0)
            rows.add(row);
    }
    return rows;
}

// Finds the place right after the last selected row, among that node's siblings. Either output
// pointer may be null if the caller does not need it.
void JXOutlineController::getIndexForInsertingSibling_parent(qsizetype* index, JXBaseNodePointer* parent) const
{
    qsizetype foundIndex = -1;
    JXBaseNodePointer foundParent;
    if (m_outlineView && !m_outlineView->selectedRowIndexes().isEmpty()) {
        const int last = int(*m_outlineView->selectedRowIndexes().toList().crbegin());
        if (const JXBaseNodePointer item = nodeOfItem(m_outlineView->itemAtRow(last))) {
            foundParent = item->parent();
            const qsizetype at = foundParent ? foundParent->indexOfChild(item) : m_contents->indexOf(item);
            // A node found at 1 gives index 2. If it is found nowhere, the parent is dropped too
            // and the result is the same as for an empty selection.
            if (at >= 0 && at != JXBaseNode::NotFound)
                foundIndex = at + 1;
            else
                foundParent = nullptr;
        }
    }
    if (index)
        *index = foundIndex;
    if (parent)
        *parent = foundParent;
}

int JXOutlineController::firstEditableColumnForRow(int row) const
{
    if (!m_outlineView || row < 0 || row >= m_outlineView->numberOfRows())
        return -1;
    const platform::OutlineItem item = m_outlineView->itemAtRow(row);
    platform::OutlineViewDelegate* delegate = m_outlineView->delegate();
    const std::vector<platform::TableColumn>& columns = m_outlineView->tableColumns();
    for (int column = 0; column < int(columns.size()); ++column) {
        const platform::TableColumn& tableColumn = columns[size_t(column)];
        // The column's own flags are tested first, then the delegate may still refuse this
        // particular item. Without a delegate the flags decide alone.
        if (tableColumn.editable && !tableColumn.hidden
            && (!delegate || delegate->shouldEditTableColumn(*m_outlineView, &tableColumn, item)))
            return column;
    }
    return -1;
}

int JXOutlineController::columnToEditOnInsertionInRow(int row) const
{
    const int columns = m_outlineView ? int(m_outlineView->tableColumns().size()) : 0;
    // A configured column is taken as it is, without asking whether it can be edited. One out of
    // range, such as 2 in a view with two columns, falls back to the first editable column.
    if (m_columnToEditOnInsert >= 0 && m_columnToEditOnInsert < columns)
        return m_columnToEditOnInsert;
    return firstEditableColumnForRow(row);
}

// --- Drag and drop -----------------------------------------------------------------------------------------------

JXBaseNodeList& JXOutlineController::draggedItems()
{
    // One list serves all controllers, so the controller receiving a drop can examine nodes that
    // were dragged from another controller's view. It is filled when a drag starts and cleared
    // when it ends.
    static JXBaseNodeList items;
    return items;
}

void JXOutlineController::outlineView_draggingSession_willBeginAtPoint_forItems(
    platform::OutlineView& view, const JXBaseNodeList& items)
{
    draggedItems() = items;
    view.setDraggingSourceOperationMask(
        m_allowsExternalDrags ? platform::DragOperation::Copy : platform::DragOperation::None, false);
}

void JXOutlineController::outlineView_draggingSession_endedAtPoint_operation(
    platform::OutlineView& view, quint64 operation)
{
    draggedItems().clear();
    // A move into another view of the same tree changed this view's rows too.
    if (operation != platform::DragOperation::None)
        view.reloadData();
}

bool JXOutlineController::outlineView_writeItems_toPasteboard(
    platform::OutlineView&, const JXBaseNodeList& items, QMimeData& data)
{
    // Returning false makes writeItems stop before it records any dragged nodes.
    if (items.isEmpty() || m_mainDragType.isEmpty())
        return false;
    for (const QString& type : draggingTypes()) {
        if (type == m_mainDragType) {
            // The main type carries the full archives that an external drop decodes, while the
            // other type offers readable titles, for example "One, Two" for two nodes.
            data.setData(type, JXNodeClass::archivedNodes(items));
        } else if (type == JXBaseNode::PasteboardTypeString) {
            QStringList titles;
            for (const JXBaseNodePointer& item : items)
                titles.append(item->title());
            data.setText(titles.join(QStringLiteral(", ")));
        }
    }
    return true;
}

bool JXOutlineController::draggedItemsAreLocal() const
{
    for (const JXBaseNodePointer& item : draggedItems()) {
        // A node belongs here if its topmost ancestor is in this controller's top level. This
        // recognises a drag between two views that show the same tree.
        if (item && m_contents->contains(item->rootParent()))
            return true;
    }
    return false;
}

bool JXOutlineController::isLocalDrag(const platform::OutlineView& view, const platform::DraggingInfo& info) const
{
    // A drag from this very view counts as local as long as nodes are recorded; any other source
    // is judged by the tree its nodes belong to.
    return (info.source == &view && !draggedItems().isEmpty()) || draggedItemsAreLocal();
}

quint64 JXOutlineController::outlineView_validateDrop_proposedItem_proposedChildIndex(
    platform::OutlineView& view, const platform::DraggingInfo& info, const JXBaseNodePointer& item, int)
{
    // Only what acceptance can take is offered a drop.
    if (!info.data || !acceptsDropFromPasteboard(info))
        return platform::DragOperation::None;
    const JXBaseNodeList& dragged = draggedItems();
    // A node cannot be dropped on itself or into its own subtree. The test applies to local drags
    // only, since an external drop inserts decoded copies.
    if (info.data->hasFormat(m_mainDragType) && isLocalDrag(view, info) && item
        && (dragged.contains(item) || item->isDescendantOfNodes(dragged)))
        return platform::DragOperation::None;
    return platform::DragOperation::Generic;
}

bool JXOutlineController::outlineView_acceptDrop_item_childIndex(
    platform::OutlineView& view, const platform::DraggingInfo& info, const JXBaseNodePointer& item, int childIndex)
{
    if (!info.data || m_mainDragType.isEmpty() || !info.data->hasFormat(m_mainDragType))
        return false;
    // A local drop moves the existing nodes and keeps their identifiers; any other drop inserts
    // nodes decoded from the pasteboard and gives them new ones.
    if (isLocalDrag(view, info)) {
        const JXBaseNodeList& dragged = draggedItems();
        // Validation refuses these; a drop that reaches us anyway must not make a cycle.
        if (item && (dragged.contains(item) || item->isDescendantOfNodes(dragged)))
            return false;
        performInternalDragReorderWithDragInfo_parent_childIndex_droppedIndexes(info, item, childIndex, nullptr);
    } else {
        performExternalDropWithInfo_parent_childIndex_droppedIndexes(info, item, childIndex, nullptr);
    }
    return true;
}

// Moves the dragged nodes one at a time, removing and reinserting each before the next, inside one
// undo group so that a single undo reverts the drop. Throws before the group is opened when
// nothing is being dragged.
void JXOutlineController::performInternalDragReorderWithDragInfo_parent_childIndex_droppedIndexes(
    const platform::DraggingInfo&, const JXBaseNodePointer& parent, qsizetype index, platform::IndexSet* droppedIndexes)
{
    // Held for the whole move: the drag's list may be cleared meanwhile.
    const JXBaseNodeList dragged = draggedItems();
    if (dragged.isEmpty())
        throw platform::Exception(QStringLiteral("NSInternalInconsistencyException"),
            QStringLiteral("_draggedItems should be valid - cannot perform internal drag with nil _draggedItems."));
    if (droppedIndexes)
        *droppedIndexes = {};
    if (m_undoManager)
        m_undoManager->beginUndoGrouping();
    // A negative index is resolved to a real position here, because the loop below counts with it:
    // with 4 children the drop starts at 4.
    if (index < 0)
        index = childCount(parent);
    if (animatesToDestination() && parent && m_outlineView) {
        if (!m_outlineView->isExpandable(itemOfNode(parent))) {
            // A childless node is not expandable, so it is marked as the drop target, which
            // isItemExpandable accepts. Reloading the item makes the view ask again before the
            // expansion below.
            m_dropTarget = parent;
            m_outlineView->reloadItem(itemOfNode(parent));
        }
        m_outlineView->expandItem(itemOfNode(parent));
    }
    JXBaseNodeList oldParents;
    for (const JXBaseNodePointer& item : topmostItems(dragged)) {
        qsizetype adjusted = index;
        const bool remove
            = shouldRemoveItem_forMoveToNewParent_childIndex_adjustedChildIndex(item, parent, index, &adjusted);
        index = adjusted;
        if (remove) {
            const JXBaseNodePointer oldParent = item->parent();
            // The old index has to be read before the removal, when the node still has its place.
            const qsizetype oldIndex = oldParent ? oldParent->indexOfChild(item) : m_contents->indexOf(item);
            removeOutlineItem(item);
            // Dropping A and C at index 3 in A, B, C, D: removing A lowers the index to 2, A goes
            // in and the index returns to 3. C, now at 1, does the same, and the result is B, A,
            // C, D.
            if (oldParent == parent && oldIndex < index)
                --index;
            if (oldParent && !oldParents.contains(oldParent))
                oldParents.append(oldParent);
        }
        insertOutlineItem_inParent_atIndex(item, parent, index);
        ++index;
    }
    reloadAndExpand(parent);
    if (m_undoManager)
        m_undoManager->endUndoGrouping();
    if (!oldParents.isEmpty())
        itemsWereRemovedFromParentsDuringMove(oldParents);
    // The hooks run after the undo group is closed, so undoable changes made in them are not part
    // of that group.
    itemsWereAddedToParentDuringMove(parent);
    // Rows are looked up only now because they depend on the reload and expansion above.
    const platform::IndexSet rows = rowsForItems(dragged);
    if (droppedIndexes)
        *droppedIndexes = rows;
    didFinishDropAtIndexes(rows);
    if (animatesToDestination() && m_outlineView && !rows.isEmpty()) {
        m_outlineView->scrollRowToVisible(int(*rows.begin()));
        JXRowGapAnimation::openGapsAtRows(*m_outlineView, rows);
    }
    // The mark is needed only until the node has real children; left in place, it would keep
    // showing the node as expandable after they are gone.
    m_dropTarget = nullptr;
}

void JXOutlineController::performExternalDropWithInfo_parent_childIndex_droppedIndexes(
    const platform::DraggingInfo& info, const JXBaseNodePointer& parent, qsizetype index,
    platform::IndexSet* droppedIndexes)
{
    if (!m_itemClass.isValid())
        throw platform::Exception(QStringLiteral("NSInternalInconsistencyException"),
            QStringLiteral("_itemClass should be valid - cannot perform external drag with nil _itemClass."));
    // Data that does not decode gives an empty list, and the drop then inserts nothing and reports
    // no rows.
    const JXBaseNodeList items
        = info.data ? m_itemClass.unarchivedNodes(info.data->data(m_mainDragType)) : JXBaseNodeList();
    platform::IndexSet dropped;
    // The animation below needs the rows even if the caller does not ask for them, so a local set
    // takes their place.
    if (!droppedIndexes)
        droppedIndexes = &dropped;
    insertDroppedItems(items, parent, index, true, droppedIndexes);
    // The dropped rows open their gap; items inserted from code appear in place.
    if (animatesToDestination() && m_outlineView && droppedIndexes && !droppedIndexes->isEmpty())
        JXRowGapAnimation::openGapsAtRows(*m_outlineView, *droppedIndexes);
}

void JXOutlineController::insertItems_inParent_childIndex_assignUniqueIDs_insertedIndexes(const JXBaseNodeList& items,
    const JXBaseNodePointer& parent, qsizetype index, bool assignUniqueIDs, platform::IndexSet* insertedIndexes)
{
    // Checked here as well, since code can insert nodes without going through a drop.
    if (!m_itemClass.isValid())
        throw platform::Exception(QStringLiteral("NSInternalInconsistencyException"),
            QStringLiteral("_itemClass should be valid - cannot perform external drag with nil _itemClass."));
    insertDroppedItems(items, parent, index, assignUniqueIDs, insertedIndexes);
}

// Shared by external drops and insertions from code: inserts the nodes as one undo group, then
// reloads, reports their rows and lets didFinishDropAtIndexes select them.
void JXOutlineController::insertDroppedItems(const JXBaseNodeList& items, const JXBaseNodePointer& parent,
    qsizetype index, bool assignUniqueIDs, platform::IndexSet* droppedIndexes)
{
    if (droppedIndexes)
        *droppedIndexes = {};
    if (m_undoManager)
        m_undoManager->beginUndoGrouping();
    if (index < 0)
        index = childCount(parent);
    const JXBaseNodeList inserted = JXBaseNode::uniqueItemsByUniqueIDFromItems(items);
    // Advancing the index keeps the given order: three nodes dropped at 2 end up at 2, 3 and 4.
    for (const JXBaseNodePointer& item : inserted)
        insertOutlineItem_inParent_atIndex(item, parent, index++);
    // Copies never share identifiers with their originals.
    if (assignUniqueIDs) {
        // Done before the reload, so that a view asking for persistent identifiers gets the new
        // ones. The change is not registered for undo and need not be: undo and redo move these
        // same node objects, which keep their new identifiers.
        for (const JXBaseNodePointer& item : inserted)
            outlinecontroller::assignNewUniqueIDs(item);
    }
    // The parent is expanded only when animating. Otherwise nodes dropped into a collapsed parent
    // have no rows, and the reported set stays without them.
    if (animatesToDestination())
        reloadAndExpand(parent);
    else if (m_outlineView)
        m_outlineView->reloadData();
    if (m_undoManager)
        m_undoManager->endUndoGrouping();
    const platform::IndexSet rows = rowsForItems(inserted);
    if (droppedIndexes)
        *droppedIndexes = rows;
    didFinishDropAtIndexes(rows);
}

int JXOutlineController::dropRowForItem_draggedItems(const JXBaseNodePointer& item, const JXBaseNodeList& dropped) const
{
    if (!m_outlineView || !item)
        return -1;
    const int row = m_outlineView->rowForItem(itemOfNode(item));
    if (row >= 0)
        return row;
    // A nested node may have no row of its own; the dropped node that contains it then stands in
    // for it.
    const JXBaseNodePointer container
        = JXBaseNode::itemContainingChildWithUniqueID_fromItems(item->uniqueID(), dropped);
    return container ? m_outlineView->rowForItem(itemOfNode(container)) : -1;
}

// --- Data source and delegate ------------------------------------------------------------------------------------

JXBaseNodePointer JXOutlineController::nodeOfItem(const platform::OutlineItem& item)
{
    // A null item, which the view uses for its root, becomes a null node and so means the top
    // level in childCount and the drop methods.
    return JXNodeOutlineSupport::nodeOfItem(item);
}

platform::OutlineItem JXOutlineController::itemOfNode(const JXBaseNodePointer& node)
{
    return JXNodeOutlineSupport::itemOfNode(node);
}

int JXOutlineController::numberOfChildrenOfItem(platform::OutlineView&, const platform::OutlineItem& item)
{
    return int(childCount(nodeOfItem(item)));
}

platform::OutlineItem JXOutlineController::child(platform::OutlineView&, int index, const platform::OutlineItem& item)
{
    const JXBaseNodePointer parent = nodeOfItem(item);
    // For the top level, value returns a null pointer when the index is out of range, matching the
    // explicit check for child nodes below.
    if (!parent)
        return itemOfNode(m_contents->value(index));
    return index >= 0 && index < parent->childCount() ? itemOfNode(parent->childAtIndex(index)) : nullptr;
}

bool JXOutlineController::isItemExpandable(platform::OutlineView&, const platform::OutlineItem& item)
{
    const JXBaseNodePointer node = nodeOfItem(item);
    // The drop target counts as expandable while still empty, so that a drop can open it before
    // its first child arrives.
    return node && (node->childCount() > 0 || node == m_dropTarget);
}

QVariant JXOutlineController::objectValue(
    platform::OutlineView&, const platform::TableColumn*, const platform::OutlineItem& item)
{
    const JXBaseNodePointer node = nodeOfItem(item);
    return node ? QVariant(node->title()) : QVariant();
}

void JXOutlineController::setObjectValue(
    platform::OutlineView& view, const QVariant& value, const platform::TableColumn*, const platform::OutlineItem& item)
{
    // Edits of any column end up as a rename, since the title is the only value shown. An item
    // without a row beeps in changeTitle.
    changeTitle(view.rowForItem(item), value.toString());
}

QString JXOutlineController::persistentObjectForItem(platform::OutlineView&, const platform::OutlineItem& item)
{
    const JXBaseNodePointer node = nodeOfItem(item);
    return node ? node->uniqueID() : QString();
}

platform::OutlineItem JXOutlineController::itemForPersistentObject(platform::OutlineView&, const QString& identifier)
{
    // Searches the whole tree, including collapsed parts, and takes the first match; an identifier
    // that is no longer present gives null.
    for (const JXBaseNodePointer& node : allItems()) {
        if (node->uniqueID() == identifier)
            return itemOfNode(node);
    }
    return nullptr;
}

bool JXOutlineController::writeItems(
    platform::OutlineView& view, const QList<platform::OutlineItem>& items, QMimeData& data)
{
    JXBaseNodeList nodes;
    for (const platform::OutlineItem& item : items) {
        if (JXBaseNodePointer node = nodeOfItem(item))
            nodes.append(node);
    }
    if (!outlineView_writeItems_toPasteboard(view, nodes, data))
        return false;
    // The nodes are recorded only once the pasteboard is written, so a refused drag leaves the
    // shared list unchanged.
    outlineView_draggingSession_willBeginAtPoint_forItems(view, nodes);
    return true;
}

quint64 JXOutlineController::validateDrop(platform::OutlineView& view, const platform::DraggingInfo& info,
    const platform::OutlineItem& proposedItem, int proposedChildIndex)
{
    return outlineView_validateDrop_proposedItem_proposedChildIndex(
        view, info, nodeOfItem(proposedItem), proposedChildIndex);
}

bool JXOutlineController::acceptDrop(
    platform::OutlineView& view, const platform::DraggingInfo& info, const platform::OutlineItem& item, int childIndex)
{
    return outlineView_acceptDrop_item_childIndex(view, info, nodeOfItem(item), childIndex);
}

void JXOutlineController::selectionDidChange(platform::OutlineView& view)
{
    // Notifications from a view other than the current one must not change the flags.
    if (&view != m_outlineView)
        return;
    const qsizetype selected = view.selectedRowIndexes().count();
    m_canRemove = selected > 0;
    m_canAddChild = selected == 1;
}

void JXOutlineController::draggingSessionEnded(platform::OutlineView& view, quint64 operation)
{
    // Ends what writeItems began: the shared list is cleared here, so a later drop is not mistaken
    // for a local one.
    outlineView_draggingSession_endedAtPoint_operation(view, operation);
}
