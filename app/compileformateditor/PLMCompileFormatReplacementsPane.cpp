#include "app/compileformateditor/PLMCompileFormatReplacementsPane.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformateditor/PLMFormatPaneRows.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compilesheet/PLMCompileReplacementsPane.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace compileformatreplacementspane {

// What a pasteboard payload or a dropped file may hold at most.
using plmformatpanerows::MaximumPayloadSize;

// Takes file drops on the table's rows.
class FileDropFilter : public QObject {
public:
    FileDropFilter(PLMCompileFormatReplacementsPane& pane, QTableWidget& table)
        : QObject(&table)
        , m_pane(pane)
        , m_table(table)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->mimeData()->hasUrls()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->mimeData()->hasUrls()) {
                const int row = m_table.rowAt(drop->position().toPoint().y());
                m_pane.acceptDropOfFiles(drop->mimeData()->urls(), row);
                drop->acceptProposedAction();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    PLMCompileFormatReplacementsPane& m_pane;
    QTableWidget& m_table;
};

} // namespace compileformatreplacementspane

PLMCompileFormatReplacementsPane::PLMCompileFormatReplacementsPane(PLMCompileFormatEditorController& editor)
    : PLMCompileFormatOptionsPane(editor, QStringLiteral("REPLACEMENTS"))
{
}

PLMCompileFormatReplacementsPane::~PLMCompileFormatReplacementsPane() = default;

QString PLMCompileFormatReplacementsPane::keyForColumn(int column)
{
    switch (column) {
    case UseColumn:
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
    m_table = new QTableWidget(root.get());
    m_table->setObjectName(QStringLiteral("replacementsTableView"));
    m_table->setColumnCount(6);
    m_table->setHorizontalHeaderLabels(
        {platform::localized("Use"), platform::localized("Replace"), platform::localized("With"),
            platform::localized("RegEx"), platform::localized("Case"), platform::localized("Whole Word")});
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_table->horizontalHeader()->setSectionResizeMode(FindColumn, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(ReplaceColumn, QHeaderView::Stretch);
    for (int column : {UseColumn, RegExColumn, CaseSensitiveColumn, WholeWordColumn})
        m_table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    layout->addWidget(m_table, 1);
    QObject::connect(m_table, &QTableWidget::itemChanged, m_table, [this](QTableWidgetItem* item) {
        if (m_reloading || item->row() >= m_replacements.size())
            return;
        const int column = item->column();
        QVariantMap row = m_replacements.at(item->row()).toMap();
        if (column == FindColumn || column == ReplaceColumn) {
            row.insert(keyForColumn(column), item->text());
            m_replacements[item->row()] = row;
            return;
        }
        const bool on = item->checkState() == Qt::Checked;
        row.insert(keyForColumn(column), column == UseColumn ? !on : on);
        m_replacements[item->row()] = row;
        changeReplacementCheckbox(item->row(), column, on);
    });
    QObject::connect(m_table, &QTableWidget::cellDoubleClicked, m_table,
        [this](int row, int column) { doubleClickReplacements(row, column); });
    auto* insert = new QShortcut(QKeySequence(Qt::Key_Return), m_table, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(insert, &QShortcut::activated, m_table, [this] { insertReplacement(); });
    auto* remove = new QShortcut(QKeySequence(Qt::Key_Delete), m_table, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(remove, &QShortcut::activated, m_table, [this] {
        QList<int> rows;
        for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            m_replacements.removeAt(*it);
        reloadRows();
    });
    auto* copy = new QShortcut(QKeySequence::Copy, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(copy, &QShortcut::activated, m_table, [this] {
        auto data = std::make_unique<QMimeData>();
        copySelectionToData(*data);
        QApplication::clipboard()->setMimeData(data.release());
    });
    auto* paste = new QShortcut(QKeySequence::Paste, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(
        paste, &QShortcut::activated, m_table, [this] { acceptPasteFromData(QApplication::clipboard()->mimeData()); });
    m_table->viewport()->setAcceptDrops(true);
    m_table->viewport()->installEventFilter(new compileformatreplacementspane::FileDropFilter(*this, *m_table));
    auto* buttons = new QHBoxLayout();
    auto* add = new QToolButton(root.get());
    add->setObjectName(QStringLiteral("addReplacementButton"));
    add->setText(QStringLiteral("+"));
    add->setToolTip(platform::localized("Add a replacement"));
    QObject::connect(add, &QToolButton::clicked, add, [this] { insertReplacement(); });
    buttons->addWidget(add);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    reloadRows();
    return root;
}

void PLMCompileFormatReplacementsPane::setCell(int row, int column)
{
    const QVariantMap values = m_replacements.at(row).toMap();
    auto* item = new QTableWidgetItem();
    if (column == FindColumn || column == ReplaceColumn) {
        item->setText(values.value(keyForColumn(column)).toString());
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    } else {
        const bool value = values.value(keyForColumn(column)).toBool();
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState((column == UseColumn ? !value : value) ? Qt::Checked : Qt::Unchecked);
    }
    m_table->setItem(row, column, item);
}

void PLMCompileFormatReplacementsPane::reloadRows()
{
    if (!m_table)
        return;
    m_reloading = true;
    m_table->setRowCount(int(m_replacements.size()));
    for (int row = 0; row < m_replacements.size(); ++row) {
        for (int column = 0; column < 6; ++column)
            setCell(row, column);
    }
    m_reloading = false;
}

void PLMCompileFormatReplacementsPane::setReplacements(const std::optional<QVariantList>& rows)
{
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
    if (m_replacements != m_editor.formatCompileOptions().value(PLMCompileFormatReplacements).toList())
        m_editor.setOption(PLMCompileFormatReplacements, m_replacements);
}

void PLMCompileFormatReplacementsPane::insertReplacement()
{
    if (!m_table)
        return;
    m_table->setFocus();
    const int row = plmformatpanerows::rowAfterSelection(m_table, m_table->rowCount());
    m_replacements.insert(row, QVariantMap());
    reloadRows();
    plmformatpanerows::selectAndEditRow(*m_table, row, FindColumn);
}

void PLMCompileFormatReplacementsPane::doubleClickReplacements(int row, int column)
{
    if (!m_table || row < 0 || column < 0 || !m_table->item(row, column))
        return;
    if (column == FindColumn || column == ReplaceColumn)
        m_table->editItem(m_table->item(row, column));
}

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
    if (selected.contains(clickedRow) && selected.size() > 1) {
        rows = selected;
    } else {
        for (int row = 0; row < m_replacements.size(); ++row)
            rows << row;
    }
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
        std::sort(selected.begin(), selected.end());
        for (int row : std::as_const(selected)) {
            if (row < m_replacements.size())
                rows << m_replacements.at(row);
        }
    }
    if (rows.isEmpty())
        return;
    data.setData(PLMCompileReplacementsCopyPasteType, PLMCompileReplacementsPane::archiveWithReplacementRows(rows));
    data.setText(PLMCompileReplacementsPane::replacementsXMLString(rows));
}

bool PLMCompileFormatReplacementsPane::acceptPasteFromData(const QMimeData* data)
{
    using compileformatreplacementspane::MaximumPayloadSize;
    std::optional<QVariantList> rows;
    if (data && data->hasFormat(PLMCompileReplacementsCopyPasteType)) {
        const QByteArray payload = data->data(PLMCompileReplacementsCopyPasteType);
        if (payload.size() <= MaximumPayloadSize)
            rows = PLMCompileReplacementsPane::replacementRowsFromArchive(payload);
    } else if (data && data->hasText() && data->text().size() <= MaximumPayloadSize) {
        rows = PLMCompileReplacementsPane::replacementsFromXMLString(data->text());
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
    for (const QUrl& url : files) {
        if (!url.isLocalFile())
            continue;
        QFile file(url.toLocalFile());
        if (file.size() > compileformatreplacementspane::MaximumPayloadSize || !file.open(QIODevice::ReadOnly))
            continue;
        if (const std::optional<QVariantList> rows
            = PLMCompileReplacementsPane::replacementsFromXMLString(QString::fromUtf8(file.readAll())))
            dropped << sanitizedRows(*rows);
    }
    if (dropped.isEmpty()) {
        platform::beep();
        return false;
    }
    insertRows(dropped, row < 0 || row > m_replacements.size() ? int(m_replacements.size()) : row);
    return true;
}

void PLMCompileFormatReplacementsPane::insertRows(const QVariantList& rows, int at)
{
    for (int i = 0; i < rows.size(); ++i)
        m_replacements.insert(at + i, rows.at(i));
    reloadRows();
    if (!m_table)
        return;
    m_table->clearSelection();
    for (int i = 0; i < rows.size(); ++i)
        m_table->selectionModel()->select(
            m_table->model()->index(at + i, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
