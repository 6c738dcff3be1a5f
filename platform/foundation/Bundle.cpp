/*
 * Looks up resource folders by identifier and builds checked file paths inside them. Registrations
 * live in one process-wide map that bundleWithIdentifier consults before it falls back to the
 * application's own bundle, rooted at the Qt resource path ":/". Image lookup goes through
 * pathForResource once per candidate extension.
 */
#include "platform/foundation/Bundle.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

namespace platform {

namespace bundles {

QHash<QString, QString>& registeredFolders()
{
    static QHash<QString, QString> folders;
    return folders;
}

QString mainBundleIdentifier()
{
    // Read at each call, so the identifier follows later changes to the application's settings;
    // "example.org" and "Editor" give "example.org.Editor".
    const QString domain = QCoreApplication::organizationDomain();
    const QString name = QCoreApplication::applicationName();
    return domain.isEmpty() ? name : domain + u'.' + name;
}

} // namespace bundles

Bundle Bundle::mainBundle()
{
    return Bundle(bundles::mainBundleIdentifier(), QStringLiteral(":/"));
}

std::optional<Bundle> Bundle::bundleWithIdentifier(const QString& identifier)
{
    const auto found = bundles::registeredFolders().constFind(identifier);
    if (found != bundles::registeredFolders().cend())
        return Bundle(identifier, found.value());
    // With neither domain nor name set the main identifier is empty, so an empty request must not
    // match it.
    if (!identifier.isEmpty() && identifier == bundles::mainBundleIdentifier())
        return mainBundle();
    return std::nullopt;
}

void Bundle::registerBundle(const QString& identifier, const QString& resourceFolder)
{
    bundles::registeredFolders().insert(identifier, resourceFolder);
}

void Bundle::unregisterBundle(const QString& identifier)
{
    bundles::registeredFolders().remove(identifier);
}

QString Bundle::pathForResource(const QString& name, const QString& type) const
{
    if (name.isEmpty() || name.contains(u'/'))
        return {};
    // The root ":/" already ends in a slash, so "icon" with type "svg" becomes ":/icon.svg".
    QString path = m_resourceFolder;
    if (!path.endsWith(u'/'))
        path += u'/';
    path += type.isEmpty() ? name : name + u'.' + type;
    const QFileInfo info(path);
    return info.exists() && info.isFile() ? path : QString();
}

QString Bundle::pathForImageResource(const QString& name) const
{
    // The order is the priority: with both an svg and a png present, the svg is returned.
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
