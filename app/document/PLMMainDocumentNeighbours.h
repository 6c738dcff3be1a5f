#pragma once

#include "app/PlumenerExport.h"

#include <memory>

class PLMApplicationProjectShell;
class PLMLegacyProjectFormats;
class PLMProjectLists;
class PLMProjectSettingsFiles;
class PLMProjectSync;

// The services of other areas the project document calls while it opens a project and makes its window.
// A document takes the shared set (which the application installs) unless it is given its own.
struct PLM_EXPORT PLMMainDocumentNeighbours {
    std::shared_ptr<PLMApplicationProjectShell> applicationShell;
    std::shared_ptr<PLMProjectSync> sync;
    std::shared_ptr<PLMLegacyProjectFormats> legacyProjectFormats;
    std::shared_ptr<PLMProjectSettingsFiles> settingsFiles;
    std::shared_ptr<PLMProjectLists> projectLists;

    // The shared set; at first the neighbours' own default answers.
    static PLMMainDocumentNeighbours& shared();
};
