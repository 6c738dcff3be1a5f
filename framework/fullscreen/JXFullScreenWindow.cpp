/*
 * Reports modifier-key changes of full-screen windows to one handler and posts the strip's
 * notifications on request. Keys sent to the window itself arrive in keyPressEvent and
 * keyReleaseEvent, while those sent to widgets inside it are seen by an application event filter
 * that is installed while the window is shown. Both paths work out the state with
 * modifiersAfterKeyEvent and end in reportFlagsChanged. The handler is shared by all windows and
 * by the control strip, so setting a new one replaces it for all of them.
 */
#include "framework/fullscreen/JXFullScreenWindow.h"

#include "framework/foundation/JXCommandIds.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

JXFullScreenWindow::FlagsChangedHandler& flagsChangedHandler()
{
    // Built on first use, so a handler can be set at any time without depending on the order of
    // static initialisation.
    static JXFullScreenWindow::FlagsChangedHandler handler;
    return handler;
}

Qt::KeyboardModifier modifierOfKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return Qt::AltModifier;
    case Qt::Key_Meta:
        return Qt::MetaModifier;
    default:
        return Qt::NoModifier;
    }
}

bool isModifierKey(int key)
{
    return modifierOfKey(key) != Qt::NoModifier;
}

} // namespace

JXFullScreenWindow::JXFullScreenWindow(bool opaque)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("fullScreenWindow"));
    setMouseTracking(true);
    // No native window exists yet at this point, so the translucency attribute still takes effect.
    setOpaque(opaque);
    // The window is full screen by nature: the system's toggle has nothing to do while it is key.
    commands().add(
        jxcommand::toggleFullScreen, [] {}, [](platform::MenuItemState&) { return false; });
}

JXFullScreenWindow::~JXFullScreenWindow()
{
    if (m_filtering)
        qApp->removeEventFilter(this);
}

void JXFullScreenWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_filtering) {
        qApp->installEventFilter(this);
        m_filtering = true;
    }
}

void JXFullScreenWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_filtering) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
}

bool JXFullScreenWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The window's own key events are left to its key handlers; without the last test they would
    // be reported twice.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched != this) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const auto* widget = qobject_cast<const QWidget*>(watched);
        // An application filter sees the events of every window, so the widget must belong to this
        // one. The native window object also receives keys, but it is no QWidget and drops out
        // here.
        if (isModifierKey(key->key()) && widget && widget->window() == this)
            reportFlagsChanged(this, modifiersAfterKeyEvent(*key));
    }
    return QWidget::eventFilter(watched, event);
}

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
    // Calling an empty std::function throws, so without a handler the change is simply dropped.
    if (flagsChangedHandler())
        flagsChangedHandler()(window, modifiers);
}

Qt::KeyboardModifiers JXFullScreenWindow::modifiersAfterKeyEvent(const QKeyEvent& event)
{
    Qt::KeyboardModifiers modifiers = event.modifiers();
    const Qt::KeyboardModifier own = modifierOfKey(event.key());
    // Shift pressed while Control is held: the event may carry only Control, and the result is
    // Control and Shift. On Shift's release the event may still carry Shift, and clearing it
    // leaves Control. Other keys leave the event's set as it is.
    if (own != Qt::NoModifier)
        modifiers.setFlag(own, event.type() == QEvent::KeyPress);
    return modifiers;
}

void JXFullScreenWindow::keyPressEvent(QKeyEvent* event)
{
    // Modifier keys stop here; QWidget's handler would mark the event as ignored.
    if (isModifierKey(event->key())) {
        reportFlagsChanged(this, modifiersAfterKeyEvent(*event));
        return;
    }
    QWidget::keyPressEvent(event);
}

void JXFullScreenWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (isModifierKey(event->key())) {
        reportFlagsChanged(this, modifiersAfterKeyEvent(*event));
        return;
    }
    QWidget::keyReleaseEvent(event);
}
