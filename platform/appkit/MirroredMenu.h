#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

#include <QHash>
#include <QPointer>

namespace platform {

class MirroredMenuItem;

// A window's own copy of one of the application's menus, for that window's menu bar. The application's
// menus stay the one set that the program fills, changes and gives the key equivalents to; each window's
// bar shows copies of them whose items act on that window: validated and sent from the focus the window
// has (or last had, when it is not in front), as if it were the active window. A copy takes the items of
// its menu as it opens or is first read (the menu's own update hook runs for the window), one level at a
// time; its items show their menu item's key without taking it, so that each key is one shortcut.
class PLM_PLATFORM_EXPORT MirroredMenu : public Menu {
    Q_OBJECT
public:
    MirroredMenu(Menu& source, QWidget& window, QWidget* parent = nullptr);
    ~MirroredMenu() override;

    Menu* source() const { return m_source; }
    QWidget* commandWindow() const { return m_window; }
    // The copy of the menu's item, once the copy has it.
    MirroredMenuItem* mirrorOf(const MenuItem* item) const;

    // Takes the menu's items as they are now (the menu's update hook run for the window first).
    void takeItemsFromSource();

protected:
    void willOpen() override;
    void didClose() override;
    // While the copy is open it holds the keyboard: a key with Ctrl, Alt or Meta that one of its items shows
    // runs that item (the menu's own keys, some lent only while it is open, are not looked up through a copy).
    bool event(QEvent* event) override;

private:
    QPointer<Menu> m_source;
    QPointer<QWidget> m_window;
    QHash<const MenuItem*, QPointer<MirroredMenuItem>> m_mirrors;
};

// An item of a MirroredMenu: shows its menu item (title, state, image, font, key) and stands for it in the
// window's bar, validating and running it with the window as the command window. When it runs, the window
// comes to the front, as choosing from a window's menu bar brings it there.
class PLM_PLATFORM_EXPORT MirroredMenuItem : public MenuItem {
    Q_OBJECT
public:
    MirroredMenuItem(MenuItem& source, QWidget& window, QObject* parent = nullptr);
    ~MirroredMenuItem() override;

    MenuItem* source() const { return m_source; }
    // Shows the item as its menu item is now.
    void takeLookFromSource();

    bool validatedEnabledState() override;
    bool performAction() override;

private:
    QPointer<MenuItem> m_source;
    QPointer<QWidget> m_window;
    QPointer<MirroredMenu> m_submenu;
};

} // namespace platform
