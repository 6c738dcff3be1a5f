#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectTextMenusPort.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class PLMProjectPort;
class PLMBinderDocument;
class PLMCompositionTextActions;
class PLMDocumentLinkTarget;
class PLMDocumentWindowMenusPort;

// The project's part in every text view's contextual menu (the items that open linked or named items, split,
// append and link), the remembered submenus it fills as they open, and where item links open. The document
// owns it; the items it makes send their commands to the document. Main thread only.
class PLM_EXPORT PLMProjectTextMenus : public PLMProjectTextMenusPort {
public:
    // What the menus ask of the project document beyond its parts.
    struct Host {
        // Composition mode's text actions (none unless the composition window shows).
        std::function<PLMCompositionTextActions*()> compositionTextActions;
        // The items whose titles match the partial title, for the look-up items.
        std::function<std::vector<std::unique_ptr<platform::MenuItem>>(
            const QString& partialTitle, const platform::CommandId& action, platform::Responder* target)>
            suggestedItems;
    };
    PLMProjectTextMenus(PLMProjectPort& project, Host host);
    ~PLMProjectTextMenus() override;

    PLMTextContextualMenuItems& contextualMenuItems() override;
    std::unique_ptr<platform::MenuItem> customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
        platform::TextView& textView, const QVariant& link, platform::Responder* controller, int menuType) override;
    std::vector<std::unique_ptr<platform::MenuItem>>
    customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
        platform::TextView& textView, platform::Responder* controller, int menuType, bool isTextTable) override;
    std::vector<std::unique_ptr<platform::MenuItem>>
    customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
        platform::TextView& textView, const QString& lookUp, platform::Responder* controller, int menuType) override;
    bool textViewContainsPlumenerLinksInSelectedRanges(const platform::TextView& textView) const override;
    bool containsSourceOfDrag(const platform::DraggingInfo& info) const override;
    void openPlumenerLinkFromContextualMenu(const QObject* sender) override;
    void menuNeedsUpdate(platform::Menu& menu) override;
    void setDocumentLinkTarget(std::weak_ptr<PLMDocumentLinkTarget> target) override;
    // Opens the items an item link's query names ("id", "doc", "view", "id1", "doc1", "id2"...) in the
    // project window; nothing without a window.
    void openBinderDocumentsFromURLQueryPairs(const QVariantMap& query) override;

    // Where item links open, while the project window (or a test's fake) is there.
    std::shared_ptr<PLMDocumentLinkTarget> documentLinkTarget() const { return m_documentLinkTarget.lock(); }

    std::unique_ptr<platform::MenuItem> openLinkMenuItemForReferencedBinderDocument_menuType_isLink(
        const std::shared_ptr<PLMBinderDocument>& item, int menuType, bool isLink);

private:
    // The main window's menus (none without a main window).
    PLMDocumentWindowMenusPort* windowMenus() const;
    PLMCompositionTextActions* compositionTextActions() const
    {
        return m_host.compositionTextActions ? m_host.compositionTextActions() : nullptr;
    }

    PLMProjectPort& m_project;
    Host m_host;
    std::unique_ptr<PLMTextContextualMenuItems> m_contextualMenuItems;
    std::weak_ptr<PLMDocumentLinkTarget> m_documentLinkTarget;
};
