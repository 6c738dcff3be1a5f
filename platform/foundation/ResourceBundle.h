#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <optional>

namespace platform {

// A bundle: the resources of the program or of a library, found by the bundle's identifier. Resources live
// in a folder, normally of Qt resources (":/..."): the program's main bundle is ":/", and a library
// registers its own folder under its identifier when it loads its resources.
class PLM_PLATFORM_EXPORT ResourceBundle {
public:
    static ResourceBundle mainBundle();
    // The bundle registered under the identifier (the main bundle answers to its own identifier too).
    static std::optional<ResourceBundle> bundleWithIdentifier(const QString& identifier);
    // Registers (or moves) the resource folder of a bundle.
    static void registerBundle(const QString& identifier, const QString& resourceFolder);
    static void unregisterBundle(const QString& identifier);

    QString bundleIdentifier() const { return m_identifier; }
    QString resourceFolder() const { return m_resourceFolder; }

    // The path of the resource "name.type" (type empty: name as it stands) in the resource folder; empty
    // when there is none.
    QString pathForResource(const QString& name, const QString& type) const;
    // The path of an image resource of that name, in the first image type found: SVG, PNG, PDF, TIFF, JPEG,
    // GIF, BMP, ICNS.
    QString pathForImageResource(const QString& name) const;

private:
    // The look-up itself: each file type in turn.
    QString pathForImageResourceUncached(const QString& name) const;
    ResourceBundle(QString identifier, QString resourceFolder)
        : m_identifier(std::move(identifier))
        , m_resourceFolder(std::move(resourceFolder))
    {
    }

    QString m_identifier;
    QString m_resourceFolder;
};

} // namespace platform
