// Dragging tabs to a new place (a bar shows where the tab lands) and drops of other data onto tabs (the
// data source decides; the target tab is ringed).
#include "framework/tables/JXTabListView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <memory>

// Sets the state startDrag() reads: the pressed point, in the view's upward-growing coordinates,
// and the index of the tab to drag.
void JXTabListView::beginDraggingTabForTesting(int index, QPointF point)
{
    m_mouseDownPoint = point;
    m_mouseDownIndex = index;
    m_draggedTabIndex = index;
}

void JXTabListView::startDrag(QPointF viewPoint)
{
    const int index = m_draggedTabIndex;
    if (!m_allowsDragReordering || index < 0 || index >= numberOfTabs())
        return;
    auto data = std::make_unique<QMimeData>();
    if (m_dataSource)
        m_dataSource->tabListView_pasteboardWriterForTabAtIndex(*this, index, *data);
    // The type carries no data because draggingUpdated() only tests whether it is present,
    // together with the source, to tell a reordering from a foreign drop.
    data->setData(privateDragType(), QByteArray());

    const QImage image = dragImageForTabAtIndex(index);
    const QRectF tab = qtRectFromView(frameOfTabAtIndex(index));
    // The image is centred on the tab and follows the pointer from where it was pressed.
    const QPointF imageOrigin
        = tab.topLeft() + QPointF((tab.width() - image.width()) / 2, (tab.height() - image.height()) / 2);
    // The pressed point is kept with y growing upwards, while the image origin is in Qt's
    // coordinates, so y is flipped before subtracting. In a view 300 high, a press at y 260
    // becomes 40; with the image's top at 24, the hot spot lies 16 below it.
    const QPointF pressed(m_mouseDownPoint.x(), height() - m_mouseDownPoint.y());
    Q_UNUSED(viewPoint);

    // exec() runs its own event loop, during which the view can be destroyed. The guarded pointer
    // then turns null, and the members below must not be touched.
    QPointer<JXTabListView> self(this);
    auto* drag = new QDrag(this);
    // The drag takes ownership of the data here, which is why the unique_ptr gives it up.
    drag->setMimeData(data.release());
    drag->setPixmap(QPixmap::fromImage(image));
    drag->setHotSpot((pressed - imageOrigin).toPoint());
    drag->exec(Qt::MoveAction | Qt::CopyAction | Qt::LinkAction, Qt::MoveAction);
    if (!self)
        return;
    // The drag session has ended.
    m_draggedTabIndex = -1;
    // A drag that is cancelled or dropped elsewhere does not reach performDragOperation(), so the
    // state of the session is cleared here for those endings too.
    m_dragBarRect = QRectF();
    update();
}

// Translates a Qt event into the form the dragging methods take. The data pointer is borrowed from
// the event, so the result must not be kept beyond its handler.
platform::DraggingInfo JXTabListView::draggingInfoFor(const QDropEvent& event) const
{
    platform::DraggingInfo info;
    info.data = event.mimeData();
    info.source = event.source();
    info.sourceOperationMask = platform::DragOperation::fromQt(event.possibleActions());
    info.location = viewPointFromQt(event.position());
    info.modifierFlags = platform::Event::modifierFlagsFromQt(event.modifiers());
    return info;
}

// Forgets any earlier target before the first update, so that draggingUpdated() compares against
// -1 and not against a tab from a previous visit.
quint64 JXTabListView::draggingEntered(const platform::DraggingInfo& info)
{
    m_dragBarRect = QRectF();
    m_dropTargetIndex = -1;
    m_isDragReordering = false;
    return draggingUpdated(info);
}

quint64 JXTabListView::draggingUpdated(const platform::DraggingInfo& info)
{
    using namespace platform;
    const int count = numberOfTabs();
    // Kept before the reset because the redraw below needs the old target, both to detect a change
    // and to erase its ring.
    const int previousTarget = m_dropTargetIndex;
    m_dropTargetIndex = -1;
    // Both tests are needed: a tab dragged from another list of this kind has a different source
    // and is handled as an ordinary drop.
    m_isDragReordering = info.source == this && info.data && info.data->hasFormat(privateDragType());
    const bool answered = m_dataSource
        && (m_isDragReordering ? m_dataSource->tabListViewCanMoveTabs(*this)
                               : m_dataSource->tabListViewValidatesDrops(*this));
    if (!answered || count == 0)
        return DragOperation::None;
    const QPointF point = info.location;
    quint64 operation = DragOperation::None;
    bool upperSide = false;
    if (m_isDragReordering) {
        // A point over no tab means insertion after the last one, so this target is a gap from 0
        // to count and not necessarily a tab index.
        m_dropTargetIndex = count;
        upperSide = true;
        for (int index = 0; index < count; ++index) {
            const QRectF tab = frameOfTabAtIndex(index);
            if (!tab.contains(point))
                continue;
            // With y growing upwards, bottom() is the edge seen on top, and higher indexes lie
            // higher. For a height of 24, tab 1 spans 24 to 48: a point at 40 is in its upper half
            // and gives gap 2, one at 30 gives gap 1.
            const QRectF upper(tab.x(), tab.bottom() - m_tabHeight / 2, tab.width(), m_tabHeight / 2);
            upperSide = upper.contains(point);
            m_dropTargetIndex = upperSide ? index + 1 : index;
            break;
        }
        operation = DragOperation::Generic;
    } else {
        for (int index = 0; index < count; ++index)
            if (frameOfTabAtIndex(index).contains(point)) {
                m_dropTargetIndex = index;
                break;
            }
        if (m_dropTargetIndex >= 0)
            operation = m_dataSource->tabListView_validateDrop_onTabAtIndex(*this, info, m_dropTargetIndex);
        // A refused drop clears the target, so that paintEvent() rings no tab and
        // performDragOperation() has nothing to drop on.
        if (operation == DragOperation::None)
            m_dropTargetIndex = -1;
    }

    const QRectF visible = visibleRegion().boundingRect();
    if (m_isDragReordering) {
        // The visible area is compared as well, so the bar is placed again after scrolling even if
        // the target stayed the same.
        if (m_dropTargetIndex != previousTarget || operation != m_oldDragOperation || visible != m_oldVisibleRect) {
            if (!m_dragBarRect.isNull())
                update(qtRectFromView(m_dragBarRect.adjusted(-10, -10, 10, 10)).toAlignedRect());
            // A gap can be reached from either side. Gap 2 comes from the upper half of tab 1 or
            // the lower half of tab 2; the first uses tab 1's bottom(), the second tab 2's top(),
            // and both are 48, so the bar spans 46 to 50.
            int barTab = upperSide ? m_dropTargetIndex - 1 : m_dropTargetIndex;
            if (m_dropTargetIndex >= count)
                barTab = count - 1;
            const QRectF tab = frameOfTabAtIndex(barTab);
            const double boundary = upperSide ? tab.bottom() : tab.top();
            m_dragBarRect = QRectF(tab.x(), boundary - 2, tab.width(), 4);
            update(qtRectFromView(m_dragBarRect).toAlignedRect());
            m_oldDragOperation = operation;
            m_oldVisibleRect = visible;
        }
    } else if (m_dropTargetIndex != previousTarget || operation != m_oldDragOperation) {
        // The old ring is erased and the new one drawn with a margin of 10 around the tab.
        if (previousTarget >= 0)
            update(qtRectFromView(frameOfTabAtIndex(previousTarget).adjusted(-10, -10, 10, 10)).toAlignedRect());
        if (m_dropTargetIndex >= 0 && operation != DragOperation::None)
            update(qtRectFromView(frameOfTabAtIndex(m_dropTargetIndex).adjusted(-10, -10, 10, 10)).toAlignedRect());
        m_oldDragOperation = operation;
    }
    // The request is used up by the first update that gets this far; the early return above leaves
    // it pending.
    if (m_redisplayAfterDrag) {
        update();
        m_redisplayAfterDrag = false;
    }
    return operation;
}

// The dragged index is left alone, because the pointer may come back into the view during the same
// drag and performDragOperation() still needs it.
void JXTabListView::draggingExited()
{
    m_dropTargetIndex = -1;
    m_isDragReordering = false;
    m_dragBarRect = QRectF();
    update();
    if (m_dataSource)
        m_dataSource->draggingDidLeaveTabListView(*this);
}

// Acts on the target and the kind of drag left by the last draggingUpdated(); the position in info
// is not looked up again here.
bool JXTabListView::performDragOperation(const platform::DraggingInfo& info)
{
    bool result = false;
    if (m_isDragReordering) {
        if (m_dataSource && m_dataSource->tabListViewCanMoveTabs(*this) && m_draggedTabIndex >= 0) {
            // Taking the tab out shifts the later ones down by one. Moving tab 1 to gap 3 gives
            // new index 2, while moving tab 3 to gap 1 stays 1. Gaps 1 and 2 both leave tab 1
            // where it is, and the data source is still asked.
            const int adjusted = m_dropTargetIndex > m_draggedTabIndex ? m_dropTargetIndex - 1 : m_dropTargetIndex;
            result = m_dataSource->tabListView_shouldDragTabAtIndex_toNewIndex_adjustedIndex(
                *this, m_draggedTabIndex, m_dropTargetIndex, adjusted);
        }
    } else if (m_dataSource && m_dropTargetIndex >= 0) {
        result = m_dataSource->tabListView_acceptDrop_onTabAtIndex(*this, info, m_dropTargetIndex);
    }
    m_draggedTabIndex = -1;
    m_dropTargetIndex = -1;
    m_isDragReordering = false;
    update();
    return result;
}

void JXTabListView::dragEnterEvent(QDragEnterEvent* event)
{
    // One matching type is enough. Ignoring the enter event stops Qt from sending the moves that
    // would follow.
    bool registered = false;
    for (const QString& type : std::as_const(m_draggedTypes))
        registered = registered || event->mimeData()->hasFormat(type);
    if (!registered) {
        event->ignore();
        return;
    }
    const quint64 operation = draggingEntered(draggingInfoFor(*event));
    // Accepted whatever the first answer, so that the moves over the other tabs are asked too.
    event->accept();
    if (operation != platform::DragOperation::None)
        event->setDropAction(platform::DragOperation::toQtAction(operation));
    else
        event->setDropAction(Qt::IgnoreAction);
}

void JXTabListView::dragMoveEvent(QDragMoveEvent* event)
{
    const quint64 operation = draggingUpdated(draggingInfoFor(*event));
    // Refuses only the current position; later moves still arrive and are judged anew.
    if (operation == platform::DragOperation::None) {
        event->ignore();
        return;
    }
    event->setDropAction(platform::DragOperation::toQtAction(operation));
    event->accept();
}

void JXTabListView::dragLeaveEvent(QDragLeaveEvent*)
{
    draggingExited();
}

void JXTabListView::dropEvent(QDropEvent* event)
{
    const quint64 operation = m_oldDragOperation;
    // The bar leaves at once.
    if (!m_dragBarRect.isNull())
        repaint(qtRectFromView(m_dragBarRect.adjusted(-1, -1, 1, 1)).toAlignedRect());
    if (performDragOperation(draggingInfoFor(*event))) {
        // An accepted drop has to report some action to the drag's source, so None is replaced by
        // Generic.
        event->setDropAction(platform::DragOperation::toQtAction(
            operation == platform::DragOperation::None ? platform::DragOperation::Generic : operation));
        event->accept();
    } else {
        event->ignore();
    }
}
