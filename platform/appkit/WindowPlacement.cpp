#include "WindowPlacement.h"

#include "Application.h"
#include "Document.h"
#include "WindowController.h"
#include "WindowScreenFitting.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace windowplacement {

// Set on a window once the rule has placed it: it opens again where it was.
constexpr char placedProperty[] = "plmWindowPlaced";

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

// The frame of the window to open over. While the window manager still builds a window's frame (its frame window
// not sized yet, on a busy machine), the toolkit reads the decorations as negative and the frame as a point at the
// window's corner: then the frame the decorations are expected to give.
QRect frameOfOwner(const QWidget* owner)
{
    const QRect frame = owner->frameGeometry();
    if (frame.contains(owner->geometry()))
        return frame;
    return owner->geometry().marginsAdded(WindowScreenFitting::expectedFrameMargins(owner));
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
}

void WindowPlacement::centreOver(QWidget* window, const QWidget* over)
{
    if (!window || !over)
        return;
    const QRect target = windowplacement::frameOfOwner(over->window());
    const QSize frameSize = window->size().grownBy(WindowScreenFitting::expectedFrameMargins(window));
    moveFrameTo(window, centredFrame(frameSize, target, windowplacement::availableAreaAt(target.center())));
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
}

} // namespace platform
