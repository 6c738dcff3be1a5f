#pragma once

#include "app/PlumenerExport.h"

#include <memory>

class NaNoWriMoWordCountUpdater;
class PLMProjectPort;
namespace platform {
class Menu;
}

// The Project menu's "Update NaNoWriMo Word Count": present while the frontmost project is a NaNoWriMo
// project, sending that project's compiled-draft word count from its window. The one word-count updater
// of the run is made when first needed, for the test service when PLMNaNoWriMoUsesTestService says so.
namespace PLMNaNoWriMoMenuSupport {

// Registers the service's settings (its addresses and web-site name).
PLM_EXPORT void registerDefaults();
// Adds or removes the command for the frontmost project (none: removed).
PLM_EXPORT void updateProjectMenu(platform::Menu& projectMenu, const std::shared_ptr<PLMProjectPort>& frontmost);
PLM_EXPORT NaNoWriMoWordCountUpdater* updaterIfMade();

} // namespace PLMNaNoWriMoMenuSupport
