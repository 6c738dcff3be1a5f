#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/Attributes.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace platform {
class LayoutManager;
class TextContainer;
} // namespace platform

// Drawing that the framework adds to every layout manager.
namespace JXLayoutManagerAdditions {

// Draws an underline whose style has the dot-pattern bit (0x100) itself, in the override colour when one is
// given (else the text's underline colour), and answers true; answers false, having drawn nothing, for
// any other underline. The dotted underline drawing is not there yet: for now nothing is drawn and the
// answer is false, so the layout manager draws the underline itself.
JX_EXPORT bool
jxDrawDottedUnderlineForGlyphRange_underlineType_baselineOffset_lineFragmentRect_lineFragmentGlyphRange_containerOrigin_overrideTextColor(
    platform::LayoutManager& layoutManager, QPainter& painter, platform::Range glyphRange, int underlineStyle,
    double baselineOffset, QRectF lineFragmentRect, platform::Range lineFragmentGlyphRange, QPointF containerOrigin,
    const QColor& overrideTextColor);

// The part of a line fragment that the text line itself covers, without the space that the attributes'
// paragraph line spacing or line-height multiple adds (the caret is kept to it). The rectangle comes back
// unchanged when it is 12 points tall or less, when the attributes have no such spacing, or when the reduced
// rectangle would not lie inside it. origin: the container's origin in the view; container: the one of the
// range's first character when none is given.
JX_EXPORT QRectF rectAdjustedForLineSpacingFromLineFragmentRect_attributes_range_origin_textContainer(
    platform::LayoutManager& layoutManager, QRectF lineFragmentRect, const platform::Attributes& attributes,
    platform::Range characterRange, QPointF origin, platform::TextContainer* textContainer);

} // namespace JXLayoutManagerAdditions
