// The replacements table of the compile window: editing, copy and paste, drag and drop of rows and files.
#include "PLMCompileReplacementsPane.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/compilesheet/PLMCompileTableRowMoves.h"
#include "app/compileviews/PLMCompileSheetRows.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QUrl>
#include <algorithm>

namespace compilereplacementspane {

// Columns 0, 3, 4 and 5 are check boxes; 1 and 2 hold text and are edited in place. A negative
// column answers false.
bool isFlagColumn(int column)
{
    return column == 0 || column >= 3;
}

// An entry that does not convert to a map becomes an empty row instead of being dropped, so the
// count stays the same.
QList<QVariantMap> rowsFromList(const QVariantList& list)
{
    QList<QVariantMap> rows;
    for (const QVariant& value : list)
        rows << value.toMap();
    return rows;
}

QString plainText(const QMimeData* data)
{
    return data && data->hasText() ? data->text() : QString();
}

bool looksLikeReplacementsXML(const QString& text)
{
    return PLMCompileSheetRows::looksLikeReplacementsXML(text);
}

} // namespace compilereplacementspane

PLMCompileReplacementsPane::PLMCompileReplacementsPane()
{
    // Stands for no key held, so changeReplacementCheckbox() can call it without a check until the
    // owner sets a real one.
    modifierFlags = [] { return quint64(0); };
}

PLMCompileReplacementsPane::~PLMCompileReplacementsPane()
{
    // The table belongs to its parent: it may be gone already, which the guarded pointer shows as
    // null, or outlive this object, and then it must not ask it for rows any more.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

// The parent counts only on the call that makes the table. While that table exists, later calls
// return it whatever parent they pass.
platform::TableView* PLMCompileReplacementsPane::makeTableView(QWidget* parent)
{
    if (m_tableView)
        return m_tableView;
    auto* table = new platform::TableView(parent);
    table->setObjectName(QStringLiteral("replacementsTableView"));
    table->setAccessibleName(platform::localized("Replacements"));
    const char* titles[] = {"Apply", "Replace", "With", "RegEx", "Case Sensitive", "Whole Word"};
    // A flag column is as wide as its title, so that the header is not cut.
    const QHeaderView* header = table->header();
    const int headerMargins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 8;
    for (int column = 0; column < ColumnIdentifiers.size(); ++column) {
        platform::TableColumn entry;
        entry.identifier = ColumnIdentifiers.at(column);
        entry.title = platform::localized(titles[column]);
        entry.editable = !compilereplacementspane::isFlagColumn(column);
        // Text columns start at 140. A flag column takes its title plus the margins but at least
        // 50: a title of 30 with margins of 16 gives 46, so 50.
        entry.width
            = entry.editable ? 140 : std::max(50, header->fontMetrics().horizontalAdvance(entry.title) + headerMargins);
        table->addTableColumn(entry);
    }
    table->setAllowsMultipleSelection(true);
    table->setDataSource(this);
    table->setDelegate(this);
    table->setDraggingSourceOperationMask(
        platform::DragOperation::Generic | platform::DragOperation::Copy | platform::DragOperation::Move, true);
    table->setDraggingSourceOperationMask(platform::DragOperation::Generic | platform::DragOperation::Copy, false);
    table->setDoubleAction([this](int row) {
        if (m_tableView)
            doubleClickReplacements(row, m_tableView->currentIndex().column());
    });
    // A click on a flag cell toggles it.
    QObject::connect(table, &QAbstractItemView::clicked, table, [this](const QModelIndex& index) {
        if (!index.isValid() || !compilereplacementspane::isFlagColumn(index.column()))
            return;
        // Asked without a column, objectValue() only tells whether the row exists. For an existing
        // row the new state is the inverse of the one shown, so for column 0 that is the inverse
        // of Apply, not of the stored value.
        const bool on = objectValue(*m_tableView, nullptr, index.row()).isValid()
            && !objectValue(*m_tableView, m_tableView->tableColumnAt(index.column()), index.row()).toBool();
        changeReplacementCheckbox(index.row(), index.column(), on);
    });
    m_tableView = table;
    return table;
}

QVariantList PLMCompileReplacementsPane::replacements() const
{
    QVariantList list;
    for (const QVariantMap& row : m_rows)
        list << row;
    return list;
}

// Does not call changed, so an owner that loads rows here is not told of its own update.
void PLMCompileReplacementsPane::setReplacements(const QVariantList& rows)
{
    const QList<QVariantMap> given = compilereplacementspane::rowsFromList(rows);
    if (given == m_rows)
        return;
    m_rows = given;
    if (m_tableView) {
        m_tableView->withoutSelectionNotifications([this] { m_tableView->deselectAll(); });
        m_tableView->reloadData();
    }
}

void PLMCompileReplacementsPane::rowsChanged()
{
    if (changed)
        changed();
}

int PLMCompileReplacementsPane::insertionIndexAfterSelection() const
{
    if (!m_tableView)
        return int(m_rows.size());
    // The last entry counts as the lowest selected row on screen, which relies on the index set
    // listing rows in ascending order. With rows 1 and 4 selected the answer is 5.
    const QList<qsizetype> selected = m_tableView->selectedRowIndexes().toList();
    return selected.isEmpty() ? int(m_rows.size()) : int(selected.last()) + 1;
}

// Inserts the rows as one block and makes it the selection. With three rows given at 2 they land
// at 2, 3 and 4. The changed callback runs once for the whole block.
void PLMCompileReplacementsPane::insertRows(const QList<QVariantMap>& rows, int at)
{
    at = std::clamp(at, 0, int(m_rows.size()));
    platform::IndexSet inserted;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int index = at + int(i);
        // m_rows grows inside the table's own insert call, so the table and the list change in one
        // step. Without a table the list alone changes.
        if (m_tableView)
            m_tableView->insertRowAtIndex(index, [&] { m_rows.insert(index, rows.at(i)); });
        else
            m_rows.insert(index, rows.at(i));
        inserted.add(index);
    }
    if (m_tableView)
        m_tableView->selectRowIndexes(inserted);
    rowsChanged();
}

void PLMCompileReplacementsPane::insertReplacement()
{
    // Taken before the insertion, because insertRows() replaces the selection it is worked out
    // from.
    const int index = insertionIndexAfterSelection();
    if (m_tableView)
        m_tableView->setFocus();
    // An empty map is a full row: objectValue() reads its missing flags as off, so Apply shows as
    // ticked and the other boxes as clear.
    insertRows({QVariantMap()}, index);
    if (m_tableView) {
        m_tableView->scrollRowToVisible(index);
        m_tableView->editColumn(1, index);
    }
}

void PLMCompileReplacementsPane::removeSelectedReplacements()
{
    const QList<qsizetype> selected = m_tableView ? m_tableView->selectedRowIndexes().toList() : QList<qsizetype>();
    if (selected.isEmpty()) {
        platform::beep();
        return;
    }
    // From the highest row down, so that the indexes still to come stay right. Removing 1 before 4
    // would move row 4 to 3 and take away the wrong one.
    for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
        const int row = int(*it);
        m_tableView->removeRowAtIndex(row, [&] { m_rows.removeAt(row); });
    }
    rowsChanged();
}

// Columns 1 and 2, and numbers outside the table, match no key and change nothing.
void PLMCompileReplacementsPane::changeReplacementCheckbox(int row, int column, bool on)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const QString key = column == 0 ? PLMReplacementIgnoreKey
        : column == 3               ? PLMReplacementRegExKey
        : column == 4               ? PLMReplacementCaseSensitiveKey
        : column == 5               ? PLMReplacementWholeWordKey
                                    : QString();
    if (key.isEmpty())
        return;
    // Column 0 shows Apply but stores the opposite: ticking it writes false under the ignore key.
    const bool value = column == 0 ? !on : on;
    QList<qsizetype> rows {row};
    if (modifierFlags() & platform::ModifierFlag::Option) {
        const platform::IndexSet selected = m_tableView ? m_tableView->selectedRowIndexes() : platform::IndexSet();
        // With rows 2 and 5 selected, an Option click on row 2 reaches both. On row 3, or with row
        // 2 alone selected, it reaches the whole table.
        if (selected.count() >= 2 && selected.contains(row)) {
            rows = selected.toList();
        } else {
            rows.clear();
            for (qsizetype i = 0; i < m_rows.size(); ++i)
                rows << i;
        }
    }
    // The rows all take the clicked box's new value; they are not toggled one by one, so mixed
    // rows end up alike.
    for (qsizetype index : std::as_const(rows))
        m_rows[index].insert(key, value);
    if (m_tableView)
        m_tableView->reloadData();
    rowsChanged();
}

void PLMCompileReplacementsPane::doubleClickReplacements(int row, int column)
{
    if (!m_tableView || row < 0 || column < 0 || row >= m_rows.size())
        return;
    if (!compilereplacementspane::isFlagColumn(column))
        m_tableView->editColumn(column, row);
}

// --- Copy and paste ---------------------------------------------------------------------------------------------

bool PLMCompileReplacementsPane::canCopySelection() const
{
    return m_tableView && !m_tableView->selectedRowIndexes().isEmpty();
}

// Writes the same rows twice: as the archive that acceptPasteFromData() prefers, and as XML text
// for places that take only text.
void PLMCompileReplacementsPane::copySelectionToData(QMimeData& data) const
{
    QVariantList rows;
    if (m_tableView) {
        for (qsizetype index : m_tableView->selectedRowIndexes())
            rows << m_rows.value(index);
    }
    data.setData(PLMCompileReplacementsCopyPasteType, archiveWithReplacementRows(rows));
    data.setText(replacementsXMLString(rows));
}

void PLMCompileReplacementsPane::copySelection() const
{
    if (!canCopySelection())
        return;
    auto data = std::make_unique<QMimeData>();
    copySelectionToData(*data);
    QApplication::clipboard()->setMimeData(data.release());
}

// Looks only at the formats and at the shape of the text. Archives are not decoded here, so
// acceptPasteFromData() can still refuse with a beep.
bool PLMCompileReplacementsPane::canAcceptPasteFromData(const QMimeData* data) const
{
    if (!data)
        return false;
    return data->hasFormat(PLMCompileReplacementsCopyPasteType)
        || data->hasFormat(PLMCompileReplacementsLegacyPboardType)
        || compilereplacementspane::looksLikeReplacementsXML(compilereplacementspane::plainText(data));
}

bool PLMCompileReplacementsPane::acceptPasteFromData(const QMimeData* data)
{
    // The first format present decides. When the current archive type is there but cannot be read,
    // neither the legacy type nor the text is tried.
    std::optional<QVariantList> rows;
    if (data && data->hasFormat(PLMCompileReplacementsCopyPasteType))
        rows = replacementRowsFromArchive(data->data(PLMCompileReplacementsCopyPasteType));
    else if (data && data->hasFormat(PLMCompileReplacementsLegacyPboardType))
        rows = replacementRowsFromArchive(data->data(PLMCompileReplacementsLegacyPboardType));
    else if (const QString text = compilereplacementspane::plainText(data);
             compilereplacementspane::looksLikeReplacementsXML(text))
        rows = replacementsFromXMLString(text);
    if (!rows || rows->isEmpty()) {
        platform::beep();
        return false;
    }
    insertRows(compilereplacementspane::rowsFromList(*rows), insertionIndexAfterSelection());
    return true;
}

bool PLMCompileReplacementsPane::acceptPaste()
{
    return acceptPasteFromData(QApplication::clipboard()->mimeData());
}

std::optional<QVariantList> PLMCompileReplacementsPane::replacementRowsFromArchive(const QByteArray& archive)
{
    return PLMCompileSheetRows::replacementRowsFromArchive(archive);
}

QByteArray PLMCompileReplacementsPane::archiveWithReplacementRows(const QVariantList& rows)
{
    return PLMCompileSheetRows::archiveWithReplacementRows(rows);
}

QString PLMCompileReplacementsPane::replacementsXMLString(const QVariantList& rows)
{
    return PLMCompileSheetRows::replacementsXMLString(rows);
}

std::optional<QVariantList> PLMCompileReplacementsPane::replacementsFromXMLString(const QString& text)
{
    return PLMCompileSheetRows::replacementsFromXMLString(text);
}

// --- Drag and drop ----------------------------------------------------------------------------------------------

bool PLMCompileReplacementsPane::writeRows(platform::TableView&, const platform::IndexSet& rows, QMimeData& data)
{
    // The external type carries the row contents, for another window; the internal one carries the
    // row indexes, for a move inside this table. False, for no rows, means there is nothing to
    // drag.
    QVariantList dragged;
    for (qsizetype index : rows)
        dragged << m_rows.value(index);
    if (dragged.isEmpty())
        return false;
    data.setData(PLMCompileReplacementsExternalDragType, platform::writeBinaryPropertyList(dragged));
    data.setData(PLMCompileReplacementsInternalDragType, PLMCompileTableRowMoves::dragData(rows));
    return true;
}

namespace compilereplacementspane {

QList<QVariantMap> draggedRows(const QMimeData* data)
{
    if (!data || !data->hasFormat(PLMCompileReplacementsExternalDragType))
        return {};
    const std::optional<QVariantList> rows
        = PLMCompileReplacementsPane::replacementRowsFromArchive(data->data(PLMCompileReplacementsExternalDragType));
    return rows ? rowsFromList(*rows) : QList<QVariantMap>();
}

// A remote address, a file that cannot be opened and one holding no rows all give an empty list,
// so a caller need not tell them apart.
QList<QVariantMap> rowsOfFile(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    QFile file(url.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return rowsFromList(PLMCompileSheetRows::replacementObjectsFromString(QString::fromUtf8(file.readAll())));
}

} // namespace compilereplacementspane

quint64 PLMCompileReplacementsPane::validateDrop(
    platform::TableView& view, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation)
{
    // A drop on a row becomes a drop above it: rows are inserted between others and never replace
    // one.
    if (operation == platform::TableViewDropOperation::On)
        view.setDropRow(row, platform::TableViewDropOperation::Above);
    // Must come before the external check: an own drag carries that type too, and would be offered
    // as an insertion of copies.
    if (PLMCompileTableRowMoves::isOwnDrag(view, info, PLMCompileReplacementsInternalDragType))
        return platform::DragOperation::Move;
    if (info.data && info.data->hasFormat(PLMCompileReplacementsExternalDragType))
        return platform::DragOperation::Generic;
    if (info.data && info.data->hasUrls()) {
        // The files are read here, while the drag is still going on, and the first one that yields
        // rows settles the answer.
        for (const QUrl& url : info.data->urls()) {
            if (!compilereplacementspane::rowsOfFile(url).isEmpty())
                return platform::DragOperation::Generic;
        }
    }
    return platform::DragOperation::None;
}

bool PLMCompileReplacementsPane::acceptDrop(
    platform::TableView& view, const platform::DraggingInfo& info, int row, platform::TableViewDropOperation)
{
    if (!info.data)
        return false;
    // Rows dragged inside the table move; from another window they are copied in.
    if (PLMCompileTableRowMoves::isOwnDrag(view, info, PLMCompileReplacementsInternalDragType)) {
        const std::optional<PLMCompileTableRowMoves::Move> move = PLMCompileTableRowMoves::movedRows(
            QVariantList(m_rows.cbegin(), m_rows.cend()), info.data->data(PLMCompileReplacementsInternalDragType), row);
        if (!move)
            return false;
        // The whole list is replaced by the reordered one, so the table is reloaded before the
        // moved rows are selected at their new places.
        m_rows = compilereplacementspane::rowsFromList(move->rows);
        view.reloadData();
        view.selectRowIndexes(move->selection);
        rowsChanged();
        return true;
    }
    const bool rows = info.data->hasFormat(PLMCompileReplacementsExternalDragType);
    const bool files = info.data->hasUrls();
    QList<QVariantMap> dropped = compilereplacementspane::draggedRows(info.data);
    // Rows win over files: with both in the data, the files are not read.
    if (!rows && files) {
        for (const QUrl& url : info.data->urls())
            dropped << compilereplacementspane::rowsOfFile(url);
    }
    // A negative row stands for no position and puts the rows at the end.
    if (!dropped.isEmpty())
        insertRows(dropped, row < 0 ? int(m_rows.size()) : row);
    return rows || files;
}

// --- Table ------------------------------------------------------------------------------------------------------

int PLMCompileReplacementsPane::numberOfRows(platform::TableView&)
{
    return int(m_rows.size());
}

// Gives what a cell shows, not what is stored: Apply is the inverse of the ignore key, and a
// missing flag reads as false.
QVariant PLMCompileReplacementsPane::objectValue(platform::TableView&, const platform::TableColumn* column, int row)
{
    if (row < 0 || row >= m_rows.size())
        return {};
    if (!column)
        return true;
    const QVariantMap& values = m_rows.at(row);
    if (column->identifier == PLMReplacementIgnoreKey)
        return !values.value(PLMReplacementIgnoreKey).toBool();
    if (column->identifier == PLMReplacementVariableKey || column->identifier == PLMReplacementReplacementKey)
        return values.value(column->identifier).toString();
    return values.value(column->identifier).toBool();
}

void PLMCompileReplacementsPane::setObjectValue(
    platform::TableView&, const QVariant& value, const platform::TableColumn* column, int row)
{
    if (!column || row < 0 || row >= m_rows.size())
        return;
    // Flags do not come this way: changeReplacementCheckbox() sets them, with the inverse for
    // column 0 and the Option key's reach.
    if (column->identifier != PLMReplacementVariableKey && column->identifier != PLMReplacementReplacementKey)
        return;
    m_rows[row].insert(column->identifier, value.toString());
    rowsChanged();
}

// True means the key was used. Command-C without a selection falls through to false, while
// Command-V counts as used even when the paste only beeps.
bool PLMCompileReplacementsPane::keyDown(platform::TableView&, const platform::Event& event)
{
    if (event.keyCode == platform::KeyCode::Return || event.keyCode == platform::KeyCode::KeypadEnter) {
        insertReplacement();
        return true;
    }
    if (event.keyCode == platform::KeyCode::Delete || event.keyCode == platform::KeyCode::ForwardDelete) {
        removeSelectedReplacements();
        return true;
    }
    if (event.modifierFlags & platform::ModifierFlag::Command) {
        const QString key = event.characters.toLower();
        if (key == QLatin1String("c") && canCopySelection()) {
            copySelection();
            return true;
        }
        if (key == QLatin1String("v")) {
            acceptPaste();
            return true;
        }
    }
    return false;
}

bool PLMCompileReplacementsPane::drawCell(platform::TableView& view, QPainter& painter,
    const QStyleOptionViewItem& option, const platform::TableColumn* column, int row)
{
    // False leaves the cell to the table, which then draws the text columns itself.
    if (!column || !compilereplacementspane::isFlagColumn(view.columnWithIdentifier(column->identifier)))
        return false;
    QStyleOptionButton box;
    box.rect = option.rect;
    box.state
        = QStyle::State_Enabled | (objectValue(view, column, row).toBool() ? QStyle::State_On : QStyle::State_Off);
    view.style()->drawControl(QStyle::CE_CheckBox, &box, &painter, &view);
    return true;
}
