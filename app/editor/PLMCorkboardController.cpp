// The corkboard of an editor pane: what it shows in its three modes, how flat card indexes map to items, the
// card data it answers, edits written back, the item count and empty message, and the refresh on the
// project's notifications. Settings, freeform positions, drops, keys and pictures have files of their own.

#include "app/editor/PLMCorkboardController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMCollectionsPort.h"
#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMInspectorPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMKeywordLookup.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include "app/document/PLMSnapshotNotifications.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include <QGridLayout>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QVBoxLayout>
#include <iterator>

namespace plmcorkboard {

// The delayed refresh is queued under this name, so that new contents or a later change can cancel
// just that call. The destructor and shutDown cancel without a name and so take back everything
// queued for the controller.
const QString synopsisRefreshAction = QStringLiteral("reloadCorkboardAfterSynopsisChange");
// Posted by the inspector when the author switches an item's card between synopsis and picture; the name is
// the notification's own, so the corkboard observes it without reaching into the inspector or the window.
const QString indexCardShowPictureSettingDidChange
    = QStringLiteral("PLMBinderDocumentIndexCardDidChangeShowPictureSettingNotification");

} // namespace plmcorkboard

// A null place is allowed: the scroll view then has no parent and goes into no layout. The card
// view is built and wired to this object before the project and the preferences are observed, and
// the settings are applied last, when the view and the options panel exist to receive them.
PLMCorkboardController::PLMCorkboardController(PLMEditorSubviewOwner& pane, QWidget* place)
    : m_pane(pane)
{
    m_scrollView = new platform::ScrollView(place);
    m_scrollView->setObjectName(QStringLiteral("corkboardScrollView"));
    m_scrollView->setAccessibleName(platform::localized("Corkboard"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHasHorizontalScroller(false);
    m_view = new JXCorkboardView;
    m_view->setObjectName(QStringLiteral("corkboardView"));
    m_scrollView->setDocumentView(m_view);
    if (place) {
        QLayout* layout = place->layout();
        if (!layout) {
            layout = new QVBoxLayout(place);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        // A grid needs a cell, so the board takes row 0, column 0; any other layout simply gets it
        // appended.
        if (auto* grid = qobject_cast<QGridLayout*>(layout))
            grid->addWidget(m_scrollView, 0, 0);
        else
            layout->addWidget(m_scrollView);
    }
    m_view->setDataSource(this);
    m_view->setDelegate(this);
    m_view->setAcceptDrops(true);
    m_view->setDrawsTextOnLine(true);
    m_view->setInsetsLines(true);
    m_view->setShowsPlaceholderText(true);
    m_view->setDoubleAction([this](JXCorkboardView&) { corkboardIconDoubleClick(); });
    // Callers count in milliseconds and performAfterDelay in seconds, so 200 becomes 0.2. The
    // divisor has to stay a floating-point number, since integer division would turn every delay
    // under a second into 0.
    m_delayedCall = [this](int milliseconds, std::function<void()> work) {
        platform::performAfterDelay(
            this, plmcorkboard::synopsisRefreshAction, {}, milliseconds / 1000.0, std::move(work));
    };
    // The bound is inclusive here while Qt's bounded() excludes its upper end, hence the added 1:
    // a bound of 5 gives 0 to 5. Zero or a negative bound gives 0 without asking the generator,
    // which needs a positive range.
    m_randomInteger = [](qint64 bound) { return bound <= 0 ? 0 : QRandomGenerator::global()->bounded(bound + 1); };
    makeOptionsPanel();
    observeProject();
    observePreferences();
    updateStatusStampSettings();
    updateCorkboardBackground();
    updateFreeformGridSize();
    applyCurrentSettingsToCorkboard(nullptr);
}

// Everything that could call back is cut first: observers, connections, preferences and queued
// calls. The card view is not deleted here, so it has to give up its data source, delegate and
// double action, which all refer to this controller and would dangle if the view lived longer.
PLMCorkboardController::~PLMCorkboardController()
{
    m_observers.clear();
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    platform::UserDefaults::standard().removeObservers(this);
    platform::cancelPreviousPerformRequests(this);
    clearAllCachedImages();
    if (m_view) {
        m_view->removeEditors();
        m_view->setDataSource(nullptr);
        m_view->setDelegate(nullptr);
        m_view->setDoubleAction({});
    }
    // Deleting null has no effect, so a panel that no longer exists needs no check.
    delete m_optionsPanel.data();
}

PLMProjectPort* PLMCorkboardController::mainDocument() const
{
    return m_pane.mainDocument();
}

PLMEditorPaneWindowPort* PLMCorkboardController::mainWindowController() const
{
    return m_pane.mainWindowController();
}

PLMBinderController* PLMCorkboardController::binderController() const
{
    PLMProjectPort* document = mainDocument();
    return document ? PLMBinderController::of(PLMProjectBinderPort::of(document)->binderController()) : nullptr;
}

QWidget* PLMCorkboardController::view() const
{
    return m_view;
}

// Null stands both for an empty pane and for one showing several items, so callers may read it
// only as "no single item".
PLMBinderDocumentPointer PLMCorkboardController::paneItem() const
{
    const PLMBinderDocumentList items = m_pane.binderDocuments();
    return items.size() == 1 ? items.first() : nullptr;
}

// Narrower than paneItem(): with a filter on, one item's children are shown in mode 2, where
// paneItem() still answers the item but this gives null. Code that writes to the parent of the
// cards uses this one.
PLMBinderDocumentPointer PLMCorkboardController::currentItem() const
{
    return m_mode == 0 ? paneItem() : nullptr;
}

bool PLMCorkboardController::standsForCollection(const PLMBinderDocumentPointer& item)
{
    return item && item->type() == PLMBinderDocument::EditorRepresentationType;
}

// An item need not represent a collection, so the collection is tested before its type is asked.
bool PLMCorkboardController::paneShowsSearchCollection() const
{
    const PLMBinderDocumentPointer item = paneItem();
    return item && item->representedCollection() && item->representedCollection()->isSearchType();
}

// --- Contents ----------------------------------------------------------------------------------------------------

void PLMCorkboardController::setContents(const PLMBinderDocumentList& items, unsigned mode)
{
    // The pane hands the children of one shown item (mode 0), the groups of several (1) or any items (2).
    if (mode == 0 && paneItem() && !m_pane.hasActiveFilter())
        updateCorkboardContents();
    else if (mode == 0)
        setArbitraryContents_allowMultipleFoldersMode(items, false);
    else
        setArbitraryContents_allowMultipleFoldersMode(items, mode == 1);
}

// Shows the children of the pane's single item. In this mode m_contents stays empty and the cards
// are read from m_parent each time, so later changes to the children need only a reload. Parent
// and mode have to be set before reload(), because the view asks this object for its cards. A
// pending synopsis refresh is cancelled, as the reload here covers it.
void PLMCorkboardController::updateCorkboardContents()
{
    platform::cancelPreviousPerformRequests(this, plmcorkboard::synopsisRefreshAction);
    m_parent.reset();
    m_contents.clear();
    // The board starts at the top. A caller that wants to keep the reader's place has to note it
    // beforehand and restore it, as collectionRepresentationContentsDidChange does.
    if (m_scrollView)
        m_scrollView->verticalScrollBar()->setValue(0);
    if (const PLMBinderDocumentPointer item = paneItem()) {
        PLMBinderController* binder = binderController();
        // The binder's own object for the ID is preferred over the one the pane holds. Without a
        // binder controller, or when the ID is not found there, the pane's item serves instead, so
        // m_parent is null only when the pane has no single item.
        m_parent = binder ? binder->binderDocumentForUniqueID(item->uniqueID()) : item;
        if (!m_parent)
            m_parent = item;
    }
    m_mode = 0;
    // With mode 0 already set this just empties the ID list, so no IDs of an earlier selection
    // survive.
    rebuildArbitraryUUIDs();
    m_imagesForCurrentContents.clear();
    // Comes before the reload so that card indexes selected on the old board do not mark unrelated
    // cards on the new one.
    forgetSelection();
    reload();
    updateItemCount();
    updateCorkboardOptionButtons();
}

// Shows a given list of items. In mode 2 each item is a card; in mode 1 each item is a section and
// its children are the cards. Mode 1 is taken only if the caller allows it and every item
// qualifies, so one unsuitable item turns the whole board to mode 2. An empty list qualifies and
// gives a board with no sections.
void PLMCorkboardController::setArbitraryContents_allowMultipleFoldersMode(
    const PLMBinderDocumentList& items, bool allowMultiple)
{
    platform::cancelPreviousPerformRequests(this, plmcorkboard::synopsisRefreshAction);
    if (m_scrollView)
        m_scrollView->verticalScrollBar()->setValue(0);
    m_parent.reset();
    m_contents = items;
    m_mode = 2;
    if (allowMultiple) {
        // Containers only, none inside another shown one: otherwise a folder's cards would show twice.
        JXBaseNodeList nodes;
        for (const PLMBinderDocumentPointer& item : items)
            nodes.append(item);
        // A leaf with children counts as a container, and so does an empty folder; only a leaf
        // without children fails. For a folder and a document inside it the second test fails, and
        // both are shown as plain cards. The node list holds the tested item too, so the check
        // relies on an item not being its own descendant.
        bool containers = true;
        for (const PLMBinderDocumentPointer& item : items)
            if ((item->isLeaf() && item->children().isEmpty()) || item->isDescendantOfNodes(nodes))
                containers = false;
        if (containers)
            m_mode = 1;
    }
    // The mode must be final by now, because the ID list is filled only for modes other than 0.
    rebuildArbitraryUUIDs();
    m_imagesForCurrentContents.clear();
    forgetSelection();
    reload();
    updateItemCount();
    updateCorkboardOptionButtons();
}

// Leaves an empty board in mode 0 with no parent, which contents() and the card lookups answer
// with nothing.
void PLMCorkboardController::clearCorkboard()
{
    platform::cancelPreviousPerformRequests(this, plmcorkboard::synopsisRefreshAction);
    // Focus leaves the card's editor while parent and contents still stand. A title or text
    // written back at that moment finds its item by card index; after the reset below the lookup
    // would give null and the edit would be dropped.
    if (m_view && m_view->editedCardIndex() >= 0)
        m_view->setFocus(Qt::OtherFocusReason);
    m_parent.reset();
    m_contents.clear();
    if (m_scrollView)
        m_scrollView->verticalScrollBar()->setValue(0);
    m_mode = 0;
    rebuildArbitraryUUIDs();
    m_imagesForCurrentContents.clear();
    forgetSelection();
    reload();
    updateItemCount();
}

// Keeps the unique IDs of the listed items beside the items themselves, so that updateCorkboard()
// can look the items up again after the binder has changed. The list must hold no null items.
void PLMCorkboardController::rebuildArbitraryUUIDs()
{
    m_arbitraryUUIDs.clear();
    if (m_mode == 0)
        return;
    for (const PLMBinderDocumentPointer& item : std::as_const(m_contents))
        m_arbitraryUUIDs.append(item->uniqueID());
}

// In mode 1 these are the sections, not the cards; indexCards() gives the cards in every mode.
PLMBinderDocumentList PLMCorkboardController::contents() const
{
    if (m_mode == 0)
        return m_parent ? m_parent->binderChildren() : PLMBinderDocumentList();
    return m_contents;
}

// Selecting -1 without extending replaces the selection with one that names no card. The check for
// an existing selection spares the call when there is nothing to drop.
void PLMCorkboardController::forgetSelection()
{
    // A new board starts without selection; the pane puts back what it keeps for the item.
    if (m_view && !m_view->selectedCardIndexes().isEmpty())
        m_view->selectCardIndexes_byExtendingSelection_bringToFront({-1}, false, false);
}

// The farthest coordinate and the placed cards were worked out for the old contents, so both are
// dropped before the view loads again and can ask for them. The counter goes up even when there is
// no view.
void PLMCorkboardController::reload()
{
    ++m_reloadCount;
    m_farthestCoordinate.reset();
    m_placedCards.reset();
    if (m_view)
        m_view->reloadData();
}

// Brings the board up to date with the binder without touching scroll position or selection
// itself. Mode 0 reads its children afresh anyway; the other modes look up each remembered ID and
// drop those no longer found. With IDs a, b, c and b gone, the board shows a and c.
void PLMCorkboardController::updateCorkboard()
{
    if (m_mode != 0) {
        PLMBinderController* binder = binderController();
        PLMBinderDocumentList rebuilt;
        for (const QString& uuid : std::as_const(m_arbitraryUUIDs))
            if (const PLMBinderDocumentPointer item = binder ? binder->binderDocumentForUniqueID(uuid) : nullptr)
                rebuilt.append(item);
        // The ID list shrinks along with the contents, so an item that dropped out is not picked
        // up again here if it returns to the binder later; the pane has to set the contents anew.
        if (rebuilt != m_contents) {
            m_contents = rebuilt;
            rebuildArbitraryUUIDs();
        }
    }
    // Pictures gathered for these contents may be out of date by now, so they go before the view
    // asks for them again.
    m_imagesForCurrentContents.clear();
    reload();
    updateItemCount();
}

// --- Card index mapping ------------------------------------------------------------------------------------------

PLMBinderDocumentList PLMCorkboardController::indexCards() const
{
    if (m_mode != 1)
        return contents();
    // Children are appended section by section, in the order binderDocumentForCardAtIndex counts
    // them, so a position in this list equals the flat card index.
    PLMBinderDocumentList cards;
    for (const PLMBinderDocumentPointer& section : m_contents)
        cards.append(section->binderChildren());
    return cards;
}

// Turns a flat card index into its item, or null for any index that has no card. Nearly all the
// card data below goes through here, so those methods have to handle null, which they can meet
// when the contents shrink before the view reloads.
PLMBinderDocumentPointer PLMCorkboardController::binderDocumentForCardAtIndex(qsizetype index) const
{
    if (index < 0 || index == JXCorkboardView::NotFound)
        return nullptr;
    if (m_mode == 0)
        return m_parent && index < m_parent->childCount() ? m_parent->binderChildAtIndex(index) : nullptr;
    // value() answers a null item past the end, where at() would not allow the index.
    if (m_mode == 2)
        return m_contents.value(index);
    // Sections, counted here rather than by the view so that answers hold while the view tiles.
    qsizetype first = 0;
    // For sections of 3 and 2 children, index 4 is not below 3, so first becomes 3; 4 is below 3 +
    // 2, which gives child 4 - 3 = 1, the second card of the second section. An empty section adds
    // nothing and is passed over.
    for (const PLMBinderDocumentPointer& section : m_contents) {
        const qsizetype count = section->childCount();
        if (index < first + count)
            return section->binderChildAtIndex(index - first);
        first += count;
    }
    return nullptr;
}

// Gives a borrowed pointer for quick tests while drawing. It stays valid only as long as the
// parent or the contents hold the item, so it must not be kept across a change to the board.
const PLMBinderDocument* PLMCorkboardController::cardItemAtIndex(qsizetype index) const
{
    if (m_mode == 0)
        return m_parent && index >= 0 && index < m_parent->childCount()
            ? static_cast<const PLMBinderDocument*>(m_parent->children().at(index).get())
            : nullptr;
    // The contents and their folders hold the items.
    return binderDocumentForCardAtIndex(index).get();
}

// The modes treat missing cards differently. With 5 cards and the indexes 1 and 7, mode 1 skips 7
// and returns one item, while modes 0 and 2 return nothing at all, taking the whole set as out of
// date.
PLMBinderDocumentList PLMCorkboardController::binderDocumentsForCardsAtIndexes(const platform::IndexSet& indexes) const
{
    // An empty set has to leave here, because std::prev on the end of an empty set is not valid.
    if (indexes.count() == 0)
        return {};
    PLMBinderDocumentList items;
    if (m_mode == 1) {
        for (const qsizetype index : indexes)
            if (const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index))
                items.append(item);
        return items;
    }
    const PLMBinderDocumentList all = contents();
    // The last index stands for the largest of the set, so one comparison covers the upper range
    // of them all.
    if (*std::prev(indexes.end()) >= all.size())
        return {};
    for (const qsizetype index : indexes)
        items.append(all.at(index));
    return items;
}

// The reverse of binderDocumentForCardAtIndex, with NotFound in place of the -1 that indexOf
// gives. In mode 1 the children of earlier sections are added up: the second child of a section
// that follows one with 3 children gets 3 + 1 = 4. Both methods must count sections alike.
qsizetype PLMCorkboardController::cardIndexForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    if (!item)
        return JXCorkboardView::NotFound;
    if (m_mode != 1) {
        const qsizetype at = contents().indexOf(item);
        return at < 0 ? JXCorkboardView::NotFound : at;
    }
    qsizetype first = 0;
    for (const PLMBinderDocumentPointer& section : m_contents) {
        const PLMBinderDocumentList children = section->binderChildren();
        const qsizetype at = children.indexOf(item);
        if (at >= 0)
            return first + at;
        first += children.size();
    }
    return JXCorkboardView::NotFound;
}

// Items without a card are left out, so the set can be smaller than the list, and it does not keep
// the order of the list.
platform::IndexSet PLMCorkboardController::cardIndexesForBinderDocuments(const PLMBinderDocumentList& items) const
{
    platform::IndexSet indexes;
    for (const PLMBinderDocumentPointer& item : items) {
        const qsizetype index = cardIndexForBinderDocument(item);
        if (index != JXCorkboardView::NotFound)
            indexes.add(index);
    }
    return indexes;
}

// A selection reaching past the view's last card is out of date and counts as none. The lookup
// that follows tests the indexes again, this time against the contents, since view and contents
// can differ until the next reload.
PLMBinderDocumentList PLMCorkboardController::corkboardSelectedItems() const
{
    if (!m_view)
        return {};
    const platform::IndexSet& selected = m_view->selectedCardIndexes();
    if (selected.count() == 0 || *std::prev(selected.end()) >= m_view->numberOfCards())
        return {};
    return binderDocumentsForCardsAtIndexes(selected);
}

// --- Rows for the pane ---------------------------------------------------------------------------------------------

qsizetype PLMCorkboardController::numberOfRows() const
{
    return m_view ? m_view->numberOfCards() : 0;
}

// The items are asked for first so that rows are handed out only when they stand for items; an
// out-of-date selection gives an empty list instead of bare indexes.
QList<qsizetype> PLMCorkboardController::selectedRows() const
{
    QList<qsizetype> rows;
    if (!m_view || corkboardSelectedItems().isEmpty())
        return rows;
    for (const qsizetype index : m_view->selectedCardIndexes())
        rows.append(index);
    return rows;
}

// Rows outside the board are ignored: of rows 2 and 9 on a board of 5 cards, only 2 is selected.
// The result replaces the old selection.
void PLMCorkboardController::selectRows(const QList<qsizetype>& rows)
{
    if (!m_view)
        return;
    platform::IndexSet set;
    const qsizetype count = numberOfRows();
    for (const qsizetype row : rows)
        if (row >= 0 && row < count)
            set.add(row);
    // With no valid row left, -1 clears the selection the same way forgetSelection() does; an
    // empty list of rows ends up here too.
    if (set.count() == 0)
        set.add(-1);
    m_view->selectCardIndexes_byExtendingSelection_bringToFront(set, false, false);
}

void PLMCorkboardController::scrollRowToVisible(qsizetype row)
{
    if (m_view)
        m_view->scrollCardAtIndexToVisible(row);
}

// A row kept from an earlier state of the board may no longer exist, in which case nothing is
// edited.
void PLMCorkboardController::startEditingRow(qsizetype row, bool select)
{
    if (m_view && row >= 0 && row < numberOfRows())
        m_view->editCardTitleAtIndex_select(row, select);
}

// A selection is mentioned only from two cards up: 3 selected of 12 gives "3 of 12 items", while 1
// selected of 12 gives "12 items". A board with a single card always reads "1 item", and an empty
// one "0 items". The numbered markers let a translation change the order of the two counts.
QString PLMCorkboardController::itemCountText() const
{
    const qsizetype cards = numberOfRows();
    if (cards == 1)
        return platform::localized("1 item");
    const qsizetype selected = m_view ? m_view->selectedCardIndexes().count() : 0;
    if (selected >= 2)
        return platform::localized("%1 of %2 items").arg(selected).arg(cards);
    return platform::localized("%1 items").arg(cards);
}

// The text field belongs to the pane, so the board writes to it only while the pane is in view
// mode 2; the field may also be absent.
void PLMCorkboardController::updateItemCount()
{
    if (m_pane.editorViewMode() != 2)
        return;
    if (QLabel* field = m_pane.itemCountTextField())
        field->setText(itemCountText());
}

// --- Card data ---------------------------------------------------------------------------------------------------

std::optional<qsizetype> PLMCorkboardController::numberOfSectionsInCorkboardView(JXCorkboardView&)
{
    // Modes 0 and 2 have one section even when there are no cards, while mode 1 can have none.
    return m_mode == 1 ? m_contents.size() : 1;
}

std::optional<qsizetype> PLMCorkboardController::corkboardView_numberOfCardsInSectionAtIndex(
    JXCorkboardView&, qsizetype section)
{
    // Uses the same childCount() as binderDocumentForCardAtIndex. If the two counted differently,
    // each card after the first differing section would show another item's data.
    if (m_mode == 1)
        return section >= 0 && section < m_contents.size() ? m_contents.at(section)->childCount() : 0;
    return m_mode == 0 ? (m_parent ? m_parent->childCount() : 0) : m_contents.size();
}

std::optional<std::optional<QString>> PLMCorkboardController::corkboardView_titleForCardAtIndex(
    JXCorkboardView&, qsizetype index)
{
    const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index);
    // The wrapped empty optional leaves the outer one filled, with no title inside it. Returning
    // std::nullopt would empty the outer one instead, which is a different answer to the view.
    if (!item)
        return std::optional<QString>();
    return std::optional<QString>(item->title());
}

// A card that shows its picture answers no text, so synopsis and picture do not both appear on it.
// The inner optional is empty in that case, as for a missing item.
std::optional<std::optional<QString>> PLMCorkboardController::corkboardView_textForCardAtIndex(
    JXCorkboardView&, qsizetype index)
{
    const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index);
    PLMProjectPort* document = mainDocument();
    if (!item || !document || showsPictureForBinderDocument(item))
        return std::optional<QString>();
    return std::optional<QString>(PLMItemTextQueriesPort::of(document)->synopsisStringForBinderDocument(item));
}

std::optional<QString> PLMCorkboardController::corkboardView_placeholderTextForCardAtIndex(
    JXCorkboardView&, qsizetype index)
{
    const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index);
    PLMProjectPort* document = mainDocument();
    if (!item || !document)
        return QString();
    return PLMItemTextQueriesPort::of(document)->placeholderSynopsisStringForBinderDocument(item);
}

std::optional<QString> PLMCorkboardController::corkboardView_stampStringForCardAtIndex(
    JXCorkboardView&, qsizetype index)
{
    const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index);
    PLMProjectPort* document = mainDocument();
    // The project's display option and the item both have a say: with stamps switched off, or a
    // status of -1, the answer is an empty string and no name is looked up.
    if (!item || !document
        || !PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().showStatusStampsInCorkboards()
        || item->status() == -1)
        return QString();
    return PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().statusNameForTag(item->status());
}

std::optional<platform::Image> PLMCorkboardController::corkboardView_iconForCardAtIndex(
    JXCorkboardView&, qsizetype index)
{
    const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index);
    PLMProjectPort* document = mainDocument();
    if (!item || !document)
        return platform::Image();
    return PLMItemIconsPort::of(document)->iconForBinderDocument(item);
}

// The item's own flag is read first through the borrowed pointer, so items without it skip the
// fuller picture test.
std::optional<bool> PLMCorkboardController::corkboardView_cardAtIndexIsImage(JXCorkboardView&, qsizetype index)
{
    const PLMBinderDocument* item = cardItemAtIndex(index);
    return item && item->showsSynopsisImage() && showsPictureForBinderDocument(binderDocumentForCardAtIndex(index));
}

// The fast-drawing flag is ignored: the same picture serves both ways of drawing. An index without
// a card passes a null item on to the picture lookup.
std::optional<platform::Image> PLMCorkboardController::corkboardView_imageForCardAtIndex_forFastDrawing(
    JXCorkboardView&, qsizetype index, bool)
{
    return cardPictureForBinderDocument(binderDocumentForCardAtIndex(index));
}

std::optional<int> PLMCorkboardController::corkboardView_imageScalingForCardAtIndex(JXCorkboardView&, qsizetype index)
{
    const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index);
    return item ? int(item->synopsisImageScaling()) : 0;
}

std::optional<int> PLMCorkboardController::corkboardView_imageAlignmentForCardAtIndex(JXCorkboardView&, qsizetype index)
{
    const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index);
    return item ? int(item->synopsisImageAlignment()) : 0;
}

// An invalid color tells the view that there is no label color. It is the answer when the display
// option is off and for a label of -1.
std::optional<QColor> PLMCorkboardController::corkboardView_labelColorForCardAtIndex(JXCorkboardView&, qsizetype index)
{
    const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index);
    PLMProjectPort* document = mainDocument();
    if (!item || !document
        || !PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().showLabelsInCorkboards()
        || item->label() == -1)
        return QColor();
    return PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelColorForTag(item->label());
}

// Follows its own display option, separate from the one for label colors, so a card can have a
// tinted background without a label color, or the other way round.
std::optional<QColor> PLMCorkboardController::corkboardView_backgroundColorForCardAtIndex(
    JXCorkboardView&, qsizetype index)
{
    const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index);
    PLMProjectPort* document = mainDocument();
    if (!item || !document
        || !PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().tintIndexCardsWithLabelColor()
        || item->label() == -1)
        return QColor();
    return PLMProjectMetadataModelsPort::of(document)
        ->labelAndStatusModel()
        .tintedLabelColorForBinderDocument_backgroundColorType(item.get(), PLMLabelAndStatusModel::IndexCardBackground);
}

// Having children decides this, not the kind of item: a text document with subdocuments is a stack
// and an empty folder is not.
std::optional<bool> PLMCorkboardController::corkboardView_cardAtIndexIsStack(JXCorkboardView&, qsizetype index)
{
    const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index);
    return item && item->childCount() > 0;
}

// The unique ID stays with the item when cards are moved, inserted or removed, which the card
// index does not.
std::optional<QString> PLMCorkboardController::corkboardView_identifierForCardAtIndex(JXCorkboardView&, qsizetype index)
{
    const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index);
    return item ? item->uniqueID() : QString();
}

// The edit goes through the project by unique ID instead of changing the item directly. True is
// returned even if the index has no item or there is no project, so it does not tell whether a
// title was set.
bool PLMCorkboardController::corkboardView_setTitle_forCardAtIndex(
    JXCorkboardView&, const QString& title, qsizetype index)
{
    const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index);
    PLMProjectPort* document = mainDocument();
    if (item && document)
        PLMItemEditsPort::of(document)->setTitleOfBinderDocumentWithUniqueID_newTitle(item->uniqueID(), title);
    return true;
}

// Takes the finished synopsis; the text of an edit still under way goes through
// corkboardView_synopsisTextDidChange. The result is true here too whether or not an item was
// found.
bool PLMCorkboardController::corkboardView_setText_forCardAtIndex(
    JXCorkboardView&, const QString& text, qsizetype index)
{
    const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index);
    PLMProjectPort* document = mainDocument();
    if (item && document)
        PLMItemEditsPort::of(document)->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(item->uniqueID(), text);
    return true;
}

// There is one thread for each label, in the order of the label list, so a thread's index is also
// its label's position in that list. The three methods below depend on this match.
std::optional<qsizetype> PLMCorkboardController::numberOfThreadsInCorkboardView(JXCorkboardView&)
{
    PLMProjectPort* document = mainDocument();
    return document ? PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelList().size() : 0;
}

std::optional<qsizetype> PLMCorkboardController::corkboardView_threadForCardAtIndex(JXCorkboardView&, qsizetype index)
{
    const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index);
    PLMProjectPort* document = mainDocument();
    // Without an item or a project the answer is 0, the same number as the first thread, so the
    // result alone does not show that nothing was found.
    if (!item || !document)
        return 0;
    return PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelIndexForTag(item->label());
}

std::optional<QColor> PLMCorkboardController::corkboardView_colorForThreadAtIndex(JXCorkboardView&, qsizetype index)
{
    PLMProjectPort* document = mainDocument();
    // The label list can become shorter between two questions from the view, so the index is
    // checked against the list as it is now. An entry without a color yields an invalid QColor.
    if (!document || index < 0
        || index >= PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelList().size())
        return QColor();
    return PLMProjectMetadataModelsPort::of(document)
        ->labelAndStatusModel()
        .labelList()
        .at(index)
        .toMap()
        .value(QStringLiteral("PLMLabelColor"))
        .value<QColor>();
}

std::optional<QString> PLMCorkboardController::corkboardView_nameOfThreadAtIndex(JXCorkboardView&, qsizetype index)
{
    PLMProjectPort* document = mainDocument();
    // Checked like the color above; an entry without a name yields an empty string.
    if (!document || index < 0
        || index >= PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelList().size())
        return QString();
    return PLMProjectMetadataModelsPort::of(document)
        ->labelAndStatusModel()
        .labelList()
        .at(index)
        .toMap()
        .value(QStringLiteral("PLMLabelName"))
        .toString();
}

// Unlike the color, the name is also looked up for a label of -1, so an unlabeled item shows
// whatever name the model gives for that tag.
std::optional<QString> PLMCorkboardController::corkboardView_toolTipForLabelAtIndex(JXCorkboardView&, qsizetype index)
{
    const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index);
    PLMProjectPort* document = mainDocument();
    if (!item || !document
        || !PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().showLabelsInCorkboards())
        return QString();
    return PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelNameForTag(item->label());
}

// A negative setting means no limit, and the answer is the number of the item's keywords.
// Otherwise the setting itself is returned, even when the item has fewer: with a setting of 5 and
// 2 keywords the view is told 5, and chips 2 to 4 get an invalid color and an empty tool tip.
std::optional<qsizetype> PLMCorkboardController::corkboardView_numberOfColorChipsForCardAtIndex(
    JXCorkboardView&, qsizetype index)
{
    const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index);
    PLMProjectPort* document = mainDocument();
    if (!item || !document
        || !PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().showKeywordColorsInCorkboards()
        || item->keywords().isEmpty())
        return 0;
    return m_numberOfIndexCardKeywordColors >= 0 ? qsizetype(m_numberOfIndexCardKeywordColors)
                                                 : item->keywords().size();
}

// Chip n belongs to the item's keyword n. The item stores only a map with the keyword's ID, so
// color and title come from the project's lookup and follow later changes to the keyword. A chip
// past the last keyword gives nullopt.
std::optional<PLMKeywordInfo> PLMCorkboardController::keywordOfChip_forCardAtIndex(qsizetype chip, qsizetype card) const
{
    const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(card);
    PLMProjectPort* document = mainDocument();
    if (!item || !document || chip < 0 || chip >= item->keywords().size())
        return std::nullopt;
    return PLMKeywordLookup::of(document)->keywordWithID(
        item->keywords().at(chip).toMap().value(PLMKeywordIDKey).toLongLong());
}

std::optional<QColor> PLMCorkboardController::corkboardView_colorForColorChipAtIndex_forCardAtIndex(
    JXCorkboardView&, qsizetype chip, qsizetype card)
{
    const std::optional<PLMKeywordInfo> info = keywordOfChip_forCardAtIndex(chip, card);
    return info ? info->color : QColor();
}

std::optional<QString> PLMCorkboardController::corkboardView_toolTipForColorChipAtIndex_forCardAtIndex(
    JXCorkboardView&, qsizetype chip, qsizetype card)
{
    const std::optional<PLMKeywordInfo> info = keywordOfChip_forCardAtIndex(chip, card);
    return info ? info->title : QString();
}

std::optional<QString> PLMCorkboardController::emptyMessageForCorkboardView(JXCorkboardView&)
{
    // Asks for the pane's item instead of currentItem(), because a filtered board is in mode 2 and
    // its message still has to name the item. With no item or several there is no single title,
    // and the message is empty.
    const PLMBinderDocumentPointer item = paneItem();
    if (!item)
        return std::optional<QString>(QString());
    const QString title = item->menuTitleForMainDocument(mainDocument());
    if (m_pane.hasActiveFilter())
        return platform::localized("\"%1\" contains no subdocuments matching filter.").arg(title);
    return platform::localized("\"%1\" contains no subdocuments.").arg(title);
}

// Hands the unfinished text to the project's saving side at each change, before the edit ends and
// the synopsis is set. With no card being edited the index is negative, the lookup gives null and
// nothing is cached.
bool PLMCorkboardController::corkboardView_synopsisTextDidChange(JXCorkboardView& view, const QString& text)
{
    PLMProjectPort* document = mainDocument();
    const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(view.editedCardIndex());
    if (document && item)
        PLMProjectSavingPort::of(document)->cacheEditsToSynopsis_ofBinderDocument(text, item);
    return true;
}

void PLMCorkboardController::corkboardViewSelectionDidChange(const platform::Notification& notification)
{
    // Every board posts under the same notification name, so changes in other boards' views are
    // passed over here.
    if (notification.object != m_view.data())
        return;
    updateItemCount();
    // Bringing to the front: the selected cards get the latest stamps (not undoable).
    const PLMBinderDocumentPointer parent = currentItem();
    // Stamps are kept by the parent for its children, so modes 1 and 2, which have no single
    // parent, skip this even when the view asks for cards to be brought to the front.
    if (arrangement() == 1 && parent && notification.userInfo.value(QStringLiteral("BringToFront")).toBool()) {
        // The time is taken once before the loop, so that cards brought forward together get the
        // same stamp.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const PLMBinderDocumentPointer& item : corkboardSelectedItems())
            parent->setCorkboardTimeStamp_forChildBinderDocument(now, *item);
        // The stamps are written straight to the parent item and not through the port for edits,
        // so the project has to be told that it has changes.
        markProjectChanged();
    }
    // Posted last, so that whoever reacts to it finds the item count and the stamps already up to
    // date.
    platform::NotificationCenter::defaultCenter().post(PLMGroupViewSelectionDidChangeNotification, m_view.data());
}

void PLMCorkboardController::markProjectChanged()
{
    if (PLMProjectPort* document = mainDocument())
        PLMProjectChangesPort::of(document)->setHasChanges(true);
}

// --- The project's notifications ----------------------------------------------------------------------------------

void PLMCorkboardController::observeProject()
{
    // The observers are registered for any sender and live as long as m_observers holds them; the
    // destructor clears that list before anything else goes.
    const auto on = [this](const QString& name, std::function<void(const platform::Notification&)> handler) {
        m_observers.push_back(platform::observe(name, nullptr, std::move(handler)));
    };
    // Each handler first checks that the notification concerns this board's project.
    const auto ours = [this](const platform::Notification& n) {
        PLMProjectPort* document = mainDocument();
        return !m_closed && document && n.object == PLMProjectNotificationObject(document);
    };
    // These two do not use the project check: their handlers compare the pane's identity or the
    // shown item, which is narrower.
    on(PLMDocumentViewControllerDidChangeCurrentDocumentNotification,
        [this](const platform::Notification& n) { binderDocumentDidChange(n); });
    on(PLMCollectionsControllerDidUpdateBinderDocumentRepresentationContents,
        [this](const platform::Notification& n) { collectionRepresentationContentsDidChange(n); });
    for (const QString& name :
        {PLMBinderDocumentTitleDidChangeNotification, PLMBinderDocumentsLabelOrStatusDidChangeNotification,
            PLMBinderDocumentsWereInsertedNotification, PLMBinderDocumentsWereRemovedNotification,
            PLMBinderDocumentIndexCardPictureDidChangeScaleSettingsNotification,
            PLMBinderDocumentsWereDeletedCompletelyNotification, PLMBinderDocumentSnapshotWasTakenNotification,
            PLMBinderIconSettingsDidChangeNotification, PLMIconStateOfTextDocumentsDidChangeNotification})
        on(name, [this, ours](const platform::Notification& n) {
            // A reload would get in the way of the card being edited, so during an edit only the
            // item count is brought up to date.
            if (ours(n) && m_view && m_view->editedCardIndex() < 0)
                updateCorkboard();
            else if (ours(n))
                updateItemCount();
        });
    for (const QString& name : {plmcorkboard::indexCardShowPictureSettingDidChange,
             PLMBinderDocumentIndexCardPictureDidChangeNotification, PLMBinderDocumentsWereConvertedNotification})
        on(name, [this, ours](const platform::Notification& n) {
            if (!ours(n))
                return;
            // The cached picture has to go before the update, or the card would be drawn with the
            // old one. A notification that names no item gives a null pointer here, and the board
            // is just updated.
            if (const PLMBinderDocumentPointer item
                = n.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>())
                removeCachedImagesForBinderDocuments({item});
            updateCorkboard();
        });
    for (const QString& name : {PLMKeywordsDidChangeNotification, PLMBinderDocumentsKeywordsWereUpdatedNotification})
        on(name, [this, ours](const platform::Notification& n) {
            // Keywords play no part in how cards are counted or mapped here, so repainting the
            // view is enough to ask for the chips again.
            if (ours(n) && m_view)
                m_view->update();
        });
    on(PLMLabelAndStatusSettingsDidChangeNotification, [this, ours](const platform::Notification& n) {
        // The items stay the same and only names, colors and threads differ, so the view is
        // reloaded without looking the items up again.
        if (ours(n))
            reload();
    });
    on(PLMBinderDocumentWillBeDeletedNotification, [this, ours](const platform::Notification& n) {
        // This comes before the deletion, while the items can still be used to find their
        // pictures. The cards themselves leave the board with the notifications for removed and
        // deleted items.
        if (ours(n))
            removeCachedImagesForBinderDocuments(
                n.userInfo.value(PLMBinderDocumentsToBeDeletedKey).value<PLMBinderDocumentList>());
    });
    on(PLMContentsOfBinderDocumentDidChangeNotification, [this, ours](const platform::Notification& n) {
        if (ours(n))
            synopsisDidChange(n);
    });
    on(PLMBinderDocumentWillCloseNotification, [this, ours](const platform::Notification& n) {
        if (ours(n))
            shutDown();
    });
    on(PLMMainDocumentWillCleanUpBeforeCloseNotification, [this, ours](const platform::Notification& n) {
        if (!ours(n))
            return;
        clearAllCachedImages();
        m_keepsThumbnailRecords = false;
    });
    on(PLMCorkboardSettingsDidChangeNotification, [this, ours](const platform::Notification& n) {
        if (ours(n))
            applyCurrentSettingsToCorkboard(nullptr);
    });
    on(PLMCorkboardControllerDidMoveFreeformCardsNotification, [this, ours](const platform::Notification& n) {
        if (ours(n))
            freeformCardsWereMoved(n);
    });
}

// Stops preference changes and queued calls once the project closes. Raising the generation also
// disarms a refresh that was already handed to m_delayedCall, since its number no longer matches
// when it runs. The notification observers stay until the destructor.
void PLMCorkboardController::shutDown()
{
    platform::UserDefaults::standard().removeObservers(this);
    platform::cancelPreviousPerformRequests(this);
    ++m_synopsisRefreshGeneration;
}

void PLMCorkboardController::binderDocumentDidChange(const platform::Notification& notification)
{
    // Only this pane's change counts, and not while the pane is reloading its documents.
    if (notification.object != m_pane.paneIdentity() || m_pane.isReloadingDocuments())
        return;
    // The pane sets the contents itself when it shows its items; here only the positions are trimmed.
    if (m_pane.editorViewMode() == 2)
        if (const PLMBinderDocumentPointer item = paneItem())
            item->trimChildCorkboardInfo();
}

// Rebuilds the board when the collection it shows gets new contents, and keeps the reader's place.
// It applies to mode 0 only, since updateCorkboardContents() would turn any other board into a
// mode 0 one.
void PLMCorkboardController::collectionRepresentationContentsDidChange(const platform::Notification& notification)
{
    const PLMBinderDocumentPointer item = paneItem();
    if (!item || item->type() != PLMBinderDocument::EditorRepresentationType || m_mode != 0
        || notification.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>() != item)
        return;
    // Taken before the rebuild, which scrolls to the top.
    const QRectF visible = visibleRect();
    updateCorkboardContents();
    // The old place is restored only if it still lies on the board. For a visible part from 900 to
    // 1500, a board now 600 high stays at the top, while one 2000 high scrolls back to 900.
    if (m_view && QRectF(m_view->rect()).intersects(visible) && m_scrollView)
        m_scrollView->verticalScrollBar()->setValue(int(visible.top()));
}

void PLMCorkboardController::synopsisDidChange(const platform::Notification& notification)
{
    const PLMBinderDocumentPointer item
        = notification.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>();
    if (!item)
        return;
    // A synopsis change always counts. A change to the main text counts only while the synopsis is
    // empty, since a synopsis takes the place of the placeholder text on the card; this keeps
    // ordinary typing in a document from reloading the board.
    bool act = notification.userInfo.value(PLMSynopsisChangedKey).toBool();
    if (!act && notification.userInfo.value(PLMMainTextChangedKey).toBool())
        if (PLMProjectPort* document = mainDocument())
            act = PLMItemTextQueriesPort::of(document)->synopsisStringForBinderDocument(item).isEmpty();
    // An item without a card on this board cannot change what it shows, so no reload is queued.
    if (!act || cardIndexForBinderDocument(item) == JXCorkboardView::NotFound)
        return;
    // A burst of typing reloads the board once, 0.2 seconds after its last change.
    platform::cancelPreviousPerformRequests(this, plmcorkboard::synopsisRefreshAction);
    // Each change takes a new number and the queued work remembers its own. After three quick
    // changes numbered 1, 2 and 3, only the work holding 3 may reload, even if m_delayedCall runs
    // the earlier ones because the cancel did not reach them.
    const quint64 generation = ++m_synopsisRefreshGeneration;
    m_delayedCall(synopsisRefreshDelayMilliseconds, [this, generation] {
        if (generation == m_synopsisRefreshGeneration)
            reload();
    });
}
