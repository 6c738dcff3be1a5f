/*
 * Lays out attributed text in a reusable system of storage, layout manager and container, then
 * paints it, measures it or cuts it to fit. A layout call prepares the system, forces layout,
 * truncates if asked, reads or paints the result and empties the storage last. The convenience
 * variants only fill in defaults and forward to one drawing and one measuring function. Draws
 * share one system, while measuring and truncating share the other, so a call must finish with its
 * system before the next one prepares it. The link and colour functions need no layout and work on
 * attributes alone; rotation wraps an ordinary draw in a painter transform.
 */
#include "JXAttributedStringDrawing.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorAdditionsAppearance.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTransform>
#include <memory>

using platform::AttributedString;
using platform::Attributes;
using platform::Range;

namespace jxstringdrawing {

// One private text system: storage, layout manager and container, complete synchronous layout.
struct DrawingTextSystem {
    std::shared_ptr<platform::TextStorage> storage = std::make_shared<platform::TextStorage>();
    std::shared_ptr<platform::LayoutManager> layout = std::make_shared<platform::LayoutManager>();
    std::shared_ptr<platform::TextContainer> container = std::make_shared<platform::TextContainer>();

    DrawingTextSystem()
    {
        // Layout then happens within the calls that ask for it and runs from the start of the
        // text, so line positions are settled when they are read.
        layout->setBackgroundLayoutEnabled(false);
        layout->setAllowsNonContiguousLayout(false);
        layout->addTextContainer(container);
        storage->addLayoutManager(layout);
    }

    // Padding and size remain in the container from the previous call, so both are set every time
    // along with the text.
    void prepare(const AttributedString& text, QSizeF size, double padding)
    {
        container->setLineFragmentPadding(padding);
        container->setSize(size);
        storage->setAttributedString(text);
    }
    // The end of the characters whose lines lie wholly inside the container (its first line is placed even
    // when it is taller than the container).
    qsizetype endOfVisibleCharacters()
    {
        layout->ensureLayoutForTextContainer(*container);
        const Range placed = layout->glyphRangeForTextContainer(*container);
        // The small tolerance keeps a line that ends exactly at the container's edge despite
        // rounding. With a height of 30 and line bottoms at 15, 30 and 45, the first two lines
        // count and the third stops the enumeration.
        const double bottom = container->size().height() + 0.001;
        // If not even the first line fits, the end stays at the start of the placed glyphs, and
        // truncation then has no visible character to keep.
        qsizetype end = placed.location;
        layout->enumerateLineFragmentsForGlyphRange(
            placed, [&](QRectF fragment, QRectF, platform::TextContainer& inContainer, Range glyphs, bool& stop) {
                if (&inContainer != container.get() || fragment.bottom() > bottom) {
                    stop = true;
                    return;
                }
                end = glyphs.max();
            });
        // Lines are enumerated in glyphs, but callers cut the text by characters, and the two
        // counts can differ, as with ligatures.
        return layout->characterRangeForGlyphRange(Range(0, end)).max();
    }
    void empty() { storage->setAttributedString(AttributedString()); }
};

// Separate systems, so a measurement made while a drawing is in progress leaves the drawing's layout alone.
DrawingTextSystem& drawingSystem()
{
    // Built on the first call and kept for the life of the process, so later draws pay only for
    // new text and layout.
    static DrawingTextSystem system;
    return system;
}

DrawingTextSystem& measuringSystem()
{
    static DrawingTextSystem system;
    return system;
}

bool isWhite(QChar character)
{
    return platform::isWhitespaceOrNewline(character.unicode());
}

// Cuts the storage's text back, a whole user-perceived character at a time, until it fits with an ellipsis
// after its last visible non-space character; a text with no such character becomes the ellipsis alone.
void truncateTail(DrawingTextSystem& system)
{
    platform::TextStorage& storage = *system.storage;
    qsizetype end = system.endOfVisibleCharacters();
    // A single character is left alone, as replacing it with an ellipsis would shorten nothing; a
    // text that is visible to its end needs no cut.
    if (storage.length() < 2 || end >= storage.length())
        return;
    const QString ellipsis(QChar(0x2026));
    // Each pass cuts after one kept character, adds the ellipsis and lays out again, because the
    // ellipsis itself may wrap to a line that does not fit. With "Hello world" and end 8, the
    // passes try "Hello wo…", then "Hello w…", then "Hello…", skipping the space. The end moves
    // back by at least one cluster per pass, so the loop finishes, at the latest with the ellipsis
    // alone.
    for (;;) {
        if (storage.length() < 2)
            return;
        // Read again in every pass, since the previous one replaced the tail; positions before the
        // cut remain valid in the shortened text.
        const QString text = storage.string();
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        // The cluster boundary at or before end, so a pair or a combined character is never split.
        graphemes.setPosition(int(std::min(end, text.size())));
        if (!graphemes.isAtBoundary())
            graphemes.toPreviousBoundary();
        qsizetype keepEnd = -1;
        qsizetype clusterStart = graphemes.position();
        while (clusterStart > 0) {
            const qsizetype clusterEnd = clusterStart;
            clusterStart = graphemes.toPreviousBoundary();
            if (clusterStart < 0)
                break;
            // Only the cluster's first character is tested, but the cut goes to the cluster's end,
            // so combining marks stay with their base.
            if (!isWhite(text.at(clusterStart))) {
                keepEnd = clusterEnd;
                break;
            }
        }
        if (keepEnd < 0) {
            storage.replaceCharacters(Range(0, storage.length()), ellipsis);
            // Lays out the new text, so a caller that goes on to draw finds its glyphs in place.
            system.endOfVisibleCharacters();
            return;
        }
        storage.replaceCharacters(Range(keepEnd, storage.length() - keepEnd), ellipsis);
        const qsizetype fitting = system.endOfVisibleCharacters();
        // The next search begins before the character just kept.
        end = clusterStart;
        if (fitting == storage.length())
            return;
    }
}

} // namespace jxstringdrawing

namespace sdx = jxstringdrawing;

void JXAttributedStringDrawing::drawWithLayoutManagerInRect_options_lineFragmentPadding(
    const AttributedString& text, QPainter& painter, QRectF rect, unsigned options, double padding)
{
    if (text.isEmpty())
        return;
    sdx::DrawingTextSystem& system = sdx::drawingSystem();
    system.prepare(text, rect.size(), padding);
    system.layout->ensureLayoutForBoundingRect(QRectF(QPointF(0, 0), rect.size()), *system.container);
    if (options & TruncatesLastVisibleLine)
        sdx::truncateTail(system);
    // Taken after truncation, which changes the text and with it the number of glyphs.
    const Range glyphs(0, system.layout->numberOfGlyphs());
    painter.save();
    // Layout coordinates start at zero, so the rectangle's corner is passed as the origin.
    // Backgrounds go first, or they would cover the glyphs.
    system.layout->drawBackgroundForGlyphRange(painter, glyphs, rect.topLeft());
    system.layout->drawGlyphsForGlyphRange(painter, glyphs, rect.topLeft());
    painter.restore();
    system.empty();
}

void JXAttributedStringDrawing::drawWithLayoutManagerInRect_options(
    const AttributedString& text, QPainter& painter, QRectF rect, unsigned options)
{
    drawWithLayoutManagerInRect_options_lineFragmentPadding(text, painter, rect, options, 0.0);
}

void JXAttributedStringDrawing::drawWithLayoutManagerInRect_options_attributes(
    const QString& string, QPainter& painter, QRectF rect, unsigned options, const Attributes& attributes)
{
    drawWithLayoutManagerInRect_options_lineFragmentPadding(
        AttributedString(string, attributes), painter, rect, options, 0.0);
}

void JXAttributedStringDrawing::drawWithLayoutManagerInRect_options_attributes_lineFragmentPadding(
    const QString& string, QPainter& painter, QRectF rect, unsigned options, const Attributes& attributes,
    double padding)
{
    drawWithLayoutManagerInRect_options_lineFragmentPadding(
        AttributedString(string, attributes), painter, rect, options, padding);
}

AttributedString JXAttributedStringDrawing::truncatedTextForSize_options_lineFragmentPadding(
    const AttributedString& text, QSizeF size, unsigned options, double padding)
{
    if (text.isEmpty())
        return text;
    sdx::DrawingTextSystem& system = sdx::measuringSystem();
    system.prepare(text, size, padding);
    if (options & TruncatesLastVisibleLine)
        sdx::truncateTail(system);
    // The result must be copied out before the system is emptied. Without the truncation bit this
    // is the whole text, whether it fits or not.
    const AttributedString result = *system.storage;
    system.empty();
    return result;
}

QSizeF JXAttributedStringDrawing::sizeWithLayoutManagerForWidth_options_lineFragmentPadding_numberOfLines(
    const AttributedString& text, double width, unsigned, double padding, qsizetype* numberOfLines)
{
    // Cleared before the early return, so the caller gets a defined count for an empty text too.
    if (numberOfLines)
        *numberOfLines = 0;
    if (text.isEmpty())
        return QSizeF(0, 0);
    sdx::DrawingTextSystem& system = sdx::measuringSystem();
    // The unlimited height lets every line be placed, so the measured height covers the whole
    // text.
    system.prepare(text, QSizeF(width, platform::TextContainer::Unlimited), padding);
    system.layout->ensureLayoutForCharacterRange(Range(0, text.length()));
    const QSizeF size = system.layout->usedRectForTextContainer(*system.container).size();
    // Like the size, the count has to be read while the text is still in the storage.
    if (numberOfLines)
        *numberOfLines = system.layout->lineCountForCharacterRange(Range(0, text.length()));
    system.empty();
    return size;
}

QSizeF JXAttributedStringDrawing::sizeWithLayoutManagerForWidth_options_numberOfLines(
    const AttributedString& text, double width, unsigned options, qsizetype* numberOfLines)
{
    return sizeWithLayoutManagerForWidth_options_lineFragmentPadding_numberOfLines(
        text, width, options, 0.0, numberOfLines);
}

QSizeF JXAttributedStringDrawing::sizeWithLayoutManagerOptions_lineFragmentPadding(
    const AttributedString& text, unsigned options, double padding)
{
    return sizeWithLayoutManagerForWidth_options_lineFragmentPadding_numberOfLines(
        text, platform::TextContainer::Unlimited, options, padding, nullptr);
}

QSizeF JXAttributedStringDrawing::sizeWithLayoutManagerOptions(const AttributedString& text, unsigned options)
{
    return sizeWithLayoutManagerOptions_lineFragmentPadding(text, options, 0.0);
}

double JXAttributedStringDrawing::heightWithLayoutManagerForWidth_options(
    const AttributedString& text, double width, unsigned options)
{
    return heightWithLayoutManagerForWidth_options_lineFragmentPadding(text, width, options, 0.0);
}

double JXAttributedStringDrawing::heightWithLayoutManagerForWidth_options_lineFragmentPadding(
    const AttributedString& text, double width, unsigned options, double padding)
{
    return sizeWithLayoutManagerForWidth_options_lineFragmentPadding_numberOfLines(
        text, width, options, padding, nullptr)
        .height();
}

AttributedString JXAttributedStringDrawing::attributedStringWithFormattedLinks(const AttributedString& text)
{
    platform::MutableAttributedString copy(text);
    bool found = false;
    const QColor blue(0, 0, 255);
    // The enumeration walks the original while the copy is changed, so new attributes cannot
    // disturb the ranges being visited.
    text.enumerateAttribute(platform::LinkAttributeName, Range(0, text.length()), platform::EnumerationOption::None,
        [&](const QVariant& value, Range range, bool&) {
            // Stretches without a link are reported too, with an empty value, and must keep their
            // look.
            if (!value.isValid() || value.isNull())
                return;
            found = true;
            copy.addAttributes({{platform::ForegroundColorAttributeName, blue},
                                   {platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Single},
                                   {platform::UnderlineColorAttributeName, blue}},
                range);
        });
    return found ? AttributedString(copy) : text;
}

namespace jxstringdrawing {

QColor colorValue(const QVariant& value)
{
    // The type must match exactly: a missing value or a colour name stored as a string gives an
    // invalid colour, which callers treat as no colour.
    return value.metaType() == QMetaType::fromType<QColor>() ? value.value<QColor>() : QColor();
}

QColor withAlpha(QColor color, double alpha)
{
    // Replaces the alpha instead of scaling it: an override colour at 0.5 comes out at 0.7, not
    // 0.35.
    color.setAlphaF(float(alpha));
    return color;
}

// The colour of an underline or strike-through line for the override (the text's own line colour, if any).
QColor lineColor(const QColor& own, const QColor& newForeground, const QColor& overrideColor, unsigned type)
{
    // A line without its own colour follows the new text colour, except in type 2, where it takes
    // the override colour at its own alpha even if the text is faded to 0.7.
    if (!own.isValid())
        return type == 2 ? overrideColor : newForeground;
    switch (type) {
    case 0:
        return JXColorAdditions::foregroundColorForTextColor(own, overrideColor);
    case 2:
        return withAlpha(overrideColor, 0.7);
    default:
        return own;
    }
}

Attributes overriddenAttributes(Attributes attributes, const QColor& overrideColor, unsigned type)
{
    const QColor foreground = colorValue(attributes.value(platform::ForegroundColorAttributeName));
    QColor newForeground;
    if (!foreground.isValid() || foreground == platform::textColor()
        || JXColorAdditions::isBlackOrNearlyBlack(foreground))
        newForeground = overrideColor;
    else if (type == 0)
        newForeground = JXColorAdditions::foregroundColorForTextColor(foreground, overrideColor);
    else if (type == 1)
        newForeground = foreground;
    else
        newForeground = withAlpha(overrideColor, 0.7);
    attributes.insert(platform::ForegroundColorAttributeName, newForeground);

    const QColor background = colorValue(attributes.value(platform::BackgroundColorAttributeName));
    // Only an existing background is recoloured. Type 1 adapts it as type 0 does, although it
    // keeps the colour of the text.
    if (background.isValid())
        attributes.insert(platform::BackgroundColorAttributeName,
            type == 2 ? withAlpha(overrideColor, 0.3)
                      : JXColorAdditions::backgroundColorForTextColor(background, overrideColor));

    // Other types act as 1 for the line colours.
    const unsigned lineType = type <= 2 ? type : 1;
    // A missing style reads as 0, so runs without a line gain no line colour.
    if (attributes.value(platform::UnderlineStyleAttributeName).toInt() != 0)
        attributes.insert(platform::UnderlineColorAttributeName,
            lineColor(colorValue(attributes.value(platform::UnderlineColorAttributeName)), newForeground,
                overrideColor, lineType));
    if (attributes.value(platform::StrikethroughStyleAttributeName).toInt() != 0)
        attributes.insert(platform::StrikethroughColorAttributeName,
            lineColor(colorValue(attributes.value(platform::StrikethroughColorAttributeName)), newForeground,
                overrideColor, lineType));
    return attributes;
}

} // namespace jxstringdrawing

AttributedString JXAttributedStringDrawing::attributedStringWithOverrideTextColor_overrideType(
    const AttributedString& text, const QColor& overrideColor, unsigned overrideType)
{
    platform::MutableAttributedString copy(text);
    // Runs are counted and read from the original, so indexes and ranges hold while the copy is
    // rewritten.
    for (qsizetype run = 0; run < text.runCount(); ++run)
        copy.setAttributes(sdx::overriddenAttributes(text.runAttributes(run), overrideColor, overrideType), text.runRange(run));
    return copy;
}

QRectF JXAttributedStringDrawing::drawingRectForRotation(QRectF rect, int rotation)
{
    // Exchanges the sides around the same centre. A 100 by 40 rectangle at (0, 0) becomes 40 by
    // 100 at (30, -30), and both have their centre at (50, 20), so turning the result by 90
    // degrees covers the original exactly.
    if (rotation == -90 || rotation == 90)
        return QRectF(rect.x() - (rect.height() - rect.width()) / 2, rect.y() + (rect.height() - rect.width()) / 2,
            rect.height(), rect.width());
    return rect;
}

void JXAttributedStringDrawing::rotateAndDrawInRect_rotation(
    const AttributedString& text, QPainter& painter, QRectF rect, int rotation)
{
    // Angles are compared as given and not normalised, so 270 draws upright and is not taken for
    // -90.
    if (rotation != -90 && rotation != 90 && rotation != 180) {
        drawWithLayoutManagerInRect_options(text, painter, rect, 0);
        return;
    }
    const QRectF drawing = drawingRectForRotation(rect, rotation);
    painter.save();
    QTransform transform;
    // The last operation added applies first to a point: move the centre to the origin, turn, move
    // back. In the 100 by 40 example at 90 degrees, the layout's top left corner (30, -30) lands
    // on (100, 0), the top right of the original.
    transform.translate(drawing.center().x(), drawing.center().y());
    transform.rotate(rotation);
    transform.translate(-drawing.center().x(), -drawing.center().y());
    // Combining with the current transform keeps any scale or offset the caller has already set on
    // the painter.
    painter.setTransform(transform, true);
    drawWithLayoutManagerInRect_options(text, painter, drawing, 0);
    painter.restore();
}
