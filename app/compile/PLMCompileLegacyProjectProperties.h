#pragma once

#include "app/PlumenerExport.h"
#include "app/projectfiles/PLMLegacyProjectIndex.h"

class PLMCompileDraftHelper;

// The project's properties in the legacy format (its title and author), as the compile settings hold them.
PLM_EXPORT PLMLegacyProjectProperties legacyProjectPropertiesOfCompileSettings(const PLMCompileDraftHelper& engine);
