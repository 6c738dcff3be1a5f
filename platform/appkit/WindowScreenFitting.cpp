#include "WindowScreenFitting.h"

#include "WindowController.h"
#include "WindowPlacement.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace windowscreenfitting {

// Set on a window whose contents were put into a scrolled view.
constexpr const char* ScrolledContentsProperty = "plmWindowContentsScroll";

// The decorations last seen on each kind of window (the window manager draws a tool panel's thinner).
QHash<int, QMargins>& marginsByKind()
{
    static QHash<int, QMargins> margins;
    return margins;
}

// The shown windows whose first exposure is awaited, by their window-system window.
QHash<const QWindow*, QPointer<QWidget>>& awaitingExposure()
{
    static QHash<const QWindow*, QPointer<QWidget>> windows;
    return windows;
}

WindowScreenFitting*& installed()
{
    static WindowScreenFitting* filter = nullptr;
    return filter;
}

QRect availableAreaFor(const QRect& frame)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().contains(frame.center()))
            return screen->availableGeometry();
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect();
}

void installOnStart()
{
    WindowScreenFitting::install();
}

// Every program (and test program) that links the library fits its windows from its start.
Q_COREAPP_STARTUP_FUNCTION(installOnStart)

// Margins a frame can have: none negative (a frame read before the window manager sized it gives negative ones).
bool areDecorations(const QMargins& margins)
{
    return margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 && margins.bottom() >= 0;
}

} // namespace windowscreenfitting

void WindowScreenFitting::install()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || windowscreenfitting::installed())
        return;
    auto* filter = new WindowScreenFitting;
    filter->setParent(application);
    windowscreenfitting::installed() = filter;
    application->installEventFilter(filter);
    QObject::connect(filter, &QObject::destroyed, [] { windowscreenfitting::installed() = nullptr; });
}

bool WindowScreenFitting::isFittedWindow(const QWidget* window)
{
    if (!window || !window->isWindow())
        return false;
    switch (window->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        break;
    default:
        return false;
    }
    const Qt::WindowFlags flags = window->windowFlags();
    if (flags & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint))
        return false;
    return !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

QMargins WindowScreenFitting::expectedFrameMargins(const QWidget* window)
{
    if (!window)
        return {};
    const QWidget* top = window->window();
    if (const QWindow* handle = top->windowHandle(); handle && handle->isExposed()) {
        const QMargins own = handle->frameMargins();
        // Read while the window manager still sizes the frame, the decorations come out negative: unknown yet.
        if (windowscreenfitting::areDecorations(own)
            && (!own.isNull() || !windowscreenfitting::awaitingExposure().contains(handle)))
            return own;
    }
    return windowscreenfitting::marginsByKind().value(int(top->windowType()));
}

QRect WindowScreenFitting::fittedGeometry(
    const QRect& geometry, const QMargins& decorations, const QRect& area, const QSize& minimumSize)
{
    if (area.isEmpty() || geometry.isEmpty())
        return geometry;
    const QRect frame = geometry.marginsAdded(decorations);
    if (area.contains(frame))
        return geometry;
    const QSize least = minimumSize.grownBy(decorations);
    const bool fitsWhole = frame.width() <= area.width() && frame.height() <= area.height();
    // Sized for the area without the decorations (placed inside it, or as large as it): it gives them their room.
    const bool placedInside = area.contains(geometry);
    const bool largerByTheDecorationsOnly = geometry.width() <= area.width() && geometry.height() <= area.height();
    if (!fitsWhole && !placedInside && !largerByTheDecorationsOnly)
        return geometry;
    return WindowController::constrainedFrame(frame, area, least).marginsRemoved(decorations);
}

bool WindowScreenFitting::scrollsContentsLargerThan(QWidget* window, const QSize& room)
{
    QLayout* layout = window->layout();
    if (!layout || room.isEmpty() || window->property(windowscreenfitting::ScrolledContentsProperty).toBool())
        return false;
    layout->activate();
    const QSize least = layout->totalMinimumSize();
    if (least.width() <= room.width() && least.height() <= room.height())
        return false;
    window->setProperty(windowscreenfitting::ScrolledContentsProperty, true);
    // The window's layout, with the widgets it manages, moves into the scrolled view.
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrolledWindowContents"));
    contents->setLayout(layout);
    auto* scroller = new QScrollArea(window);
    scroller->setObjectName(QStringLiteral("windowContentsScrollView"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidget(contents);
    auto* holder = new QVBoxLayout(window);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(scroller);
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    return true;
}

void WindowScreenFitting::fitIntoAvailableArea(QWidget* window)
{
    if (!isFittedWindow(window))
        return;
    const QMargins decorations = expectedFrameMargins(window);
    const QRect geometry = window->geometry();
    const QRect area = windowscreenfitting::availableAreaFor(geometry.marginsAdded(decorations));
    QRect fitted = fittedGeometry(geometry, decorations, area, window->minimumSize());
    // On a desktop's screen (not the offscreen one of a run without a display, which nobody sees), a window that
    // is larger than the screen shows is made to fit it too: its contents scroll where they need more room.
    if (!area.isEmpty() && !geometry.isEmpty() && QGuiApplication::platformName() != QLatin1String("offscreen")
        && !area.contains(fitted.marginsAdded(decorations))) {
        const QSize room = area.size().shrunkBy(decorations);
        scrollsContentsLargerThan(window, room);
        fitted = WindowController::constrainedFrame(
            geometry.marginsAdded(decorations), area, window->minimumSize().boundedTo(room).grownBy(decorations))
                     .marginsRemoved(decorations);
    }
    if (fitted != geometry)
        window->setGeometry(fitted);
}

bool WindowScreenFitting::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (isFittedWindow(widget)) {
                // A panel the program did not place opens over its window first, then is fitted.
                WindowPlacement::placeAsItOpens(widget);
                if (const QWindow* handle = widget->windowHandle())
                    windowscreenfitting::awaitingExposure().insert(handle, widget);
                fitIntoAvailableArea(widget);
            }
        }
        break;
    case QEvent::Expose:
        if (auto* handle = qobject_cast<QWindow*>(watched); handle && handle->isExposed()) {
            auto& awaiting = windowscreenfitting::awaitingExposure();
            const auto found = awaiting.constFind(handle);
            if (found == awaiting.constEnd())
                break;
            const QPointer<QWidget> widget = found.value();
            awaiting.erase(found);
            if (!widget || !widget->isVisible())
                break;
            // The decorations are known now: the next window of this kind opens with them counted.
            const QMargins decorations = handle->frameMargins();
            if (windowscreenfitting::areDecorations(decorations))
                windowscreenfitting::marginsByKind().insert(int(widget->windowType()), decorations);
            WindowPlacement::placeAgainWithItsOwnFrame(widget);
            fitIntoAvailableArea(widget);
        }
        break;
    case QEvent::Move:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            WindowPlacement::windowMoved(static_cast<QWidget*>(watched), event->spontaneous());
        break;
    case QEvent::Resize:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            WindowPlacement::windowResized(static_cast<QWidget*>(watched), event->spontaneous());
        break;
    case QEvent::Hide:
        if (auto* handle = qobject_cast<QWindow*>(watched))
            windowscreenfitting::awaitingExposure().remove(handle);
        else if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            WindowPlacement::windowHidden(static_cast<QWidget*>(watched));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
