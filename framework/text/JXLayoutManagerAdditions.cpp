/*
 * Draws text underlines and strikethroughs with their own font metrics and dash patterns, counts
 * lines, and trims line spacing out of line rectangles. Underline drawing narrows step by step: a
 * glyph range becomes two points, these are split into words if the style asks for it, each
 * stretch becomes one or two strokes, and each stroke gets its dashes. The colour travels in the
 * painter's pen, which the first step sets and the later ones adapt. Line counting turns to a
 * temporary layout manager when the text's own layout has placed the range in no container.
 * Spacing and metrics come from the text storage's attributes.
 */
#include "JXLayoutManagerAdditions.h"

#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextLayoutFonts.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

using platform::Range;

namespace jxlayoutadditions {

QFont fontAtCharacter(platform::LayoutManager& layoutManager, qsizetype index)
{
    return platform::TextLayoutFonts::instance().layoutFont(
        layoutManager.textStorage()->attribute(platform::FontAttributeName, index), layoutManager.defaultFont());
}

// The exact type is checked because QVariant would also convert a string to a colour; a value of
// another type gives an invalid colour, which callers treat as none.
QColor colorOf(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<QColor>() ? value.value<QColor>() : QColor();
}

// The colour the text's own underline takes: its underline colour, else its foreground colour (temporary
// attributes first), else black.
QColor underlineColorAt(platform::LayoutManager& layoutManager, qsizetype index)
{
    // Asked through the virtual method, so the colour overrides and focus fading a JXLayoutManager
    // adds count here too.
    const platform::Attributes temporary = layoutManager.temporaryAttributesAtCharacterIndex(index);
    const platform::Attributes attributes = layoutManager.textStorage()->attributesAtIndex(index);
    for (const QVariant& value : {temporary.value(platform::UnderlineColorAttributeName),
             attributes.value(platform::UnderlineColorAttributeName),
             temporary.value(platform::ForegroundColorAttributeName),
             attributes.value(platform::ForegroundColorAttributeName)}) {
        const QColor color = colorOf(value);
        if (color.isValid())
            return color;
    }
    return Qt::black;
}

// Line breaks count as white space as well, so a word-by-word underline also stops at them.
bool isWhite(QChar character)
{
    return platform::isWhitespaceOrNewline(character.unicode());
}

// Left and right edge of one character's glyph in the container.
QRectF glyphBounds(platform::LayoutManager& layoutManager, qsizetype index, platform::TextContainer& container)
{
    return layoutManager.boundingRectForGlyphRange(Range(index, 1), container);
}

} // namespace jxlayoutadditions

namespace lmx = jxlayoutadditions;

// One position and thickness for the whole underlined run on the line, so that a run of mixed
// fonts gets a straight, even line. Both are maxima and may come from different fonts: with
// positions 1 and 3 and thicknesses 2 and 1 the result is 3 and 2. An index outside the text
// returns the default metrics.
JXLayoutManagerAdditions::UnderlineMetrics JXLayoutManagerAdditions::underlinePositionAndThicknessForRun(
    platform::LayoutManager& layoutManager, qsizetype characterIndex, Range lineFragmentCharacterRange)
{
    platform::TextStorage* storage = layoutManager.textStorage();
    UnderlineMetrics metrics;
    if (!storage || characterIndex < 0 || characterIndex >= storage->length())
        return metrics;
    const QFontMetricsF first(lmx::fontAtCharacter(layoutManager, characterIndex));
    metrics.position = first.underlinePos();
    metrics.thickness = first.lineWidth();
    // The run is limited to the line fragment, so a larger font on another line of the same
    // underline does not push this line's underline down.
    Range run;
    storage->attribute(
        platform::UnderlineStyleAttributeName, characterIndex, &run, lineFragmentCharacterRange);
    for (qsizetype i = run.location; i < run.max();) {
        Range fontRun;
        storage->attribute(platform::FontAttributeName, i, &fontRun, run);
        const QFontMetricsF fontMetrics(lmx::fontAtCharacter(layoutManager, i));
        // Below the baseline is positive here: the lowest line is the largest position.
        metrics.position = std::max(metrics.position, fontMetrics.underlinePos());
        metrics.thickness = std::max(metrics.thickness, fontMetrics.lineWidth());
        // Steps from font run to font run; the i + 1 guarantees progress even if a run came back
        // empty.
        i = std::max(fontRun.max(), i + 1);
    }
    return metrics;
}

// Returns false when nothing was drawn: the style lacks the dot pattern, the range is empty or
// past the text, or no container holds the glyph. The offset passed in is ignored, since the
// position is worked out from the fonts of the run.
bool JXLayoutManagerAdditions::
    jxDrawDottedUnderlineForGlyphRange_underlineType_baselineOffset_lineFragmentRect_lineFragmentGlyphRange_containerOrigin_overrideTextColor(
        platform::LayoutManager& layoutManager, QPainter& painter, Range glyphRange, int underlineStyle, double,
        QRectF lineFragmentRect, Range lineFragmentGlyphRange, QPointF containerOrigin,
        const QColor& overrideTextColor)
{
    // A bit test, not a comparison: another pattern whose value contains the PatternDot bits
    // passes too.
    if (!(underlineStyle & platform::UnderlineStyle::PatternDot))
        return false;
    platform::TextStorage* storage = layoutManager.textStorage();
    if (!storage || glyphRange.length <= 0 || glyphRange.location >= storage->length())
        return false;
    const Range characters = layoutManager.characterRangeForGlyphRange(glyphRange);
    const Range lineCharacters = layoutManager.characterRangeForGlyphRange(lineFragmentGlyphRange);
    platform::TextContainer* container
        = layoutManager.textContainerForGlyphAtIndex(glyphRange.location, nullptr, true);
    if (!container)
        return false;
    // The dash lengths follow the font of the first character alone, so they stay the same along
    // the line, while position and thickness take in the whole run.
    const QFont font = lmx::fontAtCharacter(layoutManager, characters.location);
    const QPointF location = layoutManager.locationForGlyphAtIndex(glyphRange.location);
    const QRectF bounds = layoutManager.boundingRectForGlyphRange(glyphRange, *container);
    const double baseline = lineFragmentRect.top() + location.y() + containerOrigin.y();
    const UnderlineMetrics metrics
        = underlinePositionAndThicknessForRun(layoutManager, characters.location, lineCharacters);

    painter.save();
    const QColor color
        = overrideTextColor.isValid() ? overrideTextColor : lmx::underlineColorAt(layoutManager, characters.location);
    // The later steps copy this pen and change its width, cap and dashes, so the colour has to be
    // set before they are called.
    painter.setPen(QPen(color, metrics.thickness));
    // A pen strokes centred on its path, hence the half thickness: baseline 100, position 2 and
    // thickness 1 give y 102.5, a line covering 102 to 103.
    const double y = baseline + metrics.position + metrics.thickness / 2;
    // The points are already moved by the container origin; it is passed along as well because the
    // word-by-word case looks up glyph bounds in container coordinates and must move those itself.
    jxDrawUnderlineOrStrikeThroughFrom_to_style_thickness_fontRef_characterRange_textContainer_containerOrigin(
        layoutManager, painter, QPointF(bounds.left() + containerOrigin.x(), y),
        QPointF(bounds.right() + containerOrigin.x(), y), underlineStyle, metrics.thickness, font, characters,
        *container, containerOrigin);
    painter.restore();
    return true;
}

// Without ByWord the line is drawn in one piece. With it, the loop draws a segment up to each
// stretch of white space and starts again behind it: "ab cd" gives one segment from the start to
// the left edge of the space, and one from its right edge to the end.
void JXLayoutManagerAdditions::
    jxDrawUnderlineOrStrikeThroughFrom_to_style_thickness_fontRef_characterRange_textContainer_containerOrigin(
        platform::LayoutManager& layoutManager, QPainter& painter, QPointF start, QPointF end, int style,
        double thickness, const QFont& font, Range characterRange, platform::TextContainer& textContainer,
        QPointF containerOrigin)
{
    if (!(style & platform::UnderlineStyle::ByWord)) {
        jxDrawUnderlineOrStrikeThroughLineSegmentFrom_to_style_thickness_fontRef(
            painter, start, end, style, thickness, font);
        return;
    }
    const auto text = layoutManager.textStorage()->characters();
    // The range may reach past the text; characters are read by index, so the end is clamped
    // first.
    const qsizetype rangeEnd = std::min(characterRange.max(), text.size());
    // Drops segments without width, such as the one before white space that opens the range.
    auto segment = [&](double from, double to) {
        if (to > from)
            jxDrawUnderlineOrStrikeThroughLineSegmentFrom_to_style_thickness_fontRef(
                painter, QPointF(from, start.y()), QPointF(to, end.y()), style, thickness, font);
    };
    double startX = start.x();
    qsizetype i = characterRange.location;
    while (i < rangeEnd && !lmx::isWhite(text.at(i)))
        ++i;
    while (i < rangeEnd) {
        // i is a whitespace character: the word before it ends at its left edge.
        segment(startX, lmx::glyphBounds(layoutManager, i, textContainer).left() + containerOrigin.x());
        qsizetype next = i + 1;
        while (next < rangeEnd && lmx::isWhite(text.at(next)))
            ++next;
        // White space that closes the range gets no line, so the last segment below is skipped.
        if (next >= rangeEnd)
            return;
        startX = next == i + 1 ? lmx::glyphBounds(layoutManager, i, textContainer).right() + containerOrigin.x()
                               : lmx::glyphBounds(layoutManager, next, textContainer).left() + containerOrigin.x();
        i = next;
        while (i < rangeEnd && !lmx::isWhite(text.at(i)))
            ++i;
    }
    segment(startX, end.x());
}

// Expects the colour in the painter's pen. Thick is one stroke of twice the thickness, moved down
// by one thickness; Double is two strokes whose centres lie two thicknesses apart, leaving a gap
// of one. With y 102.5 and thickness 1, Double covers 102 to 103 and 104 to 105. A style with
// neither gets a single line.
void JXLayoutManagerAdditions::jxDrawUnderlineOrStrikeThroughLineSegmentFrom_to_style_thickness_fontRef(
    QPainter& painter, QPointF start, QPointF end, int style, double thickness, const QFont& font)
{
    const int lineStyle = style & platform::UnderlineStyle::StyleMask;
    QPen pen = painter.pen();
    painter.save();
    if (lineStyle & platform::UnderlineStyle::Thick) {
        pen.setWidthF(2 * thickness);
        // Set on the painter before the call, because the pattern step takes its pen, and the
        // width it divides by, from there.
        painter.setPen(pen);
        QPainterPath path(start + QPointF(0, thickness));
        path.lineTo(end + QPointF(0, thickness));
        jxDrawUnderlineOrStrikeThroughPatternOrLine_style_fontRef(painter, path, style, font);
    } else {
        pen.setWidthF(thickness);
        painter.setPen(pen);
        QPainterPath path(start);
        path.lineTo(end);
        jxDrawUnderlineOrStrikeThroughPatternOrLine_style_fontRef(painter, path, style, font);
        // All bits of Double must be present; a style that shares just some of them stays a single
        // line.
        if ((lineStyle & platform::UnderlineStyle::Double) == platform::UnderlineStyle::Double) {
            QPainterPath second(start + QPointF(0, 2 * thickness));
            second.lineTo(end + QPointF(0, 2 * thickness));
            jxDrawUnderlineOrStrikeThroughPatternOrLine_style_fontRef(painter, second, style, font);
        }
    }
    painter.restore();
}

// Lengths alternate between dash and gap, in drawing units, and are at least 1. An x-height of 7
// and a descent of 3 give x = 8 and d = 2: {8, 2, 2, 2} for dash-dot, {2, 2} for dots. Other
// patterns return an empty list, which is drawn as a solid line.
QVector<double> JXLayoutManagerAdditions::underlinePatternDashLengths(int style, const QFont& font)
{
    const QFontMetricsF metrics(font);
    // The descender's magnitude, so that a font reporting it either way gives a visible dot.
    const double x = std::max(1.0, std::round(metrics.xHeight() * 1.2));
    const double d = std::max(1.0, std::round(std::abs(metrics.descent()) / 1.5));
    switch (style & platform::UnderlineStyle::PatternMask) {
    case platform::UnderlineStyle::PatternDashDot:
        return {x, d, d, d};
    case platform::UnderlineStyle::PatternDot:
        return {d, d};
    default:
        return {};
    }
}

void JXLayoutManagerAdditions::jxDrawUnderlineOrStrikeThroughPatternOrLine_style_fontRef(
    QPainter& painter, const QPainterPath& path, int style, const QFont& font)
{
    QPen pen = painter.pen();
    // Qt's default square cap lengthens each dash by half the pen width at both ends; with width 2
    // and gaps of 2 the dots would run together.
    pen.setCapStyle(Qt::FlatCap);
    const QVector<double> lengths = underlinePatternDashLengths(style, font);
    if (!lengths.isEmpty()) {
        // Qt measures dashes in pen widths.
        const double width = pen.widthF() > 0 ? pen.widthF() : 1.0;
        QVector<qreal> pattern;
        // Dividing by the width keeps the lengths independent of it: a length of 4 becomes 4 at
        // width 1 and 2 at width 2, so thick lines keep the same rhythm.
        for (double length : lengths)
            pattern.append(length / width);
        pen.setDashPattern(pattern);
        pen.setDashOffset(0);
    }
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

qsizetype JXLayoutManagerAdditions::jxLineCountForRange(platform::LayoutManager& layoutManager, Range characterRange)
{
    platform::TextStorage* storage = layoutManager.textStorage();
    if (characterRange.length <= 0 || !storage)
        return 0;
    const qsizetype firstGlyph = layoutManager.glyphIndexForCharacterAtIndex(characterRange.location);
    // The range starts in no container, so this layout has no lines to count there; they are
    // counted in a separate layout as wide as the first container's view. Without such a view the
    // normal count below is used.
    if (!layoutManager.textContainerForGlyphAtIndex(firstGlyph, nullptr, true)
        && !layoutManager.textContainers().empty()) {
        if (platform::TextView* view = layoutManager.textContainers().front()->textView())
            return jxLineCountForText_range_textViewPrototype(*storage, characterRange, *view);
    }
    return layoutManager.lineCountForCharacterRange(characterRange);
}

// Lays the same storage out a second time in a single container of unlimited height and counts
// there. The default font, width and padding are taken from the prototype, because a difference in
// one of them could break the lines elsewhere.
qsizetype JXLayoutManagerAdditions::jxLineCountForText_range_textViewPrototype(
    platform::TextStorage& textStorage, Range characterRange, platform::TextView& prototype)
{
    if (characterRange.length <= 0)
        return 0;
    auto layoutManager = std::make_shared<platform::LayoutManager>();
    layoutManager->setBackgroundLayoutEnabled(false);
    layoutManager->setAllowsNonContiguousLayout(false);
    if (platform::LayoutManager* original = prototype.layoutManager())
        layoutManager->setDefaultFont(original->defaultFont());
    // The width the prototype's container gets from the view (the view tracks its width, less the inset).
    const double width = std::max(1.0, prototype.width() / std::max(prototype.scaleFactor(), 0.01)
            - 2 * prototype.textContainerInset().width());
    auto container = std::make_shared<platform::TextContainer>(QSizeF(width, platform::TextContainer::Unlimited));
    if (platform::TextContainer* prototypeContainer = prototype.textContainer())
        container->setLineFragmentPadding(prototypeContainer->lineFragmentPadding());
    layoutManager->addTextContainer(container);
    textStorage.addLayoutManager(layoutManager);
    // Laid out from the start of the text, not from the range, and before counting.
    layoutManager->ensureLayoutForCharacterRange(Range(0, std::min(characterRange.max(), textStorage.length())));
    const qsizetype count = layoutManager->lineCountForCharacterRange(characterRange);
    // Must come before every return from here on, or the temporary layout manager stays attached
    // to the caller's storage.
    textStorage.removeLayoutManager(layoutManager.get());
    return count;
}

// Takes the spacing below a line and the extra height of a line height multiple above it out of
// the rectangle. Whenever there is nothing to remove, or no layout to measure, the given rectangle
// comes back unchanged.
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
    // Nothing to undo: no spacing, and the multiple is 1 or is left alone because a maximum line
    // height is set.
    if (spacing <= 0 && (style.maximumLineHeight() > 0 || multiple == 1.0))
        return given;
    const platform::TextStorage* storage = layoutManager.textStorage();
    const qsizetype length = storage ? storage->length() : 0;
    const platform::Range glyphs = layoutManager.glyphRangeForCharacterRange(characterRange);
    platform::TextContainer* container = textContainer;
    // A range at the very end of the text has no glyph of its own, so the last one supplies the
    // container.
    if (!container && length > 0)
        container = layoutManager.textContainerForGlyphAtIndex(std::min(glyphs.location, length - 1));
    if (!container)
        return given;
    QRectF enclosing;
    layoutManager.enumerateEnclosingRectsForGlyphRange(
        glyphs, platform::Range::notFound(), *container, [&](QRectF rect, bool& stop) {
            // The first rectangle is enough, as the result describes one line.
            enclosing = rect;
            stop = true;
        });
    if (enclosing.height() == 0)
        return given;
    // Position and height come from the layout, moved by the origin; the horizontal extent stays
    // as given, which is why the origin's x is not used.
    QRectF result(given.x(), enclosing.y() + origin.y(), given.width(), enclosing.height());
    if (spacing > 0) {
        // The last line keeps its spacing: nothing follows it.
        bool onLastLine = characterRange.location >= length;
        if (!onLastLine && length > 0) {
            const QRectF last
                = layoutManager.lineFragmentRectForGlyphAtIndex(length - 1, nullptr, true).translated(0, origin.y());
            // Compared by rectangle rather than by index, so every character on the last line
            // counts as being on it.
            onLastLine = !last.isNull() && result.intersects(last);
        }
        if (!onLastLine)
            result.setHeight(std::max(12.0, result.height() - spacing));
    }
    // The multiple's extra height lies above the text, so the top moves down and the bottom is put
    // back. With spacing 6 and multiple 1.5, a height of 36 first becomes 30 with the top kept,
    // then 20 with the bottom kept.
    if (style.maximumLineHeight() == 0 && multiple > 1) {
        const double bottom = result.bottom();
        result.setHeight(std::max(12.0, std::round(result.height() / multiple)));
        result.moveBottom(bottom);
    }
    // The result may shrink the given rectangle but never reach outside it.
    return given.contains(result) ? result : given;
}
