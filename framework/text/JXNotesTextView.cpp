/*
 * Rules notepad lines and a margin line behind the text of a notes view, at heights taken from the
 * text layout. The background drawing asks for the line positions in the rectangle being painted
 * and strokes them over the base class's background. Lines beside existing text follow their
 * fragments; below the text they go on at the last height met. An empty text has no fragments, so
 * its line height is measured from the typing attributes in a temporary text system. Since the
 * lines depend on the layout, redraw requests are widened while they are shown.
 */
#include "JXNotesTextView.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextViewAdditions.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextLayoutFonts.h"
#include "platform/text/TextStorage.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

using platform::Range;

namespace jxnotesview {

// The baseline's height above the bottom of the glyph's line fragment; the font's rounded descender when
// the layout puts the baseline on the bottom.
double baselineOffsetOfGlyph(platform::LayoutManager& layoutManager, qsizetype glyph, double threshold)
{
    // The glyph's y is measured down from the top of its fragment: a fragment 18 high with the
    // baseline at 14 gives 4. With the baseline at 18 the result is 0, below either threshold in
    // use, and the font decides: a descent of 3.6 gives 4.
    const QRectF fragment = layoutManager.lineFragmentRectForGlyphAtIndex(glyph);
    const double offset = fragment.height() - layoutManager.locationForGlyphAtIndex(glyph).y();
    if (offset >= threshold)
        return offset;
    const QFont font = platform::TextLayoutFonts::instance().layoutFont(
        layoutManager.textStorage()->attribute(platform::FontAttributeName, glyph), layoutManager.defaultFont());
    return std::round(QFontMetricsF(font).descent());
}

} // namespace jxnotesview

double JXDefaultLineHeightFromAttributes(const platform::Attributes& attributes, double* baselineOffset)
{
    auto storage
        = std::make_shared<platform::TextStorage>(platform::AttributedString(QStringLiteral("Abg"), attributes));
    auto layoutManager = std::make_shared<platform::LayoutManager>();
    layoutManager->setBackgroundLayoutEnabled(false);
    layoutManager->addTextContainer(
        std::make_shared<platform::TextContainer>(QSizeF(500, platform::TextContainer::Unlimited)));
    storage->addLayoutManager(layoutManager);
    const double height = layoutManager->lineFragmentRectForGlyphAtIndex(0).height();
    if (baselineOffset)
        // Only an offset of exactly 0 counts as none.
        *baselineOffset = jxnotesview::baselineOffsetOfGlyph(*layoutManager, 0, 1e-9);
    // Detached only after both measurements, which need the manager connected to its storage.
    storage->removeLayoutManager(layoutManager.get());
    return height;
}

JXNotesTextView::JXNotesTextView(QWidget* parent)
    : JXBaseTextView(parent)
{
}

JXNotesTextView::JXNotesTextView(std::shared_ptr<platform::TextContainer> textContainer, QWidget* parent)
    : JXBaseTextView(std::move(textContainer), parent)
{
}

JXNotesTextView::~JXNotesTextView() = default;

bool JXNotesTextView::validateUserInterfaceItem(const platform::CommandId& action, platform::MenuItemState& item)
{
    if (action == jxcommand::insertPageBreak)
        return false;
    return JXBaseTextView::validateUserInterfaceItem(action, item);
}

void JXNotesTextView::setDrawsNotepadLines(bool draws)
{
    m_drawsNotepadLines = draws;
    update();
}

void JXNotesTextView::setDrawsTextOnLine(bool onLine)
{
    m_drawsTextOnLine = onLine;
    update();
}

void JXNotesTextView::setDrawsMarginWithLines(bool draws)
{
    m_drawsMarginWithLines = draws;
    update();
}

JXNotesTextView::NotepadLines JXNotesTextView::notepadLinesInRect(QRectF rect)
{
    NotepadLines lines;
    // A background that contrasts with white gets faint white lines, any other gets faint black
    // ones.
    lines.color = JXColorAdditions::contrastsWithWhite(backgroundColor()) ? QColor::fromRgbF(1, 1, 1, 0.1f)
                                                                          : QColor::fromRgbF(0, 0, 0, 0.15f);
    platform::LayoutManager* layoutManager = this->layoutManager();
    platform::TextStorage* storage = textStorage();
    if (!layoutManager || !storage)
        return lines;

    // Stays at 14 when no fragment lies in the rectangle and there is nothing to measure, as with
    // an empty text without typing attributes.
    double lineHeight = 14.0;
    double baselineOffset = 0;
    const platform::Attributes typing = typingAttributes();
    // Without text on the lines no offset is requested; it stays 0 and the lines run along the
    // bottom of each line.
    if (!typing.isEmpty() && layoutManager->numberOfGlyphs() == 0)
        lineHeight = JXDefaultLineHeightFromAttributes(typing, m_drawsTextOnLine ? &baselineOffset : nullptr);

    // Fragments are in container coordinates; adding the inset turns them into view coordinates.
    const double inset = textContainerInset().height();
    const Range glyphs = JXTextViewAdditions::glyphRangeForRect(*this, rect);
    std::optional<double> lastTop;
    // An empty range intersects nothing, so the first fragment always looks up its style.
    Range paragraphGlyphs(0, 0);
    bool inTable = false;
    if (glyphs.length > 0) {
        layoutManager->enumerateLineFragmentsForGlyphRange(
            glyphs, [&](QRectF fragment, QRectF, platform::TextContainer&, Range lineGlyphs, bool&) {
                // Taken from table rows as well, because the lines below the text go on with the
                // last height.
                lineHeight = fragment.height();
                // The style is looked up once for each run of the same paragraph style, not for
                // every line; fragments inside the known run reuse the answer.
                if (platform::intersectionRange(paragraphGlyphs, lineGlyphs).length == 0) {
                    const qsizetype character = layoutManager->characterIndexForGlyphAtIndex(lineGlyphs.location);
                    Range paragraph;
                    const QVariant style = storage->attribute(
                        platform::ParagraphStyleAttributeName, character, &paragraph, Range(0, storage->length()));
                    paragraphGlyphs = layoutManager->glyphRangeForCharacterRange(paragraph);
                    inTable = style.canConvert<platform::ParagraphStyle>()
                        && !style.value<platform::ParagraphStyle>().textBlocks().isEmpty();
                }
                // A table's rows take no line; the lines below go on from them all the same.
                lastTop = fragment.top() + inset;
                if (inTable)
                    return;
                if (m_drawsTextOnLine)
                    baselineOffset = jxnotesview::baselineOffsetOfGlyph(*layoutManager, lineGlyphs.location, 0.1);
                lines.lineYs.append(std::trunc(*lastTop + lineHeight) + 0.5 - baselineOffset);
            });
    }
    // A height of 0 would keep the loop below from ever ending.
    if (lineHeight > 0) {
        // Starts at the bottom of the last fragment, which has been dealt with above, and steps
        // before adding. With a top of 25 and a height of 18 it starts at 43, and the first new
        // line is at 61.5 less the offset. The last one may fall below the rectangle.
        double y = lastTop ? *lastTop + lineHeight : rect.top() + inset;
        while (y < rect.bottom()) {
            y += lineHeight;
            lines.lineYs.append(std::trunc(y) + 0.5 - baselineOffset);
        }
    }
    if (m_drawsMarginWithLines) {
        // An inset 10 wide puts the margin at 7.5, just left of the text and on the middle of a
        // pixel.
        const double x = std::round(textContainerInset().width() - 3.0) + 0.5;
        if (x >= rect.left() && x <= rect.right())
            lines.marginX = x;
    }
    return lines;
}

void JXNotesTextView::drawViewBackgroundInRect(QPainter& painter, QRectF rect)
{
    JXBaseTextView::drawViewBackgroundInRect(painter, rect);
    if (!m_drawsNotepadLines)
        return;
    const NotepadLines lines = notepadLinesInRect(rect);
    // The pen and the render hint are restored afterwards, so that later drawing with this painter
    // is not affected.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(lines.color, 1.0));
    for (double y : lines.lineYs)
        painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    if (lines.marginX)
        painter.drawLine(QPointF(*lines.marginX, rect.top()), QPointF(*lines.marginX, rect.bottom()));
    painter.restore();
}

QRectF JXNotesTextView::visibleViewRect() const
{
    // A view with nothing visible reports an empty region; its whole rectangle is used instead.
    const QRect visible = visibleRegion().boundingRect();
    const QRectF pixels = visible.isEmpty() ? QRectF(rect()) : QRectF(visible);
    // Widget pixels are divided by the scale to get view coordinates: 300 pixels at a scale of 1.5
    // are 200. A scale of 0 or less counts as 1, which avoids dividing by zero.
    const double scale = scaleFactor() > 0 ? scaleFactor() : 1.0;
    return QRectF(pixels.topLeft() / scale, pixels.size() / scale);
}

void JXNotesTextView::setNeedsDisplayInRect(QRectF rect, bool avoidAdditionalLayout)
{
    // The lines take precedence over the small growth. Without them, a request from 100 to 120
    // becomes 98 to 122, cut to what is visible.
    if (m_drawsNotepadLines)
        rect = visibleViewRect();
    else if (avoidAdditionalLayout)
        rect = rect.adjusted(0, -2, 0, 2).intersected(visibleViewRect());
    JXBaseTextView::setNeedsDisplayInRect(rect, avoidAdditionalLayout);
}

QStringList JXNotesTextView::attributesToIgnoreForStylesManager(const JXStylesManager&) const
{
    // The list is the same for every manager, so it is built once and shared by all notes views.
    static const QStringList ignored {
        JXPreserveFormattingAttributeName, JXAnnotationAttributeName, JXFootnoteAttributeName, JXCommentAttributeName};
    return ignored;
}
