#pragma once

#include "platform/PlatformExport.h"

class QAction;

namespace platform {

class Menu;

// The menus as assistive software reads them. A menu may show in more than one bar or menu, so an item
// answers for the bar or menu that still shows it (not the first one that was asked about, which may have
// closed with its window); an item of a menu that enables its items by validation says what that validation
// gives, open or closed; and a menu about to be read for the first time gets its items as opening would. The
// menus announce the items they gain and lose, so that a reader's copy of a rebuilt menu does not go stale.
// Installed once, by the first menu.
PLM_PLATFORM_EXPORT void installMenuAccessibility();

// Tells assistive software that the item joined its menu, or is about to leave it (while still in it).
void announceMenuItemAdded(QAction& item);
void announceMenuItemRemoving(QAction& item);

} // namespace platform
