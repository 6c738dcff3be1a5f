// Which of the project's windows and items the keyboard focus is in: the main window answers (its panels,
// editors and inspector); without one only a composition window or another window of the project can have it.
#include "app/document/PLMMainDocument.h"

#include "app/document/PLMCompositionTextActions.h"
#include "app/ports/PLMDocumentWindowMenusPort.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/WindowController.h"

#include <QApplication>

namespace plmdocumentfocusqueries {

QWidget* keyWindow()
{
    if (QWidget* window = platform::Application::keyWindow())
        return window;
    if (QWidget* focus = QApplication::focusWidget())
        return focus->window();
    return nullptr;
}

} // namespace plmdocumentfocusqueries

platform::WindowController* PLMMainDocument::windowControllerForFirstResponder() const
{
    if (m_documentWindowMenus)
        return m_documentWindowMenus->windowControllerForFirstResponder();
    QWidget* window = plmdocumentfocusqueries::keyWindow();
    platform::WindowController* controller = window ? platform::WindowController::controllerForWindow(window) : nullptr;
    return controller && controller->document() == this ? controller : nullptr;
}

PLMBinderDocumentPointer PLMMainDocument::binderDocumentForFirstResponderIncludingSelection(
    bool includingSelection) const
{
    if (m_documentWindowMenus)
        return m_documentWindowMenus->binderDocumentForFirstResponderIncludingSelection(includingSelection);
    if (m_compositionTextActions && m_compositionTextActions->isFullScreen())
        return m_compositionTextActions->currentBinderDocument();
    return nullptr;
}

bool PLMMainDocument::windowContainsProjectBinderDocuments(const QWidget* window) const
{
    if (m_documentWindowMenus)
        return m_documentWindowMenus->windowContainsProjectBinderDocuments(window);
    if (!window)
        return false;
    if (const auto& main = mainWindowController(); main && main->isWindowLoaded() && main->window() == window)
        return true;
    return m_compositionTextActions && m_compositionTextActions->containsWindow(window);
}
