#include "app/preferencespanel/PLMCloseCommandResponder.h"

#include "platform/appkit/StandardCommandIds.h"
#include <QKeyEvent>
#include <QWidget>

PLMCloseCommandResponder::PLMCloseCommandResponder(QWidget& window)
    : QObject(&window)
    , m_window(window)
{
    // The platform's Close command, as a window controller answers it.
    commands().add(platform::command::performClose, [this] { m_window.close(); });
    platform::ResponderChain::attach(&window, this);
    window.installEventFilter(this);
}

PLMCloseCommandResponder::~PLMCloseCommandResponder()
{
    platform::ResponderChain::detach(this);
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
