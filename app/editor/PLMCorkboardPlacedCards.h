#pragma once

#include "app/PlumenerExport.h"

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <vector>

// The places of the cards already on a freeform board, read once per reload, in buckets of one card width
// square: finding what a proposed card would cover asks only the buckets it lies in, where a scan of every
// card (and a parse of its stored place) made placing a whole board quadratic. The buckets' cards lie together
// in one list, each bucket's chained from its latest: a board of thousands of cards is neither thousands of small
// lists to make and free at each reload nor scattered over memory.
class PLM_EXPORT PLMCorkboardPlacedCards {
public:
    // Cards are one wide and `cardHeight` (in card widths) high.
    explicit PLMCorkboardPlacedCards(double cardHeight);

    // Room for this many cards, made at once.
    void reserve(qsizetype cards);
    double cardHeight() const { return m_size.height(); }
    void addCardAt(QPointF place);
    // The rightmost right edge of the placed cards the card at `place` would cover, and -1 when none of them
    // ends right of zero.
    double rightmostEdgeCoveredByCardAt(QPointF place) const;

private:
    static qint64 bucketKey(qint64 column, qint64 row) { return (column << 32) ^ (row & 0xffffffff); }
    // The range of buckets a card at `place` lies in, edges included.
    void forEachBucketOfCardAt(QPointF place, const auto& visit) const;
    // The link to a bucket's latest card, zero when it has none.
    qint32 latestInBucket(qint64 column, qint64 row) const;
    qint32& latestInBucketForAdding(qint64 column, qint64 row);
    static bool isNearBucket(qint64 column, qint64 row)
    {
        return column >= 0 && column < NearColumns && row >= 0 && row < NearRows;
    }

    // Every card is the board's size, so its place is enough; small records keep a large board's in the caches.
    // Links count from one: zero, what a bucket new to the table holds, ends a chain.
    struct CardInBucket {
        QPointF place;
        qint32 previousInBucket;
    };

    QSizeF m_size;
    std::vector<CardInBucket> m_cardsInBuckets;
    // The buckets where boards lie, from the top left corner, are a table in rows: cards are placed row after
    // row, and the rows being placed stay together in memory. Buckets elsewhere (places far out, a damaged
    // project's) are hashed.
    static constexpr qint64 NearColumns = 16;
    static constexpr qint64 NearRows = 4096;
    std::vector<qint32> m_latestInNearBucket;
    QHash<qint64, qint32> m_latestInFarBucket;
};
