/*
 * Bridges two ownership styles for contextual-menu items: the project's text menus port hands them
 * over as owning pointers, and the text views' interface expects raw ones. Each request finds the
 * port from the project, passes the arguments on unchanged and releases the result to the caller.
 */
#include "app/document/PLMDocumentContextualMenuItems.h"

#include "app/ports/PLMProjectTextMenusPort.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/MenuItem.h"

namespace plmdocumentcontextualmenuitems {

// Empties the owning vector into a list of raw pointers in the same order. From then on the
// receiver must see to the items' deletion; three items in give three pointers out, and no items
// give an empty list.
QList<platform::MenuItem*> released(std::vector<std::unique_ptr<platform::MenuItem>> items)
{
    QList<platform::MenuItem*> list;
    for (std::unique_ptr<platform::MenuItem>& item : items)
        list.append(item.release());
    return list;
}

} // namespace plmdocumentcontextualmenuitems

// A single item needs no list, so it is released directly. If the port made none, the caller
// receives null.
platform::MenuItem*
PLMDocumentContextualMenuItems::customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
    JXBaseTextView& textView, const QVariant& link, platform::Responder* controller, int menuType)
{
    return PLMProjectTextMenusPort::of(m_document)
        .customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
            textView, link, controller, menuType)
        .release();
}

QList<platform::MenuItem*>
PLMDocumentContextualMenuItems::customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
    JXBaseTextView& textView, platform::Responder* controller, int menuType, bool isTextTable)
{
    return plmdocumentcontextualmenuitems::released(
        PLMProjectTextMenusPort::of(m_document)
            .customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
                textView, controller, menuType, isTextTable));
}

QList<platform::MenuItem*>
PLMDocumentContextualMenuItems::customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
    JXBaseTextView& textView, const QString& lookUp, platform::Responder* controller, int menuType)
{
    return plmdocumentcontextualmenuitems::released(
        PLMProjectTextMenusPort::of(m_document)
            .customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
                textView, lookUp, controller, menuType));
}
