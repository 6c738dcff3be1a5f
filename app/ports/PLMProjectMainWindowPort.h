#pragma once

#include "app/PlumenerExport.h"

#include <memory>

class PLMProjectPort;
namespace platform {
class WindowController;
}

// The project's main window and whether the project is new or closing; for the commands, sheets and panels
// that reach the window from the project. The project document implements it; a caller holding a project
// takes this part with of().
class PLM_EXPORT PLMProjectMainWindowPort {
public:
    virtual ~PLMProjectMainWindowPort();

    // This part of a project (null for null).
    static PLMProjectMainWindowPort& of(PLMProjectPort& project);
    static const PLMProjectMainWindowPort& of(const PLMProjectPort& project);
    static PLMProjectMainWindowPort* of(PLMProjectPort* project);
    static const PLMProjectMainWindowPort* of(const PLMProjectPort* project);

    virtual std::shared_ptr<platform::WindowController> mainWindowController() const = 0;
    virtual bool isNewProject() const = 0;
    virtual bool isClosing() const = 0;
};
