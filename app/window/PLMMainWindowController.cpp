#include "PLMMainWindowController.h"
#include "PLMWindowMakers.h"

#include "app/commands/PLMCompositionCommandIds.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/commands/PLMEditorItemCommandIds.h"
#include "app/ports/PLMInspectorPort.h"
#include "app/ports/PLMInspectorWindowPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectSearchWindowPort.h"
#include "app/ports/PLMProjectSheetsPort.h"
#include "app/ports/PLMProjectTextMenusPort.h"
#include "app/ports/PLMQuickSearchWindowPort.h"
#include "app/ports/PLMSynopsisFinderWindowPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/commands/PLMQuickReferenceCommandIds.h"
#include "app/tools/PLMToolbarItemIdentifiers.h"
#include "app/window/PLMDocumentWindowCommands.h"
#include "app/window/PLMInspectorWindowAdapter.h"
#include "app/window/PLMMainWindowContentView.h"
#include "app/window/PLMProjectSearchWindowAdapter.h"
#include "app/window/PLMSlideInSidebars.h"
#include "app/commands/PLMWindowCommandIds.h"
#include "app/window/PLMWindowFormatBar.h"
#include "app/window/PLMWindowLayouts.h"
#include "app/window/PLMWindowToolbar.h"
#include "framework/controls/JXResponderNotifyingWindow.h"
#include "framework/tables/JXColoredRowsTableView.h"
#include "platform/appkit/Workspace.h"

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
const QString LastDocumentSplitTypeKey = QStringLiteral("lastDocumentSplitType");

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
    // The owners are made in turn; each is given the ones made before it, and the window's owners for the rest.
    PLMWindowEditors::Hooks hooks;
    hooks.isWindowLoaded = [this] { return isWindowLoaded(); };
    hooks.windowIsKey = [this] { return windowIsKey(); };
    hooks.firstResponder = [this] { return firstResponder(); };
    hooks.endEditing = [this] { endEditing(); };
    hooks.inspector = [this] { return m_inspector.get(); };
    hooks.inspectorView = [this] { return m_inspectorView.data(); };
    hooks.selectionIncludingCurrentEditorDocument = [this](bool includeCopyholder) {
        return currentSelectionIncludingCurrentEditorDocumentAndCopyholder(includeCopyholder);
    };
    m_editors = std::make_unique<PLMWindowEditors>(
        static_cast<PLMWindowPort&>(*this), static_cast<PLMEditorPaneWindowPort&>(*this), m_owners, std::move(hooks));
    PLMWindowSidebars::Hooks sidebarHooks;
    sidebarHooks.loadedWindow = [this]() -> QWidget* { return isWindowLoaded() ? window() : nullptr; };
    sidebarHooks.inspectorView = [this]() -> QWidget* { return m_inspectorView; };
    sidebarHooks.makeProjectSearchServices = [this]() -> std::unique_ptr<PLMProjectSearchWindowPort> {
        return std::make_unique<PLMProjectSearchWindowAdapter>(*mainDocument(), projectSearchWindowPartsOf(*this));
    };
    sidebarHooks.splitTypeWillChange = [this](quint64 type) { mainSplitControllerWillChangeSplitTypeToType(type); };
    m_sidebars = std::make_unique<PLMWindowSidebars>(*this, *this, this, *m_editors, m_owners, std::move(sidebarHooks));
    m_owners.setSidebars(m_sidebars.get());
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
            && ((currentEditor() && currentEditor()->inspectedTextView() == text)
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
    makeBarsFullScreenAndLayouts();
    m_itemCommands = std::make_unique<PLMWindowItemCommands>(*this, *this, *m_editors, *m_sidebars,
        PLMWindowItemCommands::Hooks {
            .firstResponder = [this] { return firstResponder(); },
            .inspector = [this] { return m_inspector.get(); },
            .inspectorView = [this] { return m_inspectorView.data(); },
            .isWindowLoaded = [this] { return isWindowLoaded(); },
            .selectionIncludingEditorDocument =
                [this](bool includeCopyholder) {
                    return currentSelectionIncludingCurrentEditorDocumentAndCopyholder(includeCopyholder);
                },
        });
    m_owners.setItemCommands(m_itemCommands.get());
    m_itemCommands->registerMoveCommands(commands());
    registerWindowCommands();
}

void PLMMainWindowController::addLoadedWindowCommand(
    const platform::CommandId& id, const WindowCommand& perform, const WindowCommandState& state)
{
    commands().add(
        id, [this, perform](QObject* sender) { perform(*this, sender); },
        [this, state](platform::MenuItemState& item) { return isWindowLoaded() && (!state || state(*this, item)); });
}

void PLMMainWindowController::registerTextServiceCommands()
{
    // Opening a web page's address in the browser, converting text to the default formatting, and clippings and
    // appending from the clipboard (these need a project to add to).
    using Window = PLMMainWindowController;
    const auto needsProject = [](Window& w, platform::MenuItemState&) { return w.mainDocument() != nullptr; };
    addLoadedWindowCommand(
        plmcommand::openURLInBrowser, [](Window& w, QObject*) { w.openURLInBrowser(); },
        [](Window& w, platform::MenuItemState&) { return w.editors().canOpenURLInBrowser(); });
    addLoadedWindowCommand(
        plmcommand::convertFormatOfSelectedDocuments, [](Window& w, QObject*) { w.convertFormatOfSelectedDocuments(); },
        [](Window& w, platform::MenuItemState&) {
            return w.canConvertFormatOfBinderDocuments(w.currentSelection())
                || (w.currentEditor()
                    && w.canConvertFormatOfBinderDocuments(w.currentEditor()->currentTextViewDocuments()));
        });
    for (const auto& [id, command] :
        {std::pair {plmcommand::createClippingFromClipboard, &PLMWindowItemCommands::createClippingFromClipboard},
            std::pair {plmcommand::appendClipboardToDocument, &PLMWindowItemCommands::appendClipboardToDocument},
            std::pair {plmcommand::appendClipboardToNotes, &PLMWindowItemCommands::appendClipboardToNotes}})
        addLoadedWindowCommand(
            id, [command](Window& w, QObject*) { (w.itemCommands().*command)(); }, needsProject);
}

bool PLMMainWindowController::validateUserInterfaceItem(
    const platform::CommandId& action, platform::MenuItemState& item)
{
    return commandEnabled(action, item);
}

void PLMMainWindowController::registerWindowCommands()
{
    platform::CommandRegistry& registry = commands();
    m_editors->registerCommands(registry);
    m_sidebars->registerCollectionCommands(registry);
    m_layouts->registerCommands(registry);
    m_windowToolbar->registerCommands(registry);
    registerBinderCommands();
    registerItemCommands();
    registerSelectionCommands();
    registerAddingCommands();
    registerTextServiceCommands();
    // The label, status, section type and custom list entries: the window's metadata menus do the work once the
    // window has made them.
    for (const platform::CommandId& id : {plmcommand::changeLabel, plmcommand::changeStatus,
             plmcommand::changeSectionType, plmcommand::changeCustomListMetaData})
        registry.add(
            id,
            [this, id](QObject* sender) {
                if (m_metadataMenus)
                    m_metadataMenus->perform(id, sender);
            },
            [this, id](platform::MenuItemState& item) {
                return PLMMetadataMenus::canChangeMetadata(
                    id, item.tag, isWindowLoaded() ? binderOrSearchSelection() : PLMBinderDocumentList());
            });
    registry.add(plmcommand::closePlumenerProject, [this] { performClose(); });
    registry.add(plmcommand::closePlumenerProjectAndClearUISettings, [this] {
        if (PLMProjectPort* document = mainDocument())
            PLMProjectSavingPort::of(document)->setClearUISettingsOnClose(true);
        performClose();
    });
    registry.add(plmcommand::showProjectSearch, [this] { m_sidebars->showProjectSearch(); });
    registry.add(plmcommand::toggleProjectSearch, [this] { m_sidebars->toggleProjectSearch(); });
    registry.add(plmcommand::performZoom, [this] { m_sidebars->performZoom(); });
    registry.add(
        plmcommand::orderFrontSynopsisFinder, [this] { showSynopsisFinder(); },
        [this](platform::MenuItemState&) { return bool(synopsisFinderMaker()) && mainDocument(); });
    registry.add(plmcommand::searchUsingToolbarNavigationView, [this] { searchUsingToolbarNavigationView(); });
    // Straight to the project's sheets, which commit the pending edits and show the compile sheet on this window.
    registry.add(plmcommand::compile, [this](QObject*) {
        auto* project = dynamic_cast<PLMMainDocument*>(document());
        if (PLMProjectSheetsPort* sheets = project ? PLMProjectObjectsPort::of(*project).projectSheets() : nullptr)
            sheets->orderFrontCompileDraftSheet();
        else if (project)
            platform::beep();
    });
    registry.add(
        plmcommand::hiddenRevealInFinderAction, [this] { hiddenRevealInFinderAction(); },
        [this](platform::MenuItemState&) { return isWindowLoaded() && !binderOrSearchSelection().isEmpty(); });
    registry.add(
        plmcommand::loadExportableDescendantsOfGroup,
        [this] {
            const PLMBinderDocumentList items = exportableDescendantsFromSelection(currentSelection());
            if (items.isEmpty() || !currentEditor())
                platform::beep();
            else
                currentEditor()->setBinderDocuments_fromSearchTable(items, false);
        },
        [this](platform::MenuItemState&) {
            return isWindowLoaded() && window()->focusWidget() == m_sidebars->binder()
                && !exportableDescendantsFromSelection(currentSelection()).isEmpty();
        });
}

PLMEditorPanePort* PLMMainWindowController::currentEditorPane() const
{
    return currentEditor();
}

PLMEditorPanePort* PLMMainWindowController::lockedInspectorEditorPane() const
{
    return m_editors->lockedInspectorEditor();
}

PLMCollectionsPort* PLMMainWindowController::collectionsPort() const
{
    return m_sidebars->collectionsController();
}

PLMMainWindowController::~PLMMainWindowController()
{
    platform::cancelPreviousPerformRequests(this);
    m_editors->cancelPendingSelectionLoad();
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
    // The panes are told that their window goes away (the split controller stays until the editors go).
    m_editors->tellEditorsWindowGoesAway();
    // The owners go with the members from here: none finds another through the window's owners any more.
    m_owners = PLMWindowOwners();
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

void PLMMainWindowController::windowDidLoad()
{
    PLMProjectPort* document = mainDocument();
    QMainWindow* window = mainWindow();

    m_sidebars->buildSidebar(*this);
    m_observers.push_back(platform::observeWindowUpdates(window, [this] { m_sidebars->windowDidUpdate(); }));
    if (document) {
        m_documentLinkTarget = std::make_shared<PLMWindowDocumentLinkTarget>(*m_editors);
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

    m_editors->setEditors(PLMDocumentViewController::initWithMainWindowController(this),
        PLMDocumentViewController::initWithMainWindowController(this));

    // The inspector's place.
    m_inspectorWindowServices = std::make_unique<PLMInspectorWindowAdapter>(inspectorWindowPartsOf(*this), document);
    if (const PLMInspectorMaker& maker = inspectorMaker())
        m_inspector = maker(*m_inspectorWindowServices);
    if (!m_inspector)
        m_inspector = emptyInspector(*m_inspectorWindowServices);
    m_inspectorView = m_inspector->view();

    m_editors->setSplitController(
        std::make_unique<PLMMainSplitController>(*m_sidebars, m_sidebars->binderSearchHolderView(), m_inspectorView));
    mainSplitController()->setWindow(window);
    window->setCentralWidget(mainSplitController()->contentView());
    // Lay the window out now, so that the split views have their sizes before saved frames are applied.
    window->layout()->activate();
    mainSplitController()->setMainDocument(document);
    mainSplitController()->setUpSplitViews();
    if (frame.isValid())
        setFrameFromString(frame.toString());
    window->layout()->activate();
    mainSplitController()->restoreSplitViewPositionsForFullScreen(false);
    // The format bar goes over the binder's holder, not the inspector split's parent: while the inspector is
    // hidden that split waits in its slide-in panel.
    formatBar().setUpFormatBar(mainSplitController()->binderHolder());

    const QVariant lastSplitType = document ? document->UIStateForKey(LastDocumentSplitTypeKey) : QVariant();
    m_editors->restoreSplitButtons(lastSplitType);
    m_editors->restoreBinderSelectionMode();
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
        if (PLMProjectPort* frameDocument = mainDocument();
            frameDocument && !mainSplitController()->mainWindowIsClosing())
            frameDocument->setUIElementState_forKey(stringWithSavedFrame(), MainWindowFrameKey);
    });

    // Follow the keyboard focus inside this window.
    m_focusConnection = QObject::connect(qApp, &QApplication::focusChanged, window, [this](QWidget* old, QWidget* now) {
        if (now && isWindowLoaded() && now->window() == this->window())
            m_editors->focusDidChange(old, now);
    });

    const bool supportingIsCurrent
        = document && document->UIStateForKey(SupportingDocumentViewIsCurrentKey).toBool() && documentSplitType() != 0;
    setCurrentDocumentViewController(
        supportingIsCurrent ? supportingDocumentViewController() : mainDocumentViewController());
    updateNavigableEditorIndicators();
    m_editors->restoreInspectorLock();

    // The collection tabs, with the project's collections, before the editors show what they showed, which
    // may be a collection.
    m_sidebars->setCollectionsController(std::make_unique<PLMCollectionsController>());
    PLMCollectionsController* collections = m_sidebars->collectionsController();
    collections->setMainWindowController(this);
    collections->setEditors(m_editors.get());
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
    PLMFullScreenWindowHooks fullScreenHooks {
        .isWindowLoaded = [this] { return isWindowLoaded(); },
        .window = [this] { return this->window(); },
        .fullScreen = *m_fullScreen,
        .splitController = mainSplitController(),
        .splitDelegate = *m_sidebars,
        .toolbar = m_windowToolbar->toolbar(),
        .sidebarNotificationObject = m_sidebars->sidebarNotificationObject(),
    };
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
    m_editors->restoreKeyboardFocus();
    m_firstShowWatcher = std::make_unique<FirstShowWatcher>(window, [this] { m_editors->restoreKeyboardFocus(); });
}

void PLMMainWindowController::windowWillClose()
{
    platform::cancelPreviousPerformRequests(this);
    m_editors->cancelPendingSelectionLoad();
    if (m_windowToolbar)
        m_windowToolbar->windowWillClose();
    if (mainSplitController()) {
        mainSplitController()->saveAllFrameInfo();
        mainSplitController()->setMainWindowIsClosing(true);
    }
    if (PLMProjectPort* document = mainDocument(); document && isWindowLoaded())
        document->setUIElementState_forKey(stringWithSavedFrame(), MainWindowFrameKey);
}

void PLMMainWindowController::close()
{
    platform::cancelPreviousPerformRequests(this);
    m_editors->cancelPendingSelectionLoad();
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
    const PLMBinderDocumentPointer item = currentEditor() ? currentEditor()->binderDocumentForWindowTitle() : nullptr;
    if (!item)
        return projectName;
    return projectName + QStringLiteral(" - ") + item->displayTitleForMainDocument(document);
}

void PLMMainWindowController::annotationColorDidChange(const platform::Notification& notification)
{
    PLMProjectPort* document = mainDocument();
    const auto* current = currentEditor() ? dynamic_cast<ZRTTextView*>(currentEditor()->firstTextView()) : nullptr;
    if (!document || !current || notification.object != static_cast<const void*>(current))
        return;
    const QColor color = current->annotationColor();
    if (color == PLMProjectDisplayPort::of(*document).currentAnnotationColor())
        return;
    PLMProjectDisplayPort::of(*document).setCurrentAnnotationColor(color);
    for (PLMDocumentViewController* editor : {mainDocumentViewController(), supportingDocumentViewController()}) {
        if (auto* view = editor ? dynamic_cast<ZRTTextView*>(editor->firstTextView()) : nullptr)
            view->setAnnotationColor(color);
    }
}

void PLMMainWindowController::windowTitleNeedsUpdating(const platform::Notification& notification)
{
    PLMProjectPort* document = mainDocument();
    if (!document || notification.object != document->notificationObject() || !currentEditor())
        return;
    const auto item = notification.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>();
    if (item && item == currentEditor()->binderDocumentForWindowTitle())
        synchronizeWindowTitleWithDocumentName();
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
    if (focus == m_sidebars->binder() || focus == m_sidebars->searchResultsTable()
        || focus == m_sidebars->arbitraryCollectionTable())
        return;
    for (PLMDocumentViewController* pane : {mainDocumentViewController(), supportingDocumentViewController()}) {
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

void PLMMainWindowController::updateSourceListKeyViewLoopForCurrentDocumentViewController()
{
    QWidget* next = currentEditor() ? currentEditor()->currentView() : nullptr;
    if (!next)
        return;
    for (QWidget* list :
        {static_cast<QWidget*>(m_sidebars->binder()), static_cast<QWidget*>(m_sidebars->searchResultsTable()),
            static_cast<QWidget*>(m_sidebars->arbitraryCollectionTable())}) {
        if (list && list->window() == next->window())
            QWidget::setTabOrder(list, next);
    }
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

void PLMMainWindowController::mainSplitControllerDidChangeSplitType()
{
    m_editors->mainSplitControllerDidChangeSplitType();
}

QString PLMMainWindowController::nameOfCurrentEditor() const
{
    return m_editors->nameOfCurrentEditor();
}

QString PLMMainWindowController::nameOfOtherEditor() const
{
    return m_editors->nameOfOtherEditor();
}

void PLMMainWindowController::mainSplitControllerWillChangeSplitTypeToType(quint64)
{
    // Nothing to undo before the panes move: the editors' docked copyholders stay docked, with their
    // content, scroll position and focus, and turn to the new split afterwards
    // (mainSplitControllerDidChangeSplitType).
}
