#include "app/preferencespanel/PLMCloseCommandResponder.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

const QString PerformClose = QStringLiteral("performClose");

} // namespace

PLMCloseCommandResponder::PLMCloseCommandResponder(QWidget& window)
    : QObject(&window)
    , m_window(window)
{
    platform::ResponderChain::attach(&window, this);
    window.installEventFilter(this);
}

PLMCloseCommandResponder::~PLMCloseCommandResponder()
{
    platform::ResponderChain::detach(this);
}

bool PLMCloseCommandResponder::handlesAction(const QString& action) const
{
    return action == PerformClose;
}

void PLMCloseCommandResponder::performAction(const QString& action, QObject*)
{
    if (action == PerformClose)
        m_window.close();
}

bool PLMCloseCommandResponder::eventFilter(QObject* watched, QEvent* event)
{
    // A key press reaches the window only when no shortcut took it: without a project window's menus on
    // screen, Ctrl+W is the window's own.
    if (watched == &m_window && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        if (pressed == QKeySequence(Qt::CTRL | Qt::Key_W)
            || QKeySequence::keyBindings(QKeySequence::Close).contains(pressed)) {
            m_window.close();
            return true;
        }
    }
    return false;
}
