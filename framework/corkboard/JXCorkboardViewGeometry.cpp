/*
 * Works out where the parts of a card lie, and from the laid-out card rectangles derives row
 * heights, drop zones and thread lines. The title band is measured from the fonts and cached, and
 * the text area starts below it. The editor frames are built from the same title and text
 * rectangles, so an editor lies where the card shows that field. Cached heights use 0 for "not
 * measured yet", while the baseline offset has to be recalculated before the text rectangles can
 * use it. Some functions return an empty rectangle for an index without a laid-out card; others
 * read m_cardRects directly and need a valid index.
 */
#include "framework/corkboard/JXCorkboardView.h"

#include "framework/corkboard/JXCorkboardViewMetrics.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/drawing/JXStringMetrics.h"
#include "framework/text/JXNotesTextView.h"
#include "platform/text/AttributeNames.h"

#include <cmath>

namespace JXCorkboardViewMetrics {

// The type has to match exactly. A string would convert to a QFont, but it is treated as no font
// here.
std::optional<QFont> fontOf(const platform::Attributes& attributes)
{
    const QVariant value = attributes.value(platform::FontAttributeName);
    if (value.metaType() != QMetaType::fromType<QFont>())
        return std::nullopt;
    return value.value<QFont>();
}

// Kerning is added once per character, the last one included: 5 characters measuring 40 with a
// kern of 0.5 give 42.5. A missing kern attribute reads as 0.
double singleLineWidth(const QString& text, const platform::Attributes& attributes)
{
    const double kern = attributes.value(platform::KernAttributeName).toDouble();
    return JXStringMetrics::singleLineSize(text, JXStringMetrics::fontAttribute(attributes)).width()
        + kern * double(text.size());
}

double singleLineHeight(const QString& text, const platform::Attributes& attributes)
{
    return JXStringMetrics::singleLineSize(text, JXStringMetrics::fontAttribute(attributes)).height();
}

double heightForStringDrawing(
    const QString& text, const platform::Attributes& attributes, double width, double padding, bool compatibility)
{
    // The measure takes a padding of 2 or none: a wider padding narrows the width it leaves for the text.
    const bool two = padding >= 2.0;
    // With a width of 200 and a padding of 5 the measure gets 194 and takes its own 2 from each
    // side, leaving 190 for the text. With a padding of 1 it gets 198 and takes nothing more. The
    // limit of 1 below covers cards narrower than their padding.
    const double narrowed = two ? width - 2.0 * (padding - 2.0) : width - 2.0 * padding;
    return JXTextCommentsViewTextHeights::current().heightForAttributedStringDrawing(
        platform::AttributedString(text, attributes), two, compatibility, std::max(1.0, narrowed));
}

} // namespace JXCorkboardViewMetrics

using namespace JXCorkboardViewMetrics;

// --- Heights

void JXCorkboardView::recalculateTitleHeight()
{
    const auto bandFor = [](const platform::Attributes& attributes) {
        const std::optional<QFont> font = fontOf(attributes);
        return font ? std::round(JXDefaultLineHeightForFont(*font, true)) + 2.0 : 18.0;
    };
    // Text and image cards share one band, the tallest needed, so their titles line up. A line
    // height of 27.6 rounds to 28 and gives a band of 30; smaller fonts end at the minimum of 26,
    // as does a style without a font.
    m_titleHeight = std::max({26.0, bandFor(m_textTitleAttributes), bandFor(m_imageTitleAttributes)});
}

double JXCorkboardView::titleHeight()
{
    if (m_titleHeight == 0)
        recalculateTitleHeight();
    // The cache holds the height for one line and is doubled on reading, so switching two-line
    // titles on or off needs no new measurement.
    return m_usesTwoLineTitles ? 2.0 * m_titleHeight : m_titleHeight;
}

void JXCorkboardView::recalculateLineHeight()
{
    // Measured from a fixed sample string, so the line height depends on the text attributes and
    // not on what a card says.
    m_lineHeight = singleLineHeight(QStringLiteral("LineHeight"), m_textAttributes);
}

double JXCorkboardView::lineHeight()
{
    if (m_lineHeight == 0)
        recalculateLineHeight();
    return m_lineHeight;
}

void JXCorkboardView::recalculateBaselineOffset()
{
    // Reset first, so the offset is 0 whenever text is not drawn on the lines. minimumTextHeight()
    // relies on this and subtracts it without checking the setting.
    m_baselineOffset = 0;
    if (!m_drawsTextOnLine)
        return;
    double offset = 0;
    JXDefaultLineHeightFromAttributes(m_textAttributes, &offset);
    m_baselineOffset = offset;
}

// --- Card parts

QRectF JXCorkboardView::titleRectForCardAtIndex_inRect_iconOffset(qsizetype index, QRectF card, double* iconOffset)
{
    if (index < 0 || index >= numberOfCards())
        return {};
    // One unit on each side is left for the card's edge, and the colour chips take their width
    // from the right end of the band.
    QRectF title = card.adjusted(1, 1, -1, -1);
    title.setWidth(title.width() - colorChipRectForCardAtIndex_inRect_chipRects(index, card).width());
    title.setHeight(titleHeight());
    if (iconOffset) {
        *iconOffset = 0;
        if (m_dataSource) {
            const std::optional<platform::Image> icon = m_dataSource->corkboardView_iconForCardAtIndex(*this, index);
            if (icon && !icon->isNull()) {
                const QSizeF size = icon->size();
                // An icon taller than the band is scaled down in proportion. A 64 by 64 icon in a
                // band of 26 counts as 26 wide, giving an offset of 38, or 40 in the rounded
                // style. The title rectangle itself is not shifted; the caller applies the offset.
                const double width
                    = size.height() > title.height() ? size.width() * title.height() / size.height() : size.width();
                *iconOffset = width + (m_usesRoundedStyle ? 12.0 : 10.0) + 2.0;
            }
        }
    }
    return title;
}

QRectF JXCorkboardView::titleRectForCardAtIndex_iconOffset(qsizetype index, double* iconOffset)
{
    // The number of cards and the number of laid-out rectangles are checked separately, as they
    // can differ. On this early return iconOffset is not written, so the caller has to initialise
    // it.
    if (index < 0 || index >= numberOfCards() || index >= qsizetype(m_cardRects.count))
        return {};
    return titleRectForCardAtIndex_inRect_iconOffset(index, m_cardRects.array[index], iconOffset);
}

QRectF JXCorkboardView::textRectForCardAtIndex_inRect(qsizetype index, QRectF card)
{
    if (index < 0 || index >= numberOfCards())
        return {};
    // For a 300 by 200 card at the origin with a plain style, a title height of 26 and no baseline
    // offset or chips, the text runs from (8, 33) to (292, 194): 1 for the edge, 27 for the band,
    // then 7 at the sides and 5 above and below.
    QRectF text = card.adjusted(1, 1, -1, -1);
    const double band = titleHeight() + 1.0;
    text.adjust(0, band, 0, 0);
    if (m_drawsTextOnLine)
        text.adjust(0, m_baselineOffset, 0, 0);
    text.adjust(7, 5, -7, -5);
    if (m_usesRoundedStyle) {
        text.adjust(4, 0, -4, -4);
    } else if (m_corkboardArrangement == Freeform && m_allowsFreeformCardResizing) {
        // Setting the height keeps the top in place, so the 4 units are left free at the bottom of
        // a card that can be resized.
        text.setHeight(text.height() - 4);
    }
    // The same 6 units are taken from the right for one chip or several.
    if (m_delegate && m_delegate->corkboardView_numberOfColorChipsForCardAtIndex(*this, index).value_or(0) >= 1)
        text.setWidth(text.width() - 6);
    return text;
}

QRectF JXCorkboardView::textRectForCardAtIndex(qsizetype index)
{
    if (index < 0 || index >= numberOfCards() || index >= qsizetype(m_cardRects.count))
        return {};
    return textRectForCardAtIndex_inRect(index, m_cardRects.array[index]);
}

QRectF JXCorkboardView::labelRectForCardAtIndex_inRect(qsizetype, QRectF card) const
{
    QRectF label = card.adjusted(1, 1, -1, -1);
    // The label is a strip 5 wide along the card's left edge. In the rounded style it is shortened
    // by 5 at both ends to stay clear of the corners.
    label.setWidth(5);
    if (m_usesRoundedStyle)
        label.adjust(0, 5, 0, -5);
    return label;
}

QRectF JXCorkboardView::labelRectForCardAtIndex(qsizetype index) const
{
    if (index < 0 || index >= numberOfCards() || index >= qsizetype(m_cardRects.count))
        return {};
    return labelRectForCardAtIndex_inRect(index, m_cardRects.array[index]);
}

double JXCorkboardView::minimumTextHeight()
{
    // The same condition decides the 4 units taken off the height in
    // textRectForCardAtIndex_inRect(), so the two must change together. A card height of 200 with
    // a title height of 26 and no reserve or baseline offset gives 200 - 2 - 27 = 171.
    const double reserve
        = (m_usesRoundedStyle || (m_corkboardArrangement == Freeform && m_allowsFreeformCardResizing)) ? 4.0 : 0.0;
    return m_currentTextCardHeight - 2.0 - (titleHeight() + 1.0) - reserve - m_baselineOffset;
}

QRectF JXCorkboardView::textEditorRectForCardAtIndex(qsizetype index)
{
    // The rectangle array is read without a check, so the card must already have been laid out.
    QRectF rect = textRectForCardAtIndex_inRect(index, m_cardRects.array[index]);
    if (m_insetsLines && !m_usesRoundedStyle)
        rect.adjust(4, 0, -4, 0);
    return rect;
}

QRectF JXCorkboardView::titleEditorFrameForCardAtIndex(qsizetype index)
{
    double offset = 0;
    QRectF frame = titleRectForCardAtIndex_iconOffset(index, &offset);
    // Moving the left edge keeps the right edge where it is, so the frame shrinks by the icon's
    // offset.
    frame.setLeft(frame.left() + offset);
    if (m_usesRoundedStyle) {
        // In the rounded style the title starts at least 4 in from the left. Without an icon this
        // adds 4; an icon offset of 4 or more already covers it and adds nothing.
        const double extra = std::max(0.0, 4.0 - offset);
        frame.setLeft(frame.left() + extra);
        frame.setWidth(frame.width() - 4.0);
    } else {
        frame.adjust(2, 0, -2, 0);
    }
    const platform::Attributes& attributes = isImageCardAtIndex(index) ? m_imageTitleAttributes : m_textTitleAttributes;
    if (const std::optional<QFont> font = fontOf(attributes)) {
        double line = JXDefaultLineHeightForFont(*font, true);
        if (m_usesTwoLineTitles && m_dataSource) {
            const QString title = m_dataSource->corkboardView_titleForCardAtIndex(*this, index)
                                      .value_or(std::nullopt)
                                      .value_or(QString());
            // Room for a second line is given only to a title too wide for one line, much like the
            // wrapping test made when the title editor opens.
            if (!title.isEmpty() && singleLineWidth(title, attributes) > frame.width())
                line *= 2.0;
        }
        // Centres the line in the band before the height is cut down, because the calculation
        // needs the full height: a line of 16 in a band of 26 starts 5 lower. Without a font the
        // frame keeps the whole band.
        frame.moveTop(std::round(frame.top() + (frame.height() - line) / 2.0));
        frame.setHeight(line);
    }
    return frame;
}

QColor JXCorkboardView::patternImageCardBorderColor() const
{
    return JXColorAdditions::blendedColor(m_cardColor, 0.5, Qt::black);
}

double JXCorkboardView::imageCardWidthForIndexCardWidth(double width)
{
    // Image cards are narrower by a sixth, rounded to a whole unit: 300 becomes 250, and 100
    // becomes 83.
    return width - std::round(width / 6.0);
}

// --- Rows, drop zones, threads

double JXCorkboardView::maximumCardHeightInRowOfCardAtIndex(qsizetype index) const
{
    const QRectF card = m_cardRects.array[index];
    qsizetype first = 0;
    const qsizetype section = sectionIndexForCardIndex_cardOffset(index, &first);
    if (section == NotFound)
        first = 0;
    // Position within the card's own section, counted from 0; rows are worked out per section, not
    // across the whole board.
    const qsizetype place = index - first;
    const qsizetype inSection = isDisplayingMultipleSections() ? numberOfCardsInSection(section) : numberOfCards();
    const qsizetype cardCount = qsizetype(m_cardRects.count);
    double height = card.height();
    const bool several = isDisplayingMultipleSections();
    if (several && m_multipleSectionsMode == SectionColumns) {
        // In column mode the rows share their origins, so the height follows from where the next
        // row starts. With the next origin at 220, the card at 10 and a spacing of 10 the row is
        // 200 high.
        if (place + 1 < qsizetype(m_columnModeRowOrigins.count))
            return m_columnModeRowOrigins.array[place + 1] - card.y() - m_interCardSpacing;
        // The last row has no following origin, so the height is taken from the cards that end the
        // sections. Sections without cards are skipped, as are cards that have no rectangle yet.
        if (inSection == qsizetype(m_columnModeRowOrigins.count)) {
            qsizetype start = 0;
            for (qsizetype s = 0, sections = numberOfSections(); s < sections; ++s) {
                const qsizetype cards = numberOfCardsInSection(s);
                if (cards > 0 && start + cards - 1 < cardCount)
                    height = std::max(height, m_cardRects.array[start + cards - 1].height());
                start += cards;
            }
        }
        return height;
    }
    if (several && m_multipleSectionsMode == SectionRows) {
        for (qsizetype i = index; i < std::min(first + inSection, cardCount); ++i)
            height = std::max(height, m_cardRects.array[i].height());
        return height;
    }
    // At least 1, because it divides the position below.
    const qsizetype across = std::max<qsizetype>(1, m_cardsAcross);
    // The integer division drops the place within the row. With a section starting at card 4 and 3
    // cards across, card 8 has place 4 and its row starts at 4 + 3 * 1 = 7.
    const qsizetype rowStart = first + across * (place / across);
    const qsizetype rowEnd = std::min({rowStart + across, first + inSection, cardCount});
    for (qsizetype i = rowStart; i < rowEnd; ++i)
        height = std::max(height, m_cardRects.array[i].height());
    return height;
}

QRectF JXCorkboardView::dropZoneForCardAtIndex_halfwayAcrossMarkOffset(qsizetype index, double* offset) const
{
    const QRectF card = m_cardRects.array[index];
    // Half the spacing is added on each side, so the zones of neighbouring cards meet in the
    // middle of the gap.
    const double h = m_interCardSpacing / 2.0;
    const QRectF bounds(QPointF(0, 0), QSizeF(size()));
    const qsizetype last = qsizetype(m_cardRects.count) - 1;
    const bool rightToLeft = m_cardsUseRightToLeftDirection;
    double o = 0;
    QRectF zone;
    if (m_corkboardArrangement == LabelThreads) {
        if (m_threadedViewUsesColumns) {
            zone = QRectF(bounds.x(), card.y() - h, bounds.width(), card.height() + 2 * h);
            // The outermost cards also catch drops beyond them: the first zone gains another half
            // gap and the last one reaches the edge of the view. The offset records this one-sided
            // growth, negative towards the top.
            if (index == 0) {
                zone.adjust(0, -h, 0, 0);
                o = -h;
            } else if (index == last) {
                const double growth = bounds.bottom() - zone.bottom();
                zone.setHeight(zone.height() + growth);
                o = growth;
            }
        } else {
            zone = QRectF(card.x() - h, bounds.y(), card.width() + 2 * h, bounds.height());
            if (!rightToLeft) {
                if (index == 0) {
                    zone.adjust(-h, 0, 0, 0);
                    o = -h;
                } else if (index == last) {
                    const double growth = bounds.right() - zone.right();
                    zone.setWidth(zone.width() + growth);
                    o = growth;
                }
            } else if (index == 0) {
                zone.setWidth(zone.width() + h);
                o = h;
            } else if (index == last) {
                o = zone.x();
                zone.setWidth(zone.width() + zone.x());
                zone.moveLeft(0);
            }
        }
        if (offset)
            *offset = o;
        return zone;
    }

    const bool rows = isDisplayingMultipleSections() && m_multipleSectionsMode == SectionRows;
    const bool columns = hasColumns();
    qsizetype first = 0;
    qsizetype section = sectionIndexForCardIndex_cardOffset(index, &first);
    if (section == NotFound) {
        section = 0;
        first = 0;
    }
    const qsizetype place = index - first;
    const qsizetype inSection = isDisplayingMultipleSections() ? numberOfCardsInSection(section) : numberOfCards();
    const qsizetype across = std::max<qsizetype>(1, m_cardsAcross);
    // A full last row leaves a remainder of 0 and counts as a whole row: with 3 across, 7 cards
    // leave 1 in the last row and 6 leave 3.
    const qsizetype lastRowCount = inSection % across == 0 ? across : inSection % across;
    zone = card;
    zone.setHeight(maximumCardHeightInRowOfCardAtIndex(index));
    if (columns) {
        if (section < qsizetype(m_sectionRects.count)) {
            const QRectF sectionRect = m_sectionRects.array[section];
            // The zone takes the section's full width, so a drop beside a narrower card still
            // lands in its column.
            zone.setLeft(sectionRect.left());
            zone.setWidth(sectionRect.width());
        }
        zone.adjust(0, -h, 0, h);
    } else {
        if (zone.width() != m_currentCardWidth) {
            // A card of another width, such as an image card, gets a zone of the standard width
            // centred on it. A 250-wide card where the standard is 300 has its zone start 25
            // further left.
            const double difference = m_currentCardWidth - zone.width();
            zone.moveLeft(zone.left() - difference / 2.0);
            zone.setWidth(m_currentCardWidth);
        }
        zone.adjust(-h, -h, h, h);
    }
    if (place < across || rows || (columns && place == 0)) {
        zone.adjust(0, -h, 0, 0);
        o = -h;
    }
    if (columns) {
        if (place == inSection - 1) {
            const double growth = bounds.height() - zone.bottom();
            zone.setHeight(zone.height() + growth);
            // Added to the offset rather than assigned, because the only card of a column grows at
            // both ends.
            o += growth;
        }
        // The outer columns take in the half gap at the board's sides, and which side that is
        // depends on the reading direction. This growth is across the column, so it stays out of
        // the offset.
        if (section == 0) {
            if (!rightToLeft)
                zone.adjust(-h, 0, 0, 0);
            else
                zone.setWidth(zone.width() + h);
        }
        if (section == numberOfSections() - 1) {
            if (!rightToLeft)
                zone.setWidth(zone.width() + h);
            else
                zone.adjust(-h, 0, 0, 0);
        }
    } else {
        // Here cards follow one another sideways, so the growth upwards noted above does not
        // count. The offset starts again and collects sideways growth alone.
        o = 0;
        if (place >= inSection - lastRowCount || rows)
            zone.setHeight(zone.height() + h);
        if (place == 0) {
            if (!rightToLeft) {
                zone.adjust(-h, 0, 0, 0);
                o = -h;
            } else {
                zone.setWidth(zone.width() + h);
            }
        }
        // A row's end is read from the layout: the next card starts below this one's bottom edge.
        // The first test keeps the read of the next card inside the array.
        const bool endsRow = index < last && m_cardRects.array[index + 1].top() > card.bottom();
        if (endsRow || (rows && place == inSection - 1)) {
            if (!rightToLeft) {
                const double growth = bounds.width() - zone.right();
                zone.setWidth(zone.width() + growth);
                o += growth;
            } else {
                o -= zone.x();
                // The width grows by the old x before the zone moves to 0, which keeps its right
                // edge in place: x 40 and width 100 become x 0 and width 140. Moving first would
                // lose the amount to add.
                zone.setWidth(zone.width() + zone.x());
                zone.moveLeft(0);
            }
        }
    }
    if (offset)
        *offset = o;
    return zone;
}

void JXCorkboardView::enumerateThreadLineRectsUsingBlock(
    const std::function<void(qsizetype thread, QRectF line)>& block) const
{
    // Each thread line is a band 8 thick, centred in its lane and rounded to a whole position. A
    // lane at x 100 with a width of 300 puts it at 246.
    for (qsizetype i = 0; i < qsizetype(m_threadRects.count); ++i) {
        const QRectF lane = m_threadRects.array[i];
        if (m_threadedViewUsesColumns)
            block(i, QRectF(std::round(lane.x() + (lane.width() - 8) / 2), lane.y(), 8, lane.height()));
        else
            block(i, QRectF(lane.x(), std::round(lane.y() + (lane.height() - 8) / 2), lane.width(), 8));
    }
}

QRectF JXCorkboardView::rectForCardIndexes(const platform::IndexSet& indexes) const
{
    QRectF united;
    // The first card found replaces the empty start rectangle. Merging with that rectangle instead
    // would pull the point (0, 0) into the result. Indexes without a laid-out card are skipped,
    // and if none is left the result is an empty rectangle.
    bool first = true;
    for (qsizetype index : indexes) {
        if (index < 0 || index >= qsizetype(m_cardRects.count))
            continue;
        const QRectF card = m_cardRects.array[index];
        if (first) {
            united = card;
            first = false;
            continue;
        }
        const double left = std::min(united.left(), card.left());
        const double top = std::min(united.top(), card.top());
        const double right = std::max(united.right(), card.right());
        const double bottom = std::max(united.bottom(), card.bottom());
        united = QRectF(left, top, right - left, bottom - top);
    }
    return united;
}
