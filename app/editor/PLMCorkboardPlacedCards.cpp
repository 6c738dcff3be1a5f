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

void PLMCorkboardPlacedCards::reserve(qsizetype cards)
{
    // A card lies in at most four buckets, most in one or two.
    m_cardsInBuckets.reserve(size_t(cards) * 2);
}

qint32 PLMCorkboardPlacedCards::latestInBucket(qint64 column, qint64 row) const
{
    if (isNearBucket(column, row)) {
        const size_t at = size_t(row * NearColumns + column);
        return at < m_latestInNearBucket.size() ? m_latestInNearBucket[at] : 0;
    }
    return m_latestInFarBucket.value(bucketKey(column, row), 0);
}

qint32& PLMCorkboardPlacedCards::latestInBucketForAdding(qint64 column, qint64 row)
{
    if (isNearBucket(column, row)) {
        const size_t at = size_t(row * NearColumns + column);
        if (at >= m_latestInNearBucket.size())
            m_latestInNearBucket.resize(size_t((row + 1) * NearColumns), 0);
        return m_latestInNearBucket[at];
    }
    return m_latestInFarBucket[bucketKey(column, row)];
}

void PLMCorkboardPlacedCards::forEachBucketOfCardAt(QPointF place, const auto& visit) const
{
    const qint64 firstColumn = bucketIndex(place.x());
    const qint64 lastColumn = bucketIndex(place.x() + m_size.width());
    const qint64 firstRow = bucketIndex(place.y());
    const qint64 lastRow = bucketIndex(place.y() + m_size.height());
    for (qint64 column = firstColumn; column <= lastColumn; ++column)
        for (qint64 row = firstRow; row <= lastRow; ++row)
            visit(column, row);
}

void PLMCorkboardPlacedCards::addCardAt(QPointF place)
{
    // A place that is not a number covers nothing (QRectF::intersects says so too).
    if (!std::isfinite(place.x()) || !std::isfinite(place.y()))
        return;
    forEachBucketOfCardAt(place, [&](qint64 column, qint64 row) {
        qint32& latest = latestInBucketForAdding(column, row);
        m_cardsInBuckets.push_back({place, latest});
        latest = qint32(m_cardsInBuckets.size());
    });
}

double PLMCorkboardPlacedCards::rightmostEdgeCoveredByCardAt(QPointF place) const
{
    double right = -1;
    if (!std::isfinite(place.x()) || !std::isfinite(place.y()))
        return right;
    const QRectF card(place, m_size);
    // Two cards that overlap share a bucket: each is in every bucket it touches.
    forEachBucketOfCardAt(place, [&](qint64 column, qint64 row) {
        for (qint32 link = latestInBucket(column, row); link != 0;
             link = m_cardsInBuckets[size_t(link - 1)].previousInBucket) {
            const QRectF other(m_cardsInBuckets[size_t(link - 1)].place, m_size);
            if (card.intersects(other))
                right = std::max(right, other.right());
        }
    });
    return right;
}
