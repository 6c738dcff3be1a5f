/*
 * Keeps a frameless tool panel above other windows or hides it as the program becomes active or
 * inactive, and lets the user drag it by its background. The activation observers drive both: they
 * switch the stay-on-top flag through appDidActivate and appWillDeactivate, and hide or show the
 * panel themselves. setFloatsWhenActive chooses which of the two behaviours applies.
 */
#include "JXPopoverPanel.h"

#include "platform/appkit/Application.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

JXPopoverPanel::JXPopoverPanel(QWidget* parent)
    : JXResponderNotifyingPanel(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    // Hiding while inactive applies to every panel that does not float when active.
    for (const QString& name :
        {platform::ApplicationDidBecomeActiveNotification, platform::ApplicationDidResignActiveNotification}) {
        const bool activates = name == platform::ApplicationDidBecomeActiveNotification;
        m_activationObservers.push_back(
            platform::observe(name, nullptr, [this, activates](const platform::Notification&) {
                if (activates) {
                    appDidActivate();
                    if (m_hiddenForDeactivation) {
                        m_hiddenForDeactivation = false;
                        show();
                    }
                } else {
                    appWillDeactivate();
                    // The mark is set only for a panel that was visible, so one that was already
                    // hidden does not appear when the program comes back.
                    if (m_hidesOnDeactivate && isVisible()) {
                        m_hiddenForDeactivation = true;
                        hide();
                    }
                }
            }));
    }
    // The members' initial values do not touch the window, so this call is what first sets the
    // stay-on-top flag.
    setFloatsWhenActive(false);
}

JXPopoverPanel::~JXPopoverPanel() = default;

void JXPopoverPanel::setFloatsWhenActive(bool floats)
{
    m_hidesOnDeactivate = !floats;
    const platform::Application* application = platform::Application::instance();
    const bool active
        = application ? application->isActive() : QGuiApplication::applicationState() == Qt::ApplicationActive;
    // A panel that hides with the program can float all the time; one that stays on screen floats
    // only if the program is active at this moment, and the observers take over from there.
    setFloatingPanel(floats ? active : true);
    m_floatsWhenActive = floats;
}

void JXPopoverPanel::appDidActivate()
{
    if (m_floatsWhenActive)
        setFloatingPanel(true);
}

void JXPopoverPanel::appWillDeactivate()
{
    if (m_floatsWhenActive)
        setFloatingPanel(false);
}

void JXPopoverPanel::setFloatingPanel(bool floating)
{
    if (isFloatingPanel() == floating)
        return;
    // Changing a window's flags hides it; a shown panel shows again.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, floating);
    if (visible)
        show();
}

void JXPopoverPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return JXResponderNotifyingPanel::mousePressEvent(event);
    // The window manager moves it where it can (Wayland moves windows only itself).
    if (QWindow* handle = windowHandle(); handle && handle->startSystemMove())
        return;
    // Reached only when the system move did not start; otherwise m_dragging stays false and moves
    // go to the base class.
    m_dragging = true;
    // The distance from the frame's corner to the pointer stays constant. Pressed at (120, 80)
    // with the frame at (100, 50) it is (20, 30), so a pointer at (150, 90) puts the frame at
    // (130, 60).
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void JXPopoverPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
    else
        JXResponderNotifyingPanel::mouseMoveEvent(event);
}

void JXPopoverPanel::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    JXResponderNotifyingPanel::mouseReleaseEvent(event);
}
