#include "platform/foundation/ResourceBundle.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace platform {

namespace resourcebundles {

QHash<QString, QString>& registeredFolders()
{
    static QHash<QString, QString> folders;
    return folders;
}

QString mainBundleIdentifier()
{
    const QString domain = QCoreApplication::organizationDomain();
    const QString name = QCoreApplication::applicationName();
    return domain.isEmpty() ? name : domain + u'.' + name;
}

// Image names looked up in folders of compiled-in resources (":/..."), which do not change while the program
// runs, with the path each resolved to (empty when none): a view asks the same few names for every row or
// card, and each look-up otherwise tries ten file types. Folders on disk are asked each time (their files may
// come and go). Look-ups come from any thread.
struct ImagePathCache {
    QMutex lock;
    QHash<QString, QString> paths;
};

ImagePathCache& imagePathCache()
{
    static ImagePathCache cache;
    return cache;
}

void forgetImagePaths()
{
    ImagePathCache& cache = imagePathCache();
    const QMutexLocker locked(&cache.lock);
    cache.paths.clear();
}

} // namespace resourcebundles

ResourceBundle ResourceBundle::mainBundle()
{
    return ResourceBundle(resourcebundles::mainBundleIdentifier(), QStringLiteral(":/"));
}

std::optional<ResourceBundle> ResourceBundle::bundleWithIdentifier(const QString& identifier)
{
    const auto found = resourcebundles::registeredFolders().constFind(identifier);
    if (found != resourcebundles::registeredFolders().cend())
        return ResourceBundle(identifier, found.value());
    if (!identifier.isEmpty() && identifier == resourcebundles::mainBundleIdentifier())
        return mainBundle();
    return std::nullopt;
}

void ResourceBundle::registerBundle(const QString& identifier, const QString& resourceFolder)
{
    resourcebundles::registeredFolders().insert(identifier, resourceFolder);
    resourcebundles::forgetImagePaths();
}

void ResourceBundle::unregisterBundle(const QString& identifier)
{
    resourcebundles::registeredFolders().remove(identifier);
    resourcebundles::forgetImagePaths();
}

QString ResourceBundle::pathForResource(const QString& name, const QString& type) const
{
    if (name.isEmpty() || name.contains(u'/'))
        return {};
    QString path = m_resourceFolder;
    if (!path.endsWith(u'/'))
        path += u'/';
    path += type.isEmpty() ? name : name + u'.' + type;
    const QFileInfo info(path);
    return info.exists() && info.isFile() ? path : QString();
}

QString ResourceBundle::pathForImageResource(const QString& name) const
{
    if (!m_resourceFolder.startsWith(u':'))
        return pathForImageResourceUncached(name);
    resourcebundles::ImagePathCache& cache = resourcebundles::imagePathCache();
    // The folder and the name, apart: no name holds a slash.
    const QString key = m_resourceFolder + u'/' + name;
    {
        const QMutexLocker locked(&cache.lock);
        if (const auto found = cache.paths.constFind(key); found != cache.paths.cend())
            return found.value();
    }
    QString path = pathForImageResourceUncached(name);
    const QMutexLocker locked(&cache.lock);
    cache.paths.insert(key, path);
    return path;
}

QString ResourceBundle::pathForImageResourceUncached(const QString& name) const
{
    static const QStringList types = {QStringLiteral("svg"), QStringLiteral("png"), QStringLiteral("pdf"),
        QStringLiteral("tiff"), QStringLiteral("tif"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
        QStringLiteral("gif"), QStringLiteral("bmp"), QStringLiteral("icns")};
    for (const QString& type : types) {
        const QString path = pathForResource(name, type);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

} // namespace platform
