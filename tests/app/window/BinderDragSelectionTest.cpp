// A drag that starts on a binder row that is not selected takes that row and leaves the selection, and with
// it the editors and the inspector, as they were: the item can be dropped on what they show (such as the
// inspector's bookmarks of the item in front). A plain click on the row selects it as before.

#include "WindowTestSupport.h"

#include "app/binder/PLMBinderPasteboardItem.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMCorkboardController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/inspector/PLMInspectorViewController.h"
#include "framework/corkboard/JXCorkboardView.h"
#include "platform/appkit/DragOperation.h"

#include <QApplication>

class BinderDragSelectionTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        PLMInspectorViewController::install();
        usesInstalledInspector = true;
    }
    void TearDown() override
    {
        ProjectWindowTest::TearDown();
        setInspectorMaker(nullptr);
    }
    PLMInspectorViewController* inspector() const
    {
        return dynamic_cast<PLMInspectorViewController*>(controller->inspector());
    }
};

TEST_F(BinderDragSelectionTest, ADragFromAnUnselectedRowLeavesTheSelectionTheEditorsAndTheInspectorAlone)
{
    openWindow();
    ASSERT_TRUE(inspector());
    PLMDocumentViewController* mainPane = controller->mainDocumentViewController();
    binder().setFocus();
    selectInBinder({QStringLiteral("s1")});
    ASSERT_TRUE(waitUntil([&] { return titlesOf(mainPane->binderDocuments()) == QStringList {"s1"}; }));
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s1")); }));

    QWidget* viewport = binder().viewport();
    const QPoint start = binder().rectOfRow(row(QStringLiteral("s3"))).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    // The first move makes the view ready to drag, the next one starts the drag; offscreen it ends as soon as
    // it starts, with nothing dropped.
    const QPoint away = start + QPoint(0, QApplication::startDragDistance() * 3);
    QTest::mouseMove(viewport, start + QPoint(0, 1));
    QTest::mouseMove(viewport, away);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, away);
    QTest::qWait(300);
    EXPECT_EQ(selectedInBinder(), QStringList {"s1"});
    EXPECT_EQ(titlesOf(mainPane->binderDocuments()), QStringList {"s1"});
    // The inspector, where the item may be dropped as a bookmark, still shows the item in front.
    ASSERT_TRUE(inspector()->binderDocument());
    EXPECT_EQ(inspector()->binderDocument()->title(), QStringLiteral("s1"));

    // A click without a drag selects the row and loads it, as any click does.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, start);
    EXPECT_EQ(selectedInBinder(), QStringList {"s3"});
    ASSERT_TRUE(waitUntil([&] { return titlesOf(mainPane->binderDocuments()) == QStringList {"s3"}; }));
    // So does a press on it that is held and let go in place.
    const QPoint other = binder().rectOfRow(row(QStringLiteral("s2"))).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, other);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, other, 300);
    EXPECT_EQ(selectedInBinder(), QStringList {"s2"});
    ASSERT_TRUE(waitUntil([&] { return titlesOf(mainPane->binderDocuments()) == QStringList {"s2"}; }));
}

// Cards dropped to reorder a corkboard stay on the board: the board keeps the keyboard and selects the moved
// card, the editor goes on showing the folder's cards and the binder's selection stays on the folder.
TEST_F(BinderDragSelectionTest, ACardDroppedBetweenCardsLeavesTheCorkboardShown)
{
    openWindow();
    PLMDocumentViewController* mainPane = controller->mainDocumentViewController();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        binder().setFocus();
        selectInBinder({QStringLiteral("Chapter")});
        ASSERT_TRUE(waitUntil([&] { return titlesOf(mainPane->binderDocuments()) == QStringList {"Chapter"}; }));
        mainPane->setEditorViewMode(2);
        auto* corkboard = dynamic_cast<PLMCorkboardController*>(mainPane->corkboardController());
        ASSERT_TRUE(corkboard);
        JXCorkboardView& board = corkboard->corkboardView();
        ASSERT_TRUE(waitUntil([&] { return board.isVisible() && board.numberOfCards() == 5; }));
        // The press that starts a drag gives the board the keyboard.
        board.setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(waitUntil([&] { return board.hasFocus(); }));
        const QString moved = corkboard->indexCards().first()->title();

        // The first card dragged into the gap after the third.
        std::unique_ptr<PLMBinderPasteboardItem> drag(
            PLMBinderController::of(document->binderController())
                ->pasteboardItemForDraggedBinderItems_source_freeformInfo({corkboard->indexCards().first()}, &board));
        ASSERT_TRUE(drag);
        const QRectF third = board.cardRects().array[2];
        const QRectF fourth = board.cardRects().array[3];
        platform::DraggingInfo info;
        info.data = drag.get();
        info.source = &board;
        info.sourceOperationMask = platform::DragOperation::Generic | platform::DragOperation::Copy;
        info.location = fourth.top() > third.bottom()
            ? QPointF(third.right() + 2, third.center().y())
            : QPointF((third.right() + fourth.left()) / 2, third.center().y());
        board.draggingEntered(info);
        board.draggingUpdated(info);
        ASSERT_TRUE(board.performDragOperation(info));
        board.draggingEnded(Qt::MoveAction);
        QTest::qWait(400);

        EXPECT_EQ(titlesOf(mainPane->binderDocuments()), QStringList {"Chapter"});
        EXPECT_EQ(mainPane->editorViewMode(), 2u);
        EXPECT_EQ(selectedInBinder(), QStringList {"Chapter"});
        EXPECT_NE(corkboard->indexCards().first()->title(), moved) << "the card was not moved";
        EXPECT_TRUE(board.hasFocus());
        ASSERT_EQ(corkboard->corkboardSelectedItems().size(), 1);
        EXPECT_EQ(corkboard->corkboardSelectedItems().first()->title(), moved);
    }
}
