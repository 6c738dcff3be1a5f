// Which of the project's windows and items the keyboard focus is in, as the main window knows it: the commands
// that act on "the item shown" go by these.
#include "app/window/PLMDocumentWindowMenus.h"

#include "app/document/PLMCompositionTextActions.h"
#include "app/document/PLMMainDocument.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/quickref/PLMQuickReferencePanelController.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Responder.h"

#include <QApplication>

namespace plmfocusqueries {

// The application's key window comes first; when it has none, the window of the widget with
// keyboard focus stands in. Null means neither was found, and the focus query below then gives
// null as well.
QWidget* keyWindow()
{
    if (QWidget* window = platform::Application::keyWindow())
        return window;
    if (QWidget* focus = QApplication::focusWidget())
        return focus->window();
    return nullptr;
}

// Either pointer may be null, so an absent inspector or responder simply counts as outside. The
// container counts as inside itself.
bool isInside(const QWidget* widget, const QWidget* container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

} // namespace plmfocusqueries

platform::WindowController* PLMDocumentWindowMenus::windowControllerForFirstResponder() const
{
    using namespace plmfocusqueries;
    QWidget* window = keyWindow();
    if (!window)
        return nullptr;
    auto* main = mainWindow();
    // The binder and the inspector slid in over a full-screen window sit in windows of their own.
    if (main && main->isWindowLoaded()) {
        // A sidebar still docked in the main window is left to the lookup below; this loop catches
        // one whose own window is key, and answers with the main controller.
        for (const QWidget* sidebar : {main->binderView(), main->inspectorView()}) {
            if (sidebar && sidebar->window() == window && window != main->window())
                return main;
        }
    }
    platform::WindowController* controller = platform::WindowController::controllerForWindow(window);
    if (!controller)
        return nullptr;
    // Panels are matched by their main document and answer with themselves, so that the caller can
    // ask the panel for its item. A panel of another project gives null.
    if (auto* panel = dynamic_cast<PLMQuickReferencePanelController*>(controller))
        return panel->mainDocument() == &m_document ? panel : nullptr;
    if (controller->document() != &m_document)
        return nullptr;
    // Another window of this project stands for the main window when there is one, so a caller
    // comparing the result with the main controller gets a match.
    return main ? main : controller;
}

PLMBinderDocumentPointer PLMDocumentWindowMenus::binderDocumentForFirstResponderIncludingSelection(
    bool includingSelection) const
{
    using namespace plmfocusqueries;
    platform::WindowController* controller = windowControllerForFirstResponder();
    if (auto* panel = dynamic_cast<PLMQuickReferencePanelController*>(controller))
        return panel->binderDocument();
    auto* main = mainWindow();
    const bool composition = m_document.compositionTextActions() && m_document.compositionTextActions()->isFullScreen();
    // Full-screen composition answers unless the main window is the one in focus. A null
    // controller is tested by itself, because with no main window the two nulls would compare
    // equal.
    if (composition && (!controller || controller != main))
        return m_document.compositionTextActions()->currentBinderDocument();
    if (!main || controller != main)
        return nullptr;
    PLMDocumentViewController* editor = main->currentDocumentViewController();
    if (!editor)
        return nullptr;
    // Focus in the docked pane wins even when the selection is asked for, so this has to stay
    // ahead of the inspected item.
    if (editor->dockedQuickRefPaneHasFirstResponder())
        return editor->dockedQuickReferenceBinderDocument();
    QWidget* responder = platform::ResponderChain::firstResponderWidget();
    if (!responder)
        responder = QApplication::focusWidget();
    // Focus in the inspector means its item even when the caller did not ask for the selection.
    if (includingSelection || isInside(responder, main->inspectorView()))
        return editor->inspectedBinderDocument();
    return editor->currentBinderDocument();
}

bool PLMDocumentWindowMenus::windowContainsProjectBinderDocuments(const QWidget* window) const
{
    if (!window)
        return false;
    if (const auto& main = m_document.mainWindowController();
        main && main->isWindowLoaded() && main->window() == window)
        return true;
    if (m_document.compositionTextActions() && m_document.compositionTextActions()->containsWindow(window))
        return true;
    // The controller lookup may find nothing; the cast then gives null and the answer is false.
    auto* panel
        = dynamic_cast<PLMQuickReferencePanelController*>(platform::WindowController::controllerForWindow(window));
    return panel && panel->mainDocument() == &m_document;
}
