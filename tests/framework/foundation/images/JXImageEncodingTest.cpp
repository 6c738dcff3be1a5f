#include "ImageTestSupport.h"
#include "framework/foundation/images/JXBitmapImageRepAppleBugWorkaround.h"
#include "framework/foundation/images/JXImageAdditions.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextAttachment.h"
#include "support/TemporaryFolder.h"

#include <QImageWriter>
#include <gtest/gtest.h>

using namespace JXImageAdditions;
using namespace imagetests;
using platform::BitmapImageFileType;

namespace {

// Removes the JPEG preference again after a test.
class JPEGPreference {
public:
    explicit JPEGPreference(QVariant value)
    {
        if (value.isValid())
            platform::UserDefaults::standard().setObject(JXJPEGCompressionFactor, value);
        else
            platform::UserDefaults::standard().removeObject(JXJPEGCompressionFactor);
    }
    ~JPEGPreference() { platform::UserDefaults::standard().removeObject(JXJPEGCompressionFactor); }
};

// 100 x 50 points, 200 x 100 pixels: left half red, right half half-transparent blue.
Image twoColourImage()
{
    return bitmapImage(QSize(200, 100), QSizeF(100, 50), [](QPainter& painter, QSize) {
        painter.fillRect(QRect(0, 0, 100, 100), QColor(255, 0, 0));
        painter.fillRect(QRect(100, 0, 100, 100), QColor(0, 0, 255, 128));
    });
}

} // namespace

TEST(JXImageFileTypes, TypesAndExtensionsByName)
{
    const std::pair<const char*, BitmapImageFileType> byName[] = {
        {"photo.JPEG", BitmapImageFileType::JPEG},
        {"/a/b/photo.jpg", BitmapImageFileType::JPEG},
        {"x.bmp", BitmapImageFileType::BMP},
        {"x.gif", BitmapImageFileType::GIF},
        {"x.jp2", BitmapImageFileType::JPEG2000},
        {"x.Png", BitmapImageFileType::PNG},
        {"x.tiff", BitmapImageFileType::TIFF},
        {"x.webp", BitmapImageFileType::TIFF},
        {"no-extension", BitmapImageFileType::TIFF},
    };
    for (const auto& [name, type] : byName)
        EXPECT_EQ(imageFileTypeForFileName(QString::fromUtf8(name)), type) << name;

    const std::pair<int, const char*> byType[]
        = {{0, "tif"}, {1, "bmp"}, {2, "gif"}, {3, "jpg"}, {4, "png"}, {5, "jp2"}, {7, "tif"}, {-1, "tif"}};
    for (const auto& [type, extension] : byType)
        EXPECT_EQ(pathExtensionForFileType(BitmapImageFileType(type)).toStdString(), extension) << type;

    const QStringList extensions = imageFileExtensions();
    for (const char* expected : {"png", "jpg", "jpeg", "tif", "tiff", "gif", "bmp", "pdf"})
        EXPECT_TRUE(extensions.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_EQ(extensions, imageFileExtensions());
    for (const QString& extension : extensions)
        EXPECT_EQ(extension, extension.toLower());
}

TEST(JXImageFileTypes, EncoderPropertiesFollowTheJPEGPreference)
{
    struct Case {
        const char* what;
        QVariant preference;
        BitmapImageFileType type;
        bool flag;
        std::optional<double> factor;
    };
    const Case cases[] = {
        {"PNG with the flag", 0.5, BitmapImageFileType::PNG, true, std::nullopt},
        {"JPEG without the flag", 0.5, BitmapImageFileType::JPEG, false, std::nullopt},
        {"JPEG at 0.5", 0.5, BitmapImageFileType::JPEG, true, 0.5},
        {"JPEG at 0.2", 0.2, BitmapImageFileType::JPEG, true, 0.8},
        {"JPEG without a stored value", QVariant(), BitmapImageFileType::JPEG, true, std::nullopt},
    };
    for (const Case& c : cases) {
        JPEGPreference preference(c.preference);
        const QVariantMap properties = repPropertiesForType_useJPEGCompression(c.type, c.flag);
        if (c.factor)
            EXPECT_NEAR(properties.value(platform::ImageCompressionFactor).toDouble(), *c.factor, 1e-12) << c.what;
        else
            EXPECT_TRUE(properties.isEmpty()) << c.what;
    }
}

TEST(JXImageEncoding, BitmapImagesInEveryTypeCheckedWithIdentify)
{
    REQUIRE_TOOL("identify");
    const Image image = twoColourImage();
    struct Case {
        BitmapImageFileType type;
        const char* format;
        bool recordsResolution;
    };
    const Case cases[] = {
        {BitmapImageFileType::TIFF, "TIFF", true},
        {BitmapImageFileType::BMP, "BMP", true},
        {BitmapImageFileType::GIF, "GIF", false},
        {BitmapImageFileType::JPEG, "JPEG", true},
        {BitmapImageFileType::PNG, "PNG", true},
    };
    for (const Case& c : cases) {
        for (const double resolution : {0.0, 300.0}) {
            QVariantMap info;
            const QByteArray data = representationUsingType_PDFResolution_useJPEGCompression_info(
                image, c.type, resolution, false, &info);
            const Identified identified = identify(data);
            ASSERT_TRUE(identified.ok) << c.format;
            EXPECT_TRUE(identified.format.startsWith(QString::fromLatin1(c.format))) << identified.format.toStdString();
            EXPECT_EQ(identified.width, 200) << c.format;
            EXPECT_EQ(identified.height, 100) << c.format;
            if (c.recordsResolution) {
                EXPECT_NEAR(identified.dpiX, 144, 0.05) << c.format;
                EXPECT_NEAR(identified.dpiY, 144, 0.05) << c.format;
            }
            // A bitmap keeps its own pixels at any resolution; twips come from the size in points.
            EXPECT_EQ(info.value(JXConvertedImagePixelsWidth).toInt(), 200);
            EXPECT_EQ(info.value(JXConvertedImagePixelsHeight).toInt(), 100);
            EXPECT_EQ(info.value(JXConvertedImageTwipsWidth).toInt(), 2000);
            EXPECT_EQ(info.value(JXConvertedImageTwipsHeight).toInt(), 1000);
        }
    }
}

TEST(JXImageEncoding, DecodedPixelsKeepTheirColoursAndAlpha)
{
    const Image image = twoColourImage();
    const QByteArray png
        = representationUsingType_PDFResolution_useJPEGCompression_info(image, BitmapImageFileType::PNG, 0, false);
    const QImage fromPNG = decoded(png);
    EXPECT_EQ(fromPNG.pixel(10, 10), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(fromPNG.pixel(150, 10)), 128);
    EXPECT_EQ(qBlue(fromPNG.pixel(150, 10)), 255);

    // GIF and JPEG hold no partial alpha: GIF keeps the picture's colours in its palette, JPEG lays the
    // half-transparent blue on white.
    const QImage fromGIF = decoded(
        representationUsingType_PDFResolution_useJPEGCompression_info(image, BitmapImageFileType::GIF, 0, false));
    EXPECT_EQ(fromGIF.pixel(10, 10), qRgba(255, 0, 0, 255));
    const QImage fromJPEG = decoded(
        representationUsingType_PDFResolution_useJPEGCompression_info(image, BitmapImageFileType::JPEG, 0, false));
    const QRgb blueOnWhite = fromJPEG.pixel(150, 50);
    EXPECT_NEAR(qRed(blueOnWhite), 127, 6);
    EXPECT_NEAR(qBlue(blueOnWhite), 255, 6);
    const QImage fromBMP = decoded(
        representationUsingType_PDFResolution_useJPEGCompression_info(image, BitmapImageFileType::BMP, 0, false));
    EXPECT_EQ(fromBMP.pixel(150, 50), qRgb(127, 127, 255));
}

TEST(JXImageEncoding, ManyColouredPictureAsGIFIsReducedNotRefused)
{
    REQUIRE_TOOL("identify");
    const Image gradient = bitmapImage(QSize(256, 64), QSizeF(256, 64), [](QPainter& painter, QSize size) {
        for (int x = 0; x < size.width(); ++x)
            for (int y = 0; y < size.height(); ++y)
                painter.fillRect(QRect(x, y, 1, 1), QColor(x, y * 4, 255 - x));
    });
    const QByteArray gif = bitmapImageRep(gradient).representationUsingType(BitmapImageFileType::GIF);
    const Identified identified = identify(gif);
    ASSERT_TRUE(identified.ok);
    EXPECT_EQ(identified.format, u"GIF");
    EXPECT_EQ(identified.width, 256);
    const QImage back = decoded(gif);
    ASSERT_EQ(back.size(), QSize(256, 64));
    double error = 0;
    for (int x = 0; x < 256; ++x) {
        for (int y = 0; y < 64; ++y) {
            const QColor got = back.pixelColor(x, y);
            error += std::abs(got.red() - x) + std::abs(got.green() - y * 4) + std::abs(got.blue() - (255 - x));
        }
    }
    EXPECT_LT(error / (256 * 64 * 3), 6.0);
    for (const QPoint at : {QPoint(0, 0), QPoint(128, 32), QPoint(255, 63)}) {
        const QColor wanted(at.x(), at.y() * 4, 255 - at.x());
        const QColor got = back.pixelColor(at);
        EXPECT_NEAR(got.red(), wanted.red(), 24) << at.x();
        EXPECT_NEAR(got.green(), wanted.green(), 24) << at.x();
        EXPECT_NEAR(got.blue(), wanted.blue(), 24) << at.x();
    }
}

TEST(JXImageEncoding, JPEGQualityFollowsThePreference)
{
    const Image noisy = bitmapImage(QSize(64, 64), QSizeF(64, 64), [](QPainter& painter, QSize) {
        for (int i = 0; i < 64; ++i)
            painter.fillRect(QRect((i * 37) % 64, (i * 11) % 64, 5, 5), QColor((i * 53) % 256, i * 4, 200));
    });
    auto sizeAt = [&](QVariant preference) {
        JPEGPreference stored(preference);
        return representationUsingType_PDFResolution_useJPEGCompression_info(noisy, BitmapImageFileType::JPEG, 0, true)
            .size();
    };
    EXPECT_LT(sizeAt(0.9), sizeAt(0.5));
    EXPECT_LT(sizeAt(0.5), sizeAt(0.0));
}

TEST(JXImageEncoding, PDFImagesAreRasterisedAtTheResolution)
{
    REQUIRE_TOOL("identify");
    const Image pdf = Image::fromData(pdfPage(QSizeF(300, 200), QRectF(0, 0, 150, 200), Qt::red));
    ASSERT_FALSE(pdf.isNull());
    ASSERT_EQ(pdf.size(), QSizeF(300, 200));
    struct Case {
        double resolution;
        double maxWidth;
        QSize pixels;
        QSize twips;
    };
    const Case cases[] = {
        {144, 0, {600, 400}, {6000, 4000}}, {144, 150, {300, 200}, {3000, 2000}}, {144, 400, {600, 400}, {6000, 4000}},
        {72, 0, {300, 200}, {6000, 4000}}, {36, 100, {50, 34}, {2000, 1333}}, // 33.3 pixels high: the canvas covers it
    };
    for (const Case& c : cases) {
        QVariantMap info;
        const QByteArray data = representationUsingType_PDFResolution_maxPDFWidth_useJPEGCompression_info(
            pdf, BitmapImageFileType::PNG, c.resolution, c.maxWidth, false, &info);
        const Identified identified = identify(data);
        ASSERT_TRUE(identified.ok) << c.resolution << " " << c.maxWidth;
        EXPECT_EQ(QSize(identified.width, identified.height), c.pixels) << c.resolution << " " << c.maxWidth;
        EXPECT_EQ(info.value(JXConvertedImagePixelsWidth).toInt(), identified.width);
        EXPECT_EQ(info.value(JXConvertedImagePixelsHeight).toInt(), identified.height);
        EXPECT_EQ(info.value(JXConvertedImageTwipsWidth).toInt(), c.twips.width()) << c.resolution;
        EXPECT_EQ(info.value(JXConvertedImageTwipsHeight).toInt(), c.twips.height()) << c.resolution;
    }
}

TEST(JXImageEncoding, RasterisedPDFPageIsTransparentInPNGAndWhiteInJPEG)
{
    const Image pdf = Image::fromData(pdfPage(QSizeF(300, 200), QRectF(0, 0, 150, 200), Qt::red));
    const QImage png = decoded(
        representationUsingType_PDFResolution_useJPEGCompression_info(pdf, BitmapImageFileType::PNG, 144, false));
    ASSERT_EQ(png.size(), QSize(600, 400));
    EXPECT_GT(qRed(png.pixel(100, 200)), 250);
    EXPECT_EQ(qAlpha(png.pixel(100, 200)), 255);
    EXPECT_EQ(qAlpha(png.pixel(500, 200)), 0);

    const QImage jpeg = decoded(
        representationUsingType_PDFResolution_useJPEGCompression_info(pdf, BitmapImageFileType::JPEG, 144, false));
    const QColor empty = jpeg.pixelColor(500, 200);
    EXPECT_GT(empty.red(), 245);
    EXPECT_GT(empty.green(), 245);
    EXPECT_GT(empty.blue(), 245);
    EXPECT_GT(jpeg.pixelColor(100, 200).red(), 240);
    EXPECT_LT(jpeg.pixelColor(100, 200).green(), 15);
}

TEST(JXImageEncoding, TwipsTruncateAndEmptyImagesGiveNothing)
{
    const Image narrow = filledImage(QSize(22, 20), QSizeF(10.99, 10), Qt::black);
    QVariantMap info;
    representationUsingType_PDFResolution_useJPEGCompression_info(narrow, BitmapImageFileType::PNG, 0, false, &info);
    EXPECT_EQ(info.value(JXConvertedImageTwipsWidth).toInt(), 219);

    info = {{QStringLiteral("stale"), 1}};
    EXPECT_TRUE(representationUsingType_PDFResolution_useJPEGCompression_info(
        Image(QSizeF(0, 0)), BitmapImageFileType::PNG, 144, false, &info)
                    .isEmpty());
    EXPECT_TRUE(info.isEmpty());
    EXPECT_TRUE(
        representationUsingType_PDFResolution_useJPEGCompression_info(Image(), BitmapImageFileType::PNG, 144, false)
            .isEmpty());
}

TEST(JXImageEncoding, JPEG2000OnlyWithAnEncoder)
{
    const QByteArray data = representationUsingType_PDFResolution_useJPEGCompression_info(
        twoColourImage(), BitmapImageFileType::JPEG2000, 0, false);
    EXPECT_EQ(data.isEmpty(), !QImageWriter::supportedImageFormats().contains("jp2"));
}

TEST(JXImageEncoding, ScaledEncodingsKeepThePixelsAndChangeTheResolution)
{
    REQUIRE_TOOL("identify");
    const Image image = twoColourImage();
    struct Case {
        const char* what;
        QByteArray data;
        double dpiX;
        double dpiY;
    };
    const Case cases[] = {
        {"half the size", representationUsingType_scaleFactor_properties(image, BitmapImageFileType::TIFF, {0.5, 0.5}),
            288, 288},
        {"width doubled", representationUsingType_scaleFactor_properties(image, BitmapImageFileType::TIFF, {2, 1}), 72,
            144},
        {"new size", representationUsingType_newSize_properties(image, BitmapImageFileType::TIFF, {400, 200}), 36, 36},
        {"zero new size keeps the size",
            representationUsingType_newSize_properties(image, BitmapImageFileType::TIFF, QSizeF(0, 0)), 144, 144},
    };
    for (const Case& c : cases) {
        const Identified identified = identify(c.data);
        ASSERT_TRUE(identified.ok) << c.what;
        EXPECT_EQ(identified.format, u"TIFF") << c.what;
        EXPECT_EQ(QSize(identified.width, identified.height), QSize(200, 100)) << c.what;
        EXPECT_NEAR(identified.dpiX, c.dpiX, 0.05) << c.what;
        EXPECT_NEAR(identified.dpiY, c.dpiY, 0.05) << c.what;
        EXPECT_EQ(identified.compression, u"LZW") << c.what;
    }

    QByteArray data;
    const Image resized = resizedImageMaintainingResolutionWithNewSize_representationType_properties_imageData(
        image, QSizeF(50, 25), BitmapImageFileType::PNG, {}, &data);
    EXPECT_EQ(resized.size(), QSizeF(50, 25));
    ASSERT_EQ(resized.representations().size(), 1);
    EXPECT_EQ(resized.representations().first().pixelsWide(), 200);
    EXPECT_EQ(identify(data).format, u"PNG");
}

TEST(JXImageEncoding, PDFAndEPSData)
{
    const QByteArray page = pdfPage(QSizeF(120, 80), QRectF(10, 10, 20, 20), Qt::blue);
    EXPECT_EQ(PDFRepresentation(Image::fromData(page)), page);
    EXPECT_EQ(PDFDataFromImageData(page), page);

    // A bitmap image gives PDF data of a page its size showing it, but no EPS data.
    const Image bitmap = twoColourImage();
    const QByteArray drawn = PDFRepresentation(bitmap);
    const Image reread = Image::fromData(drawn);
    ASSERT_FALSE(reread.isNull());
    EXPECT_NEAR(reread.size().width(), 100, 0.01);
    EXPECT_NEAR(reread.size().height(), 50, 0.01);
    const QImage shown = reread.rasterised(QSize(100, 50)).convertToFormat(QImage::Format_ARGB32);
    EXPECT_GT(qRed(shown.pixel(20, 25)), 250);
    EXPECT_LT(qGreen(shown.pixel(20, 25)), 5);
    EXPECT_TRUE(EPSRepresentation(bitmap).isEmpty());
    EXPECT_TRUE(PDFRepresentation(Image()).isEmpty());

    const QByteArray eps("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 40 30\nnewpath 0 0 moveto 40 30 lineto stroke\n");
    const Image epsImage = Image::fromData(eps);
    EXPECT_EQ(epsImage.size(), QSizeF(40, 30));
    EXPECT_EQ(EPSRepresentation(epsImage), eps);
    EXPECT_EQ(EPSDataFromImageData(eps), eps);
    EXPECT_TRUE(EPSDataFromImageData(page).isEmpty());
}

class JXImageAttachmentTest : public TemporaryFolderTest { };

TEST_F(JXImageAttachmentTest, AttachmentDataByFileName)
{
    using platform::FileWrapper;
    using platform::TextAttachment;
    const QByteArray png = representationUsingType_PDFResolution_useJPEGCompression_info(
        twoColourImage(), BitmapImageFileType::PNG, 0, false);
    const QByteArray pdf = pdfPage(QSizeF(50, 50), QRectF(0, 0, 10, 10), Qt::red);
    const QString linked = writeFile(QStringLiteral("linked.png"), png);

    struct Case {
        const char* what;
        std::shared_ptr<TextAttachment> attachment;
        QByteArray data;
        const char* fileName;
    };
    const Case cases[] = {
        {"a .jpg name gives the bytes unchanged",
            TextAttachment::make(FileWrapper::regularFile(png, QStringLiteral("picture.jpg"))), png, "picture.jpg"},
        {"a .PDF name gives the PDF data of the image",
            TextAttachment::make(FileWrapper::regularFile(pdf, QStringLiteral("page.PDF"))), pdf, "page.PDF"},
        {"a link gives the bytes it points to",
            TextAttachment::make(FileWrapper::symbolicLink(QUrl::fromLocalFile(linked), QStringLiteral("l.png"))), png,
            "l.png"},
        {"bytes that are no image give nothing",
            TextAttachment::make(FileWrapper::regularFile("not an image", QStringLiteral("x.png"))), {}, ""},
        {"no file wrapper", TextAttachment::make(), {}, ""},
        {"no attachment", nullptr, {}, ""},
    };
    for (const Case& c : cases) {
        QString fileName = QStringLiteral("stale");
        EXPECT_EQ(imageDataFromTextAttachment_useJPEGCompression_filename(c.attachment, true, &fileName), c.data)
            << c.what;
        EXPECT_EQ(fileName.toStdString(), c.fileName) << c.what;
    }

    // Without a preferred name the wrapper's file name counts.
    auto unnamed = FileWrapper::regularFile(pdf);
    unnamed->setFilename(QStringLiteral("scan.pdf"));
    QString fileName;
    EXPECT_EQ(
        imageDataFromTextAttachment_useJPEGCompression_filename(TextAttachment::make(unnamed), false, &fileName), pdf);
    EXPECT_EQ(fileName, u"scan.pdf");
}

class JXImageWriteTest : public TemporaryFolderTest { };

TEST_F(JXImageWriteTest, WritesEachTypeStretchedToThePixelSize)
{
    REQUIRE_TOOL("identify");
    struct Case {
        int imageType;
        const char* format;
    };
    const Case cases[] = {
        {JXWriteImageTypePNG, "PNG"},
        {JXWriteImageTypeJPEG, "JPEG"},
        {JXWriteImageTypeTIFF, "TIFF"},
        {JXWriteImageTypeGIF, "GIF"},
        {JXWriteImageTypeBMP, "BMP"},
        {9, "PNG"},
    };
    const Image image = twoColourImage();
    for (const Case& c : cases) {
        const QString path = pathFor(QStringLiteral("written-%1").arg(c.imageType));
        platform::Error error;
        ASSERT_TRUE(writeToFile_pixelSize_imageType_error(image, path, QSizeF(64.9, 48.2), c.imageType, &error))
            << c.format;
        const Identified identified = identify(readFile(path));
        EXPECT_TRUE(identified.format.startsWith(QString::fromLatin1(c.format))) << identified.format.toStdString();
        EXPECT_EQ(QSize(identified.width, identified.height), QSize(64, 48)) << c.format;
        if (c.imageType != JXWriteImageTypeGIF) {
            EXPECT_NEAR(identified.dpiX, 72, 0.05) << c.format;
        }
        const QImage back = decoded(readFile(path));
        EXPECT_GT(back.pixelColor(10, 24).red(), 240) << c.format;
        EXPECT_LT(back.pixelColor(10, 24).green(), 15) << c.format;
    }
}

TEST_F(JXImageWriteTest, FailuresReportCodeTen)
{
    const Image image = twoColourImage();
    struct Case {
        const char* what;
        QString path;
        int imageType;
        QSizeF pixels;
    };
    const Case cases[] = {
        {"PICT cannot be written here", pathFor(QStringLiteral("a.pict")), JXWriteImageTypePICT, {10, 10}},
        {"a folder that does not exist", pathFor(QStringLiteral("missing/a.png")), JXWriteImageTypePNG, {10, 10}},
        {"no pixels", pathFor(QStringLiteral("b.png")), JXWriteImageTypePNG, {0.5, 10}},
    };
    for (const Case& c : cases) {
        platform::Error error;
        EXPECT_FALSE(writeToFile_pixelSize_imageType_error(image, c.path, c.pixels, c.imageType, &error)) << c.what;
        EXPECT_EQ(error.domain, u"JXImageAdditionsError") << c.what;
        EXPECT_EQ(error.code, 10) << c.what;
        EXPECT_EQ(error.localizedDescription(), u"Error writing image to disk.") << c.what;
        EXPECT_EQ(error.localizedRecoverySuggestion(),
            QStringLiteral("There was a problem creating the image at \"%1\".").arg(c.path))
            << c.what;
        EXPECT_FALSE(QFile::exists(c.path)) << c.what;
    }
}

TEST(JXImageEncoding, PNGHookKeepsTheEncodingAndTheBitmapForm)
{
    const Image image = twoColourImage();
    const ImageRep own = image.representations().first();
    const QByteArray before = own.representationUsingType(BitmapImageFileType::PNG);

    JXBitmapImageRepAppleBugWorkaround::swizzleRepresentationUsingTypeToFixAppleFadingPNGBug();
    JXBitmapImageRepAppleBugWorkaround::swizzleRepresentationUsingTypeToFixAppleFadingPNGBug();
    EXPECT_TRUE(JXBitmapImageRepAppleBugWorkaround::isRepUsingTypeSwizzled());
    EXPECT_TRUE(ImageRep::hasEncodingHook());
    EXPECT_EQ(own.representationUsingType(BitmapImageFileType::PNG), before);
    EXPECT_EQ(own.representationUsingType(BitmapImageFileType::TIFF),
        own.platformRepresentationUsingType(BitmapImageFileType::TIFF));
    EXPECT_EQ(bitmapImageRep(image), own);

    // An image without a bitmap gives the bitmap of its TIFF data, at the image's size.
    const Image pdf = Image::fromData(pdfPage(QSizeF(30, 20), QRectF(0, 0, 30, 20), Qt::green));
    const ImageRep form = bitmapImageRep(pdf);
    EXPECT_EQ(form.size(), QSizeF(30, 20));
    EXPECT_EQ(form.pixelsWide(), 30);
    EXPECT_EQ(QColor(form.pixels().pixel(15, 10)), QColor(Qt::green));
}
