// The pane's actions for its focused item: open it in a quick reference panel, and bookmark it.
#include "app/editor/PLMPaneFocusedItemActions.h"

#include "app/commands/PLMEditorItemCommandIds.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectBookmarkListPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/CommandRegistry.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QWidget>

namespace panefocuseditem {

// Both names refer to the shared command ids, so the menu items and the registered handlers below
// use the same ones.
inline const platform::CommandId& QuickRefAction = plmcommand::openFocussedDocumentInQuickRef;
inline const platform::CommandId& BookmarkAction = plmcommand::toggleBookmarkFocussedDocument;

} // namespace panefocuseditem

// The two menu items and the bookmarks observation, kept with the pane's view.
class PLMPaneFocusedItemActions::Items : public QObject {
public:
    // Being a child of the view, the object is deleted with it. The observer keeps a reference to
    // the actions, which is why their destructor deletes this object if the view is still there.
    Items(PLMPaneFocusedItemActions& actions, platform::Responder& target, PLMProjectPort* document, QWidget* view)
        : QObject(view)
        , quickReference(platform::localized("Open in Quick Reference"), panefocuseditem::QuickRefAction, {}, this)
        , bookmark(platform::localized("Bookmark"), panefocuseditem::BookmarkAction, {}, this)
    {
        setObjectName(QStringLiteral("PLMFocusedItemActions"));
        quickReference.setTarget(&target);
        bookmark.setTarget(&target);
        bookmark.setCheckable(true);
        // Without a project there are no bookmark changes to hear, and the items are then brought
        // up to date only by direct calls to updateFocusedItemActions.
        if (document)
            bookmarksObserver = platform::observe(PLMProjectBookmarksWereUpdatedNotification, document,
                [&actions](const platform::Notification&) { actions.updateFocusedItemActions(); });
    }

    platform::MenuItem quickReference;
    platform::MenuItem bookmark;
    // Declared last, so it is destroyed first and is gone before the menu items its callback
    // updates.
    platform::ObserverToken bookmarksObserver;
};

PLMPaneFocusedItemActions::PLMPaneFocusedItemActions(PLMEditorSubviewOwner& pane, platform::Responder& target)
    : m_pane(pane)
    , m_target(target)
{
}

// The items go with the pane's view; made without one, they would outlive the actions they call.
PLMPaneFocusedItemActions::~PLMPaneFocusedItemActions()
{
    // If the view has already deleted the items, the QPointer is null and this does nothing.
    // Otherwise deleting them also removes them from the view's children.
    delete m_items.data();
}

// The cast holds because madeItems is the one place that sets the pointer, and always to an Items.
// Null before the first use and again after the view is gone.
PLMPaneFocusedItemActions::Items* PLMPaneFocusedItemActions::items() const
{
    return static_cast<Items*>(m_items.data());
}

// Hands back the existing items or makes them. After the view has been deleted, the next call with
// a new view makes a fresh pair.
PLMPaneFocusedItemActions::Items* PLMPaneFocusedItemActions::madeItems()
{
    if (Items* made = items())
        return made;
    if (!m_pane.paneView())
        return nullptr;
    auto* made = new Items(*this, m_target, m_pane.mainDocument(), m_pane.paneView()); // owned by the pane's view
    // Set before the update below, which finds the items through this pointer and would return
    // without touching them if it were still null.
    m_items = made;
    updateFocusedItemActions();
    return made;
}

// Decided anew at each call, so the result can change as the focus moves between the copyholder
// and the editor. It may be null.
PLMBinderDocumentPointer PLMPaneFocusedItemActions::focussedBinderDocument() const
{
    return m_pane.dockedQuickRefPaneHasFirstResponder() ? m_pane.dockedQuickReferenceBinderDocument()
                                                        : m_pane.currentBinderDocument();
}

// Asks about a list of one, so containing all of it means containing this item. False without an
// item or a project.
bool PLMPaneFocusedItemActions::isFocussedDocumentBookmarked() const
{
    const PLMBinderDocumentPointer item = focussedBinderDocument();
    PLMProjectPort* document = m_pane.mainDocument();
    return item && document
        && PLMProjectBookmarkListPort::of(document)->projectBookmarksContainAllBinderDocuments({item});
}

void PLMPaneFocusedItemActions::toggleBookmarkFocussedDocument()
{
    const PLMBinderDocumentPointer item = focussedBinderDocument();
    PLMProjectPort* document = m_pane.mainDocument();
    // A command can be sent without passing its menu validation, so the action checks for itself
    // and beeps when it has nothing to work on.
    if (!item || !document) {
        platform::beep();
        return;
    }
    // The project announces the change, which brings the check mark up to date.
    if (isFocussedDocumentBookmarked())
        PLMProjectBookmarkListPort::of(document)->removeBinderDocumentsFromBookmarks({item});
    else
        PLMProjectBookmarkListPort::of(document)->addBinderDocumentsToBookmarks({item});
}

void PLMPaneFocusedItemActions::openFocussedDocumentInQuickRef()
{
    const PLMBinderDocumentPointer item = focussedBinderDocument();
    PLMEditorPaneWindowPort* window = m_pane.mainWindowController();
    if (!item || !window) {
        platform::beep();
        return;
    }
    // Passes 0 for the modifier flags, whatever keys are held down.
    window->showQuickReferenceForBinderDocument_modifierFlags(item, 0);
}

// The handlers capture this object, so the registry must not call them once it has been destroyed.
void PLMPaneFocusedItemActions::registerCommands(platform::CommandRegistry& registry)
{
    // The validators below hold copies of this lambda, since the local one is gone by the time
    // they run. The focused item is looked up at each validation.
    const auto canAct = [this] {
        const PLMBinderDocumentPointer focussed = focussedBinderDocument();
        return focussed && !focussed->isSpecialRootFolderType();
    };
    registry.add(
        panefocuseditem::QuickRefAction, [this] { openFocussedDocumentInQuickRef(); },
        [canAct](platform::MenuItemState&) { return canAct(); });
    registry.add(
        panefocuseditem::BookmarkAction, [this] { toggleBookmarkFocussedDocument(); },
        [this, canAct](platform::MenuItemState& item) {
            // Set before the enabled state is returned, so the tick is right even for an item that
            // can't be acted on.
            item.state = isFocussedDocumentBookmarked() ? platform::ControlState::On : platform::ControlState::Off;
            return canAct();
        });
}

// The returned item is a member of Items and goes with the pane's view, so callers must neither
// delete it nor keep it beyond the view.
platform::MenuItem* PLMPaneFocusedItemActions::quickReferenceMenuItem()
{
    Items* made = madeItems();
    return made ? &made->quickReference : nullptr;
}

platform::MenuItem* PLMPaneFocusedItemActions::bookmarkMenuItem()
{
    Items* made = madeItems();
    return made ? &made->bookmark : nullptr;
}

// Uses items() rather than madeItems(), so an update never creates the menu items; until their
// first use it does nothing.
void PLMPaneFocusedItemActions::updateFocusedItemActions()
{
    Items* made = items();
    if (!made)
        return;
    const unsigned mode = m_pane.editorViewMode();
    const bool shown = mode != 2 && mode != 3;
    for (platform::MenuItem* item : {&made->quickReference, &made->bookmark}) {
        item->setVisible(shown);
        // Hidden items are not validated. They catch up at the first update after the mode shows
        // them again.
        if (shown)
            item->validate();
    }
}
