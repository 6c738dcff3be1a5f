#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include <QPointer>
#include <QString>

class PLMEditorSubviewOwner;
class QObject;

namespace platform {
class CommandRegistry;
class MenuItem;
class Responder;
struct MenuItemState;
} // namespace platform

// An editor pane's actions for its focused item: "Open in Quick Reference" and the checkable "Bookmark" for the
// docked copyholder's item while it has the focus, else the pane's current item. Both are enabled for an item
// that is not a root folder; sent without one they beep. Their menu items are made on first use, kept with the
// pane's view and sent to the target (the pane); they are hidden in corkboard and outliner modes, where those
// views' own actions stand.
class PLM_EXPORT PLMPaneFocusedItemActions {
public:
    PLMPaneFocusedItemActions(PLMEditorSubviewOwner& pane, platform::Responder& target);
    ~PLMPaneFocusedItemActions();
    PLMPaneFocusedItemActions(const PLMPaneFocusedItemActions&) = delete;
    PLMPaneFocusedItemActions& operator=(const PLMPaneFocusedItemActions&) = delete;

    PLMBinderDocumentPointer focussedBinderDocument() const;
    bool isFocussedDocumentBookmarked() const;
    void toggleBookmarkFocussedDocument();
    void openFocussedDocumentInQuickRef();
    // Both commands, with their enabled state (a focused item other than a root folder) and Bookmark's tick.
    void registerCommands(platform::CommandRegistry& registry);
    // Null while the pane has no view.
    platform::MenuItem* quickReferenceMenuItem();
    platform::MenuItem* bookmarkMenuItem();
    // Brings both items up to date: on every window update and when the project bookmarks change.
    void updateFocusedItemActions();

private:
    class Items;
    Items* items() const;
    Items* madeItems();

    PLMEditorSubviewOwner& m_pane;
    platform::Responder& m_target;
    // The items, owned by the pane's view once made.
    QPointer<QObject> m_items;
};
