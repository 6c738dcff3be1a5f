#include "framework/fullscreen/JXFullScreenWindow.h"

#include "platform/foundation/NotificationCenter.h"

#include <QKeyEvent>

namespace {

JXFullScreenWindow::FlagsChangedHandler& flagsChangedHandler()
{
    static JXFullScreenWindow::FlagsChangedHandler handler;
    return handler;
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr;
}

} // namespace

JXFullScreenWindow::JXFullScreenWindow(bool opaque)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("fullScreenWindow"));
    setMouseTracking(true);
    setOpaque(opaque);
}

JXFullScreenWindow::~JXFullScreenWindow() = default;

void JXFullScreenWindow::setOpaque(bool opaque)
{
    m_opaque = opaque;
    // Only before the native window exists: a translucent window needs an alpha visual from the start.
    if (!windowHandle())
        setAttribute(Qt::WA_TranslucentBackground, !opaque);
}

void JXFullScreenWindow::sendShowControlPanelNotification()
{
    platform::NotificationCenter::defaultCenter().post(JXFullScreenShowControlPanelNotification, notificationObject());
}

void JXFullScreenWindow::sendCloseControlPanelNotification()
{
    platform::NotificationCenter::defaultCenter().post(JXFullScreenCloseControlPanelNotification, notificationObject());
}

void JXFullScreenWindow::setFlagsChangedHandler(FlagsChangedHandler handler)
{
    flagsChangedHandler() = std::move(handler);
}

void JXFullScreenWindow::reportFlagsChanged(QWidget* window, Qt::KeyboardModifiers modifiers)
{
    if (flagsChangedHandler())
        flagsChangedHandler()(window, modifiers);
}

bool JXFullScreenWindow::handlesAction(const QString& action) const
{
    return action == QLatin1String("toggleFullScreen");
}

bool JXFullScreenWindow::validateAction(const QString& action, platform::MenuItemState& item)
{
    // The window is full screen by nature: the system's toggle has nothing to do while it is key.
    if (action == QLatin1String("toggleFullScreen"))
        return false;
    return platform::Responder::validateAction(action, item);
}

void JXFullScreenWindow::keyPressEvent(QKeyEvent* event)
{
    if (isModifierKey(event->key())) {
        reportFlagsChanged(this, event->modifiers());
        return;
    }
    QWidget::keyPressEvent(event);
}

void JXFullScreenWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (isModifierKey(event->key())) {
        reportFlagsChanged(this, event->modifiers());
        return;
    }
    QWidget::keyReleaseEvent(event);
}
