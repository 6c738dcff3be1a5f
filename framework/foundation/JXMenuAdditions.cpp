/*
 * Fills menus with fresh copies of prepared items. The functions that take a list all end in
 * insertNewItems_atIndex, which copies each item with copyOfItem. An item's submenu goes through
 * copyOfMenu, which adds its items the same way, so a whole tree of menus is copied by recursion.
 * Replacing items means removing the tail and then appending.
 */
#include "JXMenuAdditions.h"

#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

namespace JXMenuAdditions {

namespace {

platform::Menu* copyOfMenu(const platform::Menu& menu)
{
    auto* copy = new platform::Menu(menu.title());
    copy->setAutoenablesItems(menu.autoenablesItems());
    copy->setNeedsUpdateHandler(menu.needsUpdateHandler());
    addNewItems(*copy, menu.items());
    return copy;
}

} // namespace

platform::MenuItem* copyOfItem(const platform::MenuItem& item)
{
    // A separator is made new, so nothing else set on the original, such as its tag, is carried
    // over.
    if (item.isSeparator())
        return platform::MenuItem::separatorItem();
    auto* copy = new platform::MenuItem(item.title(), item.actionName(), item.shortcut());
    copy->setTarget(item.target());
    if (item.hasHandler())
        copy->setHandler(item.handler());
    copy->setTag(item.tag());
    copy->setRepresentedObject(item.representedObject());
    copy->setImage(item.image());
    copy->setState(item.state());
    copy->setIndentationLevel(item.indentationLevel());
    copy->setFont(item.font());
    copy->setTitleColor(item.titleColor());
    copy->setHasFormattedTitle(item.hasFormattedTitle());
    copy->setFormattedTitleStart(item.formattedTitleStart());
    copy->setToolTip(item.toolTip());
    copy->setShortcutContext(item.shortcutContext());
    copy->setEnabled(item.isEnabled());
    if (const platform::Menu* submenu = item.submenu()) {
        platform::Menu* submenuCopy = copyOfMenu(*submenu);
        copy->setSubmenu(submenuCopy);
        // The copy's submenu lives as long as the item.
        QObject::connect(copy, &QObject::destroyed, submenuCopy, &QObject::deleteLater);
    }
    return copy;
}

void addNewItems(platform::Menu& menu, const QList<platform::MenuItem*>& items)
{
    insertNewItems_atIndex(menu, items, menu.numberOfItems());
}

void insertNewItems_atIndex(platform::Menu& menu, const QList<platform::MenuItem*>& items, int index)
{
    // Null entries are skipped without using up an index: a, null, b inserted at 2 puts a at 2 and
    // b at 3.
    for (const platform::MenuItem* item : items) {
        if (item)
            menu.insertItem(copyOfItem(*item), index++);
    }
}

void replaceItemsFromIndex_withNewItems(platform::Menu& menu, int index, const QList<platform::MenuItem*>& items)
{
    // The copies are made after the removal, so the items in the list must still exist then.
    removeAllItemsFromIndex(menu, index);
    addNewItems(menu, items);
}

void clearMenuAndPopulateWithNewItems(platform::Menu& menu, const QList<platform::MenuItem*>& items)
{
    replaceItemsFromIndex_withNewItems(menu, 0, items);
}

void removeAllItemsFromIndex(platform::Menu& menu, int index)
{
    // Each removal moves the later items down, so the same index is removed again and again. With
    // 5 items and index 3, two removals at 3 clear the tail. A negative index counts as 0 and
    // empties the menu.
    const int count = menu.numberOfItems();
    for (int removed = std::max(index, 0); removed < count; ++removed)
        menu.removeItemAtIndex(std::max(index, 0));
}

void addSeparatorItemIfNecessary(platform::Menu& menu)
{
    // Only the last item is looked at, so calling this twice in a row adds one separator at most.
    const int count = menu.numberOfItems();
    if (count == 0 || menu.itemAtIndex(count - 1)->isSeparator())
        return;
    menu.addSeparatorItem();
}

} // namespace JXMenuAdditions
