// The preferences window's actions that do more than set a value: the formatting of new editor text taken
// from a text in another window, the styles of new projects, the default zoom, the plain-text extensions
// imported as text and the document converter's set-up.
#include "app/preferences/PLMPreferenceFolders.h"
#include "app/preferencespanel/PLMPreferencesWindow.h"

#include "framework/conversion/JXAsposePanelsController.h"
#include "framework/text/JXAttributeEditingTextViews.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <optional>

namespace plmpreferenceswindoweditoractions {

// Both keys are observed further down, so a change made anywhere in the defaults reaches the
// extension table and the zoom pop-up.
const QString ImportableTextTypesKey = QStringLiteral("PLMImportableTextTypes");
const QString DefaultTextZoomKey = QStringLiteral("PLMDefaultTextZoom");

// The button has no parent yet and belongs to the caller until it is added to a layout installed
// on a widget. The title goes through localization but the object name does not, so the name stays
// the same in every language.
QPushButton* makeButton(const char* title, const QString& name)
{
    auto* button = new QPushButton(platform::localized(title));
    button->setObjectName(name);
    return button;
}

QString zoomTitle(qint64 percent)
{
    // The second percent sign has no digit after it, so arg() leaves it in place: 150 gives
    // "150%".
    return QStringLiteral("%1%").arg(percent);
}

} // namespace plmpreferenceswindoweditoractions

using namespace plmpreferenceswindoweditoractions;

// --- Formatting from another window, styles, zoom ---------------------------------------------------------------

QWidget* PLMPreferencesWindow::buildEditorActionsRow()
{
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    QPushButton* apply
        = makeButton("Use Formatting of Text in Front", QStringLiteral("applyCurrentTextAttributesToEditor"));
    apply->setToolTip(platform::localized(
        "Gives new editor text the formatting at the insertion point of the text you last worked in."));
    QObject::connect(apply, &QPushButton::clicked, apply, [this] { applyCurrentTextAttributesToEditor(); });
    layout->addWidget(apply);

    QPushButton* styles = makeButton("Styles...", QStringLiteral("orderFrontStylesSettingsSheet"));
    QObject::connect(styles, &QPushButton::clicked, styles, [this] { orderFrontStylesSettingsSheet(); });
    layout->addWidget(styles);
    layout->addStretch(1);

    layout->addWidget(new QLabel(platform::localized("Default zoom:")));
    // updateTextScaleTitle() writes to item 0, so the item showing the zoom in use must stay
    // first. The ten percentages follow at 1 to 10, then the separator at 11 and "Other..." at 12.
    m_textScalePopUp = new QComboBox();
    m_textScalePopUp->setObjectName(QStringLiteral("textScalePopUp"));
    // The first item shows the zoom in use; the others choose one.
    m_textScalePopUp->addItem(QString(), QVariant());
    for (const qint64 percent : {50, 75, 100, 125, 150, 175, 200, 250, 300, 400})
        m_textScalePopUp->addItem(zoomTitle(percent), percent);
    m_textScalePopUp->insertSeparator(m_textScalePopUp->count());
    m_textScalePopUp->addItem(platform::localized("Other..."), qint64(-1));
    // activated fires only on a choice by the user, so the setCurrentIndex(0) in
    // updateTextScaleTitle() does not come back here. Choosing item 0 gives an invalid tag and
    // changes nothing. The title is refreshed in every case, which moves the pop-up back to item 0
    // even after a cancelled "Other...".
    QObject::connect(m_textScalePopUp, &QComboBox::activated, m_textScalePopUp, [this](int index) {
        const QVariant tag = m_textScalePopUp->itemData(index);
        if (tag.isValid())
            changeTextScale(tag.toLongLong());
        updateTextScaleTitle();
    });
    platform::UserDefaults::standard().addObserver(
        DefaultTextZoomKey, m_textScalePopUp, [this](const QString&) { updateTextScaleTitle(); });
    // The pointer is captured by value and serves only as the key the observer was added under.
    // The removal therefore needs neither the window object nor the member, whatever their state
    // when the pop-up goes.
    QObject::connect(m_textScalePopUp, &QObject::destroyed,
        [popUp = m_textScalePopUp] { platform::UserDefaults::standard().removeObservers(popUp); });
    updateTextScaleTitle();
    layout->addWidget(m_textScalePopUp);

    // The text view the formatting comes from is the one the user worked in last outside this window.
    QObject::connect(qApp, &QApplication::focusChanged, row, [this](QWidget*, QWidget* now) {
        // Focus moving to nothing, to a widget that is not a text view, or to a text view of this
        // window leaves the remembered view alone. That is how the choice survives the click on
        // the button in this window.
        if (now && dynamic_cast<platform::TextView*>(now) && now->window() != m_window.get())
            m_lastOtherTextView = now;
    });
    return row;
}

// Looks in three places, from the most to the least certain: the remembered view, the focus of the
// active window, then the focus of other visible windows. Returns null if none has a text view,
// and the caller must check for that.
platform::TextView* PLMPreferencesWindow::firstRespondingTextViewInAnotherWindow() const
{
    // A remembered view that is hidden now is passed over, so that formatting is not taken from a
    // text the user cannot see.
    if (auto* tracked = dynamic_cast<platform::TextView*>(m_lastOtherTextView.data()); tracked && tracked->isVisible())
        return tracked;
    // Before this window was built nothing was tracked: the focus another window keeps.
    const QWidget* active = QApplication::activeWindow();
    if (active && active != m_window.get()) {
        if (auto* view = dynamic_cast<platform::TextView*>(active->focusWidget()))
            return view;
    }
    // Qt gives no useful order for the top-level widgets, so with several candidates the one found
    // here is arbitrary. This is why it comes last.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == m_window.get() || !window->isVisible())
            continue;
        if (auto* view = dynamic_cast<platform::TextView*>(window->focusWidget()); view && view->isVisible())
            return view;
    }
    return nullptr;
}

// Copies the formatting in one direction, from the other window's text view to the sample. With no
// source view, or before the sample exists, it beeps and leaves the default as it is.
void PLMPreferencesWindow::applyCurrentTextAttributesToEditor()
{
    const platform::TextView* source = firstRespondingTextViewInAnotherWindow();
    if (!source || !m_sampleTextView) {
        platform::beep();
        return;
    }
    const platform::Attributes attributes = PLMPreferenceFolders::textAttributesToApplyFromTextView(*source);
    // The sample's change protocol registers the undo; the sample's change stores the new default.
    m_sampleTextView->setAttributes(attributes);
    // The name is given after the change, once there is an undo step to carry it. While an undo is
    // running, the name is left alone.
    if (platform::UndoManager* undo = m_sampleTextView->undoManager(); undo && !undo->isUndoing())
        undo->setActionName(platform::localized("Set Default Text Attributes"));
}

// The sheet is built on first use and kept as a child of the preferences window. Later calls reuse
// the same dialog with its buttons and connections.
void PLMPreferencesWindow::orderFrontStylesSettingsSheet()
{
    if (!m_stylesSheet) {
        m_stylesSheet = new QDialog(m_window.get());
        m_stylesSheet->setObjectName(QStringLiteral("stylesSettingsSheet"));
        m_stylesSheet->setWindowTitle(platform::localized("Styles of New Projects"));
        m_stylesSheet->setWindowModality(Qt::WindowModal);
        auto* layout = new QVBoxLayout(m_stylesSheet);
        auto* text = new QLabel(platform::localized(
            "New projects take their styles from here. Use the styles of the project in front, or go back to "
            "the styles the program comes with."));
        text->setWordWrap(true);
        layout->addWidget(text);
        auto* buttons = new QHBoxLayout();
        QPushButton* fromProject
            = makeButton("Use Styles of Current Project", QStringLiteral("updateDefaultStylesFromCurrentProject"));
        QObject::connect(fromProject, &QPushButton::clicked, m_stylesSheet, [this] {
            const PLMPreferenceFolders::FrontProject& front = PLMPreferenceFolders::FrontProject::shared();
            // packagePath is a callback that may not be set. An unset callback and an empty path
            // are treated alike: a beep, with the sheet left open so that another button can be
            // chosen.
            const QString package = front.packagePath ? front.packagePath() : QString();
            if (package.isEmpty()) {
                platform::beep();
                return;
            }
            PLMPreferenceFolders::updateDefaultStylesFromProjectPackage(package);
            closeStylesSettingsSheet();
        });
        QPushButton* reset = makeButton("Reset Styles to Defaults", QStringLiteral("resetStylesToDefaults"));
        QObject::connect(reset, &QPushButton::clicked, m_stylesSheet, [this] {
            PLMPreferenceFolders::resetStylesToDefaults();
            closeStylesSettingsSheet();
        });
        QPushButton* close = makeButton("Close", QStringLiteral("closeStylesSettingsSheet"));
        QObject::connect(close, &QPushButton::clicked, m_stylesSheet, [this] { closeStylesSettingsSheet(); });
        buttons->addWidget(fromProject);
        buttons->addWidget(reset);
        buttons->addStretch(1);
        buttons->addWidget(close);
        layout->addLayout(buttons);
    }
    // Runs on every opening, not just the first, because the sheet outlives the project that was
    // in front when it was built.
    updateProjectButtons();
    // open() returns at once and blocks only the parent window, so the work is done in the button
    // handlers and not after this call.
    m_stylesSheet->open();
}

// close() only hides the dialog, since it is not set to delete itself. The pointer stays good for
// the next opening.
void PLMPreferencesWindow::closeStylesSettingsSheet()
{
    if (m_stylesSheet)
        m_stylesSheet->close();
}

// The tag is a percentage from the pop-up, or -1 for "Other...". The function passed along asks
// the user for a number and returns no value if the dialog is cancelled, which keeps a cancel
// distinct from any zoom.
void PLMPreferencesWindow::changeTextScale(qint64 tag)
{
    PLMPreferenceFolders::changeTextScale(tag, [this](qint64 current) -> std::optional<qint64> {
        bool ok = false;
        // The starting value is brought into the range the dialog accepts, 10 to 1000 in steps of
        // 5: a stored 5 opens as 10 and a stored 1200 as 1000. The clamp also makes the cast to
        // int lossless.
        const int zoom = QInputDialog::getInt(m_window.get(), platform::localized("Text Zoom"),
            platform::localized("Default zoom of new editors (%):"), int(std::clamp<qint64>(current, 10, 1000)), 10,
            1000, 5, &ok);
        if (!ok)
            return std::nullopt;
        return zoom;
    });
    updateTextScaleTitle();
}

// Reads the stored value rather than taking one as an argument, so the pop-up shows what is in the
// defaults whoever changed it. Does nothing until the pop-up exists.
void PLMPreferencesWindow::updateTextScaleTitle()
{
    if (!m_textScalePopUp)
        return;
    m_textScalePopUp->setItemText(0, zoomTitle(platform::UserDefaults::standard().integerForKey(DefaultTextZoomKey)));
    m_textScalePopUp->setCurrentIndex(0);
}

// --- Plain-text extensions -------------------------------------------------------------------------------------

QWidget* PLMPreferencesWindow::buildImportTextTypesView()
{
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("importTextTypesView"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(platform::localized("Import these file extensions as plain text:"));
    layout->addWidget(title);
    m_importTextTypesTable = new QTableWidget(0, 1);
    m_importTextTypesTable->setObjectName(QStringLiteral("importTextTypesTable"));
    m_importTextTypesTable->setHorizontalHeaderLabels({platform::localized("Extension")});
    m_importTextTypesTable->horizontalHeader()->setStretchLastSection(true);
    m_importTextTypesTable->verticalHeader()->hide();
    m_importTextTypesTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_importTextTypesTable->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_importTextTypesTable->setMinimumHeight(120);
    // itemChanged also fires when code puts items into the table. The flag lets only edits by the
    // user through; without it, filling the table would store a half-filled list.
    QObject::connect(m_importTextTypesTable, &QTableWidget::itemChanged, m_importTextTypesTable, [this] {
        if (!m_reloadingImportTextTypes)
            storeImportTextTypes();
    });
    layout->addWidget(m_importTextTypesTable);

    auto* buttons = new QHBoxLayout();
    QPushButton* add = makeButton("+", QStringLiteral("insertNewImportTextType"));
    add->setToolTip(platform::localized("Add an extension"));
    QObject::connect(add, &QPushButton::clicked, add, [this] { insertNewImportTextType(); });
    QPushButton* remove = makeButton("-", QStringLiteral("removeImportTextType"));
    remove->setToolTip(platform::localized("Remove the selected extensions"));
    QObject::connect(remove, &QPushButton::clicked, remove, [this] { removeSelectedImportTextTypes(); });
    for (QPushButton* button : {add, remove}) {
        button->setFixedWidth(32);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // A preference file or another window may change the list: the table follows.
    platform::UserDefaults::standard().addObserver(
        ImportableTextTypesKey, m_importTextTypesTable, [this](const QString&) {
            // Skips changes that come from storing this table's own rows, which would otherwise
            // rebuild the table in the middle of storeImportTextTypes().
            if (!m_reloadingImportTextTypes)
                reloadImportTextTypes();
        });
    QObject::connect(m_importTextTypesTable, &QObject::destroyed,
        [table = m_importTextTypesTable] { platform::UserDefaults::standard().removeObservers(table); });
    reloadImportTextTypes();
    return box;
}

// Replaces every row with the stored list. The table deletes the items it held before, so no item
// pointer may be kept across this call.
void PLMPreferencesWindow::reloadImportTextTypes()
{
    m_reloadingImportTextTypes = true;
    const QStringList extensions = PLMPreferenceFolders::importTextTypeExtensions();
    // The rows must exist before setItem() can fill them. Setting the count also drops surplus
    // rows when the list has become shorter.
    m_importTextTypesTable->setRowCount(int(extensions.size()));
    for (int row = 0; row < extensions.size(); ++row)
        m_importTextTypesTable->setItem(row, 0, new QTableWidgetItem(extensions.at(row)));
    m_reloadingImportTextTypes = false;
}

// Writes the whole table as the new list, in row order, and then compares it with what was kept.
// Typing "txt" normally leaves the table untouched, while ".md" is stored without its dot,
// differs, and causes a reload.
void PLMPreferencesWindow::storeImportTextTypes()
{
    QStringList extensions;
    for (int row = 0; row < m_importTextTypesTable->rowCount(); ++row) {
        const QTableWidgetItem* item = m_importTextTypesTable->item(row, 0);
        // A cell without an item counts as an empty string.
        extensions.append(item ? item->text() : QString());
    }
    m_reloadingImportTextTypes = true;
    PLMPreferenceFolders::setImportTextTypeExtensions(extensions);
    // The flag is a plain bool and not a counter, and reloadImportTextTypes() clears it at its
    // end. It is therefore cleared here before the reload below, and guarded stretches must not be
    // nested.
    m_reloadingImportTextTypes = false;
    // The stored form drops blanks and leading dots: show what was kept.
    const QStringList stored = PLMPreferenceFolders::importTextTypeExtensions();
    if (stored != extensions)
        reloadImportTextTypes();
}

void PLMPreferencesWindow::insertNewImportTextType()
{
    if (!m_importTextTypesTable)
        return;
    const QList<QTableWidgetSelectionRange> selected = m_importTextTypesTable->selectedRanges();
    // Without a selection the row goes at the end. Otherwise it goes just below the last range the
    // table reports: if that covers rows 2 to 3, the new row is 4.
    const int row = selected.isEmpty() ? m_importTextTypesTable->rowCount() : selected.last().bottomRow() + 1;
    m_reloadingImportTextTypes = true;
    m_importTextTypesTable->insertRow(row);
    auto* item = new QTableWidgetItem();
    m_importTextTypesTable->setItem(row, 0, item);
    m_reloadingImportTextTypes = false;
    storeImportTextTypes();
    m_importTextTypesTable->setCurrentCell(row, 0);
    m_importTextTypesTable->editItem(m_importTextTypesTable->item(row, 0));
}

// Collects the selected rows first and removes them afterwards, because each removal changes the
// selection and the row numbers. Beeps if nothing is selected.
void PLMPreferencesWindow::removeSelectedImportTextTypes()
{
    if (!m_importTextTypesTable)
        return;
    QList<int> rows;
    for (const QTableWidgetSelectionRange& range : m_importTextTypesTable->selectedRanges()) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row)
            rows.append(row);
    }
    if (rows.isEmpty()) {
        platform::beep();
        return;
    }
    // Rows are removed from the bottom up so that the numbers still to come stay right. With 1 and
    // 3 selected, 3 goes first; removing 1 first would turn row 3 into row 2, and the wrong row
    // would follow.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    m_reloadingImportTextTypes = true;
    for (const int row : rows)
        m_importTextTypesTable->removeRow(row);
    m_reloadingImportTextTypes = false;
    // The list is stored once, after the last removal, so observers never see a partly reduced
    // list.
    storeImportTextTypes();
}

// --- Document converter ----------------------------------------------------------------------------------------

QWidget* PLMPreferencesWindow::buildConverterView()
{
    auto* box = new QWidget();
    auto* layout = new QVBoxLayout(box);
    // The note is fixed text; nothing here looks for an installed "soffice".
    auto* note = new QLabel(platform::localized("Word and OpenDocument files are converted with "
                                                "LibreOffice (\"soffice\") when it is installed."));
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* row = new QHBoxLayout();
    QPushButton* setUp = makeButton("Set Up Converters...", QStringLiteral("setUpAsposeConverters"));
    QObject::connect(setUp, &QPushButton::clicked, setUp, [this] { setUpAsposeConverters(); });
    row->addWidget(setUp);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    return box;
}

// Hands over to the shared panel controller, with the download page's address from the preference
// folders and this window for the panel to belong to.
void PLMPreferencesWindow::setUpAsposeConverters()
{
    JXAsposePanelsController::sharedInstance().showSetUpAsposeConvertersPanelWithURL(
        PLMPreferenceFolders::converterDownloadPageURL(), m_window.get());
}
