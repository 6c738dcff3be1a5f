// The project settings sheet: its panes, opening and filling, OK and Cancel, and Escape with popovers.
#include "app/projectsettings/PLMProjectSettingsSheetController.h"
#include "app/preferences/PLMProjectPreferencesController.h"

#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/metadata/PLMProjectSettingsPane.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectPreferenceNames.h"
#include "app/projectsettings/PLMBackgroundImagesPane.h"
#include "app/projectsettings/PLMBackupPane.h"
#include "app/projectsettings/PLMCustomMetaDataPane.h"
#include "app/projectsettings/PLMEmptyProjectSettingsPane.h"
#include "app/projectsettings/PLMLabelAndStatusPane.h"
#include "app/projectsettings/PLMSectionTypesViewController.h"
#include "app/projectsettings/PLMSpecialFoldersPane.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/appkit/Popover.h"
#include "platform/appkit/TabView.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include "platform/appkit/Document.h"
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWindow>

namespace plmprojectsettingssheetcontroller {

// Runs a settings window of nine panes held by index; the tab identifiers, the pane list's rows
// and the pane array share that order. The constructor makes the panes, while the widgets are
// built later and windowDidLoad puts the panes' views into the tab view. setDocument hands the
// project to the panes, synchronizeWithMainDocument fills them, and beginSheetOnWindow shows the
// window. OK asks the panes whether they can save before it writes them back, Cancel discards
// their edits, and both finish in endSheet. Popover notifications record the open popover, so that
// Escape reaches it before the sheet.
PLMProjectSettingsSheetController::PaneFactory& paneFactory()
{
    // A function-local static is built on first use, so a factory can be set while other globals
    // are still being initialized. It stays empty until setPaneFactory runs, and makePanes tests
    // for that.
    static PLMProjectSettingsSheetController::PaneFactory factory;
    return factory;
}

// The pane list's names and the theme icons standing for the pane images.
struct PaneListEntry {
    // An untranslated key. Both the drawing in reloadPaneList and the measuring in contentListFont
    // pass it through localized, so the font is fitted to the text that is shown.
    const char* name;
    const char* icon;
};
// Follows PaneIndex, because a row number is used directly as a pane index: row 3 is Custom
// Metadata and MetaDataPane is 3. Backup stands last, so it can be left off without moving the
// other rows.
const PaneListEntry paneListEntries[] = {{"Section Types", "view-list-tree"}, {"Label List", "tag"},
    {"Status List", "task-complete"}, {"Custom Metadata", "document-properties"}, {"Formatting", "format-text-bold"},
    {"Auto-Complete List", "tools-check-spelling"}, {"Special Folders", "folder"},
    {"Background Images", "image-x-generic"}, {"Backup", "document-save"}};

// The order in which OK writes the panes back.
const qint64 saveOrder[] = {PLMProjectSettingsSheetController::LabelsPane,
    PLMProjectSettingsSheetController::StatusPane, PLMProjectSettingsSheetController::MetaDataPane,
    PLMProjectSettingsSheetController::TypesPane, PLMProjectSettingsSheetController::FormattingPane,
    PLMProjectSettingsSheetController::AutoCompletePane, PLMProjectSettingsSheetController::SpecialFoldersPane,
    PLMProjectSettingsSheetController::BackdropPane, PLMProjectSettingsSheetController::BackupPane};

// The panes this sheet builds itself; null for the ones other parts of the program provide.
PLMProjectSettingsSheetController::PaneMaker& autoCompletePaneMaker()
{
    static PLMProjectSettingsSheetController::PaneMaker maker;
    return maker;
}

// Makes a new pane at each call and passes its ownership to the caller. A null result, from the
// default case or from a missing maker, becomes an empty page in makePanes.
std::unique_ptr<PLMProjectSettingsPane> makeBuiltInPane(qint64 index)
{
    using Sheet = PLMProjectSettingsSheetController;
    switch (index) {
    case Sheet::AutoCompletePane:
        // Calling an empty std::function throws, so the maker is tested before it is run.
        return autoCompletePaneMaker() ? autoCompletePaneMaker()() : nullptr;
    case Sheet::TypesPane:
        return std::make_unique<PLMSectionTypesViewController>();
    case Sheet::LabelsPane:
        return std::make_unique<PLMLabelAndStatusPane>(PLMLabelAndStatusPane::Kind::Labels);
    case Sheet::StatusPane:
        return std::make_unique<PLMLabelAndStatusPane>(PLMLabelAndStatusPane::Kind::Statuses);
    case Sheet::MetaDataPane:
        return std::make_unique<PLMCustomMetaDataPane>();
    case Sheet::FormattingPane:
        return std::make_unique<PLMProjectPreferencesController>();
    case Sheet::SpecialFoldersPane:
        return std::make_unique<PLMSpecialFoldersPane>();
    case Sheet::BackdropPane:
        return std::make_unique<PLMBackgroundImagesPane>();
    case Sheet::BackupPane:
        return std::make_unique<PLMBackupPane>();
    default:
        return nullptr;
    }
}

bool automaticBackupsEnabled()
{
    return platform::UserDefaults::standard().boolForKey(PLMEnableAutomaticBackup);
}

// The sheet's window: Escape and the close button go to the controller, which decides between closing a
// popover and cancelling.
class SheetWindow : public QDialog {
public:
    std::function<void()> cancelHandler;

    // QDialog calls this for Escape and when a visible dialog is closed. The base version is not
    // called, so the dialog does not hide by itself: the handler may close a popover and leave the
    // sheet standing.
    void reject() override
    {
        if (cancelHandler)
            cancelHandler();
    }
};

} // namespace plmprojectsettingssheetcontroller

// --- Class operations --------------------------------------------------------------------------------------------

QString PLMProjectSettingsSheetController::baseUniqueCustomMetaDataIdentifierFromTitle(const QString& title)
{
    return PLMCustomMetaDataModel::baseUniqueCustomMetaDataIdentifierFromTitle(title);
}

void PLMProjectSettingsSheetController::setFormatForDateFormatter_formatType_customFormat_absolute(
    platform::DateFormatter& formatter, qint64 formatType, const QString& customFormat, bool absolute)
{
    PLMCustomMetaDataModel::setFormatForDateFormatter_formatType_customFormat_absolute(
        formatter, formatType, customFormat, absolute);
}

// The position of an identifier is its pane index, which selectedPaneIndex relies on when it
// searches this array. A new pane needs an entry here, in PaneIndex, in paneListEntries, in
// saveOrder and in the filling order of synchronizeWithMainDocument.
const std::array<QString, PLMProjectSettingsSheetController::PaneCount>&
PLMProjectSettingsSheetController::tabIdentifiers()
{
    static const std::array<QString, PaneCount> identifiers
        = {QStringLiteral("TYPES"), QStringLiteral("LABELS"), QStringLiteral("STATUS"), QStringLiteral("METADATA"),
            QStringLiteral("FORMATTING"), QStringLiteral("AUTOCOMPLETE"), QStringLiteral("SPECIALFOLDERS"),
            QStringLiteral("BACKDROP"), QStringLiteral("BACKUP")};
    return identifiers;
}

QString PLMProjectSettingsSheetController::tabIdentifierForIndex(qint64 index)
{
    // An index outside the panes falls back to the section types: -1 and 9 both give "TYPES".
    return index >= 0 && index < PaneCount ? tabIdentifiers()[size_t(index)] : tabIdentifiers()[TypesPane];
}

// Panes are made in the controller's constructor, so a factory set now affects sheets made
// afterwards and leaves existing ones as they are. The same holds for the auto-complete pane's
// maker.
void PLMProjectSettingsSheetController::setPaneFactory(PaneFactory factory)
{
    plmprojectsettingssheetcontroller::paneFactory() = std::move(factory);
}

void PLMProjectSettingsSheetController::setAutoCompletePaneMaker(PaneMaker maker)
{
    plmprojectsettingssheetcontroller::autoCompletePaneMaker() = std::move(maker);
}

void PLMProjectSettingsSheetController::install()
{
    PLMProjectSettingsSheetPort::setMaker([]() -> std::shared_ptr<PLMProjectSettingsSheetPort> {
        return std::make_shared<PLMProjectSettingsSheetController>();
    });
}

namespace plmprojectsettingssheetcontroller {
// Every program that has this library has the sheet, the tests that open it without the launch as well.
[[maybe_unused]] const bool sheetMakerInstalled = (PLMProjectSettingsSheetController::install(), true);
} // namespace plmprojectsettingssheetcontroller

// --- Life ----------------------------------------------------------------------------------------------------------

PLMProjectSettingsSheetController::PLMProjectSettingsSheetController()
{
    // The panes come before the observers, so a callback finds every slot of m_panes filled.
    makePanes();
    // Registered under this object as the key, which is how the destructor finds it again.
    platform::UserDefaults::standard().addObserver(
        PLMEnableAutomaticBackup, this, [this](const QString&) { automaticBackupPreferenceDidChange(); });
    m_observers.push_back(
        platform::observe(platform::PopoverDidShowNotification, nullptr, [this](const platform::Notification& n) {
            // The notification carries its object as an untyped const pointer. The cast back holds
            // only as long as popover notifications are posted with the Popover itself as their
            // object.
            popoverDidShow(static_cast<platform::Popover*>(const_cast<void*>(n.object)));
        }));
    m_observers.push_back(
        platform::observe(platform::PopoverDidCloseNotification, nullptr, [this](const platform::Notification& n) {
            popoverDidClose(static_cast<platform::Popover*>(const_cast<void*>(n.object)));
        }));
    JXApplicationAdditions::addEffectiveAppearanceObserver_context(
        this, this, [this] { effectiveAppearanceDidChange(); });
}

// The registered callbacks capture this object, so they are taken away before the panes and the
// other members are destroyed.
PLMProjectSettingsSheetController::~PLMProjectSettingsSheetController()
{
    platform::UserDefaults::standard().removeObservers(this);
    JXApplicationAdditions::removeEffectiveAppearanceObserver_context(this, this);
    m_observers.clear();
}

void PLMProjectSettingsSheetController::effectiveAppearanceDidChange()
{
    if (!isWindowLoaded())
        return;
    // The label chips are outlined only in the light appearance.
    if (PLMLabelAndStatusPane* labels = labelPane(); labels && labels->tableView())
        labels->tableView()->viewport()->update();
    if (PLMCustomMetaDataPane* fields = metaDataPane())
        fields->updateDarkColorPreview();
}

// Tries the factory, then the built-in pane, then an empty page. No slot of m_panes stays null
// after this, and the rest of the class uses the slots without testing them.
void PLMProjectSettingsSheetController::makePanes()
{
    using plmprojectsettingssheetcontroller::paneFactory;
    for (qint64 index = 0; index < PaneCount; ++index) {
        std::unique_ptr<PLMProjectSettingsPane> made = paneFactory() ? paneFactory()(index) : nullptr;
        if (!made)
            made = plmprojectsettingssheetcontroller::makeBuiltInPane(index);
        if (!made)
            made = std::make_unique<PLMEmptyProjectSettingsPane>();
        m_panes[size_t(index)] = std::move(made);
    }
}

PLMProjectPort* PLMProjectSettingsSheetController::mainDocument() const
{
    return PLMProjectDocumentPort::projectOf(document());
}

// Gives the panes their project but does not fill them; synchronizeWithMainDocument does that. The
// project pointer can be null, which mainDocument's callers here also test for.
void PLMProjectSettingsSheetController::setDocument(platform::Document* document)
{
    platform::WindowController::setDocument(document);
    PLMProjectPort* project = PLMProjectDocumentPort::projectOf(document);
    for (const auto& pane : m_panes)
        pane->setProjectDocument(project);
}

QString PLMProjectSettingsSheetController::windowTitleForDocumentDisplayName(const QString&)
{
    PLMProjectPort* project = mainDocument();
    // completeBaseName drops only the last suffix, so a project file called "My.Novel.ext" appears
    // as "My.Novel". Without a project the name part of the title stays empty.
    const QString name
        = project ? QFileInfo(PLMProjectPathPort::of(project)->projectPath()).completeBaseName() : QString();
    // The two texts are put in with one arg call. With two chained calls, a project name
    // containing "%1" or "%2" could be taken for a placeholder.
    return QStringLiteral("%1 - %2").arg(platform::localized("Project Settings"), name);
}

PLMProjectSettingsPane* PLMProjectSettingsSheetController::pane(qint64 index) const
{
    // The bounds check lets callers pass an unchecked number; an index outside 0 to 8 gives null.
    // The typed getters below build on this.
    return index >= 0 && index < PaneCount ? m_panes[size_t(index)].get() : nullptr;
}

// The cast gives null when the factory supplied a pane of another class, so callers test the
// result before using it. The other typed getters work the same way.
PLMSectionTypesViewController* PLMProjectSettingsSheetController::sectionTypesPane() const
{
    return dynamic_cast<PLMSectionTypesViewController*>(pane(TypesPane));
}

PLMLabelAndStatusPane* PLMProjectSettingsSheetController::labelPane() const
{
    return dynamic_cast<PLMLabelAndStatusPane*>(pane(LabelsPane));
}

PLMLabelAndStatusPane* PLMProjectSettingsSheetController::statusPane() const
{
    return dynamic_cast<PLMLabelAndStatusPane*>(pane(StatusPane));
}

PLMCustomMetaDataPane* PLMProjectSettingsSheetController::metaDataPane() const
{
    return dynamic_cast<PLMCustomMetaDataPane*>(pane(MetaDataPane));
}

PLMSpecialFoldersPane* PLMProjectSettingsSheetController::specialFoldersPane() const
{
    return dynamic_cast<PLMSpecialFoldersPane*>(pane(SpecialFoldersPane));
}

PLMBackgroundImagesPane* PLMProjectSettingsSheetController::backgroundImagesPane() const
{
    return dynamic_cast<PLMBackgroundImagesPane*>(pane(BackdropPane));
}

PLMBackupPane* PLMProjectSettingsSheetController::backupPane() const
{
    return dynamic_cast<PLMBackupPane*>(pane(BackupPane));
}

QListWidget* PLMProjectSettingsSheetController::paneList() const
{
    return m_paneList;
}

platform::TabView* PLMProjectSettingsSheetController::tabView() const
{
    return m_tabView;
}

QPushButton* PLMProjectSettingsSheetController::okButton() const
{
    return m_okButton;
}

QPushButton* PLMProjectSettingsSheetController::cancelButton() const
{
    return m_cancelButton;
}

platform::Popover* PLMProjectSettingsSheetController::currentPopover() const
{
    return m_currentPopover;
}

// --- The window ----------------------------------------------------------------------------------------------------

std::unique_ptr<QWidget> PLMProjectSettingsSheetController::makeWindow()
{
    using namespace plmprojectsettingssheetcontroller;
    auto dialog = std::make_unique<SheetWindow>();
    dialog->setObjectName(QStringLiteral("ProjectSettings"));
    // Escape goes to cancelOperation and not straight to cancelAndClose, because an open popover
    // has to be closed first.
    dialog->cancelHandler = [this] { cancelOperation(); };
    // Only watches the dialog: ownership leaves with the returned pointer, and the QPointer turns
    // null when the dialog is deleted.
    m_dialog = dialog.get();
    auto* layout = new QVBoxLayout(dialog.get());
    auto* splitter = new QSplitter(Qt::Horizontal, dialog.get());
    splitter->setChildrenCollapsible(false);
    m_paneList = new QListWidget(splitter);
    m_paneList->setObjectName(QStringLiteral("paneList"));
    m_paneList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_paneList->setFixedWidth(190);
    m_paneList->setIconSize(QSize(20, 20));
    QObject::connect(m_paneList, &QListWidget::currentRowChanged, m_paneList, [this] { paneListSelectionDidChange(); });
    m_tabView = new platform::TabView(splitter);
    m_tabView->setObjectName(QStringLiteral("tabView"));
    m_tabView->setMinimumSize(560, 420);
    layout->addWidget(splitter, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancelButton = new QPushButton(platform::localized("Cancel"), dialog.get());
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Push buttons in a QDialog are auto-default unless told otherwise. Without this, a focused
    // Cancel button would take the Return key from OK.
    m_cancelButton->setAutoDefault(false);
    QObject::connect(m_cancelButton, &QPushButton::clicked, m_cancelButton, [this] { cancelAndClose(); });
    m_okButton = new QPushButton(platform::localized("OK"), dialog.get());
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    QObject::connect(m_okButton, &QPushButton::clicked, m_okButton, [this] { saveAndClose(); });
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    layout->addLayout(buttons);
    return dialog;
}

void PLMProjectSettingsSheetController::windowDidLoad()
{
    // The sheet never keeps the program from quitting.
    window()->setAttribute(Qt::WA_QuitOnClose, false);
    // Tabs are added in index order under the identifiers that selectedPaneIndex later looks up.
    // The selection handler is set after this loop, so adding the tabs does not reach
    // tabDidChange.
    for (qint64 index = 0; index < PaneCount; ++index)
        m_tabView->addTabViewItem(tabIdentifierForIndex(index), m_panes[size_t(index)]->paneView());
    m_tabView->setDidSelectHandler([this](const QString& identifier) { tabDidChange(identifier); });
    m_paneList->setFont(contentListFont());
    reloadPaneList();
    m_tabView->selectTabViewItemWithIdentifier(tabIdentifierForIndex(TypesPane));
    m_paneList->setCurrentRow(int(TypesPane));
}

QFont PLMProjectSettingsSheetController::contentListFont() const
{
    QFont font = QApplication::font();
    // The room left for a name: with the list's fixed width of 190 this is 190 - 34 = 156 pixels.
    // The fallback repeats the width given in makeWindow, for a call made before the list exists.
    const int width = (m_paneList ? m_paneList->width() : 190) - 20 - 2 - 12;
    // Goes down in half points and stops at the first size at which every name fits. From 11 it
    // tries 11, 10.5 and 10; if none fits, the font keeps 10. A font that starts below 10 points
    // skips the loop and keeps its size.
    for (double size = font.pointSizeF(); size >= 10; size -= 0.5) {
        font.setPointSizeF(size);
        const QFontMetrics metrics(font);
        bool fits = true;
        for (const auto& entry : plmprojectsettingssheetcontroller::paneListEntries)
            fits = fits && metrics.horizontalAdvance(platform::localized(entry.name)) <= width;
        if (fits)
            break;
    }
    return font;
}

void PLMProjectSettingsSheetController::reloadPaneList()
{
    if (!m_paneList)
        return;
    // Clearing the list and setting its row emit currentRowChanged. The flag makes
    // paneListSelectionDidChange ignore these signals, which would otherwise switch tabs during
    // the rebuild.
    m_reloadingPaneList = true;
    // Read from the tab view, since clearing the list loses its current row.
    const int selected = int(selectedPaneIndex());
    m_paneList->clear();
    for (int row = 0; row < paneListRowCount(); ++row) {
        const auto& entry = plmprojectsettingssheetcontroller::paneListEntries[row];
        auto* item = new QListWidgetItem(
            QIcon::fromTheme(QString::fromLatin1(entry.icon)), platform::localized(entry.name), m_paneList);
        item->setSizeHint(QSize(0, 28));
    }
    // With automatic backups off the list has eight rows, so index 8 has no row to select and the
    // list is left without a selection.
    if (selected >= 0 && selected < m_paneList->count())
        m_paneList->setCurrentRow(selected);
    m_reloadingPaneList = false;
}

int PLMProjectSettingsSheetController::paneListRowCount() const
{
    return plmprojectsettingssheetcontroller::automaticBackupsEnabled() ? int(PaneCount) : int(PaneCount) - 1;
}

void PLMProjectSettingsSheetController::beginSheetOnWindow(QWidget* parentWindow)
{
    QWidget* shown = window();
    platform::WindowController::reopen();
    // A window of its own above the project window, blocking input to it.
    shown->setWindowModality(parentWindow ? Qt::WindowModal : Qt::ApplicationModal);
    if (parentWindow) {
        // winId forces the native windows to be created. Without that, windowHandle could still be
        // null here and the sheet could not be tied to its parent.
        shown->winId();
        parentWindow->winId();
        if (QWindow* handle = shown->windowHandle())
            handle->setTransientParent(parentWindow->window()->windowHandle());
    }
    // The controller is reused for later openings, so what the last one left behind about popovers
    // is reset before the window is shown.
    m_cancelButtonHasEscape = true;
    m_currentPopover = nullptr;
    shown->show();
    shown->raise();
    shown->activateWindow();
    focusDefaultFirstResponder();
    // The sheet may open with the section types tab already selected, in which case no tab change
    // brings the binder highlight back after endSheet cleared it.
    if (selectedPaneIndex() == TypesPane) {
        if (PLMSectionTypesViewController* types = sectionTypesPane())
            types->displayCurrentLevelInBinderIfNecessary();
    }
}

// --- Panes -----------------------------------------------------------------------------------------------------------

void PLMProjectSettingsSheetController::synchronizeWithMainDocument()
{
    // Called for its effect: it makes sure the window is built before the panes are filled and one
    // of them gets the focus.
    window();
    // The same order as saveOrder, not the index order: labels, statuses and custom metadata come
    // before the section types.
    for (qint64 index : {LabelsPane, StatusPane, MetaDataPane, TypesPane, FormattingPane, AutoCompletePane,
             SpecialFoldersPane, BackdropPane, BackupPane})
        m_panes[size_t(index)]->synchronizeWithMainDocument();
    focusDefaultFirstResponder();
}

qint64 PLMProjectSettingsSheetController::selectedPaneIndex() const
{
    if (!m_tabView)
        return TypesPane;
    // The tab view holds the selection, and the index is the identifier's place in the array. An
    // unknown or empty identifier counts as the section types, so the result is a valid index into
    // m_panes.
    const QString identifier = m_tabView->selectedIdentifier();
    const auto& identifiers = tabIdentifiers();
    const auto it = std::find(identifiers.cbegin(), identifiers.cend(), identifier);
    return it == identifiers.cend() ? TypesPane : qint64(it - identifiers.cbegin());
}

QString PLMProjectSettingsSheetController::selectedTabIdentifier() const
{
    return m_tabView ? m_tabView->selectedIdentifier() : QString();
}

void PLMProjectSettingsSheetController::showTab(qint64 index)
{
    if (index < 0)
        return;
    if (index >= PaneCount)
        index = TypesPane;
    window();
    // The pane is told before its tab is selected, so it can prepare while it is still out of
    // sight.
    m_panes[size_t(index)]->paneWillShow();
    m_tabView->selectTabViewItemWithIdentifier(tabIdentifierForIndex(index));
    // The backup tab can be shown while its row is missing, so the row is checked against the
    // list's real length. The flag keeps the row change from selecting the tab a second time.
    if (m_paneList && index < m_paneList->count() && m_paneList->currentRow() != int(index)) {
        m_reloadingPaneList = true;
        m_paneList->setCurrentRow(int(index));
        m_reloadingPaneList = false;
    }
    focusDefaultFirstResponder();
}

void PLMProjectSettingsSheetController::showCustomMetaDataEditorForKey(const QString& identifier)
{
    // The pane is shown first, and the field is then selected in it. Under a factory's own pane
    // the tab still changes, but no field is selected.
    showTab(MetaDataPane);
    if (PLMCustomMetaDataPane* fields = metaDataPane())
        fields->showFieldWithIdentifier(identifier);
}

void PLMProjectSettingsSheetController::paneListSelectionDidChange()
{
    // An empty list reports row -1, which stands for no pane and must not change the tab.
    if (m_reloadingPaneList || !m_paneList || m_paneList->currentRow() < 0)
        return;
    const qint64 row = m_paneList->currentRow();
    m_tabView->selectTabViewItemWithIdentifier(tabIdentifierForIndex(row > BackdropPane ? BackupPane : row));
}

// The binder highlight belongs to the section types tab: coming to it brings the highlight back if
// needed, and going to another tab takes it away.
void PLMProjectSettingsSheetController::tabDidChange(const QString& identifier)
{
    PLMSectionTypesViewController* types = sectionTypesPane();
    if (!types)
        return;
    if (identifier == tabIdentifierForIndex(TypesPane))
        types->displayCurrentLevelInBinderIfNecessary();
    else
        types->clearLevelsInBinderIfNecessary();
}

void PLMProjectSettingsSheetController::focusDefaultFirstResponder()
{
    if (!isWindowLoaded())
        return;
    // selectedPaneIndex answers with a number from 0 to 8, so the slot exists. A pane that names
    // no widget leaves the focus to the pane list.
    QWidget* responder = m_panes[size_t(selectedPaneIndex())]->defaultFirstResponder();
    if (!responder)
        responder = m_paneList;
    if (responder)
        responder->setFocus();
}

void PLMProjectSettingsSheetController::automaticBackupPreferenceDidChange()
{
    if (!isWindowLoaded())
        return;
    // Leaves the backup tab before its row goes. reloadPaneList then reads the section types as
    // selected and can mark row 0.
    if (selectedPaneIndex() == BackupPane && !plmprojectsettingssheetcontroller::automaticBackupsEnabled())
        showTab(TypesPane);
    reloadPaneList();
}

// --- OK and Cancel ---------------------------------------------------------------------------------------------------

void PLMProjectSettingsSheetController::saveAndClose()
{
    // A field being edited ends its editing, which commits it.
    if (isWindowLoaded()) {
        if (QWidget* focused = window()->focusWidget())
            focused->clearFocus();
    }
    // All panes are asked before one of them writes. If the last one, Backup, refuses, the labels
    // have not been written either, and the sheet stays open with its edits.
    for (qint64 index : plmprojectsettingssheetcontroller::saveOrder) {
        if (!m_panes[size_t(index)]->prepareToSave())
            return;
    }
    for (qint64 index : plmprojectsettingssheetcontroller::saveOrder)
        m_panes[size_t(index)]->saveToMainDocument();
    if (PLMProjectPort* project = mainDocument())
        PLMProjectChangesPort::of(project)->setHasChanges(true);
    endSheet();
}

void PLMProjectSettingsSheetController::cancelAndClose()
{
    // The sheet outlives this closing, so edits left in the panes would still be there at the next
    // opening unless they are dropped.
    for (const auto& pane : m_panes)
        pane->discardEdits();
    endSheet();
}

void PLMProjectSettingsSheetController::endSheet()
{
    if (PLMSectionTypesViewController* types = sectionTypesPane())
        types->clearLevelsInBinderIfNecessary();
    // Closed before the window, since a popover belongs to the window it hangs on.
    if (m_currentPopover)
        m_currentPopover->close();
    // Hidden first, so that the window's own closing does not cancel again.
    m_ending = true;
    if (m_dialog)
        m_dialog->hide();
    close();
    // Left true, this would make cancelOperation ignore Escape at the next opening of the same
    // sheet.
    m_ending = false;
}

void PLMProjectSettingsSheetController::windowWillClose()
{
    // Closing by any route ends the binder's level highlighting.
    if (PLMSectionTypesViewController* types = sectionTypesPane())
        types->clearLevelsInBinderIfNecessary();
    platform::WindowController::windowWillClose();
}

void PLMProjectSettingsSheetController::cancelOperation()
{
    // Closing the window can lead back here through the dialog's reject. While endSheet runs there
    // is nothing left to cancel.
    if (m_ending)
        return;
    if (m_currentPopover && m_currentPopover->isShown()) {
        m_currentPopover->close();
        return;
    }
    cancelAndClose();
}

// The answer tells the table whether the key was used up. On false the caller still has to handle
// Escape, and this method has changed nothing.
bool PLMProjectSettingsSheetController::tableView_handleCancelOperation()
{
    if (!m_currentPopover || !m_currentPopover->isShown())
        return false;
    m_currentPopover->close();
    return true;
}

void PLMProjectSettingsSheetController::popoverDidShow(platform::Popover* popover)
{
    // The notification is observed for popovers in general, so one that belongs to another window
    // is ignored and does not take Escape from this sheet.
    if (!popover || !isWindowLoaded() || popover->parentWindow() != window())
        return;
    // Escape now closes the popover, not the sheet.
    m_cancelButtonHasEscape = false;
    m_currentPopover = popover;
}

void PLMProjectSettingsSheetController::popoverDidClose(platform::Popover*)
{
    // The QPointer may already be null if the popover was destroyed, so the flag is tested as
    // well. Otherwise Escape would stay marked as belonging to a popover that is gone.
    if (m_currentPopover || !m_cancelButtonHasEscape) {
        m_cancelButtonHasEscape = true;
        m_currentPopover = nullptr;
    }
}
