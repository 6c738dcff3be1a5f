// The base text view's caret: a line or a block, kept to the text line's height where the paragraph adds line
// spacing.

#include "JXBaseTextView.h"

#include "framework/text/JXLayoutManagerAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Colors.h"

#include <QFont>
#include <QPainter>
#include <cmath>

namespace jxbasetextviewcaret {

// To whole device pixels (the platform's centerScanRect).
QRectF alignedToDevicePixels(QRectF rect, double scale)
{
    // Edges are rounded one by one, not the width: at scale 2, a left edge of 10.3 becomes 20.6,
    // then 21, then 10.5.
    const double left = std::round(rect.left() * scale) / scale;
    const double top = std::round(rect.top() * scale) / scale;
    const double right = std::round(rect.right() * scale) / scale;
    const double bottom = std::round(rect.bottom() * scale) / scale;
    // A thin rectangle may round to no width at all, so it gets at least one device pixel: 0.5 at
    // scale 2. The height may become 0 but not negative.
    return QRectF(QPointF(left, top), QPointF(std::max(right, left + 1 / scale), std::max(bottom, top)));
}

} // namespace jxbasetextviewcaret

// Without a layout manager the result is a null rectangle, which both callers take as "keep the
// given one".
QRectF JXBaseTextView::insertionPointRectAdjustedForTypingAttributesLineSpacing(QRectF rect)
{
    platform::LayoutManager* manager = layoutManager();
    if (!manager)
        return QRectF();
    return JXLayoutManagerAdditions::
        rectAdjustedForLineSpacingFromLineFragmentRect_attributes_range_origin_textContainer(
            *manager, rect, typingAttributes(), selectedRange(), textContainerOrigin(), textContainer());
}

// Shortens a line caret that the paragraph's line spacing has stretched. The given rectangle comes
// back unchanged when it is 14 or lower, when the typing font needs the height, or when the text
// line is no lower than it.
QRectF JXBaseTextView::accentColorInsertionPointFromRect(QRectF rect)
{
    if (rect.height() <= 14.0)
        return rect;
    const QVariant font = typingAttributes().value(platform::FontAttributeName);
    if (font.canConvert<QFont>() && font.value<QFont>().pointSizeF() * 1.2 > rect.height())
        return rect;
    const QRectF line = insertionPointRectAdjustedForTypingAttributesLineSpacing(rect);
    if (line.isNull() || line.height() >= rect.height())
        return rect;
    // The caret may reach beyond the text line by 0.3 of its height, less where the given
    // rectangle has less room. For a rectangle from 0 to 30 and a line from 14 to 30, pad and
    // above are 4.8 and below is 0, so the caret runs from 9 to 30.
    const double pad = 0.3 * line.height();
    const double above = line.y() - pad < rect.y() ? line.y() - rect.y() : pad;
    const double below = std::min(above, rect.bottom() - line.bottom());
    double top = std::floor(line.y() - above);
    double bottom = std::ceil(line.bottom() + below);
    // Within the given rectangle.
    top = std::max(top, rect.top());
    // Rounding outwards can pass the given rectangle by a fraction; anything drawn outside it
    // might not be erased when the caret blinks off.
    bottom = std::min(bottom, rect.bottom());
    return QRectF(rect.x(), top, rect.width(), bottom - top);
}

QRectF JXBaseTextView::insertionPointDrawingRect(QRectF rect)
{
    if (!usesBlockInsertionPoint())
        return accentColorInsertionPointFromRect(rect);
    // The block takes the height of the text line and its own width, and is aligned to device
    // pixels to get sharp edges.
    QRectF block = insertionPointRectAdjustedForTypingAttributesLineSpacing(rect);
    if (block.isNull())
        block = rect;
    block.setWidth(blockInsertionPointWidth());
    return jxbasetextviewcaret::alignedToDevicePixels(block, scaleFactor());
}

QColor JXBaseTextView::insertionPointDrawingColor(QRectF drawingRect, const QColor& color) const
{
    // Blending with a fully transparent colour lets the character under the block show through. A
    // block of 2 or less is drawn in the full colour, as a line caret is.
    if (usesBlockInsertionPoint() && drawingRect.width() > 2.0)
        return platform::blendedColor(color, 0.35, QColor(0, 0, 0, 0));
    return color;
}

void JXBaseTextView::drawInsertionPointInRect(QPainter& painter, QRectF rect, const QColor& color, bool turnedOn)
{
    // Off: nothing drawn; the invalidation (as wide as the block) has erased it.
    if (!turnedOn)
        return;
    const QRectF drawing = insertionPointDrawingRect(rect);
    painter.fillRect(drawing, insertionPointDrawingColor(drawing, color));
}

void JXBaseTextView::setNeedsDisplayInRect(QRectF rect, bool avoidAdditionalLayout)
{
    // The incoming rectangle may be as narrow as a line caret. Without widening it, the right part
    // of the block would stay on screen after the caret blinks off or moves. The extra 2 leaves
    // room for edges moved by the pixel alignment.
    if (usesBlockInsertionPoint() && blockInsertionPointWidth() > rect.width())
        rect.setWidth(blockInsertionPointWidth() + 2.0);
    platform::TextView::setNeedsDisplayInRect(rect, avoidAdditionalLayout);
}
