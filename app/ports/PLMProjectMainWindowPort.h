#pragma once

#include "app/PlumenerExport.h"

#include <memory>

class PLMProjectPort;
class PLMDocumentWindowCommandsPort;
class PLMDocumentWindowMenusPort;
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
    virtual void setClosing(bool closing) = 0;

    // The main window's part of the menus, installed by its controller (none without a window).
    virtual void setDocumentWindowMenus(PLMDocumentWindowMenusPort* menus) = 0;
    virtual PLMDocumentWindowMenusPort* documentWindowMenus() const = 0;
    // Installed by the main window's commands when they are made (the project keeps no hold on them).
    virtual void setWindowCommands(std::weak_ptr<PLMDocumentWindowCommandsPort> commands) = 0;
};
