#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

class PLMProjectPort;
class PLMTextContextualMenuItems;
class PLMDocumentLinkTarget;
class QObject;
namespace platform {
class Menu;
class MenuItem;
class Responder;
class TextView;
struct DraggingInfo;
} // namespace platform

// What text views' contextual menus, links and drags ask of the project; for the text views and editors.
// The project's text menus object implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectTextMenusPort {
public:
    virtual ~PLMProjectTextMenusPort();

    // This part of a project (null for null).
    static PLMProjectTextMenusPort& of(PLMProjectPort& project);
    static const PLMProjectTextMenusPort& of(const PLMProjectPort& project);
    static PLMProjectTextMenusPort* of(PLMProjectPort* project);
    static const PLMProjectTextMenusPort* of(const PLMProjectPort* project);

    // What every text view's contextual menu asks the project for (menu types: 0 editor pane, 1 inspector
    // notes and quick reference, 2 composition text, 3 composition notes).
    virtual PLMTextContextualMenuItems& contextualMenuItems() = 0;
    virtual std::unique_ptr<platform::MenuItem>
    customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
        platform::TextView& textView, const QVariant& link, platform::Responder* controller, int menuType)
        = 0;

    virtual std::vector<std::unique_ptr<platform::MenuItem>>
    customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
        platform::TextView& textView, platform::Responder* controller, int menuType, bool isTextTable)
        = 0;

    virtual std::vector<std::unique_ptr<platform::MenuItem>>
    customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
        platform::TextView& textView, const QString& lookUp, platform::Responder* controller, int menuType)
        = 0;

    virtual bool textViewContainsPlumenerLinksInSelectedRanges(const platform::TextView& textView) const = 0;

    // Whether a drag began in this project (in one of its windows).
    virtual bool containsSourceOfDrag(const platform::DraggingInfo& info) const = 0;

    // Opens the item a contextual menu's open-link item names (its tag: 0 the current editor, 1 the other
    // editor, 2 the copyholder, 3 a quick reference panel); beeps when it cannot.
    virtual void openPlumenerLinkFromContextualMenu(const QObject* sender) = 0;
    // Fills the remembered "Append Selection to Document" and "Link to Document" submenus as they open.
    virtual void menuNeedsUpdate(platform::Menu& menu) = 0;

    // Where item links open: the project window installs itself (tests a fake); none headless.
    virtual void setDocumentLinkTarget(std::weak_ptr<PLMDocumentLinkTarget> target) = 0;

    // Opens the items an item link's query names ("id", "doc", "view", "id1", "doc1", "id2"...) in the
    // project window; nothing without a window.
    virtual void openBinderDocumentsFromURLQueryPairs(const QVariantMap& query) = 0;
};
