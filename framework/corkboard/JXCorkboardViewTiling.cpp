/*
 * Computes the rectangles of cards, sections and thread lanes and then sizes the board to hold
 * them. tile() chooses one of four layouts: freeform, thread lanes, section columns or grid. All
 * four measure the visible area, fix a card size, empty the shared rect arrays, refill them and
 * hand the resulting frame to finishTiling. Entry i of m_cardRects has to belong to card i in both
 * reading directions, because hit testing and selection look cards up by that index. The frame is
 * set last, as it depends on how far the laid out cards reach.
 */
#include "framework/corkboard/JXCorkboardView.h"

#include "framework/corkboard/JXCorkboardViewMetrics.h"
#include "platform/appkit/ScrollView.h"

#include <cmath>

namespace jxcorkboardviewtiling {

// Grows a rect outwards to whole pixels and so never cuts into it: x 10.4 with width 100 becomes
// 10 to 111, which is a width of 101.
QRectF integralRect(QRectF rect)
{
    const double left = std::floor(rect.left());
    const double top = std::floor(rect.top());
    return QRectF(left, top, std::ceil(rect.right()) - left, std::ceil(rect.bottom()) - top);
}

} // namespace jxcorkboardviewtiling

using namespace jxcorkboardviewtiling;

// Gives the area that a layout has to fill. Inside a scroll area that is the viewport at origin 0,
// 0, and its height is reported separately so that short boards can be stretched to it.
QRectF JXCorkboardView::visibleFrame(double* visibleHeight, bool* hasScrollView) const
{
    QAbstractScrollArea* area = platform::enclosingScrollArea(this);
    *hasScrollView = area != nullptr;
    if (area) {
        const QWidget* viewport = area->viewport();
        *visibleHeight = viewport ? viewport->height() : 0.0;
        // The board's origin inside its clip view is the clip view's own origin.
        return viewport ? QRectF(QPointF(0, 0), QSizeF(viewport->size())) : QRectF();
    }
    *visibleHeight = 0;
    // Without a scroll area the board's own geometry is used. It is in the parent's coordinates,
    // so passing its top left on to setTiledFrame keeps the board where it is.
    return QRectF(geometry());
}

// Works out the size of an image card from that of a text card. Unless images share the index card
// proportions, the result is at least as high as it is wide.
void JXCorkboardView::imageCardSize(double width, double height, double* imageWidth, double* imageHeight) const
{
    if (m_imagesUseIndexCardProportions) {
        *imageWidth = width;
        *imageHeight = height;
        return;
    }
    // The narrowed width is used only if it is not less than the card height. For a card of 200 by
    // 120, a narrowed width of 150 gives 150 by 150, while one of 100 is dropped and gives 200 by
    // 200.
    const double narrowed = imageCardWidthForIndexCardWidth(width);
    *imageWidth = narrowed >= height ? narrowed : width;
    *imageHeight = std::max(height, *imageWidth);
}

// Freeform passes false and leaves the row origins alone; the other layouts start with none.
void JXCorkboardView::emptyTilingArrays(bool rowOrigins)
{
    JXEmptyRectArray(&m_cardRects);
    JXEmptyRectArray(&m_sectionRects);
    JXEmptyRectArray(&m_threadRects);
    if (rowOrigins)
        JXEmptyFloatArray(&m_columnModeRowOrigins);
}

void JXCorkboardView::tile()
{
    // The elements of the old tiling go; they are made again when asked for.
    dropAccessibilityElements();
    if (m_corkboardArrangement == Freeform) {
        freeformTile();
        return;
    }
    if (m_corkboardArrangement == LabelThreads) {
        tileByThreads();
        return;
    }
    // Sections count only if the data source answers both questions. A board without sections is
    // laid out as a single one that holds all cards.
    const bool sectioned = m_dataSource && m_dataSource->numberOfSectionsInCorkboardView(*this)
        && m_dataSource->corkboardView_numberOfCardsInSectionAtIndex(*this, 0);
    const qsizetype sections = sectioned ? m_dataSource->numberOfSectionsInCorkboardView(*this).value_or(0) : 1;
    // Columns need at least two sections; with fewer, the grid is used whatever the mode says.
    if (m_multipleSectionsMode == SectionColumns && sections >= 2)
        tileMultipleSectionColumns();
    else
        tileGrid(sections, sectioned);
}

// Fills rows from the top, with each section starting a new row. When rows is true, every section
// is instead one unbroken row that can run past the visible width.
void JXCorkboardView::tileGrid(qsizetype sectionCount, bool sectioned)
{
    const bool rows = m_multipleSectionsMode == SectionRows && sectionCount >= 2;
    const double s = m_interCardSpacing;
    m_currentIndexCardSize = QSizeF();
    m_currentPhotoSize = QSizeF();
    double visibleHeight = 0;
    bool scrolls = false;
    const QRectF visible = visibleFrame(&visibleHeight, &scrolls);

    qsizetype across = std::max<qsizetype>(1, m_cardsAcross);
    double width = m_fixedSizeCardWidth;
    // Shares out what is left after the gaps: 1000 wide with 4 cards and a spacing of 20 leaves
    // 900, so cards are 225 wide. Cards keep their fixed width when their number per row is
    // automatic, since the width is what decides that number.
    if (m_sizesCardsToFitWidth && !rows && !m_autoCalculatesCardsAcross)
        width = std::round((visible.width() - double(across + 1) * s) / double(across));
    width = std::max(10.0, width);
    const double height = std::round(m_indexCardHeightRatio * width);
    m_currentCardWidth = width;
    m_currentTextCardHeight = height;

    double layoutWidth = visible.width();
    if (m_autoCalculatesCardsAcross) {
        // With 1000 visible, cards 200 wide and a spacing of 20, this is 990 / 220 = 4.5, so 4
        // cards go in a row. At least one is kept however narrow the view is, and the result is
        // stored in m_cardsAcross.
        across = std::max<qsizetype>(1, qsizetype(std::trunc((visible.width() - s / 2.0) / (width + s))));
        m_cardsAcross = across;
        if (across == 1)
            layoutWidth = std::max(visible.width(), width + 2.0 * s);
    }
    // Cards of fixed size do not shrink to fit, so the board becomes at least as wide as a full
    // row with its gaps.
    if (!m_sizesCardsToFitWidth && !rows)
        layoutWidth = std::max(layoutWidth, double(across + 1) * s + double(across) * width);

    double imageWidth = 0;
    double imageHeight = 0;
    imageCardSize(width, height, &imageWidth, &imageHeight);
    // Centres a narrower image card in its slot: 150 in a slot of 200 is moved in by 25.
    const double imageOffset = (width - imageWidth) / 2.0;

    emptyTilingArrays(true);

    // Right to left, rows start at the right edge of the width laid out (so that no card lies outside it).
    const bool rightToLeft = m_cardsUseRightToLeftDirection;
    const double startX = rightToLeft ? layoutWidth - width - s : s;
    double x = startX;
    double y = s;
    double previousBottom = 0;
    double widestRow = 0;
    qsizetype flat = 0;
    const qsizetype total = sectioned ? 0 : numberOfCards();
    for (qsizetype section = 0; section < sectionCount; ++section) {
        const qsizetype cards = sectioned ? numberOfCardsInSection(section) : total;
        QRectF sectionRect(0, previousBottom, layoutWidth, visible.height());
        double rowWidth = s;
        // The bottom for a section without cards, which still takes up the height of one card and
        // a gap.
        double bottom = y + height + s;
        double rowHeight = height;
        for (qsizetype i = 0; i < cards; ++i) {
            const bool image = isImageCardAtIndex(flat + i);
            const QRectF card = integralRect(QRectF(std::round(x) + (image ? imageOffset : 0.0), std::round(y),
                image ? imageWidth : width, image ? imageHeight : height));
            JXAddRectToArray(&m_cardRects, card);
            (image ? m_currentPhotoSize : m_currentIndexCardSize) = card.size();
            if (rows)
                rowWidth += s + card.width();
            // The tallest card sets the height of its row, so the next row starts clear of an
            // image card taller than its neighbours.
            rowHeight = std::max(rowHeight, card.height());
            // The last card closes the section here and skips the advance below. Otherwise a
            // section that ends on a full row would move down once more and leave a blank row.
            if (i == cards - 1) {
                bottom = std::round(y) + rowHeight + s;
                continue;
            }
            x += rightToLeft ? -(width + s) : width + s;
            // The index counts within the section, so rows break afresh in each: with 3 across,
            // after cards 2, 5 and 8.
            if (!rows && i % across == across - 1) {
                x = startX;
                y += rowHeight + s;
                rowHeight = height;
            }
        }
        flat += cards;
        x = startX;
        if (rows)
            widestRow = std::max(widestRow, rowWidth);
        // One gap closes this section and the other opens the next. With y at 20, a height of 120
        // and a spacing of 20, the section ends at 160 and the next cards start at 180.
        y += rowHeight + 2.0 * s;
        // The last section reaches to the bottom of the visible area, so empty space below the
        // cards still belongs to a section.
        if (section == sectionCount - 1 && scrolls)
            bottom = std::max(bottom, visibleHeight);
        sectionRect.setHeight(bottom - sectionRect.top());
        JXAddRectToArray(&m_sectionRects, sectionRect);
        previousBottom = bottom;
    }

    double frameHeight = sectionCount > 0 ? previousBottom : 0.0;
    if (scrolls)
        frameHeight = std::max(frameHeight, visibleHeight);
    double frameWidth = layoutWidth;
    if (rows) {
        frameWidth = std::max(frameWidth, widestRow);
        // A right-to-left row longer than the view ran towards negative x: the whole board moves right by
        // what the longest row needs, so every card stays on it.
        if (rightToLeft && widestRow > layoutWidth) {
            // With 6 cards of 200 and a spacing of 20, the longest row needs 1340. In a layout
            // 1000 wide the last card would start at -320; the shift of 340 brings it to 20.
            const double shift = widestRow - layoutWidth;
            for (quint64 i = 0; i < m_cardRects.count; ++i)
                m_cardRects.array[i].translate(shift, 0);
        }
        // Sections were built with the layout width; now that the longest row is known they all
        // get the full board width.
        for (quint64 i = 0; i < m_sectionRects.count; ++i)
            m_sectionRects.array[i].setWidth(frameWidth);
    }
    finishTiling(QRectF(visible.topLeft(), QSizeF(frameWidth, frameHeight)));
}

// Lays out every section as a column whose i-th cards line up in rows. Row tops are not known
// until all columns have been seen, so cards are placed once to find them and then moved to them.
void JXCorkboardView::tileMultipleSectionColumns()
{
    const double s = m_interCardSpacing;
    // The data source is used without a test because tile() comes here only with two or more
    // sections, which it can have only from a data source.
    const qsizetype sections = std::max<qsizetype>(0, m_dataSource->numberOfSectionsInCorkboardView(*this).value_or(0));
    m_currentIndexCardSize = QSizeF();
    m_currentPhotoSize = QSizeF();
    double visibleHeight = 0;
    bool scrolls = false;
    const QRectF visible = visibleFrame(&visibleHeight, &scrolls);
    const double width = std::max(10.0, m_fixedSizeCardWidth);
    const double height = std::round(m_indexCardHeightRatio * width);
    m_currentCardWidth = width;
    m_currentTextCardHeight = height;
    const double layoutWidth = std::max(visible.width(), double(sections + 1) * s + double(sections) * width);
    double imageWidth = 0;
    double imageHeight = 0;
    imageCardSize(width, height, &imageWidth, &imageHeight);
    const double imageOffset = (width - imageWidth) / 2.0;

    emptyTilingArrays(true);

    const bool rightToLeft = m_cardsUseRightToLeftDirection;
    const double f = m_fixedSizeCardWidth;
    double columnX = rightToLeft ? layoutWidth - width - s : s;
    double lowestBottom = 0;
    qsizetype flat = 0;
    // Pushes a row and all rows after it down by the same amount, which keeps the distances
    // between them.
    const auto moveOrigins = [this](qsizetype from, double by) {
        for (qsizetype j = from; j < qsizetype(m_columnModeRowOrigins.count); ++j)
            m_columnModeRowOrigins.array[j] += by;
    };
    for (qsizetype c = 0; c < sections; ++c) {
        const qsizetype cards = numberOfCardsInSection(c);
        QRectF sectionRect;
        if (!rightToLeft) {
            // Section bounds run through the middle of the gaps. With cards 200 wide and a spacing
            // of 20, section 1 covers 230 to 450 around cards at 240 to 440. The outer sections
            // then stretch to the board's edges, so no strip is left without a section.
            sectionRect = QRectF(double(c) * (f + s) + s / 2.0, 0, f + s, 0);
            if (c == 0)
                sectionRect.setLeft(0);
            if (c == sections - 1)
                sectionRect.setRight(layoutWidth);
        } else {
            sectionRect = QRectF(layoutWidth - (f + s) - s - double(c) * (f + s) + s / 2.0, 0, f + s, 0);
            if (c == sections - 1)
                sectionRect.setLeft(0);
            if (c == 0)
                sectionRect.setRight(layoutWidth);
        }
        double y = s;
        double columnBottom = s;
        for (qsizetype i = 0; i < cards; ++i) {
            const bool image = isImageCardAtIndex(flat + i);
            const QRectF card(std::round(columnX) + (image ? imageOffset : 0.0), std::round(y),
                image ? imageWidth : width, image ? imageHeight : height);
            JXAddRectToArray(&m_cardRects, card);
            // The first column to reach row i records its top; a later column whose card sits
            // lower pushes that row down.
            if (i < qsizetype(m_columnModeRowOrigins.count)) {
                if (card.y() > m_columnModeRowOrigins.array[i])
                    moveOrigins(i, card.y() - m_columnModeRowOrigins.array[i]);
            } else {
                JXAddFloatToArray(&m_columnModeRowOrigins, card.y());
            }
            // The last column also pushes the rows it does not fill below its last card.
            if (c == sections - 1 && i == cards - 1 && qsizetype(m_columnModeRowOrigins.count) > cards) {
                const double needed = std::round(card.y() + card.height() + s);
                if (m_columnModeRowOrigins.array[cards] < needed)
                    moveOrigins(cards, needed - m_columnModeRowOrigins.array[cards]);
            }
            (image ? m_currentPhotoSize : m_currentIndexCardSize) = card.size();
            columnBottom = card.y() + card.height() + s;
            if (i < cards - 1) {
                // The next card starts below this one or at the known top of its row, whichever is
                // lower, so columns of short cards keep pace with taller ones.
                y = columnBottom;
                if (i + 1 < qsizetype(m_columnModeRowOrigins.count))
                    y = std::max(y, m_columnModeRowOrigins.array[i + 1]);
            }
        }
        flat += cards;
        columnX += rightToLeft ? -(width + s) : width + s;
        lowestBottom = std::max(columnBottom, lowestBottom);
        sectionRect.setHeight(lowestBottom);
        JXAddRectToArray(&m_sectionRects, sectionRect);
    }

    // The i-th cards of all columns share the top of row i.
    flat = 0;
    // Needed because a later column can push a row after earlier columns were placed. With a
    // spacing of 20 and cards 120 high, row 1 of the first column starts at 160; a card 150 high
    // in the next column moves it to 190, and the first column follows here.
    for (qsizetype c = 0; c < sections; ++c) {
        const qsizetype cards = numberOfCardsInSection(c);
        for (qsizetype i = 0; i < cards && flat + i < qsizetype(m_cardRects.count); ++i) {
            QRectF& card = m_cardRects.array[flat + i];
            if (i < qsizetype(m_columnModeRowOrigins.count))
                card.moveTop(m_columnModeRowOrigins.array[i]);
            lowestBottom = std::max(lowestBottom, card.top() + card.height() + s);
        }
        flat += cards;
    }
    const double frameHeight = std::max(visible.height(), lowestBottom);
    // All sections get the full board height, replacing the provisional heights from the loop, so
    // a click below a short column still finds its section.
    for (quint64 i = 0; i < m_sectionRects.count; ++i)
        m_sectionRects.array[i].setHeight(frameHeight);
    finishTiling(QRectF(visible.topLeft(), QSizeF(layoutWidth, frameHeight)));
}

// Lays the threads out as lanes side by side and places the cards along them in board order. Each
// card takes a slot of its own along the lanes, so two cards do not stand level even when their
// threads differ.
void JXCorkboardView::tileByThreads()
{
    const double s = m_interCardSpacing;
    const bool sectioned = m_dataSource && m_dataSource->numberOfSectionsInCorkboardView(*this)
        && m_dataSource->corkboardView_numberOfCardsInSectionAtIndex(*this, 0);
    const qsizetype sections = sectioned ? m_dataSource->numberOfSectionsInCorkboardView(*this).value_or(0) : 1;
    m_currentIndexCardSize = QSizeF();
    m_currentPhotoSize = QSizeF();
    double visibleHeight = 0;
    bool scrolls = false;
    const QRectF visible = visibleFrame(&visibleHeight, &scrolls);
    const double width = std::max(10.0, m_fixedSizeCardWidth);
    const double height = std::round(m_indexCardHeightRatio * width);
    m_currentCardWidth = width;
    m_currentTextCardHeight = height;
    emptyTilingArrays(true);

    // The answer for card 0 decides whether the data source supports threads; without that, or
    // without a number of threads, all cards share one lane.
    const bool threaded = m_dataSource && m_dataSource->corkboardView_threadForCardAtIndex(*this, 0)
        && m_dataSource->numberOfThreadsInCorkboardView(*this);
    const qsizetype threads = threaded ? m_dataSource->numberOfThreadsInCorkboardView(*this).value_or(1) : 1;
    const bool columns = m_threadedViewUsesColumns;
    const bool rightToLeft = m_cardsUseRightToLeftDirection;
    const double across = columns ? width : height;
    // Compact lanes are just over half a card apart, so cards in neighbouring lanes can lie partly
    // in the same strip: a card 200 wide gives a lane of 114.
    const double laneSize = m_usesCompactThreadedView ? across * 0.55 + 4.0 : across;
    const double laneStep = s + laneSize;
    double extent = double(threads) * laneStep + s;
    // The last lane has no neighbour to cover the rest of its cards and needs room for them. With
    // three threads, cards 200 wide and a spacing of 20, the extent is 422 + 106 = 528, and the
    // last lane's cards end at 488.
    if (m_usesCompactThreadedView)
        extent += across * 0.55 - 4.0;
    extent = std::max(extent, columns ? visible.width() : visible.height());

    const qsizetype count = numberOfCards();
    const double cardStep = columns ? height + s : width + s;
    // Row lanes run right to left by placing the cards in reverse, sections last to first, so that card 0
    // ends furthest right and every section keeps its cards together.
    const bool reversed = !columns && rightToLeft;
    double running = 0;
    double sequence = s;
    double farEnd = 0;
    QList<double> lengths;
    qsizetype placed = 0;
    for (qsizetype step = 0; step < sections; ++step) {
        const qsizetype section = reversed ? sections - 1 - step : step;
        const qsizetype cards = sectioned ? numberOfCardsInSection(section) : count;
        const bool lastPlacedSection = step == sections - 1;
        // An empty section still takes up one card slot, so it has an area that a point can fall
        // in.
        if (cards == 0) {
            sequence += cardStep;
            const double length = (columns ? height : width) + s + (lastPlacedSection ? s / 2.0 : 0.0);
            lengths.append(length);
            running += length;
            farEnd = std::max(farEnd, running - s);
            continue;
        }
        for (qsizetype i = 0; i < cards; ++i, ++placed) {
            // Placed in reverse, the first slot belongs to the last card: with 5 cards, slot 0
            // asks for the thread of card 4.
            const qsizetype asked = reversed ? count - 1 - placed : placed;
            const qsizetype thread
                = threaded ? m_dataSource->corkboardView_threadForCardAtIndex(*this, asked).value_or(0) : 0;
            double x = 0;
            double y = 0;
            if (columns) {
                x = rightToLeft ? extent - double(thread + 1) * laneStep : double(thread) * laneStep + s;
                y = sequence;
            } else {
                y = double(thread) * laneStep + s;
                x = sequence;
            }
            const QRectF card(std::round(x), std::round(y), width, height);
            // Inserting at the front undoes the reversed placing, so the array still runs from
            // card 0 upwards.
            if (reversed)
                JXInsertRectIntoArray(&m_cardRects, 0, card);
            else
                JXAddRectToArray(&m_cardRects, card);
            farEnd = columns ? card.bottom() : card.right();
            if (sectioned && i == cards - 1) {
                // Sections meet in the middle of the gap between their cards, and the last card
                // placed gets a whole gap. With a spacing of 20 and cards ending at 280, the
                // section ends at 290 and the next card starts at 300.
                const double gap = placed == count - 1 ? s : s / 2.0;
                const double length = farEnd + gap - running;
                lengths.append(length);
                running += length;
            }
            sequence += cardStep;
        }
    }
    // The content reaches past the last card, or past an empty last slot.
    const double sequenceExtent
        = std::max({columns ? visible.height() : visible.width(), s + farEnd, sectioned ? running : 0.0});

    if (sectioned) {
        QList<QRectF> rects(lengths.size());
        double position = 0;
        for (qsizetype j = 0; j < lengths.size(); ++j) {
            // The section placed last takes whatever is left, so the section rects together cover
            // the full length of the board even when the cards end early.
            const double length = j == lengths.size() - 1 ? sequenceExtent - position : lengths.at(j);
            const QRectF rect = columns ? QRectF(0, position, extent, length) : QRectF(position, 0, length, extent);
            // In reversed lanes the lengths were collected from the last section to the first;
            // this puts each rect back under its own section number.
            rects[reversed ? lengths.size() - 1 - j : j] = rect;
            position += length;
        }
        for (const QRectF& rect : rects)
            JXAddRectToArray(&m_sectionRects, rect);
    }
    m_currentIndexCardSize = QSizeF(width, height);

    const double laneAdvance = m_usesCompactThreadedView ? laneSize + s : s + across;
    // Lanes begin half a gap before their cards and are a whole gap larger than one, which leaves
    // half a gap on either side. They keep this full size in the compact view too, so there they
    // overlap; threadAtPoint divides the overlap.
    double start = std::round(s / 2.0);
    for (qsizetype t = 0; t < threads; ++t) {
        if (columns) {
            // Right to left, lane t lies under the cards of thread t, against the right edge.
            const double laneX = rightToLeft ? std::round(extent - double(t + 1) * laneStep - s / 2.0) : start;
            JXAddRectToArray(&m_threadRects, QRectF(laneX, 0, s + width, sequenceExtent));
        } else {
            JXAddRectToArray(&m_threadRects, QRectF(0, start, sequenceExtent, s + height));
        }
        start += laneAdvance;
    }
    const QSizeF frameSize = columns ? QSizeF(extent, sequenceExtent) : QSizeF(sequenceExtent, extent);
    finishTiling(QRectF(visible.topLeft(), frameSize));
}

// Places cards at the coordinates that the data source gives and grows the board to leave room
// around them. Text cards can become taller to fit their text.
void JXCorkboardView::freeformTile()
{
    m_currentIndexCardSize = QSizeF();
    m_currentPhotoSize = QSizeF();
    double visibleHeight = 0;
    bool scrolls = false;
    const QRectF visible = visibleFrame(&visibleHeight, &scrolls);
    const double f = m_fixedSizeCardWidth;
    const double width = std::max(10.0, f);
    const double height = std::round(m_indexCardHeightRatio * width);
    m_currentTextCardHeight = height;
    // Even an empty board has room for seven cards each way, or fills the visible area if that is
    // larger.
    QSizeF frameSize(std::max(visible.width(), 7.0 * width), std::max(visible.height(), 7.0 * height));
    double imageWidth = 0;
    double imageHeight = 0;
    imageCardSize(width, height, &imageWidth, &imageHeight);
    emptyTilingArrays(false);

    const qsizetype count = numberOfCards();
    // Card 0 stands for all: if it has no coordinate, no card gets a rect. A later card without
    // one goes to the origin.
    const bool placed = m_dataSource && count > 0 && m_dataSource->corkboardView_coordinateOfCardAtIndex(*this, 0);
    for (qsizetype i = 0; placed && i < count; ++i) {
        const QPointF coordinate = m_dataSource->corkboardView_coordinateOfCardAtIndex(*this, i).value_or(QPointF());
        // Coordinates are in units of the card width on both axes, so they survive a change of
        // card size. At a width of 200, the point 1.5, -0.2 becomes 300, 0, as negative positions
        // are pulled back to the edge.
        const QPointF origin(
            std::max(0.0, std::round(coordinate.x() * f)), std::max(0.0, std::round(coordinate.y() * f)));
        const bool image = isImageCardAtIndex(i);
        const double cardWidth = image ? imageWidth : width;
        double cardHeight = image ? imageHeight : height;
        if (!image && m_allowsFreeformCardResizing) {
            // While a card is being edited its height follows the text view on the board, because
            // the text held by the data source may not yet include what was typed.
            const bool editing = i == m_editedCardIndex && m_indexCardTextScrollView
                && m_indexCardTextScrollView->parentWidget() == this;
            const QString text = editing
                ? QString()
                : m_dataSource->corkboardView_textForCardAtIndex(*this, i).value_or(std::nullopt).value_or(QString());
            if (editing || !text.isEmpty()) {
                // Just the width of this rect matters below: it is what the text wraps to.
                const QRectF textRect = textRectForCardAtIndex_inRect(i, QRectF(0, 0, width, 100));
                const double textHeight = editing
                    ? m_indexCardTextScrollView->height()
                    : JXCorkboardViewMetrics::heightForStringDrawing(
                        text, m_textAttributes, textRect.width(), m_usesRoundedStyle ? 2.0 : 6.0, true);
                double needed = titleHeight() + 3.0 + textHeight;
                if (m_drawsTextOnLine)
                    needed += m_baselineOffset;
                // Cards grow but do not shrink below the normal height. A title of 20 with a text
                // of 130 needs 153, so with the margin a card of 120 becomes 157; a short text
                // leaves it at 120.
                cardHeight = std::max(cardHeight, needed + 4.0);
            }
        }
        const QRectF card(origin, QSizeF(cardWidth, cardHeight));
        JXAddRectToArray(&m_cardRects, card);
        (image ? m_currentPhotoSize : m_currentIndexCardSize) = card.size();
        // Leaves a further card size and 30 beyond the outermost cards, so there is space to drag
        // into: a card of 200 by 120 at 300, 0 asks for a board of at least 730 by 270.
        frameSize = frameSize.expandedTo(QSizeF(card.x() + 2.0 * cardWidth + 30.0, card.y() + 2.0 * cardHeight + 30.0));
    }
    finishTiling(QRectF(visible.topLeft(), frameSize));
}

// The common last step of the layouts. It runs after the current card sizes have been stored and
// the frame is known.
void JXCorkboardView::finishTiling(QRectF frame)
{
    setTiledFrame(frame);
    recreateCardShadowImagesForFastDraw();
}

void JXCorkboardView::setTiledFrame(QRectF frame)
{
    // Raised while the board resizes itself, so that code reacting to the resize can tell it from
    // one that came from outside.
    m_settingTiledFrame = true;
    // Rounded up, so a fractional extent does not cut off the last pixel of the board.
    const QSize size(int(std::ceil(frame.width())), int(std::ceil(frame.height())));
    // As the document of a clip view, the board lets the clip view apply its size, and the origin
    // of the frame is dropped. Anywhere else it sets its own geometry and keeps the position.
    if (auto* clip = qobject_cast<platform::ClipView*>(parentWidget()); clip && clip->documentView() == this)
        clip->setDocumentFrame(QRectF(QPointF(0, 0), QSizeF(size)));
    else
        setGeometry(QRect(frame.topLeft().toPoint(), size));
    m_settingTiledFrame = false;
}
