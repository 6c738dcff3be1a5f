// The outliner of an editor pane: what it shows in its three modes, the data source of its outline, the
// expansion it keeps on the shown item, the item count and empty message, and its answers to keys, menus
// and the project's notifications. Columns, values, sorting, export and row heights have files of their own.

#include "app/editor/PLMOutlinerController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/editor/PLMOutlinerPopUpPressFilter.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/metadata/PLMOutlinerColumns.h"
#include "app/outline/PLMOutlinerTextStorage.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectPreferenceNames.h"
#include "app/preferences/PLMPreferences.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "framework/tables/JXImageAndTextCell.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include "app/document/PLMSnapshotNotifications.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QTimeZone>
#include <QVBoxLayout>

namespace plmoutliner {

// The destructor finds the watcher by this object name among the viewport's direct children, so
// the naming and the lookup must use the same string.
const char* const viewportWatcherName = "outlinerViewportWatcher";

// Tells the controller when the outline's visible width changes, which moves a centred column.
class ViewportWatcher : public QObject {
public:
    // The viewport owns the watcher as its parent, so the controller keeps no pointer to it. The
    // callback captures the controller, which is why the controller's destructor deletes the
    // watcher instead of leaving it to the viewport.
    ViewportWatcher(QWidget* viewport, std::function<void()> resized)
        : QObject(viewport)
        , m_resized(std::move(resized))
    {
        setObjectName(QString::fromLatin1(viewportWatcherName));
        viewport->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && m_resized)
            m_resized();
        // The base class answers false, so the resize still reaches the viewport after the
        // callback has run.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_resized;
};

// The delayed refresh is queued under this name, so it can be cancelled without dropping the
// controller's other delayed work, such as showRemainingGroups.
const QString synopsisRefreshAction = QStringLiteral("refreshOutlinerAfterSynopsisChange");

} // namespace plmoutliner

// The header and application connections use the view as their context object while their lambdas
// capture this controller. Qt would therefore keep them alive for as long as the view lives, so
// each is stored in m_connections for the destructor to cut.
PLMOutlinerController::PLMOutlinerController(PLMEditorSubviewOwner& pane, QWidget* place)
    : m_pane(pane)
{
    // Titles (with their synopses) need room: the Title column starts wide; stored widths replace it.
    PLMGroupViewController::setColumnWidth(QStringLiteral("title"), 300);
    m_view = new PLMOutlinerView(place);
    m_view->setObjectName(QStringLiteral("outlinerOutlineView"));
    m_view->setAccessibleName(platform::localized("Outliner"));
    m_view->header()->setAccessibleName(platform::localized("Outliner Columns"));
    if (place) {
        QLayout* layout = place->layout();
        if (!layout) {
            layout = new QVBoxLayout(place);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        // The place's own layout may hold the header's corner button: the outline goes under it.
        if (auto* grid = qobject_cast<QGridLayout*>(layout))
            grid->addWidget(m_view, 0, 0);
        else
            layout->addWidget(m_view);
        // The outline was created last and so lies above its siblings where they overlap. Raising
        // the others keeps a corner button visible and clickable.
        for (QObject* child : place->children())
            if (auto* button = qobject_cast<QWidget*>(child); button && button != m_view)
                button->raise();
    }
    m_view->setDataSource(this);
    m_view->setDelegate(this);
    m_view->setUsesVariableRowHeights(true);
    m_view->setAllowsMultipleSelection(true);
    m_view->setTitleDelimiterAttribute(PLMTitleDivider);
    m_view->header()->setSectionsClickable(true);
    m_view->header()->setSectionsMovable(true);
    m_connections.push_back(
        QObject::connect(m_view->header(), &QHeaderView::sectionClicked, m_view, [this](int logical) {
            if (const platform::TableColumn* column = m_view->tableColumnAt(logical))
                outlineViewDidClickTableColumn(column->identifier);
        }));
    m_connections.push_back(
        QObject::connect(m_view->header(), &QHeaderView::sectionMoved, m_view, [this](int, int from, int to) {
            // The centring column stays first: a move that takes it away, or puts another before it, goes back.
            if (m_rebuildingColumns || !isShowingPaddingColumn() || (from != 0 && to != 0))
                return;
            // moveSection() emits sectionMoved again before it returns, and the flag makes this
            // handler ignore that second signal. For example, a column dragged from place 3 to 0
            // pushes the padding column to 1; moving place 0 back to 3 restores both.
            m_rebuildingColumns = true;
            m_view->header()->moveSection(to, from);
            m_rebuildingColumns = false;
        }));
    m_connections.push_back(
        QObject::connect(m_view->header(), &QHeaderView::sectionResized, m_view, [this](int, int, int) {
            if (m_rebuildingColumns)
                return;
            // A column's width bears both on the row heights and on the room left for the padding
            // column, so both are worked out again after a resize.
            recalculateRowHeights();
            updatePaddingColumnWidthIfNecessary();
        }));
    new plmoutliner::ViewportWatcher(m_view->viewport(), [this] { updatePaddingColumnWidthIfNecessary(); });
    m_view->setEditorMaker(
        [this](QWidget* parent, int column, int row) { return makeChoiceEditor(parent, column, row); });
    m_view->setDragEnabled(true);
    m_view->setAcceptDrops(true);
    // The binder controller makes the drag data. Without one, or when no dragged row yields an
    // item, the answer is nullptr.
    m_view->setDragDataMaker([this](const platform::IndexSet& rows) -> QMimeData* {
        PLMBinderController* binder = binderController();
        PLMBinderDocumentList items;
        for (const qsizetype row : rows)
            if (PLMBinderDocumentPointer item = itemAtRow(row))
                items.append(item);
        return binder && !items.isEmpty()
            ? binder->pasteboardItemForDraggedBinderItems_source_freeformInfo(items, m_view)
            : nullptr;
    });
    // The action receives just the row, so the column is found from where the pointer is now. A
    // double click on the padding column does nothing, one on a cell that may be edited starts
    // editing, and one anywhere else opens the item in this pane.
    m_view->setDoubleAction([this](int row) {
        const PLMBinderDocumentPointer item = itemAtRow(row);
        if (!item)
            return;
        const int column = m_view->header()->logicalIndexAt(m_view->viewport()->mapFromGlobal(QCursor::pos()));
        const platform::TableColumn* tableColumn = m_view->tableColumnAt(column);
        if (tableColumn && tableColumn->identifier == PLMOutlinerPaddingColumnIdentifier)
            return;
        if (tableColumn && tableColumn->editable && shouldEditTableColumn(*m_view, tableColumn, item)) {
            m_view->editColumn_row_withEvent_select(column, row, nullptr, true);
            return;
        }
        // The lock is lifted before the pane is given the item, and it stays lifted afterwards.
        m_pane.setLockedInPlace(false);
        m_pane.setBinderDocuments({item});
    });
    // Turns milliseconds into seconds (250 becomes 0.25) and queues the work under the synopsis
    // action. Cancelling that action therefore also drops the zero-delay retry that
    // scheduleSynopsisRefresh() queues through this same function.
    m_delayedCall = [this](int milliseconds, std::function<void()> work) {
        platform::performAfterDelay(
            this, plmoutliner::synopsisRefreshAction, {}, milliseconds / 1000.0, std::move(work));
    };
    PLMOutlinerPopUpPressFilter::install(*m_view, [this](const QPoint& point) { return popUpCellPressed(point); });
    updateOutlinerFonts();
    updateRowSpacing();
    observeProject();
    observePreferences();
    // Dates show in the system's time zone, which no signal reports changed: it is checked whenever the
    // program becomes active again.
    m_timeZone = QTimeZone::systemTimeZoneId();
    m_connections.push_back(
        QObject::connect(qApp, &QGuiApplication::applicationStateChanged, m_view, [this](Qt::ApplicationState state) {
            // Coming back to the program in the same time zone costs one comparison; the rows are
            // reloaded just when the zone differs from the remembered one.
            if (state != Qt::ApplicationActive || QTimeZone::systemTimeZoneId() == m_timeZone)
                return;
            m_timeZone = QTimeZone::systemTimeZoneId();
            reload();
        }));
}

// The sources of callbacks are cut first: project observers, signal connections, preference
// observers and delayed work. Their handlers capture this controller, so one that survived would
// run on a destroyed object.
PLMOutlinerController::~PLMOutlinerController()
{
    m_observers.clear();
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    QObject::disconnect(m_menuConnection);
    platform::UserDefaults::standard().removeObservers(this);
    platform::cancelPreviousPerformRequests(this);
    // The place owns the view and may have deleted it already, so the view is tested before it is
    // detached.
    if (m_view) {
        m_view->setDataSource(nullptr);
        m_view->setDelegate(nullptr);
        // The view may outlive its controller (its place keeps it): nothing of it calls back here any more.
        m_view->setDoubleAction({});
        m_view->setEditorMaker({});
        m_view->setDragDataMaker({});
        m_view->setContextMenuPolicy(Qt::DefaultContextMenu);
        // Deleting the watcher also removes its event filter, so a later resize of a surviving
        // view finds no callback.
        delete m_view->viewport()->findChild<QObject*>(
            QString::fromLatin1(plmoutliner::viewportWatcherName), Qt::FindDirectChildrenOnly);
    }
}

PLMProjectPort* PLMOutlinerController::mainDocument() const
{
    return m_pane.mainDocument();
}

PLMBinderController* PLMOutlinerController::binderController() const
{
    PLMProjectPort* document = mainDocument();
    return document ? PLMBinderController::of(PLMProjectBinderPort::of(document)->binderController()) : nullptr;
}

// This cast is unchecked. It relies on the data source handing the outline nothing but binder
// documents, so a new kind of row item must not be added without changing it. A null item stays
// null.
PLMBinderDocumentPointer PLMOutlinerController::itemOf(const platform::OutlineItem& item)
{
    return std::static_pointer_cast<PLMBinderDocument>(item);
}

QWidget* PLMOutlinerController::view() const
{
    return m_view;
}

// Answers null both when the pane shows nothing and when it shows several items, so callers can't
// tell these two cases apart from the result.
PLMBinderDocumentPointer PLMOutlinerController::paneItem() const
{
    const PLMBinderDocumentList items = m_pane.binderDocuments();
    return items.size() == 1 ? items.first() : nullptr;
}

bool PLMOutlinerController::paneShowsOneItem() const
{
    return m_pane.binderDocuments().size() == 1;
}

bool PLMOutlinerController::paneShowsCollection() const
{
    const PLMBinderDocumentPointer item = m_pane.currentBinderDocument();
    return item && item->type() == PLMBinderDocument::EditorRepresentationType;
}

// Either condition is enough: a non-leaf item without children is a group, and so is a leaf item
// that has children.
bool PLMOutlinerController::isGroup(const PLMBinderDocument& item) const
{
    return !item.isLeaf() || !item.children().isEmpty();
}

// --- Contents ------------------------------------------------------------------------------------------------

void PLMOutlinerController::setContents(const PLMBinderDocumentList& items, unsigned mode)
{
    // A refresh queued for the former contents must not run on the new ones. It is cancelled by
    // name, and the raised generation number makes any earlier refresh that still runs stop at its
    // first test.
    platform::cancelPreviousPerformRequests(this, plmoutliner::synopsisRefreshAction);
    ++m_synopsisRefreshGeneration;
    m_parent.reset();
    m_contents.clear();
    m_view->verticalScrollBar()->setValue(0);
    const PLMBinderDocumentList shown = m_pane.binderDocuments();
    // Mode 0 stores the parent and not its children. With an active filter the given list has to
    // be used instead, because the parent's own children would ignore the filter.
    if (mode == 0 && shown.size() == 1 && !m_pane.hasActiveFilter()) {
        // The shown item's own children, asked for anew at every reload.
        m_parent = shown.first();
        m_mode = 0;
    } else {
        // The list starts out flat, in mode 2, and stays so when the caller asks for mode 2.
        // Otherwise the test below may change it to mode 1, in which childrenOf() also answers the
        // children of the rows.
        m_contents = items;
        m_mode = 2;
        if (mode != 2) {
            // Several groups, none inside another, are top-level rows with their children.
            bool groups = true;
            JXBaseNodeList nodes;
            for (const PLMBinderDocumentPointer& item : items)
                nodes.append(item);
            // One item that fails the test makes the whole list flat. Two separate folders give
            // mode 1; add a childless leaf, or a folder that lies inside one of the two, and all
            // of them become plain rows in mode 2. This keeps a nested folder from appearing both
            // at the top level and under its parent.
            for (const PLMBinderDocumentPointer& item : items)
                if (!isGroup(*item) || item->isDescendantOfNodes(nodes))
                    groups = false;
            // A single shown item requested in mode 0 gets this far just when a filter is active,
            // and its filtered children then stay a flat list even if they are all groups.
            if (groups && !(mode == 0 && shown.size() == 1))
                m_mode = 1;
        }
    }
    // Sorting comes before the reload because the data source takes the number and order of the
    // top-level rows from the sorted array.
    if (m_isSorted)
        resortAll();
    rebuildColumns();
    reload();
    updateItemCount();
    // The expansion is stored on the single shown item, so there is nothing to restore in the
    // other modes. It must follow the reload, which brings in the rows that are to be opened, and
    // the heights are then worked out again for the rows that opening adds.
    if (m_mode == 0 && m_parent) {
        m_view->restoreExpandedStateWithArray(m_parent->outlinerState());
        recalculateRowHeights();
    }
}

// In mode 0 the children are read from the parent on each call, so items added to or removed from
// it appear at the next reload. In the other modes the list stays as setContents() stored it.
PLMBinderDocumentList PLMOutlinerController::contents() const
{
    if (m_mode == 0)
        return m_parent ? m_parent->binderChildren() : PLMBinderDocumentList();
    return m_contents;
}

void PLMOutlinerController::clearOutliner()
{
    platform::cancelPreviousPerformRequests(this, plmoutliner::synopsisRefreshAction);
    m_parent.reset();
    m_contents.clear();
    m_mode = 0;
    reload();
    updateItemCount();
}

// Answers no children for a null item, in the flat mode and for a collection. isItemExpandable()
// refuses the same cases, and the two must stay in step, or rows would offer a triangle with
// nothing behind it.
PLMBinderDocumentList PLMOutlinerController::childrenOf(const PLMBinderDocumentPointer& item) const
{
    if (!item || m_mode == 2 || item->type() == PLMBinderDocument::EditorRepresentationType)
        return {};
    return item->binderChildren();
}

// Collects the items that would have rows if everything were expanded, whatever is open now.
// Parents come before their children: A with child A1, followed by B, gives A, A1, B. The order is
// that of the contents and not of the current sort.
PLMBinderDocumentList PLMOutlinerController::allDisclosableItems() const
{
    const PLMBinderDocumentList top = contents();
    if (m_mode == 2 || paneShowsCollection())
        return top;
    PLMBinderDocumentList items;
    // The lambda is held in a std::function so that it can call itself by name; it is captured by
    // reference and is not used after this method returns.
    const std::function<void(const PLMBinderDocumentPointer&)> add = [&](const PLMBinderDocumentPointer& item) {
        items.append(item);
        for (const PLMBinderDocumentPointer& child : childrenOf(item))
            add(child);
    };
    for (const PLMBinderDocumentPointer& item : top)
        add(item);
    return items;
}

// Drops the cached row heights before reloading, for changes that may alter what a row shows.
// reloadReordered() alone keeps the cache, which is enough when rows merely change places.
void PLMOutlinerController::reload()
{
    m_rowHeights.clear();
    reloadReordered();
}

void PLMOutlinerController::reloadReordered()
{
    ++m_reloadCount;
    m_view->reloadData();
    updatePaddingColumnWidthIfNecessary();
}

// --- Rows and selection ------------------------------------------------------------------------------------------

qsizetype PLMOutlinerController::numberOfRows() const
{
    return m_view->numberOfRows();
}

// A row outside the outline, including the -1 that stands for no row, gives null, so callers test
// the item instead of the row.
PLMBinderDocumentPointer PLMOutlinerController::itemAtRow(qsizetype row) const
{
    return row >= 0 && row < m_view->numberOfRows() ? itemOf(m_view->itemAtRow(int(row))) : nullptr;
}

bool PLMOutlinerController::isRowCollapsed(qsizetype row) const
{
    // A row that can't be expanded is not collapsed either, so false does not mean that the row is
    // open.
    const platform::OutlineItem item = m_view->itemAtRow(int(row));
    return item && m_view->isExpandable(item) && !m_view->isItemExpanded(item);
}

void PLMOutlinerController::expandRow(qsizetype row)
{
    if (const platform::OutlineItem item = m_view->itemAtRow(int(row)))
        m_view->expandItem(item, false);
}

QList<qsizetype> PLMOutlinerController::selectedRows() const
{
    QList<qsizetype> rows;
    for (const qsizetype row : m_view->selectedRowIndexes())
        rows.append(row);
    return rows;
}

// Rows outside the outline are skipped. Callers that restore a selection rely on this, since they
// pass on the negative row of an item that is no longer shown.
void PLMOutlinerController::selectRows(const QList<qsizetype>& rows)
{
    platform::IndexSet set;
    for (const qsizetype row : rows)
        if (row >= 0 && row < numberOfRows())
            set.add(row);
    m_view->selectRowIndexes(set, false);
}

void PLMOutlinerController::scrollRowToVisible(qsizetype row)
{
    m_view->scrollRowToVisible(int(row));
}

// A reload counts as restoring too, because the selection changes it causes are not the user's.
bool PLMOutlinerController::isRestoringSelection() const
{
    return m_view->isRestoringSelection() || m_view->isReloadingData();
}

QStringList PLMOutlinerController::expandedState() const
{
    return m_view->expandedState();
}

void PLMOutlinerController::restoreExpandedStateWithArray(const QStringList& identifiers)
{
    m_view->restoreExpandedStateWithArray(identifiers);
}

bool PLMOutlinerController::isRestoringExpandedState() const
{
    return m_view->isRestoringExpandedState();
}

void PLMOutlinerController::expandAll()
{
    for (const PLMBinderDocumentPointer& item : contents())
        m_view->expandItem(item, true);
}

void PLMOutlinerController::collapseAll()
{
    for (const PLMBinderDocumentPointer& item : contents())
        m_view->collapseItem(item, true);
}

void PLMOutlinerController::collapseToCurrentLevel()
{
    const int row = m_view->selectedRow();
    const int level = row >= 0 ? m_view->levelForRow(row) : 0;
    // Runs from the bottom up, because collapsing a row removes the rows beneath it and would
    // shift the numbers of those still to be visited. With a row of level 1 selected, the rows of
    // level 1 and deeper are closed, which leaves levels 0 and 1 in view. Without a selection the
    // level is 0 and all is closed.
    for (int r = m_view->numberOfRows() - 1; r >= 0; --r)
        if (m_view->levelForRow(r) >= level)
            m_view->collapseItem(m_view->itemAtRow(r), false);
}

void PLMOutlinerController::startEditingRow(qsizetype row, bool select)
{
    // The first shown column that edits text: the title, or a custom text field.
    for (int visual = 0; visual < m_view->header()->count(); ++visual) {
        // The loop follows the order on screen, while the column lookup and the editing call need
        // the logical index, which stays the same when the user moves a column.
        const int logical = m_view->header()->logicalIndex(visual);
        const platform::TableColumn* column = m_view->tableColumnAt(logical);
        if (!column || m_view->isColumnHidden(logical))
            continue;
        // A custom field whose information has no type entry reads as 0 here, and so counts as a
        // text field.
        const bool text = column->identifier == PLMOutlinerView::titleColumnIdentifier
            || (isCustomColumn(column->identifier)
                && customFieldInfo(column->identifier).value(PLMCustomMetaDataTypeKey).toLongLong() == 0);
        if (text) {
            // The selection changes once a column has been found. If no shown column edits text,
            // the method returns with the selection as it was.
            m_view->selectRowIndexes(platform::IndexSet {row}, false);
            m_view->editColumn_row_withEvent_select(logical, int(row), nullptr, select);
            return;
        }
    }
}

void PLMOutlinerController::setContextMenu(QMenu* menu)
{
    m_contextMenu = menu;
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The former connection is dropped first, so calling this again with another menu doesn't make
    // one right click open a menu twice.
    QObject::disconnect(m_menuConnection);
    m_menuConnection
        = (QObject::connect(m_view, &QWidget::customContextMenuRequested, m_view, [this](const QPoint& point) {
              m_menuPosition = point;
              // A right click on a row outside the selection selects it alone first.
              const int row = m_view->rowAtPoint(m_view->viewport()->mapFrom(m_view, point));
              if (row >= 0 && !m_view->isRowSelected(row))
                  m_view->selectRowIndexes(platform::IndexSet {qsizetype(row)}, false);
              if (m_contextMenu)
                  m_contextMenu->popup(m_view->mapToGlobal(point));
          }));
}

QRectF PLMOutlinerController::visibleRect() const
{
    return QRectF(m_view->viewport()->rect());
}

QString PLMOutlinerController::itemCountText() const
{
    // These are the rows in view, so children of collapsed items are not counted. With 5 rows, 2
    // selected give "2 of 5 items", while one or none selected gives "5 items". A single row reads
    // "1 item" whether or not it is selected.
    const qsizetype rows = numberOfRows();
    if (rows == 1)
        return platform::localized("1 item");
    const qsizetype selected = m_view->selectedRowIndexes().count();
    if (selected >= 2)
        return platform::localized("%1 of %2 items").arg(selected).arg(rows);
    return platform::localized("%1 items").arg(rows);
}

void PLMOutlinerController::updateItemCount()
{
    // The text field belongs to the pane and not to the outline, so it is left alone in the pane's
    // other view modes. The pane may also have no such field.
    if (m_pane.editorViewMode() != 3)
        return;
    if (QLabel* field = m_pane.itemCountTextField())
        field->setText(itemCountText());
}

// --- Data source -------------------------------------------------------------------------------------------------

int PLMOutlinerController::numberOfChildrenOfItem(platform::OutlineView&, const platform::OutlineItem& item)
{
    // A null item stands for the invisible root, here and in child(), so its children are the
    // top-level rows.
    if (!item)
        return int(m_isSorted && !m_sortKey.isEmpty() ? m_sortedContents.size() : contents().size());
    return int(childrenOf(itemOf(item)).size());
}

platform::OutlineItem PLMOutlinerController::child(platform::OutlineView&, int index, const platform::OutlineItem& item)
{
    if (!item) {
        if (m_isSorted && !m_sortKey.isEmpty()) {
            if (m_sortedContents.size() != contents().size())
                rebuildSortedContents();
            const qsizetype count = m_sortedContents.size();
            // The array is kept in one order and read backwards for a descending sort: of 5 items,
            // index 0 reads entry 4 and index 4 reads entry 0.
            const qsizetype at = m_sortDescending ? count - 1 - index : index;
            return at >= 0 && at < count ? m_sortedContents.at(at) : nullptr;
        }
        // value() answers null for an index past the end, where at() would assert.
        return contents().value(index);
    }
    const PLMBinderDocumentPointer parent = itemOf(item);
    // Below the top level the parent item does the sorting, with this controller as its sort
    // delegate. It takes the direction as an argument, so the index is not turned round here.
    if (m_isSorted && !m_sortKey.isEmpty())
        return parent->childAtIndex_sortedByKey_descending_sortDelegate(index, m_sortKey, m_sortDescending, this);
    return parent->binderChildAtIndex(index);
}

bool PLMOutlinerController::isItemExpandable(platform::OutlineView&, const platform::OutlineItem& item)
{
    // In these cases childrenOf() or the kind of contents leaves no second level to open.
    // Otherwise a group can be expanded even while it has no children.
    if (m_mode == 2 || paneShowsCollection() || !item)
        return false;
    const PLMBinderDocumentPointer node = itemOf(item);
    return node->type() != PLMBinderDocument::EditorRepresentationType && isGroup(*node);
}

// The expanded state names items by their unique identifiers, because row numbers change with each
// expansion or sort. itemForPersistentObject() looks the item up again through the binder, so it
// needs a binder controller.
QString PLMOutlinerController::persistentObjectForItem(platform::OutlineView&, const platform::OutlineItem& item)
{
    return item ? itemOf(item)->uniqueID() : QString();
}

platform::OutlineItem PLMOutlinerController::itemForPersistentObject(platform::OutlineView&, const QString& identifier)
{
    PLMBinderController* binder = binderController();
    if (identifier.isEmpty() || !binder)
        return nullptr;
    return binder->binderDocumentForUniqueID(identifier);
}

// --- Delegate ------------------------------------------------------------------------------------------------------

void PLMOutlinerController::selectionDidChange(platform::OutlineView&)
{
    updateItemCount();
    // The notification carries the view as its object and not the controller, so observers must
    // register for the view.
    platform::NotificationCenter::defaultCenter().post(PLMGroupViewSelectionDidChangeNotification, m_view.data());
}

void PLMOutlinerController::itemDidExpand(platform::OutlineView&, const platform::OutlineItem&)
{
    updateItemCount();
    // The state is saved just for changes made while one item is shown. During a restore the rows
    // open one after another, and saving then would replace the stored list with a partial one.
    if (m_mode == 0 && m_parent && paneShowsOneItem() && !m_view->isRestoringExpandedState())
        m_parent->setOutlinerState(m_view->expandedState());
    recalculateRowHeights();
}

void PLMOutlinerController::itemDidCollapse(platform::OutlineView& view, const platform::OutlineItem& item)
{
    // Closing a row needs the same steps as opening one: new count, saved state and new heights.
    itemDidExpand(view, item);
}

QMenu* PLMOutlinerController::menuForOutlineView_rowIndexes_event(
    JXOutlineView& view, const platform::IndexSet&, const platform::Event& event)
{
    view.setFocus();
    m_menuPosition = QPointF(m_view->viewport()->mapFromGlobal(QCursor::pos()));
    Q_UNUSED(event);
    return m_contextMenu;
}

bool PLMOutlinerController::outlineViewDidReceiveDeleteKeyEvent_modifierFlags(JXOutlineView&, quint64 flags)
{
    // Deleting takes the Command key; a bare Delete beeps. Both cases answer true, so the key
    // counts as dealt with either way.
    if (flags & platform::ModifierFlag::Command) {
        m_pane.deleteSelectedItems(nullptr);
        return true;
    }
    platform::beep();
    return true;
}

bool PLMOutlinerController::outlineViewDidReceiveReturnKeyEvent_modifierFlags(JXOutlineView&, quint64)
{
    // With this preference on, Return adds an item or beeps when the pane can't take one, and it
    // never falls through to editing. With it off, Return edits the selected row.
    if (platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMCreateNewItemsOnReturn"))) {
        if (m_pane.canAddToCurrentContentWithTextOnlyDocuments_checkCorkboardAndOutlinerOnly(false, true)
            && m_pane.mainWindowController())
            m_pane.mainWindowController()->addNewItemOfKind_sender_label(PLMNewItemKind::Default, m_view, std::nullopt);
        else
            platform::beep();
        return true;
    }
    const int row = m_view->selectedRow();
    if (row < 0) {
        platform::beep();
        return true;
    }
    startEditingRow(row, true);
    return true;
}

bool PLMOutlinerController::outlineViewDidReceiveRenameKeyEvent(JXOutlineView&)
{
    // F2 renames the selected row, as it renames in the binder.
    const int row = m_view->selectedRow();
    if (row < 0) {
        platform::beep();
        return true;
    }
    startEditingRow(row, true);
    return true;
}

bool PLMOutlinerController::outlineViewDidReceiveSpaceKeyEvent_modifierFlags(JXOutlineView&, quint64 flags)
{
    const PLMBinderDocumentList selected = selectedItems();
    if (selected.isEmpty()) {
        platform::beep();
        return true;
    }
    // Quick reference leaves the pane's contents as they are, so this branch comes before the lock
    // test and works in a locked pane too. Loading the selection into the pane would replace its
    // contents, which the lock forbids.
    if (platform::UserDefaults::standard().boolForKey(
            QStringLiteral("PLMSpaceOpensQuickReferenceInCorkboardAndOutliner"))) {
        if (PLMEditorPaneWindowPort* window = m_pane.mainWindowController())
            for (const PLMBinderDocumentPointer& item : selected)
                window->showQuickReferenceForBinderDocument_modifierFlags(item, flags);
        return true;
    }
    if (m_pane.lockedInPlace()) {
        platform::beep();
        return true;
    }
    // Editing is ended before the pane's contents change, because the change takes away the row
    // that the field editor belongs to.
    if (m_pane.mainWindowController())
        m_pane.mainWindowController()->endEditing();
    m_pane.setBinderDocuments(selected);
    return true;
}

std::optional<bool> PLMOutlinerController::outlineView_quickLookForRows(JXOutlineView&, const platform::IndexSet& rows)
{
    // The rows are turned into items before the first quick reference opens, so the list does not
    // depend on the outline staying unchanged meanwhile. No key event is at hand here, so the
    // modifier flags are passed as 0.
    PLMBinderDocumentList items;
    for (const qsizetype row : rows)
        if (const PLMBinderDocumentPointer item = itemAtRow(row))
            items.append(item);
    if (PLMEditorPaneWindowPort* window = m_pane.mainWindowController())
        for (const PLMBinderDocumentPointer& item : items)
            window->showQuickReferenceForBinderDocument_modifierFlags(item, 0);
    return true;
}

std::optional<QString> PLMOutlinerController::emptyMessageForOutlineView(JXRoundedSelectionOutlineView&)
{
    // The message names the one item shown; with none or several there is no name to give, and the
    // text is empty.
    const PLMBinderDocumentPointer item = paneItem();
    if (!item)
        return QString();
    const QString title = item->menuTitleForMainDocument(mainDocument());
    if (m_pane.hasActiveFilter())
        return platform::localized("\"%1\" contains no subdocuments matching filter.").arg(title);
    return platform::localized("\"%1\" contains no subdocuments.").arg(title);
}

// --- The project's notifications ----------------------------------------------------------------------------------

void PLMOutlinerController::observeProject()
{
    PLMProjectPort* document = mainDocument();
    if (!document)
        return;
    // Observing this one object keeps out the notifications of other open projects. The handlers
    // capture the controller, so the subscriptions are held in m_observers, which the destructor
    // clears.
    const void* object = PLMProjectNotificationObject(document);
    const auto on = [&](const QString& name, std::function<void(const platform::Notification&)> handler) {
        m_observers.push_back(platform::observe(name, object, std::move(handler)));
    };
    for (const QString& name : {PLMBinderDocumentTitleDidChangeNotification,
             PLMBinderDocumentsLabelOrStatusDidChangeNotification, PLMBinderDocumentsSectionTypesDidChangeNotification,
             PLMBinderDocumentsMetaDataDidChangeNotification, PLMBinderDocumentsWereInsertedNotification,
             PLMBinderDocumentsWereRemovedNotification, PLMBinderDocumentsWereConvertedNotification,
             PLMBinderDocumentsWereDeletedCompletelyNotification, PLMBinderDocumentSnapshotWasTakenNotification,
             PLMBinderIconSettingsDidChangeNotification, PLMIconStateOfTextDocumentsDidChangeNotification,
             PLMBinderDocumentTargetDidChangeNotification, PLMBinderDocumentsKeywordsWereUpdatedNotification})
        on(name, [this](const platform::Notification& n) { projectItemsDidChange(n); });
    on(PLMLabelAndStatusSettingsDidChangeNotification, [this](const platform::Notification&) {
        // New label or status settings can change the order when sorting by either. The selection
        // is therefore remembered as items, not rows, and selected again at the new places. For
        // other sort keys a reload is enough.
        if (m_isSorted && (m_sortKey == QLatin1String("label") || m_sortKey == QLatin1String("status"))) {
            const PLMBinderDocumentList selected = selectedItems();
            resortAll();
            reload();
            QList<qsizetype> rows;
            for (const PLMBinderDocumentPointer& item : selected)
                rows.append(m_view->rowForItem(item));
            selectRows(rows);
        } else {
            reload();
        }
    });
    on(PLMContentsOfBinderDocumentDidChangeNotification,
        [this](const platform::Notification& n) { contentsDidChange(n); });
    on(PLMBinderDocumentWillCloseNotification, [this](const platform::Notification&) {
        // Without an action name this cancels all delayed work of the controller, so that none of
        // it runs on a project that is closing.
        platform::cancelPreviousPerformRequests(this);
        ++m_synopsisRefreshGeneration;
    });
}

void PLMOutlinerController::observePreferences()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const auto endEditing = [this] {
        // The field editor is closed before the fonts change and the rows reload, as it sits over
        // a cell that is about to be laid out anew.
        if (m_view->isEditingWithFieldEditor())
            m_view->endFieldEditing(platform::OtherTextMovement);
    };
    for (const char* key : {"PLMOutlinerFont", "PLMOutlinerTitleFont", "PLMOutlinerSynopsisFont",
             "PLMOutlinerTitlesOnlyUseBaseOutlinerFont", "PLMOutlinerSynopsisTextColor",
             "PLMOutlinerGroupTitleTextColor", "PLMEmboldenOutlinerFolderTitles", "PLMEmboldenOutlinerContainerTitles",
             "PLMOutlinerRemoveBoldFromTitlesWithNoSynopsis"})
        defaults.addObserver(QString::fromLatin1(key), this, [this, endEditing](const QString&) {
            endEditing();
            updateOutlinerFonts();
            reload();
        });
    for (const char* key : {"PLMOutlinerWithSynopsesRowSpacing", "PLMOutlinerTitlesOnlyRowSpacing"})
        defaults.addObserver(QString::fromLatin1(key), this, [this](const QString&) { updateRowSpacing(); });
    for (const char* key :
        {"PLMLabelTintOpacity", "PLMOutlinerBackgroundColor", "PLMOutlinerTotalColumnsCountOnlyIncludedItems"})
        defaults.addObserver(QString::fromLatin1(key), this, [this](const QString&) { reload(); });
    for (const char* key : {"PLMOutlinerHasHorizontalGridLines", "PLMOutlinerHasVerticalGridLines",
             "PLMOutlinerOnlyShowsHorizontalGridlinesForFixedRowHeights"})
        defaults.addObserver(QString::fromLatin1(key), this, [this](const QString&) { updateOutlinerGridLines(); });
    // The starting state is applied by direct calls, here and for the automatic collapsing below;
    // the observers take care of later changes.
    updateOutlinerGridLines();
    defaults.addObserver(QStringLiteral("PLMOutlinerTitleIsAlwaysOutlineColumn"), this,
        [this](const QString&) { m_view->setOutlineTableColumn(columnForIndentsAndDisclosureTriangles()); });
    defaults.addObserver(QStringLiteral("PLMCollapseAutoExpandedItems"), this, [this](const QString& key) {
        m_view->setShouldCollapseAutoExpandedItems(platform::UserDefaults::standard().boolForKey(key));
    });
    m_view->setShouldCollapseAutoExpandedItems(defaults.boolForKey(QStringLiteral("PLMCollapseAutoExpandedItems")));
    // An unset preference counts as on. boolForKey() alone would read a missing key as false, so
    // the code first asks whether a value exists. With no value the result is true, and a stored
    // false gives false.
    m_view->setReturnEndsEditing(
        !defaults.objectForKey(QStringLiteral("PLMReturnEndsEditingInCorkboardAndOutliner")).isValid()
        || defaults.boolForKey(QStringLiteral("PLMReturnEndsEditingInCorkboardAndOutliner")));
}

void PLMOutlinerController::projectItemsDidChange(const platform::Notification& notification)
{
    // A reload would take the field editor away while the user is typing, so nothing is done as
    // long as it is open.
    if (m_view->isEditingWithFieldEditor())
        return;
    // Several groups: one moved into another shown one leaves the top level (it stays as a child).
    if (m_mode == 1) {
        const PLMBinderDocumentPointer parent
            = notification.userInfo.value(QStringLiteral("PLMParent")).value<PLMBinderDocumentPointer>();
        // For example, groups A, B and C are shown and C is moved into A: the parent is A, and A
        // and B are kept. If the parent is not itself a shown group, the top level stays as it is.
        if (parent && m_contents.contains(parent)) {
            PLMBinderDocumentList kept;
            for (const PLMBinderDocumentPointer& item : std::as_const(m_contents))
                if (!item->isDescendantOfNode(parent))
                    kept.append(item);
            if (kept.size() != m_contents.size()) {
                // The zero delay lets the current notification finish first, since setting the
                // pane's documents replaces the very contents this handler is working on. The kept
                // list is captured by copy because the local one is gone by then. The lock is
                // lifted for the change and then put back as it was.
                platform::performAfterDelay(this, QStringLiteral("showRemainingGroups"), {}, 0, [this, kept] {
                    const bool locked = m_pane.lockedInPlace();
                    m_pane.setLockedInPlace(false);
                    m_pane.setBinderDocuments(kept);
                    m_pane.setLockedInPlace(locked);
                });
                return;
            }
        }
    }
    PLMBinderDocumentList changed
        = notification.userInfo.value(PLMChangedBinderDocumentsKey).value<PLMBinderDocumentList>();
    // A notification may carry a list, a single item or both. They are merged into one list, and
    // an item found in both is taken once.
    const PLMBinderDocumentPointer single
        = notification.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>();
    if (single && !changed.contains(single))
        changed.append(single);
    // Without named items there is nothing to sort again, so the rows are reloaded in their
    // present order.
    if (changed.isEmpty()) {
        reload();
        updateItemCount();
        return;
    }
    // The selection is read as items before sorting, because afterwards the same row numbers may
    // belong to other items. The order is fixed: remember, sort, reload, then look up the new
    // rows.
    const PLMBinderDocumentList selected = selectedItems();
    resortArraysContainingBinderDocuments(changed);
    reload();
    updateItemCount();
    if (m_isSorted) {
        // The flag is up just while selectRows() runs, so the pane can tell this restored
        // selection from one the user makes.
        m_pane.setRestoringOutlinerOrCorkboardSelection(true);
        QList<qsizetype> rows;
        for (const PLMBinderDocumentPointer& item : selected)
            rows.append(m_view->rowForItem(item));
        selectRows(rows);
        m_pane.setRestoringOutlinerOrCorkboardSelection(false);
    }
}

void PLMOutlinerController::contentsDidChange(const platform::Notification& notification)
{
    // While this flag is set content changes are passed over, so that a synopsis edited in the
    // outliner does not cause a refresh of its own row.
    if (m_synopsisChangeInstigatedBySelf)
        return;
    const PLMBinderDocumentPointer item
        = notification.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>();
    if (!item)
        return;
    const bool synopsis = notification.userInfo.value(PLMSynopsisChangedKey).toBool();
    bool placeholder = false;
    // A change in the main text matters here just for an item with neither title nor synopsis,
    // since its row may then show something taken from that text. The document and the synopsis
    // storage can each be null, and both are tested before the string is read.
    if (!synopsis && notification.userInfo.value(PLMMainTextChangedKey).toBool() && item->title().isEmpty()) {
        PLMProjectPort* document = mainDocument();
        placeholder = document && PLMItemTextStoragesPort::of(document)->synopsisTextStorageForBinderDocument(item)
            && PLMItemTextStoragesPort::of(document)->synopsisTextStorageForBinderDocument(item)->string().isEmpty();
    }
    // An item without a row, for instance one inside a collapsed group, needs no refresh; its
    // negative row number rules it out.
    if ((synopsis || placeholder) && m_view->rowForItem(item) >= 0)
        scheduleSynopsisRefresh();
}

void PLMOutlinerController::scheduleSynopsisRefresh()
{
    // Each call restarts the delay, so a run of quick changes ends in one reload instead of one
    // for each keystroke.
    platform::cancelPreviousPerformRequests(this, plmoutliner::synopsisRefreshAction);
    // The refresh remembers the number it was made with. If it holds 7 and another change has
    // raised the member to 8, it stops without reloading.
    const quint64 generation = ++m_synopsisRefreshGeneration;
    std::function<void()> refresh;
    refresh = [this, generation] {
        // A later change, a new content or the project's closing cancels this one.
        if (generation != m_synopsisRefreshGeneration)
            return;
        // Reloading during a reload or a height calculation would re-enter it. The refresh
        // therefore goes back to the event loop and, unless something newer has come up, starts
        // over with a new number and the full delay.
        if (m_view->isReloadingData() || m_isRecalculatingHeights) {
            m_delayedCall(0, [this, generation] {
                if (generation == m_synopsisRefreshGeneration)
                    scheduleSynopsisRefresh();
            });
            return;
        }
        // reload() empties the height cache, so the heights are worked out after it and not
        // before.
        reload();
        recalculateRowHeights();
    };
    m_delayedCall(synopsisRefreshDelayMilliseconds, std::move(refresh));
}
