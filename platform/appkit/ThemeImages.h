#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/Image.h"

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QObject;

namespace platform::ThemeImages {

// One image name the program asks for and the desktop icon that draws it. The icon is a freedesktop icon
// name, or the name of an SVG the project draws itself (resources/themeartwork/<icon>.svg, shipped as
// ":/ThemeArtwork/<icon>.svg") where no standard icon fits. An emblem, when given, is another icon drawn
// small over the bottom-right corner (the locked forms of the view-mode segments).
//
// The binder's item pictures add three forms: a second emblem over the bottom-left corner (what a folder holds),
// a stack of two copies (an item with subitems) and a pressed backdrop (a split button that is on).
struct Entry {
    QString imageName;
    QString iconName;
    QString emblemName;
    QString cornerEmblemName = {};
    bool stacked = false;
    bool pressed = false;
};

// The whole table, one row per image name (names without their "Template" suffix).
PLM_PLATFORM_EXPORT const QList<Entry>& entries();
// The row of an image name ("Template" at the end is ignored); nullptr when the table has none.
PLM_PLATFORM_EXPORT const Entry* entryForImageName(const QString& name);

// The project's own artwork of an icon name, empty when the project draws none.
PLM_PLATFORM_EXPORT QString artworkPathForIconName(const QString& iconName);
// The icon of a name: the project's artwork, else the icon theme's (an empty icon when neither has it).
PLM_PLATFORM_EXPORT QIcon iconNamed(const QString& iconName);

// The image of the name drawn from the table's icon in the current theme: 16 points with bitmaps from 16 to 64
// pixels; a template image when the name ends in "Template". A null image when the table has no row for the
// name or the theme lacks its icon.
PLM_PLATFORM_EXPORT Image imageNamed(const QString& name);

// The names the named-image look-up was asked for and found nothing for (no registered image, resource or
// row of the table), since the last clear: what the program's own artwork checks go through.
PLM_PLATFORM_EXPORT QStringList unresolvedImageNames();
PLM_PLATFORM_EXPORT void clearUnresolvedImageNames();
PLM_PLATFORM_EXPORT void noteUnresolvedImageName(const QString& name);

// Sets up the icon theme once a GUI application exists (harmless to call again): the desktop's own theme when
// it names one, else breeze, or breeze-dark while the application's palette is dark; breeze (breeze-dark) is
// also the fallback that fills the gaps of a desktop theme. Follows later palette changes.
PLM_PLATFORM_EXPORT void installIconTheme();
// Posted on the default notification center (no object) once the named images of a new appearance are ready:
// after a palette change, on the next turn of the event loop. What shows such images makes them again.
inline const QString ThemeImagesDidChangeNotification = QStringLiteral("PLMThemeImagesDidChangeNotification");
// Calls changed at every such change while context lives (the views that show named images).
PLM_PLATFORM_EXPORT void onAppearanceChange(QObject* context, std::function<void()> changed);
// Shows the named image as the button's icon at iconSize, and again after every appearance change; false (and
// the button left as it is) when the name draws nothing.
PLM_PLATFORM_EXPORT bool showImageOnButton(QAbstractButton* button, const QString& name, QSize iconSize);

// The theme the program brings along for the appearance.
PLM_PLATFORM_EXPORT QString bundledThemeName(bool dark);
// Whether the application's palette is dark (its window colour is darker than mid-grey).
PLM_PLATFORM_EXPORT bool isDarkAppearance();

} // namespace platform::ThemeImages
