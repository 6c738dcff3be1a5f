// The built-in binder icons and the character icons of the shared icon loader.

#include "app/binder/PLMBinderDocument.h"
#include "app/metadata/PLMIconManagerSheetController.h"
#include "support/DisplayRun.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

// Pins the list that the menu shows: its length, both ends and the order between them.
TEST(BuiltInIconsTest, EveryBuiltInNameDrawsAtSixteenAndThirtyTwoPixelsInTheMenuOrder)
{
    const QStringList names = PLMIconManagerSheetController::customIconNames();
    // The count is fixed, so adding or removing a built-in icon means changing it here as well.
    ASSERT_EQ(names.size(), 67);
    EXPECT_EQ(names.first(), QStringLiteral("Notes (Blue Notepad)"));
    EXPECT_EQ(names.at(1), QStringLiteral("Back Matter"));
    EXPECT_EQ(names.last(), QStringLiteral("Way-Station (Yellow Way-Station)"));
    // Alphabetical after the first, as the menu lists them.
    QStringList rest = names.mid(1);
    QStringList sorted = rest;
    std::sort(sorted.begin(), sorted.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // The first name is left out of the comparison because it stands at the top regardless of the
    // alphabet.
    EXPECT_EQ(rest, sorted);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const platform::Image icon = PLMIconManagerSheetController::builtInIconNamed(name);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSizeF(16, 16));
        for (const int pixels : {16, 32}) {
            const QImage drawn = icon.rasterised(QSize(pixels, pixels));
            int painted = 0;
            for (int y = 0; y < pixels; ++y)
                for (int x = 0; x < pixels; ++x)
                    painted += drawn.pixelColor(x, y).alpha() > 128;
            // A picture, not a blank or a filled square.
            EXPECT_GT(painted, pixels * pixels / 10);
            EXPECT_LT(painted, pixels * pixels);
        }
    }
}

TEST(BuiltInIconsTest, AnOlderTiffNameShowsTheBuiltInIconAndKeepsTheShorterName)
{
    const PLMBinderDocumentPointer item = PLMBinderDocument::initLeaf();
    item->setIconFilename(QStringLiteral("Flag (Red Flag).tiff"));
    PLMCustomIconCache cache;
    const platform::Image icon
        = PLMIconManagerSheetController::sharedIconLoader()
              .customIconForBinderDocument_mainDocument_cachedProjectCustomIcons(*item, QString(), &cache);
    EXPECT_EQ(icon, PLMIconManagerSheetController::builtInIconNamed(QStringLiteral("Flag (Red Flag)")));
    // The lookup itself shortens the stored name, as it does for files in a project.
    EXPECT_EQ(item->iconFilename(), QStringLiteral("Flag (Red Flag)"));
}

TEST(BuiltInIconsTest, CharacterIconsKeepMoreRoomAroundASingleReadableCharacter)
{
    struct Case {
        QString text;
        QSizeF inset;
    };
    // One letter, digit or question mark gets the wider margin; a symbol or two letters do not.
    // The emoji is a single character but takes two units in a QString.
    for (const Case& c : {Case {QStringLiteral("A"), {2, 3}}, Case {QStringLiteral("7"), {2, 3}},
             Case {QStringLiteral("?"), {2, 3}}, Case {QStringLiteral("\u2605"), {1, 1}},
             Case {QStringLiteral("AB"), {1, 1}}, Case {QStringLiteral("\U0001F600"), {1, 1}}}) {
        EXPECT_EQ(PLMIconManagerSheetController::iconInsetForString(c.text), c.inset) << c.text.toStdString();
    }
    EXPECT_EQ(
        PLMIconManagerSheetController::unicodeStringFromIconName(QStringLiteral("{\u2605}")), QStringLiteral("\u2605"));
    // A lone brace cannot be both the opening and the closing one, so the result is null.
    EXPECT_TRUE(PLMIconManagerSheetController::unicodeStringFromIconName(QStringLiteral("{")).isNull());
    PLMCustomIconCache cache;
    const platform::Image star = PLMIconManagerSheetController::customIconFromUnicodeIconName_cachedProjectCustomIcons(
        QStringLiteral("{\u2605}"), &cache);
    EXPECT_EQ(star.size(), QSizeF(16, 16));
    EXPECT_TRUE(cache.contains(QStringLiteral("{\u2605}")));
}

// A sheet of every built-in icon at 16 and 32 pixels, for looking at (in PLM_SCREENSHOT_DIR when set).
TEST(BuiltInIconsTest, ContactSheet)
{
    const QStringList names = PLMIconManagerSheetController::customIconNames();
    // Twelve cells of 56 × 40 pixels to a row. Adding 11 rounds the division up: 67 names give 78
    // / 12 = 6 rows, a sheet of 672 × 240.
    QImage sheet(12 * 56, ((int(names.size()) + 11) / 12) * 40, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < names.size(); ++i) {
        const platform::Image icon = PLMIconManagerSheetController::builtInIconNamed(names.at(i));
        const QPoint origin((i % 12) * 56 + 2, (i / 12) * 40 + 4);
        painter.drawImage(origin, icon.rasterised(QSize(32, 32)));
        // The small icon starts 4 pixels right of the large one and 8 down, which centres it
        // against the 32-pixel height.
        painter.drawImage(origin + QPoint(36, 8), icon.rasterised(QSize(16, 16)));
    }
    // Painting must be finished before the image is saved.
    painter.end();
    const QString path = testtools::screenshotPath(QStringLiteral("icons.png"));
    ASSERT_TRUE(sheet.save(path));
    EXPECT_TRUE(testtools::isDrawnPicture(path));
}
