#include "LayoutManager.h"

#include "platform/appkit/PDFTextLayer.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutFlow.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextLayoutFonts.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

namespace platform {

namespace layoutdrawing {

// Lines of other containers are moved this far out of the way while a paragraph is drawn: those before the
// drawn lines above, those after below. Qt finds the lines to draw by scanning for the last line above its clip
// and stopping at the first below it, so the order must hold, or a paragraph that runs on into the next
// container is not drawn in the first one at all.
constexpr double Elsewhere = -1.0e6;

QColor colorValue(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<QColor>() ? value.value<QColor>() : QColor();
}

QVector<qreal> dashPattern(int style)
{
    switch (style & UnderlineStyle::PatternMask) {
    case UnderlineStyle::PatternDot:
        return {1, 2};
    case UnderlineStyle::PatternDash:
        return {4, 2};
    case UnderlineStyle::PatternDashDot:
        return {4, 2, 1, 2};
    case UnderlineStyle::PatternDashDotDot:
        return {4, 2, 1, 2, 1, 2};
    default:
        return {};
    }
}

// Draws one decoration line (underline or strikethrough) from x1 to x2 at y in the style.
void strokeDecoration(
    QPainter& painter, double x1, double x2, double y, double thickness, int style, const QColor& color)
{
    const int lineStyle = style & UnderlineStyle::StyleMask;
    if (lineStyle == UnderlineStyle::None || x2 <= x1)
        return;
    QPen pen(color);
    pen.setCapStyle(Qt::FlatCap);
    const QVector<qreal> pattern = dashPattern(style);
    double width = thickness;
    if (lineStyle == UnderlineStyle::Thick) {
        width = 2 * thickness;
        y += thickness / 2;
    }
    pen.setWidthF(width);
    if (!pattern.isEmpty())
        pen.setDashPattern(pattern);
    painter.setPen(pen);
    painter.drawLine(QPointF(x1, y), QPointF(x2, y));
    if (lineStyle == UnderlineStyle::Double)
        painter.drawLine(QPointF(x1, y + 2 * thickness), QPointF(x2, y + 2 * thickness));
}

// The spelling mark: a dotted red line under misspelled words.
void strokeSpellingMark(QPainter& painter, double x1, double x2, double y, double thickness)
{
    if (x2 <= x1)
        return;
    QPen pen(QColor(220, 40, 40));
    pen.setWidthF(std::max(1.0, thickness * 1.5));
    pen.setCapStyle(Qt::RoundCap);
    pen.setDashPattern({0.1, 2.0});
    painter.setPen(pen);
    painter.drawLine(QPointF(x1, y), QPointF(x2, y));
}

// Qt keeps a line's position and a painter origin in 1/64 of a unit, cut towards zero.
int inQtFixedPoint(double value)
{
    return int(value * 64.0);
}

// The origin at which Qt draws a line where it would draw it at blockOrigin had the line been moved to place
// first: the line itself is left where it is, as are the pages of memory it lies in (written to, each would
// be copied in a forked printer).
QPointF originDrawingLineAt(const QTextLine& line, QPointF blockOrigin, QPointF place)
{
    const QPointF current = line.position();
    return QPointF(
        double(inQtFixedPoint(blockOrigin.x()) + inQtFixedPoint(place.x()) - inQtFixedPoint(current.x())) / 64.0,
        double(inQtFixedPoint(blockOrigin.y()) + inQtFixedPoint(place.y()) - inQtFixedPoint(current.y())) / 64.0);
}

} // namespace layoutdrawing

using namespace layoutdrawing;

Range LayoutManager::glyphRangeInContainerBand(int containerIndex, double top, double bottom)
{
    LayoutFlow flow(*this);
    const auto [from, to] = flow.paragraphsInContainerBand(containerIndex, top, bottom);
    qsizetype start = -1;
    qsizetype end = -1;
    for (qsizetype p = from; p < std::min<qsizetype>(to + 1, qsizetype(d->paragraphs.size())); ++p) {
        const ParagraphRecord& record = flow.paragraph(p);
        for (qsizetype j = 0; j < qsizetype(record.lines().size()); ++j) {
            if (!flow.isLinePlaced(p, j))
                break;
            const LineBox& line = record.lines()[size_t(j)];
            if (line.container != containerIndex || line.top > bottom || line.top + line.fragmentHeight < top)
                continue;
            if (start < 0)
                start = record.start + line.start;
            end = std::max(end, record.start + line.start + line.length);
        }
    }
    if (start < 0)
        return Range(0, 0);
    return Range(start, end - start);
}

void LayoutManager::drawTextContainer(QPainter& painter, TextContainer& textContainer, QRectF clip, QPointF origin)
{
    const int containerIndex = indexOfTextContainer(&textContainer);
    if (!m_textStorage || containerIndex < 0)
        return;
    ensureLayoutForBoundingRect(clip, textContainer);
    const Range range = glyphRangeInContainerBand(containerIndex, clip.top(), clip.bottom());
    if (range.length == 0 && d->tables.empty())
        return;
    painter.save();
    drawBackgroundForGlyphRange(painter, range, origin);
    drawGlyphsForGlyphRange(painter, range, origin);
    painter.restore();
}

void LayoutManager::drawBackgroundForGlyphRange(QPainter& painter, Range glyphRange, QPointF origin)
{
    if (!m_textStorage || glyphRange.length == 0)
        return;
    TextContainer* container = textContainerForGlyphAtIndex(glyphRange.location, nullptr, true);
    if (!container)
        return;
    const int containerIndex = indexOfTextContainer(container);
    const Range range = clampRange(glyphRange, numberOfGlyphs());

    // Table cells: background, then borders.
    for (const TableBox& table : d->tables) {
        const qsizetype tableStart = d->startOf(table.firstParagraph);
        const qsizetype tableEnd = d->endOf(table.firstParagraph + table.paragraphCount - 1);
        if (tableEnd <= range.location || tableStart >= range.max())
            continue;
        for (const TableBox::Cell& cell : table.cells) {
            if (cell.container != containerIndex)
                continue;
            const qsizetype cellStart = d->startOf(cell.firstParagraph);
            const qsizetype cellEnd
                = cell.paragraphCount > 0 ? d->endOf(cell.firstParagraph + cell.paragraphCount - 1) : cellStart;
            drawBackgroundForTextBlock(
                painter, *cell.block, cell.borderRect.translated(origin), Range(cellStart, cellEnd - cellStart));
        }
    }

    // Background colours of the text; a temporary background colour (even a clear one) takes the place of
    // the text's own.
    qsizetype index = range.location;
    while (index < range.max()) {
        Range storageRun;
        const QVariant stored = m_textStorage->attribute(BackgroundColorAttributeName, index, &storageRun, range);
        Range temporaryRun;
        const QVariant temporary
            = temporaryAttributesAtCharacterIndex(index, &temporaryRun).value(BackgroundColorAttributeName);
        const qsizetype end = std::min({storageRun.max(), std::max(temporaryRun.max(), index + 1), range.max()});
        const QColor color = colorValue(temporary.isValid() ? temporary : stored);
        if (color.isValid() && color.alpha() > 0) {
            const Range part(index, end - index);
            QList<QRectF> rects = rectsForCharacterRange(part, Range::notFound(), *container);
            for (QRectF& rect : rects)
                rect.translate(origin);
            fillBackgroundRectArray(painter, rects, part, color);
        }
        index = std::max(end, index + 1);
    }

    // The selection of the view that shows this container.
    if (TextView* view = container->textView()) {
        const QColor selectionColor = view->selectionBackgroundColor();
        for (const Range& selected : view->selectedRanges()) {
            if (selected.length == 0)
                continue;
            const Range part = intersectionRange(selected, range);
            if (part.length == 0 && !(selected.location <= range.max() && selected.max() >= range.location))
                continue;
            QList<QRectF> rects = rectsForCharacterRange(
                Range(std::max(selected.location, range.location),
                    std::min(selected.max(), range.max()) - std::max(selected.location, range.location)),
                selected, *container);
            for (QRectF& rect : rects)
                rect.translate(origin);
            fillBackgroundRectArray(painter, rects, part, selectionColor);
        }
    }
}

void LayoutManager::drawBackgroundForTextBlock(QPainter& painter, const TextTableBlock& block, QRectF rect, Range)
{
    if (block.backgroundColor().isValid())
        painter.fillRect(rect, block.backgroundColor());
    auto border = [&](TextBlock::Edge edge) {
        const TextBlock::Measure measure = block.width(TextBlock::Layer::Border, edge);
        const double width = measure.type == TextBlock::ValueType::Percentage ? 0.0 : measure.value;
        if (width <= 0)
            return;
        QColor color = block.borderColor(edge);
        if (!color.isValid())
            color = Qt::black;
        switch (edge) {
        case TextBlock::Edge::MinX:
            painter.fillRect(QRectF(rect.left(), rect.top(), width, rect.height()), color);
            break;
        case TextBlock::Edge::MaxX:
            painter.fillRect(QRectF(rect.right() - width, rect.top(), width, rect.height()), color);
            break;
        case TextBlock::Edge::MinY:
            painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), width), color);
            break;
        case TextBlock::Edge::MaxY:
            painter.fillRect(QRectF(rect.left(), rect.bottom() - width, rect.width(), width), color);
            break;
        }
    };
    border(TextBlock::Edge::MinX);
    border(TextBlock::Edge::MinY);
    border(TextBlock::Edge::MaxX);
    border(TextBlock::Edge::MaxY);
}

void LayoutManager::fillBackgroundRectArray(QPainter& painter, const QList<QRectF>& rects, Range, const QColor& color)
{
    for (const QRectF& rect : rects)
        painter.fillRect(rect, color);
}

void LayoutManager::drawGlyphsForGlyphRange(QPainter& painter, Range glyphRange, QPointF origin)
{
    if (!m_textStorage || glyphRange.length == 0)
        return;
    TextContainer* container = textContainerForGlyphAtIndex(glyphRange.location, nullptr, true);
    if (!container)
        return;
    const int containerIndex = indexOfTextContainer(container);
    const Range range = clampRange(glyphRange, numberOfGlyphs());
    LayoutFlow flow(*this);
    const qsizetype first = flow.paragraphIndexForCharacter(range.location);
    const qsizetype last = flow.paragraphIndexForCharacter(std::max(range.location, range.max() - 1));
    const QColor defaultColor = Qt::black;
    // A print into a PDF text layer: the runs of the paragraphs to come are read on a worker meanwhile.
    PDFTextLayer* const textLayer = PDFTextLayer::forPainter(painter);
    GlyphRunReadAhead* const readAhead = textLayer ? flow.glyphReadAheadForDrawing(*textLayer, first) : nullptr;

    for (qsizetype p = first; p <= last; ++p) {
        if (flow.paragraph(p).length == 0)
            continue;
        QTextLayout& layout = flow.layoutOf(p);
        ParagraphRecord& record = flow.paragraph(p);
        const Range content(record.start, record.contentLength());
        // The lines of this container in the range and where each goes in the block.
        double bandTop = 0;
        double bandBottom = 0;
        bool any = false;
        std::vector<qsizetype> drawnLines;
        std::vector<QPointF> drawnPlaces;
        for (qsizetype j = 0; j < qsizetype(record.lines().size()); ++j) {
            const LineBox& box = record.lines()[size_t(j)];
            const qsizetype lineStart = record.start + box.start;
            const bool inRange = lineStart < range.max() && lineStart + box.length > range.location;
            if (flow.isLinePlaced(p, j) && box.container == containerIndex && inRange) {
                drawnPlaces.emplace_back(box.boxLeft, box.top + box.baseline - layout.lineAt(int(j)).ascent());
                bandTop = any ? std::min(bandTop, box.top) : box.top;
                bandBottom = any ? std::max(bandBottom, box.top + box.fragmentHeight) : box.top + box.fragmentHeight;
                any = true;
                drawnLines.push_back(j);
            }
        }
        if (!any)
            continue;

        // Colours that differ from the text's own: temporary foreground colours and the subclass's choice.
        QList<QTextLayout::FormatRange> overrides;
        qsizetype index = std::max(content.location, range.location);
        const qsizetype end = std::min(content.max(), range.max());
        while (index < end) {
            Range storageRun;
            const Attributes attributes = m_textStorage->attributesAtIndex(index, &storageRun, content);
            Range temporaryRun;
            const Attributes temporary = temporaryAttributesAtCharacterIndex(index, &temporaryRun);
            const qsizetype runEnd = std::min({storageRun.max(), std::max(temporaryRun.max(), index + 1), end});
            QColor color = colorValue(temporary.value(ForegroundColorAttributeName));
            if (!color.isValid()) {
                if (auto shown = colorForShowingGlyphs(attributes, Range(index, runEnd - index)))
                    color = *shown;
            }
            if (color.isValid()) {
                // Qt draws the paragraph's lines once more for every range, so neighbours of one colour
                // (a faded text split by its own runs) go as one.
                const int start = int(index - record.start + record.indexShift);
                QTextLayout::FormatRange* previous = overrides.isEmpty() ? nullptr : &overrides.last();
                if (previous && previous->start + previous->length == start
                    && previous->format.foreground().color() == color) {
                    previous->length += int(runEnd - index);
                } else {
                    QTextCharFormat format;
                    format.setForeground(color);
                    // Qt skips a coloured range whose area touches one drawn before it (two runs of
                    // different colours side by side, as an annotation after overridden text), unless the
                    // range has a background: a clear one draws nothing and keeps every range's colour.
                    format.setBackground(QBrush(Qt::transparent));
                    overrides.append(QTextLayout::FormatRange {start, int(runEnd - index), format});
                }
            }
            index = runEnd;
        }
        const QPointF blockOrigin = origin + QPointF(record.blockLeft(), 0);
        painter.setPen(defaultColor);
        // One colour over the whole paragraph (a text faded round the focus) is the pen, when no run has
        // its own colour: Qt would otherwise draw the lines twice, once plain and once in the colour.
        const LineBox& firstDrawn = record.lines()[size_t(drawnLines.front())];
        const LineBox& lastDrawn = record.lines()[size_t(drawnLines.back())];
        const qsizetype drawnStart = std::max(content.location, record.start + firstDrawn.start);
        const qsizetype drawnEnd = std::min(content.max(), record.start + lastDrawn.start + lastDrawn.length);
        if (overrides.size() == 1 && drawnEnd > drawnStart
            && overrides.first().start == int(drawnStart - record.start + record.indexShift)
            && overrides.first().length == int(drawnEnd - drawnStart)) {
            const Range drawn(drawnStart, drawnEnd - drawnStart);
            Range colourRun;
            const bool ownColour
                = m_textStorage->attribute(ForegroundColorAttributeName, drawn.location, &colourRun, drawn).isValid()
                || colourRun.max() < drawn.max();
            if (!ownColour) {
                painter.setPen(overrides.first().format.foreground().color());
                overrides.clear();
            }
        }
        if (overrides.isEmpty()) {
            // Only the lines drawn here: Qt's own walk of a paragraph's lines also draws the last one above
            // its clip, which in a paragraph running on from the page before is a line of that page.
            // The formats the paragraph was shaped with, as its key holds them when it has one: the layout
            // hands out a copy of its list, and in a print's forked process each copy's count written is a
            // page of memory copied.
            QList<QTextLayout::FormatRange> copiedFormats;
            const ShapingKey* key = record.shapingKey();
            if (textLayer && !key)
                copiedFormats = layout.formats();
            const QList<QTextLayout::FormatRange>& formats = textLayer && key ? key->formats : copiedFormats;
            const std::vector<GlyphRunReadAhead::Line>* readLines
                = readAhead && readAhead->isRunning() ? readAhead->useLines(p) : nullptr;
            for (size_t k = 0; k < drawnLines.size(); ++k) {
                const QTextLine line = layout.lineAt(int(drawnLines[k]));
                const QPointF at = originDrawingLineAt(line, blockOrigin, drawnPlaces[k]);
                const GlyphRunReadAhead::Line* read = readLines && size_t(drawnLines[k]) < readLines->size()
                    ? &(*readLines)[size_t(drawnLines[k])]
                    : nullptr;
                const QList<QGlyphRun>* readRuns
                    = read && read->read && read->position == line.position() ? &read->runs : nullptr;
                if (readRuns)
                    readAhead->countLineTaken();
                if (!textLayer || !textLayer->addLine(painter, line, at, formats, readRuns))
                    line.draw(&painter, at);
            }
            if (readLines)
                readAhead->giveBack(p);
        } else {
            // Colour ranges go through the whole layout: place the drawn lines and move the others out of the
            // way.
            size_t next = 0;
            for (qsizetype j = 0; j < qsizetype(record.lines().size()); ++j) {
                QTextLine line = layout.lineAt(int(j));
                if (next < drawnLines.size() && drawnLines[next] == j)
                    line.setPosition(drawnPlaces[next++]);
                else
                    line.setPosition(QPointF(record.lines()[size_t(j)].boxLeft, next > 0 ? -Elsewhere : Elsewhere));
            }
            // The clip is in the painter's coordinates: it only spares Qt the lines outside the band.
            layout.draw(&painter, blockOrigin, overrides,
                QRectF(-1.0e5, blockOrigin.y() + bandTop - 1, 2.0e5, bandBottom - bandTop + 2));
        }

        // Underlines, strikethroughs, spelling marks and attachments, line by line.
        for (qsizetype j : drawnLines) {
            const LineBox& box = record.lines()[size_t(j)];
            const Range lineRange(record.start + box.start, box.length);
            const Range visible(std::max(lineRange.location, range.location),
                std::min({lineRange.max(), range.max(), content.max()}) - std::max(lineRange.location, range.location));
            if (visible.length <= 0)
                continue;
            const QRectF fragment = flow.lineFragmentRect(record, box);
            // Decorations by runs of their effective style (temporary attributes win).
            auto decorate = [&](const QString& name, bool strikethrough) {
                qsizetype at = visible.location;
                while (at < visible.max()) {
                    Range storageRun;
                    const QVariant stored = m_textStorage->attribute(name, at, &storageRun, visible);
                    Range temporaryRun;
                    // Styles are read as set: what subclasses change when they show temporary attributes is
                    // colours, and asking them for every line of a faded text costs more than the decorating.
                    const QVariant temporary
                        = LayoutManager::temporaryAttributesAtCharacterIndex(at, &temporaryRun).value(name);
                    const qsizetype runEnd
                        = std::min({storageRun.max(), std::max(temporaryRun.max(), at + 1), visible.max()});
                    const int style = temporary.isValid() ? temporary.toInt() : stored.toInt();
                    if (style != UnderlineStyle::None) {
                        if (strikethrough)
                            drawStrikethroughForGlyphRange(
                                painter, Range(at, runEnd - at), style, box.baseline, fragment, lineRange, origin);
                        else
                            drawUnderlineForGlyphRange(
                                painter, Range(at, runEnd - at), style, box.baseline, fragment, lineRange, origin);
                    }
                    at = runEnd;
                }
            };
            decorate(UnderlineStyleAttributeName, false);
            decorate(StrikethroughStyleAttributeName, true);
            if (!d->temporaryRuns.empty()) {
                qsizetype at = visible.location;
                while (at < visible.max()) {
                    Range run;
                    const bool misspelled = LayoutManager::temporaryAttributesAtCharacterIndex(at, &run)
                                                .value(SpellingStateAttributeName)
                                                .toInt()
                        != 0;
                    const qsizetype runEnd = std::min(std::max(run.max(), at + 1), visible.max());
                    if (misspelled) {
                        const QFont font = TextLayoutFonts::instance().layoutFont(
                            m_textStorage->attribute(FontAttributeName, at), m_defaultFont);
                        const QFontMetricsF metrics(font);
                        double x1 = flow.xForOffset(p, j, at - record.start);
                        double x2 = flow.xForOffset(p, j, runEnd - record.start);
                        if (x1 > x2)
                            std::swap(x1, x2);
                        strokeSpellingMark(painter, origin.x() + x1, origin.x() + x2,
                            origin.y() + box.top + box.baseline + metrics.underlinePos() + metrics.lineWidth() * 1.5,
                            metrics.lineWidth());
                    }
                    at = runEnd;
                }
            }
            // Attachments: their image stands on the baseline, in the room reserved for them.
            const auto text = m_textStorage->characters();
            for (qsizetype i = visible.location; i < visible.max(); ++i) {
                if (text.at(i) != AttachmentCharacter)
                    continue;
                const auto attachment
                    = identityObject<TextAttachment>(m_textStorage->attribute(AttachmentAttributeName, i));
                if (!attachment)
                    continue;
                const QSizeF size = scaledAttachmentSize(*attachment, i, record.attachmentLineWidth());
                const double x = flow.xForOffset(p, j, i - record.start);
                const double xAfter = flow.xForOffset(p, j, i + 1 - record.start);
                const double left = record.rightToLeft && xAfter < x ? xAfter : x;
                const double baselineY
                    = box.top + box.baseline - m_textStorage->attribute(BaselineOffsetAttributeName, i).toDouble();
                const QRectF rect(origin.x() + left, origin.y() + baselineY - size.height() - attachment->bounds().y(),
                    size.width(), size.height());
                drawAttachment(painter, *attachment, rect, i);
            }
            // A line broken inside a word shows a hyphen after it, in the look of the word's last letter.
            const qsizetype last = lineRange.max() - 1;
            if (box.hyphenated && last >= range.location && last < range.max()) {
                const Attributes attributes = m_textStorage->attributesAtIndex(last, nullptr);
                QColor color
                    = colorValue(temporaryAttributesAtCharacterIndex(last).value(ForegroundColorAttributeName));
                if (!color.isValid()) {
                    if (auto shown = colorForShowingGlyphs(attributes, Range(last, 1)))
                        color = *shown;
                }
                if (!color.isValid())
                    color = colorValue(attributes.value(ForegroundColorAttributeName));
                painter.save();
                painter.setFont(
                    TextLayoutFonts::instance().layoutFont(attributes.value(FontAttributeName), m_defaultFont));
                painter.setPen(color.isValid() ? color : defaultColor);
                painter.drawText(QPointF(origin.x() + flow.xForOffset(p, j, last + 1 - record.start),
                                     origin.y() + box.top + box.baseline),
                    QStringLiteral("-"));
                painter.restore();
            }
        }
    }
    flow.dropUnusedLayouts();
}

void LayoutManager::drawUnderlineForGlyphRange(QPainter& painter, Range glyphRange, int underlineStyle,
    double baselineOffset, QRectF lineFragmentRect, Range lineFragmentGlyphRange, QPointF containerOrigin)
{
    const Range range = clampRange(glyphRange, numberOfGlyphs());
    if (range.length == 0)
        return;
    const Attributes attributes = m_textStorage->attributesAtIndex(range.location);
    const Attributes temporary = temporaryAttributesAtCharacterIndex(range.location);
    const QFont font = TextLayoutFonts::instance().layoutFont(attributes.value(FontAttributeName), m_defaultFont);
    const QFontMetricsF metrics(font);
    QColor color = colorValue(temporary.value(UnderlineColorAttributeName));
    if (!color.isValid())
        color = colorValue(attributes.value(UnderlineColorAttributeName));
    if (!color.isValid())
        color = colorValue(temporary.value(ForegroundColorAttributeName));
    if (!color.isValid())
        color = colorValue(attributes.value(ForegroundColorAttributeName));
    if (!color.isValid())
        color = Qt::black;
    const double y = containerOrigin.y() + lineFragmentRect.top() + baselineOffset + metrics.underlinePos();
    const double thickness = std::max(0.5, metrics.lineWidth());
    const auto text = m_textStorage->characters();
    // By word: only under the stretches that are not whitespace.
    const bool byWord = underlineStyle & UnderlineStyle::ByWord;
    qsizetype index = range.location;
    while (index < range.max()) {
        qsizetype stretchEnd = range.max();
        if (byWord) {
            while (index < range.max() && isWhitespaceOrNewline(text.at(index).unicode()))
                ++index;
            stretchEnd = index;
            while (stretchEnd < range.max() && !isWhitespaceOrNewline(text.at(stretchEnd).unicode()))
                ++stretchEnd;
        } else {
            // Trailing whitespace at a line end is not underlined.
            while (stretchEnd > index && stretchEnd == lineFragmentGlyphRange.max()
                && isWhitespaceOrNewline(text.at(stretchEnd - 1).unicode()))
                --stretchEnd;
        }
        if (stretchEnd > index) {
            TextContainer* container = textContainerForGlyphAtIndex(index, nullptr, true);
            if (container) {
                for (const QRectF& rect :
                    rectsForCharacterRange(Range(index, stretchEnd - index), Range::notFound(), *container))
                    strokeDecoration(painter, containerOrigin.x() + rect.left(), containerOrigin.x() + rect.right(), y,
                        thickness, underlineStyle, color);
            }
        }
        index = std::max(stretchEnd, index + 1);
    }
}

void LayoutManager::drawStrikethroughForGlyphRange(QPainter& painter, Range glyphRange, int strikethroughStyle,
    double baselineOffset, QRectF lineFragmentRect, Range, QPointF containerOrigin)
{
    const Range range = clampRange(glyphRange, numberOfGlyphs());
    if (range.length == 0)
        return;
    const Attributes attributes = m_textStorage->attributesAtIndex(range.location);
    const QFont font = TextLayoutFonts::instance().layoutFont(attributes.value(FontAttributeName), m_defaultFont);
    const QFontMetricsF metrics(font);
    QColor color
        = colorValue(temporaryAttributesAtCharacterIndex(range.location).value(StrikethroughColorAttributeName));
    if (!color.isValid())
        color = colorValue(attributes.value(StrikethroughColorAttributeName));
    if (!color.isValid())
        color = colorValue(attributes.value(ForegroundColorAttributeName));
    if (!color.isValid())
        color = Qt::black;
    const double y = containerOrigin.y() + lineFragmentRect.top() + baselineOffset - metrics.strikeOutPos();
    TextContainer* container = textContainerForGlyphAtIndex(range.location, nullptr, true);
    if (!container)
        return;
    for (const QRectF& rect : rectsForCharacterRange(range, Range::notFound(), *container))
        strokeDecoration(painter, containerOrigin.x() + rect.left(), containerOrigin.x() + rect.right(), y,
            std::max(0.5, metrics.lineWidth()), strikethroughStyle, color);
}

void LayoutManager::drawAttachment(QPainter& painter, const TextAttachment& attachment, QRectF rect, qsizetype)
{
    const QImage image = attachment.image();
    if (image.isNull()) {
        painter.setPen(QPen(Qt::gray, 1));
        painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
        return;
    }
    painter.drawImage(rect, image);
}

} // namespace platform
