#pragma once

#include "framework/AppKitExport.h"
#include "framework/foundation/JXBaseNode.h"
#include "framework/tables/JXNodeClass.h"
#include "platform/appkit/OutlineView.h"

#include <QPointer>
#include <QString>

namespace platform {
class UndoManager;
}

// The data source of an outline view over a tree of nodes in which every level, the top one included, stays
// sorted by title and no two siblings share a title ignoring case: a clashing title gets a hyphen and a
// number ("Untitled-1"). Nodes are added, removed and renamed with undo, dragged onto other nodes (a
// private type moves them inside the outline, a public type offers them to other destinations), and lines
// of dropped text become new nodes. Main thread only.
class JX_EXPORT JXSortingOutlineController : public platform::OutlineViewDataSource,
                                             public platform::OutlineViewDelegate {
public:
    JXSortingOutlineController();
    ~JXSortingOutlineController() override;
    JXSortingOutlineController(const JXSortingOutlineController&) = delete;
    JXSortingOutlineController& operator=(const JXSortingOutlineController&) = delete;

    // The longest title a line of dropped text gives.
    static constexpr qsizetype MaximumDroppedTitleLength = 50;

    platform::OutlineView* outlineView() const { return m_outlineView; }
    // The controller becomes the view's data source and delegate.
    void setOutlineView(platform::OutlineView* view);
    platform::UndoManager* undoManager() const { return m_undoManager; }
    void setUndoManager(platform::UndoManager* undoManager);
    const JXNodeClass& baseNodeClass() const { return m_baseNodeClass; }
    void setBaseNodeClass(const JXNodeClass& nodeClass) { m_baseNodeClass = nodeClass; }
    bool publicDragsIncludeParents() const { return m_publicDragsIncludeParents; }
    void setPublicDragsIncludeParents(bool include) { m_publicDragsIncludeParents = include; }
    const QString& privateDragType() const { return m_privateDragType; }
    const QString& publicDragType() const { return m_publicDragType; }
    // Each registers the private type, the public type and plain text as the view's drag types.
    void setPrivateDragType(const QString& type);
    void setPublicDragType(const QString& type);
    // The nodes of a drag that started here, held until it ends.
    const JXBaseNodeList& draggedItems() const { return m_draggedItems; }

    // The top-level nodes; setting keeps the given order and titles. The view reloads.
    const JXBaseNodeList& contents() const { return m_contents; }
    void setContents(const JXBaseNodeList& contents);

    // --- Actions -----------------------------------------------------------------------------------------

    // With at most one row selected: a new node beside the selected one, its title edited; "Add Sibling".
    void addSibling();
    // With exactly one row selected: a new child of its node; "Add Child".
    void addChild();
    // Removes the selected nodes ("Remove Item", "Remove Items"); beeps with nothing selected.
    void remove();

    // --- Tree --------------------------------------------------------------------------------------------

    // Inserts with undo (index -1 appends), then numbers the title and sorts the siblings.
    void insertItem_inParent_atIndex_fromLocalDrag(
        const JXBaseNodePointer& item, const JXBaseNodePointer& parent, qsizetype index, bool fromLocalDrag);
    // Removes with undo; a node in neither its parent nor the top level is left alone.
    void removeItem(const JXBaseNodePointer& item);
    // Renames with undo, numbers the title and sorts the siblings; false when the title is unchanged.
    bool setTitleOfItem_newTitle(const JXBaseNodePointer& item, const QString& title);
    // "Draft-3" gives Draft and 3; a title without a number after its last hyphen (or with 0) is its own base.
    static QString basenameFromTitle_currentNumber(const QString& title, qint64* currentNumber = nullptr);
    // Numbers the title until no sibling has it, ignoring case.
    void makeTitleOfItemUnique(const JXBaseNodePointer& item);

    // --- platform::OutlineViewDataSource -------------------------------------------------------------------

    int numberOfChildrenOfItem(platform::OutlineView& view, const platform::OutlineItem& item) override;
    platform::OutlineItem child(platform::OutlineView& view, int index, const platform::OutlineItem& item) override;
    bool isItemExpandable(platform::OutlineView& view, const platform::OutlineItem& item) override;
    QVariant objectValue(
        platform::OutlineView& view, const platform::TableColumn* column, const platform::OutlineItem& item) override;
    // Renames the node to the typed value ("Rename"), then selects its row where sorting put it.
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

    void draggingSessionEnded(platform::OutlineView& view, quint64 operation) override;

private:
    JXBaseNodeList siblingsOf(const JXBaseNodePointer& parent) const;
    void sortSiblingsOf(const JXBaseNodePointer& parent);
    void reload();
    void setUndoActionName(const QString& name) const;
    void registerDragTypes();
    void insertNewNode(const JXBaseNodePointer& parent, const QString& actionName);
    void selectAndShow(const JXBaseNodeList& nodes);
    JXBaseNodePointer newNode() const;

    JXBaseNodeList m_contents;
    bool m_publicDragsIncludeParents = false;
    QPointer<platform::OutlineView> m_outlineView;
    platform::UndoManager* m_undoManager = nullptr;
    QString m_privateDragType;
    QString m_publicDragType;
    JXNodeClass m_baseNodeClass;
    JXBaseNodeList m_draggedItems;
};
