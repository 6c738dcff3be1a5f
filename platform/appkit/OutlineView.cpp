/*
 * Shows a tree of items supplied by a data source, with a delegate that can adjust or refuse what
 * happens. The model wraps each item in a node, asks for children only when they are needed, and
 * finds nodes again by item address. The view flattens the expanded nodes into numbered rows,
 * which the row-based table code and the delegate forwarding work with. Reloading destroys nodes,
 * so the view records expansion, selection and current item as paths of addresses first and
 * follows them afterwards. Data source and delegate have defaults for their methods, so a subclass
 * overrides only what it needs.
 */
#include "OutlineView.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace platform {

// --- Protocol defaults -------------------------------------------------------------------------------------

OutlineViewDataSource::~OutlineViewDataSource() = default;

int OutlineViewDataSource::numberOfChildrenOfItem(OutlineView&, const OutlineItem&)
{
    return 0;
}

OutlineItem OutlineViewDataSource::child(OutlineView&, int, const OutlineItem&)
{
    return nullptr;
}

bool OutlineViewDataSource::isItemExpandable(OutlineView&, const OutlineItem&)
{
    return false;
}

QVariant OutlineViewDataSource::objectValue(OutlineView&, const TableColumn*, const OutlineItem&)
{
    return {};
}

void OutlineViewDataSource::setObjectValue(OutlineView&, const QVariant&, const TableColumn*, const OutlineItem&) { }

// An empty identifier means the item's expansion is not remembered: expandedItemIdentifiers leaves
// it out.
QString OutlineViewDataSource::persistentObjectForItem(OutlineView&, const OutlineItem&)
{
    return {};
}

// Null makes restoreExpandedItemIdentifiers pass over the identifier.
OutlineItem OutlineViewDataSource::itemForPersistentObject(OutlineView&, const QString&)
{
    return nullptr;
}

bool OutlineViewDataSource::writeItems(OutlineView&, const QList<OutlineItem>&, QMimeData&)
{
    return false;
}

// Refuses drops until a data source overrides it; an override may call setDropItem to move the
// target before it answers.
quint64 OutlineViewDataSource::validateDrop(OutlineView&, const DraggingInfo&, const OutlineItem&, int)
{
    return DragOperation::None;
}

bool OutlineViewDataSource::acceptDrop(OutlineView&, const DraggingInfo&, const OutlineItem&, int)
{
    return false;
}

OutlineViewDelegate::~OutlineViewDelegate() = default;

QWidget* OutlineViewDelegate::viewForTableColumn(OutlineView&, const TableColumn*, const OutlineItem&)
{
    return nullptr;
}

bool OutlineViewDelegate::drawCell(
    OutlineView&, QPainter&, const QStyleOptionViewItem&, const TableColumn*, const OutlineItem&)
{
    return false;
}

void OutlineViewDelegate::willDisplayCell(OutlineView&, Cell&, const TableColumn*, const OutlineItem&) { }

bool OutlineViewDelegate::drawRowBackground(OutlineView&, QPainter&, const QRect&, const OutlineItem&, bool)
{
    return false;
}

std::optional<double> OutlineViewDelegate::heightOfRowByItem(OutlineView&, const OutlineItem&)
{
    return std::nullopt;
}

std::optional<QString> OutlineViewDelegate::toolTipForCell(OutlineView&, const TableColumn*, const OutlineItem&)
{
    return std::nullopt;
}

// No value lets the model fall back to the text of the cell's value, whereas an empty string is
// taken as the answer.
std::optional<QString> OutlineViewDelegate::accessibleTextForCell(OutlineView&, const TableColumn*, const OutlineItem&)
{
    return std::nullopt;
}

// Asked only for columns marked editable, so this default leaves the decision to the column.
bool OutlineViewDelegate::shouldEditTableColumn(OutlineView&, const TableColumn*, const OutlineItem&)
{
    return true;
}

void OutlineViewDelegate::textFieldWillBeginEditing(OutlineView&, QLineEdit&, const TableColumn*, const OutlineItem&) {
}

bool OutlineViewDelegate::textShouldEndEditing(OutlineView&, const QString&, const TableColumn*, const OutlineItem&)
{
    return true;
}

void OutlineViewDelegate::textDidEndEditing(OutlineView&, const TableColumn*, const OutlineItem&) { }

IndexSet OutlineViewDelegate::selectionIndexesForProposedSelection(OutlineView&, const IndexSet& proposed)
{
    return proposed;
}

void OutlineViewDelegate::selectionDidChange(OutlineView&) { }

// Asked after the tree has already opened the row; a false answer makes the view close it again.
bool OutlineViewDelegate::shouldExpandItem(OutlineView&, const OutlineItem&)
{
    return true;
}

bool OutlineViewDelegate::shouldCollapseItem(OutlineView&, const OutlineItem&)
{
    return true;
}

void OutlineViewDelegate::itemDidExpand(OutlineView&, const OutlineItem&) { }

void OutlineViewDelegate::itemDidCollapse(OutlineView&, const OutlineItem&) { }

void OutlineViewDelegate::draggingSessionEnded(OutlineView&, quint64) { }

bool OutlineViewDelegate::keyDown(OutlineView&, const Event&)
{
    return false;
}

QMenu* OutlineViewDelegate::menuForRows(OutlineView&, const IndexSet&)
{
    return nullptr;
}

// --- Model -------------------------------------------------------------------------------------------------

struct OutlineViewModel::Node {
    OutlineItem item;
    // Not owning: the parent owns this node through its children. Null only for the root.
    Node* parent = nullptr;
    // Position among the parent's children, which lets an index be made for the node without
    // searching for it.
    int row = 0;
    std::vector<std::unique_ptr<Node>> children;
    // True once the children have been asked for, even if there were none, so an empty item is not
    // asked again.
    bool loaded = false;
    // The data source's answer, kept until the values are reloaded; no value means it has not been
    // asked.
    std::optional<bool> expandable;
};

OutlineViewModel::OutlineViewModel(OutlineView& view)
    : m_view(view)
    , m_root(std::make_unique<Node>())
{
    // The root has no item that a data source could judge, so its answer is fixed here and its
    // children can load.
    m_root->expandable = true;
}

OutlineViewModel::~OutlineViewModel() = default;

OutlineViewModel::Node* OutlineViewModel::nodeFor(const QModelIndex& index) const
{
    // An invalid index stands for the root. Other indexes carry their node's address, so a node
    // may be destroyed only inside a model reset or row removal, which tells the views to drop
    // such indexes.
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : m_root.get();
}

QModelIndex OutlineViewModel::indexForNode(const Node* node, int column) const
{
    if (!node || node == m_root.get())
        return {};
    return createIndex(node->row, column, const_cast<Node*>(node));
}

bool OutlineViewModel::expandable(Node& node) const
{
    // With no data source the answer is false, and it is kept like any other until it is reset.
    if (!node.expandable) {
        OutlineViewDataSource* source = m_view.dataSource();
        node.expandable = source && source->isItemExpandable(m_view, node.item);
    }
    return *node.expandable;
}

void OutlineViewModel::load(Node& node) const
{
    if (node.loaded)
        return;
    // Set before the data source is called, so that a question about this node that comes back
    // during the calls finds it loaded and does not start a second load.
    node.loaded = true;
    OutlineViewDataSource* source = m_view.dataSource();
    if (!source || !expandable(node))
        return;
    // A negative count is taken as none; it would otherwise become a huge size in the reserve
    // below.
    const int count = std::max(0, source->numberOfChildrenOfItem(m_view, node.item));
    node.children.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        auto child = std::make_unique<Node>();
        child->item = source->child(m_view, i, node.item);
        child->parent = &node;
        child->row = i;
        // Items are found by address, so one item should appear once in the tree: a second node
        // for it takes over the entry, and lookups then lead to that later place.
        if (child->item)
            m_nodes.insert(child->item.get(), child.get());
        node.children.push_back(std::move(child));
    }
}

void OutlineViewModel::forget(Node& node) const
{
    for (const auto& child : node.children) {
        forget(*child);
        // Removes the entry only if it still leads to this child. When the same item has since
        // been given another node, that node must stay findable.
        if (child->item && m_nodes.value(child->item.get()) == child.get())
            m_nodes.remove(child->item.get());
    }
    node.children.clear();
    // The node keeps its own entry and its expandable answer; only what lies below it goes, and
    // the next load asks for it afresh.
    node.loaded = false;
}

QModelIndex OutlineViewModel::index(int row, int column, const QModelIndex& parent) const
{
    // Children hang from column 0 only, as tree models in Qt usually have it; a parent index in
    // column 2 has no rows.
    if (row < 0 || column < 0 || column >= m_columnCount || parent.column() > 0)
        return {};
    // Asking for an index is enough to load the parent's children, so the tree fills in as the
    // view walks it.
    Node* node = nodeFor(parent);
    load(*node);
    if (row >= int(node->children.size()))
        return {};
    return createIndex(row, column, node->children[size_t(row)].get());
}

QModelIndex OutlineViewModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    // A top-level node's parent is the root, which indexForNode turns into an invalid index.
    return indexForNode(nodeFor(child)->parent);
}

int OutlineViewModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    Node* node = nodeFor(parent);
    load(*node);
    return int(node->children.size());
}

int OutlineViewModel::columnCount(const QModelIndex&) const
{
    return m_columnCount;
}

bool OutlineViewModel::hasChildren(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return false;
    Node* node = nodeFor(parent);
    if (node == m_root.get())
        return rowCount(parent) > 0;
    // Answers without loading the children, so showing a closed folder costs one question. An
    // expandable item with no children therefore still counts as having some.
    return expandable(*node);
}

QVariant OutlineViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Node* node = nodeFor(index);
    const TableColumn* column = m_view.tableColumnAt(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_view.dataSource() ? m_view.dataSource()->objectValue(m_view, column, node->item) : QVariant();
    case Qt::AccessibleTextRole:
        if (m_view.delegate()) {
            if (std::optional<QString> text = m_view.delegate()->accessibleTextForCell(m_view, column, node->item))
                return *text;
        }
        return m_view.dataSource()
            ? ItemTableView::accessibleTextOfValue(m_view.dataSource()->objectValue(m_view, column, node->item))
            : QString();
    case Qt::ToolTipRole:
        if (m_view.delegate()) {
            if (std::optional<QString> tip = m_view.delegate()->toolTipForCell(m_view, column, node->item))
                return *tip;
        }
        return {};
    default:
        return {};
    }
}

bool OutlineViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only edits are stored; values offered for other roles are refused. Once the data source has
    // been given the value the answer is true, whatever it did with it.
    if (!index.isValid() || role != Qt::EditRole || !m_view.dataSource())
        return false;
    const Node* node = nodeFor(index);
    // Storing the value may reload the view (the data source hears of its own change): the index's row is
    // then gone and there is nothing left to report changed.
    const QPersistentModelIndex stored(index);
    m_view.dataSource()->setObjectValue(m_view, value, m_view.tableColumnAt(index.column()), node->item);
    if (stored.isValid())
        Q_EMIT dataChanged(stored, stored);
    return true;
}

Qt::ItemFlags OutlineViewModel::flags(const QModelIndex& index) const
{
    // The empty area stands for the root and takes drops, which is how an item can be dropped
    // below the last row.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    const TableColumn* column = m_view.tableColumnAt(index.column());
    if (column && column->editable
        && (!m_view.delegate() || m_view.delegate()->shouldEditTableColumn(m_view, column, nodeFor(index)->item)))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant OutlineViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const TableColumn* column = m_view.tableColumnAt(section);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !column)
        return {};
    return column->title;
}

OutlineItem OutlineViewModel::itemForIndex(const QModelIndex& index) const
{
    return index.isValid() ? nodeFor(index)->item : nullptr;
}

QModelIndex OutlineViewModel::indexForItem(const void* item, int column) const
{
    if (!item)
        return {};
    // Finds only items whose nodes have been loaded. An item inside a folder that has never been
    // opened gives an invalid index, though the data source knows it.
    return indexForNode(m_nodes.value(item, nullptr), column);
}

void OutlineViewModel::loadChildren(const QModelIndex& parent) const
{
    load(*nodeFor(parent));
}

bool OutlineViewModel::childrenLoaded(const QModelIndex& parent) const
{
    return nodeFor(parent)->loaded;
}

// Nothing is asked of the data source here; the children come back as the views ask for them after
// the reset.
void OutlineViewModel::reloadAll()
{
    beginResetModel();
    forget(*m_root);
    m_nodes.clear();
    endResetModel();
}

void OutlineViewModel::columnsChanged()
{
    beginResetModel();
    // The count is held rather than read from the view each time, so that it changes only within a
    // reset.
    m_columnCount = int(m_view.tableColumns().size());
    forget(*m_root);
    m_nodes.clear();
    endResetModel();
}

void OutlineViewModel::reloadValues(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Makes the next question about children go to the data source again, since an item may have
    // become a folder or stopped being one.
    nodeFor(index)->expandable.reset();
    // Covers the whole row: with three columns, 0 to 2. Without columns the maximum keeps the last
    // column from being -1.
    Q_EMIT dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(std::max(0, m_columnCount - 1)));
}

// Replaces everything below one node while the node itself and the rows around it stay, so the
// index passed in remains good. The old rows are announced as removed and the new ones as
// inserted, because the views must never count rows that have no nodes.
void OutlineViewModel::reloadChildren(const QModelIndex& parent)
{
    Node* node = nodeFor(parent);
    const int old = int(node->children.size());
    if (old > 0)
        beginRemoveRows(parent, 0, old - 1);
    forget(*node);
    // Empty until the new children are in, so that nothing asks for them half way.
    node->loaded = true;
    if (old > 0)
        endRemoveRows();
    // The root keeps its fixed answer; resetting it would ask the data source about a null item.
    if (node != m_root.get())
        node->expandable.reset();
    OutlineViewDataSource* source = m_view.dataSource();
    // The number of rows has to be announced before they exist, so the data source is asked here
    // and again in load. Both answers must agree, or the announced rows differ from the loaded
    // ones.
    const int count = source && expandable(*node) ? std::max(0, source->numberOfChildrenOfItem(m_view, node->item)) : 0;
    // The node stays marked as loaded with no children, which is now the truth about it.
    if (count == 0)
        return;
    beginInsertRows(parent, 0, count - 1);
    // Opens the way for load, which returns at once for a node marked as loaded.
    node->loaded = false;
    load(*node);
    endInsertRows();
}

// --- View --------------------------------------------------------------------------------------------------

OutlineView::OutlineView(QWidget* parent)
    : ItemTableView(parent)
    , m_model(std::make_unique<OutlineViewModel>(*this))
{
    // The model must be set before connectSelectionModel, since setting a model gives the view a
    // new selection model.
    setModel(m_model.get());
    setRootIsDecorated(true);
    connectSelectionModel();
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) { itemExpanded(index); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) { itemCollapsed(index); });
    // Row numbers depend on the whole tree above them, so each structural change in the model
    // reports changed rows.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, [this] { rowsChanged(); });
    connect(m_model.get(), &QAbstractItemModel::layoutChanged, this, [this] { rowsChanged(); });
    connect(m_model.get(), &QAbstractItemModel::rowsInserted, this, [this] { rowsChanged(); });
    connect(m_model.get(), &QAbstractItemModel::rowsRemoved, this, [this] { rowsChanged(); });
}

OutlineView::~OutlineView()
{
    // The selection model goes before the model it watches.
    setModel(nullptr);
}

void OutlineView::setDataSource(OutlineViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    // Items kept by the new data source at the same addresses stay expanded and selected; with a
    // null source the tree becomes empty.
    reloadData();
}

void OutlineView::setOutlineTableColumn(const QString& identifier)
{
    // A negative column, as for an unknown identifier, becomes the first one.
    setTreePosition(std::max(0, columnWithIdentifier(identifier)));
}

void OutlineView::columnsChanged()
{
    // The column that carries the tree is read before the model reset and put back after it.
    const int outline = treePosition();
    reloadPreserving({}, [this] { m_model->columnsChanged(); });
    setTreePosition(outline);
}

namespace outlinereload {

// The items from the root down to an item, as addresses.
std::vector<const void*> pathOf(const OutlineViewModel& model, QModelIndex index)
{
    std::vector<const void*> path;
    for (; index.isValid(); index = index.parent())
        path.insert(path.begin(), model.itemForIndex(index).get());
    return path;
}

} // namespace outlinereload

void OutlineView::reloadData()
{
    reloadPreserving({}, [this] { m_model->reloadAll(); });
}

void OutlineView::reloadItem(const OutlineItem& item, bool reloadChildren)
{
    // A null item means the root: reloading it with its children reloads everything, and without
    // them there is no row to refresh.
    if (!item) {
        if (reloadChildren)
            reloadData();
        return;
    }
    const QModelIndex index = indexOfItem(item);
    // An item that is not among the loaded or shown ones needs no reload; its values are read when
    // it is first loaded.
    if (!index.isValid())
        return;
    if (!reloadChildren) {
        m_model->reloadValues(index);
        return;
    }
    // The index may be captured because only rows below it are removed and inserted.
    reloadPreserving(index, [this, index] {
        m_model->reloadValues(index);
        m_model->reloadChildren(index);
    });
}

// Runs a reset that destroys nodes and then restores the state the user sees. Indexes do not
// survive this, so expansion, selection and current item are held as paths of item addresses,
// which serve only as lookup keys. The expanded paths are gathered only below the given index;
// selection and current item are gathered for the whole view.
void OutlineView::reloadPreserving(const QModelIndex& under, const std::function<void()>& reset)
{
    // The expanded items below (each with the way down to it) and the selection and current item, by item,
    // to put back afterwards.
    std::vector<std::vector<const void*>> expanded;
    std::function<void(const QModelIndex&)> collect = [&](const QModelIndex& parent) {
        // Skips branches that were never loaded, so that taking down the state does not make the
        // data source produce them.
        if (!m_model->childrenLoaded(parent))
            return;
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex index = m_model->index(row, 0, parent);
            // Without columns there are no indexes, and an invalid one would be the root again.
            if (!index.isValid())
                return;
            if (isExpanded(index))
                expanded.push_back(outlinereload::pathOf(*m_model, index));
            // Goes on below closed rows too, so a folder left open inside a closed one is open
            // again when the outer one is reopened. Parents are recorded before their children.
            collect(index);
        }
    };
    collect(under);
    // The selected and current items by their way down too: their parents' children may not be loaded again
    // by putting the expansion back (an expanded folder whose children are all collapsed, say).
    std::vector<std::pair<OutlineItem, std::vector<const void*>>> selected;
    for (const OutlineItem& item : selectedItems())
        selected.emplace_back(item, outlinereload::pathOf(*m_model, m_model->indexForItem(item.get())));
    const QModelIndex oldCurrent = selectionModel()->currentIndex();
    // Paths run through column 0, where the children hang, so the current cell comes back in that
    // column.
    const std::vector<const void*> currentPath = outlinereload::pathOf(*m_model, oldCurrent.siblingAtColumn(0));

    // Follows a way down, loading children as it goes; an invalid index when the way no longer exists.
    auto indexAlong = [this](const std::vector<const void*>& path) {
        QModelIndex index;
        for (const void* item : path) {
            m_model->loadChildren(index);
            const QModelIndex next = m_model->indexForItem(item);
            // The item must still be a child of the one before it. For a recorded path A, B,
            // finding B under C now gives an invalid index, and its state is not carried to the
            // new place.
            if (!next.isValid() || next.parent() != index)
                return QModelIndex();
            index = next;
        }
        return index;
    };

    withoutSelectionNotifications([&] {
        reset();
        m_vetoing = true; // putting the state back tells the delegate nothing
        for (const auto& path : expanded) {
            const QModelIndex index = indexAlong(path);
            if (index.isValid())
                expand(index);
        }
        m_vetoing = false;
        // The row numbers must follow the restored expansion before rowForIndex is used below to
        // tell which items are shown.
        rowsChanged();
        QItemSelection selection;
        for (const auto& [item, path] : selected) {
            const QModelIndex index = indexAlong(path);
            // An item that exists but lies in a closed folder is left out, since the selection
            // holds only shown rows.
            if (index.isValid() && rowForIndex(index) >= 0)
                selection.select(index, index);
        }
        // Replaces the selection even when nothing is left to select. The Rows flag widens each
        // column 0 index to its whole row.
        selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        const QModelIndex currentIndex = currentPath.empty() ? QModelIndex() : indexAlong(currentPath);
        // NoUpdate moves only the current item; an ordinary move would replace the selection just
        // restored.
        if (currentIndex.isValid())
            selectionModel()->setCurrentIndex(currentIndex, QItemSelectionModel::NoUpdate);
    });
}

// --- Rows --------------------------------------------------------------------------------------------------

QModelIndex OutlineView::indexOfItem(const OutlineItem& item) const
{
    QModelIndex index = m_model->indexForItem(item.get());
    if (!index.isValid() && item) {
        // The rows may not have been asked for yet (a view that has not laid itself out since a reload).
        buildRows();
        // The second look finds an item whose row is shown. One inside a closed folder that was
        // never loaded stays unknown, and callers get an invalid index.
        index = m_model->indexForItem(item.get());
    }
    return index;
}

// Numbers the shown rows from top to bottom, going into a row's children directly after it if it
// is expanded. With A open over A1 and A2, followed by B, the rows are A 0, A1 1, A2 2 and B 3.
// The result is kept until the rows are marked as changed, so the row lookups cost little in
// between.
void OutlineView::buildRows() const
{
    if (m_rowsValid)
        return;
    m_rows.clear();
    m_rowOfNode.clear();
    std::function<void(const QModelIndex&)> visit = [&](const QModelIndex& parent) {
        const int count = m_model->rowCount(parent);
        for (int row = 0; row < count; ++row) {
            const QModelIndex index = m_model->index(row, 0, parent);
            // Keyed by node, which the cells of a row share, so an index in any column finds its
            // row.
            m_rowOfNode.insert(index.internalPointer(), int(m_rows.size()));
            m_rows.push_back(index);
            if (isExpanded(index))
                visit(index);
        }
    };
    visit({});
    m_rowsValid = true;
}

QModelIndex OutlineView::indexForRow(int row) const
{
    buildRows();
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)] : QModelIndex();
}

int OutlineView::rowForIndex(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    buildRows();
    // -1 also covers an item that exists but is hidden in a closed parent.
    return m_rowOfNode.value(index.internalPointer(), -1);
}

int OutlineView::rowCountShown() const
{
    buildRows();
    return int(m_rows.size());
}

OutlineItem OutlineView::itemAtRow(int row) const
{
    return m_model->itemForIndex(indexForRow(row));
}

int OutlineView::rowForItem(const OutlineItem& item) const
{
    return rowForIndex(indexOfItem(item));
}

OutlineItem OutlineView::parentForItem(const OutlineItem& item) const
{
    // Null both for a top-level item and for one that is not found.
    return m_model->itemForIndex(indexOfItem(item).parent());
}

int OutlineView::childIndexForItem(const OutlineItem& item) const
{
    const QModelIndex index = indexOfItem(item);
    // The position among its siblings, not the row on screen: after an open A with two children,
    // the next top-level item has child index 1 but row 3.
    return index.isValid() ? index.row() : -1;
}

int OutlineView::levelForItem(const OutlineItem& item) const
{
    QModelIndex index = indexOfItem(item);
    if (!index.isValid())
        return -1;
    // Counts the ancestors that have an index, so a top-level item is at level 0 and its
    // grandchild at level 2.
    int level = 0;
    for (index = index.parent(); index.isValid(); index = index.parent())
        ++level;
    return level;
}

int OutlineView::levelForRow(int row) const
{
    return levelForItem(itemAtRow(row));
}

bool OutlineView::isExpandable(const OutlineItem& item) const
{
    const QModelIndex index = indexOfItem(item);
    return index.isValid() && m_model->hasChildren(index);
}

bool OutlineView::isItemExpanded(const OutlineItem& item) const
{
    const QModelIndex index = indexOfItem(item);
    return index.isValid() && isExpanded(index);
}

void OutlineView::expandItem(const OutlineItem& item, bool expandChildren)
{
    const QModelIndex index = indexOfItem(item);
    if (!index.isValid() || !m_model->hasChildren(index))
        return;
    // A whole branch is laid out once, when the rows are next asked for, not again for every row expanded
    // (each layout measures every shown row).
    if (expandChildren)
        scheduleDelayedItemsLayout();
    expand(index);
    if (!expandChildren)
        return;
    // Each rowCount loads the children when needed, so this brings in the whole branch from the
    // data source. It ends at items that are not expandable.
    for (int row = 0; row < m_model->rowCount(index); ++row)
        expandItem(m_model->itemForIndex(m_model->index(row, 0, index)), true);
}

void OutlineView::collapseItem(const OutlineItem& item, bool collapseChildren)
{
    const QModelIndex index = indexOfItem(item);
    if (!index.isValid())
        return;
    // Children that were never loaded cannot be expanded, so they are not fetched just to be
    // closed. The inner folders close before the outer one, and the delegate hears of them in that
    // order.
    if (collapseChildren && m_model->childrenLoaded(index)) {
        for (int row = 0; row < m_model->rowCount(index); ++row)
            collapseItem(m_model->itemForIndex(m_model->index(row, 0, index)), true);
    }
    collapse(index);
}

QList<OutlineItem> OutlineView::selectedItems() const
{
    QList<OutlineItem> items;
    for (qsizetype row : selectedRowIndexes())
        items << itemAtRow(int(row));
    return items;
}

// Follows the tree's expanded signal, so the row is already open when the delegate is asked. A
// refusal is carried out by closing it again, with m_vetoing keeping that second change from being
// put to the delegate too.
void OutlineView::itemExpanded(const QModelIndex& index)
{
    // Comes before the m_vetoing check because the shown rows have changed even when the delegate
    // is not to be told.
    rowsChanged();
    if (m_vetoing)
        return;
    const OutlineItem item = m_model->itemForIndex(index);
    if (m_delegate && !m_delegate->shouldExpandItem(*this, item)) {
        m_vetoing = true;
        collapse(index);
        m_vetoing = false;
        return;
    }
    selectionSettledSilently();
    if (m_delegate)
        m_delegate->itemDidExpand(*this, item);
}

void OutlineView::itemCollapsed(const QModelIndex& index)
{
    // The rows must be marked as changed first: the selection check below relies on rowForIndex
    // giving -1 for rows that have just been hidden.
    rowsChanged();
    if (m_vetoing)
        return;
    const OutlineItem item = m_model->itemForIndex(index);
    if (m_delegate && !m_delegate->shouldCollapseItem(*this, item)) {
        m_vetoing = true;
        expand(index);
        m_vetoing = false;
        return;
    }
    // Hidden rows leave the selection.
    IndexSet visible;
    bool hiddenSelected = false;
    for (const QModelIndex& selected : selectionModel()->selectedRows()) {
        const int row = rowForIndex(selected);
        if (row >= 0)
            visible.add(row);
        else
            hiddenSelected = true;
    }
    // If A at row 0 closes over its selected child A1 while B at row 3 is also selected, the set
    // holds only B's new row, 1, and that becomes the selection.
    if (hiddenSelected)
        selectRowIndexes(visible);
    else
        selectionSettledSilently();
    if (m_delegate)
        m_delegate->itemDidCollapse(*this, item);
}

QStringList OutlineView::expandedItemIdentifiers() const
{
    QStringList identifiers;
    if (!m_dataSource)
        return identifiers;
    // Visits loaded branches whether they are open or not, so a folder open inside a closed one is
    // listed. A parent comes before its descendants, which is the order
    // restoreExpandedItemIdentifiers needs.
    std::function<void(const QModelIndex&)> visit = [&](const QModelIndex& parent) {
        if (!m_model->childrenLoaded(parent))
            return;
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex index = m_model->index(row, 0, parent);
            if (isExpanded(index)) {
                const QString identifier = m_dataSource->persistentObjectForItem(
                    const_cast<OutlineView&>(*this), m_model->itemForIndex(index));
                if (!identifier.isEmpty())
                    identifiers << identifier;
            }
            visit(index);
        }
    };
    visit({});
    return identifiers;
}

void OutlineView::restoreExpandedItemIdentifiers(const QStringList& identifiers)
{
    if (!m_dataSource)
        return;
    m_restoringExpansion = true;
    // Items are looked up among loaded nodes only, so the top level has to be loaded before the
    // first identifier is tried.
    m_model->loadChildren({});
    for (const QString& identifier : identifiers) {
        const OutlineItem item = m_dataSource->itemForPersistentObject(*this, identifier);
        const QModelIndex index = m_model->indexForItem(item.get());
        // Identifiers whose item has gone, is not loaded or can no longer be expanded are passed
        // over, and the rest are still restored.
        if (!index.isValid() || !m_model->hasChildren(index))
            continue;
        // Makes the children findable for the identifiers that follow: after "A" is handled, an
        // "A1" inside it can be found. Listed the other way round, A1 would be skipped if A had
        // not been loaded yet.
        m_model->loadChildren(index);
        expand(index);
    }
    m_restoringExpansion = false;
}

// --- Delegate forwarding -----------------------------------------------------------------------------------

std::optional<double> OutlineView::delegateHeightOfRow(int row) const
{
    // Here and in the methods below, the table's row number is turned into the item the delegate
    // knows. Without a delegate the answers equal the delegate's defaults.
    return m_delegate ? m_delegate->heightOfRowByItem(const_cast<OutlineView&>(*this), itemAtRow(row)) : std::nullopt;
}

QWidget* OutlineView::delegateViewForCell(const TableColumn& column, int row)
{
    return m_delegate ? m_delegate->viewForTableColumn(*this, &column, itemAtRow(row)) : nullptr;
}

bool OutlineView::delegateDrawCell(
    QPainter& painter, const QStyleOptionViewItem& option, const TableColumn& column, int row)
{
    return m_delegate && m_delegate->drawCell(*this, painter, option, &column, itemAtRow(row));
}

bool OutlineView::delegateDrawRowBackground(QPainter& painter, const QRect& rect, int row, bool selected)
{
    return m_delegate && m_delegate->drawRowBackground(*this, painter, rect, itemAtRow(row), selected);
}

IndexSet OutlineView::delegateSelectionIndexesForProposedSelection(const IndexSet& proposed)
{
    return m_delegate ? m_delegate->selectionIndexesForProposedSelection(*this, proposed) : proposed;
}

void OutlineView::delegateSelectionDidChange()
{
    if (m_delegate)
        m_delegate->selectionDidChange(*this);
}

QMenu* OutlineView::delegateMenuForRows(const IndexSet& rows, const QPoint&)
{
    return m_delegate ? m_delegate->menuForRows(*this, rows) : nullptr;
}

bool OutlineView::delegateKeyDown(QKeyEvent& event)
{
    return m_delegate && m_delegate->keyDown(*this, Event::fromQtEvent(event, window()));
}

void OutlineView::delegateWillDisplayCell(Cell& cell, const TableColumn& column, int row)
{
    if (m_delegate)
        m_delegate->willDisplayCell(*this, cell, &column, itemAtRow(row));
}

void OutlineView::delegateWillBeginEditing(QLineEdit& field, const TableColumn& column, int row)
{
    if (m_delegate)
        m_delegate->textFieldWillBeginEditing(*this, field, &column, itemAtRow(row));
}

bool OutlineView::delegateShouldEndEditing(const QString& text, const TableColumn& column, int row)
{
    // With no delegate there is nobody to object, so editing may end.
    return !m_delegate || m_delegate->textShouldEndEditing(*this, text, &column, itemAtRow(row));
}

void OutlineView::delegateDidEndEditing(const TableColumn& column, int row)
{
    if (m_delegate)
        m_delegate->textDidEndEditing(*this, &column, itemAtRow(row));
}

bool OutlineView::writeRowsToData(const IndexSet& rows, QMimeData& data)
{
    if (!m_dataSource)
        return false;
    QList<OutlineItem> items;
    // The row numbers are turned into items now, because the data source knows nothing of rows.
    for (qsizetype row : rows)
        items << itemAtRow(int(row));
    return m_dataSource->writeItems(*this, items, data);
}

void OutlineView::draggingSessionEnded(quint64 operation)
{
    if (m_delegate)
        m_delegate->draggingSessionEnded(*this, operation);
}

// --- Drops -------------------------------------------------------------------------------------------------

OutlineView::DropTarget OutlineView::proposedDropTargetAt(const QPointF& location) const
{
    const QModelIndex hit = indexAt(location.toPoint());
    // Below the last row the drop goes to the end of the top level.
    if (!hit.isValid())
        return {nullptr, m_model->rowCount({})};
    const QModelIndex index = hit.siblingAtColumn(0);
    const QRect cell = visualRect(index);
    const double y = location.y() - cell.top();
    // The top quarter of a row means before it, the bottom quarter after it, and the half between
    // means onto it. In a row 20 high, y below 5 is before, 5 up to 15 is onto, and 15 or more is
    // after.
    const double edge = cell.height() / 4.0;
    if (y < edge)
        return {m_model->itemForIndex(index.parent()), index.row()};
    if (y < cell.height() - edge)
        return {m_model->itemForIndex(index), OutlineViewDropOnItemIndex};
    // Just under an open row lies its first child, so the gap there belongs to the row's children
    // and not to its siblings.
    if (isExpanded(index) && m_model->rowCount(index) > 0)
        return {m_model->itemForIndex(index), 0};
    // After the last child of a group, a pointer left of the item's own content goes out one level per
    // indentation step.
    QModelIndex level = index;
    // Climbs only from last children, as only there does the same gap also end the parent. With A
    // open over A1 and A2 and followed by B, a pointer under A2 gives A's index 2; moved left of
    // A2's content it gives the top level's index 1, between A and B.
    while (level.parent().isValid() && level.row() == m_model->rowCount(level.parent()) - 1
        && location.x() < visualRect(level).left())
        level = level.parent();
    return {m_model->itemForIndex(level.parent()), level.row() + 1};
}

void OutlineView::setDropItem(const OutlineItem& item, int childIndex)
{
    // Replaces the proposed target. Called from within validateDrop, it decides both where the
    // indicator is drawn and what acceptDrop receives.
    m_dropTarget = {item, childIndex};
}

quint64 OutlineView::validateDropAt(const DraggingInfo& info)
{
    if (!m_dataSource)
        return DragOperation::None;
    const DropTarget proposal = proposedDropTargetAt(info.location);
    // Stored before the data source is asked, so that a setDropItem call during validation is not
    // overwritten by the proposal afterwards.
    m_dropTarget = proposal;
    return m_dataSource->validateDrop(*this, info, proposal.item, proposal.childIndex);
}

bool OutlineView::acceptValidatedDrop(const DraggingInfo& info)
{
    // A copy, so that changing or clearing the stored target while the drop is carried out does
    // not alter the arguments in use.
    const DropTarget target = m_dropTarget;
    return m_dataSource && m_dataSource->acceptDrop(*this, info, target.item, target.childIndex);
}

void OutlineView::clearDropTarget()
{
    m_dropTarget = {};
}

ItemTableView::DropIndicator OutlineView::dropIndicator() const
{
    DropIndicator indicator;
    const QModelIndex parent = m_model->indexForItem(m_dropTarget.item.get());
    // A null item means the root, but an item that is not found has no place to mark, so the
    // indicator stays empty.
    if (m_dropTarget.item && !parent.isValid())
        return indicator;
    if (m_dropTarget.childIndex == OutlineViewDropOnItemIndex) {
        // A drop onto an item frames its row; a drop onto the root frames the whole visible area.
        indicator.frame = parent.isValid() ? rectOfRow(rowForIndex(parent)) : viewport()->rect();
        return indicator;
    }
    const int count = m_model->rowCount(parent);
    int y = 0;
    int x = 0;
    // Before an existing child, the line runs along that child's top edge and starts at its
    // indentation.
    if (m_dropTarget.childIndex < count) {
        const QRect before = visualRect(m_model->index(m_dropTarget.childIndex, 0, parent));
        y = before.top();
        x = before.left();
    } else if (count > 0) {
        // Below the last child and everything shown under it.
        QModelIndex last = m_model->index(count - 1, 0, parent);
        x = visualRect(last).left();
        // Steps down through the last open rows: if the last child A is open over A1 and A2, the
        // line goes below A2 but keeps A's left edge, which shows the level the drop belongs to.
        while (isExpanded(last) && m_model->rowCount(last) > 0)
            last = m_model->index(m_model->rowCount(last) - 1, 0, last);
        // QRect's bottom is the last pixel inside it: a row with top 40 and height 20 has bottom
        // 59, and the line goes at 60.
        y = visualRect(last).bottom() + 1;
    } else if (parent.isValid()) {
        // A parent with no children gets the line under its own row, one indentation step in,
        // where its first child would appear. An empty root keeps 0, 0, so the line is at the very
        // top.
        const QRect row = visualRect(parent);
        y = row.bottom() + 1;
        x = row.left() + indentation();
    }
    indicator.line = QLine(x, y, viewport()->width() - 1, y);
    return indicator;
}

bool OutlineView::rowExpandsDuringDrag(int row) const
{
    const QModelIndex index = indexForRow(row);
    // Only closed rows that can open qualify, so hovering over an open folder or a plain item does
    // nothing.
    return index.isValid() && m_model->hasChildren(index) && !isExpanded(index);
}

void OutlineView::expandRowDuringDrag(int row)
{
    const QModelIndex index = indexForRow(row);
    // Goes through the ordinary expanded signal, so the delegate can refuse this too.
    if (index.isValid())
        expand(index);
}

} // namespace platform
