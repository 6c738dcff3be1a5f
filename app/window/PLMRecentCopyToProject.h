#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QUrl>
#include <QVariant>
#include <optional>

class PLMProjectPort;

// The project that items were last copied to, application-wide, and what a "Copy to ... Again" entry needs
// to copy there once more: the destination project's name and its most recent destination folder.
namespace PLMRecentCopyToProject {

// The title prefix of a binder submenu that lists a destination project's folders (the rest is its path).
inline const QString MenuTitlePrefix = QStringLiteral("[COPY_TO_PROJECT]:");

struct Destination {
    QString title; // the destination package's file name
    // {"BinderUUID": the destination window's most recent folder, "Document": the project's identifier}
    QVariantMap representedObject;
};

PLM_EXPORT QUrl recentCopyToProjectURL();
PLM_EXPORT void setRecentCopyToProjectURL(const QUrl& url);
// The last destination when it is another project than this one, still open, whose window remembers a
// destination folder; nothing otherwise. The window answers it (the folder is the window's).
PLM_EXPORT std::optional<Destination> destinationOtherThan(const PLMProjectPort* project);

} // namespace PLMRecentCopyToProject
