/*
 * Draws a fraction as a circle with a slice, from a stored value and margin whose setters each ask
 * for a repaint. Painting takes one of two ways: a full disc from 1 upwards, otherwise an outline
 * with the slice filled into its gap.
 */
#include "framework/controls/JXPieProgressView.h"

#include "platform/appkit/SystemColors.h"

#include <QPainter>

JXPieProgressView::JXPieProgressView(QWidget* parent)
    : QWidget(parent)
{
}

void JXPieProgressView::setDoubleValue(double value)
{
    m_value = value;
    update();
}

void JXPieProgressView::setMargin(double margin)
{
    m_margin = margin;
    update();
}

QRectF JXPieProgressView::pieRect() const
{
    return QRectF(rect()).adjusted(m_margin, m_margin, -m_margin, -m_margin);
}

QPainterPath JXPieProgressView::slicePath() const
{
    const QPointF centre = QRectF(rect()).center();
    const double radius = width() / 2.0 - m_margin;
    // Starting at the centre makes arcTo add the first straight edge, and closeSubpath adds the
    // second. A value of 0.25 sweeps -90 degrees from 90 and so ends at three o'clock.
    QPainterPath slice(centre);
    // From twelve o'clock, clockwise on screen (negative sweeps turn clockwise).
    slice.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 90, -m_value * 360);
    slice.closeSubpath();
    return slice;
}

void JXPieProgressView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = platform::secondaryLabelColor(palette());
    if (m_value >= 1.0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(pieRect());
        return;
    }
    const QPainterPath slice = slicePath();
    // The outline stops where the slice lies.
    painter.save();
    // Under the odd-even rule a point in both the rectangle and the slice counts twice and falls
    // outside the clip.
    QPainterPath outside;
    outside.addRect(QRectF(rect()));
    outside.addPath(slice);
    outside.setFillRule(Qt::OddEvenFill);
    painter.setClipPath(outside);
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel in, so that the one-pixel pen stays within pieRect().
    painter.drawEllipse(pieRect().adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
    painter.fillPath(slice, color);
}
