#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectCustomIconsPort.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class PLMBinderDocument;
class PLMProjectImportServices;
class PLMProjectItemIcons;
class PLMProjectCommandRegistrar;
class PLMProjectMenuCommands;
class PLMProjectPort;
class PLMProjectUnicodeIcons;
class QObject;

// The project's icon commands on the selected items ("addCustomIconForSelectedBinderDocument",
// "clearCustomIconForSelectedBinderDocument", and the two icon sheets of the window) and its character icons,
// made on first need; setting an icon on items, the icon files the project can use, the icon menu and the
// icon manager sheet (the project's custom icons part).
class PLM_EXPORT PLMProjectCustomIcons : public PLMProjectCustomIconsPort {
public:
    // The item icons keep the icon images' cache; the menu commands reach the project window's sheets; the
    // import services know the project window's selection (none without a window).
    PLMProjectCustomIcons(PLMProjectPort& project, PLMProjectItemIcons& itemIcons, PLMProjectMenuCommands& menuCommands,
        const PLMProjectImportServices& importServices);
    ~PLMProjectCustomIcons() override;

    // The icon commands of a project document (its custom icons part).
    static PLMProjectCustomIcons& of(PLMProjectPort& project);
    static const PLMProjectCustomIcons& of(const PLMProjectPort& project);

    // "Family (Item)" titles: the family and the item, each with a letter or digit; false for other titles.
    static bool iconNameNeedsSubmenu_submenuName_itemName(
        const QString& title, QString* submenuName, QString* itemName);
    // The character icons as a menu of "addCustomIconForSelectedBinderDocument" items; null without any.
    std::unique_ptr<platform::Menu> unicodeIconsMenu();
    // The icon named by the sender's represented object on the icon commands' items; nothing without a name.
    void addCustomIconForSelectedBinderDocument(const QObject* sender);
    // The icon commands' items take their type icon again.
    void clearCustomIconForSelectedBinderDocument();

    // The project's character icons, made on first need; their entries for the menus. The sheets that make icons
    // from text and manage the icon files are the window commands' (PLMDocumentWindowCommandsPort).
    PLMProjectUnicodeIcons& projectUnicodeIcons();

    // Registers the icon commands of the menus ("addCustomIconForSelectedBinderDocument",
    // "clearCustomIconForSelectedBinderDocument", "orderFrontUnicodeIconSheet", "orderFrontIconManagerSheet").
    void registerCommands(PLMProjectCommandRegistrar& registrar);

    // The items the icon commands act on: the project window's current selection; tests set their own.
    using IconSelectionProvider = std::function<QList<std::shared_ptr<PLMBinderDocument>>()>;
    void setIconSelectionProvider(IconSelectionProvider provider) { m_iconSelectionProvider = std::move(provider); }
    const IconSelectionProvider& iconSelectionProvider() const { return m_iconSelectionProvider; }
    QList<std::shared_ptr<PLMBinderDocument>> binderDocumentsForIconCommands() const;

    // Stores the icon name (nil: the type icon again) on the items, marks the project changed, posts
    // PLMBinderIconSettingsDidChangeNotification and puts a name first among the recent icons
    // (PLMRecentIcons, at most 5, shared by all projects).
    void setCustomIconFilename_forBinderDocuments(const QString& name, const PLMBinderDocumentList& items) override;
    void removeCustomIconFilenameFromCache(const QString& name) override;
    // An icon file was renamed: items using exactly the old name take the new one (nothing for a change of
    // case only).
    void customIconNameWasChangedFromOldFilename_toNewFilename(const QString& oldName, const QString& newName) override;
    // Every icon the project can use, as maps with "Title" and "Path" (files of the project's "Icons" folder,
    // then of the application's, which a project file of the same name hides) or "Name" (built-in icons).
    QVariantList allCustomIconFilenamesSortedAlphabetically(bool sort) const override;
    // The project's character icons' entries for the menus.
    QList<QVariantMap> allProjectUnicodeIconNames() override;
    // The icon manager sheet of the project window; null while never made or without a window.
    PLMIconManagerSheet* iconManagerSheetIfLoaded() const override;
    // The icon menu: the fixed commands, the recent icons, then every icon with families as submenus.
    std::unique_ptr<platform::Menu> customIconsMenu() override;

private:
    PLMProjectPort& m_project;
    PLMProjectItemIcons& m_itemIcons;
    PLMProjectMenuCommands& m_menuCommands;
    const PLMProjectImportServices& m_importServices;
    std::unique_ptr<PLMProjectUnicodeIcons> m_projectUnicodeIcons;
    IconSelectionProvider m_iconSelectionProvider;
};
