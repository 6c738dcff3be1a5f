/*
 * Offers left double-clicks and context-menu requests to the shared image resizer first, and
 * passes an event on to the base text view only when the resizer declines it, by returning false
 * or a null menu.
 */
#include "app/textview/ZRTTextView.h"

#include "framework/text/JXTextImageResizer.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

void ZRTTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton
        && JXTextImageResizer::sharedInstance().handleDoubleClickOnImageInTextView_event(*this, event->position(), 2)) {
        event->accept();
        return;
    }
    JXBaseTextView::mouseDoubleClickEvent(event);
}

void ZRTTextView::contextMenuEvent(QContextMenuEvent* event)
{
    if (std::unique_ptr<QMenu> menu
        = JXTextImageResizer::sharedInstance().imageMenuForTextView_event(*this, QPointF(event->pos()))) {
        menu->exec(event->globalPos());
        event->accept();
        return;
    }
    JXBaseTextView::contextMenuEvent(event);
}
