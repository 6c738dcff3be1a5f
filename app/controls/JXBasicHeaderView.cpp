/*
 * Paints a header bar's background with a line along its top and bottom edges; a dark view gets
 * the lines alone.
 */
#include "JXBasicHeaderView.h"

#include "PLMControlColors.h"

#include "platform/appkit/SystemColors.h"

#include <QPaintEvent>
#include <QPainter>

JXBasicHeaderView::JXBasicHeaderView(QWidget* parent)
    : QWidget(parent)
{
}

void JXBasicHeaderView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QColor lines = platform::quaternaryLabelColor(palette());
    if (PLMControlColors::viewIsDark(this)) {
        painter.fillRect(QRectF(0, height() - 1, width(), 1), lines);
        painter.fillRect(QRectF(0, 0, width(), 1), lines);
        return;
    }
    // The line colour fills everything first, and the near-white then covers all but the outermost
    // row at each edge.
    painter.fillRect(event->rect(), lines);
    painter.fillRect(QRectF(rect()).adjusted(0, 1, 0, -1).intersected(event->rect()), PLMControlColors::white(0.98));
}
