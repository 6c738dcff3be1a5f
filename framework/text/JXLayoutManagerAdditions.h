#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace platform {
class LayoutManager;
}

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

} // namespace JXLayoutManagerAdditions
