/*
 * Paints two backgrounds that look up their view's darkness at each paint, so no colour is stored.
 */
#include "PLMFilteringHeaderView.h"

#include "PLMControlColors.h"

#include "platform/appkit/SystemColors.h"

#include <QPaintEvent>
#include <QPainter>

PLMFilteringHeaderView::PLMFilteringHeaderView(QWidget* parent)
    : QWidget(parent)
{
}

void PLMFilteringHeaderView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), PLMControlColors::white(PLMControlColors::viewIsDark(this) ? 0.12 : 0.98));
    // Painted after the fill, which would otherwise cover it; at height 30 the line takes y 29 to
    // 30.
    painter.fillRect(QRectF(0, height() - 1, width(), 1), platform::quaternaryLabelColor(palette()));
}

PLMLightGrayBackgroundView::PLMLightGrayBackgroundView(QWidget* parent)
    : QWidget(parent)
{
}

void PLMLightGrayBackgroundView::paintEvent(QPaintEvent* event)
{
    if (PLMControlColors::viewIsDark(this))
        return;
    QPainter painter(this);
    painter.fillRect(event->rect(), PLMControlColors::white(0.98));
}
