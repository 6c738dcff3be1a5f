// What collections contain: members of arbitrary collections, new items and new collections, reordering,
// converting saved searches, and the items through which the editors show a collection.

#include "app/binder/PLMBinderIdentifiers.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMArbitraryCollectionsTableController.h"
#include "app/binderview/PLMBinderController.h"
#include "app/window/PLMCollectionsController.h"

#include "app/ports/PLMCollectionSearchPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/ports/PLMWindowPort.h"
#include "framework/foundation/JXRandom.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>

namespace plmcollectionmembers {

// The keys of the editors' collection items in the project's UI state (read back by the controller).
const QString RepresentedMainIDKey = QStringLiteral("MainID");
// Written together with the main editor's key in storeRepresentedCollections. Renaming either one
// would leave identifiers that are already saved under a key nobody reads.
const QString RepresentedSupportingIDKey = QStringLiteral("SupportingID");

// A null collection counts as not arbitrary, so callers can pass currentCollection() straight in
// and need no null test before they dereference it.
bool isArbitrary(const std::shared_ptr<PLMCollection>& collection)
{
    return collection && collection->collectionType() == PLMCollection::ArbitraryType;
}

bool membershipOptionKeyHeld()
{
    // Looks at the event being handled, not at the keyboard itself, so it is meaningful only while
    // the command's own event is current. Without an application the answer is false.
    const platform::Application* application = platform::Application::instance();
    return application && (application->currentEvent().modifierFlags & platform::ModifierFlag::Option);
}

} // namespace plmcollectionmembers

using namespace plmcollectionmembers;

// --- Resolving -----------------------------------------------------------------------------------------------------

PLMBinderDocumentList PLMCollectionsController::binderDocumentsInCollection(const CollectionPointer& collection)
{
    // The binder's own tab resolves to an empty list, not to the whole project, so callers must
    // not read empty as "everything".
    if (!collection || collection->collectionType() == PLMCollection::BinderType)
        return {};
    // Search collections are resolved through the search results controller; only the remaining
    // type goes by its stored list of members.
    if (collection->isSearchType())
        return m_searchResultsController->binderDocumentsFromCollectionSearch(collection);
    return m_arbitraryCollectionController->arbitraryContentsForCollection_withTrimming(collection, true);
}

bool PLMCollectionsController::collection_containsBinderDocuments(
    const CollectionPointer& collection, const PLMBinderDocumentList& items) const
{
    // This asks the stored identifiers and runs no search, unlike
    // collectionsContainingAnyOfBinderDocuments. For a collection that exists, an empty list of
    // items gives true, since no item fails the test.
    if (!collection)
        return false;
    const QStringList members = collection->binderDocumentUUIDs().value_or(QStringList());
    return std::all_of(items.cbegin(), items.cend(),
        [&members](const PLMBinderDocumentPointer& item) { return members.contains(item->uniqueID()); });
}

PLMCollectionsController::CollectionList PLMCollectionsController::collectionsContainingAnyOfBinderDocuments(
    const PLMBinderDocumentList& items)
{
    CollectionList found;
    // Goes by resolved contents, so a saved search counts when its results include one of the
    // items. Every collection but the binder's is resolved on each call, which makes this much
    // dearer than the identifier test above. An empty list of items finds nothing.
    for (const CollectionPointer& collection : std::as_const(m_collections)) {
        if (collection->collectionType() == PLMCollection::BinderType)
            continue;
        const PLMBinderDocumentList members = binderDocumentsInCollection(collection);
        if (std::any_of(items.cbegin(), items.cend(),
                [&members](const PLMBinderDocumentPointer& item) { return members.contains(item); }))
            found.append(collection);
    }
    return found;
}

// --- Editing members -----------------------------------------------------------------------------------------------

void PLMCollectionsController::insertBinderDocument_inCurrentArbitraryCollectionAtIndex_select_edit(
    const PLMBinderDocumentPointer& item, qsizetype index, bool select, bool edit)
{
    // The table controller works on the collection it is showing, so the current one must be
    // arbitrary before the item is passed on.
    if (!isArbitrary(currentCollection())) {
        platform::beep();
        return;
    }
    m_arbitraryCollectionController->insertBinderDocument_atIndex_select_edit(item, index, select, edit);
}

void PLMCollectionsController::insertBinderDocument_inArbitraryCollection_atIndex(
    const PLMBinderDocumentPointer& item, const CollectionPointer& collection, qsizetype index)
{
    // A null item is dropped without a beep, which keeps null pointers out of the list method,
    // where each item is dereferenced.
    if (item)
        insertBinderDocuments_inArbitraryCollection_atIndex({item}, collection, index);
}

void PLMCollectionsController::insertBinderDocuments_inArbitraryCollection_atIndex(
    const PLMBinderDocumentList& items, const CollectionPointer& collection, qsizetype index)
{
    if (!isArbitrary(collection)) {
        platform::beep();
        return;
    }
    // The selected collection is edited through its table controller, so that the visible rows and
    // the stored list stay in step. Editing the identifiers directly, as below, is only for a
    // collection that is not on show.
    if (isSelected(collection)) {
        if (items.size() == 1)
            m_arbitraryCollectionController->insertBinderDocument_atIndex_select_edit(
                items.first(), index, false, false);
        else
            m_arbitraryCollectionController->insertBinderDocuments_atIndex(items, index);
        return;
    }
    QStringList* members = collection->mutableBinderDocumentUUIDs();
    // A collection that has never been given members has no list to edit. Storing an empty one
    // creates it, and the pointer has to be fetched again afterwards.
    if (!members) {
        collection->setBinderDocumentUUIDs(QStringList());
        members = collection->mutableBinderDocumentUUIDs();
    }
    // An index outside the list means "at the end": with four members, both -1 and 9 become 4,
    // while 4 itself is already the end.
    const qsizetype at = index < 0 || index > members->size() ? members->size() : index;
    // Inserting backwards at one fixed position keeps the given order. For a and b at 1 in [x, y],
    // b goes in first for [x, b, y], then a for [x, a, b, y]. Duplicates are not filtered here;
    // addBinderDocuments_toArbitraryCollection does that.
    for (auto it = items.crbegin(); it != items.crend(); ++it)
        members->insert(at, (*it)->uniqueID());
    updateAllBinderDocumentRepresentations();
    markChanged();
}

void PLMCollectionsController::addBinderDocuments_toArbitraryCollection(
    const PLMBinderDocumentList& items, const CollectionPointer& collection)
{
    if (!isArbitrary(collection)) {
        platform::beep();
        return;
    }
    PLMBinderDocumentList added;
    const QStringList members = collection->binderDocumentUUIDs().value_or(QStringList());
    for (const PLMBinderDocumentPointer& item : items) {
        // Skips items that are members already as well as repeats within the request: adding [a,
        // b, b] to a collection that holds a leaves just b to insert.
        if (!members.contains(item->uniqueID()) && !added.contains(item))
            added.append(item);
    }
    // When nothing is new the collection is left alone and the project is not marked as changed.
    // The -1 appends.
    if (!added.isEmpty())
        insertBinderDocuments_inArbitraryCollection_atIndex(added, collection, -1);
}

void PLMCollectionsController::removeBinderDocuments_fromArbitraryCollection(
    const PLMBinderDocumentList& items, const CollectionPointer& collection)
{
    if (!isArbitrary(collection)) {
        platform::beep();
        return;
    }
    // As with insertion, the selected collection goes through its table controller and returns
    // early; the refresh and the change mark below belong to the direct edit.
    if (isSelected(collection)) {
        m_arbitraryCollectionController->removeBinderDocuments(items);
        return;
    }
    // Each matching identifier goes, not just the first, so a member listed twice disappears
    // entirely. A collection without a list has nothing to remove.
    if (QStringList* members = collection->mutableBinderDocumentUUIDs())
        for (const PLMBinderDocumentPointer& item : items)
            members->removeAll(item->uniqueID());
    updateAllBinderDocumentRepresentations();
    markChanged();
}

void PLMCollectionsController::moveBinderDocuments_inArbitraryCollection_toIndex(
    const PLMBinderDocumentList& items, const CollectionPointer& collection, qsizetype index)
{
    if (!isArbitrary(collection)) {
        platform::beep();
        return;
    }
    // A copy taken before anything is removed: index refers to the order before the move, and so
    // must the positions looked up below.
    const QStringList members = collection->binderDocumentUUIDs().value_or(QStringList());
    // Anything outside the current members, including an index equal to their number, turns into
    // -1, which appends and needs no correction.
    qsizetype target = index >= 0 && index < members.size() ? index : -1;
    if (target != -1) {
        // Each moved item before the target leaves a gap the target closes.
        for (const PLMBinderDocumentPointer& item : items) {
            if (target <= 0)
                break;
            const qsizetype at = members.indexOf(item->uniqueID());
            // Positions are compared with the original index, not with the shrinking target.
            // Moving a and b to 3 in [a, b, c, d] takes the target from 3 to 1; removal leaves [c,
            // d], and inserting at 1 gives [c, a, b, d], still just before d.
            if (at >= 0 && at < index)
                --target;
        }
    }
    if (isSelected(collection)) {
        // Removal has to come first. It works by document, so done after the insertion it would
        // take out the newly placed entries too.
        m_arbitraryCollectionController->removeBinderDocuments(items);
        m_arbitraryCollectionController->insertBinderDocuments_atIndex(items, target);
    } else {
        removeBinderDocuments_fromArbitraryCollection(items, collection);
        insertBinderDocuments_inArbitraryCollection_atIndex(items, collection, target);
        updateAllBinderDocumentRepresentations();
    }
    markChanged();
}

bool PLMCollectionsController::setBinderDocuments_forArbitraryCollection_select(
    const PLMBinderDocumentList& items, const CollectionPointer& collection, bool select)
{
    // Returns false without a beep, unlike the editing methods above, so the caller learns of the
    // refusal from the result.
    if (!isArbitrary(collection))
        return false;
    // Replaces the whole list; former members that are not among the items drop out.
    collection->setBinderDocumentUUIDs(PLMBinderController::uniqueIDsForBinderDocuments(items));
    markChanged();
    if (isSelected(collection)) {
        // The collection is the same object as before, with a new list inside. Detaching it and
        // setting it again makes the table controller take up that list.
        m_arbitraryCollectionController->setCollection(nullptr);
        m_arbitraryCollectionController->setCollection(collection);
    } else if (select) {
        goToCollection(collection);
    }
    updateAllBinderDocumentRepresentations();
    return true;
}

bool PLMCollectionsController::
    setBinderDocuments_forArbitraryCollectionWithTitle_creatingIfNecessary_defaultColor_select(
        const PLMBinderDocumentList& items, const QString& title, bool create, const QColor& color, bool select)
{
    CollectionPointer collection;
    for (const CollectionPointer& candidate : std::as_const(m_collections)) {
        // Titles are compared without regard to case, and the first match ends the search: "Notes"
        // finds "NOTES".
        if (candidate->title().toLower() == title.toLower()) {
            collection = candidate;
            break;
        }
    }
    // No match and a match of another type are handled alike: false if nothing may be created,
    // otherwise a new collection under the same title.
    if (!isArbitrary(collection)) {
        if (!create)
            return false;
        collection = PLMCollection::initRegularCollection();
        collection->setTitle(title);
        // An invalid colour means the caller has no preference, and the next colour for arbitrary
        // collections is used.
        collection->setColor(color.isValid() ? color : nextArbitraryCollectionColor());
        // The collection joins the list before the tabs are reloaded, so it has a tab by the time
        // the call at the end may go to it.
        m_collections.append(collection);
        listDidChange();
        reloadTabs();
        markChanged();
        postCollectionsDidChange();
    }
    return setBinderDocuments_forArbitraryCollection_select(items, collection, select);
}

bool PLMCollectionsController::
    setBinderDocumentsWithUUIDs_forArbitraryCollectionWithTitle_creatingIfNecessary_defaultColor_select(
        const QStringList& uuids, const QString& title, bool create, const QColor& color, bool select)
{
    PLMProjectPort* document = mainDocument();
    // An empty list of identifiers is refused here, so this route cannot be used to empty a
    // collection.
    if (uuids.isEmpty() || !document)
        return false;
    PLMBinderDocumentList items;
    // Walks the project's documents rather than the identifiers, so members end up in the order of
    // allBinderDocuments, whatever order the caller gave. Identifiers that match no document are
    // dropped.
    for (const PLMBinderDocumentPointer& item : PLMProjectItemsPort::of(document)->allBinderDocuments())
        if (uuids.contains(item->uniqueID()))
            items.append(item);
    return setBinderDocuments_forArbitraryCollectionWithTitle_creatingIfNecessary_defaultColor_select(
        items, title, create, color, select);
}

void PLMCollectionsController::removeSelectedDocumentsFromCollection()
{
    if (!isArbitrary(currentCollection())) {
        platform::beep();
        return;
    }
    // What gets removed is the table controller's own selection, which is why the collection on
    // show must be arbitrary.
    m_arbitraryCollectionController->remove();
}

// --- New items -------------------------------------------------------------------------------------------------------

PLMBinderDocumentPointer PLMCollectionsController::defaultNewItemFolderForCollection(
    const CollectionPointer& collection) const
{
    PLMProjectPort* document = mainDocument();
    if (!collection || !document)
        return nullptr;
    // The folder is recognised by its title alone, built from the collection's: "Research" looks
    // for "Research (Unsorted)" in English. After either one is renamed the folder is no longer
    // found, and the next new item gets a fresh one.
    const QString title = collection->title() + platform::localized(" (Unsorted)");
    for (const PLMBinderDocumentPointer& item :
        PLMProjectItemsPort::of(document)->allBinderDocumentsExcludingDraftAndTrashedItems()) {
        // Only a folder with exactly this title counts. Trashed items are not in the list being
        // searched, so a folder in the Trash is not reused.
        if (item->type() == PLMBinderDocument::FolderType && item->title() == title)
            return item;
    }
    return nullptr;
}

void PLMCollectionsController::addNewItem_toArbitraryCollection_atIndex(
    const PLMBinderDocumentPointer& item, const CollectionPointer& collection, qsizetype index)
{
    if (item)
        addNewItems_toArbitraryCollection_atIndex({item}, collection, index);
}

void PLMCollectionsController::addNewItems_toArbitraryCollection_atIndex(
    const PLMBinderDocumentList& items, const CollectionPointer& collection, qsizetype index)
{
    PLMBinderController* binder = binderController();
    PLMProjectPort* document = mainDocument();
    // Everything is checked before the binder is touched, so a refusal leaves no empty folder
    // behind.
    if (items.isEmpty() || !binder || !document || !isArbitrary(collection))
        return;
    PLMBinderDocumentPointer folder = defaultNewItemFolderForCollection(collection);
    if (!folder) {
        folder = binder->preparedNewGroupDocumentWithTitle(collection->title() + platform::localized(" (Unsorted)"));
        folder->setIconFilename(QStringLiteral("Book (Brown).png"));
        const QString synopsis
            = platform::localized("Contains new documents that were added to the '%1' collection but "
                                  "which have not yet been arranged in the binder.")
                  .arg(collection->title());
        folder->setSynopsisString(synopsis);
        // The search index and the synopsis text file each receive the synopsis through a call of
        // their own, made before the folder enters the binder.
        PLMProjectSearchStringsPort::of(document)
            ->setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
                folder, QString(), synopsis, QString(), QString());
        PLMProjectSavingPort::of(document)->saveSynopsisAsTextFileIfNecessaryForBinderDocument(folder);
        // Inserting at the Trash's own index pushes the Trash down by one, so the folder lands
        // directly above it: with the Trash at 5, the folder takes 5 and the Trash moves to 6.
        const qsizetype trashIndex = binder->contents().indexOf(binder->trashFolder());
        binder->insertBinderDocument_inParent_atIndex(folder, nullptr, trashIndex);
    }
    // The items enter the binder before they join the collection. Collections store only
    // identifiers, and the refresh that follows the insertion resolves them to documents.
    if (items.size() == 1)
        binder->insertBinderDocument_inParent_atIndex(items.first(), folder, -1);
    else
        binder->insertBinderDocuments_inParent_atIndex(items, folder, -1);
    insertBinderDocuments_inArbitraryCollection_atIndex(items, collection, index);
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The explanation is given once: the default is set right after the alert, and later calls
    // skip it.
    if (!defaults.boolForKey(PLMSuppressAddNewItemToCollectionWarning)) {
        JXRunAlertPanel(platform::localized("A folder to store new items added to this collection has been created in "
                                            "the binder."),
            platform::localized(
                "Collections show an arbitrary collection of documents that can exist anywhere in the binder. When you "
                "create a new item in a collection, it does not yet have a designated place in the project structure. "
                "A folder for new items added to each collection is therefore created above the Trash folder in the "
                "binder to store these new items until you find a better place for them."),
            QString(), QString(), QString(), QString());
        defaults.setObject(PLMSuppressAddNewItemToCollectionWarning, true);
    }
}

// --- New collections -----------------------------------------------------------------------------------------------

void PLMCollectionsController::insertNewCollection()
{
    if (!m_mainWindowController)
        return;
    PLMBinderDocumentList items = m_mainWindowController->currentSelection();
    // With Option held, the new collection takes the descendants of the selected items along with
    // the items themselves.
    if (membershipOptionKeyHeld())
        items = PLMBinderController::binderDocumentsWithAllDescendants(items);
    addBinderDocumentsToNewArbitraryCollection_revealNewCollection(items, true);
}

void PLMCollectionsController::addBinderDocumentsToNewArbitraryCollection_revealNewCollection(
    const PLMBinderDocumentList& items, bool reveal)
{
    // Title editing ends before any index is read, since the insertion below shifts the tabs that
    // follow it.
    endTabTitleEditing();
    const int selected = selectedCollectionIndex();
    qsizetype index = m_collections.size();
    // With the binder's tab selected and the recent search right behind it, the new tab goes after
    // both, at 2, so the pair stays together. Otherwise it follows the selected tab, so 3 gives 4,
    // and with nothing selected it goes to the end.
    if (selected == 0 && m_collections.size() >= 2 && m_collections.at(0)->collectionType() == PLMCollection::BinderType
        && m_collections.at(1)->collectionType() == PLMCollection::RecentSearchType)
        index = 2;
    else if (selected >= 0)
        index = std::min<qsizetype>(selected + 1, m_collections.size());

    PLMBinderDocumentList members;
    for (const PLMBinderDocumentPointer& item : items)
        if (!item->isSpecialRootFolderType())
            members.append(item);
    const CollectionPointer collection = PLMCollection::initRegularCollection();
    collection->setBinderDocumentUUIDs(PLMBinderController::uniqueIDsForBinderDocuments(members));
    collection->setColor(nextArbitraryCollectionColor());
    m_collections.insert(index, collection);
    // The order matters: index names the new tab only once the tabs have been reloaded, and only
    // then can it be selected and its title opened for editing.
    listDidChange();
    reloadTabs();
    selectTab(int(index));
    if (reveal && m_tabList)
        m_tabList->editTabTitleAtIndex_select(int(index), true);
    markChanged();
    postCollectionsDidChange();
}

// --- Reordering and converting ---------------------------------------------------------------------------------------

bool PLMCollectionsController::confirmReordering(bool shuffling) const
{
    const qint64 answer = shuffling
        ? JXRunAlertPanel(platform::localized("Shuffle Collection?"),
            platform::localized("Shuffling the documents of a collection cannot be undone. Continue?"),
            platform::localized("OK"), platform::localized("Cancel"), QString(), PLMSuppressShuffleCollectionWarning)
        : JXRunAlertPanel(platform::localized("Sort Collection?"),
            platform::localized("Sorting the documents of a collection cannot be undone. Continue?"),
            platform::localized("OK"), platform::localized("Cancel"), QString(), PLMSuppressSortChollectionWarning);
    // Every other answer counts as a refusal, and the callers return before they have changed
    // anything.
    return answer == 1000;
}

void PLMCollectionsController::reorderCollectionMembers(
    const CollectionPointer& collection, const PLMBinderDocumentList& ordered)
{
    // The ordered list replaces the members outright, so callers must pass each document they want
    // to keep; one left out is lost from the collection.
    collection->setBinderDocumentUUIDs(PLMBinderController::uniqueIDsForBinderDocuments(ordered));
    if (isSelected(collection)) {
        // Detaching the collection disturbs the table's selection. The window ignores selection
        // changes until the old selection is back, and the flag must be cleared again afterwards.
        if (m_mainWindowController)
            m_mainWindowController->setIgnoreSelectionChanges(true);
        // Read before the collection is detached, and kept as documents rather than rows, so the
        // same documents are selected again wherever the new order puts them.
        const PLMBinderDocumentList selected = m_arbitraryCollectionController->selectedObjects();
        m_arbitraryCollectionController->setCollection(nullptr);
        m_arbitraryCollectionController->setCollection(collection);
        m_arbitraryCollectionController->setSelectedObjects(selected);
        if (m_mainWindowController)
            m_mainWindowController->setIgnoreSelectionChanges(false);
    }
    updateAllBinderDocumentRepresentations();
    markChanged();
    postCollectionsDidChange();
}

void PLMCollectionsController::sortCollection_ascending(const CollectionPointer& collection, bool ascending)
{
    if (!isArbitrary(collection)) {
        platform::beep();
        return;
    }
    if (!confirmReordering(false))
        return;
    PLMBinderDocumentList items = binderDocumentsInCollection(collection);
    // Documents that compare as equal keep their present order. Descending order uses a comparison
    // of its own instead of turning the sorted list round, which would also reverse those ties.
    std::stable_sort(items.begin(), items.end(), [ascending](const auto& a, const auto& b) {
        return ascending ? a->localizedStandardCompare(*b) < 0 : a->reverseLocalizedStandardCompare(*b) < 0;
    });
    reorderCollectionMembers(collection, items);
}

void PLMCollectionsController::sortCurrentCollectionAscending(bool ascending)
{
    sortCollection_ascending(currentCollection(), ascending);
}

void PLMCollectionsController::sortCollectionIntoBinderOrder(const CollectionPointer& collection)
{
    PLMProjectPort* document = mainDocument();
    if (!isArbitrary(collection) || !document) {
        platform::beep();
        return;
    }
    if (!confirmReordering(false))
        return;
    // Members are resolved once, before the walk, and not again for each document of the project.
    const PLMBinderDocumentList members = binderDocumentsInCollection(collection);
    PLMBinderDocumentList ordered;
    // Nothing is compared here: going through the project's documents in their own order and
    // keeping the members yields that order. A member missing from the project's list would drop
    // out.
    for (const PLMBinderDocumentPointer& item : PLMProjectItemsPort::of(document)->allBinderDocuments())
        if (members.contains(item))
            ordered.append(item);
    reorderCollectionMembers(collection, ordered);
}

void PLMCollectionsController::sortCurrentCollectionIntoBinderOrder()
{
    sortCollectionIntoBinderOrder(currentCollection());
}

void PLMCollectionsController::shuffleCollection(const CollectionPointer& collection)
{
    if (!isArbitrary(collection)) {
        platform::beep();
        return;
    }
    if (!confirmReordering(true))
        return;
    PLMBinderDocumentList remaining = binderDocumentsInCollection(collection);
    PLMBinderDocumentList shuffled;
    // Each draw takes its document out of the remaining ones, so none is repeated or lost. The
    // upper bound shrinks along with the list: 2 with three left, 0 for the last.
    while (!remaining.isEmpty())
        shuffled.append(remaining.takeAt(JXRandomInteger(0, remaining.size() - 1)));
    reorderCollectionMembers(collection, shuffled);
}

void PLMCollectionsController::shuffleCurrentCollection()
{
    shuffleCollection(currentCollection());
}

void PLMCollectionsController::convertSearchCollectionToStandardCollection()
{
    const CollectionPointer collection = currentCollection();
    // The conversion changes the collection itself and not a copy, so built-in searches are
    // refused even though their type would fit.
    if (!collection || collection->collectionType() != PLMCollection::SavedSearchType
        || isBuiltInCollection(collection)) {
        platform::beep();
        return;
    }
    // The results on show are preferred, which keeps the order the user sees; the search is
    // resolved again only if there are none.
    PLMBinderDocumentList members = m_searchResultsController->arrangedObjects();
    if (members.isEmpty())
        members = binderDocumentsInCollection(collection);
    // The members must be gathered before this line. Once the type is arbitrary,
    // binderDocumentsInCollection goes by the stored list and no longer by the search. Title and
    // identifier stay as they were.
    collection->setCollectionType(PLMCollection::ArbitraryType);
    collection->setBinderDocumentUUIDs(PLMBinderController::uniqueIDsForBinderDocuments(members));
    reloadTabs();
    // The index is unchanged, but the tab is selected afresh because its collection now has
    // another type and another controller to show it.
    selectTab(selectedCollectionIndex());
    markChanged();
    postCollectionsDidChange();
}

// --- Editors -------------------------------------------------------------------------------------------------------

PLMBinderDocumentPointer& PLMCollectionsController::representationFor(bool isMainEditor)
{
    // Returned by reference, so callers can replace or reset the item an editor holds and not just
    // read it.
    return isMainEditor ? m_mainEditorBinderDocumentRepresentation : m_supportingEditorBinderDocumentRepresentation;
}

PLMBinderDocumentPointer PLMCollectionsController::binderDocumentRepresentationForCollectionWithIdentifier_isMainEditor(
    const QString& identifier, bool isMainEditor)
{
    const CollectionPointer collection = collectionWithUniqueIdentifier(identifier);
    // An unknown identifier leaves the held item as it was, whereas the binder's collection below
    // clears it.
    if (!collection)
        return nullptr;
    PLMBinderDocumentPointer& held = representationFor(isMainEditor);
    if (collection->collectionType() == PLMCollection::BinderType) {
        held.reset();
        return nullptr;
    }
    // A new item is made on every call. clearBinderRepresentationsIfNecessary compares the
    // editor's document with the held item by pointer, so the editor has to be given the item
    // returned here; with an older one the held item would be let go.
    auto item = std::make_shared<PLMBinderDocument>();
    item->setType(PLMBinderDocument::EditorRepresentationType);
    item->setCorkboardArrangement(collection->corkboardArrangement());
    item->setGroupViewType(collection->groupViewType());
    item->setRepresentedCollectionIdentifier(collection->uniqueIdentifier());
    item->setBinderChildren(binderDocumentsInCollection(collection));
    item->setRepresentedCollection(collection);
    // The identifier depends on the editor, not on the collection, so two editors showing the same
    // collection hold items that can be told apart. Which collection is meant is known from the
    // represented identifier set above.
    item->setUniqueID(isMainEditor ? PLMMainEditorRepresentationUUID : PLMSupportingEditorRepresentationUUID);
    held = item;
    return item;
}

PLMBinderDocumentPointer PLMCollectionsController::binderDocumentRepresentationForDocumentViewController(
    const PLMDocumentViewController* editor)
{
    const CollectionPointer collection = currentCollection();
    // Null when no collection is current, and also for the binder's own; showCollectionContents
    // answers either with a beep.
    return collection ? binderDocumentRepresentationForCollectionWithIdentifier_forDocumentViewController(
               collection->uniqueIdentifier(), editor)
                      : nullptr;
}

void PLMCollectionsController::updateAllBinderDocumentRepresentations()
{
    for (bool main : {true, false}) {
        // A copy of the pointer, not the reference: the item stays alive through the notification
        // even if an observer makes the controller let go of it.
        const PLMBinderDocumentPointer held = representationFor(main);
        if (!held || !held->representedCollection())
            continue;
        // The held item is changed in place, so an editor keeps the document it already shows. The
        // children are set before the post, so observers find the new contents.
        held->setBinderChildren(binderDocumentsInCollection(held->representedCollection()));
        platform::NotificationCenter::defaultCenter().post(
            PLMCollectionsControllerDidUpdateBinderDocumentRepresentationContents, this,
            {{PLMCollectionRepresentationKey, QVariant::fromValue(held)}});
    }
}

void PLMCollectionsController::updateBinderDocumentRepresentationsForCurrentTab()
{
    const CollectionPointer collection = currentCollection();
    for (bool main : {true, false}) {
        const PLMBinderDocumentPointer held = representationFor(main);
        // Only an item that stands for the current tab's collection is refreshed; an editor still
        // showing another collection is left alone.
        if (!held || !collection || held->representedCollection() != collection)
            continue;
        held->setBinderChildren(binderDocumentsInCollection(collection));
        platform::NotificationCenter::defaultCenter().post(
            PLMCollectionsControllerDidUpdateBinderDocumentRepresentationContents, this,
            {{PLMCollectionRepresentationKey, QVariant::fromValue(held)}});
    }
}

void PLMCollectionsController::binderDidChange(const platform::Notification& notification)
{
    // A change in the binder can affect what any collection resolves to, so both held items are
    // refreshed, not only the current tab's. Notifications from other projects are ignored.
    if (isThisProject(notification))
        updateAllBinderDocumentRepresentations();
}

void PLMCollectionsController::storeRepresentedCollections()
{
    PLMProjectPort* document = mainDocument();
    if (!document)
        return;
    // An editor that stands for no collection still gets an entry, which overwrites the identifier
    // stored for it earlier.
    const auto identifierOf = [](const PLMBinderDocumentPointer& held) {
        return held && held->representedCollection() ? held->representedCollection()->uniqueIdentifier()
                                                     : QStringLiteral("");
    };
    PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(
        QVariantMap {{RepresentedMainIDKey, identifierOf(m_mainEditorBinderDocumentRepresentation)},
            {RepresentedSupportingIDKey, identifierOf(m_supportingEditorBinderDocumentRepresentation)}},
        representedBinderDocumentsAutosaveName());
}

void PLMCollectionsController::showCollectionOrHoistedContents()
{
    // On the binder's page the command concerns the hoisted document; on any other page it
    // concerns the current collection.
    if (shownPage() == PLMBinderTabIdentifier)
        showHoistedBinderDocumentContents();
    else
        showCollectionContents();
}
