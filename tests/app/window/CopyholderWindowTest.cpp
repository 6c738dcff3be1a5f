// A copyholder docked in a project window's editor: the window's title follows the keyboard focus into it,
// and the window keeps room for it beside the editor's content and shares a resize out as between editors.
#include "WindowTestSupport.h"

#include "app/editor/PLMCopyholderDock.h"
#include "app/itemviews/PLMCopyholderViewController.h"

TEST_F(ProjectWindowTest, CopyholderFocusNamesItsItemAndTheWindowMakesRoomForIt)
{
    openWindow();
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    pane->setBinderDocuments({item(QStringLiteral("s1"))});
    ASSERT_EQ(pane->currentBinderDocument(), item(QStringLiteral("s1")));
    const int alone = controller->window()->minimumWidth();
    pane->openDockedQuickReferenceBinderDocument(item(QStringLiteral("s2")));
    PLMCopyholderDock* dock = pane->copyholderDock();
    ASSERT_TRUE(dock);
    ASSERT_TRUE(dock->usesSideBySideSplit());
    // Room for two side-by-side panes, as with side-by-side editors.
    EXPECT_EQ(controller->window()->minimumWidth(), alone + 316);

    // A wider window widens the copyholder's second pane; the first keeps its extent.
    QTest::qWait(20);
    platform::SplitView* split = dock->splitView();
    const int firstExtent = split->paneExtent(0);
    const int secondExtent = split->paneExtent(1);
    controller->window()->resize(controller->window()->width() + 120, controller->window()->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return split->paneExtent(1) != secondExtent; }, 2000));
    EXPECT_EQ(split->paneExtent(0), firstExtent);

    QWidget* copyholderText = dock->viewer().firstTextView();
    ASSERT_TRUE(copyholderText);
    copyholderText->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane->dockedQuickRefHasFocus(); }, 2000));
    EXPECT_EQ(controller->window()->windowTitle(), QStringLiteral("Novel - s2[*]"));
    pane->makeCurrentViewFirstResponder();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane->dockedQuickRefHasFocus(); }, 2000));
    EXPECT_EQ(controller->window()->windowTitle(), QStringLiteral("Novel - s1[*]"));

    // Stacked, or gone, it needs no more than the editor alone; the binder's toggling keeps a side-by-side one.
    pane->changeAssistantPosition(1);
    EXPECT_EQ(controller->window()->minimumWidth(), alone);
    pane->changeAssistantPosition(3);
    controller->mainSplitController()->recalculateMinimumWindowSizeForVerticalSplit(false);
    EXPECT_EQ(controller->window()->minimumWidth(), alone + 316);
    pane->closeDockedQuickReferencePane();
    EXPECT_EQ(controller->window()->minimumWidth(), alone);
}
