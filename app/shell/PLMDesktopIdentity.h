#pragma once

#include "app/PlumenerExport.h"

#include <QString>

class QIcon;

// How the desktop knows the program: the id of its desktop entry (resources/desktop), by which the desktop
// matches the windows to the entry and its icon, and the application icon the windows show.
namespace PLMDesktopIdentity {

PLM_EXPORT QString desktopEntryId();
// The installed icon of the icon theme (hicolor), else the copy compiled in.
PLM_EXPORT QIcon applicationIcon();
// Names the entry to the desktop and gives every window the icon.
PLM_EXPORT void install();

} // namespace PLMDesktopIdentity
