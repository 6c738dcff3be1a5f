/*
 * Closes a project's main window in order: the controller leaves the document, observers hear that
 * the document will close, its pending delayed calls are cancelled, and the held controller is let
 * go.
 */
#include "app/document/PLMProjectMainWindow.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMMainDocument.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/NotificationCenter.h"

PLMProjectMainWindow::PLMProjectMainWindow(PLMMainDocument& document)
    : m_document(document)
{
}

void PLMProjectMainWindow::mainWindowControllerWasRemoved(platform::WindowController* controller)
{
    m_document.platform::Document::removeWindowController(controller);
    platform::NotificationCenter::defaultCenter().post(
        PLMBinderDocumentWillCloseNotification, m_document.notificationObject());
    platform::cancelPreviousPerformRequests(static_cast<const void*>(&m_document));
    // A controller other than the removed one stays held.
    if (m_controller.get() == controller)
        m_controller.reset();
}
