// The project window in full screen: what it hides and shows on the way in and out, the layout it applies
// there and restores afterwards, the sidebars that slide in over the screen's edges, and the text coming back
// from the composition window.

#include "app/window/PLMWindowFullScreen.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/window/PLMFullScreenEdgeNotifications.h"
#include "app/window/PLMLayoutSettings.h"
#include "app/window/PLMMainSplitController.h"
#include "app/window/PLMMainWindowContentView.h"
#include "app/window/PLMSlideInSidebars.h"
#include "app/window/PLMWindowEditors.h"
#include "app/window/PLMWindowSidebars.h"
#include "app/window/PLMWindowToolbar.h"
#include "framework/tables/JXToolbar.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/UserDefaults.h"

#include <QEvent>
#include <QHash>
#include <QScreen>
#include <QWidget>

namespace plmfullscreen {

// Asks for the object instead of the bool so that a key never set can be told from one set to
// false: an unset key gives the fallback, a stored false gives false even when the fallback is
// true.
bool preference(const QString& key, bool fallback)
{
    const QVariant value = platform::UserDefaults::standard().objectForKey(key);
    return value.isValid() ? value.toBool() : fallback;
}

// Tells the owner of the window's changes of state, whoever made them.
class WindowStateWatcher : public QObject {
public:
    // The window becomes the parent, so the watcher goes with it at the latest. An owner that dies
    // earlier must delete the watcher first, since the callback refers to it.
    WindowStateWatcher(QWidget* window, std::function<void(bool fullScreen)> changed)
        : QObject(window)
        , m_changed(std::move(changed))
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Minimising and maximising send this event too, so the callback can be given the same
        // full-screen value several times in a row. The receiver has to filter out repeats.
        if (event->type() == QEvent::WindowStateChange)
            m_changed(static_cast<QWidget*>(watched)->isFullScreen());
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(bool)> m_changed;
};

// Maps each window controller to its full-screen part for of(). The constructor adds the entry and
// the destructor removes it, so a pointer found here belongs to a living object.
QHash<const platform::WindowController*, PLMWindowFullScreen*>& fullScreenOfWindows()
{
    static QHash<const platform::WindowController*, PLMWindowFullScreen*> fullScreens;
    return fullScreens;
}

} // namespace plmfullscreen

PLMWindowFullScreen::PLMWindowFullScreen(platform::WindowController& window, PLMWindowPort& project,
    PLMEditorPaneWindowPort& panes, const void* sender, PLMWindowEditors& editors, PLMWindowSidebars& sidebars,
    PLMWindowToolbar& toolbar, const PLMWindowOwners& owners)
    : m_window(window)
    , m_project(project)
    , m_panes(panes)
    , m_sender(sender)
    , m_editors(editors)
    , m_sidebars(sidebars)
    , m_toolbar(toolbar)
    , m_owners(owners)
{
    plmfullscreen::fullScreenOfWindows().insert(&m_window, this);
}

PLMMainWindowContentView* PLMWindowFullScreen::windowContentView() const
{
    // An unchecked cast: it holds only as long as setUp is given an object of this class. Null
    // stays null once the view is gone.
    return static_cast<PLMMainWindowContentView*>(contentView());
}

PLMSlideInSidebars* PLMWindowFullScreen::slideIns() const
{
    // Like the content view, held under a general type and cast without a check, so setUp must
    // receive a PLMSlideInSidebars.
    return static_cast<PLMSlideInSidebars*>(m_slideIns.get());
}

// One entry for four movements: binder or inspector, in or out. Sliding in is unconditional, while
// sliding out gives way to a panel in use.
void PLMWindowFullScreen::slideSidebar(bool binder, bool in)
{
    PLMSlideInSidebars* sidebars = slideIns();
    if (!sidebars)
        return;
    if (in)
        return binder ? sidebars->slideInBinder() : sidebars->slideInInspector();
    PLMMainSplitController* split = m_editors.splitController();
    // A panel that has the keyboard stays out, so it does not vanish while the user types in it
    // and the pointer has merely left it.
    if (split && PLMSlideInSidebars::panelIsKey(binder ? split->binderSlideInPanel() : split->inspectorSlideInPanel()))
        return;
    binder ? sidebars->slideOutBinder() : sidebars->slideOutInspector();
}

PLMWindowFullScreen::~PLMWindowFullScreen()
{
    // The watcher and the edge watcher belong to the window, which may outlive this; the edge watcher asks this
    // full screen and the window's parts as the pointer moves.
    delete m_stateWatcher.data();
    delete m_contentView.data();
    plmfullscreen::fullScreenOfWindows().remove(&m_window);
}

// Null for a null controller and for a window that has no full-screen part.
PLMWindowFullScreen* PLMWindowFullScreen::of(const platform::WindowController* controller)
{
    return controller ? plmfullscreen::fullScreenOfWindows().value(controller) : nullptr;
}

// Needs the window to exist. Takes ownership of the slide-in sidebars, and deletes the content
// view on destruction if the window has not done so before.
void PLMWindowFullScreen::setUp(std::unique_ptr<QObject> slideInSidebars, QObject* contentView)
{
    using namespace plmfullscreen;
    QWidget* projectWindow = m_window.window();
    m_slideIns = std::move(slideInSidebars);
    m_contentView = contentView;
    // Starts from the window's real state, so a window already in full screen does not run the
    // entering steps at its next state event.
    m_observedFullScreen = projectWindow->isFullScreen();
    m_stateWatcher = new WindowStateWatcher(projectWindow, [this](bool fullScreen) {
        // Drops events that leave full screen as it was, such as minimising, so each entry and
        // exit is handled once.
        if (fullScreen == m_observedFullScreen)
            return;
        m_observedFullScreen = fullScreen;
        if (fullScreen) {
            // After toggleFullScreen the preparing step has run already and its flag is set. When
            // the system or other code changed the window, it has not, so it runs here, late but
            // still before the did step that relies on it.
            if (!m_isEnteringFullScreenMode)
                windowWillEnterFullScreen();
            windowDidEnterFullScreen();
        } else {
            if (!m_isExitingFullScreenMode)
                windowWillExitFullScreen();
            windowDidExitFullScreen();
        }
    });
    // Used just as the sender to filter on, so that the edge watcher of another window does not
    // slide this window's sidebars.
    const void* watcher = m_contentView.data();
    m_observers.push_back(platform::observe(PLMLionFullScreenShowBinderNotification, watcher,
        [this](const platform::Notification& note) { shouldSlideInFullScreenBinder(note); }));
    m_observers.push_back(platform::observe(PLMLionFullScreenHideBinderNotification, watcher,
        [this](const platform::Notification& note) { shouldHideFullScreenBinder(note); }));
    m_observers.push_back(platform::observe(PLMLionFullScreenShowInspectorNotification, watcher,
        [this](const platform::Notification& note) { shouldSlideInFullScreenInspector(note); }));
    m_observers.push_back(platform::observe(PLMLionFullScreenHideInspectorNotification, watcher,
        [this](const platform::Notification& note) { shouldhideFullScreenInspector(note); }));
}

QObject* PLMWindowFullScreen::contentView() const
{
    return m_contentView.data();
}

void PLMWindowFullScreen::toggleFullScreen()
{
    if (!m_window.isWindowLoaded())
        return;
    QWidget* projectWindow = m_window.window();
    if (projectWindow->isFullScreen()) {
        // The will step comes before the window changes in both branches: it sets the flag the
        // state watcher reads, and on entering it must record the layout and open sidebars before
        // anything is altered.
        windowWillExitFullScreen();
        projectWindow->showNormal();
    } else {
        windowWillEnterFullScreen();
        projectWindow->showFullScreen();
    }
}

// Adds the auto-hide bit to the proposed options unless a visible toolbar is allowed to stay. With
// a visible toolbar, no layout that hides it and the preference unset, a proposal of 0 comes back
// as 0; if any of the three differs, it comes back as AutoHideToolbarPresentationOption.
quint64 PLMWindowFullScreen::window_willUseFullScreenPresentationOptions(QWidget*, quint64 proposedOptions)
{
    using namespace plmfullscreen;
    // When entering with a layout of its own, that layout has the say about the toolbar and the
    // default one is not consulted.
    if (!m_isEnteringFullScreenWithLayout) {
        if (const std::optional<QVariantMap> layout = PLMLayoutSettings::defaultFullScreenLayout())
            m_layoutHidesToolbarInFullScreen = !layout->value(PLMLayoutKeys::ToolbarVisible).toBool();
    }
    const JXToolbar* toolbar = m_toolbar.toolbar();
    const bool toolbarVisible = toolbar && toolbar->isVisible();
    if (toolbarVisible && !m_layoutHidesToolbarInFullScreen
        && !preference(PLMAlwaysAutoHideToolbarsInLionFullScreen, false))
        return proposedOptions;
    return proposedOptions | AutoHideToolbarPresentationOption;
}

QSize PLMWindowFullScreen::window_willUseFullScreenContentSize(QWidget* projectWindow, const QSize& proposedSize)
{
    const QScreen* screen = projectWindow ? projectWindow->screen() : nullptr;
    // Takes the screen's full width and keeps the proposed height: on a 1920 by 1080 screen a
    // proposal of 1800 by 1000 becomes 1920 by 1000. Without a screen the width is 0.
    return {screen ? screen->geometry().width() : 0, proposedSize.height()};
}

void PLMWindowFullScreen::windowWillEnterFullScreen()
{
    using namespace plmfullscreen;
    // Remembers the present layout only when a default full-screen layout is about to replace it.
    // One already remembered is kept, so a second call cannot overwrite the layout to go back to.
    if (!m_isEnteringFullScreenWithLayout && !m_nonFullScreenLayout && PLMLayoutSettings::defaultFullScreenLayout())
        if (PLMLayoutLoading* layouts = m_owners.layouts())
            m_nonFullScreenLayout
                = layouts->currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
                    false, false);
    PLMProjectPort* document = m_project.mainDocument();
    PLMMainSplitController* split = m_editors.splitController();
    // The two ways of restoring exclude each other: a remembered layout brings the sidebars back
    // by itself, so they are hidden and noted one by one only without it.
    if (!m_nonFullScreenLayout && preference(PLMHideBinderAndInspectorInFullScreen, false)) {
        const QVariant binderWasOpen = document
            ? PLMProjectUIStatesPort::of(document)->UIStateForKey(PLMWasBinderOpenBeforeEnteringFullScreen)
            : QVariant();
        const QVariant inspectorWasOpen = document
            ? PLMProjectUIStatesPort::of(document)->UIStateForKey(PLMWasInspectorOpenBeforeEnteringFullScreen)
            : QVariant();
        if (binderWasOpen.isValid() && inspectorWasOpen.isValid()) {
            // Left from a project closed in full screen.
            m_shouldOpenBinderOnExitingFullScreen = binderWasOpen.toBool();
            m_shouldOpenInspectorOnExitingFullScreen = inspectorWasOpen.toBool();
        } else {
            // Must be read before the sidebars are hidden below, or both would be noted as closed.
            // The notes also go into the project's UI state, so they survive closing the project
            // in full screen.
            m_shouldOpenBinderOnExitingFullScreen = split->isBinderVisible();
            m_shouldOpenInspectorOnExitingFullScreen = split->isInspectorVisible();
            if (document) {
                PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(
                    m_shouldOpenBinderOnExitingFullScreen, PLMWasBinderOpenBeforeEnteringFullScreen);
                PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(
                    m_shouldOpenInspectorOnExitingFullScreen, PLMWasInspectorOpenBeforeEnteringFullScreen);
            }
        }
        split->setBinderVisible_allowWindowResize(false, false);
        split->setInspectorVisible_allowWindowResize(false, false);
    }
    m_isEnteringFullScreenMode = true;
}

void PLMWindowFullScreen::windowDidEnterFullScreen()
{
    // Worked out before m_isEnteringFullScreenWithLayout is cleared, as the answer depends on it,
    // and before the default layout is loaded and can change the toolbar. With 0 proposed, the
    // result is the auto-hide bit or nothing.
    const quint64 options = window_willUseFullScreenPresentationOptions(m_window.window(), 0);
    if (!m_isEnteringFullScreenWithLayout) {
        if (const std::optional<QVariantMap> layout = PLMLayoutSettings::defaultFullScreenLayout()) {
            // Raised just around the load, so that code running within it can tell this load from
            // one the user asked for.
            m_isLoadingDefaultFullScreenLayout = true;
            if (PLMLayoutLoading* layouts = m_owners.layouts())
                layouts->loadLayout_optionKeyHeld(*layout, false);
            m_isLoadingDefaultFullScreenLayout = false;
        }
    }
    m_isEnteringFullScreenMode = false;
    m_isEnteringFullScreenWithLayout = false;
    m_windowIsFullScreen = true;
    m_expectedPresentationOptions = options;
    if (m_contentView) {
        windowContentView()->setAutoHidesToolbar(options & AutoHideToolbarPresentationOption);
        windowContentView()->windowDidEnterFullScreen();
    }
    // Posted once the flags and the content view are up to date, so observers that ask about full
    // screen get the new state.
    platform::NotificationCenter::defaultCenter().post(PLMMainWindowDidEnterFullScreenNotification, m_sender);
    focusEditorUnlessFocused();
}

void PLMWindowFullScreen::windowWillExitFullScreen()
{
    // The slide-in panels are told while the window is still in full screen, before its geometry
    // changes.
    if (m_slideIns)
        slideIns()->mainWindowWillExitFullScreen();
    m_isExitingFullScreenMode = true;
}

void PLMWindowFullScreen::windowDidExitFullScreen()
{
    using namespace plmfullscreen;
    if (m_contentView)
        windowContentView()->setAutoHidesToolbar(false);
    PLMMainSplitController* split = m_editors.splitController();
    if (m_nonFullScreenLayout) {
        // Copied and cleared before loading, so the remembered layout is used once and the next
        // entry records a new one. The window also counts as out of full screen by then, so the
        // layout is applied as an ordinary one.
        const QVariantMap layout = *m_nonFullScreenLayout;
        m_nonFullScreenLayout.reset();
        m_windowIsFullScreen = false;
        // Reopens sidebars only if both are still hidden. With the binder open and the inspector
        // closed before, just the binder returns; if the user opened the inspector in full screen,
        // the sidebars stay as the user left them.
        if (PLMLayoutLoading* layouts = m_owners.layouts())
            layouts->loadLayout_optionKeyHeld(layout, false);
    } else if (preference(PLMHideBinderAndInspectorInFullScreen, false) && !split->isBinderVisible()
        && !split->isInspectorVisible()) {
        if (m_shouldOpenBinderOnExitingFullScreen)
            split->setBinderVisible_allowWindowResize(true, false);
        if (m_shouldOpenInspectorOnExitingFullScreen)
            split->setInspectorVisible_allowWindowResize(true, false);
    }
    m_layoutHidesToolbarInFullScreen = false;
    m_isExitingFullScreenMode = false;
    m_windowIsFullScreen = false;
    m_shouldOpenBinderOnExitingFullScreen = false;
    m_shouldOpenInspectorOnExitingFullScreen = false;
    m_expectedPresentationOptions = 0;
    if (PLMProjectPort* document = m_project.mainDocument()) {
        // An invalid variant clears the note. Were it left, the next entry would take it for one
        // from a project closed in full screen and restore old sidebar states.
        PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(
            QVariant(), PLMWasBinderOpenBeforeEnteringFullScreen);
        PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(
            QVariant(), PLMWasInspectorOpenBeforeEnteringFullScreen);
    }
    if (m_contentView)
        windowContentView()->windowDidExitFullScreen();
    platform::NotificationCenter::defaultCenter().post(PLMMainWindowDidExitFullScreenNotification, m_sender);
    focusEditorUnlessFocused();
    // Done after the sidebars are back, as the minimum size and the saved frames should describe
    // the restored window. A split type of 2 is the vertical split.
    split->recalculateMinimumWindowSizeForVerticalSplit(m_panes.documentSplitType() == 2);
    split->saveAllFrameInfo();
}

void PLMWindowFullScreen::focusEditorUnlessFocused()
{
    QWidget* projectWindow = m_window.window();
    QWidget* focus = projectWindow->focusWidget();
    // Focus on the window itself counts as none. A view the user was already working in keeps the
    // focus.
    if (!focus || focus == projectWindow) {
        if (QWidget* view = m_sidebars.currentEditorView())
            view->setFocus(Qt::OtherFocusReason);
    }
}

// --- The edge watcher's announcements ----------------------------------------------------------------------

bool PLMWindowFullScreen::slideInAllowed(const platform::Notification& notification) const
{
    using namespace plmfullscreen;
    // All conditions must hold: the message comes from this window's own edge watcher, the
    // preference is on (as it is when unset), there is at most one screen, and the sidebars exist.
    return m_contentView && notification.object == m_contentView.data()
        && preference(PLMSlideInBinderAndInspectorInFullScreen, true) && PLMSlideInSidebars::screenCount() <= 1
        && m_slideIns;
}

void PLMWindowFullScreen::shouldSlideInFullScreenBinder(const platform::Notification& notification)
{
    if (slideInAllowed(notification))
        slideSidebar(true, true);
}

void PLMWindowFullScreen::shouldHideFullScreenBinder(const platform::Notification& notification)
{
    if (slideInAllowed(notification))
        slideSidebar(true, false);
}

void PLMWindowFullScreen::shouldSlideInFullScreenInspector(const platform::Notification& notification)
{
    if (slideInAllowed(notification))
        slideSidebar(false, true);
}

void PLMWindowFullScreen::shouldhideFullScreenInspector(const platform::Notification& notification)
{
    if (slideInAllowed(notification))
        slideSidebar(false, false);
}

// --- The composition window's hand-over ---------------------------------------------------------------------

void PLMWindowFullScreen::fullScreenWillClose(const PLMCompositionWindowClosing& closing)
{
    const PLMProjectPort* document = m_project.mainDocument();
    PLMDocumentViewController* editor = m_editors.currentEditor();
    // A project that is closing is left alone, since loading texts into an editor about to go
    // would be wasted.
    if (!m_window.isWindowLoaded() || !editor || (document && PLMProjectMainWindowPort::of(document)->isClosing()))
        return;
    const QList<std::shared_ptr<PLMBinderDocument>>& shown = closing.binderDocuments;
    const unsigned mode = editor->editorViewMode();
    if (shown.isEmpty() || !closing.onSameScreen || mode == 2 || mode == 3)
        return;
    // The editor keeps its text if it already shows the same two or more items in the same order.
    // Another order counts as different, because ranges in a joined text depend on what comes
    // before them.
    const bool keepsJoinedText
        = shown.size() >= 2 && mode == 1 && shown == editor->binderDocumentsAvailableForEditPlumenings();
    // Given the items, the editor loads their text before it takes the selection: ranges applied to a joined
    // text still loading would land in the wrong places or past its end.
    if (!keepsJoinedText)
        editor->setBinderDocuments_waitUntilEditPlumeningsLoaded(shown, true);
    JXBaseTextView* composition = closing.firstTextView;
    if (!composition)
        return;
    // Done before the selection is read below: removing titles shortens the joined text, and
    // ranges taken earlier would point too far along.
    if (auto* joined = dynamic_cast<JXAggregateTextStorage*>(composition->textStorage()))
        joined->removeEmptyTitlesIfNecessary();
    JXBaseTextView* editorText = editor->firstTextView();
    if (!editorText || !editorText->textStorage())
        return;
    // The editor's text may be shorter than the composition's, so only ranges that fit its length
    // are applied. If none is left, the editor keeps its selection and scroll position.
    const QList<platform::Range> ranges = PLMDocumentViewController::rangesFittingLength(
        composition->selectedRanges(), editorText->textStorage()->length());
    if (!ranges.isEmpty()) {
        editorText->setSelectedRanges(ranges, platform::SelectionAffinity::Downstream, false);
        editorText->scrollRangeToVisible(ranges.first());
    }
    // Set after the selection, so that the composition's typing attributes win over whatever the
    // selection change did to them.
    editorText->setTypingAttributes(composition->typingAttributes());
}
