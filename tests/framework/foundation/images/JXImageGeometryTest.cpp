/*
 * Draws small pictures in known colours, passes them through the scaling, cropping, bordering,
 * trimming, redrawing and tinting functions, and compares sizes and single pixels of the results.
 * Two measures run through it: an image's size in points, and the pixels of its first
 * representation. Several inputs hold two pixels per point, so that mixing up the measures gives a
 * wrong number. Where a function has nothing to do, the test expects an image that compares equal
 * to its input.
 */
#include "ImageTestSupport.h"
#include "framework/foundation/images/JXImageAdditions.h"

#include <gtest/gtest.h>

using namespace JXImageAdditions;
using namespace imagetests;

namespace {

// value(0) gives a default representation when the list is empty, so nothing is read past its end.
// ARGB32 holds colours not multiplied by alpha: half-transparent red reads as red 255 with alpha
// 128, not as red 128.
QImage pixelsOf(const Image& image)
{
    return image.representations().value(0).pixels().convertToFormat(QImage::Format_ARGB32);
}

QSize pixelSizeOf(const Image& image)
{
    const ImageRep rep = image.representations().value(0);
    return QSize(rep.pixelsWide(), rep.pixelsHigh());
}

// Three vertical stripes: red, blue (the middle half) and green.
Image stripedImage(QSize pixels, QSizeF points)
{
    return bitmapImage(pixels, points, [](QPainter& painter, QSize size) {
        const int quarter = size.width() / 4;
        painter.fillRect(QRect(0, 0, quarter, size.height()), Qt::red);
        painter.fillRect(QRect(quarter, 0, size.width() - 2 * quarter, size.height()), Qt::blue);
        painter.fillRect(QRect(size.width() - quarter, 0, quarter, size.height()), Qt::green);
    });
}

} // namespace

TEST(JXImageScaling, FactorsFromPixelsRoundedHalfAway)
{
    const Image vector = Image::fromData(pdfPage(QSizeF(100, 50), QRectF(0, 0, 100, 50), Qt::black));
    const Image photo = filledImage(QSize(2000, 1000), QSizeF(1000, 500), Qt::gray);
    const Image tall = filledImage(QSize(30, 90), QSizeF(30, 90), Qt::gray);
    struct Case {
        const char* what;
        Image result;
        QSizeF size;
    };
    // One factor serves both sides. For the tall 30 by 90 picture, a longest side of 45 gives 45 /
    // 90 = 0.5 and so 15 by 45, while a width of 10 gives 10 / 30 and so 10 by 30.
    const Case cases[] = {
        {"no pixel information: points, 12.5 rounds up", imageScaledWithMaximumSideLength_flipped(vector, 25),
            {25, 13}},
        {"enlarging", imageScaledToMaximumWidth_flipped(vector, 300), {300, 150}},
        {"pixels, not points", imageScaledWithMaximumSideLength_flipped(photo, 256, true), {256, 128}},
        {"longer side is the height", imageScaledWithMaximumSideLength_flipped(tall, 45), {15, 45}},
        {"to a height", imageScaledToMaximumHeight_flipped(photo, 100), {200, 100}},
        {"to a width", imageScaledToMaximumWidth_flipped(tall, 10), {10, 30}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.size(), c.size) << c.what;
        // Points and pixels are expected to be the same numbers: a scaled image has one pixel per
        // point even when its source, like the photo, had two.
        EXPECT_EQ(pixelSizeOf(c.result), c.size.toSize()) << c.what;
    }
    // The picture is drawn into the whole new image.
    const QImage scaled = pixelsOf(imageScaledWithMaximumSideLength_flipped(vector, 25));
    EXPECT_EQ(qAlpha(scaled.pixel(12, 6)), 255);
}

TEST(JXImageCropping, CutsToTheProportionsAroundTheCentre)
{
    // Two pixels per point, with stripes 200, 400 and 200 pixels wide. A square cut from the
    // middle takes columns 200 to 599, exactly the blue stripe, so a shifted cut lets red or green
    // in.
    const Image wide = stripedImage(QSize(800, 400), QSizeF(400, 200));
    const Image square = imageCroppedAndScaledToFitSize_flipped(wide, QSizeF(100, 100));
    EXPECT_EQ(square.size(), QSizeF(100, 100));
    // The middle 400 x 400 pixels, reduced to the source's 144 dpi: 200 x 200 pixels, all blue.
    EXPECT_EQ(pixelSizeOf(square), QSize(200, 200));
    const QImage pixels = pixelsOf(square);
    for (const QPoint at : {QPoint(1, 1), QPoint(100, 100), QPoint(198, 198)})
        EXPECT_EQ(QColor(pixels.pixel(at)), QColor(Qt::blue)) << at.x();

    // A tall image is cut top and bottom.
    const Image tall = bitmapImage(QSize(100, 300), QSizeF(100, 300), [](QPainter& painter, QSize) {
        painter.fillRect(QRect(0, 0, 100, 100), Qt::red);
        painter.fillRect(QRect(0, 100, 100, 100), Qt::blue);
        painter.fillRect(QRect(0, 200, 100, 100), Qt::green);
    });
    const Image band = imageCroppedAndScaledToFitSize_flipped(tall, QSizeF(50, 50));
    // The middle 100 x 100 pixels, reduced to the source's 72 dpi.
    EXPECT_EQ(pixelSizeOf(band), QSize(50, 50));
    EXPECT_EQ(QColor(pixelsOf(band).pixel(25, 1)), QColor(Qt::blue));
    EXPECT_EQ(QColor(pixelsOf(band).pixel(25, 48)), QColor(Qt::blue));

    // Enlarging keeps the pixels (never finer than the source is nothing to reduce).
    const Image enlarged = imageCroppedAndScaledToFitSize_flipped(square, QSizeF(400, 400));
    EXPECT_EQ(enlarged.size(), QSizeF(400, 400));
    EXPECT_EQ(pixelSizeOf(enlarged), QSize(200, 200));

    // A size the image already has and an empty size both leave nothing to cut or scale.
    EXPECT_EQ(imageCroppedAndScaledToFitSize_flipped(wide, QSizeF(400, 200)), wide);
    EXPECT_EQ(imageCroppedAndScaledToFitSize_flipped(wide, QSizeF(0, 0)), wide);
}

TEST(JXImageBordering, PixelsKeptAndBorderAroundThem)
{
    const Image picture = filledImage(QSize(200, 120), QSizeF(100, 60), Qt::blue);
    const Image bordered
        = borderedImageWithSize_imageRect_borderColor(picture, QSizeF(120, 80), QRectF(10, 10, 100, 60), Qt::yellow);
    EXPECT_EQ(bordered.size(), QSizeF(120, 80));
    EXPECT_EQ(pixelSizeOf(bordered), QSize(240, 160));
    const QImage pixels = pixelsOf(bordered);
    struct Probe {
        QPoint at;
        QColor color;
    };
    // At two pixels per point the picture covers columns 20 to 219 and rows 20 to 139. Column 19
    // is the last of the left border and 20 the first of the picture; 219 is its last and 220 the
    // first of the right border.
    const Probe probes[] = {{{5, 5}, Qt::yellow}, {{19, 80}, Qt::yellow}, {{20, 20}, Qt::blue}, {{219, 139}, Qt::blue},
        {{220, 80}, Qt::yellow}, {{120, 150}, Qt::yellow}};
    for (const Probe& probe : probes)
        EXPECT_EQ(QColor(pixels.pixel(probe.at)), probe.color) << probe.at.x() << "," << probe.at.y();

    const QImage clear = pixelsOf(
        borderedImageWithSize_imageRect_borderColor(picture, QSizeF(120, 80), QRectF(10, 10, 100, 60), QColor()));
    EXPECT_EQ(qAlpha(clear.pixel(5, 5)), 0);
    EXPECT_EQ(qAlpha(clear.pixel(100, 80)), 255);

    EXPECT_EQ(
        borderedImageWithSize_imageRect_borderColor(picture, QSizeF(100, 60), QRectF(0, 0, 100, 60), Qt::red), picture);
    // As wide as the canvas but less high: the border is drawn above and below.
    const Image banded
        = borderedImageWithSize_imageRect_borderColor(picture, QSizeF(100, 80), QRectF(0, 10, 100, 60), Qt::red);
    EXPECT_EQ(pixelSizeOf(banded), QSize(200, 160));
    EXPECT_EQ(QColor(pixelsOf(banded).pixel(100, 5)), QColor(Qt::red));
    EXPECT_EQ(QColor(pixelsOf(banded).pixel(100, 80)), QColor(Qt::blue));
}

TEST(JXImageVisibleArea, UsedRectAndTrimming)
{
    // RGB32 has no alpha, so the whole area counts as used whatever the pixels hold, and trimming
    // has nothing to remove.
    const Image opaque = Image::fromQImage(QImage(30, 20, QImage::Format_RGB32));
    EXPECT_EQ(usedRect(opaque), QRectF(0, 0, 30, 20));
    EXPECT_EQ(trimmedImage(opaque), opaque);

    const Image onePixel = bitmapImage(QSize(10, 10), QSizeF(10, 10),
        [](QPainter& painter, QSize) { painter.fillRect(QRect(2, 3, 1, 1), Qt::black); });
    // Column 2, row 3 from the top: rectangles within images have their origin at the top-left.
    EXPECT_EQ(usedRect(onePixel), QRectF(2, 3, 1, 1));

    // The filled pixels (4, 6, 10, 8) become (2, 3, 5, 4) in points at two pixels per point. An
    // alpha of only 10 out of 255 still counts as used, and must come through the trimming
    // unchanged.
    const Image framed = bitmapImage(QSize(40, 20), QSizeF(20, 10),
        [](QPainter& painter, QSize) { painter.fillRect(QRect(4, 6, 10, 8), QColor(0, 128, 0, 10)); });
    EXPECT_EQ(usedRect(framed), QRectF(2, 3, 5, 4));
    const Image trimmed = trimmedImage(framed);
    EXPECT_EQ(trimmed.size(), QSizeF(5, 4));
    EXPECT_EQ(qAlpha(pixelsOf(trimmed).pixel(0, 0)), 10);
    EXPECT_EQ(qAlpha(pixelsOf(trimmed).pixel(4, 3)), 10);

    // Nothing is painted, so the used area is empty. Trimming to it would leave an image without
    // any area; the input comes back instead.
    const Image empty = bitmapImage(QSize(8, 8), QSizeF(8, 8));
    EXPECT_TRUE(usedRect(empty).isEmpty());
    EXPECT_EQ(trimmedImage(empty), empty);
}

TEST(JXImageSizes, SmallestAndLargestByWidth)
{
    Image image(QSizeF(50, 50));
    // Both widths occur twice with different heights. In each pair the one added first is taken:
    // 16 by 11 as the smallest and 32 by 32 as the largest, although 32 by 40 is higher.
    image.addRepresentation(ImageRep::bitmap(QImage(64, 64, QImage::Format_ARGB32), QSizeF(32, 32)));
    image.addRepresentation(ImageRep::bitmap(QImage(16, 16, QImage::Format_ARGB32), QSizeF(16, 11)));
    image.addRepresentation(ImageRep::bitmap(QImage(16, 16, QImage::Format_ARGB32), QSizeF(16, 12)));
    image.addRepresentation(ImageRep::bitmap(QImage(64, 64, QImage::Format_ARGB32), QSizeF(32, 40)));
    setSizeToSmallestAvailable(image);
    EXPECT_EQ(image.size(), QSizeF(16, 11));
    setSizeToLargestAvailable(image);
    EXPECT_EQ(image.size(), QSizeF(32, 32));

    Image none(QSizeF(5, 5));
    setSizeToSmallestAvailable(none);
    EXPECT_EQ(none.size(), QSizeF(5, 5));
}

TEST(JXImageRedrawing, ResampleMirrorAndDrawAtAPoint)
{
    // Both reasons to redraw are present: about two pixels per point, and a width that is no whole
    // number. 100.4 becomes 100, with one pixel for each point.
    const Image fine = stripedImage(QSize(200, 100), QSizeF(100.4, 50));
    const Image resampled = imageResampledIfNecessary(fine);
    EXPECT_EQ(resampled.size(), QSizeF(100, 50));
    EXPECT_EQ(pixelSizeOf(resampled), QSize(100, 50));
    const Image exact = stripedImage(QSize(40, 20), QSizeF(40, 20));
    EXPECT_EQ(imageResampledIfNecessary(exact), exact);

    const QImage mirrored = pixelsOf(mirrorImage(exact));
    EXPECT_EQ(QColor(mirrored.pixel(1, 10)), QColor(Qt::green));
    EXPECT_EQ(QColor(mirrored.pixel(38, 10)), QColor(Qt::red));

    // Drawing a part of the image: at its own size, or at the image's whole size when respecting flipping.
    auto drawn = [&](bool respect) {
        QImage canvas(80, 40, QImage::Format_ARGB32);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        drawAtPoint_fromRect_operation_fraction_respectContextFlipped(
            exact, painter, QPointF(10, 5), QRectF(0, 0, 10, 20), QPainter::CompositionMode_SourceOver, 0.5, respect);
        painter.end();
        return canvas;
    };
    // The source rectangle is the red stripe, 10 by 20. At its own size it covers columns 10 to
    // 19, so column 25 is empty. The fraction 0.5 gives an alpha of 127.5, hence 128 with one step
    // of tolerance, while red stays 255.
    const QImage partial = drawn(false);
    EXPECT_NEAR(qAlpha(partial.pixel(15, 10)), 128, 1);
    EXPECT_EQ(qRed(partial.pixel(15, 10)), 255);
    EXPECT_EQ(qAlpha(partial.pixel(25, 10)), 0);
    const QImage stretched = drawn(true);
    // The same stripe now stretches over columns 10 to 49. Column 45 would be green if the whole
    // image were drawn, so red there shows that the part was stretched.
    EXPECT_EQ(qRed(stretched.pixel(45, 10)), 255);
    EXPECT_EQ(qAlpha(stretched.pixel(55, 10)), 0);

    QImage whole(60, 30, QImage::Format_ARGB32);
    whole.fill(Qt::white);
    QPainter painter(&whole);
    drawAtPoint_operation_respectContextFlipped(
        exact, painter, QPointF(20, 10), QPainter::CompositionMode_Source, false);
    painter.end();
    EXPECT_EQ(QColor(whole.pixel(21, 11)), QColor(Qt::red));
    EXPECT_EQ(QColor(whole.pixel(58, 28)), QColor(Qt::green));
    EXPECT_EQ(QColor(whole.pixel(5, 5)), QColor(Qt::white));
}

TEST(JXImageTinting, TintsKeepAlphaAndGreysFollowLuminance)
{
    const Image picture = bitmapImage(QSize(4, 1), QSizeF(4, 1), [](QPainter& painter, QSize) {
        // Source mode stores each colour with its alpha as given; blended over the canvas, the
        // last fill with alpha 0 would change nothing.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRect(0, 0, 1, 1), QColor(255, 0, 0));
        painter.fillRect(QRect(1, 0, 1, 1), QColor(0, 255, 0, 128));
        painter.fillRect(QRect(2, 0, 1, 1), QColor(10, 20, 200));
        painter.fillRect(QRect(3, 0, 1, 1), QColor(0, 0, 0, 0));
    });
    EXPECT_EQ(colorizedImageWithColor(picture, QColor()), picture);

    struct Case {
        const char* what;
        Image result;
        QList<QRgb> pixels;
    };
    Image templateImage = picture;
    templateImage.setTemplate(true);
    const Image tintedTemplate = colorizedImageWithColor(templateImage, QColor(0, 0, 255));
    EXPECT_FALSE(tintedTemplate.isTemplate());
    // Grey = 0.2125 red + 0.7154 green + 0.0721 blue: 54.19, 182.43, 30.85.
    const Case cases[] = {
        {"tint", colorizedImageWithColor(picture, QColor(255, 128, 0)),
            {qRgba(255, 128, 0, 255), qRgba(255, 128, 0, 128), qRgba(255, 128, 0, 255), qRgba(255, 128, 0, 0)}},
        {"template tint", tintedTemplate,
            {qRgba(0, 0, 255, 255), qRgba(0, 0, 255, 128), qRgba(0, 0, 255, 255), qRgba(0, 0, 0, 0)}},
        {"grey", desaturatedImage(picture),
            {qRgba(54, 54, 54, 255), qRgba(182, 182, 182, 128), qRgba(31, 31, 31, 255), qRgba(0, 0, 0, 0)}},
    };
    for (const Case& c : cases) {
        const QImage pixels = pixelsOf(c.result);
        ASSERT_EQ(pixels.width(), 4) << c.what;
        for (int x = 0; x < 4; ++x) {
            const QRgb got = pixels.pixel(x, 0);
            const QRgb wanted = c.pixels[x];
            EXPECT_EQ(qAlpha(got), qAlpha(wanted)) << c.what << " " << x;
            // A fully transparent pixel shows no colour, so the red, green and blue listed for it
            // in the table are not compared.
            if (qAlpha(wanted) == 0)
                continue;
            // One step of tolerance covers rounding, such as a colour multiplied by its alpha and
            // divided again: 182 at alpha 128 is kept as 91 and comes back as 181.
            EXPECT_NEAR(qRed(got), qRed(wanted), 1) << c.what << " " << x;
            EXPECT_NEAR(qGreen(got), qGreen(wanted), 1) << c.what << " " << x;
            EXPECT_NEAR(qBlue(got), qBlue(wanted), 1) << c.what << " " << x;
        }
    }

    // Every representation is greyed; an image whose representations give no pixels is drawn at the
    // fallback size first.
    Image twoSizes = stripedImage(QSize(8, 8), QSizeF(8, 8));
    twoSizes.addRepresentation(ImageRep::bitmap(QImage(16, 16, QImage::Format_ARGB32), QSizeF(8, 8)));
    EXPECT_EQ(desaturatedImage(twoSizes).representations().size(), 2);
    // The EPS has a bounding box but no drawing commands. Its 40 by 30 points survive as the
    // image's size, while the pixels come from the fallback size, 16 wide.
    const Image eps = Image::fromData("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 40 30\n");
    const Image greyEPS = desaturatedImageWithFallbackSize(eps, QSizeF(16, 16));
    ASSERT_EQ(greyEPS.representations().size(), 1);
    EXPECT_EQ(greyEPS.representations().first().pixelsWide(), 16);
    EXPECT_EQ(greyEPS.size(), QSizeF(40, 30));
}
