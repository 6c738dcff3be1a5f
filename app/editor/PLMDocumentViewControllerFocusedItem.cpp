// The pane's actions for its focused item: open it in a quick reference panel, and bookmark it.
#include "PLMDocumentViewController.h"

#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectBookmarkListPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"

namespace panefocuseditem {

// Serves two commands, quick reference and bookmark, for the item that has the focus: the docked
// copyholder's item when the copyholder is first responder, otherwise the pane's current item. The
// two menu items are built on first request in one helper object that hangs on the pane's view and
// is found again by its object name. Their action names lead validation back to this pane. A
// bookmark change in the project arrives as a notification and runs updateFocusedItemActions,
// which shows or hides the items and validates them.
inline const QString QuickRefAction = QStringLiteral("openFocussedDocumentInQuickRef");
inline const QString BookmarkAction = QStringLiteral("toggleBookmarkFocussedDocument");

// The two menu items and the bookmarks observation, kept with the pane's view (made on first use).
class FocusedItemActions : public QObject {
public:
    // Needs a pane whose view exists, since the view becomes the parent and deletes this object
    // with itself. madeActionsOf checks that before constructing.
    explicit FocusedItemActions(PLMDocumentViewController& pane)
        : QObject(pane.view())
        , quickReference(platform::localized("Open in Quick Reference"), QuickRefAction, {}, this)
        , bookmark(platform::localized("Bookmark"), BookmarkAction, {}, this)
    {
        // The name is what actionsOf searches for. The class declares no meta-object of its own,
        // so findChild cannot tell it from another QObject by type; without the name a new pair
        // would be made on each request.
        setObjectName(QStringLiteral("PLMFocusedItemActions"));
        quickReference.setTarget(&pane);
        bookmark.setTarget(&pane);
        bookmark.setCheckable(true);
        if (PLMProjectPort* document = pane.mainDocument())
            bookmarksObserver = platform::observe(PLMProjectBookmarksWereUpdatedNotification, document,
                [&pane](const platform::Notification&) { pane.updateFocusedItemActions(); });
    }

    platform::MenuItem quickReference;
    platform::MenuItem bookmark;
    platform::ObserverToken bookmarksObserver;
};

// Finds existing actions without making any. Restricting the search to direct children keeps
// objects deeper in the view tree out of it.
FocusedItemActions* actionsOf(PLMDocumentViewController& pane)
{
    return pane.view() ? pane.view()->findChild<FocusedItemActions*>(
               QStringLiteral("PLMFocusedItemActions"), Qt::FindDirectChildrenOnly)
                       : nullptr;
}

FocusedItemActions* madeActionsOf(PLMDocumentViewController& pane)
{
    if (FocusedItemActions* actions = actionsOf(pane))
        return actions;
    if (!pane.view())
        return nullptr;
    auto* actions = new FocusedItemActions(pane); // owned by the pane's view
    // Has to follow construction, because the update finds the object through its name and parent.
    // It gives the new items their first visibility and state.
    pane.updateFocusedItemActions();
    return actions;
}

} // namespace panefocuseditem

PLMBinderDocumentPointer PLMDocumentViewController::focussedBinderDocument() const
{
    return dockedQuickRefPaneHasFirstResponder() ? dockedQuickReferenceBinderDocument() : currentBinderDocument();
}

bool PLMDocumentViewController::isFocussedDocumentBookmarked() const
{
    const PLMBinderDocumentPointer item = focussedBinderDocument();
    // A missing item or project counts as not bookmarked, so the check mark is simply off.
    return item && m_mainDocument
        && PLMProjectBookmarkListPort::of(m_mainDocument)->projectBookmarksContainAllBinderDocuments({item});
}

void PLMDocumentViewController::toggleBookmarkFocussedDocument()
{
    const PLMBinderDocumentPointer item = focussedBinderDocument();
    if (!item || !m_mainDocument) {
        platform::beep();
        return;
    }
    // The project announces the change, which brings the check mark up to date.
    if (isFocussedDocumentBookmarked())
        PLMProjectBookmarkListPort::of(m_mainDocument)->removeBinderDocumentsFromBookmarks({item});
    else
        PLMProjectBookmarkListPort::of(m_mainDocument)->addBinderDocumentsToBookmarks({item});
}

void PLMDocumentViewController::openFocussedDocumentInQuickRef()
{
    const PLMBinderDocumentPointer item = focussedBinderDocument();
    // The window controller opens the panel, so its absence ends in a beep just like a missing
    // item.
    if (!item || !m_mainWindowController) {
        platform::beep();
        return;
    }
    m_mainWindowController->showQuickReferenceForBinderDocument_modifierFlags(item, 0);
}

bool PLMDocumentViewController::isFocusedItemAction(const QString& action)
{
    return action == panefocuseditem::QuickRefAction || action == panefocuseditem::BookmarkAction;
}

bool PLMDocumentViewController::validateFocusedItemAction(const QString& action, platform::MenuItemState& item) const
{
    // The check mark is set before the item is judged, so it is current even when the command
    // turns out to be disabled.
    if (action == panefocuseditem::BookmarkAction)
        item.state = isFocussedDocumentBookmarked() ? platform::ControlState::On : platform::ControlState::Off;
    const PLMBinderDocumentPointer focussed = focussedBinderDocument();
    // Special root folders can be neither opened nor bookmarked through these commands, so both
    // are disabled for them.
    return focussed && !focussed->isSpecialRootFolderType();
}

platform::MenuItem* PLMDocumentViewController::focusedItemQuickReferenceMenuItem()
{
    panefocuseditem::FocusedItemActions* actions = panefocuseditem::madeActionsOf(*this);
    // The pointer leads into the helper object owned by the view, so it must not be used after the
    // view is gone or be deleted by the caller.
    return actions ? &actions->quickReference : nullptr;
}

platform::MenuItem* PLMDocumentViewController::focusedItemBookmarkMenuItem()
{
    panefocuseditem::FocusedItemActions* actions = panefocuseditem::madeActionsOf(*this);
    return actions ? &actions->bookmark : nullptr;
}

void PLMDocumentViewController::updateFocusedItemActions()
{
    // Looks without making, so a pane whose menu items were never asked for does nothing here.
    panefocuseditem::FocusedItemActions* actions = panefocuseditem::actionsOf(*this);
    if (!actions)
        return;
    const unsigned mode = editorViewMode();
    // The corkboard (2) and the outliner (3) hide both items. Hidden items are not validated, so
    // their state is refreshed when an update next shows them.
    const bool shown = mode != 2 && mode != 3;
    for (platform::MenuItem* item : {&actions->quickReference, &actions->bookmark}) {
        item->setVisible(shown);
        if (shown)
            item->validate();
    }
}
