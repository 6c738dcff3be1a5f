/*
 * Builds paths from rectangles and lines, fills them with gradients and clips around them.
 * Triangles and chevrons go through polygon, which works with y growing upwards; their flipped
 * variants pick the opposite shape so that the direction is right on screen. Rounded corners and
 * arrow heads compute their own points, and the gradient fills share one helper that spans the
 * path's bounds. The builders return new paths and keep no state, whereas addInverseClip changes
 * the painter it is given.
 */
#include "framework/foundation/drawing/JXBezierPathAdditions.h"

#include <QDebug>
#include <QLinearGradient>
#include <QPaintDevice>
#include <cmath>

namespace JXBezierPathAdditions {

namespace bezierpaths {

// Joins the points in the order given. Closing adds the last edge and a proper join at the first
// point; an open path keeps two loose ends, which take the line caps.
BezierPath polygon(std::initializer_list<QPointF> points, bool closed)
{
    BezierPath result;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            result.path.moveTo(point);
        else
            result.path.lineTo(point);
        first = false;
    }
    if (closed)
        result.path.closeSubpath();
    return result;
}

BezierPath chevron(std::initializer_list<QPointF> points, double lineWidth, bool roundAlways)
{
    BezierPath result = polygon(points, false);
    result.lineWidth = lineWidth;
    // Thin lines keep the path's default cap and join unless roundAlways is set: at width 1.0 with
    // roundAlways false nothing changes, at 1.5 both become round.
    if (roundAlways || lineWidth > 1.0) {
        result.lineCapStyle = Qt::RoundCap;
        result.lineJoinStyle = Qt::RoundJoin;
    }
    return result;
}

// A quarter arc of the path's coordinates (counter-clockwise with y up) around centre, from one angle to
// another; QPainterPath measures its angles with y down, hence the negated angles.
void appendArc(QPainterPath& path, QPointF centre, double radius, double startAngle, double endAngle, bool first)
{
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    if (first)
        path.arcMoveTo(box, -startAngle);
    // arcTo first draws a straight line from the current point to the start of the arc, which is
    // how the sides between rounded corners arise. The first arc needs arcMoveTo, or a line would
    // run in from the path's origin.
    path.arcTo(box, -startAngle, -(endAngle - startAngle));
}

// The gradient line follows the bounds, not the outline, so a narrow part of the shape shows only
// the colours at its position. The coordinate left at 0 has no effect, because colour varies along
// the other axis only.
void fillWithGradient(const BezierPath& path, QPainter& painter, const QGradientStops& stops, bool horizontal)
{
    const QRectF bounds = path.bounds();
    QLinearGradient gradient = horizontal ? QLinearGradient(bounds.left(), 0, bounds.right(), 0)
                                          : QLinearGradient(0, bounds.top(), 0, bounds.bottom());
    gradient.setStops(stops);
    path.fill(painter, gradient);
}

} // namespace bezierpaths

using bezierpaths::chevron;
using bezierpaths::polygon;

BezierPath bezierPathWithRoundedRect_inCorners_cornerRadius_flipped(
    const QRectF& rect, unsigned corners, double radius, bool flipped)
{
    // Limited to half the shorter side so that neighbouring arcs cannot overlap: a 100 by 20
    // rectangle with radius 30 gets 10. A radius of zero or less leaves every corner square
    // through the r > 0 test below.
    const double r = std::min(radius, std::min(rect.width(), rect.height()) / 2);
    const QRectF inner = rect.adjusted(r, r, -r, -r);
    // The corners in the order the path visits them, with the mask bit that names each on screen.
    const unsigned bits[4] = {flipped ? 1u : 4u, flipped ? 2u : 8u, flipped ? 8u : 2u, flipped ? 4u : 1u};
    const QPointF points[4]
        = {rect.topLeft(), QPointF(rect.right(), rect.top()), rect.bottomRight(), QPointF(rect.left(), rect.bottom())};
    const QPointF centres[4] = {inner.topLeft(), QPointF(inner.right(), inner.top()), inner.bottomRight(),
        QPointF(inner.left(), inner.bottom())};
    BezierPath result;
    // Starts at the corner with the smallest x and y and goes along the smallest y first. Corner 0
    // sweeps from 180 to 270 degrees, from the left side to the smallest-y side, and each later
    // corner is turned 90 degrees further.
    for (int i = 0; i < 4; ++i) {
        if ((corners & bits[i]) && r > 0) {
            bezierpaths::appendArc(result.path, centres[i], r, 180 + 90 * i, 270 + 90 * i, i == 0);
        } else if (i == 0) {
            result.path.moveTo(points[i]);
        } else {
            result.path.lineTo(points[i]);
        }
    }
    result.path.closeSubpath();
    return result;
}

BezierPath bezierPathWithRoundedRect_cornerRadius(const QRectF& rect, double radius)
{
    BezierPath result;
    result.path.addRoundedRect(rect, radius, radius);
    return result;
}

// For the rectangle (0, 0, 10, 20) the tip is (0, 10) and the base runs from (10, 20) to (10, 0).
BezierPath bezierPathWithLeftPointingTriangleInRect(const QRectF& r)
{
    return polygon(
        {{r.x(), r.y() + r.height() / 2}, {r.x() + r.width(), r.y() + r.height()}, {r.x() + r.width(), r.y()}}, true);
}

BezierPath bezierPathWithRightPointingTriangleInRect(const QRectF& r)
{
    return polygon({{r.x(), r.y() + r.height()}, {r.x() + r.width(), r.y() + r.height() / 2}, {r.x(), r.y()}}, true);
}

// The tip lies at the largest y, so with y growing downwards this shape is seen pointing down.
BezierPath bezierPathWithUpPointingTriangleInRect(const QRectF& r)
{
    return polygon({{r.x(), r.y()}, {r.x() + r.width() / 2, r.y() + r.height()}, {r.x() + r.width(), r.y()}}, true);
}

BezierPath bezierPathWithDownPointingTriangleInRect(const QRectF& r)
{
    return polygon(
        {{r.x(), r.y() + r.height()}, {r.x() + r.width() / 2, r.y()}, {r.x() + r.width(), r.y() + r.height()}}, true);
}

BezierPath bezierPathWithUpPointingTriangleInRect_flipped(const QRectF& rect, bool flipped)
{
    return flipped ? bezierPathWithDownPointingTriangleInRect(rect) : bezierPathWithUpPointingTriangleInRect(rect);
}

BezierPath bezierPathWithDownPointingTriangleInRect_flipped(const QRectF& rect, bool flipped)
{
    return flipped ? bezierPathWithUpPointingTriangleInRect(rect) : bezierPathWithDownPointingTriangleInRect(rect);
}

BezierPath bezierPathWithLeftPointingChevronInRect_lineWidth(const QRectF& r, double lineWidth)
{
    return chevron(
        {{r.x() + r.width(), r.y() + r.height()}, {r.x(), r.y() + r.height() / 2}, {r.x() + r.width(), r.y()}},
        lineWidth, true);
}

BezierPath bezierPathWithRightPointingChevronInRect_lineWidth(const QRectF& r, double lineWidth)
{
    return chevron(
        {{r.x(), r.y() + r.height()}, {r.x() + r.width(), r.y() + r.height() / 2}, {r.x(), r.y()}}, lineWidth, true);
}

BezierPath bezierPathWithUpPointingChevronInRect_lineWidth(const QRectF& r, double lineWidth)
{
    return chevron(
        {{r.x(), r.y()}, {r.x() + r.width() / 2, r.y() + r.height()}, {r.x() + r.width(), r.y()}}, lineWidth, true);
}

// Passes roundAlways as false, unlike the other three directions, so a line of 1.0 or thinner
// keeps the default ends.
BezierPath bezierPathWithDownPointingChevronInRect_lineWidth(const QRectF& r, double lineWidth)
{
    return chevron(
        {{r.x(), r.y() + r.height()}, {r.x() + r.width() / 2, r.y()}, {r.x() + r.width(), r.y() + r.height()}},
        lineWidth, false);
}

// Swapping shapes also swaps their rounding rule: when flipped, a chevron of width 1.0 comes from
// the down variant and is not rounded.
BezierPath bezierPathWithUpPointingChevronInRect_flipped_lineWidth(const QRectF& rect, bool flipped, double lineWidth)
{
    return flipped ? bezierPathWithDownPointingChevronInRect_lineWidth(rect, lineWidth)
                   : bezierPathWithUpPointingChevronInRect_lineWidth(rect, lineWidth);
}

BezierPath bezierPathWithDownPointingChevronInRect_flipped_lineWidth(const QRectF& rect, bool flipped, double lineWidth)
{
    return flipped ? bezierPathWithUpPointingChevronInRect_lineWidth(rect, lineWidth)
                   : bezierPathWithDownPointingChevronInRect_lineWidth(rect, lineWidth);
}

QList<BezierPath> bezierPathArrowHeadsForLineWithStartPoint_endPoint_startArrowStyle_endArrowStyle_width_length(
    QPointF start, QPointF end, unsigned startStyle, unsigned endStyle, double width, double length)
{
    if (startStyle == JXArrowNone && endStyle == JXArrowNone)
        return {};
    const double x0 = start.x(), y0 = start.y(), x1 = end.x(), y1 = end.y();
    const double w = std::trunc(width);
    // The slope with its sign reversed, since the x difference is taken backwards. The added 0.1
    // keeps the divisor from being zero when both ends share the same x; coinciding ends give m =
    // 0 and are treated as a horizontal line.
    double m = (y1 - y0) / ((x0 - x1) + 0.1);
    if (m > 350)
        m = -350;
    else if (m < -350)
        m = 350;
    // The offsets from tip to base share length + w between the axes, so their sum is fixed rather
    // than the distance. With width 2 and length 10, a horizontal line gets dx = 12, while a slope
    // near 45 degrees gets about 6 and 6, a head some 8.5 long.
    double dx = (length + w) / (1 + std::abs(m));
    double dy = m * dx;
    // NaN fails both slope comparisons above and so reaches this test, which also catches NaN in
    // the y values because they feed m.
    if (std::isnan(dx) || std::isnan(dy) || std::isnan(x0) || std::isnan(x1)) {
        qWarning("** Error calculating arrows.");
        return {};
    }
    if (x1 < x0) {
        dx = -dx;
        dy = -dy;
    }
    // Chosen so that the base corners, offset by (h * m, h) at right angles to the line, lie w + 4
    // apart. For a horizontal line of width 2, h is 3 and the corners are 6 apart.
    const double h = std::sqrt((w + 4) * (w + 4) / ((m * m + 1) * 4));

    auto head = [&](QPointF tip, QPointF base, unsigned style, bool isEnd) {
        const QPointF a(base.x() + h * m, base.y() + h);
        const QPointF b(base.x() - h * m, base.y() - h);
        const QPointF notch((tip.x() + base.x()) / 2, (tip.y() + base.y()) / 2);
        // The end head runs B then A, the start head A then B, so both wind the same way on screen.
        const QPointF first = isEnd ? b : a;
        const QPointF second = isEnd ? a : b;
        BezierPath path;
        path.path.moveTo(tip);
        // The open style retraces each stroke back to the tip, so it encloses no area and shows
        // only when stroked. The notched style pulls the middle of the base halfway towards the
        // tip: base x 88 and tip x 100 put the notch at 94.
        switch (style) {
        case JXArrowClosed:
            path.path.lineTo(first);
            path.path.lineTo(second);
            path.path.lineTo(tip);
            break;
        case JXArrowOpen:
            path.path.lineTo(first);
            path.path.lineTo(tip);
            path.path.lineTo(second);
            path.path.lineTo(tip);
            break;
        case JXArrowNotched:
            path.path.lineTo(first);
            path.path.lineTo(notch);
            path.path.lineTo(second);
            path.path.lineTo(tip);
            break;
        default:
            break;
        }
        return path;
    };
    // One entry per style other than none, so a single entry may belong to either end.
    QList<BezierPath> heads;
    if (endStyle != JXArrowNone)
        heads.append(head(end, QPointF(x1 - dx, y1 + dy), endStyle, true));
    if (startStyle != JXArrowNone)
        heads.append(head(start, QPointF(x0 + dx, y0 - dy), startStyle, false));
    return heads;
}

void linearGradientFillWithStartColor_endColor(
    const BezierPath& path, QPainter& painter, const QColor& start, const QColor& end)
{
    bezierpaths::fillWithGradient(path, painter, {{0.0, start}, {1.0, end}}, false);
}

void horizontalLinearGradientFillWithStartColor_endColor(
    const BezierPath& path, QPainter& painter, const QColor& start, const QColor& end)
{
    bezierpaths::fillWithGradient(path, painter, {{0.0, start}, {1.0, end}}, true);
}

void bilinearGradientFillWithOuterColor_innerColor(
    const BezierPath& path, QPainter& painter, const QColor& outer, const QColor& inner)
{
    bezierpaths::fillWithGradient(path, painter, {{0.0, outer}, {0.5, inner}, {1.0, outer}}, false);
}

void horizontalBilinearGradientFillWithOuterColor_innerColor(
    const BezierPath& path, QPainter& painter, const QColor& outer, const QColor& inner)
{
    bezierpaths::fillWithGradient(path, painter, {{0.0, outer}, {0.5, inner}, {1.0, outer}}, true);
}

void addInverseClip(const BezierPath& path, QPainter& painter)
{
    QRectF area;
    if (painter.hasClipping()) {
        area = painter.clipBoundingRect();
    } else if (const QPaintDevice* device = painter.device()) {
        // The device's size is mapped back through the painter's transform because the clip path
        // is given in the painter's own coordinates.
        area = painter.transform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
    }
    QPainterPath outside;
    outside.addRect(area);
    outside.addPath(path.path);
    // Points inside both the rectangle and the path are enclosed twice and drop out under the
    // odd-even rule. Where a path overlaps itself the count is odd again, and that area stays
    // drawable.
    outside.setFillRule(Qt::OddEvenFill);
    // Intersecting keeps the former clip in force, so repeated calls add up. The clip remains on
    // the painter until the caller restores it.
    painter.setClipPath(outside, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

} // namespace JXBezierPathAdditions

// Checks the four edges in turn, each time working from the original line through q, so a second
// move stays on that line. With the rectangle (0, 0, 10, 10), q (5, 5) and p (25, 15), the bottom
// edge gives (15, 10) and the right edge then gives (10, 7.5). While q is inside, an edge is
// crossed only if the matching difference is not zero, so the divisions hold.
QPointF JXIntersectionPoint(QPointF p, QPointF q, const QRectF& r)
{
    double x = p.x();
    double y = p.y();
    const double dx = p.x() - q.x();
    const double dy = p.y() - q.y();
    if (x < r.left()) {
        y = q.y() + (r.left() - q.x()) / dx * dy;
        x = r.left();
    }
    if (y > r.bottom()) {
        x = q.x() + (r.bottom() - q.y()) / dy * dx;
        y = r.bottom();
    }
    if (x > r.right()) {
        y = q.y() + (r.right() - q.x()) / dx * dy;
        x = r.right();
    }
    if (y < r.top()) {
        x = q.x() + (r.top() - q.y()) / dy * dx;
        y = r.top();
    }
    return QPointF(x, y);
}
