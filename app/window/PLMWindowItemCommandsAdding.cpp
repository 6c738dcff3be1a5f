// Adding new items where the user looks: the checks whether anything may be added, the placement next to or
// inside the focused list's selection (binder, corkboard, outliner, joined text, copyholder, inspector,
// collection), the default child templates of groups and the add commands.

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMArbitraryCollectionsTableController.h"
#include "app/binderview/PLMBinderController.h"
#include "app/controls/PLMSearchField.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMCollectionSearchPort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMInspectorPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/window/PLMBinderDocumentFileReading.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMWindowItemCommands.h"
#include "framework/tables/JXOutlineView.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/Sheets.h"
#include "platform/appkit/TableView.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QDebug>
#include <QLineEdit>
#include <QVariantMap>
#include <algorithm>
#include <functional>

namespace plmwindowitemadding {

// User default key. When it is on, a new item goes beside its target even if that target could
// hold it. The Draft and Research folders are exempt, because the placement rule handles them
// before it reads this default.
const QString AlwaysCreateNewItemsAsSiblings = QStringLiteral("PLMAlwaysCreateNewItemsAsSiblings");
// User default key. When it is on, adding an item never ends with the new item opened through the
// openInEditor path; its title goes into editing instead.
const QString AlwaysSetTitleOfNewItems = QStringLiteral("PLMAlwaysSetTitleOfNewItems");

bool boolDefault(const QString& key)
{
    return platform::UserDefaults::standard().boolForKey(key);
}

// The container itself counts as inside. A null on either side gives false, so a view that does
// not exist never counts as holding the focus.
bool isInside(const QWidget* widget, const QWidget* container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

// Null on either side gives false, so a project without a Trash, Draft or hoisted item simply
// never matches in the checks below.
bool isSameOrInside(const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& folder)
{
    return item && folder && (item == folder || item->isDescendantOfNode(folder));
}

// One past the item's position among the identifiers; -1 (the end) when it is not among them.
qsizetype indexAfter(const PLMBinderDocumentPointer& item, const QStringList& uuids)
{
    const qsizetype index = item ? uuids.indexOf(item->uniqueID()) : -1;
    return index < 0 ? -1 : index + 1;
}

QStringList collectionItemUUIDs(const std::shared_ptr<PLMCollection>& collection)
{
    // No collection and a collection without a UUID list both read as empty, which makes
    // indexAfter answer -1, the end.
    return collection && collection->binderDocumentUUIDs() ? *collection->binderDocumentUUIDs() : QStringList();
}

} // namespace plmwindowitemadding

using namespace plmwindowitemadding;

// --- May items be added ----------------------------------------------------------------------------------------

bool PLMWindowItemCommands::canAddFilesAtCurrentSelectionForImport_withTextOnly_checkBinderOnly(
    bool forImport, bool textOnly, bool binderOnly)
{
    // The checks run in order: where the focus is, then Trash, then Draft, then the hoisted item.
    // The early returns of true for a collection or an editor skip everything after them, so a new
    // rule that must hold for those has to be placed above them.
    PLMBinderController* binder = binderController();
    if (!binder || !isWindowLoaded())
        return false;
    QWidget* focus = firstResponder();
    if (isInside(focus, searchResultsTable()))
        return false;
    PLMBinderDocumentList selection;
    if (binderOnly) {
        // A running search refuses. A shown collection accepts at once, without looking at Trash
        // or Draft, although the selection has already been read.
        if (isSearchActive())
            return false;
        selection = binderOrSearchSelection();
        if (isShowingArbitraryCollection())
            return true;
    } else {
        selection = currentSelection();
        // With the focus in the editor, the editor decides alone; the Trash, Draft and hoist
        // checks below are not reached.
        if (currentEditor() && isInside(focus, currentEditor()->view()))
            return currentEditor()->canAddToCurrentContentWithTextOnlyDocuments_checkCorkboardAndOutlinerOnly(
                textOnly, false);
        if (isShowingSearchOrCollection()) {
            // Beside a search or collection, only the focused collection table may take items. New
            // items are accepted right away, while an import goes on to the Trash and Draft
            // checks.
            if (isSearchActive() || !isInside(focus, arbitraryCollectionTable()))
                return false;
            if (!forImport)
                return true;
        }
    }
    const PLMBinderDocumentPointer trash = binder->trashFolder();
    // The Trash selected alone still allows a new item, because placement later treats it as a
    // neighbour and not as a container. An import is refused there, and so is every other
    // selection that contains trashed items.
    if (selection.size() == 1 && trash && selection.first() == trash) {
        if (forImport)
            return false;
    } else if (binder->documentsContainTrashItems(selection)) {
        return false;
    }
    // Items that are not purely text may not be added while anything from the Draft is selected.
    if (!textOnly && binder->documentsContainDraftItems(selection))
        return false;
    const PLMBinderDocumentPointer hoisted = binder->hoistedDocument();
    // The hoisted item only matters when the binder is the place of adding. Note that
    // this->binder() is the outline view, while the local binder is its controller.
    if (!hoisted || (!binderOnly && !isInside(focus, this->binder())))
        return true;
    if (isSameOrInside(hoisted, trash))
        return false;
    if (textOnly)
        return true;
    // What remains is an item that is not purely text; it may go under the hoisted item unless
    // that is the Draft or lies within it.
    return !isSameOrInside(hoisted, binder->draftFolder());
}

// Judges one given parent instead of the selection and the focus. Without a parent or a binder
// there is nothing to object to, so the answer is true.
bool PLMWindowItemCommands::canAddNewFilesWithTextOnly_toParent(bool textOnly, const PLMBinderDocumentPointer& parent)
{
    PLMBinderController* binder = binderController();
    if (!parent || !binder)
        return true;
    // Here the Trash itself is refused as well as its contents, since the parent is where the item
    // would really land.
    if (isSameOrInside(parent, binder->trashFolder()))
        return false;
    return textOnly || !isSameOrInside(parent, binder->draftFolder());
}

// --- Placement -------------------------------------------------------------------------------------------------

bool PLMWindowItemCommands::shouldAddNewBinderDocument_asSiblingOfBinderDocument_isAddingDefaultTemplateType(
    const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& target, bool isAddingDefault) const
{
    // True means beside the target, false means inside it. The order of the tests matters: the
    // fixed folders are settled before the user default and the folder rule get a say. Missing
    // arguments answer true.
    PLMBinderController* binder = binderController();
    if (!item || !target || !binder)
        return true;
    // Nothing new is put inside the Trash. As its neighbour the item gets the Trash's own parent,
    // and if there is none, the placement code falls back to the Draft or Research folder.
    if (target == binder->trashFolder())
        return true;
    if (!item->isTextType() && target == binder->draftFolder())
        return true;
    // These two take items inside even when the siblings default is on, so a new item does not end
    // up next to them at the top level.
    if (target == binder->draftFolder() || target == binder->researchFolder())
        return false;
    // A folder is put beside a selected group, not in it, unless it comes from the group's default
    // template. Example with the siblings default off: a plain new group on a selected folder
    // becomes its sibling, a default template folder becomes its child, and a new text becomes its
    // child too.
    return boolDefault(AlwaysCreateNewItemsAsSiblings) || !target->treatAsFolder()
        || (item->isFolder() && !isAddingDefault);
}

// Works in stages: the focused view decides the targets and whether the item goes beside or inside
// the last one; these become a parent and an index; the item is inserted; then its title is edited
// or it is opened. Branches that add straight to a collection return before the binder insertion.
// Apart from items inside the Trash, the permission checks above are not repeated here, so callers
// run them first where they matter.
void PLMWindowItemCommands::addNewItemAtSelection_decideTextMode_isAddingDefaultSubdocumentType(
    const PLMBinderDocumentPointer& item, bool decideTextMode, bool isAddingDefault)
{
    PLMBinderController* binder = binderController();
    PLMProjectPort* document = mainDocument();
    if (!item || !binder || !document || !isWindowLoaded()) {
        platform::beep();
        return;
    }
    const PLMBinderDocumentList selection = currentSelection();
    PLMBinderDocumentPointer last = selection.isEmpty() ? nullptr : selection.last();
    // Taken before any focus change, search reset or reveal can alter it, because the last step
    // compares against it and restores it.
    const PLMBinderDocumentList binderSelectionBefore = binderSelection();
    PLMDocumentViewController* editor = currentEditor();
    // The item follows the editor's text mode unless a selected card or row supplies its own
    // below. The value is only applied when decideTextMode is set.
    quint64 textMode = editor ? editor->textMode() : 0;
    QWidget* focus = firstResponder();
    bool asSibling = last
        && shouldAddNewBinderDocument_asSiblingOfBinderDocument_isAddingDefaultTemplateType(
            item, last, isAddingDefault);

    PLMBinderDocumentList targets = selection;
    // Set only when the item is added from the joined text of the main editor. Its presence later
    // adjusts the position in the binder and selects the reload instead of opening the item or
    // editing its title.
    std::optional<PLMBinderDocumentList> plumenings;
    bool revealPlumenings = false;
    bool openInEditor = false;
    bool copyholder = false;
    // Set only when the focus is in the editor while a collection is shown. The item is then put
    // into the binder and also into that collection.
    std::optional<qsizetype> collectionIndex;
    bool corkboardFocus = false;

    // Adds the item to a collection at the index, puts its title into editing there and ends the command.
    const auto addToCollection = [&](const std::shared_ptr<PLMCollection>& collection, qsizetype index) {
        // The text mode has to be set here because these paths return before the common step that
        // sets it. Each caller also clears the undo history and returns by itself.
        if (decideTextMode)
            item->setTextMode(textMode);
        if (collectionsController())
            collectionsController()->addNewItem_toArbitraryCollection_atIndex(item, collection, index);
    };

    // Only a view that was made can hold the focus.
    PLMGroupViewController* corkboard = editor ? editor->corkboardControllerIfMade() : nullptr;
    PLMGroupViewController* outliner = editor ? editor->outlinerControllerIfMade() : nullptr;
    // Being made is not enough: the view must also be the one the editor currently shows, mode 2
    // for the corkboard and 3 for the outliner.
    const bool inCorkboard = corkboard && editor->editorViewMode() == 2 && isInside(focus, corkboard->view());
    const bool inOutliner = outliner && editor->editorViewMode() == 3 && isInside(focus, outliner->view());

    if (!focus) {
        targets = selection;
    } else if (inCorkboard || inOutliner) {
        corkboardFocus = inCorkboard;
        // The view's own selection, even when empty: with no card or row selected the item goes to the end of
        // the group shown, whatever the binder has selected.
        targets = editor->selectedItems();
        // The last item and the sibling decision were worked out from the general selection and
        // have to be redone for the view's own one.
        last = targets.isEmpty() ? nullptr : targets.last();
        asSibling = last
            && shouldAddNewBinderDocument_asSiblingOfBinderDocument_isAddingDefaultTemplateType(
                item, last, isAddingDefault);
        QWidget* listView = inCorkboard ? corkboard->view() : outliner->view();
        // The neighbour's text mode replaces the editor's, so the new item matches the card or row
        // it is placed by.
        if (last)
            textMode = last->textMode();
        const PLMBinderDocumentPointer first = editor->firstBinderDocument();
        if (first && first->isRepresentedCollectionType()) {
            if (decideTextMode)
                item->setTextMode(textMode);
            const qsizetype childIndex = last ? first->indexOfChild(last) : -1;
            // The list needs the focus first, because the title editing below works on whatever
            // view is first responder.
            listView->setFocus(Qt::OtherFocusReason);
            if (inCorkboard && corkboard->isFreeform())
                setCorkboardCoordinateForNewDocument_byPlacingCardNextToSelectedDocument_inParent(item, last, first);
            addToCollection(first->representedCollection(), childIndex < 0 ? -1 : childIndex + 1);
            selectAndEditBinderDocumentInFirstResponder(item);
            // Adding to a collection drops the undo history, unlike the binder insertion at the
            // end of this method, which stays a single undo step.
            clearProjectUndoHistory();
            return;
        }
        const unsigned corkboardMode = editor->corkboardMode();
        const unsigned outlinerMode = editor->outlinerMode();
        // These modes offer no single group to add to in this view, so the command beeps and
        // changes nothing. The outliner in mode 1 is refused only while no row is selected.
        if ((inCorkboard && corkboardMode == 2) || (inOutliner && outlinerMode == 2)
            || (inOutliner && !last && outlinerMode == 1)) {
            platform::beep();
            return;
        }
        // In the outliner a selected row keeps the rule's answer, so a new item may go inside it.
        // The corkboard overrides the rule, as a card put inside a selected group would not appear
        // next to it.
        if (last) {
            // A new card always follows the last selected card.
            if (inCorkboard)
                asSibling = true;
        } else {
            const PLMBinderDocumentList groups = editor->corkboardContents();
            // Else the group whose children the view shows.
            const PLMBinderDocumentList shown = editor->binderDocuments();
            // In corkboard mode 1 several groups can be shown, and the last one takes the card:
            // with A, B and C shown it goes to the end of C. Otherwise a single shown item is
            // used, else the current one.
            PLMBinderDocumentPointer group = inCorkboard && corkboardMode == 1 && !groups.isEmpty() ? groups.last()
                : shown.size() == 1                                                                 ? shown.first()
                                    : editor->currentBinderDocument();
            // Without a group the targets stay empty, and placement falls back to the end of the
            // Draft or Research.
            targets = group ? PLMBinderDocumentList {group} : PLMBinderDocumentList();
            asSibling = false;
        }
        listView->setFocus(Qt::OtherFocusReason);
    } else if (editor && isInside(focus, editor->view())) {
        const PLMBinderDocumentPointer quickReference = editor->dockedQuickReferenceBinderDocument();
        // The copyholder is tested before the main editor because it lies inside the same editor
        // view. Its item becomes the target, and the new item is opened in the copyholder, leaving
        // the main editor's content alone.
        if (editor->dockedQuickRefPaneHasFirstResponder() && quickReference) {
            targets = {quickReference};
            asSibling = shouldAddNewBinderDocument_asSiblingOfBinderDocument_isAddingDefaultTemplateType(
                item, quickReference, isAddingDefault);
            copyholder = true;
            openInEditor = true;
        } else {
            const PLMBinderDocumentPointer current = editor->currentBinderDocument();
            if (!current) {
                platform::beep();
                return;
            }
            const PLMBinderDocumentPointer first = editor->firstBinderDocument();
            const bool showsProxy = first && first->isRepresentedCollectionType();
            const unsigned viewMode = editor->editorViewMode();
            if (showsProxy) {
                const std::shared_ptr<PLMCollection> collection = first->representedCollection();
                // A collection shown in the editor takes new items only in view mode 1, and never
                // when it is a saved search, whose contents come from its query.
                if (viewMode != 1 || !collection || collection->isSearchType()) {
                    platform::beep();
                    return;
                }
                // Read before the item is added, so that the reload can insert the item into the
                // list as it stood.
                const PLMBinderDocumentList joined = editor->binderDocumentsAvailableForEditPlumenings();
                addToCollection(collection, indexAfter(current, collectionItemUUIDs(collection)));
                reloadAndDisplayPlumenings_toIncludeNewBinderDocument_currentSelectedDocument_revealInSourceList(
                    joined, item, current, binderOrSearchSelection() == joined);
                clearProjectUndoHistory();
                return;
            }
            if (isShowingArbitraryCollection() && collectionsController()) {
                // Right after the current item when the collection holds it; otherwise at its end (also when
                // only the joined text's items are in it).
                const QStringList uuids = collectionItemUUIDs(collectionsController()->currentCollection());
                const qsizetype shownCount
                    = collectionsController()->arbitraryCollectionController()->arrangedObjects().size();
                const qsizetype index = uuids.indexOf(current->uniqueID());
                // With the current item at position 1 of 4 the new one goes to 2; when it is not
                // in the collection it goes to 4, the end. The binder position is still worked out
                // separately from the targets below.
                collectionIndex = index >= 0 ? index + 1 : shownCount;
            }
            targets = {current};
            asSibling = shouldAddNewBinderDocument_asSiblingOfBinderDocument_isAddingDefaultTemplateType(
                item, current, isAddingDefault);
            // Joined text stays on screen and takes the new item in, so the list and whether it
            // matched the source list are noted before the insertion. In the other view modes the
            // new item replaces what the editor shows.
            if (viewMode == 1) {
                plumenings = editor->binderDocumentsAvailableForEditPlumenings();
                revealPlumenings = binderOrSearchSelection() == *plumenings;
            } else {
                openInEditor = true;
            }
        }
    } else if (inspector() && isInside(focus, inspectorView()) && inspector()->binderDocument()) {
        // The inspected item is the target, even if the binder has something else selected, and
        // the new item opens in the editor.
        const PLMBinderDocumentPointer inspected = inspector()->binderDocument();
        targets = {inspected};
        asSibling = shouldAddNewBinderDocument_asSiblingOfBinderDocument_isAddingDefaultTemplateType(
            item, inspected, isAddingDefault);
        openInEditor = true;
    } else if (isShowingArbitraryCollection() && collectionsController()) {
        // With the focus elsewhere in the window, a shown collection takes the item after the last
        // selected one, or at its end. The table gets the focus so that title editing starts
        // there.
        const std::shared_ptr<PLMCollection> collection = collectionsController()->currentCollection();
        if (arbitraryCollectionTable())
            arbitraryCollectionTable()->setFocus(Qt::OtherFocusReason);
        addToCollection(collection, indexAfter(last, collectionItemUUIDs(collection)));
        selectAndEditBinderDocumentInFirstResponder(item);
        clearProjectUndoHistory();
        return;
    } else {
        // With nothing selected in a hoisted binder, the item goes into the hoisted item; anywhere
        // else it would not be visible.
        if (!last) {
            if (const PLMBinderDocumentPointer hoisted = binder->hoistedDocument()) {
                targets = {hoisted};
                asSibling = false;
            }
        }
        // A search in the field ends, so that the new item shows in the binder.
        if (searchViewField() && !searchViewField()->text().isEmpty()) {
            searchViewField()->setText(QString());
            if (collectionsController())
                collectionsController()->searchResultsController().search(QString());
            selectBinderTabWithIdentifier(PLMBinderTabIdentifier);
        }
        // Gives the outline the focus, since title editing later starts in the first responder.
        if (this->binder())
            this->binder()->setFocus(Qt::OtherFocusReason);
    }

    // Where the item goes.
    PLMBinderDocumentPointer parent;
    qsizetype index = 0;
    // The branches above changed the targets, so the item to place by is read again. From here on,
    // last is the final target, not the end of the original selection.
    last = targets.isEmpty() ? nullptr : targets.last();
    if (!last) {
        index = binder->contents().size();
    } else {
        const PLMBinderDocumentPointer trash = binder->trashFolder();
        // The Trash alone passes, as its sibling answer leads out of it. Anything within the
        // Trash, or the Trash among several targets, is refused.
        if (isSameOrInside(last, trash) && !(targets.size() == 1 && last == trash)) {
            platform::beep();
            return;
        }
        // The Draft holds only texts and folders. Any other type aimed at it is sent to the end of
        // Research instead: with 7 children there, the index is 7.
        if (isSameOrInside(last, binder->draftFolder()) && item->type() != PLMBinderDocument::TextType
            && item->type() != PLMBinderDocument::FolderType) {
            parent = binder->researchFolder();
            index = parent ? parent->childCount() : binder->contents().size();
        } else {
            // Beside: the target's parent and the place after the target, so a target at 2 gives
            // 3. Inside: the target itself and the end of its children, so 5 children give index
            // 5.
            parent = asSibling ? last->binderParent() : last;
            const PLMBinderDocumentList siblings = parent ? parent->binderChildren() : binder->contents();
            index = asSibling ? siblings.indexOf(last) + 1 : siblings.size();
        }
        // Joined text reads in binder order, so an item meant to follow a group's own text must
        // become that group's first child. Example: Chapter and its child Scene are shown and
        // Chapter is current; the item goes to index 0 of Chapter and so reads between the two.
        // Without this it would go after Scene, or after the whole chapter.
        if (plumenings) {
            const PLMBinderDocumentList& joined = *plumenings;
            const qsizetype position = joined.indexOf(last);
            // Past the last entry QList::value gives a null pointer, so the final item has no next
            // one.
            const PLMBinderDocumentPointer next = position >= 0 ? joined.value(position + 1) : nullptr;
            const bool intoEmptyGroupAlone
                = joined.size() == 1 && joined.first() == last && last->isFolder() && last->childCount() == 0;
            const bool intoGroupWithNextChild = last->childCount() > 0 && next && next->isDescendantOfNode(last);
            const bool intoShownEmptyGroup = last->childCount() == 0 && last->isFolder()
                && editor->editPlumeningsIsShowingContentsOfGroups()
                && editor->binderDocumentsContainBinderDocument(last);
            if (intoEmptyGroupAlone || intoGroupWithNextChild || intoShownEmptyGroup) {
                parent = last;
                index = 0;
            }
        }
    }
    if (!parent) {
        // With nothing selected, or beside a top-level item (a root, or an item another program left beside
        // the roots), a new item goes to the end of the Draft, or of Research when the Draft may not hold it:
        // the writer never adds to the top level.
        const bool draftItem
            = item->type() == PLMBinderDocument::TextType || item->type() == PLMBinderDocument::FolderType;
        // A text or folder also goes to Research when there is no Draft. If neither folder exists
        // the parent stays null and the item goes to the end of the top level.
        parent = draftItem && binder->draftFolder() ? binder->draftFolder() : binder->researchFolder();
        index = parent ? parent->childCount() : binder->contents().size();
    }
    // Must come after the parent is final, because the parent stores the coordinates of its
    // children. corkboardFocus implies that the corkboard exists.
    if (corkboardFocus && corkboard->isFreeform())
        setCorkboardCoordinateForNewDocument_byPlacingCardNextToSelectedDocument_inParent(item, last, parent);
    if (decideTextMode)
        item->setTextMode(textMode);
    binder->insertBinderDocument_inParent_atIndex(item, parent, index);
    // The index was taken before the binder insertion, so it is checked again against the list as
    // it is now. Beyond the end, the collection is left alone. The two false arguments leave
    // selecting and editing to the steps below.
    if (collectionIndex && collectionsController()
        && *collectionIndex <= collectionsController()->arbitraryCollectionController()->arrangedObjects().size())
        collectionsController()->insertBinderDocument_inCurrentArbitraryCollectionAtIndex_select_edit(
            item, *collectionIndex, false, false);

    // Afterwards: the title goes into editing, or the item opens.
    if (boolDefault(AlwaysSetTitleOfNewItems))
        openInEditor = false;
    bool putBackBinderSelection = true;
    // Joined text comes first: it is reloaded even when the title default has cleared
    // openInEditor.
    if (plumenings) {
        reloadAndDisplayPlumenings_toIncludeNewBinderDocument_currentSelectedDocument_revealInSourceList(
            *plumenings, item, last, revealPlumenings);
    } else if (openInEditor) {
        if (copyholder)
            editor->openDockedQuickReferenceBinderDocument(item);
        else
            editor->setBinderDocuments({item});
        putBackBinderSelection = false;
    } else if (copyholder) {
        // Reached only when the title default has turned opening off for the copyholder. The item
        // is still shown there, but its title is edited in the binder, provided the outline has a
        // row for it.
        editor->openDockedQuickReferenceBinderDocument(item);
        revealBinderDocumentsInBinder({item});
        const int row = this->binder() ? this->binder()->rowForItem(item) : -1;
        if (row >= 0) {
            this->binder()->setFocus(Qt::OtherFocusReason);
            this->binder()->editColumn(0, row);
        }
    } else {
        selectAndEditBinderDocumentInFirstResponder(item);
    }
    // Revealing or editing the new item can move the binder selection. It is put back only when
    // the user is not working in the binder and it really changed.
    if (putBackBinderSelection && this->binder() && !isInside(firstResponder(), this->binder())
        && binderSelection() != binderSelectionBefore) {
        // The flag marks the selection change as a restoration and must be cleared again right
        // after it; do not add a return in between.
        m_window.setRestoringSavedSelection(true);
        platform::IndexSet rows;
        for (const PLMBinderDocumentPointer& selected : binderSelectionBefore) {
            const int row = this->binder()->rowForItem(selected);
            // Items without a row in the outline are skipped, so the restored selection can be
            // smaller than the saved one.
            if (row >= 0)
                rows.add(row);
        }
        this->binder()->selectRowIndexes(rows);
        m_window.setRestoringSavedSelection(false);
    }
    // The insertion is the undo step: one Undo takes the new item away again.
}

// Brings a newly added item into the joined text, scrolls to it and gives the editor the focus.
// The item must already be in the binder or collection. Both the joined-text branch and the
// collection branch of the add method end here.
void PLMWindowItemCommands::
    reloadAndDisplayPlumenings_toIncludeNewBinderDocument_currentSelectedDocument_revealInSourceList(
        const PLMBinderDocumentList& shown, const PLMBinderDocumentPointer& item,
        const PLMBinderDocumentPointer& current, bool reveal)
{
    PLMDocumentViewController* editor = currentEditor();
    if (!editor || !item)
        return;
    // Only text can be part of joined text, so any other item is shown alone and the joined list
    // is given up.
    if (!item->isTextType()) {
        editor->setBinderDocuments({item});
        return;
    }
    // In mode 2 the editor is handed an explicit list, which has to be rebuilt with the new item.
    // In other modes it reloads by itself, and the list, current item and reveal flag are not
    // used.
    if (editor->editPlumeningsMode() == 2) {
        PLMBinderDocumentList items = shown;
        const qsizetype position = items.indexOf(current);
        // With A, B, C shown and B current, the list becomes A, B, new, C. If the current item is
        // not in it, the new one goes last.
        items.insert(position < 0 ? items.size() : position + 1, item);
        // The lock is lifted only while the contents and view mode change, then returns to its
        // previous value.
        const bool locked = editor->lockedInPlace();
        editor->setLockedInPlace(false);
        editor->setBinderDocuments_waitUntilEditPlumeningsLoaded(items, true);
        // The source list had exactly the joined items selected, so its selection is extended by
        // the new one to stay in step with the editor.
        if (reveal) {
            m_window.setRestoringSavedSelection(true);
            if (isShowingArbitraryCollection() && collectionsController())
                collectionsController()->selectBinderDocuments(items);
            else
                revealBinderDocumentsInBinder(items);
            m_window.setRestoringSavedSelection(false);
        }
        editor->setEditorViewMode(1);
        editor->setLockedInPlace(locked);
    } else {
        editor->reloadTextForEditPlumenings();
    }
    // Comes after the reload, because the item's text has to be part of the joined text before it
    // can be scrolled to.
    editor->scrollEditPlumeningComponentForBinderDocumentToVisible(item);
    editor->makeCurrentViewFirstResponder();
}

void PLMWindowItemCommands::setCorkboardCoordinateForNewDocument_byPlacingCardNextToSelectedDocument_inParent(
    const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& selected,
    const PLMBinderDocumentPointer& parent)
{
    // Works out a freeform position in view points and stores it in the parent in units of card
    // width, so that it scales with the card size. The item need not be a child of the parent yet.
    PLMGroupViewController* corkboard = currentEditor() ? currentEditor()->corkboardController() : nullptr;
    if (!item || !parent || !corkboard)
        return;
    const double cardWidth = corkboard->fixedSizeCardWidth();
    // Card-width units need a width; a corkboard that has none keeps no position.
    if (cardWidth <= 0)
        return;
    // Used when there is no selected card with a stored place: the top left of the visible area,
    // 30 points in from the edges.
    const QRectF visible = corkboard->visibleRect().adjusted(30, 30, -30, -30);
    QPointF point = visible.topLeft();
    const std::optional<QPointF> selectedPlace
        = selected ? parent->storedCorkboardCoordinateForChildBinderDocument(*selected) : std::nullopt;
    if (selectedPlace) {
        // Example with a width of 200 and a stored place of (1.5, 2): the card is at (300, 400).
        // Left to right, x becomes 300 + 220 = 520, stored as 2.6. Right to left, x becomes 300 -
        // 420 = -120, stored as -0.6. The height stays 2.
        point = *selectedPlace * cardWidth;
        if (corkboard->cardsUseRightToLeftDirection())
            point.rx() -= 2 * cardWidth + 20;
        else
            point.rx() += cardWidth + 20;
    }
    parent->setCorkboardCoordinate_forChildBinderDocument(point / cardWidth, *item);
}

// --- Templates -------------------------------------------------------------------------------------------------

PLMBinderDocumentPointer PLMWindowItemCommands::defaultTemplateBinderDocumentForCurrentSelection()
{
    // Finds the group the new item would fall into and takes the nearest default template set on
    // it or above it. Null means that no usable template applies, and the caller then makes a
    // plain text.
    PLMBinderController* binder = binderController();
    PLMProjectPort* document = mainDocument();
    if (!binder || !document || !isWindowLoaded())
        return nullptr;
    PLMBinderDocumentList selection = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(false);
    bool asSiblings = boolDefault(AlwaysCreateNewItemsAsSiblings);
    // Turned off below when the shown group stands in for a missing selection. The item then goes
    // into that group, so neither the leaf test nor the siblings default may move on to its
    // parent.
    bool whole = true;
    PLMDocumentViewController* editor = currentEditor();
    QWidget* focus = firstResponder();
    // Only a view that was made can hold the focus.
    PLMGroupViewController* corkboard = editor ? editor->corkboardControllerIfMade() : nullptr;
    PLMGroupViewController* outliner = editor ? editor->outlinerControllerIfMade() : nullptr;
    const bool inCorkboard = corkboard && isInside(focus, corkboard->view());
    const bool inOutliner = outliner && isInside(focus, outliner->view());
    if ((inCorkboard || inOutliner) && selection.isEmpty()) {
        const PLMBinderDocumentList groups = editor->corkboardContents();
        if (inCorkboard && editor->corkboardMode() == 1 && !groups.isEmpty())
            selection = {groups.last()};
        else if (const PLMBinderDocumentPointer current = editor->currentBinderDocument())
            selection = {current};
        whole = false;
        asSiblings = false;
    }
    PLMBinderDocumentPointer holder = selection.isEmpty() ? nullptr : selection.last();
    if (!holder)
        return nullptr;
    // Steps up to the parent when the new item would go beside the selection. A childless leaf
    // always does so; a leaf with children does so only while documents with children are not
    // treated as groups.
    if ((whole && holder->isLeaf()
            && (holder->childCount() == 0 || !boolDefault(PLMTreatDocumentsWithChildrenAsGroups)))
        || asSiblings)
        holder = holder->binderParent();
    // A collection has no binder parent to ask, so the folder where its new items are kept takes
    // the holder's place.
    if (collectionsController()
        && ((holder && holder->isRepresentedCollectionType()) || isInside(focus, arbitraryCollectionTable()))) {
        const auto collection = holder && holder->isRepresentedCollectionType()
            ? holder->representedCollection()
            : collectionsController()->currentCollection();
        holder = collectionsController()->defaultNewItemFolderForCollection(collection);
    }
    QString uuid;
    // The closest setting wins: if a chapter has no template but the part above it does, the
    // part's is used. A null holder leaves the UUID empty.
    for (PLMBinderDocumentPointer walker = holder; walker && uuid.isEmpty(); walker = walker->binderParent())
        uuid = walker->defaultChildTemplateUUID();
    if (uuid.isEmpty())
        return nullptr;
    const PLMBinderDocumentPointer templateItem = binder->binderDocumentForUniqueID(uuid);
    const PLMBinderDocumentPointer templates = PLMBinderMetadataPort::of(document)->templateBinderDocumentsFolder();
    // The stored UUID can outlive its template. It counts only while the item exists and still
    // lies inside the templates folder.
    if (!templateItem || !templates || !templateItem->isDescendantOfNode(templates))
        return nullptr;
    // One item among the descendants that is not text makes the whole template count as not text
    // only, which bars it from the Draft.
    const bool textOnly = templateItem->isTextType() && !templateItem->hasNonTextDescendants();
    if (!canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(textOnly, false))
        return nullptr;
    return templateItem;
}

PLMBinderDocumentPointer PLMWindowItemCommands::defaultItemForAddingIsTemplate(bool* isTemplate)
{
    // Cleared first, so that the caller reads a correct value on every return; the pointer itself
    // may be null.
    if (isTemplate)
        *isTemplate = false;
    PLMBinderController* binder = binderController();
    if (!binder)
        return nullptr;
    if (const PLMBinderDocumentPointer templateItem = defaultTemplateBinderDocumentForCurrentSelection()) {
        // The template itself must never be inserted, only a fresh copy with its children, without
        // snapshots and with new file dates. If no copy results, the method falls through to a
        // plain text.
        const PLMBinderDocumentList copies
            = uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
                {templateItem}, true, false, true);
        if (!copies.isEmpty()) {
            if (isTemplate)
                *isTemplate = true;
            return copies.first();
        }
    }
    return binder->preparedNewTextDocument();
}

PLMBinderDocumentPointer PLMWindowItemCommands::copiedTemplateBinderDocumentFromTemplateBinderDocument(
    const PLMBinderDocumentPointer& templateItem)
{
    if (!templateItem) {
        platform::beep();
        qWarning("*** Error in -addNewItemFromTemplate: binder document to copy was nil.");
        return nullptr;
    }
    // An explicitly chosen template that may not be added here beeps and gives null; there is no
    // fallback to a plain text as in the default command.
    const bool textOnly = templateItem->isTextType() && !templateItem->hasNonTextDescendants();
    if (!canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(textOnly, false)) {
        platform::beep();
        return nullptr;
    }
    const PLMBinderDocumentList copies = uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
        {templateItem}, true, false, true);
    if (copies.isEmpty()) {
        platform::beep();
        qWarning("*** Error in -addNewItemFromTemplate: document copy was unsuccessful.");
        return nullptr;
    }
    return copies.first();
}

PLMBinderDocumentPointer PLMWindowItemCommands::binderDocumentFromFile_error(
    const QString& path, platform::Error* error)
{
    // A reader that has been set takes precedence. The qualified call below names the port's own
    // implementation, so no override of it is used.
    if (m_fileReader)
        return m_fileReader->binderDocumentFromFile_error(path, error);
    return m_panes.PLMEditorPaneWindowPort::binderDocumentFromFile_error(path, error);
}

PLMBinderDocumentPointer PLMWindowItemCommands::externalTemplateBinderDocumentFromExternalTemplateFile_error(
    const QString& path, platform::Error* error)
{
    // Reports by beep and leaves the error untouched, which is why the caller presents an error
    // only for a path that is not empty.
    if (path.isEmpty()) {
        platform::beep();
        qWarning("*** Error in -addNewItemFromExternalTemplate: binder document to copy was nil.");
        return nullptr;
    }
    return binderDocumentFromFile_error(path, error);
}

bool PLMWindowItemCommands::canChangeDefaultChildTemplateForCurrentSelectionWithNewTemplateUUID(const QString& uuid)
{
    PLMBinderController* binder = binderController();
    const PLMBinderDocumentList selection = currentSelection();
    if (!binder || selection.isEmpty() || binder->documentsContainTrashItems(selection))
        return false;
    // Within the Draft a template that is not text could not be added later, so it is refused as a
    // default. An empty UUID removes the setting and needs no such check.
    if (!uuid.isEmpty() && binder->documentsContainDraftItems(selection)) {
        const PLMBinderDocumentPointer templateItem = binder->binderDocumentForUniqueID(uuid);
        if (templateItem && !templateItem->isTextType())
            return false;
    }
    // One childless leaf in the selection is enough to refuse, since it has no children a template
    // could apply to.
    return std::none_of(selection.cbegin(), selection.cend(),
        [](const PLMBinderDocumentPointer& item) { return item->isLeaf() && item->childCount() == 0; });
}

void PLMWindowItemCommands::changeDefaultChildTemplateForGroup(QObject* sender)
{
    const PLMBinderDocumentList selection = currentSelection();
    PLMProjectPort* document = mainDocument();
    if (selection.isEmpty() || !document) {
        platform::beep();
        return;
    }
    const QString uuid = PLMProjectMenusPort::binderDocumentUniqueIDForSender(sender);
    // Items that are neither folders nor have children are passed over, so a mixed selection
    // changes only its groups.
    for (const PLMBinderDocumentPointer& item : selection) {
        if (item->isFolder() || item->childCount() > 0)
            item->setDefaultChildTemplateUUID(uuid);
    }
    PLMProjectDocumentPort::of(document)->platformDocument().updateChangeCount(platform::DocumentChangeType::Done);
}

// --- The add commands ------------------------------------------------------------------------------------------

void PLMWindowItemCommands::addNewTextItemWithLabel(const std::optional<qint64>& label)
{
    PLMBinderController* binder = binderController();
    if (!binder)
        return;
    const PLMBinderDocumentPointer item = binder->preparedNewTextDocument();
    if (label)
        item->setLabel(*label);
    // A plain text takes over the text mode of its surroundings, hence the first flag; the second
    // keeps the ordinary placement rule.
    addNewItemAtSelection_decideTextMode_isAddingDefaultSubdocumentType(item, true, false);
}

void PLMWindowItemCommands::addNewGroupItemWithLabel(const std::optional<qint64>& label)
{
    PLMBinderController* binder = binderController();
    if (!binder)
        return;
    const PLMBinderDocumentPointer item = binder->preparedNewGroupDocument();
    if (label)
        item->setLabel(*label);
    // A group keeps the text mode it was prepared with and, not being a default template, goes
    // beside a selected group.
    addNewItemAtSelection_decideTextMode_isAddingDefaultSubdocumentType(item, false, false);
}

void PLMWindowItemCommands::addNewDefaultItemWithLabel(const std::optional<qint64>& label)
{
    bool isTemplate = false;
    const PLMBinderDocumentPointer item = defaultItemForAddingIsTemplate(&isTemplate);
    if (!item)
        return;
    if (label)
        item->setLabel(*label);
    // The two flags are opposites: a template copy keeps its own text mode and may go inside the
    // selected group even as a folder, while a plain text adopts the mode around it.
    addNewItemAtSelection_decideTextMode_isAddingDefaultSubdocumentType(item, !isTemplate, isTemplate);
}

void PLMWindowItemCommands::addNewItemFromTemplate(QObject* sender)
{
    PLMProjectPort* document = mainDocument();
    addNewItemFromTemplateBinderDocument(
        document ? PLMProjectMenusPort::of(document)->binderDocumentForSender(sender) : nullptr);
}

void PLMWindowItemCommands::addNewItemFromTemplateBinderDocument_label(
    const PLMBinderDocumentPointer& templateItem, const std::optional<qint64>& label)
{
    const PLMBinderDocumentPointer item = copiedTemplateBinderDocumentFromTemplateBinderDocument(templateItem);
    // The copying method has already beeped for each of its failures, so nothing more is reported
    // here.
    if (!item)
        return;
    if (label)
        item->setLabel(*label);
    addNewItemAtSelection(item);
}

void PLMWindowItemCommands::addNewItemFromExternalTemplate(QObject* sender)
{
    const QVariantMap represented = platform::senderRepresentedObject(sender).toMap();
    addNewItemFromExternalTemplateFile(represented.value(QStringLiteral("File")).toString());
}

void PLMWindowItemCommands::addNewItemFromExternalTemplateFile_label(
    const QString& path, const std::optional<qint64>& label)
{
    platform::Error error;
    const PLMBinderDocumentPointer item = externalTemplateBinderDocumentFromExternalTemplateFile_error(path, &error);
    if (!item) {
        // An empty path has already been answered with a beep. A file that could not be read is
        // explained in the document's error message.
        if (!path.isEmpty())
            if (PLMProjectPort* document = mainDocument())
                PLMProjectDocumentPort::of(document)->platformDocument().presentError(error);
        return;
    }
    if (label)
        item->setLabel(*label);
    addNewItemAtSelection(item);
}

void PLMWindowItemCommands::addNewItemOfKind_sender_label(
    PLMNewItemKind kind, QObject* sender, const std::optional<qint64>& label)
{
    // The sender matters only for the two template kinds, which read the chosen template from it;
    // the label is passed on for every kind.
    switch (kind) {
    case PLMNewItemKind::Text:
        addNewTextItemWithLabel(label);
        return;
    case PLMNewItemKind::Group:
        addNewGroupItemWithLabel(label);
        return;
    case PLMNewItemKind::Default:
        addNewDefaultItemWithLabel(label);
        return;
    case PLMNewItemKind::Template: {
        PLMProjectPort* document = mainDocument();
        addNewItemFromTemplateBinderDocument_label(
            document ? PLMProjectMenusPort::of(document)->binderDocumentForSender(sender) : nullptr, label);
        return;
    }
    case PLMNewItemKind::OutsideTemplate:
        // A sender without a "File" entry gives an empty path, which ends in a beep without an
        // error message.
        addNewItemFromExternalTemplateFile_label(
            platform::senderRepresentedObject(sender).toMap().value(QStringLiteral("File")).toString(), label);
        return;
    }
}

void PLMWindowItemCommands::setBinderDocumentFileReader(std::shared_ptr<PLMBinderDocumentFileReading> reader)
{
    // Shares ownership of the reader. Passing null brings back reading through the window port.
    m_fileReader = std::move(reader);
}
