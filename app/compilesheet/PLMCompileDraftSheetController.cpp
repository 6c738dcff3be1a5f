// The compile window's state, its views and its opening, saving and closing.
#include "PLMCompileDraftSheetController.h"

#include "PLMCompileFormatsListView.h"
#include "app/commands/PLMCompileCommandIds.h"

#include "framework/controls/JXAccessibleLabels.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMScriptTitlePageFields.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/controls/PLMCommandSending.h"
#include "app/compilesheet/PLMCompileBackgroundView.h"
#include "app/compilesheet/PLMCompileContentsPane.h"
#include "app/compilesheet/PLMCompileCoverPane.h"
#include "app/compilesheet/PLMCompileEBookContentsPane.h"
#include "app/compilesheet/PLMCompileHelpPopovers.h"
#include "app/compilesheet/PLMCompileMetaDataPane.h"
#include "app/compilesheet/PLMCompileOptionsPane.h"
#include "app/compilesheet/PLMCompilePageLayoutPreview.h"
#include "app/compilesheet/PLMCompileReplacementsPane.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "app/compilesheet/PLMCompileSectionLayoutsPane.h"
#include "app/compileviews/PLMCompileSheetFieldCompletion.h"
#include "app/controls/PLMCompileSheetEditors.h"
#include "app/controls/PLMOptionsController.h"
#include "app/document/PLMPageLayoutSettings.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "framework/controls/JXBackgroundColorSplitView.h"
#include "framework/controls/JXFlagsNotifier.h"
#include "framework/controls/JXFocusRing.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/ControlText.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/WindowPlacement.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include "app/metadata/PLMSectionTypesModel.h"
#include "platform/appkit/Document.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace compilesheetcontroller {

QSize sizeFromDefaults(const QString& key)
{
    const QString text = platform::UserDefaults::standard().stringForKey(key);
    if (text.isEmpty())
        return {};
    return platform::sizeFromString(text).toSize();
}

// The tab buttons' names, tags and theme icons.
struct TabButton {
    const char* page;
    const char* title;
    const char* icon;
};
const TabButton tabButtons[] = {{"CONTENTS", "Contents", "view-list-details"}, {"METADATA", "Metadata", "tag"},
    {"OPTIONS", "Options", "preferences-system"}, {"REPLACEMENTS", "Replacements", "edit-find-replace"},
    {"COVER", "Cover", "image-x-generic"}, {"TOC", "Table of Contents", "view-list-tree"}};

} // namespace compilesheetcontroller

bool PLMCompileDraftSheetController::canImportLegacyFormats()
{
    return bool(legacyFormatChooserFactory());
}

void PLMCompileDraftSheetController::importLegacyFormat()
{
    if (!m_legacyFormatChooser) {
        if (!canImportLegacyFormats())
            return;
        m_legacyFormatChooser = legacyFormatChooserFactory()();
        if (!m_legacyFormatChooser)
            return;
        m_legacyFormatChooser->setCompileDraftSheetController(this);
    }
    m_legacyFormatChooser->importLegacyFormat();
}

PLMCompileDraftSheetController::PLMCompileDraftSheetController()
    : m_windowUndoManager(std::make_unique<platform::UndoManager>())
    , m_dataManager(std::make_unique<PLMProjectCompileSettingsDataManager>())
    , m_projectCompileOptions(PLMOptionsRecord::make())
    , m_currentFormatIdentifier(PLMCompileDefaultFormatIdentifier)
    , m_projectOptionsController(std::make_unique<PLMOptionsController>(m_windowUndoManager.get()))
    , m_formatSettingsController(std::make_unique<PLMOptionsController>(m_windowUndoManager.get()))
    , m_contentsPane(std::make_unique<PLMCompileContentsPane>(*this,
          PLMCompileContentsPane::Hooks {
              [this] { m_sectionLayoutsPane->contentsSelectionDidChange(); },
              [this](const PLMBinderDocumentPointer& item) {
                  return m_sectionLayoutsPane->drawsAttentionHighlightForBinderDocument(item);
              },
              [this] { return modifierFlags(); },
          }))
    , m_replacementsPane(std::make_unique<PLMCompileReplacementsPane>())
    , m_optionsPane(std::make_unique<PLMCompileOptionsPane>())
    , m_sectionLayoutsPane(std::make_unique<PLMCompileSectionLayoutsPane>(*this))
    , m_pageLayoutPreview(std::make_unique<PLMCompilePageLayoutPreview>(*this))
{
    modifierFlags = [] { return platform::Application::currentModifierFlags(); };
    registerFormatCommands();
    using compilesheetcontroller::sizeFromDefaults;
    m_lastExpandedWindowSize = sizeFromDefaults(EditorSizeDefaultsKey);
    m_lastBasicWindowSize = sizeFromDefaults(BasicSizeDefaultsKey);
    m_lastLayoutsChooserSize = sizeFromDefaults(ChooserSizeDefaultsKey);
    m_observers.push_back(platform::observe(
        PLMFlagsDidChangeNotification, nullptr, [this](const platform::Notification&) { updateOptionKeyTitles(); }));
    m_observers.push_back(platform::observe(PLMCompileDraftAvailableFormatsChangedSinceLastReadFromDiskNotification,
        nullptr, [this](const platform::Notification&) { availableCompileFormatsDidChange(); }));
    m_observers.push_back(platform::observe(PLMCompileDraftFormatsDidChangeNotification, nullptr,
        [this](const platform::Notification&) { compileFormatsNeedReload(); }));
}

PLMCompileDraftSheetController::~PLMCompileDraftSheetController()
{
    m_observers.clear();
    QObject::disconnect(m_focusConnection);
    if (m_formatEditor)
        m_formatEditor->setCompileDraftSheetController(nullptr);
    if (m_layoutsChooser)
        m_layoutsChooser->setCompileDraftSheetController(nullptr);
    if (m_legacyFormatChooser)
        m_legacyFormatChooser->setCompileDraftSheetController(nullptr);
    // The basic view belongs to no window while another mode shows.
    if (m_basicCompileView && !m_basicCompileView->parent())
        delete m_basicCompileView.data();
}

PLMProjectPort* PLMCompileDraftSheetController::mainDocument() const
{
    return PLMProjectDocumentPort::projectOf(document());
}

PLMCompileDraftHelper* PLMCompileDraftSheetController::compileDraftHelper() const
{
    PLMProjectPort* project = mainDocument();
    return project ? &PLMProjectObjectsPort::of(project)->compileDraftHelper() : nullptr;
}

QVariantList PLMCompileDraftSheetController::projectSectionTypes() const
{
    PLMProjectPort* project = mainDocument();
    return project ? PLMProjectMetadataModelsPort::of(project)->sectionTypesModel().sectionTypes() : QVariantList();
}

QString PLMCompileDraftSheetController::projectPath() const
{
    PLMProjectPort* project = mainDocument();
    return project ? PLMProjectDocumentPort::of(project)->platformDocument().fileURL().toLocalFile() : QString();
}

void PLMCompileDraftSheetController::setDocument(platform::Document* document)
{
    platform::WindowController::setDocument(document);
    if (PLMCompileDraftHelper* engine = compileDraftHelper()) {
        m_dataManager->setCompileDraftHelper(engine);
        return;
    }
    // Without a project the window's controllers let go of what they showed.
    m_projectOptionsController->setContent(nullptr);
    m_formatSettingsController->setContent(nullptr);
    if (m_formatsTableView)
        m_formatsTableView->clear();
}

QString PLMCompileDraftSheetController::windowTitleForDocumentDisplayName(const QString&)
{
    PLMProjectPort* project = mainDocument();
    const QString name
        = project ? QFileInfo(PLMProjectPathPort::of(project)->projectPath()).completeBaseName() : QString();
    return QStringLiteral("%1 - %2").arg(platform::localized("Compile"), name);
}

platform::UndoManager* PLMCompileDraftSheetController::undoManager() const
{
    return m_windowUndoManager.get();
}

void PLMCompileDraftSheetController::setProjectCompileOptions(const QVariantMap& options)
{
    // A new record: the window's copy, apart from the data manager's.
    QVariantMap shown = options;
    // The title-page rows of a project whose Title Page item holds the fields are that item's: shown from it,
    // and an edit of them goes into it, so that the item and the rows stay one.
    PLMProjectPort* project = mainDocument();
    const PLMBinderDocumentPointer fieldsItem = PLMScriptTitlePageFields::fieldsItem(project, options);
    if (fieldsItem) {
        if (const std::optional<QVariantList> fields = PLMScriptTitlePageFields::fieldsOfItem(project, fieldsItem))
            shown.insert(PLMCompileProjectFountainTitlePageMetaData, *fields);
    }
    m_projectCompileOptions = PLMOptionsRecord::make(shown);
    if (fieldsItem) {
        PLMOptionsRecord* record = m_projectCompileOptions.get();
        const std::weak_ptr<PLMBinderDocument> weakItem = fieldsItem;
        QObject::connect(record, &PLMOptionsRecord::valueChanged, record, [this, record, weakItem](const QString& key) {
            if (key != PLMCompileProjectFountainTitlePageMetaData)
                return;
            if (const PLMBinderDocumentPointer item = weakItem.lock())
                PLMScriptTitlePageFields::setFieldsOfItem(
                    mainDocument(), item, record->value(PLMCompileProjectFountainTitlePageMetaData).toList());
        });
    }
    m_projectOptionsController->setContent(m_projectCompileOptions);
}

void PLMCompileDraftSheetController::setFormatSettings(const QVariantMap& settings)
{
    m_formatSettings.clear();
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        m_formatSettings.insert(it.key(), PLMOptionsRecord::make(it.value().toMap()));
}

void PLMCompileDraftSheetController::storeCompileChoices(const CompileChoices& choices)
{
    m_formatCompileOptions = choices.formatCompileOptions;
    m_selectedCompileFileType = choices.compileFileType;
    m_formatSettings = choices.formatSettings;
}

QVariantMap PLMCompileDraftSheetController::formatSettingsValues() const
{
    QVariantMap values;
    for (auto it = m_formatSettings.cbegin(); it != m_formatSettings.cend(); ++it)
        values.insert(it.key(), it.value()->values());
    return values;
}

QPushButton* PLMCompileDraftSheetController::chooseLayoutsButton() const
{
    return m_chooseLayoutsButton;
}

QComboBox* PLMCompileDraftSheetController::fileTypePopUp() const
{
    return m_fileTypePopUp;
}

QListWidget* PLMCompileDraftSheetController::formatsTableView() const
{
    return m_formatsTableView;
}

QWidget* PLMCompileDraftSheetController::basicCompileView() const
{
    return m_basicCompileView;
}

// --- The window ------------------------------------------------------------------------------------------------

std::unique_ptr<QWidget> PLMCompileDraftSheetController::makeWindow()
{
    auto dialog = std::make_unique<QDialog>();
    dialog->setObjectName(QStringLiteral("CompileDraft"));
    // The Option key changes the titles of some buttons.
    new JXFlagsNotifier(dialog.get());
    m_dialog = dialog.get();
    buildViews(*dialog);
    // The control with the keyboard shows it, whatever the desktop's style draws.
    JXFocusRing::install(*dialog);
    // Escape and the window's close button cancel; the window closed by the program (after a compile, with its
    // project) does not: that would mark the project changed, after its last save when the project closes.
    QObject::connect(dialog.get(), &QDialog::rejected, dialog.get(), [this] {
        if (!m_closingWindow)
            resetAndClose(true);
    });
    // Return compiles wherever the keyboard is in the overview: a push button that takes the focus would make
    // itself the default (and take Return) unless it gives that up as it gets the focus.
    m_focusConnection = QObject::connect(qApp, &QApplication::focusChanged, dialog.get(),
        [this](QWidget*, QWidget* now) { keepReturnForCompileButton(qobject_cast<QPushButton*>(now)); });
    return dialog;
}

void PLMCompileDraftSheetController::buildViews(QDialog& window)
{
    using namespace compilesheetcontroller;
    auto* windowLayout = new QVBoxLayout(&window);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    // The window's least size is set for each mode (what its controls need, but no more than the screen
    // shows); the layout does not impose its own.
    windowLayout->setSizeConstraint(QLayout::SetNoConstraint);
    // Owned by the window, like its views.
    new PLMCompileSheetFieldCompletion(&window);
    // A screen too small for the mode's controls (a laptop's at a scale of 2) scrolls them rather than cutting
    // off the window's right column.
    auto* scroller = new QScrollArea(&window);
    scroller->setObjectName(QStringLiteral("contentScrollView"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setFocusPolicy(Qt::NoFocus);
    m_contentView = new QWidget;
    m_contentView->setObjectName(QStringLiteral("contentView"));
    auto* contentLayout = new QVBoxLayout(m_contentView);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    scroller->setWidget(m_contentView);
    windowLayout->addWidget(scroller);

    auto* basic = new QWidget;
    basic->setObjectName(QStringLiteral("basicCompileView"));
    m_basicCompileView = basic;
    auto* basicLayout = new QVBoxLayout(basic);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(platform::localized("Compile for:"), basic));
    m_fileTypePopUp = new QComboBox(basic);
    m_fileTypePopUp->setObjectName(QStringLiteral("fileTypePopUp"));
    fillFileTypePopUp();
    QObject::connect(m_fileTypePopUp, &QComboBox::activated, m_fileTypePopUp, [this] { changeFileType(); });
    typeRow->addWidget(m_fileTypePopUp);
    typeRow->addStretch();
    basicLayout->addLayout(typeRow);

    auto* splitter = new JXBackgroundColorSplitView(basic);
    splitter->setObjectName(QStringLiteral("formatsSplitView"));
    splitter->setVertical(true);
    splitter->setChildrenCollapsible(false);
    // The format list with its add and manage buttons.
    auto* formatsHolder = new QWidget(splitter);
    formatsHolder->setMinimumSize(200, 100);
    auto* formatsLayout = new QVBoxLayout(formatsHolder);
    formatsLayout->setContentsMargins(0, 0, 0, 0);
    m_formatsTableView = new PLMCompileFormatsListView(formatsHolder);
    m_formatsTableView->setObjectName(QStringLiteral("formatsTableView"));
    m_formatsRowLooks = formatsRowLooks();
    m_formatsTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_formatsTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_formatsTableView, &QListWidget::itemSelectionChanged, m_formatsTableView, [this] {
        if (!m_isUpdatingFormatsList)
            loadSelectedFormatFromList();
    });
    QObject::connect(
        m_formatsTableView, &QListWidget::itemDoubleClicked, m_formatsTableView, [this] { doubleClickEditFormat(); });
    formatsLayout->addWidget(m_formatsTableView);
    auto* footer = new QHBoxLayout;
    m_addFormatButton = new QToolButton(formatsHolder);
    m_addFormatButton->setObjectName(QStringLiteral("addFormatButton"));
    m_addFormatButton->setText(QStringLiteral("+"));
    m_addFormatButton->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    m_addFormatButton->setPopupMode(QToolButton::InstantPopup);
    auto* addMenu = new QMenu(m_addFormatButton);
    // Each item sends the sheet's command of its name.
    const auto addCommand
        = [this](QMenu* menu, const QString& title, const platform::CommandId& command, const QIcon& icon = {}) {
              QAction* action = menu->addAction(icon, title);
              plmcommandsending::sendOnTrigger(action, command, this);
              return action;
          };
    addCommand(addMenu, platform::localized("New Format"), plmcommand::createNewFormat);
    QAction* duplicateAction = addCommand(addMenu,
        platform::controlText(platform::localized("Duplicate & Edit Format...")), plmcommand::duplicateAndEditFormat);
    QObject::connect(addMenu, &QMenu::aboutToShow, addMenu, [this, duplicateAction] {
        duplicateAction->setEnabled(validateUserInterfaceItem(plmcommand::duplicateAndEditFormat));
    });
    addMenu->addSeparator();
    addCommand(addMenu, platform::localized("Import Formats..."), plmcommand::importFormats);
    QAction* importLegacyAction
        = addCommand(addMenu, platform::localized("Import Plumener 2 Presets..."), plmcommand::importLegacyFormat);
    importLegacyAction->setObjectName(QStringLiteral("importLegacyFormatAction"));
    importLegacyAction->setVisible(canImportLegacyFormats());
    m_addFormatButton->setMenu(addMenu);
    m_manageFormatsButton = new QToolButton(formatsHolder);
    m_manageFormatsButton->setObjectName(QStringLiteral("manageFormatsButton"));
    m_manageFormatsButton->setText(platform::localized("Manage"));
    m_manageFormatsButton->setIcon(QIcon::fromTheme(QStringLiteral("preferences-other")));
    m_manageFormatsButton->setPopupMode(QToolButton::InstantPopup);
    auto* manageMenu = new QMenu(m_manageFormatsButton);
    QAction* editAction = addCommand(manageMenu, platform::localized("Edit Format..."), plmcommand::editFormat);
    QAction* deleteAction = addCommand(manageMenu, platform::localized("Delete Format"), plmcommand::deleteFormat);
    addCommand(manageMenu, platform::localized("Export Format..."), plmcommand::exportFormat);
    QAction* fixSeparator = manageMenu->addSeparator();
    QAction* fixAction = addCommand(manageMenu, platform::localized("Fix Duplicate IDs..."),
        plmcommand::fixDuplicateFormatIDs, QIcon::fromTheme(QStringLiteral("dialog-warning")));
    // Edit and delete apply to project and My Formats formats; the repair shows only while it is needed.
    QObject::connect(
        manageMenu, &QMenu::aboutToShow, manageMenu, [this, editAction, deleteAction, fixSeparator, fixAction] {
            editAction->setEnabled(validateUserInterfaceItem(plmcommand::editFormat));
            deleteAction->setEnabled(validateUserInterfaceItem(plmcommand::deleteFormat));
            const bool duplicates = compileDraftHelper() && !compileDraftHelper()->errorDuplicateIDFormats().isEmpty();
            fixSeparator->setVisible(duplicates);
            fixAction->setVisible(duplicates);
        });
    m_manageFormatsButton->setMenu(manageMenu);
    QObject::connect(m_formatsTableView, &QWidget::customContextMenuRequested, m_formatsTableView,
        [this, manageMenu](const QPoint& point) { manageMenu->popup(m_formatsTableView->mapToGlobal(point)); });
    footer->addWidget(m_addFormatButton);
    footer->addWidget(m_manageFormatsButton);
    footer->addStretch();
    formatsLayout->addLayout(footer);

    // Section layouts: the font override bar, the boxes, and under them the assigning and page preview buttons.
    auto* layoutsHolder = new PLMCompileBackgroundView(splitter);
    layoutsHolder->setObjectName(QStringLiteral("layoutsHolder"));
    layoutsHolder->setMinimumSize(300, 100);
    auto* layoutsLayout = new QVBoxLayout(layoutsHolder);
    layoutsLayout->addWidget(new QLabel(platform::localized("Section Layouts"), layoutsHolder));
    m_sectionLayoutsPane->buildViews(*layoutsHolder, *layoutsLayout);
    resetSectionLayoutsSelection
        = [this](bool acceptsSelection) { m_sectionLayoutsPane->optionsTabDidChange(acceptsSelection); };
    auto* layoutsBar = new QWidget(layoutsHolder);
    auto* layoutsBarLayout = new QHBoxLayout(layoutsBar);
    layoutsBarLayout->setContentsMargins(0, 0, 0, 0);
    m_chooseLayoutsButton = new QPushButton(platform::localized("Assign Section Layouts..."), layoutsBar);
    m_chooseLayoutsButton->setObjectName(QStringLiteral("chooseLayoutsButton"));
    QObject::connect(
        m_chooseLayoutsButton, &QPushButton::clicked, m_chooseLayoutsButton, [this] { showLayoutsChooser(); });
    layoutsBarLayout->addWidget(m_chooseLayoutsButton, 1);
    layoutsBarLayout->addWidget(m_pageLayoutPreview->makeButton(layoutsBar));
    layoutsLayout->addWidget(layoutsBar);

    // The option tabs: a row of buttons over the tab pages.
    auto* optionsHolder = new QWidget(splitter);
    optionsHolder->setObjectName(QStringLiteral("optionsHolder"));
    optionsHolder->setMinimumSize(350, 100);
    auto* optionsLayout = new QVBoxLayout(optionsHolder);
    m_optionTabButtonsHolder = new QWidget(optionsHolder);
    auto* buttonsLayout = new QHBoxLayout(m_optionTabButtonsHolder);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->setSpacing(4);
    m_optionsTabView = new QStackedWidget(optionsHolder);
    m_optionsTabView->setObjectName(QStringLiteral("optionsTabView"));
    qint64 tag = 0;
    for (const TabButton& entry : tabButtons) {
        auto* button = new QToolButton(m_optionTabButtonsHolder);
        button->setObjectName(QString::fromLatin1(entry.page));
        button->setProperty("tag", tag);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setFixedSize(28, 28);
        button->setToolTip(platform::localized(entry.title));
        const QIcon icon = QIcon::fromTheme(QString::fromLatin1(entry.icon));
        if (icon.isNull())
            button->setText(platform::localized(entry.title).left(1));
        else
            button->setIcon(icon);
        QObject::connect(button, &QToolButton::clicked, button, [this, tag] { setSelectedOptionsTab(tag); });
        buttonsLayout->addWidget(button);
        m_tabButtons.emplace_back(button);
        auto* page = new QWidget(m_optionsTabView);
        page->setObjectName(QString::fromLatin1(entry.page));
        new QVBoxLayout(page);
        m_optionsTabView->addWidget(page);
        ++tag;
    }
    buttonsLayout->addStretch();
    // The metadata tab: its sections follow the output type.
    m_metaDataPane = std::make_unique<PLMCompileMetaDataPane>();
    m_metaDataPane->buildViews(*m_optionsTabView->widget(MetaDataTab), *m_projectOptionsController);
    m_titleTextField = m_metaDataPane->titleTextField();
    m_abbreviatedTitleTextField = m_metaDataPane->abbreviatedTitleTextField();
    m_eBookUUIDHolder = m_metaDataPane->eBookUUIDHolder();
    m_eBookUUIDTextField = m_metaDataPane->eBookUUIDTextField();
    setUpMetaDataPane();
    buildContentsAndReplacementsViews();
    m_optionsPane->buildViews(*m_optionsTabView->widget(OptionsTab), *m_projectOptionsController);
    for (qint64 page : {OptionsTab, CoverTab})
        static_cast<QVBoxLayout*>(m_optionsTabView->widget(page)->layout())->addStretch();
    buildCoverAndContentsViews();
    optionsLayout->addWidget(m_optionTabButtonsHolder);
    optionsLayout->addWidget(m_optionsTabView, 1);
    buildKindleGenInstallPane(*optionsHolder);
    // Cover and contents buttons come and go with the output type.
    m_optionTabButtons = {ContentsTab, MetaDataTab, OptionsTab, ReplacementsTab};
    m_tabButtons[CoverTab]->setVisible(false);
    m_tabButtons[ToCTab]->setVisible(false);
    m_tabButtons[ContentsTab]->setChecked(true);
    basicLayout->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout;
    m_progressBar = new QProgressBar(basic);
    m_progressBar->setObjectName(QStringLiteral("compileSheetProgressIndicator"));
    m_progressBar->setTextVisible(false);
    m_progressBar->hide();
    bottom->addWidget(m_progressBar, 1);
    m_convertingFormatLabel = new QLabel(platform::localized("Converting format…"), basic);
    m_convertingFormatLabel->hide();
    bottom->addWidget(m_convertingFormatLabel);
    m_unavailableTypeLabel = new QLabel(basic);
    m_unavailableTypeLabel->setObjectName(QStringLiteral("unavailableTypeLabel"));
    m_unavailableTypeLabel->setWordWrap(true);
    m_unavailableTypeLabel->hide();
    bottom->addWidget(m_unavailableTypeLabel, 1);
    bottom->addStretch();
    m_cancelButton = new QPushButton(platform::localized("Cancel"), basic);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    QObject::connect(m_cancelButton, &QPushButton::clicked, m_cancelButton,
        [this] { resetAndClose(!(modifierFlags() & platform::ModifierFlag::Option)); });
    m_compileButton = new QPushButton(platform::localized("Compile"), basic);
    m_compileButton->setObjectName(QStringLiteral("compileButton"));
    m_compileButton->setDefault(true);
    QObject::connect(m_compileButton, &QPushButton::clicked, m_compileButton,
        [this] { compileOrSave(modifierFlags() & platform::ModifierFlag::Option); });
    bottom->addWidget(m_cancelButton);
    bottom->addWidget(m_compileButton);
    basicLayout->addLayout(bottom);
}

void PLMCompileDraftSheetController::keepReturnForCompileButton(QPushButton* focused)
{
    if (!focused || focused == m_compileButton || !m_compileButton || !m_basicCompileView
        || !m_basicCompileView->isAncestorOf(focused))
        return;
    focused->setAutoDefault(false);
    if (focused->isDefault())
        m_compileButton->setDefault(true);
}

void PLMCompileDraftSheetController::windowDidLoad()
{
    using namespace compilesheetcontroller;
    // Without an editor installed (tools that only compile) the format commands have nothing to open.
    m_formatEditor = formatEditorFactory() ? formatEditorFactory()() : nullptr;
    if (m_formatEditor)
        m_formatEditor->setCompileDraftSheetController(this);
    m_layoutsChooser = layoutsChooserFactory() ? layoutsChooserFactory()() : nullptr;
    if (m_layoutsChooser)
        m_layoutsChooser->setCompileDraftSheetController(this);
    setShowsFormatEditor_animate(false, false);
    setSelectedOptionsTab(ContentsTab);
    // Each control reads by the label beside it, the format buttons and lists by what they hold.
    if (m_addFormatButton)
        m_addFormatButton->setAccessibleName(platform::localized("Add Format"));
    if (m_manageFormatsButton)
        m_manageFormatsButton->setAccessibleName(platform::localized("Manage Formats"));
    if (m_formatsTableView)
        m_formatsTableView->setAccessibleName(platform::localized("Formats"));
    if (QWidget* shown = window())
        jxNameControlsByTheirLabels(*shown);
}

void PLMCompileDraftSheetController::setSelectedOptionsTab(qint64 tab)
{
    if (tab < 0 || tab >= qint64(m_tabButtons.size()))
        tab = ContentsTab;
    m_selectedOptionsTab = tab;
    if (m_optionsTabView)
        m_optionsTabView->setCurrentIndex(int(tab));
    if (m_tabButtons.size() > size_t(tab) && m_tabButtons[size_t(tab)])
        m_tabButtons[size_t(tab)]->setChecked(true);
    if (resetSectionLayoutsSelection)
        resetSectionLayoutsSelection(tab == ContentsTab);
}

QList<qint64> PLMCompileDraftSheetController::optionTabButtons() const
{
    return m_optionTabButtons;
}

void PLMCompileDraftSheetController::updateOptionKeyTitles()
{
    if (!m_compileButton || !m_cancelButton)
        return;
    const bool option = modifierFlags() & platform::ModifierFlag::Option;
    m_compileButton->setText(platform::localized(option ? "Save" : "Compile"));
    m_cancelButton->setText(platform::localized(option ? "Reset" : "Cancel"));
}

void PLMCompileDraftSheetController::beginSheetOnWindow(QWidget* projectWindow)
{
    QWidget* shown = window();
    if (!shown)
        return;
    // Each opening shows the overview, whichever mode the window was left in.
    if (!shown->isVisible()) {
        if (m_showingFormatEditor) {
            m_showingLayoutsChooser = false;
            setShowsFormatEditor_animate(false, false);
        }
        if (m_showingLayoutsChooser)
            setShowsSectionLayoutsChooser(false);
    }
    // The dialog learns its default button only from a button inside it (the overview is made apart from the
    // window): without it, a showing dialog makes the first button that takes the focus its default.
    if (m_compileButton) {
        m_compileButton->setDefault(false);
        m_compileButton->setDefault(true);
    }
    platform::WindowController::reopen();
    // The sheet stays a window of its own (the controller owns it) that the desktop keeps above the project
    // window and that blocks input to it.
    shown->setWindowModality(projectWindow ? Qt::WindowModal : Qt::ApplicationModal);
    if (projectWindow) {
        shown->winId();
        projectWindow->winId();
        if (QWindow* handle = shown->windowHandle())
            handle->setTransientParent(projectWindow->window()->windowHandle());
    }
    updateOptionKeyTitles();
    // Over its project window before it maps, too: a window manager puts a new window where it is asked to at
    // its mapping, and may take moves made while it maps it as mere requests.
    if (projectWindow)
        platform::WindowPlacement::centreOver(shown, projectWindow);
    shown->show();
    // The mode's remembered size wins over the fitting of a window's first showing.
    if (!m_lastBasicWindowSize.isEmpty() && !m_showingFormatEditor && !m_showingLayoutsChooser)
        shown->resize(targetSizeForMode(Mode::Basic, m_lastBasicWindowSize));
    // Over its project window each time it opens, wherever that window is now.
    if (projectWindow)
        platform::WindowPlacement::centreOver(shown, projectWindow);
    // Shown, the window has its frame: all of it stays on the screen.
    if (const QRect visible = platform::WindowController::visibleContentAreaForWindow(shown); !visible.isEmpty()) {
        shown->setMinimumSize(shown->minimumSize().boundedTo(visible.size()));
        shown->setGeometry(platform::WindowController::constrainedFrame(shown->geometry(), visible));
    }
    shown->raise();
    shown->activateWindow();
}

void PLMCompileDraftSheetController::close()
{
    if (!isWindowLoaded() || !window()->isVisible()) {
        platform::WindowController::close();
        return;
    }
    rememberCurrentModeSize();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const std::pair<QString, QSize> sizes[] = {{BasicSizeDefaultsKey, m_lastBasicWindowSize},
        {EditorSizeDefaultsKey, m_lastExpandedWindowSize}, {ChooserSizeDefaultsKey, m_lastLayoutsChooserSize}};
    for (const auto& [key, size] : sizes) {
        if (!size.isEmpty())
            defaults.setString(key, platform::stringFromSize(QSizeF(size)));
    }
    if (PLMCompileDraftHelper* engine = compileDraftHelper())
        engine->cleanUp();
    const bool wasClosing = std::exchange(m_closingWindow, true);
    platform::WindowController::close();
    m_closingWindow = wasClosing;
}

void PLMCompileDraftSheetController::rememberCurrentModeSize()
{
    if (!isWindowLoaded())
        return;
    const QSize size = window()->size();
    if (m_showingFormatEditor)
        m_lastExpandedWindowSize = size;
    else if (m_showingLayoutsChooser)
        m_lastLayoutsChooserSize = size;
    else
        m_lastBasicWindowSize = size;
}

// --- Saving ------------------------------------------------------------------------------------------------------

void PLMCompileDraftSheetController::tellAboutUnreadableSettingsIfNeeded(const QString& path)
{
    m_unreadableSettingsPath = path;
    if (m_toldAboutUnreadableSettings)
        return;
    m_toldAboutUnreadableSettings = true;
    JXRunAlertPanel(platform::localized("The compile settings of this project could not be read."),
        platform::localized("The compile window shows the default settings. When the settings are next saved, the "
                            "unreadable file is kept beside them as \"compile.xml.damaged\"."),
        platform::localized("OK"), {}, {}, {});
}

bool PLMCompileDraftSheetController::writeSettingsData(const QByteArray& data, QString* failure)
{
    PLMCompileDraftHelper* engine = compileDraftHelper();
    const QString path = engine ? engine->projectCompileOptionsPath() : QString();
    if (path.isEmpty()) {
        *failure = platform::localized("The project has not been saved yet.");
        return false;
    }
    // An unreadable settings file is the author's: it goes aside before anything replaces it.
    if (!m_unreadableSettingsPath.isEmpty() && QFileInfo::exists(m_unreadableSettingsPath)) {
        const QString kept
            = JXFileManagerAdditions::uniquePathForPath(m_unreadableSettingsPath + QStringLiteral(".damaged"));
        if (!QFile::rename(m_unreadableSettingsPath, kept)) {
            *failure = platform::localized("The unreadable settings file could not be kept aside.");
            return false;
        }
    }
    m_unreadableSettingsPath.clear();
    QDir().mkpath(QFileInfo(path).absolutePath());
    platform::Error error;
    if (!platform::writeDataToFileAtomically(data, path, &error)) {
        *failure = error.localizedDescription();
        return false;
    }
    return true;
}

bool PLMCompileDraftSheetController::saveCompileSettings()
{
    if (QWidget* focused = isWindowLoaded() ? window()->focusWidget() : nullptr) {
        m_projectOptionsController->commitEditing(focused);
        m_formatSettingsController->commitEditing(focused);
    }
    m_dataManager->setProjectCompileOptions(m_projectCompileOptions->values());
    m_dataManager->setFormatSettings(formatSettingsValues());
    m_dataManager->setLastUsedFormats(m_lastUsedFormats);
    m_dataManager->setSelectedFileType(qint64(m_selectedCompileFileType));
    QString failure;
    if (!writeSettingsData(m_dataManager->xmlData(), &failure)) {
        JXRunAlertPanel(platform::localized("The compile settings could not be saved."), failure,
            platform::localized("OK"), {}, {}, {});
        return false;
    }
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.post(PLMCompileDraftSettingsWereSavedNotification, compileDraftHelper());
    if (PLMProjectPort* project = mainDocument()) {
        center.post(PLMBinderDocumentsMetaDataDidChangeNotification, project);
        center.post(PLMBinderDocumentsSectionTypesDidChangeNotification, project);
        center.post(PLMPageLayoutSettingsDidChangeNotification, project);
    }
    return true;
}

QProgressBar* PLMCompileDraftSheetController::compileSheetProgressIndicator() const
{
    return m_progressBar;
}

QLabel* PLMCompileDraftSheetController::compileSheetConvertingFormatLabel() const
{
    return m_convertingFormatLabel;
}

QProgressBar* PLMCompileDraftSheetController::compileProgressIndicator() const
{
    return progressIndicator;
}

QLabel* PLMCompileDraftSheetController::compileConvertingFormatLabel() const
{
    return convertingFormatLabel;
}

bool PLMCompileDraftSheetController::compileMayStart()
{
    const quint64 type = m_selectedCompileFileType;
    if ((type == PLMCompileOutputType::DOC || type == PLMCompileOutputType::ODT)
        && !PLMCompileRun::showConverterWarningIfNecessary(platform::localized("Export Anyway"),
            {QStringLiteral("compile-file.%1")
                    .arg(type == PLMCompileOutputType::DOC ? QStringLiteral("doc") : QStringLiteral("odt"))}))
        return false;
    // The engine takes the window's settings now; the contents tab's list says whether anything is included.
    PLMCompileRun(*this).applyCompileSettingsToCompileDraftHelper();
    for (const PLMBinderDocumentPointer& item : draftDocuments()) {
        if (item && item->includeInExport())
            return true;
    }
    JXRunAlertPanel(platform::localized("There is nothing to compile."),
        platform::localized("Please check the contents options and choose something to compile, or ensure that you "
                            "have documents available for compilation in the project's Draft folder."),
        {}, {}, {}, {});
    setSelectedOptionsTab(ContentsTab);
    return false;
}

void PLMCompileDraftSheetController::compileOrSave(bool saveOnly)
{
    if (!saveOnly && !compileMayStart())
        return;
    if (PLMProjectPort* project = mainDocument())
        PLMProjectChangesPort::of(project)->setHasChanges(true);
    // A settings file that cannot be written keeps Save's window open; a compile goes on with the settings
    // in the window.
    if (!saveCompileSettings() && saveOnly)
        return;
    if (saveOnly) {
        close();
        return;
    }
    if (compileRunner) {
        compileRunner(*this);
        close();
        return;
    }
    progressIndicator = m_progressBar;
    convertingFormatLabel = m_convertingFormatLabel;
    // The run closes the window once the file is written (or the panel cancelled).
    PLMCompileRun::startCompile(*this, true, {});
}

void PLMCompileDraftSheetController::resetAndClose(bool closeWindow)
{
    if (closeWindow) {
        // The contents pane changes inclusion and section types in the binder items directly: those stay.
        if (PLMProjectPort* project = mainDocument()) {
            PLMProjectChangesPort::of(project)->setHasChanges(true);
            platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
            center.post(PLMBinderDocumentsMetaDataDidChangeNotification, project);
            center.post(PLMBinderDocumentsSectionTypesDidChangeNotification, project);
        }
        close();
        return;
    }
    synchronizeWithDraft();
}
