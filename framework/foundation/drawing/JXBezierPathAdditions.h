#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/BezierPath.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>

// Shapes and fills of the framework's drawing: rounded rectangles with chosen corners, triangles, chevrons
// and arrow heads, gradient fills and the inverse clip. Rectangles are (x, y, width, height) in the
// painter's coordinates; "flipped" says that y grows downwards (every QWidget and QImage painter unless the
// caller turned it), so that the corners and directions named here are those seen on screen. Angles are
// degrees counter-clockwise from the x axis, in the path's coordinates.
namespace JXBezierPathAdditions {

using platform::BezierPath;

// Corners as they appear on screen.
enum JXRectCorner : unsigned {
    JXTopLeftCorner = 1,
    JXTopRightCorner = 2,
    JXBottomLeftCorner = 4,
    JXBottomRightCorner = 8,
    JXAllCorners = 15,
};

// Arrow-head styles; any other value gives a path that only moves to the tip.
enum JXArrowStyle : unsigned { JXArrowNone = 0, JXArrowClosed = 1, JXArrowOpen = 2, JXArrowNotched = 3 };

// A closed rectangle rounded (radius at most half the shorter side) only at the corners in the mask.
JX_EXPORT BezierPath bezierPathWithRoundedRect_inCorners_cornerRadius_flipped(
    const QRectF& rect, unsigned corners, double radius, bool flipped);
JX_EXPORT BezierPath bezierPathWithRoundedRect_cornerRadius(const QRectF& rect, double radius);

// Closed triangles pointing towards a side of the rectangle, in the path's coordinates (up = larger y).
JX_EXPORT BezierPath bezierPathWithLeftPointingTriangleInRect(const QRectF& rect);
JX_EXPORT BezierPath bezierPathWithRightPointingTriangleInRect(const QRectF& rect);
JX_EXPORT BezierPath bezierPathWithUpPointingTriangleInRect(const QRectF& rect);
JX_EXPORT BezierPath bezierPathWithDownPointingTriangleInRect(const QRectF& rect);
// Pointing up (down) on screen.
JX_EXPORT BezierPath bezierPathWithUpPointingTriangleInRect_flipped(const QRectF& rect, bool flipped);
JX_EXPORT BezierPath bezierPathWithDownPointingTriangleInRect_flipped(const QRectF& rect, bool flipped);

// Open chevrons carrying their line width, with round caps and joins (the down chevron only above 1.0).
JX_EXPORT BezierPath bezierPathWithLeftPointingChevronInRect_lineWidth(const QRectF& rect, double lineWidth);
JX_EXPORT BezierPath bezierPathWithRightPointingChevronInRect_lineWidth(const QRectF& rect, double lineWidth);
JX_EXPORT BezierPath bezierPathWithUpPointingChevronInRect_lineWidth(const QRectF& rect, double lineWidth);
JX_EXPORT BezierPath bezierPathWithDownPointingChevronInRect_lineWidth(const QRectF& rect, double lineWidth);
JX_EXPORT BezierPath bezierPathWithUpPointingChevronInRect_flipped_lineWidth(
    const QRectF& rect, bool flipped, double lineWidth);
JX_EXPORT BezierPath bezierPathWithDownPointingChevronInRect_flipped_lineWidth(
    const QRectF& rect, bool flipped, double lineWidth);

// The heads of a line from start to end, end head first; empty when both styles are none or the
// geometry gives no number.
JX_EXPORT QList<BezierPath>
bezierPathArrowHeadsForLineWithStartPoint_endPoint_startArrowStyle_endArrowStyle_width_length(
    QPointF start, QPointF end, unsigned startStyle, unsigned endStyle, double width, double length);

// Gradient fills over the path's bounds: at angle 90 from the smallest y to the largest, at angle 0 from
// left to right; the bilinear forms go outer, inner, outer.
JX_EXPORT void linearGradientFillWithStartColor_endColor(
    const BezierPath& path, QPainter& painter, const QColor& start, const QColor& end);
JX_EXPORT void horizontalLinearGradientFillWithStartColor_endColor(
    const BezierPath& path, QPainter& painter, const QColor& start, const QColor& end);
JX_EXPORT void bilinearGradientFillWithOuterColor_innerColor(
    const BezierPath& path, QPainter& painter, const QColor& outer, const QColor& inner);
JX_EXPORT void horizontalBilinearGradientFillWithOuterColor_innerColor(
    const BezierPath& path, QPainter& painter, const QColor& outer, const QColor& inner);
// Restricts the painter's clip to what lies outside the path (within the former clip or the device).
JX_EXPORT void addInverseClip(const BezierPath& path, QPainter& painter);

} // namespace JXBezierPathAdditions

// p moved along the line through q and p onto the edge of rect (q normally inside it); a point inside comes
// back unchanged.
JX_EXPORT QPointF JXIntersectionPoint(QPointF p, QPointF q, const QRectF& rect);
