/*
 * Fills the dirty part of the widget with translucent white, so some of what lies behind shows
 * through.
 */
#include "JXWhiteDividerView.h"

#include <QPaintEvent>
#include <QPainter>

JXWhiteDividerView::JXWhiteDividerView(QWidget* parent)
    : QWidget(parent)
{
}

JXWhiteDividerView::~JXWhiteDividerView() = default;

void JXWhiteDividerView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect().intersected(rect()), QColor::fromRgbF(1, 1, 1, 0.85f));
}
