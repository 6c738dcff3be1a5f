#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/Image.h"

#include <QHash>
#include <QSizeF>
#include <QString>
#include <QStringList>

class PLMBinderDocument;

// A project's cache of custom icon images by icon name.
using PLMCustomIconCache = QHash<QString, platform::Image>;

// The shared icon loader of the custom icons (each project's icon manager sheet is a PLMIconManagerSheet,
// its file work PLMIconFiles). It finds the image an item's custom
// icon name stands for: text in braces ("{★}") drawn as a grey 16-point picture of its characters, an image
// file of the project's "Icons" folder or of the application's "Icons" folder, or a built-in icon. Names
// come from project files, so a name only ever selects a file directly inside one of those folders: names
// holding a path separator or naming "." or "..", and files that are links leading out of the folder, are
// refused. Main thread only.
class PLM_EXPORT PLMIconManagerSheetController {
public:
    static PLMIconManagerSheetController& sharedIconLoader();

    // The item's custom icon, or null when it has none or nothing answers to its name: the project's
    // cache, the loader's application-wide cache, then the sources above (found images are cached). A
    // ".tif" or ".tiff" name that no file matches is retried without the extension, and when that is found
    // the item keeps the shorter name.
    platform::Image customIconForBinderDocument_mainDocument_cachedProjectCustomIcons(
        PLMBinderDocument& item, const QString& projectPath, PLMCustomIconCache* projectIcons);

    // The 67 built-in icon names in their menu order (SVG resources ":/Icons/<name>.svg").
    static QStringList customIconNames();
    // The built-in icon of the name at binder size; null when there is none.
    static platform::Image builtInIconNamed(const QString& name);
    // A name in braces, and the text between them.
    static bool isUnicodeIconName_unicodeString(const QString& name, QString* text);
    // The name without its first and last character; null for a name shorter than two.
    static QString unicodeStringFromIconName(const QString& name);
    // The room left around a character icon's text: (2, 3) for one letter, digit or punctuation mark,
    // (1, 1) for anything else (symbols, emoji, several characters).
    static QSizeF iconInsetForString(const QString& text);
    // An image file at the binder's 16 x 16 points; null when it does not load. Looked up and kept in the
    // project's cache for files inside a project package, else in the loader's application-wide cache.
    static platform::Image sizedIconFromFilepath_cachedProjectCustomIcons(
        const QString& path, PLMCustomIconCache* cache);
    // The same; with ignoreCache the caches are neither read nor filled.
    platform::Image sizedIconFromFilepath_cachedProjectCustomIcons_ignoreCache(
        const QString& path, PLMCustomIconCache* cache, bool ignoreCache);
    // The characters of a braces name drawn in grey at 16 x 16, kept in the cache under the name; null for a
    // name without braces.
    static platform::Image customIconFromUnicodeIconName_cachedProjectCustomIcons(
        const QString& name, PLMCustomIconCache* cache);

    // The file of the name directly inside the folder, or null (see above for what is refused).
    static QString iconFilePathInFolder(const QString& folder, const QString& name);
    // The project's and the application's icon folders.
    static QString projectIconsFolder(const QString& projectPath);
    static QString applicationIconsFolder();

    // Forgets the application-wide cache (after the icons folder changed).
    void clearApplicationIconCache() { m_applicationIcons.clear(); }

private:
    platform::Image iconForName(const QString& name, const QString& projectPath, PLMCustomIconCache* projectIcons);

    PLMCustomIconCache m_applicationIcons;
};
