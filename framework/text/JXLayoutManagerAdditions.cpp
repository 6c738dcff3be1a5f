#include "JXLayoutManagerAdditions.h"

bool JXLayoutManagerAdditions::
    jxDrawDottedUnderlineForGlyphRange_underlineType_baselineOffset_lineFragmentRect_lineFragmentGlyphRange_containerOrigin_overrideTextColor(
        platform::LayoutManager&, QPainter&, platform::Range, int, double, QRectF, platform::Range, QPointF,
        const QColor&)
{
    return false;
}
