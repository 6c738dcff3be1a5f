#pragma once

#include "app/PlumenerExport.h"

#include <functional>
#include <memory>

class PLMProjectPort;

// The project replace sheet of one project, as the project opens it. It reads and changes the project
// through the project's port; the search subsystem makes it.
class PLM_EXPORT PLMProjectReplaceSheet {
public:
    virtual ~PLMProjectReplaceSheet();
    virtual void orderFrontReplaceSheet() = 0;

    // Makes a project's replace sheet when it is first asked for; the search subsystem installs the maker at
    // launch. Without one the command beeps.
    using Maker = std::function<std::unique_ptr<PLMProjectReplaceSheet>(PLMProjectPort& project)>;
    static void setMaker(Maker maker);
    static const Maker& maker();
};
