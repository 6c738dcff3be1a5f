// The search results list in the sidebar: its rows, renaming in place, drops of items and keywords, sorting by
// header clicks, keeping current with the project, and saved searches.

#include "app/search/PLMSearchResultsController.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMCollectionSearchKeys.h"
#include "app/search/PLMSearchResultsHeaderView.h"
#include "framework/find/JXFindPanel.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/tables/JXColoredRowsTableView.h"
#include "framework/tables/JXImageAndTextCellView.h"
#include "framework/tables/JXTableHeaderCell.h"
#include "framework/tables/JXTableRowView.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMimeData>

namespace plmsearchlist {

// Presents the found binder items as table rows and turns clicks, keys, edits and drops on them
// into calls on m_services, which carries out the project's side. A row number is an index into
// Filtering::arrangedObjects(), so it holds only until the next rearrangement. setUpTable ties the
// table and header to this object, while observeProject subscribes to the notifications that
// rearrange, reload or repeat the search. A saved search is a map of settings kept with a
// collection; recreateSearchWithCollection_runningSearch puts it back and searchFromField runs it,
// either here or in a temporary controller that only gathers matches.
bool hasType(const QMimeData* data, const QString& type)
{
    return data && data->hasFormat(type);
}

} // namespace plmsearchlist

using namespace plmsearchlist;

// Gives null until m_isAwake is set, so the methods that use the table test the pointer first and
// quietly do nothing without one.
JXColoredRowsTableView* PLMSearchResultsController::tableView() const
{
    return m_isAwake ? m_services.resultsTable() : nullptr;
}

QWidget* PLMSearchResultsController::resultsHeaderView() const
{
    return m_headerView.data();
}

void PLMSearchResultsController::restoreSortOptions()
{
    if (m_headerView)
        m_headerView->restoreSortOptions();
}

// Title and date are answered here and other keys go to Filtering. The title is the display title
// from m_services, not the raw title() that objectValue hands to the table. A null item gives an
// invalid variant.
QVariant PLMSearchResultsController::valueForKeyPath(const Item& item, const QString& key) const
{
    if (!item)
        return {};
    if (key == QLatin1String("displayTitle"))
        return m_services.displayTitle(*item);
    if (key == QLatin1String("modifiedDate"))
        return item->modifiedDate();
    return Filtering::valueForKeyPath(item, key);
}

// Out-of-range rows, including -1, give a null item instead of failing, because value() returns a
// default-constructed pointer. Callers rely on that and test the item, not the row.
PLMSearchResultsController::Item PLMSearchResultsController::itemAtRow(int row) const
{
    return Filtering::arrangedObjects().value(row);
}

void PLMSearchResultsController::setUpTable()
{
    JXColoredRowsTableView* table = tableView();
    if (!table)
        return;
    setTableView(table);
    // The column is looked up by identifier first, so a table that already has it does not get a
    // second one.
    if (table->columnWithIdentifier(PLMSearchResultsColumnIdentifier) < 0) {
        table->addTableColumn(
            platform::TableColumn::make(PLMSearchResultsColumnIdentifier, platform::localized("Title"), 100, true));
    }
    // Sorting needs this header class: tableView_didClickTableColumn casts to it and returns early
    // for any other header. A header of the right class is kept.
    if (!qobject_cast<JXTableHeaderView*>(table->header())) {
        auto* header = new JXTableHeaderView(table);
        table->setHeader(header);
        // Taking a header, the table makes it unclickable while the table itself does not sort.
        header->setSectionsClickable(true);
        header->setStretchLastSection(true);
    }
    // The table may outlive this controller: the connections go with it (see the destructor).
    QHeaderView* header = table->header();
    // The lambdas capture this, but their context object is the header, so Qt by itself would cut
    // them only when the header goes. The stored handles allow them to be cut earlier.
    m_tableConnections.push_back(QObject::connect(
        header, &QHeaderView::sectionClicked, header, [this](int section) { tableView_didClickTableColumn(section); }));
    m_tableConnections.push_back(
        QObject::connect(header, &QHeaderView::sectionResized, header, [this] { saveTableColumnStates(); }));
    m_tableConnections.push_back(
        QObject::connect(header, &QHeaderView::sectionMoved, header, [this] { saveTableColumnStates(); }));
    // The corner above the vertical scroller, beside the header row.
    if (!table->findChild<JXTableHeaderCornerView*>()) {
        auto* corner = new JXTableHeaderCornerView();
        // The height follows the header's size hint so that the corner piece lines up with the
        // header row.
        corner->setFixedHeight(table->header()->sizeHint().height());
        table->addScrollBarWidget(corner, Qt::AlignTop);
    }
    table->setAllowsMultipleSelection(true);
    table->setDragEnabled(true);
    table->setAcceptDrops(true);
    table->setDoubleAction([this](int row) { doubleClickAction(row); });
    table->setDataSource(this);
    table->setDelegate(static_cast<JXTableViewDelegate*>(this));
    table->setUsesAlternatingRowBackgroundColors(true);
    restoreTableColumnStates();
    m_secondarySelectionRow = -1;
}

// Runs on each resize or move of a header section and writes the whole layout anew. Widths are
// keyed by column identifier, not by position, so they still find their columns after a move.
void PLMSearchResultsController::saveTableColumnStates()
{
    JXColoredRowsTableView* table = tableView();
    if (!table)
        return;
    QVariantMap widths;
    QStringList order;
    QHeaderView* header = table->header();
    // Walking visual positions and mapping each to its logical index makes the identifiers come
    // out in the order seen on screen, while sizes and columns are looked up by logical index.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (const platform::TableColumn* column = table->tableColumnAt(logical)) {
            order << column->identifier;
            widths.insert(column->identifier, header->sectionSize(logical));
        }
    }
    m_services.setUIElementState_forKey(
        QVariantMap {{QStringLiteral("widths"), widths}, {QStringLiteral("order"), order}},
        PLMSearchResultsTableStateKey);
}

void PLMSearchResultsController::restoreTableColumnStates()
{
    JXColoredRowsTableView* table = tableView();
    const QVariantMap state = m_services.UIStateForKey(PLMSearchResultsTableStateKey).toMap();
    if (!table || state.isEmpty())
        return;
    const QVariantMap widths = state.value(QStringLiteral("widths")).toMap();
    // Setting a width can emit sectionResized, which calls saveTableColumnStates while this loop
    // is still running. The loop walks its own copy of the stored widths, so that save cannot
    // change the values still to be applied.
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        table->setColumnWidth(it.key(), it.value().toDouble());
}

// Cycles a column through three states held in its header cell. From priority 1 ascending, the
// first click gives priority 0 ascending, the second priority 0 descending, and the third removes
// the sorting and returns to priority 1 ascending. Priority 0 therefore means the column is
// sorting now.
void PLMSearchResultsController::tableView_didClickTableColumn(int column)
{
    JXColoredRowsTableView* table = tableView();
    auto* header = table ? qobject_cast<JXTableHeaderView*>(table->header()) : nullptr;
    if (!header)
        return;
    const JXTableHeaderCell cell = header->headerCell(column);
    if (cell.sortPriority() == 0 && !cell.sortAscending()) {
        setSortDescriptors({});
        // The non-zero priority marks the column as not sorting, and it makes the next click
        // compute ascending as true, which starts the cycle over.
        header->setSortAscending_priority(column, true, 1);
        return;
    }
    // Ascending on the first click, then descending.
    const bool ascending = cell.sortPriority() != 0;
    // The descriptor sorts by title whichever column was clicked; the column number only decides
    // which header cell shows the state.
    const platform::SortDescriptor byTitle = PLMSearchResultsHeaderView::titleSortDescriptor(ascending);
    // Cells are reset before the clicked one is marked; the other way round, the reset would wipe
    // the new mark.
    header->resetAllCells();
    setSortDescriptors({byTitle});
    header->setSortAscending_priority(column, ascending, 0);
}

// A double click that hits no result, such as row -1 or a row past the end, only beeps. Otherwise
// the row becomes the whole selection before its title opens for editing in column 0.
void PLMSearchResultsController::doubleClickAction(int row)
{
    JXColoredRowsTableView* table = tableView();
    if (!table || row < 0 || row >= Filtering::arrangedObjects().size()) {
        platform::beep();
        return;
    }
    table->selectRowIndexes(platform::IndexSet {row});
    table->editColumn(0, row);
}

int PLMSearchResultsController::numberOfRows(platform::TableView&)
{
    return int(Filtering::arrangedObjects().size());
}

// Returns the raw title, the same value textShouldEndEditing compares against, so closing the
// editor without typing counts as no change.
QVariant PLMSearchResultsController::objectValue(platform::TableView&, const platform::TableColumn*, int row)
{
    const Item item = itemAtRow(row);
    return item ? QVariant(item->title()) : QVariant();
}

QWidget* PLMSearchResultsController::viewForTableColumn(
    platform::TableView& view, const platform::TableColumn* column, int row)
{
    const Item item = itemAtRow(row);
    if (!item || !column)
        return nullptr;
    // The unchecked cast holds because views under this identifier come from the factory given
    // here. Another view class registered under the same identifier would break it.
    auto* cell = static_cast<JXImageAndTextCellView*>(
        view.makeViewWithIdentifier(column->identifier, [] { return std::make_unique<JXImageAndTextCellView>(); }));
    // A view may have served another row before, so image, font, text and label colour are set on
    // each call instead of only at creation.
    cell->setImage(m_services.iconForBinderDocument(item));
    cell->setCellFont(m_services.binderFont());
    cell->setVerticallyCentersText(true);
    // Setting a palette makes Qt notify the widget, so it is set only when it differs from the
    // table's.
    if (cell->palette() != view.palette())
        cell->setPalette(view.palette());
    cell->setTableBackgroundContrastsWithWhite(
        JXColorAdditions::contrastsWithWhite(view.palette().color(QPalette::Base)));
    cell->setStringValue(item->title());
    cell->setLabelColor(m_services.listLabelColorForBinderDocument(*item));
    return cell;
}

// Paints a row here in three cases: duplicate groups are shown in alternating colours, the
// selection follows the background colour, or the row carries the secondary selection mark. Any
// other row returns false before anything is painted.
bool PLMSearchResultsController::drawRowBackground(
    platform::TableView& view, QPainter& painter, const QRect& rect, int row, bool selected)
{
    const QColor base = view.palette().color(QPalette::Base);
    QColor background = base;
    if (m_usesDuplicateGroupingAlternateColors) {
        auto* table = dynamic_cast<JXColoredRowsTableView*>(&view);
        // Rows in m_duplicateRows get the table's alternate colour and the rest the base colour.
        // If the view is not a JXColoredRowsTableView, a slightly darker base stands in for the
        // alternate colour.
        background = m_duplicateRows.contains(row) ? (table ? table->alternateColor() : base.darker(105)) : base;
        painter.fillRect(rect, background);
    } else if (!secondarySelectionShownAtRow(row) && !m_selectionColorMatchesBackgroundColor) {
        return false;
    }
    JXTableRowView rowView;
    rowView.setFieldEditorUsesTableViewBackgroundColor(true);
    rowView.setSelectionStyle(m_selectionColorMatchesBackgroundColor ? 2 : 0);
    rowView.setUsesInsetSelectionStyle(true);
    rowView.setTableViewBackgroundColor(base);
    // A truly selected row does not get the secondary mark as well, even if
    // m_secondarySelectionRow still names it.
    rowView.setShowsSecondarySelectionIndicator(secondarySelectionShownAtRow(row) && !selected);
    // The strong selection look needs both keyboard focus and an active window; losing either one
    // drops the emphasis.
    const bool emphasized = selected && view.hasFocus() && view.isActiveWindow();
    rowView.drawBackground(painter, rect, 0, background, selected, emphasized);
    return m_usesDuplicateGroupingAlternateColors || m_selectionColorMatchesBackgroundColor || !selected;
}

// Builds the item's path by climbing its parents and prepending each display title, so a scene in
// a chapter in a draft reads "Draft/Chapter/Scene". The climb ends where the parent is null or not
// a PLMBinderDocument.
std::optional<QString> PLMSearchResultsController::toolTipForCell(
    platform::TableView&, const platform::TableColumn*, int row)
{
    const Item item = itemAtRow(row);
    if (!item)
        return std::nullopt;
    QStringList titles;
    for (PLMBinderDocumentPointer step = item; step;
         step = std::dynamic_pointer_cast<PLMBinderDocument>(step->parent()))
        titles.prepend(m_services.displayTitle(*step));
    return titles.join(QLatin1Char('/'));
}

// Commits a rename through m_services and lets editing end in every case, even if the row no
// longer has an item. An unchanged title is not written, so it causes no change in the project.
bool PLMSearchResultsController::textShouldEndEditing(
    platform::TableView&, const QString& text, const platform::TableColumn*, int row)
{
    const Item item = itemAtRow(row);
    if (item && !m_isChangingTitle && item->title() != text) {
        // While this is set, the title observer in observeProject skips its table reload, which
        // would otherwise run while the editor is still closing. It also stops a second commit if
        // this method is entered again during the change. textDidEndEditing refreshes the row
        // afterwards.
        m_isChangingTitle = true;
        m_services.setTitleOfBinderDocument(item->uniqueID(), text);
        m_isChangingTitle = false;
    }
    return true;
}

void PLMSearchResultsController::textDidEndEditing(platform::TableView& view, const platform::TableColumn*, int row)
{
    view.reloadDataForRowIndexes(platform::IndexSet {row}, platform::IndexSet {0});
}

// Only Command with the delete key removes items; the bare key beeps. Both return true.
std::optional<bool> PLMSearchResultsController::tableViewDidReceiveDeleteKeyEvent_modifierFlags(
    JXTableView&, quint64 flags)
{
    if (flags & platform::ModifierFlag::Command)
        m_services.deleteSelectedItems();
    else
        platform::beep();
    return true;
}

void PLMSearchResultsController::draggingSessionEnded(platform::TableView& view, quint64 operation)
{
    m_services.draggingSessionEnded(operation, &view);
}

std::optional<bool> PLMSearchResultsController::tableViewDidReceiveSpaceKeyEvent_modifierFlags(
    JXTableView&, quint64 flags)
{
    m_services.showQuickReferenceForBinderDocuments(Filtering::selectedObjects(), flags);
    return true;
}

// Works on the rows passed in, which need not be the selection, whereas the space key handler
// takes the selected objects.
std::optional<bool> PLMSearchResultsController::tableView_quickLookForRows(JXTableView&, const platform::IndexSet& rows)
{
    PLMBinderDocumentList items;
    for (const qsizetype row : rows) {
        if (const Item item = itemAtRow(int(row)))
            items << item;
    }
    m_services.showQuickReferenceForBinderDocuments(items, 0);
    return true;
}

QMenu* PLMSearchResultsController::menuForTableView_rowIndexes_event(
    JXTableView& view, const platform::IndexSet&, const platform::Event& event)
{
    view.setFocus(Qt::OtherFocusReason);
    return m_services.contextMenuForResults(event.modifierFlags);
}

bool PLMSearchResultsController::implementsTableViewMessage(JXTableViewMessage message) const
{
    return message == JXTableViewMessage::ContextMenu;
}

bool PLMSearchResultsController::writeRows(platform::TableView& view, const platform::IndexSet& rows, QMimeData& data)
{
    PLMBinderDocumentList items;
    for (const qsizetype row : rows) {
        if (const Item item = itemAtRow(int(row)))
            items << item;
    }
    return m_services.writeBinderItemsToPasteboard(items, data, &view);
}

// Decides per drag what a row accepts. Binder items need a drop on the row with Option held, and
// m_services then has the last word. Keywords need a local drag and any item that is not a root
// folder. A row outside the results, and so an empty list, refuses everything.
quint64 PLMSearchResultsController::validateDrop(
    platform::TableView& view, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation)
{
    const qsizetype count = Filtering::arrangedObjects().size();
    if (row < 0 || row >= count || count == 0)
        return platform::DragOperation::None;
    const Item item = itemAtRow(row);
    if (hasType(info.data, PLMPasteboardTypeBinderItem)) {
        if (operation != platform::TableViewDropOperation::On || !(info.modifierFlags & platform::ModifierFlag::Option))
            return platform::DragOperation::None;
        return m_services.validateBinderItemDropOnto(item, info);
    }
    if (!m_services.localDraggedKeywordIDs(info))
        return platform::DragOperation::None;
    // Keywords belong to an item, not to a gap between rows, so a proposed position between rows
    // is turned into a drop on the row itself.
    if (auto* table = dynamic_cast<platform::TableView*>(&view))
        table->setDropRow(row, platform::TableViewDropOperation::On);
    return m_services.isRootFolder(*item) ? platform::DragOperation::None : platform::DragOperation::Copy;
}

bool PLMSearchResultsController::acceptDrop(
    platform::TableView&, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation)
{
    // Only the lower end is clamped: row -1 becomes row 0. Too high a row is refused by the count
    // test for binder items and by the null item in addKeywordIDs_toRow for keywords.
    row = std::max(row, 0);
    const qsizetype count = Filtering::arrangedObjects().size();
    if (hasType(info.data, PLMPasteboardTypeBinderItem)) {
        if (operation != platform::TableViewDropOperation::On || row >= count
            || !(info.modifierFlags & platform::ModifierFlag::Option))
            return false;
        return m_services.acceptBinderItemDropOnto(itemAtRow(row), info);
    }
    const std::optional<QList<qint64>> keywordIDs = m_services.localDraggedKeywordIDs(info);
    return keywordIDs && addKeywordIDs_toRow(*keywordIDs, row);
}

bool PLMSearchResultsController::addKeywordIDs_toRow(const QList<qint64>& keywordIDs, int row)
{
    const Item rowItem = itemAtRow(row);
    if (!rowItem)
        return false;
    const PLMBinderDocumentList selected = Filtering::selectedObjects();
    // Dropping on a selected row reaches the whole selection, and dropping on an unselected row
    // reaches that row alone. With rows 1, 2 and 3 selected, a drop on row 2 tags three items and
    // a drop on row 5 tags one.
    const PLMBinderDocumentList targets = selected.contains(rowItem) ? selected : PLMBinderDocumentList {rowItem};
    m_services.addKeywordIDsToBinderDocuments(keywordIDs, targets);
    return true;
}

bool PLMSearchResultsController::secondarySelectionShownAtRow(int row) const
{
    return row >= 0 && row == m_secondarySelectionRow;
}

// Finds the row to mark for the editor's current item; -1 means no mark. An item at row 3 gives 3
// if that row is unselected, and -1 if it is selected or the item is not among the results.
void PLMSearchResultsController::updateSecondarySelectionHighlightWithBinderDocument(
    const PLMBinderDocumentPointer& item)
{
    // Only while the binder marks the current editor's item in its lists.
    const bool shows = item && m_services.currentBinderDocumentForSecondarySelection() == item;
    const int newRow = shows ? int(Filtering::arrangedObjects().indexOf(item)) : -1;
    JXColoredRowsTableView* table = tableView();
    m_secondarySelectionRow = table && newRow >= 0 && table->isRowSelected(newRow) ? -1 : newRow;
    // The whole viewport is repainted because the row that loses the mark must be redrawn as well
    // as the one that gains it.
    if (table)
        table->viewport()->update();
}

// --- Keeping current -------------------------------------------------------------------------------------------------

bool PLMSearchResultsController::isThisProject(const platform::Notification& notification) const
{
    // Observers are registered without a particular sender, so notifications of other open
    // projects arrive too; this comparison keeps them from touching this list.
    return notification.object == m_services.notificationObject();
}

// Rearranging can move or drop selected rows. The switch around it tells m_services not to treat
// those side effects as the user choosing other items.
void PLMSearchResultsController::rearrangeIgnoringSelection()
{
    m_services.setIgnoreSelectionChanges(true);
    rearrangeObjects();
    m_services.setIgnoreSelectionChanges(false);
}

void PLMSearchResultsController::setSelectionColorMatchesBackgroundColor(bool matches)
{
    m_selectionColorMatchesBackgroundColor = matches;
    if (JXColoredRowsTableView* table = tableView())
        table->viewport()->update();
}

void PLMSearchResultsController::observeProject()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The stored value is applied once by hand, since the observer added next is there for later
    // changes.
    setSelectionColorMatchesBackgroundColor(defaults.boolForKey(PLMSelectionFollowsBackgroundColorKey));
    m_defaultsObserver = defaults.addObserver(PLMSelectionFollowsBackgroundColorKey, this, [this](const QString& key) {
        setSelectionColorMatchesBackgroundColor(platform::UserDefaults::standard().boolForKey(key));
    });
    // These changes call for a rearrangement only. The search itself is repeated further down,
    // when items are deleted completely.
    for (const QString& name : {PLMBinderDocumentsLabelOrStatusDidChangeNotification,
             PLMBinderDocumentsWereInsertedNotification, PLMBinderDocumentsWereRemovedNotification}) {
        m_observers.push_back(platform::observe(name, nullptr, [this](const platform::Notification& notification) {
            if (isThisProject(notification))
                rearrangeIgnoringSelection();
        }));
    }
    m_observers.push_back(platform::observe(
        PLMBinderDocumentTitleDidChangeNotification, nullptr, [this](const platform::Notification& notification) {
            if (!isThisProject(notification))
                return;
            updateTitles();
            // A rename made in this list skips the reload, because textDidEndEditing reloads that
            // row itself. A rename made elsewhere reloads the table with its selection kept.
            if (JXColoredRowsTableView* table = tableView(); table && !m_isChangingTitle) {
                m_services.setIgnoreSelectionChanges(true);
                table->reloadDataPreservingSelection();
                m_services.setIgnoreSelectionChanges(false);
            }
        }));
    m_observers.push_back(platform::observe(PLMBinderDocumentsWereDeletedCompletelyNotification, nullptr,
        [this](const platform::Notification& notification) {
            if (!isThisProject(notification) || searchString().isEmpty())
                return;
            // The selection is taken before the search replaces the results. Afterwards only those
            // items still found are selected again: if A, B and C were selected and B is gone, A
            // and C remain.
            const PLMBinderDocumentList selected = Filtering::selectedObjects();
            // The former value is put back instead of false, so a caller that had already set the
            // flag still finds it set.
            const bool skipped = m_doNotUpdateFindPasteboard;
            m_doNotUpdateFindPasteboard = true;
            searchFromField(currentSearchFieldText(), primarySearchField());
            m_doNotUpdateFindPasteboard = skipped;
            PLMBinderDocumentList stillShown;
            for (const Item& item : selected) {
                if (Filtering::arrangedObjects().contains(item))
                    stillShown << item;
            }
            Filtering::setSelectedObjects(stillShown);
        }));
    // The find panel opened while the results show: it searches the way the project search did.
    m_observers.push_back(platform::observe(
        JXFindPanelWasOrderedFrontNotification, nullptr, [this](const platform::Notification& notification) {
            if (notification.object != &JXFindPanel::sharedInstance() || !m_services.isSearchActiveInCurrentProject())
                return;
            JXFindPanel& panel = JXFindPanel::sharedInstance();
            const unsigned searchOperator = Filtering::searchOperator();
            // An operator other than regular expression or whole word falls back to type 0.
            panel.setFindType(searchOperator == JXSearchOperatorRegularExpression ? 4
                    : searchOperator == JXSearchOperatorWholeWord                 ? 2
                                                                                  : 0);
            panel.setCaseSensitive(caseSensitive());
            panel.setIgnoresDiacritics(ignoresDiacritics());
        }));
    m_observers.push_back(platform::observe(
        PLMLabelAndStatusSettingsDidChangeNotification, nullptr, [this](const platform::Notification& notification) {
            if (!isThisProject(notification))
                return;
            updateTitles();
            rearrangeIgnoringSelection();
        }));
    m_observers.push_back(platform::observe(
        PLMCustomMetaDataSettingsDidChangeNotification, nullptr, [this](const platform::Notification& notification) {
            if (!isThisProject(notification))
                return;
            // Deleted fields are dropped first so that the tag, menu items and placeholder are
            // then brought up to date from the remaining IDs.
            dropCustomFieldsThatAreGone();
            updateCustomMetaDataInSearchTag();
            updateCustomDataMenuItems();
            updateSearchFieldPlaceholder();
        }));
}

// --- Saved searches --------------------------------------------------------------------------------------------------

void PLMSearchResultsController::clearSearchCollection()
{
    // Lets go of the collection only; the search text and the rows shown stay as they are.
    m_savedSearchCollection.reset();
}

void PLMSearchResultsController::clearSearch()
{
    QLineEdit* field = primarySearchField();
    // With a search field its text decides whether there is anything to clear; without one the
    // current search string does. An already empty search returns here and is not run again.
    if (field ? field->text().isEmpty() : searchString().isEmpty())
        return;
    if (field)
        field->clear();
    const bool skipped = m_doNotUpdateFindPasteboard;
    m_doNotUpdateFindPasteboard = true;
    searchFromField(QString(), field);
    m_doNotUpdateFindPasteboard = skipped;
}

// A lone "*" would make a poor name, so it is replaced by a localized one that depends on whether
// duplicates are being sought. Other text is proposed unchanged.
QString PLMSearchResultsController::proposedSavedSearchName() const
{
    const QString text = currentSearchFieldText();
    if (text == QLatin1String("*"))
        return m_findsDuplicates ? platform::localized("Duplicates") : platform::localized("New Collection");
    return text;
}

// Asks for a name and passes it on to saveSearchWithName. Empty search text is refused before the
// dialog opens. Cancelling returns false silently, while accepting an empty name beeps.
bool PLMSearchResultsController::saveSearch()
{
    if (currentSearchFieldText().isEmpty()) {
        platform::beep();
        return false;
    }
    bool accepted = false;
    const QString name = QInputDialog::getText(m_services.window(), platform::localized("Save Search"),
        platform::localized("Name of the saved search:"), QLineEdit::Normal, proposedSavedSearchName(), &accepted);
    if (!accepted)
        return false;
    if (name.isEmpty()) {
        platform::beep();
        return false;
    }
    return saveSearchWithName(name);
}

// Can be called without the dialog, so it tests the search text again. An empty name falls back to
// the search text, so a search for "river" is then saved as "river".
bool PLMSearchResultsController::saveSearchWithName(const QString& name)
{
    const QString text = currentSearchFieldText();
    if (text.isEmpty()) {
        platform::beep();
        return false;
    }
    // The colour starts invalid and stays so unless a keyword or label search finds a matching
    // one. An invalid colour skips the blending and takes the next arbitrary collection colour.
    QColor color;
    if (m_isKeywordSearch)
        color = m_services.colorForKeywordWithTitle(text);
    else if (m_searchTypeTag == PLMSearchTag::Label)
        color = m_services.colorForLabelWithTitle(text, caseSensitive());
    // A colour that contrasts with white is mixed with white before it is used for the collection.
    if (color.isValid() && JXColorAdditions::contrastsWithWhite(color))
        color = JXColorAdditions::blendedColor(color, 0.7, Qt::white);
    if (!color.isValid())
        color = m_services.nextArbitraryCollectionColor();
    const std::shared_ptr<PLMCollection> collection
        = m_services.makeSavedSearchCollection(name.isEmpty() ? text : name, savedSearchInfo(), color);
    // Without a collection nothing is added and the project is not marked as changed.
    if (!collection)
        return false;
    m_services.addCollection(collection);
    m_services.setHasChanges();
    return true;
}

void PLMSearchResultsController::recreateSearchWithCollection_runningSearch(
    const std::shared_ptr<PLMCollection>& collection, bool run)
{
    // The collection is remembered even when it holds no search information, in which case the
    // current settings stay untouched.
    m_savedSearchCollection = collection;
    const std::optional<QVariantMap> stored = m_services.searchInformationOfCollection(collection);
    if (!stored || stored->isEmpty())
        return;
    const QVariantMap info = *stored;
    Settings restored;
    // A missing operator reads as 2; the other settings read as false or 0 when their key is
    // absent.
    restored.searchOperator = unsigned(info.value(PLMCollectionSearchOperator, 2).toLongLong());
    restored.caseSensitive = info.value(PLMCollectionSearchCaseSensitive).toBool();
    restored.ignoresDiacritics = info.value(PLMCollectionSearchIgnoresDiacritics).toBool();
    restored.invertsResults = info.value(PLMCollectionSearchInvertsResults).toBool();
    restored.findsDuplicates = info.value(PLMCollectionSearchFindsDuplicates).toBool();
    restored.searchType = info.value(PLMCollectionSearchType).toLongLong();
    restored.scope = info.value(PLMCollectionSearchScope).toLongLong();
    restored.excludeTrash = info.value(PLMCollectionSearchExcludesTrash).toBool();
    restored.excludeTemplates = info.value(PLMCollectionSearchExcludesTemplates).toBool();
    restored.compileFilter = info.value(PLMCollectionSearchCompileType).toLongLong();
    applySettings(restored);
    // The custom field IDs are restored only for a search type other than 0; for type 0 the
    // current list is left alone.
    if (restored.searchType != 0) {
        const QStringList storedIDs = info.value(PLMCollectionSearchCustomMetaDataTypeIDs).toStringList();
        m_customMetaDataSearchIDs = storedIDs;
        dropCustomFieldsThatAreGone();
        updateCustomMetaDataInSearchTag();
        // A field deleted since the search was saved: the repair is kept with the project.
        if (m_customMetaDataSearchIDs.size() < storedIDs.size()) {
            // The shorter list shows that a field has gone: three stored IDs with one deleted
            // leave two, and 2 < 3 triggers the rewrite. The other settings are copied over
            // unchanged. This also happens when run is false, so just collecting a saved search's
            // matches can mark the project as changed.
            QVariantMap repaired = info;
            repaired.insert(PLMCollectionSearchCustomMetaDataTypeIDs, m_customMetaDataSearchIDs);
            m_services.setSearchInformationOfCollection(collection, repaired);
            m_services.setHasChanges();
        }
    }
    tickAll();
    setMenuAsTemplateOfFields();
    updateSearchFieldPlaceholder();
    const QString text = info.value(PLMCollectionSearchString).toString();
    // By now the settings and menus are restored, so a caller passing false gets a prepared
    // controller and can start the search itself.
    if (!run || text.isEmpty())
        return;
    QLineEdit* field = primarySearchField();
    if (field)
        field->setText(text);
    const bool skipped = m_doNotUpdateFindPasteboard;
    m_doNotUpdateFindPasteboard = true;
    searchFromField(text, field);
    m_doNotUpdateFindPasteboard = skipped;
}

// Runs a saved search in a temporary controller, leaving this one's settings, rows and remembered
// collection alone. A collection without search information or search text gives an empty list.
PLMBinderDocumentList PLMSearchResultsController::binderDocumentsFromCollectionSearch(
    const std::shared_ptr<PLMCollection>& collection)
{
    const std::optional<QVariantMap> stored = m_services.searchInformationOfCollection(collection);
    if (!stored)
        return {};
    const QString text = stored->value(PLMCollectionSearchString).toString();
    if (text.isEmpty())
        return {};
    PLMSearchResultsController hidden(m_services, false);
    hidden.setInternalSearchOnly(true);
    // The temporary controller takes over this one's clock, so both work from the same source of
    // time.
    hidden.setClock(m_clock);
    // Passing false restores the settings without searching, which leaves room to set the find
    // pasteboard flag before the search below.
    hidden.recreateSearchWithCollection_runningSearch(collection, false);
    hidden.setDoNotUpdateFindPasteboard(true);
    hidden.searchFromField(text);
    // The list is returned by value, so it outlives the temporary controller destroyed here.
    return hidden.Filtering::arrangedObjects();
}
