/*
 * Builds each button glyph as a vector path fitted to a rectangle and paints it with a given
 * painter or into a new transparent image. imageWithSize() goes through drawInRect(), which goes
 * through pathInRect(), so both ways of drawing share one set of shapes.
 */
#include "framework/media/JXMediaGlyphs.h"

#include <QColor>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

namespace JXMediaGlyphs {

namespace glyphs {

double rounded(double value)
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The constant is the largest
    // double below 0.5; adding 0.5 itself would carry 0.49999999999999994 up to 1.
    return std::trunc(value + std::copysign(0.49999999999999994, value));
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

} // namespace glyphs

using namespace glyphs;

QPainterPath pathInRect(Glyph glyph, const QRectF& rect)
{
    const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const double midX = x + w / 2, midY = y + h / 2;
    QPainterPath path;
    switch (glyph) {
    case Glyph::Play:
        return polygon({{x, y}, {x + w, midY}, {x, y + h}});
    case Glyph::Pause: {
        const double bar = rounded(w * 0.75 * 0.5);
        path.addRect(x, y, bar, h);
        path.addRect(x + w - bar, y, bar, h);
        return path;
    }
    case Glyph::Rewind:
        return polygon({{x, midY}, {midX, y}, {midX, midY}, {x + w, y}, {x + w, y + h}, {midX, midY}, {midX, y + h}});
    case Glyph::FastForward:
        return polygon({{x, y}, {x, y + h}, {midX, midY}, {midX, y + h}, {x + w, midY}, {midX, y}, {midX, midY}});
    case Glyph::StepBack: {
        // At a width of 16, t is 8 and b is 2: the triangle runs from x + 2 to x + 10 and the bar
        // from x + 12 to x + 14.
        const double t = rounded(w * 0.5), b = rounded(t * 0.25);
        path = polygon({{x + b, midY}, {x + b + t, y}, {x + b + t, y + h}});
        path.addRect(x + t + 2 * b, y, b, h);
        return path;
    }
    case Glyph::StepForward: {
        const double t = rounded(w * 0.5), b = rounded(t * 0.25), r = x + w;
        path = polygon({{r - b, midY}, {r - b - t, y}, {r - b - t, y + h}});
        path.addRect(r - 3 * b - t, y, b, h);
        return path;
    }
    }
    return path;
}

void drawInRect(QPainter& painter, Glyph glyph, const QRectF& rect)
{
    QPainterPath path = pathInRect(glyph, rect);
    path.setFillRule(Qt::WindingFill);
    painter.fillPath(path, QColor::fromRgbF(1, 1, 1, 0.9f));
}

QImage imageWithSize(Glyph glyph, const QSize& size, qreal devicePixelRatio)
{
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    // The ratio is set before the painter starts, so the glyph is drawn in logical units: a side
    // of 20 at ratio 2 covers 40 pixels.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawInRect(painter, glyph, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace JXMediaGlyphs
