/*
 * Joins a table widget to its data source and delegate: the model turns Qt's questions about cells
 * into data source calls, and the view passes drawing, selection, editing, menu and key events on
 * to the delegate. The model stores counts but no values, so changes of rows have to reach it
 * through a reload or through the insert, remove and move calls, which run the caller's edit
 * between Qt's begin and end signals. Reloads and row edits run with selection notifications held
 * back. A drop is first validated, which stores a target the data source may replace, and then
 * accepted at that stored target.
 */
#include "TableView.h"

#include <QKeyEvent>

namespace platform {

// --- Protocol defaults -------------------------------------------------------------------------------------

TableViewDataSource::~TableViewDataSource() = default;

// A data source that overrides nothing gives an empty table that refuses drops.
int TableViewDataSource::numberOfRows(TableView&)
{
    return 0;
}

QVariant TableViewDataSource::objectValue(TableView&, const TableColumn*, int)
{
    return {};
}

void TableViewDataSource::setObjectValue(TableView&, const QVariant&, const TableColumn*, int) { }

bool TableViewDataSource::writeRows(TableView&, const IndexSet&, QMimeData&)
{
    return false;
}

quint64 TableViewDataSource::validateDrop(TableView&, const DraggingInfo&, int, TableViewDropOperation)
{
    return DragOperation::None;
}

bool TableViewDataSource::acceptDrop(TableView&, const DraggingInfo&, int, TableViewDropOperation)
{
    return false;
}

TableViewDelegate::~TableViewDelegate() = default;

QWidget* TableViewDelegate::viewForTableColumn(TableView&, const TableColumn*, int)
{
    return nullptr;
}

bool TableViewDelegate::drawCell(TableView&, QPainter&, const QStyleOptionViewItem&, const TableColumn*, int)
{
    return false;
}

bool TableViewDelegate::drawRowBackground(TableView&, QPainter&, const QRect&, int, bool)
{
    return false;
}

std::optional<double> TableViewDelegate::heightOfRow(TableView&, int)
{
    return std::nullopt;
}

std::optional<QString> TableViewDelegate::toolTipForCell(TableView&, const TableColumn*, int)
{
    return std::nullopt;
}

// Agreeing by default leaves the decision to the column's editable flag, which
// TableViewModel::flags tests first.
bool TableViewDelegate::shouldEditTableColumn(TableView&, const TableColumn*, int)
{
    return true;
}

bool TableViewDelegate::textShouldEndEditing(TableView&, const QString&, const TableColumn*, int)
{
    return true;
}

void TableViewDelegate::textDidEndEditing(TableView&, const TableColumn*, int) { }

IndexSet TableViewDelegate::selectionIndexesForProposedSelection(TableView&, const IndexSet& proposed)
{
    return proposed;
}

void TableViewDelegate::selectionDidChange(TableView&) { }

void TableViewDelegate::draggingSessionEnded(TableView&, quint64) { }

bool TableViewDelegate::keyDown(TableView&, const Event&)
{
    return false;
}

QMenu* TableViewDelegate::menuForRows(TableView&, const IndexSet&)
{
    return nullptr;
}

// --- Model -------------------------------------------------------------------------------------------------

TableViewModel::TableViewModel(TableView& view)
    : m_view(view)
{
}

int TableViewModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children; answering m_rows there would make the
    // table look like a tree nested in itself.
    return parent.isValid() ? 0 : m_rows;
}

int TableViewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant TableViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // This may be null, so the cases below test it before reading it; the data source and delegate
    // get it as it is.
    const TableColumn* column = m_view.tableColumnAt(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_view.dataSource() ? m_view.dataSource()->objectValue(m_view, column, index.row()) : QVariant();
    case Qt::AccessibleTextRole:
        // A check box is read out by its column's title; whether it is checked comes from
        // CheckStateRole.
        if (column && column->checkBoxes)
            return column->title;
        return m_view.dataSource()
            ? ItemTableView::accessibleTextOfValue(m_view.dataSource()->objectValue(m_view, column, index.row()))
            : QString();
    case Qt::CheckStateRole:
        if (!column || !column->checkBoxes || !m_view.dataSource())
            return {};
        // An invalid value converts to false, so a cell without a value shows as unchecked.
        return m_view.dataSource()->objectValue(m_view, column, index.row()).toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::ToolTipRole:
        if (m_view.delegate()) {
            if (std::optional<QString> tip = m_view.delegate()->toolTipForCell(m_view, column, index.row()))
                return *tip;
        }
        return {};
    default:
        return {};
    }
}

bool TableViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_view.dataSource())
        return false;
    // Storing the value may reload the table; a row that went with it is not reported changed.
    const QPersistentModelIndex stored(index);
    m_view.dataSource()->setObjectValue(m_view, value, m_view.tableColumnAt(index.column()), index.row());
    if (stored.isValid())
        Q_EMIT dataChanged(stored, stored);
    // True even when the row has gone, since the data source was handed the value.
    return true;
}

Qt::ItemFlags TableViewModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the table outside its cells, where Qt also asks whether a drop
    // may land.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    // ItemNeverHasChildren spares a tree view from asking each row for children.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    const TableColumn* column = m_view.tableColumnAt(index.column());
    // The flag is tested first, so the delegate is asked about editable columns and can refuse
    // single cells but cannot open a column that is not editable. Without a delegate the flag
    // decides alone.
    if (column && column->editable
        && (!m_view.delegate() || m_view.delegate()->shouldEditTableColumn(m_view, column, index.row())))
        flags |= Qt::ItemIsEditable;
    if (column && column->checkBoxes)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant TableViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const TableColumn* column = m_view.tableColumnAt(section);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !column)
        return {};
    return column->title;
}

void TableViewModel::reloadAll()
{
    // Both counts change inside the reset, so that whoever listens for its end already reads the
    // new ones. A negative row count is taken as zero.
    beginResetModel();
    m_columns = int(m_view.tableColumns().size());
    m_rows = m_view.dataSource() ? std::max(0, m_view.dataSource()->numberOfRows(m_view)) : 0;
    endResetModel();
}

void TableViewModel::reloadCells(int row, int firstColumn, int lastColumn)
{
    if (row < 0 || row >= m_rows || m_columns == 0)
        return;
    // The range is clamped to the columns there are: with three columns, 0 to 5 is reported as 0
    // to 2.
    Q_EMIT dataChanged(index(row, std::max(0, firstColumn)), index(row, std::min(lastColumn, m_columns - 1)));
}

bool TableViewModel::insertRowAt(int row, const std::function<void()>& change)
{
    // A row equal to the count is allowed and appends: with three rows, 3 is accepted and 4
    // refused.
    if (row < 0 || row > m_rows)
        return false;
    beginInsertRows(QModelIndex(), row, row);
    change();
    // The count must rise before endInsertRows, because views ask for the rows again as soon as it
    // signals.
    ++m_rows;
    endInsertRows();
    return true;
}

bool TableViewModel::removeRowAt(int row, const std::function<void()>& change)
{
    // Unlike an insertion, the row must exist: with three rows, 2 is the last one accepted.
    if (row < 0 || row >= m_rows)
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    change();
    --m_rows;
    endRemoveRows();
    return true;
}

// The destination passed to Qt is counted with the row still in place. Moving row 1 to 3 passes 4:
// the row goes before old row 4 and has index 3 once its old place closes. Moving row 3 to 1
// passes 1 unchanged. The number of rows stays the same.
bool TableViewModel::moveRow(int from, int to, const std::function<void()>& change)
{
    if (from < 0 || from >= m_rows || to < 0 || to >= m_rows)
        return false;
    // Qt refuses to move a row onto itself, so the edit runs here without move signals.
    if (from == to) {
        change();
        return true;
    }
    // Qt names the place before the move where the row goes.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    change();
    endMoveRows();
    return true;
}

// --- View --------------------------------------------------------------------------------------------------

TableView::TableView(QWidget* parent)
    : ItemTableView(parent)
    , m_model(std::make_unique<TableViewModel>(*this))
{
    // Setting the model gives the view a new selection model, so connectSelectionModel has to come
    // after it.
    setModel(m_model.get());
    setRootIsDecorated(false);
    setItemsExpandable(false);
    connectSelectionModel();
}

TableView::~TableView()
{
    // m_model is destroyed before the base class's destructor runs, so the base view must let go
    // of it here.
    setModel(nullptr);
}

void TableView::setDataSource(TableViewDataSource* dataSource)
{
    // A plain pointer that the table does not delete: set another or null before the data source
    // goes away. Null leaves the table with no rows.
    m_dataSource = dataSource;
    reloadData();
}

void TableView::columnsChanged()
{
    // The model takes its column count in reloadAll, so a changed set of columns needs a full
    // reload.
    reloadData();
}

void TableView::reloadData()
{
    // Read before the reset, which clears both the selection and the current index. They are
    // restored by row number, not by content: with rows 1 and 4 selected and three rows left, row
    // 1 stays selected and 4 is dropped.
    const IndexSet selected = selectedRowIndexes();
    const QModelIndex current = selectionModel()->currentIndex();
    const int currentRow = current.isValid() ? current.row() : -1;
    withoutSelectionNotifications([&] {
        m_model->reloadAll();
        QItemSelection selection;
        for (qsizetype row : selected) {
            if (row < m_model->rowCount())
                selection.select(m_model->index(int(row), 0), m_model->index(int(row), 0));
        }
        // The selection names column 0 alone; the Rows flag widens it to whole rows.
        selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // NoUpdate moves the current index without touching the selection just restored.
        if (currentRow >= 0 && currentRow < m_model->rowCount())
            selectionModel()->setCurrentIndex(m_model->index(currentRow, 0), QItemSelectionModel::NoUpdate);
    });
}

void TableView::reloadDataForRowIndexes(const IndexSet& rows, const IndexSet& columns)
{
    // Rows out of range need no test here, as reloadCells ignores them.
    for (qsizetype row : rows) {
        if (columns.isEmpty()) {
            m_model->reloadCells(int(row), 0, int(m_columns.size()) - 1);
        } else {
            for (qsizetype column : columns)
                m_model->reloadCells(int(row), int(column), int(column));
        }
    }
}

void TableView::insertRowAtIndex(int row, const std::function<void()>& change)
{
    withoutSelectionNotifications([&] {
        // The edit runs exactly once: inside the model's announcement, or by itself when the model
        // refuses the index. Removing and moving work the same way.
        if (!m_model->insertRowAt(row, change))
            change();
    });
}

void TableView::removeRowAtIndex(int row, const std::function<void()>& change)
{
    withoutSelectionNotifications([&] {
        if (!m_model->removeRowAt(row, change))
            change();
    });
}

void TableView::moveRowAtIndex_toIndex(int oldIndex, int newIndex, const std::function<void()>& change)
{
    withoutSelectionNotifications([&] {
        if (!m_model->moveRow(oldIndex, newIndex, change))
            change();
    });
}

QModelIndex TableView::indexForRow(int row) const
{
    // Column 0 stands for the whole row. Out of range gives an invalid index, which rowForIndex
    // turns back into -1.
    return row >= 0 && row < m_model->rowCount() ? m_model->index(row, 0) : QModelIndex();
}

int TableView::rowForIndex(const QModelIndex& index) const
{
    return index.isValid() ? index.row() : -1;
}

int TableView::rowCountShown() const
{
    return m_model->rowCount();
}

std::optional<double> TableView::delegateHeightOfRow(int row) const
{
    // The delegate's methods take a view they may change, while this one is const, hence the cast.
    return m_delegate ? m_delegate->heightOfRow(const_cast<TableView&>(*this), row) : std::nullopt;
}

QWidget* TableView::delegateViewForCell(const TableColumn& column, int row)
{
    return m_delegate ? m_delegate->viewForTableColumn(*this, &column, row) : nullptr;
}

bool TableView::delegateDrawCell(
    QPainter& painter, const QStyleOptionViewItem& option, const TableColumn& column, int row)
{
    return m_delegate && m_delegate->drawCell(*this, painter, option, &column, row);
}

bool TableView::delegateDrawRowBackground(QPainter& painter, const QRect& rect, int row, bool selected)
{
    return m_delegate && m_delegate->drawRowBackground(*this, painter, rect, row, selected);
}

IndexSet TableView::delegateSelectionIndexesForProposedSelection(const IndexSet& proposed)
{
    return m_delegate ? m_delegate->selectionIndexesForProposedSelection(*this, proposed) : proposed;
}

void TableView::delegateSelectionDidChange()
{
    if (m_delegate)
        m_delegate->selectionDidChange(*this);
}

QMenu* TableView::delegateMenuForRows(const IndexSet& rows, const QPoint&)
{
    return m_delegate ? m_delegate->menuForRows(*this, rows) : nullptr;
}

bool TableView::delegateKeyDown(QKeyEvent& event)
{
    return m_delegate && m_delegate->keyDown(*this, Event::fromQtEvent(event, window()));
}

bool TableView::delegateShouldEndEditing(const QString& text, const TableColumn& column, int row)
{
    // Without a delegate, editing may end with whatever text was typed.
    return !m_delegate || m_delegate->textShouldEndEditing(*this, text, &column, row);
}

void TableView::delegateDidEndEditing(const TableColumn& column, int row)
{
    if (m_delegate)
        m_delegate->textDidEndEditing(*this, &column, row);
}

bool TableView::writeRowsToData(const IndexSet& rows, QMimeData& data)
{
    return m_dataSource && m_dataSource->writeRows(*this, rows, data);
}

void TableView::draggingSessionEnded(quint64 operation)
{
    if (m_delegate)
        m_delegate->draggingSessionEnded(*this, operation);
}

// The top and bottom quarters of a cell mean between rows, the middle half means onto the row. For
// row 2 with a height of 20, offsets below 5 give above row 2, 5 up to 15 give on row 2, and from
// 15 on give above row 3.
TableView::DropTarget TableView::proposedDropTargetAt(const QPointF& location) const
{
    const QModelIndex index = indexAt(location.toPoint());
    // With no cell under the point, the drop goes after the last row, or to row 0 in an empty
    // table.
    if (!index.isValid())
        return {m_model->rowCount(), TableViewDropOperation::Above};
    const QRect cell = visualRect(index);
    const double y = location.y() - cell.top();
    const double edge = cell.height() / 4.0;
    if (y < edge)
        return {index.row(), TableViewDropOperation::Above};
    if (y >= cell.height() - edge)
        return {index.row() + 1, TableViewDropOperation::Above};
    return {index.row(), TableViewDropOperation::On};
}

void TableView::setDropRow(int row, TableViewDropOperation operation)
{
    // Takes effect when called from within validateDrop; a target set earlier is overwritten by
    // the next validation's proposal.
    m_dropTarget = {row, operation};
}

quint64 TableView::validateDropAt(const DraggingInfo& info)
{
    if (!m_dataSource)
        return DragOperation::None;
    const DropTarget proposal = proposedDropTargetAt(info.location);
    // Stored before the data source is asked, so that a setDropRow call made while it answers
    // replaces the proposal instead of being overwritten.
    m_dropTarget = proposal;
    return m_dataSource->validateDrop(*this, info, proposal.row, proposal.operation);
}

bool TableView::acceptValidatedDrop(const DraggingInfo& info)
{
    // Uses the target left by the last validation, not the location in info, so the drop lands
    // where the indicator showed it.
    const DropTarget target = m_dropTarget;
    return m_dataSource && m_dataSource->acceptDrop(*this, info, target.row, target.operation);
}

void TableView::clearDropTarget()
{
    m_dropTarget = {};
}

ItemTableView::DropIndicator TableView::dropIndicator() const
{
    DropIndicator indicator;
    if (m_dropTarget.operation == TableViewDropOperation::On) {
        // A negative row with On means the whole table, so the frame surrounds the viewport.
        indicator.frame = m_dropTarget.row < 0 ? viewport()->rect() : rectOfRow(m_dropTarget.row);
        return indicator;
    }
    int y = 0;
    // A target past the last row draws its line just below that row. QRect's bottom is its last
    // pixel, hence the added one: a last row with top 40 and height 20 has bottom 59 and its line
    // at 60. In an empty table the line stays at 0.
    if (m_dropTarget.row < m_model->rowCount())
        y = rectOfRow(m_dropTarget.row).top();
    else if (m_model->rowCount() > 0)
        y = rectOfRow(m_model->rowCount() - 1).bottom() + 1;
    indicator.line = QLine(0, y, viewport()->width() - 1, y);
    return indicator;
}

} // namespace platform
