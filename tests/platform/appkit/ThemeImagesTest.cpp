// Named images drawn from the desktop's icon theme: the table's icons exist in the installed breeze theme or
// among the project's own SVGs, and the images follow the palette into breeze-dark.

#include "platform/appkit/ThemeImages.h"
#include "platform/appkit/Image.h"
#include "support/ExternalTool.h"
#include "support/IconThemeFiles.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

using platform::Image;
namespace ThemeImages = platform::ThemeImages;

namespace themeimagestest {

// The mean lightness of the image's visible pixels (0 black, 1 white) and how many there are.
std::pair<double, int> inkOf(const Image& image)
{
    const QImage pixels = image.rasterised(QSize(32, 32)).convertToFormat(QImage::Format_ARGB32);
    double lightness = 0;
    int count = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (const QColor color = pixels.pixelColor(x, y); color.alpha() > 128) {
                lightness += color.lightnessF();
                ++count;
            }
    return {count ? lightness / count : 0, count};
}

// Sets the application's palette for a scope and puts the light one back.
struct PaletteScope {
    explicit PaletteScope(const QPalette& palette)
        : saved(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~PaletteScope() { QApplication::setPalette(saved); }
    QPalette saved;
};

QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(35, 38, 41));
    palette.setColor(QPalette::WindowText, QColor(239, 240, 241));
    palette.setColor(QPalette::Base, QColor(27, 30, 32));
    palette.setColor(QPalette::Text, QColor(239, 240, 241));
    palette.setColor(QPalette::Button, QColor(49, 54, 59));
    palette.setColor(QPalette::ButtonText, QColor(239, 240, 241));
    return palette;
}

} // namespace themeimagestest

using namespace themeimagestest;

// Every row of the table names an icon the installed breeze theme holds under that very name (or the project's
// own SVG), in both breeze and breeze-dark, so that no image falls back to a generic icon.
TEST(ThemeImagesTest, EveryIconOfTheTableIsInBreezeOrShippedByTheProject)
{
    const QSet<QString> light = testtools::iconNamesOfTheme(QStringLiteral("breeze"));
    const QSet<QString> dark = testtools::iconNamesOfTheme(QStringLiteral("breeze-dark"));
    if (light.isEmpty() || dark.isEmpty()) {
        SKIP_OR_FAIL_IN_CI() << "breeze-icon-theme is not installed (scripts/install-deps --for run)";
    }
    QSet<QString> seen;
    for (const ThemeImages::Entry& entry : ThemeImages::entries()) {
        EXPECT_FALSE(seen.contains(entry.imageName)) << "twice in the table: " << entry.imageName.toStdString();
        seen.insert(entry.imageName);
        EXPECT_FALSE(entry.imageName.endsWith(QStringLiteral("Template"))) << entry.imageName.toStdString();
        QStringList icons {entry.iconName};
        for (const QString& emblem : {entry.emblemName, entry.cornerEmblemName})
            if (!emblem.isEmpty())
                icons << emblem;
        for (const QString& icon : icons) {
            EXPECT_FALSE(testtools::sourceOfIconName(icon, light).isEmpty())
                << entry.imageName.toStdString() << " -> " << icon.toStdString() << " is not in breeze";
            // breeze-dark inherits breeze; an icon it lacks is drawn by breeze's, which is still this icon.
            EXPECT_FALSE(testtools::sourceOfIconName(icon, dark + light).isEmpty()) << icon.toStdString();
        }
    }
}

// Under a bare display with no desktop settings the program's breeze is the theme; every name of the table
// gives a drawn image through the named-image look-up, "Template" names a template image, and a dark palette
// brings breeze-dark's light strokes.
TEST(ThemeImagesTest, NamedImagesComeFromBreezeAndFollowADarkPalette)
{
    if (testtools::iconThemeFolder(QStringLiteral("breeze")).isEmpty()) {
        SKIP_OR_FAIL_IN_CI() << "breeze-icon-theme is not installed (scripts/install-deps --for run)";
    }
    ThemeImages::installIconTheme();
    EXPECT_EQ(QIcon::themeName(), QStringLiteral("breeze"));
    EXPECT_EQ(QIcon::fallbackThemeName(), QStringLiteral("breeze"));
    std::map<QString, double> lightInk;
    for (const ThemeImages::Entry& entry : ThemeImages::entries()) {
        const Image image = Image::imageNamed(entry.imageName);
        ASSERT_FALSE(image.isNull()) << entry.imageName.toStdString();
        EXPECT_EQ(image.size(), QSizeF(16, 16));
        EXPECT_FALSE(image.isTemplate());
        const auto [lightness, count] = inkOf(image);
        EXPECT_GT(count, 10) << entry.imageName.toStdString() << " draws nothing";
        lightInk[entry.imageName] = lightness;
    }
    const Image templateImage = Image::imageNamed(QStringLiteral("TBInsertTemplate"));
    ASSERT_FALSE(templateImage.isNull());
    EXPECT_TRUE(templateImage.isTemplate());
    EXPECT_TRUE(Image::imageNamed(QStringLiteral("NoSuchImageAnywhere")).isNull());

    {
        PaletteScope dark(darkPalette());
        EXPECT_TRUE(ThemeImages::isDarkAppearance());
        EXPECT_EQ(QIcon::themeName(), QStringLiteral("breeze-dark"));
        // Breeze's own icons and the project's artwork alike turn light.
        for (const char* name : {"TBSearch", "TBBinder", "TBCorkboardSegment", "TBInvisibles"}) {
            const auto [lightness, count] = inkOf(Image::imageNamed(QString::fromLatin1(name)));
            EXPECT_GT(count, 10) << name;
            EXPECT_GT(lightness, lightInk[QString::fromLatin1(name)] + 0.3) << name;
        }
    }
    EXPECT_EQ(QIcon::themeName(), QStringLiteral("breeze"));
    EXPECT_NEAR(inkOf(Image::imageNamed(QStringLiteral("TBSearch"))).first, lightInk[QStringLiteral("TBSearch")], 0.01);
}

// The project's artwork is read once per icon name and drawn from then on at every size an image asks for: each
// plain image of the table has, at each of its sizes, the very pixels a fresh icon of the drawing gives, also
// when asked for again after a dark palette.
TEST(ThemeImagesTest, ArtworkReadOnceDrawsThePixelsOfAFreshIconAtEverySize)
{
    if (testtools::iconThemeFolder(QStringLiteral("breeze")).isEmpty()) {
        SKIP_OR_FAIL_IN_CI() << "breeze-icon-theme is not installed (scripts/install-deps --for run)";
    }
    ThemeImages::installIconTheme();
    const auto expectFreshPixels = [](const char* when) {
        int compared = 0;
        for (const ThemeImages::Entry& entry : ThemeImages::entries()) {
            const QString artwork = ThemeImages::artworkPathForIconName(entry.iconName);
            if (artwork.isEmpty() || entry.stacked || entry.pressed || !entry.emblemName.isEmpty()
                || !entry.cornerEmblemName.isEmpty())
                continue;
            const QList<platform::ImageRep> sizes = Image::imageNamed(entry.imageName).representations();
            ASSERT_FALSE(sizes.isEmpty()) << entry.imageName.toStdString();
            for (const platform::ImageRep& size : sizes) {
                const QImage fresh = QIcon(artwork)
                                         .pixmap(size.pixels().size(), 1.0)
                                         .toImage()
                                         .convertToFormat(QImage::Format_ARGB32_Premultiplied);
                EXPECT_EQ(size.pixels().convertToFormat(QImage::Format_ARGB32_Premultiplied), fresh)
                    << when << ": " << entry.imageName.toStdString() << " at " << size.pixels().width();
                ++compared;
            }
        }
        EXPECT_GT(compared, 20) << when;
    };
    expectFreshPixels("first drawn");
    {
        PaletteScope dark(darkPalette());
        ASSERT_TRUE(ThemeImages::isDarkAppearance());
    }
    expectFreshPixels("drawn again after a dark palette");
}
