/*
 * Measures and paints strings with Qt, converting the font to its layout form before each use so
 * that a measured box matches what is painted. Wrapped measuring and wrapped drawing share one set
 * of flags for the same reason. Callers pass the unconverted font, and the painter's state is
 * restored after each draw.
 */
#include "framework/foundation/drawing/JXStringMetrics.h"

#include "platform/appkit/ImageRep.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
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
    // A negative leading counts as zero, so a line is never lower than its ascent plus descent.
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
    // The height of 1e6 is there to set no practical limit, so only the width makes lines break. A
    // word wider than width makes the box wider too, which is how a caller sees that the text does
    // not fit.
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), WrapFlags, text).size();
}

QRectF inkRect(const QString& text, const QFont& font)
{
    const QFont layout = layoutFont(font);
    QPainterPath outline;
    outline.addText(QPointF(0, 0), layout, text);
    const QRectF vector = outline.boundingRect();
    // Text of spaces has an empty outline as well; it goes on to the painted canvas, where no
    // visible pixel is found, and ends as an empty rectangle.
    if (!vector.isEmpty())
        return vector;
    // Glyphs without outlines (colour emoji): paint them and find their pixels, at four pixels a point.
    const QFontMetricsF metrics(layout);
    const double scale = 4;
    const double margin = metrics.height();
    // One line height is left free on each side, and the baseline sits halfway down three line
    // heights, so ink that reaches beyond the advance or the line still lands on the canvas.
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
    const QRect inked = platform::visiblePixelBounds(canvas);
    if (inked.isEmpty())
        return {};
    // Undoes the scale and then the offset of the baseline origin. With a margin of 16, ink
    // starting at pixel (80, 40) begins at 80 / 4 - 16 = 4 and 40 / 4 - 24 = -14: right of the
    // origin and above the baseline.
    return QRectF(
        inked.x() / scale - margin, inked.y() / scale - 1.5 * margin, inked.width() / scale, inked.height() / scale);
}

QFont fontAttribute(const platform::Attributes& attributes)
{
    const QVariant value = attributes.value(platform::FontAttributeName);
    // The stored type must be exactly QFont, since value<QFont>() would quietly answer a default
    // font for an unrelated type.
    if (value.metaType() == QMetaType::fromType<QFont>())
        return value.value<QFont>();
    return platform::FontManager::userFont();
}

QColor colorAttribute(const platform::Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ForegroundColorAttributeName);
    return value.metaType() == QMetaType::fromType<QColor>() ? value.value<QColor>() : QColor(Qt::black);
}

void drawSingleLine(QPainter& painter, const QString& text, const QFont& font, const QColor& color, QPointF topLeft)
{
    const QFont layout = layoutFont(font);
    // The baseline lies one ascent below the top of the line. The unconverted font is handed on
    // because drawAtBaseline converts it itself.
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
