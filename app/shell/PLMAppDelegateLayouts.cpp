// The Window menu's layouts: the project window's built-in ones and the saved ones that the application port
// lists (app/ports/PLMApplicationPortLayouts.cpp).

#include "app/shell/PLMAppDelegate.h"

#include "app/shell/PLMMainMenu.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/UserDefaults.h"

void PLMAppDelegate::updateLayoutsMenu()
{
    platform::Menu* menu = m_mainMenu ? m_mainMenu->menu(QStringLiteral("windowLayoutsMenu")) : nullptr;
    if (!menu)
        return;
    while (menu->numberOfItems() > 1)
        menu->removeItemAtIndex(1);
    // The project window's built-in layouts, unless the layouts panel hid them.
    const QVariant showsBuiltIn
        = platform::UserDefaults::standard().objectForKey(QStringLiteral("PLMShowsBuiltInLayouts"));
    if (!showsBuiltIn.isValid() || showsBuiltIn.toBool()) {
        menu->addSeparatorItem();
        for (std::unique_ptr<platform::MenuItem>& item : PLMMainWindowController::builtInLayoutsMenuItems())
            menu->addItem(item.release());
    }
    std::vector<std::unique_ptr<platform::MenuItem>> layouts = layoutsMenuItems();
    if (layouts.empty())
        return;
    menu->addSeparatorItem();
    for (std::unique_ptr<platform::MenuItem>& item : layouts)
        menu->addItem(item.release());
}
