/*
 * Carries the project search's calls to the ports of one project document and, when there is one,
 * to the parts of its window. Nothing is cached: ports, the binder controller and the collections
 * controller are looked up again on each call, so the answers follow the project's present state.
 * Methods that need the window test m_window and otherwise return an empty value or do nothing.
 * The binder controller can be missing too, so the methods that go through it test for null first.
 * Setting the sort state and adding keywords write straight into shared objects, so those two also
 * mark the project as changed.
 */
#include "app/window/PLMProjectSearchWindowAdapter.h"
#include "app/window/PLMWindowEditors.h"
#include "app/window/PLMWindowItemCommands.h"
#include "app/window/PLMWindowToolbar.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMDocumentKeywords.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/metadata/PLMProjectKeywordsModel.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMBinderOutlineDocumentPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMKeywordLookup.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectSearchWindowPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMWindowSidebars.h"
#include "framework/tables/JXColoredRowsTableView.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/NotificationCenter.h"

#include "app/metadata/PLMSectionTypesModel.h"
#include <QLineEdit>
#include <QMainWindow>

// Stores the reference and moves the parts in, without looking up a port. The binder controller
// therefore need not exist yet when the adapter is made.
PLMProjectSearchWindowAdapter::PLMProjectSearchWindowAdapter(
    PLMProjectPort& document, std::optional<PLMProjectSearchWindowParts> window)
    : m_document(document)
    , m_window(std::move(window))
{
}

PLMProjectSearchWindowAdapter::~PLMProjectSearchWindowAdapter() = default;

PLMBinderDocumentList PLMProjectSearchWindowAdapter::allBinderDocuments() const
{
    return PLMProjectItemsPort::of(m_document).allBinderDocuments();
}

PLMBinderDocumentList PLMProjectSearchWindowAdapter::topLevelBinderDocuments() const
{
    // A missing binder controller gives an empty list, which a caller cannot tell from a binder
    // without items.
    PLMBinderController* binder = PLMBinderController::of(PLMProjectBinderPort::of(m_document).binderController());
    return binder ? binder->contents() : PLMBinderDocumentList();
}

PLMBinderDocumentPointer PLMProjectSearchWindowAdapter::draftFolder() const
{
    PLMBinderController* binder = PLMBinderController::of(PLMProjectBinderPort::of(m_document).binderController());
    return binder ? binder->draftFolder() : nullptr;
}

PLMBinderDocumentPointer PLMProjectSearchWindowAdapter::trashFolder() const
{
    PLMBinderController* binder = PLMBinderController::of(PLMProjectBinderPort::of(m_document).binderController());
    return binder ? binder->trashFolder() : nullptr;
}

PLMBinderDocumentPointer PLMProjectSearchWindowAdapter::templatesFolder() const
{
    // Unlike the draft and trash folders, this one comes from the metadata port, so no binder
    // controller is needed here.
    return PLMBinderMetadataPort::of(m_document).templateBinderDocumentsFolder();
}

bool PLMProjectSearchWindowAdapter::isRootFolder(const PLMBinderDocument& item) const
{
    // Decided from the item alone; the project document is not asked.
    return item.isSpecialRootFolderType();
}

QString PLMProjectSearchWindowAdapter::displayTitle(const PLMBinderDocument& item) const
{
    return item.displayTitleForMainDocument(&m_document);
}

QString PLMProjectSearchWindowAdapter::textString(const PLMBinderDocumentPointer& item) const
{
    return PLMItemTextQueriesPort::of(m_document).textStringForBinderDocument(item);
}

QString PLMProjectSearchWindowAdapter::notesString(const PLMBinderDocumentPointer& item) const
{
    return PLMItemEditsPort::of(m_document).notesStringForBinderDocument(item);
}

QString PLMProjectSearchWindowAdapter::synopsisString(const PLMBinderDocumentPointer& item) const
{
    return PLMItemTextQueriesPort::of(m_document).synopsisStringForBinderDocument(item);
}

QString PLMProjectSearchWindowAdapter::commentsString(const PLMBinderDocumentPointer& item) const
{
    return PLMItemTextQueriesPort::of(m_document).allCommentsStringForBinderDocument(item);
}

QList<std::pair<qint64, QString>> PLMProjectSearchWindowAdapter::labelEntries() const
{
    QList<std::pair<qint64, QString>> entries;
    // The index only walks the list. What is stored is the label's tag, from which the name is
    // then looked up: a label at index 0 with tag 7 and the name "Red" becomes {7, "Red"}. The
    // entries keep the order of the model's list, and the size is read again on each pass.
    for (qsizetype index = 0;
         index < PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().labelList().size(); ++index) {
        const qint64 tag = PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().labelTagForIndex(index);
        entries.append({tag, PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().labelNameForTag(tag)});
    }
    return entries;
}

QList<std::pair<qint64, QString>> PLMProjectSearchWindowAdapter::statusEntries() const
{
    QList<std::pair<qint64, QString>> entries;
    // Same walk as for the labels: index to tag, then tag to name, so callers must treat the
    // number in a pair as a tag and not as a position.
    for (qsizetype index = 0;
         index < PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().statusList().size(); ++index) {
        const qint64 tag = PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().statusTagForIndex(index);
        entries.append({tag, PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().statusNameForTag(tag)});
    }
    return entries;
}

QList<std::pair<QString, QString>> PLMProjectSearchWindowAdapter::sectionTypeEntries() const
{
    QList<std::pair<QString, QString>> entries;
    // Each section type is a variant map. An entry without one of the two keys is still added,
    // with an empty string in that place, so the result has as many pairs as the model has types.
    for (const QVariant& entry : PLMProjectMetadataModelsPort::of(m_document).sectionTypesModel().sectionTypes()) {
        const QVariantMap map = entry.toMap();
        entries.append(
            {map.value(QStringLiteral("Identifier")).toString(), map.value(QStringLiteral("Name")).toString()});
    }
    return entries;
}

QString PLMProjectSearchWindowAdapter::keywordTitle(qint64 keywordID) const
{
    const std::optional<PLMKeywordInfo> keyword = PLMKeywordLookup::of(m_document).keywordWithID(keywordID);
    // An unknown ID gives a null string, so isEmpty() is true for it just as for a keyword with an
    // empty title.
    return keyword ? keyword->title : QString();
}

QColor PLMProjectSearchWindowAdapter::colorForKeywordWithTitle(const QString& title) const
{
    // Keyword titles are matched ignoring case, as the keywords panel searches them.
    return PLMProjectObjectsPort::of(m_document)
        .keywordsServices()
        .keywordsModel()
        .colorForKeywordWithTitle_caseSensitive(title, false);
}

QColor PLMProjectSearchWindowAdapter::colorForLabelWithTitle(const QString& title, bool caseSensitive) const
{
    // Here the caller chooses whether case matters, whereas the keyword colour lookup above has
    // that fixed.
    return PLMProjectMetadataModelsPort::of(m_document)
        .labelAndStatusModel()
        .colorForLabelWithTitle_caseSensitive(title, caseSensitive);
}

QVariantList PLMProjectSearchWindowAdapter::customMetaDataList() const
{
    return PLMBinderMetadataPort::of(m_document).customMetaDataList();
}

QString PLMProjectSearchWindowAdapter::sectionTypeIdentifier(const PLMBinderDocument& item, bool effective) const
{
    // With effective true the section types model answers for the item. With false the value held
    // by the item itself is returned and the model has no part in it.
    return effective
        ? PLMProjectMetadataModelsPort::of(m_document).sectionTypesModel().sectionTypeIdentifierForBinderDocument(item)
        : item.sectionType();
}

QString PLMProjectSearchWindowAdapter::labelFieldTitle() const
{
    return PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().labelTitle();
}

QString PLMProjectSearchWindowAdapter::statusFieldTitle() const
{
    return PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().statusTitle();
}

QString PLMProjectSearchWindowAdapter::draftFolderDisplayTitle() const
{
    // With a window the callback's answer is returned as it is; the length limit below applies
    // only to the name from the files port. The callback must hold a function, since calling an
    // empty std::function throws.
    if (m_window)
        return m_window->draftFolderDisplayTitle();
    const QString title = PLMItemFilesPort::of(m_document).draftFolderName();
    // A name over the limit is dropped and not cut short: 100 characters are returned whole, 101
    // give a null string. Callers must cope with an empty title.
    return title.size() <= 100 ? title : QString();
}

platform::Image PLMProjectSearchWindowAdapter::iconForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    PLMBinderController* binder = PLMBinderController::of(PLMProjectBinderPort::of(m_document).binderController());
    // Either step can fail: there may be no binder controller, or it may have no outline. Both
    // cases end in a default-constructed image.
    PLMBinderOutlineDocumentPort* outline = binder ? binder->outlineDocument() : nullptr;
    return outline ? outline->iconForBinderDocument(item) : platform::Image();
}

QColor PLMProjectSearchWindowAdapter::listLabelColorForBinderDocument(const PLMBinderDocument& item) const
{
    // The display option is tested first. When labels are not shown in the binder, the invalid
    // QColor tells the list to use no label colour, whatever label the item has.
    return PLMProjectDisplayOptionsPort::of(m_document).projectDisplayOptions().showLabelsInBinder()
        ? PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().labelColorForBinderDocument(item)
        : QColor();
}

void PLMProjectSearchWindowAdapter::setHasChanges()
{
    // Can only set the mark; this port method offers the search no way to clear it.
    PLMProjectChangesPort::of(m_document).setHasChanges(true);
}

void PLMProjectSearchWindowAdapter::setTitleOfBinderDocument(const QString& uuid, const QString& title)
{
    PLMItemEditsPort::of(m_document).setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, title);
}

QVariant PLMProjectSearchWindowAdapter::UIStateForKey(const QString& key) const
{
    return PLMProjectUIStatesPort::of(m_document).UIStateForKey(key);
}

void PLMProjectSearchWindowAdapter::setUIElementState_forKey(const QVariant& value, const QString& key)
{
    PLMProjectUIStatesPort::of(m_document).setUIElementState_forKey(value, key);
}

PLMProjectSearchWindowPort::SortState PLMProjectSearchWindowAdapter::searchResultsSortState() const
{
    const PLMCrossPlatformUIStates& states = PLMProjectDisplayPort::of(m_document).crossPlatformUIStates();
    // The sort type travels as a plain number, so the port's SortState does not depend on the type
    // used by the UI states. setSearchResultsSortState() converts it back.
    return {qint64(states.searchResultsSortType), states.searchResultsSortTitlesAscending,
        states.searchResultsSortDatesAscending};
}

void PLMProjectSearchWindowAdapter::setSearchResultsSortState(const SortState& state)
{
    // Must stay a reference: the assignments below are meant for the project's own states, and
    // with a copy they would be lost on return.
    PLMCrossPlatformUIStates& states = PLMProjectDisplayPort::of(m_document).crossPlatformUIStates();
    // decltype follows the field's own type, so this line still holds if that type changes. The
    // conversion checks no range, so state.type has to be a value the field can have, such as one
    // read by searchResultsSortState().
    states.searchResultsSortType = decltype(states.searchResultsSortType)(state.type);
    states.searchResultsSortTitlesAscending = state.titlesAscending;
    states.searchResultsSortDatesAscending = state.datesAscending;
    // Plain field assignments tell nobody, so the project is marked as changed here.
    PLMProjectChangesPort::of(m_document).setHasChanges(true);
}

void PLMProjectSearchWindowAdapter::addKeywordIDsToBinderDocuments(
    const QList<qint64>& keywordIDs, const PLMBinderDocumentList& items)
{
    // Keywords are added to an item in the order of keywordIDs. With IDs {3, 5} and an item that
    // already has 3, only 5 is appended. The items are dereferenced without a test, so the list
    // must hold no null pointers.
    for (const qint64 keywordID : keywordIDs) {
        for (const PLMBinderDocumentPointer& item : items) {
            if (item->containsKeywordWithID(keywordID))
                continue;
            // Only the ID is stored with the item. Title and colour are looked up in the project's
            // keywords, as keywordTitle() does.
            item->mutableKeywords().append(QVariantMap {{PLMKeywordIDKey, keywordID}});
            // Reached only when a keyword was appended, so an item that already had them all keeps
            // its modification date.
            item->setModifiedDate(QDateTime::currentDateTime());
        }
    }
    PLMProjectChangesPort::of(m_document).setHasChanges(true);
    // The notification carries the whole list passed in, including items skipped above, so a
    // receiver should reload them and not assume each one differs. With no items there is nothing
    // to announce and nothing is posted.
    if (!items.isEmpty())
        platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsKeywordsWereUpdatedNotification,
            PLMProjectNotificationObject(m_document), {{PLMChangedBinderDocumentsKey, QVariant::fromValue(items)}});
}

const void* PLMProjectSearchWindowAdapter::notificationObject() const
{
    // The same object that addKeywordIDsToBinderDocuments() posts with. Observers registered for
    // it hear this project's notifications and not those of another open project.
    return PLMProjectNotificationObject(m_document);
}

PLMBinderDocumentList PLMProjectSearchWindowAdapter::binderSelection() const
{
    return m_window ? m_window->editors.binderSelection() : PLMBinderDocumentList();
}

void PLMProjectSearchWindowAdapter::prepareInterfaceForSearchWithString(const QString& searchString)
{
    if (m_window)
        m_window->sidebars.prepareInterfaceForSearchWithString(searchString);
}

void PLMProjectSearchWindowAdapter::setIgnoreSelectionChanges(bool ignore)
{
    // Only passes the flag on. Nothing here restores it, so a caller that sets true has to set
    // false again itself.
    if (m_window)
        m_window->window.setIgnoreSelectionChanges(ignore);
}

void PLMProjectSearchWindowAdapter::selectSearchResultsCollection()
{
    // The controller is null both without a window and when the sidebars have none; one test
    // covers both, here and in the methods below.
    if (PLMCollectionsController* collections = m_window ? m_window->sidebars.collectionsController() : nullptr)
        collections->selectSearchResultsTab();
}

std::shared_ptr<PLMCollection> PLMProjectSearchWindowAdapter::searchResultsCollection() const
{
    PLMCollectionsController* collections = m_window ? m_window->sidebars.collectionsController() : nullptr;
    return collections ? collections->searchResultsCollection() : nullptr;
}

QColor PLMProjectSearchWindowAdapter::nextArbitraryCollectionColor() const
{
    PLMCollectionsController* collections = m_window ? m_window->sidebars.collectionsController() : nullptr;
    // The invalid colour fits makeSavedSearchCollection(), which then leaves the new collection's
    // colour alone.
    return collections ? collections->nextArbitraryCollectionColor() : QColor();
}

void PLMProjectSearchWindowAdapter::addCollection(const std::shared_ptr<PLMCollection>& collection)
{
    // Without a collections controller the collection is not added and the caller is not told.
    if (PLMCollectionsController* collections = m_window ? m_window->sidebars.collectionsController() : nullptr)
        collections->addCollection(collection);
}

QList<QLineEdit*> PLMProjectSearchWindowAdapter::searchFields() const
{
    QList<QLineEdit*> fields;
    if (!m_window)
        return fields;
    // The sidebar's field comes first and the toolbar's second. Either can be absent, so the list
    // holds none, one or two fields and its positions have no fixed meaning.
    if (PLMSearchField* windowed = m_window->sidebars.searchViewField())
        fields << windowed;
    // qobject_cast returns null for a null pointer as well as for a widget of another class, so
    // one test covers a toolbar without the field and a field that is no QLineEdit.
    if (auto* toolbarField = qobject_cast<QLineEdit*>(m_window->toolbar.toolbarSearchFieldIfShown()))
        fields << toolbarField;
    return fields;
}

void PLMProjectSearchWindowAdapter::showProjectSearch()
{
    if (m_window)
        m_window->sidebars.showProjectSearch();
}

JXColoredRowsTableView* PLMProjectSearchWindowAdapter::resultsTable() const
{
    // Null without a window, and also when the sidebar's table is missing or of another class, so
    // callers must test the result.
    return m_window ? qobject_cast<JXColoredRowsTableView*>(m_window->sidebars.searchResultsTable()) : nullptr;
}

QLabel* PLMProjectSearchWindowAdapter::resultsCountLabel() const
{
    PLMCollectionsController* collections = m_window ? m_window->sidebars.collectionsController() : nullptr;
    return collections ? collections->searchResultsCountLabel() : nullptr;
}

QWidget* PLMProjectSearchWindowAdapter::window() const
{
    // m_window->window is the window's port; its window() gives the actual widget.
    return m_window ? m_window->window.window() : nullptr;
}

QFont PLMProjectSearchWindowAdapter::binderFont() const
{
    // A default-constructed QFont is the application's default font, so callers get a usable font
    // even without a window.
    return m_window ? m_window->sidebars.binderFont() : QFont();
}

void PLMProjectSearchWindowAdapter::deleteSelectedItems()
{
    if (m_window)
        m_window->itemCommands.deleteSelectedItems();
}

std::optional<QList<qint64>> PLMProjectSearchWindowAdapter::localDraggedKeywordIDs(
    const platform::DraggingInfo& info) const
{
    // nullopt says that this is no keyword drag for the project, so the caller can go on to try
    // the drop as something else.
    if (!info.data || !info.data->hasFormat(PLMPasteboardTypeKeyword))
        return std::nullopt;
    PLMBinderController* binder = PLMBinderController::of(PLMProjectBinderPort::of(m_document).binderController());
    PLMBinderOutlineDocumentPort* outline = binder ? binder->outlineDocument() : nullptr;
    // Keyword IDs are numbers looked up within one project. A drag the outline reports as not
    // local is refused, since its IDs could belong to other keywords here.
    if (outline && !outline->isKeywordDragLocal(info))
        return std::nullopt;
    return PLMBinderController::draggedKeywordIDs(info.data);
}

quint64 PLMProjectSearchWindowAdapter::validateBinderItemDropOnto(
    const PLMBinderDocumentPointer& parent, const platform::DraggingInfo& info)
{
    PLMBinderController* binder = PLMBinderController::of(PLMProjectBinderPort::of(m_document).binderController());
    // The last argument restricts the drop to local drags, in step with
    // acceptBinderItemDropOnto(), which uses the local drop as well. Without a binder controller
    // the result is 0, with no operation bit set.
    return binder ? binder->validateInternalDrop_inParent_restrictToLocal(info, parent, true) : 0;
}

bool PLMProjectSearchWindowAdapter::acceptBinderItemDropOnto(
    const PLMBinderDocumentPointer& parent, const platform::DraggingInfo& info)
{
    PLMBinderController* binder = PLMBinderController::of(PLMProjectBinderPort::of(m_document).binderController());
    // The -1 is passed as the child index and names no position among the children: the drop is
    // onto the parent itself. The label index is left to its default.
    return binder && binder->acceptLocalDrop_parent_childIndex_labelIndex(info, parent, -1);
}

bool PLMProjectSearchWindowAdapter::writeBinderItemsToPasteboard(
    const PLMBinderDocumentList& items, QMimeData& data, QWidget* source)
{
    PLMBinderController* binder = PLMBinderController::of(PLMProjectBinderPort::of(m_document).binderController());
    // Both refusals come before the first write, so when this method returns false the caller's
    // data is untouched.
    if (!binder || items.isEmpty())
        return false;
    // The binder controller hands over a new object, which the unique_ptr frees on every way out.
    // The caller already has its own QMimeData for the drag, so the contents are copied instead of
    // the object being passed on.
    std::unique_ptr<QMimeData> made(binder->pasteboardItemForDraggedBinderItems_source_freeformInfo(items, source));
    if (!made)
        return false;
    // Copies the bytes format by format. A format already present in data is replaced; others that
    // the caller put there stay.
    for (const QString& format : made->formats())
        data.setData(format, made->data(format));
    return true;
}

void PLMProjectSearchWindowAdapter::draggingSessionEnded(quint64 operation, QWidget* source)
{
    // Goes to the same controller that made the drag's data in writeBinderItemsToPasteboard(), so
    // it can finish what it began there.
    if (PLMBinderController* binder = PLMBinderController::of(PLMProjectBinderPort::of(m_document).binderController()))
        binder->draggingSession_endedWithOperation_source(operation, source);
}

PLMBinderDocumentPointer PLMProjectSearchWindowAdapter::currentBinderDocumentForSecondarySelection() const
{
    PLMBinderController* binder = PLMBinderController::of(PLMProjectBinderPort::of(m_document).binderController());
    // Null also while the binder shows no secondary selection indicator, so the results list needs
    // no separate test before marking a row.
    return binder && binder->showsSecondarySelectionIndicator() ? binder->currentBinderDocumentForSecondarySelection()
                                                                : nullptr;
}

bool PLMProjectSearchWindowAdapter::isSearchActiveInCurrentProject() const
{
    platform::DocumentController* documents = platform::DocumentController::sharedIfExists();
    // Three things must hold: there is a window, its sidebar's search is active, and this project
    // is the current document. Documents are compared by address, so with no current document the
    // null pointer never matches.
    return m_window && m_window->sidebars.isSearchActive() && documents
        && documents->currentDocument().get() == &PLMProjectDocumentPort::of(m_document).platformDocument();
}

QMenu* PLMProjectSearchWindowAdapter::contextMenuForResults(quint64 modifierFlags)
{
    PLMBinderController* binder = PLMBinderController::of(PLMProjectBinderPort::of(m_document).binderController());
    if (!binder)
        return nullptr;
    // With Option held the custom icons menu replaces the usual one. If the binder has no outline
    // to supply it, the key is ignored and the normal context menu is returned.
    if ((modifierFlags & platform::ModifierFlag::Option) && binder->outlineDocument())
        return binder->outlineDocument()->customIconsMenu();
    return binder->contextMenu();
}

void PLMProjectSearchWindowAdapter::showQuickReferenceForBinderDocuments(
    const PLMBinderDocumentList& items, quint64 modifierFlags)
{
    PLMBinderController* binder = PLMBinderController::of(PLMProjectBinderPort::of(m_document).binderController());
    // The modifier flags are passed on unchanged; which panel opens is settled by the outline.
    // Without an outline nothing is shown.
    if (PLMBinderOutlineDocumentPort* outline = binder ? binder->outlineDocument() : nullptr)
        outline->showQuickReferenceOrQuickLookPanelsForBinderDocuments_modifierFlags(items, modifierFlags);
}

std::optional<QVariantMap> PLMProjectSearchWindowAdapter::searchInformationOfCollection(
    const std::shared_ptr<PLMCollection>& collection) const
{
    // A null collection and one without search information both give nullopt, so the caller
    // handles them alike.
    return collection ? collection->searchInformation() : std::nullopt;
}

void PLMProjectSearchWindowAdapter::setSearchInformationOfCollection(
    const std::shared_ptr<PLMCollection>& collection, const QVariantMap& information)
{
    if (collection)
        collection->setSearchInformation(information);
}

std::shared_ptr<PLMCollection> PLMProjectSearchWindowAdapter::makeSavedSearchCollection(
    const QString& title, const QVariantMap& information, const QColor& color)
{
    // The collection is only built here. It does not appear in the window until the caller passes
    // it to addCollection().
    std::shared_ptr<PLMCollection> collection = PLMCollection::initSavedSearchCollection();
    collection->setTitle(title);
    collection->setSearchInformation(information);
    // An invalid colour means no choice was made, and the collection keeps the colour it was
    // created with.
    if (color.isValid())
        collection->setColor(color);
    return collection;
}
