/*
 * Hands the path to QPainter for filling, stroking and clipping; the stroke's pen is built from
 * the current fields on each call.
 */
#include "platform/appkit/BezierPath.h"

namespace platform {

QPen BezierPath::pen(const QColor& color) const
{
    QPen pen(color, lineWidth);
    pen.setCapStyle(lineCapStyle);
    pen.setJoinStyle(lineJoinStyle);
    return pen;
}

void BezierPath::fill(QPainter& painter, const QBrush& brush) const
{
    painter.fillPath(path, brush);
}

void BezierPath::stroke(QPainter& painter, const QColor& color) const
{
    painter.strokePath(path, pen(color));
}

void BezierPath::addClip(QPainter& painter) const
{
    // An existing clip is narrowed; without one the path becomes the clip.
    painter.setClipPath(path, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

} // namespace platform
