/*
 * Edits a compile format's separator options through two option records that stand between the
 * controls and the format. Selecting a table row copies its map from the format into a record; a
 * change in a bound control changes the record, whose valueChanged handler writes the map back
 * with setOption(). Two flags keep this from looping: m_showingRecord while a record is being
 * filled, m_reloading while the layout rows are rebuilt. The layout list belongs to the format and
 * its selected row is shared with the section layouts pane, so commands change the format first,
 * then reload the table, then select.
 */
#include "app/compileformateditor/PLMCompileFormatSeparatorsPane.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformateditor/PLMCompileFormatSectionLayoutsPane.h"
#include "app/compileformateditor/PLMSeparatorsTableView.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/controls/PLMOptionsController.h"
#include "app/ports/PLMCompileDraftSheetPort.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/Localized.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace compileformatseparatorspane {

// Key path prefix for the bindings: a control bound to this plus an option key edits that key in
// the content set on its controller.
const QString selection = QStringLiteral("selection.");

// Holds references, not copies, so the key constants it is built from must outlive it.
struct SeparatorKeys {
    const QString& type;
    const QString& custom;
};

// Before, between and after, in the order of the pop-ups.
const SeparatorKeys& separatorKeys(int which)
{
    // The index is the same 0, 1, 2 that makeSettingsTab() counts through, so the order here must
    // match its labels and names.
    static const SeparatorKeys keys[] = {{PLMSeparatorBeforeSectionType, PLMSeparatorBeforeSectionCustomString},
        {PLMSeparatorBetweenSectionsType, PLMSeparatorBetweenSectionsCustomString},
        {PLMSeparatorAfterOverrideSectionType, PLMSeparatorAfterOverideCustomString}};
    // There is no range check: the caller must pass 0, 1 or 2.
    return keys[which];
}

// Row 0 is the folder row and any other row counts as text, which matches the two fixed rows that
// makeView() puts in the defaults table. Callers rule out a negative row first, since -1 would
// give the text key.
const QString& defaultsKeyForRow(int row)
{
    return row == 0 ? PLMCompileFormatFolderDefaultSeparatorSettings : PLMCompileFormatTextDefaultSeparatorSettings;
}

} // namespace compileformatseparatorspane

// Sets up the records and their write-back before there is any view, so the handlers have to cope
// with tables that are still null.
PLMCompileFormatSeparatorsPane::PLMCompileFormatSeparatorsPane(PLMCompileFormatPaneHost& editor)
    : m_editor(editor)
    , m_defaultRecord(PLMOptionsRecord::make())
    , m_layoutRecord(PLMOptionsRecord::make())
    , m_defaultController(std::make_unique<PLMOptionsController>())
    , m_layoutController(std::make_unique<PLMOptionsController>())
{
    m_defaultController->setContent(m_defaultRecord);
    m_layoutController->setContent(m_layoutRecord);
    // The controls edit a copy of the selected row's settings; each change goes back into the format.
    QObject::connect(m_defaultRecord.get(), &PLMOptionsRecord::valueChanged, m_defaultRecord.get(), [this] {
        // While showSelectedDefaultsInRecord() fills the record, the values come from the format
        // and must not be written back to it.
        if (m_showingRecord || !m_defaultTable)
            return;
        const int row = m_defaultTable->firstSelectedRow();
        if (row < 0)
            return;
        // The record's whole map replaces the stored one, so the record must hold the complete
        // settings of the row before an edit arrives.
        m_editor.setOption(compileformatseparatorspane::defaultsKeyForRow(row), m_defaultRecord->values());
    });
    QObject::connect(m_layoutRecord.get(), &PLMOptionsRecord::valueChanged, m_layoutRecord.get(), [this] {
        if (m_showingRecord || !m_layoutTable)
            return;
        const int row = m_layoutTable->firstSelectedRow();
        QVariantList layouts = sectionLayouts();
        // The table can briefly disagree with the format's list, so the row is checked against the
        // list that is about to be changed.
        if (row < 0 || row >= layouts.size())
            return;
        // The edited values are laid over the stored layout instead of replacing it, so keys that
        // the record does not hold survive the edit.
        QVariantMap layout = layouts.at(row).toMap();
        for (auto it = m_layoutRecord->values().begin(); it != m_layoutRecord->values().end(); ++it)
            layout.insert(it.key(), it.value());
        layouts[row] = layout;
        m_editor.setOption(PLMCompileFormatSectionLayouts, layouts);
        // Loads the stored layout back into the record and refreshes the enabled states.
        // m_showingRecord is set during this, so the handler does not start another write.
        showSelectedLayoutInRecord();
    });
}

// Defined here because the header only forward-declares PLMOptionsController, and destroying the
// unique_ptr members needs the complete type.
PLMCompileFormatSeparatorsPane::~PLMCompileFormatSeparatorsPane() = default;

// Gives a list of the caller's own: changing it does nothing to the format until it is passed back
// through setOption(). A format without the key gives an empty list.
QVariantList PLMCompileFormatSeparatorsPane::sectionLayouts() const
{
    return m_editor.formatCompileOptions().value(PLMCompileFormatSectionLayouts).toList();
}

// Builds one page of the tab view, for the defaults or for a section layout. The popUps array must
// have room for three entries, which are filled in the order before, between, after. The page also
// adds closures to m_enablers that hold raw pointers to its widgets, so they may run only while
// the page exists.
std::unique_ptr<QWidget> PLMCompileFormatSeparatorsPane::makeSettingsTab(
    PLMOptionsController& controller, bool layoutTab, QComboBox** popUps)
{
    using namespace compileformatseparatorspane;
    auto page = std::make_unique<QWidget>();
    auto* form = new QFormLayout(page.get());
    QCheckBox* useDefaults = nullptr;
    // Only a section layout can fall back on the defaults; the default settings have nothing
    // further to fall back on.
    if (layoutTab) {
        useDefaults = new QCheckBox(platform::localized("Use default separators"), page.get());
        useDefaults->setObjectName(QStringLiteral("separatorUseDefaultsCheckBox"));
        controller.bindCheckBox(useDefaults, selection + PLMSeparatorUseDefaultSettings);
        form->addRow(useDefaults);
    }
    // The three separator rows share one parent widget, so that a single setEnabled() on it
    // switches them all when the layout uses the defaults.
    auto* own = new QWidget(page.get());
    auto* ownForm = new QFormLayout(own);
    ownForm->setContentsMargins(0, 0, 0, 0);
    const char* labels[] = {"Separator before:", "Separator between:", "Separator after:"};
    // Parts of the object names, not shown to the user and so not localized. For the layout tab,
    // "Before" gives separatorSectionBeforePopUp, and its text field becomes
    // separatorSectionBeforePopUpCustomText.
    const char* names[] = {"Before", "Between", "After"};
    for (int which = 0; which < 3; ++which) {
        const SeparatorKeys& keys = separatorKeys(which);
        auto* row = new QWidget(own);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        QCheckBox* override = nullptr;
        // The separator after a section applies only when overridden, so this row alone gets a
        // check box. For the other two the pointer stays null, which the closure below reads as
        // always on.
        if (which == 2) {
            override = new QCheckBox(platform::localized("Override"), row);
            override->setObjectName(QStringLiteral("separatorOverrideAfterCheckBox"));
            override->setToolTip(
                platform::localized("Use this separator after such a section, whatever section comes next"));
            controller.bindCheckBox(override, selection + PLMSeparatorOverrideAfter);
            rowLayout->addWidget(override);
        }
        auto* popUp = new QComboBox(row);
        popUp->setObjectName(QStringLiteral("separator%1%2PopUp")
                                 .arg(layoutTab ? QStringLiteral("Section") : QStringLiteral("Default"),
                                     QString::fromLatin1(names[which])));
        // The item data is the tag that the binding works with, and other code here relies on two
        // of the values: 0 makes the custom text editable, and 3 is how updatePageBreakTitles()
        // finds the page-break item. Titles may change freely, the tags may not.
        popUp->addItem(platform::localized("Custom"), qint64(0));
        popUp->addItem(platform::localized("Single Return"), qint64(1));
        popUp->addItem(platform::localized("Empty Line"), qint64(2));
        popUp->addItem(pageBreakItemTitle(), qint64(3));
        controller.bindPopUpByTag(popUp, selection + keys.type);
        rowLayout->addWidget(popUp);
        // Read by its label, which stands in the form beside the row: a pop-up is read by its value otherwise.
        popUp->setAccessibleName(platform::localized(labels[which]).remove(QLatin1Char(':')).trimmed());
        auto* popUpLabel = new QLabel(popUp->accessibleName(), row);
        popUpLabel->setBuddy(popUp);
        popUpLabel->hide();
        auto* custom = new QLineEdit(row);
        custom->setObjectName(popUp->objectName() + QStringLiteral("CustomText"));
        custom->setPlaceholderText(platform::localized("Custom separator text"));
        controller.bindLineEdit(custom, selection + keys.custom);
        rowLayout->addWidget(custom, 1);
        // The custom text counts only for a custom separator (and, after a section, only when overridden).
        const auto updateEnabled = [popUp, custom, override] {
            // With the override box unchecked both controls are off; with it checked, or absent,
            // the pop-up is on and the text field follows the pop-up's tag. So tag 0 enables the
            // field, while tag 1 disables it.
            const bool on = !override || override->isChecked();
            popUp->setEnabled(on);
            custom->setEnabled(on && popUp->currentData().toLongLong() == 0);
        };
        QObject::connect(popUp, &QComboBox::currentIndexChanged, custom, updateEnabled);
        if (override)
            QObject::connect(override, &QCheckBox::toggled, custom, updateEnabled);
        // The signals report changes only, so the starting state has to be set by hand.
        updateEnabled();
        // Kept so that the state can also be recomputed after another row's values have been
        // loaded into the record.
        m_enablers.push_back(updateEnabled);
        ownForm->addRow(platform::localized(labels[which]), row);
        popUps[which] = popUp;
    }
    form->addRow(own);
    if (useDefaults) {
        // Disabling the parent also disables the controls inside it, whatever their own state.
        // When it is enabled again, each control returns to the state that its own closure gave
        // it.
        const auto updateOwn = [own, useDefaults] { own->setEnabled(!useDefaults->isChecked()); };
        QObject::connect(useDefaults, &QCheckBox::toggled, own, updateOwn);
        updateOwn();
        m_enablers.push_back(updateOwn);
    }
    return page;
}

// Creates the widgets, connects them, and only then loads the format. The member pointers to the
// tables, tab view and font controls are set here; until then methods that can be called early
// test them for null.
std::unique_ptr<QWidget> PLMCompileFormatSeparatorsPane::makeView()
{
    using namespace compileformatseparatorspane;
    auto root = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(root.get());

    auto* tables = new QWidget(root.get());
    auto* tablesLayout = new QVBoxLayout(tables);
    tablesLayout->setContentsMargins(0, 0, 0, 0);
    auto* defaultsHeader = new QHBoxLayout();
    defaultsHeader->addWidget(new QLabel(platform::localized("Default Separators"), tables), 1);
    auto* defaultsHelp = new QToolButton(tables);
    defaultsHelp->setText(QStringLiteral("?"));
    defaultsHelp->setObjectName(QStringLiteral("defaultSeparatorsHelpButton"));
    QObject::connect(defaultsHelp, &QToolButton::clicked, defaultsHelp, [this] { showDefaultSeparatorsHelpPopover(); });
    defaultsHeader->addWidget(defaultsHelp);
    tablesLayout->addLayout(defaultsHeader);

    m_defaultTable = new PLMSeparatorsTableView(tables);
    m_defaultTable->setObjectName(QStringLiteral("defaultSeparatorsTableView"));
    m_defaultTable->setAccessibleName(platform::localized("Default Separators"));
    m_defaultTable->setColumnCount(1);
    m_defaultTable->horizontalHeader()->hide();
    // The two row names are fixed, and one row at a time is enough because the record shows a
    // single row's settings.
    m_defaultTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_defaultTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_defaultTable->setRowCount(2);
    m_defaultTable->setItem(0, 0, new QTableWidgetItem(platform::localized("Folders")));
    m_defaultTable->setItem(1, 0, new QTableWidgetItem(platform::localized("Text Files")));
    // Room for two rows and 6 pixels more, for example 66 with a row height of 30. The layout
    // table below has the stretch factor and takes the remaining height.
    m_defaultTable->setMaximumHeight(m_defaultTable->verticalHeader()->defaultSectionSize() * 2 + 6);
    tablesLayout->addWidget(m_defaultTable);

    auto* layoutsHeader = new QHBoxLayout();
    layoutsHeader->addWidget(new QLabel(platform::localized("Section Layouts"), tables), 1);
    auto* add = new QToolButton(tables);
    add->setObjectName(QStringLiteral("addSectionLayoutForSeparatorsButton"));
    add->setText(QStringLiteral("+"));
    add->setToolTip(platform::localized("Add a section layout"));
    QObject::connect(add, &QToolButton::clicked, add, [this] { insertSectionLayoutForSeparators(); });
    layoutsHeader->addWidget(add);
    auto* remove = new QToolButton(tables);
    remove->setObjectName(QStringLiteral("deleteSectionLayoutForSeparatorsButton"));
    remove->setText(QStringLiteral("−"));
    remove->setToolTip(platform::localized("Delete the selected section layouts"));
    QObject::connect(remove, &QToolButton::clicked, remove, [this] { deleteSectionLayoutForSeparators(); });
    layoutsHeader->addWidget(remove);
    auto* layoutsHelp = new QToolButton(tables);
    layoutsHelp->setText(QStringLiteral("?"));
    layoutsHelp->setObjectName(QStringLiteral("sectionSeparatorsHelpButton"));
    QObject::connect(layoutsHelp, &QToolButton::clicked, layoutsHelp, [this] { showSectionSeparatorsHelpPopover(); });
    layoutsHeader->addWidget(layoutsHelp);
    tablesLayout->addLayout(layoutsHeader);

    m_layoutTable = new PLMSeparatorsTableView(tables);
    m_layoutTable->setObjectName(QStringLiteral("sectionSeparatorsTableView"));
    m_layoutTable->setAccessibleName(platform::localized("Section Separators"));
    m_layoutTable->setColumnCount(1);
    m_layoutTable->horizontalHeader()->hide();
    // Double-click is not among the triggers because the cellDoubleClicked connection below starts
    // the edit itself.
    m_layoutTable->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // The same layouts as the section layouts pane: reordered here, they are reordered there.
    m_layoutTable->setRowDragging(
        QStringLiteral("com.quorvane.plumener.compile.pboard.section-separators-internal-drag"),
        [this](const QList<int>& rows, int beforeRow) { moveSectionLayouts(rows, beforeRow); });
    tablesLayout->addWidget(m_layoutTable, 1);
    m_defaultTable->setTableBelow(m_layoutTable);
    m_layoutTable->setTableAbove(m_defaultTable);
    layout->addWidget(tables, 2);

    auto* right = new QWidget(root.get());
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_tabView = new QStackedWidget(right);
    m_tabView->setObjectName(QStringLiteral("separatorsTabView"));
    // The pages must be added in the order of the SettingsTab enum, since its values are used as
    // page indexes. The stacked widget takes over ownership, hence release().
    m_tabView->addWidget(makeSettingsTab(*m_defaultController, false, m_defaultPopUps).release());
    m_tabView->addWidget(makeSettingsTab(*m_layoutController, true, m_layoutPopUps).release());
    rightLayout->addWidget(m_tabView);

    auto* respect = new QCheckBox(platform::localized("Custom separators respect indents"), right);
    respect->setObjectName(QStringLiteral("customSeparatorsRespectIndentsCheckBox"));
    // Bound to the editor's format controller and not to one of the row controllers: this option
    // belongs to the format as a whole and stays the same whichever row is selected.
    m_editor.formatController().bindCheckBox(respect, selection + PLMCompileFormatCustomSeparatorsRespectIndents);
    rightLayout->addWidget(respect);
    m_fontView = new QWidget(right);
    m_fontView->setObjectName(QStringLiteral("separatorsFontChoosingView"));
    auto* fontLayout = new QHBoxLayout(m_fontView);
    fontLayout->setContentsMargins(0, 0, 0, 0);
    auto* overrideFont = new QCheckBox(platform::localized("Override separator font:"), m_fontView);
    overrideFont->setObjectName(QStringLiteral("overrideSeparatorsFontCheckBox"));
    m_editor.formatController().bindCheckBox(overrideFont, selection + PLMCompileFormatOverrideSeparatorsFont);
    fontLayout->addWidget(overrideFont);
    m_fontButton = new QPushButton(m_fontView);
    m_fontButton->setObjectName(QStringLiteral("separatorsFontButton"));
    QObject::connect(m_fontButton, &QPushButton::clicked, m_fontButton, [this] { chooseSeparatorsFont(); });
    // Covers later clicks on the check box; formatDidLoad() sets the button's state for a newly
    // loaded format.
    QObject::connect(overrideFont, &QCheckBox::toggled, m_fontButton, &QPushButton::setEnabled);
    fontLayout->addWidget(m_fontButton, 1);
    rightLayout->addWidget(m_fontView);
    rightLayout->addStretch(1);
    layout->addWidget(right, 3);

    m_defaultTable->didBecomeFirstResponder
        = [this](PLMSeparatorsTableView& table) { tableViewDidBecomeFirstResponder(table); };
    m_layoutTable->didBecomeFirstResponder
        = [this](PLMSeparatorsTableView& table) { tableViewDidBecomeFirstResponder(table); };
    QObject::connect(m_defaultTable->selectionModel(), &QItemSelectionModel::selectionChanged, m_defaultTable,
        [this] { showSelectedDefaultsInRecord(); });
    QObject::connect(m_layoutTable->selectionModel(), &QItemSelectionModel::selectionChanged, m_layoutTable, [this] {
        // A rebuild clears and restores the selection itself. Without this test, those steps would
        // pass on to the section layouts pane as if the user had chosen another row.
        if (m_reloading)
            return;
        showSelectedLayoutInRecord();
        m_editor.sectionLayoutsPane().setSelectedSectionLayoutRow(m_layoutTable->firstSelectedRow());
    });
    QObject::connect(m_layoutTable, &QTableWidget::itemChanged, m_layoutTable, [this](QTableWidgetItem* item) {
        // QTableWidget also emits itemChanged when code fills in a cell, so without this test a
        // rebuild would be taken for a series of renames.
        if (m_reloading)
            return;
        // When the rename is refused, the cell still shows the typed text; the reload puts the
        // stored name back.
        if (!m_editor.sectionLayoutsPane().renameSectionLayout(item->row(), item->text()))
            reloadLayoutRows();
    });
    QObject::connect(m_layoutTable, &QTableWidget::cellDoubleClicked, m_layoutTable,
        [this](int row, int) { doubleClickSectionSeparatorsTable(row); });
    // Return and the keypad's Enter are different keys in Qt, so each needs a shortcut. The widget
    // context limits them to the table's own focus: while a name is being edited the cell editor
    // has the focus, and Return ends the edit instead of adding a layout.
    auto* insert = new QShortcut(QKeySequence(Qt::Key_Return), m_layoutTable, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(insert, &QShortcut::activated, m_layoutTable, [this] { insertSectionLayoutForSeparators(); });
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Enter), m_layoutTable, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(enter, &QShortcut::activated, m_layoutTable, [this] { insertSectionLayoutForSeparators(); });
    for (const auto key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        auto* shortcut = new QShortcut(QKeySequence(key), m_layoutTable, nullptr, nullptr, Qt::WidgetShortcut);
        QObject::connect(
            shortcut, &QShortcut::activated, m_layoutTable, [this] { deleteSectionLayoutForSeparators(); });
    }
    // Comes after the connections, so that selecting the first row already reaches the handlers,
    // and after the pop-ups exist, so that fileTypeDidChange() can set their titles.
    formatDidLoad();
    fileTypeDidChange();
    return root;
}

// --- Rows -------------------------------------------------------------------------------------------------------

void PLMCompileFormatSeparatorsPane::moveSectionLayouts(const QList<int>& rows, int beforeRow)
{
    const QVariantList before = sectionLayouts();
    QList<int> moved;
    for (int row : rows) {
        // Rows outside the list and repeated rows are dropped, since each remaining entry is
        // counted and selected below.
        if (row >= 0 && row < before.size() && !moved.contains(row))
            moved << row;
    }
    if (moved.isEmpty())
        return;
    std::sort(moved.begin(), moved.end());
    const int clamped = std::clamp(beforeRow, 0, int(before.size()));
    // The target row counts positions before the move, so the moved rows above it have to be
    // subtracted. With five layouts and rows 1 and 3 dropped before row 4, two rows lie above the
    // target: 4 - 2 = 2, and the moved rows end up at 2 and 3.
    const int insertAt
        = clamped - int(std::count_if(moved.begin(), moved.end(), [&](int row) { return row < clamped; }));
    // The section layouts pane carries out the move; this table then rereads the list from the
    // format.
    m_editor.sectionLayoutsPane().moveSectionLayouts(moved, beforeRow);
    reloadLayoutRows();
    m_layoutTable->clearSelection();
    // The rows are added to the selection one at a time, because selectRowAlone() would leave only
    // the last of a multiple drag selected.
    for (int index = 0; index < moved.size(); ++index)
        m_layoutTable->selectionModel()->select(m_layoutTable->model()->index(insertAt + index, 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Rebuilds the rows from the format's list and keeps the selection by position, not by layout. A
// caller that inserts, deletes or moves layouts must therefore select the right row afterwards.
void PLMCompileFormatSeparatorsPane::reloadLayoutRows()
{
    if (!m_layoutTable)
        return;
    m_reloading = true;
    // Read before the row count changes, because shrinking the table drops the selection on
    // removed rows.
    const int selected = m_layoutTable->firstSelectedRow();
    const QVariantList layouts = sectionLayouts();
    m_layoutTable->setRowCount(int(layouts.size()));
    PLMCompileDraftSheetPort* sheet = m_editor.compileDraftSheetController();
    for (int row = 0; row < layouts.size(); ++row) {
        const QVariantMap layout = layouts.at(row).toMap();
        auto* item = new QTableWidgetItem(layout.value(PLMSectionLayoutName).toString());
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
        QString names;
        // Without a draft sheet the assigned section types are unknown, so the names stay empty
        // and the tooltip says "Unused".
        if (sheet) {
            names = sheet->sectionLayouts()
                        .assignedSectionTypesStringForSectionLayoutWithIdentifier_inFormatWithIdentifier(
                            layout.value(PLMSectionLayoutIdentifier).toString(), m_editor.baseFormatIdentifier());
        }
        item->setToolTip(
            names.isEmpty() ? platform::localized("Unused") : platform::localized("Assigned to: %1").arg(names));
        item->setFont(m_editor.sectionLayoutsPane().nameFontForRow(row));
        // The table takes ownership of the item and deletes the one it replaces, so item pointers
        // must not be kept across a reload.
        m_layoutTable->setItem(row, 0, item);
    }
    if (selected >= 0 && selected < layouts.size())
        m_layoutTable->selectRowAlone(selected);
    else
        m_layoutTable->clearSelection();
    m_reloading = false;
    // The selection handler was held back during the rebuild, so the record is brought up to date
    // once here.
    showSelectedLayoutInRecord();
}

// With no row selected, or before the table exists, the record is emptied, so the controls do not
// go on showing the previous row's values.
void PLMCompileFormatSeparatorsPane::showSelectedDefaultsInRecord()
{
    const int row = m_defaultTable ? m_defaultTable->firstSelectedRow() : -1;
    m_showingRecord = true;
    m_defaultRecord->setValues(row >= 0
            ? m_editor.formatCompileOptions().value(compileformatseparatorspane::defaultsKeyForRow(row)).toMap()
            : QVariantMap());
    // Lowered straight after the values are set; if it stayed up, the user's later edits would not
    // reach the format.
    m_showingRecord = false;
    for (const auto& enable : m_enablers)
        enable();
}

void PLMCompileFormatSeparatorsPane::showSelectedLayoutInRecord()
{
    const int row = m_layoutTable ? m_layoutTable->firstSelectedRow() : -1;
    const QVariantList layouts = sectionLayouts();
    m_showingRecord = true;
    // The record receives the layout's whole map and not just its separator keys. A row beyond the
    // list gives an empty map.
    m_layoutRecord->setValues(row >= 0 && row < layouts.size() ? layouts.at(row).toMap() : QVariantMap());
    m_showingRecord = false;
    for (const auto& enable : m_enablers)
        enable();
}

// Does nothing while there are layouts. Once the last is gone, the layout page has no row to edit,
// so the pane returns to the default settings with a row selected, and passes on the keyboard
// focus if the layout table had it.
void PLMCompileFormatSeparatorsPane::updateNoLayoutsState()
{
    if (!m_layoutTable || m_layoutTable->rowCount() > 0)
        return;
    const bool hadFocus = m_layoutTable->hasFocus();
    m_tabView->setCurrentIndex(DefaultSettingsTab);
    m_defaultTable->setAllowsEmptySelection(false);
    if (m_defaultTable->firstSelectedRow() < 0)
        m_defaultTable->selectRowAlone(0);
    if (hadFocus)
        m_defaultTable->setFocus(Qt::OtherFocusReason);
}

// --- Pane ---------------------------------------------------------------------------------------------------------

void PLMCompileFormatSeparatorsPane::formatDidLoad()
{
    // A format without default separators gets empty ones, so that edits have a place to go.
    for (const QString& key :
        {PLMCompileFormatFolderDefaultSeparatorSettings, PLMCompileFormatTextDefaultSeparatorSettings}) {
        // Existing settings are left alone, and the two keys are tested separately, so a format
        // with only folder settings gains just the empty text settings.
        if (!m_editor.formatCompileOptions().contains(key))
            m_editor.setOption(key, QVariantMap());
    }
    // The options above are filled in even when no view has been made; makeView() calls this
    // method again for the widgets.
    if (!m_defaultTable)
        return;
    m_tabView->setCurrentIndex(DefaultSettingsTab);
    m_defaultTable->setAllowsEmptySelection(false);
    m_defaultTable->selectRowAlone(0);
    m_layoutTable->setAllowsEmptySelection(true);
    // Cleared before the reload, which would otherwise restore the row that was selected in the
    // previous format.
    m_layoutTable->clearSelection();
    reloadLayoutRows();
    // Needed although row 0 was selected above: if it was already selected, no selection change is
    // signalled, and the record would keep the previous format's values.
    showSelectedDefaultsInRecord();
    // The button shows the family and the point size, so a size of 12 appears as "12" and 10.5 as
    // "10.5". With no stored font it asks for a choice.
    if (const QVariant font = m_editor.formatCompileOptions().value(PLMCompileFormatSeparatorsFont); font.isValid())
        m_fontButton->setText(
            font.value<QFont>().family() + QStringLiteral(" ") + QString::number(font.value<QFont>().pointSizeF()));
    else
        m_fontButton->setText(platform::localized("Choose..."));
    m_fontButton->setEnabled(m_editor.formatCompileOptions().value(PLMCompileFormatOverrideSeparatorsFont).toBool());
}

// Depends on the output file type, so the title must be set again whenever that changes. The
// item's tag stays 3 in either case.
QString PLMCompileFormatSeparatorsPane::pageBreakItemTitle() const
{
    return PLMCompileDraftHelper::useSectionBreaksForPageBreaksForCompileFileType(m_editor.selectedFileType())
        ? platform::localized("Section break")
        : platform::localized("Page break");
}

void PLMCompileFormatSeparatorsPane::updatePageBreakTitles()
{
    for (QComboBox* popUp : {m_defaultPopUps[0], m_defaultPopUps[1], m_defaultPopUps[2], m_layoutPopUps[0],
             m_layoutPopUps[1], m_layoutPopUps[2]}) {
        // The pop-ups are null until makeSettingsTab() has stored them. The item is looked up by
        // its tag, so its place in the list and the current choice do not matter.
        if (popUp)
            popUp->setItemText(popUp->findData(qint64(3)), pageBreakItemTitle());
    }
}

void PLMCompileFormatSeparatorsPane::fileTypeDidChange()
{
    updatePageBreakTitles();
    if (m_fontView)
        m_fontView->setVisible(PLMCompileDraftHelper::canOverrideSeparatorFontForFileType(m_editor.selectedFileType()));
}

// Must run after makeView(), since it uses the tables directly.
void PLMCompileFormatSeparatorsPane::paneDidShow()
{
    // Layouts added, deleted or renamed in the layouts tab show here; the shared selection is kept.
    PLMCompileFormatSectionLayoutsPane& layoutsPane = m_editor.sectionLayoutsPane();
    // Read before the reload and written back after it, so that rebuilding this table cannot
    // change the row shared between the panes.
    const int shared = layoutsPane.selectedSectionLayoutRow();
    reloadLayoutRows();
    layoutsPane.setSelectedSectionLayoutRow(shared);
    if (m_layoutTable->rowCount() > 0 && shared >= 0 && shared < m_layoutTable->rowCount()) {
        // The defaults table normally insists on a selected row, so that rule is lifted before its
        // selection is cleared. Only one of the two tables should hold the selection, because the
        // tab beside them shows one kind of settings.
        m_defaultTable->setAllowsEmptySelection(true);
        m_defaultTable->clearSelection();
        m_layoutTable->setAllowsEmptySelection(false);
        m_layoutTable->selectRowAlone(shared);
        m_tabView->setCurrentIndex(SectionLayoutSettingsTab);
    }
    updateNoLayoutsState();
}

// Makes the focused table the only one with a selection and shows its page. The requirement to
// keep a row selected moves with the focus: it is set on this table and lifted from the other
// before that one is cleared.
void PLMCompileFormatSeparatorsPane::tableViewDidBecomeFirstResponder(PLMSeparatorsTableView& table)
{
    if (&table != m_defaultTable && &table != m_layoutTable)
        return;
    PLMSeparatorsTableView& other = &table == m_defaultTable ? *m_layoutTable : *m_defaultTable;
    m_tabView->setCurrentIndex(&table == m_defaultTable ? DefaultSettingsTab : SectionLayoutSettingsTab);
    table.setAllowsEmptySelection(false);
    if (table.firstSelectedRow() < 0 && table.rowCount() > 0)
        table.selectRowAlone(0);
    other.setAllowsEmptySelection(true);
    other.clearSelection();
    // Clearing the layout table signals a change only if it had a selection, so the shared row is
    // reset here for the case where it was already empty.
    if (&table == m_defaultTable)
        m_editor.sectionLayoutsPane().setSelectedSectionLayoutRow(-1);
}

// --- Commands --------------------------------------------------------------------------------------------------

void PLMCompileFormatSeparatorsPane::insertSectionLayoutForSeparators()
{
    if (!m_layoutTable)
        return;
    // Focus comes before the selected row is read: if the focus change reaches
    // tableViewDidBecomeFirstResponder(), that selects row 0 when nothing is selected, and the new
    // layout is then based on that row.
    m_layoutTable->setFocus(Qt::OtherFocusReason);
    const int selected = m_layoutTable->firstSelectedRow();
    QVariantList layouts = sectionLayouts();
    QVariantMap layout = selected >= 0 && selected < layouts.size() ? layouts.at(selected).toMap()
                                                                    : PLMCompileDraftHelper::blankSectionLayout();
    // The new layout starts as a copy of the selected one, so it needs an identifier of its own;
    // otherwise two layouts would answer to the same one. Name and CSS class are reset as well,
    // and it starts out using the default separators.
    layout.insert(PLMSectionLayoutIdentifier, JXStringUtilities::uniqueString());
    layout.insert(PLMSectionLayoutName, platform::localized("New Layout"));
    layout.insert(PLMSectionLayoutCSSClassName, QString());
    layout.insert(PLMSeparatorUseDefaultSettings, true);
    // The new layout goes right below the selected one, so with row 2 selected it becomes row 3.
    // With nothing selected it goes to the end, for example to row 4 of a list of four.
    const int row = selected >= 0 ? selected + 1 : int(layouts.size());
    layouts.insert(row, layout);
    m_editor.setOption(PLMCompileFormatSectionLayouts, layouts);
    // The new row must exist in the table before it can be selected or edited.
    reloadLayoutRows();
    m_defaultTable->clearSelection();
    m_layoutTable->selectRowAlone(row);
    m_tabView->setCurrentIndex(SectionLayoutSettingsTab);
    m_editor.sectionLayoutsPane().updateSectionLayoutOptionsAvailability();
    // The name is opened for editing only when the table is on screen, where the editor can be
    // seen.
    if (m_layoutTable->isVisible())
        m_layoutTable->editItem(m_layoutTable->item(row, 0));
}

void PLMCompileFormatSeparatorsPane::deleteSectionLayoutForSeparators()
{
    if (!m_layoutTable)
        return;
    QList<int> rows;
    for (const QModelIndex& index : m_layoutTable->selectionModel()->selectedRows())
        rows << index.row();
    // With nothing selected there is nothing to delete, so the format is left as it is and the
    // user hears a beep.
    if (rows.isEmpty()) {
        platform::beep();
        return;
    }
    std::sort(rows.begin(), rows.end());
    QVariantList layouts = sectionLayouts();
    // Removed from the highest row down, so that the lower indexes stay valid. With rows 1 and 3,
    // row 3 goes first and row 1 still means the same layout.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it < layouts.size())
            layouts.removeAt(*it);
    }
    m_editor.setOption(PLMCompileFormatSectionLayouts, layouts);
    // The old row numbers no longer fit the shortened list, so the selection is dropped before the
    // reload can restore it.
    m_layoutTable->clearSelection();
    reloadLayoutRows();
    // Selects the row that moved up into the first gap, or the last row if the gap was at the end.
    // Deleting rows 1 and 3 of five selects row 1; deleting row 4 of five selects row 3.
    if (!layouts.isEmpty())
        m_layoutTable->selectRowAlone(std::min(rows.first(), int(layouts.size()) - 1));
    m_editor.sectionLayoutsPane().updateSectionLayoutOptionsAvailability();
    // Returns to the default settings if the last layout was just deleted.
    updateNoLayoutsState();
}

void PLMCompileFormatSeparatorsPane::doubleClickSectionSeparatorsTable(int row)
{
    if (m_layoutTable && row >= 0 && row < m_layoutTable->rowCount() && m_layoutTable->item(row, 0))
        m_layoutTable->editItem(m_layoutTable->item(row, 0));
}

void PLMCompileFormatSeparatorsPane::chooseSeparatorsFont()
{
    const QVariant stored = m_editor.formatCompileOptions().value(PLMCompileFormatSeparatorsFont);
    bool chosen = false;
    // The dialog opens with the stored font, or with the application's default font if there is
    // none. Cancelling leaves both the option and the button text unchanged.
    const QFont font = QFontDialog::getFont(&chosen, stored.isValid() ? stored.value<QFont>() : QFont(), m_fontButton);
    if (!chosen)
        return;
    m_editor.setOption(PLMCompileFormatSeparatorsFont, font);
    m_fontButton->setText(font.family() + QStringLiteral(" ") + QString::number(font.pointSizeF()));
}

void PLMCompileFormatSeparatorsPane::showDefaultSeparatorsHelpPopover()
{
    // The help button is not kept as a member but found through its object name, which must stay
    // the same as the one given in makeView(). Without a table, null is passed as the anchor.
    m_editor.showHelpPopover(QStringLiteral("defaultSeparatorsHelpPopover"),
        platform::localized("The default separators are used between sections whose section layout has no "
                            "separators of its own: the folder separators for folders, the text separators for "
                            "text items."),
        m_defaultTable
            ? m_defaultTable->parentWidget()->findChild<QToolButton*>(QStringLiteral("defaultSeparatorsHelpButton"))
            : nullptr,
        platform::RectEdge::MaxY);
}

void PLMCompileFormatSeparatorsPane::showSectionSeparatorsHelpPopover()
{
    // Finds its button by object name in the same way, starting from the parent widget that holds
    // both tables and their headers.
    m_editor.showHelpPopover(QStringLiteral("sectionSeparatorsHelpPopover"),
        platform::localized("A section layout can use the default separators or set its own: the separator before "
                            "a section that follows a different layout, the separator between two sections of this "
                            "layout, and optionally the separator after such a section."),
        m_layoutTable
            ? m_layoutTable->parentWidget()->findChild<QToolButton*>(QStringLiteral("sectionSeparatorsHelpButton"))
            : nullptr,
        platform::RectEdge::MaxY);
}

QComboBox* PLMCompileFormatSeparatorsPane::separatorTypePopUp(SettingsTab tab, int which) const
{
    // An index outside 0 to 2 gives null instead of reading past the array. A valid index also
    // gives null before makeView() has filled the arrays, so callers have to test the result.
    if (which < 0 || which > 2)
        return nullptr;
    return tab == DefaultSettingsTab ? m_defaultPopUps[which] : m_layoutPopUps[which];
}
