/*
 * Restores a window's frame from the user defaults at construction, then stores it again from an
 * event filter on that window. Both directions convert between Qt's and the platform's coordinates
 * using the height of the primary screen. The object is a child of the window and is deleted with
 * it.
 */
#include "app/tools/PLMToolWindowFrame.h"

#include "platform/appkit/WindowController.h"
#include "platform/foundation/UserDefaults.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

namespace {

int primaryScreenHeight()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

} // namespace

PLMToolWindowFrame::PLMToolWindowFrame(QWidget* window, const QString& autosaveName)
    : QObject(window)
    , m_window(window)
    , m_key(platform::WindowController::frameDefaultsKey(autosaveName))
{
    if (!m_window)
        return;
    m_applying = true;
    applyFrameString(*m_window, platform::UserDefaults::standard().stringForKey(m_key));
    m_applying = false;
    // Installed after the stored frame is applied, so that a frame shifted to fit the screen is
    // not written back as if the user had moved the window.
    m_window->installEventFilter(this);
}

QString PLMToolWindowFrame::frameStringOfWindow(const QWidget& window)
{
    const int height = primaryScreenHeight();
    const QRectF frame = platform::WindowController::platformRectFromQtRect(window.geometry(), height);
    const QScreen* screen = window.screen();
    const QRectF visible
        = screen ? platform::WindowController::platformRectFromQtRect(screen->availableGeometry(), height) : QRectF();
    QStringList numbers;
    // Writes eight whole numbers, the window's frame and then the available area of its screen,
    // and ends with a space: "10 500 300 200 0 0 1440 877 ". Without a screen the last four are 0.
    for (double value : {frame.x(), frame.y(), frame.width(), frame.height(), visible.x(), visible.y(), visible.width(),
             visible.height()})
        numbers << QString::number(qRound64(value));
    return numbers.join(QLatin1Char(' ')) + QLatin1Char(' ');
}

bool PLMToolWindowFrame::applyFrameString(QWidget& window, const QString& frameString)
{
    QRectF frame;
    // A frame without positive width and height is refused as well, and the window keeps its
    // geometry.
    if (!platform::WindowController::parseFrameString(frameString, &frame, nullptr) || frame.isEmpty())
        return false;
    const QRect qtFrame = platform::WindowController::qtRectFromPlatformRect(frame, primaryScreenHeight());
    window.setGeometry(platform::WindowController::constrainedFrame(
        qtFrame, platform::WindowController::visibleAreaForFrame(qtFrame), window.minimumSize()));
    return true;
}

bool PLMToolWindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Moves and resizes of a hidden window, such as those made while it is set up, are not stored.
    if (watched == m_window && !m_applying && m_window->isVisible()
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        platform::UserDefaults::standard().setString(m_key, frameStringOfWindow(*m_window));
    // The base class returns false, so the window still receives the event.
    return QObject::eventFilter(watched, event);
}
