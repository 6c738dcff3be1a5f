#include "app/metadata/PLMIconManagerSheetController.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/metadata/PLMApplicationImages.h"

#include "framework/foundation/JXFileManagerExtensions.h"
#include "platform/text/FontManager.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace iconloader {

constexpr double binderIconSide = 16;

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") && !name.contains(u'/')
        && !name.contains(u'\\') && !name.contains(QChar(0));
}

platform::Image builtInIcon(const QString& name)
{
    if (!PLMIconManagerSheetController::customIconNames().contains(name))
        return {};
    const QStringList files = QDir(QStringLiteral(":/Icons")).entryList({name + QStringLiteral(".*")}, QDir::Files);
    if (files.isEmpty())
        return {};
    platform::Image image = platform::Image::fromFile(QStringLiteral(":/Icons/") + files.first());
    if (!image.isNull())
        image.setSize(QSizeF(binderIconSide, binderIconSide));
    return image;
}

} // namespace iconloader

PLMIconManagerSheetController& PLMIconManagerSheetController::sharedIconLoader()
{
    static PLMIconManagerSheetController loader;
    return loader;
}

QStringList PLMIconManagerSheetController::customIconNames()
{
    QStringList names;
    for (const QFileInfo& file : QDir(QStringLiteral(":/Icons")).entryInfoList(QDir::Files, QDir::Name))
        names.append(file.completeBaseName());
    return names;
}

platform::Image PLMIconManagerSheetController::builtInIconNamed(const QString& name)
{
    return iconloader::builtInIcon(name);
}

bool PLMIconManagerSheetController::isUnicodeIconName_unicodeString(const QString& name, QString* text)
{
    if (!name.startsWith(u'{') || !name.endsWith(u'}') || name.size() < 2)
        return false;
    if (text)
        *text = name.mid(1, name.size() - 2);
    return true;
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
    if (canonicalFolder.isEmpty() || !canonicalFile.startsWith(canonicalFolder + u'/')
        || canonicalFile.indexOf(u'/', canonicalFolder.size() + 1) >= 0)
        return QString();
    return file.filePath();
}

QString PLMIconManagerSheetController::projectIconsFolder(const QString& projectPath)
{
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
    platform::Image image = platform::Image::fromFile(path);
    if (image.isNull())
        return {};
    image.setSize(QSizeF(iconloader::binderIconSide, iconloader::binderIconSide));
    if (cache)
        cache->insert(QFileInfo(path).fileName(), image);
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
        painter.setFont(platform::FontManager::systemFont(13));
        painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, text);
    });
    if (cache)
        cache->insert(name, image);
    return image;
}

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
        if (platform::Image image = sizedIconFromFilepath_cachedProjectCustomIcons(path, nullptr); !image.isNull()) {
            if (projectIcons)
                projectIcons->insert(name, image);
            return image;
        }
    }
    if (const QString path = iconFilePathInFolder(applicationIconsFolder(), name); !path.isEmpty()) {
        if (platform::Image image = sizedIconFromFilepath_cachedProjectCustomIcons(path, nullptr); !image.isNull()) {
            m_applicationIcons.insert(name, image);
            return image;
        }
    }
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
    if (platform::Image image = iconForName(name, projectPath, projectIcons); !image.isNull())
        return image;
    // Older projects named built-in icons with a TIFF extension.
    for (const QString& extension : {QStringLiteral(".tiff"), QStringLiteral(".tif")}) {
        if (!name.endsWith(extension, Qt::CaseInsensitive))
            continue;
        const QString shorter = name.left(name.size() - extension.size());
        platform::Image image = iconForName(shorter, projectPath, projectIcons);
        if (!image.isNull())
            item.setIconFilename(shorter);
        return image;
    }
    return {};
}
