/*
 * Tests the path builders for rounded rectangles, triangles, chevrons and arrow heads, the
 * gradient fills, the inverse clip, and the function that moves a point onto a rectangle's edge.
 * Straight-sided shapes are compared point by point through two small helpers. Rounded corners are
 * probed by asking whether chosen points lie inside the path, and fills and clips are painted on a
 * transparent image whose pixels are then read. Many cases come in a flipped form, with y growing
 * downwards, and an unflipped one, with y growing upwards.
 */
#include "framework/foundation/drawing/JXBezierPathAdditions.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace JXBezierPathAdditions;

namespace {

// Lists the position of each path element in order and drops its kind, so a move and a line look
// alike. Closing a Qt path adds a line back to its start, so a closed shape ends with its first
// point repeated.
QList<QPointF> pointsOf(const BezierPath& bezier)
{
    QList<QPointF> points;
    for (int i = 0; i < bezier.path.elementCount(); ++i)
        points.append(bezier.path.elementAt(i));
    return points;
}

::testing::AssertionResult pointsNear(const QList<QPointF>& got, const QList<QPointF>& wanted, double tolerance = 1e-3)
{
    // The counts are compared first, so the loop can index both lists. The message of a failure
    // names the first point that is off.
    if (got.size() != wanted.size())
        return ::testing::AssertionFailure() << got.size() << " points, wanted " << wanted.size();
    for (qsizetype i = 0; i < got.size(); ++i) {
        if (std::abs(got[i].x() - wanted[i].x()) > tolerance || std::abs(got[i].y() - wanted[i].y()) > tolerance)
            return ::testing::AssertionFailure() << "point " << i << " is (" << got[i].x() << ", " << got[i].y()
                                                 << "), wanted (" << wanted[i].x() << ", " << wanted[i].y() << ")";
    }
    return ::testing::AssertionSuccess();
}

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Filled with transparent, an alpha of 0 later means that
    // nothing was painted there.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

TEST(JXBezierPathAdditions, RoundedCornersByMaskAsSeenOnScreen)
{
    const QRectF rect(10, 20, 20, 10);
    // The radius is at most half the shorter side: 8 becomes 5.
    const BezierPath all = bezierPathWithRoundedRect_inCorners_cornerRadius_flipped(rect, JXAllCorners, 8, true);
    EXPECT_EQ(all.bounds(), rect);
    // With radius 5 the arc's centre is (15, 25). This point is 4.5 away from it along both axes,
    // about 6.4 in all, so it lies outside the rounded corner.
    EXPECT_FALSE(all.path.contains(QPointF(10.5, 20.5)));
    EXPECT_TRUE(all.path.contains(QPointF(15, 25)));
    EXPECT_TRUE(all.path.contains(QPointF(25, 21)));
    QPainterPath expected;
    expected.addRoundedRect(rect, 5, 5);
    // Compares 40 by 20 sample points with Qt's own rounded rectangle. Starting at a quarter and
    // stepping by a half keeps the samples off the edges at whole coordinates, where inside and
    // outside are ambiguous.
    for (double x = 10.25; x < 30; x += 0.5)
        for (double y = 20.25; y < 30; y += 0.5)
            EXPECT_EQ(all.path.contains(QPointF(x, y)), expected.contains(QPointF(x, y))) << x << "," << y;

    // With no corner chosen the radius of 8 has no effect, and the path is a plain closed
    // rectangle with five points.
    const BezierPath none = bezierPathWithRoundedRect_inCorners_cornerRadius_flipped(rect, 0, 8, false);
    EXPECT_TRUE(pointsNear(pointsOf(none), {{10, 20}, {30, 20}, {30, 30}, {10, 30}, {10, 20}}));

    // The corner near each rectangle corner point, in flipped (y down) and unflipped (y up) coordinates.
    struct Case {
        unsigned mask;
        bool flipped;
        QPointF roundedCorner;
    };
    // Top means the top on screen: the smaller y, 20, when flipped and the larger y, 30, when not.
    // The same mask therefore rounds a different corner point in each system.
    const Case cases[] = {
        {JXTopLeftCorner, true, {10, 20}},
        {JXTopLeftCorner, false, {10, 30}},
        {JXTopRightCorner, true, {30, 20}},
        {JXTopRightCorner, false, {30, 30}},
        {JXBottomLeftCorner, true, {10, 30}},
        {JXBottomLeftCorner, false, {10, 20}},
        {JXBottomRightCorner, true, {30, 30}},
        {JXBottomRightCorner, false, {30, 20}},
    };
    const QPointF corners[] = {{10, 20}, {30, 20}, {30, 30}, {10, 30}};
    for (const Case& c : cases) {
        const BezierPath path = bezierPathWithRoundedRect_inCorners_cornerRadius_flipped(rect, c.mask, 4, c.flipped);
        for (const QPointF& corner : corners) {
            // Steps 0.3 inwards from the corner along both axes. A square corner contains that
            // point, but one rounded by 4 does not: it is 3.7 from the arc's centre on each axis,
            // about 5.2 in all.
            const QPointF inside = corner + QPointF(corner.x() < 20 ? 0.3 : -0.3, corner.y() < 25 ? 0.3 : -0.3);
            // Expects the point to be missing at the chosen corner and present at the other three,
            // so rounding too many corners fails as well.
            EXPECT_EQ(path.path.contains(inside), corner != c.roundedCorner)
                << "mask " << c.mask << " flipped " << c.flipped << " corner " << corner.x() << "," << corner.y();
        }
    }
}

TEST(JXBezierPathAdditions, TrianglesAndChevrons)
{
    // Width and height differ, so mixed-up axes show: the middle is 5 across but 10 up.
    const QRectF r(0, 0, 10, 20);
    struct Case {
        const char* what;
        BezierPath path;
        QList<QPointF> points;
    };
    // Triangles are closed and have four points, chevrons are open and have three. Flipping swaps
    // up and down: up on screen has its tip at y = 0 when flipped and at y = 20 when not. The
    // chevrons' points reach the edges of the rectangle, with no inset for the line width of 2.
    const Case cases[] = {
        {"left triangle", bezierPathWithLeftPointingTriangleInRect(r), {{0, 10}, {10, 20}, {10, 0}, {0, 10}}},
        {"right triangle", bezierPathWithRightPointingTriangleInRect(r), {{0, 20}, {10, 10}, {0, 0}, {0, 20}}},
        {"up triangle (y up)", bezierPathWithUpPointingTriangleInRect(r), {{0, 0}, {5, 20}, {10, 0}, {0, 0}}},
        {"down triangle (y up)", bezierPathWithDownPointingTriangleInRect(r), {{0, 20}, {5, 0}, {10, 20}, {0, 20}}},
        {"up on screen, flipped: tip at the smallest y", bezierPathWithUpPointingTriangleInRect_flipped(r, true),
            {{0, 20}, {5, 0}, {10, 20}, {0, 20}}},
        {"down on screen, flipped", bezierPathWithDownPointingTriangleInRect_flipped(r, true),
            {{0, 0}, {5, 20}, {10, 0}, {0, 0}}},
        {"up on screen, unflipped", bezierPathWithUpPointingTriangleInRect_flipped(r, false),
            {{0, 0}, {5, 20}, {10, 0}, {0, 0}}},
        {"left chevron", bezierPathWithLeftPointingChevronInRect_lineWidth(r, 2), {{10, 20}, {0, 10}, {10, 0}}},
        {"right chevron", bezierPathWithRightPointingChevronInRect_lineWidth(r, 2), {{0, 20}, {10, 10}, {0, 0}}},
        {"up chevron", bezierPathWithUpPointingChevronInRect_lineWidth(r, 2), {{0, 0}, {5, 20}, {10, 0}}},
        {"down chevron", bezierPathWithDownPointingChevronInRect_lineWidth(r, 2), {{0, 20}, {5, 0}, {10, 20}}},
        {"up chevron on screen, flipped", bezierPathWithUpPointingChevronInRect_flipped_lineWidth(r, true, 2),
            {{0, 20}, {5, 0}, {10, 20}}},
        {"down chevron on screen, flipped", bezierPathWithDownPointingChevronInRect_flipped_lineWidth(r, true, 2),
            {{0, 0}, {5, 20}, {10, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(pointsNear(pointsOf(c.path), c.points)) << c.what;

    // Line width, caps and joins: rounded always, except the down chevron at widths of 1 or less.
    struct Stroke {
        const char* what;
        BezierPath path;
        double width;
        bool rounded;
    };
    // Widths on both sides of the limit show that only the down chevron changes: at 1 it has flat
    // caps and mitred joins, at 1.5 round ones.
    const Stroke strokes[] = {
        {"left at 1", bezierPathWithLeftPointingChevronInRect_lineWidth(r, 1), 1, true},
        {"right at 0.5", bezierPathWithRightPointingChevronInRect_lineWidth(r, 0.5), 0.5, true},
        {"up at 1", bezierPathWithUpPointingChevronInRect_lineWidth(r, 1), 1, true},
        {"down at 1", bezierPathWithDownPointingChevronInRect_lineWidth(r, 1), 1, false},
        {"down at 1.5", bezierPathWithDownPointingChevronInRect_lineWidth(r, 1.5), 1.5, true},
    };
    for (const Stroke& s : strokes) {
        EXPECT_EQ(s.path.lineWidth, s.width) << s.what;
        EXPECT_EQ(s.path.lineCapStyle, s.rounded ? Qt::RoundCap : Qt::FlatCap) << s.what;
        EXPECT_EQ(s.path.lineJoinStyle, s.rounded ? Qt::RoundJoin : Qt::MiterJoin) << s.what;
    }
}

TEST(JXBezierPathAdditions, ArrowHeads)
{
    // Uses one width and length for all cases. The width of 2.7 is cut to 2, so the base lies 10 +
    // 2 = 12 behind the tip.
    auto heads = [](QPointF start, QPointF end, unsigned startStyle, unsigned endStyle) {
        return bezierPathArrowHeadsForLineWithStartPoint_endPoint_startArrowStyle_endArrowStyle_width_length(
            start, end, startStyle, endStyle, 2.7, 10);
    };
    EXPECT_TRUE(heads({0, 0}, {50, 0}, JXArrowNone, JXArrowNone).isEmpty());
    ASSERT_EQ(heads({0, 0}, {50, 0}, JXArrowClosed, JXArrowNone).size(), 1);
    EXPECT_EQ(heads({0, 0}, {50, 0}, JXArrowClosed, JXArrowOpen).size(), 2);
    // An unknown style still gives a head, but its path holds nothing except the tip.
    EXPECT_TRUE(pointsNear(pointsOf(heads({0, 0}, {50, 0}, JXArrowNone, 7).first()), {{50, 0}}));

    // A horizontal line: m = 0, the base 12 points (length + truncated width) behind the tip, 6 wide.
    EXPECT_TRUE(pointsNear(
        pointsOf(heads({0, 0}, {50, 0}, JXArrowNone, JXArrowClosed).first()), {{50, 0}, {38, -3}, {38, 3}, {50, 0}}));
    // An open head runs from the tip to one barb, back, to the other barb and back again, which
    // makes five points. At the line's start the barbs lie at x = 12, towards the other end.
    EXPECT_TRUE(pointsNear(pointsOf(heads({0, 0}, {50, 0}, JXArrowOpen, JXArrowNone).first()),
        {{0, 0}, {12, 3}, {0, 0}, {12, -3}, {0, 0}}));
    // A notched head has an extra point halfway between base and tip, at 50 - 6 = 44, which cuts
    // into its back.
    EXPECT_TRUE(pointsNear(pointsOf(heads({0, 0}, {50, 0}, JXArrowNone, JXArrowNotched).first()),
        {{50, 0}, {38, -3}, {44, 0}, {38, 3}, {50, 0}}));

    // A vertical line: m = dy / 0.1 is beyond 350 and becomes -350 going up (y up), 350 going down, so the
    // base lies 11.97 below (above) the tip and the head's corners 3 to each side.
    const double dx = 12.0 / 351;
    // Half the head's width of 6, scaled by the length of the slope vector (1, 350). Times 350 it
    // gives almost exactly 3 sideways, and on its own only about 0.009 along y.
    const double h = 6.0 / (2 * std::sqrt(1 + 350.0 * 350.0));
    EXPECT_TRUE(pointsNear(pointsOf(heads({0, 0}, {0, 100}, JXArrowNone, JXArrowClosed).first()),
        {{0, 100}, {-dx + 350 * h, 100 - 350 * dx - h}, {-dx - 350 * h, 100 - 350 * dx + h}, {0, 100}}));
    // Going down the tip is at y = 0 and the base above it, so the sign along y turns round, while
    // the small shift -dx stays on the same side.
    EXPECT_TRUE(pointsNear(pointsOf(heads({0, 100}, {0, 0}, JXArrowNone, JXArrowClosed).first()),
        {{0, 0}, {-dx - 350 * h, 350 * dx - h}, {-dx + 350 * h, 350 * dx + h}, {0, 0}}));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A coordinate that is not a number gives no heads at all, even at the end whose own point is
    // valid.
    EXPECT_TRUE(heads({nan, 0}, {50, 0}, JXArrowClosed, JXArrowClosed).isEmpty());
}

TEST(JXBezierPathAdditions, GradientsAndInverseClip)
{
    BezierPath square;
    square.path.addRect(QRectF(0, 0, 100, 100));
    // Holds a pointer to the fill function, so the four fills share one loop. The three pixels lie
    // along the gradient's direction: near its start, in the middle and near its end.
    struct Case {
        const char* what;
        void (*fill)(const BezierPath&, QPainter&, const QColor&, const QColor&);
        QPoint first, middle, last;
        bool bilinear;
    };
    const Case cases[] = {
        {"angle 90: along y", linearGradientFillWithStartColor_endColor, {50, 0}, {50, 50}, {50, 99}, false},
        {"angle 0: along x", horizontalLinearGradientFillWithStartColor_endColor, {0, 50}, {50, 50}, {99, 50}, false},
        {"bilinear along y", bilinearGradientFillWithOuterColor_innerColor, {50, 0}, {50, 50}, {50, 99}, true},
        {"bilinear along x", horizontalBilinearGradientFillWithOuterColor_innerColor, {0, 50}, {50, 50}, {99, 50},
            true},
    };
    for (const Case& c : cases) {
        QImage image = canvas(100, 100);
        QPainter painter(&image);
        c.fill(square, painter, Qt::red, Qt::blue);
        // Painting has to end before the image is read, so that the drawing is complete.
        painter.end();
        EXPECT_GT(qRed(image.pixel(c.first)), 245) << c.what;
        // A linear fill is half red in the middle, about 128. A bilinear one has reached its inner
        // colour there, pure blue, so red is 0.
        EXPECT_NEAR(qRed(image.pixel(c.middle)), c.bilinear ? 0 : 128, 4) << c.what;
        // The bilinear fill returns to red at the far edge, while the linear one ends in blue.
        EXPECT_GT(c.bilinear ? qRed(image.pixel(c.last)) : qBlue(image.pixel(c.last)), 245) << c.what;
        EXPECT_EQ(qAlpha(image.pixel(c.middle)), 255) << c.what;
    }

    QImage image = canvas(60, 60);
    QPainter painter(&image);
    painter.setClipRect(QRect(10, 10, 40, 40));
    BezierPath hole;
    hole.path.addRect(QRectF(20, 20, 20, 20));
    // The painter is already clipped to 10 to 50 on both axes, and the hole covers 20 to 40. The
    // inverse clip must narrow the existing one: (15, 15) and (45, 30) are painted, (30, 30) is in
    // the hole, and (5, 5) and (55, 30) stay outside.
    addInverseClip(hole, painter);
    painter.fillRect(image.rect(), Qt::black);
    painter.end();
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);
    EXPECT_EQ(qAlpha(image.pixel(15, 15)), 255);
    EXPECT_EQ(qAlpha(image.pixel(30, 30)), 0);
    EXPECT_EQ(qAlpha(image.pixel(45, 30)), 255);
    EXPECT_EQ(qAlpha(image.pixel(55, 30)), 0);

    QImage unclipped = canvas(30, 30);
    QPainter second(&unclipped);
    // Without an earlier clip, all of the image outside the hole must stay paintable. The hole
    // reaches past the 30-pixel edge, so (25, 25) is in the part that can be seen.
    addInverseClip(hole, second);
    second.fillRect(unclipped.rect(), Qt::black);
    second.end();
    EXPECT_EQ(qAlpha(unclipped.pixel(5, 5)), 255);
    EXPECT_EQ(qAlpha(unclipped.pixel(25, 25)), 0);
}

TEST(JXIntersectionPoint, MovesOntoTheEdge)
{
    const QRectF r(0, 0, 100, 50);
    const QPointF centre(50, 25);
    struct Case {
        const char* what;
        QPointF p;
        QPointF result;
    };
    // An outside point moves along the line to the centre until it meets the edge. From (70, 125)
    // the offset is (20, 100); y = 50 is reached at a quarter of it, so x = 50 + 5 = 55. From
    // (200, 100) a third of (150, 75) ends exactly on the corner. Points level with the centre or
    // straight below it have an offset of zero on one axis, and a point inside stays where it is.
    const Case cases[] = {
        {"inside", {60, 30}, {60, 30}},
        {"left", {-50, 75}, {0, 50}},
        {"left, level", {-20, 25}, {0, 25}},
        {"right", {150, 25}, {100, 25}},
        {"above the largest y", {70, 125}, {55, 50}},
        {"below the smallest y", {50, -25}, {50, 0}},
        {"beyond a corner", {200, 100}, {100, 50}},
    };
    for (const Case& c : cases) {
        const QPointF got = JXIntersectionPoint(c.p, centre, r);
        EXPECT_NEAR(got.x(), c.result.x(), 1e-9) << c.what;
        EXPECT_NEAR(got.y(), c.result.y(), 1e-9) << c.what;
    }
}
