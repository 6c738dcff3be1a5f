// The script settings sheet's window: the element table, the pages of element settings and the controls
// that edit the selected element's keys.

#include "app/scriptsettings/PLMScriptSettingsSheetController.h"

#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMScriptElementForms.h"
#include "app/script/PLMScriptSettingsKeys.h"
#include "framework/controls/JXDNDArrayController.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/TableColumn.h"
#include "platform/appkit/TableView.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QColor>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

QString tr(const char* text)
{
    return platform::localized(text);
}

// Each item carries its value as item data, so callers store and look up the value, not the
// position in the list. The box is made without a parent and belongs to whichever layout later
// takes it in.
QComboBox* popup(std::initializer_list<std::pair<const char*, qint64>> items)
{
    auto* box = new QComboBox;
    for (const auto& [title, value] : items)
        box->addItem(tr(title), value);
    return box;
}

QDoubleSpinBox* lengthField()
{
    auto* field = new QDoubleSpinBox;
    field->setRange(-1000, 10000);
    field->setDecimals(3);
    field->setSingleStep(0.1);
    return field;
}

// One editable title column whose rows the controller reorders by dragging.
platform::TableView* listTable(JXDNDArrayController& controller, const QString& titleKey)
{
    auto* table = new platform::TableView;
    table->addTableColumn(platform::TableColumn::make(titleKey, QString(), 100, true));
    table->setHeaderHidden(true);
    table->header()->setStretchLastSection(true);
    table->setAcceptDrops(true);
    // The flag tells drags within the application from drags out of it: rows can be moved inside,
    // while a drag to another application offers no operation.
    table->setDraggingSourceOperationMask(platform::DragOperation::Move, true);
    table->setDraggingSourceOperationMask(platform::DragOperation::None, false);
    // Replaces the default triggers, so that a double click or the platform's edit key starts an
    // edit and a plain click only selects.
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    controller.setTableView(table);
    return table;
}

} // namespace

// Registers a callback that loads one control from the selected element. Nothing runs at this
// point: refreshControls calls the list in the order of registration. The callbacks hold raw
// pointers to widgets, so a bound widget has to live as long as the window.
void PLMScriptSettingsSheetController::addBinding(std::function<void()> refresh)
{
    m_refreshers.append(std::move(refresh));
}

// Builds the dialog on the first call and returns the same one afterwards. The caller gets a plain
// pointer and must not delete it, since m_window keeps the ownership.
QDialog* PLMScriptSettingsSheetController::window()
{
    if (!m_window)
        windowDidLoad();
    return m_window.get();
}

// Builds the dialog and ends by filling it. The helper lambdas pair two directions for each
// setting: a signal that writes the control's value with setSelectedElementValue, and a binding
// that reads the same key back into the control. It must run only once per controller, because a
// second run would append to m_refreshers and m_unitLabels while the older callbacks still pointed
// at widgets deleted with the first dialog.
void PLMScriptSettingsSheetController::windowDidLoad()
{
    m_window = std::make_unique<QDialog>(nullptr, Qt::Dialog);
    m_window->setObjectName(QStringLiteral("ScriptSettingsSheet"));
    m_window->setWindowTitle(windowTitleForDocumentDisplayName());
    auto* layout = new QVBoxLayout(m_window.get());

    // The format.
    auto* header = new QHBoxLayout;
    m_formatTitleTextField = new QLineEdit;
    m_formatTitleTextField->setObjectName(QStringLiteral("formatTitleTextField"));
    m_unitsPopup = popup({{"Inches", 0}, {"Centimeters", 1}, {"Points", 2}});
    m_unitsPopup->setObjectName(QStringLiteral("unitsPopup"));
    // The activated signal comes only from a choice by the user, so setting the popup from code
    // does not call changeUnits. The tag is read from the item data rather than taken from the
    // index.
    connect(m_unitsPopup, &QComboBox::activated, this,
        [this](int index) { changeUnits(m_unitsPopup->itemData(index).toLongLong()); });
    header->addWidget(new QLabel(tr("Format Title:")));
    header->addWidget(m_formatTitleTextField, 1);
    header->addWidget(new QLabel(tr("Units:")));
    header->addWidget(m_unitsPopup);
    layout->addLayout(header);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);

    // The elements.
    auto* elementsColumn = new QVBoxLayout;
    m_tableView = listTable(*m_elementsController, JXScriptElementTitleKey);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setAllowsMultipleSelection(true);
    m_tableView->setMinimumWidth(180);
    // The connection is to the selection model the table has now; giving the table another one
    // later would silently end these refreshes. The guard keeps a selection change made during a
    // refresh from starting a second one inside it.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_refreshing)
            refreshControls();
    });
    // The current row can move without the selection changing, and the other way round, so both
    // signals are followed.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_refreshing)
            refreshControls();
    });
    // With the widget context the shortcut works only while the table itself has the focus.
    // Pressing Delete in a title being edited or in a settings field therefore edits text and does
    // not remove an element.
    auto* deleteShortcut = new QShortcut(QKeySequence::Delete, m_tableView, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteShortcut, &QShortcut::activated, this, [this] { deleteSelectedElement(); });
    // Return adds an element when the user asked new items on Return, else renames the selected one.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* returnShortcut = new QShortcut(key, m_tableView, nullptr, nullptr, Qt::WidgetShortcut);
        connect(returnShortcut, &QShortcut::activated, this, [this] {
            if (platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMCreateNewItemsOnReturn")))
                addNewElement();
            else if (const int row = selectedElementIndex(); row >= 0)
                m_tableView->editColumn(0, row);
        });
    }
    elementsColumn->addWidget(m_tableView, 1);
    auto* elementButtons = new QHBoxLayout;
    auto* addButton = new QPushButton(QStringLiteral("+"));
    addButton->setObjectName(QStringLiteral("addElementButton"));
    addButton->setToolTip(tr("Add a new element after the selected one"));
    auto* removeButton = new QPushButton(QStringLiteral("\u2212"));
    removeButton->setObjectName(QStringLiteral("deleteElementButton"));
    removeButton->setToolTip(tr("Delete the selected element"));
    connect(addButton, &QPushButton::clicked, this, [this] { addNewElement(); });
    connect(removeButton, &QPushButton::clicked, this, [this] { deleteSelectedElement(); });
    elementButtons->addWidget(addButton);
    elementButtons->addWidget(removeButton);
    elementButtons->addStretch();
    elementsColumn->addLayout(elementButtons);
    body->addLayout(elementsColumn);

    // The pages of the selected element's settings.
    auto* settingsColumn = new QVBoxLayout;
    m_tabBar = new QTabBar;
    m_tabBar->setObjectName(QStringLiteral("tabSegmentedControl"));
    m_pages = new QStackedWidget;
    // Tabs and pages are matched by index alone. The page helper adds one of each per call, which
    // keeps them in step; inserting or reordering only one side would show the wrong settings
    // under a tab.
    connect(m_tabBar, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    settingsColumn->addWidget(m_tabBar);
    settingsColumn->addWidget(m_pages, 1);
    body->addLayout(settingsColumn, 1);
    // Adds a tab together with its page and returns the empty form, which the calls that follow
    // fill row by row from the top.
    const auto page = [this](const char* title) {
        auto* widget = new QWidget;
        auto* form = new QFormLayout(widget);
        m_tabBar->addTab(tr(title));
        m_pages->addWidget(widget);
        return form;
    };

    // Generic bindings between a control and a key of the selected element.
    const auto check = [this](QFormLayout* form, const char* title, const QString& key) {
        auto* box = new QCheckBox(tr(title));
        form->addRow(QString(), box);
        connect(box, &QCheckBox::toggled, this, [this, key](bool on) {
            if (!m_refreshing)
                setSelectedElementValue(key, on);
        });
        addBinding([this, box, key] { box->setChecked(selectedElementValue(key).toBool()); });
        return box;
    };
    // The binding searches by value. A stored value that matches no item gives -1 from findData,
    // which leaves the popup blank and the value untouched until the user picks something: a line
    // spacing of 12 would show no choice among 10, 15 and 20. An invalid value converts to 0 and
    // shows the item holding 0, if there is one.
    const auto choice = [this](QFormLayout* form, const char* title, QComboBox* box, const QString& key) {
        form->addRow(tr(title), box);
        connect(box, &QComboBox::activated, this, [this, box, key](int index) {
            if (!m_refreshing)
                setSelectedElementValue(key, box->itemData(index));
        });
        addBinding([this, box, key] {
            const int index = box->findData(selectedElementValue(key).toLongLong());
            box->setCurrentIndex(index);
        });
        return box;
    };
    // The textEdited signal reports only the user's typing, not setText, and it fires on every
    // keystroke, so the element follows the field without waiting for Return or a loss of focus.
    const auto text = [this](QFormLayout* form, const char* title, const QString& key) {
        auto* field = new QLineEdit;
        form->addRow(tr(title), field);
        connect(field, &QLineEdit::textEdited, this, [this, key](const QString& value) {
            if (!m_refreshing)
                setSelectedElementValue(key, value);
        });
        addBinding([this, field, key] { field->setText(selectedElementValue(key).toString()); });
        return field;
    };
    // The number goes to the element just as the field shows it; no unit is converted here. The
    // valueChanged signal fires for setValue too, so without the guard showing an element would
    // overwrite 0.12345 with the displayed 0.123.
    const auto length = [this](QFormLayout* form, const char* title, const QString& key, bool withUnit) {
        auto* field = lengthField();
        auto* row = new QHBoxLayout;
        row->addWidget(field);
        if (withUnit) {
            auto* unit = new QLabel(unitLabelText());
            // Kept so that the text can be changed when the unit does. Five fields pass withUnit:
            // the four lengths of the Paragraph page and the tab interval of the Advanced page.
            m_unitLabels.append(unit);
            row->addWidget(unit);
        }
        row->addStretch();
        form->addRow(tr(title), row);
        connect(field, &QDoubleSpinBox::valueChanged, this, [this, key](double value) {
            if (!m_refreshing)
                setSelectedElementValue(key, value);
        });
        addBinding([this, field, key] { field->setValue(selectedElementValue(key).toDouble()); });
        return field;
    };
    // The spin box limits what it shows to the given range. A stored 12 in a field that ends at 10
    // appears as 10, but the guard keeps that 10 from being written back unless the user changes
    // the field.
    const auto number = [this](QFormLayout* form, const char* title, const QString& key, int from, int to) {
        auto* field = new QSpinBox;
        field->setRange(from, to);
        form->addRow(tr(title), field);
        connect(field, &QSpinBox::valueChanged, this, [this, key](int value) {
            if (!m_refreshing)
                setSelectedElementValue(key, qint64(value));
        });
        addBinding([this, field, key] { field->setValue(int(selectedElementValue(key).toLongLong())); });
        return field;
    };
    // A pop-up of the elements by title (and none), for the transitions.
    const auto elementChoice = [this](QFormLayout* form, const char* title, const QString& key) {
        auto* box = new QComboBox;
        form->addRow(tr(title), box);
        connect(box, &QComboBox::activated, this, [this, box, key](int index) {
            if (!m_refreshing)
                setSelectedElementValue(key, box->itemData(index));
        });
        // The items are rebuilt on each refresh because titles, order and number of elements can
        // change while the sheet is open. Clearing and refilling does not emit activated, so no
        // reference is written meanwhile.
        addBinding([this, box, key] {
            box->clear();
            box->addItem(tr("None"), qint64(-1));
            for (qsizetype tag = 0; tag < scriptElements().size(); ++tag)
                box->addItem(scriptElements().at(tag).value(JXScriptElementTitleKey).toString(), qint64(tag));
            box->setCurrentIndex(box->findData(selectedElementValue(key).toLongLong()));
        });
        return box;
    };

    // Font.
    QFormLayout* font = page("Font");
    auto* fontPopup = new QComboBox;
    fontPopup->setObjectName(QStringLiteral("fontPopup"));
    // The element stores the font as an index into fontList, so the popup has to use the same list
    // in the same order.
    for (qsizetype index = 0; index < fontList().size(); ++index)
        fontPopup->addItem(fontList().at(index), qint64(index));
    choice(font, "Font:", fontPopup, PLMScriptSettingsFontNameIndexKey);
    auto* sizeCombo = new QComboBox;
    sizeCombo->setObjectName(QStringLiteral("fontSizeCombo"));
    sizeCombo->setEditable(true);
    for (const int size : {8, 9, 10, 11, 12, 13, 14, 16, 18, 24, 36, 48, 72})
        sizeCombo->addItem(QString::number(size));
    font->addRow(tr("Size:"), sizeCombo);
    // Connected after the items are added, since the first item added to an empty combo box
    // becomes current and would otherwise be stored as size 8. Typing reports each step: "1" and
    // then "12" stores 1 and then 12. Empty text, words, zero and negative numbers are ignored,
    // and the last valid size stays.
    connect(sizeCombo, &QComboBox::currentTextChanged, this, [this](const QString& value) {
        bool ok = false;
        const double size = value.toDouble(&ok);
        if (!m_refreshing && ok && size > 0)
            setSelectedElementValue(PLMScriptSettingsFontSizeKey, size);
    });
    addBinding([this, sizeCombo] {
        sizeCombo->setEditText(QString::number(selectedElementValue(PLMScriptSettingsFontSizeKey).toDouble()));
    });
    check(font, "Bold", JXScriptElementBoldFontKey);
    check(font, "Italic", JXScriptElementItalicFontKey);
    choice(font, "Underline:", popup({{"None", 0}, {"Single", 1}, {"Double", 2}}), PLMScriptSettingsUnderlineStyleKey);
    check(font, "Underline words only", PLMScriptSettingsUnderlineByWordKey);
    check(font, "All capitals", JXScriptElementAllCapsKey);
    auto* colorButton = new QPushButton(tr("Text Color..."));
    font->addRow(tr("Color:"), colorButton);
    // Cancelling the colour dialog returns an invalid colour, which leaves the element's colour as
    // it was. The index test comes first so that the dialog does not open with no element to
    // receive the result.
    connect(colorButton, &QPushButton::clicked, this, [this] {
        if (selectedElementIndex() < 0)
            return;
        const QColor color = QColorDialog::getColor(
            selectedElementValue(JXScriptElementTextColorKey).value<QColor>(), m_window.get(), tr("Text Color"));
        if (color.isValid())
            setSelectedElementValue(JXScriptElementTextColorKey, QVariant::fromValue(color));
    });
    choice(font, "Style delimiter:", popup({{"Text", 0}, {"Tab", 1}, {"None", 2}}),
        PLMScriptSettingsStyleDelimiterModeKey);
    text(font, "Delimiter text:", PLMScriptSettingsStyleDelimiterStringKey);
    check(font, "Italics after the delimiter", JXScriptElementItalicsAfterDelimiterKey);
    // The field takes a single character; a longer stored string is shown cut to its first one.
    text(font, "Menu shortcut:", JXScriptElementKeyEquivalentKey)->setMaxLength(1);

    // Paragraph.
    QFormLayout* paragraph = page("Paragraph");
    // The values do not follow the order of the items: Center is second in the list but stores 2,
    // and Right is third but stores 1. Items can be reordered freely as long as each keeps its
    // number.
    choice(paragraph, "Alignment:", popup({{"Left", 0}, {"Center", 2}, {"Right", 1}, {"Justified", 3}, {"Natural", 4}}),
        JXScriptElementAlignmentKey);
    choice(paragraph, "Line spacing:", popup({{"Single", 10}, {"1.5 Lines", 15}, {"Double", 20}}),
        PLMScriptSettingsSpacingKey)
        ->setObjectName(QStringLiteral("spacingPopup"));
    number(paragraph, "Lines before:", JXScriptElementSpacingBeforeKey, 0, 10);
    length(paragraph, "First line indent:", JXScriptElementFirstLineHeadIndentInInchesKey, true);
    length(paragraph, "Left indent:", JXScriptElementHeadIndentInInchesKey, true);
    length(paragraph, "Right indent:", JXScriptElementTailIndentInInchesKey, true);
    length(paragraph, "First tab:", JXScriptElementFirstTabInInchesKey, true);
    check(paragraph, "Parenthetical (wrap in parentheses)", JXScriptElementParenthesisKey);

    // Advanced paragraph settings.
    QFormLayout* advanced = page("Advanced");
    // Here -1 is a real stored value, Natural, and not the "not found" result of a search.
    choice(advanced, "Writing direction:", popup({{"Natural", -1}, {"Left to Right", 0}, {"Right to Left", 1}}),
        JXScriptElementWritingDirectionKey);
    length(advanced, "Tab interval:", JXScriptElementDefaultTabIntervalInInchesKey, true);
    number(advanced, "Minimum tabs:", JXScriptElementMinimumTabNumberKey, 0, 20);
    // This length is in points whatever unit is chosen, as its title says, so it gets no unit
    // label and stays out of m_unitLabels.
    length(advanced, "Fixed line height (points):", PLMScriptSettingsFixedLineHeightKey, false);
    check(advanced, "Keep with next", JXScriptElementKeepWithNextKey);

    // Tab and Return.
    QFormLayout* transitions = page("Tab && Return");
    elementChoice(transitions, "Return goes to:", JXScriptElementNextElementOnReturnKey);
    check(transitions, "Insert a colon before Return", JXScriptElementAddColonBeforeReturnKey);
    check(transitions, "Allow tabs (Tab types a tab)", JXScriptElementAllowTabsKey);
    elementChoice(transitions, "Tab on an empty line goes to:", JXScriptElementNextElementOnEmptyLineTabKey);
    check(transitions, "Tab on an empty line inserts text", JXScriptElementEmptyLineTabShouldInsertStringKey);
    text(transitions, "Text inserted on an empty line:", JXScriptElementStringToInsertOnEmptyLineTabKey);
    elementChoice(transitions, "Tab after typing goes to:", JXScriptElementNextElementOnTabAfterTypingKey);
    text(transitions, "Text inserted after typing:", JXScriptElementStringToInsertOnTabAfterTypingKey);

    // Completions.
    QFormLayout* completion = page("Auto-Complete");
    m_autoCompleteTableView = listTable(*m_autoCompleteController, JXScriptCompletionTitleKey);
    m_autoCompleteTableView->setObjectName(QStringLiteral("autoCompleteTableView"));
    completion->addRow(m_autoCompleteTableView);
    auto* addCompletion = new QPushButton(tr("Add Completion"));
    connect(addCompletion, &QPushButton::clicked, this, [this] { insertAutoCompleteItem(); });
    auto* removeCompletion = new QPushButton(tr("Remove"));
    connect(removeCompletion, &QPushButton::clicked, this, [this] {
        // Ends an open title edit first, so that the typed text is settled before rows disappear
        // from under the editor.
        commitEditing(m_autoCompleteTableView);
        const QList<qsizetype> rows = m_autoCompleteTableView->selectedRowIndexes().toList();
        // Goes from the last row to the first, because each removal moves the later rows up by
        // one. With rows 1 and 3 selected, removing 1 first would turn the old row 4 into row 3
        // and delete the wrong entry. This relies on the indexes being in ascending order.
        for (auto row = rows.crbegin(); row != rows.crend(); ++row)
            m_autoCompleteController->removeObjectAtArrangedObjectIndex(*row);
    });
    auto* completionButtons = new QHBoxLayout;
    completionButtons->addWidget(addCompletion);
    completionButtons->addWidget(removeCompletion);
    completionButtons->addStretch();
    completion->addRow(completionButtons);
    // The completion table takes part in the refresh like any other control, so selecting another
    // element swaps in that element's list.
    addBinding([this] { refreshAutoCompleteList(); });
    check(completion, "Also offer the project's auto-complete list", JXScriptElementUseScriptAutoCompleteListKey);
    choice(completion,
        "After a project completion:", popup({{"Do nothing", 0}, {"Go to the next line", 1}, {"Insert a tab", 2}}),
        JXScriptElementInsertionBehaviourAfterGeneralAutoCompleteKey);
    check(completion, "Add phrases to the project's list", JXScriptElementAutomaticallyAddPhrasesToAutoCompleteListKey);
    text(completion, "Phrase start delimiter:", JXScriptElementAutoCompletePhraseStartDelimiterKey);
    text(completion, "Phrase end delimiter:", JXScriptElementAutoCompletePhraseEndDelimiterKey);

    // Compile.
    QFormLayout* compile = page("Compile");
    text(compile, "Prefix:", JXScriptElementCompilePrefixKey);
    check(compile, "Prefix for print only", JXScriptElementCompilePrefixForPrintOnlyKey);
    choice(compile, "Numbering:", popup({{"None", 0}, {"Left", 1}, {"Right", 2}, {"Both", 3}}),
        JXScriptElementCompileNumberingType);

    // Commands.
    auto* commands = new QHBoxLayout;
    const auto command = [this, commands](const char* title, const char* name, std::function<void()> action) {
        auto* button = new QPushButton(tr(title));
        button->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
        // then take Return. Switching it off for this row leaves OK, made the default below, as
        // the row's button for Return.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, std::move(action));
        commands->addWidget(button);
        return button;
    };
    command("Defaults", "resetDefaultsButton", [this] { resetDefaults(); });
    command("Load...", "loadSettingsButton", [this] { loadSettings(); });
    command("Save...", "saveSettingsButton", [this] { saveSettings(); });
    command("Save as Template...", "saveToApplicationSupportButton", [this] { saveSettingsToApplicationSupport(); });
    command("Import from FDX...", "loadFromFDXButton", [this] { loadSettingsFromFDXFile(); });
    command("Use Current Text", "useCurrentTextButton", [this] { useCurrentFontAndParagraphAttributes(); });
    commands->addStretch();
    command("Cancel", "cancelButton", [this] { closePanel(false); });
    command("OK", "okButton", [this] { closePanel(true); })->setDefault(true);
    layout->addLayout(commands);
    // Escape and the window's close button reject the dialog without touching the Cancel button,
    // so they are sent down the same path as Cancel.
    connect(m_window.get(), &QDialog::rejected, this, [this] { closePanel(false); });

    m_tabBar->setCurrentIndex(0);
    m_window->resize(900, 560);
    // Has to come after the last addBinding: until the callbacks run, the controls show their own
    // initial values and not the element's.
    refreshControls();
}

// Replaces the controller's whole content with the selected element's completions. A missing list
// converts to an empty one, which clears the table instead of leaving the previous element's
// entries in it.
void PLMScriptSettingsSheetController::refreshAutoCompleteList()
{
    QVariantList entries;
    for (const QVariant& entry : selectedElementValue(JXScriptElementAutoCompleteListKey).toList())
        entries.append(entry.toMap());
    m_autoCompleteController->setContent(entries);
}

void PLMScriptSettingsSheetController::refreshControls()
{
    // Changes can arrive before the window was ever asked for; there are no controls then, and
    // windowDidLoad does its own refresh later.
    if (!m_window)
        return;
    // The previous state is saved and restored, not simply set to false, so a refresh nested in
    // another does not lift the guard while the outer one is still setting controls.
    const bool wasRefreshing = m_refreshing;
    m_refreshing = true;
    for (const std::function<void()>& refresh : m_refreshers)
        refresh();
    // With no element selected the settings are greyed out, as there is nothing to write to. The
    // tab bar is separate and still lets the user look through the pages.
    m_pages->setEnabled(selectedElementIndex() >= 0);
    m_refreshing = wasRefreshing;
}
