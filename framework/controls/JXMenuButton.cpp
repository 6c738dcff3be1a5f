// The menu button: the menu drops on press.

#include "JXMenuButton.h"

#include "framework/controls/JXActionAndMenuButton.h"

#include <QMenu>
#include <QMouseEvent>

JXMenuButton::JXMenuButton(QWidget* parent)
    : QToolButton(parent)
{
    setPopupMode(QToolButton::DelayedPopup);
}

void JXMenuButton::setMenu(QMenu* menu)
{
    // A Qt menu lists every item as it is: no placeholder takes a title item's place.
    m_menu = menu;
}

void JXMenuButton::showMenu()
{
    if (!m_menu)
        return;
    setDown(false);
    JXActionAndMenuButton::presentMenu(*m_menu, mapToGlobal(rect().bottomLeft() + QPoint(0, 1)));
}

void JXMenuButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QToolButton::mousePressEvent(event);
        return;
    }
    showMenu();
}
