// The editor's text views offer the project's contextual-menu items (menu type 0, the project window as the
// controller of their commands).
#include "app/editor/PLMDocumentViewController.h"

#include "app/document/PLMTextContextualMenuItems.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectTextMenusPort.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Responder.h"

namespace plmpanecontextualmenus {

// Supplies the contextual-menu items a text view asks its pane for: one for opening a link, the
// general items, and the look-up items for a string. The three methods forward to the
// contextual-menu object reached through the project's PLMProjectTextMenusPort and add the main
// window controller and this menu type to the call. Without a project they answer null or an empty
// list.
constexpr int editorPaneMenuType = 0;

} // namespace plmpanecontextualmenus

platform::MenuItem* PLMDocumentViewController::customOpenLinkMenuItemForContextualMenuOfTextView_link(
    JXBaseTextView& textView, const QVariant& link)
{
    if (!m_mainDocument)
        return nullptr;
    // The dynamic_cast turns the window controller into a responder. It yields null when there is
    // no controller or when the controller is not a Responder, and that null is passed on
    // unchecked.
    return PLMProjectTextMenusPort::of(m_mainDocument)
        ->contextualMenuItems()
        .customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(textView, link,
            dynamic_cast<platform::Responder*>(m_mainWindowController), plmpanecontextualmenus::editorPaneMenuType);
}

QList<platform::MenuItem*> PLMDocumentViewController::customItemsForContextualMenuOfTextView_isTextTable(
    JXBaseTextView& textView, bool isTextTable)
{
    // The port is looked up from the project, so the test has to come first; an empty list means
    // this pane adds nothing.
    if (!m_mainDocument)
        return {};
    return PLMProjectTextMenusPort::of(m_mainDocument)
        ->contextualMenuItems()
        .customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(textView,
            dynamic_cast<platform::Responder*>(m_mainWindowController), plmpanecontextualmenus::editorPaneMenuType,
            isTextTable);
}

QList<platform::MenuItem*> PLMDocumentViewController::customLookUpItemsForContextualMenuOfTextView_lookUpString(
    JXBaseTextView& textView, const QString& lookUpString)
{
    if (!m_mainDocument)
        return {};
    return PLMProjectTextMenusPort::of(m_mainDocument)
        ->contextualMenuItems()
        .customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(textView, lookUpString,
            dynamic_cast<platform::Responder*>(m_mainWindowController), plmpanecontextualmenus::editorPaneMenuType);
}
