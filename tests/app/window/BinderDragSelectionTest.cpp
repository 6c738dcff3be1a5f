// A drag that starts on a binder row that is not selected takes that row and leaves the selection, and with
// it the editors and the inspector, as they were: the item can be dropped on what they show (such as the
// inspector's bookmarks of the item in front). A plain click on the row selects it as before.

#include "InspectorWindowTest.h"

#include "app/binder/PLMBinderPasteboardItem.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMCorkboardController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/inspector/PLMInspectorBookmarksPane.h"
#include "app/inspector/PLMInspectorViewController.h"
#include "app/itemviews/PLMBookmarkRecords.h"
#include "framework/corkboard/JXCorkboardView.h"
#include "framework/tables/JXTableView.h"
#include "platform/appkit/DragOperation.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"

#include <QApplication>
#include <QProcess>

class BinderDragSelectionTest : public InspectorWindowTest { };

TEST_F(BinderDragSelectionTest, ADragFromAnUnselectedRowLeavesTheSelectionTheEditorsAndTheInspectorAlone)
{
    openWindow();
    ASSERT_TRUE(inspector());
    PLMDocumentViewController* mainPane = controller->mainDocumentViewController();
    QWidget* viewport = binder().viewport();
    const QPoint start = binder().rectOfRow(row(QStringLiteral("s3"))).center();
    // The binder has the keyboard, or the press gives it (as after a click on the inspector's bookmarks tab).
    for (const bool binderFocused : {true, false}) {
        SCOPED_TRACE(binderFocused ? "binder focused" : "focus given by the press");
        binder().setFocus();
        selectInBinder({QStringLiteral("s1")});
        ASSERT_TRUE(waitUntil([&] { return titlesOf(mainPane->binderDocuments()) == QStringList {"s1"}; }));
        ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s1")); }));
        if (!binderFocused) {
            QWidget* elsewhere = mainPane->firstTextView();
            ASSERT_TRUE(elsewhere);
            elsewhere->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(waitUntil([&] { return !binder().hasFocus(); }));
        }

        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        // The writer holds the press a moment before moving, longer than the binder's selection takes to load.
        QTest::qWait(400);
        EXPECT_EQ(inspector()->binderDocument(), item(QStringLiteral("s1")));
        // The first move makes the view ready to drag, the next one starts the drag; offscreen it ends as soon
        // as it starts, with nothing dropped.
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
    }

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

// With real input on a display: Storm (s1) is in front and the inspector shows its bookmarks, which have the
// keyboard; Arrival (s3) dragged from the binder onto them becomes a bookmark of s1, and the inspector never
// switches to s3 on the way. Offscreen, this executable's DisplayRun test runs it on a display of its own.
TEST_F(BinderDragSelectionTest, ARowDraggedOntoTheInspectorsBookmarksOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    REQUIRE_TOOL("xdotool");
    openWindow();
    ASSERT_TRUE(inspector());
    const auto runXdotool = [](const QStringList& steps) {
        QProcess xdotool;
        xdotool.start(testtools::findTool(QStringLiteral("xdotool")), steps);
        return xdotool.waitForStarted() && waitUntil([&] { return xdotool.state() == QProcess::NotRunning; });
    };
    const auto at = [](const QPoint& point) {
        return QStringList {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())};
    };
    // Clicks on s1 in the binder and on the inspector's Bookmarks button, as the writer makes them.
    const QPoint s1 = binder().viewport()->mapToGlobal(binder().rectOfRow(row(QStringLiteral("s1"))).center());
    ASSERT_TRUE(runXdotool(at(s1) + QStringList {"sleep", "0.2", "click", "1", "sleep", "0.6"}));
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s1")); }));
    auto* bookmarksButton = inspector()->view()->findChild<QWidget*>(QStringLiteral("bookmarksTabButton"));
    ASSERT_TRUE(bookmarksButton && waitUntil([&] { return bookmarksButton->isVisible(); }));
    const QPoint button = bookmarksButton->mapToGlobal(bookmarksButton->rect().center());
    ASSERT_TRUE(runXdotool(at(button) + QStringList {"sleep", "0.2", "click", "1", "sleep", "0.6"}));
    PLMInspectorBookmarksPane* bookmarks = inspector()->bookmarksPane();
    ASSERT_TRUE(bookmarks);
    JXTableView* list = bookmarks->bookmarksTableView();
    ASSERT_TRUE(list && waitUntil([&] { return list->isVisible(); }));
    QTest::qWait(300);
    bool inspectorLeft = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch,
        [&] { inspectorLeft = inspectorLeft || inspector()->binderDocument() != item(QStringLiteral("s1")); });
    watch.start(20);

    const QPoint start = binder().viewport()->mapToGlobal(binder().rectOfRow(row(QStringLiteral("s3"))).center());
    const QPoint end = list->viewport()->mapToGlobal(list->viewport()->rect().center());
    // Real input through the XTest extension: a press held a moment, as a writer's is, then a slow drag.
    QStringList steps {QStringLiteral("mousemove"), QString::number(start.x()), QString::number(start.y()),
        QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mousedown"), QStringLiteral("1"),
        QStringLiteral("sleep"), QStringLiteral("0.5")};
    for (int step = 1; step <= 10; ++step) {
        const QPoint at = start + (end - start) * step / 10;
        steps << QStringLiteral("mousemove") << QString::number(at.x() + step % 2) << QString::number(at.y())
              << QStringLiteral("sleep") << QStringLiteral("0.1");
    }
    steps << QStringLiteral("sleep") << QStringLiteral("0.4") << QStringLiteral("mouseup") << QStringLiteral("1");
    EXPECT_TRUE(runXdotool(steps));
    const auto bookmarked = [&](const QString& name) {
        QStringList targets;
        for (const QVariant& entry : item(name)->bookmarks())
            targets << PLMBookmarkRecords::documentUUID(entry.toMap());
        return targets;
    };
    EXPECT_TRUE(waitUntil([&] { return !bookmarked(QStringLiteral("s1")).isEmpty(); }));
    EXPECT_EQ(bookmarked(QStringLiteral("s1")), QStringList {uuids.value(QStringLiteral("s3"))});
    EXPECT_TRUE(bookmarked(QStringLiteral("s3")).isEmpty());
    EXPECT_FALSE(inspectorLeft) << "the inspector showed the dragged item before the drop";
    EXPECT_EQ(inspector()->binderDocument(), item(QStringLiteral("s1")));
    EXPECT_EQ(selectedInBinder(), QStringList {"s1"});
}
