/*
 * Builds and searches a menu's items and keeps them current as the menu opens, closes or is read.
 * Items may wait in a provider that runs once, when the items are first needed; lookups go through
 * items(), which runs it, so even a const search can fill the menu. Opening posts the
 * notification, calls willOpen, updates and validates the items, then fits the width. Closing
 * enables the items again. Once assistive software has read the menu, m_read stays set and later
 * insertions and removals are announced.
 */
#include "Menu.h"

#include "platform/appkit/ControlText.h"
#include "platform/appkit/MenuAccessibility.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/ValidationPass.h"
#include "platform/foundation/NotificationCenter.h"

#include <QFontMetrics>
#include <QStyleOptionMenuItem>
#include <algorithm>

#include <utility>

namespace platform {

Menu::Menu(const QString& title, QWidget* parent)
    : QMenu(controlText(title), parent)
    , m_title(title)
{
    // Each menu asks for this, but only the first call in the process installs anything.
    installMenuAccessibility();
    connect(this, &QMenu::aboutToShow, this, [this] { aboutToOpen(); });
    connect(this, &QMenu::aboutToHide, this, [this] { closed(); });
}

Menu::~Menu() = default;

void Menu::setTitle(const QString& title)
{
    m_title = title;
    QMenu::setTitle(controlText(title));
}

MenuItem* Menu::addItem(MenuItem* item)
{
    return insertItem(item, numberOfItems());
}

MenuItem* Menu::addItem(const QString& title, const CommandId& actionName, const QKeySequence& key)
{
    return addItem(new MenuItem(title, actionName, key));
}

// Pending items are made first, so that the index counts in the full list. An index outside it
// appends: with three actions, 1 inserts before the second, while 3 or -1 leaves no action to
// insert before and puts the item last.
MenuItem* Menu::insertItem(MenuItem* item, int index)
{
    if (!item)
        return nullptr;
    provideItemsIfNeeded();
    // The parent marks ownership: removeItem deletes only items whose parent is this menu.
    item->setParent(this);
    const QList<QAction*> all = actions();
    QAction* before = index >= 0 && index < all.size() ? all.at(index) : nullptr;
    insertAction(before, item);
    // A reader that has this menu's items is told of the new one.
    if (m_read)
        announceMenuItemAdded(*item);
    return item;
}

MenuItem* Menu::addSeparatorItem()
{
    return addItem(MenuItem::separatorItem());
}

MenuItem* Menu::addSubmenuItem(Menu* submenu)
{
    auto* item = new MenuItem(submenu ? submenu->title() : QString());
    // Setting a parent alone would clear the window flags and turn the popup into a plain child
    // widget, so its own flags are passed along.
    if (submenu)
        submenu->setParent(this, submenu->windowFlags());
    item->setSubmenu(submenu);
    return addItem(item);
}

void Menu::removeItem(MenuItem* item)
{
    if (!item || indexOfItem(item) < 0)
        return;
    // Announced while the menu still holds the item: afterwards its accessible node would no
    // longer be valid through this menu.
    if (m_read)
        announceMenuItemRemoving(*item);
    removeAction(item);
    if (item->parent() == this)
        delete item;
}

void Menu::removeItemAtIndex(int index)
{
    removeItem(itemAtIndex(index));
}

void Menu::removeAllItems()
{
    // The provider is dropped before items() is called, which would otherwise make all the pending
    // items just to remove them.
    m_itemsProvider = nullptr;
    for (MenuItem* item : items())
        removeItem(item);
    // Takes out the actions that are not MenuItems, which items() leaves out.
    clear();
}

QList<MenuItem*> Menu::items() const
{
    provideItemsIfNeeded();
    QList<MenuItem*> result;
    for (QAction* action : actions()) {
        if (auto* item = qobject_cast<MenuItem*>(action))
            result << item;
    }
    return result;
}

MenuItem* Menu::itemAtIndex(int index) const
{
    const QList<MenuItem*> all = items();
    return index >= 0 && index < all.size() ? all.at(index) : nullptr;
}

int Menu::indexOfItem(const MenuItem* item) const
{
    return int(items().indexOf(const_cast<MenuItem*>(item)));
}

MenuItem* Menu::itemWithTag(qint64 tag) const
{
    for (MenuItem* item : items()) {
        if (item->tag() == tag)
            return item;
    }
    return nullptr;
}

int Menu::indexOfItemWithTag(qint64 tag) const
{
    // With no such tag this looks up a null item, which the list never holds, and so gives -1.
    return indexOfItem(itemWithTag(tag));
}

MenuItem* Menu::itemWithAction(const CommandId& action, bool inSubmenus) const
{
    for (MenuItem* item : items()) {
        if (item->actionName() == action)
            return item;
        // Searching a submenu calls its items(), so a search with inSubmenus also makes the
        // pending items of the submenus it goes through.
        if (const Menu* submenu = inSubmenus ? item->submenu() : nullptr) {
            if (MenuItem* found = submenu->itemWithAction(action, true))
                return found;
        }
    }
    return nullptr;
}

int Menu::indexOfItemWithAction(const CommandId& action, int from) const
{
    const QList<MenuItem*> all = items();
    for (int index = std::max(from, 0); index < all.size(); ++index) {
        if (all.at(index)->actionName() == action)
            return index;
    }
    return -1;
}

MenuItem* Menu::itemWithTitle(const QString& title) const
{
    for (MenuItem* item : items()) {
        if (item->title() == title)
            return item;
    }
    return nullptr;
}

void Menu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    const auto* item = qobject_cast<const MenuItem*>(action);
    // A disabled item keeps the palette's own colours, so that it still looks disabled.
    if (!item || !item->titleColor().isValid() || !item->isEnabled())
        return;
    // Styles differ in the role they draw a title with, so all three get the colour.
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        option->palette.setColor(QPalette::Active, role, item->titleColor());
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        option->palette.setColor(QPalette::Inactive, role, item->titleColor());
}

void Menu::provideItemsIfNeeded() const
{
    if (!m_itemsProvider)
        return;
    // Taken first: the provider adds items, which asks again.
    const std::function<void(Menu&)> provider = std::exchange(m_itemsProvider, nullptr);
    provider(const_cast<Menu&>(*this));
}

void Menu::update()
{
    provideItemsIfNeeded();
    m_updatedOnce = true;
    if (m_needsUpdate)
        m_needsUpdate(*this);
    if (!m_autoenables)
        return;
    const ValidationPass pass;
    // The list is taken after the hook has run, so that items it added are validated and ones it
    // removed are not touched.
    for (MenuItem* item : items()) {
        if (!item->isSeparator())
            item->validate();
    }
}

void Menu::prepareItemsForReading()
{
    // Set before the provider and the hook run, so that the items they add are announced too.
    m_read = true;
    provideItemsIfNeeded();
    if (!m_updatedOnce && m_needsUpdate) {
        // Set before the hook is called: the items it adds are announced, and a reader that
        // answers by listing the menu comes back here, where the hook must not start again.
        m_updatedOnce = true;
        m_needsUpdate(*this);
    }
}

void Menu::updateItemsForReading()
{
    m_read = true;
    provideItemsIfNeeded();
    m_updatedOnce = true;
    if (m_needsUpdate)
        m_needsUpdate(*this);
}

void Menu::aboutToOpen()
{
    NotificationCenter::defaultCenter().post(MenuDidBeginTrackingNotification, this);
    willOpen();
    update();
    // Comes after the update, since the hook may change the titles and fonts measured here.
    fitTitlesDrawnInTheirOwnFonts();
}

void Menu::fitTitlesDrawnInTheirOwnFonts()
{
    // Qt sizes the items by the menu's font but the style draws a title in its item's font, eliding a title
    // in a larger font (a style's preview, "Hea…g 1"): the menu is made as much wider as the widest such title
    // needs beyond its size in the menu's font.
    int extra = 0;
    const QFontMetrics menuMetrics(font());
    for (const MenuItem* item : items()) {
        if (item->isSeparator() || !item->isVisible() || item->font() == font())
            continue;
        const QString title = item->text();
        // The item's font takes what it leaves unset from the menu's font. A title 180 wide in its
        // own font and 120 in the menu's gives an extra of 60; one that is narrower in its own
        // font changes nothing.
        const int own = QFontMetrics(item->font().resolve(font())).horizontalAdvance(title);
        extra = std::max(extra, own - menuMetrics.horizontalAdvance(title));
    }
    // Drops the width set at an earlier opening, so that the menu can become narrow again when its
    // wide titles are gone.
    setMinimumWidth(0);
    if (extra > 0)
        setMinimumWidth(QMenu::sizeHint().width() + extra);
}

void Menu::closed()
{
    // Without autoenabling, the enabled states are the caller's own and are left as they are.
    if (m_autoenables) {
        for (MenuItem* item : items()) {
            if (!item->isSeparator())
                item->setEnabled(true);
        }
    }
    NotificationCenter::defaultCenter().post(MenuDidEndTrackingNotification, this);
    didClose();
}

} // namespace platform
