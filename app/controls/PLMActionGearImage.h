#pragma once

#include "app/PlumenerExport.h"

#include <QIcon>

// The gear of the action pop-up buttons of lists and panes: the built-in cog icon, 16 points, drawn at one
// and two pixels per point; null when the icon cannot be read.
PLM_EXPORT QIcon PLMActionGearImage();
