/*
 * Slides the binder's and the inspector's panels in and out over the project window, with shared
 * methods whose binder flag picks the side. The panel is looked up afresh through the split
 * controller at each step, and sliding does nothing without one or while that sidebar shows in the
 * layout. In full screen, show() starts a slide-in and a delayed hideIfNecessary(); slideOut()
 * then animates, and finishSlideOut() hides the panel when the animation ends. Focus leaving a
 * panel also leads to slideOut(), while leaving full screen cuts all of this short.
 */
#include "app/window/PLMSlideInSidebars.h"

#include "app/window/PLMMainSplitController.h"
#include "app/window/PLMMainWindowContentView.h"
#include "app/window/PLMSlideInPanel.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QMainWindow>
#include <QPropertyAnimation>
#include <QScreen>
#include <cmath>

namespace plmslideinsidebars {

// An empty function means the platform's own screen count is used. The static is shared by all
// instances.
std::function<int()>& screenCountSource()
{
    static std::function<int()> source;
    return source;
}

const QString HideBinderAfterDelay = QStringLiteral("hideBinderAfterDelay");
const QString HideInspectorAfterDelay = QStringLiteral("hideInspectorAfterDelay");

} // namespace plmslideinsidebars

using namespace plmslideinsidebars;

PLMSlideInSidebars::PLMSlideInSidebars(PLMFullScreenWindowHooks window)
    : m_window(std::move(window))
{
    // The signal is application-wide, so focusChanged() also hears of widgets outside this window
    // and has to filter them.
    m_focusConnection = QObject::connect(
        qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { focusChanged(old, now); });
}

bool PLMSlideInSidebars::isSidebarVisible(bool binder) const
{
    // Needs a split controller; slideIn(), slideOut() and hideIfNecessary() get here only after
    // panel() has found one.
    const PLMMainSplitController* splits = m_window.splitController;
    return binder ? splits->isBinderVisible() : splits->isInspectorVisible();
}

PLMSlideInSidebars::~PLMSlideInSidebars()
{
    // The delayed requests capture this, so none may outlive the object.
    platform::cancelPreviousPerformRequests(this);
    QObject::disconnect(m_focusConnection);
}

void PLMSlideInSidebars::setScreenCountSource(std::function<int()> source)
{
    screenCountSource() = std::move(source);
}

int PLMSlideInSidebars::screenCount()
{
    return screenCountSource() ? screenCountSource()() : int(QGuiApplication::screens().size());
}

QRect PLMSlideInSidebars::offScreenBinderSlideInPanelFrame(
    const QRect& content, const QRect& visibleArea, std::optional<double> binderSlideInWidth)
{
    // With a visible area 1920 wide and no chosen width this gives 384. With content 1000 wide, a
    // chosen 600 is cut to 500 and a chosen 100 is raised to 175. The minimum is applied last, so
    // it wins over the half-content limit when the content is narrower than 350.
    int width = binderSlideInWidth ? int(std::min(content.width() * 0.5, *binderSlideInWidth))
                                   : int(std::floor(visibleArea.width() / 5.0));
    width = std::max(width, binderMinimumWidth);
    return {content.x() - width, content.y() + 5, width, content.height() - 10};
}

QRect PLMSlideInSidebars::offScreenInspectorSlideInPanelFrame(const QRect& content, const QRect& visibleArea)
{
    // A visible area 1000 wide would give 200, so the minimum of 227 applies.
    const int width = std::max(int(std::floor(visibleArea.width() / 5.0)), inspectorMinimumWidth);
    return {content.x() + content.width(), content.y() + 5, width, content.height() - 10};
}

PLMSlideInPanel* PLMSlideInSidebars::panel(bool binder) const
{
    const PLMMainSplitController* splits = m_window.isWindowLoaded() ? m_window.splitController : nullptr;
    if (!splits)
        return nullptr;
    return binder ? splits->binderSlideInPanel() : splits->inspectorSlideInPanel();
}

bool PLMSlideInSidebars::panelIsKey(const PLMSlideInPanel* panel)
{
    // Focus on the panel itself counts too, which isAncestorOf() alone would not report.
    const QWidget* focus = QApplication::focusWidget();
    return panel && panel->isVisible() && focus && (focus == panel || panel->isAncestorOf(focus));
}

QRect PLMSlideInSidebars::contentFrame() const
{
    QMainWindow* window = qobject_cast<QMainWindow*>(m_window.window());
    if (!window)
        return {};
    // The central widget's geometry is in the window's coordinates, the same ones the panel uses
    // as a child of that window.
    QWidget* central = window->centralWidget();
    return central ? central->geometry() : window->rect();
}

QRect PLMSlideInSidebars::offScreenFrame(bool binder) const
{
    const QWidget* window = m_window.window();
    const QScreen* screen = window ? window->screen() : nullptr;
    // Without a screen the area is empty, its fifth is 0 and the minimum widths take over.
    const QRect visible = screen ? screen->availableGeometry() : QRect();
    if (!binder)
        return offScreenInspectorSlideInPanelFrame(contentFrame(), visible);
    const QVariant width = platform::UserDefaults::standard().objectForKey(QStringLiteral("BinderSlideInWidth"));
    std::optional<double> chosen;
    // An unset, non-numeric, zero or negative width leaves the choice to the fifth of the visible
    // area.
    if (width.isValid() && width.canConvert<double>() && width.toDouble() > 0)
        chosen = width.toDouble();
    return offScreenBinderSlideInPanelFrame(contentFrame(), visible, chosen);
}

bool PLMSlideInSidebars::isBinderVisibleInMainWindowOrSlideOutPanel() const
{
    const PLMSlideInPanel* binderPanel = panel(true);
    return isSidebarVisible(true) || (binderPanel && binderPanel->isVisible());
}

bool PLMSlideInSidebars::isInspectorVisibleInMainWindowOrSlideOutPanel() const
{
    const PLMSlideInPanel* inspectorPanel = panel(false);
    return isSidebarVisible(false) || (inspectorPanel && inspectorPanel->isVisible());
}

void PLMSlideInSidebars::slideIn(bool binder)
{
    PLMSlideInPanel* slider = panel(binder);
    if (!slider || slider->isVisible() || (binder ? isSidebarVisible(true) : isSidebarVisible(false)))
        return;
    const QRect off = offScreenFrame(binder);
    // One panel width inwards: a binder frame at x -384, 384 wide, lands at x 0, flush with the
    // content's left edge.
    const QRect onScreen = off.translated(binder ? off.width() : -off.width(), 0);
    const bool fade = screenCount() > 1;
    if (QWidget* content = slider->contentView(); content && content->size() != off.size())
        content->resize(off.size());
    // Removes an effect left from an earlier fade. The start geometry is also set before show(),
    // so the panel does not appear at its former place first.
    slider->setGraphicsEffect(nullptr);
    slider->setGeometry(fade ? onScreen : off);
    slider->raise();
    slider->show();
    if (fade) {
        auto* effect = new QGraphicsOpacityEffect(slider);
        effect->setOpacity(0);
        slider->setGraphicsEffect(effect);
        // No start value is given, so the animation begins at the opacity of 0 set above. Being a
        // child of the panel, it can be found and stopped by mainWindowWillExitFullScreen().
        auto* animation = new QPropertyAnimation(effect, "opacity", slider);
        animation->setDuration(slideDurationMs);
        animation->setEndValue(1.0);
        QObject::connect(
            animation, &QPropertyAnimation::finished, slider, [slider] { slider->setGraphicsEffect(nullptr); });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        auto* animation = new QPropertyAnimation(slider, "geometry", slider);
        animation->setDuration(slideDurationMs);
        animation->setEndValue(onScreen);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void PLMSlideInSidebars::slideOut(bool binder)
{
    PLMSlideInPanel* slider = panel(binder);
    if (!slider || !slider->isVisible() || (binder ? isSidebarVisible(true) : isSidebarVisible(false)))
        return;
    // The panel stays visible until the animation ends, so the visibility test above cannot stop a
    // second slide-out; this flag does.
    if (slider->property("plmSlidingOut").toBool())
        return;
    // Taken now because the focus may move during the animation, and finishSlideOut() needs to
    // know where it was at the start.
    const bool wasKey = panelIsKey(slider);
    slider->setProperty("plmSlidingOut", true);
    QPropertyAnimation* animation = nullptr;
    if (screenCount() > 1) {
        auto* effect = new QGraphicsOpacityEffect(slider);
        effect->setOpacity(1);
        slider->setGraphicsEffect(effect);
        animation = new QPropertyAnimation(effect, "opacity", slider);
        animation->setEndValue(0.0);
    } else {
        animation = new QPropertyAnimation(slider, "geometry", slider);
        const QRect frame = slider->geometry();
        animation->setEndValue(frame.translated(binder ? -frame.width() : frame.width(), 0));
    }
    animation->setDuration(slideDurationMs);
    // With this as the context object, the callback is dropped if the object is destroyed before
    // the animation ends.
    QObject::connect(
        animation, &QPropertyAnimation::finished, this, [this, binder, wasKey] { finishSlideOut(binder, wasKey); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void PLMSlideInSidebars::finishSlideOut(bool binder, bool wasKey)
{
    PLMSlideInPanel* slider = panel(binder);
    if (!slider)
        return;
    slider->setProperty("plmSlidingOut", false);
    // Read before hide(), since panelIsKey() is false for a hidden panel. It catches focus that
    // entered the panel during the slide.
    const bool focusInside = panelIsKey(slider);
    slider->setGraphicsEffect(nullptr);
    slider->hide();
    if (wasKey || focusInside) {
        // The keyboard focus would otherwise be left with a hidden panel, so it goes to the
        // current editor.
        if (QWidget* view = m_window.splitDelegate.currentEditorView())
            view->setFocus(Qt::OtherFocusReason);
        if (QWidget* window = m_window.window())
            window->activateWindow();
    }
}

void PLMSlideInSidebars::show(bool binder)
{
    // A panel already slid in counts as visible, so calling again neither slides it in anew nor
    // schedules another hide.
    if (binder ? isBinderVisibleInMainWindowOrSlideOutPanel() : isInspectorVisibleInMainWindowOrSlideOutPanel())
        return;
    if (m_window.fullScreen.windowIsFullScreen()) {
        slideIn(binder);
        platform::performAfterDelay(this, binder ? HideBinderAfterDelay : HideInspectorAfterDelay, QVariant(), 1.5,
            [this, binder] { hideIfNecessary(binder); });
        return;
    }
    PLMMainSplitController* splits = m_window.splitController;
    if (binder)
        splits->setBinderVisible_allowWindowResize(true, true);
    else
        splits->setInspectorVisible_allowWindowResize(true, true);
}

void PLMSlideInSidebars::hideIfNecessary(bool binder)
{
    PLMSlideInPanel* slider = panel(binder);
    // A panel with the focus is left alone and not checked again here; focusChanged() slides it
    // out once the focus leaves.
    if (!slider || !slider->isVisible() || (binder ? isSidebarVisible(true) : isSidebarVisible(false))
        || panelIsKey(slider))
        return;
    // The panel's own geometry is relative to the window, so it is mapped to global coordinates
    // before the pointer is tested against it.
    const QRect frame(slider->mapToGlobal(QPoint(0, 0)), slider->size());
    if (frame.contains(PLMMainWindowContentView::pointerLocation())) {
        // The inspector's panel then goes when it loses the focus or the edge watcher sees the pointer leave.
        if (binder)
            platform::performAfterDelay(this, HideBinderAfterDelay, QVariant(), 0.3, [this] { hideIfNecessary(true); });
        return;
    }
    slideOut(binder);
}

void PLMSlideInSidebars::mainWindowWillExitFullScreen()
{
    // Pending hide checks go first, so none fires after the window has left full screen.
    platform::cancelPreviousPerformRequests(this);
    for (const bool binder : {true, false}) {
        if (PLMSlideInPanel* slider = panel(binder)) {
            // An animation stopped before its end does not emit finished(), so finishSlideOut()
            // will not run. The flag, the effect and the visibility are therefore reset here; a
            // flag left set would block every later slide-out.
            for (QPropertyAnimation* animation : slider->findChildren<QPropertyAnimation*>())
                animation->stop();
            slider->setProperty("plmSlidingOut", false);
            slider->setGraphicsEffect(nullptr);
            slider->hide();
        }
    }
}

void PLMSlideInSidebars::focusChanged(QWidget* old, QWidget* now)
{
    for (const bool binder : {true, false}) {
        PLMSlideInPanel* slider = panel(binder);
        if (!slider || !slider->isVisible())
            continue;
        // A null old or now counts as outside, so the panel also slides out when the application
        // loses the focus altogether.
        const bool wasInside = old && slider->isAncestorOf(old);
        const bool isInside = now && slider->isAncestorOf(now);
        // A panel that loses the focus while it shows slides out.
        if (wasInside && !isInside)
            slideOut(binder);
    }
}
