#include "JXLayoutManagerAdditions.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <algorithm>
#include <cmath>

bool JXLayoutManagerAdditions::
    jxDrawDottedUnderlineForGlyphRange_underlineType_baselineOffset_lineFragmentRect_lineFragmentGlyphRange_containerOrigin_overrideTextColor(
        platform::LayoutManager&, QPainter&, platform::Range, int, double, QRectF, platform::Range, QPointF,
        const QColor&)
{
    return false;
}

QRectF JXLayoutManagerAdditions::rectAdjustedForLineSpacingFromLineFragmentRect_attributes_range_origin_textContainer(
    platform::LayoutManager& layoutManager, QRectF lineFragmentRect, const platform::Attributes& attributes,
    platform::Range characterRange, QPointF origin, platform::TextContainer* textContainer)
{
    const QRectF& given = lineFragmentRect;
    const QVariant styleValue = attributes.value(platform::ParagraphStyleAttributeName);
    if (given.height() <= 12 || !styleValue.canConvert<platform::ParagraphStyle>())
        return given;
    const platform::ParagraphStyle style = styleValue.value<platform::ParagraphStyle>();
    const double spacing = style.lineSpacing();
    // A multiple of 0 means 1.
    const double multiple = style.lineHeightMultiple() == 0 ? 1.0 : style.lineHeightMultiple();
    if (spacing <= 0 && (style.maximumLineHeight() > 0 || multiple == 1.0))
        return given;
    const platform::TextStorage* storage = layoutManager.textStorage();
    const qsizetype length = storage ? storage->length() : 0;
    const platform::Range glyphs = layoutManager.glyphRangeForCharacterRange(characterRange);
    platform::TextContainer* container = textContainer;
    if (!container && length > 0)
        container = layoutManager.textContainerForGlyphAtIndex(std::min(glyphs.location, length - 1));
    if (!container)
        return given;
    QRectF enclosing;
    layoutManager.enumerateEnclosingRectsForGlyphRange(
        glyphs, platform::Range::notFound(), *container, [&](QRectF rect, bool& stop) {
            enclosing = rect;
            stop = true;
        });
    if (enclosing.height() == 0)
        return given;
    QRectF result(given.x(), enclosing.y() + origin.y(), given.width(), enclosing.height());
    if (spacing > 0) {
        // The last line keeps its spacing: nothing follows it.
        bool onLastLine = characterRange.location >= length;
        if (!onLastLine && length > 0) {
            const QRectF last
                = layoutManager.lineFragmentRectForGlyphAtIndex(length - 1, nullptr, true).translated(0, origin.y());
            onLastLine = !last.isNull() && result.intersects(last);
        }
        if (!onLastLine)
            result.setHeight(std::max(12.0, result.height() - spacing));
    }
    if (style.maximumLineHeight() == 0 && multiple > 1) {
        const double bottom = result.bottom();
        result.setHeight(std::max(12.0, std::round(result.height() / multiple)));
        result.moveBottom(bottom);
    }
    return given.contains(result) ? result : given;
}
