// Toolbars: items from the delegate, the configuration kept in the user defaults, validation by the
// delegate or the responder chain; segmented controls and their tracking modes.

#include "platform/appkit/Toolbar.h"
#include "platform/appkit/SegmentedControl.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QMainWindow>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// The same string names the toolbar and keys its saved configuration in the user defaults, so the
// read-back and the clean-up both use it.
const QString ToolbarName = QStringLiteral("TestToolbarIdentifier");

// Makes an item for each identifier that starts with "Item" and notes the request in made, so a
// test can tell the delegate's items from the toolbar's own spaces and separators.
class RecordingDelegate : public platform::ToolbarDelegate {
public:
    // A view with a parent is deleted by that parent, so only a parentless one is deleted here. If
    // the view is already gone, the QPointer reads null and nothing happens.
    ~RecordingDelegate() override
    {
        if (keptView && !keptView->parent())
            delete keptView.data();
    }
    std::unique_ptr<platform::ToolbarItem> toolbar_itemForItemIdentifier_willBeInsertedIntoToolbar(
        platform::Toolbar&, const QString& identifier, bool flag) override
    {
        if (!identifier.startsWith(QLatin1String("Item")))
            return nullptr;
        // The suffix records the flag: "ItemA" asked for with true is noted as "ItemA+", with
        // false as "ItemA-".
        made << identifier + (flag ? QStringLiteral("+") : QStringLiteral("-"));
        auto item = std::make_unique<platform::ToolbarItem>(identifier);
        item->setLabel(identifier);
        // CommandTarget answers "handled" and refuses "nobody", so ItemC alone can be enabled
        // through a receiver.
        item->setAction(
            identifier == QLatin1String("ItemC") ? platform::CommandId {u"handled"} : platform::CommandId {u"nobody"});
        // Each ItemK gets the same widget, marked as its owner's, so removing the item must leave
        // the widget alive for the next one.
        if (identifier == QLatin1String("ItemK")) {
            item->setView(keptView);
            item->setViewKeptByOwner(true);
        }
        return item;
    }
    QStringList toolbarAllowedItemIdentifiers(platform::Toolbar&) override
    {
        return {QStringLiteral("ItemA"), QStringLiteral("ItemB"), QStringLiteral("ItemC"), QStringLiteral("ItemK")};
    }
    QStringList toolbarDefaultItemIdentifiers(platform::Toolbar&) override
    {
        return {QStringLiteral("ItemA"), platform::ToolbarFlexibleSpaceItemIdentifier, QStringLiteral("ItemB")};
    }
    // An engaged result settles the item's state. An empty one gives no opinion and leaves the
    // decision to whoever receives the item's action.
    std::optional<bool> validateToolbarItem(platform::ToolbarItem& item) override
    {
        if (item.itemIdentifier() == QLatin1String("ItemA"))
            return itemAEnabled;
        return std::nullopt;
    }
    QStringList made;
    bool itemAEnabled = false;
    // A QPointer turns null when the widget is deleted elsewhere, which both the destructor and
    // the test of kept views rely on.
    QPointer<QWidget> keptView = new QWidget();
};

// Handles the command "handled" for the toolbar's validation.
class CommandTarget : public platform::Responder {
public:
    bool handlesAction(const QString& action) const override { return action == QLatin1String("handled"); }
};

class ToolbarTest : public ::testing::Test {
protected:
    // Without this, a configuration saved by one test would replace the default items in the next
    // toolbar of the same name.
    void TearDown() override { platform::UserDefaults::standard().removeObject(ToolbarName); }
};

} // namespace

// Two toolbars of one name live one after the other. The first is changed and destroyed with its
// scope, and the second must then show what the first saved.
TEST_F(ToolbarTest, StartsWithTheDefaultsAndKeepsTheUsersConfiguration)
{
    RecordingDelegate delegate;
    QStringList added;
    QStringList removed;
    // Observing starts before the toolbar is installed, because installing it adds the default
    // items that are counted below.
    const platform::ObserverToken willAdd = platform::observe(
        platform::ToolbarWillAddItemNotification, nullptr, [&added](const platform::Notification& note) {
            added << note.userInfo.value(platform::ToolbarItemKey).value<platform::ToolbarItem*>()->itemIdentifier();
        });
    const platform::ObserverToken didRemove = platform::observe(
        platform::ToolbarDidRemoveItemNotification, nullptr, [&removed](const platform::Notification& note) {
            removed << note.userInfo.value(platform::ToolbarItemKey).value<platform::ToolbarItem*>()->itemIdentifier();
        });
    {
        QMainWindow window;
        platform::Toolbar toolbar(ToolbarName);
        toolbar.setDelegate(&delegate);
        toolbar.setAutosavesConfiguration(true);
        toolbar.installInWindow(&window);
        EXPECT_EQ(toolbar.itemIdentifiers(),
            (QStringList {
                QStringLiteral("ItemA"), platform::ToolbarFlexibleSpaceItemIdentifier, QStringLiteral("ItemB")}));
        // Three items were added but the delegate made two: the flexible space does not come from
        // it.
        EXPECT_EQ(delegate.made, (QStringList {QStringLiteral("ItemA+"), QStringLiteral("ItemB+")}));
        EXPECT_EQ(added.size(), 3);
        ASSERT_TRUE(toolbar.bar());
        EXPECT_EQ(toolbar.bar()->actions().size(), 3);

        // Unknown identifiers make nothing; the rest go where they are put, and the order is saved.
        toolbar.insertItemWithItemIdentifier_atIndex(QStringLiteral("Unknown"), 0);
        // From A, space, B: ItemC at 1 gives A, C, space, B; the separator's index 99 is past the
        // end, so it is appended; removing index 2 takes out the space. Index 17 does not exist
        // and changes nothing, which leaves A, C, B, separator.
        toolbar.insertItemWithItemIdentifier_atIndex(QStringLiteral("ItemC"), 1);
        toolbar.insertItemWithItemIdentifier_atIndex(platform::ToolbarSeparatorItemIdentifier, 99);
        toolbar.removeItemAtIndex(2);
        toolbar.removeItemAtIndex(17);
        const QStringList configured {QStringLiteral("ItemA"), QStringLiteral("ItemC"), QStringLiteral("ItemB"),
            platform::ToolbarSeparatorItemIdentifier};
        EXPECT_EQ(toolbar.itemIdentifiers(), configured);
        EXPECT_EQ(removed, QStringList {platform::ToolbarFlexibleSpaceItemIdentifier});
        EXPECT_EQ(toolbar.bar()->actions().size(), 4);
        // Read while the toolbar is still alive: the saved list follows each change and does not
        // wait for the toolbar to be destroyed.
        EXPECT_EQ(platform::UserDefaults::standard()
                      .dictionaryForKey(ToolbarName)
                      .value(platform::ToolbarItemIdentifiersKey)
                      .toStringList(),
            configured);
        // Visibility is part of the saved configuration too; the second toolbar has to come back
        // hidden.
        toolbar.setVisible(false);
    }
    // A toolbar of that identifier comes back as the user left it.
    delegate.made.clear();
    QMainWindow window;
    platform::Toolbar toolbar(ToolbarName);
    toolbar.setDelegate(&delegate);
    toolbar.setAutosavesConfiguration(true);
    toolbar.installInWindow(&window);
    EXPECT_EQ(toolbar.itemIdentifiers(),
        (QStringList {QStringLiteral("ItemA"), QStringLiteral("ItemC"), QStringLiteral("ItemB"),
            platform::ToolbarSeparatorItemIdentifier}));
    EXPECT_FALSE(toolbar.isVisible());
    EXPECT_TRUE(toolbar.bar()->isHidden());
}

TEST_F(ToolbarTest, ValidatesByTheDelegateElseByTheActionsReceiverAndKeepsOwnedViews)
{
    RecordingDelegate delegate;
    CommandTarget target;
    QMainWindow window;
    platform::Toolbar toolbar(ToolbarName);
    toolbar.setDelegate(&delegate);
    toolbar.installInWindow(&window);
    // The defaults fill indexes 0 to 2 (ItemA, flexible space, ItemB), so ItemC lands at the end,
    // at 3.
    toolbar.insertItemWithItemIdentifier_atIndex(QStringLiteral("ItemC"), 3);
    toolbar.items().at(3)->setTarget(&target);
    toolbar.validateVisibleItems();
    // The delegate answers false for ItemA, and the item passes that on to its view. It has no
    // opinion on ItemB, whose command finds no receiver, nor on ItemC, whose target accepts
    // "handled".
    EXPECT_FALSE(toolbar.items().at(0)->isEnabled());
    EXPECT_FALSE(toolbar.items().at(0)->view()->isEnabled());
    EXPECT_FALSE(toolbar.items().at(2)->isEnabled());
    EXPECT_TRUE(toolbar.items().at(3)->isEnabled());
    delegate.itemAEnabled = true;
    toolbar.validateVisibleItems();
    EXPECT_TRUE(toolbar.items().at(0)->isEnabled());

    // A view its owner keeps survives its item and can be placed again; the others go with their items.
    toolbar.insertItemWithItemIdentifier_atIndex(QStringLiteral("ItemK"), 0);
    // ItemK at the front has pushed ItemA to index 1, so this is ItemA's view, which belongs to
    // its item.
    QPointer<QWidget> ownedView = toolbar.items().at(1)->view();
    ASSERT_TRUE(ownedView);
    // The first removal takes ItemK, and ItemA moves up to 0 for the second. No events run before
    // the checks, so ItemA's view must be deleted within the call.
    toolbar.removeItemAtIndex(0);
    toolbar.removeItemAtIndex(0);
    EXPECT_TRUE(delegate.keptView);
    EXPECT_FALSE(ownedView);
    toolbar.insertItemWithItemIdentifier_atIndex(QStringLiteral("ItemK"), 0);
    EXPECT_EQ(toolbar.items().at(0)->view(), delegate.keptView.data());
}

TEST(SegmentedControl, TrackingModesDecideWhatAClickLeavesOn)
{
    platform::SegmentedControl control;
    control.setSegmentCount(3);
    int sent = 0;
    class Counter : public platform::Responder {
    public:
        explicit Counter(int& count)
            : m_count(count)
        {
        }
        bool handlesAction(const QString& action) const override { return action == QLatin1String("clicked"); }
        void performAction(const QString&, QObject*) override { ++m_count; }

    private:
        int& m_count;
    } counter(sent);
    control.setAction(platform::CommandId {u"clicked"});
    control.setTarget(&counter);

    using Tracking = platform::SegmentedControl::TrackingMode;
    control.setTrackingMode(Tracking::SelectOne);
    control.performClickOnSegment(1);
    control.performClickOnSegment(2);
    EXPECT_FALSE(control.isSelectedForSegment(1));
    EXPECT_TRUE(control.isSelectedForSegment(2));
    // A click on the segment already selected leaves it on, and the action is still sent.
    control.performClickOnSegment(2);
    EXPECT_TRUE(control.isSelectedForSegment(2));

    // Changing the mode keeps segment 2 selected; from here each click toggles its own segment and
    // leaves the others alone.
    control.setTrackingMode(Tracking::SelectAny);
    control.performClickOnSegment(0);
    EXPECT_TRUE(control.isSelectedForSegment(0));
    EXPECT_TRUE(control.isSelectedForSegment(2));
    control.performClickOnSegment(0);
    EXPECT_FALSE(control.isSelectedForSegment(0));
    // The selected segment is the one clicked last, even though that click turned it off.
    EXPECT_EQ(control.selectedSegment(), 0);

    control.setTrackingMode(Tracking::Momentary);
    control.performClickOnSegment(1);
    EXPECT_FALSE(control.isSelectedForSegment(1));
    EXPECT_EQ(control.selectedSegment(), 1);
    // One action for each click so far: three in SelectOne, two in SelectAny and one in Momentary.
    EXPECT_EQ(sent, 6);

    // A disabled segment takes no click; unknown segments are ignored.
    control.setEnabled_forSegment(false, 1);
    control.performClickOnSegment(1);
    control.performClickOnSegment(7);
    EXPECT_EQ(sent, 6);
    EXPECT_FALSE(control.isSelectedForSegment(7));
}
