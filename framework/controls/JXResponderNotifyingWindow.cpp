/*
 * Sets up each window type entirely in its constructor, by attaching notifiers or setting window
 * flags. JXPreferencesWindow gets both notifiers from its base class, while JXNonActivatingPanel
 * has none.
 */
#include "JXResponderNotifyingWindow.h"

#include "framework/controls/JXFlagsNotifier.h"
#include "platform/appkit/StandardCommandIds.h"

namespace jxrespondernotifyingwindow {
} // namespace jxrespondernotifyingwindow

JXResponderNotifyingWindow::JXResponderNotifyingWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_responders(new JXFirstResponderNotifier(this, true))
{
    new JXFlagsNotifier(this);
}

JXResponderNotifyingWindow::~JXResponderNotifyingWindow() = default;

JXPreferencesWindow::JXPreferencesWindow(QWidget* parent, Qt::WindowFlags flags)
    : JXResponderNotifyingWindow(parent, flags)
{
    // The empty handler is what makes this window answer the command; without it the colour change
    // would pass on to other responders.
    commands().add(platform::command::changeColor, [] {});
}

JXFlagsNotifyingWindow::JXFlagsNotifyingWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    new JXFlagsNotifier(this);
}

JXFlagsNotifyingPanel::JXFlagsNotifyingPanel(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    new JXFlagsNotifier(this);
}

JXNonActivatingPanel::JXNonActivatingPanel(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowDoesNotAcceptFocus)
{
    // Showing the panel leaves the active window active. The window flag refuses keyboard focus
    // for the window, and NoFocus for the panel widget itself.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}
