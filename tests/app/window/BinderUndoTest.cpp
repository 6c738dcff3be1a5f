// Binder actions a writer takes by mistake are one step each on the project's undo manager, reached from
// the Edit menu (and so Ctrl+Z) with the focus in the binder: a rename and a move to the Trash, each undone
// and redone, the saved index showing the undone state; an undone addition leaves no editor on the item.

#include "WindowTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/UndoManager.h"

#include <QApplication>
#include <QFile>

class BinderUndoTest : public ProjectWindowTest {
protected:
    void focusBinder()
    {
        QWidget* window = controller->window();
        EXPECT_TRUE(waitUntil([&] {
            if (window->focusWidget() != &binder())
                binder().setFocus(Qt::OtherFocusReason);
            return window->focusWidget() == &binder();
        }));
    }
    // What the Edit menu's item shows and does, through the responder chain from the focus.
    bool enabled(const platform::CommandId& action)
    {
        platform::MenuItemState item;
        return platform::ResponderChain::validate(action, nullptr, item);
    }
    void send(const platform::CommandId& action)
    {
        ASSERT_TRUE(enabled(action)) << action.name().toStdString();
        ASSERT_TRUE(platform::ResponderChain::sendAction(action));
    }
    QString savedIndex()
    {
        EXPECT_TRUE(document->saveDocument(nullptr));
        QFile index(QDir(packagePath).filePath(QFileInfo(packagePath).completeBaseName() + QStringLiteral(".plumx")));
        EXPECT_TRUE(index.open(QIODevice::ReadOnly));
        return QString::fromUtf8(index.readAll());
    }
};

TEST_F(BinderUndoTest, ARenameAndAMoveToTheTrashUndoAndRedoFromTheEditMenu)
{
    openWindow();
    focusBinder();
    const PLMBinderDocumentPointer scene = item(QStringLiteral("s1"));
    EXPECT_FALSE(enabled(platform::CommandId {u"undo"}));

    document->setTitleOfBinderDocumentWithUniqueID_newTitle(scene->uniqueID(), QStringLiteral("Renamed"));
    send(platform::CommandId {u"undo"});
    EXPECT_EQ(scene->title(), QStringLiteral("s1"));
    EXPECT_TRUE(savedIndex().contains(QStringLiteral("<Title>s1</Title>")));
    send(platform::CommandId {u"redo"});
    EXPECT_EQ(scene->title(), QStringLiteral("Renamed"));

    const PLMBinderDocumentPointer chapter = item(QStringLiteral("Chapter"));
    selectInBinder({QStringLiteral("s2")});
    focusBinder();
    controller->deleteSelectedItems();
    const PLMBinderDocumentPointer moved = item(QStringLiteral("s2"));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->binderParent(), document->binderController()->trashFolder());
    send(platform::CommandId {u"undo"});
    EXPECT_EQ(moved->binderParent(), chapter);
    EXPECT_EQ(chapter->indexOfChild(moved), 1);
    const QString index = savedIndex();
    const qsizetype inTrash = index.indexOf(QStringLiteral("Type=\"TrashFolder\""));
    const qsizetype scene2 = index.indexOf(QStringLiteral("<Title>s2</Title>"));
    EXPECT_TRUE(scene2 >= 0 && (inTrash < 0 || scene2 < inTrash))
        << "the saved index has the scene back in its chapter";
    send(platform::CommandId {u"redo"});
    EXPECT_EQ(moved->binderParent(), document->binderController()->trashFolder());
}

TEST_F(BinderUndoTest, ACardMovedOnTheCorkboardUndoesWithTheFocusOnTheBoard)
{
    openWindow();
    PLMDocumentViewController& pane = *controller->mainDocumentViewController();
    const PLMBinderDocumentPointer chapter = item(QStringLiteral("Chapter"));
    pane.setBinderDocuments({chapter});
    pane.setEditorViewMode(2);
    pane.reloadAndDisplayCorkboard();
    QWidget* board = pane.corkboardController()->view();
    QWidget* window = controller->window();
    ASSERT_TRUE(waitUntil([&] {
        if (!board->hasFocus())
            board->setFocus(Qt::OtherFocusReason);
        return window->focusWidget() == board;
    }));
    const PLMBinderDocumentPointer third = item(QStringLiteral("s3"));
    // What a drop of the third card before the first does.
    document->binderController()->moveBinderDocuments_toParent_atIndex({third}, chapter, 0);
    ASSERT_EQ(chapter->indexOfChild(third), 0);
    send(platform::CommandId {u"undo"});
    EXPECT_EQ(chapter->indexOfChild(third), 2);
    send(platform::CommandId {u"redo"});
    EXPECT_EQ(chapter->indexOfChild(third), 0);
}

// Return adds an item, which the editor loads; Undo takes it away again, and the editor follows the binder's
// selection instead of going on showing the removed item.
TEST_F(BinderUndoTest, AnUndoThatTakesAwayTheEditedItemLeavesNoEditorOnIt)
{
    openWindow();
    setDefault(QStringLiteral("PLMCreateNewItemsOnReturn"), true);
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    focusBinder();
    selectInBinder({QStringLiteral("s2")});
    ASSERT_TRUE(waitUntil([&] { return titlesOf(pane->binderDocuments()) == QStringList {"s2"}; }));
    const PLMBinderDocumentPointer chapter = item(QStringLiteral("Chapter"));
    const PLMBinderDocumentList before = chapter->binderChildren();
    QTest::keyClick(&binder(), Qt::Key_Return);
    ASSERT_EQ(chapter->childCount(), before.size() + 1);
    PLMBinderDocumentPointer added;
    for (const PLMBinderDocumentPointer& child : chapter->binderChildren())
        if (!before.contains(child))
            added = child;
    ASSERT_TRUE(added);
    ASSERT_TRUE(waitUntil([&] { return binder().isEditing(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !binder().isEditing(); }));
    ASSERT_TRUE(waitUntil([&] { return pane->binderDocuments() == PLMBinderDocumentList {added}; }));

    focusBinder();
    send(platform::CommandId {u"undo"});
    ASSERT_EQ(chapter->binderChildren(), before);
    EXPECT_TRUE(waitUntil([&] { return !pane->binderDocuments().contains(added); }));
    EXPECT_NE(pane->currentBinderDocument(), added);
    EXPECT_EQ(titlesOf(pane->binderDocuments()), selectedInBinder());
}
