/*
 * Edits a list of key and value rows in a table, with a larger text box for the value of a single
 * selected row. m_rows is the working copy that the table and the text box mirror; loading fills
 * it from the options, and commitEditing writes it back if it differs. Edits in a cell or the text
 * box go into m_rows first, while structural changes alter m_rows and then call reloadRows.
 * m_reloading is raised while code fills the widgets, so that their change signals are not taken
 * for typing.
 */
#include "app/compileformateditor/PLMCompileFormatMetadataPane.h"

#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformateditor/PLMFormatPaneRows.h"
#include "app/compileformateditor/PLMPlainTextTagCompletion.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileviews/PLMCompileSheetRows.h"
#include "app/ports/PLMCompileDraftSheetPort.h"
#include "framework/text/PLMTextViewTagsAutoComplete.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace compileformatmetadatapane {
const QString KeyKey = QStringLiteral("key");
const QString DataKey = QStringLiteral("data");
const QString HolderKey = QStringLiteral("isProjectMetaDataHolder");
} // namespace compileformatmetadatapane

using namespace compileformatmetadatapane;

PLMCompileFormatMetadataPane::PLMCompileFormatMetadataPane(PLMCompileFormatPaneHost& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("MMDMETADATA"))
{
}

PLMCompileFormatMetadataPane::~PLMCompileFormatMetadataPane() = default;

// A row without the flag counts as an ordinary one, so new and pasted rows need not carry it.
bool PLMCompileFormatMetadataPane::isPlaceholder(const QVariant& row)
{
    return row.toMap().value(HolderKey).toBool();
}

std::unique_ptr<QWidget> PLMCompileFormatMetadataPane::makeView()
{
    auto root = std::make_unique<QWidget>();
    m_root = root.get();
    auto* layout = new QVBoxLayout(root.get());
    auto* intro = new QLabel(platform::localized("Fields written in the metadata block at the top of the document. "
                                                 "The project's own fields go in place of the grey row."),
        root.get());
    intro->setWordWrap(true);
    layout->addWidget(intro);
    m_table = new PLMRowDraggingTableWidget(root.get());
    m_table->setObjectName(QStringLiteral("mmdMetaDataTableView"));
    m_table->setRowDragging(QStringLiteral("com.quorvane.plumener.compile.pboard-mmd-format-metadata-drag"),
        [this](const QList<int>& rows, int beforeRow) { moveMetaDataRows(rows, beforeRow); });
    m_table->setColumnCount(2);
    m_table->setHorizontalHeaderLabels({platform::localized("Key"), platform::localized("Value")});
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Double clicks are answered by the pane, which keeps the placeholder from being edited.
    m_table->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_table->horizontalHeader()->setSectionResizeMode(KeyColumn, QHeaderView::Interactive);
    m_table->horizontalHeader()->setSectionResizeMode(DataColumn, QHeaderView::Stretch);
    layout->addWidget(m_table, 1);
    // itemChanged also fires when code sets an item, hence the m_reloading test. The row's map is
    // copied, changed in one entry and put back, which keeps its other entries.
    QObject::connect(m_table, &QTableWidget::itemChanged, m_table, [this](QTableWidgetItem* item) {
        if (m_reloading || item->row() >= m_rows.size() || isPlaceholder(m_rows.at(item->row())))
            return;
        QVariantMap row = m_rows.at(item->row()).toMap();
        row.insert(item->column() == KeyColumn ? KeyKey : DataKey, item->text());
        m_rows[item->row()] = row;
        if (item->column() == DataColumn)
            updateMetaDataTextView();
    });
    QObject::connect(m_table, &QTableWidget::cellDoubleClicked, m_table,
        [this](int row, int column) { doubleClickMultiMarkdownMetaData(row, column); });
    // With WidgetShortcut the key works while the table itself has the focus. Return and Delete
    // typed in a cell's editor or in the text box therefore still edit text rather than add or
    // remove rows.
    auto* insert = new QShortcut(QKeySequence(Qt::Key_Return), m_table, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(insert, &QShortcut::activated, m_table, [this] { insertMMDMetaData(); });
    auto* remove = new QShortcut(QKeySequence(Qt::Key_Delete), m_table, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(remove, &QShortcut::activated, m_table, [this] { deleteSelectedMetaData(); });
    auto* paste = new QShortcut(QKeySequence::Paste, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(
        paste, &QShortcut::activated, m_table, [this] { acceptPasteFromData(QApplication::clipboard()->mimeData()); });
    m_textView = new QPlainTextEdit(root.get());
    m_textView->setObjectName(QStringLiteral("mmdTextView"));
    m_textView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_textView->setMaximumHeight(90);
    m_textView->setPlaceholderText(platform::localized("The selected field's value"));
    new PLMPlainTextTagCompletion(*m_textView, PLMTextViewTagsAutoComplete::GeneralText);
    QObject::connect(m_textView, &QPlainTextEdit::textChanged, m_textView, [this] {
        const int row = singleSelectedRow();
        if (m_reloading || row < 0 || isPlaceholder(m_rows.at(row)))
            return;
        QVariantMap values = m_rows.at(row).toMap();
        values.insert(DataKey, m_textView->toPlainText());
        m_rows[row] = values;
        // Without the flag, setting the cell would raise itemChanged, which refreshes the text box
        // with setPlainText and would reset the cursor and the undo history while the user types.
        m_reloading = true;
        if (QTableWidgetItem* item = m_table->item(row, DataColumn))
            item->setText(m_textView->toPlainText());
        m_reloading = false;
    });
    QObject::connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, m_textView,
        [this] { updateMetaDataTextView(); });
    layout->addWidget(m_textView);
    auto* buttons = new QHBoxLayout();
    auto* add = new QToolButton(root.get());
    add->setObjectName(QStringLiteral("addMMDMetaDataButton"));
    add->setText(QStringLiteral("+"));
    add->setToolTip(platform::localized("Add a metadata field"));
    QObject::connect(add, &QToolButton::clicked, add, [this] { insertMMDMetaData(); });
    buttons->addWidget(add);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // The format may have been loaded before the view was made, in which case m_rows is already
    // filled and the table has to catch up.
    reloadRows();
    return root;
}

bool PLMCompileFormatMetadataPane::deleteSelectedMetaData()
{
    QList<int> rows;
    if (m_table) {
        for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
            if (index.row() < m_rows.size())
                rows << index.row();
        }
    }
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty() || isPlaceholder(m_rows.at(rows.first()))) {
        platform::beep();
        return false;
    }
    // Removing from the highest row down keeps the remaining indexes valid: for rows 1 and 3,
    // removing 1 first would turn 3 into 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_rows.removeAt(*it);
    reloadRows();
    return true;
}

int PLMCompileFormatMetadataPane::singleSelectedRow() const
{
    if (!m_table)
        return -1;
    const QModelIndexList selected = m_table->selectionModel()->selectedRows();
    // The bound matters because m_rows can already be shorter than the table until reloadRows has
    // run.
    return selected.size() == 1 && selected.first().row() < m_rows.size() ? selected.first().row() : -1;
}

void PLMCompileFormatMetadataPane::updateMetaDataTextView()
{
    if (!m_textView || m_reloading)
        return;
    const int row = singleSelectedRow();
    // With no row, several rows or the placeholder selected there is no single value to edit, so
    // the box is emptied and disabled.
    const bool editable = row >= 0 && !isPlaceholder(m_rows.at(row));
    m_reloading = true;
    m_textView->setPlainText(editable ? m_rows.at(row).toMap().value(DataKey).toString() : QString());
    m_reloading = false;
    m_textView->setEnabled(editable);
}

void PLMCompileFormatMetadataPane::reloadRows()
{
    if (!m_table)
        return;
    m_reloading = true;
    m_table->setRowCount(int(m_rows.size()));
    for (int row = 0; row < m_rows.size(); ++row) {
        const QVariantMap values = m_rows.at(row).toMap();
        const bool placeholder = isPlaceholder(m_rows.at(row));
        for (int column : {KeyColumn, DataColumn}) {
            auto* item = new QTableWidgetItem(values.value(column == KeyColumn ? KeyKey : DataKey).toString());
            // The placeholder lacks the editable flag, so the edit key cannot open an editor on it
            // either.
            Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            if (!placeholder)
                flags |= Qt::ItemIsEditable;
            else
                item->setForeground(m_table->palette().color(QPalette::Disabled, QPalette::Text));
            // The row of the project's own metadata is set in italics.
            QFont font = m_table->font();
            font.setItalic(placeholder);
            item->setFont(font);
            item->setFlags(flags);
            m_table->setItem(row, column, item);
        }
    }
    m_reloading = false;
    // Selection changes caused by setRowCount were ignored while the flag was up, so the text box
    // is brought up to date here, after the flag is lowered.
    updateMetaDataTextView();
}

void PLMCompileFormatMetadataPane::setMultiMarkdownMetaData(const std::optional<QVariantList>& rows)
{
    const QVariantList given = rows.value_or(QVariantList());
    // Loading the same rows again leaves the table untouched. Before the view exists the test
    // fails, so the rows are still kept in m_rows for makeView to show.
    if (given == m_rows && m_table && m_table->rowCount() == given.size())
        return;
    m_rows = given;
    reloadRows();
}

void PLMCompileFormatMetadataPane::formatDidLoad()
{
    const QVariant stored = m_editor.formatCompileOptions().value(PLMCompileFormatMultiMarkdownMetaData);
    setMultiMarkdownMetaData(stored.isValid() ? std::optional<QVariantList>(stored.toList()) : std::nullopt);
}

void PLMCompileFormatMetadataPane::commitEditing()
{
    // A cell being typed is committed when its editor gives up the focus.
    if (QWidget* focus = QApplication::focusWidget(); m_table && focus && m_table->isAncestorOf(focus))
        m_table->setFocus();
    // An absent key and an empty list are treated alike, so a format without metadata does not
    // gain an empty entry. Deleting the last stored row does store an empty list.
    const QVariant stored = m_editor.formatCompileOptions().value(PLMCompileFormatMultiMarkdownMetaData);
    if (!stored.isValid() && m_rows.isEmpty())
        return;
    if (m_rows != stored.toList())
        m_editor.setOption(PLMCompileFormatMultiMarkdownMetaData, m_rows);
}

void PLMCompileFormatMetadataPane::moveMetaDataRows(const QList<int>& rows, int beforeRow)
{
    QList<int> moved;
    for (int row : rows) {
        if (row >= 0 && row < m_rows.size() && !moved.contains(row))
            moved << row;
    }
    if (moved.isEmpty() || !m_table)
        return;
    // Sorting lets the moved rows keep their relative order, whatever order they were selected in,
    // and the removal below relies on it.
    std::sort(moved.begin(), moved.end());
    const int before = std::clamp(beforeRow, 0, int(m_rows.size()));
    // beforeRow counts positions before the removal, so it is lowered by the number of moved rows
    // above it. Moving rows 0 and 2 of A B C D to before row 4 gives 4 - 2 = 2, and the result is
    // B D A C.
    const int insertAt = before - int(std::count_if(moved.begin(), moved.end(), [&](int row) { return row < before; }));
    QVariantList taken;
    for (int row : std::as_const(moved))
        taken << m_rows.at(row);
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        m_rows.removeAt(*it);
    for (int index = 0; index < taken.size(); ++index)
        m_rows.insert(insertAt + index, taken.at(index));
    reloadRows();
    // The reload replaces the items but can leave the old positions selected, so the selection is
    // rebuilt to follow the moved rows.
    m_table->clearSelection();
    for (int index = 0; index < taken.size(); ++index)
        m_table->selectionModel()->select(
            m_table->model()->index(insertAt + index, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    commitEditing();
}

void PLMCompileFormatMetadataPane::insertMMDMetaData()
{
    if (!m_table)
        return;
    // Taking the focus closes an open cell editor, so its text reaches m_rows before the insertion
    // shifts the rows.
    m_table->setFocus();
    const int row = plmformatpanerows::rowAfterSelection(m_table, m_table->rowCount());
    // An empty map shows as two blank cells and is not a placeholder, so the new row can be edited
    // at once.
    m_rows.insert(row, QVariantMap());
    reloadRows();
    plmformatpanerows::selectAndEditRow(*m_table, row, KeyColumn);
}

void PLMCompileFormatMetadataPane::doubleClickMultiMarkdownMetaData(int row, int column)
{
    if (!m_table || row < 0 || column < 0 || !m_table->item(row, column))
        return;
    if (row < m_rows.size() && isPlaceholder(m_rows.at(row))) {
        platform::beep();
        return;
    }
    // Double clicks are not among the table's edit triggers, so the editor has to be opened
    // explicitly.
    m_table->editItem(m_table->item(row, column));
}

bool PLMCompileFormatMetadataPane::acceptPasteFromData(const QMimeData* data)
{
    const QString text = data && data->hasText() ? data->text() : QString();
    QVariantList rows;
    // Text over the limit is not parsed at all and ends in the same beep as text that yields no
    // rows.
    if (!text.isEmpty() && text.size() <= plmformatpanerows::MaximumPayloadSize) {
        // Only the field name and its value are taken from what the text gives.
        for (const QVariant& each : PLMCompileSheetRows::mmdMetaDataRowInfoFromString(text)) {
            const QVariantMap given = each.toMap();
            // Leaving out the other entries also means that pasted text cannot create another
            // placeholder row.
            rows << QVariantMap {{KeyKey, given.value(KeyKey).toString()}, {DataKey, given.value(DataKey).toString()}};
        }
    }
    if (rows.isEmpty()) {
        platform::beep();
        return false;
    }
    const int at = plmformatpanerows::rowAfterSelection(m_table, int(m_rows.size()));
    // Adding i keeps the pasted order: three rows inserted at 2 land at 2, 3 and 4.
    for (int i = 0; i < rows.size(); ++i)
        m_rows.insert(at + i, rows.at(i));
    reloadRows();
    // Selecting the first pasted row makes the text box show its value.
    if (m_table)
        m_table->selectRow(at);
    return true;
}
