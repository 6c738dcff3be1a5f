/*
 * Adapts one project to the interface through which text views request extra menu items. It holds
 * no menu state, just a reference to the project, and its methods return raw pointers whose
 * ownership goes to the caller.
 */
#pragma once

#include "app/document/PLMTextContextualMenuItems.h"

class PLMProjectPort;

// The project's contextual-menu items, as the text views' owners ask for them.
class PLM_EXPORT PLMDocumentContextualMenuItems : public PLMTextContextualMenuItems {
public:
    explicit PLMDocumentContextualMenuItems(PLMProjectPort& document)
        : m_document(document)
    {
    }
    platform::MenuItem* customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
        JXBaseTextView& textView, const QVariant& link, platform::Responder* controller, int menuType) override;
    QList<platform::MenuItem*> customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
        JXBaseTextView& textView, platform::Responder* controller, int menuType, bool isTextTable) override;
    QList<platform::MenuItem*> customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
        JXBaseTextView& textView, const QString& lookUp, platform::Responder* controller, int menuType) override;

private:
    // Not owned; the project has to exist for as long as menus can be requested.
    PLMProjectPort& m_document;
};
