#pragma once

#include "app/PlumenerExport.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

class PLMDynamicMenuDelegate;
class QMainWindow;
class QWidget;
namespace platform {
class Menu;
class MenuItem;
} // namespace platform

// The program's main menu: the application, File, Edit, View, Navigate, Project, Documents, Format, Window
// and Help menus with their submenus, titles, tags and key equivalents. Items send commands along the
// responder chain and are validated when their menu opens, so a command that no responder answers where
// the focus is (no project open, another kind of view) is shown disabled. The delegate reaches menus and
// items by outlet name ("fileMenu", "themeMenuItem"...).
//
// Qt has no menu bar shared by every window: each project window shows its own copies of these menus in its
// own menu bar (installInWindow), whose items act on that window (platform::MirroredMenu), while these menus
// ride on every such window for the items' key equivalents, which are application-wide shortcuts acting on
// the active window.
class PLM_EXPORT PLMMainMenu {
public:
    PLMMainMenu();
    ~PLMMainMenu();
    PLMMainMenu(const PLMMainMenu&) = delete;
    PLMMainMenu& operator=(const PLMMainMenu&) = delete;

    // The top-level menus in menu-bar order.
    const QList<platform::Menu*>& menus() const { return m_menus; }
    // A menu or item by outlet name; nullptr when there is none (or it was removed).
    platform::Menu* menu(const QString& outlet) const;
    platform::MenuItem* item(const QString& outlet) const;
    // Every item of the menu tree, depth first.
    QList<platform::MenuItem*> allItems() const;
    // The first item with the command, depth first; nullptr when none.
    platform::MenuItem* itemWithAction(const platform::CommandId& action) const;

    // Gives the window's menu bar its copies of the menus, and the window the menus' key equivalents.
    void installInWindow(QMainWindow& window) const;
    bool isInstalledInWindow(const QWidget& window) const;
    // Gives a window without the menu bar (the start panel, while no project window is open) the items' key
    // equivalents: Qt takes an item's shortcut only while a shown window carries its menu.
    void installKeyEquivalentsInWindow(QWidget& window) const;

private:
    void build();

    std::vector<std::unique_ptr<platform::Menu>> m_owned;
    QList<platform::Menu*> m_menus;
    QHash<QString, platform::Menu*> m_menuOutlets;
    QHash<QString, platform::MenuItem*> m_itemOutlets;
};

// Makes the delegate rebuild the main menu's project submenus (those the main menu holds).
PLM_EXPORT void connectDynamicMenus(PLMMainMenu& mainMenu, PLMDynamicMenuDelegate& delegate);
