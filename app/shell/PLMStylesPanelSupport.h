#pragma once

#include "app/PlumenerExport.h"

// Connects the framework's styles panel to the program: the frontmost project and its styles manager, the
// styles menus' panel item and the application's toggle command.
namespace PLMStylesPanelSupport {

PLM_EXPORT void install();

// The panel's window is closing by the user's hand: it is not reopened at the next launch.
PLM_EXPORT void panelWillClose();

} // namespace PLMStylesPanelSupport
