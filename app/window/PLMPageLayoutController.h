#pragma once

#include "app/document/PLMPageLayoutSettings.h"

// The page setup sheet's side of the project's printing options: the options, their file and their class
// operations under the name the sheet and the window's print commands call them by. The document and
// everything below the window hold and read the options as PLMPageLayoutSettings; the sheet that shows
// them is PLMPageSetupSheet.
class PLMPageLayoutController : public PLMPageLayoutSettings {
public:
    using PLMPageLayoutSettings::PLMPageLayoutSettings;
};
