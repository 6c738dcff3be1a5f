// The marks behind the text: preserve-formatting and style boxes, annotation, footnote and comment bubbles,
// broken images, component titles, translucent highlights under the selection, outlines and dividers.

#include "JXLayoutManager.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorAdditionsAppearance.h"
#include "framework/foundation/JXGrowableArrays.h"
#include "framework/foundation/drawing/JXBezierPathAdditions.h"
#include "framework/notes/JXComment.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXLayoutManagerColorValues.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Colors.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QPainter>
#include <cmath>

using platform::Attributes;
using platform::Range;

namespace jxlayoutbackground {

// Scales the colour's present alpha instead of replacing it, so 0.5 times 0.2 gives 0.1. An
// invalid colour passes through untouched, because drawBubbleAroundRects reads an invalid line or
// fill as "leave this part out".
QColor alphaTimes(QColor color, double factor)
{
    if (color.isValid())
        color.setAlphaF(float(color.alphaF() * factor));
    return color;
}

// Every run of the attribute met while stepping through `drawn`, each with its longest effective range
// inside `limit`, so that a mark is drawn whole.
template <typename Block>
void forEachRun(const platform::TextStorage& storage, const QString& name, Range drawn, Range limit, Block block)
{
    // Walking starts at the drawn range, but a run may begin before it. With drawn 10 to 20 and
    // limit 0 to 50, a run from 5 to 15 is handed over whole and the walk goes on at 15. Stretches
    // without the attribute are stepped over without calling the block.
    qsizetype index = drawn.location;
    while (index < drawn.max()) {
        Range run;
        const QVariant value = storage.attribute(name, index, &run, limit);
        if (value.isValid() && run.length > 0)
            block(value, run);
        // A run that reaches the end of the drawn range is the last one that matters, which spares
        // one more attribute lookup.
        if (run.max() >= drawn.max())
            break;
        // Moves on by at least one character, so an empty run cannot keep the loop at the same
        // index.
        index = std::max(run.max(), index + 1);
    }
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
double roundHalfAway(double value)
{
    return std::round(value);
}

// The arc of radius r from the current point round the corner towards next, tangent to both lines; a
// straight line to the corner where there is no arc to make.
void appendCornerArc(QPainterPath& path, QPointF corner, QPointF next, double radius)
{
    // The incoming leg starts wherever the path stands now, so the corners must be added in
    // outline order.
    const QPointF current = path.currentPosition();
    const QPointF toCurrent = current - corner;
    const QPointF toNext = next - corner;
    const double lengthIn = std::hypot(toCurrent.x(), toCurrent.y());
    const double lengthOut = std::hypot(toNext.x(), toNext.y());
    // Two equal points in a row give a leg of length zero, which has no direction to divide out.
    // This is common in bubbles, where lines of equal width repeat their edge points.
    if (radius <= 0 || lengthIn <= 0 || lengthOut <= 0) {
        path.lineTo(corner);
        return;
    }
    const QPointF u = toCurrent / lengthIn;
    const QPointF v = toNext / lengthOut;
    // Rounding can push the product of two unit vectors slightly past 1, where acos has no result;
    // the clamp keeps it in range.
    const double cosine = std::clamp(u.x() * v.x() + u.y() * v.y(), -1.0, 1.0);
    const double angle = std::acos(cosine); // between the two legs
    // Legs that fold back on each other or run straight on have no usable arc: the tangent
    // distance would grow without bound at angle 0, and there is nothing to round at 180 degrees.
    if (angle < 1e-6 || angle > M_PI - 1e-6) {
        path.lineTo(corner);
        return;
    }
    // How far from the corner the arc touches each leg. At a right angle tan(45°) is 1, so the
    // distance equals the radius: radius 4 starts the arc 4 points before the corner. The caller
    // has to keep the radius short enough for both legs.
    const double tangentDistance = radius / std::tan(angle / 2);
    const QPointF start = corner + u * tangentDistance;
    const QPointF end = corner + v * tangentDistance;
    const double sweep = M_PI - angle;
    // The usual control-point length for one cubic curve standing in for a circular arc. A 90
    // degree sweep gives about 0.552 times the radius, or 2.21 for radius 4. Both control points
    // lie from the arc's ends towards the corner.
    const double handle = 4.0 / 3.0 * std::tan(sweep / 4) * radius;
    path.lineTo(start);
    path.cubicTo(start - u * handle, end - v * handle, end);
}

} // namespace jxlayoutbackground

using namespace jxlayoutbackground;
using namespace jxlayoutcolorvalues;

double JXDistanceBetweenPoints(QPointF a, QPointF b)
{
    return std::sqrt((a.x() - b.x()) * (a.x() - b.x()) + (a.y() - b.y()) * (a.y() - b.y()));
}

// Fits a mark's own fill to the override text colour. The callers here ask for it only after
// finding m_overrideTextColor valid; without an override they use the mark's own colour.
QColor JXLayoutManager::adaptedFill(const QColor& color) const
{
    return JXColorAdditions::backgroundColorForTextColor(color, m_overrideTextColor);
}

// The counterpart of adaptedFill for outlines: it goes through the foreground conversion, so the
// line is fitted as something drawn on the page and not as an area behind text.
QColor JXLayoutManager::adaptedLine(const QColor& color) const
{
    return JXColorAdditions::foregroundColorForTextColor(color, m_overrideTextColor);
}

// Paints in layers whose order matters: bubble fills and component titles, the base class
// background, translucent highlights over selected text, the queued bubble outlines, and dividers
// last. Bubbles paint their fill at once but leave their outline in m_outlinePaths, so the later
// layers do not cover it.
void JXLayoutManager::drawBackgroundForGlyphRange(QPainter& painter, Range glyphRange, QPointF origin)
{
    platform::TextStorage* storage = textStorage();
    if (!storage || storage->length() == 0 || glyphRange.length == 0) {
        platform::LayoutManager::drawBackgroundForGlyphRange(painter, glyphRange, origin);
        return;
    }
    platform::TextContainer* container = textContainerForGlyphAtIndex(glyphRange.location, nullptr, true);
    if (!container) {
        platform::LayoutManager::drawBackgroundForGlyphRange(painter, glyphRange, origin);
        return;
    }
    // The last container holds the rest of the text: asking for its glyph range would lay out the whole
    // text (after every zoom or width change) just to clip what is drawn.
    Range containerCharacters;
    // The last container's characters are worked out from where the one before it ends. If that
    // ends at 400 in a text of 1000 characters, the range is 400 with length 600. The lower bound
    // of 0 keeps the length from turning negative.
    const auto& containers = textContainers();
    if (!containers.empty() && containers.back().get() == container) {
        const qsizetype start = containers.size() == 1
            ? 0
            : characterRangeForGlyphRange(glyphRangeForTextContainer(*containers[containers.size() - 2])).max();
        containerCharacters = Range(start, std::max<qsizetype>(0, storage->length() - start));
    } else {
        containerCharacters = characterRangeForGlyphRange(glyphRangeForTextContainer(*container));
    }
    // Characters that are both asked for and in this container. It may be empty, in which case the
    // steps for marks are skipped while the base class still draws.
    const Range drawn = platform::intersectionRange(characterRangeForGlyphRange(glyphRange), containerCharacters);
    // Runs are drawn whole, but only as far as a paragraph beyond what is drawn: further on nothing of a
    // mark can show, and a long run would otherwise cost a walk over the whole text on every repaint.
    const Range around = drawn.length > 0
        ? storage->paragraphRangeForRange(Range(std::max<qsizetype>(0, drawn.location - 1),
            std::min(storage->length(), drawn.max() + 1) - std::max<qsizetype>(0, drawn.location - 1)))
        : drawn;
    // The paragraph lookup reaches one character past each end, so drawn 10 to 20 asks for 9 to
    // 21. When drawing starts or stops exactly at a paragraph boundary, the neighbouring paragraph
    // is thus included. The result is cut to the container again, since paragraphs may cross into
    // another one.
    const Range limit = platform::intersectionRange(around, containerCharacters);
    const QColor override = m_overrideTextColor;
    // With an override colour of type 2 most marks are tinted with the override itself; with other
    // types their own colours are adapted to it. Without a valid override this flag has no effect
    // on the colours.
    const bool typeTwo = m_textColorOverrideType == 2;
    auto bubble = [&](Range run, const QColor& line, const QColor& fill, bool dash, bool round) {
        drawBubbleAroundCharacterRange_inTextContainer_origin_lineColor_fillColor_dash_roundCorners(
            painter, run, *container, origin, line, fill, dash, round);
    };

    if (drawn.length > 0) {
        if (m_showsPreserveFormatting) {
            const QColor blue = platform::deviceRGBColor(0.91, 0.933, 0.988);
            const QColor line = !override.isValid() ? withAlpha(Qt::black, 0.3)
                : typeTwo                           ? override
                                                    : withAlpha(override, 0.6);
            const QColor fill = !override.isValid() ? blue : typeTwo ? withAlpha(override, 0.1) : adaptedFill(blue);
            forEachRun(*storage, JXPreserveFormattingAttributeName, drawn, limit,
                [&](const QVariant&, Range run) { bubble(run, line, fill, true, false); });
        }
        // A null manager stands for "no style boxes", whether the highlights are switched off or
        // there is no styles manager.
        JXStylesManager* styles = m_showsStyleBoxHighlights ? stylesManager() : nullptr;
        if (styles) {
            // Paragraph style boxes are filled first, so that the character style boxes inside
            // them are painted on top and stay visible.
            for (const QString& name : {JXParagraphStyleIDAttributeName, JXCharacterStyleIDAttributeName}) {
                forEachRun(*storage, name, drawn, limit, [&](const QVariant& value, Range run) {
                    const QColor box = styles->highlightBoxColorForStyleID(value.toString());
                    // A style without a highlight colour gets no box, neither fill nor outline.
                    if (!box.isValid())
                        return;
                    const QColor line = !override.isValid() ? platform::blendedColor(box, 0.2, Qt::black)
                        : typeTwo                           ? override
                                                            : withAlpha(override, 0.6);
                    const QColor fill = !override.isValid() ? box
                        : typeTwo
                        ? platform::blendedColor(override, 0.8, JXColorAdditions::contrastingLabelColor(override))
                        : adaptedFill(box);
                    bubble(run, line, fill, true, false);
                });
            }
        }
        // Annotations, and inside the stretches without one, inline footnotes.
        {
            // This walk does not use forEachRun because it also needs the stretches without an
            // annotation, which forEachRun passes over. Those are the stretches searched for
            // footnotes.
            qsizetype index = drawn.location;
            while (index < drawn.max()) {
                Range run;
                const QVariant value = storage->attribute(JXAnnotationAttributeName, index, &run, limit);
                if (run.length <= 0)
                    break;
                if (value.isValid()) {
                    const QColor annotation = colorOf(value);
                    const QColor line = !override.isValid()          ? withAlpha(annotation, 0.5)
                        : typeTwo && !m_overridesAnnotationTextColor ? override
                                                                     : withAlpha(adaptedLine(annotation), 0.5);
                    // An invalid fill leaves just the outline when the annotation's text colour is
                    // itself overridden.
                    const QColor fill = m_overridesAnnotationTextColor ? QColor() : withAlpha(line, 0.05);
                    bubble(run, line, fill, false, true);
                } else if (run.location < storage->length()) {
                    const QColor line = override.isValid() ? override : withAlpha(m_footnoteBorderColor, 0.5);
                    const QColor fill = withAlpha(line, override.isValid() ? 0.075 : 0.09);
                    // The unannotated run is also the limit, so a footnote is cut where an
                    // annotation begins. A footnote from 10 to 30 with an annotation from 20 to 25
                    // gets bubbles for 10 to 20 and 25 to 30, and none inside the annotation.
                    forEachRun(*storage, JXFootnoteAttributeName, platform::intersectionRange(run, drawn), run,
                        [&](const QVariant&, Range footnote) { bubble(footnote, line, fill, false, true); });
                }
                if (run.max() >= drawn.max())
                    break;
                index = std::max(run.max(), index + 1);
            }
        }
        if (m_showsCommentHighlights || m_showsFootnoteHighlights) {
            forEachRun(*storage, JXCommentAttributeName, drawn, limit, [&](const QVariant& value, Range run) {
                const JXCommentRef comment = platform::identityObject<JXComment>(value);
                // Footnotes and other comments share one attribute but have separate switches, so
                // each run is checked against the switch of its own kind. A value that yields no
                // comment object is skipped.
                if (!comment || (comment->isFootnote() ? !m_showsFootnoteHighlights : !m_showsCommentHighlights))
                    return;
                const QColor own = comment->isFootnote() ? m_footnoteCommentBackgroundColor : comment->color();
                QColor fill;
                QColor line;
                if (!override.isValid()) {
                    fill = own;
                    line = platform::blendedColor(own, 0.2, Qt::black);
                } else if (typeTwo) {
                    fill = withAlpha(override, 0.1);
                    line = override;
                } else {
                    // A footnote keeps its own background where that already contrasts with the
                    // override text colour; other comments are adapted in every case. The outline
                    // is then derived from the fill actually chosen, so the two stay matched.
                    fill = comment->isFootnote() && JXColorAdditions::contrastsWith(own, override) ? own
                                                                                                   : adaptedFill(own);
                    line = platform::blendedColor(fill, 0.2, JXColorAdditions::contrastingLabelColor(fill));
                }
                bubble(run, line, fill, false, false);
            });
        }
        {
            // Broken image marks depend on no display switch: they are drawn wherever the
            // attribute is present.
            const QColor red = platform::deviceRGBColor(0.79, 0.47, 0.46);
            const QColor pink = platform::deviceRGBColor(0.99, 0.85, 0.85);
            const QColor line = !override.isValid() ? red : typeTwo ? withAlpha(override, 0.6) : adaptedLine(red);
            const QColor fill = !override.isValid() ? pink : typeTwo ? withAlpha(override, 0.1) : adaptedFill(pink);
            forEachRun(*storage, JXBrokenImageLinkAttributeName, drawn, limit,
                [&](const QVariant&, Range run) { bubble(run, line, fill, false, false); });
        }
        drawComponentTitles(painter, drawn, limit, *container, origin);
    }

    // Runs after the fills, so backgrounds drawn by the base class lie over the bubbles, and
    // before the outlines are stroked, so those stay on top.
    platform::LayoutManager::drawBackgroundForGlyphRange(painter, glyphRange, origin);

    if (drawn.length > 0) {
        const platform::TextView* view = firstTextView();
        bool selected = false;
        if (view) {
            for (const Range& range : view->selectedRanges())
                selected = selected || range.length > 0;
        }
        // Highlights matter only where text is selected, so the walk over background colours is
        // skipped when each selected range is empty, as with a plain caret.
        if (selected) {
            forEachRun(
                *storage, platform::BackgroundColorAttributeName, drawn, limit, [&](const QVariant& value, Range run) {
                    const QColor color = colorOf(value);
                    if (color.isValid())
                        drawTransparentHighlightsIfNecessaryForCharacterRange_color_inTextContainer_origin(
                            painter, run, color, *container, origin);
                });
        }
    }
    // Has to follow all the bubble calls of this pass, as it strokes and then empties the list
    // they filled.
    strokeOutlinePaths(painter);
    if (drawn.length > 0)
        drawDividers(painter, drawn, limit, origin);
}

// Strokes the outlines in the order in which the bubbles were added. Clearing the list at the end
// matters: otherwise the next drawing pass would stroke these outlines again at their old places.
void JXLayoutManager::strokeOutlinePaths(QPainter& painter)
{
    for (const OutlinePath& outline : m_outlinePaths) {
        QPen pen = outline.path.pen(outline.color);
        // Qt measures dash lengths in pen widths. Bubbles are queued with a line width of 1.0, so
        // this is 3 points drawn and 2 left free.
        if (outline.dashed)
            pen.setDashPattern({3.0, 2.0});
        painter.strokePath(outline.path.path, pen);
    }
    m_outlinePaths.clear();
}

// Paints a rounded box behind each run whose title attribute is true, and the remove button for
// runs of a single character. Boxes are filled and stroked at once and do not go through
// m_outlinePaths.
void JXLayoutManager::drawComponentTitles(
    QPainter& painter, Range drawn, Range limit, platform::TextContainer& container, QPointF origin)
{
    platform::TextStorage& storage = *textStorage();
    JXLayoutManagerDelegate* jxDelegate = delegate();
    // No delegate and a delegate without an answer both count as "no custom colours".
    const bool customColors
        = jxDelegate && jxDelegate->shouldUseCustomTextComponentTitleColorsForLayoutManager(*this).value_or(false);
    const platform::TextView* view = firstTextView();
    const bool darkBackground = view && JXColorAdditions::contrastsWithWhite(view->backgroundColor());
    forEachRun(storage, JXAggregatedTitleAttributeName, drawn, limit, [&](const QVariant& value, Range run) {
        if (!value.toBool())
            return;
        // With neither title backgrounds nor custom colours there is no box to draw, but a
        // one-character run still gets its button, with an invalid circle colour because there is
        // no title colour to match.
        if (!m_drawsTextComponentTitleBackgrounds && !customColors) {
            if (run.length == 1)
                drawRemoveEmptyTitleButtonAtCharacterIndex_circleColor_origin(painter, run.location, QColor(), origin);
            return;
        }
        QColor color = m_textComponentTitleColor;
        if (customColors) {
            const std::optional<QColor> answer
                = jxDelegate->layoutManager_colorForTextComponentTitleContainingRange(*this, run);
            // With custom colours the delegate's answer replaces the default even when it is
            // empty. The default comes back below only if title backgrounds are switched on;
            // otherwise the run gets no box and no button.
            color = answer.value_or(QColor());
        }
        // Remembers whether the colour was settled before the fallback below. It is false just
        // when the default has to be brought in a second time, and it decides on the border
        // further down.
        bool direct = color.isValid();
        if (!color.isValid()) {
            if (m_drawsTextComponentTitleBackgrounds)
                color = m_textComponentTitleColor;
            if (!color.isValid())
                return;
        }
        QRectF title = lineFragmentRectForGlyphAtIndex(run.location);
        const auto style
            = storage.attribute(platform::ParagraphStyleAttributeName, run.location).value<platform::ParagraphStyle>();
        // Takes the paragraph spacing off the first line's rectangle so that the box does not
        // stretch over the gap to the next paragraph. The enclosing rectangles united afterwards
        // can still enlarge it.
        title.setHeight(title.height() - style.paragraphSpacing());
        enumerateEnclosingRectsForGlyphRange(
            run, Range::notFound(), container, [&](QRectF rect, bool&) { title = title.united(rect); });
        // Aligns outwards to whole points, then moves the edges to half points so that a one-point
        // border falls on full pixels. A title from (10.2, 20.3) to (110.7, 40.1) becomes 10 to
        // 111 by 20 to 41, then 10.5 to 110.5 by 20.5 to 41.5: one point narrower, equally high.
        title = QRectF(title.translated(origin).toAlignedRect()).adjusted(0.5, 0.5, -0.5, 0.5);
        const platform::BezierPath path = JXBezierPathAdditions::bezierPathWithRoundedRect_cornerRadius(title, 2.0);
        path.fill(painter, color);
        // The darker border is left out for a settled colour on a dark view background. A default
        // used as fallback keeps its border on any background.
        if (!(direct && darkBackground))
            path.stroke(painter, platform::blendedColor(color, 0.2, Qt::black));
        if (run.length == 1)
            drawRemoveEmptyTitleButtonAtCharacterIndex_circleColor_origin(painter, run.location, color, origin);
    });
}

// Colours dividers from the override at 0.7 alpha, else from the divider colour, else from the
// system text colour. The delegate may choose the form for each run; otherwise
// m_plumeningsDividerType decides.
void JXLayoutManager::drawDividers(QPainter& painter, Range drawn, Range limit, QPointF origin)
{
    QColor color = m_overrideTextColor.isValid() ? withAlpha(m_overrideTextColor, 0.7) : m_textComponentDividerColor;
    if (!color.isValid())
        color = platform::textColor();
    JXLayoutManagerDelegate* jxDelegate = delegate();
    forEachRun(*textStorage(), JXAggregatedSeparatorAttributeName, drawn, limit, [&](const QVariant& value, Range run) {
        if (!value.toBool())
            return;
        // A missing delegate or a missing answer gives 0, which means "follow
        // m_plumeningsDividerType".
        const unsigned option = jxDelegate ? jxDelegate
                                                 ->layoutManager_drawingOptionForPlumeningsDividerAtRange_dividerType(
                                                     *this, run, m_plumeningsDividerType)
                                                 .value_or(0)
                                           : 0;
        switch (option) {
        case 0:
            // Type 0 is the minimal divider, 3 the dots and 2 line type 2; any other value, such
            // as 1, falls back to line type 1.
            if (m_plumeningsDividerType == 0)
                drawMinimalDividerAtRange_origin_dividerColor(painter, run, origin, color);
            else if (m_plumeningsDividerType == 3)
                drawDotDividerAtRange_origin_dividerColor(painter, run, origin, color);
            else
                drawLineDividerAtRange_lineType_origin_dividerColor(
                    painter, run, m_plumeningsDividerType == 2 ? 2 : 1, origin, color);
            break;
        // The delegate's numbers are not the line types: answer 2 draws line type 0 and answer 3
        // draws line type 1.
        case 2:
            drawLineDividerAtRange_lineType_origin_dividerColor(painter, run, 0, origin, color);
            break;
        case 3:
            drawLineDividerAtRange_lineType_origin_dividerColor(painter, run, 1, origin, color);
            break;
        // Other answers, 1 among them, draw nothing, so a delegate can suppress the divider of a
        // run.
        default:
            break;
        }
    });
}

void JXLayoutManager::drawBubbleAroundCharacterRange_inTextContainer_origin_lineColor_fillColor_dash_roundCorners(
    QPainter& painter, Range characterRange, platform::TextContainer& container, QPointF origin,
    const QColor& lineColor, const QColor& fillColor, bool dash, bool roundCorners)
{
    QColor line = lineColor;
    QColor fill = fillColor;
    // While a focus range is set, bubbles wholly outside it fade to a fifth of their alpha. One
    // shared character is enough to keep a bubble at full strength.
    if (!m_focusCharacterRange.isNotFound()
        && platform::intersectionRange(characterRange, m_focusCharacterRange).length == 0) {
        line = alphaTimes(line, 0.2);
        fill = alphaTimes(fill, 0.2);
    }
    QList<QRectF> rects;
    enumerateEnclosingRectsForGlyphRange(glyphRangeForCharacterRange(characterRange), Range::notFound(), container,
        [&](QRectF rect, bool&) { rects.append(rect); });
    drawBubblesAroundAdjoiningRects_origin_lineColor_fillColor_dash_roundCorners(
        painter, rects, origin, line, fill, dash, roundCorners);
}

// Splits the rectangles into groups that touch vertically and draws one bubble per group, so that
// a run interrupted by a gap does not get an outline bridging it. The rectangles must come in
// order from top to bottom.
void JXLayoutManager::drawBubblesAroundAdjoiningRects_origin_lineColor_fillColor_dash_roundCorners(QPainter& painter,
    const QList<QRectF>& lineRects, QPointF origin, const QColor& lineColor, const QColor& fillColor, bool dash,
    bool roundCorners)
{
    JXRectArray rects;
    JXInitRectArray(&rects);
    double previousBottom = 0;
    for (const QRectF& rect : lineRects) {
        // Compares whole points after cutting off the fraction. A bottom of 40.2 and a next top of
        // 40.6 count as touching, while 40.9 and 41.0 start a new bubble.
        if (rects.count > 0 && std::trunc(rect.top()) != std::trunc(previousBottom)) {
            drawBubbleAroundRects_origin_lineColor_fillColor_dash_roundCorners(
                painter, rects, origin, lineColor, fillColor, dash, roundCorners);
            // The same array is reused for the next group, and the count test above relies on it
            // being empty again.
            JXEmptyRectArray(&rects);
        }
        JXAddRectToArray(&rects, rect);
        previousBottom = rect.top() + rect.height();
    }
    // Nothing laid out in the container: no bubble.
    if (rects.count > 0)
        drawBubbleAroundRects_origin_lineColor_fillColor_dash_roundCorners(
            painter, rects, origin, lineColor, fillColor, dash, roundCorners);
    JXEmptyRectArray(&rects);
}

// Makes one closed outline round a stack of line rectangles, fills it now and queues the line for
// strokeOutlinePaths, which has to run later in the same pass. An invalid fill or line colour
// leaves that part out.
void JXLayoutManager::drawBubbleAroundRects_origin_lineColor_fillColor_dash_roundCorners(QPainter& painter,
    const JXRectArray& rects, QPointF origin, const QColor& lineColor, const QColor& fillColor, bool dash,
    bool roundCorners)
{
    if (rects.count == 0)
        return;
    if (rects.count == 2) {
        const QRectF first = rects.array[0];
        const QRectF second = rects.array[1];
        // Two lines without horizontal overlap cannot form one sensible shape. With the first from
        // 300 to 500 and the second from 0 to 100, the union is 500 wide against a sum of 300, so
        // each gets its own bubble. If the second reaches 350, the sum is 550 and they stay
        // joined. The inner calls pass one rectangle and so do not come back here.
        if (first.united(second).width() >= first.width() + second.width()) {
            for (const QRectF& rect : {first, second}) {
                if (rect.width() <= 0)
                    continue;
                JXRectArray single;
                JXInitRectArray(&single);
                JXAddRectToArray(&single, rect);
                drawBubbleAroundRects_origin_lineColor_fillColor_dash_roundCorners(
                    painter, single, origin, lineColor, fillColor, dash, roundCorners);
                JXEmptyRectArray(&single);
            }
            return;
        }
    }
    JXPointArray points;
    JXInitPointArray(&points);
    // Goes down the right edges, then back up the left edges, giving four points per rectangle in
    // outline order. The half-point offsets put a one-point line on full pixels: a rectangle from
    // 10.2 to 50.7 across gets its edges at 9.5 and 50.5.
    for (quint64 i = 0; i < rects.count; ++i) {
        const QRectF rect = rects.array[i].translated(origin);
        JXAddPointToArray(&points, roundHalfAway(rect.right()) - 0.5, roundHalfAway(rect.top()) + 0.5);
        JXAddPointToArray(&points, roundHalfAway(rect.right()) - 0.5, roundHalfAway(rect.bottom()) + 0.5);
    }
    // The index is unsigned, so it is tested before it is lowered; a condition of i >= 0 would
    // hold for good.
    for (quint64 i = rects.count; i-- > 0;) {
        const QRectF rect = rects.array[i].translated(origin);
        JXAddPointToArray(&points, roundHalfAway(rect.left()) - 0.5, roundHalfAway(rect.bottom()) + 0.5);
        JXAddPointToArray(&points, roundHalfAway(rect.left()) - 0.5, roundHalfAway(rect.top()) + 0.5);
    }
    platform::BezierPath bezier;
    QPainterPath& path = bezier.path;
    const quint64 count = points.count;
    const QPointF* p = points.array;
    if (!roundCorners) {
        path.moveTo(p[0]);
        for (quint64 i = 1; i < count; ++i)
            path.lineTo(p[i]);
        path.closeSubpath();
    } else {
        // The rounded outline starts in the middle of the top edge, between the last point and the
        // first, so that the path closes on a straight stretch and all the real corners can be
        // rounded alike.
        const QPointF middle = (p[count - 1] + p[0]) / 2;
        const double closing = JXDistanceBetweenPoints(p[count - 1], p[0]);
        double limit = 4.0;
        path.moveTo(middle);
        // The corner at the middle itself makes no arc; it only sets the limit for the first point.
        appendCornerArc(path, middle, p[0], std::min({4.0, closing / 2, limit}));
        limit = std::min(4.0, closing / 2);
        for (quint64 i = 0; i < count; ++i) {
            const bool last = i + 1 == count;
            const QPointF next = last ? middle : p[i + 1];
            const double following = last ? closing : JXDistanceBetweenPoints(p[i], p[i + 1]);
            // The radius is at most 4 and at most half of each side meeting at the corner, so that
            // arcs at both ends of a short side fit. For a step 6 points long between longer
            // sides, both corners get radius 3.
            appendCornerArc(path, p[i], next, std::min({4.0, following / 2, limit}));
            limit = std::min(4.0, following / 2);
        }
        path.closeSubpath();
    }
    // p points into this array, so it may be released only after the path has been built; the path
    // holds its own coordinates.
    JXEmptyPointArray(&points);
    if (fillColor.isValid())
        bezier.fill(painter, fillColor);
    if (lineColor.isValid()) {
        bezier.lineWidth = 1.0;
        // The outline is stored with its colour and dash setting instead of being stroked, since
        // the base class background is still to be drawn over the fill.
        m_outlinePaths.push_back({bezier, lineColor, dash});
    }
}

// Paints the text's background colour again as a thin veil over the selected parts of the run, so
// that the colour still shows there. Unselected parts are left as the base class drew them.
void JXLayoutManager::drawTransparentHighlightsIfNecessaryForCharacterRange_color_inTextContainer_origin(
    QPainter& painter, Range characterRange, const QColor& color, platform::TextContainer& container, QPointF origin)
{
    const platform::TextView* view = firstTextView();
    if (!view)
        return;
    QList<Range> parts;
    for (const Range& selected : view->selectedRanges()) {
        // A run may meet several selected ranges; each overlap is kept as its own part, and empty
        // selections add none.
        const Range part = platform::intersectionRange(characterRange, selected);
        if (selected.length > 0 && part.length > 0)
            parts.append(part);
    }
    if (parts.isEmpty())
        return;
    QColor translucent = color;
    if (m_overrideTextColor.isValid())
        translucent = m_textColorOverrideType == 2 ? overridenBackgroundColor() : adaptedFill(color);
    // An opaque colour gets alpha 0.3. A translucent one gets 0.3 times its alpha but no more than
    // 0.2: 0.5 gives 0.15, and 0.9 gives 0.2 instead of 0.27.
    const double alpha = translucent.alphaF() >= 1.0 ? 0.3 : std::min(0.2, 0.3 * translucent.alphaF());
    translucent = withAlpha(translucent, alpha);
    for (const Range& part : parts) {
        enumerateEnclosingRectsForGlyphRange(
            glyphRangeForCharacterRange(part), Range::notFound(), container, [&](QRectF rect, bool&) {
                rect.translate(origin);
                // Widens sideways to whole points but rounds top and bottom to the nearest. Where
                // one line's bottom is the next line's top, both round to the same value, so the
                // translucent fills neither overlap in a darker stripe nor leave a gap.
                const QRectF aligned(QPointF(std::floor(rect.left()), std::round(rect.top())),
                    QPointF(std::ceil(rect.right()), std::round(rect.bottom())));
                painter.fillRect(aligned, translucent);
            });
    }
}
