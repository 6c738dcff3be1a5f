/*
 * Keeps a list of QVariant objects and reorders it when rows are dragged within its table.
 * writeRows stores the dragged row numbers under the internal type; validateDrop and acceptDrop
 * read them back and either treat the drag as a reordering or turn to the delegate. An accepted
 * reordering runs begin, one move for each row in ascending order, then end, the same steps that
 * callers may drive in code. Changes to the objects are reported through the model's signals, and
 * insertions, removals and moves also go through the table when there is one.
 */
#include "framework/controls/JXDNDArrayController.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/NotificationCenter.h"

#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <algorithm>

namespace {

const QString illegalMove = QStringLiteral("JXDNDArrayController: illegal move.");

} // namespace

JXDNDArrayControllerDraggingDelegate::~JXDNDArrayControllerDraggingDelegate() = default;

bool JXDNDArrayControllerDraggingDelegate::arrayController_writeDataToPasteboardItem_row(
    JXDNDArrayController&, QMimeData&, int)
{
    return false;
}

std::optional<quint64>
JXDNDArrayControllerDraggingDelegate::arrayController_validateDrop_proposedRow_proposedDropOperation(
    JXDNDArrayController&, const platform::DraggingInfo&, int, platform::TableViewDropOperation)
{
    return std::nullopt;
}

std::optional<bool> JXDNDArrayControllerDraggingDelegate::arrayController_acceptDrop_row_dropOperation(
    JXDNDArrayController&, const platform::DraggingInfo&, int, platform::TableViewDropOperation)
{
    return std::nullopt;
}

bool JXDNDArrayControllerDraggingDelegate::arrayController_draggingSource_sharesContentWithTableView(
    JXDNDArrayController&, const QObject*, const platform::TableView&)
{
    return false;
}

JXDNDArrayController::JXDNDArrayController(QObject* parent)
    : QAbstractListModel(parent)
{
}

JXDNDArrayController::~JXDNDArrayController()
{
    // The table may outlive the controller, so it must not keep this as its data source. After
    // attachTableView the source may be another object, which is left in place.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (m_tableView && m_tableView->dataSource() == this)
        m_tableView->setDataSource(nullptr);
}

// --- Content ------------------------------------------------------------------------------------------------------

void JXDNDArrayController::setContent(const QVariantList& objects)
{
    beginResetModel();
    m_objects = objects;
    m_selection = {};
    endResetModel();
    if (m_tableView)
        m_tableView->reloadData();
}

platform::IndexSet JXDNDArrayController::selectionIndexes() const
{
    // With a table, its selection is the one that counts; m_selection answers only while there is
    // none.
    return m_tableView ? m_tableView->selectedRowIndexes() : m_selection;
}

void JXDNDArrayController::setSelectionIndexes(const platform::IndexSet& indexes)
{
    m_selection = indexes;
    if (m_tableView)
        m_tableView->selectRowIndexes(indexes);
}

qsizetype JXDNDArrayController::selectionIndex() const
{
    const platform::IndexSet selected = selectionIndexes();
    return selected.isEmpty() ? -1 : *selected.begin();
}

void JXDNDArrayController::insertObjectAtArrangedObjectIndex(const QVariant& object, qsizetype index)
{
    // Clamping makes index 9 in a list of three append at 3. The function handed to the table
    // captures local variables by reference, so it must run before this call returns.
    index = std::clamp<qsizetype>(index, 0, m_objects.size());
    const auto insert = [&] {
        beginInsertRows({}, int(index), int(index));
        m_objects.insert(index, object);
        endInsertRows();
    };
    if (m_tableView)
        m_tableView->insertRowAtIndex(int(index), insert);
    else
        insert();
}

void JXDNDArrayController::removeObjectAtArrangedObjectIndex(qsizetype index)
{
    if (index < 0 || index >= m_objects.size())
        return;
    const auto remove = [&] {
        beginRemoveRows({}, int(index), int(index));
        m_objects.removeAt(index);
        endRemoveRows();
    };
    if (m_tableView)
        m_tableView->removeRowAtIndex(int(index), remove);
    else
        remove();
}

void JXDNDArrayController::replaceObjectAtArrangedObjectIndex(qsizetype index, const QVariant& object)
{
    if (index < 0 || index >= m_objects.size())
        return;
    m_objects[index] = object;
    Q_EMIT dataChanged(this->index(int(index)), this->index(int(index)));
}

void JXDNDArrayController::addObject(const QVariant& object)
{
    insertObjectAtArrangedObjectIndex(object, m_objects.size());
    setSelectionIndexes({m_objects.size() - 1});
    platform::NotificationCenter::defaultCenter().post(
        JXDNDArrayControllerDidAddObjectNotification, this, {{QStringLiteral("Object"), object}});
}

void JXDNDArrayController::addObjectAndEdit(const QVariant& object)
{
    insertObjectAtArrangedObjectIndex(object, m_objects.size());
    setSelectionIndexes({m_objects.size() - 1});
    if (m_tableView)
        m_tableView->editColumn(m_columnToEditOnInsert, int(selectionIndex()));
    platform::NotificationCenter::defaultCenter().post(
        JXDNDArrayControllerDidAddObjectNotification, this, {{QStringLiteral("Object"), object}});
}

void JXDNDArrayController::remove()
{
    // Going from the highest index down keeps the remaining ones valid: with 1 and 3 selected,
    // removing 3 first leaves 1 where it was.
    const QList<qsizetype> selected = selectionIndexes().toList();
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        removeObjectAtArrangedObjectIndex(*it);
    platform::NotificationCenter::defaultCenter().post(JXDNDArrayControllerDidRemoveObjectNotification, this);
}

// --- Settings -----------------------------------------------------------------------------------------------------

void JXDNDArrayController::setTableView(platform::TableView* tableView)
{
    if (m_tableView && m_tableView->dataSource() == this)
        m_tableView->setDataSource(nullptr);
    m_tableView = tableView;
    if (m_tableView) {
        m_tableView->setDataSource(this);
        m_tableView->reloadData();
        // Either an internal type or a delegate is enough to turn dragging on. The delegate is
        // looked at here, so it counts only if set before the table.
        m_tableView->setDragEnabled(!m_internalDragType.isEmpty() || m_delegate);
        installDragPixmapMaker();
    }
}

void JXDNDArrayController::attachTableView(platform::TableView* tableView)
{
    m_tableView = tableView;
    if (m_tableView)
        installDragPixmapMaker();
}

void JXDNDArrayController::installDragPixmapMaker()
{
    // The table may call this function after the controller is gone. The guarded pointer is then
    // null, and the null pixmap leaves the row's own picture in use.
    const QPointer<JXDNDArrayController> self(this);
    m_tableView->setDragPixmapMaker([self](const platform::IndexSet& rows, QPoint press, QPoint* hotSpot) {
        return self ? self->dragPixmapForRows_pressPoint(rows, press, hotSpot) : QPixmap();
    });
}

QPixmap JXDNDArrayController::dragPixmapForRows_pressPoint(
    const platform::IndexSet& rows, QPoint press, QPoint* hotSpot) const
{
    platform::TableView* table = m_tableView;
    if (!table || !table->model() || m_draggingColumn < 0 || rows.isEmpty())
        return {};
    QHeaderView* header = table->header();
    const int columns = table->model()->columnCount();
    if (columns < 2 || m_draggingColumn >= columns || header->isSectionHidden(m_draggingColumn))
        return {};
    // A press on the dragging column itself, or beside all columns, keeps the row's own picture.
    const int underMouse = header->logicalIndexAt(press.x());
    if (underMouse < 0 || underMouse == m_draggingColumn)
        return {};
    // The dragging column's cells, each at its row's height in the drag, as the rows lie in the table.
    QList<std::pair<QRect, QPixmap>> cells;
    for (const qsizetype row : rows) {
        const QRect cell = table->frameOfCellAtColumn_row(m_draggingColumn, int(row));
        if (cell.isEmpty() || !cell.intersects(table->viewport()->rect()))
            continue;
        cells.append({cell, table->viewport()->grab(cell)});
    }
    if (cells.isEmpty())
        return {};
    // The rows come in ascending order, so the first and last cells give the extent. For cells 20
    // high with tops at 20 and 60 the height is 79 - 20 + 1 = 60; the second is drawn at 40 and
    // the gap stays transparent.
    const int top = cells.first().first.top();
    const int bottom = cells.last().first.bottom();
    const int width = header->sectionSize(m_draggingColumn);
    const qreal ratio = cells.first().second.devicePixelRatio();
    // The pixmap is sized in device pixels but painted in logical ones, so its ratio must be set
    // before the painter opens.
    QPixmap picture(QSize(width, bottom - top + 1) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        for (const auto& [cell, image] : cells)
            painter.drawPixmap(QPoint(0, cell.top() - top), image);
    }
    // Under the mouse, where the press was in its own column's cell (within the dragging column's width).
    if (hotSpot) {
        // A press 70 into its column, with a dragging column 50 wide, is clamped to 49 and so
        // stays on the picture.
        const int intoColumn = press.x() - header->sectionViewportPosition(underMouse);
        *hotSpot = QPoint(std::clamp(intoColumn, 0, width - 1), press.y() - top);
    }
    return picture;
}

void JXDNDArrayController::setInternalDragType(const QString& type)
{
    if (type == m_internalDragType)
        return;
    m_internalDragType = type;
    // The table takes every drop to its data source, which tells reorderings from other drops: there is no
    // list of registered types to keep.
    if (m_tableView)
        m_tableView->setDragEnabled(!m_internalDragType.isEmpty() || m_delegate);
}

// --- The move protocol --------------------------------------------------------------------------------------------

void JXDNDArrayController::raiseIllegalMove(const QString& reason) const
{
    throw platform::Exception(illegalMove, reason);
}

void JXDNDArrayController::beginMoveToRow(int row)
{
    if (m_moving)
        raiseIllegalMove(QStringLiteral("-beginMoveToRow: was called but a previous move had not been properly ended "
                                        "by calling -endMoveAndSelect:."));
    m_movedIndexes = {};
    // m_dropIndex keeps the row as counted before the moves, which the end needs for the final
    // position; m_insertionIndex advances as each object lands.
    m_dropIndex = row;
    m_insertionIndex = row;
    m_moving = true;
}

void JXDNDArrayController::moveObject(qsizetype from, qsizetype to)
{
    if (from == to || from < 0 || from >= m_objects.size() || to < 0 || to >= m_objects.size())
        return;
    // A move from 1 to 2 gives the model destination 3, and one from 4 to 3 gives it 3;
    // QList::move takes the final index both times.
    const auto move = [&] {
        // The model's destination counts rows before the move.
        beginMoveRows({}, int(from), int(from), {}, int(to > from ? to + 1 : to));
        m_objects.move(from, to);
        endMoveRows();
    };
    if (m_tableView)
        m_tableView->moveRowAtIndex_toIndex(int(from), int(to), move);
    else
        move();
}

// Turns an index from before the move into the object's present one and moves the object to the
// insertion point. Take A B C D E, drop row 3 and rows 1 and 4: B goes from 1 to 2 and the
// insertion point ends at 3 again, then E goes from 4 to 3, giving A C B E D. Ascending calls keep
// the objects in their old relative order.
void JXDNDArrayController::moveArrangedObjectAtOriginalIndex(qsizetype index)
{
    if (!m_moving)
        raiseIllegalMove(QStringLiteral(
            "-moveArrangedObjectAtOriginalIndex: was called without a previous call to -beginMoveToRow:."));
    qsizetype now = 0;
    if (m_insertionIndex <= index) {
        now = index + std::count_if(m_movedIndexes.begin(), m_movedIndexes.end(), [index](qsizetype moved) {
            return moved >= index;
        });
    } else {
        // An object above the insertion point has slid up by one for each earlier object taken
        // from above it. Taking it out pulls the insertion point up too, which the increment at
        // the end makes good.
        now = index - rowsAboveRow_inIndexSet(index, m_movedIndexes);
        --m_insertionIndex;
    }
    m_movedIndexes.add(index);
    moveObject(now, m_insertionIndex);
    ++m_insertionIndex;
}

void JXDNDArrayController::endMoveAndSelect(bool select)
{
    endMoveAndSelect_notify(select, false);
}

void JXDNDArrayController::endMoveAndSelect_notify(bool select, bool notify)
{
    if (!m_moving)
        raiseIllegalMove(QStringLiteral("-endMoveAndSelect: was called without a previous call to -beginMoveToRow:."));
    // The moved rows that lay above the drop row no longer count: drop row 3 with rows 1 and 4
    // gives 3 - 1 = 2, so 2 and 3 get selected.
    const qsizetype newFirst = m_dropIndex - rowsAboveRow_inIndexSet(m_dropIndex, m_movedIndexes);
    const qsizetype count = m_movedIndexes.count();
    // The state is cleared before selecting and posting, so that code called from there can begin
    // a move of its own; the copy keeps the old indexes for the notification.
    const platform::IndexSet moved = m_movedIndexes;
    m_movedIndexes = {};
    m_dropIndex = -1;
    m_insertionIndex = -1;
    m_moving = false;
    if (select)
        setSelectionIndexes(platform::IndexSet::range(newFirst, count));
    if (notify)
        platform::NotificationCenter::defaultCenter().post(JXDNDArrayControllerDragDidEndNotification, this,
            {{QStringLiteral("OldIndexes"), QVariant::fromValue(moved)},
                {QStringLiteral("NewFirstIndex"), qlonglong(newFirst)}});
}

// Works from the highest index down, with a removal and an insertion for each object and without
// the begin and end protocol. Take A B C D E, rows 1 and 4 and insertion 3: E goes to 3, then B,
// from above, goes to 2, giving A C B E D.
void JXDNDArrayController::moveObjectsInArrangedObjectsFromIndexes_toIndex(
    const platform::IndexSet& indexes, qsizetype insertion)
{
    qsizetype above = 0;
    const QList<qsizetype> list = indexes.toList();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        qsizetype index = *it;
        if (index >= insertion) {
            // Each object already brought up to the insertion point pushes those after it down by
            // one: with 3 and 4 moved to 1, the second is found at 3 + 1 = 4.
            index += above;
            ++above;
        } else {
            --insertion;
        }
        if (index < 0 || index >= m_objects.size())
            continue;
        const QVariant object = m_objects.at(index);
        removeObjectAtArrangedObjectIndex(index);
        insertObjectAtArrangedObjectIndex(object, insertion);
    }
}

platform::IndexSet JXDNDArrayController::indexSetFromRows(const QVariantList& rows)
{
    platform::IndexSet set;
    for (const QVariant& row : rows)
        set.add(row.toLongLong());
    return set;
}

QVariantList JXDNDArrayController::rowsFromIndexSet(const platform::IndexSet& indexes)
{
    QVariantList rows;
    for (qsizetype index : indexes)
        rows.append(qlonglong(index));
    return rows;
}

qsizetype JXDNDArrayController::rowsAboveRow_inIndexSet(qsizetype row, const platform::IndexSet& indexes)
{
    return std::count_if(indexes.begin(), indexes.end(), [row](qsizetype index) { return index < row; });
}

// --- Drags --------------------------------------------------------------------------------------------------------

std::optional<QList<qsizetype>> JXDNDArrayController::internalRowsOfDrag(const QMimeData* data) const
{
    if (!data || m_internalDragType.isEmpty() || !data->hasFormat(m_internalDragType))
        return std::nullopt;
    QList<qsizetype> rows;
    // One bad field refuses the whole drag: "1, 4" gives rows 1 and 4, while "4,1", "1,1" or an
    // empty value gives nothing. The moves in acceptDrop rely on the ascending order.
    for (const QByteArray& field : data->data(m_internalDragType).split(',')) {
        bool ok = false;
        const qsizetype row = field.trimmed().toLongLong(&ok);
        // Rows come from outside this list's code: only ascending rows of this list, each once.
        if (!ok || row < 0 || row >= m_objects.size() || (!rows.isEmpty() && row <= rows.last()))
            return std::nullopt;
        rows.append(row);
    }
    if (rows.isEmpty())
        return std::nullopt;
    return rows;
}

bool JXDNDArrayController::writeRows(platform::TableView& view, const platform::IndexSet& rows, QMimeData& data)
{
    if (m_internalDragType.isEmpty() && !m_delegate)
        return false;
    if (m_allowsExternalDrags)
        view.setDraggingSourceOperationMask(platform::DragOperation::Copy, false);
    bool written = false;
    if (!m_internalDragType.isEmpty()) {
        QByteArrayList numbers;
        for (qsizetype row : rows)
            numbers.append(QByteArray::number(row));
        data.setData(m_internalDragType, numbers.join(','));
        written = true;
    }
    if (m_delegate) {
        // The delegate's call stands before the || so that it runs for each row, even once
        // something has been written.
        for (qsizetype row : rows)
            written = m_delegate->arrayController_writeDataToPasteboardItem_row(*this, data, int(row)) || written;
    }
    return written;
}

bool JXDNDArrayController::isInternalDrag(const platform::DraggingInfo& info) const
{
    if (m_internalDragType.isEmpty() || !info.data || !info.data->hasFormat(m_internalDragType) || !m_tableView)
        return false;
    // The internal type alone does not make a reordering, since another list may use the same type
    // name. The source must be this table or one that the delegate says shows the same content.
    return info.source == m_tableView
        || (m_delegate
            && m_delegate->arrayController_draggingSource_sharesContentWithTableView(
                const_cast<JXDNDArrayController&>(*this), info.source, *m_tableView));
}

quint64 JXDNDArrayController::validateDrop(
    platform::TableView& view, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation)
{
    // A reordering lands between rows, so the drop is set above a row, with -1 taken as 0.
    // Unreadable rows are refused here as well as in acceptDrop.
    if (isInternalDrag(info)) {
        if (!internalRowsOfDrag(info.data))
            return platform::DragOperation::None;
        view.setDropRow(std::max(0, row), platform::TableViewDropOperation::Above);
        return platform::DragOperation::Move;
    }
    if (info.source == &view)
        return platform::DragOperation::None;
    if (m_delegate) {
        if (const auto answer
            = m_delegate->arrayController_validateDrop_proposedRow_proposedDropOperation(*this, info, row, operation))
            return *answer;
    }
    view.setDropRow(std::max(0, row), platform::TableViewDropOperation::Above);
    return platform::DragOperation::Generic;
}

bool JXDNDArrayController::acceptDrop(
    platform::TableView& view, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation)
{
    if (isInternalDrag(info)) {
        const auto rows = internalRowsOfDrag(info.data);
        // A drop during a move driven in code is refused, because beginMoveToRow would raise.
        if (!rows || m_moving)
            return false;
        beginMoveToRow(std::max(0, row));
        for (qsizetype original : *rows)
            moveArrangedObjectAtOriginalIndex(original);
        // A drop asks for the did-end notification; endMoveAndSelect, for moves in code, posts
        // none.
        endMoveAndSelect_notify(true, true);
        return true;
    }
    if (info.source == &view)
        return false;
    if (m_delegate) {
        if (const auto answer = m_delegate->arrayController_acceptDrop_row_dropOperation(*this, info, row, operation))
            return *answer;
    }
    return false;
}

// --- Models -------------------------------------------------------------------------------------------------------

int JXDNDArrayController::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_objects.size());
}

QVariant JXDNDArrayController::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_objects.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_objects.at(index.row());
}

Qt::ItemFlags JXDNDArrayController::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractListModel::flags(index);
    // Item views start drags only from items with this flag, which the base class does not set.
    if (index.isValid())
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

int JXDNDArrayController::numberOfRows(platform::TableView&)
{
    return int(m_objects.size());
}

QVariant JXDNDArrayController::objectValue(platform::TableView&, const platform::TableColumn* column, int row)
{
    if (row < 0 || row >= m_objects.size())
        return {};
    const QVariant& object = m_objects.at(row);
    // For a map the column's identifier is the key, and a missing key gives an invalid QVariant.
    // Without a column the whole object is the value.
    if (column && object.typeId() == QMetaType::QVariantMap)
        return object.toMap().value(column->identifier);
    return object;
}

void JXDNDArrayController::setObjectValue(
    platform::TableView&, const QVariant& value, const platform::TableColumn* column, int row)
{
    if (row < 0 || row >= m_objects.size())
        return;
    QVariant& object = m_objects[row];
    if (column && object.typeId() == QMetaType::QVariantMap) {
        // toMap returns a copy, so the changed map has to be stored back.
        QVariantMap map = object.toMap();
        map.insert(column->identifier, value);
        object = map;
    } else {
        object = value;
    }
    Q_EMIT dataChanged(index(row), index(row));
}
