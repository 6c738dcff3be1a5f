#include "PLMArbitraryCollectionsTableController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMCollectionsPort.h"
#include "platform/foundation/PropertyList.h"

#include "app/ports/PLMBinderOutlineDocumentPort.h"
#include "app/ports/PLMBinderWindowPort.h"
#include "app/ports/PLMWindowPort.h"
#include "framework/corkboard/PLMKeyword.h"
#include "framework/tables/JXImageAndTextCellView.h"
#include "framework/tables/JXTableRowView.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/UserDefaults.h"

#include <QMimeData>
#include <QPainter>

namespace plmcollectiontable {

bool hasType(const QMimeData* data, const QString& type)
{
    return data && data->hasFormat(type);
}

QStringList uuidsOfDrag(const QMimeData* data)
{
    if (!data)
        return {};
    // A property list of UUIDs, as every view writes its drags.
    const std::optional<QVariant> list = platform::readPropertyList(data->data(PLMPasteboardTypeBinderUUID));
    QStringList uuids;
    if (list && list->typeId() == QMetaType::QVariantList) {
        for (const QVariant& uuid : list->toList()) {
            if (uuid.typeId() == QMetaType::QString)
                uuids.append(uuid.toString());
        }
    }
    return uuids;
}

} // namespace plmcollectiontable

using namespace plmcollectiontable;

PLMArbitraryCollectionsTableController::PLMArbitraryCollectionsTableController() = default;

PLMArbitraryCollectionsTableController::~PLMArbitraryCollectionsTableController()
{
    m_observers.clear();
    platform::UserDefaults::standard().removeObservers(this);
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void PLMArbitraryCollectionsTableController::awakeFromNib(platform::TableView* table)
{
    if (m_isAwake || !table)
        return;
    m_isAwake = true;
    setTableView(table);
    table->setHeaderHidden(true);
    if (table->columnWithIdentifier(PLMCollectionColumnIdentifier) < 0) {
        table->addTableColumn(platform::TableColumn::make(PLMCollectionColumnIdentifier, QString(), 100, true));
    }
    table->setAllowsMultipleSelection(true);
    table->setDragEnabled(true);
    // Rows leave as the binder's pasteboard item, whose outline data is made only when asked for.
    table->setDragDataMaker([this, table](const platform::IndexSet& rows) -> QMimeData* {
        PLMBinderController* binder = binderController();
        return binder ? binder->pasteboardItemForDraggedBinderItems_source_freeformInfo(itemsAtRows(rows), table)
                      : nullptr;
    });
    table->setAcceptDrops(true);
    table->setDoubleAction([this](int row) { doubleClickAction(row); });
    table->setDataSource(this);
    table->setDelegate(this);
    m_secondarySelectionRow = -1;
}

void PLMArbitraryCollectionsTableController::setMainWindowController(PLMWindowPort* window)
{
    m_observers.clear();
    platform::UserDefaults::standard().removeObservers(this);
    m_mainWindowController = window;
    if (!window)
        return;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    setSelectionColorMatchesBackgroundColor(defaults.boolForKey(PLMBinderSelectionFollowsBackgroundColor));
    defaults.addObserver(PLMBinderSelectionFollowsBackgroundColor, this, [this](const QString& key) {
        setSelectionColorMatchesBackgroundColor(platform::UserDefaults::standard().boolForKey(key));
    });
    for (const QString& name : {PLMBinderDocumentsLabelOrStatusDidChangeNotification,
             PLMLabelAndStatusSettingsDidChangeNotification, PLMIconStateOfTextDocumentsDidChangeNotification,
             PLMBinderIconSettingsDidChangeNotification, PLMBinderDocumentsWereConvertedNotification,
             PLMBinderDocumentTitleDidChangeNotification, PLMBinderDocumentSnapshotWasTakenNotification})
        m_observers.push_back(
            platform::observe(name, nullptr, [this](const platform::Notification& note) { redisplayTable(note); }));
    for (const QString& name : {PLMBinderDocumentsWereInsertedNotification, PLMBinderDocumentsWereRemovedNotification,
             PLMBinderDocumentsWereDeletedCompletelyNotification})
        m_observers.push_back(
            platform::observe(name, nullptr, [this](const platform::Notification& note) { updateContent(note); }));
}

PLMProjectPort* PLMArbitraryCollectionsTableController::mainDocument() const
{
    return m_mainWindowController ? m_mainWindowController->mainDocument() : nullptr;
}

PLMBinderController* PLMArbitraryCollectionsTableController::binderController() const
{
    return m_mainWindowController ? m_mainWindowController->binderController() : nullptr;
}

void PLMArbitraryCollectionsTableController::setIgnoreSelectionChanges(bool ignore) const
{
    if (m_mainWindowController)
        m_mainWindowController->setIgnoreSelectionChanges(ignore);
}

PLMBinderProjectPort* PLMArbitraryCollectionsTableController::projectDocument() const
{
    PLMBinderController* binder = binderController();
    return binder ? binder->mainDocument() : nullptr;
}

void PLMArbitraryCollectionsTableController::markChanged() const
{
    if (PLMBinderProjectPort* document = projectDocument())
        document->setHasChanges(true);
}

bool PLMArbitraryCollectionsTableController::isThisProject(const platform::Notification& notification) const
{
    const PLMBinderProjectPort* document = projectDocument();
    return document && notification.object == document->notificationObject();
}

// --- Content ---------------------------------------------------------------------------------------------------

PLMBinderDocumentList PLMArbitraryCollectionsTableController::arbitraryContentsForCollection_withTrimming(
    const std::shared_ptr<PLMCollection>& collection, bool trim)
{
    PLMBinderDocumentList items;
    PLMBinderController* binder = binderController();
    if (!collection || !binder)
        return items;
    QStringList found;
    for (const QString& uuid : collection->binderDocumentUUIDs().value_or(QStringList())) {
        if (PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuid)) {
            items.append(item);
            found.append(uuid);
        }
    }
    if (trim && found.size() != collection->binderDocumentUUIDs().value_or(QStringList()).size())
        collection->setBinderDocumentUUIDs(found);
    return items;
}

void PLMArbitraryCollectionsTableController::setCollection(const std::shared_ptr<PLMCollection>& collection)
{
    if (collection == m_collection)
        return;
    setContent({});
    m_collection = collection;
    if (collection)
        setContent(arbitraryContentsForCollection_withTrimming(collection, true));
}

void PLMArbitraryCollectionsTableController::updateCollectionIDs()
{
    if (!m_collection)
        return;
    m_collection->setBinderDocumentUUIDs(PLMBinderController::uniqueIDsForBinderDocuments(m_arrangedObjects));
    if (m_collectionsController)
        m_collectionsController->updateBinderDocumentRepresentationsForCurrentTab();
}

void PLMArbitraryCollectionsTableController::insertObject_atArrangedObjectIndex(
    const PLMBinderDocumentPointer& item, qsizetype index)
{
    Base::insertObject_atArrangedObjectIndex(item, index);
    updateCollectionIDs();
    markChanged();
}

void PLMArbitraryCollectionsTableController::removeObjectAtArrangedObjectIndex(qsizetype index)
{
    Base::removeObjectAtArrangedObjectIndex(index);
    updateCollectionIDs();
    markChanged();
}

void PLMArbitraryCollectionsTableController::insertBinderDocument_atIndex_select_edit(
    const PLMBinderDocumentPointer& item, qsizetype index, bool select, bool edit)
{
    if (!item)
        return;
    setIgnoreSelectionChanges(true);
    const qsizetype at = index < 0 || index > m_arrangedObjects.size() ? m_arrangedObjects.size() : index;
    insertObject_atArrangedObjectIndex(item, at);
    if ((select || edit) && m_tableView) {
        m_tableView->selectRowIndexes({at}, false);
        m_tableView->scrollRowToVisible(int(at));
    }
    setIgnoreSelectionChanges(false);
    if (edit)
        editTitleAtRow(int(at));
}

void PLMArbitraryCollectionsTableController::insertBinderDocuments_atIndex(
    const PLMBinderDocumentList& items, qsizetype index)
{
    setIgnoreSelectionChanges(true);
    const qsizetype at = index < 0 || index > m_arrangedObjects.size() ? m_arrangedObjects.size() : index;
    for (auto it = items.crbegin(); it != items.crend(); ++it)
        insertObject_atArrangedObjectIndex(*it, at);
    setIgnoreSelectionChanges(false);
}

void PLMArbitraryCollectionsTableController::removeBinderDocuments(const PLMBinderDocumentList& items)
{
    setIgnoreSelectionChanges(true);
    for (const PLMBinderDocumentPointer& item : items) {
        qsizetype index = m_arrangedObjects.indexOf(item);
        while (index >= 0) {
            Base::removeObjectAtArrangedObjectIndex(index);
            index = m_arrangedObjects.indexOf(item);
        }
    }
    setIgnoreSelectionChanges(false);
    updateCollectionIDs();
    markChanged();
}

void PLMArbitraryCollectionsTableController::remove()
{
    if (!m_tableView)
        return;
    const int selectedRow = m_tableView->selectedRow();
    if (selectedRow < 0)
        return;
    removeSelectedObjects();
    updateCollectionIDs();
    if (selectedRow < m_arrangedObjects.size())
        m_tableView->selectRowIndexes({selectedRow}, false);
    markChanged();
}

void PLMArbitraryCollectionsTableController::redisplayTable(const platform::Notification& notification)
{
    if (!isThisProject(notification) || m_isChangingTitle || !m_tableView)
        return;
    setIgnoreSelectionChanges(true);
    platform::IndexSet rows = platform::IndexSet::range(0, m_arrangedObjects.size());
    m_tableView->reloadDataForRowIndexes(rows);
    m_tableView->viewport()->update();
    setIgnoreSelectionChanges(false);
}

void PLMArbitraryCollectionsTableController::updateContent(const platform::Notification& notification)
{
    if (!isThisProject(notification))
        return;
    setIgnoreSelectionChanges(true);
    const PLMBinderDocumentList selected = selectedObjects();
    if (m_collection)
        setContent(arbitraryContentsForCollection_withTrimming(m_collection, true));
    setSelectedObjects(selected);
    setIgnoreSelectionChanges(false);
}

PLMBinderDocumentList PLMArbitraryCollectionsTableController::itemsAtRows(const platform::IndexSet& rows) const
{
    PLMBinderDocumentList items;
    for (const qsizetype row : rows) {
        if (row >= 0 && row < m_arrangedObjects.size())
            items.append(m_arrangedObjects.at(row));
    }
    return items;
}

// --- Table data source ---------------------------------------------------------------------------------------------

int PLMArbitraryCollectionsTableController::numberOfRows(platform::TableView&)
{
    return int(m_arrangedObjects.size());
}

QVariant PLMArbitraryCollectionsTableController::objectValue(
    platform::TableView&, const platform::TableColumn*, int row)
{
    const PLMBinderDocumentPointer item = m_arrangedObjects.value(row);
    return item ? QVariant(item->title()) : QVariant();
}

bool PLMArbitraryCollectionsTableController::writeRows(
    platform::TableView& table, const platform::IndexSet& rows, QMimeData& data)
{
    if (!m_collectionsController)
        return false;
    m_collectionsController->setUpPasteboardForDrag_withBinderItems_source(data, itemsAtRows(rows), &table);
    return true;
}

void PLMArbitraryCollectionsTableController::draggingSessionEnded(platform::TableView& table, quint64 operation)
{
    if (m_collectionsController)
        m_collectionsController->draggingSession_endedWithOperation_source(operation, &table);
}

quint64 PLMArbitraryCollectionsTableController::validateDrop(
    platform::TableView& view, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation)
{
    return tableView_validateDrop_proposedRow_proposedDropOperation(view, info, row, operation);
}

bool PLMArbitraryCollectionsTableController::acceptDrop(
    platform::TableView& view, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation)
{
    return tableView_acceptDrop_row_dropOperation(view, info, row, operation);
}

PLMBinderDocumentList PLMArbitraryCollectionsTableController::itemsOfDrop(
    const platform::DraggingInfo& info, bool withDescendants) const
{
    PLMBinderDocumentList items;
    if (hasType(info.data, PLMPasteboardTypeBinderItem) && m_collectionsController)
        items = m_collectionsController->draggedItems();
    else if (PLMBinderController* binder = binderController())
        items = binder->binderDocumentsForUniqueIDs(uuidsOfDrag(info.data));
    return withDescendants ? PLMBinderController::binderDocumentsWithAllDescendants(items) : items;
}

quint64 PLMArbitraryCollectionsTableController::tableView_validateDrop_proposedRow_proposedDropOperation(
    platform::TableView& table, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation)
{
    const bool binderItems = hasType(info.data, PLMPasteboardTypeBinderItem);
    const bool uuids = hasType(info.data, PLMPasteboardTypeBinderUUID);
    const int rows = int(m_arrangedObjects.size());
    if (!binderItems && !uuids) {
        if (!hasType(info.data, PLMPasteboardTypeKeyword) || row < 0 || row >= rows || rows == 0)
            return platform::DragOperation::None;
        PLMBinderController* binder = binderController();
        if (!binder || !binder->outlineDocument() || !binder->outlineDocument()->isKeywordDragLocal(info))
            return platform::DragOperation::None;
        table.setDropRow(row, platform::TableViewDropOperation::On);
        if (PLMBinderController::documentsContainUnmovableRootFolder({m_arrangedObjects.at(row)}))
            return platform::DragOperation::None;
        return platform::DragOperation::Copy;
    }
    if (!m_collectionsController)
        return platform::DragOperation::None;
    PLMCollectionsPort& drags = *m_collectionsController;
    if ((info.modifierFlags & platform::ModifierFlag::Option) && operation == platform::TableViewDropOperation::On
        && row >= 0 && row < rows)
        return drags.validateInternalDrop_inParent(info, m_arrangedObjects.at(row));
    table.setDropRow(std::clamp(row, 0, rows), platform::TableViewDropOperation::Above);
    if (!drags.binderDocumentsDragIsLocal(info))
        return platform::DragOperation::None;
    if (PLMBinderController::documentsContainUnmovableRootFolder(itemsOfDrop(info, false)))
        return platform::DragOperation::None;
    return platform::DragOperation::Generic;
}

bool PLMArbitraryCollectionsTableController::acceptKeywordDrop(const platform::DraggingInfo& info, int row)
{
    const PLMBinderDocumentPointer rowItem = m_arrangedObjects.value(row);
    const PLMBinderDocumentList selected = selectedObjects();
    const PLMBinderDocumentList targets = rowItem && selected.contains(rowItem) ? selected
        : rowItem                                                               ? PLMBinderDocumentList {rowItem}
                                                                                : PLMBinderDocumentList();
    for (const qint64 keywordID : PLMBinderController::draggedKeywordIDs(info.data)) {
        for (const PLMBinderDocumentPointer& item : targets) {
            if (item->containsKeywordWithID(keywordID))
                continue;
            item->mutableKeywords().append(QVariantMap {{PLMKeywordIDKey, keywordID}});
            item->setModifiedDate(QDateTime::currentDateTime());
        }
    }
    markChanged();
    if (!targets.isEmpty())
        if (PLMBinderProjectPort* document = projectDocument())
            platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsKeywordsWereUpdatedNotification,
                document->notificationObject(), {{PLMChangedBinderDocumentsKey, QVariant::fromValue(targets)}});
    return true;
}

bool PLMArbitraryCollectionsTableController::tableView_acceptDrop_row_dropOperation(
    platform::TableView&, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation)
{
    const bool binderItems = hasType(info.data, PLMPasteboardTypeBinderItem);
    if (!binderItems && !hasType(info.data, PLMPasteboardTypeBinderUUID))
        return hasType(info.data, PLMPasteboardTypeKeyword) && acceptKeywordDrop(info, row);
    if (!m_collectionsController)
        return false;
    const bool option = info.modifierFlags & platform::ModifierFlag::Option;
    qsizetype insertionRow = std::max(row, 0);
    if (binderItems && operation == platform::TableViewDropOperation::On && row >= 0 && row < m_arrangedObjects.size()
        && option)
        return m_collectionsController->acceptLocalDrop_parent_childIndex(info, m_arrangedObjects.at(row), -1);
    const PLMBinderDocumentList dropped = itemsOfDrop(info, option && binderItems);

    const bool throughTab = m_isDroppingItemsOntoCollectionTab;
    qsizetype placed = 0;
    PLMBinderDocumentPointer firstPlaced;
    for (const PLMBinderDocumentPointer& item : dropped) {
        const qsizetype listed = m_arrangedObjects.indexOf(item);
        if (listed < 0) {
            addObject(item);
        } else if (!throughTab) {
            moveObjectsInArrangedObjectsFromIndexes_toIndex({listed}, m_arrangedObjects.size());
            if (listed < insertionRow)
                --insertionRow;
        } else {
            continue;
        }
        if (!firstPlaced)
            firstPlaced = item;
        ++placed;
    }
    if (placed > 0) {
        const qsizetype first = m_arrangedObjects.indexOf(firstPlaced);
        moveObjectsInArrangedObjectsFromIndexes_toIndex(platform::IndexSet::range(first, placed), insertionRow);
    }
    if (m_mainWindowController)
        m_mainWindowController->setDisableOptionClickSelectionAction(true);
    if (!throughTab) {
        setIgnoreSelectionChanges(true);
        setSelectedObjects(dropped);
        setIgnoreSelectionChanges(false);
    }
    updateCollectionIDs();
    markChanged();
    m_isDroppingItemsOntoCollectionTab = false;
    return true;
}

// --- Keys ----------------------------------------------------------------------------------------------------------

bool PLMArbitraryCollectionsTableController::keyDown(platform::TableView& view, const platform::Event& event)
{
    const quint64 flags = event.modifierFlags;
    if (view.isEditing())
        return false;
    switch (event.keyCode) {
    case platform::KeyCode::Return:
    case platform::KeyCode::KeypadEnter:
        return tableViewDidReceiveReturnKeyEvent_modifierFlags(flags);
    case platform::KeyCode::Delete:
    case platform::KeyCode::ForwardDelete:
        return tableViewDidReceiveDeleteKeyEvent_modifierFlags(flags);
    case platform::KeyCode::Space:
        return !view.isEditing() && tableViewDidReceiveSpaceKeyEvent_modifierFlags(flags);
    default:
        return false;
    }
}

bool PLMArbitraryCollectionsTableController::tableViewDidReceiveReturnKeyEvent_modifierFlags(quint64)
{
    if (platform::UserDefaults::standard().boolForKey(PLMCreateNewItemsOnReturn)) {
        if (PLMBinderController* binder = binderController(); binder && binder->mainWindowController())
            binder->mainWindowController()->addNewDefaultItem();
        return true;
    }
    if (!m_tableView || m_tableView->selectedRow() < 0)
        return false;
    editTitleAtRow(m_tableView->selectedRow());
    return true;
}

bool PLMArbitraryCollectionsTableController::tableViewDidReceiveDeleteKeyEvent_modifierFlags(quint64 modifierFlags)
{
    if (modifierFlags & platform::ModifierFlag::Command)
        if (PLMBinderController* binder = binderController(); binder && binder->mainWindowController())
            binder->mainWindowController()->deleteSelectedItems();
    remove();
    return true;
}

bool PLMArbitraryCollectionsTableController::tableViewDidReceiveSpaceKeyEvent_modifierFlags(quint64 modifierFlags)
{
    PLMBinderController* binder = binderController();
    if (binder && binder->outlineDocument())
        binder->outlineDocument()->showQuickReferenceOrQuickLookPanelsForBinderDocuments_modifierFlags(
            selectedObjects(), modifierFlags);
    return true;
}

bool PLMArbitraryCollectionsTableController::tableView_quickLookForRows(const platform::IndexSet& rows)
{
    PLMBinderController* binder = binderController();
    if (!rows.isEmpty() && binder && binder->outlineDocument())
        binder->outlineDocument()->showQuickReferenceOrQuickLookPanelsForBinderDocuments_modifierFlags(
            itemsAtRows(rows), 0);
    return true;
}

QMenu* PLMArbitraryCollectionsTableController::menuForRows(platform::TableView& view, const platform::IndexSet&)
{
    view.setFocus(Qt::OtherFocusReason);
    const platform::Application* application = platform::Application::instance();
    const quint64 flags = application ? application->currentEvent().modifierFlags : 0;
    PLMBinderController* binder = binderController();
    if ((flags & platform::ModifierFlag::Option) && binder && binder->outlineDocument())
        return binder->outlineDocument()->customIconsMenu();
    return m_contextMenu;
}

// --- Cells and rows ----------------------------------------------------------------------------------------------

QWidget* PLMArbitraryCollectionsTableController::viewForTableColumn(
    platform::TableView& view, const platform::TableColumn* column, int row)
{
    const PLMBinderDocumentPointer item = m_arrangedObjects.value(row);
    PLMBinderController* binder = binderController();
    if (!item || !column || !binder)
        return nullptr;
    auto* cell = static_cast<JXImageAndTextCellView*>(
        view.makeViewWithIdentifier(column->identifier, [] { return std::make_unique<JXImageAndTextCellView>(); }));
    PLMBinderOutlineDocumentPort* document = binder->outlineDocument();
    cell->setImage(document ? document->iconForBinderDocument(item) : platform::Image());
    cell->setCellFont(m_mainWindowController ? m_mainWindowController->binderFont() : view.font());
    cell->setVerticallyCentersText(true);
    // Drawn outside the table's widget tree: it takes the table's look (its appearance) from here.
    if (cell->palette() != view.palette())
        cell->setPalette(view.palette());
    const QColor background = view.palette().color(QPalette::Base);
    cell->setTableBackgroundContrastsWithWhite(background.lightnessF() < 0.5);
    cell->setStringValue(item->title());
    cell->setEmptyTitleAttributedPlaceholder(item->title().isEmpty() && document
            ? document->emptyTitlePlaceholderTextForBinderDocument_font_textColor_fadeTextForPlaceholders(
                *item, std::nullopt, QColor(), true)
            : std::nullopt);
    cell->setLabelColor(
        document && document->showLabelsInBinder() ? document->labelColorForBinderDocument(*item) : QColor());
    cell->setHasCount(false);
    cell->setRowSelected(view.isRowSelected(row), view.hasFocus() && view.isActiveWindow());
    cell->setEditing(false);
    return cell;
}

std::optional<QString> PLMArbitraryCollectionsTableController::toolTipForCell(
    platform::TableView&, const platform::TableColumn*, int row)
{
    const PLMBinderDocumentPointer item = m_arrangedObjects.value(row);
    PLMBinderController* binder = binderController();
    if (!item || !binder)
        return std::nullopt;
    return binder->pathOfBinderDocument(item);
}

std::shared_ptr<JXTableRowView> PLMArbitraryCollectionsTableController::rowViewForRow(int row)
{
    std::shared_ptr<JXTableRowView>& rowView = m_rowViews[row];
    if (!rowView)
        rowView = std::make_shared<JXTableRowView>();
    rowView->setFieldEditorUsesTableViewBackgroundColor(true);
    rowView->setSelectionStyle(m_selectionColorMatchesBackgroundColor ? 2 : 0);
    rowView->setUsesInsetSelectionStyle(true);
    if (m_tableView)
        rowView->setTableViewBackgroundColor(m_tableView->palette().color(QPalette::Base));
    PLMBinderController* binder = binderController();
    const bool marked = binder && binder->showsSecondarySelectionIndicator()
        && m_arrangedObjects.value(row) == binder->currentBinderDocumentForSecondarySelection() && m_tableView
        && !m_tableView->isRowSelected(row);
    rowView->setShowsSecondarySelectionIndicator(marked);
    if (marked)
        m_secondarySelectionRow = row;
    return rowView;
}

bool PLMArbitraryCollectionsTableController::drawRowBackground(
    platform::TableView& view, QPainter& painter, const QRect& rect, int row, bool selected)
{
    const std::shared_ptr<JXTableRowView> rowView = rowViewForRow(row);
    const bool emphasized = selected && view.hasFocus() && view.isActiveWindow();
    rowView->drawBackground(painter, rect, 0, view.palette().color(QPalette::Base), selected, emphasized);
    return true;
}

void PLMArbitraryCollectionsTableController::updateSecondarySelectionHighlightWithBinderDocument(
    const PLMBinderDocumentPointer& item)
{
    PLMBinderController* binder = binderController();
    const bool shows = binder && binder->showsSecondarySelectionIndicator();
    const int newRow = shows && item ? int(m_arrangedObjects.indexOf(item)) : -1;
    if (m_tableView && newRow >= 0 && m_tableView->isRowSelected(newRow))
        m_secondarySelectionRow = -1;
    else
        m_secondarySelectionRow = newRow;
    if (m_tableView)
        m_tableView->viewport()->update();
}

void PLMArbitraryCollectionsTableController::setSelectionColorMatchesBackgroundColor(bool matches)
{
    m_selectionColorMatchesBackgroundColor = matches;
    if (m_tableView)
        m_tableView->viewport()->update();
}

// --- Title editing -----------------------------------------------------------------------------------------------

void PLMArbitraryCollectionsTableController::doubleClickAction(int row)
{
    if (row < 0 || row >= m_arrangedObjects.size() || !m_tableView) {
        platform::beep();
        return;
    }
    m_tableView->selectRowIndexes({row}, false);
    editTitleAtRow(row);
}

void PLMArbitraryCollectionsTableController::editTitleAtRow(int row)
{
    if (!m_tableView || row < 0 || row >= m_arrangedObjects.size())
        return;
    m_tableView->scrollRowToVisible(row);
    m_tableView->editColumn(0, row);
}

bool PLMArbitraryCollectionsTableController::textShouldEndEditing(
    platform::TableView&, const QString& text, const platform::TableColumn*, int row)
{
    const PLMBinderDocumentPointer item = m_arrangedObjects.value(row);
    PLMBinderController* binder = binderController();
    if (item && !m_isChangingTitle && binder && binder->outlineDocument()) {
        m_isChangingTitle = true;
        binder->outlineDocument()->setTitleOfBinderDocumentWithUniqueID_newTitle(item->uniqueID(), text);
        m_isChangingTitle = false;
    }
    // The title was set above; the table's own commit has nothing left to do.
    return false;
}

void PLMArbitraryCollectionsTableController::textDidEndEditing(
    platform::TableView& view, const platform::TableColumn*, int row)
{
    view.reloadDataForRowIndexes({row});
}
