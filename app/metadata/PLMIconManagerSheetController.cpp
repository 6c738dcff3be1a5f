/*
 * Finds the picture for an icon name and brings it to 16 x 16. iconForName tries the project's
 * cache, the loader's own cache, text in braces, the project's folder, the application's folder
 * and last the built-in SVGs, and stores what it finds. A wrapper does this for a binder item and
 * retries without a TIFF extension. The caller owns the project cache and may pass null for it;
 * the shared loader owns the application-wide one. A name that leads to no picture is not cached,
 * so the next call searches again.
 */
#include "app/metadata/PLMIconManagerSheetController.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/metadata/PLMApplicationImages.h"

#include "framework/foundation/JXFileManagerExtensions.h"
#include "platform/text/FontManager.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>

namespace iconloader {

constexpr double binderIconSide = 16;

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") && !name.contains(u'/')
        && !name.contains(u'\\') && !name.contains(QChar(0));
}

platform::Image builtInIcon(const QString& name)
{
    // The list decides which names may become a resource path, so other text from a project file
    // is not tried as one.
    if (!PLMIconManagerSheetController::customIconNames().contains(name))
        return {};
    platform::Image image = platform::Image::fromFile(QStringLiteral(":/Icons/") + name + QStringLiteral(".svg"));
    // An SVG brings its own size, so the binder size is set here; a null image is returned
    // unchanged.
    if (!image.isNull())
        image.setSize(QSizeF(binderIconSide, binderIconSide));
    return image;
}

// The image at 16 x 16 points: kept when it already is, else fitted with its proportions and centred on a
// transparent square.
platform::Image binderSized(const platform::Image& image)
{
    const QSizeF size = image.size();
    if (size == QSizeF(binderIconSide, binderIconSide))
        return image;
    // A size without width or height has no proportions to fit, so the result is null.
    if (size.isEmpty())
        return {};
    // A 32 x 64 image is fitted to 8 x 16 and drawn at (4, 0).
    const QSizeF fitted = size.scaled(QSizeF(binderIconSide, binderIconSide), Qt::KeepAspectRatio);
    const QRectF target(QPointF((binderIconSide - fitted.width()) / 2, (binderIconSide - fitted.height()) / 2), fitted);
    // The lambda holds image by reference, so it must not be kept beyond this call.
    return PLMApplicationImages::drawnImage(
        QSizeF(binderIconSide, binderIconSide), [&image, target](QPainter& painter) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            image.draw(painter, target);
        });
}

// The readable characters a one-unit icon text may be for the narrower inset.
bool isLetterDigitOrPunctuation(QChar character)
{
    return character.isLetterOrNumber() || character.isPunct();
}

} // namespace iconloader

// Made on the first call and kept until the program ends, so callers share one application-wide
// cache.
PLMIconManagerSheetController& PLMIconManagerSheetController::sharedIconLoader()
{
    static PLMIconManagerSheetController loader;
    return loader;
}

// Doubles as the list of names builtInIcon accepts. Each name must equal the base name of its SVG
// resource, letter for letter, or the icon comes back null.
QStringList PLMIconManagerSheetController::customIconNames()
{
    static const QStringList names {QStringLiteral("Notes (Blue Notepad)"), QStringLiteral("Back Matter"),
        QStringLiteral("Blackboard"), QStringLiteral("Book (Blue Book)"), QStringLiteral("Book (Blue Notebook)"),
        QStringLiteral("Book (Brown Book)"), QStringLiteral("Book (Composition)"), QStringLiteral("Book (Green Book)"),
        QStringLiteral("Book (Green Notebook)"), QStringLiteral("Book (Orange Notebook)"),
        QStringLiteral("Book (Red Book)"), QStringLiteral("Book (Yellow Book)"), QStringLiteral("Calendar"),
        QStringLiteral("Characters (Character Sheet)"), QStringLiteral("Characters (Mask)"),
        QStringLiteral("Characters (Photo)"), QStringLiteral("Clapper Board"), QStringLiteral("Clock"),
        QStringLiteral("Cog"), QStringLiteral("Eye"), QStringLiteral("Figures and Graphs"),
        QStringLiteral("Filing Cabinet"), QStringLiteral("Flag (Blue Flag)"), QStringLiteral("Flag (Green Flag)"),
        QStringLiteral("Flag (Orange Flag)"), QStringLiteral("Flag (Purple Flag)"), QStringLiteral("Flag (Red Flag)"),
        QStringLiteral("Flag (White Flag)"), QStringLiteral("Flag (Yellow Flag)"), QStringLiteral("Front Matter"),
        QStringLiteral("Inbox"), QStringLiteral("Information"), QStringLiteral("Lectern"), QStringLiteral("Light Bulb"),
        QStringLiteral("Locations (Location Sheet)"), QStringLiteral("Locations (Map)"),
        QStringLiteral("Magnifying Glass"), QStringLiteral("Music"), QStringLiteral("Musical Notes"),
        QStringLiteral("Notes (Green Notepad)"), QStringLiteral("Notes (Red Notepad)"),
        QStringLiteral("Notes (White Notepad)"), QStringLiteral("Notes (Yellow Notepad)"), QStringLiteral("Outline"),
        QStringLiteral("Pencil"), QStringLiteral("Question Mark"), QStringLiteral("Reviewer Comments"),
        QStringLiteral("Scissors"), QStringLiteral("Speech Bubble"), QStringLiteral("Speech Marks"),
        QStringLiteral("Statistics"), QStringLiteral("Sync Folder"), QStringLiteral("Tables"),
        QStringLiteral("Test Tube"), QStringLiteral("Thought Bubble"), QStringLiteral("To Do (Ticked)"),
        QStringLiteral("To Do (Unticked)"), QStringLiteral("TV (Flat Screen TV)"), QStringLiteral("TV (Old TV)"),
        QStringLiteral("Warning"), QStringLiteral("Way-Station (Blue Way-Station)"),
        QStringLiteral("Way-Station (Green Way-Station)"), QStringLiteral("Way-Station (Orange Way-Station)"),
        QStringLiteral("Way-Station (Purple Way-Station)"), QStringLiteral("Way-Station (Red Way-Station)"),
        QStringLiteral("Way-Station (White Way-Station)"), QStringLiteral("Way-Station (Yellow Way-Station)")};
    return names;
}

platform::Image PLMIconManagerSheetController::builtInIconNamed(const QString& name)
{
    return iconloader::builtInIcon(name);
}

// "{★}" gives "★", and "{}" passes with an empty text. When the name has no braces, text is left
// untouched; it may be null when just the answer is wanted, as in iconForName.
bool PLMIconManagerSheetController::isUnicodeIconName_unicodeString(const QString& name, QString* text)
{
    if (!name.startsWith(u'{') || !name.endsWith(u'}') || name.size() < 2)
        return false;
    if (text)
        *text = name.mid(1, name.size() - 2);
    return true;
}

// Does not look for braces: "{A}" gives "A", but "Map" gives "a". Callers that are unsure of the
// name need isUnicodeIconName_unicodeString.
QString PLMIconManagerSheetController::unicodeStringFromIconName(const QString& name)
{
    if (name.size() < 2)
        return QString();
    return name.mid(1, name.size() - 2);
}

QSizeF PLMIconManagerSheetController::iconInsetForString(const QString& text)
{
    // The size counts UTF-16 units, so an emoji stored as two units takes the (1, 1) inset even
    // though it shows as one character.
    if (text.size() == 1 && iconloader::isLetterDigitOrPunctuation(text.front()))
        return {2, 3};
    return {1, 1};
}

QString PLMIconManagerSheetController::iconFilePathInFolder(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || !iconloader::isPlainFileName(name))
        return QString();
    const QFileInfo file(QDir(folder).filePath(name));
    if (!file.isFile())
        return QString();
    // A link inside the folder must not lead to a file elsewhere.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalFile = file.canonicalFilePath();
    // The added "/" keeps a folder such as "/p/Icons2" from passing for "/p/Icons". The search for
    // another "/" starts just behind that separator, at position 9 in this example, and refuses a
    // link into a subfolder.
    if (canonicalFolder.isEmpty() || !canonicalFile.startsWith(canonicalFolder + u'/')
        || canonicalFile.indexOf(u'/', canonicalFolder.size() + 1) >= 0)
        return QString();
    // Returns the path with the name as given, not the link's target, so the file name still
    // equals the icon name.
    return file.filePath();
}

QString PLMIconManagerSheetController::projectIconsFolder(const QString& projectPath)
{
    // Without a project path the result is null, which iconFilePathInFolder answers with null, so
    // iconForName moves on to the next source.
    return projectPath.isEmpty() ? QString() : QDir(projectPath).filePath(QStringLiteral("Icons"));
}

QString PLMIconManagerSheetController::applicationIconsFolder()
{
    return JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
        QStringLiteral("Icons"), false);
}

platform::Image PLMIconManagerSheetController::sizedIconFromFilepath_cachedProjectCustomIcons(
    const QString& path, PLMCustomIconCache* cache)
{
    return sharedIconLoader().sizedIconFromFilepath_cachedProjectCustomIcons_ignoreCache(path, cache, false);
}

platform::Image PLMIconManagerSheetController::sizedIconFromFilepath_cachedProjectCustomIcons_ignoreCache(
    const QString& path, PLMCustomIconCache* cache, bool ignoreCache)
{
    // The key is the file name without its folder, the same key iconForName uses for folder icons,
    // so both fill and read the same entries.
    const QString name = QFileInfo(path).fileName();
    // A cached picture is returned without looking at the disk. A file whose content changed keeps
    // its old picture until the entry is cleared or ignoreCache is set.
    if (!ignoreCache) {
        if (cache)
            if (const auto found = cache->constFind(name); found != cache->cend())
                return *found;
        if (const auto found = m_applicationIcons.constFind(name); found != m_applicationIcons.cend())
            return *found;
    }
    const platform::Image loaded = platform::Image::fromFile(path);
    if (loaded.isNull())
        return {};
    const platform::Image image = iconloader::binderSized(loaded);
    // Leaves before anything is stored; iconForName depends on this, because it chooses the cache
    // itself.
    if (ignoreCache)
        return image;
    // Files inside a project package belong to that project's cache.
    const QStringList components = QDir::cleanPath(path).split(u'/');
    // "/a/Novel.plum/Icons/Map.png" has a component ending in ".plum", so it counts as part of a
    // package. With a null cache even such a file goes into the application-wide one.
    const bool inPackage = std::any_of(components.cbegin(), components.cend(),
        [](const QString& component) { return component.endsWith(QStringLiteral(".plum"), Qt::CaseInsensitive); });
    if (cache && inPackage)
        cache->insert(name, image);
    else
        m_applicationIcons.insert(name, image);
    return image;
}

platform::Image PLMIconManagerSheetController::customIconFromUnicodeIconName_cachedProjectCustomIcons(
    const QString& name, PLMCustomIconCache* cache)
{
    QString text;
    if (!isUnicodeIconName_unicodeString(name, &text))
        return {};
    const QSizeF size(iconloader::binderIconSide, iconloader::binderIconSide);
    platform::Image image = PLMApplicationImages::drawnImage(size, [&text, size](QPainter& painter) {
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(QColor::fromRgbF(0.4f, 0.4f, 0.4f));
        // The characters fill the picture inside the inset: a readable letter keeps more room around it.
        const QSizeF inset = iconInsetForString(text);
        // For "A" the inset (2, 3) leaves a box of 12 x 10 and a 10-pixel font; for "★" the inset
        // (1, 1) leaves 14 x 14 and a 14-pixel font.
        const QRectF box(QPointF(inset.width(), inset.height()),
            QSizeF(size.width() - 2 * inset.width(), size.height() - 2 * inset.height()));
        QFont font = platform::FontManager::systemFont(13);
        // The pixel size replaces the 13 given above, so the text follows the box. QFont needs a
        // size above zero, hence the lower bound of 1.
        font.setPixelSize(std::max(1, int(box.height())));
        painter.setFont(font);
        painter.drawText(box, Qt::AlignCenter, text);
    });
    // Kept under the full name with its braces, because iconForName looks it up that way.
    if (cache)
        cache->insert(name, image);
    return image;
}

// The sources run from the cheapest to the most costly, and the first picture found ends the
// search. A file that exists but does not load does not end it: the next source gets its turn.
platform::Image PLMIconManagerSheetController::iconForName(
    const QString& name, const QString& projectPath, PLMCustomIconCache* projectIcons)
{
    if (projectIcons) {
        if (const auto found = projectIcons->constFind(name); found != projectIcons->cend())
            return *found;
    }
    if (const auto found = m_applicationIcons.constFind(name); found != m_applicationIcons.cend())
        return *found;
    if (isUnicodeIconName_unicodeString(name, nullptr))
        return customIconFromUnicodeIconName_cachedProjectCustomIcons(name, projectIcons);
    if (const QString path = iconFilePathInFolder(projectIconsFolder(projectPath), name); !path.isEmpty()) {
        // Loaded with ignoreCache and no cache, so that the insert below files the picture with
        // the project even when its path has no ".plum" component.
        if (platform::Image image = sizedIconFromFilepath_cachedProjectCustomIcons_ignoreCache(path, nullptr, true);
            !image.isNull()) {
            if (projectIcons)
                projectIcons->insert(name, image);
            return image;
        }
    }
    if (const QString path = iconFilePathInFolder(applicationIconsFolder(), name); !path.isEmpty()) {
        if (platform::Image image = sizedIconFromFilepath_cachedProjectCustomIcons_ignoreCache(path, nullptr, true);
            !image.isNull()) {
            // An icon from the application's folder goes into the loader's cache, as it does not
            // depend on the project.
            m_applicationIcons.insert(name, image);
            return image;
        }
    }
    // Tried last, so in this sequence an image file of the same name in either folder comes before
    // the built-in icon.
    platform::Image builtIn = iconloader::builtInIcon(name);
    if (!builtIn.isNull())
        m_applicationIcons.insert(name, builtIn);
    return builtIn;
}

platform::Image PLMIconManagerSheetController::customIconForBinderDocument_mainDocument_cachedProjectCustomIcons(
    PLMBinderDocument& item, const QString& projectPath, PLMCustomIconCache* projectIcons)
{
    const QString name = item.iconFilename();
    if (name.isEmpty())
        return {};
    // The full name goes first, so an imported "Map.tiff" in an icons folder is found before any
    // extension is removed.
    if (platform::Image image = iconForName(name, projectPath, projectIcons); !image.isNull())
        return image;
    // Older projects named built-in icons with a TIFF extension.
    for (const QString& extension : {QStringLiteral(".tiff"), QStringLiteral(".tif")}) {
        if (!name.endsWith(extension, Qt::CaseInsensitive))
            continue;
        const QString shorter = name.left(name.size() - extension.size());
        platform::Image image = iconForName(shorter, projectPath, projectIcons);
        // "Cog.tiff" without such a file is looked up as "Cog", and the item then stores "Cog",
        // which spares the failed first search next time. If the shorter name finds nothing, the
        // item keeps its name.
        if (!image.isNull())
            item.setIconFilename(shorter);
        // Returns even when null: one extension at most is removed from a name.
        return image;
    }
    return {};
}
