/*
 * Paints two pictures in code and hands them out by name. imageNamed picks a drawing routine and
 * its side in points, has it paint on a transparent canvas and caches the result for the life of
 * the process. The routines work in points; the scale set on the painter beforehand turns these
 * into pixels.
 */
#include "PLMCompileSheetImages.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPair>
#include <cmath>

namespace compilesheetimages {

// A pencil leaning from the lower left to the upper right, in a 16-point square.
void drawSectionLayoutEdit(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The pencil is drawn lying flat around the origin with its tip at x = -7; the turn brings
    // that tip to about (3, 13), the lower left.
    painter.translate(8, 8);
    painter.rotate(-45);
    const QColor ink(60, 60, 60);
    painter.setPen(QPen(ink, 1));
    painter.setBrush(QColor(250, 250, 250));
    painter.drawRect(QRectF(-4, -1.75, 8, 3.5));
    painter.setBrush(ink);
    painter.drawRect(QRectF(4, -1.75, 1.5, 3.5));
    QPainterPath tip;
    tip.moveTo(-4, -1.75);
    tip.lineTo(-7, 0);
    tip.lineTo(-4, 1.75);
    tip.closeSubpath();
    painter.setBrush(QColor(250, 250, 250));
    painter.drawPath(tip);
}

// A landscape: a sun over two hills inside a frame, in a 100-point square.
void drawCoverImage(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(4, 14, 92, 72), 6, 6);
    // Without a pen the filled shapes keep their exact size instead of growing by the frame's
    // 4-point line.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(70, 36), 8, 8);
    QPainterPath hills;
    hills.moveTo(8, 82);
    hills.lineTo(36, 46);
    hills.lineTo(56, 70);
    hills.lineTo(68, 58);
    hills.lineTo(92, 82);
    hills.closeSubpath();
    painter.drawPath(hills);
}

} // namespace compilesheetimages

QImage PLMCompileSheetImages::imageNamed(const QString& name, double devicePixelRatio)
{
    static QHash<QPair<QString, int>, QImage> cache;
    // Hundredths make a whole-number key, so 1.25 is stored under 125 and tiny rounding
    // differences share one image.
    const int ratioKey = int(std::lround(devicePixelRatio * 100));
    const auto key = qMakePair(name, ratioKey);
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    double side = 0;
    void (*draw)(QPainter&) = nullptr;
    if (name == QLatin1String("SectionLayoutEdit")) {
        side = 16;
        draw = compilesheetimages::drawSectionLayoutEdit;
    } else if (name == QLatin1String("CoverImage")) {
        side = 100;
        draw = compilesheetimages::drawCoverImage;
    } else {
        // Returns before the cache is touched, so unknown names leave no entries behind.
        return {};
    }
    // Drawn at four times the size so that scaling down into larger squares stays sharp.
    const double scale = std::max(1.0, devicePixelRatio) * 4;
    // At ratio 2 the scale is 8 and a 16-point image takes 128 by 128 pixels.
    QImage image(int(std::ceil(side * scale)), int(std::ceil(side * scale)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is copied into the cache.
        QPainter painter(&image);
        painter.scale(scale, scale);
        draw(painter);
    }
    // Keeps the size in points: 128 pixels at a ratio of 8 are still 16 points.
    image.setDevicePixelRatio(scale);
    cache.insert(key, image);
    return image;
}
