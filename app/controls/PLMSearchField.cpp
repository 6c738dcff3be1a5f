/*
 * Puts its own handling of Escape, Return and context clicks over a line edit's. Key presses end
 * either in the stored action or, for Escape in an empty field, in a delegate call queued on the
 * event loop, which the destructor cancels. The context menu passes through the delegate, and
 * whether the field owns the result decides who deletes it.
 */
#include "PLMSearchField.h"

#include "platform/foundation/DelayedPerform.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

PLMSearchFieldDelegate::~PLMSearchFieldDelegate() = default;

QMenu* PLMSearchFieldDelegate::searchField_menu_forEvent_textView_atIndex(
    PLMSearchField&, QMenu* proposedMenu, const QPoint&, qsizetype)
{
    return proposedMenu;
}

PLMSearchField::PLMSearchField(QWidget* parent)
    : QLineEdit(parent)
{
    setClearButtonEnabled(true);
}

PLMSearchField::~PLMSearchField()
{
    // A queued escape call captures this field, so it must not outlive it.
    platform::cancelPreviousPerformRequests(this);
}

void PLMSearchField::sendAction()
{
    if (m_action)
        m_action();
}

void PLMSearchField::keyPressEvent(QKeyEvent* event)
{
    // Enter on the numeric keypad carries the keypad modifier, which must not count as a modified
    // key.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (event->key() == Qt::Key_Escape && plain) {
        if (!text().isEmpty()) {
            clear();
            sendAction();
            event->accept();
            return;
        }
        m_isEscaping = true;
        platform::performAfterDelay(this, QStringLiteral("searchFieldDidEscape"), QVariant(), 0, [this] {
            if (m_delegate)
                m_delegate->searchFieldDidEscape(*this);
        });
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain
        && !m_sendsWholeSearchString) {
        sendAction();
    }
    QLineEdit::keyPressEvent(event);
    m_isEscaping = false;
}

QMenu* PLMSearchField::contextMenuAt(const QPoint& position, bool* ownMenu)
{
    QMenu* proposed = createStandardContextMenu();
    QMenu* menu = m_delegate
        ? m_delegate->searchField_menu_forEvent_textView_atIndex(*this, proposed, position, cursorPositionAt(position))
        : proposed;
    // A delegate that answers with another menu, or null, loses the proposed one, so its menu must
    // not refer to it.
    if (menu != proposed)
        delete proposed;
    if (ownMenu)
        *ownMenu = menu == proposed;
    return menu;
}

void PLMSearchField::contextMenuEvent(QContextMenuEvent* event)
{
    bool ownMenu = false;
    QMenu* menu = contextMenuAt(event->pos(), &ownMenu);
    if (!menu)
        return;
    // The delegate's menu stays the delegate's.
    if (ownMenu)
        menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
