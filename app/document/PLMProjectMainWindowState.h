#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectPort.h"

#include <memory>

// The project's main window as the project knows it: the window's controller, the menus and commands the
// window installs while it stands, and whether the project is new or closing.
class PLM_EXPORT PLMProjectMainWindowState : public PLMProjectMainWindowPort {
public:
    // The window made for an opened or new project; none by default (headless). The application installs a
    // maker; the window controller it makes is added to the document.
    static void setMainWindowControllerMaker(PLMProjectPort::WindowControllerMaker maker);
    explicit PLMProjectMainWindowState(PLMProjectPort& project);

    std::shared_ptr<platform::WindowController> mainWindowController() const override { return m_controller; }
    // The window made for the project as its windows are made (none when it is let go or not made).
    void setMainWindowController(std::shared_ptr<platform::WindowController> controller)
    {
        m_controller = std::move(controller);
    }
    bool isNewProject() const override { return m_isNewProject; }
    // Whether the project read no binder, known as its windows are made.
    void setNewProject(bool isNew) { m_isNewProject = isNew; }
    bool isClosing() const override { return m_closing; }
    void setClosing(bool closing) override { m_closing = closing; }

    // The main window's part of the menus, installed by its controller (none without a window).
    void setDocumentWindowMenus(PLMDocumentWindowMenusPort* menus) override { m_documentWindowMenus = menus; }
    PLMDocumentWindowMenusPort* documentWindowMenus() const override { return m_documentWindowMenus; }
    // Installed by the main window's commands when they are made (the document keeps no hold on them).
    void setWindowCommands(std::weak_ptr<PLMDocumentWindowCommandsPort> commands) override
    {
        m_windowCommands = std::move(commands);
    }
    // The main window's commands, while the project has a main window.
    PLMDocumentWindowCommandsPort* windowCommands() const { return m_windowCommands.lock().get(); }
    // The main window's commands, for a command whose work is the window's; without a window the command cannot
    // act: a beep, and null.
    PLMDocumentWindowCommandsPort* windowCommandsOrBeep() const;

    // The main window's controller has left the document (on the turn of the event loop after its removal):
    // the project announces that it closes.
    void mainWindowControllerWasRemoved(platform::WindowController* controller);

private:
    PLMProjectPort& m_project;
    std::shared_ptr<platform::WindowController> m_controller;
    PLMDocumentWindowMenusPort* m_documentWindowMenus = nullptr;
    std::weak_ptr<PLMDocumentWindowCommandsPort> m_windowCommands;
    bool m_closing = false;
    bool m_isNewProject = false;
};
