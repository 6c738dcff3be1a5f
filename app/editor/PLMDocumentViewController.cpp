// The editor pane: creation, its views, per-editor settings, the hooks of the project's last save and close,
// and teardown.

#include "framework/text/JXTextViewCommandIds.h"
#include "app/commands/PLMEditorItemCommandIds.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/commands/PLMEditorViewOptionCommandIds.h"
#include "app/commands/PLMTextViewCommandIds.h"
#include "app/commands/PLMViewCommandIds.h"
#include "app/commands/PLMWindowBinderCommandIds.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "framework/foundation/JXCommandIds.h"
#include "platform/foundation/UserDefaults.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMCorkboardController.h"
#include "app/editor/PLMMetadataMenus.h"
#include "app/editor/PLMOutlinerController.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/itemviews/PLMSnapshotPasteboardKeys.h"
#include "app/metadata/PLMApplicationImages.h"
#include "app/metadata/PLMBinderIcons.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMBinderOutlineDocumentPort.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMCollectionsPort.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/preferences/PLMPreferences.h"
#include "framework/controls/JXProgressBar.h"
#include "framework/corkboard/PLMKeyword.h"
#include "framework/text/JXLayoutManager.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/ScrollView.h"
#include "platform/appkit/TabView.h"
#include "platform/appkit/ThemeImages.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace plmpaneoptions {

// Identifier of the outliner column that stands for centred content: the centring command has no
// flag of its own and is ticked while this column is visible.
const QString paddingColumn = QStringLiteral("padding");

platform::ControlState stateFor(bool on)
{
    return on ? platform::ControlState::On : platform::ControlState::Off;
}

// One holder shared by all panes. It is built on the first call, so it can be set at any time, and
// it is returned by reference because setCommitOrderSheet assigns through it. Until then it is
// empty, and the corkboard options' hook has to test it before calling.
PLMDocumentViewController::CommitOrderSheet& commitOrderSheet()
{
    static PLMDocumentViewController::CommitOrderSheet sheet;
    return sheet;
}

} // namespace plmpaneoptions

// Process-wide like the sheet holder above. Each pane reads it once, in its constructor, so a
// maker has to be set before the panes that should use it are made.
PLMDocumentViewController::TextEditorMaker& PLMDocumentViewController::textEditorMaker()
{
    static TextEditorMaker maker;
    return maker;
}

void PLMDocumentViewController::setTextEditorMaker(TextEditorMaker maker)
{
    // Replaces the maker for panes constructed from now on; a pane that already stands keeps the
    // text editor it was built with.
    textEditorMaker() = std::move(maker);
}

std::unique_ptr<PLMDocumentViewController> PLMDocumentViewController::initWithMainWindowController(
    PLMEditorPaneWindowPort* windowController)
{
    // The constructor already builds the views, so the test that follows just reads the result. A
    // pane without a view is destroyed here and the caller gets null, never a half-usable pane.
    auto pane = std::make_unique<PLMDocumentViewController>(windowController);
    if (!pane->view())
        return nullptr;
    return pane;
}

PLMDocumentViewController::PLMDocumentViewController(PLMEditorPaneWindowPort* windowController)
    : m_searchMarks(*this, m_plumenings,
        PLMEditorSearchMarks::Hooks {
            .mediaController = [this] { return m_mediaController.get(); },
            .emptyTextStorage = [this]() -> const platform::TextStorage* { return m_emptyTextStorage.get(); },
        })
    , m_outlinerSettings(*this,
          PLMEditorOutlinerSettings::Hooks {
              .outlinerIfMade = [this] { return m_outliner.get(); },
              .outlinerColumnWidthsAutosaveName = [this] { return outlinerColumnWidthsAutosaveName(); },
          })
    , m_history(*this,
          PLMEditorHistory::Hooks {
              .aggregateTextStorage = [this]() -> const platform::TextStorage* { return m_aggregateTextStorage.get(); },
              .shownTextStorage = [this]() -> const platform::TextStorage* { return m_shownTextStorage.get(); },
              .isDisplayingSnapshot = [this] { return m_isDisplayingSnapshot; },
              .isDisplayingExternalMedia = [this] { return m_isDisplayingExternalMedia; },
              .lockedInPlaceFlag = [this]() -> bool& { return m_lockedInPlace; },
              .updateViewStateForCurrentBinderDocument = [this] { return updateViewStateForCurrentBinderDocument(); },
              .editorGroupsViewMode = [this] { return m_editorGroupsViewMode; },
              .setEditorGroupsViewMode = [this](unsigned mode) { m_editorGroupsViewMode = mode; },
              .setBinderDocuments_useNavigationTextSelection
              = [this](const PLMBinderDocumentList& items,
                    bool useSelection) { setBinderDocuments_useNavigationTextSelection(items, useSelection); },
              .setAltEditorIgnoresSelectionChange
              = [this](bool ignores) { m_altEditorIgnoresSelectionChange = ignores; },
              .collectionRepresentationForIdentifier
              = [this](const QString& identifier) { return collectionRepresentationForIdentifier(identifier); },
              .iconForBinderDocument
              = [this](const PLMBinderDocumentPointer& item) { return iconForBinderDocument(item); },
              .imageNamed = [](const QString& name) { return imageNamed(name); },
          })
    , m_restoration(*this, m_plumenings, m_history, m_paneCopyholder, m_corkboardOptions,
          PLMPaneRestoration::Hooks {
              .setEditorGroupsViewMode = [this](unsigned mode) { m_editorGroupsViewMode = mode; },
              .shouldLoadMobileRecentAutosaveName = [this] { return shouldLoadMobileRecentAutosaveName(); },
              .mediaFilePathAutosaveName = [this] { return mediaFilePathAutosaveName(); },
              .webURLAutosaveName = [this] { return webURLAutosaveName(); },
              .snapshotInfoAutosaveName = [this] { return snapshotInfoAutosaveName(); },
              .selectedScrollRectAutosaveName = [this] { return selectedScrollRectAutosaveName(); },
              .loadMediaFileFromPath = [this](const QString& path) { return loadMediaFileFromPath(path); },
              .loadWebURL = [this](const QUrl& url) { loadWebURL(url); },
              .loadSnapshotInfo = [this](const QVariantMap& description) { return loadSnapshotInfo(description); },
              .shownTextStorage = [this] { return shownTextStorage(); },
              .rangesFittingLength = [](const QList<platform::Range>& ranges,
                                         qsizetype length) { return rangesFittingLength(ranges, length); },
          })
    , m_paneCopyholder(*this, m_restoration,
          PLMEditorCopyholder::Hooks {
              .otherEditorCopyholderDock = [this]() -> PLMCopyholderDock* {
                  // Looked up at each call and not stored, because the split can come and go. The
                  // window controller is null until the constructor's body sets it and again after
                  // the project closes; both cases, like a window without a second editor, answer
                  // null.
                  PLMDocumentViewController* other
                      = m_mainWindowController ? m_mainWindowController->splitDocumentViewControllerFor(this) : nullptr;
                  return other ? other->copyholderDock() : nullptr;
              },
              .outlinerContents = [this] { return outlinerContents(); },
              .corkboardContents = [this] { return corkboardContents(); },
              .allDisclosableOutlinerItems = [this] { return allDisclosableOutlinerItems(); },
              .allCorkboardIndexCards = [this] { return allCorkboardIndexCards(); },
          })
    , m_filterBar(*this, m_outlinerColumns, m_corkboardOptions,
          PLMEditorFilterBar::Hooks {
              .reloadAndDisplayCorkboard = [this] { reloadAndDisplayCorkboard(); },
              .reloadAndDisplayOutliner = [this] { reloadAndDisplayOutliner(); },
              .isDisplayingTextDocumentOrSnapshot = [this] { return isDisplayingTextDocumentOrSnapshot(); },
          })
    , m_corkboardOptions(*this, m_outlinerColumns, m_paneCopyholder,
          PLMEditorCorkboardOptions::Hooks {
              .corkboardIfMade = [this] { return m_corkboard.get(); },
              .corkboardTabShown = [this] { return m_mainTabView->selectedIdentifier() == CorkboardTab; },
              .numberOfBinderDocuments = [this] { return numberOfBinderDocuments(); },
              .commitOrderSheet = [this](int* startRow, int* orderRow) -> std::optional<bool> {
                  // The holder is read when the order is committed, so a sheet set after this pane
                  // was made still counts. With none set the answer is an empty optional, which
                  // the caller can tell apart from a sheet that answered false.
                  const CommitOrderSheet& sheet = plmpaneoptions::commitOrderSheet();
                  if (!sheet)
                      return std::nullopt;
                  return sheet(*this, startRow, orderRow);
              },
          })
    , m_outlinerColumns(*this, m_outlinerSettings, m_filterBar, m_corkboardOptions,
          PLMEditorOutlinerColumns::Hooks {
              .outlinerIfMade = [this] { return m_outliner.get(); },
              .outlinerPlace = [this]() -> QWidget* { return m_outlinerPlace.data(); },
              .savedOutlinerColumnWidths = [this] { return savedOutlinerColumnWidths(); },
          })
    , m_headerMenus(*this, *this, m_paneCopyholder,
          PLMPaneHeaderMenus::Hooks {
              .viewSnapshotInOtherEditor
              = [this](const QVariantMap& description) { viewSnapshotInOtherEditor(description); },
          })
{
    // Has to run before view(): makeView asks m_bars for the footer controls, and the navigation
    // button's menu is filled by m_navigationList. The hooks passed to the parts above capture the
    // pane and read its members when called, so they may name members that are still empty at this
    // point.
    makePartOwners();
    // The maker is handed a pane whose views, window and project are not set yet, so it can keep
    // the reference but not ask the pane for any of them. An unset maker and a maker that returns
    // null both end in the plain text editor below, so m_textEditor is not null from here on.
    m_textEditor = textEditorMaker() ? textEditorMaker()(*this) : nullptr;
    if (!m_textEditor)
        m_textEditor = std::make_unique<PLMEditorPaneTextEditor>();
    // The views first, as the interface definition would give them.
    view();

    // view() has just run makeView, which creates the header bar, the tab views and the media
    // controller that the following lines use without a check. The window and project are assigned
    // after it, so nothing in makeView can count on them; whatever needs the project belongs below
    // this point.
    m_mainWindowController = windowController;
    // A null window controller is allowed and gives a pane without a project. The later steps that
    // need the project test this pointer, and editorStates() answers null for such a pane.
    m_mainDocument = windowController ? windowController->mainDocument() : nullptr;
    m_mediaController->setMainDocument_isQuickReferencePanel(PLMBinderProjectPort::of(m_mainDocument), false);
    registerCommands();
    m_textEditor->setTextDelegate(this);
    if (PLMTextEditorController* editor = writingTextEditor())
        editor->setMainDocument_interfaceType(m_mainDocument, PLMTextEditorInterfaceType::Editor);
    // Borrowed from the project and not owned, which is why mainDocumentWillClose sets it to null.
    // The joined text has an undo manager of its own, made further down.
    m_textUndoManager = m_mainDocument ? PLMProjectUndoPort::of(m_mainDocument)->undoManager() : nullptr;
    m_headerView->setEditable(false);

    m_headerView->setForwardAction([this] { navigateForward(); });
    m_headerView->setBackAction([this] { navigateBack(); });
    m_headerView->setNextDocumentAction([this] { goToNextBinderDocument(); });
    m_headerView->setPreviousDocumentAction([this] { goToPreviousBinderDocument(); });
    m_headerView->setForwardToolTip(platform::localized("Show next document viewed (hold for history menu)."));
    m_headerView->setBackToolTip(platform::localized("Show last document viewed (hold for history menu)."));
    m_headerView->setNextDocumentToolTip(platform::localized("Go to next document."));
    m_headerView->setPreviousDocumentToolTip(platform::localized("Go to previous document."));
    m_headerView->registerForDraggedTypes({PLMPasteboardTypeKeyword, PLMPasteboardTypeBinderUUID,
        QStringLiteral("com.quorvane.plumener.pasteboard.collectionID"), PLMPasteboardTypeSnapshot,
        QStringLiteral("text/uri-list"), QStringLiteral("image/tiff"), QStringLiteral("text/rtf")});

    // The text editor's layout manager starts on this empty storage, so its text view has a text
    // system behind it before any item is shown.
    m_emptyTextStorage = std::make_shared<platform::TextStorage>();
    m_emptyTextStorage->addLayoutManager(m_textEditor->layoutManager());
    // Made once and kept for the life of the pane. Whether the joined text is what the editor
    // shows is decided by comparing m_shownTextStorage with this pointer, so replacing the object
    // would break that test.
    m_aggregateTextStorage = std::make_shared<JXAggregateTextStorage>();
    if (m_mainDocument)
        m_aggregateTextStorage->setShowsTitles(
            PLMProjectDisplayPort::of(m_mainDocument)->textDisplayOptions().editPlumeningsShowsTitles);
    // Titles stand out from the texts until the editor's title format is applied.
    QFont titleFont = QApplication::font();
    // The size is 1.3 times the application font's, but at least 14 points: 13 points give 16.9,
    // while 10 points give 13 and are raised to 14. A font set in pixels reports a point size of
    // -1, and the lower bound then gives 14 as well.
    titleFont.setBold(true);
    titleFont.setPointSizeF(std::max(14.0, titleFont.pointSizeF() * 1.3));
    m_aggregateTextStorage->setDefaultTitleAttributes({{platform::FontAttributeName, titleFont}});
    // The breaks between joined texts are new text.
    m_aggregateTextStorage->setSeparatorAttributes(
        PLMProjectPreferencesController::defaultTextAttributesForMainDocument(m_mainDocument));
    // Owned by the pane, so undo steps recorded for joined texts stay apart from those in the
    // project's undo manager, which m_textUndoManager points to.
    m_aggregateTextUndoManager = std::make_unique<platform::UndoManager>();
    if (QToolButton* options = m_corkboardOptions.corkboardOptionsButton()) {
        // The footer's options button opens the corkboard's layout controls below it (none on a corkboard a
        // test put in).
        QObject::connect(options, &QToolButton::clicked, options, [this, options] {
            // corkboard() makes the corkboard when there is none yet, so the button works before
            // the corkboard was first shown. A group view of another class fails the cast and
            // opens nothing.
            auto* board = dynamic_cast<PLMCorkboardController*>(corkboard());
            QWidget* panel = board ? board->optionsPanel() : nullptr;
            if (!panel)
                return;
            // The size is settled first because the next line subtracts the panel's height from
            // the button's global top left corner. With that corner at y 800 and a panel 200 high,
            // the panel's top is at 600 and its bottom edge meets the top of the button.
            panel->adjustSize();
            panel->move(options->mapToGlobal(QPoint(0, 0)) - QPoint(0, panel->height()));
            panel->show();
        });
    }
    m_headerView->setInspectorUnlockAction([this] { unlockInspector(); });
    // No outliner has been made yet at this point. The same call is repeated in setAutosaveName,
    // when the editor's saved states can first be found, and in makeOutliner, when there is a view
    // to apply the columns to.
    setUpOutlinerColumns();
    updateFilterLabelAndStatusTitles();
    updateEnableFilterControls();

    // The pane starts with no items given. This needs the storages, the header and the filter bar
    // set up above, so it cannot move further up.
    setBinderDocuments_fromSearchTable_includesExportableOnly_useNavigationTextSelection(
        std::nullopt, false, false, false);
    // Observing starts after the pane has its views, storages and first state, so no notification
    // handler runs on a half-built pane.
    observeNotifications();
    m_paneMenus.setUpPaneMenus();
}

void PLMDocumentViewController::makePartOwners()
{
    // These parts are held by pointer and made in the constructor's body, unlike those in its
    // initialiser list. Their hooks look things up when called: the footer view and the storages
    // named here do not exist yet, and a hook called too early would hand out null.
    m_navigationList = std::make_unique<PLMPaneNavigationList>(*this, m_plumenings,
        PLMPaneNavigationList::Hooks {
            .goToBinderDocumentWithUniqueID
            = [this](const QString& uuid) { return goToBinderDocumentWithUniqueID(uuid); },
        });
    m_bars = std::make_unique<PLMPaneBars>(*this, m_plumenings,
        PLMPaneBars::Hooks {
            .footerView = [this] { return m_footerView.data(); },
        });
    m_appearance = std::make_unique<PLMPaneAppearance>(*this, m_plumenings,
        PLMPaneAppearance::Hooks {
            .aggregateTextStorage
            = [this]() -> const std::shared_ptr<JXAggregateTextStorage>& { return m_aggregateTextStorage; },
            .textMode = [this] { return textMode(); },
        });
}

PLMDocumentViewController::~PLMDocumentViewController()
{
    // The copyholder's viewer goes while the pane's views still stand.
    m_paneCopyholder.discardDockedCopyholder();
    // The notification handlers capture the pane, so they go before the texts and views are taken
    // apart; a notification sent during the teardown then finds no handler here.
    m_observers.clear();
    m_searchMarks.stopObserving();
    m_paneMenus.discardMenus();
    // The remaining ways to reach the pane from outside are closed one by one: preference
    // observers, appearance observers and calls that were put off for later. A delayed call that
    // ran after this destructor would use a destroyed object.
    platform::UserDefaults::standard().removeObservers(this);
    stopObservingAppearance();
    platform::cancelPreviousPerformRequests(this);
    // A window that took the pane's view keeps the widgets alive after the pane is gone, so the
    // header must forget its delegate. The test is for the opposite order, where the window
    // deleted the widgets first.
    if (m_headerView)
        m_headerView->setDelegate(nullptr);
    if (m_textEditor)
        m_textEditor->setTextDelegate(nullptr);
    removeTextStorageIfNecessary();
    // A view no window took goes now, before the text system its text view hangs on.
    if (isViewLoaded() && !view()->parentWidget())
        delete view();
}

void PLMDocumentViewController::observeNotifications()
{
    // Stores what platform::observe returns in m_observers, which the destructor clears in one
    // step. The object narrows the senders; with null, notifications of other projects arrive too,
    // so a handler registered that way has to check the sender itself, as
    // mainDocumentWillSaveFinalUIStates and mainDocumentWillClose do.
    auto on = [this](const QString& name, const void* object, std::function<void(const platform::Notification&)> f) {
        m_observers.push_back(platform::observe(name, object, std::move(f)));
    };
    on(PLMMainDocumentWillPerformLastSaveBeforeCloseNotification, nullptr,
        [this](const platform::Notification& n) { mainDocumentWillSaveFinalUIStates(n); });
    // A forced update on disk needs the same final state as the last save before closing, so both
    // go to one handler. It can therefore run several times in a pane's life and must not take
    // anything apart.
    on(PLMMainDocumentWillForceUpdateOnDiskRepresentation, nullptr,
        [this](const platform::Notification& n) { mainDocumentWillSaveFinalUIStates(n); });
    // The pane can outlive its project. This handler lets go of the project's objects, while the
    // destructor does the rest.
    on(PLMBinderDocumentWillCloseNotification, nullptr,
        [this](const platform::Notification& n) { mainDocumentWillClose(n); });
    observeProjectChanges();
    // New text between joined texts follows the project's formatting preferences.
    on(PLMProjectPreferencesDidChangeNotification, m_mainDocument, [this](const platform::Notification&) {
        if (m_aggregateTextStorage)
            m_aggregateTextStorage->setSeparatorAttributes(
                PLMProjectPreferencesController::defaultTextAttributesForMainDocument(m_mainDocument));
    });
    // The sender here is the project's notification object and not the plain project pointer used
    // for the preferences above. The two are not interchangeable, since an observer is matched by
    // the address that the sender posts with.
    if (m_mainDocument)
        on(PLMBinderDocumentTargetDidChangeNotification, PLMProjectNotificationObject(m_mainDocument),
            [this](const platform::Notification& n) { binderDocumentTargetsDidChange(n); });
    on(PLMCustomMetaDataSettingsDidChangeNotification, nullptr,
        [this](const platform::Notification& n) { customOutlinerColumnSettingsDidChange(n); });
    on(PLMGroupViewSelectionDidChangeNotification, nullptr,
        [this](const platform::Notification& n) { m_inspection.corkboardOrOutlinerSelectionDidChange(n); });
    on(JXAggregateTextStorageComponentTitleDidChangeNotification, nullptr,
        [this](const platform::Notification& n) { m_plumenings.aggregateTextStorageDidChangeTitle(n); });
    on(JXAggregateTextStorageDidInvalidateUndoStackNotification, nullptr,
        [this](const platform::Notification& n) { m_plumenings.aggregateTextStorageDidInvalidateUndoStack(n); });
    // These two are not put in m_observers by this method. The destructor ends them separately,
    // through stopObserving and stopObservingAppearance, so a new observer of this kind needs its
    // own counterpart there.
    m_searchMarks.observe();
    observeAppearancePreferences();
}

// --- The corkboard and the outliner, made when first needed

PLMGroupViewController* PLMDocumentViewController::corkboard() const
{
    // Asking makes the corkboard, even through this const method, hence the cast. Code that just
    // wants to know whether there is one reads m_corkboard, as the IfMade hooks do; calling this
    // instead would build the view for panes that never show it.
    if (!m_corkboard)
        const_cast<PLMDocumentViewController*>(this)->makeCorkboard();
    return m_corkboard.get();
}

PLMGroupViewController* PLMDocumentViewController::outliner() const
{
    // As with the corkboard, asking is enough to make the outliner, and m_outliner is what to read
    // when it should not be made.
    if (!m_outliner)
        const_cast<PLMDocumentViewController*>(this)->makeOutliner();
    return m_outliner.get();
}

void PLMDocumentViewController::makeCorkboard()
{
    // The controller builds its view inside the place that makeView put in the corkboard tab, so
    // that tab needs no change when the corkboard appears.
    auto board = std::make_unique<PLMCorkboardController>(*this, m_corkboardPlace);
    // What the pane gave its corkboard before there was one: the editor's saved options, the context menu.
    if (editorStates())
        board->restoreCorkboardOptions();
    // There may be no menu yet, since the pane sets up its menus at the very end of its
    // constructor. A corkboard made before that is left without one here.
    if (platform::Menu* menu = m_paneMenus.outlinerAndCorkboardContextMenu())
        board->setContextMenu(menu);
    // The controller's scroll view is found by its object name among the direct children of the
    // place, so renaming it or nesting it deeper would lose it here. A null result is harmless:
    // placeInFocusChainOfPane returns at once and the focus order stays as it is.
    QWidget* made = m_corkboardPlace
        ? m_corkboardPlace->findChild<QWidget*>(QStringLiteral("corkboardScrollView"), Qt::FindDirectChildrenOnly)
        : nullptr;
    // Until this line corkboard() still finds nothing and would start making another one, so
    // nothing called above may ask the pane for its corkboard.
    m_corkboard = std::move(board);
    // Made with the pane, the corkboard came before the outliner.
    placeInFocusChainOfPane(made, m_outliner ? m_outliner->view() : nullptr);
}

void PLMDocumentViewController::makeOutliner()
{
    // Kept in a local until it has its menu, and m_outliner stays null meanwhile. Code called in
    // between must not use outliner(), which would begin again from the start.
    auto outline = std::make_unique<PLMOutlinerController>(*this, m_outlinerPlace);
    if (platform::Menu* menu = m_paneMenus.outlinerAndCorkboardContextMenu())
        outline->setContextMenu(menu);
    QWidget* made = outline->view();
    // The member is set before setUpOutlinerColumns because the column code reaches the outliner
    // through a hook that reads m_outliner; in the other order it would find none and the new view
    // would not get its columns.
    m_outliner = std::move(outline);
    setUpOutlinerColumns();
    placeInFocusChainOfPane(made, nullptr);
}

void PLMDocumentViewController::placeInFocusChainOfPane(QWidget* made, QWidget* before)
{
    // A widget made inside a shown window joins the end of the window's focus chain, after the inspector and
    // the other pane: Tab would reach it last. The made widgets follow the pane's last one instead (or come
    // just ahead of `before`), where they stood when the pane made them all at once.
    if (!made || !isViewLoaded())
        return;
    QWidget* pane = view();
    // The widget itself or anything inside it counts as made, because a scroll view, its viewport
    // and its fields each have their own entry in the focus chain.
    const auto isMade = [made](const QWidget* widget) { return widget == made || made->isAncestorOf(widget); };
    const auto isBefore
        = [before](const QWidget* widget) { return before && (widget == before || before->isAncestorOf(widget)); };
    QList<QWidget*> focusable;
    // Collects the run of made widgets that follow one another in the chain, leaving out those
    // that take no focus. The chain is a ring, so the walk ends on coming back to the start or on
    // leaving the made subtree. The list is complete before any order is changed, as setTabOrder
    // relinks the very chain being walked.
    for (QWidget* widget = made;;) {
        if (widget->focusPolicy() != Qt::NoFocus)
            focusable.append(widget);
        widget = widget->nextInFocusChain();
        if (widget == made || !isMade(widget))
            break;
    }
    // The anchor: the pane's last focusable widget ahead of the made ones in the chain (ahead of `before`).
    QWidget* anchor = nullptr;
    // The last match wins: with the pane's fields A, B and C in the chain the anchor ends up as C,
    // or as B when `before` starts at C. Widgets of other panes lie in the same ring and are
    // passed over, as are the made ones, which must not become their own anchor.
    for (QWidget* widget = pane->nextInFocusChain(); widget && widget != pane; widget = widget->nextInFocusChain()) {
        if (!pane->isAncestorOf(widget) || isMade(widget))
            continue;
        if (isBefore(widget))
            break;
        if (widget->focusPolicy() != Qt::NoFocus)
            anchor = widget;
    }
    // A pane with no focusable child ahead of the made widgets can be the anchor itself, if it
    // takes the focus. Otherwise there is nothing to attach to, and the chain is left alone.
    if (!anchor && pane->focusPolicy() != Qt::NoFocus)
        anchor = pane;
    if (!anchor)
        return;
    for (QWidget* widget : std::as_const(focusable)) {
        // The anchor moves on with each step to keep the collected order: anchor P with widgets a
        // and b gives P, a, b. With a fixed anchor, b would be put straight after P and the result
        // would be P, b, a.
        QWidget::setTabOrder(anchor, widget);
        anchor = widget;
    }
}

// --- Views

std::unique_ptr<QWidget> PLMDocumentViewController::makeView()
{
    // Builds the widgets from top to bottom: header, filter bar, content tabs, footer. Children
    // belong to their Qt parents and go with the returned widget, so the members that point to
    // them own nothing. The text editor and the parts of makePartOwners must exist already, as
    // their widgets and controls are placed here.
    auto pane = std::make_unique<QWidget>();
    pane->setObjectName(QStringLiteral("DocumentView"));
    auto* layout = new QVBoxLayout(pane.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_headerView = new PLMHeaderView(pane.get());
    // The keyboard focus anywhere in the pane is the editor's, for the bar's focus line.
    m_headerView->setEditorViewController(pane.get());
    layout->addWidget(m_headerView);

    // The holder: the content above the footer.
    m_plumeningsNavigationButton = new QToolButton(pane.get());
    m_plumeningsNavigationButton->setObjectName(QStringLiteral("plumeningsNavigationButton"));
    m_plumeningsNavigationButton->setAutoRaise(true);
    m_plumeningsNavigationButton->setText(QStringLiteral("\u2261"));
    m_plumeningsNavigationButton->setPopupMode(QToolButton::InstantPopup);
    m_plumeningsNavigationButton->setToolTip(platform::localized("Navigate through plumenings."));
    // The menu stays empty until it is about to open and is then filled by the navigation list, so
    // it matches what the pane shows at that moment and needs no update when the items change.
    auto* navigationMenu = new QMenu(m_plumeningsNavigationButton);
    QObject::connect(navigationMenu, &QMenu::aboutToShow, navigationMenu,
        [this, navigationMenu] { m_navigationList->fillPlumeningsNavigationMenu(*navigationMenu); });
    m_plumeningsNavigationButton->setMenu(navigationMenu);
    // Hidden at first. The plumenings part gets this button through its navigationButton hook and
    // can change it from there.
    m_plumeningsNavigationButton->hide();

    m_holderView = new QWidget(pane.get());
    m_holderView->setObjectName(QStringLiteral("holderView"));
    auto* holderLayout = new QVBoxLayout(m_holderView);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    // The stretch gives the holder all the height that the header leaves, so hiding the header
    // enlarges the content.
    layout->addWidget(m_holderView, 1);

    m_mainTabView = new platform::TabView(m_holderView);
    m_mainTabView->setObjectName(QStringLiteral("mainTabView"));
    // Tabs are addressed by identifier and not by position. TextTab and MediaTab are used again in
    // the footer's tab view, but the two views are separate, and selectTabs chooses a tab in each.
    m_mainTabView->addTabViewItem(TextTab, m_textEditor->view());
    m_messageLabel = new QLabel(m_mainTabView);
    m_messageLabel->setObjectName(QStringLiteral("messageView"));
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setAutoFillBackground(true);
    m_messageLabel->setForegroundRole(QPalette::PlaceholderText);
    m_mainTabView->addTabViewItem(MessageTab, m_messageLabel);
    m_textLoadingView = new PLMTextLoadingView(m_mainTabView);
    m_mainTabView->addTabViewItem(LoadingTab, m_textLoadingView);
    // The places of the corkboard and the outliner, which are made in them on first use, and of a picture
    // dropped on the pane.
    auto makePlace = [this](const QString& name) {
        // Parented to the tab view from the start, so the label never shows up as a window of its
        // own before it is added as a tab.
        auto* place = new QLabel(m_mainTabView);
        place->setObjectName(name);
        place->setAlignment(Qt::AlignCenter);
        place->setWordWrap(true);
        place->setAutoFillBackground(true);
        // A place takes the focus by Tab or click, because currentView hands out the place itself
        // for a dropped picture and as the fallback for a missing corkboard or outliner view.
        place->setFocusPolicy(Qt::StrongFocus);
        return place;
    };
    m_corkboardPlace = makePlace(QStringLiteral("corkboardView"));
    m_corkboardPlace->setAccessibleName(platform::localized("Corkboard"));
    m_mainTabView->addTabViewItem(CorkboardTab, m_corkboardPlace);
    m_outlinerPlace = makePlace(QStringLiteral("outlinerView"));
    m_outlinerPlace->setAccessibleName(platform::localized("Outliner"));
    m_mainTabView->addTabViewItem(OutlinerTab, m_outlinerPlace);
    makeOutlinerCornerButton();
    m_mediaPlace = makePlace(QStringLiteral("mediaView"));
    m_mainTabView->addTabViewItem(DroppedImageTab, m_mediaPlace);
    // Made here and not in the constructor's body, since its views become tabs of both the content
    // and the footer. This is one reason why the constructor calls view() before it touches
    // m_mediaController.
    m_mediaController = std::make_unique<PLMMediaController>();
    m_mainTabView->addTabViewItem(MediaTab, m_mediaController->tabView());
    makeFilterBar(m_holderView);
    // An explicit minimum replaces the one that the bar's controls would ask for, so a bar full of
    // controls does not keep the pane from being made narrow.
    filteringHeaderView()->setMinimumWidth(1);
    holderLayout->addWidget(filteringHeaderView());
    holderLayout->addWidget(m_mainTabView, 1);

    m_footerView = new QWidget(m_holderView);
    m_footerView->setObjectName(QStringLiteral("footerView"));
    m_footerView->setFixedHeight(FooterHeight);
    auto* footerLayout = new QHBoxLayout(m_footerView);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    m_footerTabView = new platform::TabView(m_footerView);
    m_footerTabView->setObjectName(QStringLiteral("footerTabView"));
    auto makeFooterLabel = [this](const QString& name) {
        auto* label = new QLabel(m_footerTabView);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    // The text's footer: the text editor's statistics field, and the loading message of a joined text.
    auto* textFooter = new QWidget(m_footerTabView);
    textFooter->setObjectName(QStringLiteral("textFooterHolder"));
    auto* textFooterLayout = new QHBoxLayout(textFooter);
    textFooterLayout->setContentsMargins(0, 0, 0, 0);
    textFooterLayout->setSpacing(4);
    // A text editor may have no statistics field. When it has one, the stretch lets it take the
    // width that the loading message and the page controls leave free.
    if (QWidget* statistics = m_textEditor->statisticsTextField()) {
        statistics->setParent(textFooter);
        textFooterLayout->addWidget(statistics, 1);
    }
    m_footerTextLabel = makeFooterLabel(QStringLiteral("textFooter"));
    // makeFooterLabel parents its labels to the footer's tab view, so a label meant for a combined
    // footer is moved into its holder afterwards. The item count label below gets the same
    // treatment.
    m_footerTextLabel->setParent(textFooter);
    textFooterLayout->addWidget(m_footerTextLabel);
    // The page controls (shown only with pages) and the zoom pop-up, at the footer's end.
    for (QWidget* control : m_textEditor->footerControls()) {
        if (!control)
            continue;
        // setParent hides a widget, whatever it was before, so the state is noted first and put
        // back after. Without this the zoom pop-up would vanish, while showing them all would
        // bring out page controls that were hidden on purpose.
        const bool hidden = control->isHidden();
        control->setParent(textFooter);
        control->setHidden(hidden);
        textFooterLayout->addWidget(control);
    }
    m_footerTabView->addTabViewItem(TextTab, textFooter);
    m_docTypeTextField = makeFooterLabel(QStringLiteral("docTypeTextField"));
    m_footerTabView->addTabViewItem(OtherFooterTab, m_docTypeTextField);
    // The item count beside the corkboard's and outliner's controls.
    auto* groupFooter = new QWidget(m_footerTabView);
    groupFooter->setObjectName(QStringLiteral("outlineCorkFooter"));
    auto* groupFooterLayout = new QHBoxLayout(groupFooter);
    groupFooterLayout->setContentsMargins(0, 0, 0, 0);
    groupFooterLayout->setSpacing(2);
    m_itemCountTextField = makeFooterLabel(QStringLiteral("itemCountTextField"));
    m_itemCountTextField->setParent(groupFooter);
    // Lets the item count shrink almost to nothing in a narrow pane, so its text does not set the
    // width of this footer.
    m_itemCountTextField->setMinimumWidth(10);
    groupFooterLayout->addWidget(m_itemCountTextField, 1);
    makeCorkboardFooterControls(groupFooter);
    groupFooterLayout->addWidget(corkboardFooterControls());
    // The controls give way before the pane grows wider than its other footers let it be.
    groupFooter->setMinimumWidth(1);
    m_footerTabView->addTabViewItem(OutlineCorkFooterTab, groupFooter);
    m_footerTabView->addTabViewItem(MediaTab, m_mediaController->footerTabView());
    footerLayout->addWidget(m_footerTabView, 1);
    // Called after the tab view is in the layout, so what the bars add comes behind it at the
    // footer's end. The tab view has the stretch and gives up the width that these controls need.
    m_bars->makeFooterControls(*m_footerView, *footerLayout);
    holderLayout->addWidget(m_footerView);
    return pane;
}

void PLMDocumentViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    m_headerView->setDelegate(this);
    // Both history menus are empty until opened and are refilled each time, so navigating does not
    // have to keep them up to date. The flag picks the direction: true fills the back history and
    // false the forward one.
    auto* backMenu = new QMenu(m_headerView);
    QObject::connect(
        backMenu, &QMenu::aboutToShow, backMenu, [this, backMenu] { fillNavigationHistoryMenu(*backMenu, true); });
    m_headerView->setBackButtonMenu(backMenu);
    auto* forwardMenu = new QMenu(m_headerView);
    QObject::connect(forwardMenu, &QMenu::aboutToShow, forwardMenu,
        [this, forwardMenu] { fillNavigationHistoryMenu(*forwardMenu, false); });
    m_headerView->setForwardButtonMenu(forwardMenu);
    if (platform::Menu* menu = m_paneMenus.headerViewMenu())
        m_headerView->setMenu(menu);
    // The title field and the icon send the pane's commands (the command reads the edited title from the header).
    m_headerView->setTextFieldAction(
        [this](const QString&) { runCommand(plmcommand::renameCurrentBinderDocument, m_headerView); });
    m_headerView->setIconDoubleAction(
        [this] { runCommand(plmcommand::openCurrentDocumentAsQuickReference, m_headerView); });
}

// --- Window, document, settings

PLMBinderController* PLMDocumentViewController::binderController() const
{
    // The window's binder controller wins; the project's own is asked when the pane has no window.
    // After the project has closed both pointers are null and so is the answer, which callers must
    // allow for.
    if (m_mainWindowController)
        return PLMBinderController::of(m_mainWindowController->binderController());
    return m_mainDocument ? PLMBinderController::of(PLMProjectBinderPort::of(m_mainDocument)->binderController())
                          : nullptr;
}

void PLMDocumentViewController::setAutosaveName(const QString& name)
{
    // Set before anything else, because editorStates() finds the saved states by this name.
    // Everything after it in this method depends on that lookup.
    m_autosaveName = name;
    // Without a project there is nowhere to keep media settings, so the media controller gets an
    // empty name instead of one that leads nowhere.
    m_mediaController->setAutosaveName(m_mainDocument ? name : QString());
    PLMEditorUIStates* states = editorStates();
    // The manager lives inside the project's saved states and is just borrowed by the text editor.
    // Passing null for a pane without states also detaches one set earlier.
    m_textEditor->setTextSettingsManager(states ? &states->textEditorSettingsManager() : nullptr);
    // An unmade corkboard reads them when it is made.
    if (auto* board = dynamic_cast<PLMCorkboardController*>(m_corkboard.get()))
        board->restoreCorkboardOptions();
    if (!states)
        return;
    // The bars can be switched off here but not on: a bar is toggled when the saved state says
    // hidden and the bar is showing. The second test matters because the call is a toggle, and
    // without it setting the name twice would bring the hidden bar back.
    if (!states->headerBarVisible && isHeaderVisible())
        toggleHeaderView();
    if (!states->footerBarVisible && isFooterVisible())
        toggleFooterView();
    setUpOutlinerColumns();
    // The stored number is signed and the mode is not. A negative value becomes 0 before the
    // conversion; unclamped, -1 would turn into 18446744073709551615.
    setSelectionAffectsMode(quint64(std::max<qint64>(0, states->selectionAffectsMode)));
}

PLMEditorUIStates* PLMDocumentViewController::editorStates() const
{
    // Null without a name or without a project, so each caller needs a test. The pointer leads
    // into the project's own states and must not be kept past the project's closing.
    if (m_autosaveName.isEmpty() || !m_mainDocument)
        return nullptr;
    return &PLMProjectDisplayPort::of(m_mainDocument)
                ->crossPlatformUIStates()
                .editorStatesForAutosaveName(m_autosaveName);
}

QString PLMDocumentViewController::outlinerColumnWidthsAutosaveName() const
{
    // The saved state keys are the autosave name with a suffix, so a pane named "main" uses
    // "main.outlinerColumnsWidths". Both the name and the suffixes are part of what is stored:
    // changing either leaves earlier values unread.
    return m_autosaveName + QStringLiteral(".outlinerColumnsWidths");
}

QVariantMap PLMDocumentViewController::savedOutlinerColumnWidths() const
{
    if (!m_mainDocument)
        return {};
    // The key for widths decides as soon as it holds any value, even an empty map. When nothing is
    // stored there, the "widths" entry within the stored columns state is used, and if that is
    // missing as well the result is an empty map.
    const QVariant current
        = PLMProjectUIStatesPort::of(m_mainDocument)->UIStateForKey(outlinerColumnWidthsAutosaveName());
    if (current.isValid())
        return current.toMap();
    return PLMProjectUIStatesPort::of(m_mainDocument)
        ->UIStateForKey(m_autosaveName + QStringLiteral(".outlinerColumnsState"))
        .toMap()
        .value(QStringLiteral("widths"))
        .toMap();
}

QString PLMDocumentViewController::selectedScrollRectAutosaveName() const
{
    return m_autosaveName + QStringLiteral(".scrollRect");
}

QString PLMDocumentViewController::shouldLoadMobileRecentAutosaveName() const
{
    return m_autosaveName + QStringLiteral(".shouldLoadMobileRecent");
}

QString PLMDocumentViewController::mediaFilePathAutosaveName() const
{
    return m_autosaveName + QStringLiteral(".mediaFilePath");
}

QString PLMDocumentViewController::mediaFileBookmarkDataAutosaveName() const
{
    return m_autosaveName + QStringLiteral(".mediaBookmarkData");
}

QString PLMDocumentViewController::webURLAutosaveName() const
{
    return m_autosaveName + QStringLiteral(".webURL");
}

QString PLMDocumentViewController::snapshotInfoAutosaveName() const
{
    return m_autosaveName + QStringLiteral(".snapshotInfo");
}

void PLMDocumentViewController::mainDocumentWillSaveFinalUIStates(const platform::Notification& notification)
{
    // The observer was registered for all senders, so with two projects open the save of one also
    // reaches the panes of the other. Those leave here without touching their states.
    if (!m_mainDocument || notification.object != static_cast<const void*>(m_mainDocument))
        return;
    // The project is marked as changed just when the view state really differed, so that saving an
    // untouched project does not make it look changed. The second argument keeps the modification
    // state out of it.
    if (updateViewStateForCurrentBinderDocument())
        PLMProjectChangesPort::of(m_mainDocument)->setHasChanges_updateModificationState(true, false);
    if (PLMEditorUIStates* states = editorStates()) {
        // The corkboard and outliner selections come with those views.
        states->selectedDocumentIdentifiers.reset();
        // The first text view speaks for the text, also when it is laid out on several pages. A
        // missing or empty text stores an empty list, which replaces the ranges from an earlier
        // save.
        JXBaseTextView* text = firstTextView();
        states->selectedTextRanges = text && text->textStorage() && text->textStorage()->length() > 0
            ? text->selectedRanges()
            : QList<platform::Range>();
    }
    // Stays an empty rectangle when the text editor's view is no scroll view or has no document in
    // it, and is then stored as zeros. It is written even when editorStates() is null, as it goes
    // to the project's general UI states.
    QRectF visible;
    if (auto* area = qobject_cast<platform::ScrollView*>(m_textEditor->view()); area && area->documentView())
        visible = area->documentVisibleRect();
    // The rectangle is stored as text with the origin first and the size second: x 0, y 120, width
    // 600 and height 400 become "{{0, 120}, {600, 400}}". Whatever reads the key has to expect
    // this form.
    PLMProjectUIStatesPort::of(m_mainDocument)
        ->setUIElementState_forKey(QStringLiteral("{{%1, %2}, {%3, %4}}")
                                       .arg(visible.x())
                                       .arg(visible.y())
                                       .arg(visible.width())
                                       .arg(visible.height()),
            selectedScrollRectAutosaveName());
}

void PLMDocumentViewController::mainDocumentWillClose(const platform::Notification& notification)
{
    // Closing another project must not strip this pane. After this pane's own project has closed,
    // m_mainDocument is null and a further notification ends here too.
    if (!m_mainDocument || notification.object != static_cast<const void*>(m_mainDocument))
        return;
    // Pending work goes first, because a delayed call that ran after this method would find the
    // project gone.
    platform::cancelPreviousPerformRequests(this);
    cancelProcessAggregatedTextComponents();
    // The delegate is taken away before the text storage is removed, so the changes this causes in
    // the text view do not come back to a pane that is letting go of its project.
    m_textEditor->setTextDelegate(nullptr);
    // The project's settings object goes with the project.
    m_textEditor->setTextSettingsManager(nullptr);
    removeTextStorageIfNecessary();
    m_textUndoManager = nullptr;
    m_mediaController->setMainDocument_isQuickReferencePanel(nullptr, false);
    // These two come last, since the steps above may still need the project. Once they are null,
    // editorStates(), binderController() and collectionRepresentationForIdentifier take their
    // empty paths, which lets the pane stand on without a project until it is destroyed.
    m_mainDocument = nullptr;
    m_mainWindowController = nullptr;
}

// --- Parts

JXBaseTextView* PLMDocumentViewController::textView() const
{
    return m_textEditor ? m_textEditor->textView() : nullptr;
}

JXBaseTextView* PLMDocumentViewController::firstTextView() const
{
    if (!m_textEditor)
        return nullptr;
    // With several text views on one layout manager this is the first of them, which need not be
    // the editor's current one. A first view of another class gives null; textView() is the
    // fallback just for a layout manager that has no views.
    if (platform::TextView* first = m_textEditor->layoutManager()->firstTextView())
        return dynamic_cast<JXBaseTextView*>(first);
    return m_textEditor->textView();
}

QString PLMDocumentViewController::messageString() const
{
    return m_messageLabel ? m_messageLabel->text() : QString();
}

QWidget* PLMDocumentViewController::currentView() const
{
    // A snapshot or external media covers whatever the view mode would show, so both are tested
    // ahead of the mode. In the other order the focus could go to a corkboard lying behind them.
    if (m_isDisplayingSnapshot)
        return textView();
    // A dropped picture has its own tab and sits directly in its place, while other external media
    // is shown by the media controller. The selected tab tells which of the two it is.
    if (m_isDisplayingExternalMedia)
        return m_mainTabView->selectedIdentifier() == DroppedImageTab ? static_cast<QWidget*>(m_mediaPlace)
                                                                      : m_mediaController->currentView();
    // The modes are 0 for a single item, 1 for joined texts, 2 for the corkboard and 3 for the
    // outliner. For 2 and 3 the accessors are used, so asking for the current view makes that view
    // if it was not there yet.
    const unsigned mode = editorViewMode();
    if (mode == 3)
        return outliner() ? outliner()->view() : m_outlinerPlace.data();
    if (mode == 2)
        return corkboard() ? corkboard()->view() : m_corkboardPlace.data();
    if (mode == 0) {
        // A text item answers the text view and any other item the media view. With no item, or
        // with content type 5 whatever the item, the message label is the answer.
        const PLMBinderDocumentPointer item = currentBinderDocument();
        if (m_editorContentType != 5 && item && item->isTextType())
            return textView();
        if (m_editorContentType != 5 && item)
            return m_mediaController->currentView();
        return m_messageLabel;
    }
    // Joined texts with no items left have nothing to edit, so the message label stands in for the
    // text view.
    if (mode == 1)
        return binderDocumentsForPlumeningsUUIDs().isEmpty() ? static_cast<QWidget*>(m_messageLabel) : textView();
    return m_messageLabel;
}

void PLMDocumentViewController::makeCurrentViewFirstResponder()
{
    // The focus is given just to a view that sits in the pane's own window; one that has not been
    // placed there has a different window and is left alone. Inside the condition the local name
    // hides the method, hence this->view().
    if (QWidget* view = currentView(); view && view->window() == this->view()->window())
        view->setFocus(Qt::OtherFocusReason);
}

bool PLMDocumentViewController::isCurrentEditor() const
{
    // The pane has several base classes, so it is cast to the port type to compare addresses of
    // the same kind. Without a window controller no pane counts as the current one.
    return m_mainWindowController
        && m_mainWindowController->currentDocumentViewController() == static_cast<const PLMEditorPanePort*>(this);
}

PLMPaneInspection::Hooks PLMDocumentViewController::inspectionHooks()
{
    PLMPaneInspection::Hooks hooks;
    // The current item's identifier is shared state: this part and the plumenings part both write
    // it through their hooks, while the pane keeps the one copy.
    hooks.setCurrentBinderDocUUID = [this](const QString& uuid) { m_currentBinderDocUUID = uuid; };
    // Reads the member and not corkboard(), so a selection change reaching this part does not make
    // a corkboard. The part has to accept null; the hook for the outliner works the same way.
    hooks.corkboard = [this] { return m_corkboard.get(); };
    hooks.outliner = [this] { return m_outliner.get(); };
    hooks.altEditorIgnoresSelectionChange = [this] { return m_altEditorIgnoresSelectionChange; };
    hooks.setAltEditorIgnoresSelectionChange = [this](bool ignores) { m_altEditorIgnoresSelectionChange = ignores; };
    hooks.updateHeaderViewWithCurrentDocument = [this] { updateHeaderViewWithCurrentDocument(); };
    return hooks;
}

PLMPanePlumenings::Hooks PLMDocumentViewController::plumeningsHooks()
{
    PLMPanePlumenings::Hooks hooks;
    hooks.setCurrentBinderDocUUID = [this](const QString& uuid) { m_currentBinderDocUUID = uuid; };
    // The text is set before the tab is selected, so the label never appears with the previous
    // message.
    hooks.showMessage = [this](const QString& message) {
        setMessage(message);
        selectTabs(MessageTab, OtherFooterTab);
    };
    hooks.selectTextTabs = [this] { selectTabs(TextTab, TextTab); };
    // Switches the content alone and leaves the footer where it was, unlike selectTabs. That lets
    // the text footer, with its label for the loading message, stay in view while joined texts are
    // loaded.
    hooks.selectLoadingTab = [this] { m_mainTabView->selectTabViewItemWithIdentifier(LoadingTab); };
    hooks.mainTabView = [this] { return m_mainTabView.data(); };
    hooks.textLoadingView = [this] { return m_textLoadingView.data(); };
    hooks.navigationButton = [this] { return m_plumeningsNavigationButton.data(); };
    hooks.footerTextLabel = [this] { return m_footerTextLabel.data(); };
    hooks.aggregateTextStorage = [this] { return m_aggregateTextStorage; };
    hooks.aggregateTextUndoManager = [this] { return m_aggregateTextUndoManager.get(); };
    // Compares the storages themselves and not their contents, so an empty joined text still
    // counts as shown.
    hooks.showsAggregateText = [this] { return m_shownTextStorage == m_aggregateTextStorage; };
    hooks.reloadAllText = [this] { reloadAllText(); };
    hooks.setShownComponents = [this](const JXTextComponentList& components) { setShownComponents(components); };
    hooks.removeTextStorageIfNecessary = [this] { removeTextStorageIfNecessary(); };
    hooks.updateTextModeForPlumenings = [this] { updateTextModeForPlumenings(std::nullopt); };
    hooks.setBinderDocuments
        = [this](const PLMBinderDocumentList& items) { setBinderDocuments_fromSearchTable(items, false); };
    hooks.reloadBinderDocuments = [this] { reloadBinderDocuments(); };
    return hooks;
}

PLMPaneMenus::Hooks PLMDocumentViewController::paneMenusHooks()
{
    PLMPaneMenus::Hooks hooks;
    // As in the other hooks, these answer null for a view that has not been made, so preparing a
    // menu does not build a corkboard or an outliner.
    hooks.corkboard = [this] { return m_corkboard.get(); };
    hooks.outliner = [this] { return m_outliner.get(); };
    hooks.updateHeaderViewWithCurrentDocument = [this] { updateHeaderViewWithCurrentDocument(); };
    return hooks;
}

void PLMDocumentViewController::selectTabs(const QString& content, const QString& footer)
{
    // Content and footer are two separate tab views and are switched together here, so that the
    // footer fits what is above it. The identifiers differ between them: MessageTab, for one, goes
    // with OtherFooterTab.
    m_mainTabView->selectTabViewItemWithIdentifier(content);
    m_footerTabView->selectTabViewItemWithIdentifier(footer);
}

void PLMDocumentViewController::setMessage(const QString& message)
{
    m_messageLabel->setText(message);
}

// --- Header bar delegate (the previous and next document commands come with go-to navigation)

// --- The pane's option commands (the corkboard, outliner and filter commands of menus and buttons)

void PLMDocumentViewController::setCommitOrderSheet(CommitOrderSheet sheet)
{
    // The sheet is not kept per pane although it is set through this class: the new one replaces
    // the old for all panes, including those already open.
    plmpaneoptions::commitOrderSheet() = std::move(sheet);
}

void PLMDocumentViewController::registerOptionCommands()
{
    using plmpaneoptions::stateFor;
    using Item = platform::MenuItemState;
    platform::CommandRegistry& registry = commands();
    // Each rule sets the check mark (off unless it says otherwise) and answers whether the command is on.
    const auto option = [this, &registry](const platform::CommandId& id, platform::CommandRegistry::Perform perform,
                            std::function<bool(Item&, unsigned mode)> rule) {
        // Validation runs each time the registry asks, and the mark is cleared first because the
        // item may still carry the one from before. A rule without a tick therefore just answers,
        // and the view mode handed to it is the current one.
        registry.add(id, std::move(perform), [this, rule = std::move(rule)](Item& item) {
            item.state = platform::ControlState::Off;
            return rule(item, editorViewMode());
        });
    };
    const auto inOutliner = [](Item&, unsigned mode) { return mode == 3; };
    // Unlike the filter commands, find is not tied to the filter bar: it is on for the corkboard
    // and outliner, for a text or snapshot, and for media that can be searched.
    const auto findPanel = [this](Item&, unsigned mode) {
        return mode == 2 || mode == 3 || isDisplayingTextDocumentOrSnapshot() || showsFindableMedia();
    };
    const auto showsBar = [this](Item&, unsigned) { return showsFilterBar(); };
    // Turns a method that takes a number into a command, with the sender's tag as that number.
    // Menu items and buttons can share one command this way and differ just in their tags.
    const auto tagged = [this](void (PLMDocumentViewController::*command)(int)) {
        return [this, command](QObject* sender) { (this->*command)(int(platform::senderTag(sender))); };
    };
    // The framework's find command, answered here for the corkboard, outliner and media.
    option(jxcommand::performCustomFindPanelAction, tagged(&PLMDocumentViewController::performCustomFindPanelAction),
        findPanel);
    option(
        plmcommand::dismissOutlinerAndCorkboardFilterBar, [this](QObject*) { dismissOutlinerAndCorkboardFilterBar(); },
        showsBar);
    option(
        plmcommand::toggleFilterControlsVisible, [this](QObject*) { toggleFilterControlsVisible(); }, showsBar);
    option(
        plmcommand::toggleRegExFiltering, [this](QObject*) { toggleRegExFiltering(); },
        [this](Item& item, unsigned) {
            item.state = stateFor(filterUsesRegEx());
            return true;
        });
    option(
        plmcommand::toggleFilterIncludesTextAndNotes, [this](QObject*) { toggleFilterIncludesTextAndNotes(); },
        [this](Item& item, unsigned) {
            item.state = stateFor(filterIncludesTextAndNotes());
            return true;
        });
    option(plmcommand::changeCorkboardLayout, tagged(&PLMDocumentViewController::changeCorkboardLayout),
        [this](Item& item, unsigned) {
            // Starts as false so that the mark stays off if the call does not set it. One question
            // answers both whether the layout can be chosen and whether it is the current one, so
            // the two cannot disagree.
            bool tick = false;
            const bool enabled = canChangeCorkboardLayoutForSender_shouldTick(int(item.tag), &tick);
            item.state = stateFor(tick);
            return enabled;
        });
    option(
        plmcommand::changeCorkboardArrangement,
        [this](QObject* sender) {
            // A segment of the footer sets its arrangement; a menu item switches to the other one.
            const QVariant segment = sender ? sender->property("segment") : QVariant();
            changeCorkboardArrangement(segment.isValid() ? std::optional<int>(segment.toInt()) : std::nullopt);
        },
        [this](Item& item, unsigned mode) {
            item.state = stateFor(corkboardIsFreeform());
            return mode == 2 && corkboardCanGoFreeform();
        });
    option(
        plmcommand::toggleArrangeCorkboardByLabel, [this](QObject*) { toggleArrangeCorkboardByLabel(); },
        [this](Item& item, unsigned mode) {
            item.state = stateFor(arrangesCorkboardByLabel());
            return mode == 2;
        });
    // Needs a freeform corkboard showing exactly one item: its cards are that item's contents, so
    // there is one order to write. With two or more items the command is off.
    option(
        plmcommand::commitFreeformCorkboardOrder, [this](QObject*) { commitFreeformCorkboardOrder(); },
        [this](Item&, unsigned mode) { return mode == 2 && corkboardIsFreeform() && numberOfBinderDocuments() == 1; });
    // The outliner's display options: each ticks what it shows, and only the outliner has them.
    const auto outlinerToggle = [this, &option](const platform::CommandId& id,
                                    void (PLMDocumentViewController::*toggle)(),
                                    bool (PLMDocumentViewController::*ticked)() const, bool tickedWhen) {
        // The getter's answer is compared with tickedWhen and not used directly, so an option can
        // be ticked for the opposite of what its getter says.
        option(
            id, [this, toggle](QObject*) { (this->*toggle)(); },
            [this, ticked, tickedWhen](Item& item, unsigned mode) {
                item.state = stateFor((this->*ticked)() == tickedWhen);
                return mode == 3;
            });
    };
    using Pane = PLMDocumentViewController;
    // Ticked while synopses are shown with the titles, so the mark stands for the synopses and not
    // for the titles-only state in the command's name.
    outlinerToggle(plmcommand::toggleOutlinerShowsTitlesOnly, &Pane::toggleOutlinerShowsTitlesOnly,
        &Pane::outlinerShowsSynopsesWithTitles, true);
    // The false turns the sense round: when outlinerHidesIcons() answers false the icons are
    // showing and the item is ticked, so the mark means that icons are visible.
    outlinerToggle(
        plmcommand::toggleOutlinerHidesIcons, &Pane::toggleOutlinerHidesIcons, &Pane::outlinerHidesIcons, false);
    outlinerToggle(plmcommand::toggleOutlinerShowsNumbersWithTitles, &Pane::toggleOutlinerShowsNumbersWithTitles,
        &Pane::outlinerShowsNumbersWithTitles, true);
    outlinerToggle(plmcommand::toggleOutlinerShowsKeywordsAsColorChips, &Pane::toggleOutlinerShowsKeywordsAsColorChips,
        &Pane::outlinerShowsKeywordsAsColorChips, true);
    outlinerToggle(plmcommand::toggleOutlinerUsesFixedHeightRows, &Pane::toggleOutlinerUsesFixedHeightRows,
        &Pane::outlinerUsesFixedHeightRows, true);
    option(
        plmcommand::toggleOutlinerCentersContent, [this](QObject*) { toggleOutlinerCentersContent(); },
        [this](Item& item, unsigned mode) {
            item.state = stateFor(isOutlinerColumnWithIdentifierVisible(plmpaneoptions::paddingColumn));
            return mode == 3;
        });
    // The column's identifier travels as the item's represented object, and the action and the
    // check mark both read it from there. One command thus serves all columns, including custom
    // ones, as long as each item carries its identifier.
    option(
        plmcommand::toggleOutlinerColumnVisible,
        [this](QObject* sender) { toggleOutlinerColumnVisible(platform::senderRepresentedObject(sender).toString()); },
        [this](Item& item, unsigned mode) {
            item.state = stateFor(isOutlinerColumnWithIdentifierVisible(item.representedObject.toString()));
            return mode == 3;
        });
    // Any mode other than 0 counts as on for the tick. Whether the command is enabled does not
    // depend on the view mode, but on whether there is another editor that can be affected.
    option(
        plmcommand::toggleSelectionAffectsOtherEditor, [this](QObject*) { toggleSelectionAffectsOtherEditor(); },
        [this](Item& item, unsigned) {
            item.state = stateFor(selectionAffectsMode() != 0);
            return canSelectionAffectOtherEditor();
        });
    // The zoom pop-up of the text's footer: a percentage, a fit to the page (page view only) or a custom zoom.
    option(
        plmcommand::scaleTextView,
        [this](QObject* sender) {
            if (PLMTextEditorController* text = writingTextEditor())
                text->scaleTextView(sender);
        },
        [this](Item& item, unsigned) {
            const PLMTextEditorController* text = writingTextEditor();
            // The zoom belongs to the text, so the command is off when another tab is in front,
            // even though the text editor still exists behind it.
            if (!text || !m_mainTabView || m_mainTabView->selectedIdentifier() != TextTab)
                return false;
            // Positive tags are percentages and are compared with the rounded factor: 1.25 ticks
            // the item tagged 125, and so does 1.254, which rounds to the same. A custom zoom such
            // as 1.33 ticks nothing unless an item has the tag 133.
            if (item.tag > 0)
                item.state = stateFor(item.tag == qint64(std::round(text->textScaleFactor() * 100.0)));
            // Fitting to a width or a page needs pages, so those two tags are refused without
            // them. All other tags stay available in either layout.
            return text->hasMultiplePages()
                || (item.tag != PLMTextScaleFitWidthTag && item.tag != PLMTextScaleFitPageTag);
        });
    // The outliner's expanding and collapsing (the framework's names for them).
    option(
        jxcommand::expandAll, [this](QObject*) { expandAll(); }, inOutliner);
    option(
        jxcommand::collapseAll, [this](QObject*) { collapseAll(); }, inOutliner);
    option(
        plmcommand::collapseToCurrentLevel, [this](QObject*) { collapseToCurrentLevel(); }, inOutliner);
}

// --- Icons and collections of what the pane shows

PLMBinderDocumentPointer PLMDocumentViewController::collectionRepresentationForIdentifier(
    const QString& identifier) const
{
    PLMCollectionsPort* collections
        = m_mainWindowController ? m_mainWindowController->collectionsController() : nullptr;
    // The collections belong to the window, so a pane without one has none to offer. An empty
    // identifier is turned away before the search, and callers get null in both cases.
    if (!collections || identifier.isEmpty())
        return nullptr;
    return collections->binderDocumentRepresentationForCollectionWithIdentifier_forDocumentViewController(
        identifier, this);
}

bool PLMDocumentViewController::headerViewCanNavigateBack(PLMHeaderView& headerView)
{
    // The delegate method is told which header bar asks; a bar other than the pane's own is
    // answered with false.
    return &headerView == m_headerView && canNavigateBack();
}

bool PLMDocumentViewController::headerViewCanNavigateForward(PLMHeaderView& headerView)
{
    return &headerView == m_headerView && canNavigateForward();
}

QIcon PLMDocumentViewController::iconForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    if (!item)
        return {};
    PLMBinderController* binder = binderController();
    // The binder's own outline is asked first, so the header shows the same icon as the binder
    // does. The icons below are for a pane whose binder has no outline document at hand.
    if (PLMBinderOutlineDocumentPort* outline = binder ? binder->outlineDocument() : nullptr)
        return iconForImage(outline->iconForBinderDocument(item));
    if (!m_mainDocument)
        return {};
    // Made on first need and then kept, along with the project's label and status model and
    // display options it was given. The project must therefore exist here, which the test above
    // ensures.
    if (!m_binderIcons)
        m_binderIcons = std::make_unique<PLMBinderIcons>(PLMMetadataProjectPort::of(*m_mainDocument),
            PLMProjectMetadataModelsPort::of(m_mainDocument)->labelAndStatusModel(),
            PLMProjectDisplayOptionsPort::of(m_mainDocument)->projectDisplayOptions());
    return iconForImage(m_binderIcons->iconForBinderDocument(item));
}

QIcon PLMDocumentViewController::iconForImage(const platform::Image& image)
{
    if (image.isNull())
        return {};
    QIcon icon;
    // Draws the image twice, at 16 and 32 pixels, so a screen of double density gets a sharp
    // picture and not an enlarged small one.
    for (const int scale : {1, 2})
        icon.addPixmap(QPixmap::fromImage(image.rasterised(QSize(16 * scale, 16 * scale))));
    return icon;
}

QIcon PLMDocumentViewController::imageNamed(const QString& name)
{
    // The name is looked up among the application's images, and a null image comes back as a null
    // icon, so a caller can test the result with isNull().
    return iconForImage(PLMApplicationImages::imageNamed(name));
}

// --- The Find panel's questions

JXTextCommentsView* PLMDocumentViewController::commentsViewForTextView(platform::TextView&)
{
    // The pane answers null for each text view it is asked about, so the asker must do without a
    // comments view.
    return nullptr;
}

QColor PLMDocumentViewController::findAndReplaceTextColorForTextView(platform::TextView& textView)
{
    PLMTextEditorController* editor = writingTextEditor();
    // Just the writing editor's first text view has a colour for replaced text; any other view
    // gets an invalid QColor, which stands for no colour. If there is no first text view the
    // comparison fails as well, since the argument is a reference and its address is never null.
    if (!editor || &textView != firstTextView())
        return {};
    return editor->currentRevisionColor();
}
