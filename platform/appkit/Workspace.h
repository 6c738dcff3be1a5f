#pragma once

#include "platform/PlatformExport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace platform {

// An application installed on the desktop: its desktop entry (freedesktop .desktop file).
struct PLM_PLATFORM_EXPORT DesktopApplication {
    QString desktopId; // "org.example.Editor.desktop": the application's identifier
    QString path; // the desktop entry file
    QString name;
    QStringList mimeTypes;

    QUrl url() const { return QUrl::fromLocalFile(path); }
    bool operator==(const DesktopApplication&) const = default;
};

// The desktop's workspace: opening URLs in the user's applications, and which applications handle which
// types, from the desktop entries in the XDG data folders and the defaults of the mimeapps.list files (read
// at each call, so newly installed applications count at once). Types are MIME types; other schemes than
// files are the types "x-scheme-handler/<scheme>".
namespace Workspace {

// Opens the URL with the desktop's handler (QDesktopServices); the opener can be replaced (tests record the
// URLs instead) and an empty function restores the desktop's.
PLM_PLATFORM_EXPORT bool openURL(const QUrl& url);
PLM_PLATFORM_EXPORT void setURLOpener(std::function<bool(const QUrl&)> opener);
// Shows the file selected in the desktop's file manager (org.freedesktop.FileManager1 over D-Bus), else opens
// its folder; false for a path that does not exist or when nothing could be shown. With a replaced opener
// the folder goes to it.
PLM_PLATFORM_EXPORT bool selectFile(const QString& path);
// The D-Bus connection (by its Qt connection name) that selectFile asks the file manager on; empty, the default,
// means the session bus. Tests name a connection to a private bus.
PLM_PLATFORM_EXPORT void setDesktopBusConnectionName(const QString& name);

// The installed applications: one per desktop identifier, the entry of the first data folder in XDG order
// (the user's before the system's); hidden entries and entries that are not applications are left out.
PLM_PLATFORM_EXPORT QList<DesktopApplication> installedApplications();
PLM_PLATFORM_EXPORT std::optional<DesktopApplication> applicationWithDesktopId(const QString& desktopId);
// Applications that declare the type or one of the types it is a kind of, with the associations the
// mimeapps.list files add and remove.
PLM_PLATFORM_EXPORT QList<DesktopApplication> applicationsForMimeType(const QString& mimeType);
// Applications for a file URL (by the file's type) or for another scheme.
PLM_PLATFORM_EXPORT QList<DesktopApplication> applicationsForURL(const QUrl& url);
// The first installed default of the mimeapps.list files for the type, else the first handler.
PLM_PLATFORM_EXPORT std::optional<DesktopApplication> defaultApplicationForMimeType(const QString& mimeType);
// The MIME type of a URL: of the file for file URLs, else the scheme handler type.
PLM_PLATFORM_EXPORT QString mimeTypeForURL(const QUrl& url);

} // namespace Workspace

} // namespace platform
