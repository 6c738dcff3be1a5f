/*
 * Builds menus in memory, runs the item-list helpers on them and compares the outcome by titles
 * and item settings. The helpers put copies of the given items into the target, so one prepared
 * list can fill several menus or the same menu again. The second test takes a single menu through
 * a chain of calls, where every expected list depends on what the earlier calls left.
 */
#include "framework/foundation/JXMenuAdditions.h"

#include "framework/foundation/JXCommandIds.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

#include <gtest/gtest.h>

using platform::Menu;
using platform::MenuItem;

namespace {

// Shows a separator as "-", so that its place can be written in an expected list.
QStringList menuTitles(const Menu& menu)
{
    QStringList result;
    for (const MenuItem* item : menu.items())
        result.append(item->isSeparator() ? QStringLiteral("-") : item->title());
    return result;
}

TEST(JXMenuAdditions, CopiesKeepEverySettingAndTheSourceListStays)
{
    Menu source;
    MenuItem* styled = source.addItem(QStringLiteral("Heading"), jxcommand::applyStyle, QKeySequence("Ctrl+Alt+3"));
    styled->setTag(7);
    styled->setRepresentedObject(QStringLiteral("UUID-1"));
    styled->setState(platform::ControlState::On);
    styled->setTitleColor(Qt::red);
    MenuItem* disabled = source.addItem(QStringLiteral("Header"), jxcommand::applyStyle);
    disabled->setEnabled(false);
    auto* lazy = new Menu(QStringLiteral("Lazy"));
    // Counts runs of the hook. The expected value of 1 after a single update of one copy also
    // shows that copying the submenu twice did not run it.
    int fills = 0;
    lazy->setNeedsUpdateHandler([&](Menu& menu) {
        ++fills;
        // Clearing first keeps a repeated update from adding "Filled" a second time.
        menu.removeAllItems();
        menu.addItem(QStringLiteral("Filled"));
    });
    source.addSubmenuItem(lazy);

    Menu first;
    Menu second;
    // Manual enabling: a disabled copy stays disabled where nothing validates.
    second.setAutoenablesItems(false);
    JXMenuAdditions::addNewItems(first, source.items());
    // The same list is used again: had the first call moved the items instead of copying them,
    // nothing would be left for this one.
    JXMenuAdditions::addNewItems(second, source.items());
    ASSERT_EQ(source.numberOfItems(), 3);
    ASSERT_EQ(menuTitles(second), (QStringList {"Heading", "Header", "Lazy"}));
    const MenuItem* copy = second.itemAtIndex(0);
    EXPECT_NE(copy, styled);
    EXPECT_EQ(copy->actionName(), jxcommand::applyStyle);
    EXPECT_EQ(copy->tag(), 7);
    EXPECT_EQ(copy->representedObject().toString(), QStringLiteral("UUID-1"));
    EXPECT_EQ(copy->state(), platform::ControlState::On);
    EXPECT_EQ(copy->shortcut(), QKeySequence("Ctrl+Alt+3"));
    EXPECT_EQ(copy->titleColor(), QColor(Qt::red));
    EXPECT_FALSE(second.itemAtIndex(1)->isEnabled());

    // The copied submenu fills itself through the source's hook.
    Menu* copiedLazy = second.itemAtIndex(2)->submenu();
    ASSERT_NE(copiedLazy, nullptr);
    EXPECT_NE(copiedLazy, lazy);
    copiedLazy->update();
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(menuTitles(*copiedLazy), QStringList {"Filled"});
}

TEST(JXMenuAdditions, InsertReplaceRemoveAndSeparators)
{
    Menu prepared;
    prepared.addItem(QStringLiteral("X"));
    prepared.addItem(QStringLiteral("Y"));
    Menu menu;
    // An empty menu gets no separator, as it would stand at the top.
    JXMenuAdditions::addSeparatorItemIfNecessary(menu);
    EXPECT_EQ(menu.numberOfItems(), 0);
    menu.addItem(QStringLiteral("A"));
    menu.addItem(QStringLiteral("B"));
    JXMenuAdditions::insertNewItems_atIndex(menu, prepared.items(), 1);
    EXPECT_EQ(menuTitles(menu), (QStringList {"A", "X", "Y", "B"}));
    JXMenuAdditions::addSeparatorItemIfNecessary(menu);
    // The menu already ends with a separator, so the second call adds nothing.
    JXMenuAdditions::addSeparatorItemIfNecessary(menu);
    EXPECT_EQ(menuTitles(menu), (QStringList {"A", "X", "Y", "B", "-"}));
    // Drops Y, B and the separator from index 2 on, then appends X and Y behind the A and X that
    // stay.
    JXMenuAdditions::replaceItemsFromIndex_withNewItems(menu, 2, prepared.items());
    EXPECT_EQ(menuTitles(menu), (QStringList {"A", "X", "X", "Y"}));
    // An empty list only cuts the menu off at the index.
    JXMenuAdditions::replaceItemsFromIndex_withNewItems(menu, 3, {});
    EXPECT_EQ(menuTitles(menu), (QStringList {"A", "X", "X"}));
    JXMenuAdditions::removeAllItemsFromIndex(menu, 3);
    // Index 3 equals the item count and 10 lies beyond it; both leave the menu alone.
    JXMenuAdditions::removeAllItemsFromIndex(menu, 10);
    EXPECT_EQ(menu.numberOfItems(), 3);
    JXMenuAdditions::addNewItems(menu, {});
    EXPECT_EQ(menu.numberOfItems(), 3);
    JXMenuAdditions::clearMenuAndPopulateWithNewItems(menu, prepared.items());
    EXPECT_EQ(menuTitles(menu), (QStringList {"X", "Y"}));
}

} // namespace
