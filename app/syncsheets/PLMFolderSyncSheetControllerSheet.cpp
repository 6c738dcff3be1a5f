// Sync with an external folder: the sheet on the project window and the project's commands.
#include "PLMFolderSyncSheetController.h"
#include "app/sync/PLMFolderSyncChosenFolders.h"

#include "app/metadata/PLMApplicationImages.h"
#include "framework/controls/PLMHelpViewer.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/appkit/Sheets.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// Runs the sheet that ties a project to an external folder, from editing the settings to starting
// a sync and reporting how it went. The controller's members hold the state, and the widgets are a
// view that is built on demand, filled from the members and able to disappear with its window, so
// methods that touch widgets first test m_controls. The project's commands come in at the end of
// the file: they prepare the sheet, which builds the window, selects a pane and loads settings,
// then attach it, and some go straight on to sync. The button handlers change the members and
// refresh the view from them.
struct PLMFolderSyncSheetController::Controls {
    QStackedWidget* panes = nullptr;
    QPushButton* syncButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* chooseButton = nullptr;
    QPushButton* clearButton = nullptr;
    QLabel* folderLabel = nullptr;
    QCheckBox* enabled = nullptr;
    QCheckBox* draft = nullptr;
    QCheckBox* other = nullptr;
    QComboBox* draftFormat = nullptr;
    QComboBox* otherFormat = nullptr;
    QLineEdit* draftExtension = nullptr;
    QLineEdit* otherExtension = nullptr;
    QCheckBox* numbering = nullptr;
    QCheckBox* snapshots = nullptr;
    QCheckBox* automaticCheck = nullptr;
    QCheckBox* padding = nullptr;
    QCheckBox* collectionFilter = nullptr;
    QComboBox* collections = nullptr;
    QComboBox* destinations = nullptr;
    QCheckBox* containersOnly = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* progressText = nullptr;
    QLabel* changesText = nullptr;
    QLabel* errorTitle = nullptr;
    QLabel* errorDescription = nullptr;
    QLabel* completeText = nullptr;
};

namespace plmfoldersyncsheet {

// The strings match the object names that buildWindow gives the five pages, so a name changed in
// one place has to change in the other as well.
const char* paneIdentifier(PLMFolderSyncSheetController::Pane pane)
{
    using Pane = PLMFolderSyncSheetController::Pane;
    switch (pane) {
    case Pane::Sync:
        return "SYNC";
    case Pane::Progress:
        return "PROGRESS";
    case Pane::ExternalChanges:
        return "EXTERNALCHANGES";
    case Pane::Complete:
        return "COMPLETE";
    case Pane::Error:
        return "ERROR";
    }
    // Reached when the value is outside the listed panes. Leaving out a default case lets the
    // compiler warn when a new pane is not handled in the switch.
    return "SYNC";
}

// The number stored with an entry is the format value that goes into the settings. The handlers
// read that number and refreshControls searches for it, so entries can be reordered or inserted as
// long as the existing numbers stay put: picking "Rich Text (RTF)" yields 1 wherever it stands in
// the list.
QComboBox* formatPopUp()
{
    auto* popUp = new QComboBox;
    popUp->addItem(platform::localized("Plain Text"), 0);
    popUp->addItem(platform::localized("Rich Text (RTF)"), 1);
    popUp->addItem(platform::localized("Final Draft (FDX)"), 2);
    popUp->addItem(platform::localized("Fountain Screenplay"), 3);
    return popUp;
}

QLabel* wrappingLabel(const QString& text = QString())
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

} // namespace plmfoldersyncsheet

using namespace plmfoldersyncsheet;

PLMFolderSyncSheetController::PLMFolderSyncSheetController(std::unique_ptr<PLMFolderSyncProjectPort> project)
    : m_project(std::move(project))
{
    // The modifier keys decide between "Sync" and "Save", so the title has to follow a key that is
    // pressed or released while the sheet is open.
    m_flagsObserver = platform::observe(
        QStringLiteral("PLMFlagsDidChangeNotification"), nullptr, [this](const platform::Notification&) {
            // On the other panes the button reads "OK" whatever keys are down, so there is nothing
            // to update.
            if (m_pane == Pane::Sync)
                updateSyncButtonTitle();
        });
}

PLMFolderSyncSheetController::~PLMFolderSyncSheetController()
{
    // Deleting the window here, in the destructor's body, makes its destroyed handler run while
    // m_controls still exists. If the window outlived the controller, that handler would reset a
    // member of a dead object. Deleting null does nothing, which covers a sheet that was not
    // built.
    delete m_window.data();
}

// Building on first use keeps the cost away from projects that do not open the sheet. A window
// that has been destroyed along with its parent is built afresh from the members on the next call.
QDialog* PLMFolderSyncSheetController::window()
{
    if (!m_window)
        buildWindow();
    return m_window;
}

// Creates the widgets, connects them and then fills them from the members. The widgets are made
// without a parent and become children of the dialog through its layouts, so the raw pointers in
// Controls own nothing and are valid just as long as the window lives.
void PLMFolderSyncSheetController::buildWindow()
{
    m_window = new QDialog;
    // Its controls go with it, also when the project window takes it along.
    QObject::connect(m_window, &QObject::destroyed, [this] { m_controls.reset(); });
    m_window->setObjectName(QStringLiteral("SyncWithFolder"));
    m_window->setWindowTitle(platform::localized("Sync with External Folder"));
    // A fresh set of pointers goes with each window, and the connections made below reach the
    // widgets through this member rather than through the local reference.
    m_controls = std::make_unique<Controls>();
    Controls& c = *m_controls;
    auto* layout = new QVBoxLayout(m_window);
    c.panes = new QStackedWidget;
    c.panes->setAutoFillBackground(false);
    layout->addWidget(c.panes);

    // SYNC: the settings.
    auto* settings = new QWidget;
    settings->setObjectName(QStringLiteral("SYNC"));
    auto* form = new QVBoxLayout(settings);
    c.enabled = new QCheckBox(platform::localized("Sync the project with an external folder"));
    form->addWidget(c.enabled);
    auto* folderRow = new QHBoxLayout;
    c.folderLabel = new QLabel;
    c.folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    c.folderLabel->setMinimumWidth(300);
    c.chooseButton = new QPushButton(platform::localized("Choose..."));
    c.clearButton = new QPushButton(platform::localized("Clear"));
    folderRow->addWidget(new QLabel(platform::localized("Folder:")));
    folderRow->addWidget(c.folderLabel, 1);
    folderRow->addWidget(c.chooseButton);
    folderRow->addWidget(c.clearButton);
    form->addLayout(folderRow);
    auto* formats = new QGroupBox(platform::localized("Documents to sync"));
    auto* grid = new QGridLayout(formats);
    c.draft = new QCheckBox(platform::localized("Sync Draft documents (\"Draft\" folder)"));
    c.other = new QCheckBox(platform::localized("Sync all other text documents (\"Notes\" folder)"));
    c.draftFormat = formatPopUp();
    c.otherFormat = formatPopUp();
    c.draftExtension = new QLineEdit;
    c.otherExtension = new QLineEdit;
    c.draftExtension->setMaximumWidth(90);
    c.otherExtension->setMaximumWidth(90);
    grid->addWidget(c.draft, 0, 0);
    grid->addWidget(c.draftFormat, 0, 1);
    grid->addWidget(new QLabel(platform::localized("Extension:")), 0, 2);
    grid->addWidget(c.draftExtension, 0, 3);
    grid->addWidget(c.other, 1, 0);
    grid->addWidget(c.otherFormat, 1, 1);
    grid->addWidget(new QLabel(platform::localized("Extension:")), 1, 2);
    grid->addWidget(c.otherExtension, 1, 3);
    form->addWidget(formats);
    auto* filterRow = new QHBoxLayout;
    c.collectionFilter = new QCheckBox(platform::localized("Sync only documents in collection:"));
    c.collections = new QComboBox;
    filterRow->addWidget(c.collectionFilter);
    filterRow->addWidget(c.collections, 1);
    form->addLayout(filterRow);
    auto* destinationRow = new QHBoxLayout;
    c.destinations = new QComboBox;
    c.containersOnly = new QCheckBox(platform::localized("Show folders only"));
    destinationRow->addWidget(new QLabel(platform::localized("Import new \"Notes\" files into:")));
    destinationRow->addWidget(c.destinations, 1);
    destinationRow->addWidget(c.containersOnly);
    form->addLayout(destinationRow);
    c.numbering = new QCheckBox(platform::localized("Prefix file names with numbers"));
    c.snapshots = new QCheckBox(platform::localized("Take snapshots of documents before updating them"));
    c.automaticCheck
        = new QCheckBox(platform::localized("Check for changes when the project opens and sync when it closes"));
    c.padding = new QCheckBox(platform::localized("Separate paragraphs of plain text files by a blank line"));
    for (QCheckBox* box : {c.numbering, c.snapshots, c.automaticCheck, c.padding})
        form->addWidget(box);
    // First page of the stack. selectPane uses the numeric value of Pane as the page index, so the
    // pages must be added in the order of the enum's values; moving one of these addWidget calls
    // would show the wrong page.
    c.panes->addWidget(settings);

    // PROGRESS.
    auto* progress = new QWidget;
    progress->setObjectName(QStringLiteral("PROGRESS"));
    auto* progressLayout = new QVBoxLayout(progress);
    c.progressText = wrappingLabel();
    c.progress = new QProgressBar;
    // Stretches above and below keep the text and the bar in the vertical middle of the page.
    progressLayout->addStretch();
    progressLayout->addWidget(c.progressText);
    progressLayout->addWidget(c.progress);
    progressLayout->addStretch();
    c.panes->addWidget(progress);

    // EXTERNALCHANGES.
    auto* changes = new QWidget;
    changes->setObjectName(QStringLiteral("EXTERNALCHANGES"));
    auto* changesLayout = new QVBoxLayout(changes);
    c.changesText = wrappingLabel();
    changesLayout->addWidget(c.changesText);
    changesLayout->addStretch();
    c.panes->addWidget(changes);

    // COMPLETE.
    auto* complete = new QWidget;
    complete->setObjectName(QStringLiteral("COMPLETE"));
    auto* completeLayout = new QVBoxLayout(complete);
    c.completeText = wrappingLabel();
    completeLayout->addWidget(c.completeText);
    completeLayout->addStretch();
    c.panes->addWidget(complete);

    // ERROR.
    auto* error = new QWidget;
    error->setObjectName(QStringLiteral("ERROR"));
    auto* errorLayout = new QVBoxLayout(error);
    c.errorTitle = wrappingLabel();
    QFont bold = c.errorTitle->font();
    bold.setBold(true);
    c.errorTitle->setFont(bold);
    c.errorDescription = wrappingLabel();
    errorLayout->addWidget(c.errorTitle);
    errorLayout->addWidget(c.errorDescription);
    errorLayout->addStretch();
    c.panes->addWidget(error);

    auto* buttons = new QHBoxLayout;
    c.helpButton = new QPushButton(QStringLiteral("?"));
    c.helpButton->setToolTip(platform::localized("Help"));
    c.cancelButton = new QPushButton(platform::localized("Cancel"));
    c.syncButton = new QPushButton(platform::localized("Sync"));
    // Return triggers this button. Push buttons in a dialog are auto-default unless told
    // otherwise, so without the next two lines Return would press Help or Cancel whenever one of
    // them had the focus.
    c.syncButton->setDefault(true);
    c.helpButton->setAutoDefault(false);
    c.cancelButton->setAutoDefault(false);
    buttons->addWidget(c.helpButton);
    buttons->addStretch();
    buttons->addWidget(c.cancelButton);
    buttons->addWidget(c.syncButton);
    layout->addLayout(buttons);

    QObject::connect(c.syncButton, &QPushButton::clicked, m_window.data(), [this] { syncOrClose(); });
    QObject::connect(c.cancelButton, &QPushButton::clicked, m_window.data(), [this] { cancel(); });
    QObject::connect(c.helpButton, &QPushButton::clicked, m_window.data(), [this] { showHelp(); });
    QObject::connect(c.chooseButton, &QPushButton::clicked, m_window.data(), [this] { chooseFolder(); });
    QObject::connect(c.clearButton, &QPushButton::clicked, m_window.data(), [this] { clearFolder(); });
    // Connects a check box to a setter passed as a member function pointer. The window is the
    // context object, so the connection ends with it and cannot fire into a destroyed sheet.
    const auto onToggle = [this](QCheckBox* box, auto setter) {
        QObject::connect(box, &QCheckBox::toggled, m_window.data(), [this, setter](bool on) {
            // The toggled signal is also sent when code calls setChecked. While refreshControls
            // copies members into the boxes, the setters must stay out of it, or a refresh would
            // count as a change made by the user.
            if (!m_refreshing)
                (this->*setter)(on);
        });
    };
    onToggle(c.enabled, &PLMFolderSyncSheetController::setSyncsWithExternalFolder);
    onToggle(c.draft, &PLMFolderSyncSheetController::setSyncsDraftFolder);
    onToggle(c.other, &PLMFolderSyncSheetController::setSyncsOtherTextFiles);
    onToggle(c.collectionFilter, &PLMFolderSyncSheetController::setSyncsOnlyDocumentsInCollection);
    onToggle(c.numbering, &PLMFolderSyncSheetController::setUsesFileNumbering);
    onToggle(c.snapshots, &PLMFolderSyncSheetController::setTakesSnapshots);
    onToggle(c.automaticCheck, &PLMFolderSyncSheetController::setAutomaticallyCheckForChanges);
    onToggle(c.padding, &PLMFolderSyncSheetController::setPlainTextAddsParagraphPadding);
    onToggle(c.containersOnly, &PLMFolderSyncSheetController::setImportShowsContainersOnly);
    // The activated signal comes from a choice by the user and not from setCurrentIndex or clear,
    // so the pop-ups need no m_refreshing test. The same holds for textEdited on the line edits,
    // which setText does not send.
    QObject::connect(c.draftFormat, &QComboBox::activated, m_window.data(),
        [this](int index) { setDraftFileFormat(m_controls->draftFormat->itemData(index).toULongLong()); });
    QObject::connect(c.otherFormat, &QComboBox::activated, m_window.data(),
        [this](int index) { setOtherFileFormat(m_controls->otherFormat->itemData(index).toULongLong()); });
    // The member gets the trimmed text while the field keeps what was typed, so typing " txt"
    // stores "txt" without moving the cursor.
    QObject::connect(c.draftExtension, &QLineEdit::textEdited, m_window.data(),
        [this](const QString& text) { m_draftPlainTextExtension = text.trimmed(); });
    QObject::connect(c.otherExtension, &QLineEdit::textEdited, m_window.data(),
        [this](const QString& text) { m_otherPlainTextExtension = text.trimmed(); });
    QObject::connect(c.collections, &QComboBox::activated, m_window.data(),
        [this](int index) { m_selectedCollection = m_controls->collections->itemData(index).toString(); });
    QObject::connect(c.destinations, &QComboBox::activated, m_window.data(),
        [this](int index) { m_selectedDestination = m_controls->destinations->itemData(index).toString(); });
    m_window->resize(640, 460);
    // The pop-ups come first because refreshControls looks at the number of collections to decide
    // whether the filter box can be used. The pane is selected last, so a window that is built
    // again opens on the pane the controller was already on.
    refreshPopUps();
    refreshControls();
    selectPane(m_pane);
}

// Copies the members into the widgets, one way. Call it after changing members from code; without
// a window it does nothing, since buildWindow calls it anyway.
void PLMFolderSyncSheetController::refreshControls()
{
    if (!m_controls)
        return;
    Controls& c = *m_controls;
    // Covers the block of setChecked calls below. It has to be cleared again before the method
    // returns, or later clicks on the check boxes would be ignored.
    m_refreshing = true;
    c.folderLabel->setText(m_folderPath.isEmpty() ? platform::localized("(none)") : m_folderPath);
    c.enabled->setChecked(m_syncsWithExternalFolder);
    c.draft->setChecked(m_syncsDraftFolder);
    c.other->setChecked(m_syncsOtherTextFiles);
    // If no entry carries the value, findData gives -1 and the pop-up shows no selection, while
    // the member keeps its value.
    c.draftFormat->setCurrentIndex(c.draftFormat->findData(m_draftFileFormat));
    c.otherFormat->setCurrentIndex(c.otherFormat->findData(m_otherFileFormat));
    c.draftExtension->setText(m_draftPlainTextExtension);
    c.otherExtension->setText(m_otherPlainTextExtension);
    c.draftExtension->setEnabled(canChooseDraftPlainTextExtension());
    c.otherExtension->setEnabled(canChooseOtherPlainTextExtension());
    c.numbering->setChecked(m_usesFileNumbering);
    c.snapshots->setChecked(m_takesSnapshots);
    c.automaticCheck->setChecked(m_automaticallyCheckForChanges);
    c.padding->setChecked(m_plainTextAddsParagraphPadding);
    c.collectionFilter->setChecked(m_syncsOnlyDocumentsInCollection);
    // An empty list of collections leaves nothing to filter by, so the box is disabled then even
    // if the project could otherwise filter. updateButtons and refreshPopUps apply the same test,
    // and the three should stay alike.
    c.collectionFilter->setEnabled(canFilterByCollection() && c.collections->count() > 0);
    c.collections->setEnabled(canChooseCollection());
    c.containersOnly->setChecked(m_importShowsContainersOnly);
    m_refreshing = false;
    updateButtons();
}

// Rebuilds both lists from m_destinations and m_collections. The selection is held in members as
// an identifier rather than a row, so it survives the clearing and is looked up again in the new
// list.
void PLMFolderSyncSheetController::refreshPopUps()
{
    if (!m_controls)
        return;
    Controls& c = *m_controls;
    c.destinations->clear();
    for (const DestinationEntry& entry : std::as_const(m_destinations)) {
        // The identifier may no longer lead to a document. The entry is then listed with its title
        // and an empty icon instead of being dropped.
        const PLMBinderDocumentPointer item = m_project->binderDocumentForUniqueID(entry.uuid);
        // Nesting is shown by three leading spaces per level, so an entry at indentation 2 starts
        // with six. The identifier travels as item data, which keeps the padded text out of the
        // settings.
        c.destinations->addItem(item ? m_project->iconForBinderDocument(item) : QIcon(),
            QString(int(entry.indentation) * 3, u' ') + entry.title, entry.uuid);
    }
    c.destinations->setCurrentIndex(c.destinations->findData(m_selectedDestination));
    c.collections->clear();
    for (const auto& collection : std::as_const(m_collections))
        c.collections->addItem(
            QIcon(QPixmap::fromImage(PLMApplicationImages::imageNamed(
                collection.isSearch ? QStringLiteral("CollectionsSearchIcon") : QStringLiteral("CollectionsIcon"))
                                         .rasterised(QSize(16, 16)))),
            collection.title, collection.identifier);
    c.collections->setCurrentIndex(c.collections->findData(m_selectedCollection));
    // Refilling the list can change its count from zero or to zero, so the filter box is judged
    // again here.
    c.collectionFilter->setEnabled(canFilterByCollection() && c.collections->count() > 0);
}

// Reads both extension fields once more before the settings are used. The members are normally
// current through textEdited, but that signal does not cover text put into a field by code.
// Without a window the members stay as they are.
void PLMFolderSyncSheetController::takeControlValues()
{
    if (!m_controls)
        return;
    m_draftPlainTextExtension = m_controls->draftExtension->text().trimmed();
    m_otherPlainTextExtension = m_controls->otherExtension->text().trimmed();
}

// --- Panes and buttons -----------------------------------------------------------------------------------

void PLMFolderSyncSheetController::selectPane(Pane pane)
{
    // Stored even without a window: cancelButtonIsEnabled and syncButtonTitle work from this
    // member, and buildWindow reads it to open on the right page.
    m_pane = pane;
    if (m_controls) {
        m_controls->panes->setCurrentIndex(int(pane));
        // The text is put together when the pane appears, because it names the folder in use at
        // that moment. Only the last part of the path is shown: "/home/me/Novel" becomes "Novel".
        if (pane == Pane::Complete)
            m_controls->completeText->setText(platform::localized(
                "The project and the folder \"%1\" are in step: documents changed in the folder "
                "were taken into the project, and the project's changes were written to the folder.")
                                                  .arg(QFileInfo(m_folderPath).fileName()));
    }
    // Both the title of the main button and the state of Cancel depend on the pane, so they are
    // brought up to date after m_pane has changed.
    updateButtons();
}

// While a sync is running, and once it is complete, there is nothing left to call off. Whether the
// button is visible is a separate matter, kept in m_cancelHidden.
bool PLMFolderSyncSheetController::cancelButtonIsEnabled() const
{
    return m_pane != Pane::Complete && m_pane != Pane::Progress;
}

// Has to agree with the test in syncOrClose, since the title promises what the click will do. On
// the settings pane, "Sync" needs a folder, the enabled box and no Option key; if one of these
// fails, the click just saves and closes, hence "Save".
QString PLMFolderSyncSheetController::syncButtonTitle() const
{
    if (m_pane != Pane::Sync)
        return platform::localized("OK");
    if (optionKeyIsDown())
        return platform::localized("Save");
    return !m_folderPath.isEmpty() && m_syncsWithExternalFolder ? platform::localized("Sync")
                                                                : platform::localized("Save");
}

void PLMFolderSyncSheetController::updateSyncButtonTitle()
{
    if (m_controls)
        m_controls->syncButton->setText(syncButtonTitle());
}

// Safe to call at any point after a change of pane, folder or filter, as it derives the state of
// the buttons afresh from the members and the number of collections.
void PLMFolderSyncSheetController::updateButtons()
{
    if (!m_controls)
        return;
    m_controls->cancelButton->setEnabled(cancelButtonIsEnabled());
    m_controls->cancelButton->setVisible(!m_cancelHidden);
    m_controls->collectionFilter->setEnabled(canFilterByCollection() && m_controls->collections->count() > 0);
    m_controls->collections->setEnabled(canChooseCollection());
    m_controls->clearButton->setEnabled(!m_folderPath.isEmpty());
    updateSyncButtonTitle();
}

// Updates the progress page but does not bring it to the front; the caller selects the pane. The
// text is stored even when there is no window to show it.
void PLMFolderSyncSheetController::showProgress(const QString& text)
{
    m_progressText = text;
    if (!m_controls)
        return;
    m_controls->progressText->setText(text);
    // With a maximum of 0, as set by the prepare methods, the range is 0 to 0, which Qt draws as a
    // busy indicator. A maximum of 40 and a value of 10 would show a quarter.
    m_controls->progress->setRange(0, int(m_progressMaximum));
    m_controls->progress->setValue(int(m_progressValue));
    // Draws at once instead of waiting for the event loop, which does not get its turn while the
    // work being reported runs without returning to it.
    m_controls->panes->repaint();
}

void PLMFolderSyncSheetController::showError(const QString& title, const QString& description, bool hideCancel)
{
    m_errorTitle = title;
    m_errorDescription = description;
    // Must be set before selectPane, whose call to updateButtons applies it. The flag stays on
    // until a prepare method or the closing branch of syncOrClose clears it.
    m_cancelHidden = hideCancel;
    if (m_controls) {
        m_controls->errorTitle->setText(title);
        m_controls->errorDescription->setText(description);
    }
    selectPane(Pane::Error);
}

// --- Preparing and showing the sheet ---------------------------------------------------------------------

void PLMFolderSyncSheetController::prepareForBecomingSheet()
{
    window();
    m_cancelHidden = false;
    m_progressMaximum = 0;
    m_progressValue = 0;
    selectPane(Pane::Sync);
    updateImportDestinationPopUp();
    updateCollectionsPopUp();
    loadSettings();
    updateButtons();
    updateSyncMapInfo();
}

// Does the same groundwork as prepareForBecomingSheet but ends on the progress pane. The text and
// the bar are set before the page is selected, so it does not come up with what was left from an
// earlier sync.
void PLMFolderSyncSheetController::prepareForImmediateSync()
{
    window();
    m_cancelHidden = false;
    m_progressMaximum = 0;
    m_progressValue = 0;
    showProgress(platform::localized("Checking files..."));
    selectPane(Pane::Progress);
    updateImportDestinationPopUp();
    updateCollectionsPopUp();
    loadSettings();
    updateButtons();
    updateSyncMapInfo();
}

// The message quotes m_folderPath as it is at the time of the call, so the settings have to be
// loaded beforehand. It is kept in a member and also written to the label if there is a window.
void PLMFolderSyncSheetController::showChangesDetectedInExternalFolderPane()
{
    m_changesDetectedText = platform::localized(
        "This project is set to be synchronized with files contained in the external folder located at '%1'. "
        "Changes seem to have been made to files in that folder since the last sync. Would you like to sync now?")
                                .arg(m_folderPath);
    if (m_controls)
        m_controls->changesText->setText(m_changesDetectedText);
    selectPane(Pane::ExternalChanges);
}

void PLMFolderSyncSheetController::beginSheet()
{
    QWidget* parent = m_project->projectWindow();
    QDialog* sheet = window();
    // Without a project window there is nothing to attach to. A sheet that is already attached is
    // left alone, so a command given twice does not start it a second time.
    if (!parent || platform::Sheets::attachedSheet(parent) == sheet)
        return;
    platform::Sheets::beginSheet(parent, sheet, nullptr);
}

// Detaches and hides the window but does not delete it, so the next use finds the same widgets.
// Calling it again, or before a window exists, does no harm.
void PLMFolderSyncSheetController::endSheet()
{
    if (!m_window)
        return;
    // The sheet session is ended only if the window is showing, while hide below runs in either
    // case.
    if (m_window->isVisible())
        platform::Sheets::endSheet(m_window, 0);
    m_window->hide();
}

bool PLMFolderSyncSheetController::isSheetShown() const
{
    return m_window && m_window->isVisible();
}

// Expects a prepared sheet with its settings loaded. There are three outcomes: an existing folder
// is synced, a named folder that is missing brings a notice and turns the automatic check off, and
// a disabled sync or an empty path just closes the sheet.
void PLMFolderSyncSheetController::syncProjectWithFolderImmediatelyAndClose()
{
    // A plain file at the path counts as missing too, because isDir is false for it.
    if (m_syncsWithExternalFolder && !m_folderPath.isEmpty() && QFileInfo(m_folderPath).isDir()) {
        syncProjectWithFolderAndSaveSettingsIfNecessary(true);
        endSheet();
        return;
    }
    if (m_syncsWithExternalFolder && !m_folderPath.isEmpty()) {
        JXRunAlertPanel(platform::localized("The external folder selected for syncing is invalid."),
            platform::localized(
                "Text documents in this project are set to be automatically synced with an external folder that no "
                "longer seems to exist ('%1'). Plumener will therefore no longer try to sync with the missing folder - "
                "if you wish to continue using folder sync, please update the settings in File > Sync > with External "
                "Folder or ensure the folder exists on disk.")
                .arg(m_folderPath),
            platform::localized("OK"), QString(), QString(), QString());
        // Saved straight away, so that the notice does not come back each time the project opens.
        // The folder path and the enabled setting are left in the members, so the user can still
        // see and correct them.
        m_automaticallyCheckForChanges = false;
        saveSettings();
    }
    // The sheet shows only progress here, with nothing to answer: it ends whatever the outcome.
    endSheet();
}

// --- Actions ---------------------------------------------------------------------------------------------

void PLMFolderSyncSheetController::chooseFolder()
{
    platform::OpenPanel panel;
    panel.canChooseFiles = false;
    panel.canChooseDirectories = true;
    panel.canCreateDirectories = true;
    panel.prompt = platform::localized("Choose");
    if (panel.runModal() != platform::ModalResponseOK || panel.URL().isEmpty())
        return;
    // cleanPath also removes a trailing slash. That matters because the messages take the folder's
    // name with fileName, which is empty for "/home/me/Novel/" but "Novel" without the slash.
    const QString chosen = QDir::cleanPath(panel.URL().toLocalFile());
    const QDir dir(chosen);
    // Hidden entries are not listed without QDir::Hidden, so a folder that holds nothing else
    // counts as empty and is accepted without a message.
    if (!dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty()) {
        // One of the three names is enough to treat the folder as used for syncing, and it may
        // belong to a file as well as a folder.
        const bool inUse = QFileInfo::exists(dir.filePath(platform::localized("Draft")))
            || QFileInfo::exists(dir.filePath(platform::localized("Notes")))
            || QFileInfo::exists(dir.filePath(platform::localized("Trashed Files")));
        // Three cases follow. Other contents bring advice and the folder is still accepted; sync
        // folders in a project with no file associations are refused; sync folders in a project
        // that has associations are left to the user, since they may be its own.
        if (!inUse) {
            JXRunAlertPanel(platform::localized("The selected folder already has contents."),
                platform::localized(
                    "To sync the project with the selected folder, Plumener will create Draft, Notes and Trashed Files "
                    "subdirectories as necessary. It is therefore recommended that you create a folder especially for "
                    "holding these files. You can do so by clicking on \"Choose...\" again, and then by clicking on "
                    "\"New Folder\" at the bottom of the folder selection sheet."),
                platform::localized("OK"), QString(), QString(), QString());
        } else if (m_project->externalFolderSyncIDMap().isEmpty()) {
            JXRunAlertPanel(platform::localized("The selected folder is already in use by another project."),
                platform::localized(
                    "To sync the project with the selected folder, Plumener needs to create \"Draft\", \"Notes\" and "
                    "\"Trashed Files\" subdirectories as necessary to store the project files, and it needs to create "
                    "associations between files in the folder and documents in the project. However, the selected "
                    "folder already contains files or folders using these names, but the project has no existing file "
                    "associations, which suggests that the folder is already being used to sync a different Plumener "
                    "project.\n\nTo continue, please choose or create an empty directory."),
                platform::localized("OK"), QString(), QString(), QString());
            return;
        } else {
            const qint64 answer = JXRunAlertPanel(
                platform::localized("The selected folder is already set up to sync with a Plumener project."),
                platform::localized(
                    "To sync the project, Plumener will create \"Draft\", \"Notes\" and \"Trashed Files\" subfolders "
                    "as necessary to store the project files. The selected folder already contains files or folders "
                    "using these names, possibly because it is already being used to sync a Plumener project.\n\nIt "
                    "is therefore strongly recommended that you choose or create a different folder. If you choose to "
                    "use this folder anyway, you must ensure that it is not set up to sync with another Plumener "
                    "project or even with another copy or version of this Plumener project, otherwise data loss or "
                    "project corruption could ensue."),
                platform::localized("OK"), platform::localized("Use This Folder Anyway"), QString(), QString());
            // The alert numbers its buttons from 1000, left to right in the argument list. 1001 is
            // therefore "Use This Folder Anyway", and every other answer keeps the old folder.
            if (answer != 1001)
                return;
        }
    }
    setFolderPath(chosen);
    refreshControls();
}

void PLMFolderSyncSheetController::clearFolder()
{
    // Starts from false, so that backing out of the question or choosing "Clear Only" does not
    // leave the associations marked for removal.
    m_disassociate = false;
    const qint64 answer = JXRunAlertPanel(platform::localized("Disassociate project with external folder completely?"),
        platform::localized(
            "Along with clearing the current sync folder, you can also clear all associations between files in that "
            "folder and documents in the project. This will keep the project data tidier, saving disk space, but it "
            "will also mean that you will not be able to sync this project with the \"%1\" folder again unless it is "
            "emptied first.")
            .arg(QFileInfo(m_folderPath).fileName()),
        platform::localized("Clear Only"), platform::localized("Clear and Disassociate"), platform::localized("Cancel"),
        QString());
    // The answers are 1000 for "Clear Only", 1001 for "Clear and Disassociate" and 1002 for
    // "Cancel". The first two both clear the path, and 1001 sets the flag as well.
    if (answer == 1002)
        return;
    if (answer == 1001)
        m_disassociate = true;
    setFolderPath(QString());
    refreshControls();
}

// Handler of the main button on every pane. Depending on the pane, the folder and the Option key
// it moves on to the settings, starts a sync, or saves and closes.
void PLMFolderSyncSheetController::syncOrClose()
{
    takeControlValues();
    // The same conditions that give the button the title "Sync". Holding Option turns the click
    // into a plain save, on the notice about external changes as well.
    const bool wanted = !optionKeyIsDown() && !m_folderPath.isEmpty() && m_syncsWithExternalFolder;
    if (wanted && m_pane != Pane::Complete && m_pane != Pane::Error) {
        // Agreeing to the notice does not sync yet. It leads to the settings pane, where the
        // folder and options can be seen, and a second click there starts the work.
        if (m_pane == Pane::ExternalChanges) {
            selectPane(Pane::Sync);
            return;
        }
        // The sheet shows the folder: syncing with it is the writer's choice.
        PLMFolderSyncChosenFolders::rememberFolderChosenOnThisMachine(m_folderPath);
        const platform::UserDefaults& defaults = platform::UserDefaults::standard();
        // A format counts only if its group of documents is synced. With the Draft box off and its
        // format set to RTF, and the other documents on as plain text, the result is false and no
        // warning about styles appears.
        const bool syncsRTF
            = (m_syncsDraftFolder && m_draftFileFormat == RTF) || (m_syncsOtherTextFiles && m_otherFileFormat == RTF);
        // The warning needs four things together: styles are set to be removed, the warning has
        // not been switched off, RTF files take part, and some document has styles. The document
        // lookup stands last, so it is skipped when one of the cheaper tests fails.
        if (defaults.boolForKey(QStringLiteral("PLMRTFDoNotSyncStyles"))
            && !defaults.boolForKey(QStringLiteral("PLMSyncFolderRemovesStylesWarning")) && syncsRTF
            && !m_project->uniqueIDsOfAllBinderDocumentsWithStyles().isEmpty()) {
            const qint64 answer = JXRunAlertPanel(
                platform::localized("Stylesheet information may be lost when syncing with an external folder."),
                platform::localized(
                    "Some documents in this project contain styles, but the Preferences are set to remove stylesheet "
                    "information when syncing. Any documents that are synced with external RTF files will thus lose "
                    "their stylesheet information. This will not affect their formatting, but it will mean that "
                    "Plumener will no longer be able to recognize text as belonging to a particular style unless the "
                    "styles are re-applied.\n\nYou can change this setting via the \"Sharing\" pane of the "
                    "Preferences."),
                platform::localized("Continue"), platform::localized("Cancel"), QString(),
                QStringLiteral("PLMSyncFolderRemovesStylesWarning"));
            // 1000 is "Continue". With any other answer the sheet stays open on its settings and
            // nothing is synced.
            if (answer != 1000)
                return;
        }
        syncProjectWithFolderAndSaveSettingsIfNecessary(false);
        return;
    }
    // Reached from the Complete and Error panes, and whenever no sync is wanted. The settings are
    // saved in these cases too, so "OK" after an error keeps the edits.
    saveSettings();
    endSheet();
    // An error may have hidden Cancel. The window is reused, so the button has to be brought back
    // for the next time.
    m_cancelHidden = false;
    updateButtons();
}

// Closes without saving. Edits stay in the members until the next prepare method calls
// loadSettings.
void PLMFolderSyncSheetController::cancel()
{
    endSheet();
}

void PLMFolderSyncSheetController::showHelp()
{
    PLMHelpViewer::showHelpViewerWithPageNamed_inDirectory(
        QStringLiteral("sync_external_folders"), QStringLiteral("ContextualHelp"));
}

// --- What the project asks -------------------------------------------------------------------------------

void PLMFolderSyncSheetController::orderFrontFolderSyncingSheet()
{
    prepareForBecomingSheet();
    beginSheet();
}

void PLMFolderSyncSheetController::orderFrontFolderSyncingSheetAndSyncImmediately()
{
    // A project that cannot be synced at once gets a beep and no sheet. If its settings have sync
    // on and name a folder, the automatic check and the path are removed first.
    if (!canSyncImmediatelyForProject(*m_project)) {
        // A folder that vanished (with no relative path that finds it) is not looked for again on opening.
        const QString settingsFolder = m_project->userSettingsFolderPath();
        // A missing enabled entry counts as on, so settings that hold just a folder path are
        // handled like ones that say so explicitly.
        if (const std::optional<QVariantMap> settings = syncSettingsForSettingsFolder(settingsFolder); settings
            && !settings->value(PLMFolderSyncKeys::folderPath).toString().isEmpty()
            && settings->value(PLMFolderSyncKeys::enabled, true).toBool())
            removeAutomaticUpdateAndFolderPathSettingsForSettingsFolder(settingsFolder);
        platform::beep();
        return;
    }
    // Has to come before the test below, which looks at the m_folderPath of this project's
    // settings rather than at one left from earlier use.
    prepareForImmediateSync();
    // The isDir test comes first so that a missing folder is not offered in the settings sheet but
    // goes on to syncProjectWithFolderImmediatelyAndClose, which explains the problem. Clicking
    // "Sync" remembers the folder, so a later call passes this test.
    if (QFileInfo(m_folderPath).isDir() && !PLMFolderSyncChosenFolders::wasChosenOnThisMachine(m_folderPath)) {
        // The project's settings name a folder the writer never chose here: shown, synced only on "Sync".
        orderFrontFolderSyncingSheet();
        return;
    }
    beginSheet();
    syncProjectWithFolderImmediatelyAndClose();
}

void PLMFolderSyncSheetController::checkForExternalSyncFolderChanges()
{
    if (!externalFolderContainsUpdatesForProject(*m_project))
        return;
    // The order matters: preparing selects the settings pane, so the notice must be chosen
    // afterwards, and attaching the sheet last means it appears with the notice already in front.
    prepareForBecomingSheet();
    showChangesDetectedInExternalFolderPane();
    beginSheet();
}

// The result says whether the external folder was out of date and an update was attempted, not
// whether it succeeded. With false, no sheet was prepared or shown.
bool PLMFolderSyncSheetController::checkExternalSyncFolderNeedsUpdating()
{
    if (!mainDocumentNeedsToUpdateExternalFolder(*m_project))
        return false;
    prepareForImmediateSync();
    // Attached before the sync starts, so that the progress pane is there to be drawn while the
    // work runs. The sheet has closed again by the time this method returns.
    beginSheet();
    syncProjectWithFolderImmediatelyAndClose();
    return true;
}
