/*
 * Lets the user reorder rows by drag and drop while a callback does the actual move. Starting a
 * drag runs through mimeData into mimeDataForRows, which encodes the sorted row numbers and
 * remembers the data object; the enter, move and drop handlers take an event only when acceptsDrag
 * recognises that same object. A drop decodes the numbers, works out the target row and calls the
 * mover, while the table itself changes no cells.
 */
#include "app/compileformateditor/PLMRowDraggingTableWidget.h"

#include <QDropEvent>
#include <QMimeData>
#include <algorithm>

PLMRowDraggingTableWidget::PLMRowDraggingTableWidget(QWidget* parent)
    : QTableWidget(parent)
{
}

PLMRowDraggingTableWidget::~PLMRowDraggingTableWidget() = default;

void PLMRowDraggingTableWidget::setRowDragging(const QString& internalDragType, RowMover mover)
{
    m_dragType = internalDragType;
    m_mover = std::move(mover);
    // Both a type and a mover are needed; a call that lacks either one switches dragging, dropping
    // and the indicator off again.
    const bool drags = !m_dragType.isEmpty() && m_mover;
    setDragEnabled(drags);
    setAcceptDrops(drags);
    viewport()->setAcceptDrops(drags);
    setDragDropMode(drags ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(drags);
    // Without overwrite mode the indicator can appear between rows, which fits a drop that inserts
    // before a row instead of replacing a cell.
    setDragDropOverwriteMode(false);
}

QByteArray PLMRowDraggingTableWidget::rowsPayload(const QList<int>& rows)
{
    QStringList numbers;
    for (int row : rows)
        numbers << QString::number(row);
    return numbers.join(QLatin1Char(',')).toLatin1();
}

QList<int> PLMRowDraggingTableWidget::rowsFromPayload(const QByteArray& payload)
{
    QList<int> rows;
    for (const QByteArray& number : payload.split(',')) {
        bool ok = false;
        const int row = number.toInt(&ok);
        // Non-numbers, negatives and repeats are skipped: "3,x,3,-1,5" gives 3 and 5. An empty
        // payload splits into one empty piece, which fails to parse, so the list stays empty.
        if (ok && row >= 0 && !rows.contains(row))
            rows << row;
    }
    return rows;
}

int PLMRowDraggingTableWidget::dropRowAt(const QPoint& viewportPoint) const
{
    const QModelIndex index = indexAt(viewportPoint);
    if (!index.isValid())
        return rowCount();
    // The lower half of a row puts the rows after it.
    const QRect rect = visualRect(index);
    // For a row covering y 20 to 39 the center is 29: a drop at 29 answers the row itself, one at
    // 30 the row after it.
    return viewportPoint.y() > rect.center().y() ? index.row() + 1 : index.row();
}

QStringList PLMRowDraggingTableWidget::mimeTypes() const
{
    return m_dragType.isEmpty() ? QStringList() : QStringList {m_dragType};
}

QMimeData* PLMRowDraggingTableWidget::mimeData(const QList<QTableWidgetItem*>& items) const
{
    QList<int> rows;
    for (const QTableWidgetItem* item : items) {
        // Items come one per cell, so a row with four selected cells arrives four times and is
        // kept once.
        if (item && !rows.contains(item->row()))
            rows << item->row();
    }
    return mimeDataForRows(rows);
}

QMimeData* PLMRowDraggingTableWidget::mimeDataForRows(QList<int> rows) const
{
    if (m_dragType.isEmpty())
        return nullptr;
    // The order of the items need not follow the rows; after sorting, rows 4, 1, 2 travel as
    // "1,2,4" and reach the mover ascending.
    std::sort(rows.begin(), rows.end());
    auto* data = new QMimeData();
    data->setData(m_dragType, rowsPayload(rows));
    // The caller takes ownership of the data. The QPointer turns null once the data is destroyed,
    // so a finished drag no longer matches in acceptsDrag.
    m_dragData = data;
    return data;
}

bool PLMRowDraggingTableWidget::acceptsDrag(const QMimeData* data, const QObject* source) const
{
    // Only the drag this table started: the very data it made, coming back from this table (or with no source
    // known, as a drag reaches the window system and returns).
    return m_mover && !m_dragType.isEmpty() && data && data == m_dragData.data() && (!source || source == this)
        && data->hasFormat(m_dragType);
}

void PLMRowDraggingTableWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (!acceptsDrag(event->mimeData(), event->source())) {
        event->ignore();
        return;
    }
    QTableWidget::dragEnterEvent(event);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void PLMRowDraggingTableWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (!acceptsDrag(event->mimeData(), event->source())) {
        event->ignore();
        return;
    }
    // The base handler looks after auto-scrolling and the indicator but may ignore the event or
    // pick another action, so the action and the acceptance are set after it.
    QTableWidget::dragMoveEvent(event);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void PLMRowDraggingTableWidget::dropEvent(QDropEvent* event)
{
    // The base dropEvent is not called, so its tidying up is done here, before the test, so that a
    // refused drop also ends the dragging state.
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    if (!acceptRowDrop(event->mimeData(), event->source(), event->position().toPoint())) {
        event->ignore();
        return;
    }
    // The rows were moved by the mover; the view removes nothing afterwards.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

bool PLMRowDraggingTableWidget::acceptRowDrop(const QMimeData* data, const QObject* source, const QPoint& viewportPoint)
{
    if (!acceptsDrag(data, source))
        return false;
    const QList<int> rows = rowsFromPayload(data->data(m_dragType));
    if (rows.isEmpty())
        return false;
    // Both the rows and the target count in the table as it stands before the move: dragging row 1
    // of 5 to the end passes {1} and 5, and the mover has to allow for the shift.
    m_mover(rows, dropRowAt(viewportPoint));
    return true;
}
