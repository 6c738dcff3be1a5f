#pragma once

#include "framework/AppKitExport.h"

#include <QList>

namespace platform {
class Menu;
class MenuItem;
} // namespace platform

// Filling dynamic menus from prepared lists of items. Items are always added as copies (the menu owns
// them), so one prepared list can fill several menus and stays as it was.
namespace JXMenuAdditions {

// A copy of the item: title, command and target (or handler), tag, represented object, state, key
// equivalent, image, formatted title, enabled state and submenu. A submenu is copied with its items and
// keeps its fill hook, so a lazily filled submenu goes on working in the copy.
JX_EXPORT platform::MenuItem* copyOfItem(const platform::MenuItem& item);

// Appends a copy of each item, in order.
JX_EXPORT void addNewItems(platform::Menu& menu, const QList<platform::MenuItem*>& items);
// Inserts the copies at index, index + 1 and so on, in the list's order.
JX_EXPORT void insertNewItems_atIndex(platform::Menu& menu, const QList<platform::MenuItem*>& items, int index);
// Removes every item from the index to the end, then appends copies of the items.
JX_EXPORT void replaceItemsFromIndex_withNewItems(
    platform::Menu& menu, int index, const QList<platform::MenuItem*>& items);
// The same from index 0.
JX_EXPORT void clearMenuAndPopulateWithNewItems(platform::Menu& menu, const QList<platform::MenuItem*>& items);
// Removes every item from the index to the end; an index at or beyond the item count removes nothing.
JX_EXPORT void removeAllItemsFromIndex(platform::Menu& menu, int index);
// Appends a separator unless the menu is empty or already ends with one.
JX_EXPORT void addSeparatorItemIfNecessary(platform::Menu& menu);

} // namespace JXMenuAdditions
