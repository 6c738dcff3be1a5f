#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

class PLMProjectPort;
class PLMIconManagerSheet;
class PLMBinderDocument;
namespace platform {
class Menu;
} // namespace platform

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

// The project's custom icons: setting one on items, the icon files and character icons the project can use,
// the icon menu and the icon manager sheet; for the icon menus, the icon sheets and the project settings.
// Answered by the project's PLMProjectCustomIcons; a caller holding a project takes this part with of() (an
// item's icon: PLMItemIconsPort).
class PLM_EXPORT PLMProjectCustomIconsPort {
public:
    virtual ~PLMProjectCustomIconsPort();

    // This part of a project (null for null).
    static PLMProjectCustomIconsPort& of(PLMProjectPort& project);
    static const PLMProjectCustomIconsPort& of(const PLMProjectPort& project);
    static PLMProjectCustomIconsPort* of(PLMProjectPort* project);
    static const PLMProjectCustomIconsPort* of(const PLMProjectPort* project);

    virtual QList<QVariantMap> allProjectUnicodeIconNames() = 0;

    // The icon menu: the fixed commands, the recent icons, then every icon with families as submenus.
    virtual std::unique_ptr<platform::Menu> customIconsMenu() = 0;

    // Stores the icon name (nil: the type icon again) on the items, marks the project changed, posts
    // PLMBinderIconSettingsDidChangeNotification and puts a name first among the recent icons
    // (PLMRecentIcons, at most 5, shared by all projects).
    virtual void setCustomIconFilename_forBinderDocuments(const QString& name, const PLMBinderDocumentList& items) = 0;
    virtual void removeCustomIconFilenameFromCache(const QString& name) = 0;

    // An icon file was renamed: items using exactly the old name take the new one (nothing for a change of
    // case only).
    virtual void customIconNameWasChangedFromOldFilename_toNewFilename(const QString& oldName, const QString& newName)
        = 0;

    // Every icon the project can use, as maps with "Title" and "Path" (files of the project's "Icons" folder,
    // then of the application's, which a project file of the same name hides) or "Name" (built-in icons).
    virtual QVariantList allCustomIconFilenamesSortedAlphabetically(bool sort) const = 0;
    // The icon manager sheet of the project window; null while never made or without a window.
    virtual PLMIconManagerSheet* iconManagerSheetIfLoaded() const = 0;
};
