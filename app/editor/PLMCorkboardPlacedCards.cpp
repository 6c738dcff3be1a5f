#include "PLMCorkboardPlacedCards.h"

#include <algorithm>
#include <cmath>

namespace {

// Far places (a damaged project's) stay in range of a bucket index.
qint64 bucketIndex(double coordinate)
{
    return qint64(std::clamp(std::floor(coordinate), -1e9, 1e9));
}

} // namespace

PLMCorkboardPlacedCards::PLMCorkboardPlacedCards(double cardHeight)
    : m_size(1, cardHeight)
{
}

void PLMCorkboardPlacedCards::forEachBucketOfCardAt(QPointF place, const auto& visit) const
{
    const qint64 firstColumn = bucketIndex(place.x());
    const qint64 lastColumn = bucketIndex(place.x() + m_size.width());
    const qint64 firstRow = bucketIndex(place.y());
    const qint64 lastRow = bucketIndex(place.y() + m_size.height());
    for (qint64 column = firstColumn; column <= lastColumn; ++column)
        for (qint64 row = firstRow; row <= lastRow; ++row)
            visit(bucketKey(column, row));
}

void PLMCorkboardPlacedCards::addCardAt(QPointF place)
{
    // A place that is not a number covers nothing (QRectF::intersects says so too).
    if (!std::isfinite(place.x()) || !std::isfinite(place.y()))
        return;
    const QRectF card(place, m_size);
    forEachBucketOfCardAt(place, [&](qint64 key) { m_buckets[key].append(card); });
}

double PLMCorkboardPlacedCards::rightmostEdgeCoveredByCardAt(QPointF place) const
{
    double right = -1;
    if (!std::isfinite(place.x()) || !std::isfinite(place.y()))
        return right;
    const QRectF card(place, m_size);
    // Two cards that overlap share a bucket: each is in every bucket it touches.
    forEachBucketOfCardAt(place, [&](qint64 key) {
        const auto bucket = m_buckets.constFind(key);
        if (bucket == m_buckets.cend())
            return;
        for (const QRectF& other : *bucket)
            if (card.intersects(other))
                right = std::max(right, other.right());
    });
    return right;
}
