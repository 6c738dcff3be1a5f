/*
 * Runs the growable arrays of rectangles, floats and points through their life: initialise, add or
 * insert, remove, and finally empty, which gives up the buffer. The calls that change an array
 * report success as a bool, and a refused call must leave the contents alone. Two further tests
 * check conversion between length units and the search for decimals in a number.
 */
#include "framework/foundation/JXGrowableArrays.h"
#include "framework/foundation/JXLengthUnits.h"

#include <QList>
#include <gtest/gtest.h>

namespace {
// The tests give the rectangles distinct x values, so this list shows the order of the whole array
// in one comparison.
QList<double> xs(const JXRectArray& rects)
{
    QList<double> values;
    for (quint64 i = 0; i < rects.count; ++i)
        values.append(rects.array[i].x());
    return values;
}
} // namespace

TEST(JXGrowableArrays, RectanglesAddInsertAndRemove)
{
    JXRectArray rects;
    rects.array = reinterpret_cast<QRectF*>(0x1); // init must not touch the field
    JXInitRectArray(&rects);
    EXPECT_EQ(rects.count, 0u);
    EXPECT_FALSE(JXRemoveLastRectFromArray(&rects));
    EXPECT_EQ(rects.count, 0u);
    JXEmptyRectArray(&rects); // nothing to free with count 0
    EXPECT_EQ(rects.array, reinterpret_cast<QRectF*>(0x1));

    // The pointer field still holds 0x1 here. With count 0 the first add therefore has to allocate
    // a new buffer and must not reallocate or free the old value.
    for (double x : {1.0, 2.0, 3.0})
        ASSERT_TRUE(JXAddRectToArray(&rects, QRectF(x, 0, 10, 10)));
    // Inserting at 1 moves 2 and 3 up by one place: 1, 2, 3 becomes 1, 4, 2, 3.
    EXPECT_TRUE(JXInsertRectIntoArray(&rects, 1, QRectF(4, 0, 10, 10)));
    EXPECT_EQ(xs(rects), QList<double>({1, 4, 2, 3}));
    // With four elements the last valid index is 4, so 5 is refused.
    EXPECT_FALSE(JXInsertRectIntoArray(&rects, 5, QRectF(9, 0, 1, 1)));
    EXPECT_TRUE(JXInsertRectIntoArray(&rects, 4, QRectF(5, 0, 1, 1))); // index == count appends
    EXPECT_TRUE(JXInsertRectIntoArray(&rects, 0, QRectF(0, 0, 1, 1)));
    EXPECT_EQ(xs(rects), QList<double>({0, 1, 4, 2, 3, 5}));
    EXPECT_EQ(rects.array[2], QRectF(4, 0, 10, 10));

    while (rects.count > 0)
        ASSERT_TRUE(JXRemoveLastRectFromArray(&rects)); // also the last one
    EXPECT_FALSE(JXRemoveLastRectFromArray(&rects));
    // An array drained by removals must accept new elements again without being initialised a
    // second time.
    ASSERT_TRUE(JXAddRectToArray(&rects, QRectF(7, 0, 1, 1)));
    JXEmptyRectArray(&rects);
    EXPECT_EQ(rects.count, 0u);
}

TEST(JXGrowableArrays, FloatsAndPoints)
{
    JXFloatArray floats;
    JXInitFloatArray(&floats);
    JXPointArray points;
    JXInitPointArray(&points);
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(JXAddFloatToArray(&floats, i * 0.5));
        ASSERT_TRUE(JXAddPointToArray(&points, i, -i));
    }
    // The hundredth element goes, so the last index is 98, with 98 * 0.5 = 49 and the point (98,
    // -98).
    ASSERT_TRUE(JXRemoveLastFloatFromArray(&floats));
    ASSERT_TRUE(JXRemoveLastPointFromArray(&points));
    EXPECT_EQ(floats.count, 99u);
    EXPECT_EQ(floats.array[98], 49.0);
    EXPECT_EQ(points.array[98], QPointF(98, -98));
    JXEmptyFloatArray(&floats);
    JXEmptyPointArray(&points);
    EXPECT_EQ(points.count, 0u);
}

TEST(JXLengthUnits, Conversions)
{
    struct Case {
        int from, to;
        double length, expected;
    };
    // The units are 0 for centimetres, 1 for inches, 2 for picas and 3 for points. One centimetre
    // in picas is 6 / 2.54 = 2.3622. If either unit is unknown, such as 5 or -1, the length comes
    // back unchanged.
    const Case cases[] = {
        {1, 3, 2, 144},
        {0, 1, 2.54, 1},
        {3, 3, 7, 7},
        {5, 3, 7, 7},
        {3, -1, 7, 7},
        {2, 0, 1, 0.423333333},
        {0, 2, 1, 2.362204724},
        {0, 3, 1, 28.34645669},
        {3, 0, 28.34645669, 1},
        {1, 2, 1, 6},
        {2, 1, 6, 1},
        {2, 3, 1, 12},
        {3, 2, 12, 1},
        {3, 1, 72, 1},
        {1, 0, 1, 2.54},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(JXLengthByConvertingUnits(c.from, c.to, c.length), c.expected, 1e-9)
            << c.from << " -> " << c.to << " of " << c.length;
    EXPECT_EQ(JXInchesToPoints(1.5), 108);
    EXPECT_EQ(JXPointsToPicas(36), 3);
    EXPECT_NEAR(JXPointsToCentimeters(JXCentimetersToPoints(2.5)), 2.5, 1e-12);
}

TEST(JXLengthUnits, DecimalsTest)
{
    struct Case {
        double value;
        int places;
        bool hasDecimals;
    };
    const Case cases[] = {
        {12.5, 1, true},
        {12.0, 1, false},
        {12.04, 1, false}, // beyond the first place
        {12.04, 2, true},
        {0.5, 1, true},
        {10.0, 1, false},
        {4.1, 1, true},
        {-12.5, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JXFloatHasDecimals(c.value, c.places), c.hasDecimals) << c.value << " with " << c.places;
    // Most tenths have no exact binary form, so the range is run through to catch rounding: 41 /
    // 10 has a decimal, 40 / 10 has none.
    for (int tenths = 1; tenths < 2000; ++tenths)
        ASSERT_EQ(JXFloatHasDecimals(tenths / 10.0, 1), tenths % 10 != 0) << tenths;
}
