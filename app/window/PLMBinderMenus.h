#pragma once

#include "platform/appkit/Menu.h"

#include <memory>
#include <vector>

// The binder context menu of the project window and the submenus the window fills as they open.
struct PLMBinderMenus {
    PLMBinderMenus();
    ~PLMBinderMenus();

    std::unique_ptr<platform::Menu> binderMenu;
    std::unique_ptr<platform::Menu> binderDocTemplatesMenu;
    std::unique_ptr<platform::Menu> binderOpenInMenu;
    std::unique_ptr<platform::Menu> binderAffectsMenu;
    std::unique_ptr<platform::Menu> binderMoveToMenu;
    std::unique_ptr<platform::Menu> binderCopyToMenu;
    std::unique_ptr<platform::Menu> binderCopyToProjectMenu;
    std::unique_ptr<platform::Menu> binderAddToCollectionMenu;
    std::unique_ptr<platform::Menu> binderChangeIconMenu;
    // The Trash root's own menu: renaming, duplicating or labelling the Trash itself makes no sense.
    std::unique_ptr<platform::Menu> trashMenu;
    // The per-project submenus of the copy-to-project menu, made at its last opening.
    std::vector<std::unique_ptr<platform::Menu>> copyToProjectSubmenus;
};
