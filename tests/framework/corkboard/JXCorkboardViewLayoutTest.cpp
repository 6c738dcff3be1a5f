/*
 * Checks the numbers a corkboard view works out: card, section and thread rectangles, the parts of
 * one card, drop zones, section lookup, settings and reloads. A test fills a fake data source,
 * sets up a view, attaches the source and compares what the view then answers with figures worked
 * out by hand. Many of these figures rest on a card of 300 x 180 and a spacing of 30, so
 * neighbours lie 330 apart across and 210 down. The source is asked again as the layout changes,
 * so a test can alter its fields midway and let the next setting or reload bring them in. The
 * sources are declared after the views and so are destroyed first, which is why tests detach them
 * before they end.
 */
#include "BoardTestSupport.h"
#include "FakeCorkboardDataSource.h"

#include "framework/corkboard/JXCardTitleEditor.h"
#include "framework/corkboard/JXLinedTextView.h"
#include "platform/appkit/ScrollView.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextContainer.h"
#include "support/QtPrinters.h"

#include <QFont>
#include <gtest/gtest.h>

namespace {

// Copies the C array into a list, so a list taken before a setting changes still holds the old
// layout, and a mismatch can be reported as a whole. A count of 0 gives an empty list.
QList<QRectF> rects(const JXRectArray& array)
{
    return QList<QRectF>(array.array, array.array + array.count);
}

// A board as the document view of a scroll view without scroll bars or frame, so its visible area is the
// given size.
struct Board {
    platform::ScrollView scrollView;
    // Has no deletion here: the scroll view takes it as its document view.
    JXCorkboardView* view = new JXCorkboardView;
    FakeCorkboardDataSource source;

    // Leaves the data source unattached, so a test can fill in the source and choose its settings
    // first and then lay out once with show().
    explicit Board(QSize visible)
    {
        boardtest::showWithoutScrollers(scrollView, view, visible);
        boardtest::useTenPointFonts(*view);
    }
    // Members are destroyed in reverse order, so the source goes before the scroll view and the
    // board inside it. Only the data source is detached here; a test that also makes the source
    // the delegate has to undo that itself.
    ~Board() { view->setDataSource(nullptr); }
    void show() { view->setDataSource(&source); }
    QSizeF frame() const { return QSizeF(view->size()); }
};

} // namespace

// Three across fitted to 1000 points; the automatic count; section rows widen the board to the longest row.
TEST(CorkboardTiling, GridFitsCardsAcrossTheWidth)
{
    Board board(QSize(1000, 600));
    board.source.flatCount = 4;
    board.show();
    // Three cards and four spacings share the width: (1000 - 4 * 30) / 3 = 293.3, kept as 293. The
    // height keeps the 300 : 180 shape, 293 * 0.6 = 175.8, rounded to 176.
    EXPECT_EQ(board.view->currentCardWidth(), 293);
    EXPECT_EQ(board.view->currentTextCardHeight(), 176);
    const QList<QRectF> cards = rects(board.view->cardRects());
    ASSERT_EQ(cards.size(), 4);
    EXPECT_EQ(cards.at(0), QRectF(30, 30, 293, 176));
    // Each card starts one card and one spacing after the last: 30 + 293 + 30 = 353, then 676. The
    // fourth card wraps to the second row at 30 + 176 + 30 = 236.
    EXPECT_EQ(cards.at(1).x(), 353);
    EXPECT_EQ(cards.at(2).x(), 676);
    EXPECT_EQ(cards.at(3).topLeft(), QPointF(30, 236));
    EXPECT_EQ(rects(board.view->sectionRects()), QList<QRectF>({QRectF(0, 0, 1000, 600)}));
    EXPECT_EQ(board.frame(), QSizeF(1000, 600));

    // A third card would need 3 * 300 + 4 * 30 = 1020 points, more than the 1000 there are, so the
    // automatic count is 2. Both -1 and 0 ask for the automatic count.
    board.view->setFixedSizeCardWidth(300);
    board.view->setCardsAcross(-1);
    EXPECT_TRUE(board.view->autoCalculatesCardsAcross());
    EXPECT_EQ(board.view->cardsAcross(), 2);
    board.view->setCardsAcross(0);
    EXPECT_TRUE(board.view->autoCalculatesCardsAcross());

    board.view->setCardsAcross(3);
    board.source.flatCount.reset();
    board.source.sections = QList<qsizetype>({4, 2});
    // There is no reloadData here: the change of mode has to bring the new section counts into the
    // layout as well.
    board.view->setMultipleSectionsMode(JXCorkboardView::SectionRows);
    // The four cards of the first section stay in one row although three across is set: 4 * 300 +
    // 5 * 30 = 1350. The shorter section is widened to match.
    EXPECT_EQ(board.frame().width(), 1350);
    for (const QRectF& section : rects(board.view->sectionRects()))
        EXPECT_EQ(section.width(), 1350);
    // Card 4 is the first of the second section. The first section ends at 30 + 180 + 30 = 240,
    // and the second begins with its own spacing, which gives 270.
    EXPECT_EQ(rects(board.view->cardRects()).at(4).topLeft(), QPointF(30, 30 + 180 + 30 + 30));

    // Right to left, the longest row still starts one spacing from the left edge.
    board.view->setCardsUseRightToLeftDirection(true);
    // Starts far above any real position, so the first card replaces it.
    double leftmost = 1e9;
    for (const QRectF& card : rects(board.view->cardRects()))
        leftmost = std::min(leftmost, card.x());
    EXPECT_EQ(leftmost, 30);
    EXPECT_GT(rects(board.view->cardRects()).at(0).x(), rects(board.view->cardRects()).at(1).x());
}

// An empty section takes one row; a row holding an image card is as tall as it; image cards are centred.
TEST(CorkboardTiling, GridRowsFollowTheirTallestCard)
{
    Board board(QSize(1000, 600));
    board.view->setSizesCardsToFitWidth(false);
    board.source.sections = QList<qsizetype>({2, 0, 1});
    board.source.imageCards = {1};
    board.show();
    const QList<QRectF> cards = rects(board.view->cardRects());
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards.at(0), QRectF(30, 30, 300, 180));
    // The image card is 250 square in a slot 300 wide that starts at 360, so centring adds 25 and
    // gives 385.
    EXPECT_EQ(cards.at(1), QRectF(385, 30, 250, 250));
    const QList<QRectF> sections = rects(board.view->sectionRects());
    ASSERT_EQ(sections.size(), 3);
    // The width is 3 * 300 + 4 * 30 = 1020 even though only two cards are in the section, and the
    // height is the image card's 250 plus a spacing above and below.
    EXPECT_EQ(sections.at(0), QRectF(0, 0, 1020, 310));
    // The empty section: one row (H + s) after two spacings.
    EXPECT_EQ(sections.at(1), QRectF(0, 310, 1020, 240));
    // Card 2 belongs to the third section, which starts at 310 + 240 = 550, one spacing above the
    // card.
    EXPECT_EQ(cards.at(2).y(), 30 + 250 + 60 + 180 + 60);
}

TEST(CorkboardTiling, SectionColumnsShareRows)
{
    Board board(QSize(1000, 600));
    board.source.sections = QList<qsizetype>({3, 1, 2});
    board.source.imageCards = {3};
    board.view->setMultipleSectionsMode(JXCorkboardView::SectionColumns);
    board.show();
    // Three columns and three rows: 3 * 330 + 30 = 1020 and 3 * 210 + 30 = 660. The longest
    // section, with three cards, sets the number of rows.
    EXPECT_EQ(board.frame(), QSizeF(1020, 660));
    const QList<QRectF> cards = rects(board.view->cardRects());
    ASSERT_EQ(cards.size(), 6);
    EXPECT_EQ(cards.at(0).topLeft(), QPointF(30, 30));
    EXPECT_EQ(cards.at(1).y(), 240);
    EXPECT_EQ(cards.at(2).y(), 450);
    // Unlike in the grid, the image card does not stretch its row: it ends at 280, yet the second
    // row still starts at 240 in the column beside it.
    EXPECT_EQ(cards.at(3), QRectF(385, 30, 250, 250));
    EXPECT_EQ(cards.at(4).topLeft(), QPointF(690, 30));
    EXPECT_EQ(cards.at(5).topLeft(), QPointF(690, 240));
    const JXFloatArray& origins = board.view->columnModeRowOrigins();
    EXPECT_EQ(QList<double>(origins.array, origins.array + origins.count), QList<double>({30, 240, 450}));
    // Sections meet halfway between two columns. The first column's cards end at 330 and the next
    // slot starts at 360, so the border is 345; the next one is 675.
    EXPECT_EQ(rects(board.view->sectionRects()),
        QList<QRectF>({QRectF(0, 0, 345, 660), QRectF(345, 0, 330, 660), QRectF(675, 0, 345, 660)}));
    EXPECT_TRUE(board.view->hasColumns());
}

TEST(CorkboardTiling, LabelThreadLanes)
{
    Board board(QSize(1000, 600));
    board.source.sections = QList<qsizetype>({2, 3});
    board.source.threads = QList<qsizetype>({0, 2, 1, 0, 2});
    board.source.threadCount = 3;
    board.view->setCorkboardArrangement(JXCorkboardView::LabelThreads);
    board.show();
    // The position along the board follows the card's index and the position down follows its
    // thread: card i is at x = 30 + 330 * i, y = 30 + 210 * t. Card 1 in thread 2 is therefore at
    // (360, 450).
    EXPECT_EQ(rects(board.view->cardRects()),
        QList<QRectF>({QRectF(30, 30, 300, 180), QRectF(360, 450, 300, 180), QRectF(690, 240, 300, 180),
            QRectF(1020, 30, 300, 180), QRectF(1350, 450, 300, 180)}));
    // The border lies in the middle of the gap after card 1, at 660 + 15 = 675, and the last
    // section runs on to the board's edge at 5 * 330 + 30 = 1680.
    EXPECT_EQ(rects(board.view->sectionRects()), QList<QRectF>({QRectF(0, 0, 675, 660), QRectF(675, 0, 1005, 660)}));
    EXPECT_EQ(rects(board.view->threadRects()),
        QList<QRectF>({QRectF(0, 15, 1680, 210), QRectF(0, 225, 1680, 210), QRectF(0, 435, 1680, 210)}));
    EXPECT_EQ(board.frame(), QSizeF(1680, 660));
    QList<QRectF> lines;
    board.view->enumerateThreadLineRectsUsingBlock([&](qsizetype, QRectF line) { lines.append(line); });
    EXPECT_EQ(lines.at(0), QRectF(0, 116, 1680, 8));

    board.view->setUsesCompactThreadedView(true);
    QList<double> laneTops;
    for (const QRectF& lane : rects(board.view->threadRects()))
        laneTops.append(lane.y());
    // Compact lanes start 133 apart instead of 210 but keep their height of 210, so neighbouring
    // lanes overlap by 77.
    EXPECT_EQ(laneTops, QList<double>({15, 148, 281}));
    EXPECT_EQ(rects(board.view->threadRects()).at(1).height(), 210);

    // Right to left, every section rectangle still covers its cards and no card lies at negative x.
    board.view->setUsesCompactThreadedView(false);
    board.view->setCardsUseRightToLeftDirection(true);
    const QList<QRectF> cards = rects(board.view->cardRects());
    const QList<QRectF> sections = rects(board.view->sectionRects());
    ASSERT_EQ(sections.size(), 2);
    EXPECT_GT(cards.at(0).x(), cards.at(4).x());
    for (qsizetype i = 0; i < cards.size(); ++i) {
        EXPECT_GE(cards.at(i).x(), 0);
        EXPECT_TRUE(sections.at(i < 2 ? 0 : 1).contains(cards.at(i))) << i;
    }
    // The last section is now the leftmost and reaches the board's edge, not just its first card.
    EXPECT_EQ(sections.at(1).x(), 0);

    // Column lanes right to left: lane t lies under the cards of thread t.
    board.view->setThreadedViewUsesColumns(true);
    const QList<QRectF> columnCards = rects(board.view->cardRects());
    const QList<QRectF> lanes = rects(board.view->threadRects());
    for (qsizetype i = 0; i < columnCards.size(); ++i)
        EXPECT_TRUE(lanes.at(board.source.threads->at(i)).contains(columnCards.at(i))) << i;
}

TEST(CorkboardTiling, FreeformPlacesCardsInCardWidths)
{
    Board board(QSize(1000, 600));
    board.source.flatCount = 3;
    // Coordinates count in card widths in both directions, not widths across and heights down:
    // (10, 1) becomes (3000, 300). The negative x of the second card is held at 0, while its y
    // becomes 2 * 300 = 600.
    board.source.coordinates = QList<QPointF>({QPointF(0.1, 0.1), QPointF(-1, 2), QPointF(10, 1)});
    board.view->setCorkboardArrangement(JXCorkboardView::Freeform);
    board.show();
    EXPECT_EQ(rects(board.view->cardRects()),
        QList<QRectF>({QRectF(30, 30, 300, 180), QRectF(0, 600, 300, 180), QRectF(3000, 300, 300, 180)}));
    // Seven cards each way at least, and room for one more card beyond the furthest.
    EXPECT_EQ(board.frame(), QSizeF(3000 + 600 + 30, 7 * 180));
    EXPECT_TRUE(board.view->sectionRects().count == 0);

    // A stale drawing order is ignored.
    board.source.drawingOrder = QList<qsizetype>({2, 0});
    // An order with two entries for three cards cannot be complete, so the plain index order is
    // used. The order is picked up when it is asked for, without a reload.
    EXPECT_EQ(board.view->cardIndexesInDrawingOrder(), QList<qsizetype>({0, 1, 2}));
    board.source.drawingOrder = QList<qsizetype>({2, 0, 1});
    EXPECT_EQ(board.view->cardIndexesInDrawingOrder(), QList<qsizetype>({2, 0, 1}));

    // A long text grows its card when freeform cards resize.
    board.source.texts.insert(0, QString(400, QLatin1Char('w')).replace(QLatin1Char('w'), QStringLiteral("w ")));
    // The text is the letter and a space 400 times over, so it can wrap at each space and needs
    // many lines. Card 1 has no text and keeps the height of 180.
    board.view->setAllowsFreeformCardResizing(true);
    EXPECT_GT(rects(board.view->cardRects()).at(0).height(), 180);
    EXPECT_EQ(rects(board.view->cardRects()).at(1).height(), 180);
}

// The card parts of a 300 x 180 card at (30, 30), square and rounded.
TEST(CorkboardGeometry, CardParts)
{
    Board board(QSize(1000, 600));
    board.view->setSizesCardsToFitWidth(false);
    board.view->setDrawsTextOnLine(false);
    board.source.flatCount = 2;
    board.show();
    ASSERT_EQ(rects(board.view->cardRects()).at(0), QRectF(30, 30, 300, 180));
    EXPECT_EQ(board.view->titleHeight(), 26);
    // The title band lies one point inside the card's border, 30 + 1 across and down, and 300 - 2
    // = 298 wide.
    EXPECT_EQ(board.view->titleRectForCardAtIndex_iconOffset(0), QRectF(31, 31, 298, 26));
    // The text is inset 8 at each side, starts 6 below the title band (31 + 26 + 6 = 63) and ends
    // 6 above the card's bottom edge (210 - 6 = 204).
    EXPECT_EQ(board.view->textRectForCardAtIndex(0), QRectF(38, 63, 284, 141));
    EXPECT_EQ(board.view->labelRectForCardAtIndex(0), QRectF(31, 31, 5, 178));
    // The board has only two cards; an index past the end gives an empty rectangle.
    EXPECT_EQ(board.view->textRectForCardAtIndex(5), QRectF());
    board.view->setUsesRoundedStyle(true);
    // Rounding brings the sides in from 8 to 12 and the bottom from 6 to 10, while the top stays
    // at 63. The label loses 5 at each end to clear the corners.
    EXPECT_EQ(board.view->textRectForCardAtIndex(0), QRectF(42, 63, 276, 137));
    EXPECT_EQ(board.view->labelRectForCardAtIndex(0), QRectF(31, 36, 5, 168));
    board.view->setUsesTwoLineTitles(true);
    EXPECT_EQ(board.view->titleHeight(), 52);
    board.view->setUsesTwoLineTitles(false);

    // Icons: a 32 x 32 icon in a 26-point band is drawn 26 wide.
    QImage pixels(32, 32, QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    // No reload follows, so the geometry calls have to ask for the icon themselves.
    board.source.icons.insert(0, platform::Image::fromQImage(pixels));
    double offset = 0;
    board.view->titleRectForCardAtIndex_iconOffset(0, &offset);
    EXPECT_EQ(offset, 40);
    const QRectF band = board.view->titleRectForCardAtIndex_iconOffset(0);
    const QRectF editor = board.view->titleEditorFrameForCardAtIndex(0);
    // The title editor starts exactly at the icon offset and stops 4 short of the band's right
    // end: 40 + 4 = 44.
    EXPECT_EQ(editor.left() - band.left(), 40);
    EXPECT_EQ(band.width() - editor.width(), 44);
    board.view->setUsesRoundedStyle(false);
    board.view->titleRectForCardAtIndex_iconOffset(0, &offset);
    EXPECT_EQ(offset, 38);
    const QRectF plainEditor = board.view->titleEditorFrameForCardAtIndex(1);
    // Card 1 has no icon. Its card starts at 360 and its band at 361, so the editor is inset by 2
    // at each side.
    EXPECT_EQ(plainEditor.left() - 361, 2);
    EXPECT_EQ(298 - plainEditor.width(), 4);

    EXPECT_EQ(JXCorkboardView::imageCardWidthForIndexCardWidth(300), 250);
    // Image cards have five sixths of the index card's width, in whole points: 293 * 5 / 6 = 244.2
    // gives 244.
    EXPECT_EQ(JXCorkboardView::imageCardWidthForIndexCardWidth(293), 244);
    // The union runs from the left edge of card 0 at 30 to the right edge of card 1 at 660, and no
    // cards at all give an empty rectangle.
    EXPECT_EQ(board.view->rectForCardIndexes({0, 1}), QRectF(30, 30, 630, 180));
    EXPECT_EQ(board.view->rectForCardIndexes({}), QRectF());
}

TEST(CorkboardGeometry, ColorChipsAlongTheRightEdge)
{
    struct Case {
        bool rounded;
        double stripHeight;
        QList<double> chipHeights;
    };
    // The strip is 6 shorter than the card when square and 14 shorter when rounded. 174 / 3
    // divides evenly, but 166 / 3 does not: the chips keep whole heights and the last takes the
    // remainder, 55 + 55 + 56 = 166, so the strip has no gap.
    for (const Case& c : {Case {false, 174, {58, 58, 58}}, Case {true, 166, {55, 55, 56}}}) {
        Board board(QSize(1000, 600));
        board.source.flatCount = 1;
        board.source.chipCount = 3;
        board.source.chipColors = {Qt::red, Qt::green, Qt::blue};
        board.view->setDelegate(&board.source);
        board.view->setUsesRoundedStyle(c.rounded);
        board.show();
        JXRectArray chips {};
        // The call fills an array that belongs to the caller, so it is initialised before the call
        // and emptied again once its contents have been compared.
        JXInitRectArray(&chips);
        const QRectF strip
            = board.view->colorChipRectForCardAtIndex_inRect_chipRects(0, QRectF(10, 20, 300, 180), &chips);
        EXPECT_EQ(strip.height(), c.stripHeight);
        EXPECT_EQ(strip.x(), 10 + 300 - 7);
        QList<double> heights;
        for (const QRectF& chip : rects(chips))
            heights.append(chip.height());
        EXPECT_EQ(heights, c.chipHeights);
        JXEmptyRectArray(&chips);
        // Chips narrow the text area and the title band.
        EXPECT_EQ(board.view->titleRectForCardAtIndex_inRect_iconOffset(0, QRectF(10, 20, 300, 180)).width(), 298 - 6);
        // Board's destructor detaches only the data source, so the delegate, which is the same
        // object, is taken away here.
        board.view->setDelegate(nullptr);
    }
}

// Zones meet in the middle of the gaps and reach the board's edges.
TEST(CorkboardGeometry, DropZones)
{
    JXCorkboardView view;
    FakeCorkboardDataSource source;
    view.setCardsAcross(2);
    view.setSizesCardsToFitWidth(false);
    view.resize(700, 500);
    source.flatCount = 3;
    view.setDataSource(&source);
    ASSERT_EQ(rects(view.cardRects()).at(1).x(), 360);
    ASSERT_EQ(view.width(), 700);
    double offset = 0;
    // The offset equals the zone's margin right of the card less the margin left of it. Card 0 has
    // 30 to the board's edge and 15 to the middle of the gap, 15 - 30 = -15. Card 1 ends at 660 on
    // a board 700 wide, 40 - 15 = 25.
    QRectF zone = view.dropZoneForCardAtIndex_halfwayAcrossMarkOffset(0, &offset);
    EXPECT_EQ(zone.left(), 0);
    EXPECT_EQ(zone.right(), 345);
    EXPECT_EQ(offset, -15);
    zone = view.dropZoneForCardAtIndex_halfwayAcrossMarkOffset(1, &offset);
    EXPECT_EQ(zone.left(), 345);
    EXPECT_EQ(zone.right(), 700);
    EXPECT_EQ(offset, 25);

    view.setCorkboardArrangement(JXCorkboardView::LabelThreads);
    zone = view.dropZoneForCardAtIndex_halfwayAcrossMarkOffset(0, &offset);
    EXPECT_EQ(zone.left(), rects(view.cardRects()).at(0).x() - 30);
    EXPECT_EQ(offset, -15);
    zone = view.dropZoneForCardAtIndex_halfwayAcrossMarkOffset(1, &offset);
    // Uniting with the zone and comparing with the zone tests containment: the zone must cover
    // card 1 widened by 15 at each side. Equal margins give the offset of 0.
    EXPECT_EQ(zone, rects(view.cardRects()).at(1).adjusted(-15, 0, 15, 0).adjusted(0, -zone.y(), 0, 0).united(zone));
    EXPECT_EQ(offset, 0);
    view.setDataSource(nullptr);
}

TEST(CorkboardView, SectionsOfCards)
{
    JXCorkboardView view;
    FakeCorkboardDataSource source;
    source.sections = QList<qsizetype>({2, 0, 3});
    view.setDataSource(&source);
    struct Case {
        qsizetype card, section, offset;
    };
    const qsizetype notFound = JXCorkboardView::NotFound;
    // The offset is the index of the section's first card, not the card's place in its section.
    // Card 2 skips the empty section. Card 5, one past the last card, still belongs to the last
    // section, as an insertion point at the end does; 6 and -1 belong to none.
    for (const Case& c :
        {Case {1, 0, 0}, Case {2, 2, 2}, Case {5, 2, 2}, Case {6, notFound, notFound}, Case {-1, notFound, notFound}}) {
        // Starts at a value that no case expects, so a call that leaves the offset unwritten
        // fails, including when nothing is found.
        qsizetype offset = -7;
        EXPECT_EQ(view.sectionIndexForCardIndex_cardOffset(c.card, &offset), c.section) << c.card;
        EXPECT_EQ(offset, c.offset) << c.card;
    }
    EXPECT_EQ(view.numberOfCards(), 5);
    EXPECT_TRUE(view.isDisplayingMultipleSections());

    // Only the section count answered: the flat count, and no cards in any section.
    source.answersPerSectionCount = false;
    source.flatCount = 4;
    EXPECT_EQ(view.numberOfCards(), 4);
    EXPECT_EQ(view.numberOfSections(), 3);
    EXPECT_EQ(view.numberOfCardsInSection(0), 0);
    view.setDataSource(nullptr);

    // Nothing at all: no cards, one section, fallbacks everywhere.
    EXPECT_EQ(view.numberOfCards(), 0);
    EXPECT_EQ(view.numberOfSections(), 1);
    EXPECT_EQ(view.threadForCardAtIndex(0), -1);
    EXPECT_FALSE(view.isImageCardAtIndex(0));
}

TEST(CorkboardView, SettingsAndTheirSideEffects)
{
    JXCorkboardView view;
    int reloads = 0;
    platform::ObserverToken token = platform::observe(platform::NotificationCenter::defaultCenter(),
        JXCorkboardViewDidReloadNotification, &view, [&](const platform::Notification&) { ++reloads; });
    // Widths are rounded to whole points, halves upwards, and each of the two calls reloads once.
    view.setFixedSizeCardWidth(212.5);
    EXPECT_EQ(view.fixedSizeCardWidth(), 213);
    view.setFixedSizeCardWidth(212.49);
    EXPECT_EQ(view.fixedSizeCardWidth(), 212);
    EXPECT_EQ(reloads, 2);
    // By name, through the setter.
    EXPECT_TRUE(view.setValueForKey(QStringLiteral("usesTwoLineTitles"), true));
    EXPECT_TRUE(view.usesTwoLineTitles());
    EXPECT_EQ(reloads, 3);
    EXPECT_TRUE(view.setValueForKey(QStringLiteral("fixedSizeCardWidth"), 100.5));
    EXPECT_EQ(view.valueForKey(QStringLiteral("fixedSizeCardWidth")).toDouble(), 101);
    EXPECT_TRUE(view.setValueForKey(QStringLiteral("cardColor"), QColor(Qt::yellow)));
    EXPECT_EQ(view.cardColor(), QColor(Qt::yellow));
    // An unknown name and a value that is no colour are both refused with false, and neither
    // causes a reload.
    EXPECT_FALSE(view.setValueForKey(QStringLiteral("noSuchSetting"), 1));
    EXPECT_FALSE(view.setValueForKey(QStringLiteral("cardColor"), 3));
    // Redisplay-only settings do not reload.
    view.setShowsLabels(true);
    view.setGridSize(QSizeF(10, 10));
    // Three reloads were counted before; the width set by name adds the fourth. The colour, the
    // labels and the grid size add none.
    EXPECT_EQ(reloads, 4);
    // A nil background changes nothing; the default is the cork texture.
    EXPECT_EQ(view.backgroundColor().style(), Qt::TexturePattern);
    view.setBackgroundColor(QBrush());
    EXPECT_EQ(view.backgroundColor().style(), Qt::TexturePattern);
    view.setBlueAndBlackIndexCardTheme();
    EXPECT_EQ(view.lineColor(), QColor::fromRgbF(0.8f, 0.8f, 0.8f, 1.0f));
}

TEST(CorkboardView, ReloadKeepsTheSelectionConsistent)
{
    JXCorkboardView view;
    FakeCorkboardDataSource source;
    source.flatCount = 5;
    source.selectionObserver = true;
    view.setDataSource(&source);
    view.setDelegate(&source);
    // The observer comes after the data source is attached, so the count covers only the reloads
    // below.
    int reloads = 0;
    platform::ObserverToken token = platform::observe(platform::NotificationCenter::defaultCenter(),
        JXCorkboardViewDidReloadNotification, &view, [&](const platform::Notification&) { ++reloads; });
    view.selectCardIndexes_byExtendingSelection_bringToFront({1, 4}, false, false);
    EXPECT_EQ(source.selectionChanges, 1);
    view.reloadData();
    // With an unchanged number of cards the selection survives, and the delegate hears nothing
    // new.
    EXPECT_EQ(view.selectedCardIndexes(), platform::IndexSet({1, 4}));
    EXPECT_EQ(reloads, 1);
    source.flatCount = 4;
    view.reloadData();
    // With four cards left, index 4 no longer exists. The whole selection is dropped, including
    // card 1, which is still there, and the delegate is told once.
    EXPECT_TRUE(view.selectedCardIndexes().isEmpty());
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(source.selectionChanges, 2);
    // A replaced delegate hears nothing more.
    FakeCorkboardDataSource other;
    view.setDelegate(&other);
    view.selectCardIndexes_byExtendingSelection_bringToFront({0}, false, false);
    EXPECT_EQ(source.selectionChanges, 2);
    view.setDataSource(nullptr);
}

// A scroll bar that comes with the new layout gets one more layout, never a swing back and forth.
TEST(CorkboardView, ResizingAcrossTheScrollBarThresholdReloadsAtMostTwice)
{
    platform::ScrollView scrollView;
    scrollView.setFrameShape(QFrame::NoFrame);
    scrollView.setHasVerticalScroller(true);
    scrollView.setAutohidesScrollers(true);
    auto* view = new JXCorkboardView;
    scrollView.setDocumentView(view);
    FakeCorkboardDataSource source;
    source.flatCount = 9;
    scrollView.resize(1000, 900);
    // Qt holds back the resize events of a hidden widget until it is shown, so the resizes below
    // take effect at once only on a visible one.
    scrollView.show();
    view->setDataSource(&source);
    int reloads = 0;
    platform::ObserverToken token = platform::observe(platform::NotificationCenter::defaultCenter(),
        JXCorkboardViewDidReloadNotification, view, [&](const platform::Notification&) { ++reloads; });
    // Only the height changes. Three across, nine cards need about 3 * 206 + 30 = 648 points, so
    // the steps go back and forth between heights with and without a scroll bar. One reload
    // answers the new size and a second may answer the bar; a third would mean that the layout and
    // the bar keep undoing each other.
    for (int height : {700, 500, 900, 300, 900}) {
        reloads = 0;
        scrollView.resize(1000, height);
        EXPECT_GE(reloads, 1) << height;
        EXPECT_LE(reloads, 2) << height;
        EXPECT_LE(view->width(), scrollView.contentView()->width()) << height;
    }
    view->setDataSource(nullptr);
}

// Stands in for in-place editing: opens the editors over a card as editing does.
class JXCorkboardViewTestAccess {
public:
    // Bypasses the public edit calls, so no focus or active window is needed. Qt hides a widget
    // when its parent changes, so the editors are placed but not visible, which is enough to
    // compare their geometry.
    static void openEditors(JXCorkboardView& view, qsizetype card)
    {
        view.createEditorsIfNecessary();
        view.m_editedCardIndex = card;
        view.indexCardTextScrollView()->setParent(&view);
        view.indexCardTitleEditor()->setParent(&view);
    }
};

TEST(CorkboardView, EditorsFollowTheirCardAcrossReloads)
{
    JXCorkboardView view;
    FakeCorkboardDataSource source;
    view.resize(1000, 600);
    source.flatCount = 4;
    view.setDataSource(&source);
    view.createEditorsIfNecessary();
    JXLinedTextView* editor = view.indexCardTextEditor();
    ASSERT_TRUE(editor);
    // The settings below have to reach an editor that already exists, as it is created once and
    // then reused.
    EXPECT_EQ(editor->textContainer()->lineFragmentPadding(), 2);
    view.setInsetsLines(false);
    EXPECT_EQ(editor->textContainer()->lineFragmentPadding(), 6);
    view.setUsesRoundedStyle(true);
    EXPECT_EQ(editor->textContainer()->lineFragmentPadding(), 2);
    view.setDrawsLines(true);
    EXPECT_TRUE(editor->drawsLines());
    view.setLineColor(Qt::green);
    EXPECT_EQ(editor->lineColor(), QColor(Qt::green));

    JXCorkboardViewTestAccess::openEditors(view, 3);
    // The new width moves card 3, so an editor left at its old place would no longer match the
    // rectangles compared below.
    view.setFixedSizeCardWidth(250);
    view.reloadData();
    EXPECT_EQ(QRectF(view.indexCardTextScrollView()->geometry()), view.textEditorRectForCardAtIndex(3).toRect());
    EXPECT_EQ(QRectF(view.indexCardTitleEditor()->geometry()), view.titleEditorFrameForCardAtIndex(3).toRect());
    // Takes away card 3, the one being edited: the edit ends and the editor is removed from the
    // board.
    source.flatCount = 3;
    view.reloadData();
    EXPECT_EQ(view.editedCardIndex(), -1);
    EXPECT_EQ(view.indexCardTextScrollView()->parentWidget(), nullptr);
    view.setDataSource(nullptr);
}
