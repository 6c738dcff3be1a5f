#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/Attributes.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QVector>

class QPainter;
class QPainterPath;

namespace platform {
class LayoutManager;
class TextContainer;
class TextStorage;
class TextView;
} // namespace platform

// Drawing that the framework adds to every layout manager.
namespace JXLayoutManagerAdditions {

// Draws an underline whose style has the dot-pattern bit (0x100: dotted and dash-dot) itself, in the override
// colour when one is given (else the text's underline colour), and answers true; answers false, having drawn
// nothing, for any other underline, which the layout manager then draws itself. The line keeps one depth and
// one weight across the fonts of its run (see underlinePositionAndThicknessForRun).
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

// The depth below the baseline (positive down) and the thickness of an underline that starts at the
// character: over the run of the same underline style around it within the line's characters, the lowest
// position and the largest thickness of all its fonts.
struct UnderlineMetrics {
    double position = 0;
    double thickness = 0;
};
JX_EXPORT UnderlineMetrics underlinePositionAndThicknessForRun(
    platform::LayoutManager& layoutManager, qsizetype characterIndex, platform::Range lineFragmentCharacterRange);

// An underline or strike-through from start to end (view coordinates). With the by-word bit only the stretches
// between whitespace are drawn: nothing under spaces, nothing after the last word. The glyph edges come from
// the character range in the container, moved by the container origin.
JX_EXPORT void jxDrawUnderlineOrStrikeThroughFrom_to_style_thickness_fontRef_characterRange_textContainer_containerOrigin(
    platform::LayoutManager& layoutManager, QPainter& painter, QPointF start, QPointF end, int style,
    double thickness, const QFont& font, platform::Range characterRange, platform::TextContainer& textContainer,
    QPointF containerOrigin);
// One straight segment: thick lines twice as wide and moved down by the thickness, double lines with a
// second line two thicknesses lower.
JX_EXPORT void jxDrawUnderlineOrStrikeThroughLineSegmentFrom_to_style_thickness_fontRef(
    QPainter& painter, QPointF start, QPointF end, int style, double thickness, const QFont& font);
// Strokes the path with the painter's pen width and colour in the style's pattern.
JX_EXPORT void jxDrawUnderlineOrStrikeThroughPatternOrLine_style_fontRef(
    QPainter& painter, const QPainterPath& path, int style, const QFont& font);
// The dash lengths of the style's pattern in points (empty for a solid line): dash-dot x, d, d, d and dot
// d, d, where x is 1.2 x-heights and d two thirds of the descender, each rounded and at least one point.
JX_EXPORT QVector<double> underlinePatternDashLengths(int style, const QFont& font);

// The number of lines the characters take: 0 for an empty range. Text not laid out yet in a manager whose
// first container shows in a text view is counted in a temporary layout of that view's width.
JX_EXPORT qsizetype jxLineCountForRange(platform::LayoutManager& layoutManager, platform::Range characterRange);
// The lines of the range in a temporary layout of the storage at the prototype view's width (less its inset),
// with its container's line fragment padding; the storage is left as it was.
JX_EXPORT qsizetype jxLineCountForText_range_textViewPrototype(
    platform::TextStorage& textStorage, platform::Range characterRange, platform::TextView& prototype);

} // namespace JXLayoutManagerAdditions
