/*
 * Renders the small drawn icons of buttons and menus and probes single pixels to pin down their
 * shape, size and colour. The scaled tests ask an icon for a pixmap at a screen scale, turn it
 * into an image and look at places given in points, so the same numbers serve at both scales.
 * Places are chosen clear of edges, where smoothing leaves partly covered pixels. The last test
 * draws straight into a painter instead, to compare two directions of the y axis.
 */
#include "framework/controls/JXButtonImages.h"

#include <QImage>
#include <QPixmap>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// An icon rendered at a screen scale, probed in points with y growing downwards as on screen.
struct Rendered {
    QImage image;
    double scale;
    // Cuts down to the pixel holding the point: x 0.6 is pixel 0 at scale 1 and pixel 1 at scale
    // 2. The point must lie inside the image, so its far edge, such as 12 in a 12-point height, is
    // already out of range.
    int alphaAt(double x, double y) const { return image.pixelColor(int(x * scale), int(y * scale)).alpha(); }
    // Ink needs at least half cover and empty allows a faint trace below 40. An alpha from 40 to
    // 127 is neither, so an edge pixel of that kind fails both kinds of check.
    bool inkAt(double x, double y) const { return alphaAt(x, y) >= 128; }
    bool emptyAt(double x, double y) const { return alphaAt(x, y) < 40; }
};

Rendered render(const QIcon& icon, QSize size, double scale)
{
    const QPixmap pixmap = icon.pixmap(size, scale);
    // ARGB32 is not premultiplied, so a half-covered pixel still reports the drawing colour and
    // only its alpha drops.
    return {pixmap.toImage().convertToFormat(QImage::Format_ARGB32), scale};
}

// The parameter is the number of device pixels per point.
class ButtonImagesAtScale : public testing::TestWithParam<double> { };

TEST_P(ButtonImagesAtScale, ImagesComeAtTheirSizeInDevicePixels)
{
    const double scale = GetParam();
    const QPixmap pixmap
        = JXButtonImages::menuColorSquareIconForColor_strokeColor(Qt::red).pixmap(QSize(15, 13), scale);
    // At scale 2 the 15 x 13 glyph has to come as 30 x 26 pixels, with the ratio set so that it
    // still measures 15 x 13 points.
    EXPECT_EQ(pixmap.size(), (QSizeF(15, 13) * scale).toSize());
    EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), scale);
    // Asked for more room the glyph keeps its size; for less it shrinks at its aspect.
    const QIcon square = JXButtonImages::menuColorSquareIconForColor_strokeColor(Qt::red);
    EXPECT_EQ(square.pixmap(QSize(40, 40), scale).size(), (QSizeF(15, 13) * scale).toSize());
    EXPECT_EQ(square.actualSize(QSize(40, 40)), QSize(15, 13));
    // The requested size is in points: 8 points allow up to 16 pixels of width at scale 2.
    EXPECT_LE(square.pixmap(QSize(8, 8), scale).width(), int(8 * scale));
}

TEST_P(ButtonImagesAtScale, CrossArmsAreTheDiagonalRoundedDownLessTheLineWidth)
{
    const double scale = GetParam();
    // A 10 x 10 rectangle centred in a 20-point image: arms of 14 - 2 = 12 points, 6 each side of the centre.
    const Rendered cross = render(JXButtonImages::closeOrDeleteXButtonImageWithSize_xRect_lineWidth_color(
                                      QSizeF(20, 20), QRectF(5, 5, 10, 10), 2, Qt::black),
        QSize(20, 20), scale);
    // The share of one point along a diagonal that falls on x and on y, so n * step is a spot n
    // points from the centre along an arm.
    const double step = 1 / std::sqrt(2.0);
    EXPECT_TRUE(cross.inkAt(10, 10));
    // 5.2 points out is just short of the arm's end at 6, and 7 points out is just past it.
    EXPECT_TRUE(cross.inkAt(10 + 5.2 * step, 10 + 5.2 * step));
    EXPECT_TRUE(cross.inkAt(10 - 5.2 * step, 10 + 5.2 * step));
    EXPECT_TRUE(cross.emptyAt(10 + 7 * step, 10 + 7 * step));
    EXPECT_TRUE(cross.emptyAt(10, 4)); // between the arms
    // The zero rectangle is the whole image: the arms reach towards its corners.
    const Rendered whole = render(
        JXButtonImages::closeOrDeleteXButtonImageWithSize_xRect_lineWidth_color(QSizeF(20, 20), QRectF(), 2, Qt::black),
        QSize(20, 20), scale);
    // The diagonal of 20 x 20 is 28.28, rounded down to 28, less 2 makes 26, or 13 points each
    // side. A spot 10.5 out is therefore inked here, though it lies far beyond the 6 of the
    // smaller cross.
    EXPECT_TRUE(whole.inkAt(10 + 10.5 * step, 10 + 10.5 * step));
}

TEST_P(ButtonImagesAtScale, CloseButtonKeepsItsCrossWhateverTheSize)
{
    const double scale = GetParam();
    // With a cross that grew with the image, the 4.5-point arm at 14 would be about 9.6 at 30 and
    // cover the spot at 5.2 that has to show the disc.
    for (double side : {14.0, 30.0}) {
        const Rendered image = render(
            JXButtonImages::closeButtonImageWithSize_circleColor_xColor(QSizeF(side, side), Qt::black, Qt::white),
            QSize(int(side), int(side)), scale);
        const double c = side / 2, step = 1 / std::sqrt(2.0);
        EXPECT_EQ(
            image.image.pixelColor(int((c + 3.5 * step) * scale), int((c + 3.5 * step) * scale)), QColor(Qt::white))
            << side;
        // Beyond the 4.5-point arm the disc shows again.
        EXPECT_LT(image.image.pixelColor(int((c + 5.2 * step) * scale), int((c + 5.2 * step) * scale)).lightness(), 40)
            << side;
        // The corner lies outside the disc, so the image is not a filled square.
        EXPECT_TRUE(image.emptyAt(0.5, 0.5));
    }
}

TEST_P(ButtonImagesAtScale, LeftArrowOfATallImageSitsInTheBottomSquare)
{
    const double scale = GetParam();
    const Rendered arrow = render(
        JXButtonImages::goLeftButtonImageWithSize_triangleRect_color_lineWidth(QSizeF(8, 12), QRectF(), Qt::black, 2),
        QSize(8, 12), scale);
    // The chevron runs in (0, 0, 8, 8) counted from the bottom: rows 4 to 12 on screen, its point at row 8.
    EXPECT_TRUE(arrow.inkAt(0.6, 8));
    // The two ends of the chevron, near the right-hand corners of the bottom square.
    EXPECT_TRUE(arrow.inkAt(7.5, 4.6));
    EXPECT_TRUE(arrow.inkAt(7.5, 11.4));
    // The rows above the square stay blank. The probes stop at 2.5 because the ends of the 2-point
    // line lie close to row 4.
    for (double y : {0.5, 1.5, 2.5})
        for (double x : {0.5, 4.0, 7.5})
            EXPECT_TRUE(arrow.emptyAt(x, y)) << x << "," << y;
    EXPECT_TRUE(arrow.emptyAt(7.5, 8)); // the open side
}

TEST_P(ButtonImagesAtScale, ChevronsPointTheirWay)
{
    // The rectangle runs from 1 to 9 on both axes. Each chevron must have ink near 9 or 1 on the
    // side it points to and none in the middle of the opposite side.
    const double scale = GetParam();
    const QSizeF size(10, 10);
    const QRectF rect(1, 1, 8, 8);
    const Rendered right
        = render(JXButtonImages::goRightButtonImageWithSize_triangleRect_color_lineWidth(size, rect, Qt::black, 1.5),
            QSize(10, 10), scale);
    EXPECT_TRUE(right.inkAt(8.6, 5));
    EXPECT_TRUE(right.emptyAt(1.2, 5));
    const Rendered up
        = render(JXButtonImages::goUpButtonImageWithSize_triangleRect_color_lineWidth(size, rect, Qt::black, 1.5),
            QSize(10, 10), scale);
    // Up and down are probed at mirrored heights, 1.4 and 8.6, so a mix-up of the y direction
    // fails both.
    EXPECT_TRUE(up.inkAt(5, 1.4));
    EXPECT_TRUE(up.emptyAt(5, 8.6));
    const Rendered down
        = render(JXButtonImages::goDownButtonImageWithSize_triangleRect_color_lineWidth(size, rect, Qt::black, 1.5),
            QSize(10, 10), scale);
    EXPECT_TRUE(down.inkAt(5, 8.6));
    EXPECT_TRUE(down.emptyAt(5, 1.4));
}

TEST_P(ButtonImagesAtScale, OpenTrianglePointsDownWithAndWithoutFlipping)
{
    const double scale = GetParam();
    // Flipped tells the drawing code which way y runs. Seen through an icon the result must be the
    // same for both values: the wide side on top and the point below.
    for (bool flipped : {false, true}) {
        const Rendered triangle = render(JXButtonImages::openDisclosureTriangleImageWithSize_triangleRect_color_flipped(
                                             QSizeF(10, 10), QRectF(), Qt::black, flipped),
            QSize(10, 10), scale);
        EXPECT_TRUE(triangle.inkAt(1, 0.5)) << flipped;
        EXPECT_TRUE(triangle.inkAt(9, 0.5)) << flipped;
        EXPECT_TRUE(triangle.inkAt(5, 8)) << flipped;
        EXPECT_TRUE(triangle.emptyAt(0.5, 9.5)) << flipped;
        EXPECT_TRUE(triangle.emptyAt(9.5, 9.5)) << flipped;
    }
    const Rendered closed = render(
        JXButtonImages::closedDisclosureTriangleImageWithSize_triangleRect_color(QSizeF(10, 10), QRectF(), Qt::black),
        QSize(10, 10), scale);
    // Closed, the wide side is on the left and the point on the right, so the right-hand corner
    // stays empty.
    EXPECT_TRUE(closed.inkAt(0.5, 1));
    EXPECT_TRUE(closed.inkAt(0.5, 9));
    EXPECT_TRUE(closed.inkAt(8, 5));
    EXPECT_TRUE(closed.emptyAt(9.5, 0.5));
}

TEST_P(ButtonImagesAtScale, GlassOfSixteenGetsAThirteenPointRingTwoThick)
{
    const double scale = GetParam();
    // The empty rectangle and the two zeros leave the ring's place and both thicknesses to be
    // worked out from the image size of 16.
    const Rendered glass = render(JXButtonImages::magnifyingGlassWithSize_glassRect_circleWidth_lineThickness_color(
                                      QSizeF(16, 16), QRectF(), 0, 0, Qt::black),
        QSize(16, 16), scale);
    // The ring's square is (0, 0, 13, 13) from the top left on screen; through its centre row 6.5:
    const double row = 6.5;
    // Walking along the row, the ring covers 0 to 2 and again 11 to 13, with the hole from 2 to 11
    // between them.
    EXPECT_TRUE(glass.inkAt(0.6, row));
    EXPECT_TRUE(glass.inkAt(1.5, row));
    EXPECT_TRUE(glass.emptyAt(2.6, row));
    EXPECT_TRUE(glass.emptyAt(6.5, row)); // the hole
    EXPECT_TRUE(glass.inkAt(11.5, row));
    EXPECT_TRUE(glass.inkAt(12.4, row));
    EXPECT_TRUE(glass.emptyAt(13.6, row));
    EXPECT_TRUE(glass.inkAt(6.5, 12.4)); // the ring's bottom
    EXPECT_TRUE(glass.emptyAt(6.5, 13.6));
    // The handle runs out to the bottom right and not into the hole.
    EXPECT_TRUE(glass.inkAt(14, 14));
    // This spot is on the line from the ring's centre to the handle, about 2.8 points out, and the
    // hole reaches 4.5. A handle begun at the centre would ink it.
    EXPECT_TRUE(glass.emptyAt(8.5, 8.5));
}

TEST_P(ButtonImagesAtScale, MinusBarIsAFifthOfItsHeight)
{
    const double scale = GetParam();
    // Thickness 0 asks for the derived one: a fifth of 10 is 2 points, centred on 5, so the bar
    // covers y from 4 to 6 over the full width.
    const Rendered bar = render(
        JXButtonImages::deleteImageWithSize_deleteRect_lineThickness_color(QSizeF(10, 10), QRectF(), 0, Qt::black),
        QSize(10, 10), scale);
    for (double x : {0.5, 5.0, 9.5}) {
        EXPECT_TRUE(bar.emptyAt(x, 3.5));
        EXPECT_TRUE(bar.inkAt(x, 4.5));
        EXPECT_TRUE(bar.inkAt(x, 5.5));
        EXPECT_TRUE(bar.emptyAt(x, 6.5));
    }
}

TEST_P(ButtonImagesAtScale, MenuSquareFrameIsAFifthOfTheWayToTheFrameColour)
{
    const double scale = GetParam();
    const QColor color(200, 0, 0);
    const Rendered framed
        = render(JXButtonImages::menuColorSquareIconForColor_strokeColor(color, Qt::black), QSize(15, 13), scale);
    // A fifth of the way from red 200 to black 0 is 160. Exact equality also demands that the
    // frame fills its pixels completely, with no smoothing.
    EXPECT_EQ(framed.image.pixelColor(int(1.5 * scale), int(6.5 * scale)), QColor(160, 0, 0));
    EXPECT_EQ(framed.image.pixelColor(int(7.5 * scale), int(0.5 * scale)), QColor(160, 0, 0));
    EXPECT_EQ(framed.image.pixelColor(int(7.5 * scale), int(6.5 * scale)), color);
    // The square is 13 wide in an image of 15, which leaves one clear column at each side but none
    // above or below.
    EXPECT_TRUE(framed.emptyAt(0.5, 6.5));
    EXPECT_TRUE(framed.emptyAt(14.5, 6.5));
    // Without a frame colour the square's own colour runs right to its edge, so two opposite
    // corners are probed along with the middle.
    const Rendered flat = render(JXButtonImages::menuColorSquareIconForColor_strokeColor(color), QSize(15, 13), scale);
    for (QPointF p : {QPointF(1.5, 0.5), QPointF(13.5, 12.5), QPointF(7.5, 6.5)})
        EXPECT_EQ(flat.image.pixelColor(int(p.x() * scale), int(p.y() * scale)), color);
}

TEST_P(ButtonImagesAtScale, PopUpArrowsPerControlSizeInTranslucentBlack)
{
    const double scale = GetParam();
    struct Case {
        JXControlSize size;
        QSize points;
    };
    for (const Case& c : {Case {JXControlSize::Small, QSize(9, 12)}, Case {JXControlSize::Mini, QSize(7, 11)},
             Case {JXControlSize::Regular, QSize(9, 13)}}) {
        EXPECT_EQ(JXButtonImages::popUpArrowsSizeForControlSize(c.size), QSizeF(c.points));
        const Rendered arrows = render(JXButtonImages::popUpArrowsForControlSize(c.size), c.points, scale);
        // The size is compared in device pixels: 9 x 12 points make 18 x 24 pixels at scale 2.
        EXPECT_EQ(arrows.image.size(), c.points * scale);
        int maxAlpha = 0;
        for (int y = 0; y < arrows.image.height(); ++y)
            for (int x = 0; x < arrows.image.width(); ++x) {
                const QColor pixel = arrows.image.pixelColor(x, y);
                maxAlpha = std::max(maxAlpha, pixel.alpha());
                // Fully clear pixels are skipped because their colour means nothing. The mask
                // drops the alpha byte that rgb() sets, leaving red, green and blue, which must
                // all be 0.
                if (pixel.alpha() > 0)
                    EXPECT_EQ(pixel.rgb() & 0xffffff, 0u);
            }
        // Three quarters of 255 is about 191. The largest alpha is taken because pixels at the
        // edges are only partly covered.
        EXPECT_NEAR(maxAlpha, 191, 3) << c.points.width() << "x" << c.points.height();
        // An arrow at the top and one at the bottom, nothing between them in the middle row.
        EXPECT_GT(arrows.alphaAt(c.points.width() / 2.0, 1.5), 60);
        // The limit of 60 is below the usual ink limit, since the arrows are translucent and
        // narrow at their tips.
        EXPECT_GT(arrows.alphaAt(c.points.width() / 2.0, c.points.height() - 1.5), 60);
        EXPECT_EQ(arrows.alphaAt(c.points.width() / 2.0, c.points.height() / 2.0), 0);
    }
    const Rendered red
        = render(JXButtonImages::popUpArrowsForControlSize_color(JXControlSize::Small, Qt::red), QSize(9, 12), scale);
    // A given colour replaces the default black. Only the red channel is read, so partial cover at
    // the tip does not matter.
    EXPECT_EQ(red.image.pixelColor(int(4.5 * scale), int(1.5 * scale)).red(), 255);
}

// Runs each TEST_P above twice, at one and at two device pixels per point.
INSTANTIATE_TEST_SUITE_P(Scales, ButtonImagesAtScale, testing::Values(1.0, 2.0));

TEST(ButtonImages, PullDownArrowPointsDownInBothCoordinateSystems)
{
    for (bool flipped : {true, false}) {
        QImage image(12, 10, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            // The painter lives only in this block, so painting has ended before the pixels are
            // read.
            QPainter painter(&image);
            if (!flipped) {
                // Turns the y axis upwards by mapping y to 10 - y. The rectangle from 2 to 8 lands
                // on rows 2 to 8 again, so the same probes hold for both directions.
                painter.translate(0, 10);
                painter.scale(1, -1);
            }
            JXButtonImages::drawPullDownArrowInRect_color_flipped(painter, QRectF(1, 2, 10, 6), Qt::black, flipped);
        }
        // On screen: the ends at the top of the rectangle, the apex at its bottom, nothing outside it.
        EXPECT_GT(image.pixelColor(6, 7).alpha(), 100) << flipped;
        // Empty above the apex: the arrow is an open chevron and not a filled triangle.
        EXPECT_EQ(image.pixelColor(6, 3).alpha(), 0) << flipped;
        EXPECT_GT(image.pixelColor(1, 2).alpha(), 60) << flipped;
        // Row 9 is below the rectangle, which ends at 8, and pixel (0, 1) is outside its top left
        // corner.
        EXPECT_EQ(image.pixelColor(6, 9).alpha(), 0) << flipped;
        EXPECT_EQ(image.pixelColor(0, 1).alpha(), 0) << flipped;
    }
}

} // namespace
