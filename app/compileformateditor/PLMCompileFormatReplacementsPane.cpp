#include "app/compileformateditor/PLMCompileFormatReplacementsPane.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "platform/foundation/Localized.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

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
    int selected = -1;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        selected = std::max(selected, index.row());
    const int row = selected >= 0 ? selected + 1 : m_table->rowCount();
    m_replacements.insert(row, QVariantMap());
    reloadRows();
    m_table->selectRow(row);
    m_table->scrollToItem(m_table->item(row, FindColumn));
    m_table->setCurrentCell(row, FindColumn);
    if (m_table->isVisible())
        m_table->editItem(m_table->item(row, FindColumn));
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
