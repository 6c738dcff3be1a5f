#pragma once

#include "framework/AppKitExport.h"
#include "framework/foundation/JXBaseNode.h"
#include "framework/tables/JXNodeClass.h"
#include "platform/appkit/OutlineView.h"
#include "platform/foundation/IndexSet.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {
class UndoManager;
}

// The data source and delegate of an outline view over a tree of nodes: the top-level nodes in a list, the
// deeper levels in the nodes themselves. It offers what a small tree editor needs (add a sibling or a child,
// remove, rename), each undoable under a named action, selection helpers, moves, and drag and drop: moving
// nodes inside the tree (also between two views that show the same tree) and inserting copies with new
// identifiers of nodes dragged from other trees. Every change goes through the two primitives, which
// register their inverse, so undo restores places and order; subclasses override the primitives and hooks to
// keep a model of their own in step. Main thread only.
class JX_EXPORT JXOutlineController : public platform::OutlineViewDataSource, public platform::OutlineViewDelegate {
public:
    JXOutlineController();
    ~JXOutlineController() override;
    JXOutlineController(const JXOutlineController&) = delete;
    JXOutlineController& operator=(const JXOutlineController&) = delete;

    // --- Set-up ------------------------------------------------------------------------------------------

    platform::OutlineView* outlineView() const { return m_outlineView; }
    // The controller becomes the view's data source and delegate.
    void setOutlineView(platform::OutlineView* view);
    platform::UndoManager* undoManager() const { return m_undoManager; }
    // Not retained; without one nothing is registered.
    void setUndoManager(platform::UndoManager* undoManager);
    const JXNodeClass& itemClass() const { return m_itemClass; }
    void setItemClass(const JXNodeClass& itemClass) { m_itemClass = itemClass; }
    int columnToEditOnInsert() const { return m_columnToEditOnInsert; }
    void setColumnToEditOnInsert(int column) { m_columnToEditOnInsert = column; }
    bool allowsExternalDrags() const { return m_allowsExternalDrags; }
    void setAllowsExternalDrags(bool allows);
    bool selectsDroppedItems() const { return m_selectsDroppedItems; }
    void setSelectsDroppedItems(bool selects) { m_selectsDroppedItems = selects; }
    const QString& mainDragType() const { return m_mainDragType; }
    // Replaces the old type among the view's registered drag types (types the owner registered stay).
    void setMainDragType(const QString& type);
    // Owners enable their commands from these.
    bool canRemove() const { return m_canRemove; }
    bool canAddChild() const { return m_canAddChild; }
    const JXBaseNodePointer& dropTarget() const { return m_dropTarget; }

    // --- Contents ----------------------------------------------------------------------------------------

    // A shared list becomes the top-level list itself (another controller or the caller may hold it too); a
    // plain list is copied. The view reloads.
    void setContents(const std::shared_ptr<JXBaseNodeList>& contents);
    void setContents(const JXBaseNodeList& contents);
    const std::shared_ptr<JXBaseNodeList>& sharedContents() const { return m_contents; }
    const JXBaseNodeList& contents() const { return *m_contents; }
    // Each top-level node followed by its descendants, depth first.
    JXBaseNodeList allItems() const;

    // --- Actions -----------------------------------------------------------------------------------------

    // A new node after the last selected one (at the end of the top level without a selection), selected and
    // its title edited; "Add Sibling".
    void addSibling();
    // With exactly one row selected: a new last child of its node; "Add Child".
    void addChild();
    // Removes the selected nodes ("Remove Item", "Remove Items"); beeps with nothing selected.
    void remove();
    // Renames the node of the row to the typed title; "Rename". No row (-1): a beep.
    void changeTitle(int row, const QString& typedTitle);

    // --- Tree and selection --------------------------------------------------------------------------------

    void insertOutlineItem_inParent_atIndex(
        const JXBaseNodePointer& item, const JXBaseNodePointer& parent, qsizetype index);
    // In the given order at the index (a negative index appends).
    void insertOutlineItems_inParent_atIndex(
        const JXBaseNodeList& items, const JXBaseNodePointer& parent, qsizetype index);
    void removeOutlineItem(const JXBaseNodePointer& item);
    void removeOutlineItems(const JXBaseNodeList& items);
    // Moves the nodes (those below another moved node travel with it) to the index of the parent, keeping
    // their order; no reload and no undo group of its own. A destination that is one of the nodes or lies
    // below one of them is refused (the tree would hold a cycle); the answer says whether the move ran.
    bool moveOutlineItems_toParent_childIndex(
        const JXBaseNodeList& items, const JXBaseNodePointer& parent, qsizetype index);
    // Registers the old title as the undo and redraws the row; false with no node or the same title.
    virtual bool setTitleOfOutlineItem_newTitle(const JXBaseNodePointer& item, const QString& title);

    // In ascending row order.
    JXBaseNodeList selectedItems() const;
    // Exactly the rows that show the nodes (nodes without a row are skipped).
    void selectItems(const JXBaseNodeList& items);
    platform::IndexSet rowsForItems(const JXBaseNodeList& items) const;
    // The parent and index after the last selected node; no parent and -1 without a selection.
    void getIndexForInsertingSibling_parent(qsizetype* index, JXBaseNodePointer* parent) const;
    // The lowest editable column of the row; -1 when there is none.
    int firstEditableColumnForRow(int row) const;
    int columnToEditOnInsertionInRow(int row) const;

    // --- Drag and drop -------------------------------------------------------------------------------------

    // The nodes of the drag in progress from any outline controller (held until the drag ends).
    static JXBaseNodeList& draggedItems();
    // Records the drag's nodes; with external drags allowed, other programs are offered a copy.
    void outlineView_draggingSession_willBeginAtPoint_forItems(
        platform::OutlineView& view, const JXBaseNodeList& items);
    void outlineView_draggingSession_endedAtPoint_operation(platform::OutlineView& view, quint64 operation);
    // The main type carries the archive of the nodes, plain text their titles joined by ", ".
    bool outlineView_writeItems_toPasteboard(platform::OutlineView& view, const JXBaseNodeList& items, QMimeData& data);
    // Whether the drag's nodes belong to this controller's tree.
    bool draggedItemsAreLocal() const;
    virtual quint64 outlineView_validateDrop_proposedItem_proposedChildIndex(
        platform::OutlineView& view, const platform::DraggingInfo& info, const JXBaseNodePointer& item, int childIndex);
    virtual bool outlineView_acceptDrop_item_childIndex(
        platform::OutlineView& view, const platform::DraggingInfo& info, const JXBaseNodePointer& item, int childIndex);
    // The move of the dragged nodes to the index of the parent, as one undo group.
    void performInternalDragReorderWithDragInfo_parent_childIndex_droppedIndexes(const platform::DraggingInfo& info,
        const JXBaseNodePointer& parent, qsizetype index, platform::IndexSet* droppedIndexes);
    // Copies of the nodes on the pasteboard, with new identifiers throughout, as one undo group.
    void performExternalDropWithInfo_parent_childIndex_droppedIndexes(const platform::DraggingInfo& info,
        const JXBaseNodePointer& parent, qsizetype index, platform::IndexSet* droppedIndexes);
    // Inserts the nodes (those below another of them by identifier are left out) as one undo group.
    void insertItems_inParent_childIndex_assignUniqueIDs_insertedIndexes(const JXBaseNodeList& items,
        const JXBaseNodePointer& parent, qsizetype index, bool assignUniqueIDs, platform::IndexSet* insertedIndexes);
    // The node's row, or, when it has none, the row of the dropped node below which a node with its
    // identifier lies; -1 when neither is shown.
    int dropRowForItem_draggedItems(const JXBaseNodePointer& item, const JXBaseNodeList& dropped) const;
    virtual bool animatesToDestination() const { return false; }

    // --- platform::OutlineViewDataSource -------------------------------------------------------------------

    int numberOfChildrenOfItem(platform::OutlineView& view, const platform::OutlineItem& item) override;
    platform::OutlineItem child(platform::OutlineView& view, int index, const platform::OutlineItem& item) override;
    bool isItemExpandable(platform::OutlineView& view, const platform::OutlineItem& item) override;
    // The title, shown and edited in place.
    QVariant objectValue(
        platform::OutlineView& view, const platform::TableColumn* column, const platform::OutlineItem& item) override;
    void setObjectValue(platform::OutlineView& view, const QVariant& value, const platform::TableColumn* column,
        const platform::OutlineItem& item) override;
    QString persistentObjectForItem(platform::OutlineView& view, const platform::OutlineItem& item) override;
    platform::OutlineItem itemForPersistentObject(platform::OutlineView& view, const QString& identifier) override;
    bool writeItems(platform::OutlineView& view, const QList<platform::OutlineItem>& items, QMimeData& data) override;
    quint64 validateDrop(platform::OutlineView& view, const platform::DraggingInfo& info,
        const platform::OutlineItem& proposedItem, int proposedChildIndex) override;
    bool acceptDrop(platform::OutlineView& view, const platform::DraggingInfo& info, const platform::OutlineItem& item,
        int childIndex) override;

    // --- platform::OutlineViewDelegate ---------------------------------------------------------------------

    void selectionDidChange(platform::OutlineView& view) override;
    void draggingSessionEnded(platform::OutlineView& view, quint64 operation) override;

    static JXBaseNodePointer nodeOfItem(const platform::OutlineItem& item);
    static platform::OutlineItem itemOfNode(const JXBaseNodePointer& node);

protected:
    // --- Hooks -------------------------------------------------------------------------------------------

    // A new node for add sibling and add child.
    virtual JXBaseNodePointer newItemForInsertion();
    // The title to store for a typed one.
    virtual QString updatedTitle_forItem(const QString& typedTitle, const JXBaseNodePointer& item);
    // Every insertion and removal, also during undo and redo, comes through these.
    virtual void doPrimitiveInsertItem_inParent_atIndex(
        const JXBaseNodePointer& item, const JXBaseNodePointer& parent, qsizetype index);
    virtual void doPrimitiveRemoveItem(const JXBaseNodePointer& item);
    // Whether the base primitives reload the view during undo and redo: a subclass that overrides them
    // answers false and reloads in its own version.
    virtual bool primitivesReloadDuringUndo() const { return true; }
    // Asked once per moved node with the target index; the node is taken out of its old place when the
    // answer is true. The base answers true and keeps the index.
    virtual bool shouldRemoveItem_forMoveToNewParent_childIndex_adjustedChildIndex(
        const JXBaseNodePointer& item, const JXBaseNodePointer& parent, qsizetype index, qsizetype* adjustedIndex);
    // After the removals of a move, with the old parents that are nodes (each once).
    virtual void itemsWereRemovedFromParentsDuringMove(const JXBaseNodeList& oldParents) { }
    // After the insertions of a move, with the destination (none for the top level).
    virtual void itemsWereAddedToParentDuringMove(const JXBaseNodePointer& parent) { }
    // At the end of every drop and insertion, with the dropped rows: selects them when selectsDroppedItems.
    virtual void didFinishDropAtIndexes(const platform::IndexSet& rows);
    // The types declared for a drag: the main drag type and plain text.
    virtual QStringList draggingTypes() const;
    // Whether a drop of what the pasteboard holds can be taken at all: the main drag type (subclasses add the
    // types they take themselves).
    virtual bool acceptsDropFromPasteboard(const platform::DraggingInfo& info) const;

    void setUndoActionName(const char* name) const;
    void reloadAndExpand(const JXBaseNodePointer& parent);
    // The nodes of the list that do not lie below another of them, in order.
    static JXBaseNodeList topmostItems(const JXBaseNodeList& items);

private:
    qsizetype childCount(const JXBaseNodePointer& parent) const;
    void insertNewItem(const JXBaseNodePointer& parent, qsizetype index, const char* actionName);
    void reloadAfterPrimitive();
    bool isLocalDrag(const platform::OutlineView& view, const platform::DraggingInfo& info) const;
    void insertDroppedItems(const JXBaseNodeList& items, const JXBaseNodePointer& parent, qsizetype index,
        bool assignUniqueIDs, platform::IndexSet* droppedIndexes);

    std::shared_ptr<JXBaseNodeList> m_contents;
    bool m_allowsExternalDrags = false;
    bool m_selectsDroppedItems = false;
    bool m_canRemove = false;
    bool m_canAddChild = false;
    QPointer<platform::OutlineView> m_outlineView;
    QString m_mainDragType;
    JXNodeClass m_itemClass;
    platform::UndoManager* m_undoManager = nullptr;
    int m_columnToEditOnInsert = -1;
    JXBaseNodePointer m_dropTarget;
};

// An outline controller whose drops expand their destination and show the dropped rows, which open their
// gap as they arrive (JXRowGapAnimation).
class JX_EXPORT JXAnimatingOutlineController : public JXOutlineController {
public:
    bool animatesToDestination() const override { return m_animatesToDestination; }
    void setAnimatesToDestination(bool animates) { m_animatesToDestination = animates; }

private:
    bool m_animatesToDestination = true;
};
