// How an editor pane keeps its display, joined text, history and docked copyholder right when the project
// changes behind its back: children inserted and removed, items retitled, converted or deleted for good,
// collection contents and icon settings changed.

#include "app/binder/PLMBinderNotifications.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainTextEditObservations.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

namespace plmpanereactions {

// Posted by the binder when a web page or PDF item became a text, and by the collections controller when the
// items of a collection shown in an editor changed.
const QString typeWasConvertedNotification = QStringLiteral("PLMBinderDocumentTypeWasConvertedNotification");
const QString collectionContentsNotification
    = QStringLiteral("PLMCollectionsControllerDidUpdateBinderDocumentRepresentationContents");
// The three action names are keys for delayed calls: before queuing one, the code cancels the
// pending request of the same name for this pane, so a burst of notifications leaves one run and
// not many.
const QString refreshTitleSizesAction = QStringLiteral("refreshTitleSizesInPlumenings");
const QString scrollSelectionAction = QStringLiteral("scrollSelectedRangeToVisibleAfterDelay");
const QString showSelectionForRemovedItemsAction = QStringLiteral("showBinderSelectionInPlaceOfRemovedItems");

// Whether a shown item is no longer in the binder: removed items (a new item taken away by Undo) keep their
// identifiers for a redo, so only the way up to the binder's top level tells. A collection's stand-in is
// never in the binder.
bool hasLeftBinder(const PLMBinderDocumentPointer& item, const PLMBinderController& binder)
{
    if (!item || item->type() == PLMBinderDocument::EditorRepresentationType)
        return false;
    // Climbing to the topmost parent also catches children of a removed item: if folder F was
    // taken out with text T inside, the climb from T ends at F, which the contents no longer list.
    // An item without a parent is its own top.
    PLMBinderDocumentPointer top = item;
    while (top->binderParent())
        top = top->binderParent();
    return !binder.contents().contains(top);
}

// The list under PLMChangedBinderDocumentsKey wins, and the single item is read only when that
// list is missing or empty. The result can be empty, so callers must test it before using first().
PLMBinderDocumentList changedItems(const platform::Notification& notification)
{
    PLMBinderDocumentList items
        = notification.userInfo.value(PLMChangedBinderDocumentsKey).value<PLMBinderDocumentList>();
    if (items.isEmpty())
        if (const auto item = notification.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>())
            items.append(item);
    return items;
}

// An empty identifier matches nothing, so a pane without a current item is never taken to be
// concerned. Null entries in the list are skipped.
bool containsItem(const PLMBinderDocumentList& items, const QString& uuid)
{
    return !uuid.isEmpty() && std::any_of(items.cbegin(), items.cend(), [&uuid](const auto& item) {
        return item && item->uniqueID() == uuid;
    });
}

} // namespace plmpanereactions

// Each call appends a full set of observers to m_observers and removes none, so calling it twice
// for a document would run each handler twice. Without a project object nothing is registered, not
// even the two observers that accept any sender.
void PLMDocumentViewController::observeProjectChanges()
{
    const void* project = m_mainDocument ? PLMProjectNotificationObject(m_mainDocument) : nullptr;
    if (!project)
        return;
    // The lambdas capture this, so the registrations kept in m_observers must not outlive the
    // controller.
    auto on = [this, project](
                  const QString& name, void (PLMDocumentViewController::*handler)(const platform::Notification&)) {
        m_observers.push_back(platform::observe(
            name, project, [this, handler](const platform::Notification& n) { (this->*handler)(n); }));
    };
    on(PLMBinderDocumentsWereInsertedNotification, &PLMDocumentViewController::binderDocumentsWereAdded);
    on(PLMBinderDocumentsWereRemovedNotification, &PLMDocumentViewController::binderDocumentsWereRemoved);
    // One handler serves all three names. It compares notification.name later on, because only a
    // title change goes on to touch the titles in the joined text.
    for (const QString& name : {PLMBinderDocumentTitleDidChangeNotification,
             PLMBinderDocumentsWereConvertedNotification, PLMBinderDocumentSnapshotWasTakenNotification})
        on(name, &PLMDocumentViewController::updateCurrentBinderDoc);
    // Here the items about to go are still listed in the notification, so shown items, history and
    // copyholder are dealt with at this point. The handler for complete deletion below only
    // refreshes what is left.
    on(PLMBinderDocumentWillBeDeletedNotification, &PLMDocumentViewController::binderDocumentsWillBeDeleted);
    // Moves, conversions and deletions change the levels and kinds the joined text's dividers are drawn by.
    for (const QString& name : {PLMBinderDocumentsWereInsertedNotification, PLMBinderDocumentsWereRemovedNotification,
             PLMBinderDocumentsWereConvertedNotification, PLMBinderDocumentsWereDeletedCompletelyNotification})
        m_observers.push_back(platform::observe(
            name, project, [this](const platform::Notification&) { m_plumenings.forgetPlumeningsDividerItems(); }));
    on(PLMBinderDocumentsWereDeletedCompletelyNotification,
        &PLMDocumentViewController::didDeleteBinderDocumentsCompletely);
    on(plmpanereactions::typeWasConvertedNotification, &PLMDocumentViewController::webOrPDFDocumentWasConvertedToText);
    for (const QString& name :
        {PLMBinderIconSettingsDidChangeNotification, PLMIconStateOfTextDocumentsDidChangeNotification})
        on(name, &PLMDocumentViewController::updateHeaderIcon);
    // The compile flag changes from the inspector, the outliner or an undo too: the footer's box follows.
    m_observers.push_back(platform::observe(
        PLMBinderDocumentsMetaDataDidChangeNotification, project, [this](const platform::Notification& n) {
            if (plmpanereactions::containsItem(plmpanereactions::changedItems(n), m_currentBinderDocUUID))
                updateFooterViewMetaDataWithCurrentDocumentSettings();
        }));
    // An item's text edited through the joined text (only an edit the joined text hands on reaches an item's
    // text while the joined text has one open): the item's own undo would run against text it has changed.
    m_observers.push_back(platform::observe(
        PLMMainTextOfBinderDocumentWasEditedNotification, project, [this](const platform::Notification& n) {
            // An edit made while the joined text has none open leaves the item's undo history
            // alone. Only edits passing through the joined text clear it.
            if (!m_mainDocument || !m_aggregateTextStorage
                || (!m_aggregateTextStorage->editedMask() && !m_aggregateTextStorage->isProcessingEditing()))
                return;
            const auto item = n.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>();
            if (platform::UndoManager* undo
                = item ? PLMItemEditsPort::of(m_mainDocument)->undoManagerForBinderDocument(item) : nullptr) {
                if (undo->canUndo() || undo->canRedo())
                    undo->removeAllActions();
            }
        }));
    // Markup made in the PDF view: its object is the view, which tells whether it is this pane's.
    m_observers.push_back(platform::observe(JXPDFViewAnnotationMarkupDidChangeNotification, nullptr,
        [this](const platform::Notification& n) { pdfHighlightsDidChange(n); }));
    // The collections controller posts its own object; the item it names tells whether it concerns this pane.
    m_observers.push_back(platform::observe(plmpanereactions::collectionContentsNotification, nullptr,
        [this](const platform::Notification& n) { collectionContentsWereUpdated(n); }));
}

// Adding the first child to a shown text can change its content type from 1 to 3, and the view
// mode is then taken from another field. The rest refreshes the header, footer and arrows for
// every insertion, whichever item received it.
void PLMDocumentViewController::binderDocumentsWereAdded(const platform::Notification& notification)
{
    if (m_binderDocumentUUIDs.size() == 1 && m_editorContentType == 1) {
        const PLMBinderDocumentPointer item = firstBinderDocument();
        if (item && item->childCount() > 0) {
            // The type has to be recomputed first, as its new value decides whether the mode is
            // carried over. For example, a text with single mode 2 that becomes type 3 gets group
            // mode 2 as well, whatever group mode was set before.
            updateContentType();
            // A single text shown as a corkboard or outline stays so.
            if (m_editorContentType == 3)
                m_editorGroupsViewMode = m_editorSingleDocumentViewMode;
            if (m_mainWindowController)
                m_mainWindowController->updateToolbarViewModeSegmentedControl();
        }
    }
    updateHeaderViewWithCurrentDocument();
    updateFooterViewMetaDataWithCurrentDocumentSettings();
    m_headerView->updateNavigationArrows();
    scheduleJoinedTextUpdateAfterChildrenChange(notification);
    reloadOutlinerOrCorkboardIfFiltered();
}

// The mirror of binderDocumentsWereAdded() for content types, with one more case: a shown item may
// itself be gone. That case is only queued here, while the type, joined text and outline updates
// go ahead at once.
void PLMDocumentViewController::binderDocumentsWereRemoved(const platform::Notification& notification)
{
    using namespace plmpanereactions;
    // An item the pane shows has left the binder without being deleted (an undone addition): once the binder
    // has its new selection, the pane shows that in its place.
    if (PLMBinderController* binder = binderController(); binder && anyShownItemHasLeftBinder(*binder)) {
        platform::cancelPreviousPerformRequests(this, showSelectionForRemovedItemsAction);
        platform::performAfterDelay(this, showSelectionForRemovedItemsAction, QVariant(), 0,
            [this] { showBinderSelectionInPlaceOfItemsThatLeftBinder(); });
    }
    if (m_binderDocumentUUIDs.size() == 1 && (m_editorContentType == 2 || m_editorContentType == 3)) {
        const PLMBinderDocumentPointer item = firstBinderDocument();
        if (item && item->childCount() == 0) {
            // The mode is carried back only if the recomputed type is 1. A pane in group mode 3
            // whose text lost its last child thus gets single mode 3, while one that ends with
            // another type keeps its single mode untouched.
            updateContentType();
            if (m_editorContentType == 1)
                m_editorSingleDocumentViewMode = m_editorGroupsViewMode;
            if (m_mainWindowController)
                m_mainWindowController->updateToolbarViewModeSegmentedControl();
        }
    }
    scheduleJoinedTextUpdateAfterChildrenChange(notification);
    reloadOutlinerOrCorkboardIfFiltered();
}

// One departed item is enough to queue the replacement, even if other shown items stay. Which go
// and which stay is sorted out afresh when the queued call runs.
bool PLMDocumentViewController::anyShownItemHasLeftBinder(const PLMBinderController& binder) const
{
    const PLMBinderDocumentList shown = binderDocuments();
    return std::any_of(shown.cbegin(), shown.cend(),
        [&binder](const PLMBinderDocumentPointer& item) { return plmpanereactions::hasLeftBinder(item, binder); });
}

// Runs after a delay, so it trusts nothing found when it was queued: it asks for the binder again
// and tests every shown item again.
void PLMDocumentViewController::showBinderSelectionInPlaceOfItemsThatLeftBinder()
{
    using namespace plmpanereactions;
    PLMBinderController* binder = binderController();
    if (!binder)
        return;
    PLMBinderDocumentList gone;
    PLMBinderDocumentList staying;
    for (const PLMBinderDocumentPointer& item : binderDocuments())
        (hasLeftBinder(item, *binder) ? gone : staying).append(item);
    // Nothing is gone any more if, say, a redo put the items back before this call ran. The pane,
    // its lock and its history then stay as they are.
    if (gone.isEmpty())
        return;
    // Taken out of the history before the pane changes, so that going back or forward cannot lead
    // to an item outside the binder.
    removeBinderDocumentsFromNavigationHistory(gone);
    // The binder's selection is used only when no shown item is left: a pane showing A and B that
    // loses B goes on with A alone. The selection is filtered too, since it may still name removed
    // items.
    if (staying.isEmpty() && m_mainWindowController) {
        for (const PLMBinderDocumentPointer& item : m_mainWindowController->binderOrSearchSelection())
            if (!hasLeftBinder(item, *binder))
                staying.append(item);
    }
    // The lock is lifted around the replacement and comes back only if there is something to show,
    // so an emptied pane ends unlocked. The in-navigation mark must enclose setBinderDocuments()
    // and be cleared after it, so no return may be added in between.
    const bool wasLocked = m_lockedInPlace;
    m_lockedInPlace = false;
    m_history.setInNavigation(true);
    setBinderDocuments(staying);
    m_history.setInNavigation(false);
    m_lockedInPlace = wasLocked && !staying.isEmpty();
    saveNavigationHistory();
}

// Chooses between two repairs for view mode 1. If the joined text follows the contents of groups,
// the set of joined texts may have changed and it is reloaded. Otherwise the set stays, and at
// most the sizes of titles need refreshing.
void PLMDocumentViewController::scheduleJoinedTextUpdateAfterChildrenChange(const platform::Notification& notification)
{
    using namespace plmpanereactions;
    if (editorViewMode() != 1)
        return;
    const auto parent = notification.userInfo.value(PLMParentKey).value<PLMBinderDocumentPointer>();
    const QString parentUUID = parent ? parent->uniqueID() : QString();
    // The parent may be a joined item or the shown group itself, which need not be among the
    // joined texts, so both lists are searched.
    if (editPlumeningsIsShowingContentsOfGroups()
        && (binderDocumentsForPlumeningsUUIDs().contains(parentUUID) || m_binderDocumentUUIDs.contains(parentUUID))) {
        m_plumenings.scheduleReloadEditPlumeningsAfterGroupSubdocumentsChange();
        return;
    }
    // With a reduction of 0 or less, titles do not shrink by level, so a change in the tree cannot
    // alter their size.
    if (platform::UserDefaults::standard().doubleForKey(PLMPlumeningsTitleSizeReductionPerLevel) <= 0 || !parent)
        return;
    // Children count as well as the parent: if X and Y are joined and both lie in F, a new child Z
    // in F concerns this pane through X, although F itself is not joined.
    bool concerned = binderDocumentsForPlumeningsUUIDs().contains(parentUUID);
    for (const PLMBinderDocumentPointer& child : parent->binderChildren())
        concerned = concerned || binderDocumentsForPlumeningsUUIDs().contains(child->uniqueID());
    if (!concerned)
        return;
    platform::cancelPreviousPerformRequests(this, refreshTitleSizesAction);
    platform::performAfterDelay(
        this, refreshTitleSizesAction, QVariant(), 0, [this] { refreshTitleSizesInPlumenings(); });
}

// This observer hears every sender, so a matching identifier is not enough: the item must also be
// the very object this pane shows first. Only then is the joined text asked to reload.
void PLMDocumentViewController::collectionContentsWereUpdated(const platform::Notification& notification)
{
    const auto item = notification.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>();
    if (item && !m_binderDocumentUUIDs.isEmpty() && item->uniqueID() == m_binderDocumentUUIDs.first()
        && item == firstBinderDocument())
        reloadEditPlumeningsAfterGroupSubdocumentsChangeIfNecessary(this);
}

void PLMDocumentViewController::updateCurrentBinderDoc(const platform::Notification& notification)
{
    using namespace plmpanereactions;
    const PLMBinderDocumentList changed = changedItems(notification);
    if (changed.isEmpty())
        return;
    // In view mode 1 the current item can be one of the joined texts rather than the item the pane
    // was opened on, so a change to either refreshes the header and footer.
    if (containsItem(changed, m_currentBinderDocUUID)
        || (editorViewMode() == 1 && !m_binderDocumentUUIDs.isEmpty()
            && containsItem(changed, m_binderDocumentUUIDs.first()))) {
        updateHeaderViewWithCurrentDocument();
        updateFooterViewMetaDataWithCurrentDocumentSettings();
    }
    // A text shown here whose item changed its text mode elsewhere (the binder's command, the corkboard's)
    // switches at once.
    if (isTextDocumentVisible()) {
        if (m_binderDocumentUUIDs.size() == 1 && containsItem(changed, m_binderDocumentUUIDs.first()))
            if (const PLMBinderDocumentPointer shown = firstBinderDocument())
                setTextMode(shown->textMode());
        if (editorViewMode() == 1) {
            // The mode of the joined text is worked out from the whole list of joined items, so a
            // change to one of them passes the full list on, not just the changed item.
            const PLMBinderDocumentList joined = binderDocumentsAvailableForEditPlumenings();
            if (std::any_of(joined.cbegin(), joined.cend(),
                    [&](const PLMBinderDocumentPointer& item) { return item && changed.contains(item); }))
                updateTextModeForPlumenings(joined);
        }
    }
    if (notification.name != PLMBinderDocumentTitleDidChangeNotification)
        return;

    // first() is valid because an empty list returned at the top. Only this first item is treated
    // as retitled.
    const PLMBinderDocumentPointer retitled = changed.first();
    JXBaseTextView* text = firstTextView();
    // Both the pane's record and the text view's own storage must be the joined text, because the
    // code below edits that storage and sets the view's selection by its offsets.
    const bool showsJoinedText
        = text && m_shownTextStorage == m_aggregateTextStorage && text->textStorage() == m_aggregateTextStorage.get();
    // The component of the item's own text, whatever the order of the joined items.
    const std::shared_ptr<platform::TextStorage> storage = m_mainDocument && showsJoinedText
        ? std::static_pointer_cast<platform::TextStorage>(
            PLMItemTextStoragesPort::of(m_mainDocument)->mainTextStorageForBinderDocument(retitled))
        : nullptr;
    const qsizetype component = storage ? m_aggregateTextStorage->indexOfComponentContainingTextStorage(storage.get())
                                        : platform::Range::NotFound;
    // The retitled item has no component here: the joined text is not shown, or does not include
    // it. A special root folder in view mode 0 is then redisplayed, whichever item was retitled.
    if (component == platform::Range::NotFound || component < 0) {
        const PLMBinderDocumentPointer current = currentBinderDocument();
        if (m_editorContentType == 4 && editorViewMode() == 0 && current && current->isSpecialRootFolderType())
            reloadAndDisplaySingleDocumentView();
        return;
    }
    const PLMDocumentTextDisplayOptions& options = PLMProjectDisplayPort::of(m_mainDocument)->textDisplayOptions();
    // Titles may be switched off, or shown for folders only, in which case renaming a plain text
    // changes nothing in the joined text.
    if (!options.editPlumeningsShowsTitles || (options.onlyShowsPlumeningsTitlesGroups && !retitled->treatAsFolder()))
        return;
    if (m_aggregateTextStorage->components().at(component).title != retitled->title()) {
        // The selection stays on the same characters when the title before it changes length.
        const QList<platform::Range> before = text->selectedRanges();
        // The old title range and the old length must be read before the title is set, as both
        // change with it. Replacing a 5-character title with one of 12 gives a delta of 7.
        const platform::Range oldTitle = m_aggregateTextStorage->rangeOfTitleForComponentAtIndex(component);
        const qsizetype oldLength = m_aggregateTextStorage->length();
        m_aggregateTextStorage->setTitle_forComponentAtIndex(retitled->title(), component);
        const qsizetype delta = m_aggregateTextStorage->length() - oldLength;
        QList<platform::Range> after;
        for (platform::Range range : before) {
            // Only ranges starting at or after the old title's end move. With a title at 100 to
            // 105 and a delta of 7, a caret at 120 goes to 127, while one at 102 keeps its offset.
            if (!oldTitle.isNotFound() && range.location >= oldTitle.max())
                range.location += delta;
            after.append(range);
        }
        // A shorter title shortens the whole text, so the ranges are fitted to the new length
        // before they are set. If none remain, the view's selection is not set at all.
        after = rangesFittingLength(after, m_aggregateTextStorage->length());
        if (!after.isEmpty())
            text->setSelectedRanges(after, platform::SelectionAffinity::Downstream, false);
    }
    const platform::Range selection = text->selectedRange();
    // The caret stands at the very end and the retitled item's text is empty, so that text has no
    // characters to take a style from and typing gets the default attributes. storage cannot be
    // null here, since a null one gives no component and returns earlier.
    if (selection.length == 0 && selection.location == m_aggregateTextStorage->length() && storage->length() == 0) {
        if (const std::optional<platform::Attributes> typing = defaultTypingAttributesForTextView(*text))
            text->setTypingAttributes(*typing);
        platform::cancelPreviousPerformRequests(this, scrollSelectionAction);
        // The text view is looked up again when the call runs, as the pane may show something else
        // by then or have no text.
        platform::performAfterDelay(this, scrollSelectionAction, QVariant(), 0, [this] {
            if (JXBaseTextView* view = firstTextView(); view && view->textStorage())
                view->scrollRangeToVisible(view->selectedRange());
        });
    }
}

// Handles three cases: some shown items survive, none survive, or only texts inside a shown group
// go. The copyholder is checked and the history saved in all of them.
void PLMDocumentViewController::binderDocumentsWillBeDeleted(const platform::Notification& notification)
{
    using namespace plmpanereactions;
    const PLMBinderDocumentList deleted
        = notification.userInfo.value(PLMBinderDocumentsToBeDeletedKey).value<PLMBinderDocumentList>();
    if (deleted.isEmpty())
        return;
    if (containsItem(deleted, m_inspection.inspectedBinderDocUUID()))
        m_inspection.setInspectedBinderDocUUID(QString());

    PLMBinderDocumentList staying;
    bool anyShownGoes = false;
    for (const PLMBinderDocumentPointer& item : binderDocuments()) {
        if (containsItem(deleted, item->uniqueID()))
            anyShownGoes = true;
        else
            staying.append(item);
    }
    if (anyShownGoes) {
        // The history is pruned before anything new is shown, because the branch for an empty pane
        // reads the current history entry and must not find deleted items there.
        removeBinderDocumentsFromNavigationHistory(deleted);
        const bool wasLocked = m_lockedInPlace;
        m_lockedInPlace = false;
        m_history.setInNavigation(true);
        if (!staying.isEmpty()) {
            setBinderDocuments(staying);
            m_lockedInPlace = wasLocked;
        } else {
            // What the current history entry names, unlocked.
            PLMBinderDocumentList items;
            // Pruning can leave the history empty, so the index is checked first. An entry is read
            // as a list of binder items if it has that key, otherwise as a collection. If neither
            // resolves, the empty list clears the pane.
            if (currentDocHistoryIndex() >= 0 && currentDocHistoryIndex() < navigationHistory().size()) {
                const QVariantMap entry = navigationHistory().at(currentDocHistoryIndex()).toMap();
                if (PLMBinderController* binder = binderController();
                    binder && entry.contains(QStringLiteral("BinderDocUUIDs")))
                    items = binder->binderDocumentsForUniqueIDs(
                        entry.value(QStringLiteral("BinderDocUUIDs")).toStringList());
                else if (const PLMBinderDocumentPointer representation
                    = collectionRepresentationForIdentifier(entry.value(QStringLiteral("CollectionUUID")).toString()))
                    items = {representation};
            }
            setBinderDocuments(items);
            setLockedInPlace(false);
        }
        m_history.setInNavigation(false);
    } else {
        removeBinderDocumentsFromNavigationHistory(deleted);
        // No item the pane was opened on goes, but the joined text of a group may contain one that
        // does. The reload is scheduled, not done at once, because the deletion is still to come.
        if (editorViewMode() == 1 && editPlumeningsIsShowingContentsOfGroups()) {
            bool joined = false;
            for (const PLMBinderDocumentPointer& item : deleted)
                joined = joined || binderDocumentsForPlumeningsUUIDs().contains(item->uniqueID());
            if (joined)
                m_plumenings.scheduleReloadEditPlumeningsAfterGroupSubdocumentsChange();
        }
    }
    if (dockedCopyholder()) {
        // A copyholder whose item can no longer be found is discarded along with one whose item is
        // being deleted.
        const PLMBinderDocumentPointer held = dockedCopyholder()->binderDocument();
        if (!held || containsItem(deleted, held->uniqueID()))
            m_paneCopyholder.discardDockedCopyholder();
    }
    saveNavigationHistory();
}

// Shown items were already replaced before the deletion, so what can still be out of date is the
// header of a shown trash folder, the arrows and a filtered outline or corkboard.
void PLMDocumentViewController::didDeleteBinderDocumentsCompletely(const platform::Notification&)
{
    const PLMBinderDocumentPointer current = currentBinderDocument();
    if (current && current->type() == PLMBinderDocument::TrashFolderType)
        updateHeaderViewWithCurrentDocument();
    m_headerView->updateNavigationArrows();
    reloadOutlinerOrCorkboardIfFiltered();
}

void PLMDocumentViewController::webOrPDFDocumentWasConvertedToText(const platform::Notification& notification)
{
    const auto item = notification.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>();
    // The pane must show exactly this item and nothing else, in view mode 0. Other panes are left
    // as they are.
    if (!item || editorViewMode() != 0 || m_binderDocumentUUIDs != QStringList {item->uniqueID()})
        return;
    // The item is the same before and after its conversion, so the pane is emptied first. The
    // second call then is a real change from nothing to the item, and the display is built for its
    // new type.
    setBinderDocuments({});
    setBinderDocuments({item});
}

void PLMDocumentViewController::updateHeaderIcon(const platform::Notification&)
{
    updateHeaderViewWithCurrentDocument();
}
