/*
 * Fits a string into a rectangle by measuring it in its own font and scaling that font by the
 * tighter of the width and height ratios. Drawing tries this one-line size first; when it falls
 * below the caller's minimum, a second search starts again at the maximum size and wraps the text
 * at the rectangle's width. Measuring and painting both go through JXStringMetrics, so the sizes
 * tested are the sizes drawn.
 */
#include "framework/foundation/drawing/JXStringHeightUtilities.h"

#include "framework/foundation/drawing/JXStringMetrics.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextLayoutFonts.h"

#include <cmath>

namespace JXStringHeightUtilities {

namespace stringfitting {

// Nearest whole number, halves away from zero.
double nearest(double value)
{
    return std::round(value);
}

} // namespace stringfitting

platform::Attributes drawingAttributesToFitSize_fromAttributes_maxFontSize(
    const QString& text, QSizeF size, const platform::Attributes& attributes, double maxFontSize)
{
    platform::Attributes fitted = attributes;
    const QFont font = JXStringMetrics::fontAttribute(attributes);
    const QSizeF measured = JXStringMetrics::singleLineSize(text, font);
    // A side that measures zero sets no limit, so an empty string is scaled by its line height
    // alone. Text of 200 by 20 in a box of 100 by 40 gives min(0.5, 2) = 0.5, and a 13 point font
    // becomes floor(6.5) = 6 points.
    const double scale = std::min(measured.width() > 0 ? size.width() / measured.width() : HUGE_VAL,
        measured.height() > 0 ? size.height() / measured.height() : HUGE_VAL);
    // Single precision and rounded down, as the platform computes it.
    double points = std::floor(float(platform::TextLayoutFonts::pointSize(font)) * float(scale));
    points = std::min(std::max(points, 1.0), maxFontSize);
    fitted.insert(platform::FontAttributeName, platform::FontManager::convertFontToSize(font, points));
    return fitted;
}

void drawToFitRect_withAttributes_maxFontSize_minFontSize(QPainter& painter, const QString& text, const QRectF& rect,
    const platform::Attributes& attributes, double maxFontSize, double minFontSize)
{
    using stringfitting::nearest;
    const platform::Attributes fitted
        = drawingAttributesToFitSize_fromAttributes_maxFontSize(text, rect.size(), attributes, maxFontSize);
    const QFont font = JXStringMetrics::fontAttribute(fitted);
    const QColor color = JXStringMetrics::colorAttribute(fitted);
    if (platform::TextLayoutFonts::pointSize(font) >= minFontSize) {
        const QSizeF line = JXStringMetrics::singleLineSize(text, font);
        JXStringMetrics::drawSingleLine(painter, text, font, color,
            QPointF(rect.x() + nearest((rect.width() - line.width()) / 2),
                rect.y() + nearest((rect.height() - line.height()) / 2)));
        return;
    }
    // Wrapped: from the maximum size down, a point at a time, until the wrapped text fits.
    double points = maxFontSize;
    QFont wrapFont = platform::FontManager::convertFontToSize(font, points);
    QSizeF box = JXStringMetrics::wrappedSize(text, wrapFont, rect.width());
    // The width is tested as well as the height because wrapping breaks only between words: one
    // long word can stay wider than rect until the font is small enough.
    while (points > 0 && (box.width() > rect.width() || box.height() > rect.height())) {
        points -= 1;
        // Leaves before a font of zero or negative size is asked for; the test after the loop then
        // draws nothing.
        if (points <= 0)
            break;
        wrapFont = platform::FontManager::convertFontToSize(font, points);
        box = JXStringMetrics::wrappedSize(text, wrapFont, rect.width());
    }
    if (points <= 0 || box.width() > rect.width() || box.height() > rect.height())
        return;
    const QRectF centred(rect.x() + nearest((rect.width() - box.width()) / 2),
        rect.y() + nearest((rect.height() - box.height()) / 2), box.width(), box.height());
    JXStringMetrics::drawWrapped(painter, text, wrapFont, color, centred);
}

} // namespace JXStringHeightUtilities
