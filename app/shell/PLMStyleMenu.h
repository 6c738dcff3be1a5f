#pragma once

#include "app/PlumenerExport.h"

class JXStylesManager;
class PLMMainMenu;
namespace platform {
class Menu;
}

// Format ▸ Style: the frontmost project's styles (applied with their shortcuts, the current one ticked), New
// Style…, Redefine Style and Delete Style, Copy Style and Paste Style, selecting by style, and Show Styles
// Panel. The menu is refilled when it opens, when a project window comes to the front and when a project's
// styles change, so that the styles' shortcuts work before the menu was ever opened.
namespace PLMStyleMenu {

PLM_EXPORT void install(PLMMainMenu& mainMenu);
// Fills the Style menu (and its Redefine and Delete submenus) from the manager; without one only the
// commands that need none remain.
PLM_EXPORT void fill(platform::Menu& styleMenu, platform::Menu* redefineMenu, platform::Menu* deleteMenu,
    JXStylesManager* manager);

} // namespace PLMStyleMenu
