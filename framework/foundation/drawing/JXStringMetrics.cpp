#include "framework/foundation/drawing/JXStringMetrics.h"

#include "platform/text/TextLayoutFonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <cmath>

namespace JXStringMetrics {

namespace {

QFont layoutFont(const QFont& font)
{
    return platform::TextLayoutFonts::instance().layoutFont(font);
}

double lineHeight(const QFontMetricsF& metrics)
{
    return metrics.ascent() + metrics.descent() + std::max(0.0, metrics.leading());
}

constexpr int WrapFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

} // namespace

QSizeF singleLineSize(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(layoutFont(font));
    return QSizeF(metrics.horizontalAdvance(text), lineHeight(metrics));
}

QSizeF wrappedSize(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF metrics(layoutFont(font));
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), WrapFlags, text).size();
}

QRectF inkRect(const QString& text, const QFont& font)
{
    const QFont layout = layoutFont(font);
    QPainterPath outline;
    outline.addText(QPointF(0, 0), layout, text);
    const QRectF vector = outline.boundingRect();
    if (!vector.isEmpty())
        return vector;
    // Glyphs without outlines (colour emoji): paint them and find their pixels, at four pixels a point.
    const QFontMetricsF metrics(layout);
    const double scale = 4;
    const double margin = metrics.height();
    const QSizeF box(metrics.horizontalAdvance(text) + 2 * margin, 3 * margin);
    QImage canvas((box * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return {};
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.scale(scale, scale);
        painter.setFont(layout);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(margin, 1.5 * margin), text);
    }
    int minX = canvas.width(), maxX = -1, minY = canvas.height(), maxY = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0)
        return {};
    return QRectF(
        minX / scale - margin, minY / scale - 1.5 * margin, (maxX - minX + 1) / scale, (maxY - minY + 1) / scale);
}

void drawSingleLine(QPainter& painter, const QString& text, const QFont& font, const QColor& color, QPointF topLeft)
{
    const QFont layout = layoutFont(font);
    drawAtBaseline(painter, text, font, color, topLeft + QPointF(0, QFontMetricsF(layout).ascent()));
}

void drawAtBaseline(QPainter& painter, const QString& text, const QFont& font, const QColor& color, QPointF baseline)
{
    painter.save();
    painter.setFont(layoutFont(font));
    painter.setPen(color.isValid() ? color : QColor(Qt::black));
    painter.drawText(baseline, text);
    painter.restore();
}

void drawWrapped(QPainter& painter, const QString& text, const QFont& font, const QColor& color, const QRectF& rect)
{
    painter.save();
    painter.setFont(layoutFont(font));
    painter.setPen(color.isValid() ? color : QColor(Qt::black));
    painter.drawText(rect, WrapFlags, text);
    painter.restore();
}

} // namespace JXStringMetrics
