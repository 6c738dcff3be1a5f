#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <QVariant>

class JXBaseTextView;
namespace platform {
class MenuItem;
class Responder;
} // namespace platform

// The project's own items in a text view's contextual menu: the item that opens a clicked document link and
// the extra items (placeholder targets, mark-up, split, append, link to document, update links). The menu
// type says where the text view is: 0 an editor pane, 1 the inspector's notes or a quick reference view, 2
// and 3 the composition window's text and notes; the controller is the one the items' commands go to. The
// menu takes the items it is given.
class PLM_EXPORT PLMTextContextualMenuItems {
public:
    virtual ~PLMTextContextualMenuItems() = default;
    virtual platform::MenuItem* customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
        JXBaseTextView& textView, const QVariant& link, platform::Responder* controller, int menuType)
        = 0;
    virtual QList<platform::MenuItem*> customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
        JXBaseTextView& textView, platform::Responder* controller, int menuType, bool isTextTable)
        = 0;
    // Items that open the items whose titles match the word under the pointer; none by default.
    virtual QList<platform::MenuItem*> customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
        JXBaseTextView& textView, const QString& lookUp, platform::Responder* controller, int menuType)
    {
        return {};
    }
};
