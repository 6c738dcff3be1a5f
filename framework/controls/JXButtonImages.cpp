/*
 * Turns small vector drawings into icons that render on demand. A builder resolves default
 * rectangles and thicknesses, then captures its paths or rectangles by value in a closure;
 * drawnIcon hands that to a DrawnIconEngine, whose paintIn scales, centres, clips and, unless the
 * image is flipped, turns the y axis before running it. The pop-up and pull-down arrows are
 * stroked at paint time by the public draw functions, which also work on a caller's own painter.
 * TintedIconEngine wraps a finished icon and recolours its pixmap on request.
 */
#include "framework/controls/JXButtonImages.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/drawing/JXBezierPathAdditions.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>
#include <cmath>
#include <functional>
#include <utility>

namespace JXButtonImages {

namespace buttonimages {

using Drawing = std::function<void(QPainter&)>;

// Draws its glyph anew for every size and device-pixel ratio asked; the drawing works in the image's
// points, y-up unless the image is flipped.
class DrawnIconEngine : public QIconEngine {
public:
    DrawnIconEngine(QSizeF size, bool flipped, Drawing drawing)
        : m_size(size)
        , m_flipped(flipped)
        , m_drawing(std::move(drawing))
    {
    }

    // Mode and state are ignored here and in scaledPixmap, so a disabled button gets the same
    // glyph as an enabled one.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        paintIn(*painter, QRectF(rect));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const QSize natural = m_size.toSize();
        if (natural.width() <= size.width() && natural.height() <= size.height())
            return natural;
        // A 15 x 13 image asked for at 10 x 10 reports 10 x 8.
        return natural.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        // size is in device pixels: the glyph at its own size, or smaller to fit; never enlarged, as with
        // any pixmap icon.
        QSize pixels = (m_size * scale).toSize();
        // A 15 x 13 image at scale 2 wants 30 x 26 pixels; with only 20 x 20 offered it shrinks to
        // 20 x 17.
        if (pixels.width() > size.width() || pixels.height() > size.height())
            pixels = pixels.scaled(size, Qt::KeepAspectRatio);
        // Rounding can bring a side to 0, and a QImage without pixels cannot be painted on.
        pixels = pixels.expandedTo(QSize(1, 1));
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared before the glyph is blended in.
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the image is moved into the pixmap. The
            // rectangle is in raw pixels, as the ratio is set only afterwards.
            QPainter painter(&image);
            paintIn(painter, QRectF(QPointF(), QSizeF(pixels)));
        }
        QPixmap result = QPixmap::fromImage(std::move(image));
        result.setDevicePixelRatio(scale);
        return result;
    }

    QIconEngine* clone() const override { return new DrawnIconEngine(m_size, m_flipped, m_drawing); }
    QString key() const override { return QStringLiteral("JXDrawnButtonImage"); }

private:
    void paintIn(QPainter& painter, const QRectF& rect) const
    {
        if (m_size.isEmpty() || rect.isEmpty())
            return;
        // The smaller ratio keeps the proportions and the slack is split evenly: 15 x 13 points in
        // a 30 x 30 rectangle scale by 2 to 30 x 26 and start 2 down.
        const double scale = std::min(rect.width() / m_size.width(), rect.height() / m_size.height());
        const QSizeF drawn = m_size * scale;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(
            rect.x() + (rect.width() - drawn.width()) / 2, rect.y() + (rect.height() - drawn.height()) / 2);
        painter.scale(scale, scale);
        // Cuts off strokes that spill over the image edge; intersecting keeps a clip the caller's
        // painter already has.
        painter.setClipRect(QRectF(QPointF(), m_size), Qt::IntersectClip);
        // Moves the origin to the bottom edge and mirrors y: in a 13-point-high image y = 0 lands
        // 13 down and y = 13 at the top.
        if (!m_flipped) {
            painter.translate(0, m_size.height());
            painter.scale(1, -1);
        }
        m_drawing(painter);
        painter.restore();
    }

    QSizeF m_size;
    bool m_flipped;
    Drawing m_drawing;
};

// Another icon's drawing, every pixel in one colour at its own coverage.
class TintedIconEngine : public QIconEngine {
public:
    TintedIconEngine(QIcon icon, QColor color)
        : m_icon(std::move(icon))
        , m_color(std::move(color))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // A 16-point rectangle on a device of ratio 2 requests 32 pixels, which keeps the tinted
        // glyph sharp.
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // QIcon::pixmap takes points and multiplies by the ratio itself, so the device-pixel size
        // is divided first: 32 at ratio 2 is asked for as 16.
        QImage image = m_icon.pixmap(size / scale, scale, mode, state)
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            QPainter painter(&image);
            // SourceIn scales the colour by the alpha already there: a half-covered edge pixel
            // gets half the colour, a transparent one stays transparent, and a translucent tint
            // thins the glyph further.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), m_color);
        }
        QPixmap result = QPixmap::fromImage(std::move(image));
        result.setDevicePixelRatio(scale);
        return result;
    }

    QIconEngine* clone() const override { return new TintedIconEngine(m_icon, m_color); }

private:
    QIcon m_icon;
    QColor m_color;
};

QIcon drawnIcon(QSizeF size, bool flipped, Drawing drawing)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new DrawnIconEngine(size, flipped, std::move(drawing)));
}

QRectF orSquare(QRectF rect, QSizeF size)
{
    // isNull looks only at width and height, so a zero-size rectangle gets the default even if its
    // origin is set. A 12 x 16 image yields the square 0, 0, 12, 12.
    return rect.isNull() ? QRectF(0, 0, size.width(), size.width()) : rect;
}

QRectF orWhole(QRectF rect, QSizeF size)
{
    return rect.isNull() ? QRectF(QPointF(), size) : rect;
}

// A bar about a centre, turned by the angle (degrees, counter-clockwise in y-up coordinates).
QPainterPath turned(const QPainterPath& path, QPointF centre, double degrees)
{
    // QTransform applies the latest call first: the path is shifted until the centre sits at the
    // origin, rotated, then shifted back.
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(degrees);
    transform.translate(-centre.x(), -centre.y());
    return transform.map(path);
}

QIcon strokedChevron(QSizeF size, JXBezierPathAdditions::BezierPath path, const QColor& color)
{
    // The path moves into the closure because the icon paints after this call has returned.
    return drawnIcon(size, false, [path = std::move(path), color](QPainter& painter) { path.stroke(painter, color); });
}

QIcon filledPath(QSizeF size, bool flipped, QPainterPath path, const QColor& color)
{
    return drawnIcon(
        size, flipped, [path = std::move(path), color](QPainter& painter) { painter.fillPath(path, color); });
}

// The clip trims what the 1.3-wide line pushes beyond the rectangle. Save and restore confine it
// to this chevron, so a second one can follow with a different clip.
void strokeClippedChevron(QPainter& painter, QRectF clip, QPointF a, QPointF apex, QPointF b, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(clip, Qt::IntersectClip);
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(apex);
    path.lineTo(b);
    painter.strokePath(path, QPen(color, 1.3, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.restore();
}

struct ArrowRects {
    QRectF top;
    QRectF bottom;
};

// The rectangles are y-up with a 1-point margin at the left and bottom. Large shares the Regular
// pair.
ArrowRects popUpArrowRects(JXControlSize controlSize)
{
    switch (controlSize) {
    case JXControlSize::Small:
        return {QRectF(1, 7, 7, 4), QRectF(1, 1, 7, 4)};
    case JXControlSize::Mini:
        return {QRectF(1, 7, 5, 3), QRectF(1, 1, 5, 3)};
    case JXControlSize::Regular:
    case JXControlSize::Large:
        break;
    }
    return {QRectF(1, 8, 7, 4), QRectF(1, 1, 7, 4)};
}

} // namespace buttonimages

using namespace buttonimages;

QIcon closeButtonImageWithSize_circleColor_xColor(QSizeF size, const QColor& circleColor, const QColor& xColor)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    QPainterPath disc;
    // Only the width counts: 16 points give a radius of 6.64, while the height merely moves the
    // centre.
    const double radius = 0.415 * size.width();
    disc.addEllipse(centre, radius, radius);
    QPainterPath cross;
    cross.addRect(QRectF(-4.5, -0.75, 9, 1.5));
    cross.addRect(QRectF(-0.75, -4.5, 1.5, 9));
    // The bars overlap in the middle; under the default odd-even rule that square would stay
    // empty.
    cross.setFillRule(Qt::WindingFill);
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(45);
    cross = transform.map(cross);
    return drawnIcon(size, false, [disc, cross, circleColor, xColor](QPainter& painter) {
        painter.fillPath(disc, circleColor);
        painter.fillPath(cross, xColor);
    });
}

QIcon closeOrDeleteXButtonImageWithSize_xRect_lineWidth_color(
    QSizeF size, QRectF xRect, double lineWidth, const QColor& color)
{
    const QRectF r = orWhole(xRect, size);
    // A 10 x 10 rectangle with line width 2 gives floor(14.14) - 2 = 12. Taking off the line width
    // leaves room for the bars' square corners, which once turned reach 4.95 points from the
    // centre, just inside the 5 available.
    const double length = std::floor(std::hypot(r.width(), r.height())) - lineWidth;
    const QPointF c = r.center();
    QPainterPath bars;
    bars.setFillRule(Qt::WindingFill);
    bars.addRect(QRectF(c.x() - lineWidth / 2, c.y() - length / 2, lineWidth, length));
    bars.addRect(QRectF(c.x() - length / 2, c.y() - lineWidth / 2, length, lineWidth));
    // The angle is 45 degrees whatever the proportions, so in an oblong rectangle the arms do not
    // point at its corners.
    return filledPath(size, false, turned(bars, c, 45), color);
}

QIcon goLeftButtonImageWithSize_triangleRect_color_lineWidth(
    QSizeF size, QRectF triangleRect, const QColor& color, double lineWidth)
{
    // The line width goes into the path builder, so the later stroke needs only the colour; the
    // three functions below differ just in the builder they call.
    return strokedChevron(size,
        JXBezierPathAdditions::bezierPathWithLeftPointingChevronInRect_lineWidth(
            orSquare(triangleRect, size), lineWidth),
        color);
}

QIcon goRightButtonImageWithSize_triangleRect_color_lineWidth(
    QSizeF size, QRectF triangleRect, const QColor& color, double lineWidth)
{
    return strokedChevron(size,
        JXBezierPathAdditions::bezierPathWithRightPointingChevronInRect_lineWidth(
            orSquare(triangleRect, size), lineWidth),
        color);
}

QIcon goUpButtonImageWithSize_triangleRect_color_lineWidth(
    QSizeF size, QRectF triangleRect, const QColor& color, double lineWidth)
{
    return strokedChevron(size,
        JXBezierPathAdditions::bezierPathWithUpPointingChevronInRect_lineWidth(orSquare(triangleRect, size), lineWidth),
        color);
}

QIcon goDownButtonImageWithSize_triangleRect_color_lineWidth(
    QSizeF size, QRectF triangleRect, const QColor& color, double lineWidth)
{
    return strokedChevron(size,
        JXBezierPathAdditions::bezierPathWithDownPointingChevronInRect_lineWidth(
            orSquare(triangleRect, size), lineWidth),
        color);
}

QIcon openDisclosureTriangleImageWithSize_triangleRect_color_flipped(
    QSizeF size, QRectF triangleRect, const QColor& color, bool flipped)
{
    // In a flipped image the up-pointing triangle of the rectangle is the one that points down on screen.
    const QRectF r = orSquare(triangleRect, size);
    // This choice belongs together with the flag passed to filledPath, which stops the engine from
    // mirroring y; changing one alone would turn the triangle upwards.
    const JXBezierPathAdditions::BezierPath path = flipped
        ? JXBezierPathAdditions::bezierPathWithUpPointingTriangleInRect(r)
        : JXBezierPathAdditions::bezierPathWithDownPointingTriangleInRect(r);
    return filledPath(size, flipped, path.path, color);
}

QIcon closedDisclosureTriangleImageWithSize_triangleRect_color(QSizeF size, QRectF triangleRect, const QColor& color)
{
    return filledPath(size, false,
        JXBezierPathAdditions::bezierPathWithRightPointingTriangleInRect(orSquare(triangleRect, size)).path, color);
}

QIcon magnifyingGlassWithSize_glassRect_circleWidth_lineThickness_color(
    QSizeF size, QRectF glassRect, double circleWidth, double lineThickness, const QColor& color)
{
    const QRectF g = orWhole(glassRect, size);
    // Both defaults come from the image width, not from glassRect: at 16 points the diameter is
    // round(12.8) = 13 and the thickness ceil(2) = 2.
    const double diameter = circleWidth == 0 ? std::round(0.8 * size.width()) : circleWidth;
    const double thickness = lineThickness == 0 ? std::ceil(0.125 * size.width()) : lineThickness;
    // With y growing upwards, height less diameter (16 - 13 = 3) puts the ring against the top.
    const QRectF ring(g.x(), g.y() + g.height() - diameter, diameter, diameter);
    const QRectF hole = ring.adjusted(thickness, thickness, -thickness, -thickness);
    const QPointF centre = g.center();
    // Half the diagonal less half the thickness: 11.31 - 1 = 10.31 for a 16 x 16 rectangle.
    const double handleLength = std::hypot(g.width(), g.height()) / 2 - thickness / 2;
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    shape.addRect(QRectF(centre.x(), g.y() + (g.height() - thickness) / 2, handleLength, thickness));
    // Turned before the ellipse is added, so only the handle moves; -45 degrees is clockwise in
    // y-up coordinates and swings it from right to bottom right.
    shape = turned(shape, centre, -45);
    shape.addEllipse(ring);
    return drawnIcon(size, false, [size, shape, hole, color](QPainter& painter) {
        // The hole stays empty: the handle is cut where it would cross it.
        QPainterPath clip;
        clip.setFillRule(Qt::OddEvenFill);
        // The rectangle reaches one image size beyond the image on all sides. Points in the hole
        // lie in both subpaths, which odd-even counts as outside the clip.
        clip.addRect(QRectF(QPointF(-size.width(), -size.height()), size * 3));
        clip.addEllipse(hole);
        painter.save();
        painter.setClipPath(clip, Qt::IntersectClip);
        painter.fillPath(shape, color);
        painter.restore();
    });
}

QIcon deleteImageWithSize_deleteRect_lineThickness_color(
    QSizeF size, QRectF deleteRect, double lineThickness, const QColor& color)
{
    const QRectF r = orWhole(deleteRect, size);
    // A 15-point-high rectangle gives a bar 3 thick that starts 6 above its lower edge.
    const double thickness = lineThickness == 0 ? std::round(r.height() / 5) : lineThickness;
    QPainterPath bar;
    bar.addRect(QRectF(r.x(), r.y() + (r.height() - thickness) / 2, r.width(), thickness));
    return filledPath(size, false, bar, color);
}

QIcon menuColorSquareIconForColor_strokeColor(const QColor& color, const QColor& strokeColor)
{
    return drawnIcon(QSizeF(15, 13), false, [color, strokeColor](QPainter& painter) {
        const QRectF square(1, 0, 13, 13);
        if (strokeColor.isValid()) {
            // The full square is painted first and the 11 x 11 inner one over it; what stays
            // uncovered is the frame.
            painter.fillRect(square, JXColorAdditions::blendedColor(color, 0.2, strokeColor));
            painter.fillRect(square.adjusted(1, 1, -1, -1), color);
        } else {
            painter.fillRect(square, color);
        }
    });
}

QSizeF popUpArrowsSizeForControlSize(JXControlSize controlSize)
{
    const ArrowRects rects = popUpArrowRects(controlSize);
    // The union starts at 1, 1, so adding 2 gives the right and top the same margin: Regular
    // unites to 7 x 11 and becomes 9 x 13, Small 9 x 12, Mini 7 x 11.
    return (rects.top | rects.bottom).size() + QSizeF(2, 2);
}

QIcon popUpArrowsForControlSize(JXControlSize controlSize)
{
    return popUpArrowsForControlSize_color(controlSize, QColor());
}

QIcon popUpArrowsForControlSize_color(JXControlSize controlSize, const QColor& color)
{
    const ArrowRects rects = popUpArrowRects(controlSize);
    const QColor pen = color.isValid() ? color : QColor(0, 0, 0, 191);
    return drawnIcon(popUpArrowsSizeForControlSize(controlSize), false, [rects, pen](QPainter& painter) {
        drawPopUpArrowsInTopRect_bottomRect_color(painter, rects.top, rects.bottom, pen);
    });
}

QIcon pullDownArrowImageWithColor(const QColor& color)
{
    const QColor pen = color.isValid() ? color : QColor(0, 0, 0, 191);
    return drawnIcon(QSizeF(7, 5), false, [pen](QPainter& painter) {
        // Not flipped, because the engine has already turned y upwards; the ends lie at y = 4.5
        // and the apex at y = 1.
        drawPullDownArrowInRect_color_flipped(painter, QRectF(0.5, 0.5, 6, 4), pen, false);
    });
}

QIcon tintedIcon(const QIcon& icon, const QColor& color)
{
    // With nothing to tint, or no valid colour to tint with, the icon comes back unchanged.
    if (icon.isNull() || !color.isValid())
        return icon;
    return QIcon(new TintedIconEngine(icon, color));
}

void drawPopUpArrowsInTopRect_bottomRect_color(QPainter& painter, QRectF a, QRectF b, const QColor& color)
{
    // QRectF::top is the smallest y, here the lower edge. For the Regular rectangle 1, 8, 7, 4 the
    // line runs from (1, 8) over (4.5, 11.5) to (8, 8).
    strokeClippedChevron(painter, a, QPointF(a.left(), a.top()),
        QPointF(a.x() + a.width() / 2, a.y() + a.height() - 0.5), QPointF(a.right(), a.top()), color);
    strokeClippedChevron(painter, b, QPointF(b.left(), b.y() + b.height()), QPointF(b.x() + b.width() / 2, b.y() + 0.5),
        QPointF(b.right(), b.y() + b.height()), color);
}

void drawPopUpArrowsInRect_color(QPainter& painter, QRectF r, const QColor& color)
{
    // A height of 11 gives arrows of 4, at 0 to 4 and 7 to 11, with 3 points between them.
    const double arrow = std::round(r.height() / 2.75);
    drawPopUpArrowsInTopRect_bottomRect_color(painter, QRectF(r.x(), r.y() + r.height() - arrow, r.width(), arrow),
        QRectF(r.x(), r.y(), r.width(), arrow), color);
}

void drawPullDownArrowInRect_color_flipped(QPainter& painter, QRectF r, const QColor& color, bool flipped)
{
    if (flipped)
        strokeClippedChevron(painter, r, QPointF(r.x(), r.y()),
            QPointF(r.x() + r.width() / 2, r.y() + r.height() - 0.5), QPointF(r.x() + r.width(), r.y()), color);
    else
        strokeClippedChevron(painter, r, QPointF(r.x(), r.y() + r.height()),
            QPointF(r.x() + r.width() / 2, r.y() + 0.5), QPointF(r.x() + r.width(), r.y() + r.height()), color);
}

} // namespace JXButtonImages
