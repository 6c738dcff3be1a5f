/*
 * Passes a context menu request on the image to its parent widget, or to the label's own handling
 * without a parent.
 */
#include "PLMBinderHeaderImageView.h"

#include <QApplication>
#include <QContextMenuEvent>

PLMBinderHeaderImageView::PLMBinderHeaderImageView(QWidget* parent)
    : QLabel(parent)
{
}

PLMBinderHeaderImageView::~PLMBinderHeaderImageView() = default;

void PLMBinderHeaderImageView::contextMenuEvent(QContextMenuEvent* event)
{
    QWidget* bar = parentWidget();
    if (!bar) {
        QLabel::contextMenuEvent(event);
        return;
    }
    QContextMenuEvent forwarded(
        event->reason(), bar->mapFromGlobal(event->globalPos()), event->globalPos(), event->modifiers());
    QApplication::sendEvent(bar, &forwarded);
    // The original event takes over the bar's answer, accepted or ignored.
    event->setAccepted(forwarded.isAccepted());
}
