// The binder's keys: F2 renames the selected row, as Return does with new items on Return off; Return with
// its default makes a new item, never at the top level beside the roots, and one Undo takes that item away.
#include "WindowTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/UndoManager.h"

#include <QApplication>
#include <QLineEdit>

class BinderKeysTest : public ProjectWindowTest {
protected:
    // The window is activated before the binder takes the focus, because a widget in a window that
    // is not active only remembers the request and does not get the keyboard until the window
    // does. A failed ASSERT in here ends this helper alone; the test that called it goes on.
    void focusBinder()
    {
        controller->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(controller->window()));
        binder().setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitUntil([&] { return binder().hasFocus(); }));
    }
    // The tests read the top-level items and the Trash through this controller.
    PLMBinderController& binderItems() const { return *controller->binderController(); }
};

TEST_F(BinderKeysTest, F2StartsTheTitleEditingOfTheSelectedRowWhateverReturnDoes)
{
    openWindow();
    // Both values of the default go through the same steps, so F2 is shown not to depend on it.
    for (const bool newItemsOnReturn : {true, false}) {
        SCOPED_TRACE(newItemsOnReturn ? "Return makes new items" : "Return renames");
        setDefault(QStringLiteral("PLMCreateNewItemsOnReturn"), newItemsOnReturn);
        selectInBinder({QStringLiteral("s2")});
        focusBinder();
        // Counted before the edit, since the Return that ends it is the same key that can make a
        // new item: with the default on, the count would go up by one if that Return reached the
        // binder as well.
        const qsizetype children = item(QStringLiteral("Chapter"))->childCount();
        QTest::keyClick(&binder(), Qt::Key_F2);
        ASSERT_TRUE(waitUntil([&] { return binder().isEditing(); }));
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text(), item(QStringLiteral("s2"))->title());
        // Select all, type and Return: the row is renamed, nothing is added.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        // Each round types a different title. The second starts from "Arrival" as the first left
        // it, so its check cannot pass on the earlier rename.
        QTest::keyClicks(field, newItemsOnReturn ? QStringLiteral("Arrival") : QStringLiteral("Departure"));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return !binder().isEditing(); }));
        EXPECT_EQ(item(QStringLiteral("s2"))->title(),
            newItemsOnReturn ? QStringLiteral("Arrival") : QStringLiteral("Departure"));
        EXPECT_EQ(item(QStringLiteral("Chapter"))->childCount(), children);
        EXPECT_EQ(binderItems().contents().size(), 3);
    }
    // Nothing selected: a beep, no editing.
    int beeps = 0;
    // The handler refers to the local counter, so the one it replaced is kept and put back before
    // the test returns.
    auto previous = platform::setBeepHandler([&] { ++beeps; });
    binder().deselectAll();
    focusBinder();
    QTest::keyClick(&binder(), Qt::Key_F2);
    EXPECT_FALSE(binder().isEditing());
    EXPECT_EQ(beeps, 1);
    platform::setBeepHandler(previous);
}

TEST_F(BinderKeysTest, ReturnMakesAnItemThatOneUndoTakesAwayAndNeverBesideTheRoots)
{
    openWindow();
    // The registered default.
    setDefault(QStringLiteral("PLMCreateNewItemsOnReturn"), true);
    platform::UndoManager& undo = *document->undoManager();
    // The select function sets up the selection, and parent names the folder that the new item
    // must land in.
    struct Case {
        const char* name;
        std::function<void()> select;
        QString parent;
    };
    const Case cases[] = {
        {"after a text, in its folder", [&] { selectInBinder({QStringLiteral("s2")}); }, QStringLiteral("Chapter")},
        {"the Trash alone selected: into the Draft",
            [&] {
                binder().selectRowIndexes(
                    platform::IndexSet {qsizetype(binder().rowForItem(binderItems().trashFolder()))});
            },
            QStringLiteral("Draft")},
        {"nothing selected: into the Draft", [&] { binder().deselectAll(); }, QStringLiteral("Draft")},
    };
    // The cases share one window: the undo at the end of a case gives the next one the tree it
    // started with.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.select();
        focusBinder();
        const PLMBinderDocumentPointer parent = item(c.parent);
        // A copy from before the key press. It serves to pick out the new child below, and to
        // compare the list after the undo.
        const PLMBinderDocumentList before = parent->binderChildren();
        QTest::keyClick(&binder(), Qt::Key_Return);
        ASSERT_EQ(parent->childCount(), before.size() + 1);
        EXPECT_EQ(binderItems().contents().size(), 3);
        PLMBinderDocumentPointer added;
        for (const PLMBinderDocumentPointer& child : parent->binderChildren()) {
            // The new child is the one that was not there before, so its place among the siblings
            // does not matter.
            if (!before.contains(child))
                added = child;
        }
        ASSERT_TRUE(added);
        // The title is being edited; leaving it and choosing Undo once takes the item away.
        ASSERT_TRUE(waitUntil([&] { return binder().isEditing(); }));
        // Escape goes to the widget with the focus, the title's field, and not to the binder.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return !binder().isEditing(); }));
        ASSERT_TRUE(undo.canUndo());
        focusBinder();
        controller->runCommand(platform::command::undo, nullptr);
        // Comparing the whole list checks the order of the children too. The missing parent then
        // shows that the item itself is detached, not just dropped from the list.
        EXPECT_EQ(parent->binderChildren(), before);
        EXPECT_EQ(added->binderParent(), nullptr);
        EXPECT_EQ(binderItems().contents().size(), 3);
    }
}
