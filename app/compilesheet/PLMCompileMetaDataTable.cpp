// The metadata tab's key and value tables: rows kept in a list option of the window's project options.
#include "app/compilesheet/PLMCompileMetaDataTable.h"

#include "app/compilesheet/PLMCompileTableRowMoves.h"
#include "app/compileviews/PLMCompileSheetRows.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <algorithm>

// Shows and edits rows of two text cells, holding none itself: each read fetches the list from the
// record, and each edit copies that list, changes the copy and stores it whole through setRows().
// The view drives this as its data source and delegate, asking for counts and cells and passing on
// keys, double clicks and drops. Storing suppresses reload(), so edits that add, remove or move
// rows reload the view themselves afterwards, then select. The record function has to be set
// first: without it the table reads as empty and edits are dropped.
PLMCompileMetaDataTable::PLMCompileMetaDataTable(
    QString optionKey, QString rowKey, QString rowValue, bool acceptsPastedText, QString dragType)
    : m_optionKey(std::move(optionKey))
    , m_rowKey(std::move(rowKey))
    , m_rowValue(std::move(rowValue))
    , m_acceptsPastedText(acceptsPastedText)
    , m_dragType(std::move(dragType))
{
}

PLMCompileMetaDataTable::~PLMCompileMetaDataTable()
{
    // The view belongs to its Qt parent and can outlive this object, so its pointers back are
    // cleared. If the view went first, the QPointer is already null.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

platform::TableView* PLMCompileMetaDataTable::makeTableView(
    QWidget* parent, const QString& name, const QString& keyTitle, const QString& valueTitle)
{
    if (m_tableView)
        return m_tableView;
    auto* table = new platform::TableView(parent);
    table->setObjectName(name);
    // The column identifiers are the row map's own keys, which lets objectValue() and
    // setObjectValue() look a cell up by identifier.
    const QString identifiers[] = {m_rowKey, m_rowValue};
    const QString titles[] = {keyTitle, valueTitle};
    for (int column = 0; column < 2; ++column) {
        platform::TableColumn entry;
        entry.identifier = identifiers[column];
        entry.title = titles[column];
        entry.editable = true;
        entry.width = column == 0 ? 140 : 240;
        table->addTableColumn(entry);
    }
    table->setAllowsMultipleSelection(true);
    table->setDraggingSourceOperationMask(platform::DragOperation::Move, true);
    table->setDraggingSourceOperationMask(platform::DragOperation::None, false);
    table->setDataSource(this);
    table->setDelegate(this);
    // The action passes only a row, so the column comes from the current index. Without one it is
    // -1, which doubleClick() rejects.
    table->setDoubleAction([this](int row) {
        if (m_tableView)
            doubleClick(row, m_tableView->currentIndex().column());
    });
    m_tableView = table;
    return table;
}

QVariantList PLMCompileMetaDataTable::rows() const
{
    const PLMOptionsRecordPointer options = record ? record() : nullptr;
    return options ? options->value(m_optionKey).toList() : QVariantList();
}

// The flag covers just the setValue() call, so a reload() that the store sets off meanwhile does
// nothing.
void PLMCompileMetaDataTable::setRows(const QVariantList& rows)
{
    // The table shows the change itself: no reloading while a cell's edit is being stored.
    const PLMOptionsRecordPointer options = record ? record() : nullptr;
    if (!options)
        return;
    m_writingRows = true;
    options->setValue(m_optionKey, rows);
    m_writingRows = false;
}

void PLMCompileMetaDataTable::reload()
{
    if (m_tableView && !m_writingRows)
        m_tableView->reloadData();
}

// Uses the last selected row: with five rows and rows 1 and 3 selected the result is 4, with no
// selection it is 5. The minimum keeps an outdated selection from pointing past the end.
int PLMCompileMetaDataTable::insertionIndexAfterSelection() const
{
    const qsizetype count = rows().size();
    if (!m_tableView)
        return int(count);
    const QList<qsizetype> selected = m_tableView->selectedRowIndexes().toList();
    return selected.isEmpty() ? int(count) : int(std::min(selected.last() + 1, count));
}

void PLMCompileMetaDataTable::insertRow()
{
    // Focus moves before the rows are copied, so that an edit stored when its cell loses focus is
    // already in the copy and is not overwritten by it.
    if (m_tableView)
        m_tableView->setFocus();
    QVariantList list = rows();
    const int index = insertionIndexAfterSelection();
    // The helper gets the row before the new one: index 4 passes 3, and an empty list passes -1.
    PLMCompileSheetRows::insertMetaDataRow(list, index - 1);
    setRows(list);
    if (!m_tableView)
        return;
    // The view has to know the new row before it can select, scroll to and edit it.
    reload();
    m_tableView->selectRowIndexes(platform::IndexSet {qsizetype(index)});
    m_tableView->scrollRowToVisible(index);
    m_tableView->editColumn(0, index);
}

void PLMCompileMetaDataTable::removeSelectedRows()
{
    const QList<qsizetype> selected = m_tableView ? m_tableView->selectedRowIndexes().toList() : QList<qsizetype>();
    if (selected.isEmpty()) {
        platform::beep();
        return;
    }
    QVariantList list = rows();
    // Goes from the highest index down, since each removal shifts the rows behind it. Removing 1
    // and then 3 from five rows would take out what was row 4.
    for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
        if (*it < list.size())
            list.removeAt(*it);
    }
    setRows(list);
    m_tableView->withoutSelectionNotifications([this] { m_tableView->deselectAll(); });
    reload();
}

void PLMCompileMetaDataTable::doubleClick(int row, int column)
{
    if (m_tableView && row >= 0 && row < rows().size() && column >= 0 && column < 2)
        m_tableView->editColumn(column, row);
}

bool PLMCompileMetaDataTable::canAcceptPasteFromData(const QMimeData* data) const
{
    return m_acceptsPastedText && data && data->hasText();
}

bool PLMCompileMetaDataTable::acceptPasteFromData(const QMimeData* data)
{
    // Refused data, empty text and text that gives no rows all end in the same beep and false,
    // with the list untouched.
    const QString text = canAcceptPasteFromData(data) ? data->text() : QString();
    const QVariantList pasted
        = text.isEmpty() ? QVariantList() : PLMCompileSheetRows::mmdMetaDataRowInfoFromString(text);
    if (pasted.isEmpty()) {
        platform::beep();
        return false;
    }
    QVariantList list = rows();
    const int index = insertionIndexAfterSelection();
    // Adding i keeps the pasted order: three rows at index 2 land at 2, 3 and 4.
    for (qsizetype i = 0; i < pasted.size(); ++i)
        list.insert(index + i, pasted.at(i));
    setRows(list);
    if (m_tableView) {
        reload();
        m_tableView->selectRowIndexes(platform::IndexSet {qsizetype(index)});
        m_tableView->scrollRowToVisible(index);
    }
    return true;
}

bool PLMCompileMetaDataTable::acceptPaste()
{
    return acceptPasteFromData(QApplication::clipboard()->mimeData());
}

int PLMCompileMetaDataTable::numberOfRows(platform::TableView&)
{
    return int(rows().size());
}

QVariant PLMCompileMetaDataTable::objectValue(platform::TableView&, const platform::TableColumn* column, int row)
{
    const QVariantList list = rows();
    if (row < 0 || row >= list.size())
        return {};
    // A call without a column concerns the row as a whole, and an existing row answers true.
    if (!column)
        return true;
    return list.at(row).toMap().value(column->identifier).toString();
}

void PLMCompileMetaDataTable::setObjectValue(
    platform::TableView&, const QVariant& value, const platform::TableColumn* column, int row)
{
    QVariantList list = rows();
    if (!column || row < 0 || row >= list.size())
        return;
    QVariantMap entry = list.at(row).toMap();
    // An unchanged cell is not stored again. A missing key also reads as empty text, so contains()
    // lets an empty value be stored for it the first time.
    if (entry.value(column->identifier).toString() == value.toString() && entry.contains(column->identifier))
        return;
    entry.insert(column->identifier, value.toString());
    // The entry is a copy and has to be put back; its other keys are kept.
    list[row] = entry;
    setRows(list);
}

bool PLMCompileMetaDataTable::keyDown(platform::TableView&, const platform::Event& event)
{
    if (event.keyCode == platform::KeyCode::Return || event.keyCode == platform::KeyCode::KeypadEnter) {
        insertRow();
        return true;
    }
    if (event.keyCode == platform::KeyCode::Delete || event.keyCode == platform::KeyCode::ForwardDelete) {
        removeSelectedRows();
        return true;
    }
    // Where pasted text is not accepted, the shortcut is reported as unhandled.
    if ((event.modifierFlags & platform::ModifierFlag::Command) && event.characters.toLower() == QLatin1String("v")
        && m_acceptsPastedText) {
        acceptPaste();
        return true;
    }
    return false;
}

// --- Dragging rows ----------------------------------------------------------------------------------------------

bool PLMCompileMetaDataTable::writeRows(platform::TableView&, const platform::IndexSet& rows, QMimeData& data)
{
    if (rows.isEmpty())
        return false;
    // The drag carries data made from the row indexes alone; acceptDrop() applies it to the rows
    // as they are at the drop.
    data.setData(m_dragType, PLMCompileTableRowMoves::dragData(rows));
    return true;
}

quint64 PLMCompileMetaDataTable::validateDrop(
    platform::TableView& view, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation)
{
    if (!PLMCompileTableRowMoves::isOwnDrag(view, info, m_dragType))
        return platform::DragOperation::None;
    // A drop on a row becomes a drop above it, because rows can only be placed between others.
    if (operation == platform::TableViewDropOperation::On)
        view.setDropRow(row, platform::TableViewDropOperation::Above);
    return platform::DragOperation::Move;
}

bool PLMCompileMetaDataTable::acceptDrop(
    platform::TableView& view, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation)
{
    if (!PLMCompileTableRowMoves::isOwnDrag(view, info, m_dragType))
        return false;
    // The result holds both the reordered list and the places where the moved rows ended up, which
    // are selected once the view has reloaded.
    const std::optional<PLMCompileTableRowMoves::Move> move
        = PLMCompileTableRowMoves::movedRows(rows(), info.data->data(m_dragType), row);
    if (!move)
        return false;
    setRows(move->rows);
    reload();
    view.selectRowIndexes(move->selection);
    return true;
}
