#pragma once

// The command items of the main menu as the program makes it for the focus of the moment.

#include "app/shell/PLMMainMenu.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

#include <QList>
#include <QPointer>

// Each menu and submenu is opened and closed first, as the user opens them, so that those that fill themselves
// for the focus do; then the items that send a command (an action name, no handler of their own, no submenu).
inline QList<platform::MenuItem*> mainMenuCommandItems(const PLMMainMenu& menu)
{
    QList<QPointer<platform::Menu>> opened(menu.menus().begin(), menu.menus().end());
    for (platform::MenuItem* entry : menu.allItems()) {
        if (platform::Menu* submenu = entry->submenu())
            opened << submenu;
    }
    for (const QPointer<platform::Menu>& each : std::as_const(opened)) {
        if (each) {
            Q_EMIT each->aboutToShow();
            Q_EMIT each->aboutToHide();
        }
    }
    QList<platform::MenuItem*> entries;
    for (platform::MenuItem* entry : menu.allItems()) {
        if (!entry->actionName().isEmpty() && !entry->hasHandler() && !entry->submenu())
            entries << entry;
    }
    return entries;
}
