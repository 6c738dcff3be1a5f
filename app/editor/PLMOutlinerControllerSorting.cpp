// The outliner's sorting (every level, the binder order untouched), its delimited-text export and its drops,
// which follow the binder's rules.

#include "app/binder/PLMBinderNotifications.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/editor/PLMOutlinerController.h"
#include "app/editor/PLMOutlinerLayout.h"
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMOutlinerColumns.h"
#include "app/metadata/PLMSectionTypesModel.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "framework/corkboard/PLMKeyword.h"
#include "framework/foundation/JXStringAdditions.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"

#include <QClipboard>
#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QMimeData>
#include <algorithm>

namespace plmoutlinersorting {

// Keys the items order themselves, by the value of the same name.
const QStringList keysHandledByBinderDocument {QStringLiteral("createdDate"), QStringLiteral("modifiedDate"),
    QStringLiteral("includeInExport"), QStringLiteral("targetCount"), QStringLiteral("targetCountType")};

// Sets the items' keyword lists, registering the way back as one step.
void setKeywordLists(PLMProjectPort& document, const PLMBinderDocumentList& items, const QList<QVariantList>& lists)
{
    // Captures every item's old list before the loop below overwrites any of them; these lists are
    // what the undo action puts back.
    QList<QVariantList> previous;
    for (const PLMBinderDocumentPointer& item : items)
        previous.append(item->keywords());
    // One timestamp is shared by the whole batch, so the items changed together carry the same
    // modified date.
    const QDateTime now = QDateTime::currentDateTime();
    for (qsizetype index = 0; index < items.size(); ++index) {
        // The two lists run in parallel by index. QList::value gives an empty list past the end,
        // so a shorter lists argument would clear the keywords of the remaining items.
        items.at(index)->setKeywords(lists.value(index));
        items.at(index)->setModifiedDate(now);
    }
    if (platform::UndoManager* undo = PLMProjectUndoPort::of(document).undoManager()) {
        PLMProjectPort* target = &document;
        // The undo action calls this same function with the old lists, and that call registers the
        // lists it replaces. Going from A to B registers A; undoing sets A and registers B, which
        // becomes the redo step.
        undo->registerUndo(&document, [target, items, previous] { setKeywordLists(*target, items, previous); });
        // The action name is left alone while undoing, when the registration made here serves
        // redo.
        if (!undo->isUndoing())
            undo->setActionName(platform::localized("Add Keywords"));
    }
    PLMProjectChangesPort::of(document).setHasChanges(true);
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsKeywordsWereUpdatedNotification,
        PLMProjectNotificationObject(document), {{PLMChangedBinderDocumentsKey, QVariant::fromValue(items)}});
}

} // namespace plmoutlinersorting

// --- Sorting -------------------------------------------------------------------------------------------------

QVariant PLMOutlinerController::sortValue(const QString& key, const PLMBinderDocument& item) const
{
    // Returns the value a row is ordered by. An invalid QVariant means that the item has no value
    // for the key, and arrayOfBinderDocuments_sortedByKey relies on that to notice a key that
    // gives it nothing to sort.
    PLMProjectPort* document = mainDocument();
    // With a project the title sorts by its display form; without one the item's own title is
    // used. Title is the one key that still works when there is no document.
    if (key == QLatin1String("title"))
        return document ? PLMMetadataProjectPort::of(document)->displayTitleForBinderDocument(item) : item.title();
    if (!document)
        return {};
    // The text queries take a shared pointer to a non-const item, so one is recovered from the
    // reference. The item must already be owned by a shared_ptr, because shared_from_this throws
    // otherwise.
    const PLMBinderDocumentPointer pointer = std::const_pointer_cast<PLMBinderDocument>(
        std::static_pointer_cast<const PLMBinderDocument>(item.shared_from_this()));
    // Label, status and section type are ordered by their names, the text looked up from the
    // project's models, and not by the numeric tag held in the item.
    if (key == QLatin1String("label"))
        return PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelNameForTag(item.label());
    if (key == QLatin1String("status"))
        return PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().statusNameForTag(item.status());
    if (key == QLatin1String("sectionType"))
        return PLMProjectMetadataModelsPort::of(document)->sectionTypesModel().sectionTypeNameForBinderDocument(item);
    if (key == QLatin1String("allKeywords"))
        return item.keywordStringFromProjectKeywords_joinedByString(
            PLMBinderMetadataPort::of(document)->keywordLookup(), QStringLiteral(", "));
    if (key == QLatin1String("words"))
        return PLMItemTextQueriesPort::of(document)->wordCountForBinderDocument(pointer);
    if (key == QLatin1String("characters"))
        return PLMItemTextQueriesPort::of(document)->characterCountForBinderDocument(pointer);
    if (key == QLatin1String("totalWords"))
        return PLMItemTextQueriesPort::of(document)->cumulativeWordCountOfBinderDocumentIncludingChildren(pointer);
    if (key == QLatin1String("totalCharacters"))
        return PLMItemTextQueriesPort::of(document)->cumulativeCharacterCountOfBinderDocumentIncludingChildren(pointer);
    if (key == QLatin1String("totalTargetCount")) {
        // The query needs somewhere to write the target type, but the type is dropped: rows
        // compare by the number alone, so 500 words and 500 characters tie.
        qint64 type = 0;
        return PLMItemTextQueriesPort::of(document)->cumulativeTargetForBinderDocumentIncludingChildren_targetType(
            pointer, &type);
    }
    if (key == QLatin1String("progress"))
        return PLMItemTextQueriesPort::of(document)->targetProgressForBinderDocument(pointer);
    if (key == QLatin1String("totalProgress"))
        return PLMItemTextQueriesPort::of(document)->cumulativeTargetProgressForBinderDocumentIncludingChildren(
            pointer);
    if (key == QLatin1String("createdDate"))
        return item.createdDate();
    if (key == QLatin1String("modifiedDate"))
        return item.modifiedDate();
    if (key == QLatin1String("includeInExport"))
        return item.includeInExport();
    if (key == QLatin1String("targetCount"))
        return item.targetCount();
    if (key == QLatin1String("targetCountType"))
        return item.targetCountType();
    // Keys that match no built-in column are looked up as custom fields. An unknown key gives an
    // empty map and therefore no value.
    const QVariantMap field = customFieldInfo(key);
    if (field.isEmpty())
        return {};
    // The model is built and filled for this single lookup, so it reflects the project's field
    // list at the time of the call.
    PLMCustomMetaDataModel custom(PLMMetadataProjectPort::of(*document));
    custom.adoptCustomMetaDataList(PLMBinderMetadataPort::of(document)->customMetaDataList());
    // Type 1 compares as a boolean and type 3 as a date; other types, including a missing type
    // that reads as 0, compare by their search string.
    switch (field.value(PLMCustomMetaDataTypeKey).toLongLong()) {
    case 1:
        return custom.customMetaDataObjectValueForIdentifier_binderDocument(key, item).toBool();
    case 3: {
        const QDateTime date = custom.customMetaDataObjectValueForIdentifier_binderDocument(key, item).toDateTime();
        // A QVariant wrapping an invalid QDateTime still reports itself as valid, so an empty date
        // is turned into a truly invalid QVariant to count as no value.
        return date.isValid() ? QVariant(date) : QVariant();
    }
    default:
        return custom.searchStringForCustomMetaDataIdentifier_binderDocument(key, item);
    }
}

// Sorts a copy of the list in ascending order and leaves the argument as it was. The sort
// direction is not applied here; m_sortDescending is held separately.
PLMBinderDocumentList PLMOutlinerController::arrayOfBinderDocuments_sortedByKey(
    const PLMBinderDocumentList& items, const QString& key) const
{
    // Each value is computed once and kept beside its item, so the comparator doesn't repeat
    // costly work such as cumulative word counts for every comparison.
    std::vector<std::pair<QVariant, PLMBinderDocumentPointer>> values;
    values.reserve(items.size());
    bool any = false;
    for (const PLMBinderDocumentPointer& item : items) {
        values.emplace_back(sortValue(key, *item), item);
        any = any || values.back().first.isValid();
    }
    // When not one item has a value there is nothing to order by, so the list is returned in the
    // order it came.
    if (!any)
        return items;
    // Equal values keep the binder order.
    std::stable_sort(values.begin(), values.end(),
        [](const auto& a, const auto& b) { return PLMOutlinerLayout::compareSortValues(a.first, b.first) < 0; });
    PLMBinderDocumentList sorted;
    sorted.reserve(items.size());
    for (const auto& value : values)
        sorted.append(value.second);
    return sorted;
}

bool PLMOutlinerController::shouldHandleSortKey_forBinderDocument(const QString&, const PLMBinderDocument&)
{
    // Every key is sorted here, so that all levels order alike.
    return true;
}

// Answers for one item's children, starting from their binder order. resortAll and
// resortArraysContainingBinderDocuments pass this controller as the sort delegate, so nested
// levels use the same comparison as the top level. The optional holds a list in every case,
// possibly an empty one.
std::optional<PLMBinderDocumentList> PLMOutlinerController::sortedChildrenOfBinderDocument_byKey(
    const PLMBinderDocument& item, const QString& sortKey)
{
    return arrayOfBinderDocuments_sortedByKey(item.binderChildren(), sortKey);
}

// Rebuilds the top level only; nested levels are refreshed on the items themselves. The cache is
// emptied first, so it stays empty while no sort is active.
void PLMOutlinerController::rebuildSortedContents()
{
    m_sortedContents.clear();
    if (!m_isSorted || m_sortKey.isEmpty())
        return;
    m_sortedContents = arrayOfBinderDocuments_sortedByKey(contents(), m_sortKey);
}

// Refreshes the order after items have changed, without reloading the view. Only the levels that
// hold a changed item are sorted again, plus the top level.
void PLMOutlinerController::resortArraysContainingBinderDocuments(const PLMBinderDocumentList& items)
{
    if (!m_isSorted)
        return;
    // Every shown level that holds a changed item.
    PLMBinderDocumentList parents;
    bool shown = false;
    for (const PLMBinderDocumentPointer& item : items) {
        // An item counts as shown if it has a row or belongs to the top-level contents; others
        // cannot affect the visible order and are skipped.
        if (m_view->rowForItem(item) < 0 && !contents().contains(item))
            continue;
        shown = true;
        // Each parent is collected once: three changed siblings lead to one refresh of their
        // parent. An item without a parent relies on the top-level rebuild below.
        if (const PLMBinderDocumentPointer parent = item->binderParent(); parent && !parents.contains(parent))
            parents.append(parent);
    }
    if (!shown)
        return;
    rebuildSortedContents();
    for (const PLMBinderDocumentPointer& parent : std::as_const(parents))
        parent->refreshSortedChildrenWithSortKey_sortDelegate(m_sortKey, this);
}

// Sorts the expanded levels and the top level again by m_sortKey. The key must be set before the
// call, and callers follow it with reloadReordered to bring the new order into the view.
void PLMOutlinerController::resortAll()
{
    if (!m_isSorted)
        return;
    for (int row = 0; row < m_view->numberOfRows(); ++row) {
        const PLMBinderDocumentPointer item = itemAtRow(row);
        // Collapsed and childless rows are passed over, so the work is limited to levels whose
        // children are on display.
        if (item && !item->children().isEmpty() && m_view->isItemExpanded(item))
            item->refreshSortedChildrenWithSortKey_sortDelegate(m_sortKey, this);
    }
    rebuildSortedContents();
}

void PLMOutlinerController::updateSortIndicator()
{
    // Unsorted state, or a sort key whose column is not in the view, gives a negative index, and
    // the indicator is then hidden.
    const int column = m_isSorted ? m_view->columnWithIdentifier(m_sortKey) : -1;
    m_view->header()->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        m_view->header()->setSortIndicator(column, m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Sorts by a column chosen in code. An empty identifier ends the sort, a new one starts ascending,
// and the identifier already in use changes nothing, so a descending sort on it stays descending.
void PLMOutlinerController::setSortedColumnIdentifier(const QString& identifier)
{
    PLMGroupViewController::setSortedColumnIdentifier(identifier);
    if (identifier.isEmpty())
        removeOutlinerSort();
    else if (!m_isSorted || identifier != m_sortKey) {
        m_isSorted = true;
        m_sortDescending = false;
        m_sortKey = identifier;
        resortAll();
        reloadReordered();
        updateSortIndicator();
    }
}

// Steps a column through three states. Clicking "words" once sorts ascending, a second click turns
// it descending, and a third returns to binder order; clicking a different column at any point
// starts that column ascending.
void PLMOutlinerController::outlineViewDidClickTableColumn(const QString& identifier)
{
    if (identifier.isEmpty() || identifier == PLMOutlinerPaddingColumnIdentifier)
        return;
    // The selection is remembered as items, because row numbers no longer point at the same items
    // once the order changes.
    const PLMBinderDocumentList selected = selectedItems();
    if (!m_isSorted || identifier != m_sortKey) {
        m_isSorted = true;
        m_sortDescending = false;
        m_sortKey = identifier;
        resortAll();
    } else if (!m_sortDescending) {
        // Only the flag flips: the sorted lists stay ascending, so nothing has to be sorted again.
        m_sortDescending = true;
    } else {
        m_isSorted = false;
        m_sortDescending = false;
        m_sortKey.clear();
        m_sortedContents.clear();
    }
    PLMGroupViewController::setSortedColumnIdentifier(m_isSorted ? m_sortKey : QString());
    updateSortIndicator();
    // The reload and the reselection happen with selection notifications held back, so listeners
    // don't react to the selection passing through intermediate states. Items that no longer have
    // a row are left out.
    m_view->withoutSelectionNotifications([&] {
        reloadReordered();
        platform::IndexSet rows;
        for (const PLMBinderDocumentPointer& item : selected)
            if (const int row = m_view->rowForItem(item); row >= 0)
                rows.add(row);
        m_view->selectRowIndexes(rows, false);
    });
}

// Returns to binder order and restores the selection by item. It does nothing when no sort is
// active, so it can be called repeatedly without causing reloads.
void PLMOutlinerController::removeOutlinerSort()
{
    if (!m_isSorted)
        return;
    const PLMBinderDocumentList selected = selectedItems();
    m_isSorted = false;
    m_sortDescending = false;
    m_sortKey.clear();
    m_sortedContents.clear();
    // The base class version is named explicitly, because this class's override would treat the
    // empty identifier as a request to call removeOutlinerSort again.
    PLMGroupViewController::setSortedColumnIdentifier(QString());
    updateSortIndicator();
    reloadReordered();
    QList<qsizetype> rows;
    for (const PLMBinderDocumentPointer& item : selected)
        rows.append(m_view->rowForItem(item));
    selectRows(rows);
}

// --- Export --------------------------------------------------------------------------------------------------------

PLMBinderDocumentList PLMOutlinerController::exportedRows() const
{
    // In mode 2, or when the pane shows a collection, only the top-level items are exported;
    // otherwise the rows come from allDisclosableItems.
    const PLMBinderDocumentList top = contents();
    if (m_mode == 2 || paneShowsCollection())
        return top;
    return allDisclosableItems();
}

QStringList PLMOutlinerController::exportedColumns(bool allColumns) const
{
    QStringList columns;
    if (allColumns) {
        columns = m_pane.allOutlinerColumns();
    } else {
        // Walks the header by visual position, so columns the user has dragged are exported in the
        // order seen on screen. Hidden columns are skipped.
        for (int visual = 0; visual < m_view->header()->count(); ++visual) {
            const int logical = m_view->header()->logicalIndex(visual);
            if (const platform::TableColumn* column = m_view->tableColumnAt(logical);
                column && !m_view->isColumnHidden(logical))
                columns.append(column->identifier);
        }
        // If the header yields no column at all, the list of visible identifiers is used in its
        // place.
        if (columns.isEmpty())
            columns = visibleColumnIdentifiers();
    }
    // The padding column carries no data and is dropped whichever way the list was built.
    columns.removeAll(PLMOutlinerPaddingColumnIdentifier);
    return columns;
}

QString PLMOutlinerController::exportedCell(
    const QString& identifier, const PLMBinderDocumentPointer& item, const QString& separator, bool allColumns) const
{
    PLMProjectPort* document = mainDocument();
    // Free text goes through this helper, which is given the separator in use; plain numbers are
    // written directly.
    const auto field
        = [&](const QString& text) { return JXStringAdditions::validCSVStringWithSeparator(text, separator); };
    if (!document)
        return QString();
    if (identifier == QLatin1String("title")) {
        QString cell = field(item->title());
        // The title column produces two cells, title and synopsis, under this condition.
        // contentWithCellsSeparatedByString tests the same condition for its header, and the two
        // must stay in step or the columns after the title shift by one.
        if (allColumns || !m_options.titlesOnly) {
            const std::shared_ptr<platform::TextStorage> synopsis
                = PLMItemTextStoragesPort::of(document)->synopsisTextStorageForBinderDocument(item);
            // A missing synopsis still writes an empty cell, which keeps the later cells under
            // their headings.
            cell += separator + field(synopsis ? synopsis->string() : QString());
        }
        return cell;
    }
    if (identifier == QLatin1String("label"))
        return field(PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelNameForTag(item->label()));
    if (identifier == QLatin1String("status"))
        return field(
            PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().statusNameForTag(item->status()));
    if (identifier == QLatin1String("sectionType"))
        return field(
            PLMProjectMetadataModelsPort::of(document)->sectionTypesModel().sectionTypeNameForBinderDocument(*item));
    if (identifier == QLatin1String("allKeywords"))
        return field(item->keywordStringFromProjectKeywords_joinedByString(
            PLMBinderMetadataPort::of(document)->keywordLookup(), QStringLiteral(", ")));
    // Dates follow the user's locale in short format, which may itself contain a comma, so the
    // text goes through field.
    if (identifier == QLatin1String("createdDate") || identifier == QLatin1String("modifiedDate"))
        return field(
            QLocale().toString(identifier == QLatin1String("createdDate") ? item->createdDate() : item->modifiedDate(),
                QLocale::ShortFormat));
    if (identifier == QLatin1String("words"))
        return QString::number(PLMItemTextQueriesPort::of(document)->wordCountForBinderDocument(item));
    if (identifier == QLatin1String("characters"))
        return QString::number(PLMItemTextQueriesPort::of(document)->characterCountForBinderDocument(item));
    if (identifier == QLatin1String("totalWords"))
        return QString::number(
            PLMItemTextQueriesPort::of(document)->cumulativeWordCountOfBinderDocumentIncludingChildren(item));
    if (identifier == QLatin1String("totalCharacters"))
        return QString::number(
            PLMItemTextQueriesPort::of(document)->cumulativeCharacterCountOfBinderDocumentIncludingChildren(item));
    if (identifier == QLatin1String("targetCount"))
        return QString::number(item->targetCount());
    if (identifier == QLatin1String("includeInExport"))
        return item->includeInExport() ? platform::localized("Yes") : platform::localized("No");
    if (identifier == QLatin1String("targetCountType"))
        return item->targetCountType() == 1 ? platform::localized("Characters") : platform::localized("Words");
    // The arg call replaces %1 and leaves the final percent sign, so a rounded value of 63 is
    // written as 63%.
    if (identifier == QLatin1String("progress"))
        return QStringLiteral("%1%").arg(qint64(PLMOutlinerLayout::roundHalfAway(
            PLMItemTextQueriesPort::of(document)->targetProgressForBinderDocument(item))));
    if (identifier == QLatin1String("totalProgress"))
        return QStringLiteral("%1%").arg(qint64(PLMOutlinerLayout::roundHalfAway(
            PLMItemTextQueriesPort::of(document)->cumulativeTargetProgressForBinderDocumentIncludingChildren(item))));
    if (identifier == QLatin1String("totalTargetCount")) {
        qint64 type = 0;
        const quint64 total
            = PLMItemTextQueriesPort::of(document)->cumulativeTargetForBinderDocumentIncludingChildren_targetType(
                item, &type);
        // The localized number may contain a grouping mark: 1200 can come out as "1,200 words",
        // which would split in a comma-separated export if it skipped field.
        return field(
            QLocale().toString(total) + (type == 1 ? platform::localized(" chars") : platform::localized(" words")));
    }
    if (isCustomColumn(identifier))
        return field(
            PLMBinderMetadataPort::of(document)->stringForCustomMetaDataIdentifier_binderDocument(identifier, *item));
    // An unrecognised identifier gives an empty cell, so the row keeps its number of cells.
    return QString();
}

// Builds the whole export as one string: a heading line, then one line per exported row. The same
// column list drives both, which keeps cells and headings aligned.
QString PLMOutlinerController::contentWithCellsSeparatedByString(const QString& separator, bool allColumns) const
{
    const QStringList columns = exportedColumns(allColumns);
    QStringList header;
    for (const QString& identifier : columns) {
        if (identifier == QLatin1String("title") && (allColumns || !m_options.titlesOnly))
            header.append(platform::localized("Title") + separator + platform::localized("Synopsis"));
        else
            header.append(JXStringAdditions::validCSVStringWithSeparator(headerTitleForColumn(identifier), separator));
    }
    QString text = header.join(separator);
    for (const PLMBinderDocumentPointer& item : exportedRows()) {
        QStringList cells;
        cells.reserve(columns.size());
        for (const QString& identifier : columns)
            cells.append(exportedCell(identifier, item, separator, allColumns));
        // The line break goes before each row, so the text has no trailing newline, and an export
        // without rows is just the heading line.
        text += QLatin1Char('\n') + cells.join(separator);
    }
    return text;
}

// --- Drag and drop ---------------------------------------------------------------------------------------------------

bool PLMOutlinerController::canAcceptDropOnBinderDocument_atIndex_updatedDropTarget(
    const PLMBinderDocumentPointer& item, int index, bool optionHeld, PLMBinderDocumentPointer* target) const
{
    // The target is written before any check, so it holds a value even when the drop is refused;
    // it is meaningful only when the result is true.
    if (target)
        *target = item;
    const bool onto = index == -1;
    // A sorted view's row positions don't correspond to binder positions, so a drop between rows
    // has no usable index there. Drops onto a row remain possible.
    if (!onto && m_isSorted)
        return false;
    // With the preference off, an Option drop onto a row gets past this block only in a sorted
    // view, and only if the item has children or there is no item at all.
    if (optionHeld && !platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMOptionDragCreatesDuplicates"))
        && onto) {
        if (!m_isSorted)
            return false;
        if (item && item->children().isEmpty())
            return false;
    }
    if (onto && paneShowsCollection())
        return false;
    if (item)
        return true;
    // Without an item the drop is on the outline itself. That is accepted only in mode 0, where
    // the target becomes the displayed parent or, failing that, the pane's current document.
    if (m_mode != 0)
        return false;
    if (target)
        *target = m_parent ? m_parent : m_pane.currentBinderDocument();
    return true;
}

bool PLMOutlinerController::addKeywordIDs_toDropTarget(
    const QList<qint64>& keywordIDs, const PLMBinderDocumentPointer& item)
{
    PLMProjectPort* document = mainDocument();
    if (!document || !item)
        return false;
    const PLMBinderDocumentList selected = selectedItems();
    // Dropping on a selected row applies the keywords to the whole selection. With A and B
    // selected, a drop on A changes both, while a drop on C changes C alone.
    const PLMBinderDocumentList targets = selected.contains(item) ? selected : PLMBinderDocumentList {item};
    PLMBinderDocumentList changed;
    QList<QVariantList> lists;
    for (const PLMBinderDocumentPointer& target : targets) {
        QVariantList keywords = target->keywords();
        bool added = false;
        for (const qint64 keyword : keywordIDs)
            if (!target->containsKeywordWithID(keyword)) {
                keywords.append(QVariantMap {{PLMKeywordIDKey, keyword}});
                added = true;
            }
        // Only items that gain a keyword are collected, with their new lists at matching indexes.
        // Items that already have them all keep their modified date and stay out of the undo step.
        if (added) {
            changed.append(target);
            lists.append(keywords);
        }
    }
    // When nothing was added, no undo step is registered and the project is not marked as changed,
    // yet the drop still counts as handled.
    if (!changed.isEmpty())
        plmoutlinersorting::setKeywordLists(*document, changed, lists);
    reload();
    recalculateRowHeights();
    return true;
}

bool PLMOutlinerController::writeItems(platform::OutlineView&, const QList<platform::OutlineItem>&, QMimeData&)
{
    // Rows leave as the binder's pasteboard item (the view's drag data maker).
    return false;
}

void PLMOutlinerController::draggingSessionEnded(platform::OutlineView&, quint64 operation)
{
    // The end of the drag is passed on with the outline view as its source; without a binder
    // controller there is nobody to tell.
    if (PLMBinderController* binder = binderController())
        binder->draggingSession_endedWithOperation_source(operation, m_view);
}

quint64 PLMOutlinerController::validateDrop(platform::OutlineView&, const platform::DraggingInfo& info,
    const platform::OutlineItem& proposedItem, int proposedChildIndex)
{
    PLMBinderController* binder = binderController();
    if (!binder)
        return platform::DragOperation::None;
    const PLMBinderDocumentPointer item = itemOf(proposedItem);
    const bool onto = proposedChildIndex == -1;
    // A Qt copy drag (Ctrl) counts as Option.
    const bool option = (info.modifierFlags & (platform::ModifierFlag::Option | platform::ModifierFlag::Command)) != 0;
    PLMBinderDocumentPointer target;
    const QMimeData* data = info.data;
    // Keyword drags are settled first, because they change an item instead of moving one: they
    // need a drop directly on a row that is not a special root folder, and the sort state plays no
    // part.
    if (data && data->hasFormat(PLMPasteboardTypeKeyword)) {
        if (!item || !onto || item->isSpecialRootFolderType())
            return platform::DragOperation::None;
        return platform::DragOperation::Copy;
    }
    if (!(onto || !m_isSorted)
        || !canAcceptDropOnBinderDocument_atIndex_updatedDropTarget(item, proposedChildIndex, option, &target))
        return platform::DragOperation::None;
    if (data && (data->hasFormat(PLMPasteboardTypeBinderItem) || data->hasFormat(PLMPasteboardTypeBinderUUID))) {
        // In mode 1, a drag containing even one item already in the top-level contents is refused
        // as a whole.
        if (m_mode == 1)
            for (const PLMBinderDocumentPointer& dragged : binder->draggedItems())
                if (m_contents.contains(dragged))
                    return platform::DragOperation::None;
        // The binder judges the resolved target and not the proposed row, so a drop on empty space
        // is checked against the document that would receive it.
        return binder->validateInternalDrop_inParent_restrictToLocal(info, target, false);
    }
    if (target && target->type() == PLMBinderDocument::EditorRepresentationType)
        return platform::DragOperation::None;
    return binder->validateExternalDrop_inParent(info, target);
}

bool PLMOutlinerController::acceptDrop(
    platform::OutlineView&, const platform::DraggingInfo& info, const platform::OutlineItem& item, int childIndex)
{
    PLMBinderController* binder = binderController();
    if (!binder || !info.data)
        return false;
    PLMBinderDocumentPointer parent = itemOf(item);
    // A drop outside any row goes to the same fallback parent that
    // canAcceptDropOnBinderDocument_atIndex_updatedDropTarget reports, so validation and
    // acceptance agree on the destination.
    if (!parent)
        parent = m_parent ? m_parent : m_pane.currentBinderDocument();
    if (info.data->hasFormat(PLMPasteboardTypeKeyword)) {
        // Passes the row's own item and not the fallback parent, so a keyword drop on empty space
        // reaches addKeywordIDs_toDropTarget with null and is rejected.
        return addKeywordIDs_toDropTarget(PLMBinderController::draggedKeywordIDs(info.data), itemOf(item));
    }
    const auto selectImported = [this](const PLMBinderDocumentList& imported) {
        QList<qsizetype> rows;
        for (const PLMBinderDocumentPointer& added : imported)
            rows.append(m_view->rowForItem(added));
        selectRows(rows);
        if (!rows.isEmpty())
            scrollRowToVisible(rows.first());
    };
    if (info.data->hasFormat(PLMPasteboardTypeBinderItem) || info.data->hasFormat(PLMPasteboardTypeBinderUUID)) {
        // Binder items from a drag that is not local fall through to the external import below.
        if (binder->binderDocumentsDragIsLocal(info))
            return binder->acceptLocalDrop_parent_childIndex_labelIndex(info, parent, childIndex);
    }
    PLMBinderDocumentList imported;
    const bool accepted = binder->acceptExternalDrop_inParent_atIndex_labelIndex_importedBinderDocuments_shouldSelect(
        info, parent, childIndex, -1, &imported);
    if (accepted && !imported.isEmpty()) {
        // The reload must come before the selection, since selectImported looks up the row of each
        // new item and then scrolls to the first.
        reload();
        selectImported(imported);
    }
    return accepted;
}
