// The dividers between the components of a joined text, and the button that removes an empty title.

#include "JXLayoutManager.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/drawing/JXBezierPathAdditions.h"
#include "framework/text/JXLayoutManagerColorValues.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <cmath>

using platform::Range;

namespace jxlayoutdividers {

// A character without a paragraph style yields a default-constructed one. The index has to lie
// inside the text, which callers check where they step to a neighbouring paragraph.
platform::ParagraphStyle paragraphStyleAt(const platform::TextStorage& storage, qsizetype index)
{
    return storage.attribute(platform::ParagraphStyleAttributeName, index).value<platform::ParagraphStyle>();
}

// Qt measures dash patterns in pen widths, so with this width of 1 the numbers are also plain
// lengths. A different width would stretch the dashes.
void strokeThin(QPainter& painter, const QPainterPath& path, const QColor& color, const QVector<qreal>& dashes = {})
{
    QPen pen(color);
    pen.setWidthF(1.0);
    pen.setCapStyle(Qt::FlatCap);
    if (!dashes.isEmpty())
        pen.setDashPattern(dashes);
    painter.strokePath(path, pen);
}

} // namespace jxlayoutdividers

using namespace jxlayoutdividers;
using namespace jxlayoutcolorvalues;

// Line fragments are relative to their container; adding the origin gives the coordinates the
// painter draws in.
QRectF JXLayoutManager::lineFragmentOfCharacter(qsizetype characterIndex, QPointF origin)
{
    return lineFragmentRectForGlyphAtIndex(glyphIndexForCharacterAtIndex(characterIndex)).translated(origin);
}

// Draws an L-shaped mark in both lower corners of the line of each character in the range. The
// half-unit offsets centre the thin pen on a pixel row or column: a fragment from 20 to 300 with
// its bottom at 100.4 gets uprights at 20.5 and 299.5 from 90 to 100, and feet at 99.5.
void JXLayoutManager::drawMinimalDividerAtRange_origin_dividerColor(
    QPainter& painter, Range range, QPointF origin, const QColor& color)
{
    QPainterPath marks;
    for (qsizetype i = range.location; i < range.max(); ++i) {
        const QRectF fragment = lineFragmentOfCharacter(i, origin);
        const double bottom = std::round(fragment.bottom());
        const double left = std::trunc(fragment.left()) + 0.5;
        marks.moveTo(left, bottom - 10);
        marks.lineTo(left, bottom);
        marks.moveTo(left, bottom - 0.5);
        marks.lineTo(left + 9.5, bottom - 0.5);
        const double right = std::round(fragment.right()) - 0.5;
        marks.moveTo(right, bottom - 10);
        marks.lineTo(right, bottom);
        marks.moveTo(right, bottom - 0.5);
        marks.lineTo(right - 9.5, bottom - 0.5);
    }
    strokeThin(painter, marks, withAlpha(color, 0.3));
}

void JXLayoutManager::drawDotDividerAtRange_origin_dividerColor(
    QPainter& painter, Range range, QPointF origin, const QColor& color)
{
    const QRectF fragment = lineFragmentOfCharacter(range.location, origin);
    const QRectF dot(fragment.left() + (fragment.width() - 4) / 2, fragment.top() + (fragment.height() - 4) / 2, 4, 4);
    QPainterPath oval;
    oval.addEllipse(separatorRectAdjustedForLineSpacingFromRect_lineRect_range(dot, fragment, range));
    painter.fillPath(oval, color);
}

void JXLayoutManager::drawLineDividerAtRange_lineType_origin_dividerColor(
    QPainter& painter, Range range, unsigned lineType, QPointF origin, const QColor& color)
{
    const QRectF fragment = lineFragmentOfCharacter(range.location, origin);
    QRectF line(
        fragment.left(), std::round(fragment.top() + std::round(fragment.height() * 0.5)), fragment.width(), 1.0);
    // With a text storage this replaces the top computed above, so that first rounding only counts
    // when there is no storage.
    line = separatorRectAdjustedForLineSpacingFromRect_lineRect_range(line, fragment, range);
    if (lineType == 0) {
        painter.fillRect(line, color);
    } else if (lineType == 2) {
        platform::BezierPath path;
        path.path.addRect(line);
        JXBezierPathAdditions::horizontalBilinearGradientFillWithOuterColor_innerColor(
            path, painter, QColor(Qt::transparent), color);
    } else {
        line.translate(0, -0.5);
        // Rounding and then adding a half puts the stroke on the centre of a pixel row, so it
        // stays sharp: a line with its top at 19 gives 20.5.
        const double y = std::round(line.bottom()) + 0.5;
        QPainterPath dashed;
        dashed.moveTo(line.left(), y);
        dashed.lineTo(line.right(), y);
        strokeThin(painter, dashed, withAlpha(color, 0.3), {6.0, 5.0});
    }
}

// Centres a mark in the visible gap between the neighbouring paragraphs instead of in its own
// line. The gap is the line plus the spacing the neighbours add above and below it, and only the
// mark's top changes. Without a storage the mark comes back as it was.
QRectF JXLayoutManager::separatorRectAdjustedForLineSpacingFromRect_lineRect_range(
    QRectF mark, QRectF lineRect, Range range)
{
    platform::TextStorage* storage = textStorage();
    if (!storage)
        return mark;
    double top = lineRect.top();
    double height = lineRect.height();
    const qsizetype length = storage->length();
    const platform::ParagraphBounds paragraph = storage->paragraphBoundsForRange(platform::clampRange(range, length));
    if (paragraph.start > 0) {
        const platform::ParagraphStyle previous = paragraphStyleAt(*storage, paragraph.start - 1);
        // Spacing after the previous paragraph lies above this line, so the top moves up and the
        // height grows by the same amount, which leaves the bottom in place.
        for (double spacing : {previous.lineSpacing(), previous.paragraphSpacing()}) {
            if (spacing > 0) {
                top -= spacing;
                height += spacing;
            }
        }
    }
    if (paragraph.end + 1 < length) {
        const platform::ParagraphStyle next = paragraphStyleAt(*storage, paragraph.end + 1);
        if (next.paragraphSpacingBefore() > 0)
            height += next.paragraphSpacingBefore();
        // A line height multiple adds empty room to the next line, which also counts as gap. A
        // line of 34 with line spacing 4 and multiple 1.5 leaves 30, of which 30 - 20 = 10 is
        // extra. A set maximum line height rules this estimate out.
        if (next.maximumLineHeight() == 0 && next.lineHeightMultiple() > 1.0) {
            double lineHeight
                = lineFragmentRectForGlyphAtIndex(glyphIndexForCharacterAtIndex(paragraph.end + 1)).height();
            if (next.lineSpacing() > 0)
                lineHeight -= next.lineSpacing();
            height += std::max(0.0, lineHeight - lineHeight / next.lineHeightMultiple());
        }
    }
    // For a line from 100 to 120, with 10 of spacing above and 6 below, the gap is 90 to 126 and a
    // mark 1 high lands at 107.5, rounded up to 108.
    mark.moveTop(std::ceil(top + (height - mark.height()) / 2));
    // Large spacing on one side can push the mark out of its line; it is then moved back to the
    // nearer edge.
    if (mark.height() > mark.intersected(lineRect).height())
        mark.moveTop(mark.top() < lineRect.top() ? lineRect.top() : lineRect.bottom() - mark.height());
    return mark;
}

// The square of 14 sits 2 inside the right edge, centred without the paragraph spacing that is
// part of the fragment's height. A fragment at 50 with height 40 and spacing 6 puts it at 60. The
// container origin is not included; the drawing adds it.
QRectF JXLayoutManager::rectOfEmptyAggregateTextStorageTitleCloseButtonForCharacterIndex(qsizetype characterIndex)
{
    const QRectF fragment = lineFragmentRectForGlyphAtIndex(glyphIndexForCharacterAtIndex(characterIndex));
    const double spacing = textStorage() ? paragraphStyleAt(*textStorage(), characterIndex).paragraphSpacing() : 0.0;
    return QRectF(fragment.right() - 16, std::round(fragment.top() + (fragment.height() - spacing - 14) / 2), 14, 14);
}

// The cross is painted in the background colour over a contrasting disc, so it looks cut out. That
// is why a background is needed even when no circle colour is given: the view's is tried first,
// then the palette's.
void JXLayoutManager::drawRemoveEmptyTitleButtonAtCharacterIndex_circleColor_origin(
    QPainter& painter, qsizetype characterIndex, const QColor& circleColor, QPointF origin)
{
    QColor background = circleColor;
    if (!background.isValid()) {
        platform::TextContainer* container
            = textContainerForGlyphAtIndex(glyphIndexForCharacterAtIndex(characterIndex), nullptr, true);
        if (container && container->textView())
            background = container->textView()->backgroundColor();
        if (!background.isValid())
            background = QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
    }
    const QRectF button
        = rectOfEmptyAggregateTextStorageTitleCloseButtonForCharacterIndex(characterIndex).translated(origin);
    const double radius = 0.415 * button.width();
    QPainterPath disc;
    disc.addEllipse(button.center(), radius, radius);
    painter.fillPath(disc, withAlpha(JXColorAdditions::contrastingLabelColor(background), 0.4));
    QPainterPath cross;
    cross.addRect(QRectF(-3.0, 0.0, 7.5, 1.5));
    cross.addRect(QRectF(0.0, -3.0, 1.5, 7.5));
    // The two bars overlap in the middle, and the default odd-even rule would leave a hole there.
    cross.setFillRule(Qt::WindingFill);
    QTransform place;
    // Points are rotated first and then moved. The bars cross at (0.75, 0.75), which the turn of
    // 45 degrees takes to about (0, 1.06), so the 1.0 taken off here brings the cross back to the
    // middle of the disc.
    place.translate(button.center().x(), button.center().y() - 1.0);
    place.rotate(45);
    painter.fillPath(place.map(cross), background);
}
