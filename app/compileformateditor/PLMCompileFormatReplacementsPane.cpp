/*
 * Edits a list of text replacements in a six-column table, with copy, paste and drag and drop. The
 * list m_replacements is the working copy and the table mirrors it row by row: cell edits go from
 * itemChanged into the list, while structural changes alter the list first and then call
 * reloadRows(). Nothing reaches the format's options until commitEditing() writes the list back.
 * The flag m_reloading keeps the table's own refreshes from being taken for user edits. Rows from
 * the clipboard, from files or from other tables pass through sanitizedRows() before they are
 * inserted.
 */
#include "app/compileformateditor/PLMCompileFormatReplacementsPane.h"

#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformateditor/PLMFormatPaneRows.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileviews/PLMCompileSheetRows.h"
#include "app/ports/PLMCompileDraftSheetPort.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QShortcut>
#include <QStringDecoder>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace compileformatreplacementspane {

// What a pasteboard payload or a dropped file may hold at most.
using plmformatpanerows::MaximumPayloadSize;

// The rows of one dropped file: the compile window's line form (six fields a line), else the "<Replacements>"
// XML that Copy writes as text. Files over the payload limit or not in UTF-8 give none.
QVariantList rowsOfFile(const QUrl& url)
{
    // Remote addresses give no rows, so nothing is fetched over a network address during a drag.
    if (!url.isLocalFile())
        return {};
    QFile file(url.toLocalFile());
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (file.size() > MaximumPayloadSize || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {};
    // The line form is tried first, and the XML reader gets the text only when that finds no row.
    QVariantList rows = PLMCompileSheetRows::replacementObjectsFromString(text);
    if (rows.isEmpty())
        rows = PLMCompileSheetRows::replacementsFromXMLString(text).value_or(QVariantList());
    return PLMCompileFormatReplacementsPane::sanitizedRows(rows);
}

// The rows of the external drag type (at most the payload limit).
QVariantList draggedRows(const QMimeData* data)
{
    // A null pointer or a missing format counts as no rows, so callers need not test for either.
    if (!data || !data->hasFormat(PLMCompileReplacementsExternalDragType))
        return {};
    const QByteArray payload = data->data(PLMCompileReplacementsExternalDragType);
    if (payload.size() > MaximumPayloadSize)
        return {};
    return PLMCompileFormatReplacementsPane::sanitizedRows(
        PLMCompileSheetRows::replacementRowsFromArchive(payload).value_or(QVariantList()));
}

// The table: rows drag out with the pane's payload; drops of rows and files go to the pane.
class ReplacementsTable : public QTableWidget {
public:
    ReplacementsTable(PLMCompileFormatReplacementsPane& pane, QWidget* parent)
        : QTableWidget(parent)
        , m_pane(pane)
    {
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::CopyAction);
        // In an item view the viewport is the widget that receives the drop events, so it has to
        // accept them too.
        viewport()->setAcceptDrops(true);
    }

protected:
    QStringList mimeTypes() const override
    {
        return {PLMCompileReplacementsExternalDragType, PLMCompileFormatReplacementsPane::InternalDragType};
    }
    QMimeData* mimeData(const QList<QTableWidgetItem*>& items) const override
    {
        // The view passes one item per cell, so a fully selected row arrives six times. Each row
        // number is kept once, and sorting makes the payload follow the table's order: cells of
        // rows 2 and 0 give 0, 2.
        QList<int> rows;
        for (const QTableWidgetItem* item : items) {
            if (!rows.contains(item->row()))
                rows << item->row();
        }
        std::sort(rows.begin(), rows.end());
        auto data = std::make_unique<QMimeData>();
        // A null result makes the view start no drag at all.
        if (!m_pane.writeRowsToData(rows, *data))
            return nullptr;
        return data.release();
    }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
    void dragEnterEvent(QDragEnterEvent* event) override { takeDrag(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { takeDrag(event); }
    void dropEvent(QDropEvent* event) override
    {
        // Row numbers in the payload mean something only in the table they came from, so the pane
        // is told whether the drag began here.
        const bool own = event->source() == this;
        // rowAt() gives -1 below the last row, which acceptDrop() turns into the end of the list.
        const int row = rowAt(event->position().toPoint().y());
        if (m_pane.acceptDrop(event->mimeData(), row, own)) {
            // A move inside the table is done here; the view must not remove the dragged rows again.
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    }

private:
    void takeDrag(QDragMoveEvent* event)
    {
        // A drag from this table is accepted without looking into it. Any other is parsed first,
        // files included, so the cursor shows a refusal before the button is released.
        if (event->source() == this || m_pane.canAcceptDrop(event->mimeData())) {
            event->setDropAction(event->source() == this ? Qt::MoveAction : Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    }

    PLMCompileFormatReplacementsPane& m_pane;
};

} // namespace compileformatreplacementspane

PLMCompileFormatReplacementsPane::PLMCompileFormatReplacementsPane(PLMCompileFormatPaneHost& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("REPLACEMENTS"))
{
}

PLMCompileFormatReplacementsPane::~PLMCompileFormatReplacementsPane() = default;

QString PLMCompileFormatReplacementsPane::keyForColumn(int column)
{
    switch (column) {
    case UseColumn:
        // The stored flag is the opposite of the column: a ticked "Use" box is ignore = false.
        // Code that reads or writes this key must invert the value, as setCell(), the itemChanged
        // handler and changeReplacementCheckbox() do.
        return QStringLiteral("ignore");
    case FindColumn:
        return QStringLiteral("variable");
    case ReplaceColumn:
        return QStringLiteral("replacement");
    case RegExColumn:
        return QStringLiteral("regEx");
    case CaseSensitiveColumn:
        return QStringLiteral("caseSensitive");
    case WholeWordColumn:
        return QStringLiteral("wholeWord");
    default:
        return {};
    }
}

std::unique_ptr<QWidget> PLMCompileFormatReplacementsPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    m_root = root.get();
    auto* layout = new QVBoxLayout(root.get());
    m_table = new compileformatreplacementspane::ReplacementsTable(*this, root.get());
    m_table->setObjectName(QStringLiteral("replacementsTableView"));
    m_table->setAccessibleName(platform::localized("Replacements"));
    m_table->setColumnCount(6);
    m_table->setHorizontalHeaderLabels(
        {platform::localized("Use"), platform::localized("Replace"), platform::localized("With"),
            platform::localized("RegEx"), platform::localized("Case"), platform::localized("Whole Word")});
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Double clicks are left out of the triggers because doubleClickReplacements() handles them
    // and opens an editor for the two text columns alone.
    m_table->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_table->horizontalHeader()->setSectionResizeMode(FindColumn, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(ReplaceColumn, QHeaderView::Stretch);
    for (int column : {UseColumn, RegExColumn, CaseSensitiveColumn, WholeWordColumn})
        m_table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    layout->addWidget(m_table, 1);
    QObject::connect(m_table, &QTableWidget::itemChanged, m_table, [this](QTableWidgetItem* item) {
        // Filling the table also sends itemChanged, and without this test reloadRows() would write
        // half-built rows back into the list. The row test covers items that have no entry in the
        // list.
        if (m_reloading || item->row() >= m_replacements.size())
            return;
        const int column = item->column();
        // toMap() returns a copy, so the changed map has to be stored back into the list.
        QVariantMap row = m_replacements.at(item->row()).toMap();
        if (column == FindColumn || column == ReplaceColumn) {
            row.insert(keyForColumn(column), item->text());
            m_replacements[item->row()] = row;
            return;
        }
        const bool on = item->checkState() == Qt::Checked;
        row.insert(keyForColumn(column), column == UseColumn ? !on : on);
        m_replacements[item->row()] = row;
        // The clicked row is already stored at this point; the call extends the change to further
        // rows when the option key is held.
        changeReplacementCheckbox(item->row(), column, on);
    });
    QObject::connect(m_table, &QTableWidget::cellDoubleClicked, m_table,
        [this](int row, int column) { doubleClickReplacements(row, column); });
    // With WidgetShortcut the key works only while the table itself has the focus. Return pressed
    // in an open cell editor therefore ends the edit instead of adding a row.
    auto* insert = new QShortcut(QKeySequence(Qt::Key_Return), m_table, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(insert, &QShortcut::activated, m_table, [this] { insertReplacement(); });
    auto* remove = new QShortcut(QKeySequence(Qt::Key_Delete), m_table, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(remove, &QShortcut::activated, m_table, [this] {
        QList<int> rows;
        for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        // Rows are removed from the highest down so that the remaining numbers stay right: for 1
        // and 3, taking 3 out first leaves row 1 where it was.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            m_replacements.removeAt(*it);
        reloadRows();
    });
    auto* copy = new QShortcut(QKeySequence::Copy, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(copy, &QShortcut::activated, m_table, [this] {
        auto data = std::make_unique<QMimeData>();
        copySelectionToData(*data);
        // The clipboard takes ownership of the data, hence release().
        QApplication::clipboard()->setMimeData(data.release());
    });
    auto* paste = new QShortcut(QKeySequence::Paste, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(
        paste, &QShortcut::activated, m_table, [this] { acceptPasteFromData(QApplication::clipboard()->mimeData()); });
    auto* buttons = new QHBoxLayout();
    auto* add = new QToolButton(root.get());
    add->setObjectName(QStringLiteral("addReplacementButton"));
    add->setText(QStringLiteral("+"));
    add->setToolTip(platform::localized("Add a replacement"));
    QObject::connect(add, &QToolButton::clicked, add, [this] { insertReplacement(); });
    buttons->addWidget(add);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // The rows may have been set before the view existed, when reloadRows() had no table to fill.
    reloadRows();
    return root;
}

// Makes a fresh item for one cell from the list. setItem() deletes the item it replaces and sends
// itemChanged, so this must run while m_reloading is set.
void PLMCompileFormatReplacementsPane::setCell(int row, int column)
{
    const QVariantMap values = m_replacements.at(row).toMap();
    auto* item = new QTableWidgetItem();
    if (column == FindColumn || column == ReplaceColumn) {
        item->setText(values.value(keyForColumn(column)).toString());
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    } else {
        const bool value = values.value(keyForColumn(column)).toBool();
        // Without ItemIsEditable, typing on a check box cell opens no text editor.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // A missing key reads as false, so a new empty row shows "Use" ticked and the other three
        // boxes clear.
        item->setCheckState((column == UseColumn ? !value : value) ? Qt::Checked : Qt::Unchecked);
    }
    m_table->setItem(row, column, item);
}

void PLMCompileFormatReplacementsPane::reloadRows()
{
    if (!m_table)
        return;
    m_reloading = true;
    // The row count is made equal to the list's size, so a table row can serve directly as an
    // index into m_replacements.
    m_table->setRowCount(int(m_replacements.size()));
    for (int row = 0; row < m_replacements.size(); ++row) {
        for (int column = 0; column < 6; ++column)
            setCell(row, column);
    }
    m_reloading = false;
}

void PLMCompileFormatReplacementsPane::setReplacements(const std::optional<QVariantList>& rows)
{
    // No value and an empty list have the same effect: the table is cleared.
    m_replacements = rows.value_or(QVariantList());
    reloadRows();
}

void PLMCompileFormatReplacementsPane::formatDidLoad()
{
    const QVariant stored = m_editor.formatCompileOptions().value(PLMCompileFormatReplacements);
    setReplacements(stored.isValid() ? std::optional<QVariantList>(stored.toList()) : std::nullopt);
}

void PLMCompileFormatReplacementsPane::commitEditing()
{
    // A cell being typed is committed when its editor gives up the focus.
    if (QWidget* focus = QApplication::focusWidget(); m_table && focus && m_table->isAncestorOf(focus))
        m_table->setFocus();
    // An unchanged list is not written, so leaving the pane without an edit does not touch the
    // options.
    if (m_replacements != m_editor.formatCompileOptions().value(PLMCompileFormatReplacements).toList())
        m_editor.setOption(PLMCompileFormatReplacements, m_replacements);
}

void PLMCompileFormatReplacementsPane::insertReplacement()
{
    if (!m_table)
        return;
    // Taking the focus closes an open cell editor while the row numbers still match; after the
    // insertion its text could land in another row.
    m_table->setFocus();
    const int row = plmformatpanerows::rowAfterSelection(m_table, m_table->rowCount());
    m_replacements.insert(row, QVariantMap());
    reloadRows();
    // reloadRows() replaces every item, so editing can start only after it.
    plmformatpanerows::selectAndEditRow(*m_table, row, FindColumn);
}

void PLMCompileFormatReplacementsPane::doubleClickReplacements(int row, int column)
{
    if (!m_table || row < 0 || column < 0 || !m_table->item(row, column))
        return;
    if (column == FindColumn || column == ReplaceColumn)
        m_table->editItem(m_table->item(row, column));
}

// Applies one check box click to several rows while the option key is held; without the key, the
// change stored by the itemChanged handler stands alone.
void PLMCompileFormatReplacementsPane::changeReplacementCheckbox(int clickedRow, int column, bool on)
{
    if (!m_editor.optionKeyHeld() || !m_table)
        return;
    if (column != UseColumn && column != RegExColumn && column != CaseSensitiveColumn && column != WholeWordColumn)
        return;
    QList<int> selected;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        selected << index.row();
    QList<int> rows;
    // A click inside a selection of several rows changes those rows, and any other click changes
    // the whole list. With rows 1 and 3 selected, a click in row 3 sets 1 and 3, while a click in
    // row 0 sets every row.
    if (selected.contains(clickedRow) && selected.size() > 1) {
        rows = selected;
    } else {
        for (int row = 0; row < m_replacements.size(); ++row)
            rows << row;
    }
    // The list stores the inverted value for "Use", but the boxes below show the state as clicked,
    // so both variables are needed.
    const bool value = column == UseColumn ? !on : on;
    for (int row : std::as_const(rows)) {
        QVariantMap values = m_replacements.at(row).toMap();
        values.insert(keyForColumn(column), value);
        m_replacements[row] = values;
    }
    // The clicked item is still sending its change: the boxes change in place.
    m_reloading = true;
    for (int row : std::as_const(rows)) {
        if (QTableWidgetItem* item = m_table->item(row, column))
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    m_reloading = false;
}

// Reduces rows from outside to the six known keys with values of the expected type. For example,
// {variable: "a", regEx: 1, colour: "red"} becomes {variable: "a", regEx: true}.
QVariantList PLMCompileFormatReplacementsPane::sanitizedRows(const QVariantList& rows)
{
    QVariantList clean;
    for (const QVariant& each : rows) {
        if (each.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap row = each.toMap();
        QVariantMap kept;
        for (int column = UseColumn; column <= WholeWordColumn; ++column) {
            const QString key = keyForColumn(column);
            const QVariant value = row.value(key);
            // A missing key stays missing and is not filled with a default; setCell() reads it as
            // empty or false.
            if (!value.isValid())
                continue;
            if (column == FindColumn || column == ReplaceColumn) {
                if (value.typeId() == QMetaType::QString)
                    kept.insert(key, value);
            } else if (value.canConvert<bool>() && value.typeId() != QMetaType::QVariantList
                && value.typeId() != QMetaType::QVariantMap) {
                kept.insert(key, value.toBool());
            }
        }
        // A map with no usable key still counts as a row and comes out empty, whereas entries that
        // are not maps are dropped above.
        clean << kept;
    }
    return clean;
}

void PLMCompileFormatReplacementsPane::copySelectionToData(QMimeData& data) const
{
    QVariantList rows;
    if (m_table) {
        QList<int> selected;
        for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
            selected << index.row();
        // selectedRows() follows the order of selection, and sorting restores the order of the
        // table.
        std::sort(selected.begin(), selected.end());
        for (int row : std::as_const(selected)) {
            if (row < m_replacements.size())
                rows << m_replacements.at(row);
        }
    }
    // With nothing selected, the data object is left as it was given.
    if (rows.isEmpty())
        return;
    // The rows go out in two forms: the archive, which acceptPasteFromData() prefers, and XML
    // text, which can be pasted into any text editor and is read back when the archive type is
    // absent.
    data.setData(PLMCompileReplacementsCopyPasteType, PLMCompileSheetRows::archiveWithReplacementRows(rows));
    data.setText(PLMCompileSheetRows::replacementsXMLString(rows));
}

bool PLMCompileFormatReplacementsPane::acceptPasteFromData(const QMimeData* data)
{
    using compileformatreplacementspane::MaximumPayloadSize;
    std::optional<QVariantList> rows;
    // When the archive type is present it decides alone: if it is too large or unreadable, the
    // text is not tried and the paste ends with a beep.
    if (data && data->hasFormat(PLMCompileReplacementsCopyPasteType)) {
        const QByteArray payload = data->data(PLMCompileReplacementsCopyPasteType);
        if (payload.size() <= MaximumPayloadSize)
            rows = PLMCompileSheetRows::replacementRowsFromArchive(payload);
    } else if (data && data->hasText() && data->text().size() <= MaximumPayloadSize) {
        rows = PLMCompileSheetRows::replacementsFromXMLString(data->text());
    }
    if (!rows || rows->isEmpty()) {
        platform::beep();
        return false;
    }
    insertRows(sanitizedRows(*rows), plmformatpanerows::rowAfterSelection(m_table, int(m_replacements.size())));
    return true;
}

bool PLMCompileFormatReplacementsPane::acceptDropOfFiles(const QList<QUrl>& files, int row)
{
    QVariantList dropped;
    // The rows of all files are joined in the order of the list. A file that gives none is passed
    // over, and the beep comes only when no file gave any.
    for (const QUrl& url : files)
        dropped << compileformatreplacementspane::rowsOfFile(url);
    if (dropped.isEmpty()) {
        platform::beep();
        return false;
    }
    // A position equal to the size is valid and means after the last row; anything beyond it, or a
    // negative one, also becomes the end.
    insertRows(dropped, row < 0 || row > m_replacements.size() ? int(m_replacements.size()) : row);
    return true;
}

bool PLMCompileFormatReplacementsPane::writeRowsToData(const QList<int>& rows, QMimeData& data) const
{
    QVariantList dragged;
    QVariantList numbers;
    for (int row : rows) {
        if (row >= 0 && row < m_replacements.size()) {
            dragged << m_replacements.at(row);
            numbers << row;
        }
    }
    if (dragged.isEmpty())
        return false;
    // Two payloads travel together: the rows' contents for other tables, and their numbers for a
    // move inside this one.
    data.setData(PLMCompileReplacementsExternalDragType, platform::writeBinaryPropertyList(dragged));
    data.setData(InternalDragType, platform::writeBinaryPropertyList(numbers));
    return true;
}

bool PLMCompileFormatReplacementsPane::canAcceptDrop(const QMimeData* data) const
{
    if (!compileformatreplacementspane::draggedRows(data).isEmpty())
        return true;
    if (data && data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (!compileformatreplacementspane::rowsOfFile(url).isEmpty())
                return true;
        }
    }
    return false;
}

bool PLMCompileFormatReplacementsPane::acceptDrop(const QMimeData* data, int row, bool fromThisTable)
{
    if (!data)
        return false;
    const int at = row < 0 || row > m_replacements.size() ? int(m_replacements.size()) : row;
    // Both conditions are needed: numbers written by another table would point at unrelated rows
    // here, so its drags are handled by content further down.
    if (fromThisTable && data->hasFormat(InternalDragType)) {
        const std::optional<QVariant> numbers = platform::readPropertyList(data->data(InternalDragType));
        QList<int> moved;
        for (const QVariant& each : numbers.value_or(QVariant()).toList()) {
            const int index = each.toInt();
            // Numbers outside the list and repeated ones are skipped, as takeAt() needs a valid
            // index and a row can be taken only once.
            if (index >= 0 && index < m_replacements.size() && !moved.contains(index))
                moved << index;
        }
        if (moved.isEmpty())
            return false;
        std::sort(moved.begin(), moved.end());
        QVariantList rows;
        int target = at;
        // Taking rows from the highest down keeps the lower numbers valid, and each row taken from
        // above the target moves the target up by one. With A B C D E, dragging 0 and 2 to 4 takes
        // C (target 3) and A (target 2), leaving B D E; inserting at 2 gives B D A C E.
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            // Prepending undoes the backward walk, so the moved rows keep their order.
            rows.prepend(m_replacements.takeAt(*it));
            if (*it < target)
                --target;
        }
        insertRows(rows, target);
        return true;
    }
    const bool hasRows = data->hasFormat(PLMCompileReplacementsExternalDragType);
    if (!hasRows && !data->hasUrls())
        return false;
    // When a drag carries both rows and files, the rows decide and the files are not read.
    if (hasRows) {
        const QVariantList rows = compileformatreplacementspane::draggedRows(data);
        if (rows.isEmpty())
            return false;
        insertRows(rows, at);
        return true;
    }
    // The row is passed on as received, because acceptDropOfFiles() does its own range check.
    return acceptDropOfFiles(data->urls(), row);
}

// The common end of paste, drop and move. The position must lie between 0 and the size of the
// list, which the drop paths ensure before calling.
void PLMCompileFormatReplacementsPane::insertRows(const QVariantList& rows, int at)
{
    for (int i = 0; i < rows.size(); ++i)
        m_replacements.insert(at + i, rows.at(i));
    reloadRows();
    // Without a view the list has still been changed; only the selection is skipped.
    if (!m_table)
        return;
    // The old selection refers to row numbers from before the insertion, so it is cleared and the
    // new rows are selected in its place.
    m_table->clearSelection();
    for (int i = 0; i < rows.size(); ++i)
        m_table->selectionModel()->select(
            m_table->model()->index(at + i, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
