#include "WindowPlacement.h"

#include "Application.h"
#include "Document.h"
#include "WindowController.h"
#include "WindowScreenFitting.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace windowplacement {

// Set on a window once the rule has placed it: it opens again where it was.
constexpr char placedProperty[] = "plmWindowPlaced";
// Set on a window once its placement may wait for its first exposure (the wait ends with the window).
constexpr char placementWatchedProperty[] = "plmWindowPlacementWatched";

QRect availableAreaAt(const QPoint& point)
{
    if (const QScreen* screen = QGuiApplication::screenAt(point))
        return screen->availableGeometry();
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect();
}

bool isCandidateOwner(const QWidget* owner, const QWidget* window)
{
    return owner && owner != window && owner->isVisible() && WindowScreenFitting::isFittedWindow(owner);
}

// The document's first window, when the window is one of its others.
QWidget* projectWindowOf(const QWidget* window)
{
    const WindowController* controller = WindowController::controllerForWindow(window);
    const Document* document = controller ? controller->document() : nullptr;
    if (!document || document->windowControllers().empty())
        return nullptr;
    const std::shared_ptr<WindowController>& first = document->windowControllers().front();
    return first && first->isWindowLoaded() ? first->window() : nullptr;
}

// The frame of the window to open over. A widget's frame is the toolkit's copy, taken at the window's last move or
// resize: read before the window manager had decorated it (on a busy machine), it stays without decorations until
// the window moves again. The window-system window's frame reads the decorations as they are now. While the
// window manager still builds a window's frame (its frame window not sized yet), the toolkit reads them as negative
// and the frame as a point at the window's corner: then the frame the decorations are expected to give.
QRect frameOfOwner(const QWidget* owner)
{
    return owner->geometry().marginsAdded(WindowScreenFitting::expectedFrameMargins(owner));
}

// A window placed before its own decorations were known, placed again once they are (at its first exposure): over
// its owner's frame as it is then, else over the rectangle it was centred on. Its size is the one the program gave
// it: on a busy machine the window manager reports, as it maps the window, the size the window was created with
// (before its layout sized it, 100 x 30) just before the first exposure, and a place worked out from that size
// leaves the window off centre once its own size comes back.
struct PendingPlacement {
    QPointer<const QWidget> owner;
    QRect over;
    QPoint placedAt;
    QSize size;
};

QHash<const QWidget*, PendingPlacement>& pendingPlacements()
{
    static QHash<const QWidget*, PendingPlacement> placements;
    return placements;
}

bool knowsItsOwnFrame(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle && handle->isExposed() && window->isVisible();
}

void placeAgainOnceItsFrameIsKnown(QWidget* window, const QWidget* owner, const QRect& over)
{
    auto& pending = pendingPlacements();
    if (knowsItsOwnFrame(window)) {
        pending.remove(window);
        return;
    }
    if (!window->property(placementWatchedProperty).toBool()) {
        window->setProperty(placementWatchedProperty, true);
        QObject::connect(window, &QObject::destroyed, [window] { pendingPlacements().remove(window); });
    }
    pending.insert(window, {owner, over, window->geometry().topLeft(), window->size()});
}

} // namespace windowplacement

bool WindowPlacement::placesWindow(const QWidget* window)
{
    if (!WindowScreenFitting::isFittedWindow(window) || window->testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    const bool placedBefore = window->property(windowplacement::placedProperty).toBool();
    // A dialog of a window (a sheet) opens over that window each time, wherever the window went meanwhile:
    // left to the toolkit, a window manager that does not centre it puts it in a corner of the screen.
    if (isSheet(window))
        return placedBefore || !window->testAttribute(Qt::WA_Moved);
    if (window->testAttribute(Qt::WA_Moved) || placedBefore)
        return false;
    // A document's own window.
    if (const QWidget* project = windowplacement::projectWindowOf(window); project == window)
        return false;
    return true;
}

bool WindowPlacement::isSheet(const QWidget* window)
{
    return qobject_cast<const QDialog*>(window) && window->parentWidget() && window->parentWidget()->window() != window;
}

QWidget* WindowPlacement::windowToCentreOver(const QWidget* window)
{
    if (!window)
        return nullptr;
    if (QWidget* parent = window->parentWidget()) {
        if (QWidget* owner = parent->window(); windowplacement::isCandidateOwner(owner, window))
            return owner;
    }
    if (QWidget* project = windowplacement::projectWindowOf(window); windowplacement::isCandidateOwner(project, window))
        return project;
    if (QWidget* active = QApplication::activeWindow(); windowplacement::isCandidateOwner(active, window))
        return active;
    if (const Application* application = Application::instance()) {
        for (QWidget* recent : application->orderedWindows()) {
            if (windowplacement::isCandidateOwner(recent, window))
                return recent;
        }
    }
    // While the activation moves (the window manager hands the focus on), a shown project window.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (windowplacement::isCandidateOwner(top, window) && windowplacement::projectWindowOf(top) == top)
            return top;
    }
    return nullptr;
}

QRect WindowPlacement::centredFrame(const QSize& frameSize, const QRect& over, const QRect& area)
{
    QRect frame(QPoint(), frameSize);
    frame.moveCenter(over.center());
    // The size stays: only the place moves inside.
    return WindowController::constrainedFrame(frame, area, frameSize);
}

void WindowPlacement::moveFrameTo(QWidget* window, const QRect& frame)
{
    window->setProperty(windowplacement::placedProperty, true);
    // Before the window exists, QWidget::move places its frame (the window manager lays the decorations from
    // there); once it exists, the frame where the toolkit knows it (a window shown before), else the content.
    if (!window->testAttribute(Qt::WA_WState_Created)) {
        window->move(frame.topLeft());
        return;
    }
    const QMargins decorations = WindowScreenFitting::expectedFrameMargins(window);
    const QPoint contentTopLeft = frame.topLeft() + QPoint(decorations.left(), decorations.top());
    window->move(contentTopLeft - (window->geometry().topLeft() - window->pos()));
}

void WindowPlacement::placeAsItOpens(QWidget* window)
{
    if (!placesWindow(window))
        return;
    const QMargins decorations = WindowScreenFitting::expectedFrameMargins(window);
    const QSize frameSize = window->size().grownBy(decorations);
    const QWidget* owner = windowToCentreOver(window);
    const QRect over = owner ? windowplacement::frameOfOwner(owner) : windowplacement::availableAreaAt(QCursor::pos());
    moveFrameTo(window, centredFrame(frameSize, over, windowplacement::availableAreaAt(over.center())));
    windowplacement::placeAgainOnceItsFrameIsKnown(window, owner, over);
}

void WindowPlacement::centreOver(QWidget* window, const QWidget* over)
{
    if (!window || !over)
        return;
    const QRect target = windowplacement::frameOfOwner(over->window());
    const QSize frameSize = window->size().grownBy(WindowScreenFitting::expectedFrameMargins(window));
    moveFrameTo(window, centredFrame(frameSize, target, windowplacement::availableAreaAt(target.center())));
    windowplacement::placeAgainOnceItsFrameIsKnown(window, over->window(), target);
}

void WindowPlacement::centreOnScreen(QWidget* window)
{
    if (!window)
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frameSize = window->size().grownBy(WindowScreenFitting::expectedFrameMargins(window));
    moveFrameTo(window, centredFrame(frameSize, area, area));
    windowplacement::placeAgainOnceItsFrameIsKnown(window, nullptr, area);
}

void WindowPlacement::windowMoved(const QWidget* window, bool byTheWindowSystem)
{
    auto& pending = windowplacement::pendingPlacements();
    const auto found = pending.constFind(window);
    // Placed elsewhere by the program since: that place holds.
    if (found != pending.constEnd() && !byTheWindowSystem && window->geometry().topLeft() != found->placedAt)
        pending.erase(found);
}

void WindowPlacement::windowResized(const QWidget* window, bool byTheWindowSystem)
{
    auto& pending = windowplacement::pendingPlacements();
    // Resized by the program since it was placed: that size is the window's.
    if (const auto found = pending.find(window); found != pending.end() && !byTheWindowSystem)
        found->size = window->size();
}

void WindowPlacement::windowHidden(const QWidget* window)
{
    windowplacement::pendingPlacements().remove(window);
}

void WindowPlacement::placeAgainWithItsOwnFrame(QWidget* window)
{
    auto& pending = windowplacement::pendingPlacements();
    const auto found = pending.find(window);
    if (found == pending.end())
        return;
    const windowplacement::PendingPlacement placement = found.value();
    pending.erase(found);
    if (!window->isVisible())
        return;
    // The window's own geometry may still be one the window manager reported in passing while it framed the window
    // (its frame not yet where it goes, its size the one it was created with): the place is worked out afresh from
    // the owner and the size the program gave the window.
    const QRect over = placement.owner ? windowplacement::frameOfOwner(placement.owner) : placement.over;
    if (over.isEmpty())
        return;
    const QMargins decorations = WindowScreenFitting::expectedFrameMargins(window);
    const QRect frame
        = centredFrame(placement.size.grownBy(decorations), over, windowplacement::availableAreaAt(over.center()));
    if (QRect(window->geometry().topLeft(), placement.size).marginsAdded(decorations) != frame)
        moveFrameTo(window, frame);
}

} // namespace platform
