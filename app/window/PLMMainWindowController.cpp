#include "PLMMainWindowController.h"
#include "PLMWindowMakers.h"

#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/ports/PLMInspectorPort.h"
#include "app/ports/PLMInspectorWindowPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectSearchWindowPort.h"
#include "app/ports/PLMProjectTextMenusPort.h"
#include "app/ports/PLMQuickSearchWindowPort.h"
#include "app/ports/PLMSynopsisFinderWindowPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/window/PLMWindowFormatBar.h"
#include "app/window/PLMWindowToolbar.h"
#include "app/window/PLMDocumentWindowCommands.h"
#include "app/tools/PLMToolbarItemIdentifiers.h"
#include "app/window/PLMInspectorWindowAdapter.h"
#include "app/window/PLMMainWindowContentView.h"
#include "app/window/PLMSlideInSidebars.h"
#include "app/window/PLMWindowLayouts.h"
#include "app/window/PLMProjectSearchWindowAdapter.h"
#include "framework/controls/JXResponderNotifyingWindow.h"
#include "framework/tables/JXColoredRowsTableView.h"

#include "PLMWindowBinderOutlineDocument.h"
#include "PLMWindowDocumentLinkTarget.h"
#include "app/document/PLMProjectCommands.h"
#include "app/inspector/PLMCommentPlacement.h"
#include "app/textview/ZRTTextView.h"
#include "app/textview/ZRTTextViewNoteNotifications.h"
#include "framework/notes/JXTextCommentPopover.h"
#include "framework/notes/JXTextCommentsView.h"
#include "framework/styles/JXTextFormatBarController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binderview/PLMBinderController.h"
#include "app/controls/PLMHeaderView.h"
#include "app/editor/PLMCopyholderDock.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/editor/PLMMetadataMenus.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMDocumentWindowMenusPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectLoadingPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/window/PLMBinderMenus.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMSplitButtonImages.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/tables/JXOutlineView.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/TableView.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace plmmainwindow {

const QString MainWindowFrameKey = QStringLiteral("mainWindowFrame");
const QString SupportingDocumentViewIsCurrentKey = QStringLiteral("supportingDocumentViewIsCurrent");
const QString SidebarViewIsCurrentKey = QStringLiteral("sidebarViewIsCurrent");
const QString LastDocumentSplitTypeKey = QStringLiteral("lastDocumentSplitType");
const QString InspectorLockedDocumentKey = QStringLiteral("inspectorLockedDocumentAutosaveName");
const QString InspectorLockedToMainEditor = QStringLiteral("mainEditor");
const QString InspectorLockedToAltEditor = QStringLiteral("altEditor");
const QString MainEditorName = QStringLiteral("mainDocumentEditor");
const QString SupportingEditorName = QStringLiteral("supportingDocumentEditor");

// Commands of the project window.
const QString ClosePlumenerProject = QStringLiteral("closePlumenerProject");
const QString ClosePlumenerProjectAndClearUISettings = QStringLiteral("closePlumenerProjectAndClearUISettings");
const QString ChangeDocumentSplit = QStringLiteral("changeDocumentSplit");
const QString CloseSupportingDocumentView = QStringLiteral("closeSupportingDocumentView");
const QString SwitchDocumentsInSplit = QStringLiteral("switchDocumentsInSplit");
const QString HiddenRevealInFinderAction = QStringLiteral("hiddenRevealInFinderAction");
const QString ChangeBinderSelectionMode = QStringLiteral("changeBinderSelectionMode");
const QString ToggleLoadsNonGroups = QStringLiteral("toggleBinderSelectionModeLoadsNonGroupsInOtherEditor");
const QString LoadExportableDescendantsOfGroup = QStringLiteral("loadExportableDescendantsOfGroup");
const QString OpenInCopyholderInBinder = QStringLiteral("openInCopyholderInBinder");
const QString ShowProjectSearch = QStringLiteral("showProjectSearch");
const QString ToggleProjectSearch = QStringLiteral("toggleProjectSearch");
const QString PerformZoom = QStringLiteral("performZoom");
// The quick search: the toolbar's navigation view, else the windowed one.
const QString SearchUsingToolbarNavigationView = QStringLiteral("searchUsingToolbarNavigationView");
const QString Compile = QStringLiteral("compile");
const QString OrderFrontSynopsisFinder = QStringLiteral("orderFrontSynopsisFinder");

const QStringList windowCommands {ClosePlumenerProject, ClosePlumenerProjectAndClearUISettings, ChangeDocumentSplit,
    CloseSupportingDocumentView, SwitchDocumentsInSplit, ChangeBinderSelectionMode, ToggleLoadsNonGroups,
    LoadExportableDescendantsOfGroup, ShowProjectSearch, ToggleProjectSearch, PerformZoom,
    SearchUsingToolbarNavigationView, Compile, OrderFrontSynopsisFinder};

// Stores the window's frame in the project's UI state on every move and resize.
class WindowFrameWatcher : public QObject {
public:
    WindowFrameWatcher(QWidget* window, std::function<void()> changed)
        : QObject(window)
        , m_changed(std::move(changed))
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize)
            && static_cast<QWidget*>(watched)->isVisible())
            m_changed();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_changed;
};

// Runs once, as the window first shows (queued, so that the show has finished; a watcher destroyed first
// drops the call).
class FirstShowWatcher : public QObject {
public:
    FirstShowWatcher(QWidget* window, std::function<void()> shown)
        : m_shown(std::move(shown))
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !m_done) {
            m_done = true;
            QMetaObject::invokeMethod(
                this, [this] { m_shown(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_shown;
    bool m_done = false;
};

// A new project window that would stand exactly where another stands (both without a saved frame, or a
// project saved in the place of the one open) moves a step down and right, or up and left where the
// screen has no room; where neither fits it gives up a step of its size. It stays inside the area.
QRect frameAwayFromOtherWindows(
    const QRect& frame, const QList<QPoint>& otherOrigins, const QRect& area, const QSize& minimumSize)
{
    constexpr int Step = 24;
    const auto taken = [&otherOrigins](const QRect& candidate) {
        return std::any_of(otherOrigins.begin(), otherOrigins.end(),
            [&candidate](const QPoint& origin) { return (origin - candidate.topLeft()).manhattanLength() < Step / 2; });
    };
    const auto fits = [&area](const QRect& candidate) { return area.isEmpty() || area.contains(candidate); };
    QRect result = frame;
    for (int attempt = 0; attempt < 40 && taken(result); ++attempt) {
        QRect next = result.translated(Step, Step);
        if (!fits(next)) {
            const QRect back = result.translated(-Step, -Step);
            if (fits(back) && !taken(back)) {
                next = back;
            } else {
                const QSize smaller = (result.size() - QSize(Step, Step)).expandedTo(minimumSize);
                if (smaller == result.size())
                    break;
                next = QRect(result.topLeft() + QPoint(Step, Step), smaller);
                if (!fits(next))
                    next.moveTopLeft(result.topLeft()
                        + QPoint(result.width() - smaller.width(), result.height() - smaller.height()));
            }
        }
        result = next;
    }
    return result;
}

// Menu tags of the split command.
constexpr qint64 SplitToggleTag = 2002;
constexpr qint64 SplitHorizontallyTag = 2003;

} // namespace plmmainwindow

using namespace plmmainwindow;

PLMMainWindowEditorPanes::~PLMMainWindowEditorPanes() = default;
PLMMainWindowPort::~PLMMainWindowPort() = default;

PLMMainWindowController::PLMMainWindowController()
{
    // The first project window of a run made without the shell (tools, tests) brings the window's makers along.
    static const bool windowMakersInstalled = (PLMWindowMakers::install(), true);
    Q_UNUSED(windowMakersInstalled);
    // The controller closes its project with its window.
    setShouldCloseDocument(true);
    PLMWindowSidebars::Hooks sidebarHooks;
    sidebarHooks.loadedWindow = [this]() -> QWidget* { return isWindowLoaded() ? window() : nullptr; };
    sidebarHooks.splitController = [this] { return m_splitController.get(); };
    sidebarHooks.currentEditor = [this] { return m_currentEditor; };
    sidebarHooks.otherEditor = [this] { return unfocussedDocumentViewController(); };
    sidebarHooks.mainEditor = [this] { return m_mainEditor.get(); };
    sidebarHooks.supportingEditor = [this] { return m_supportingEditor.get(); };
    sidebarHooks.inspectorView = [this]() -> QWidget* { return m_inspectorView; };
    sidebarHooks.slideInSidebars = [this] { return slideInSidebars(); };
    sidebarHooks.giveFocusBackTo = [this](QWidget* focus) { giveFocusBackTo(focus); };
    sidebarHooks.toolbarSearchField = [this] { return windowToolbar().toolbarSearchFieldIfShown(); };
    sidebarHooks.viewOptionsMenu = [this] { return windowToolbar().toolbarPlatformMenu(PLMToolbarViewOptionsItemIdentifier); };
    sidebarHooks.binderSelection = [this] { return binderSelection(); };
    sidebarHooks.setNavigatingFromSearchField = [this](bool navigating) { m_navigatingFromSearchField = navigating; };
    sidebarHooks.makeProjectSearchServices = [this]() -> std::unique_ptr<PLMProjectSearchWindowPort> {
        return std::make_unique<PLMProjectSearchWindowAdapter>(*mainDocument(), projectSearchWindowPartsOf(*this));
    };
    sidebarHooks.splitTypeWillChange = [this](quint64 type) { mainSplitControllerWillChangeSplitTypeToType(type); };
    sidebarHooks.splitTypeDidChange = [this] { mainSplitControllerDidChangeSplitType(); };
    sidebarHooks.isLoadingLayout = [this] { return isLoadingLayout(); };
    m_sidebars = std::make_unique<PLMWindowSidebars>(*this, *this, this, std::move(sidebarHooks));
    m_observers.push_back(platform::observe(platform::OutlineViewSelectionDidChangeNotification, nullptr,
        [this](const platform::Notification& note) { binderSelectionDidChange(note); }));
    m_observers.push_back(platform::observe(platform::TableViewSelectionDidChangeNotification, nullptr,
        [this](const platform::Notification& note) { searchTableOrCollectionSelectionDidChange(note); }));
    m_observers.push_back(platform::observe(PLMBinderDocumentTitleDidChangeNotification, nullptr,
        [this](const platform::Notification& note) { windowTitleNeedsUpdating(note); }));
    // Whether a note of this text opens in the inspector, not its popover: the inspector lists the notes of the
    // current editor's text (or will, once it has caught up with it).
    const auto notesOfTextOpenInInspector = [this](platform::TextView* text) {
        const bool inspectorShowsComments
            = m_inspector && isInspectorVisible() && m_inspector->inspectorViewMode() == 4;
        const bool listed = m_inspector
            && ((m_currentEditor && m_currentEditor->inspectedTextView() == text)
                || m_inspector->canDisplayCommentsForTextView(text));
        return plmcommentplacement::commentsOpenInInspector(listed, inspectorShowsComments, true, {});
    };
    // A note just added to an editor's text opens in its popover when comments open there (else the inspector
    // takes it for typing).
    m_observers.push_back(platform::observe(ZRTTextViewDidAddCommentNotification, nullptr,
        [this, notesOfTextOpenInInspector](const platform::Notification& note) {
            const auto comment = note.userInfo.value(QStringLiteral("Comment")).value<std::shared_ptr<JXComment>>();
            auto* text = const_cast<platform::TextView*>(static_cast<const platform::TextView*>(note.object));
            PLMProjectPort* document = mainDocument();
            if (!comment || !text || !document || !isWindowLoaded() || text->window() != window())
                return;
            if (notesOfTextOpenInInspector(text))
                return;
            JXTextCommentPopover::showComment_inTextView_options(comment, *text,
                PLMProjectObjectsPort::of(*document).projectCommands().commentPopoverOptionsForUIType(0));
        }));
    // Asked for where the selection lies in a note already, a comment or footnote opens that note in its popover
    // (switched to the kind asked for) when comments open there, in place of a second note over the same words.
    m_observers.push_back(platform::observe(ZRTTextViewWillAddCommentNotification, nullptr,
        [this, notesOfTextOpenInInspector](const platform::Notification& note) {
            ZRTNoteAdditionRequest* request = ZRTNoteAdditionRequest::of(note);
            auto* text = const_cast<platform::TextView*>(static_cast<const platform::TextView*>(note.object));
            PLMProjectPort* document = mainDocument();
            if (!request || request->tookExistingNote || !text || !document || !isWindowLoaded()
                || text->window() != window())
                return;
            const platform::Range range(note.userInfo.value(QStringLiteral("Location")).toLongLong(),
                note.userInfo.value(QStringLiteral("Length")).toLongLong());
            const JXCommentRef existing = range.length > 0
                ? JXTextCommentsView::commentForRange_textView_commentRange(range, *text)
                : JXCommentRef();
            if (!existing)
                return;
            if (notesOfTextOpenInInspector(text))
                return;
            request->tookExistingNote = true;
            const bool footnote = note.userInfo.value(QStringLiteral("Footnote")).toBool();
            JXTextCommentPopover::showComment_inTextView_toggleCommentType_options(existing, *text,
                existing->isFootnote() != footnote,
                PLMProjectObjectsPort::of(*document).projectCommands().commentPopoverOptionsForUIType(0));
        }));
    m_observers.push_back(platform::observe(JXTextViewAnnotationColorDidChangeNotifcation, nullptr,
        [this](const platform::Notification& note) { annotationColorDidChange(note); }));
    m_observers.push_back(platform::observe(PLMFlagsDidChangeNotification, nullptr,
        [this](const platform::Notification& note) { modifierFlagsDidChange(note); }));
    m_observers.push_back(platform::observe(PLMInspectorDidChangeLockedStateNotification, nullptr,
        [this](const platform::Notification& note) { inspectorDidChangeLockedState(note); }));
    m_observers.push_back(platform::observe(PLMDocumentViewControllerDidChangeInspectedDocumentNotification, nullptr,
        [this](const platform::Notification& note) { documentViewDidChangeInspectedBinderDocument(note); }));
    // Whether a locked editor hands the selection on decides which header shows the driven editor.
    PLMPreferencesPanelController::registerObserver_forPreferenceKeys(this,
        {PLMSelectionAffectsOtherEditorWhenLockedInPlace},
        [this](const QString&) { updateNavigableEditorIndicators(); });
    makeFullScreenAndLayouts();
    m_itemCommands = std::make_unique<PLMWindowItemCommands>(*this, *this,
        PLMWindowItemCommands::Hooks {
            .currentEditor = [this] { return m_currentEditor; },
            .firstResponder = [this] { return firstResponder(); },
            .collections = [this] { return m_sidebars->collectionsController(); },
            .inspector = [this] { return m_inspector.get(); },
            .isWindowLoaded = [this] { return isWindowLoaded(); },
            .selectionIncludingEditorDocument =
                [this](bool includeCopyholder) {
                    return currentSelectionIncludingCurrentEditorDocumentAndCopyholder(includeCopyholder);
                },
            .sidebarListHasFocus = [this] { return sidebarListHasFocus(); },
            .binderSelection = [this] { return binderSelection(); },
            .inspectorView = [this] { return m_inspectorView.data(); },
            .searchViewField = [this] { return m_sidebars->searchViewField(); },
        });
}

PLMEditorPanePort* PLMMainWindowController::currentEditorPane() const
{
    return m_currentEditor;
}

PLMEditorPanePort* PLMMainWindowController::lockedInspectorEditorPane() const
{
    return m_lockedInspectorEditor;
}

PLMCollectionsPort* PLMMainWindowController::collectionsPort() const
{
    return m_sidebars->collectionsController();
}

PLMMainWindowController::~PLMMainWindowController()
{
    platform::cancelPreviousPerformRequests(this);
    platform::cancelPreviousPerformRequests(m_inspector.get());
    PLMPreferencesPanelController::removeObserver_forPreferenceKeys(
        this, {PLMSelectionAffectsOtherEditorWhenLockedInPlace});
    m_observers.clear();
    QObject::disconnect(m_focusConnection);
    m_firstShowWatcher.reset();
    if (auto* project = dynamic_cast<PLMMainDocument*>(document()); project && m_documentWindowMenus
        && PLMProjectMainWindowPort::of(*project).documentWindowMenus() == m_documentWindowMenus.get())
        PLMProjectMainWindowPort::of(*project).setDocumentWindowMenus(nullptr);
    // The project let go of this controller before it went (see setDocument): nothing of it is reached here.
    m_sidebars->resetCollectionsController();
    m_currentEditor = nullptr;
    // The split controller goes before the panes: their copyholders must not ask this window about it.
    for (PLMDocumentViewController* pane : {m_mainEditor.get(), m_supportingEditor.get()})
        if (pane)
            pane->windowWillGoAway();
}

std::shared_ptr<platform::WindowController> PLMMainWindowController::makeForDocument(PLMProjectPort&)
{
    return std::make_shared<PLMMainWindowController>();
}

PLMProjectPort* PLMMainWindowController::mainDocument() const
{
    return PLMProjectPort::of(document());
}

platform::UndoManager* PLMMainWindowController::undoManager() const
{
    PLMProjectPort* document = mainDocument();
    return document ? document->undoManager() : nullptr;
}

PLMBinderController* PLMMainWindowController::binderController() const
{
    PLMProjectPort* document = mainDocument();
    return document ? PLMBinderController::of(document->binderController()) : nullptr;
}

QWidget* PLMMainWindowController::window() const
{
    return const_cast<PLMMainWindowController*>(this)->platform::WindowController::window();
}

// --- Window set-up -------------------------------------------------------------------------------------------

std::unique_ptr<QWidget> PLMMainWindowController::makeWindow()
{
    // Announces focus moves and modifier keys to the views and controllers that follow them.
    auto window = std::make_unique<JXResponderNotifyingWindow>();
    window->setObjectName(QStringLiteral("MainDocument"));
    window->resize(1200, 760);
    return window;
}

void PLMMainWindowController::setEditorAutosaveNames()
{
    // The editors were swapped before the project was last closed: each keeps finding its own state.
    PLMProjectPort* document = mainDocument();
    const bool swapped = document
        && PLMProjectDisplayPort::of(*document).crossPlatformUIStates().primaryEditorAutosavename
            == SupportingEditorName;
    m_mainEditor->setAutosaveName(swapped ? SupportingEditorName : MainEditorName);
    m_supportingEditor->setAutosaveName(swapped ? MainEditorName : SupportingEditorName);
}

void PLMMainWindowController::windowDidLoad()
{
    PLMProjectPort* document = mainDocument();
    QMainWindow* window = mainWindow();

    m_sidebars->buildSidebar(*this);
    if (document) {
        m_documentLinkTarget = std::make_shared<PLMWindowDocumentLinkTarget>(*this);
        PLMProjectTextMenusPort::of(*document).setDocumentLinkTarget(m_documentLinkTarget);
    }
    if (PLMBinderController* controller = binderController()) {
        m_sidebars->setOutlineDocument(std::make_unique<PLMWindowBinderOutlineDocument>(*document));
        controller->setOutlineDocument(m_sidebars->outlineDocument());
        controller->setMainWindowController(this);
        controller->setOutlineView(binder());
        // The binder was handed its items before the window loaded: show them as they were left.
        binder()->restoreExpandedStateWithArray(document->binderExpandedDocumentIdentifiers());
        controller->setUpProjectBindings();
        const QString projectName = QFileInfo(document->projectPath()).completeBaseName();
        if (!projectName.isEmpty()
            && platform::UserDefaults::standard().boolForKey(projectName + QStringLiteral(".hideBinderIcons")))
            controller->setHidesBinderIcons(true);
    }

    const QVariant frame = document ? document->UIStateForKey(MainWindowFrameKey) : QVariant();
    if (frame.isValid())
        setFrameFromString(frame.toString());

    m_mainEditor = PLMDocumentViewController::initWithMainWindowController(this);
    m_supportingEditor = PLMDocumentViewController::initWithMainWindowController(this);
    setEditorAutosaveNames();
    m_mainEditor->view()->setObjectName(QStringLiteral("mainDocumentView"));
    m_supportingEditor->view()->setObjectName(QStringLiteral("supportingDocumentView"));
    setCurrentDocumentViewController(m_mainEditor.get());
    // Each editor's header bar carries a split button.
    for (auto [button, pane, name] : {std::tuple {&m_splitButton1, m_mainEditor.get(), "toggleSplitTypeButton1"},
             std::tuple {&m_splitButton2, m_supportingEditor.get(), "toggleSplitTypeButton2"}}) {
        auto* made = new QToolButton();
        made->setObjectName(QString::fromLatin1(name));
        made->setCheckable(true);
        made->setAutoRaise(true);
        made->setFocusPolicy(Qt::NoFocus);
        QObject::connect(made, &QToolButton::clicked, made, [this, made] { toggleDocumentViewSplitType(made); });
        // A right click offers both orientations, where the window system keeps Option-clicks for itself.
        made->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(made, &QWidget::customContextMenuRequested, made, [this, made](const QPoint& where) {
            QMenu menu(made);
            menu.setObjectName(QStringLiteral("splitButtonMenu"));
            const quint64 type = documentSplitType();
            for (const auto& [title, tag, on] : {std::tuple {"Split Horizontally", SplitHorizontallyTag, type == 1},
                     std::tuple {"Split Vertically", qint64(2004), type == 2},
                     std::tuple {"No Split", SplitToggleTag, type == 0}}) {
                QAction* entry = menu.addAction(platform::localized(title));
                entry->setCheckable(true);
                entry->setChecked(on);
                // Choosing the ticked orientation again keeps the split as it is.
                QObject::connect(entry, &QAction::triggered, made, [this, tag = tag, on = on] {
                    if (!on)
                        changeDocumentSplit(tag);
                });
            }
            menu.exec(made->mapToGlobal(where));
        });
        *button = made;
        if (PLMHeaderView* header = pane->headerView())
            header->setButton(made);
    }

    // The inspector's place.
    m_inspectorWindowServices = std::make_unique<PLMInspectorWindowAdapter>(inspectorWindowPartsOf(*this), document);
    if (const PLMInspectorMaker& maker = inspectorMaker())
        m_inspector = maker(*m_inspectorWindowServices);
    if (!m_inspector)
        m_inspector = emptyInspector(*m_inspectorWindowServices);
    m_inspectorView = m_inspector->view();

    m_splitController = std::make_unique<PLMMainSplitController>(
        *m_sidebars, m_sidebars->binderSearchHolderView(), m_inspectorView);
    m_splitController->setWindow(window);
    window->setCentralWidget(m_splitController->contentView());
    // Lay the window out now, so that the split views have their sizes before saved frames are applied.
    window->layout()->activate();
    m_splitController->setMainDocument(document);
    m_splitController->setUpSplitViews();
    if (frame.isValid())
        setFrameFromString(frame.toString());
    window->layout()->activate();
    m_splitController->restoreSplitViewPositionsForFullScreen(false);
    // The format bar goes over the binder's holder, not the inspector split's parent: while the inspector is
    // hidden that split waits in its slide-in panel.
    formatBar().setUpFormatBar(m_splitController->binderHolder());

    const QVariant lastSplitType = document ? document->UIStateForKey(LastDocumentSplitTypeKey) : QVariant();
    m_docSplitButtonPerformsHorizontalSplit
        = documentSplitType() != 0 ? documentSplitType() == 1 : lastSplitType.isValid() && lastSplitType.toInt() == 0;
    setSplitButtonsOn(documentSplitType() != 0);
    setSplitButtonImages(
        PLMSplitButtonImages::letterPart(documentSplitType() != 0, m_docSplitButtonPerformsHorizontalSplit, false));

    if (document) {
        m_binderSelectionMode = std::min<quint64>(
            PLMProjectDisplayPort::of(*document).crossPlatformUIStates().binderSelectionAffectsMode, 5);
        m_loadsNonGroupsInOtherEditor = PLMProjectDisplayPort::of(*document)
                                            .crossPlatformUIStates()
                                            .binderSelectionAffectsLoadsNonGroupsInOtherEditor;
    }
    updateBinderFont();
    // Whatever the window was given (a frame saved on a larger screen, the default size, the minimum its
    // layout sets), it ends inside its screen's visible area with its decorations, which the window system
    // tells once the window exists; so before it shows, while the splits still follow its size.
    window->winId();
    fitWindowIntoVisibleArea();
    QList<QPoint> otherOrigins;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && other->objectName() == window->objectName())
            otherOrigins.append(other->geometry().topLeft());
    }
    const QRect away = frameAwayFromOtherWindows(window->geometry(), otherOrigins,
        platform::WindowController::visibleContentAreaForWindow(window), window->minimumSize());
    if (away != window->geometry())
        window->setGeometry(away);

    new WindowFrameWatcher(window, [this] {
        if (PLMProjectPort* frameDocument = mainDocument(); frameDocument && !m_splitController->mainWindowIsClosing())
            frameDocument->setUIElementState_forKey(stringWithSavedFrame(), MainWindowFrameKey);
    });

    // Follow the keyboard focus inside this window.
    m_focusConnection = QObject::connect(qApp, &QApplication::focusChanged, window, [this](QWidget* old, QWidget* now) {
        if (now && isWindowLoaded() && now->window() == this->window())
            focusDidChange(old, now);
    });

    const bool supportingIsCurrent
        = document && document->UIStateForKey(SupportingDocumentViewIsCurrentKey).toBool() && documentSplitType() != 0;
    setCurrentDocumentViewController(supportingIsCurrent ? m_supportingEditor.get() : m_mainEditor.get());
    updateNavigableEditorIndicators();
    restoreInspectorLock();

    // The collection tabs, with the project's collections, before the editors show what they showed, which
    // may be a collection.
    m_sidebars->setCollectionsController(std::make_unique<PLMCollectionsController>());
    PLMCollectionsController* collections = m_sidebars->collectionsController();
    collections->setMainWindowController(this);
    PLMCollectionsEditorPanes editors;
    editors.mainAndSupportingEditors = [this] {
        return QList<PLMDocumentViewController*> {mainDocumentViewController(), supportingDocumentViewController()};
    };
    editors.editorsAffectedByBinder
        = [this] { return documentViewControllersAffectedByBinderIgnoringAffectsNone(true); };
    collections->setEditorPanes(std::move(editors));
    collections->awakeFromNib();
    if (PLMBinderController* controller = binderController())
        controller->setCollectionsController(collections);
    // The project search first: a sidebar left on a search tab runs its search again as the tab comes back.
    m_sidebars->setUpSidebarHeaderBarsAndSearch();
    if (document)
        collections->setCollections(PLMProjectModelsPort::of(*document).collections());
    windowToolbar().initToolbar();
    collections->restoreSplitViewState();
    setUpBinderMenus();
    // Full screen follows the window from here, with the sidebars that slide in over the screen's edges.
    PLMFullScreenWindowHooks fullScreenHooks;
    fullScreenHooks.isWindowLoaded = [this] { return isWindowLoaded(); };
    fullScreenHooks.window = [this] { return this->window(); };
    fullScreenHooks.windowIsFullScreen = [this] { return windowIsFullScreen(); };
    fullScreenHooks.splitController = [this] { return m_splitController.get(); };
    fullScreenHooks.currentEditorView = [this] { return m_sidebars->currentEditorView(); };
    fullScreenHooks.toolbar = [this]() -> platform::Toolbar* { return toolbar(); };
    fullScreenHooks.sidebarNotificationObject = m_sidebars->sidebarNotificationObject();
    auto slideIns = std::make_unique<PLMSlideInSidebars>(fullScreenHooks);
    m_fullScreen->setUp(std::move(slideIns), new PLMMainWindowContentView(fullScreenHooks, this->window()));

    // A project read from disk gets back its binder selection and what its editors showed.
    if (document && PLMProjectLoadingPort::of(*document).hasFinishedLoading()
        && !PLMProjectMainWindowPort::of(*document).isNewProject()) {
        restoreBinderSelection();
        restoreSelectedBinderDocuments();
    }
    // Once the editors show what they showed (their views change with it), and again as the window first
    // shows, after the items that load late have come.
    restoreKeyboardFocus();
    m_firstShowWatcher = std::make_unique<FirstShowWatcher>(window, [this] { restoreKeyboardFocus(); });
}

void PLMMainWindowController::restoreKeyboardFocus()
{
    PLMProjectPort* document = mainDocument();
    if (!isWindowLoaded() || !m_mainEditor)
        return;
    QWidget* view = nullptr;
    if (document && document->UIStateForKey(SidebarViewIsCurrentKey).toBool() && isBinderVisible())
        view = currentBrowserView();
    if (!view || !view->isEnabled() || view->focusPolicy() == Qt::NoFocus) {
        const bool supporting = document && document->UIStateForKey(SupportingDocumentViewIsCurrentKey).toBool()
            && documentSplitType() != 0;
        view = (supporting ? m_supportingEditor : m_mainEditor)->currentView();
    }
    if (!view)
        view = m_mainEditor->currentView();
    if (view)
        view->setFocus(Qt::OtherFocusReason);
}

void PLMMainWindowController::windowWillClose()
{
    platform::cancelPreviousPerformRequests(this);
    if (m_windowToolbar)
        m_windowToolbar->windowWillClose();
    if (m_splitController) {
        m_splitController->saveAllFrameInfo();
        m_splitController->setMainWindowIsClosing(true);
    }
    if (PLMProjectPort* document = mainDocument(); document && isWindowLoaded())
        document->setUIElementState_forKey(stringWithSavedFrame(), MainWindowFrameKey);
}

void PLMMainWindowController::close()
{
    platform::cancelPreviousPerformRequests(this);
    platform::cancelPreviousPerformRequests(m_inspector.get());
    platform::WindowController::close();
}

void PLMMainWindowController::setDocument(platform::Document* document)
{
    if (document != this->document()) {
        if (PLMBinderController* controller = binderController();
            controller && controller->mainWindowController() == this) {
            controller->setMainWindowController(nullptr);
            controller->setOutlineView(nullptr);
            controller->setOutlineDocument(nullptr);
            controller->setCollectionsController(nullptr);
        }
        // While the old project is destroyed (its platform part sets no document here) it is no longer a
        // main document: nothing of it is reached.
        if (auto* old = dynamic_cast<PLMMainDocument*>(this->document());
            old && PLMProjectMainWindowPort::of(*old).documentWindowMenus() == m_documentWindowMenus.get())
            PLMProjectMainWindowPort::of(*old).setDocumentWindowMenus(nullptr);
        m_documentWindowMenus.reset();
        if (auto* project = dynamic_cast<PLMMainDocument*>(document)) {
            m_documentWindowMenus = makeDocumentWindowMenus(*project);
            PLMProjectMainWindowPort::of(*project).setDocumentWindowMenus(m_documentWindowMenus.get());
        }
        m_documentWindowCommands.reset();
    }
    platform::WindowController::setDocument(document);
    if (document && !m_documentWindowCommands)
        m_documentWindowCommands = PLMDocumentWindowCommands::makeForDocument(document, *this);
}

// --- Title ---------------------------------------------------------------------------------------------------

QString PLMMainWindowController::windowTitleForDocumentDisplayName(const QString& displayName)
{
    PLMProjectPort* document = mainDocument();
    QString projectName = document ? QFileInfo(document->projectPath()).completeBaseName() : QString();
    if (projectName.isEmpty())
        projectName = displayName;
    const PLMBinderDocumentPointer item = m_currentEditor ? m_currentEditor->binderDocumentForWindowTitle() : nullptr;
    if (!item)
        return projectName;
    return projectName + QStringLiteral(" - ") + item->displayTitleForMainDocument(document);
}

void PLMMainWindowController::annotationColorDidChange(const platform::Notification& notification)
{
    PLMProjectPort* document = mainDocument();
    const auto* current = m_currentEditor ? dynamic_cast<ZRTTextView*>(m_currentEditor->firstTextView()) : nullptr;
    if (!document || !current || notification.object != static_cast<const void*>(current))
        return;
    const QColor color = current->annotationColor();
    if (color == PLMProjectDisplayPort::of(*document).currentAnnotationColor())
        return;
    PLMProjectDisplayPort::of(*document).setCurrentAnnotationColor(color);
    for (PLMDocumentViewController* editor : {m_mainEditor.get(), m_supportingEditor.get()}) {
        if (auto* view = editor ? dynamic_cast<ZRTTextView*>(editor->firstTextView()) : nullptr)
            view->setAnnotationColor(color);
    }
}

void PLMMainWindowController::windowTitleNeedsUpdating(const platform::Notification& notification)
{
    PLMProjectPort* document = mainDocument();
    if (!document || notification.object != document->notificationObject() || !m_currentEditor)
        return;
    const auto item = notification.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>();
    if (item && item == m_currentEditor->binderDocumentForWindowTitle())
        synchronizeWindowTitleWithDocumentName();
}

double PLMMainWindowController::currentEditorWidth() const
{
    if (!m_currentEditor || !m_currentEditor->isViewLoaded())
        return 0;
    return m_currentEditor->view()->width();
}

QString PLMMainWindowController::draftFolderDisplayTitle() const
{
    PLMProjectPort* document = mainDocument();
    const QString title = document ? document->draftFolderName() : QString();
    return title.size() <= 100 ? title : platform::localized("Draft");
}

void PLMMainWindowController::endEditing()
{
    if (!isWindowLoaded())
        return;
    QWidget* focus = window()->focusWidget();
    if (!focus)
        return;
    // A list that has the keyboard itself holds no open field: it keeps the keyboard, so that what a command
    // selects after ending editing (the cards of a drop, the rows of a move) is selected there.
    if (focus == m_sidebars->binder() || focus == m_sidebars->searchResultsTable() || focus == m_sidebars->arbitraryCollectionTable())
        return;
    for (PLMDocumentViewController* pane : {m_mainEditor.get(), m_supportingEditor.get()}) {
        if (!pane)
            continue;
        for (PLMGroupViewController* list : {pane->corkboardControllerIfMade(), pane->outlinerControllerIfMade()}) {
            if (list && list->view() == focus)
                return;
        }
    }
    // Committing an in-place edit: the focus leaving the field ends it.
    focus->clearFocus();
}

// --- Focus -----------------------------------------------------------------------------------------------------

PLMDocumentViewController* PLMMainWindowController::paneContaining(const QWidget* widget) const
{
    for (PLMDocumentViewController* pane : {m_mainEditor.get(), m_supportingEditor.get()}) {
        if (pane && pane->isViewLoaded() && (pane->view() == widget || pane->view()->isAncestorOf(widget)))
            return pane;
    }
    return nullptr;
}

void PLMMainWindowController::focusDidChange(QWidget* old, QWidget* now)
{
    PLMDocumentViewController* pane = paneContaining(now);
    // The pane that holds the focus (or the current one) tells whether its copyholder has it.
    if (PLMDocumentViewController* focusPane = pane ? pane : m_currentEditor)
        focusPane->updateEditorOrDockedQuickRefFocusWithOldFirstResponder(old);
    if (!pane || pane == m_currentEditor) {
        if (PLMBinderController* controller = binderController())
            controller->updateSecondarySelectionHighlight();
    }
    if (pane) {
        setCurrentDocumentViewController(pane);
        if (PLMProjectPort* document = mainDocument()) {
            document->setUIElementState_forKey(
                m_currentEditor == m_supportingEditor.get(), SupportingDocumentViewIsCurrentKey);
            document->setUIElementState_forKey(false, SidebarViewIsCurrentKey);
        }
    } else if (sidebarListHasFocus()) {
        if (PLMProjectPort* document = mainDocument())
            document->setUIElementState_forKey(true, SidebarViewIsCurrentKey);
    }
    synchronizeWindowTitleWithDocumentName();
}

void PLMMainWindowController::setCurrentDocumentViewController(PLMDocumentViewController* editor)
{
    if (!editor || editor == m_currentEditor)
        return;
    m_currentEditor = editor;
    updateSourceListKeyViewLoopForCurrentDocumentViewController();
    updateNavigableEditorIndicators();
    if (PLMBinderController* controller = binderController())
        controller->updateSecondarySelectionHighlight();
    // The inspector follows the focus unless it is locked.
    if (!isInspectorLocked())
        showInspectedItemOf(m_currentEditor);
    updateToolbar();
}

void PLMMainWindowController::updateSourceListKeyViewLoopForCurrentDocumentViewController()
{
    QWidget* next = m_currentEditor ? m_currentEditor->currentView() : nullptr;
    if (!next)
        return;
    for (QWidget* list : {static_cast<QWidget*>(m_sidebars->binder()), static_cast<QWidget*>(m_sidebars->searchResultsTable()),
             static_cast<QWidget*>(m_sidebars->arbitraryCollectionTable())}) {
        if (list && list->window() == next->window())
            QWidget::setTabOrder(list, next);
    }
}

PLMDocumentViewController* PLMMainWindowController::splitDocumentViewControllerFor(
    const PLMDocumentViewController* editor) const
{
    if (editor == m_mainEditor.get())
        return m_supportingEditor.get();
    return editor == m_supportingEditor.get() ? m_mainEditor.get() : nullptr;
}

PLMDocumentViewController* PLMMainWindowController::unfocussedDocumentViewController() const
{
    return splitDocumentViewControllerFor(m_currentEditor);
}

PLMDocumentViewController* PLMMainWindowController::topOrLeftDocumentViewController() const
{
    if (documentSplitType() == 0)
        return m_currentEditor;
    QWidget* first = m_splitController->documentSplitView()->widget(0);
    return paneContaining(first);
}

PLMDocumentViewController* PLMMainWindowController::bottomOrRightDocumentViewController() const
{
    if (documentSplitType() == 0)
        return m_currentEditor;
    QWidget* second = m_splitController->documentSplitView()->widget(1);
    return paneContaining(second);
}

bool PLMMainWindowController::windowIsKey() const
{
    return isWindowLoaded() && platform::Application::keyWindow() == window();
}

// --- Splits ------------------------------------------------------------------------------------------------------

QString PLMMainWindowController::lastDocumentSplitTypeAutosaveName()
{
    return LastDocumentSplitTypeKey;
}

QString PLMMainWindowController::supportingDocumentViewIsCurrentAutosaveName()
{
    return SupportingDocumentViewIsCurrentKey;
}

QString PLMMainWindowController::inspectorLockedDocumentAutosaveName()
{
    return InspectorLockedDocumentKey;
}

void PLMMainWindowController::setSplitButtonsOn(bool on)
{
    for (QAbstractButton* button : {m_splitButton1.data(), m_splitButton2.data()}) {
        if (!button)
            continue;
        button->setChecked(on);
        button->setToolTip(platform::localized(on ? "Close the split" : "Split the editor"));
    }
}

void PLMMainWindowController::setSplitButtonImages(const QString& letterPart)
{
    for (QAbstractButton* button : {m_splitButton1.data(), m_splitButton2.data()}) {
        if (!button)
            continue;
        const auto [image, alternate] = PLMSplitButtonImages::imageNames(letterPart, button->isChecked());
        button->setProperty("imageName", image);
        button->setProperty("alternateImageName", alternate);
        button->setIcon(PLMSplitButtonImages::icon(image, alternate));
        button->setIconSize(QSize(16, 16));
    }
}

void PLMMainWindowController::modifierFlagsDidChange(const platform::Notification&)
{
    if (!isWindowLoaded())
        return;
    const platform::Application* application = platform::Application::instance();
    const quint64 flags = application ? application->currentEvent().modifierFlags : 0;
    setSplitButtonImages(PLMSplitButtonImages::letterPart(
        documentSplitType() != 0, m_docSplitButtonPerformsHorizontalSplit, flags & platform::ModifierFlag::Option));
}

void PLMMainWindowController::giveFocusBackTo(QWidget* focus)
{
    if (focus && focus->isVisible() && m_splitController->contentView()->isAncestorOf(focus))
        focus->setFocus(Qt::OtherFocusReason);
    else if (QWidget* view = m_mainEditor->currentView())
        view->setFocus(Qt::OtherFocusReason);
}

void PLMMainWindowController::openSplitWithType(quint64 type)
{
    // The supporting editor starts with what the main one shows, in the same view mode.
    m_supportingEditor->setBinderDocuments(m_mainEditor->binderDocumentsCopyForOtherSplit());
    m_supportingEditor->setEditorViewMode(m_mainEditor->editorViewMode());
    m_splitController->setDocumentSplitType(type);
}

void PLMMainWindowController::toggleDocumentViewSplitType(QAbstractButton* sender)
{
    const quint64 oldType = documentSplitType();
    QWidget* focus = isWindowLoaded() ? window()->focusWidget() : nullptr;
    const bool senderIsSplitButton = sender && (sender == m_splitButton1 || sender == m_splitButton2);
    if (senderIsSplitButton) {
        QAbstractButton* other = sender == m_splitButton1 ? m_splitButton2 : m_splitButton1;
        if (other)
            other->setChecked(sender->isChecked());
    }
    const platform::Application* application = platform::Application::instance();
    const bool optionHeld = application && (application->currentEvent().modifierFlags & platform::ModifierFlag::Option);
    if (sender && !sender->isChecked() && !optionHeld) {
        // Closing keeps the editor whose header holds the pressed button.
        PLMHeaderView* supportingHeader = m_supportingEditor->headerView();
        PLMDocumentViewController* kept
            = supportingHeader && supportingHeader->button() == sender ? m_supportingEditor.get() : m_mainEditor.get();
        if (oldType != 0)
            closeSplitKeeping(kept);
        if (QWidget* view = m_mainEditor->currentView())
            view->setFocus(Qt::OtherFocusReason);
        updateNavigableEditorIndicators();
        return;
    }
    if (optionHeld) {
        if (oldType != 0)
            switchDocumentViewControllers();
        setSplitButtonsOn(true);
        // What a further Option-click would give: the orientation before the inversion.
        setSplitButtonImages(m_docSplitButtonPerformsHorizontalSplit ? QStringLiteral("H") : QStringLiteral("V"));
        m_docSplitButtonPerformsHorizontalSplit = !m_docSplitButtonPerformsHorizontalSplit;
    } else {
        setSplitButtonsOn(true);
        setSplitButtonImages(QStringLiteral("None"));
    }
    const quint64 type = m_docSplitButtonPerformsHorizontalSplit ? 1 : 2;
    if (oldType == 0)
        openSplitWithType(type);
    else
        m_splitController->setDocumentSplitType(type);
    // The editor named as the main one goes back to the main position.
    if (oldType == 0 && m_mainEditor->autosaveName() == SupportingEditorName)
        switchDocumentViewControllers();
    giveFocusBackTo(focus);
    storeLastDocumentSplitType();
    updateNavigableEditorIndicators();
}

void PLMMainWindowController::mainSplitControllerWillChangeSplitTypeToType(quint64)
{
    // Nothing to undo before the panes move: the editors' docked copyholders stay docked, with their
    // content, scroll position and focus, and turn to the new split afterwards
    // (mainSplitControllerDidChangeSplitType).
}

void PLMMainWindowController::mainSplitControllerDidChangeSplitType()
{
    // Unsplit, the main editor alone shows and has the focus, and the inspector lock has no editor to keep.
    if (documentSplitType() == 0) {
        if (m_currentEditor != m_mainEditor.get())
            setCurrentDocumentViewController(m_mainEditor.get());
        if (m_lockedInspectorEditor)
            setLockedInspectorDocumentViewController(nullptr);
    }
    // The docked copyholders keep their content and turn to run across the new editor split.
    for (PLMDocumentViewController* editor : {m_mainEditor.get(), m_supportingEditor.get()}) {
        if (editor)
            editor->mainSplitControllerDidChangeSplitType();
    }
    updateNavigableEditorIndicators();
}

void PLMMainWindowController::storeLastDocumentSplitType()
{
    if (PLMProjectPort* document = mainDocument())
        document->setUIElementState_forKey(m_docSplitButtonPerformsHorizontalSplit ? 0 : 1, LastDocumentSplitTypeKey);
}

void PLMMainWindowController::closeSplitKeeping(PLMDocumentViewController* kept)
{
    // The pane that stays takes the main position.
    if (kept == m_supportingEditor.get())
        switchDocumentViewControllers();
    if (isInspectorLocked() || m_lockedInspectorEditor) {
        if (m_inspector)
            m_inspector->setLocked(false);
        setLockedInspectorDocumentViewController(nullptr);
        if (PLMProjectPort* document = mainDocument())
            document->setUIElementState_forKey(QVariant(), InspectorLockedDocumentKey);
    }
    setCurrentDocumentViewController(m_mainEditor.get());
    m_splitController->setDocumentSplitType(0);
    m_supportingEditor->setLockedInPlace(false);
    m_supportingEditor->setBinderDocuments({});
    setSplitButtonsOn(false);
    setSplitButtonImages(m_docSplitButtonPerformsHorizontalSplit ? QStringLiteral("H") : QStringLiteral("V"));
    showInspectedItemOf(m_mainEditor.get());
}

void PLMMainWindowController::setDocumentSplitType(quint64 type)
{
    if (type > 2 || type == documentSplitType())
        return;
    QWidget* focus = isWindowLoaded() ? window()->focusWidget() : nullptr;
    if (type == 0) {
        closeSplitKeeping(m_currentEditor);
    } else {
        if (documentSplitType() == 0)
            openSplitWithType(type);
        else
            m_splitController->setDocumentSplitType(type);
        m_docSplitButtonPerformsHorizontalSplit = type == 1;
        setSplitButtonsOn(true);
        setSplitButtonImages(QStringLiteral("None"));
    }
    giveFocusBackTo(focus);
    storeLastDocumentSplitType();
    updateNavigableEditorIndicators();
}

void PLMMainWindowController::changeDocumentSplit(qint64 tag)
{
    const quint64 current = documentSplitType();
    quint64 type = 0;
    if (tag == SplitToggleTag)
        type = current == 0 ? (m_docSplitButtonPerformsHorizontalSplit ? 1 : 2) : 0;
    else if (tag == SplitHorizontallyTag)
        type = current == 1 ? 0 : 1;
    else
        type = current == 2 ? 0 : 2;
    // Changing the orientation of a split swaps the editors, so that the left pane becomes the upper one.
    if (type != 0 && current != 0 && type != current)
        switchDocumentViewControllers();
    setDocumentSplitType(type);
    updateNavigableEditorIndicators();
}

void PLMMainWindowController::closeSupportingDocumentView()
{
    if (documentSplitType() != 0)
        closeSplitKeeping(m_currentEditor);
    if (QWidget* view = m_mainEditor->currentView())
        view->setFocus(Qt::OtherFocusReason);
    updateNavigableEditorIndicators();
}

void PLMMainWindowController::switchDocumentViewControllers()
{
    QWidget* focus = isWindowLoaded() ? window()->focusWidget() : nullptr;
    std::swap(m_mainEditor, m_supportingEditor);
    m_splitController->placeEditorViews();
    if (focus && focus->isVisible())
        focus->setFocus(Qt::OtherFocusReason);
    if (PLMProjectPort* document = mainDocument())
        PLMProjectDisplayPort::of(*document).crossPlatformUIStates().primaryEditorAutosavename
            = m_mainEditor->autosaveName();
    updateNavigableEditorIndicators();
}

// --- The inspector lock --------------------------------------------------------------------------------------------

PLMDocumentViewController* PLMMainWindowController::inspectedDocumentViewController() const
{
    return isInspectorLocked() && m_lockedInspectorEditor ? m_lockedInspectorEditor : m_currentEditor;
}

void PLMMainWindowController::setLockedInspectorDocumentViewController(PLMDocumentViewController* editor)
{
    m_lockedInspectorEditor = editor;
    for (PLMDocumentViewController* pane : {m_mainEditor.get(), m_supportingEditor.get()}) {
        if (pane)
            pane->setShowsInspectorUnlockButton(pane == editor);
    }
}

void PLMMainWindowController::storeInspectorLock()
{
    PLMProjectPort* document = mainDocument();
    if (!document || m_restoringInspectorLock)
        return;
    if (!m_lockedInspectorEditor)
        document->setUIElementState_forKey(QVariant(), InspectorLockedDocumentKey);
    else
        document->setUIElementState_forKey(
            m_lockedInspectorEditor == m_mainEditor.get() ? InspectorLockedToMainEditor : InspectorLockedToAltEditor,
            InspectorLockedDocumentKey);
}

void PLMMainWindowController::lockInspectorToDocumentViewController(PLMEditorPanePort* editor)
{
    auto* pane = dynamic_cast<PLMDocumentViewController*>(editor);
    if (!m_inspector || (pane != m_mainEditor.get() && pane != m_supportingEditor.get()))
        return;
    m_inspector->setLocked(true);
    if (pane == m_lockedInspectorEditor)
        return;
    setLockedInspectorDocumentViewController(pane);
    m_inspector->setBinderDocument(pane->inspectedBinderDocument());
    storeInspectorLock();
}

void PLMMainWindowController::unlockInspector()
{
    if (m_inspector)
        m_inspector->setLocked(false);
}

void PLMMainWindowController::inspectorDidChangeLockedState(const platform::Notification& notification)
{
    PLMProjectPort* document = mainDocument();
    if (!document || notification.object != document->notificationObject() || !m_mainEditor)
        return;
    const bool locked = isInspectorLocked();
    setLockedInspectorDocumentViewController(locked ? m_currentEditor : nullptr);
    storeInspectorLock();
    // Unlocked, the inspector follows the focused editor again.
    if (!locked)
        showInspectedItemOf(m_currentEditor);
}

void PLMMainWindowController::showInspectedItemOf(PLMDocumentViewController* editor)
{
    if (!m_inspector || !editor)
        return;
    // The last request of a pass wins: several changes in one pass show only the last item.
    platform::cancelPreviousPerformRequests(m_inspector.get());
    platform::performAfterDelay(m_inspector.get(), QStringLiteral("setBinderDocument"), QVariant(), 0, [this, editor] {
        if (m_inspector && (editor == m_mainEditor.get() || editor == m_supportingEditor.get()))
            m_inspector->setBinderDocument(editor->inspectedBinderDocument());
    });
}

void PLMMainWindowController::documentViewDidChangeInspectedBinderDocument(const platform::Notification& notification)
{
    if (!m_mainEditor)
        return;
    PLMDocumentViewController* editor = nullptr;
    for (PLMDocumentViewController* pane : {m_mainEditor.get(), m_supportingEditor.get()}) {
        if (notification.object == static_cast<const void*>(pane))
            editor = pane;
    }
    if (editor && editor == inspectedDocumentViewController())
        showInspectedItemOf(editor);
}

void PLMMainWindowController::restoreInspectorLock()
{
    PLMProjectPort* document = mainDocument();
    if (!document || !m_inspector)
        return;
    const QString stored = document->UIStateForKey(InspectorLockedDocumentKey).toString();
    PLMDocumentViewController* editor = stored == InspectorLockedToMainEditor ? m_mainEditor.get()
        : stored == InspectorLockedToAltEditor && documentSplitType() != 0    ? m_supportingEditor.get()
                                                                              : nullptr;
    if (!editor)
        return;
    // The inspector announces its lock at once, naming the focused editor; the stored value stays as it is.
    m_restoringInspectorLock = true;
    m_inspector->setLocked(true);
    setLockedInspectorDocumentViewController(editor);
    m_restoringInspectorLock = false;
}

QString PLMMainWindowController::nameOfCurrentEditor() const
{
    const bool isMain = m_currentEditor == m_mainEditor.get();
    switch (documentSplitType()) {
    case 2:
        return platform::localized(isMain ? "Left Editor" : "Right Editor");
    case 1:
        return platform::localized(isMain ? "Bottom Editor" : "Top Editor");
    default:
        return platform::localized("Editor");
    }
}

QString PLMMainWindowController::nameOfOtherEditor() const
{
    const bool isSupporting = m_currentEditor == m_supportingEditor.get();
    switch (documentSplitType()) {
    case 2:
        return platform::localized(isSupporting ? "Left Editor" : "Right Editor");
    case 1:
        return platform::localized(isSupporting ? "Bottom Editor" : "Top Editor");
    default:
        return platform::localized("Other Editor");
    }
}

// --- Commands ------------------------------------------------------------------------------------------------------

bool PLMMainWindowController::handlesAction(const QString& action) const
{
    if (PLMMetadataMenus::handlesAction(action) || action == HiddenRevealInFinderAction)
        return true;
    if (handlesAddingAction(action) || handlesItemAction(action) || handlesTextServiceAction(action)
        || handlesSelectionCommandAction(action) || PLMWindowItemCommands::handlesMoveAction(action)
        || isRoutedCommand(action) || PLMWindowToolbar::isToolbarCommand(action)
        || PLMWindowLayouts::isLayoutCommand(action))
        return true;
    return windowCommands.contains(action) || PLMWindowSidebars::isCollectionCommand(action)
        || !generalCommandOfBinderCommand(action).isEmpty() || action == OpenInCopyholderInBinder
        || platform::WindowController::handlesAction(action);
}

void PLMMainWindowController::performAction(const QString& action, QObject* sender)
{
    if (PLMMetadataMenus::handlesAction(action)) {
        if (m_metadataMenus)
            m_metadataMenus->performAction(action, sender);
        return;
    }
    if (action == HiddenRevealInFinderAction)
        return hiddenRevealInFinderAction();
    if (performAddingAction(action, sender) || performItemAction(action, sender)
        || performTextServiceAction(action, sender) || performSelectionCommandAction(action, sender)
        || m_itemCommands->performMoveAction(action, sender))
        return;
    if (isRoutedCommand(action)) {
        performRoutedCommand(action, sender);
        return;
    }
    if (PLMWindowLayouts::isLayoutCommand(action)) {
        m_layouts->performLayoutCommand(action, sender);
        return;
    }
    if (PLMWindowToolbar::isToolbarCommand(action)) {
        windowToolbar().performToolbarCommand(action, sender);
        return;
    }
    if (action == ClosePlumenerProject) {
        performClose();
    } else if (action == ClosePlumenerProjectAndClearUISettings) {
        if (PLMProjectPort* document = mainDocument())
            PLMProjectSavingPort::of(document)->setClearUISettingsOnClose(true);
        performClose();
    } else if (PLMWindowSidebars::isCollectionCommand(action)) {
        m_sidebars->performCollectionCommand(action, sender);
    } else if (action == ShowProjectSearch) {
        showProjectSearch();
    } else if (action == OrderFrontSynopsisFinder) {
        showSynopsisFinder();
    } else if (action == ToggleProjectSearch) {
        toggleProjectSearch();
    } else if (action == PerformZoom) {
        m_sidebars->performZoom();
    } else if (action == SearchUsingToolbarNavigationView) {
        searchUsingToolbarNavigationView();
    } else if (action == Compile) {
        if (PLMProjectPort* document = mainDocument())
            PLMProjectObjectsPort::of(*document).orderFrontCompileDraftSheet();
    } else if (action == ChangeDocumentSplit) {
        changeDocumentSplit(platform::senderTag(sender));
    } else if (action == CloseSupportingDocumentView) {
        closeSupportingDocumentView();
    } else if (action == SwitchDocumentsInSplit) {
        switchDocumentViewControllers();
    } else if (!generalCommandOfBinderCommand(action).isEmpty() || action == OpenInCopyholderInBinder) {
        performBinderCommand(action, sender);
    } else if (action == ChangeBinderSelectionMode) {
        setBinderSelectionMode(quint64(std::max<qint64>(0, platform::senderTag(sender))));
    } else if (action == ToggleLoadsNonGroups) {
        setBinderSelectionModeLoadsNonGroupsInOtherEditor(!m_loadsNonGroupsInOtherEditor);
    } else if (action == LoadExportableDescendantsOfGroup) {
        const PLMBinderDocumentList items = exportableDescendantsFromSelection(currentSelection());
        if (items.isEmpty() || !m_currentEditor)
            platform::beep();
        else
            m_currentEditor->setBinderDocuments_fromSearchTable(items, false);
    } else {
        platform::WindowController::performAction(action, sender);
    }
}

bool PLMMainWindowController::validateAction(const QString& action, platform::MenuItemState& item)
{
    if (const std::optional<bool> gated = validateByFocusGate(action))
        return *gated;
    if (PLMMetadataMenus::handlesAction(action))
        return PLMMetadataMenus::canChangeMetadata(
            action, item.tag, isWindowLoaded() ? binderOrSearchSelection() : PLMBinderDocumentList());
    if (action == HiddenRevealInFinderAction)
        return isWindowLoaded() && !binderOrSearchSelection().isEmpty();
    if (const std::optional<bool> enabled = validateAddingAction(action, item))
        return *enabled;
    if (const std::optional<bool> enabled = validateItemAction(action, item))
        return *enabled;
    if (const std::optional<bool> enabled = validateTextServiceAction(action))
        return *enabled;
    if (const std::optional<bool> enabled = validateSelectionCommandAction(action, item))
        return *enabled;
    if (const std::optional<bool> enabled = m_itemCommands->validateMoveAction(action))
        return *enabled;
    if (isRoutedCommand(action))
        return validateRoutedCommand(action, item);
    if (PLMWindowLayouts::isLayoutCommand(action))
        return m_layouts->validateLayoutCommand(action, item);
    if (PLMWindowToolbar::isToolbarCommand(action))
        return windowToolbar().validateToolbarCommand(action, item);
    if (action == OrderFrontSynopsisFinder)
        return bool(synopsisFinderMaker()) && mainDocument();
    const quint64 splitType = isWindowLoaded() ? documentSplitType() : 0;
    if (action == ChangeDocumentSplit) {
        const bool on = (item.tag == SplitToggleTag && splitType == 0)
            || (item.tag == SplitHorizontallyTag && splitType == 1) || (item.tag == 2004 && splitType == 2);
        item.state = on ? platform::ControlState::On : platform::ControlState::Off;
        return true;
    }
    if (action == SwitchDocumentsInSplit)
        return splitType != 0 && !m_mainEditor->lockedInPlace() && !m_supportingEditor->lockedInPlace();
    if (action == ChangeBinderSelectionMode) {
        item.state
            = quint64(item.tag) == m_binderSelectionMode ? platform::ControlState::On : platform::ControlState::Off;
        if (!isWindowLoaded() || !isBinderVisible())
            return false;
        return splitType != 0 || item.tag == 0 || item.tag == 5;
    }
    if (action == ToggleLoadsNonGroups) {
        if (m_binderSelectionMode == 4 && splitType != 0)
            item.title = platform::localized(
                splitType == 2 ? "Open Non-Group Items on Right" : "Open Non-Group Items on Bottom");
        else
            item.title = platform::localized("Open Non-Group Items in Other");
        item.state = m_loadsNonGroupsInOtherEditor ? platform::ControlState::On : platform::ControlState::Off;
        return isWindowLoaded() && isBinderVisible() && splitType != 0
            && (m_binderSelectionMode == 1 || m_binderSelectionMode == 2 || m_binderSelectionMode == 4);
    }
    if (action == LoadExportableDescendantsOfGroup) {
        if (!isWindowLoaded())
            return false;
        const QWidget* focus = window()->focusWidget();
        if (focus != m_sidebars->binder())
            return false;
        return !exportableDescendantsFromSelection(currentSelection()).isEmpty();
    }
    if (PLMWindowSidebars::isCollectionCommand(action))
        return m_sidebars->validateCollectionCommand(action);
    if (!generalCommandOfBinderCommand(action).isEmpty() || action == OpenInCopyholderInBinder)
        return canPerformBinderCommand(action);
    if (windowCommands.contains(action))
        return true;
    return platform::WindowController::validateAction(action, item);
}
