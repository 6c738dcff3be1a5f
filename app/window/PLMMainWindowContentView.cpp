/*
 * Turns pointer positions in a full-screen project window into show and hide notifications for the
 * hidden sidebars and into the toolbar's visibility; it moves no sidebar itself.
 * resetTrackingRects rebuilds the edge strips from the split controller's state, and updatePolling
 * runs the timer only while there is something to watch. A tick that finds the pointer newly
 * inside a strip starts a delayed chain: mouseEntered, postShow, then autoHide, which reschedules
 * itself until the pointer has left. The two on-screen flags link these steps and keep a sidebar
 * from being announced twice.
 */
#include "app/window/PLMMainWindowContentView.h"

#include "app/window/PLMMainSplitController.h"
#include "platform/foundation/DelayedPerform.h"

#include <QApplication>
#include <QCursor>
#include <QToolBar>
#include <QWidget>

namespace plmcontentview {

const QString PostShowBinderAction = QStringLiteral("postShowBinderNotification");
const QString PostShowInspectorAction = QStringLiteral("postShowInspectorNotification");
const QString AutoHideBinderAction = QStringLiteral("autoHideBinder");
const QString AutoHideInspectorAction = QStringLiteral("autoHideInspector");

// One source shared by all watchers in the process, created on first use. It starts empty, and
// setting an empty function brings back the real cursor.
PLMMainWindowContentView::PointerLocation& pointerSource()
{
    static PLMMainWindowContentView::PointerLocation source;
    return source;
}

} // namespace plmcontentview

using namespace plmcontentview;

PLMMainWindowContentView::PLMMainWindowContentView(PLMFullScreenWindowHooks projectWindow, QWidget* window)
    : QObject(window)
    , m_projectWindow(std::move(projectWindow))
    , m_window(window)
{
    m_poll.setInterval(50);
    QObject::connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
    // The object is read from the member because the constructor's parameter has already been
    // moved from.
    for (const QString& name : {QStringLiteral("PLMMainWindowDidShowBinderNotification"),
             QStringLiteral("PLMMainWindowDidHideBinderNotification"),
             QStringLiteral("PLMMainWindowDidShowInspectorNotification"),
             QStringLiteral("PLMMainWindowDidHideInspectorNotification")})
        m_observers.push_back(platform::observe(name, m_projectWindow.sidebarNotificationObject,
            [this](const platform::Notification&) { binderOrInspectorWasToggled(); }));
}

PLMMainWindowContentView::~PLMMainWindowContentView()
{
    // Pending delayed calls and the observers capture this, so both are dropped before the members
    // are destroyed.
    platform::cancelPreviousPerformRequests(this);
    m_observers.clear();
}

void PLMMainWindowContentView::setPointerLocationSource(PointerLocation source)
{
    pointerSource() = std::move(source);
}

QPoint PLMMainWindowContentView::pointerLocation()
{
    return pointerSource() ? pointerSource()() : QCursor::pos();
}

QRect PLMMainWindowContentView::contentFrameOnScreen() const
{
    if (!m_window)
        return {};
    return {m_window->mapToGlobal(QPoint(0, 0)), m_window->size()};
}

void PLMMainWindowContentView::windowDidExitFullScreen()
{
    // Cancelling comes first so that no pending show or hide check fires after the exit. The flags
    // are cleared without posting a hide notification.
    platform::cancelPreviousPerformRequests(this);
    m_binderOnScreen = false;
    m_inspectorOnScreen = false;
    setAutoHidesToolbar(false);
    resetTrackingRects();
}

void PLMMainWindowContentView::resetTrackingRects()
{
    m_binderArea.reset();
    m_inspectorArea.reset();
    if (m_window && m_projectWindow.isWindowLoaded() && m_projectWindow.fullScreen.windowIsFullScreen()) {
        const QRect content = contentFrameOnScreen();
        // With content at (0, 0) sized 1920 x 1080, the height is 1078: the binder strip covers x
        // 0 to 1, the inspector strip x 1918 to 1919, both y 2 to 1079.
        const int height = content.height() - topOfScreenBuffer;
        if (!m_projectWindow.splitController->isBinderVisible())
            m_binderArea = QRect(content.x(), content.y() + topOfScreenBuffer, 2, height);
        if (!m_projectWindow.splitController->isInspectorVisible())
            m_inspectorArea = QRect(content.x() + content.width() - 2, content.y() + topOfScreenBuffer, 2, height);
    }
    updatePolling();
}

void PLMMainWindowContentView::updatePolling()
{
    const bool watching = m_binderArea || m_inspectorArea || m_autoHidesToolbar;
    if (watching && !m_poll.isActive()) {
        // A pointer already resting in a strip when the timer starts is recorded as inside, so it
        // must leave and return to count as an entry. A running timer keeps the state of its last
        // tick.
        const QPoint pointer = pointerLocation();
        m_pointerInBinderArea = m_binderArea && m_binderArea->contains(pointer);
        m_pointerInInspectorArea = m_inspectorArea && m_inspectorArea->contains(pointer);
        m_poll.start();
    } else if (!watching) {
        m_poll.stop();
    }
}

void PLMMainWindowContentView::poll()
{
    const QPoint pointer = pointerLocation();
    const bool inBinder = m_binderArea && m_binderArea->contains(pointer);
    const bool inInspector = m_inspectorArea && m_inspectorArea->contains(pointer);
    // Only the change from outside to inside counts; a resting pointer schedules nothing more on
    // later ticks.
    if (inBinder && !m_pointerInBinderArea)
        mouseEntered(true);
    if (inInspector && !m_pointerInInspectorArea)
        mouseEntered(false);
    m_pointerInBinderArea = inBinder;
    m_pointerInInspectorArea = inInspector;
    pollToolbar(pointer);
}

void PLMMainWindowContentView::mouseEntered(bool binder)
{
    if (!m_window || !m_projectWindow.fullScreen.windowIsFullScreen() || !m_window->isActiveWindow())
        return;
    if (binder ? m_binderOnScreen : m_inspectorOnScreen)
        return;
    platform::performAfterDelay(this, binder ? PostShowBinderAction : PostShowInspectorAction, QVariant(),
        showDelayMs / 1000.0, [this, binder] { postShow(binder); });
}

void PLMMainWindowContentView::postShow(bool binder)
{
    if (binder ? m_binderOnScreen : m_inspectorOnScreen)
        return;
    // A quick pass over the edge: the pointer has left the strip by now.
    const std::optional<QRect>& strip = binder ? m_binderArea : m_inspectorArea;
    // The strip may have gone during the delay. Only the present position is tested, so a pointer
    // that left and came back in time still passes.
    if (!strip || !strip->contains(pointerLocation()))
        return;
    (binder ? m_binderOnScreen : m_inspectorOnScreen) = true;
    resetTrackingRects();
    platform::NotificationCenter::defaultCenter().post(
        binder ? PLMLionFullScreenShowBinderNotification : PLMLionFullScreenShowInspectorNotification, this);
    platform::performAfterDelay(this, binder ? AutoHideBinderAction : AutoHideInspectorAction, QVariant(),
        showDelayMs / 1000.0, [this, binder] { autoHide(binder); });
}

void PLMMainWindowContentView::autoHide(bool binder)
{
    if (!(binder ? m_binderOnScreen : m_inspectorOnScreen))
        return;
    const PLMMainSplitController* splits = m_projectWindow.splitController;
    const QWidget* panel = !splits ? nullptr : binder ? splits->binderSlideInPanel() : splits->inspectorSlideInPanel();
    // Without a visible panel the width is 0, and the empty area contains no point, so this check
    // ends in the hide notification.
    const int width = panel && panel->isVisible() ? panel->width() : 0;
    const QRect content = contentFrameOnScreen();
    const int top = content.y() + topOfScreenBuffer;
    const int height = content.height() - topOfScreenBuffer;
    // With content 1920 wide from x 0, a 265 pixel binder panel covers x 0 to 264; a 227 pixel
    // inspector panel covers x 1693 to 1919.
    const QRect area = binder ? QRect(content.x(), top, width, height)
                              : QRect(content.x() + content.width() - width, top, width, height);
    if (area.contains(pointerLocation())) {
        platform::performAfterDelay(this, binder ? AutoHideBinderAction : AutoHideInspectorAction, QVariant(),
            hideCheckMs / 1000.0, [this, binder] { autoHide(binder); });
        return;
    }
    (binder ? m_binderOnScreen : m_inspectorOnScreen) = false;
    resetTrackingRects();
    platform::NotificationCenter::defaultCenter().post(
        binder ? PLMLionFullScreenHideBinderNotification : PLMLionFullScreenHideInspectorNotification, this);
}

void PLMMainWindowContentView::setAutoHidesToolbar(bool hides)
{
    m_autoHidesToolbar = hides;
    platform::Toolbar* toolbar = m_projectWindow.isWindowLoaded() ? m_projectWindow.toolbar : nullptr;
    // A toolbar that is itself switched off stays hidden even when auto-hiding ends.
    if (toolbar && toolbar->bar())
        toolbar->bar()->setVisible(!hides && toolbar->isVisible());
    m_toolbarRevealed = false;
    updatePolling();
}

void PLMMainWindowContentView::pollToolbar(const QPoint& pointer)
{
    if (!m_autoHidesToolbar || !m_projectWindow.fullScreen.windowIsFullScreen())
        return;
    platform::Toolbar* toolbar = m_projectWindow.toolbar;
    QToolBar* bar = toolbar ? toolbar->bar() : nullptr;
    if (!bar || !toolbar->isVisible())
        return;
    const QRect content = contentFrameOnScreen();
    // A pointer outside the content, such as on another screen, leaves the bar as it is.
    if (!content.contains(pointer)) {
        return;
    }
    // The two thresholds differ so that the bar doesn't flicker: with content at y 0 and a 40
    // pixel bar, it appears at y 0 or 1, disappears from y 43, and keeps its state between.
    if (!m_toolbarRevealed && pointer.y() < content.y() + topOfScreenBuffer) {
        m_toolbarRevealed = true;
        bar->setVisible(true);
    } else if (m_toolbarRevealed && pointer.y() > content.y() + bar->height() + topOfScreenBuffer) {
        m_toolbarRevealed = false;
        bar->setVisible(false);
    }
}
