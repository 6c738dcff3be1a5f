/*
 * Paints the fill and then the border over it, from two colours whose setters request a repaint.
 * The border colour is read from the palette once, in the constructor, so later palette changes
 * leave it alone.
 */
#include "framework/controls/JXRoundedRectView.h"

#include <QPainter>
#include <QPainterPath>

JXRoundedRectView::JXRoundedRectView(QWidget* parent)
    : QWidget(parent)
    , m_borderColor(palette().color(QPalette::Mid))
{
}

void JXRoundedRectView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void JXRoundedRectView::setBorderColor(const QColor& color)
{
    m_borderColor = color;
    update();
}

void JXRoundedRectView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath fill;
    fill.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(fill, m_backgroundColor);
    QPainterPath border;
    // A 1-wide pen is centred on its path, so the path is moved in by half: the left edge at 0.5
    // covers 0 to 1 and is not cut off.
    border.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.strokePath(border, QPen(m_borderColor, 1));
}
