#pragma once

#include "platform/foundation/Localized.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <functional>

namespace platform {

// The file dialogs' icons: a package (a folder the desktop shows as one document) gets a file's icon and the
// kind "Document".
class PackageIconProvider : public QFileIconProvider {
public:
    explicit PackageIconProvider(std::function<bool(const QString&)> isPackage)
        : m_isPackage(std::move(isPackage))
    {
    }
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override
    {
        return m_isPackage(info.absoluteFilePath()) ? QFileIconProvider::icon(File) : QFileIconProvider::icon(info);
    }
    QString type(const QFileInfo& info) const override
    {
        return m_isPackage(info.absoluteFilePath()) ? localized("Document") : QFileIconProvider::type(info);
    }

private:
    std::function<bool(const QString&)> m_isPackage;
};

// Holds the icon provider so that it outlives the dialog's file model (a base constructed before the dialog).
struct PackageIconProviderHolder {
    explicit PackageIconProviderHolder(std::function<bool(const QString&)> isPackage)
        : icons(std::move(isPackage))
    {
    }
    PackageIconProvider icons;
};

} // namespace platform
