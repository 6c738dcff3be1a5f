// The desktop matches the program's windows to its entry by the entry's id, and every window shows the
// program's icon, from the icon theme once installed and from the copy compiled in before.

#include "app/shell/PLMDesktopIdentity.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <gtest/gtest.h>

TEST(DesktopIdentity, TheWindowsCarryTheEntrysIdAndTheProgramsIcon)
{
    const QString previousName = QGuiApplication::desktopFileName();
    const QIcon previousIcon = QApplication::windowIcon();
    const QString previousTheme = QIcon::themeName();
    // A theme without the icon (as in the build tree): the compiled-in copy serves.
    QIcon::setThemeName(QStringLiteral("hicolor"));
    PLMDesktopIdentity::install();

    EXPECT_EQ(QGuiApplication::desktopFileName(), PLMDesktopIdentity::desktopEntryId());
    EXPECT_TRUE(QFileInfo::exists(qEnvironmentVariable("PLM_SOURCE_DIR") + QStringLiteral("/resources/desktop/")
        + PLMDesktopIdentity::desktopEntryId() + QStringLiteral(".desktop")));
    const QIcon icon = QApplication::windowIcon();
    for (const int size : {16, 32, 48, 256}) {
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        EXPECT_EQ(image.size(), QSize(size, size)) << size;
        // The fruit in the middle, transparent corners: a drawn icon, not a generic square.
        EXPECT_GT(image.pixelColor(size / 2, size * 3 / 5).alpha(), 200) << size;
        EXPECT_EQ(image.pixelColor(0, size - 1).alpha(), 0) << size;
    }

    QGuiApplication::setDesktopFileName(previousName);
    QApplication::setWindowIcon(previousIcon);
    QIcon::setThemeName(previousTheme);
}
