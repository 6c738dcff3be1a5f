#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/ItemTableView.h"

#include <QAbstractItemModel>
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

namespace platform {

class OutlineView;
class OutlineViewModel;

// An item of an outline: any object the data source hands out, held by shared pointer (the view keeps the
// items it shows until it reloads them). Items are told apart by address; a null item is the root.
using OutlineItem = std::shared_ptr<void>;

// The child index of a drop onto an item rather than between its children.
inline constexpr int OutlineViewDropOnItemIndex = -1;

inline const QString OutlineViewSelectionDidChangeNotification
    = QStringLiteral("NSOutlineViewSelectionDidChangeNotification");

// Where the outline's items come from. Items are asked for by parent (null: the root) and index.
class PLM_PLATFORM_EXPORT OutlineViewDataSource {
public:
    virtual ~OutlineViewDataSource();
    virtual int numberOfChildrenOfItem(OutlineView& view, const OutlineItem& item);
    virtual OutlineItem child(OutlineView& view, int index, const OutlineItem& item);
    // Whether the item shows a disclosure triangle (it may have no children).
    virtual bool isItemExpandable(OutlineView& view, const OutlineItem& item);
    virtual QVariant objectValue(OutlineView& view, const TableColumn* column, const OutlineItem& item);
    // A cell edited in place.
    virtual void setObjectValue(
        OutlineView& view, const QVariant& value, const TableColumn* column, const OutlineItem& item);
    // Expansion is kept as these identifiers (an empty one is not kept).
    virtual QString persistentObjectForItem(OutlineView& view, const OutlineItem& item);
    virtual OutlineItem itemForPersistentObject(OutlineView& view, const QString& identifier);
    // Puts the items on the drag's data; false: no drag.
    virtual bool writeItems(OutlineView& view, const QList<OutlineItem>& items, QMimeData& data);
    // The operation a drop at the proposal would do (None: refused). The proposal is the item the drop goes
    // into (null: the root) and the index among its children, or OutlineViewDropOnItemIndex onto the item
    // itself. The data source may retarget it with OutlineView::setDropItem.
    virtual quint64 validateDrop(
        OutlineView& view, const DraggingInfo& info, const OutlineItem& proposedItem, int proposedChildIndex);
    virtual bool acceptDrop(OutlineView& view, const DraggingInfo& info, const OutlineItem& item, int childIndex);
};

// How the outline looks and behaves, item by item. Every method has a default.
class PLM_PLATFORM_EXPORT OutlineViewDelegate {
public:
    virtual ~OutlineViewDelegate();
    // The cell view for the cell, set up for the item (usually one made with makeViewWithIdentifier, which
    // the view then draws into the cell); nullptr draws the object value as text.
    virtual QWidget* viewForTableColumn(OutlineView& view, const TableColumn* column, const OutlineItem& item);
    // Draws the cell itself; false to leave it to the cell view or the text.
    virtual bool drawCell(OutlineView& view, QPainter& painter, const QStyleOptionViewItem& option,
        const TableColumn* column, const OutlineItem& item);
    // The cell of a cell-based column is set up for the item; the last word before it draws or edits.
    virtual void willDisplayCell(OutlineView& view, Cell& cell, const TableColumn* column, const OutlineItem& item);
    // Draws the row's background under its cells (label tints, markers); false: nothing drawn.
    virtual bool drawRowBackground(
        OutlineView& view, QPainter& painter, const QRect& rect, const OutlineItem& item, bool selected);
    // Used with setUsesVariableRowHeights(true).
    virtual std::optional<double> heightOfRowByItem(OutlineView& view, const OutlineItem& item);
    virtual std::optional<QString> toolTipForCell(
        OutlineView& view, const TableColumn* column, const OutlineItem& item);
    // What assistive software reads for the cell when it shows something other than its value (a placeholder
    // in place of an empty title); nothing: the value's text.
    virtual std::optional<QString> accessibleTextForCell(
        OutlineView& view, const TableColumn* column, const OutlineItem& item);
    virtual bool shouldEditTableColumn(OutlineView& view, const TableColumn* column, const OutlineItem& item);
    // The cell's text field (holding the object value) is about to take the focus for editing.
    virtual void textFieldWillBeginEditing(
        OutlineView& view, QLineEdit& field, const TableColumn* column, const OutlineItem& item);
    // Asked with the edited text when editing ends; false drops the edit.
    virtual bool textShouldEndEditing(
        OutlineView& view, const QString& text, const TableColumn* column, const OutlineItem& item);
    virtual void textDidEndEditing(OutlineView& view, const TableColumn* column, const OutlineItem& item);
    // The rows to select instead of the ones the user proposes.
    virtual IndexSet selectionIndexesForProposedSelection(OutlineView& view, const IndexSet& proposed);
    virtual void selectionDidChange(OutlineView& view);
    virtual bool shouldExpandItem(OutlineView& view, const OutlineItem& item);
    virtual bool shouldCollapseItem(OutlineView& view, const OutlineItem& item);
    virtual void itemDidExpand(OutlineView& view, const OutlineItem& item);
    virtual void itemDidCollapse(OutlineView& view, const OutlineItem& item);
    virtual void draggingSessionEnded(OutlineView& view, quint64 operation);
    // Keys the delegate takes before the view (Delete, Return, Space ...); true when handled.
    virtual bool keyDown(OutlineView& view, const Event& event);
    // The context menu for the rows (the clicked row, or the selection when it holds the clicked row).
    virtual QMenu* menuForRows(OutlineView& view, const IndexSet& rows);
};

// An outline view on QTreeView fed by an adapter model that asks the data source and the delegate. Rows are
// the shown items top to bottom. Expansion can be saved and restored as the data source's identifiers, and
// reloading keeps the expanded items and the selection (by item) without telling the delegate or posting
// a selection change. Selection changes post OutlineViewSelectionDidChangeNotification (object: the view).
class PLM_PLATFORM_EXPORT OutlineView : public ItemTableView {
    Q_OBJECT
public:
    explicit OutlineView(QWidget* parent = nullptr);
    ~OutlineView() override;

    OutlineViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(OutlineViewDataSource* dataSource);
    OutlineViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(OutlineViewDelegate* delegate) { m_delegate = delegate; }
    OutlineViewModel& outlineModel() const { return *m_model; }

    // The column with the disclosure triangles and indentation (the first by default).
    void setOutlineTableColumn(const QString& identifier);

    // Asks the data source again for everything, keeping expanded items and the selection by item.
    void reloadData();
    // Asks again for the item's values, and with reloadChildren for its whole subtree.
    void reloadItem(const OutlineItem& item, bool reloadChildren = false);

    OutlineItem itemAtRow(int row) const;
    // -1 for an item that is not shown.
    int rowForItem(const OutlineItem& item) const;
    OutlineItem parentForItem(const OutlineItem& item) const;
    int childIndexForItem(const OutlineItem& item) const;
    // 0 for children of the root; -1 for an unknown item.
    int levelForItem(const OutlineItem& item) const;
    int levelForRow(int row) const;
    bool isExpandable(const OutlineItem& item) const;
    bool isItemExpanded(const OutlineItem& item) const;
    void expandItem(const OutlineItem& item, bool expandChildren = false);
    void collapseItem(const OutlineItem& item, bool collapseChildren = false);
    QList<OutlineItem> selectedItems() const;

    // The data source's identifiers of the expanded items, depth first (row order when all are shown).
    QStringList expandedItemIdentifiers() const;
    // Expands the items of the identifiers (parents before their children); unknown ones are skipped.
    void restoreExpandedItemIdentifiers(const QStringList& identifiers);
    bool isRestoringExpandedState() const { return m_restoringExpansion; }

    // --- Drops -------------------------------------------------------------------------------------------

    struct DropTarget {
        OutlineItem item;
        int childIndex = 0;
        bool operator==(const DropTarget& other) const
        {
            return item.get() == other.item.get() && childIndex == other.childIndex;
        }
    };
    // The platform's proposal for a drop at the point: onto an item in the middle of its row, between rows
    // near a row's top or bottom edge (after an expanded item: before its first child; after the last child
    // of a group, the pointer's x chooses how many levels out), at the end of the root below the rows.
    DropTarget proposedDropTargetAt(const QPointF& location) const;
    // During validation: retargets the drop.
    void setDropItem(const OutlineItem& item, int childIndex);
    DropTarget dropTarget() const { return m_dropTarget; }

protected:
    QModelIndex indexForRow(int row) const override;
    int rowForIndex(const QModelIndex& index) const override;
    int rowCountShown() const override;
    std::optional<double> delegateHeightOfRow(int row) const override;
    QWidget* delegateViewForCell(const TableColumn& column, int row) override;
    bool delegateDrawCell(
        QPainter& painter, const QStyleOptionViewItem& option, const TableColumn& column, int row) override;
    bool delegateDrawRowBackground(QPainter& painter, const QRect& rect, int row, bool selected) override;
    IndexSet delegateSelectionIndexesForProposedSelection(const IndexSet& proposed) override;
    void delegateSelectionDidChange() override;
    QString selectionDidChangeNotificationName() const override { return OutlineViewSelectionDidChangeNotification; }
    QMenu* delegateMenuForRows(const IndexSet& rows, const QPoint& viewportPoint) override;
    bool delegateKeyDown(QKeyEvent& event) override;
    void delegateWillBeginEditing(QLineEdit& field, const TableColumn& column, int row) override;
    void delegateWillDisplayCell(Cell& cell, const TableColumn& column, int row) override;
    bool delegateShouldEndEditing(const QString& text, const TableColumn& column, int row) override;
    void delegateDidEndEditing(const TableColumn& column, int row) override;
    bool writeRowsToData(const IndexSet& rows, QMimeData& data) override;
    void draggingSessionEnded(quint64 operation) override;
    quint64 validateDropAt(const DraggingInfo& info) override;
    bool acceptValidatedDrop(const DraggingInfo& info) override;
    void clearDropTarget() override;
    DropIndicator dropIndicator() const override;
    bool rowExpandsDuringDrag(int row) const override;
    void expandRowDuringDrag(int row) override;
    void columnsChanged() override;
    std::shared_ptr<void> objectOfRow(int row) const override { return itemAtRow(row); }
    int rowOfObject(const std::shared_ptr<void>& object) const override { return rowForItem(object); }

private:
    friend class OutlineViewModel;
    void itemExpanded(const QModelIndex& index);
    void itemCollapsed(const QModelIndex& index);
    void rowsChanged()
    {
        m_rowsValid = false;
        shownRowsChanged();
    }
    void buildRows() const;
    // The model index of a shown item, asking for the shown rows first when the item is not known yet.
    QModelIndex indexOfItem(const OutlineItem& item) const;
    // Runs the reset of the items below the index (the root: all), then puts back the expanded items and the
    // selection without telling anyone.
    void reloadPreserving(const QModelIndex& under, const std::function<void()>& reset);

    OutlineViewDataSource* m_dataSource = nullptr;
    OutlineViewDelegate* m_delegate = nullptr;
    std::unique_ptr<OutlineViewModel> m_model;
    // The shown rows, rebuilt when expansion or the items change.
    mutable std::vector<QModelIndex> m_rows;
    mutable QHash<const void*, int> m_rowOfNode;
    mutable bool m_rowsValid = false;
    bool m_restoringExpansion = false;
    bool m_vetoing = false;
    DropTarget m_dropTarget;
};

// The model under an outline view: a tree of the items the data source gave, filled as the view asks.
// Index internal pointers are its nodes; a node's children are asked for once, until reloaded.
class PLM_PLATFORM_EXPORT OutlineViewModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit OutlineViewModel(OutlineView& view);
    ~OutlineViewModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    OutlineItem itemForIndex(const QModelIndex& index) const;
    // The index of an item whose parent's children have been asked for; invalid otherwise.
    QModelIndex indexForItem(const void* item, int column = 0) const;
    // Asks for the node's children now (when not asked yet).
    void loadChildren(const QModelIndex& parent) const;
    bool childrenLoaded(const QModelIndex& parent) const;

    void reloadAll();
    void reloadValues(const QModelIndex& index);
    void reloadChildren(const QModelIndex& parent);
    void columnsChanged();

private:
    struct Node;
    Node* nodeFor(const QModelIndex& index) const;
    QModelIndex indexForNode(const Node* node, int column = 0) const;
    void load(Node& node) const;
    void forget(Node& node) const;
    bool expandable(Node& node) const;

    OutlineView& m_view;
    std::unique_ptr<Node> m_root;
    mutable QHash<const void*, Node*> m_nodes;
    int m_columnCount = 0;
};

} // namespace platform
