/*
 * Scrolls a document by moving the scroll bars against the pointer's travel and keeps the
 * document's cursor in step. The caller drives a drag through beginDocumentDrag, dragDocument and
 * endDocumentDrag, and m_drag holds a value only between the first and the last.
 */
#include "framework/media/DraggableScrollView.h"

#include <QEvent>
#include <QScrollBar>

DraggableScrollView::DraggableScrollView(QWidget* parent)
    : QScrollArea(parent)
{
    setAlignment(Qt::AlignCenter);
}

bool DraggableScrollView::canScroll() const
{
    const QWidget* document = widget();
    if (!document)
        return false;
    const QSize visible = viewport()->size();
    return document->width() > visible.width() || document->height() > visible.height();
}

void DraggableScrollView::tile()
{
    if (QWidget* document = widget())
        document->setCursor(m_drag ? Qt::ClosedHandCursor : (canScroll() ? Qt::OpenHandCursor : Qt::ArrowCursor));
}

void DraggableScrollView::beginDocumentDrag(const QPoint& globalPosition)
{
    // Both starting points are kept, so each move is computed from the press and no error adds up.
    m_drag = Drag {globalPosition, QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value())};
    if (canScroll())
        tile();
}

void DraggableScrollView::dragDocument(const QPoint& globalPosition)
{
    if (!m_drag)
        return;
    if (QWidget* document = widget())
        document->setCursor(Qt::ClosedHandCursor);
    // The document follows the mouse from where the press started.
    const QPoint delta = m_drag->start - globalPosition;
    // Once set, the mark stays, even if the pointer returns to where it started.
    if (std::abs(delta.x()) > 1 || std::abs(delta.y()) > 1)
        m_drag->moved = true;
    // Pressed at x 300 with the bar at 100, a pointer at 280 gives a delta of 20 and sets the bar
    // to 120. setValue keeps the result within the bar's range.
    horizontalScrollBar()->setValue(m_drag->scrollStart.x() + delta.x());
    verticalScrollBar()->setValue(m_drag->scrollStart.y() + delta.y());
}

bool DraggableScrollView::endDocumentDrag()
{
    const bool moved = m_drag && m_drag->moved;
    m_drag.reset();
    tile();
    return moved;
}

void DraggableScrollView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    tile();
}

bool DraggableScrollView::viewportEvent(QEvent* event)
{
    // The base class goes first, so tile measures the sizes after its layout.
    const bool handled = QScrollArea::viewportEvent(event);
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
        tile();
    return handled;
}
