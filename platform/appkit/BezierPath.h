#pragma once

#include "platform/PlatformExport.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

// A path with the stroke it is drawn with, as the platform's bezier paths carry it: line width, cap and
// join style. The fill rule is the path's own (non-zero winding unless set otherwise). Coordinates are the
// painter's; whether y grows up or down is the caller's.
struct PLM_PLATFORM_EXPORT BezierPath {
    QPainterPath path;
    double lineWidth = 1.0;
    Qt::PenCapStyle lineCapStyle = Qt::FlatCap;
    Qt::PenJoinStyle lineJoinStyle = Qt::MiterJoin;

    BezierPath() { path.setFillRule(Qt::WindingFill); }
    explicit BezierPath(const QPainterPath& painterPath)
        : path(painterPath)
    {
    }

    QPen pen(const QColor& color) const;
    void fill(QPainter& painter, const QBrush& brush) const;
    void stroke(QPainter& painter, const QColor& color) const;
    // Restricts the painter's clip to the inside of the path.
    void addClip(QPainter& painter) const;
    QRectF bounds() const { return path.boundingRect(); }
};

} // namespace platform
