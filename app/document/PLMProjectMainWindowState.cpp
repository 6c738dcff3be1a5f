// The project's main window as the project knows it: its controller, and the project's close when it goes.

#include "app/document/PLMProjectMainWindowState.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/NotificationCenter.h"

void PLMProjectMainWindowState::setMainWindowControllerMaker(PLMProjectPort::WindowControllerMaker maker)
{
    PLMProjectPort::setWindowControllerMaker(std::move(maker));
}

PLMProjectMainWindowState::PLMProjectMainWindowState(PLMProjectPort& project)
    : m_project(project)
{
}

void PLMProjectMainWindowState::mainWindowControllerWasRemoved(platform::WindowController* controller)
{
    m_project.platform::Document::removeWindowController(controller);
    platform::NotificationCenter::defaultCenter().post(
        PLMBinderDocumentWillCloseNotification, PLMProjectNotificationsPort::of(m_project).notificationObject());
    // The project is one address as document and as port: its delayed calls were asked for under it.
    platform::cancelPreviousPerformRequests(static_cast<const void*>(&m_project));
    if (m_controller.get() == controller)
        m_controller.reset();
}

PLMDocumentWindowCommandsPort* PLMProjectMainWindowState::windowCommandsOrBeep() const
{
    PLMDocumentWindowCommandsPort* commands = windowCommands();
    if (!commands)
        platform::beep();
    return commands;
}
