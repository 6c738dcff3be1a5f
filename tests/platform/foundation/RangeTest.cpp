/*
 * Checks Range, a location and a length, against literal expectations: its not-found marker, the
 * set operations on two ranges, half-open membership, the string form and clamping to a text's
 * length. Union, intersection and containment go through one table, so each pair of ranges is put
 * to all three. The tests share no state.
 */
#include "platform/foundation/Range.h"

#include <gtest/gtest.h>

using platform::Range;

TEST(Range, NotFoundIsTheLargestSignedInteger)
{
    EXPECT_EQ(Range::NotFound, std::numeric_limits<qint64>::max());
    EXPECT_TRUE(Range::notFound().isNotFound());
    EXPECT_EQ(Range::notFound().length, 0);
}

TEST(Range, UnionIntersectionAndContainment)
{
    struct Case {
        Range a, b, unionResult, intersection;
        bool aContainsB;
    };
    // The union runs from the smaller start to the larger end and takes in any gap: {0, 5} ends at
    // 5 and {7, 2} at 9, which gives {0, 9}.
    const Case cases[] = {
        {{0, 10}, {2, 3}, {0, 10}, {2, 3}, true},
        {{0, 10}, {10, 0}, {0, 10}, {10, 0}, true}, // empty range at the end counts as inside
        {{5, 10}, {5, 0}, {5, 10}, {5, 0}, true}, // and at the start
        {{0, 5}, {5, 5}, {0, 10}, {5, 0}, false}, // touching ranges meet in an empty range
        {{0, 5}, {7, 2}, {0, 9}, {0, 0}, false}, // disjoint ranges have no intersection
        {{4, 4}, {2, 4}, {2, 6}, {4, 2}, false},
        {{3, 0}, {3, 0}, {3, 0}, {3, 0}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::unionRange(c.a, c.b), c.unionResult) << c.a.toString().toStdString();
        EXPECT_EQ(platform::intersectionRange(c.a, c.b), c.intersection) << c.a.toString().toStdString();
        EXPECT_EQ(c.a.containsRange(c.b), c.aContainsB) << c.a.toString().toStdString();
    }
}

TEST(Range, LocationMembershipIsHalfOpen)
{
    const Range r(3, 2);
    EXPECT_FALSE(r.containsLocation(2));
    EXPECT_TRUE(r.containsLocation(3));
    EXPECT_TRUE(r.containsLocation(4));
    EXPECT_FALSE(r.containsLocation(5));
    EXPECT_FALSE(Range(3, 0).containsLocation(3));
}

TEST(Range, StringFormRoundTrips)
{
    EXPECT_EQ(Range(12, 5).toString(), QStringLiteral("{12, 5}"));
    EXPECT_EQ(Range::fromString(QStringLiteral("{12, 5}")), Range(12, 5));
    EXPECT_EQ(Range::fromString(QStringLiteral("12,5")), Range(12, 5));
    EXPECT_EQ(Range::fromString(QStringLiteral("{7}")), Range(7, 0));
    EXPECT_EQ(Range::fromString(QStringLiteral("garbage")), Range(0, 0));
    EXPECT_EQ(Range::fromString(QStringLiteral("{-3, 4}")), Range(-3, 4));
    // A minus counts only directly before a digit, and whatever follows the second number is
    // ignored: here -7 and 8 are read, the 9 is not.
    EXPECT_EQ(Range::fromString(QStringLiteral("a-b--7x 8 9")), Range(-7, 8));
    EXPECT_EQ(Range::fromString(QStringLiteral("{5-2}")), Range(5, -2));
    // A number too large for the type reads as 0 but keeps its place, so 3 is still the length.
    EXPECT_EQ(Range::fromString(QStringLiteral("{99999999999999999999, 3}")), Range(0, 3));
}

TEST(Range, ClampKeepsWhatLiesInsideTheText)
{
    EXPECT_EQ(platform::clampRange({2, 10}, 5), Range(2, 3));
    // The end is kept while the start moves: -3 + 5 = 2, so two characters remain from 0.
    EXPECT_EQ(platform::clampRange({-3, 5}, 10), Range(0, 2));
    EXPECT_EQ(platform::clampRange({12, 1}, 10), Range(10, 0));
}
