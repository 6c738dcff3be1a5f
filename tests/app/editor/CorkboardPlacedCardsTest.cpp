// The placed cards of a freeform board answer what a proposed card covers as a scan of every card does.

#include "app/editor/PLMCorkboardPlacedCards.h"

#include <QList>
#include <QRandomGenerator>
#include <QRectF>
#include <gtest/gtest.h>
#include <limits>

namespace {

double rightmostEdgeByScan(const QList<QRectF>& cards, QPointF place, QSizeF size)
{
    double right = -1;
    const QRectF card(place, size);
    for (const QRectF& other : cards)
        if (card.intersects(other))
            right = std::max(right, other.right());
    return right;
}

} // namespace

TEST(CorkboardPlacedCardsTest, AnswersAsAScanOfEveryCard)
{
    // Crowded boards (cards overlap and share bucket edges), a sparse one, and cards taller than wide.
    const struct {
        double height;
        double extent;
        int cards;
    } boards[] = {{0.6, 8, 300}, {0.6, 200, 300}, {1.7, 10, 200}, {0.25, 3, 100}};
    QRandomGenerator random(236);
    for (const auto& board : boards) {
        PLMCorkboardPlacedCards placed(board.height);
        QList<QRectF> cards;
        const QSizeF size(1, board.height);
        const auto coordinate = [&] {
            // Every fourth on a whole or half card width: edges that touch exactly, on a bucket's edge.
            const double value = random.bounded(board.extent * 2) - board.extent / 2;
            return random.bounded(4) == 0 ? std::round(value * 2) / 2 : value;
        };
        for (int i = 0; i < board.cards; ++i) {
            const QPointF place(coordinate(), coordinate());
            placed.addCardAt(place);
            cards.append(QRectF(place, size));
            const QPointF probe(coordinate(), coordinate());
            ASSERT_EQ(placed.rightmostEdgeCoveredByCardAt(probe), rightmostEdgeByScan(cards, probe, size))
                << "board of extent " << board.extent << ", card " << i << " at " << probe.x() << ", " << probe.y();
            ASSERT_EQ(placed.rightmostEdgeCoveredByCardAt(place), rightmostEdgeByScan(cards, place, size));
        }
    }
}

TEST(CorkboardPlacedCardsTest, PlacesOutOfTheOrdinaryCoverOnlyWhatTheyTouch)
{
    PLMCorkboardPlacedCards placed(0.5);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // A damaged project's places: not numbers, infinite, far beyond any board.
    placed.addCardAt(QPointF(nan, 0));
    placed.addCardAt(QPointF(0, infinity));
    placed.addCardAt(QPointF(1e12, 1e12));
    placed.addCardAt(QPointF(-3.5, -0.25));
    EXPECT_EQ(placed.rightmostEdgeCoveredByCardAt(QPointF(0, 0)), -1);
    EXPECT_EQ(placed.rightmostEdgeCoveredByCardAt(QPointF(nan, nan)), -1);
    EXPECT_EQ(placed.rightmostEdgeCoveredByCardAt(QPointF(1e12 + 0.5, 1e12)), 1e12 + 1);
    EXPECT_EQ(placed.rightmostEdgeCoveredByCardAt(QPointF(2e12, 1e12)), -1);
    // Right of zero only: a card left of the board covered counts as none.
    EXPECT_EQ(placed.rightmostEdgeCoveredByCardAt(QPointF(-3, 0)), -1);
    // Edges that only touch cover nothing.
    placed.addCardAt(QPointF(2, 2));
    EXPECT_EQ(placed.rightmostEdgeCoveredByCardAt(QPointF(3, 2)), -1);
    EXPECT_EQ(placed.rightmostEdgeCoveredByCardAt(QPointF(2, 2.5)), -1);
    EXPECT_EQ(placed.rightmostEdgeCoveredByCardAt(QPointF(2.999, 2.499)), 3);
}
