// The inspector in its project window: following the focused editor, editing the notes of the item it shows,
// and jumping to the followed editor's item when unlocked.
#include "WindowTestSupport.h"
#include "app/inspector/PLMInspectorViewController.h"
#include "framework/notes/JXTextCommentsView.h"
#include "framework/text/JXTextStorage.h"

#include <QComboBox>
#include <QToolButton>

class InspectorInWindowTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        PLMInspectorViewController::install();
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
    PLMDocumentViewController* mainPane() const { return controller->mainDocumentViewController(); }
    PLMDocumentViewController* supportingPane() const { return controller->supportingDocumentViewController(); }
};

TEST_F(InspectorInWindowTest, FollowsTheEditorAndEditsTheItemsNotes)
{
    openWindow();
    ASSERT_TRUE(inspector());
    EXPECT_EQ(controller->inspectorView(), inspector()->view());
    EXPECT_LE(inspector()->view()->minimumSizeHint().width(), 240);

    mainPane()->setBinderDocuments({item(QStringLiteral("s2"))});
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s2")); }));
    EXPECT_EQ(inspector()->paneTitle(), QStringLiteral("s2"));
    EXPECT_EQ(inspector()->inspectableContentType(), PLMInspectorViewController::ItemInspected);

    platform::TextView* notes = inspector()->notesTextView();
    notes->setSelectedRange(platform::Range(0, 0));
    notes->insertText(QStringLiteral("Bring the map."));
    EXPECT_EQ(document->notesTextStorageForBinderDocument(item(QStringLiteral("s2")))->string(),
        QStringLiteral("Bring the map."));
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_TRUE(inspector()->tabButton(0)->showsContentIndicator());
    // A picture of the window to look at, when asked for.
    if (const QString folder = qEnvironmentVariable("PLM_SCREENSHOT_DIR"); !folder.isEmpty())
        EXPECT_TRUE(controller->window()->grab().save(folder + QStringLiteral("/inspector-notes.png")));

    // The general metadata goes through the project, with undo.
    QComboBox* labels = inspector()->labelPopup();
    ASSERT_GT(labels->count(), 1);
    const int last = labels->count() - 1;
    inspector()->changeLabel(last);
    EXPECT_EQ(item(QStringLiteral("s2"))->label(), labels->itemData(last).toLongLong());
    inspector()->toggleIncludeInCompile(false);
    EXPECT_FALSE(item(QStringLiteral("s2"))->includeInExport());

    // The comments pane lists the comments of the editor's text; one added from it lands in that text.
    platform::TextView* text = mainPane()->inspectedTextView();
    ASSERT_TRUE(text);
    EXPECT_EQ(inspector()->commentsView()->textView(), text);
    inspector()->changeTab(4);
    text->setSelectedRange(platform::Range(0, 5));
    inspector()->updateCommentButtons();
    auto* add = inspector()->view()->findChild<QToolButton*>(QStringLiteral("addCommentButton"));
    ASSERT_TRUE(add);
    ASSERT_TRUE(add->isEnabled());
    add->click();
    EXPECT_EQ(inspector()->commentsView()->numberOfComments(), 1);
    EXPECT_TRUE(document->binderDocumentHasComments(item(QStringLiteral("s2"))));
    EXPECT_TRUE(inspector()->tabButton(4)->showsContentIndicator());

    // The draft root shows the project-bookmarks layout.
    mainPane()->setBinderDocuments({item(QStringLiteral("Draft"))});
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("Draft")); }));
    EXPECT_TRUE(inspector()->isShowingRootBinderDocumentType());
    EXPECT_EQ(inspector()->inspectorViewMode(), 1);
}

TEST_F(InspectorInWindowTest, UnlockingFollowsTheEditorThatBecameCurrent)
{
    openWindow();
    ASSERT_TRUE(inspector());
    controller->setDocumentSplitType(1);
    mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
    mainPane()->makeCurrentViewFirstResponder();
    ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s1")); }));
    inspector()->setLocked(true);
    EXPECT_EQ(controller->lockedInspectorDocumentViewController(), mainPane());

    supportingPane()->setBinderDocuments({item(QStringLiteral("s4"))});
    supportingPane()->makeCurrentViewFirstResponder();
    ASSERT_TRUE(waitUntil([&] { return controller->currentEditor() == supportingPane(); }));
    QTest::qWait(20);
    EXPECT_EQ(inspector()->binderDocument(), item(QStringLiteral("s1")));

    inspector()->toggleLocked();
    EXPECT_FALSE(controller->isInspectorLocked());
    EXPECT_EQ(inspector()->binderDocument(), item(QStringLiteral("s4")));
}
