/*
 * Runs the window in which a compile format is edited: it loads a format's options into one shared
 * record, offers the panes that suit the chosen output type, and saves or tests the result. Bound
 * controls and panes work on that record, so formatCompileOptions() gives the current state once
 * commitAllEditing() has collected pending edits. A change of output type goes through
 * setSelectedFileType(), which refreshes the interface flags, rebuilds the pane list and then
 * tells the panes. Pane widgets are made when first shown and kept in the stack. The compile
 * window supplies the engine and is told when the editor closes.
 */
#include "app/compileformateditor/PLMCompileFormatEditorController.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMMultiMarkdownOutputs.h"
#include "app/compileformateditor/PLMCompileFormatCSSPane.h"
#include "app/compileformateditor/PLMCompileFormatCompatibilityPane.h"
#include "app/compileformateditor/PLMCompileFormatEbookTablesPane.h"
#include "app/compileformateditor/PLMCompileFormatEditorPane.h"
#include "app/compileformateditor/PLMCompileFormatFootnotesPane.h"
#include "app/compileformateditor/PLMCompileFormatLaTeXPane.h"
#include "app/compileformateditor/PLMCompileFormatMarkupElementsPane.h"
#include "app/compileformateditor/PLMCompileFormatMarkupPane.h"
#include "app/compileformateditor/PLMCompileFormatMetadataPane.h"
#include "app/compileformateditor/PLMCompileFormatPDFPane.h"
#include "app/compileformateditor/PLMCompileFormatPageSettingsPane.h"
#include "app/compileformateditor/PLMCompileFormatProcessingPane.h"
#include "app/compileformateditor/PLMCompileFormatReplacementsPane.h"
#include "app/compileformateditor/PLMCompileFormatSaving.h"
#include "app/compileformateditor/PLMCompileFormatScriptSettingsPane.h"
#include "app/compileformateditor/PLMCompileFormatSectionLayoutsPane.h"
#include "app/compileformateditor/PLMCompileFormatSeparatorsPane.h"
#include "app/compileformateditor/PLMCompileFormatStatisticsPane.h"
#include "app/compileformateditor/PLMCompileFormatStylesPane.h"
#include "app/compileformateditor/PLMCompileFormatTablesPane.h"
#include "app/compileformateditor/PLMCompileFormatTextLayoutPane.h"
#include "app/compileformateditor/PLMCompileFormatTitleLinksPane.h"
#include "app/compileformateditor/PLMCompileFormatTransformationsPane.h"
#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/controls/PLMOptionsController.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMCompileDraftSheetPort.h"
#include "app/preferences/PLMPreferences.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "framework/controls/JXAccessibleLabels.h"
#include "framework/controls/JXPushButtons.h"
#include "framework/controls/JXSplitPartsAtTheirSizeHints.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/styles/JXStylesManager.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Popover.h"
#include "platform/appkit/SavePanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace compileformateditor {

// Item data role under which a row of the pane list keeps its pane's identifier. The visible
// titles are localized and so cannot serve as keys.
const int IdentifierRole = Qt::UserRole + 1;

// A progress display for work the window does in steps: nothing while the work is quick, a bar over the
// window once it has taken half a second, closed when this goes. The work runs on between the steps without
// the event loop: the bar is painted at once at each step and takes no clicks.
class SlowStepsProgress {
public:
    SlowStepsProgress(QWidget* window, const QString& label, int steps)
        : m_window(window)
        , m_label(label)
        , m_steps(std::max(1, steps))
    {
        m_timer.start();
    }

    void step()
    {
        // The count stops at the total, so additional steps leave a full bar and do not run past
        // it.
        m_done = std::min(m_done + 1, m_steps);
        // The time is looked at only here, between steps. One long step therefore shows nothing
        // until it ends, and the bar then opens at the number of steps already done.
        if (!m_dialog && m_timer.elapsed() >= 500) {
            // Not modal: a modal dialog would run the event loop at each step, in the middle of the work.
            m_dialog = std::make_unique<QProgressDialog>(m_label, QString(), 0, m_steps, m_window);
            m_dialog->setObjectName(QStringLiteral("formatEditorOpeningProgress"));
            m_dialog->setWindowModality(Qt::NonModal);
            m_dialog->setMinimumDuration(0);
            // Without these two settings the dialog would reset and hide itself on reaching its
            // maximum; here it stays until the object is destroyed.
            m_dialog->setAutoClose(false);
            m_dialog->setAutoReset(false);
            m_dialog->show();
        }
        if (!m_dialog)
            return;
        m_dialog->setValue(m_done);
        m_dialog->repaint();
    }

private:
    QPointer<QWidget> m_window;
    QString m_label;
    int m_steps = 0;
    int m_done = 0;
    QElapsedTimer m_timer;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace compileformateditor

PLMCompileFormatEditorController::PLMCompileFormatEditorController()
    : m_options(PLMOptionsRecord::make())
    , m_uiState(PLMOptionsRecord::make())
    , m_undoManager(std::make_unique<platform::UndoManager>())
{
    // Held as a replaceable function, so that the state of the Option key can be supplied from
    // elsewhere than the keyboard.
    modifierFlags = [] { return platform::Application::currentModifierFlags(); };
    // The controller is given the undo manager as a plain pointer and m_options as its content.
    // Controls bound to "selection." plus a key thus edit the same record that
    // formatCompileOptions() reads.
    m_formatController = std::make_unique<PLMOptionsController>(m_undoManager.get());
    m_formatController->setContent(m_options);
    for (auto& manager : m_textUndoManagers)
        manager = std::make_unique<platform::UndoManager>();
    // Panes are made after the options controller because they receive this object in their
    // constructors. Moving the unique_ptr into the list does not move the pane, so the plain
    // pointers kept to two of them stay valid as m_panes grows. The order in m_panes is the order
    // in which panes are notified and searched.
    auto sectionLayouts = std::make_unique<PLMCompileFormatSectionLayoutsPane>(*this);
    m_sectionLayoutsPane = sectionLayouts.get();
    m_panes.push_back(std::move(sectionLayouts));
    m_panes.push_back(std::make_unique<PLMCompileFormatSeparatorsPane>(*this));
    auto styles = std::make_unique<PLMCompileFormatStylesPane>(*this);
    m_stylesPane = styles.get();
    m_panes.push_back(std::move(styles));
    // The editor's styles live in memory only; the styles pane answers for them.
    m_stylesManager = std::make_unique<JXStylesManager>();
    m_stylesManager->setReadsStylesFromDisk(false);
    m_stylesManager->setDelegate(m_stylesPane);
    m_panes.push_back(std::make_unique<PLMCompileFormatTitleLinksPane>(*this));
    m_panes.push_back(std::make_unique<PLMCompileFormatTextLayoutPane>(*this));
    m_panes.push_back(std::make_unique<PLMCompileFormatCSSPane>(*this));
    m_panes.push_back(std::make_unique<PLMCompileFormatTransformationsPane>(*this));
    m_panes.push_back(std::make_unique<PLMCompileFormatReplacementsPane>(*this));
    m_panes.push_back(std::make_unique<PLMCompileFormatStatisticsPane>(*this));
    m_panes.push_back(std::make_unique<PLMCompileFormatTablesPane>(*this));
    m_panes.push_back(std::make_unique<PLMCompileFormatEbookTablesPane>(*this));
    m_panes.push_back(std::make_unique<PLMCompileFormatMarkupPane>(*this));
    m_panes.push_back(std::make_unique<PLMCompileFormatMetadataPane>(*this));
    m_panes.push_back(std::make_unique<PLMCompileFormatMarkupElementsPane>(*this));
    m_panes.push_back(std::make_unique<PLMCompileFormatLaTeXPane>(*this));
    m_panes.push_back(std::make_unique<PLMCompileFormatProcessingPane>(*this));
    m_panes.push_back(std::make_unique<PLMCompileFormatFootnotesPane>(*this));
    m_panes.push_back(std::make_unique<PLMCompileFormatPageSettingsPane>(*this));
    m_panes.push_back(std::make_unique<PLMCompileFormatPDFPane>(*this));
    m_panes.push_back(std::make_unique<PLMCompileFormatCompatibilityPane>(*this));
    m_panes.push_back(std::make_unique<PLMCompileFormatScriptSettingsPane>(*this));
    m_observers.push_back(platform::observe(
        PLMFlagsDidChangeNotification, nullptr, [this](const platform::Notification&) { updateTestButtonTitle(); }));
    // No particular popover is named, so this is called for popovers of other windows too;
    // popoverDidShow() sorts those out.
    m_observers.push_back(
        platform::observe(platform::PopoverDidShowNotification, nullptr, [this](const platform::Notification& note) {
            popoverDidShow(static_cast<platform::Popover*>(const_cast<void*>(note.object)));
        }));
    m_observers.push_back(platform::observe(
        platform::PopoverDidCloseNotification, nullptr, [this](const platform::Notification&) { popoverDidClose(); }));
}

PLMCompileFormatEditorController::~PLMCompileFormatEditorController()
{
    // The registrations may have been reset with the preferences (tests reset them between cases).
    QStringList registered;
    for (const QString& key : preferencesToObserve()) {
        if (PLMPreferences::preferenceKeysObservedBy(this).contains(key))
            registered << key;
    }
    // Only keys that are still registered are removed, and the call is left out when none remain.
    if (!registered.isEmpty())
        PLMPreferences::removeObserver_forPreferenceKeys(this, registered);
    // The callbacks hold this object's pointer, so they are dropped before the parts they use are
    // taken down.
    m_observers.clear();
    m_sheet = nullptr;
    // Pane views live in the tab view; the panes go first so that none outlives what it points at.
    m_sectionLayoutsPane = nullptr;
    // The manager outlives the panes, as m_panes is cleared below, and the styles pane is its
    // delegate. Unsetting it first keeps the manager from calling a destroyed pane.
    if (m_stylesManager)
        m_stylesManager->setDelegate(nullptr);
    m_stylesPane = nullptr;
    m_panes.clear();
    m_helpPopovers.clear();
}

// Registers how editors are made, so the compile window can get one through the port without
// depending on this class. It has to run before the first editor is asked for.
void PLMCompileFormatEditorController::install()
{
    PLMCompileDraftSheetPort::setFormatEditorFactory(
        [] { return std::make_unique<PLMCompileFormatEditorController>(); });
}

// --- What the compile window calls --------------------------------------------------------------------------------

void PLMCompileFormatEditorController::setCompileDraftSheetController(PLMCompileDraftSheetPort* controller)
{
    m_sheet = controller;
    // The view is made as soon as there is a window to belong to, so the controls exist by the
    // time a format is loaded.
    if (controller)
        view();
}

QWidget* PLMCompileFormatEditorController::defaultFirstResponder()
{
    view();
    // A new or duplicated format is named first.
    if (m_editedFormatFilePath.isEmpty())
        return m_nameField;
    return m_paneList;
}

void PLMCompileFormatEditorController::
    setFormatCompileOptions_fileType_locationType_originalPath_baseFormatIdentifier_editedLayoutIdentifier(
        const QVariantMap& options, quint64 fileType, qint64 locationType, const QString& originalPath,
        const QString& baseFormatIdentifier, const QString& editedLayoutIdentifier)
{
    // The steps below hide check boxes and fill the type menu, so the view must exist first. This
    // matters most for removeUnsupportedFileTypesIfNecessary(), which does its work once and would
    // find no boxes to hide.
    view();
    // Loading is quick as a rule; a slow one (a large format on a slow machine) shows its progress.
    QWidget* window = m_sheet && m_sheet->window() ? m_sheet->window() : view()->window();
    // One step for the type controls, one for the type itself and one for each pane: the 21 panes
    // made by the constructor give 23 steps.
    compileformateditor::SlowStepsProgress progress(
        window, platform::localized("Opening the format…"), int(m_panes.size()) + 2);
    // The options come first because the name, the supported types and the flags below are all
    // read from them.
    setFormatCompileOptions(options);
    m_baseFormatIdentifier = baseFormatIdentifier;
    // The engine is asked for its tools once per editor. Without an engine, the PDF and Pandoc
    // outputs count as missing. Values given through setTools() beforehand are kept, since that
    // sets the same flag.
    if (!m_toolsSet) {
        PLMCompileDraftHelper* engine = compileDraftHelper();
        m_tools.multiMarkdownPDF = engine && engine->supportsMultiMarkdownPDFExport();
        m_tools.pandoc = engine && engine->supportsPandocExport();
        m_tools.multiMarkdownConverter = PLMMultiMarkdownOutputs::canUseMultiMarkdownConverter();
        m_toolsSet = true;
    }
    removeUnsupportedFileTypesIfNecessary();
    // Any value other than ProjectFormats is taken as UserFormats. The original location is kept
    // beside the chosen one so that saving can tell whether the format is being moved.
    const qint64 location = locationType == ProjectFormats ? ProjectFormats : UserFormats;
    m_saveLocationType = location;
    m_originalLocationType = location;
    if (m_locationPopUp)
        m_locationPopUp->setCurrentIndex(m_locationPopUp->findData(location));
    // The path and name as loaded are remembered for saving, where they tell an edited format from
    // a new one and a renamed one from an unchanged one. An empty path means that the format has
    // no file yet.
    m_editedFormatFilePath = originalPath;
    m_originalFormatName = formatCompileOptions().value(PLMCompileFormatName).toString();
    // A format without section layouts gets an empty list, so the key is present by the time the
    // panes load.
    if (!formatCompileOptions().contains(PLMCompileFormatSectionLayouts))
        setOption(PLMCompileFormatSectionLayouts, QVariantList());
    if (m_testProgress)
        m_testProgress->hide();
    if (m_testLabel)
        m_testLabel->hide();
    // Set before the type menu is rebuilt, because the menu compares the selected type with those
    // that can be produced and selects its row.
    m_selectedFileType = fileType;
    updateLegacyEbookFileTypeAvailability();
    updateAllowedFileFormatButtons();
    progress.step();
    setSelectedFileType(fileType);
    progress.step();
    for (const auto& each : m_panes) {
        each->formatDidLoad();
        progress.step();
    }
    applyRulerUnits();
    // Loading writes to the record and the controls. Clearing the undo actions afterwards makes
    // the loaded format the earliest state that Undo can return to.
    m_undoManager->removeAllActions();
    // When the editor was opened for one layout, the first listed pane is shown and the section
    // layouts pane then selects that layout. This comes last, once the panes have loaded the
    // format.
    if (!editedLayoutIdentifier.isEmpty()) {
        if (!m_viewList.isEmpty())
            selectPane(m_viewList.first().identifier);
        m_sectionLayoutsPane->selectLayoutWithIdentifier(editedLayoutIdentifier);
    }
}

void PLMCompileFormatEditorController::setShowsUUIDPopover(bool shows)
{
    m_showsUUIDPopover = shows;
    if (m_uuidButton)
        m_uuidButton->setVisible(shows);
}

// --- Edited state ---------------------------------------------------------------------------------------------

PLMCompileDraftHelper* PLMCompileFormatEditorController::compileDraftHelper() const
{
    // Null until a compile window is set, so callers need a fallback for running without an
    // engine.
    return m_sheet ? m_sheet->compileDraftHelper() : nullptr;
}

const QVariantMap& PLMCompileFormatEditorController::formatCompileOptions() const
{
    return m_options->values();
}

void PLMCompileFormatEditorController::setFormatCompileOptions(const QVariantMap& options)
{
    // Options hold value types only: a copy shares nothing with what the compile window keeps.
    m_options->setValues(options);
}

void PLMCompileFormatEditorController::setOption(const QString& key, const QVariant& value)
{
    m_options->setValue(key, value);
}

// Moves the pop-up along with the stored value. Setting the index from code does not emit
// activated(), so the pop-up's own handler is not run by this.
void PLMCompileFormatEditorController::setSaveLocationType(qint64 location)
{
    m_saveLocationType = location == ProjectFormats ? ProjectFormats : UserFormats;
    if (m_locationPopUp)
        m_locationPopUp->setCurrentIndex(m_locationPopUp->findData(m_saveLocationType));
}

bool PLMCompileFormatEditorController::optionKeyHeld() const
{
    // An empty modifierFlags function counts as the key not being held.
    return modifierFlags && (modifierFlags() & platform::ModifierFlag::Option);
}

// --- View ----------------------------------------------------------------------------------------------------------

std::unique_ptr<QWidget> PLMCompileFormatEditorController::makeView()
{
    using namespace compileformateditor;
    auto root = std::make_unique<QWidget>();
    root->setObjectName(QStringLiteral("formatEditorView"));
    auto* layout = new QVBoxLayout(root.get());

    auto* top = new QWidget(root.get());
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(new QLabel(platform::localized("Format Name:"), top));
    m_nameField = new QLineEdit(top);
    m_nameField->setObjectName(QStringLiteral("formatNameField"));
    m_formatController->bindLineEdit(m_nameField, QStringLiteral("selection.") + PLMCompileFormatName);
    topLayout->addWidget(m_nameField, 1);
    m_uuidButton = new QToolButton(top);
    m_uuidButton->setObjectName(QStringLiteral("uuidButton"));
    m_uuidButton->setText(platform::localized("ID"));
    m_uuidButton->setToolTip(platform::localized("The format's unique identifier"));
    m_uuidButton->hide();
    // The button is also the context object of the connection, so the connection ends with the
    // button. The other controls here follow the same pattern.
    QObject::connect(m_uuidButton, &QToolButton::clicked, m_uuidButton, [this] { showUUIDPopover(); });
    topLayout->addWidget(m_uuidButton);
    topLayout->addSpacing(12);
    topLayout->addWidget(new QLabel(platform::localized("Save To:"), top));
    m_locationPopUp = new QComboBox(top);
    m_locationPopUp->setObjectName(QStringLiteral("saveLocationPopUp"));
    m_locationPopUp->addItem(platform::localized("Project Formats"), qint64(ProjectFormats));
    m_locationPopUp->addItem(platform::localized("My Formats"), qint64(UserFormats));
    // activated() reports choices made by the user and not index changes from code, so loading a
    // format does not pass through this handler.
    QObject::connect(m_locationPopUp, &QComboBox::activated, m_locationPopUp,
        [this](int index) { m_saveLocationType = m_locationPopUp->itemData(index).toLongLong(); });
    topLayout->addWidget(m_locationPopUp);
    m_locationHelpButton = new QToolButton(top);
    m_locationHelpButton->setIcon(QIcon::fromTheme(QStringLiteral("help-about")));
    m_locationHelpButton->setText(QStringLiteral("?"));
    QObject::connect(
        m_locationHelpButton, &QToolButton::clicked, m_locationHelpButton, [this] { showLocationHelpPopover(); });
    topLayout->addWidget(m_locationHelpButton);
    layout->addWidget(top);

    auto* split = new QSplitter(Qt::Horizontal, root.get());
    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    // Relies on the vertical layout already given to the left part, to which it adds its controls
    // above the pane list.
    buildTypeControls(*left);
    m_paneList = new QListWidget(left);
    m_paneList->setObjectName(QStringLiteral("paneListTable"));
    m_paneList->setIconSize(QSize(16, 16));
    // m_updatingPaneList silences this while updateViewList() refills the list; otherwise passing
    // selections would build and show panes nobody chose.
    QObject::connect(m_paneList, &QListWidget::currentRowChanged, m_paneList, [this](int) {
        if (!m_updatingPaneList)
            showPaneForSelectedRow();
    });
    leftLayout->addWidget(m_paneList, 1);
    // Starts empty. showPaneForSelectedRow() adds a page the first time its pane is selected.
    m_tabView = new QStackedWidget(split);
    m_tabView->setObjectName(QStringLiteral("paneTabView"));
    split->addWidget(left);
    split->addWidget(m_tabView);
    split->setStretchFactor(1, 1);
    split->setSizes({200, 600});
    jxKeepSplitPartsAtTheirSizeHints(*split);
    layout->addWidget(split, 1);

    auto* bottom = new QHBoxLayout();
    m_testButton = JXPushButtons::make(
        platform::localized("Test..."), root.get(), QStringLiteral("testButton"), [this] { testCurrentSettings(); });
    bottom->addWidget(m_testButton);
    m_testProgress = new QProgressBar(root.get());
    m_testProgress->setMinimum(0);
    m_testProgress->hide();
    bottom->addWidget(m_testProgress);
    m_testLabel = new QLabel(root.get());
    m_testLabel->hide();
    bottom->addWidget(m_testLabel);
    bottom->addStretch(1);
    m_cancelButton = JXPushButtons::make(platform::localized("Cancel"), root.get(),
        QStringLiteral("formatEditorCancelButton"), [this] { cancelFormatEditor(); });
    bottom->addWidget(m_cancelButton);
    m_saveButton = JXPushButtons::make(platform::localized("Save"), root.get(),
        QStringLiteral("formatEditorSaveButton"), [this] { saveCompileFormat(); });
    bottom->addWidget(m_saveButton);
    layout->addLayout(bottom);

    // Escape while the focus is in the editor: the editor's, not the compile window's Cancel.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), root.get());
    // Covers the editor's root and everything inside it, so Escape works from any of its fields
    // but not when the focus is outside the editor.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, root.get(), [this] { cancelOperation(); });
    return root;
}

void PLMCompileFormatEditorController::viewDidLoad()
{
    // The check boxes are built together with the view, not when their popover opens, because
    // loading a format already ticks, hides and renames them.
    buildFileTypesPopoverView();
    if (m_paneList)
        m_paneList->setAccessibleName(platform::localized("Format Settings"));
    if (QWidget* shown = view())
        jxNameControlsByTheirLabels(*shown);
}

// The holder must already have a QVBoxLayout: the casts below are unchecked, and the controls are
// appended to that layout.
void PLMCompileFormatEditorController::buildTypeControls(QWidget& holder)
{
    // The label over the pop-up, which has room for the longest type's name: beside it, the narrow list
    // column would cut the type shown.
    static_cast<QVBoxLayout*>(holder.layout())->addWidget(new QLabel(platform::localized("Compile For:"), &holder));
    auto* bar = new QHBoxLayout();
    m_fileTypePopUp = new QComboBox(&holder);
    m_fileTypePopUp->setObjectName(QStringLiteral("fileTypePopUp"));
    m_fileTypePopUp->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QObject::connect(m_fileTypePopUp, &QComboBox::activated, m_fileTypePopUp, [this](int) { changeFileType(); });
    bar->addWidget(m_fileTypePopUp, 1);
    m_fileTypesButton = new QToolButton(&holder);
    m_fileTypesButton->setObjectName(QStringLiteral("fileTypesButton"));
    m_fileTypesButton->setIcon(QIcon::fromTheme(QStringLiteral("view-more")));
    m_fileTypesButton->setText(QStringLiteral("…"));
    m_fileTypesButton->setToolTip(platform::localized("Choose the output types this format offers"));
    QObject::connect(m_fileTypesButton, &QToolButton::clicked, m_fileTypesButton, [this] { showFileTypesPopover(); });
    bar->addWidget(m_fileTypesButton);
    static_cast<QVBoxLayout*>(holder.layout())->addLayout(bar);
}

void PLMCompileFormatEditorController::buildFileTypesPopoverView()
{
    m_fileTypesView = new QWidget();
    m_fileTypesView->setObjectName(QStringLiteral("fileTypesPopoverView"));
    auto* layout = new QVBoxLayout(m_fileTypesView);
    layout->setSpacing(2);
    // The view keeps to its layout's size hint, so it grows and shrinks as the legacy or Pandoc
    // boxes are shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new QLabel(platform::localized("Output types this format offers:"), m_fileTypesView));
    QGridLayout* grid = nullptr;
    QWidget* groupHolder = nullptr;
    // No group has been seen yet; the value stands apart from the type codes, so the first
    // ordinary type opens a grid.
    quint64 lastGroup = quint64(-1);
    int row = 0;
    for (quint64 type : PLMCompileFormatOutputTypes::templateTypes()) {
        // The first type of a group serves as the group's key, so types of one group compare equal
        // whichever of them is met first.
        const quint64 group = PLMCompileFormatOutputTypes::fileTypesInSameGroupAsFileType(type).first();
        QWidget* parent = m_fileTypesView;
        // The two older e-book types share a separate, indented row, so that
        // updateLegacyEbookFileTypeAvailability() can show or hide them with one call. They leave
        // lastGroup alone, so a later type of the group before them still lands in that group's
        // grid.
        if (type == PLMCompileOutputType::EPub2 || type == PLMCompileOutputType::KindleMobi) {
            if (!m_legacyEbookBoxes) {
                m_legacyEbookBoxes = new QWidget(m_fileTypesView);
                new QHBoxLayout(m_legacyEbookBoxes);
                m_legacyEbookBoxes->layout()->setContentsMargins(16, 0, 0, 0);
                layout->addWidget(m_legacyEbookBoxes);
            }
            parent = m_legacyEbookBoxes;
        } else if (type >= PLMCompileOutputType::PandocDOCX) {
            // The Pandoc types likewise get one row of their own, which disappears as a whole when
            // the tool is missing. The test takes in every code from PandocDOCX upwards, so a new
            // type numbered above it would land here too.
            if (!m_pandocBoxes) {
                m_pandocBoxes = new QWidget(m_fileTypesView);
                new QHBoxLayout(m_pandocBoxes);
                m_pandocBoxes->layout()->setContentsMargins(0, 0, 0, 0);
                layout->addWidget(m_pandocBoxes);
            }
            parent = m_pandocBoxes;
        } else if (group != lastGroup) {
            groupHolder = new QWidget(m_fileTypesView);
            grid = new QGridLayout(groupHolder);
            grid->setContentsMargins(0, 4, 0, 4);
            layout->addWidget(groupHolder);
            row = 0;
            lastGroup = group;
        } else {
            parent = groupHolder;
        }
        auto* box = new QCheckBox(PLMCompileFormatOutputTypes::title(type), parent);
        box->setObjectName(QStringLiteral("fileTypeCheckBox") + QString::number(type));
        box->setProperty("fileType", type);
        // clicked() comes from the user alone, so the setChecked() calls that bring the boxes in
        // line with the format do not change the format in turn.
        QObject::connect(box, &QCheckBox::clicked, box, [this, type](bool on) { changeAvailableFileTypes(type, on); });
        if (parent == m_legacyEbookBoxes || parent == m_pandocBoxes) {
            parent->layout()->addWidget(box);
        } else {
            box->setParent(groupHolder);
            // Two boxes to a row, filled from left to right: the fifth box, with row at 4, goes to
            // grid row 2, column 0.
            grid->addWidget(box, row / 2, row % 2);
            ++row;
        }
    }
}

QCheckBox* PLMCompileFormatEditorController::fileTypeCheckBox(quint64 type) const
{
    // Found by the name given when the box was built. The result is null before the popover view
    // exists and for types that have no box, so callers test it.
    return m_fileTypesView
        ? m_fileTypesView->findChild<QCheckBox*>(QStringLiteral("fileTypeCheckBox") + QString::number(type))
        : nullptr;
}

// --- Output types and pane list ----------------------------------------------------------------------------------

PLMCompileFormatOutputTypes::TypeTraits PLMCompileFormatEditorController::traitsForFileType(quint64 type) const
{
    PLMCompileFormatOutputTypes::TypeTraits traits;
    const QVariantMap& options = formatCompileOptions();
    // The engine decides when there is one, as its answer may depend on the options and not just
    // the type. Without it, RTF and DOCX are taken to support the full rich-text options, and
    // advancedCustomDocx keeps its default.
    if (PLMCompileDraftHelper* engine = compileDraftHelper()) {
        traits.fullRichTextOptions = engine->compileFileTypeSupportsFullRTFOptions_formatCompileOptions(type, options);
        traits.advancedCustomDocx = engine->isAdvancedCustomDocxFormat(type);
    } else {
        traits.fullRichTextOptions = type == PLMCompileOutputType::RTF || type == PLMCompileOutputType::DOCX;
    }
    traits.pandocSyntax = PLMCompileDraftHelper::isPandocFormat_formatCompileOptions(type, options);
    return traits;
}

// Fixes the available tools and keeps loading from asking the engine. Call it before the first
// format is loaded: the check boxes of missing tools are hidden once, and later values do not
// bring them back.
void PLMCompileFormatEditorController::setTools(const PLMCompileFormatOutputTypes::Tools& tools)
{
    m_tools = tools;
    m_toolsSet = true;
}

// The one way to change the output type. The flags are refreshed first, then the list is rebuilt,
// which may show a pane, and only then do the panes hear of the change, including those not
// listed. Calling it with the current type is useful as a plain refresh, as preferenceDidChange()
// does.
void PLMCompileFormatEditorController::setSelectedFileType(quint64 type)
{
    m_selectedFileType = type;
    updateUIStatesForSelectedFileType();
    updateViewList();
    for (const auto& each : m_panes)
        each->fileTypeDidChange();
    if (m_testButton)
        m_testButton->setEnabled(
            type != PLMCompileOutputType::KindleMobi || PLMCompileDraftSheetPort::isKindleGenInstalled());
    updateTestButtonTitle();
}

void PLMCompileFormatEditorController::changeFileType()
{
    // An index below zero means that no type is chosen, which happens when the menu has no row for
    // the selected type.
    if (!m_fileTypePopUp || m_fileTypePopUp->currentIndex() < 0)
        return;
    const QVariant tag = m_fileTypePopUp->currentData();
    if (tag.isValid())
        setSelectedFileType(tag.toULongLong());
}

void PLMCompileFormatEditorController::updateUIStatesForSelectedFileType()
{
    // The type's flags are laid over the existing ones: equal keys are replaced and others kept,
    // so flags set through setUiStateInfo() under other keys survive a change of type.
    QVariantMap flags = m_uiState->values();
    const QVariantMap typeFlags
        = PLMCompileFormatOutputTypes::uiStateFlags(m_selectedFileType, traitsForFileType(m_selectedFileType));
    for (auto it = typeFlags.begin(); it != typeFlags.end(); ++it)
        flags.insert(it.key(), it.value());
    m_uiState->setValues(flags);
}

const QVariantMap& PLMCompileFormatEditorController::uiStateInfo() const
{
    return m_uiState->values();
}

void PLMCompileFormatEditorController::setUiStateInfo(const QVariantMap& info)
{
    m_uiState->setValues(info);
}

void PLMCompileFormatEditorController::updateViewList()
{
    // Read before the list is cleared, as it comes from the current row. It lets the user stay on
    // the same pane when the new type offers it too.
    const QString previous = selectedPaneIdentifier();
    m_viewList = PLMCompileFormatOutputTypes::paneList(
        m_selectedFileType, traitsForFileType(m_selectedFileType), hasTitleOrPrefixSuffixes());
    // Panes are told that they are listed before any of them is shown, so they can fit their
    // controls to the output type first.
    for (const PLMCompileFormatOutputTypes::Pane& entry : std::as_const(m_viewList)) {
        if (PLMCompileFormatEditorPane* listed = pane(entry.identifier))
            listed->paneWasListed();
    }
    if (!m_paneList)
        return;
    m_updatingPaneList = true;
    m_paneList->clear();
    for (const PLMCompileFormatOutputTypes::Pane& entry : std::as_const(m_viewList)) {
        auto* item = new QListWidgetItem(QIcon::fromTheme(entry.icon), entry.title, m_paneList);
        item->setData(compileformateditor::IdentifierRole, entry.identifier);
    }
    // The list font shrinks, down to 10 points, until the longest title fits.
    QFont font = m_paneList->font();
    font.setPointSizeF(12);
    // What remains of the list's width after the icon and 18 points of padding, with a floor of
    // 80. A list 200 wide with 16-wide icons leaves 166 for the title.
    const int room = std::max(80, m_paneList->viewport()->width() - 18 - m_paneList->iconSize().width());
    // Sizes 12 and 11 are measured. If neither fits, the size becomes 10 and the loop ends without
    // measuring, so a very long title may still be cut.
    while (font.pointSizeF() > 10) {
        const QFontMetrics metrics(font);
        const bool fits
            = std::all_of(m_viewList.begin(), m_viewList.end(), [&](const PLMCompileFormatOutputTypes::Pane& entry) {
                  return metrics.horizontalAdvance(entry.title) <= room;
              });
        if (fits)
            break;
        font.setPointSizeF(font.pointSizeF() - 1);
    }
    m_paneList->setFont(font);
    m_updatingPaneList = false;
    // Done after the flag is cleared, because selecting a row shows its pane through the very
    // signal the flag holds back.
    selectPane(PLMCompileFormatOutputTypes::reselectedPane(previous, m_viewList));
}

QString PLMCompileFormatEditorController::selectedPaneIdentifier() const
{
    if (!m_paneList || !m_paneList->currentItem())
        return {};
    return m_paneList->currentItem()->data(compileformateditor::IdentifierRole).toString();
}

// Returns false when the pane is not offered for the current output type or the view has not been
// made, and the selection then stays as it was.
bool PLMCompileFormatEditorController::selectPane(const QString& identifier)
{
    if (!m_paneList)
        return false;
    for (int row = 0; row < m_paneList->count(); ++row) {
        if (m_paneList->item(row)->data(compileformateditor::IdentifierRole).toString() == identifier) {
            // Setting a row that is already current emits no signal, so the pane is shown directly
            // in that case. Otherwise the signal does it, and calling both would show the pane
            // twice.
            if (m_paneList->currentRow() == row)
                showPaneForSelectedRow();
            else
                m_paneList->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

void PLMCompileFormatEditorController::showPaneForSelectedRow()
{
    const QString identifier = selectedPaneIdentifier();
    if (identifier.isEmpty() || !m_tabView)
        return;
    // A page and the pane widget inside its scroll area have the same name. Looking at direct
    // children alone finds the scroll area, which is the page the stack needs.
    QWidget* page = m_tabView->findChild<QWidget*>(identifier, Qt::FindDirectChildrenOnly);
    // Every pane the list offers has its editor.
    PLMCompileFormatEditorPane* shown = pane(identifier);
    if (!shown)
        return;
    if (!page) {
        // Made on first showing and then kept, so unused panes cost no widgets and a pane keeps
        // its controls' state when the user returns to it.
        std::unique_ptr<QWidget> made = shown->makeView();
        made->setObjectName(identifier);
        // A pane taller or wider than the window's room scrolls, rather than squeezing its rows over one
        // another.
        auto* scroller = new QScrollArea(m_tabView);
        scroller->setObjectName(identifier);
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(true);
        // The pane's own controls take the keyboard, not the frame around them.
        scroller->setFocusPolicy(Qt::NoFocus);
        // The scroll area takes over the widget, hence the release().
        scroller->setWidget(made.release());
        page = scroller;
        m_tabView->addWidget(page);
        // Each control of the pane reads by the label beside it.
        jxNameControlsByTheirLabels(*page);
    }
    // Styles changed since the layouts were last shown reach their formatting first.
    if (identifier == m_sectionLayoutsPane->identifier())
        m_stylesPane->updateSectionLayoutsFormattingWithCompileStylesIfNecessary();
    m_tabView->setCurrentWidget(page);
    // Comes after the page has become current, so a pane that refreshes itself here works on the
    // page on screen.
    shown->paneDidShow();
}

// True as soon as one section layout has text before or after its title. The answer goes into the
// making of the pane list, so a layout with the prefix "Chapter " counts, while one whose prefix
// and suffix are both empty does not.
bool PLMCompileFormatEditorController::hasTitleOrPrefixSuffixes() const
{
    const QVariantList layouts = formatCompileOptions().value(PLMCompileFormatSectionLayouts).toList();
    return std::any_of(layouts.begin(), layouts.end(), [](const QVariant& layout) {
        const QVariantMap map = layout.toMap();
        return !map.value(PLMTitlePrefixString).toString().isEmpty()
            || !map.value(PLMTitleSuffixString).toString().isEmpty();
    });
}

JXStylesManager* PLMCompileFormatEditorController::projectStylesManager() const
{
    // A manager set on this editor takes precedence over the engine's. With neither, the result is
    // null.
    if (m_projectStylesManager)
        return m_projectStylesManager;
    PLMCompileDraftHelper* engine = compileDraftHelper();
    return engine ? engine->compileStyles().projectStylesManager() : nullptr;
}

void PLMCompileFormatEditorController::showHelpPopover(
    const QString& name, const QString& text, QWidget* button, platform::RectEdge edge)
{
    // The label is made at the first call for a name. Later calls with that name show the first
    // text again, so a different text needs a different name.
    if (!m_helpPopovers[name]) {
        auto* content = new QLabel(text);
        content->setObjectName(name + QStringLiteral("View"));
        content->setWordWrap(true);
        content->setMaximumWidth(360);
        content->setMargin(12);
        makePopover(m_helpPopovers[name], content);
    }
    showPopoverWithContent(name, nullptr, button, edge);
}

void PLMCompileFormatEditorController::showPopoverWithContent(
    const QString& name, QWidget* content, QWidget* button, platform::RectEdge edge)
{
    // Content matters only while the name has no popover; after that it is ignored. A new name
    // without content shows nothing but leaves an empty entry in the map, which helpPopover()
    // reports as null, the same as an unknown name.
    std::unique_ptr<platform::Popover>& popover = m_helpPopovers[name];
    if (!popover && content)
        makePopover(popover, content);
    if (popover && button)
        popover->showRelativeToRect_ofView_preferredEdge(QRectF(button->rect()), button, edge);
}

platform::Popover* PLMCompileFormatEditorController::helpPopover(const QString& name) const
{
    const auto found = m_helpPopovers.find(name);
    return found != m_helpPopovers.end() ? found->second.get() : nullptr;
}

// The pane joins the notifications from the next load or change of type on. pane() returns the
// first match, so its identifier must differ from those already present, and it shows up only if
// the pane list of the output type names it.
void PLMCompileFormatEditorController::addPane(std::unique_ptr<PLMCompileFormatEditorPane> added)
{
    m_panes.push_back(std::move(added));
}

PLMCompileFormatEditorPane* PLMCompileFormatEditorController::pane(const QString& identifier) const
{
    for (const auto& each : m_panes) {
        if (each->identifier() == identifier)
            return each.get();
    }
    return nullptr;
}

QList<quint64> PLMCompileFormatEditorController::supportedFileTypesExcludingUnavailableFromArray(
    const QList<quint64>& types) const
{
    return PLMCompileFormatOutputTypes::supportedTypesExcludingUnavailable(types, m_tools);
}

void PLMCompileFormatEditorController::removeUnsupportedFileTypesIfNecessary()
{
    if (m_didRemoveUnsupportedFormats)
        return;
    // Once per editor is enough, since the tools are settled before the first call and nothing
    // shows these boxes again one by one.
    m_didRemoveUnsupportedFormats = true;
    // Only the controls lose the types: the format keeps them for computers that have the tools.
    if (QCheckBox* box = fileTypeCheckBox(compileOutputTypeCode(PLMCompileOutputType::MultiMarkdownPDF));
        box && !m_tools.multiMarkdownPDF)
        box->hide();
    for (const PLMCompileOutputType type :
        {PLMCompileOutputType::MultiMarkdownLaTeX, PLMCompileOutputType::MultiMarkdownODT,
            PLMCompileOutputType::MultiMarkdownHTML, PLMCompileOutputType::MultiMarkdownFlatODT}) {
        if (QCheckBox* box = fileTypeCheckBox(compileOutputTypeCode(type)); box && !m_tools.multiMarkdownConverter)
            box->hide();
    }
    if (m_pandocBoxes && !m_tools.pandoc)
        m_pandocBoxes->hide();
}

void PLMCompileFormatEditorController::updateLegacyEbookFileTypeAvailability()
{
    // The older e-book types are offered only to formats that already use one of them. Their newer
    // counterparts take longer names in that case, so that "ePub 3" can be told from the older
    // ePub; otherwise plain "ePub" and "Kindle" do.
    const QList<quint64> supported = PLMCompileFormatOutputTypes::supportedTypes(formatCompileOptions());
    const bool legacy = supported.contains(compileOutputTypeCode(PLMCompileOutputType::EPub2))
        || supported.contains(compileOutputTypeCode(PLMCompileOutputType::KindleMobi));
    if (m_legacyEbookBoxes)
        m_legacyEbookBoxes->setVisible(legacy);
    if (QCheckBox* box = fileTypeCheckBox(compileOutputTypeCode(PLMCompileOutputType::EPub3)))
        box->setText(legacy ? platform::localized("ePub 3") : platform::localized("ePub"));
    if (QCheckBox* box = fileTypeCheckBox(compileOutputTypeCode(PLMCompileOutputType::KindleKF8)))
        box->setText(legacy ? platform::localized("Kindle KF8/Mobi") : platform::localized("Kindle"));
    updateFileTypesMenu();
}

void PLMCompileFormatEditorController::updateFileTypesMenu()
{
    if (!m_fileTypePopUp)
        return;
    const QList<quint64> supported = PLMCompileFormatOutputTypes::supportedTypes(formatCompileOptions());
    const bool legacy = supported.contains(compileOutputTypeCode(PLMCompileOutputType::EPub2))
        || supported.contains(compileOutputTypeCode(PLMCompileOutputType::KindleMobi));
    // The types that the format supports and the tools at hand can produce. A format may list a
    // Pandoc type that is dropped here while it stays in the format's own options.
    const QList<quint64> producible = supportedFileTypesExcludingUnavailableFromArray(supported);
    // Keeps the passing index changes of clearing and refilling from any listener; the final index
    // is set after signals are back on.
    m_fileTypePopUp->blockSignals(true);
    m_fileTypePopUp->clear();
    for (const PLMCompileFormatOutputTypes::MenuEntry& entry :
        PLMCompileFormatOutputTypes::typeMenu(formatCompileOptions(), m_tools)) {
        if (entry.separator) {
            m_fileTypePopUp->insertSeparator(m_fileTypePopUp->count());
            continue;
        }
        QString title = PLMCompileFormatOutputTypes::title(entry.type);
        if (entry.type == PLMCompileOutputType::EPub3)
            title = legacy ? platform::localized("ePub 3") : platform::localized("ePub");
        else if (entry.type == PLMCompileOutputType::KindleKF8)
            title = legacy ? platform::localized("Kindle KF8/Mobi") : platform::localized("Kindle");
        m_fileTypePopUp->addItem(title, entry.type);
    }
    m_fileTypePopUp->blockSignals(false);
    // If the selected type has just been removed or cannot be produced, the first producible one
    // takes over. With an empty list the selection is left alone, as there is nothing to change
    // to. setSelectedFileType() does not rebuild this menu, so the call does not loop.
    if (!producible.isEmpty() && !producible.contains(m_selectedFileType)) {
        setSelectedFileType(producible.first());
    }
    // Looked up after the possible change of type above, so the row shown matches the type in
    // force.
    m_fileTypePopUp->setCurrentIndex(m_fileTypePopUp->findData(m_selectedFileType));
    updateEnabledFileFormats();
}

void PLMCompileFormatEditorController::updateAllowedFileFormatButtons()
{
    const QList<quint64> supported = PLMCompileFormatOutputTypes::supportedTypes(formatCompileOptions());
    for (quint64 type : PLMCompileFormatOutputTypes::templateTypes()) {
        // An empty list of supported types means no restriction, except that the two older e-book
        // types remain off. For such a format the RTF box is ticked and the EPub2 box is not.
        const bool on = supported.isEmpty()
            ? type != PLMCompileOutputType::EPub2 && type != PLMCompileOutputType::KindleMobi
            : supported.contains(type);
        m_allowedFileFormatsInfo.insert(PLMCompileFormatOutputTypes::checkBoxKey(type), on);
        if (QCheckBox* box = fileTypeCheckBox(type))
            box->setChecked(on);
    }
}

void PLMCompileFormatEditorController::updateEnabledFileFormats()
{
    // The last producible type cannot be unticked, which keeps the format from ending up with no
    // output. If RTF and DOCX are producible both boxes are enabled; once DOCX is unticked, the
    // RTF box is disabled. Types that the tools cannot produce do not count as alternatives.
    QList<quint64> supported = PLMCompileFormatOutputTypes::supportedTypes(formatCompileOptions());
    if (supported.isEmpty())
        supported = PLMCompileFormatOutputTypes::fullList();
    const QList<quint64> producible = supportedFileTypesExcludingUnavailableFromArray(supported);
    for (quint64 type : PLMCompileFormatOutputTypes::templateTypes()) {
        const bool disabled = producible.size() == 1 && producible.first() == type;
        m_allowedFileFormatsInfo.insert(
            PLMCompileFormatOutputTypes::checkBoxKey(type) + QStringLiteral("-disabled"), disabled);
        if (QCheckBox* box = fileTypeCheckBox(type))
            box->setEnabled(!disabled);
    }
}

void PLMCompileFormatEditorController::changeAvailableFileTypes(quint64 type, bool on)
{
    // With Option held, a click applies to the whole group of the type and not just to the one
    // box.
    const bool wholeGroup = optionKeyHeld();
    const std::optional<QVariantList> changed
        = PLMCompileFormatOutputTypes::changedSupportedTypes(formatCompileOptions(), type, on, wholeGroup, m_tools);
    // No value means that the change was refused. The click has already changed the tick, so the
    // boxes are set back from the unchanged options.
    if (!changed) {
        platform::beep();
        updateAllowedFileFormatButtons();
        return;
    }
    setOption(PLMCompileFormatSupportedFileTypes, *changed);
    // A group change alters boxes other than the clicked one, so they are all read again from the
    // options. A single change is already shown by the click itself.
    if (wholeGroup)
        updateAllowedFileFormatButtons();
    // Rebuilds the menu from the new list, moves the selection if its type has gone, and updates
    // which boxes are enabled.
    updateFileTypesMenu();
}

void PLMCompileFormatEditorController::showFileTypesPopover()
{
    // Brings the boxes in line before the first showing. From then on, loading a format and
    // ticking a box keep them up to date.
    if (!m_fileTypesPopover) {
        updateAllowedFileFormatButtons();
        updateEnabledFileFormats();
    }
    showPopover(makePopover(m_fileTypesPopover, m_fileTypesView), m_fileTypesButton);
}

// --- Popovers and Escape -----------------------------------------------------------------------------------------

platform::Popover& PLMCompileFormatEditorController::makePopover(
    std::unique_ptr<platform::Popover>& popover, QWidget* content)
{
    // The content is used only when the popover is made, so calling this again for an existing
    // popover simply returns it. A transient popover closes when the user clicks elsewhere.
    if (!popover) {
        popover = std::make_unique<platform::Popover>();
        popover->setBehavior(platform::Popover::Behavior::Transient);
        popover->setContentView(content);
    }
    return *popover;
}

void PLMCompileFormatEditorController::showPopover(platform::Popover& popover, QWidget* button)
{
    if (!button)
        return;
    popover.showRelativeToRect_ofView_preferredEdge(QRectF(button->rect()), button, platform::RectEdge::MaxY);
}

void PLMCompileFormatEditorController::popoverDidShow(platform::Popover* popover)
{
    // Popovers of other windows are ignored, so that Escape in this editor does not close them.
    if (!popover || !isViewLoaded() || popover->parentWindow() != view()->window())
        return;
    m_currentPopover = popover;
}

void PLMCompileFormatEditorController::popoverDidClose()
{
    // The notice may be about some other popover. The current one is therefore forgotten only if
    // it is itself no longer on screen.
    if (m_currentPopover && !m_currentPopover->isShown())
        m_currentPopover = nullptr;
}

void PLMCompileFormatEditorController::showUUIDPopover()
{
    if (!m_uuidPopover) {
        auto* content = new QWidget();
        auto* layout = new QFormLayout(content);
        auto* field = new QLineEdit(content);
        field->setObjectName(QStringLiteral("uuidField"));
        field->setMinimumWidth(280);
        // Bound like the name field, so editing the identifier here changes the option that saving
        // reads.
        m_formatController->bindLineEdit(field, QStringLiteral("selection.") + PLMCompileFormatIdentifier);
        layout->addRow(platform::localized("UUID:"), field);
        makePopover(m_uuidPopover, content);
    }
    showPopover(*m_uuidPopover, m_uuidButton);
}

void PLMCompileFormatEditorController::showLocationHelpPopover()
{
    if (!m_locationHelpPopover) {
        auto* content = new QLabel(platform::localized(
            "Project Formats are saved inside this project and travel with it.\nMy Formats are saved in your own "
            "formats folder and are offered in every project."));
        content->setMargin(12);
        makePopover(m_locationHelpPopover, content);
    }
    showPopover(*m_locationHelpPopover, m_locationHelpButton);
}

void PLMCompileFormatEditorController::cancelOperation()
{
    // Escape works in two stages: with a popover open it closes that and leaves the editor, and
    // the next Escape cancels the editor.
    if (!tableView_handleCancelOperation())
        cancelFormatEditor();
}

bool PLMCompileFormatEditorController::tableView_handleCancelOperation()
{
    // Closes at most one popover, trying the last one shown first. Help popovers are not listed by
    // name but are reached through m_currentPopover. Entries may be null, when a popover has not
    // been made yet, and are passed over.
    for (platform::Popover* popover : {m_currentPopover.data(), m_fileTypesPopover.get(), m_uuidPopover.get(),
             m_locationHelpPopover.get(), m_sectionLayoutsPane->shownPopover()}) {
        if (popover && popover->isShown()) {
            popover->close();
            m_currentPopover = nullptr;
            return true;
        }
    }
    return false;
}

// --- Commands ------------------------------------------------------------------------------------------------------

void PLMCompileFormatEditorController::saveCopiedOptionsIntoFormatCompileOptions()
{
    for (const auto& each : m_panes)
        each->commitEditing();
}

void PLMCompileFormatEditorController::commitAllEditing()
{
    if (isViewLoaded()) {
        // The field being edited may hold text that has not reached the options. It is committed
        // and then loses the focus, so that anything it does on losing the focus also happens
        // before the options are read.
        if (QWidget* focus = view()->focusWidget()) {
            m_formatController->commitEditing(focus);
            focus->clearFocus();
        }
    }
    // The name is committed in its own right, since it need not be the focused control and saving
    // depends on it.
    if (m_nameField)
        m_formatController->commitEditing(m_nameField);
    saveCopiedOptionsIntoFormatCompileOptions();
    // Follows the panes' commit, so that style changes committed just above also reach the
    // formatting of the section layouts.
    m_stylesPane->updateSectionLayoutsFormattingWithCompileStylesIfNecessary();
}

QString PLMCompileFormatEditorController::saveFolderForLocation(qint64 location) const
{
    // Project formats need the engine, which knows the project's folder; without it the path is
    // empty. The user's own folder needs no engine.
    if (location == ProjectFormats) {
        PLMCompileDraftHelper* engine = compileDraftHelper();
        return engine ? engine->projectCompileFormatsFolder(true) : QString();
    }
    return PLMCompileDraftHelper::applicationSupportCompileFormatsFolder(true);
}

// Returns true once the format's file is written. On a missing name or identifier or a failed
// write it reports the problem, returns false and leaves the editor open with its edits.
bool PLMCompileFormatEditorController::saveCompileFormat()
{
    // Must come before the options are read, or a name still being typed would be missed.
    commitAllEditing();
    const QVariantMap& options = formatCompileOptions();
    const QString name = options.value(PLMCompileFormatName).toString();
    if (name.isEmpty()) {
        JXRunAlertPanel(platform::localized("Please enter a name for the Compile format."),
            platform::localized("Compile formats cannot be saved without a valid name."), {}, {}, {}, {});
        return false;
    }
    const QString identifier = options.value(PLMCompileFormatIdentifier).toString();
    if (identifier.isEmpty()) {
        JXRunAlertPanel(platform::localized("Please enter a UUID for the Compile format."),
            platform::localized("Compile formats cannot be saved without a valid UUID."), {}, {}, {}, {});
        return false;
    }
    // Old path, name and location go along with the new ones, so that the saving code can tell a
    // plain overwrite from a rename or a move to the other folder.
    PLMCompileFormatSaving::Request request;
    request.editedPath = m_editedFormatFilePath;
    request.folder = saveFolderForLocation(m_saveLocationType);
    request.locationUnchanged = m_saveLocationType == m_originalLocationType;
    request.name = name;
    request.originalName = m_originalFormatName;
    PLMCompileFormatDataManager manager;
    manager.setFormatCompileOptions(options);
    const PLMCompileFormatSaving::Result result = PLMCompileFormatSaving::save(request, manager.xmlData());
    if (!result.written) {
        JXRunAlertPanel(platform::localized("There was a problem saving the compile format."),
            platform::localized("The format \"%1\" could not be saved to \"%2\". Please check your permissions and "
                                "available disk space and try again.")
                .arg(name, result.path),
            {}, {}, {}, {});
        return false;
    }
    // The new file is in place, so this is a notice and not a failure: the save goes on and the
    // editor closes.
    if (!result.oldFileLeft.isEmpty()) {
        JXRunAlertPanel(platform::localized("The format's old file could not be removed."),
            platform::localized("\"%1\" was saved to \"%2\", but its old file \"%3\" is still there. Remove the old "
                                "file so that the format is not listed twice.")
                .arg(name, result.path, result.oldFileLeft),
            {}, {}, {}, {});
    }
    m_editedFormatFilePath.clear();
    if (m_sheet) {
        // The settings are carried over to the new identifier first, then the change of formats is
        // announced, and the format is selected after that, so a list refreshed by the
        // notification can already contain it. The editor is hidden last.
        m_sheet->cloneDuplicatedFormatSettingsForNewFormatIdentifier(identifier);
        platform::NotificationCenter::defaultCenter().post(
            PLMCompileDraftFormatsDidChangeNotification, compileDraftHelper());
        m_sheet->selectFormatWithIdentifier_fileType(identifier, m_selectedFileType);
        m_sheet->setShowsFormatEditor_animate(false, true);
    }
    return true;
}

void PLMCompileFormatEditorController::cancelFormatEditor()
{
    // Nothing is written. The edits stay in m_options, where the next load replaces them.
    m_editedFormatFilePath.clear();
    tableView_handleCancelOperation();
    if (m_sheet)
        m_sheet->setShowsFormatEditor_animate(false, true);
}

void PLMCompileFormatEditorController::updateTestButtonTitle()
{
    if (!m_testButton)
        return;
    // Option changes the test to writing HTML files, for HTML5 e-book types only. The title
    // follows the key as it is pressed and released, through the notification observed in the
    // constructor.
    const bool html = PLMCompileDraftHelper::isHTML5EBookFormat(m_selectedFileType) && optionKeyHeld();
    m_testButton->setText(html ? platform::localized("Test HTML...") : platform::localized("Test..."));
    // Old Kindle files need KindleGen, so without it their test is off. The HTML test does not
    // depend on that tool.
    m_testButton->setEnabled(html || m_selectedFileType != PLMCompileOutputType::KindleMobi
        || PLMCompileDraftSheetPort::isKindleGenInstalled());
}

QStringList PLMCompileFormatEditorController::preferencesToObserve()
{
    return {QStringLiteral("PLMRulerUnits"), QStringLiteral("PLMExportDOCAsDisguisedRTF"),
        QStringLiteral("PLMHTMLExportStyling")};
}

void PLMCompileFormatEditorController::preferenceDidChange(const QString& keyPath)
{
    // Matching the end of the path also accepts a key path with a prefix. New ruler units go
    // straight to the section layouts pane; the other observed preferences can affect what an
    // output type offers, so the current type is selected again to refresh the flags, pane list
    // and panes.
    if (keyPath.endsWith(QLatin1String("PLMRulerUnits")))
        applyRulerUnits();
    else
        setSelectedFileType(m_selectedFileType);
}

void PLMCompileFormatEditorController::applyRulerUnits()
{
    m_sectionLayoutsPane->setRulerUnits(PLMTextEditorController::rulerUnitNameForPreferenceValue(
        platform::UserDefaults::standard().integerForKey(QStringLiteral("PLMRulerUnits"))));
}

void PLMCompileFormatEditorController::testCurrentSettings()
{
    // The test uses the options as edited, saved or not, so pending edits are collected first.
    commitAllEditing();
    if (PLMCompileDraftHelper::isHTML5EBookFormat(m_selectedFileType) && optionKeyHeld()) {
        writeHTMLTestFiles();
        return;
    }
    if (!m_sheet)
        return;
    m_testProgress->setValue(0);
    m_testProgress->show();
    m_testLabel->show();
    // The callback may run after the editor has gone. It holds guarded pointers to the two widgets
    // and not this object, and it hides those that still exist, whether or not the compile
    // succeeded.
    const QPointer<QProgressBar> progress = m_testProgress;
    const QPointer<QLabel> label = m_testLabel;
    m_sheet->compileDraftUsingFormatCompileOptions_compileFileType_progressIndicator_label(
        formatCompileOptions(), m_selectedFileType, m_testProgress, m_testLabel, [progress, label](bool) {
            if (progress)
                progress->hide();
            if (label)
                label->hide();
        });
}

void PLMCompileFormatEditorController::writeHTMLTestFiles()
{
    if (!m_sheet) {
        platform::beep();
        return;
    }
    platform::SavePanel panel;
    panel.canCreateDirectories = true;
    panel.allowsOtherFileTypes = true;
    const QString name = formatCompileOptions().value(PLMCompileFormatName).toString();
    panel.nameFieldStringValue = name.isEmpty() ? platform::localized("Untitled") : name;
    // Cancelling the panel, or a result without a location, ends the test without a message.
    if (panel.runModal() != platform::ModalResponseOK || panel.URL().isEmpty())
        return;
    const QString path = panel.URL().toLocalFile();
    // The message names the folder and not the chosen file: for "/home/me/Book" it speaks of
    // "/home/me", which is where write access is needed.
    if (!m_sheet->writeHTMLTestFilesToPath_formatCompileOptions_compileFileType(
            path, formatCompileOptions(), m_selectedFileType))
        JXRunAlertPanel(platform::localized("The HTML files could not be written."),
            platform::localized("Make sure that the folder \"%1\" can be written to, then try again.")
                .arg(QFileInfo(path).absolutePath()),
            platform::localized("OK"), QString(), QString(), QString());
}

// --- Controls --------------------------------------------------------------------------------------------------

platform::Popover* PLMCompileFormatEditorController::currentPopover() const
{
    // Null when no popover of this window is open, or when the last one has been destroyed.
    return m_currentPopover;
}

QComboBox* PLMCompileFormatEditorController::fileTypePopUp() const
{
    return m_fileTypePopUp;
}

QListWidget* PLMCompileFormatEditorController::paneListTable() const
{
    return m_paneList;
}

QStackedWidget* PLMCompileFormatEditorController::paneTabView() const
{
    return m_tabView;
}

QPushButton* PLMCompileFormatEditorController::testButton() const
{
    return m_testButton;
}

QPushButton* PLMCompileFormatEditorController::cancelButton() const
{
    return m_cancelButton;
}

QLineEdit* PLMCompileFormatEditorController::nameField() const
{
    return m_nameField;
}
