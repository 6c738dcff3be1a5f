#include "platform/foundation/UndoManager.h"
#include "platform/foundation/NotificationCenter.h"

#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using platform::UndoManager;

namespace undotest {

// A small undoable model: every change registers its inverse first, as the system's models do, so that
// undoing registers the redo by itself.
struct Model {
    UndoManager& undo;
    QMap<QString, int> values;

    void set(const QString& key, int value)
    {
        const int old = values.value(key);
        undo.registerUndo(this, [this, key, old] { set(key, old); });
        values[key] = value;
    }
};

using Values = QMap<QString, int>;

} // namespace undotest

TEST(UndoManager, NestedGroupsUndoAndRedoRestoreStateAndNames)
{
    UndoManager manager;
    manager.setGroupsByEvent(false);
    undotest::Model model {manager, {}};

    manager.beginUndoGrouping();
    model.set("a", 1);
    model.set("a", 2); // undone last to first, so "a" ends at 0 again
    manager.beginUndoGrouping();
    model.set("b", 2);
    manager.endUndoGrouping();
    model.set("c", 3);
    manager.endUndoGrouping();
    manager.setActionName("Outer");
    manager.beginUndoGrouping();
    model.set("a", 5);
    manager.endUndoGrouping();
    manager.setActionName("Second");

    const undotest::Values afterFirst {{"a", 2}, {"b", 2}, {"c", 3}};
    const undotest::Values initial {{"a", 0}, {"b", 0}, {"c", 0}};
    struct Step {
        const char* label;
        void (UndoManager::*command)();
        undotest::Values values;
        QString undoTitle, redoTitle;
    };
    const Step steps[] = {
        {"undo second", &UndoManager::undo, afterFirst, "Undo Outer", "Redo Second"},
        {"undo outer", &UndoManager::undo, initial, "Undo", "Redo Outer"},
        {"nothing left to undo", &UndoManager::undo, initial, "Undo", "Redo Outer"},
        {"redo outer", &UndoManager::redo, afterFirst, "Undo Outer", "Redo Second"},
        {"redo second", &UndoManager::redo, {{"a", 5}, {"b", 2}, {"c", 3}}, "Undo Second", "Redo"},
        {"undo again", &UndoManager::undo, afterFirst, "Undo Outer", "Redo Second"},
    };
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo Second");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        (manager.*step.command)();
        EXPECT_EQ(model.values, step.values);
        EXPECT_EQ(manager.undoMenuItemTitle(), step.undoTitle);
        EXPECT_EQ(manager.redoMenuItemTitle(), step.redoTitle);
        EXPECT_FALSE(manager.isUndoing());
        EXPECT_FALSE(manager.isRedoing());
        EXPECT_EQ(manager.groupingLevel(), 0);
    }
    EXPECT_EQ(manager.undoCount(), 1);
    EXPECT_EQ(manager.redoCount(), 1);
}

TEST(UndoManager, UndoingRegistersTheRedoAndNewChangesDropIt)
{
    UndoManager manager;
    manager.setGroupsByEvent(false);
    QStringList log;
    bool sawUndoing = false;
    bool sawRedoing = false;
    // A change whose inverse is the same change: each run registers the next one.
    std::function<void(int)> toggle = [&](int depth) {
        sawUndoing |= manager.isUndoing();
        sawRedoing |= manager.isRedoing();
        log << QString::number(depth);
        manager.registerUndo(&log, [&toggle, depth] { toggle(depth + 1); });
        manager.setActionName("Wrong"); // ignored while undoing or redoing
    };
    toggle(0);
    manager.setActionName("Toggle");
    EXPECT_TRUE(manager.canUndo());
    EXPECT_FALSE(manager.canRedo());

    manager.undo();
    EXPECT_TRUE(sawUndoing);
    EXPECT_TRUE(manager.canRedo());
    EXPECT_FALSE(manager.canUndo());
    EXPECT_EQ(manager.redoActionName(), "Toggle");
    manager.redo();
    EXPECT_TRUE(sawRedoing);
    EXPECT_EQ(manager.undoActionName(), "Toggle");
    manager.undo();
    EXPECT_EQ(log, QStringList({"0", "1", "2", "3"}));

    int other = 0;
    manager.registerUndo(&other, [] {});
    EXPECT_FALSE(manager.canRedo());
    EXPECT_EQ(manager.undoActionName(), QString());
}

TEST(UndoManager, RemovingTheActionsOfOneTarget)
{
    UndoManager manager;
    manager.setGroupsByEvent(false);
    undotest::Model a {manager, {}};
    undotest::Model b {manager, {}};
    const auto step = [&](const QString& name, auto&& body) {
        manager.beginUndoGrouping();
        body();
        manager.endUndoGrouping();
        manager.setActionName(name);
    };
    step("A", [&] { a.set("x", 1); });
    step("AB", [&] {
        a.set("x", 2);
        manager.beginUndoGrouping();
        a.set("y", 1); // a nested group left empty by the removal is dropped too
        manager.endUndoGrouping();
        b.set("x", 1);
    });
    step("B", [&] { b.set("x", 2); });
    step("A2", [&] { a.set("x", 3); });
    manager.undo(); // "A2" goes to the redo stack
    ASSERT_EQ(manager.undoCount(), 3);

    manager.removeAllActions(&a);
    EXPECT_EQ(manager.undoCount(), 2);
    EXPECT_EQ(manager.redoCount(), 0);
    EXPECT_EQ(manager.undoActionName(), "B");
    manager.undo();
    manager.undo();
    EXPECT_EQ(b.values.value("x"), 0);
    EXPECT_EQ(a.values, undotest::Values({{"x", 2}, {"y", 1}}));
    EXPECT_FALSE(manager.canUndo());

    // A target that removes itself while its group is undone: its remaining calls are skipped.
    int gone = 0;
    QStringList ran;
    manager.beginUndoGrouping();
    manager.registerUndo(&gone, [&ran] { ran << "gone-first"; });
    manager.registerUndo(&b, [&ran] { ran << "kept"; });
    manager.registerUndo(&gone, [&] {
        ran << "gone-last";
        manager.removeAllActions(&gone);
    });
    manager.endUndoGrouping();
    manager.undo();
    EXPECT_EQ(ran, QStringList({"gone-last", "kept"}));
}

TEST(UndoManager, LevelsDropTheOldestGroups)
{
    UndoManager manager;
    manager.setGroupsByEvent(false);
    manager.setLevelsOfUndo(2);
    undotest::Model model {manager, {}};
    for (int i = 1; i <= 3; ++i)
        model.set("a", i);
    EXPECT_EQ(manager.undoCount(), 2);
    manager.undo();
    manager.undo();
    manager.undo(); // the first change was dropped
    EXPECT_EQ(model.values.value("a"), 1);
    EXPECT_EQ(manager.redoCount(), 2);

    manager.setLevelsOfUndo(1);
    EXPECT_EQ(manager.redoCount(), 1);
    manager.redo();
    EXPECT_EQ(model.values.value("a"), 2);
    manager.setLevelsOfUndo(0);
    for (int i = 0; i < 5; ++i)
        model.set("a", i);
    EXPECT_EQ(manager.undoCount(), 6);
}

TEST(UndoManager, DisablingRegistrationIsCounted)
{
    UndoManager manager;
    manager.setGroupsByEvent(false);
    undotest::Model model {manager, {}};
    manager.enableUndoRegistration(); // unmatched: ignored, the count does not go below zero
    manager.disableUndoRegistration();
    manager.disableUndoRegistration();
    model.set("a", 1);
    manager.enableUndoRegistration();
    EXPECT_FALSE(manager.isUndoRegistrationEnabled());
    model.set("a", 2);
    manager.enableUndoRegistration();
    EXPECT_TRUE(manager.isUndoRegistrationEnabled());
    EXPECT_FALSE(manager.canUndo());
    model.set("a", 3);
    manager.undo();
    EXPECT_EQ(model.values.value("a"), 2);

    // Clearing everything enables registration again and leaves open groups open.
    manager.disableUndoRegistration();
    manager.beginUndoGrouping();
    manager.removeAllActions();
    EXPECT_TRUE(manager.isUndoRegistrationEnabled());
    EXPECT_FALSE(manager.canRedo());
    model.set("a", 4);
    EXPECT_EQ(manager.groupingLevel(), 1);
    manager.endUndoGrouping();
    manager.undo();
    EXPECT_EQ(model.values.value("a"), 2);
}

TEST(UndoManager, GroupingByEventClosesAtTheEndOfTheLoopPass)
{
    UndoManager manager;
    undotest::Model model {manager, {}};
    EXPECT_TRUE(manager.groupsByEvent());

    model.set("a", 1);
    model.set("b", 1);
    manager.beginUndoGrouping(); // explicit groups of the same event nest in its group
    model.set("c", 1);
    manager.endUndoGrouping();
    manager.setActionName("Edit");
    EXPECT_EQ(manager.groupingLevel(), 1);
    EXPECT_TRUE(manager.canUndo());
    EXPECT_EQ(manager.undoActionName(), "Edit");
    EXPECT_EQ(manager.undoCount(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.groupingLevel() == 0; }, 10'000));
    EXPECT_EQ(manager.undoCount(), 1);

    model.set("a", 2); // the next event's change is a step of its own
    EXPECT_EQ(manager.groupingLevel(), 1);
    manager.undo(); // closes the open group first
    EXPECT_EQ(model.values, undotest::Values({{"a", 1}, {"b", 1}, {"c", 1}}));
    manager.undo();
    EXPECT_EQ(model.values, undotest::Values({{"a", 0}, {"b", 0}, {"c", 0}}));
    EXPECT_EQ(manager.redoActionName(), "Edit");

    // Two explicit groups at the start of an event: both inside the event's group, one step.
    for (int i = 0; i < 2; ++i) {
        manager.beginUndoGrouping();
        model.set("c", 2 + i);
        manager.endUndoGrouping();
    }
    EXPECT_EQ(manager.groupingLevel(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.groupingLevel() == 0; }, 10'000));
    manager.undo();
    EXPECT_EQ(model.values.value("c"), 0);

    // The close of a manager that is gone must do nothing.
    auto shortLived = std::make_unique<UndoManager>();
    shortLived->registerUndo(&model, [] {});
    shortLived.reset();
    QTest::qWait(20);
}

TEST(UndoManager, NotificationsInOrder)
{
    UndoManager manager;
    manager.setGroupsByEvent(false);
    QStringList names;
    platform::ObserverToken all = platform::observe(QString(), &manager, [&](const platform::Notification& n) {
        names << n.name.mid(QStringLiteral("NSUndoManager").size()).chopped(QStringLiteral("Notification").size());
    });
    // A checkpoint observer may still record into the group that is closing, as pending typing does.
    bool flushed = false;
    platform::ObserverToken checkpoint = platform::observe(
        platform::UndoManagerWillCloseUndoGroupNotification, &manager, [&](const platform::Notification&) {
            if (!flushed && !manager.isUndoing()) {
                flushed = true;
                manager.registerUndo(&names, [] {});
            }
        });

    manager.beginUndoGrouping();
    EXPECT_EQ(names, QStringList({"Checkpoint", "DidOpenUndoGroup"}));
    names.clear();
    manager.endUndoGrouping();
    EXPECT_EQ(names, QStringList({"Checkpoint", "WillCloseUndoGroup", "DidCloseUndoGroup"}));
    EXPECT_EQ(manager.undoCount(), 1);

    names.clear();
    manager.undo();
    EXPECT_EQ(names,
        QStringList({"Checkpoint", "WillUndoChange", "DidOpenUndoGroup", "WillCloseUndoGroup", "DidCloseUndoGroup",
            "DidUndoChange"}));
    names.clear();
    manager.redo(); // the undone group registered nothing, so there is nothing to redo
    EXPECT_EQ(names, QStringList());
}

TEST(UndoManager, UndoingANestedGroupAndMisuse)
{
    UndoManager manager;
    manager.setGroupsByEvent(false);
    undotest::Model model {manager, {}};

    manager.beginUndoGrouping();
    model.set("a", 1);
    manager.beginUndoGrouping();
    model.set("b", 1);
    manager.endUndoGrouping();
    manager.undoNestedGroup(); // only the inner group
    EXPECT_EQ(model.values, undotest::Values({{"a", 1}, {"b", 0}}));
    EXPECT_EQ(manager.groupingLevel(), 1);
    EXPECT_EQ(manager.redoCount(), 1);

    manager.beginUndoGrouping();
    manager.undo(); // two groups open: refused
    EXPECT_EQ(manager.groupingLevel(), 2);
    manager.endUndoGrouping();
    manager.endUndoGrouping();
    manager.endUndoGrouping(); // unmatched: ignored
    manager.undo();
    EXPECT_EQ(model.values.value("a"), 0);

    // A failing inverse leaves the manager usable.
    manager.registerUndo(&model, [] { throw std::runtime_error("failed"); });
    EXPECT_THROW(manager.undo(), std::runtime_error);
    EXPECT_FALSE(manager.isUndoing());
    EXPECT_EQ(manager.groupingLevel(), 0);
    model.set("a", 7);
    manager.undo();
    EXPECT_EQ(model.values.value("a"), 0);
}

TEST(UndoManager, ClosedGroupsTellWhetherTheyWereRecorded)
{
    UndoManager manager;
    manager.setGroupsByEvent(false);
    QList<bool> recorded;
    platform::ObserverToken token = platform::observe(
        platform::UndoManagerDidCloseUndoGroupNotification, &manager, [&](const platform::Notification& n) {
            recorded << n.userInfo.value(platform::UndoManagerGroupWasRecordedKey).toBool();
        });

    manager.beginUndoGrouping();
    manager.endUndoGrouping(); // empty: discarded
    manager.beginUndoGrouping();
    manager.beginUndoGrouping();
    manager.registerUndo(&manager, [] {});
    manager.endUndoGrouping(); // nested: part of its parent
    manager.endUndoGrouping(); // top level with a call: recorded
    EXPECT_EQ(recorded, (QList<bool> {false, false, true}));

    recorded.clear();
    manager.undo(); // the redo group it makes holds nothing
    EXPECT_EQ(recorded, (QList<bool> {false}));
}
