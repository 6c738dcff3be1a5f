#include "platform/foundation/ResourceBundle.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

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
}

void ResourceBundle::unregisterBundle(const QString& identifier)
{
    resourcebundles::registeredFolders().remove(identifier);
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
