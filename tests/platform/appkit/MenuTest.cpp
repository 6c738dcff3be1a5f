/*
 * Drives menus without a user: items are built in code, then opened, updated or triggered, and a
 * recording delegate shows which commands arrived and how the items looked. Opening or updating a
 * menu first lets its hook or provider add items, then validates them, which sets their enabled
 * state, check mark and title. Triggering an item validates it again before the command goes out.
 * The last test fills a menu from a document controller whose list of recent files is kept in a
 * temporary folder.
 */
#include "tests/platform/appkit/AppKitTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include "platform/appkit/Application.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QTest>
#include <gtest/gtest.h>

using platform::ControlState;
using platform::Menu;
using platform::MenuItem;

namespace {

// The application delegate of these tests: it answers a few commands and says how they look.
class MenuDelegate : public platform::Responder {
public:
    bool handlesAction(const QString& action) const override
    {
        // The command named refused is claimed here but turned down in validation. That sets it
        // apart from a command nobody handles, though both end in a disabled item.
        return action == "toggleRuler" || action == "changeSplit" || action == "refused";
    }
    void performAction(const QString& action, QObject* sender) override
    {
        // The three lists grow together, so the entries at one index describe a single command:
        // its name, and the tag and object of the item that sent it.
        performed << action;
        tags << platform::senderTag(sender);
        objects << platform::senderRepresentedObject(sender);
    }
    bool validateAction(const QString& action, platform::MenuItemState& item) override
    {
        // Validation may rewrite the item as well as allow it: the title set here replaces the one
        // the item was created with.
        if (action == "toggleRuler") {
            item.state = rulerShown ? ControlState::On : ControlState::Off;
            item.title = rulerShown ? QStringLiteral("Hide Ruler") : QStringLiteral("Show Ruler");
        }
        // Several items can share this command. Each is told apart by its tag, and only the one
        // whose tag equals the current split is checked: with 2003, the item tagged 2003 is on and
        // the one tagged 2004 is off.
        if (action == "changeSplit")
            item.state = item.tag == currentSplit ? ControlState::On : ControlState::Off;
        return action != "refused" && !refuseEverything;
    }

    bool rulerShown = true;
    qint64 currentSplit = 2003;
    bool refuseEverything = false;
    QStringList performed;
    QList<qint64> tags;
    QVariantList objects;
};

} // namespace

class MenuTest : public ::testing::Test {
protected:
    // Commands of items without a target of their own reach the delegate through the application,
    // so the tests need no window or focused view.
    void SetUp() override { application.setDelegate(&delegate); }

    platform::Application application;
    MenuDelegate delegate;
};

TEST_F(MenuTest, OpeningAMenuUpdatesThenValidatesItsItems)
{
    Menu menu(QStringLiteral("View"));
    int updates = 0;
    // The hook runs on every opening or update, so it looks for its own tag before adding. It runs
    // before validation, and therefore an item it adds is already enabled and titled when the menu
    // shows.
    menu.setNeedsUpdateHandler([&](Menu& self) {
        ++updates;
        if (!self.itemWithTag(7))
            self.addItem(QStringLiteral("Added on opening"), platform::CommandId {u"toggleRuler"})->setTag(7);
    });
    MenuItem* ruler = menu.addItem(QStringLiteral("Ruler"), platform::CommandId {u"toggleRuler"});
    MenuItem* refused = menu.addItem(QStringLiteral("Refused"), platform::CommandId {u"refused"});
    MenuItem* unknown = menu.addItem(QStringLiteral("Unknown"), platform::CommandId {u"nobodyDoesThis"});
    menu.addSeparatorItem();
    MenuItem* horizontal = menu.addItem(QStringLiteral("Horizontal"), platform::CommandId {u"changeSplit"});
    horizontal->setTag(2003);
    MenuItem* vertical = menu.addItem(QStringLiteral("Vertical"), platform::CommandId {u"changeSplit"});
    vertical->setTag(2004);
    MenuItem* closure = menu.addItem(QStringLiteral("Closure"));
    // Having a handler is enough to enable an item, even one that does nothing. The next item has
    // no command, handler or submenu and ends up disabled.
    closure->setHandler([](MenuItem&) {});
    MenuItem* inert = menu.addItem(QStringLiteral("No command"));
    auto* submenu = new Menu(QStringLiteral("More"));
    MenuItem* more = menu.addSubmenuItem(submenu);

    QStringList tracking;
    platform::ObserverToken begin = platform::observe(
        platform::MenuDidBeginTrackingNotification, &menu, [&](const platform::Notification&) { tracking << "begin"; });
    platform::ObserverToken end = platform::observe(
        platform::MenuDidEndTrackingNotification, &menu, [&](const platform::Notification&) { tracking << "end"; });

    // Unlike exec, popup returns while the menu is still open, so the checks below see the items
    // as they are during display.
    menu.popup(QPoint(10, 10));
    EXPECT_EQ(updates, 1);
    struct Expected {
        MenuItem* item;
        bool enabled;
        bool checked;
        const char* text;
    };
    // This table has to be built after the menu opened, because the item with tag 7 does not exist
    // before. It was created as "Added on opening", and validation has given it the same title as
    // the ruler item.
    const Expected expected[] = {
        {ruler, true, true, "Hide Ruler"},
        {refused, false, false, "Refused"},
        {unknown, false, false, "Unknown"},
        {horizontal, true, true, "Horizontal"},
        {vertical, true, false, "Vertical"},
        {closure, true, false, "Closure"},
        {inert, false, false, "No command"},
        {more, true, false, "More"},
        {menu.itemWithTag(7), true, true, "Hide Ruler"},
    };
    for (const Expected& e : expected) {
        ASSERT_NE(e.item, nullptr);
        EXPECT_EQ(e.item->isEnabled(), e.enabled) << e.text;
        EXPECT_EQ(e.item->isChecked(), e.checked) << e.text;
        EXPECT_EQ(e.item->text(), QString::fromUtf8(e.text));
    }
    // Hiding ends the tracking, so the second notification arrives only now. The items are
    // disabled only while the menu shows.
    menu.hide();
    EXPECT_EQ(tracking, (QStringList {"begin", "end"}));
    // Closed: the items are enabled again so that their shortcuts reach validation.
    EXPECT_TRUE(refused->isEnabled());

    // The next opening sees the new state; the hook runs again but adds nothing twice.
    delegate.rulerShown = false;
    // Moving the current split to 2004 must turn one mark off as well as the other on, because
    // each item is validated by itself.
    delegate.currentSplit = 2004;
    menu.update();
    EXPECT_EQ(updates, 2);
    // Nine entries were added by hand, counting the separator and the submenu, and one by the hook
    // on its first run.
    EXPECT_EQ(menu.numberOfItems(), 10);
    EXPECT_EQ(ruler->title(), QStringLiteral("Show Ruler"));
    EXPECT_FALSE(ruler->isChecked());
    EXPECT_FALSE(horizontal->isChecked());
    EXPECT_TRUE(vertical->isChecked());
}

TEST_F(MenuTest, PendingItemsAreMadeOnceWhenTheMenuOpensOrIsLookedInto)
{
    // The counter is shared by the three menus below, so the expected values are running totals: 1
    // after the first menu, 2 after the second, and still 2 after the third.
    int provided = 0;
    const auto provider = [&provided](Menu& self) {
        ++provided;
        self.addItem(QStringLiteral("First"), platform::CommandId {u"toggleRuler"});
        self.addItem(QStringLiteral("Second"));
    };

    // Opened: Qt sees the items made on opening, before its layout, and they are validated.
    Menu opened(QStringLiteral("Chapter"));
    opened.setItemsProvider(provider);
    EXPECT_TRUE(opened.hasPendingItems());
    // Qt's own list of actions does not call the provider, so it can be used to see that nothing
    // has been made yet.
    EXPECT_TRUE(opened.actions().isEmpty());
    opened.popup(QPoint(10, 10));
    EXPECT_EQ(provided, 1);
    EXPECT_FALSE(opened.hasPendingItems());
    ASSERT_EQ(opened.actions().size(), 2);
    EXPECT_TRUE(opened.actions().at(0)->isChecked());
    opened.hide();
    // The provider is used up by the first opening. A later update validates the two items but
    // does not add them a second time.
    opened.update();
    EXPECT_EQ(provided, 1);
    EXPECT_EQ(opened.numberOfItems(), 2);

    // Looked into, or added to, before it opens: the pending items come first.
    Menu added(QStringLiteral("Scenes"));
    added.setItemsProvider(provider);
    added.addItem(QStringLiteral("Third"));
    // Adding an item makes the pending ones first, so the new item lands at index 2 behind the two
    // provided ones instead of at the front.
    EXPECT_EQ(provided, 2);
    ASSERT_EQ(added.numberOfItems(), 3);
    EXPECT_EQ(added.itemAtIndex(2)->title(), QStringLiteral("Third"));

    // Emptied before it ever opened: the items are not made afterwards.
    Menu emptied(QStringLiteral("Gone"));
    emptied.setItemsProvider(provider);
    // Removing everything drops the provider without calling it. Otherwise asking for the number
    // of items would bring the entries back.
    emptied.removeAllItems();
    EXPECT_EQ(emptied.numberOfItems(), 0);
    EXPECT_EQ(provided, 2);
}

TEST_F(MenuTest, ChoosingAnItemSendsItsCommandOnlyWhenItIsStillEnabled)
{
    Menu menu;
    MenuItem* item
        = menu.addItem(QStringLiteral("Split"), platform::CommandId {u"changeSplit"}, QKeySequence("Ctrl+\""));
    item->setTag(2004);
    item->setRepresentedObject(QStringLiteral("payload"));
    // This mark is set only to be overwritten: triggering validates first, and tag 2004 is not the
    // current split 2003, so the item is allowed but turned off.
    item->setState(ControlState::On);
    EXPECT_EQ(item->shortcutContext(), Qt::ApplicationShortcut);

    item->trigger();
    EXPECT_EQ(delegate.performed, QStringList {"changeSplit"});
    EXPECT_EQ(delegate.tags, QList<qint64> {2004});
    EXPECT_EQ(delegate.objects, QVariantList {QStringLiteral("payload")});
    // Triggering does not flip the check mark: the state is the target's.
    EXPECT_FALSE(item->isChecked()); // validation said: not the current split

    // The target no longer allows it: a shortcut that fires anyway does nothing.
    delegate.refuseEverything = true;
    // Enabling by hand puts the item in the state it has while its menu is closed, when its
    // shortcut can fire. The trigger must ask the delegate again and not rely on this flag, so the
    // count stays at 1.
    item->setEnabled(true);
    item->trigger();
    EXPECT_EQ(delegate.performed.size(), 1);

    // Without autoenabling, the item's own enabled state decides.
    menu.setAutoenablesItems(false);
    item->setEnabled(true);
    item->trigger();
    EXPECT_EQ(delegate.performed.size(), 2);

    // An explicit target gets the command even when the chain would not.
    MenuDelegate other;
    MenuItem* targeted = menu.addItem(QStringLiteral("Targeted"), platform::CommandId {u"toggleRuler"});
    targeted->setTarget(&other);
    targeted->trigger();
    EXPECT_EQ(other.performed, QStringList {"toggleRuler"});
}

TEST_F(MenuTest, ItemsCarryTagsIndentationAndStates)
{
    Menu menu;
    for (int i = 0; i < 4; ++i)
        menu.addItem(QStringLiteral("Item %1").arg(i))->setTag(100 + i);
    // Inserting at the front moves the others down by one, so the item tagged 102 goes from index
    // 2 to 3. Lookups that find nothing give a null pointer or -1.
    MenuItem* inserted = menu.insertItem(new MenuItem(QStringLiteral("First")), 0);
    EXPECT_EQ(menu.indexOfItem(inserted), 0);
    EXPECT_EQ(menu.indexOfItemWithTag(102), 3);
    EXPECT_EQ(menu.itemWithTitle(QStringLiteral("Item 3"))->tag(), 103);
    EXPECT_EQ(menu.itemWithTag(999), nullptr);
    EXPECT_EQ(menu.indexOfItemWithTag(999), -1);
    // With the inserted item gone, the index and the number in each title agree again, which the
    // lines below rely on.
    menu.removeItemAtIndex(0);
    EXPECT_EQ(menu.itemAtIndex(0)->tag(), 100);

    MenuItem* indented = menu.itemAtIndex(1);
    // Indentation is put in front of the displayed text as one em space per level. The title stays
    // free of it, so looking an item up by title is not affected.
    indented->setIndentationLevel(2);
    EXPECT_EQ(indented->text(), QString(2, QChar(0x2003)) + QStringLiteral("Item 1"));
    EXPECT_EQ(indented->title(), QStringLiteral("Item 1"));

    MenuItem* mixed = menu.itemAtIndex(2);
    // A QAction has only checked and unchecked, so the mixed state is shown by an icon on an
    // unchecked item. Changing to another state has to take the icon away again.
    mixed->setState(ControlState::Mixed);
    EXPECT_TRUE(mixed->isCheckable());
    EXPECT_FALSE(mixed->isChecked());
    EXPECT_FALSE(mixed->icon().isNull());
    mixed->setState(ControlState::On);
    EXPECT_TRUE(mixed->isChecked());
    EXPECT_TRUE(mixed->icon().isNull());

    menu.removeAllItems();
    EXPECT_EQ(menu.numberOfItems(), 0);
}

// Titles are the system's texts: an "&" shows as itself, never as the mark of a mnemonic.
TEST_F(MenuTest, AmpersandsInTitlesShowAsThemselves)
{
    Menu menu(QStringLiteral("Notes & Comments"));
    EXPECT_EQ(menu.title(), QStringLiteral("Notes & Comments"));
    // Qt reads a single ampersand as the mark of a mnemonic and a doubled one as the character
    // itself. The text handed to Qt is therefore doubled, while the title returns what was set.
    EXPECT_EQ(menu.menuAction()->text(), QStringLiteral("Notes && Comments"));
    auto* submenu = new Menu(QStringLiteral("Cut & Paste"));
    MenuItem* submenuItem = menu.addSubmenuItem(submenu);
    EXPECT_EQ(submenuItem->title(), QStringLiteral("Cut & Paste"));
    EXPECT_EQ(submenuItem->text(), QStringLiteral("Cut && Paste"));
    MenuItem* item = menu.addItem(QStringLiteral("Comments & Footnotes"), platform::CommandId {u"toggleRuler"});
    EXPECT_EQ(item->text(), QStringLiteral("Comments && Footnotes"));
    item->setIndentationLevel(1);
    EXPECT_EQ(item->text(), QString(QChar(0x2003)) + QStringLiteral("Comments && Footnotes"));
    delegate.rulerShown = false;
    // Validation replaces the title but not the indentation, so the displayed text is put together
    // again from both.
    item->validate();
    EXPECT_EQ(item->text(), QString(QChar(0x2003)) + QStringLiteral("Show Ruler"));
    submenu->setTitle(QStringLiteral("A & B"));
    EXPECT_EQ(submenu->title(), QStringLiteral("A & B"));
    EXPECT_EQ(submenu->menuAction()->text(), QStringLiteral("A && B"));
}

class RecentMenuTest : public TemporaryFolderTest { };

TEST_F(RecentMenuTest, TheOpenRecentMenuListsTheFilesThatStillExist)
{
    platform::DocumentController controller;
    // The list of recent files is kept in the temporary folder, so the test neither reads nor
    // changes the user's own.
    platform::UserDefaults defaults(pathFor("defaults.plist"));
    controller.setRecentDocumentsDefaults(&defaults);
    // Choosing a recent file opens it as a document, which needs a type registered for its
    // extension. This is the only type here, which is why the cast to TextDocument further down
    // holds.
    controller.registerDocumentType(
        {QStringLiteral("Text"), {QStringLiteral("txt")}, [] { return std::make_shared<appkittest::TextDocument>(); }});
    const QUrl kept = QUrl::fromLocalFile(writeFile("kept.txt", "K"));
    const QUrl gone = QUrl::fromLocalFile(writeFile("gone.txt", "G"));
    controller.noteNewRecentDocumentURL(kept);
    controller.noteNewRecentDocumentURL(gone);
    // The file is removed after it was noted, so its entry is in the list while nothing is left on
    // disk. Filling the menu has to leave it out.
    QFile::remove(gone.toLocalFile());

    Menu menu;
    // Filling replaces what the menu held: this item must be gone, leaving the kept file, a
    // separator and the clearing command.
    menu.addItem(QStringLiteral("stale"));
    controller.fillOpenRecentMenu(menu);
    ASSERT_EQ(menu.numberOfItems(), 3);
    EXPECT_EQ(menu.itemAtIndex(0)->title(), QStringLiteral("kept.txt"));
    EXPECT_EQ(menu.itemAtIndex(0)->representedObject().toUrl(), kept);
    EXPECT_TRUE(menu.itemAtIndex(1)->isSeparator());
    EXPECT_EQ(menu.itemAtIndex(2)->title(), QStringLiteral("Clear Menu"));

    menu.itemAtIndex(0)->trigger();
    ASSERT_EQ(controller.documents().size(), 1u);
    EXPECT_EQ(static_cast<appkittest::TextDocument&>(*controller.documents().front()).text, QStringLiteral("K"));
    menu.itemAtIndex(2)->trigger();
    EXPECT_TRUE(controller.recentDocumentURLs().isEmpty());
    // With no files to list, the separator is left out too, and the clearing command stands alone
    // and fails validation.
    controller.fillOpenRecentMenu(menu);
    ASSERT_EQ(menu.numberOfItems(), 1);
    EXPECT_FALSE(menu.itemAtIndex(0)->validate()); // nothing to clear
}
