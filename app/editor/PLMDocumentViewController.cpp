// The editor pane: creation, its views, per-editor settings, the hooks of the project's last save and close,
// and teardown.

#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/preferences/PLMProjectPreferencesController.h"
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
#include "app/metadata/PLMBinderIcons.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/preferences/PLMPreferences.h"
#include "framework/controls/JXProgressBar.h"
#include "framework/corkboard/PLMKeyword.h"
#include "framework/text/JXLayoutManager.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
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

PLMDocumentViewController::TextEditorMaker& PLMDocumentViewController::textEditorMaker()
{
    static TextEditorMaker maker;
    return maker;
}

void PLMDocumentViewController::setTextEditorMaker(TextEditorMaker maker)
{
    textEditorMaker() = std::move(maker);
}

std::unique_ptr<PLMDocumentViewController> PLMDocumentViewController::initWithMainWindowController(
    PLMEditorPaneWindowPort* windowController)
{
    auto pane = std::make_unique<PLMDocumentViewController>(windowController);
    if (!pane->view())
        return nullptr;
    return pane;
}

PLMDocumentViewController::PLMDocumentViewController(PLMEditorPaneWindowPort* windowController)
{
    m_textEditor = textEditorMaker() ? textEditorMaker()(*this) : nullptr;
    if (!m_textEditor)
        m_textEditor = std::make_unique<PLMEditorPaneTextEditor>();
    // The views first, as the interface definition would give them.
    view();

    m_mainWindowController = windowController;
    m_mainDocument = windowController ? windowController->mainDocument() : nullptr;
    m_mediaController->setMainDocument_isQuickReferencePanel(PLMBinderProjectPort::of(m_mainDocument), false);
    m_textEditor->setTextDelegate(this);
    if (PLMTextEditorController* editor = writingTextEditor())
        editor->setMainDocument_interfaceType(m_mainDocument, PLMTextEditorInterfaceType::Editor);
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

    m_emptyTextStorage = std::make_shared<platform::TextStorage>();
    m_emptyTextStorage->addLayoutManager(m_textEditor->layoutManager());
    m_aggregateTextStorage = std::make_shared<JXAggregateTextStorage>();
    if (m_mainDocument)
        m_aggregateTextStorage->setShowsTitles(
            PLMProjectDisplayPort::of(m_mainDocument)->textDisplayOptions().editPlumeningsShowsTitles);
    // Titles stand out from the texts until the editor's title format is applied.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(std::max(14.0, titleFont.pointSizeF() * 1.3));
    m_aggregateTextStorage->setDefaultTitleAttributes({{platform::FontAttributeName, titleFont}});
    // The breaks between joined texts are new text.
    m_aggregateTextStorage->setSeparatorAttributes(
        PLMProjectPreferencesController::defaultTextAttributesForMainDocument(m_mainDocument));
    m_aggregateTextUndoManager = std::make_unique<platform::UndoManager>();
    if (QToolButton* options = m_corkboardFooter.optionsButton) {
        // The footer's options button opens the corkboard's layout controls below it (none on a corkboard a
        // test put in).
        QObject::connect(options, &QToolButton::clicked, options, [this, options] {
            auto* board = dynamic_cast<PLMCorkboardController*>(corkboard());
            QWidget* panel = board ? board->optionsPanel() : nullptr;
            if (!panel)
                return;
            panel->adjustSize();
            panel->move(options->mapToGlobal(QPoint(0, 0)) - QPoint(0, panel->height()));
            panel->show();
        });
    }
    m_headerView->setInspectorUnlockAction([this] { unlockInspector(); });
    setUpOutlinerColumns();
    updateFilterLabelAndStatusTitles();
    updateEnableFilterControls();

    setBinderDocuments_fromSearchTable_includesExportableOnly_useNavigationTextSelection(
        std::nullopt, false, false, false);
    observeNotifications();
    m_paneMenus.setUpPaneMenus();
}

PLMDocumentViewController::~PLMDocumentViewController()
{
    // The copyholder's viewer goes while the pane's views still stand.
    m_copyholder.reset();
    m_observers.clear();
    m_paneMenus.discardMenus();
    platform::UserDefaults::standard().removeObservers(this);
    stopObservingAppearance();
    platform::cancelPreviousPerformRequests(this);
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
    auto on = [this](const QString& name, const void* object, std::function<void(const platform::Notification&)> f) {
        m_observers.push_back(platform::observe(name, object, std::move(f)));
    };
    on(PLMMainDocumentWillPerformLastSaveBeforeCloseNotification, nullptr,
        [this](const platform::Notification& n) { mainDocumentWillSaveFinalUIStates(n); });
    on(PLMMainDocumentWillForceUpdateOnDiskRepresentation, nullptr,
        [this](const platform::Notification& n) { mainDocumentWillSaveFinalUIStates(n); });
    on(PLMBinderDocumentWillCloseNotification, nullptr,
        [this](const platform::Notification& n) { mainDocumentWillClose(n); });
    observeProjectChanges();
    // New text between joined texts follows the project's formatting preferences.
    on(PLMProjectPreferencesDidChangeNotification, m_mainDocument, [this](const platform::Notification&) {
        if (m_aggregateTextStorage)
            m_aggregateTextStorage->setSeparatorAttributes(
                PLMProjectPreferencesController::defaultTextAttributesForMainDocument(m_mainDocument));
    });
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
    observeSearchHighlighting();
    observeAppearancePreferences();
}

// --- The corkboard and the outliner, made when first needed

PLMGroupViewController* PLMDocumentViewController::corkboard() const
{
    if (!m_corkboard)
        const_cast<PLMDocumentViewController*>(this)->makeCorkboard();
    return m_corkboard.get();
}

PLMGroupViewController* PLMDocumentViewController::outliner() const
{
    if (!m_outliner)
        const_cast<PLMDocumentViewController*>(this)->makeOutliner();
    return m_outliner.get();
}

void PLMDocumentViewController::makeCorkboard()
{
    auto board = std::make_unique<PLMCorkboardController>(*this, m_corkboardPlace);
    // What the pane gave its corkboard before there was one: the editor's saved options, the context menu.
    if (editorStates())
        board->restoreCorkboardOptions();
    if (platform::Menu* menu = m_paneMenus.outlinerAndCorkboardContextMenu())
        board->setContextMenu(menu);
    QWidget* made = m_corkboardPlace
        ? m_corkboardPlace->findChild<QWidget*>(QStringLiteral("corkboardScrollView"), Qt::FindDirectChildrenOnly)
        : nullptr;
    m_corkboard = std::move(board);
    // Made with the pane, the corkboard came before the outliner.
    placeInFocusChainOfPane(made, m_outliner ? m_outliner->view() : nullptr);
}

void PLMDocumentViewController::makeOutliner()
{
    auto outline = std::make_unique<PLMOutlinerController>(*this, m_outlinerPlace);
    if (platform::Menu* menu = m_paneMenus.outlinerAndCorkboardContextMenu())
        outline->setContextMenu(menu);
    QWidget* made = outline->view();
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
    const auto isMade = [made](const QWidget* widget) { return widget == made || made->isAncestorOf(widget); };
    const auto isBefore
        = [before](const QWidget* widget) { return before && (widget == before || before->isAncestorOf(widget)); };
    QList<QWidget*> focusable;
    for (QWidget* widget = made;;) {
        if (widget->focusPolicy() != Qt::NoFocus)
            focusable.append(widget);
        widget = widget->nextInFocusChain();
        if (widget == made || !isMade(widget))
            break;
    }
    // The anchor: the pane's last focusable widget ahead of the made ones in the chain (ahead of `before`).
    QWidget* anchor = nullptr;
    for (QWidget* widget = pane->nextInFocusChain(); widget && widget != pane; widget = widget->nextInFocusChain()) {
        if (!pane->isAncestorOf(widget) || isMade(widget))
            continue;
        if (isBefore(widget))
            break;
        if (widget->focusPolicy() != Qt::NoFocus)
            anchor = widget;
    }
    if (!anchor && pane->focusPolicy() != Qt::NoFocus)
        anchor = pane;
    if (!anchor)
        return;
    for (QWidget* widget : std::as_const(focusable)) {
        QWidget::setTabOrder(anchor, widget);
        anchor = widget;
    }
}

// --- Views

std::unique_ptr<QWidget> PLMDocumentViewController::makeView()
{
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
    auto* navigationMenu = new QMenu(m_plumeningsNavigationButton);
    QObject::connect(navigationMenu, &QMenu::aboutToShow, navigationMenu,
        [this, navigationMenu] { fillPlumeningsNavigationMenu(*navigationMenu); });
    m_plumeningsNavigationButton->setMenu(navigationMenu);
    m_plumeningsNavigationButton->hide();

    m_holderView = new QWidget(pane.get());
    m_holderView->setObjectName(QStringLiteral("holderView"));
    auto* holderLayout = new QVBoxLayout(m_holderView);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    layout->addWidget(m_holderView, 1);

    m_mainTabView = new platform::TabView(m_holderView);
    m_mainTabView->setObjectName(QStringLiteral("mainTabView"));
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
        auto* place = new QLabel(m_mainTabView);
        place->setObjectName(name);
        place->setAlignment(Qt::AlignCenter);
        place->setWordWrap(true);
        place->setAutoFillBackground(true);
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
    m_mediaController = std::make_unique<PLMMediaController>();
    m_mainTabView->addTabViewItem(MediaTab, m_mediaController->tabView());
    makeFilterBar(m_holderView);
    m_filter.bar->setMinimumWidth(1);
    holderLayout->addWidget(m_filter.bar);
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
    if (QWidget* statistics = m_textEditor->statisticsTextField()) {
        statistics->setParent(textFooter);
        textFooterLayout->addWidget(statistics, 1);
    }
    m_footerTextLabel = makeFooterLabel(QStringLiteral("textFooter"));
    m_footerTextLabel->setParent(textFooter);
    textFooterLayout->addWidget(m_footerTextLabel);
    // The page controls (shown only with pages) and the zoom pop-up, at the footer's end.
    for (QWidget* control : m_textEditor->footerControls()) {
        if (!control)
            continue;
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
    m_itemCountTextField->setMinimumWidth(10);
    groupFooterLayout->addWidget(m_itemCountTextField, 1);
    makeCorkboardFooterControls(groupFooter);
    groupFooterLayout->addWidget(m_corkboardFooter.controls);
    // The controls give way before the pane grows wider than its other footers let it be.
    groupFooter->setMinimumWidth(1);
    m_footerTabView->addTabViewItem(OutlineCorkFooterTab, groupFooter);
    m_footerTabView->addTabViewItem(MediaTab, m_mediaController->footerTabView());
    footerLayout->addWidget(m_footerTabView, 1);
    m_targetProgressBar = new JXProgressBar(m_footerView);
    m_targetProgressBar->setObjectName(QStringLiteral("targetProgressBar"));
    m_targetProgressBar->setFixedWidth(120);
    m_targetProgressBar->hide();
    footerLayout->addWidget(m_targetProgressBar);
    m_targetButton = new QToolButton(m_footerView);
    m_targetButton->setObjectName(QStringLiteral("targetButton"));
    m_targetButton->setAutoRaise(true);
    m_targetButton->setText(QStringLiteral("\u25CE"));
    // The target's image where the theme has one; the ring glyph stands in without.
    if (platform::ThemeImages::showImageOnButton(m_targetButton, QStringLiteral("Footer_Target"), QSize(16, 16)))
        m_targetButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_targetButton->setToolTip(platform::localized("Set a target for this document."));
    QObject::connect(m_targetButton, &QToolButton::clicked, m_targetButton, [this] {
        if (const PLMBinderDocumentPointer item = currentBinderDocument(); item && m_mainWindowController)
            m_mainWindowController->orderFrontTargetPanelForBinderDocument(item);
    });
    footerLayout->addWidget(m_targetButton);
    m_includeInCompileButton = new QCheckBox(platform::localized("Compile"), m_footerView);
    m_includeInCompileButton->setObjectName(QStringLiteral("includeInCompileButton"));
    m_includeInCompileButton->setEnabled(false);
    QObject::connect(m_includeInCompileButton, &QCheckBox::toggled, m_includeInCompileButton,
        [this](bool) { toggleIncludeInCompile(); });
    footerLayout->addWidget(m_includeInCompileButton);
    holderLayout->addWidget(m_footerView);
    return pane;
}

void PLMDocumentViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    m_headerView->setDelegate(this);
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
    m_headerView->setTextFieldAction([this](const QString& title) { renameCurrentBinderDocumentWithTitle(title); });
    m_headerView->setIconDoubleAction([this] { openCurrentDocumentAsQuickReference(); });
}

// --- Window, document, settings

PLMBinderController* PLMDocumentViewController::binderController() const
{
    if (m_mainWindowController)
        return PLMBinderController::of(m_mainWindowController->binderController());
    return m_mainDocument ? PLMBinderController::of(PLMProjectBinderPort::of(m_mainDocument)->binderController())
                          : nullptr;
}

void PLMDocumentViewController::setAutosaveName(const QString& name)
{
    m_autosaveName = name;
    m_mediaController->setAutosaveName(m_mainDocument ? name : QString());
    PLMEditorUIStates* states = editorStates();
    m_textEditor->setTextSettingsManager(states ? &states->textEditorSettingsManager() : nullptr);
    // An unmade corkboard reads them when it is made.
    if (auto* board = dynamic_cast<PLMCorkboardController*>(m_corkboard.get()))
        board->restoreCorkboardOptions();
    if (!states)
        return;
    if (!states->headerBarVisible && m_isHeaderVisible)
        toggleHeaderView();
    if (!states->footerBarVisible && m_isFooterVisible)
        toggleFooterView();
    setUpOutlinerColumns();
    setSelectionAffectsMode(quint64(std::max<qint64>(0, states->selectionAffectsMode)));
}

PLMEditorUIStates* PLMDocumentViewController::editorStates() const
{
    if (m_autosaveName.isEmpty() || !m_mainDocument)
        return nullptr;
    return &PLMProjectDisplayPort::of(m_mainDocument)
                ->crossPlatformUIStates()
                .editorStatesForAutosaveName(m_autosaveName);
}

QString PLMDocumentViewController::outlinerColumnWidthsAutosaveName() const
{
    return m_autosaveName + QStringLiteral(".outlinerColumnsWidths");
}

QVariantMap PLMDocumentViewController::savedOutlinerColumnWidths() const
{
    if (!m_mainDocument)
        return {};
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
    if (!m_mainDocument || notification.object != static_cast<const void*>(m_mainDocument))
        return;
    if (updateViewStateForCurrentBinderDocument())
        PLMProjectChangesPort::of(m_mainDocument)->setHasChanges_updateModificationState(true, false);
    if (PLMEditorUIStates* states = editorStates()) {
        // The corkboard and outliner selections come with those views.
        states->selectedDocumentIdentifiers.reset();
        JXBaseTextView* text = firstTextView();
        states->selectedTextRanges = text && text->textStorage() && text->textStorage()->length() > 0
            ? text->selectedRanges()
            : QList<platform::Range>();
    }
    QRectF visible;
    if (auto* area = qobject_cast<platform::ScrollView*>(m_textEditor->view()); area && area->documentView())
        visible = area->documentVisibleRect();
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
    if (!m_mainDocument || notification.object != static_cast<const void*>(m_mainDocument))
        return;
    platform::cancelPreviousPerformRequests(this);
    cancelProcessAggregatedTextComponents();
    m_textEditor->setTextDelegate(nullptr);
    // The project's settings object goes with the project.
    m_textEditor->setTextSettingsManager(nullptr);
    removeTextStorageIfNecessary();
    m_textUndoManager = nullptr;
    m_mediaController->setMainDocument_isQuickReferencePanel(nullptr, false);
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
    if (m_isDisplayingSnapshot)
        return textView();
    if (m_isDisplayingExternalMedia)
        return m_mainTabView->selectedIdentifier() == DroppedImageTab ? static_cast<QWidget*>(m_mediaPlace)
                                                                      : m_mediaController->currentView();
    const unsigned mode = editorViewMode();
    if (mode == 3)
        return outliner() ? outliner()->view() : m_outlinerPlace.data();
    if (mode == 2)
        return corkboard() ? corkboard()->view() : m_corkboardPlace.data();
    if (mode == 0) {
        const PLMBinderDocumentPointer item = currentBinderDocument();
        if (m_editorContentType != 5 && item && item->isTextType())
            return textView();
        if (m_editorContentType != 5 && item)
            return m_mediaController->currentView();
        return m_messageLabel;
    }
    if (mode == 1)
        return binderDocumentsForPlumeningsUUIDs().isEmpty() ? static_cast<QWidget*>(m_messageLabel) : textView();
    return m_messageLabel;
}

void PLMDocumentViewController::makeCurrentViewFirstResponder()
{
    if (QWidget* view = currentView(); view && view->window() == this->view()->window())
        view->setFocus(Qt::OtherFocusReason);
}

bool PLMDocumentViewController::isCurrentEditor() const
{
    return m_mainWindowController
        && m_mainWindowController->currentDocumentViewController() == static_cast<const PLMEditorPanePort*>(this);
}

PLMPaneInspection::Hooks PLMDocumentViewController::inspectionHooks()
{
    PLMPaneInspection::Hooks hooks;
    hooks.editorContentType = [this] { return m_editorContentType; };
    hooks.currentBinderDocUUID = [this] { return m_currentBinderDocUUID; };
    hooks.setCurrentBinderDocUUID = [this](const QString& uuid) { m_currentBinderDocUUID = uuid; };
    hooks.binderController = [this] { return binderController(); };
    hooks.copyholderView = [this]() -> QWidget* { return m_copyholder ? m_copyholder->currentView() : nullptr; };
    hooks.copyholderTextView = [this] { return dockedQuickRefTextView(); };
    hooks.hasDockedQuickReference = [this] { return hasDockedQuickReference(); };
    hooks.currentView = [this] { return currentView(); };
    hooks.corkboard = [this] { return m_corkboard.get(); };
    hooks.outliner = [this] { return m_outliner.get(); };
    hooks.headerView = [this] { return m_headerView.data(); };
    hooks.selectionAffectsMode = [this] { return m_selectionAffectsMode; };
    hooks.altEditorIgnoresSelectionChange = [this] { return m_altEditorIgnoresSelectionChange; };
    hooks.setAltEditorIgnoresSelectionChange = [this](bool ignores) { m_altEditorIgnoresSelectionChange = ignores; };
    hooks.isRestoringSavedSelection = [this] { return m_isRestoringSavedSelection; };
    hooks.isCurrentEditor = [this] { return isCurrentEditor(); };
    hooks.updateHeaderViewWithCurrentDocument = [this] { updateHeaderViewWithCurrentDocument(); };
    return hooks;
}

PLMPanePlumenings::Hooks PLMDocumentViewController::plumeningsHooks()
{
    PLMPanePlumenings::Hooks hooks;
    hooks.binderDocumentUUIDs = [this] { return m_binderDocumentUUIDs; };
    hooks.binderController = [this] { return binderController(); };
    hooks.currentBinderDocUUID = [this] { return m_currentBinderDocUUID; };
    hooks.setCurrentBinderDocUUID = [this](const QString& uuid) { m_currentBinderDocUUID = uuid; };
    hooks.isCurrentEditor = [this] { return isCurrentEditor(); };
    hooks.showMessage = [this](const QString& message) {
        setMessage(message);
        selectTabs(MessageTab, OtherFooterTab);
    };
    hooks.selectTextTabs = [this] { selectTabs(TextTab, TextTab); };
    hooks.selectLoadingTab = [this] { m_mainTabView->selectTabViewItemWithIdentifier(LoadingTab); };
    hooks.mainTabView = [this] { return m_mainTabView.data(); };
    hooks.textLoadingView = [this] { return m_textLoadingView.data(); };
    hooks.headerView = [this] { return m_headerView.data(); };
    hooks.navigationButton = [this] { return m_plumeningsNavigationButton.data(); };
    hooks.footerTextLabel = [this] { return m_footerTextLabel.data(); };
    hooks.textEditor = [this] { return m_textEditor.get(); };
    hooks.writingTextEditor = [this] { return writingTextEditor(); };
    hooks.aggregateTextStorage = [this] { return m_aggregateTextStorage; };
    hooks.aggregateTextUndoManager = [this] { return m_aggregateTextUndoManager.get(); };
    hooks.showsAggregateText = [this] { return m_shownTextStorage == m_aggregateTextStorage; };
    hooks.hasMultiplePages = [this] { return hasMultiplePages(); };
    hooks.reloadAllText = [this] { reloadAllText(); };
    hooks.setShownComponents = [this](const JXTextComponentList& components) { setShownComponents(components); };
    hooks.removeTextStorageIfNecessary = [this] { removeTextStorageIfNecessary(); };
    hooks.updateTextModeForPlumenings = [this] { updateTextModeForPlumenings(std::nullopt); };
    hooks.navigationAggregateSelection = [this] { return navigationAggregateSelection(); };
    hooks.scrollTextToRectIfPossible = [this](const QRectF& rect) { scrollTextToRectIfPossible(rect); };
    hooks.applySearchHighlightingIfNecessary = [this] { applySearchHighlightingIfNecessary(); };
    hooks.setBinderDocuments
        = [this](const PLMBinderDocumentList& items) { setBinderDocuments_fromSearchTable(items, false); };
    hooks.reloadBinderDocuments = [this] { reloadBinderDocuments(); };
    return hooks;
}

PLMPaneMenus::Hooks PLMDocumentViewController::paneMenusHooks()
{
    PLMPaneMenus::Hooks hooks;
    hooks.selectedItems = [this] { return selectedItems(); };
    hooks.hasDockedQuickReference = [this] { return hasDockedQuickReference(); };
    hooks.headerView = [this] { return m_headerView.data(); };
    hooks.corkboard = [this] { return m_corkboard.get(); };
    hooks.outliner = [this] { return m_outliner.get(); };
    hooks.setUpHeaderSubmenus = [this] {
        setUpHeaderSubmenus();
        return PLMPaneMenus::HeaderSubmenus {m_goToMenu.get(), m_pathMenu.get(), m_goToCollectionMenu.get(),
            m_openSnapshotHeaderMenu.get(), m_openSnapshotInAssistantHeaderMenu.get(), m_openInMenu.get()};
    };
    hooks.updateHeaderSubmenu = [this](platform::Menu& menu) { return updateHeaderSubmenu(menu); };
    hooks.removeCollectionFromNavigationHistory
        = [this](const QString& identifier) { removeCollectionFromNavigationHistory(identifier); };
    hooks.updateFilterLabelAndStatusTitles = [this] { updateFilterLabelAndStatusTitles(); };
    hooks.updateHeaderViewWithCurrentDocument = [this] { updateHeaderViewWithCurrentDocument(); };
    return hooks;
}

void PLMDocumentViewController::selectTabs(const QString& content, const QString& footer)
{
    m_mainTabView->selectTabViewItemWithIdentifier(content);
    m_footerTabView->selectTabViewItemWithIdentifier(footer);
}

void PLMDocumentViewController::setMessage(const QString& message)
{
    m_messageLabel->setText(message);
}

// --- Header bar delegate (the previous and next document commands come with go-to navigation)
