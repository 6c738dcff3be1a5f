#pragma once

#include "app/PlumenerExport.h"

#include <QKeySequence>
#include <QPointer>

namespace platform {
class Menu;
class MenuItem;
} // namespace platform

// The Indents submenu has no shortcuts of its own: while it is open it borrows the arrow shortcuts of Move
// Right and Move Left (whose commands do nothing useful with the submenu in front), so that the same keys
// change the indents; when it closes the move items get them back.
class PLM_EXPORT PLMIndentsMenuShortcuts {
public:
    PLMIndentsMenuShortcuts(
        platform::Menu& indentsMenu, platform::MenuItem* moveLeftItem, platform::MenuItem* moveRightItem);
    ~PLMIndentsMenuShortcuts();
    PLMIndentsMenuShortcuts(const PLMIndentsMenuShortcuts&) = delete;
    PLMIndentsMenuShortcuts& operator=(const PLMIndentsMenuShortcuts&) = delete;

    bool areShortcutsLent() const { return m_lent; }
    void menuWillOpen();
    void menuDidClose();

private:
    platform::Menu& m_menu;
    QPointer<platform::MenuItem> m_moveLeft;
    QPointer<platform::MenuItem> m_moveRight;
    QKeySequence m_leftKey;
    QKeySequence m_rightKey;
    bool m_lent = false;
    quint64 m_beginObserver = 0;
    quint64 m_endObserver = 0;
};
