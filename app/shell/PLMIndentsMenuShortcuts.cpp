/*
 * Moves two arrow shortcuts from the move items to the first two items of a menu for as long as
 * that menu is open. The constructor notes the keys once and observes the menu's begin and end of
 * tracking; menuWillOpen() then hands the keys over and menuDidClose() returns them. m_lent joins
 * the two, so a repeated opening or a closing without a loan changes nothing. Meanwhile an event
 * filter on the menu turns key presses into the items' actions.
 */
#include "app/shell/PLMIndentsMenuShortcuts.h"

#include "framework/foundation/JXCommandIds.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/NotificationCenter.h"

#include <QKeyEvent>

namespace {

// The move item's shortcut when it is the arrow key with the modifiers of the move commands.
QKeySequence arrowShortcut(const platform::MenuItem* item, Qt::Key arrow)
{
    // A shortcut of several strokes can't be lent. Of single ones, Ctrl+Left and Ctrl+Meta+Left
    // pass, while Ctrl+Alt+Left fails because Alt is left over after the mask.
    if (!item || item->shortcut().count() != 1)
        return {};
    const QKeyCombination key = item->shortcut()[0];
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    const bool moveModifiers
        = modifiers.testFlag(Qt::ControlModifier) && !(modifiers & ~(Qt::ControlModifier | Qt::MetaModifier));
    return key.key() == arrow && moveModifiers ? item->shortcut() : QKeySequence();
}

// An open menu holds the keyboard, and Qt looks up the shortcuts of its own items only through the menus
// above it: the open menu runs its borrowed shortcuts itself.
class OpenMenuShortcutFilter : public QObject {
public:
    explicit OpenMenuShortcutFilter(platform::Menu& menu)
        : QObject(&menu)
        , m_menu(menu)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_menu || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (platform::MenuItem* item : m_menu.items()) {
            if (item->isSeparator() || item->shortcut().isEmpty() || item->shortcut() != pressed)
                continue;
            // Accepting the override makes Qt send the key on as an ordinary key press instead of
            // trying it as a shortcut; that press comes back here and performs the item.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            item->performAction();
            return true;
        }
        return false;
    }

private:
    platform::Menu& m_menu;
};

} // namespace

PLMIndentsMenuShortcuts::PLMIndentsMenuShortcuts(
    platform::Menu& indentsMenu, platform::MenuItem* moveLeftItem, platform::MenuItem* moveRightItem)
    : m_menu(indentsMenu)
    , m_moveLeft(moveLeftItem)
    , m_moveRight(moveRightItem)
    , m_leftKey(arrowShortcut(moveLeftItem, Qt::Key_Left))
    , m_rightKey(arrowShortcut(moveRightItem, Qt::Key_Right))
{
    // The filter is a child of the menu, which deletes it.
    m_menu.installEventFilter(new OpenMenuShortcutFilter(m_menu));
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    m_beginObserver = center.addObserver(this, platform::MenuDidBeginTrackingNotification, &m_menu,
        [this](const platform::Notification&) { menuWillOpen(); });
    m_endObserver = center.addObserver(this, platform::MenuDidEndTrackingNotification, &m_menu,
        [this](const platform::Notification&) { menuDidClose(); });
}

PLMIndentsMenuShortcuts::~PLMIndentsMenuShortcuts()
{
    platform::NotificationCenter::defaultCenter().removeObserver(m_beginObserver);
    platform::NotificationCenter::defaultCenter().removeObserver(m_endObserver);
}

void PLMIndentsMenuShortcuts::menuWillOpen()
{
    platform::MenuItem* increase = m_menu.itemAtIndex(0);
    platform::MenuItem* decrease = m_menu.itemAtIndex(1);
    // Nothing is lent unless both indent commands stand at positions 0 and 1 without shortcuts and
    // both arrow keys were accepted; a loan of only one key does not occur.
    if (m_lent || !increase || !decrease || m_menu.indexOfItemWithAction(jxcommand::increaseIndents) != 0
        || m_menu.indexOfItemWithAction(jxcommand::decreaseIndents, 1) != 1 || !increase->shortcut().isEmpty()
        || !decrease->shortcut().isEmpty() || m_leftKey.isEmpty() || m_rightKey.isEmpty())
        return;
    // The move items give up their keys first, so that no key belongs to two items at once. A
    // shortcut changed since construction is left alone.
    if (m_moveLeft && m_moveLeft->shortcut() == m_leftKey)
        m_moveLeft->setKeyEquivalent({});
    if (m_moveRight && m_moveRight->shortcut() == m_rightKey)
        m_moveRight->setKeyEquivalent({});
    increase->setKeyEquivalent(m_rightKey);
    decrease->setKeyEquivalent(m_leftKey);
    m_lent = true;
}

void PLMIndentsMenuShortcuts::menuDidClose()
{
    if (!m_lent)
        return;
    // Given back only where the shortcut is still empty, so one assigned during the loan is kept.
    if (m_moveLeft && m_moveLeft->shortcut().isEmpty())
        m_moveLeft->setKeyEquivalent(m_leftKey);
    if (m_moveRight && m_moveRight->shortcut().isEmpty())
        m_moveRight->setKeyEquivalent(m_rightKey);
    for (const int index : {0, 1}) {
        if (platform::MenuItem* item = m_menu.itemAtIndex(index))
            item->setKeyEquivalent({});
    }
    m_lent = false;
}
