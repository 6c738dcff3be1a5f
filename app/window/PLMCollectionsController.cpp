/*
 * Runs the sidebar's tabs: it keeps the ordered list of collections and shows the binder, the
 * search results or an arbitrary collection to match the selected tab. Selection flows one way:
 * selectTab() changes the tab list, its notification reaches tabListViewSelectionDidChange(), and
 * that swaps the pages and restores the remembered items. Edits to the list hand it to the
 * project, reload the tabs, mark the project changed and post a notification. Until awakeFromNib()
 * has run with a window set, setCollections() only keeps the list.
 */
#include "app/window/PLMCollectionsController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMArbitraryCollectionsTableController.h"
#include "app/binderview/PLMBinderController.h"
#include "app/binderview/PLMBinderFooterView.h"
#include "app/binderview/PLMBinderHeaderView.h"

#include "app/metadata/PLMApplicationImages.h"
#include "app/ports/PLMCollectionSearchPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "framework/controls/PLMSplitView.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/tables/JXOutlineView.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/ports/PLMWindowPort.h"
#include <QBoxLayout>
#include <QMenu>
#include <QMimeData>

namespace plmcollections {

// Keys of state saved with the project. The first holds a map from a collection's identifier to
// the IDs of its selected items; the other two are entries of the map that names the collections
// represented in the main and the supporting editor.
const QString CollectionSelectionsKey = QStringLiteral("CollectionSelections");
const QString MainIDKey = QStringLiteral("MainID");
const QString SupportingIDKey = QStringLiteral("SupportingID");
// Names the pending delayed call, so a hover can be cancelled without touching this object's other
// delayed calls.
const QString OpenTabAction = QStringLiteral("openTabDuringDragAfterDelay");
// A tab hovered over during a drag opens after this long.
constexpr double HoverOpenDelay = 1.0;

} // namespace plmcollections

using namespace plmcollections;

// The two built-in collections are made here, before any project list arrives, so that
// setCollections() can add them to a list that lacks them.
PLMCollectionsController::PLMCollectionsController()
    : m_searchResultsController(std::make_unique<PLMCollectionSearchPort>())
    , m_arbitraryCollectionController(std::make_unique<PLMArbitraryCollectionsTableController>())
{
    m_arbitraryCollectionController->setCollectionsController(this);
    m_binderCollection = PLMCollection::initRegularCollection();
    m_binderCollection->setTitle(platform::localized("Binder"));
    m_binderCollection->setCollectionType(PLMCollection::BinderType);
    m_searchResultsCollection = PLMCollection::initSavedSearchCollection();
    m_searchResultsCollection->setTitle(platform::localized("Search Results"));
    m_searchResultsCollection->setCollectionType(PLMCollection::RecentSearchType);
    setCollections({m_binderCollection, m_searchResultsCollection});
}

PLMCollectionsController::~PLMCollectionsController()
{
    // Delayed calls, observers and preference bindings all hold this object's address, so they are
    // taken down before anything else. The views may outlive the controller; those still there
    // have their pointer back to it cleared.
    platform::cancelPreviousPerformRequests(this);
    m_observers.clear();
    unbindBuiltInColors();
    platform::UserDefaults::standard().removeObservers(&m_sidebarObservationContext);
    JXApplicationAdditions::removeEffectiveAppearanceObserver_context(this, &m_sidebarObservationContext);
    if (m_splitView)
        m_splitView->setDelegate(nullptr);
    if (m_footerView)
        m_footerView->setCollectionController(nullptr);
    if (m_headerView)
        m_headerView->setTarget(nullptr);
    if (m_tabList)
        m_tabList->setDelegate(nullptr);
    m_arbitraryCollectionController->setMainWindowController(nullptr);
}

PLMProjectPort* PLMCollectionsController::mainDocument() const
{
    return m_mainWindowController ? m_mainWindowController->mainDocument() : nullptr;
}

PLMBinderController* PLMCollectionsController::binderController() const
{
    return m_mainWindowController ? m_mainWindowController->binderController() : nullptr;
}

void PLMCollectionsController::setSearchResultsController(std::unique_ptr<PLMCollectionSearchPort> controller)
{
    // Null is replaced by a plain port, so the many calls on the search controller need no check.
    m_searchResultsController = controller ? std::move(controller) : std::make_unique<PLMCollectionSearchPort>();
}

void PLMCollectionsController::awakeFromNib()
{
    // The set-up runs once. A call made before the window is set returns without raising the flag,
    // so a later call can still do the work.
    if (m_isNibLoaded || !m_mainWindowController)
        return;
    m_isNibLoaded = true;

    buildSidebarViews();
    m_arbitraryCollectionController->awakeFromNib(m_mainWindowController->arbitraryCollectionTable());
    m_arbitraryCollectionController->setMainWindowController(m_mainWindowController);

    // The observer is bound to the address the tab list widget has at this moment, so the widget
    // has to be in place before this line. selectTab() posts with the same sender.
    m_observers.push_back(
        platform::observe(JXTabListViewSelectionDidChangeNotification, static_cast<const void*>(m_tabListWidget.data()),
            [this](const platform::Notification&) { tabListViewSelectionDidChange(); }));
    // Takes selection changes of any table; tableViewSelectionDidChange() sorts out whether the
    // sender is the one on show.
    m_observers.push_back(platform::observe(platform::TableViewSelectionDidChangeNotification, nullptr,
        [this](const platform::Notification& note) { tableViewSelectionDidChange(note); }));
    m_observers.push_back(
        platform::observe(PLMBinderDocumentWillCloseNotification, nullptr, [this](const platform::Notification& note) {
            // The project is compared first, since isThisProject() reaches the document through
            // the window pointer cleared here. Afterwards mainDocument() and binderController()
            // give null, and the methods that depend on them return early or skip that part.
            if (isThisProject(note)) {
                platform::cancelPreviousPerformRequests(this);
                m_mainWindowController = nullptr;
            }
        }));
    for (const QString& name : {PLMBinderDocumentsWereInsertedNotification, PLMBinderDocumentsWereRemovedNotification,
             PLMBinderDocumentsWereDeletedCompletelyNotification})
        m_observers.push_back(
            platform::observe(name, nullptr, [this](const platform::Notification& note) { binderDidChange(note); }));
    observeEditors();
    m_observers.push_back(platform::observe(PLMBinderDocumentTitleDidChangeNotification, nullptr,
        [this](const platform::Notification& note) { binderDocumentWasRenamed(note); }));
    bindBuiltInColors();
    // Reloaded after the colours are bound, so the two built-in tabs already carry their
    // preference colours.
    reloadTabs();
    observeSidebarPreferences();
    updateBinderBackgroundColorIfNecessary();
    updateHeaderViewVisible();
}

bool PLMCollectionsController::isThisProject(const platform::Notification& notification) const
{
    // Project notifications carry the project's own notification object as sender, so several open
    // projects can share one notification name. Without a window nothing matches.
    const PLMProjectPort* document = mainDocument();
    return document && notification.object == PLMProjectNotificationObject(document);
}

// --- The list --------------------------------------------------------------------------------------------------

void PLMCollectionsController::bindBuiltInColors()
{
    // The two built-in tabs always show the background preferences.
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Picks the collection when the preference changes, not when the observer is added, so the
    // colour reaches whichever built-in collection is held by then. An invalid colour leaves the
    // old one in place.
    const auto follow = [this](const QString& key) {
        const QColor color = platform::UserDefaults::standard().colorForKey(key);
        const CollectionPointer& collection
            = key == PLMBinderBackgroundColor ? m_binderCollection : m_searchResultsCollection;
        if (color.isValid() && collection)
            collection->setColor(color);
        if (m_tabList)
            m_tabList->reloadData();
    };
    // Each preference is applied once by hand and then followed. The observers are registered
    // under this object, which is how unbindBuiltInColors() finds them again.
    for (const QString& key : {PLMBinderBackgroundColor, PLMSearchResultsBackgroundColor}) {
        const QColor color = defaults.colorForKey(key);
        const CollectionPointer& collection
            = key == PLMBinderBackgroundColor ? m_binderCollection : m_searchResultsCollection;
        if (color.isValid() && collection)
            collection->setColor(color);
        defaults.addObserver(key, this, follow);
    }
}

void PLMCollectionsController::unbindBuiltInColors()
{
    // Removes only what was registered under this object; the sidebar's observers use a context of
    // their own and are removed separately in the destructor.
    platform::UserDefaults::standard().removeObservers(this);
}

void PLMCollectionsController::setCollections(const CollectionList& collections)
{
    // Setting the same list again is ignored once the views are loaded, which spares a reload and
    // a needless change of tab.
    if (collections == m_collections && m_isNibLoaded)
        return;
    // The preferences are let go before the built-in collections may be exchanged below; they are
    // bound again only when the views are loaded.
    unbindBuiltInColors();
    m_collections = collections;
    // Built-in collections found in the list replace those held so far, so the saved ones keep
    // their identity. Should a type occur twice, the last one is held.
    for (const CollectionPointer& collection : std::as_const(m_collections)) {
        if (collection->collectionType() == PLMCollection::BinderType)
            m_binderCollection = collection;
        else if (collection->collectionType() == PLMCollection::RecentSearchType)
            m_searchResultsCollection = collection;
    }
    // Fills in what is missing: a list of A and B becomes Binder, Search Results, A, B. When only
    // the search results are missing, they go right after the Binder, wherever that stands.
    if (!m_collections.contains(m_binderCollection))
        m_collections.prepend(m_binderCollection);
    if (!m_collections.contains(m_searchResultsCollection))
        m_collections.insert(m_collections.indexOf(m_binderCollection) + 1, m_searchResultsCollection);
    // The titles are set anew because they are localized: a list saved under another language
    // would otherwise bring its old titles along.
    m_binderCollection->setTitle(platform::localized("Binder"));
    m_searchResultsCollection->setTitle(platform::localized("Search Results"));
    if (m_isNibLoaded)
        bindBuiltInColors();
    reloadTabs();
    if (!m_isNibLoaded)
        return;
    // Told to the project only now, when the list is complete with its built-in collections.
    listDidChange();

    PLMProjectPort* document = mainDocument();
    const qint64 index
        = document ? PLMProjectDisplayPort::of(document)->crossPlatformUIStates().selectedCollectionIndex : 0;
    // A saved index may lie past the end of a shorter list; the selection is then left as it is.
    if (index >= 0 && index < m_collections.size()) {
        selectTab(int(index));
        // Read after selectTab(), because the page depends on the tab just selected. The Binder
        // page has no table to restore here.
        const QString page = shownPage();
        if (page == PLMSearchResultsTabIdentifier)
            restoreCollectionSelectionInTableView(m_mainWindowController->searchResultsTable());
        else if (page == PLMCollectionTabIdentifier)
            restoreCollectionSelectionInTableView(m_mainWindowController->arbitraryCollectionTable());
    }
    if (document) {
        const QVariantMap represented
            = PLMProjectUIStatesPort::of(document)->UIStateForKey(representedBinderDocumentsAutosaveName()).toMap();
        // A project without this saved state gives an empty map, and neither editor is touched.
        if (!represented.isEmpty()) {
            binderDocumentRepresentationForCollectionWithIdentifier_isMainEditor(
                represented.value(MainIDKey).toString(), true);
            binderDocumentRepresentationForCollectionWithIdentifier_isMainEditor(
                represented.value(SupportingIDKey).toString(), false);
        }
    }
    postCollectionsDidChange();
}

QStringList PLMCollectionsController::collectionIdentifiers() const
{
    QStringList identifiers;
    for (const CollectionPointer& collection : m_collections)
        identifiers << collection->uniqueIdentifier();
    return identifiers;
}

// Compares identity, not type: only the two collections held here count as built in.
bool PLMCollectionsController::isBuiltInCollection(const CollectionPointer& collection) const
{
    return collection && (collection == m_binderCollection || collection == m_searchResultsCollection);
}

PLMCollectionsController::CollectionPointer PLMCollectionsController::collectionAt(qsizetype index) const
{
    // Any index is allowed, so the -1 of selectedCollectionIndex() can be passed straight in and
    // comes out as null.
    return index >= 0 && index < m_collections.size() ? m_collections.at(index) : nullptr;
}

void PLMCollectionsController::reloadTabs()
{
    if (m_tabList)
        m_tabList->reloadData();
}

void PLMCollectionsController::selectTab(int index)
{
    if (!m_tabList)
        return;
    // The tab list tells only of a new index, but the tab there may now stand for another collection (after
    // a move or a conversion): the pages follow it all the same.
    if (index == m_tabList->selectedTabIndex() && index >= 0 && index < m_tabList->numberOfTabs()) {
        // The sender has to be the tab list widget, as the observer set up in awakeFromNib()
        // listens to that object alone.
        platform::NotificationCenter::defaultCenter().post(
            JXTabListViewSelectionDidChangeNotification, static_cast<const void*>(m_tabListWidget.data()));
        return;
    }
    m_tabList->setSelectedTabIndex(index);
}

void PLMCollectionsController::markChanged()
{
    if (PLMProjectPort* document = mainDocument())
        PLMProjectChangesPort::of(document)->setHasChanges(true);
}

void PLMCollectionsController::listDidChange()
{
    // The project saves the list the window shows.
    if (PLMProjectPort* document = mainDocument())
        PLMProjectModelsPort::of(document)->setCollections(m_collections);
}

void PLMCollectionsController::postCollectionsDidChange()
{
    platform::NotificationCenter::defaultCenter().post(PLMCollectionsDidChangeNotification, this);
}

void PLMCollectionsController::endTabTitleEditing()
{
    if (m_tabList && m_tabList->isEditingTitle())
        m_tabList->endTitleEditing();
}

QString PLMCollectionsController::shownPage() const
{
    // Without a window the Binder counts as the page shown, so callers can compare the result
    // without a check of their own.
    return m_mainWindowController ? m_mainWindowController->selectedBinderTabIdentifier() : PLMBinderTabIdentifier;
}

void PLMCollectionsController::showPage(const QString& identifier)
{
    if (m_mainWindowController)
        m_mainWindowController->selectBinderTabWithIdentifier(identifier);
}

// --- Look-up and selection ---------------------------------------------------------------------------------------

PLMCollectionsController::CollectionPointer PLMCollectionsController::collectionWithUniqueIdentifier(
    const QString& identifier) const
{
    // An empty identifier means no collection, so it must not match one that happens to have none.
    if (identifier.isEmpty())
        return nullptr;
    for (const CollectionPointer& collection : m_collections) {
        if (collection->uniqueIdentifier() == identifier)
            return collection;
    }
    return nullptr;
}

int PLMCollectionsController::selectedCollectionIndex() const
{
    // -1 when there is no tab list. currentCollection() turns it into null and
    // currentCollectionType() back into -1.
    return m_tabList ? m_tabList->selectedTabIndex() : -1;
}

PLMCollectionsController::CollectionPointer PLMCollectionsController::currentCollection() const
{
    return collectionAt(selectedCollectionIndex());
}

qint64 PLMCollectionsController::currentCollectionType() const
{
    const CollectionPointer collection = currentCollection();
    return collection ? qint64(collection->collectionType()) : -1;
}

bool PLMCollectionsController::isSelected(const CollectionPointer& collection) const
{
    return collection && collection == currentCollection();
}

void PLMCollectionsController::selectBinderTab()
{
    selectTab(int(m_collections.indexOf(m_binderCollection)));
}

void PLMCollectionsController::selectSearchResultsTab()
{
    // Raised before the tab changes, because the change runs tabListViewSelectionDidChange(),
    // which reads the flag to leave the search results as they are instead of searching again.
    m_ignoreSearchTabSelection = true;
    selectTab(int(m_collections.indexOf(m_searchResultsCollection)));
}

void PLMCollectionsController::goToCollection(const CollectionPointer& collection)
{
    const qsizetype index = m_collections.indexOf(collection);
    // A collection that has left the list gives a beep, and the selected tab stays.
    if (index < 0) {
        platform::beep();
        return;
    }
    selectTab(int(index));
}

void PLMCollectionsController::showBinderDocuments_inCollection(
    const PLMBinderDocumentList& items, const CollectionPointer& collection)
{
    // The tab has to change first: the selection call below works on whatever collection is
    // current.
    goToCollection(collection);
    selectBinderDocuments_scrollToSelection(items, true);
}

void PLMCollectionsController::nextCollection()
{
    if (m_collections.isEmpty())
        return;
    // Wraps round: with 4 tabs, 3 goes to 0. With none selected, -1 goes to 0 as well.
    selectTab(int((selectedCollectionIndex() + 1) % m_collections.size()));
}

void PLMCollectionsController::previousCollection()
{
    if (m_collections.isEmpty())
        return;
    const int index = selectedCollectionIndex();
    // The first tab and no selection both lead to the last one: with 4 tabs, 0 and -1 give 3,
    // while 2 gives 1.
    selectTab(index <= 0 ? int(m_collections.size()) - 1 : index - 1);
}

void PLMCollectionsController::showCollection(qint64 tag)
{
    // The tag is a position in the list, so a command left over from a longer list may point past
    // its end.
    if (tag < 0 || tag >= m_collections.size()) {
        platform::beep();
        return;
    }
    selectTab(int(tag));
}

int PLMCollectionsController::rowIndexForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    const CollectionPointer collection = currentCollection();
    if (!item || !collection || !m_mainWindowController)
        return -1;
    // The Binder is an outline, so only its view knows the row of an item. The other two pages
    // show flat lists, where the position among the arranged objects is the row. An item that is
    // not listed gives -1.
    if (collection == m_binderCollection)
        return m_mainWindowController->binder() ? m_mainWindowController->binder()->rowForItem(item) : -1;
    if (collection->isSearchType())
        return int(m_searchResultsController->arrangedObjects().indexOf(item));
    return int(m_arbitraryCollectionController->arrangedObjects().indexOf(item));
}

void PLMCollectionsController::selectBinderDocuments_scrollToSelection(const PLMBinderDocumentList& items, bool scroll)
{
    const CollectionPointer collection = currentCollection();
    if (!collection || !m_mainWindowController)
        return;
    if (collection == m_binderCollection) {
        if (JXOutlineView* binder = m_mainWindowController->binder()) {
            platform::IndexSet rows;
            // Items without a row in the outline are passed over, so the selection may end up
            // smaller than the list asked for, or empty.
            for (const PLMBinderDocumentPointer& item : items)
                if (const int row = binder->rowForItem(item); row >= 0)
                    rows.add(row);
            binder->selectRowIndexes(rows);
            if (scroll && !rows.isEmpty())
                binder->scrollRowToVisible(int(*rows.begin()));
        }
        return;
    }
    if (collection->isSearchType()) {
        // The search controller makes its own selection from the items, so the scroll flag plays
        // no part here.
        m_searchResultsController->setSelectedObjects(items);
        return;
    }
    platform::TableView* table = m_mainWindowController->arbitraryCollectionTable();
    platform::IndexSet rows;
    // rowIndexForBinderDocument() answers for the current collection, which at this point can only
    // be an arbitrary one, so its rows are those of this table.
    for (const PLMBinderDocumentPointer& item : items)
        if (const int row = rowIndexForBinderDocument(item); row >= 0)
            rows.add(row);
    if (!table)
        return;
    table->selectRowIndexes(rows, false);
    if (scroll && !rows.isEmpty())
        table->scrollRowToVisible(int(*rows.begin()));
}

// --- Editing the list --------------------------------------------------------------------------------------------

void PLMCollectionsController::addCollection(const CollectionPointer& collection)
{
    if (!collection)
        return;
    endTabTitleEditing();
    m_collections.append(collection);
    listDidChange();
    reloadTabs();
    // The tabs are reloaded first so that the tab list knows of the new tab. With just the two
    // built-in collections present, the added one is at index 2.
    selectTab(int(m_collections.size()) - 1);
    markChanged();
    postCollectionsDidChange();
}

void PLMCollectionsController::deleteCurrentCollection()
{
    const int index = selectedCollectionIndex();
    const CollectionPointer collection = collectionAt(index);
    // The built-in collections cannot be deleted, and -1 for no selection arrives here as null.
    if (!collection || isBuiltInCollection(collection)) {
        platform::beep();
        return;
    }
    // Ended before the tab can go, so that no title editor is left open on a tab that is removed.
    endTabTitleEditing();
    platform::Alert alert;
    alert.messageText = platform::localized("Delete \"%1\" collection?").arg(collection->title());
    alert.informativeText = platform::localized(
        "This action cannot be undone. (The documents contained in this collection will not be affected, and will "
        "remain in place in the binder.)");
    alert.addButtonWithTitle(platform::localized("OK"));
    alert.addButtonWithTitle(platform::localized("Cancel"));
    // The answer comes later, so the block holds the collection itself and not its index, which
    // may stand for another collection by then.
    alert.beginSheetModalForWindow(m_mainWindowController ? m_mainWindowController->window() : nullptr,
        [this, collection](const platform::Alert::Response& response) {
            if (response.code != platform::AlertFirstButtonReturn)
                return;
            // The list may have changed while the sheet was up.
            if (!m_collections.contains(collection) || isBuiltInCollection(collection)) {
                platform::beep();
                return;
            }
            // Posted while the collection is still in the list, so observers can still find it
            // there by its identifier or place.
            platform::NotificationCenter::defaultCenter().post(PLMCollectionsControllerWillDeleteCollectionNotification,
                this, {{PLMCollectionKey, QVariant::fromValue(collection)}});
            // Either editor may hold an item that represents this collection. representationFor()
            // gives a reference, so the reset clears the holder itself.
            for (bool main : {true, false}) {
                PLMBinderDocumentPointer& held = representationFor(main);
                if (held && held->representedCollection() == collection)
                    held.reset();
            }
            m_collections.removeAll(collection);
            listDidChange();
            reloadTabs();
            // The index of the deleted tab now belongs to its neighbour or to nothing: after
            // deleting 3 of 0 to 4, index 3 is the former 4. Going to the Binder gives a definite
            // page, and selectTab() updates it even if the index was already selected.
            selectBinderTab();
            markChanged();
            postCollectionsDidChange();
        });
}

void PLMCollectionsController::setTitle_forCollection(const QString& title, const CollectionPointer& collection)
{
    // The type is tested as well as the identity, so a collection of a built-in type cannot be
    // renamed even if it is not the one held here.
    if (!collection || isBuiltInCollection(collection) || collection->collectionType() == PLMCollection::BinderType
        || collection->collectionType() == PLMCollection::RecentSearchType)
        return;
    collection->setTitle(title);
    for (bool main : {true, false}) {
        const PLMBinderDocumentPointer held = representationFor(main);
        // An item that represents the collection in an editor carries its title too. It is renamed
        // along and announced like any renamed binder item, with the project as sender, so
        // observers that filter by project receive it.
        if (!held || held->representedCollection() != collection)
            continue;
        held->setTitle(title);
        if (PLMProjectPort* document = mainDocument())
            platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentTitleDidChangeNotification,
                PLMProjectNotificationObject(document), {{PLMBinderDocumentKey, QVariant::fromValue(held)}});
    }
    if (isSelected(collection))
        updateBinderHeader();
    if (m_tabList)
        m_tabList->setNeedsDisplay();
    // The collection was changed in place and the list is the same, so listDidChange() is not
    // needed, only the mark.
    markChanged();
    postCollectionsDidChange();
}

void PLMCollectionsController::setCollectionColor_forCollectionAtIndex(const QColor& color, int index)
{
    const CollectionPointer collection = collectionAt(index);
    // Unlike a title, the colour of a built-in collection may be set here. An index outside the
    // list or an invalid colour changes nothing.
    if (!collection || !color.isValid())
        return;
    collection->setColor(color);
    // The sidebar shows the new colour when it shows the collection.
    if (isSelected(collection) && m_isNibLoaded)
        updateViewStatesAndColors();
    reloadTabs();
    markChanged();
    postCollectionsDidChange();
}

QList<QVariantMap> PLMCollectionsController::defaultCollectionColors()
{
    // The components are fractions of 1, not of 255: Coral's 1.0, 0.83, 0.78 is about 255, 212,
    // 199.
    struct Entry {
        const char* name;
        double red, green, blue;
    };
    static const Entry entries[] = {{"Coral", 1.0, 0.83, 0.78}, {"Orange", 1.0, 0.88, 0.78},
        {"Yellow", 1.0, 0.95, 0.73}, {"Chartreuse", 0.95, 1.0, 0.84}, {"Green", 0.84, 0.95, 0.77},
        {"Steel", 0.77, 0.85, 0.88}, {"Blue", 0.8, 0.93, 1.0}, {"Purple", 0.83, 0.86, 1.0}, {"Violet", 0.94, 0.85, 1.0},
        {"Pink", 1.0, 0.81, 0.89}};
    QList<QVariantMap> colors;
    // The names are keys for the localized text and are looked up at each call, so compare colours
    // rather than names.
    for (const Entry& entry : entries)
        colors.append({{QStringLiteral("Name"), platform::localized(entry.name)},
            {QStringLiteral("Color"), QColor::fromRgbF(float(entry.red), float(entry.green), float(entry.blue))}});
    return colors;
}

QColor PLMCollectionsController::nextArbitraryCollectionColor() const
{
    // Counted unsigned, as the list always holds the two built-in collections.
    const quint64 index = (quint64(m_collections.size()) - 2) % 10;
    // The 10 above must equal the number of table entries, or at() could read past the end. With 2
    // collections the index is 0, Coral; with 5 it is 3, Chartreuse; with 12 it is 0 again.
    return defaultCollectionColors().at(qsizetype(index)).value(QStringLiteral("Color")).value<QColor>();
}

void PLMCollectionsController::updateSearchParametersFromContextualMenu(qint64 tag)
{
    const CollectionPointer target = collectionAt(tag);
    const CollectionPointer selected = currentCollection();
    // The clicked tab must be a saved search, and the selected tab any kind of search, since its
    // settings are the ones copied. Anything else beeps.
    if (!target || target->collectionType() != PLMCollection::SavedSearchType || !selected
        || !selected->isSearchType()) {
        platform::beep();
        return;
    }
    // A selected search without settings clears those of the target, as an empty map is stored.
    target->setSearchInformation(selected->searchInformation().value_or(QVariantMap()));
    markChanged();
}

void PLMCollectionsController::changeCollectionColor(const QColor& color)
{
    if (color.isValid()) {
        setCollectionColor_forCollectionAtIndex(color, selectedCollectionIndex());
        return;
    }
    // An invalid colour asks for the chooser instead of setting one. It opens for the user's own
    // collections only.
    if (isBuiltInCollection(currentCollection()) || !m_tabList)
        return;
    m_tabList->showColorChooser();
}

void PLMCollectionsController::closeCurrentCollection()
{
    PLMBinderController* binder = binderController();
    // On the Binder page closing works in steps: a hoisted item is released first and the tab
    // stays. In any other case the Binder tab is selected.
    if (shownPage() == PLMBinderTabIdentifier && binder && binder->hoistedDocument())
        binder->setHoistedDocument(nullptr);
    else
        selectBinderTab();
}

// --- Tab list ----------------------------------------------------------------------------------------------------

QString PLMCollectionsController::tabListView_titleOfTabAtIndex(int index)
{
    // The tab list may ask for an index that is not in the list; it gets an empty title instead of
    // an access past the end.
    const CollectionPointer collection = collectionAt(index);
    return collection ? collection->title() : QString();
}

void PLMCollectionsController::tabListView_setTitle_ofTabAtIndex(const QString& title, int index)
{
    setTitle_forCollection(title, collectionAt(index));
}

QColor PLMCollectionsController::tabListView_colorOfTabAtIndex(int index)
{
    const CollectionPointer collection = collectionAt(index);
    return collection ? collection->color() : QColor();
}

void PLMCollectionsController::tabListView_setColor_ofTabAtIndex(const QColor& color, int index)
{
    setCollectionColor_forCollectionAtIndex(color, index);
}

platform::Image PLMCollectionsController::tabListView_iconForTabAtIndex(int index)
{
    const CollectionPointer collection = collectionAt(index);
    // Both the built-in results and the saved searches carry the icon; other tabs get an empty
    // image.
    if (!collection || !collection->isSearchType())
        return {};
    return PLMApplicationImages::imageNamed(QStringLiteral("CollectionsSearchIcon"));
}

QString PLMCollectionsController::tabListView_accessibilityDescriptionForTabAtIndex(int index)
{
    const CollectionPointer collection = collectionAt(index);
    if (!collection)
        return {};
    if (collection->isSearchType())
        return platform::localized("Search collection");
    if (collection->collectionType() == PLMCollection::BinderType)
        return QString();
    return platform::localized("Collection");
}

bool PLMCollectionsController::tabListView_shouldEditTabAtIndex(int index)
{
    const CollectionPointer collection = collectionAt(index);
    return collection && !isBuiltInCollection(collection);
}

QMenu* PLMCollectionsController::tabListView_menuForTabAtIndex_menu(int index, QMenu* menu)
{
    const CollectionPointer collection = collectionAt(index);
    const CollectionPointer selected = currentCollection();
    // The tab's own menu is kept unless there are settings to copy: the clicked tab is a saved
    // search, it is not the selected one, and the selected one is a search too.
    if (!collection || collection->collectionType() != PLMCollection::SavedSearchType || collection == selected
        || !selected || !selected->isSearchType())
        return menu;
    auto* updateMenu = new QMenu(platform::localized("Collections"), m_tabListWidget);
    // The menu deletes itself on closing, with the tab list widget as parent besides, so the
    // caller must neither keep nor delete it.
    updateMenu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* update = updateMenu->addAction(platform::localized("Update Saved Search to Use Current Search Settings"));
    update->setData(index);
    QObject::connect(
        update, &QAction::triggered, updateMenu, [this, index] { updateSearchParametersFromContextualMenu(index); });
    return updateMenu;
}

bool PLMCollectionsController::tabListView_shouldDragTabAtIndex_toNewIndex_adjustedIndex(int index, int, int adjusted)
{
    if (index < 0 || index >= m_collections.size())
        return false;
    // Taken out first, because the adjusted index counts places in the list without the moved tab.
    // Moving X to the end of Binder, Search, X, Y leaves three, and index 3 puts it after Y. The
    // clamp keeps the insertion within the shortened list.
    const CollectionPointer moved = m_collections.takeAt(index);
    m_collections.insert(std::clamp<qsizetype>(adjusted, 0, m_collections.size()), moved);
    listDidChange();
    reloadTabs();
    // Looked up by the collection, whose index has just changed. If the new index equals the
    // selected one, selectTab() still brings the page up to date.
    selectTab(int(m_collections.indexOf(moved)));
    markChanged();
    postCollectionsDidChange();
    // The move has already been carried out at this point; true reports it done.
    return true;
}

bool PLMCollectionsController::tabListView_pasteboardWriterForTabAtIndex(int index, QMimeData& data)
{
    const CollectionPointer collection = collectionAt(index);
    // The Binder offers nothing to drag as a collection. Every other tab, the search results
    // included, writes its identifier as UTF-8.
    if (!collection || collection->collectionType() == PLMCollection::BinderType)
        return false;
    data.setData(PLMPasteboardTypeCollectionID, collection->uniqueIdentifier().toUtf8());
    return true;
}

bool PLMCollectionsController::collectionIDDragIsLocal(const platform::DraggingInfo& info) const
{
    // The source must be this very tab list: an identifier has a meaning only in the list it was
    // taken from.
    return info.data && info.data->hasFormat(PLMPasteboardTypeCollectionID) && m_tabListWidget
        && info.source == m_tabListWidget.data();
}

void PLMCollectionsController::tabListViewSelectionDidChange()
{
    if (!m_mainWindowController)
        return;
    // Noted before the switch, so that the end of the method can tell whether the page really
    // changed.
    const QString formerPage = shownPage();
    // While this is set, tableViewSelectionDidChange() returns at once. Without it, the tables
    // changing their rows during the switch would overwrite the remembered selection with a
    // passing one.
    m_mainWindowController->setRestoringSavedSelection(true);
    m_searchResultsController->clearSearchCollection();
    const CollectionPointer collection = currentCollection();
    // No collection is treated like the Binder, so some page is always chosen.
    if (!collection || collection->collectionType() == PLMCollection::BinderType) {
        m_searchResultsController->clearSearch();
        m_searchResultsController->restoreSearchSettings();
        m_arbitraryCollectionController->setCollection(nullptr);
        showPage(PLMBinderTabIdentifier);
    } else if (collection->isSearchType()) {
        m_arbitraryCollectionController->setCollection(nullptr);
        // Only the built-in results tab can skip the search, and only while the flag is up; a
        // saved search is run again each time its tab is selected.
        if (!(collection == m_searchResultsCollection && m_ignoreSearchTabSelection))
            m_searchResultsController->recreateSearchWithCollection(collection);
        showPage(PLMSearchResultsTabIdentifier);
    } else {
        showPage(PLMCollectionTabIdentifier);
        m_searchResultsController->endSearch();
        m_searchResultsController->restoreSearchSettings();
        m_arbitraryCollectionController->setCollection(collection);
    }
    // Comes after the page has been given its collection, because the remembered items are looked
    // up among the objects it lists.
    if (collection && collection->collectionType() != PLMCollection::BinderType)
        restoreSelectionOfCollection(collection);
    // Lowered only after the restoring, which itself changes a table's selection.
    m_mainWindowController->setRestoringSavedSelection(false);
    if (formerPage != shownPage())
        if (PLMBinderController* binder = binderController())
            binder->updateSecondarySelectionHighlight();
    updateViewStatesAndColors();
}

void PLMCollectionsController::restoreSelectionOfCollection(const CollectionPointer& collection)
{
    PLMProjectPort* document = mainDocument();
    if (!document)
        return;
    const QStringList uuids = PLMProjectUIStatesPort::of(document)
                                  ->UIStateForKey(CollectionSelectionsKey)
                                  .toMap()
                                  .value(collection->uniqueIdentifier())
                                  .toStringList();
    // Nothing remembered leaves the table's selection alone instead of clearing it.
    if (uuids.isEmpty())
        return;
    const PLMBinderDocumentList listed = collection->isSearchType()
        ? m_searchResultsController->arrangedObjects()
        : m_arbitraryCollectionController->arrangedObjects();
    // Matched by ID and not by row, so a new sort order or changed results do no harm: if a, b and
    // c were remembered and the list now holds c and a, those two are selected.
    PLMBinderDocumentList wanted;
    for (const PLMBinderDocumentPointer& item : listed)
        if (uuids.contains(item->uniqueID()))
            wanted << item;
    selectBinderDocuments_scrollToSelection(wanted, true);
}

void PLMCollectionsController::updateSecondarySelectionHighlightWithBinderDocumentIfNecessary(
    const PLMBinderDocumentPointer& item)
{
    const QString page = shownPage();
    if (page == PLMSearchResultsTabIdentifier)
        m_searchResultsController->updateSecondarySelectionHighlightWithBinderDocument(item);
    else if (page == PLMCollectionTabIdentifier)
        m_arbitraryCollectionController->updateSecondarySelectionHighlightWithBinderDocument(item);
}

// --- Drops onto tabs -----------------------------------------------------------------------------------------------

quint64 PLMCollectionsController::tabListView_validateDrop_onTabAtIndex(const platform::DraggingInfo& info, int index)
{
    const CollectionPointer collection = collectionAt(index);
    // The wait is restarted only when the drag comes to another tab, so repeated calls over the
    // waiting tab do not put its opening off.
    if (index != m_tabToOpenDuringDragAfterDelay) {
        platform::cancelPreviousPerformRequests(this, OpenTabAction);
        m_tabToOpenDuringDragAfterDelay = -1;
        // Set before the drop itself is judged, so hovering opens a tab that would refuse the
        // drop, such as the Binder, and the drag can go on into its page. Search tabs do not open
        // this way.
        if (collection && !collection->isSearchType()) {
            m_tabToOpenDuringDragAfterDelay = index;
            platform::performAfterDelay(
                this, OpenTabAction, QVariant(), HoverOpenDelay, [this] { openTabDuringDragAfterDelay(); });
        }
    }
    if (!collection || collection->isSearchType())
        return platform::DragOperation::None;
    // With the Binder already on show, its tab has nothing to offer a drag.
    if (collection->collectionType() == PLMCollection::BinderType && isSelected(collection))
        return platform::DragOperation::None;
    if (!info.data || !info.data->hasFormat(PLMPasteboardTypeBinderItem) || !binderDocumentsDragIsLocal(info))
        return platform::DragOperation::None;
    // One root folder among the dragged items is enough to refuse them all.
    if (PLMBinderController::documentsContainUnmovableRootFolder(draggedItems()))
        return platform::DragOperation::None;
    // A collection only lists items, which stay where they are in the binder, hence the copy sign.
    return collection->collectionType() == PLMCollection::ArbitraryType ? platform::DragOperation::Copy
                                                                        : platform::DragOperation::Generic;
}

void PLMCollectionsController::draggingDidLeaveTabListView()
{
    // Cancels the hover alone by its name and forgets the tab, so coming back to the same tab
    // starts a full wait.
    platform::cancelPreviousPerformRequests(this, OpenTabAction);
    m_tabToOpenDuringDragAfterDelay = -1;
}

void PLMCollectionsController::openTabDuringDragAfterDelay()
{
    // The index is copied and cleared before the tab changes, so the next hover starts afresh. Its
    // range is tested again, as the list may have become shorter during the wait.
    const int index = m_tabToOpenDuringDragAfterDelay;
    m_tabToOpenDuringDragAfterDelay = -1;
    if (index >= 0 && index < m_collections.size())
        selectTab(index);
}

PLMBinderDocumentList PLMCollectionsController::draggedItemsOf(const platform::DraggingInfo& info) const
{
    const PLMBinderDocumentList items = draggedItems();
    // Holding Option brings all descendants along; otherwise just the dragged items are taken.
    return (info.modifierFlags & platform::ModifierFlag::Option)
        ? PLMBinderController::binderDocumentsWithAllDescendants(items)
        : items;
}

bool PLMCollectionsController::tabListView_acceptDrop_onTabAtIndex(const platform::DraggingInfo& info, int index)
{
    // The drop ends the drag, so a tab still waiting to open must not open afterwards.
    draggingDidLeaveTabListView();
    const CollectionPointer collection = collectionAt(index);
    if (!collection || collection->collectionType() != PLMCollection::ArbitraryType || !info.data
        || !info.data->hasFormat(PLMPasteboardTypeBinderItem))
        return false;
    // A collection on show takes the drop through its own table, as if dropped after the last row:
    // with 5 items listed, the row is 5. One not on show has no rows to deal with and gets the
    // items directly.
    if (isSelected(collection) && m_mainWindowController && m_mainWindowController->arbitraryCollectionTable()) {
        m_arbitraryCollectionController->prepareForDroppingItemsOntoCollectionTab();
        return m_arbitraryCollectionController->tableView_acceptDrop_row_dropOperation(
            *m_mainWindowController->arbitraryCollectionTable(), info,
            int(m_arbitraryCollectionController->arrangedObjects().size()), platform::TableViewDropOperation::Above);
    }
    addBinderDocuments_toArbitraryCollection(draggedItemsOf(info), collection);
    return true;
}

// --- Selection memory ------------------------------------------------------------------------------------------

void PLMCollectionsController::tableViewSelectionDidChange(const platform::Notification& notification)
{
    // Only selections made by the user are to be remembered, so changes during a restore are
    // passed over.
    if (!m_isNibLoaded || !m_mainWindowController || m_mainWindowController->isRestoringSavedSelection())
        return;
    const QString page = shownPage();
    QWidget* table = nullptr;
    // The sender must be the table of the page on show; a change in the hidden table, or in
    // another window, would be stored under the wrong collection.
    if (page == PLMSearchResultsTabIdentifier
        && notification.object == static_cast<const void*>(m_mainWindowController->searchResultsTable()))
        table = m_mainWindowController->searchResultsTable();
    else if (page == PLMCollectionTabIdentifier
        && notification.object == static_cast<const void*>(m_mainWindowController->arbitraryCollectionTable()))
        table = m_mainWindowController->arbitraryCollectionTable();
    if (table)
        saveCollectionSelectionInTableView(table);
}

void PLMCollectionsController::saveCollectionSelectionInTableView(QWidget* widget)
{
    auto* table = qobject_cast<platform::TableView*>(widget);
    PLMProjectPort* document = mainDocument();
    if (!table || !document)
        return;
    QVariantList rows;
    for (const qsizetype row : table->selectedRowIndexes())
        rows << row;
    // Two records are kept. These row numbers serve restoreCollectionSelectionInTableView() when a
    // list is set; the item IDs below serve restoreSelectionOfCollection() at each change of tab.
    PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(rows, collectionSelectionAutosaveName());
    const CollectionPointer collection = currentCollection();
    if (!collection || collection->collectionType() == PLMCollection::BinderType)
        return;
    const PLMBinderDocumentList selected = shownPage() == PLMSearchResultsTabIdentifier
        ? m_searchResultsController->selectedObjects()
        : m_arbitraryCollectionController->selectedObjects();
    QVariantMap selections = PLMProjectUIStatesPort::of(document)->UIStateForKey(CollectionSelectionsKey).toMap();
    // An empty selection removes the entry, so the map does not gather collections that have
    // nothing selected.
    if (selected.isEmpty())
        selections.remove(collection->uniqueIdentifier());
    else
        selections.insert(collection->uniqueIdentifier(), PLMBinderController::uniqueIDsForBinderDocuments(selected));
    // The map read above is a copy, so the change counts only once it is written back as a whole.
    PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(selections, CollectionSelectionsKey);
}

void PLMCollectionsController::restoreCollectionSelectionInTableView(QWidget* widget)
{
    auto* table = qobject_cast<platform::TableView*>(widget);
    PLMProjectPort* document = mainDocument();
    if (!table || !document || !m_mainWindowController)
        return;
    platform::IndexSet rows;
    // Rows saved for a longer list are dropped: of 3 and 12 in a table of 10 rows, only 3 is
    // selected.
    for (const QVariant& row :
        PLMProjectUIStatesPort::of(document)->UIStateForKey(collectionSelectionAutosaveName()).toList())
        if (row.toLongLong() >= 0 && row.toLongLong() < table->numberOfRows())
            rows.add(row.toLongLong());
    // The flag covers the selection call alone. Keep the two settings paired: a return between
    // them would leave the window ignoring later selections.
    m_mainWindowController->setIgnoreSelectionChanges(true);
    table->selectRowIndexes(rows, false);
    m_mainWindowController->setIgnoreSelectionChanges(false);
    // With no valid row left the selected row is negative, and there is nothing to scroll to.
    if (table->selectedRow() >= 0)
        table->scrollRowToVisible(table->selectedRow());
}
