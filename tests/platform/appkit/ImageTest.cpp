/*
 * Checks how image files, encoded bytes and QImage pixels become images whose size in points is
 * kept apart from their pixel counts. The file tests write small pictures into a temporary folder,
 * run them through the loader or the header reader, and compare points with pixels times 72 over
 * the recorded resolution. The later tests build representations in memory to see which one is
 * chosen for a rectangle, and when bitmaps that are drawn on demand come into being. The last test
 * works on bundle and image names that are looked up through static calls, so it takes its names
 * back before it ends.
 */
#include "platform/appkit/Image.h"
#include "platform/foundation/ResourceBundle.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <optional>

using platform::BitmapImageFileType;
using platform::Image;
using platform::ImageRep;
using platform::ResourceBundle;

class ImageFilesTest : public TemporaryFolderTest { };

// Sizes in points come from the resolution a file records, read from files that ImageMagick writes.
TEST_F(ImageFilesTest, SizeFollowsTheRecordedResolution)
{
    REQUIRE_TOOL("convert");
    struct Case {
        const char* file;
        QStringList options;
        QSizeF size;
    };
    // Each canvas is 120 by 60 pixels, and points are pixels * 72 / dots per inch: 144 gives 60 by
    // 30, 300 gives 28.8 by 14.4, and 36 enlarges to 240 by 120. 40 dots per centimetre are 40 *
    // 2.54 = 101.6 per inch. Where no unit or no resolution is given, one pixel counts as one
    // point.
    const Case cases[] = {
        {"a.png", {"-units", "PixelsPerInch", "-density", "144"}, {60, 30}},
        {"b.png", {"-units", "Undefined"}, {120, 60}},
        {"c.jpg", {"-units", "PixelsPerInch", "-density", "300"}, {28.8, 14.4}},
        {"d.jpg", {"-units", "PixelsPerCentimeter", "-density", "40"}, {120 * 72 / 101.6, 60 * 72 / 101.6}},
        {"e.tif", {"-units", "PixelsPerInch", "-density", "36"}, {240, 120}},
        {"f.bmp", {"-units", "PixelsPerInch", "-density", "144"}, {60, 30}},
        {"g.gif", {}, {120, 60}},
    };
    for (const Case& c : cases) {
        const QString path = pathFor(QString::fromLatin1(c.file));
        QStringList arguments {QStringLiteral("-size"), QStringLiteral("120x60"), QStringLiteral("xc:orange")};
        arguments += c.options;
        arguments += path;
        ASSERT_EQ(testtools::runTool(QStringLiteral("convert"), arguments).exitCode, 0) << c.file;
        const Image image = Image::fromFile(path);
        ASSERT_FALSE(image.isNull()) << c.file;
        // The tolerance is needed because some formats cannot hold the resolution exactly. PNG
        // stores whole dots per metre, so 144 per inch becomes 5669 per metre, which reads back as
        // about 143.99 per inch and a width of about 60.003.
        EXPECT_NEAR(image.size().width(), c.size.width(), 0.01) << c.file;
        EXPECT_NEAR(image.size().height(), c.size.height(), 0.01) << c.file;
        // The resolution changes only the size in points; the representation keeps all 120 pixels
        // of the width.
        EXPECT_EQ(image.representations().first().pixelsWide(), 120) << c.file;
    }
}

// The header of a PNG or JPEG file gives its size, read from its bytes; other data and broken headers give
// none.
TEST_F(ImageFilesTest, HeadersGiveTheSizeOfPNGAndJPEGFiles)
{
    REQUIRE_TOOL("convert");
    struct Case {
        const char* file;
        QStringList options;
        QByteArray format;
        QSizeF size;
    };
    // The odd width of 121 pixels gives 60.5 points at 144 dots per inch, so a size rounded to
    // whole points would fail. The last case is a progressive JPEG with a comment segment, so the
    // reader has to step over a segment of free text and accept a frame header other than the
    // baseline one.
    const Case cases[] = {
        {"a.png", {"-units", "PixelsPerInch", "-density", "144"}, "png", {60.5, 30}},
        {"b.jpg", {}, "jpeg", {121, 60}},
        {"c.jpg", {"-interlace", "JPEG", "-units", "PixelsPerInch", "-density", "144", "-set", "comment", "note"},
            "jpeg", {60.5, 30}},
    };
    for (const Case& c : cases) {
        const QString path = pathFor(QString::fromLatin1(c.file));
        QStringList arguments {QStringLiteral("-size"), QStringLiteral("121x60"), QStringLiteral("xc:orange")};
        arguments += c.options;
        arguments += path;
        ASSERT_EQ(testtools::runTool(QStringLiteral("convert"), arguments).exitCode, 0) << c.file;
        const std::optional<ImageRep::BitmapHeader> header = ImageRep::bitmapHeaderFromData(readFile(path));
        ASSERT_TRUE(header) << c.file;
        EXPECT_EQ(header->format, c.format) << c.file;
        EXPECT_EQ(header->pixels, QSize(121, 60)) << c.file;
        EXPECT_NEAR(header->size.width(), c.size.width(), 0.01) << c.file;
        EXPECT_NEAR(header->size.height(), c.size.height(), 0.01) << c.file;
    }
    const QByteArray png = readFile(pathFor(QStringLiteral("a.png")));
    // Twenty bytes hold the PNG signature, the start of the IHDR chunk and the width, but stop
    // just before the height. A header cut there must give nothing rather than half a size.
    EXPECT_FALSE(ImageRep::bitmapHeaderFromData(png.left(20)));
    // A JPEG file keeps its dimensions in the frame header, behind other segments, and thirty
    // bytes end before it.
    EXPECT_FALSE(ImageRep::bitmapHeaderFromData(readFile(pathFor(QStringLiteral("b.jpg"))).left(30)));
    // The signature has to stand at the very start: a complete PNG behind six other bytes is not
    // searched for.
    EXPECT_FALSE(ImageRep::bitmapHeaderFromData(QByteArray("GIF89a") + png));
}

TEST_F(ImageFilesTest, PagesOfATIFFAreRepresentations)
{
    REQUIRE_TOOL("convert");
    const QString path = pathFor(QStringLiteral("pages.tif"));
    ASSERT_EQ(testtools::runTool(QStringLiteral("convert"),
                  {QStringLiteral("-size"), QStringLiteral("32x32"), QStringLiteral("xc:red"), QStringLiteral("-size"),
                      QStringLiteral("16x16"), QStringLiteral("xc:blue"), path})
                  .exitCode,
        0);
    const Image image = Image::fromFile(path);
    ASSERT_EQ(image.representations().size(), 2);
    // The image as a whole takes the size of the 32 by 32 page; the sizes of its pages are not
    // added up.
    EXPECT_EQ(image.size(), QSizeF(32, 32));
    // The best representation covers the rectangle with the fewest pixels.
    EXPECT_EQ(image.bestRepresentationForRect(QRectF(0, 0, 10, 10))->pixelsWide(), 16);
    // Twenty points are more than the 16 pixel page covers, so the larger one is taken. For 64
    // points neither page is large enough, and the largest serves instead of no result.
    EXPECT_EQ(image.bestRepresentationForRect(QRectF(0, 0, 20, 20))->pixelsWide(), 32);
    EXPECT_EQ(image.bestRepresentationForRect(QRectF(0, 0, 64, 64))->pixelsWide(), 32);
}

TEST(Image, WhatIsNoImage)
{
    // Data that cannot be read gives a null image, and so do empty data, a missing file, and PDF
    // or EPS data that has the right opening but no usable content.
    EXPECT_TRUE(Image::fromData("plain text").isNull());
    EXPECT_TRUE(Image::fromData({}).isNull());
    EXPECT_TRUE(Image::fromData("%PDF-1.4 broken").isNull());
    EXPECT_TRUE(Image::fromData("%!PS-Adobe-3.0 EPSF-3.0\nno bounding box\n").isNull());
    EXPECT_TRUE(Image::fromFile(QStringLiteral("/nonexistent/picture.png")).isNull());
    // An image made without arguments can still be asked for its contents and answers with empty
    // values.
    EXPECT_TRUE(Image().representations().isEmpty());
    EXPECT_TRUE(Image().TIFFRepresentation().isEmpty());
}

TEST(Image, EncodedResolutionReadsBackAsTheSameSize)
{
    QImage pixels(300, 150, QImage::Format_ARGB32);
    pixels.fill(Qt::darkCyan);
    // 300 pixels over 100 points are three per point, or 216 dots per inch. The comparison below
    // has no tolerance, although PNG can record that only as 8504 whole dots per metre, so the
    // plain quotient of about 99.9993 points would not be equal.
    const ImageRep rep = ImageRep::bitmap(pixels, QSizeF(100, 50));
    for (const BitmapImageFileType type :
        {BitmapImageFileType::PNG, BitmapImageFileType::JPEG, BitmapImageFileType::TIFF, BitmapImageFileType::BMP}) {
        const Image back = Image::fromData(rep.representationUsingType(type));
        EXPECT_EQ(back.size(), QSizeF(100, 50)) << int(type);
    }
}

// Bitmaps drawn when first needed: drawing the image at a size draws the one bitmap that covers it with the
// fewest pixels (or none, when one drawn already does as well); listing, comparing or changing the image draws
// the rest, in their order; copies share what was drawn; a width that cannot be drawn yet is left out and drawn
// on a later use; a drawing of no pixels adds nothing.
TEST(Image, BitmapsDrawnWhenNeededAreDrawnOnceAndOnlyWhenAsked)
{
    QList<int> drawnWidths;
    bool canDraw = true;
    // The hue follows from the width, 110 for 22 pixels and 160 for 32, so bitmaps of different
    // widths also differ in colour.
    const auto square = [](int pixels) {
        QImage canvas(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(QColor::fromHsv(pixels * 5 % 360, 200, 200));
        return canvas;
    };
    const auto makeImage = [&] {
        Image image(QSizeF(16, 16));
        image.addRepresentation(ImageRep::bitmap(square(16), QSizeF(16, 16)));
        // The two ways of giving no bitmap differ. An empty optional means not yet, and the width
        // is tried again later; a null QImage, as for 40, means done with nothing to add. The
        // drawer refers to local variables, so these have to outlive the images that may still
        // call it.
        image.addRepresentationsDrawnWhenNeeded(
            {22, 32, 40, 64}, QSizeF(16, 16), [&](int pixels) -> std::optional<QImage> {
                if (!canDraw)
                    return std::nullopt;
                drawnWidths.append(pixels);
                return pixels == 40 ? QImage() : square(pixels);
            });
        return image;
    };

    Image image = makeImage();
    const Image copy = image;
    struct Case {
        QSize asked;
        int used;
        QList<int> drawnSoFar;
    };
    // The cases build on each other, so their order matters. 16 is served by the bitmap already
    // there; 24 draws 32; 30 by 20 finds 32 already drawn; 20 draws 22, since that has fewer
    // pixels than 32; and 50 skips 40 and draws 64.
    for (const Case& c : {Case {QSize(16, 16), 16, {}}, Case {QSize(24, 24), 32, {32}}, Case {QSize(30, 20), 32, {32}},
             Case {QSize(20, 20), 22, {32, 22}}, Case {QSize(50, 50), 64, {32, 22, 64}}}) {
        const std::optional<ImageRep> best = copy.bestRepresentationForRect(QRectF(QPointF(), QSizeF(c.asked)));
        ASSERT_TRUE(best) << c.asked.width();
        EXPECT_EQ(best->pixelsWide(), c.used) << c.asked.width();
        EXPECT_EQ(drawnWidths, c.drawnSoFar) << c.asked.width();
    }
    // The requests above went through the copy, yet this image uses the same 22 pixel bitmap, and
    // at its own size the pixels come out unchanged.
    EXPECT_EQ(image.rasterised(QSize(22, 22)), square(22));

    QList<int> listed;
    for (const ImageRep& rep : image.representations())
        listed.append(rep.pixelsWide());
    EXPECT_EQ(listed, (QList<int> {16, 22, 32, 64}));
    // Listing had only 40 left to draw. It was asked for once and gave no pixels, so there are
    // five widths in all but four representations.
    EXPECT_EQ(drawnWidths, (QList<int> {32, 22, 64, 40})) << "each width is drawn once";
    EXPECT_EQ(copy.representations().size(), 4);

    // Where nothing can be drawn, the bitmaps drawn serve; the rest come on a later use.
    drawnWidths.clear();
    canDraw = false;
    Image waiting = makeImage();
    const std::optional<ImageRep> meanwhile = waiting.bestRepresentationForRect(QRectF(0, 0, 32, 32));
    ASSERT_TRUE(meanwhile);
    EXPECT_EQ(meanwhile->pixelsWide(), 16);
    EXPECT_EQ(waiting.representations().size(), 1);
    canDraw = true;
    // The widths that failed earlier are drawn now. The comparison that follows also holds
    // although the other image drew its widths in another order, because the representations are
    // listed by their given order and not by when they were drawn.
    EXPECT_EQ(waiting.representations().size(), 4);
    EXPECT_TRUE(waiting == image);
    // A representation added or removed later keeps the order.
    Image changed = makeImage();
    changed.addRepresentation(ImageRep::bitmap(square(128), QSizeF(16, 16)));
    // The four bitmaps of the image are drawn before the new one is appended, giving 16, 22, 32,
    // 64 and then 128.
    EXPECT_EQ(changed.representations().size(), 5);
    EXPECT_EQ(changed.representations().last().pixelsWide(), 128);
    changed.removeRepresentation(0);
    EXPECT_EQ(changed.representations().first().pixelsWide(), 22);
}

class NamedImagesTest : public TemporaryFolderTest { };

TEST_F(NamedImagesTest, RegisteredNamesAndBundleResources)
{
    QImage pixels(4, 4, QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    ASSERT_TRUE(pixels.save(pathFor(QStringLiteral("Pin.png"))));
    ASSERT_TRUE(pixels.save(pathFor(QStringLiteral("ArrowTemplate.png"))));
    // The temporary folder itself serves as the bundle, so a resource name is looked up directly
    // in it. The registration is reached through static calls and is undone below, before the
    // folder goes away.
    ResourceBundle::registerBundle(QStringLiteral("com.example.test"), folder());
    const std::optional<ResourceBundle> bundle
        = ResourceBundle::bundleWithIdentifier(QStringLiteral("com.example.test"));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->pathForImageResource(QStringLiteral("Pin")), pathFor(QStringLiteral("Pin.png")));
    EXPECT_TRUE(bundle->pathForImageResource(QStringLiteral("Missing")).isEmpty());
    // A name that steps out of the bundle's folder gives an empty path, like a name that is not
    // found.
    EXPECT_TRUE(bundle->pathForResource(QStringLiteral("../Pin"), QStringLiteral("png")).isEmpty());
    EXPECT_FALSE(ResourceBundle::bundleWithIdentifier(QStringLiteral("com.example.unknown")));
    ResourceBundle::unregisterBundle(QStringLiteral("com.example.test"));

    Image image = Image::fromFile(pathFor(QStringLiteral("Pin.png")));
    EXPECT_TRUE(Image::imageNamed(QStringLiteral("TestPin")).isNull());
    EXPECT_TRUE(image.setName(QStringLiteral("TestPin")));
    EXPECT_EQ(Image::imageNamed(QStringLiteral("TestPin")), image);
    Image other = Image::fromQImage(pixels);
    // A name belongs to one image at a time. A second image is refused while the first holds it,
    // even though both have the same pixels.
    EXPECT_FALSE(other.setName(QStringLiteral("TestPin")));
    // An empty name gives the registered one up, so lookups no longer find the image and later
    // tests do not meet it.
    EXPECT_TRUE(image.setName(QString()));
    EXPECT_TRUE(Image::imageNamed(QStringLiteral("TestPin")).isNull());
}
