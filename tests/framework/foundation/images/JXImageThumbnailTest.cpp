/*
 * Makes thumbnails from files in a temporary folder, and looks up named pictures in such a folder
 * registered as a bundle. A thumbnail image is expected to hold two representations, the first
 * fitting the asked size and the second with twice the pixels, and the checks rely on that order.
 * The name lookup keeps images it has found, so the steps of its test build on each other and
 * cannot be reordered freely.
 */
#include "ImageTestSupport.h"
#include "framework/foundation/images/JXImagePlmAppKitAdditions.h"
#include "framework/foundation/images/JXImageQuickLookAdditions.h"
#include "platform/foundation/ResourceBundle.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace JXImageQuickLookAdditions;
using namespace imagetests;

namespace {

// Stops at the first pixel that is not fully transparent; a null picture has no rows and gives
// false.
bool hasInk(const QImage& picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(pixels.pixel(x, y)) > 0)
                return true;
    return false;
}

// Keeps the order of the representations, so one list comparison checks their number, order and
// sizes together.
QList<QSize> pixelSizes(const Image& image)
{
    QList<QSize> sizes;
    for (const ImageRep& rep : image.representations())
        sizes.append(QSize(rep.pixelsWide(), rep.pixelsHigh()));
    return sizes;
}

} // namespace

class JXThumbnailTest : public TemporaryFolderTest { };

TEST_F(JXThumbnailTest, ThumbnailsOfPDFAndPicturesAtOneAndTwiceTheSize)
{
    const QString pdf
        = writeFile(QStringLiteral("page.pdf"), pdfPage(QSizeF(300, 200), QRectF(0, 0, 300, 200), Qt::red));
    QImage picture(90, 180, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString png = pathFor(QStringLiteral("tall.png"));
    ASSERT_TRUE(picture.save(png));

    struct Case {
        const char* what;
        QString path;
        QList<QSize> pixels;
        QColor color;
    };
    // The longer side fills the 16 or 32 pixels and the other side follows with its fraction cut
    // off: 16 * 200 / 300 = 10.67 gives 10, and 32 * 200 / 300 = 21.33 gives 21.
    const Case cases[] = {
        {"PDF page in its proportions", pdf, {{16, 10}, {32, 21}}, Qt::red},
        {"picture in its proportions", png, {{8, 16}, {16, 32}}, Qt::blue},
    };
    for (const Case& c : cases) {
        const Image image = iconWithQuickLookPreviewOfFileAtPath_size_isIcon(c.path, QSizeF(16, 16), false);
        EXPECT_EQ(image.size(), QSizeF(16, 16)) << c.what;
        EXPECT_EQ(pixelSizes(image), c.pixels) << c.what;
        const QImage first = image.representations().value(0).pixels();
        EXPECT_EQ(QColor(first.pixel(first.width() / 2, first.height() / 2)), c.color) << c.what;
        // The second thumbnail is drawn at half its pixels.
        EXPECT_EQ(image.representations().value(1).size(), QSizeF(c.pixels[1]) / 2) << c.what;
    }

    // Icon mode: the picture on a page with a thin frame.
    const Image icon = iconWithQuickLookPreviewOfFileAtPath_size_isIcon(png, QSizeF(16, 16), true);
    // The corner only has to differ from the picture's blue, which leaves the frame's exact look
    // open. (8, 16) is the centre of a 16 by 32 picture, the larger size in the table above.
    const QImage framed = icon.representations().value(1).pixels();
    EXPECT_NE(QColor(framed.pixel(0, 0)), QColor(Qt::blue));
    EXPECT_EQ(QColor(framed.pixel(8, 16)), QColor(Qt::blue));
}

TEST_F(JXThumbnailTest, FilesWithoutThumbnailsGiveTheirTypeIcon)
{
    const QString text = writeFile(QStringLiteral("notes.txt"), "plain words");
    const QString broken = writeFile(QStringLiteral("broken.png"), "not a picture");
    const QString package = pathFor(QStringLiteral("Novel.plum"));
    ASSERT_TRUE(QDir().mkpath(package));
    const QString folder = pathFor(QStringLiteral("Research"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {text, broken, package, folder}) {
        const Image image = iconWithQuickLookPreviewOfFileAtPath_size_isIcon(path, QSizeF(16, 16), true);
        EXPECT_EQ(image.size(), QSizeF(16, 16)) << path.toStdString();
        // first() and last() need a list that is not empty, hence an assertion before them. hasInk
        // then asks only that something was drawn, whichever icon the type has.
        ASSERT_EQ(image.representations().size(), 2) << path.toStdString();
        EXPECT_EQ(image.representations().first().pixelsWide(), 16) << path.toStdString();
        EXPECT_EQ(image.representations().last().pixelsWide(), 32) << path.toStdString();
        EXPECT_TRUE(hasInk(image.representations().first().pixels())) << path.toStdString();
    }
    EXPECT_TRUE(iconWithQuickLookPreviewOfFileAtPath_size_isIcon(QString(), QSizeF(16, 16), true).isNull());
}

class JXNamedImagesTest : public TemporaryFolderTest { };

TEST_F(JXNamedImagesTest, ApplicationImagesFirstThenTheBundleOnce)
{
    using namespace JXImagePlmAppKitAdditions;
    const QString bundle = QStringLiteral("com.example.images");
    // The folder acts as the bundle until it is unregistered at the end of the test; the
    // identifier must not outlive the folder it points to.
    platform::ResourceBundle::registerBundle(bundle, folder());
    QImage green(4, 4, QImage::Format_ARGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(pathFor(QStringLiteral("TestCardPin.png"))));
    ASSERT_TRUE(green.save(pathFor(QStringLiteral("TestShared.png"))));
    ASSERT_TRUE(green.save(pathFor(QStringLiteral("TestShowFontsTemplate.png"))));

    const Image pin = imageNamed_fromBundleWithIdentifier(QStringLiteral("TestCardPin"), bundle);
    ASSERT_FALSE(pin.isNull());
    EXPECT_FALSE(pin.isTemplate());
    // Registered: found again after its file has gone, also without the bundle.
    ASSERT_TRUE(QFile::remove(pathFor(QStringLiteral("TestCardPin.png"))));
    EXPECT_EQ(imageNamed_fromBundleWithIdentifier(QStringLiteral("TestCardPin"), bundle), pin);
    EXPECT_EQ(Image::imageNamed(QStringLiteral("TestCardPin")), pin);

    // The same name now exists twice: red and registered by setName, green as a file in the
    // bundle. The registered one must win.
    Image application = filledImage(QSize(2, 2), QSizeF(2, 2), Qt::red);
    ASSERT_TRUE(application.setName(QStringLiteral("TestShared")));
    EXPECT_EQ(imageNamed_fromBundleWithIdentifier(QStringLiteral("TestShared"), bundle), application);

    // This file holds the same green picture as TestCardPin, which is no template, so the flag
    // comes from the name.
    EXPECT_TRUE(imageNamed_fromBundleWithIdentifier(QStringLiteral("TestShowFontsTemplate"), bundle).isTemplate());
    EXPECT_TRUE(imageNamed_fromBundleWithIdentifier(QStringLiteral("TestMissing"), bundle).isNull());
    EXPECT_TRUE(imageNamed_fromBundleWithIdentifier(QString(), bundle).isNull());
    EXPECT_TRUE(imageFromPlmAppKitNamed(QStringLiteral("TestMissing")).isNull());
    EXPECT_TRUE(platform::ResourceBundle::bundleWithIdentifier(PlmAppKitBundleIdentifier).has_value());
    platform::ResourceBundle::unregisterBundle(bundle);
}
