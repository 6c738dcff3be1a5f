/*
 * Fills the whole view first and then draws the frame over its edge.
 */
#include "JXLabelView.h"

#include <QPaintEvent>
#include <QPainter>

JXLabelView::JXLabelView(QWidget* parent)
    : QWidget(parent)
{
}

JXLabelView::~JXLabelView() = default;

void JXLabelView::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void JXLabelView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    // The palette's shadow stands for the window frame colour.
    painter.setPen(QPen(palette().color(QPalette::Shadow), 1));
    // The pen adds a pixel each way: a 20 by 10 view passes 19 by 9, keeping the right and bottom
    // lines inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
