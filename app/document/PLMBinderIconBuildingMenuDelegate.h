#pragma once

#include "app/PlumenerExport.h"

#include <memory>

class PLMProjectPort;
namespace platform {
class Menu;
}

// Fills in the icons of a binder submenu only when it opens: computing the icons of a whole binder at once
// would stall a large project. Each item's binder item is found through its represented object in the
// project it names under "Document" (a project's uniqueIdentifier), else in the project that built the
// menu, else in the current document. One shared object for the program; it claims no key equivalents.
class PLM_EXPORT PLMBinderIconBuildingMenuDelegate {
public:
    static PLMBinderIconBuildingMenuDelegate& shared();

    // Makes this the menu's icon builder (its needs-update hook).
    void attachToMenu(platform::Menu& menu, std::weak_ptr<PLMProjectPort> buildingProject);
    void menuNeedsUpdate(platform::Menu& menu, const std::shared_ptr<PLMProjectPort>& buildingProject);
    bool menuHasKeyEquivalent() const { return false; }
};
