// The project window in full screen: what it hides and shows on the way in and out, the layout it applies
// there and restores afterwards, and the sidebars that slide in over the screen's edges.

#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/window/PLMLayoutSettings.h"
#include "app/window/PLMLayoutsPanelController.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMSlideInPanel.h"
#include "app/window/PLMWindowLayoutState.h"
#include "platform/appkit/Application.h"
#include "platform/foundation/UserDefaults.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace plmfullscreen {

// Looks the key up afresh on each call, so a changed setting counts from the next transition on.
// The fallback applies only when nothing is stored: with a fallback of true, a stored false still
// gives false.
bool preference(const QString& key, bool fallback)
{
    const QVariant value = platform::UserDefaults::standard().objectForKey(key);
    return value.isValid() ? value.toBool() : fallback;
}

// Tells the controller of the window's changes of state, whoever made them.
class WindowStateWatcher : public QObject {
public:
    // The window becomes the QObject parent, so the watcher goes when the window goes, and the
    // filter with it. The callback has to cope with running at any time until then.
    WindowStateWatcher(QWidget* window, std::function<void(bool fullScreen)> changed)
        : QObject(window)
        , m_changed(std::move(changed))
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends this event for minimising and maximising too, so the callback gets the present
        // full-screen state, not a promise that it has changed. Sorting out real changes is left
        // to the callback.
        if (event->type() == QEvent::WindowStateChange)
            m_changed(static_cast<QWidget*>(watched)->isFullScreen());
        // The base class answers false, which lets the event travel on to the window; the watcher
        // only listens.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(bool)> m_changed;
};

} // namespace plmfullscreen

// Wires the window to the full-screen steps below. It must run before any of them, because the
// will and did methods dereference m_layoutState without testing it, while the small getters fall
// back to false, zero or null when it is absent.
void PLMMainWindowController::setUpFullScreenAndLayouts()
{
    using namespace plmfullscreen;
    // A state object that already exists is kept, so whatever was stored in it beforehand
    // survives.
    if (!m_layoutState)
        m_layoutState = std::make_unique<PLMWindowLayoutState>();
    PLMWindowLayoutState& state = *m_layoutState;
    QWidget* projectWindow = window();
    state.slideIns = std::make_unique<PLMSlideInSidebars>(*this);
    state.contentView = new PLMMainWindowContentView(*this, projectWindow);
    // Seeded from the window itself, so that the first event is compared with the real state and
    // only a true change sets off a transition.
    state.observedFullScreen = projectWindow->isFullScreen();
    state.stateWatcher = new WindowStateWatcher(projectWindow, [this](bool fullScreen) {
        // The watcher belongs to the window and holds a plain pointer to this controller, so the
        // state is tested before each use.
        if (!m_layoutState)
            return;
        PLMWindowLayoutState& watched = *m_layoutState;
        // Drops the state changes that have nothing to do with full screen. Maximising an ordinary
        // window, for example, reports false while false is already recorded, and nothing runs.
        if (fullScreen == watched.observedFullScreen)
            return;
        // Recorded before the handlers run, so that a further state event raised from inside them
        // with the same value is ignored and doesn't start the transition again.
        watched.observedFullScreen = fullScreen;
        if (fullScreen) {
            // toggleFullScreen has already run the will step and set this flag. When the change
            // came from elsewhere, such as the window manager, the step is made up here, late but
            // still before the did step that relies on it.
            if (!watched.isEnteringFullScreenMode)
                windowWillEnterFullScreen();
            windowDidEnterFullScreen();
        } else {
            // The same catch-up for leaving: without it, an exit not begun by toggleFullScreen
            // would skip putting the slide-in sidebars away.
            if (!watched.isExitingFullScreenMode)
                windowWillExitFullScreen();
            windowDidExitFullScreen();
        }
    });
    // The content view's address serves as the sender to listen for. slideInAllowed compares each
    // notification's object with the same view, so the two must stay in step if the sender ever
    // changes.
    const void* watcher = state.contentView.data();
    state.observers.push_back(platform::observe(PLMLionFullScreenShowBinderNotification, watcher,
        [this](const platform::Notification& note) { shouldSlideInFullScreenBinder(note); }));
    state.observers.push_back(platform::observe(PLMLionFullScreenHideBinderNotification, watcher,
        [this](const platform::Notification& note) { shouldHideFullScreenBinder(note); }));
    state.observers.push_back(platform::observe(PLMLionFullScreenShowInspectorNotification, watcher,
        [this](const platform::Notification& note) { shouldSlideInFullScreenInspector(note); }));
    state.observers.push_back(platform::observe(PLMLionFullScreenHideInspectorNotification, watcher,
        [this](const platform::Notification& note) { shouldhideFullScreenInspector(note); }));
}

PLMMainWindowContentView* PLMMainWindowController::fullScreenContentView() const
{
    using namespace plmfullscreen;
    return m_layoutState ? m_layoutState->contentView.data() : nullptr;
}

PLMSlideInSidebars* PLMMainWindowController::slideInSidebars() const
{
    using namespace plmfullscreen;
    return m_layoutState ? m_layoutState->slideIns.get() : nullptr;
}

bool PLMMainWindowController::optionKeyIsHeld()
{
    using namespace plmfullscreen;
    return platform::Application::currentModifierFlags() & platform::ModifierFlag::Option;
}

bool PLMMainWindowController::windowIsFullScreen() const
{
    using namespace plmfullscreen;
    return m_layoutState && m_layoutState->windowIsFullScreen;
}

bool PLMMainWindowController::isEnteringFullScreenMode() const
{
    using namespace plmfullscreen;
    return m_layoutState && m_layoutState->isEnteringFullScreenMode;
}

bool PLMMainWindowController::isExitingFullScreenMode() const
{
    using namespace plmfullscreen;
    return m_layoutState && m_layoutState->isExitingFullScreenMode;
}

// Gives zero outside full screen whatever is stored. The test through windowIsFullScreen also
// covers a missing m_layoutState, which makes the dereference after it valid.
quint64 PLMMainWindowController::expectedPresentationOptions() const
{
    using namespace plmfullscreen;
    return windowIsFullScreen() ? m_layoutState->expectedPresentationOptions : 0;
}

// A value set before full screen is reached stays invisible to the getter, and
// windowDidEnterFullScreen then overwrites it with the options it works out itself.
void PLMMainWindowController::setExpectedPresentationOptions(quint64 options)
{
    using namespace plmfullscreen;
    if (m_layoutState)
        m_layoutState->expectedPresentationOptions = options;
}

// Runs the will step by hand before asking Qt for the change; the did step follows from the
// watcher once the window reports its new state. The order matters: the will step raises the flag
// that keeps the watcher from running it a second time, and it records the sidebars while they are
// still as the user left them.
void PLMMainWindowController::toggleFullScreen()
{
    using namespace plmfullscreen;
    if (!isWindowLoaded() || !m_layoutState)
        return;
    QWidget* projectWindow = window();
    if (projectWindow->isFullScreen()) {
        windowWillExitFullScreen();
        projectWindow->showNormal();
    } else {
        windowWillEnterFullScreen();
        projectWindow->showFullScreen();
    }
}

// Returns the proposed options, with the toolbar's auto-hide bit added if the toolbar is hidden or
// missing, if the layout hides it, or if the preference asks for it. With 0 proposed, the result
// is either 0 or that bit alone.
quint64 PLMMainWindowController::window_willUseFullScreenPresentationOptions(QWidget*, quint64 proposedOptions)
{
    using namespace plmfullscreen;
    PLMWindowLayoutState& state = *m_layoutState;
    // On an entry that brings its own layout the flag is left as it was; otherwise the default
    // layout decides. A layout without the toolbar key yields an invalid QVariant, which reads as
    // false and so counts as hiding the toolbar.
    if (!state.isEnteringFullScreenWithLayout) {
        if (const std::optional<QVariantMap> layout = PLMLayoutsPanelController::defaultFullScreenLayout())
            state.layoutHidesToolbarInFullScreen = !layout->value(PLMLayoutKeys::ToolbarVisible).toBool();
    }
    const bool toolbarVisible = m_toolbar && m_toolbar->isVisible();
    if (toolbarVisible && !state.layoutHidesToolbarInFullScreen
        && !preference(PLMAlwaysAutoHideToolbarsInLionFullScreen, false))
        return proposedOptions;
    return proposedOptions | AutoHideToolbarPresentationOption;
}

QSize PLMMainWindowController::window_willUseFullScreenContentSize(QWidget* projectWindow, const QSize& proposedSize)
{
    using namespace plmfullscreen;
    const QScreen* screen = projectWindow ? projectWindow->screen() : nullptr;
    // Full screen takes the screen's whole width but keeps the proposed height: a proposal of 1200
    // by 860 on a screen 1440 wide becomes 1440 by 860. With no window or no screen the width is
    // 0.
    return {screen ? screen->geometry().width() : 0, proposedSize.height()};
}

void PLMMainWindowController::windowWillEnterFullScreen()
{
    using namespace plmfullscreen;
    PLMWindowLayoutState& state = *m_layoutState;
    // The ordinary layout is captured only if a default full-screen layout is about to replace it
    // and none is held yet. Overwriting a held one would lose the arrangement to return to.
    if (!state.isEnteringFullScreenWithLayout && !state.nonFullScreenLayout
        && PLMLayoutsPanelController::defaultFullScreenLayout())
        state.nonFullScreenLayout
            = currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(false, false);
    PLMProjectPort* document = mainDocument();
    // Hiding the sidebars is the alternative to swapping layouts: when an ordinary layout is held,
    // restoring it on the way out already brings the sidebars back.
    if (!state.nonFullScreenLayout && preference(PLMHideBinderAndInspectorInFullScreen, false)) {
        const QVariant binderWasOpen = document
            ? PLMProjectUIStatesPort::of(document)->UIStateForKey(PLMWasBinderOpenBeforeEnteringFullScreen)
            : QVariant();
        const QVariant inspectorWasOpen = document
            ? PLMProjectUIStatesPort::of(document)->UIStateForKey(PLMWasInspectorOpenBeforeEnteringFullScreen)
            : QVariant();
        // Both values must be present to be believed. With one or neither, the sidebars' present
        // visibility is recorded instead, in the state and in the project, so that it outlives
        // this window.
        if (binderWasOpen.isValid() && inspectorWasOpen.isValid()) {
            // Left from a project closed in full screen.
            state.shouldOpenBinderOnExitingFullScreen = binderWasOpen.toBool();
            state.shouldOpenInspectorOnExitingFullScreen = inspectorWasOpen.toBool();
        } else {
            state.shouldOpenBinderOnExitingFullScreen = isBinderVisible();
            state.shouldOpenInspectorOnExitingFullScreen = isInspectorVisible();
            if (document) {
                PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(
                    state.shouldOpenBinderOnExitingFullScreen, PLMWasBinderOpenBeforeEnteringFullScreen);
                PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(
                    state.shouldOpenInspectorOnExitingFullScreen, PLMWasInspectorOpenBeforeEnteringFullScreen);
            }
        }
        // Comes after the visibility has been read; hiding first would record both sidebars as
        // closed and leave nothing to reopen.
        mainSplitController()->setBinderVisible_allowWindowResize(false, false);
        mainSplitController()->setInspectorVisible_allowWindowResize(false, false);
    }
    state.isEnteringFullScreenMode = true;
}

void PLMMainWindowController::windowDidEnterFullScreen()
{
    using namespace plmfullscreen;
    PLMWindowLayoutState& state = *m_layoutState;
    // Worked out before the layout is loaded and before isEnteringFullScreenWithLayout is cleared,
    // since the call reads that flag and the toolbar's present visibility.
    const quint64 options = window_willUseFullScreenPresentationOptions(window(), 0);
    if (!state.isEnteringFullScreenWithLayout) {
        if (const std::optional<QVariantMap> layout = PLMLayoutsPanelController::defaultFullScreenLayout()) {
            // Raised just around the load, so that code reached from loadLayout_optionKeyHeld can
            // tell this automatic load from one the user asked for.
            state.isLoadingDefaultFullScreenLayout = true;
            loadLayout_optionKeyHeld(*layout, false);
            state.isLoadingDefaultFullScreenLayout = false;
        }
    }
    state.isEnteringFullScreenMode = false;
    state.isEnteringFullScreenWithLayout = false;
    // From here on windowIsFullScreen and expectedPresentationOptions report full screen. The
    // content view and the notification's observers are told only afterwards, so they find the new
    // state in place.
    state.windowIsFullScreen = true;
    state.expectedPresentationOptions = options;
    if (state.contentView) {
        state.contentView->setAutoHidesToolbar(options & AutoHideToolbarPresentationOption);
        state.contentView->windowDidEnterFullScreen();
    }
    platform::NotificationCenter::defaultCenter().post(PLMMainWindowDidEnterFullScreenNotification, this);
    QWidget* focus = window()->focusWidget();
    // Focus is moved only when no widget inside the window holds it, so a field the user was
    // typing in keeps it.
    if (!focus || focus == window()) {
        if (QWidget* view = currentEditorView())
            view->setFocus(Qt::OtherFocusReason);
    }
}

void PLMMainWindowController::windowWillExitFullScreen()
{
    using namespace plmfullscreen;
    PLMWindowLayoutState& state = *m_layoutState;
    // The slide-in panels are dealt with first, while the window still counts as full screen.
    if (state.slideIns)
        state.slideIns->mainWindowWillExitFullScreen();
    state.isExitingFullScreenMode = true;
}

void PLMMainWindowController::windowDidExitFullScreen()
{
    using namespace plmfullscreen;
    PLMWindowLayoutState& state = *m_layoutState;
    if (state.contentView)
        state.contentView->setAutoHidesToolbar(false);
    if (state.nonFullScreenLayout) {
        // The layout is copied out and the stored one dropped before loading, and
        // windowIsFullScreen is lowered too, so code run by the load sees an ordinary window with
        // no layout waiting.
        const QVariantMap layout = *state.nonFullScreenLayout;
        state.nonFullScreenLayout.reset();
        state.windowIsFullScreen = false;
        // With a held layout, the sidebar flags are not consulted at all.
        loadLayout_optionKeyHeld(layout, false);
    } else if (preference(PLMHideBinderAndInspectorInFullScreen, false) && !isBinderVisible()
        && !isInspectorVisible()) {
        // Reached only if both sidebars are still hidden. If the user opened the inspector in full
        // screen, that choice stands and a binder that was open before stays closed.
        if (state.shouldOpenBinderOnExitingFullScreen)
            mainSplitController()->setBinderVisible_allowWindowResize(true, false);
        if (state.shouldOpenInspectorOnExitingFullScreen)
            mainSplitController()->setInspectorVisible_allowWindowResize(true, false);
    }
    // Cleared so that the next entry starts afresh; otherwise a layout that hid the toolbar would
    // go on hiding it after the default layout had been taken away.
    state.layoutHidesToolbarInFullScreen = false;
    state.isExitingFullScreenMode = false;
    state.windowIsFullScreen = false;
    state.shouldOpenBinderOnExitingFullScreen = false;
    state.shouldOpenInspectorOnExitingFullScreen = false;
    state.expectedPresentationOptions = 0;
    if (PLMProjectPort* document = mainDocument()) {
        // An invalid QVariant wipes the stored value. If it stayed, the next entry would take it
        // for one left by a project closed in full screen and ignore the sidebars' real state.
        PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(
            QVariant(), PLMWasBinderOpenBeforeEnteringFullScreen);
        PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(
            QVariant(), PLMWasInspectorOpenBeforeEnteringFullScreen);
    }
    if (state.contentView)
        state.contentView->windowDidExitFullScreen();
    platform::NotificationCenter::defaultCenter().post(PLMMainWindowDidExitFullScreenNotification, this);
    QWidget* focus = window()->focusWidget();
    if (!focus || focus == window()) {
        if (QWidget* view = currentEditorView())
            view->setFocus(Qt::OtherFocusReason);
    }
    // Left to the end, when layout and sidebars are back, so that the minimum size and the saved
    // frames describe the ordinary window.
    mainSplitController()->recalculateMinimumWindowSizeForVerticalSplit(documentSplitType() == 2);
    mainSplitController()->saveAllFrameInfo();
}

// --- The edge watcher's announcements ----------------------------------------------------------------------

namespace plmfullscreen {

// Gate shared by the four handlers below: the announcement must come from this window's own
// content view, the preference must be on (it is when unset), and there must be no more than one
// screen. Testing slideInSidebars last lets the handlers dereference it without a check of their
// own.
bool slideInAllowed(const PLMMainWindowController& controller, const platform::Notification& notification)
{
    return controller.fullScreenContentView() && notification.object == controller.fullScreenContentView()
        && preference(PLMSlideInBinderAndInspectorInFullScreen, true) && PLMSlideInSidebars::screenCount() <= 1
        && controller.slideInSidebars();
}

} // namespace plmfullscreen

void PLMMainWindowController::shouldSlideInFullScreenBinder(const platform::Notification& notification)
{
    using namespace plmfullscreen;
    if (slideInAllowed(*this, notification))
        slideInSidebars()->slideInBinder();
}

// A binder panel that has the keyboard stays out even though the pointer has left it, so typing or
// renaming in it isn't cut short.
void PLMMainWindowController::shouldHideFullScreenBinder(const platform::Notification& notification)
{
    using namespace plmfullscreen;
    if (slideInAllowed(*this, notification)
        && !PLMSlideInSidebars::panelIsKey(mainSplitController()->binderSlideInPanel()))
        slideInSidebars()->slideOutBinder();
}

void PLMMainWindowController::shouldSlideInFullScreenInspector(const platform::Notification& notification)
{
    using namespace plmfullscreen;
    if (slideInAllowed(*this, notification))
        slideInSidebars()->slideInInspector();
}

// Follows the binder's rule, but asks about the inspector's own panel: a binder in use doesn't
// hold the inspector open.
void PLMMainWindowController::shouldhideFullScreenInspector(const platform::Notification& notification)
{
    using namespace plmfullscreen;
    if (slideInAllowed(*this, notification)
        && !PLMSlideInSidebars::panelIsKey(mainSplitController()->inspectorSlideInPanel()))
        slideInSidebars()->slideOutInspector();
}
