/*
 * Shows menus and their items to assistive software as a tree: a menu's children are its actions,
 * and an action with a submenu has that menu as its one child. Qt gets the nodes from the factory,
 * by class name. Listing a menu's children first makes its items through prepareItemsForReading,
 * which also turns on the announcements that Menu sends through the two functions at the end. An
 * action has no place on screen of its own, so its node looks up a menu or bar that holds it, anew
 * at each question, and takes window, parent and geometry from there.
 */
#include "platform/appkit/MenuAccessibility.h"

#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QWindow>

namespace platform {

namespace {

// Removes each mark and goes on after the character that followed it, so a doubled mark leaves
// one: "Save && &Quit" loses the first of the pair, keeps the second, then loses the one before Q,
// giving "Save & Quit".
QString withoutMnemonicMarks(QString text)
{
    for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0 && at < text.size();
         at = text.indexOf(QLatin1Char('&'), at + 1))
        text.remove(at, 1);
    return text;
}

// The menus and menu bars that show the action, alive and holding it.
QList<QWidget*> holdersOf(const QAction& action)
{
    QList<QWidget*> holders;
    // An action can also be associated with tool bars, buttons or plain widgets, which are no
    // parents for a menu item. A menu already down to its QWidget destructor fails the casts as
    // well.
    for (QObject* object : action.associatedObjects()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && (qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget))
            && widget->actions().contains(const_cast<QAction*>(&action)))
            holders << widget;
    }
    return holders;
}

// The one a reader is told the item belongs to: the bar of the active window, else a shown one, else any.
QWidget* holderOf(const QAction& action)
{
    const QList<QWidget*> holders = holdersOf(action);
    for (QWidget* holder : holders)
        if (holder->window()->isActiveWindow())
            return holder;
    for (QWidget* holder : holders)
        if (holder->isVisible())
            return holder;
    return holders.value(0);
}

// Whether the item is enabled as its menu would show it now.
bool enabledAsShown(QAction& action)
{
    auto* item = qobject_cast<MenuItem*>(&action);
    // Separators and actions that are not MenuItems have no validation, so their own state counts.
    if (!item || item->isSeparator())
        return action.isEnabled();
    const Menu* menu = item->parentMenu();
    // An open menu was validated as it opened; a closed one keeps its items enabled for their shortcuts.
    if (!menu || !menu->autoenablesItems() || menu->isVisible())
        return action.isEnabled();
    // The item's own flag would mislead here: in a closed menu it is true even for a command that
    // validation would refuse.
    return item->validatedEnabledState();
}

// The node of one action in a menu or menu bar. Qt may keep a node longer than its action lives,
// so the action is held by a QPointer and the answers allow for it being gone.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuItemAccessible(QAction* action)
        : m_action(action)
    {
    }

    // An action that no menu or bar holds has no valid node. This is why additions are announced
    // after the insertion and removals before the action is taken out.
    bool isValid() const override { return m_action && holderOf(*m_action); }
    QObject* object() const override { return m_action; }
    QWindow* window() const override
    {
        QWidget* holder = m_action ? holderOf(*m_action) : nullptr;
        if (!holder)
            return nullptr;
        if (QWindow* handle = holder->windowHandle())
            return handle;
        // A menu bar is usually a child widget without a window handle of its own, so the handle
        // comes from the nearest native parent.
        const QWidget* nativeParent = holder->nativeParentWidget();
        return nativeParent ? nativeParent->windowHandle() : nullptr;
    }

    QAccessibleInterface* parent() const override
    {
        QWidget* holder = m_action ? holderOf(*m_action) : nullptr;
        return holder ? QAccessible::queryAccessibleInterface(holder) : nullptr;
    }
    int childCount() const override { return m_action && m_action->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && childCount() == 1 ? QAccessible::queryAccessibleInterface(m_action->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && childCount() == 1 && child->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }

    QString text(QAccessible::Text type) const override
    {
        if (!m_action)
            return {};
        switch (type) {
        case QAccessible::Name:
            // Without the key a stand-in item shows after a tab.
            return withoutMnemonicMarks(m_action->text().section(QLatin1Char('\t'), 0, 0));
        case QAccessible::Accelerator:
            // A MenuItem can show a key without having it as its shortcut; the reader then gets
            // the key that is shown. A real shortcut takes precedence.
            if (const auto* item = qobject_cast<const MenuItem*>(m_action.data());
                item && m_action->shortcut().isEmpty())
                return item->shownKeyEquivalent().toString(QKeySequence::NativeText);
            return m_action->shortcut().toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        QWidget* holder = m_action ? holderOf(*m_action) : nullptr;
        QRect rect;
        if (auto* bar = qobject_cast<QMenuBar*>(holder))
            rect = bar->actionGeometry(m_action);
        else if (auto* menu = qobject_cast<QMenu*>(holder))
            rect = menu->actionGeometry(m_action);
        // The geometry is relative to the holder, while accessible rectangles are in screen
        // coordinates: an item at (0, 22) in a menu at (100, 200) is reported at (100, 222).
        // Without a holder the rectangle is empty.
        return holder ? rect.translated(holder->mapToGlobal(QPoint(0, 0))) : rect;
    }

    QAccessible::Role role() const override
    {
        return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_action)
            return state;
        QWidget* holder = holderOf(*m_action);
        // An item in a closed menu is reported as invisible but still listed, so that the menu can
        // be read without opening it.
        if (!holder || !holder->isVisible() || !m_action->isVisible())
            state.invisible = true;
        if (auto* menu = qobject_cast<QMenu*>(holder); menu && menu->activeAction() == m_action)
            state.focused = true;
        if (auto* bar = qobject_cast<QMenuBar*>(holder); bar && bar->activeAction() == m_action)
            state.focused = true;
        if (holder && holder->style()->styleHint(QStyle::SH_Menu_MouseTracking))
            state.hotTracked = true;
        // Asks for the state the menu would show, not the action's flag, so that doAction and the
        // reported state agree.
        if (m_action->isSeparator() || !enabledAsShown(*m_action))
            state.disabled = true;
        state.checkable = m_action->isCheckable();
        state.checked = m_action->isChecked();
        state.hasPopup = m_action->menu() != nullptr;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The class has two bases and the result is an untyped pointer, so the cast must pick the
        // action interface's part of the object; a bare this would point to another one.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!m_action || m_action->isSeparator())
            return {};
        // One action is offered: an item with a submenu shows it, any other is pressed.
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void doAction(const QString& name) override
    {
        if (!m_action || !enabledAsShown(*m_action))
            return;
        if (name == pressAction()) {
            m_action->trigger();
            // Triggering may change the menu or delete the item, so nothing is read from the
            // action afterwards.
            return;
        }
        if (name != showMenuAction() || !m_action->menu())
            return;
        QMenu* submenu = m_action->menu();
        // The action works as a toggle: a submenu that is already open is closed.
        if (submenu->isVisible()) {
            submenu->hide();
            return;
        }
        QWidget* holder = holderOf(*m_action);
        // In a holder that is on screen, making the item the active one opens its submenu in the
        // right place.
        if (holder && holder->isVisible()) {
            if (auto* bar = qobject_cast<QMenuBar*>(holder))
                bar->setActiveAction(m_action);
            else if (auto* menu = qobject_cast<QMenu*>(holder))
                menu->setActiveAction(m_action);
            return;
        }
        // Its menu is closed, so the submenu cannot pop up: its items are made as opening it would make them.
        if (auto* menu = qobject_cast<Menu*>(submenu))
            menu->updateItemsForReading();
    }

private:
    QPointer<QAction> m_action;
};

// A menu whose items are made as it is first read, as they would be when it first opens.
class MenuAccessible : public QAccessibleWidget {
public:
    explicit MenuAccessible(Menu* menu)
        : QAccessibleWidget(menu, QAccessible::PopupMenu)
    {
    }

    // Count, child and index all work on the same list of actions, separators and plain actions
    // included, so that they agree with each other. Asking for the count is enough to make the
    // pending items.
    int childCount() const override { return int(actions().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAction*> all = actions();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        auto* action = child ? qobject_cast<QAction*>(child->object()) : nullptr;
        return action ? int(actions().indexOf(action)) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        // The parent is the item that opens this menu, which matches that item's child(). A
        // context menu's own action is held by no menu or bar, so it has no valid node and the
        // widget's parent is used.
        if (QAccessibleInterface* item = QAccessible::queryAccessibleInterface(menu()->menuAction());
            item && item->isValid())
            return item;
        return QAccessibleWidget::parent();
    }
    QString text(QAccessible::Text type) const override
    {
        QString text = QAccessibleWidget::text(type);
        // The base class gives no name for a menu without an accessible name or similar text, so
        // the title Qt shows stands in, without its marks.
        if (text.isEmpty() && type == QAccessible::Name)
            text = withoutMnemonicMarks(menu()->QMenu::title());
        return text;
    }

private:
    // The cast holds because the constructor takes nothing but a Menu.
    Menu* menu() const { return static_cast<Menu*>(widget()); }
    QList<QAction*> actions() const
    {
        // Runs at each listing; after the first, the provider is used up and the update hook is
        // not repeated.
        menu()->prepareItemsForReading();
        return menu()->actions();
    }
};

// Qt asks with the object's class name and then with those of its base classes, so a subclass of
// Menu is recognised too. The names must be the full ones of the meta-objects, namespace included.
// A null result leaves the object to Qt's other factories, as for a plain QMenu.
QAccessibleInterface* menuAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("platform::Menu")) {
        if (auto* menu = qobject_cast<Menu*>(object))
            return new MenuAccessible(menu);
        return nullptr;
    }
    if (className == QLatin1String("platform::MenuItem") || className == QLatin1String("QAction")) {
        auto* action = qobject_cast<QAction*>(object);
        // An action outside menus and menu bars gets no node here.
        if (action && holderOf(*action))
            return new MenuItemAccessible(action);
    }
    return nullptr;
}

} // namespace

void installMenuAccessibility()
{
    // A static initialiser runs once, at the first call, so the factory is there as soon as the
    // first Menu exists and later calls do nothing.
    static const bool installed = [] {
        QAccessible::installFactory(&menuAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void announceMenuItemAdded(QAction& item)
{
    // Without assistive software running, no nodes are made for the event.
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&item); node && node->isValid()) {
        QAccessibleEvent event(node, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&event);
    }
}

void announceMenuItemRemoving(QAction& item)
{
    if (!QAccessible::isActive())
        return;
    // Must be called while the menu still holds the item, or there is no valid node to send the
    // event for.
    if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&item); node && node->isValid()) {
        QAccessibleEvent event(node, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace platform
