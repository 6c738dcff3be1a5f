/*
 * Drives the main editor pane of a project window through renames, delete commands and refused
 * commands, then checks the pane, the binder items and the Trash. Each test opens the window
 * first, because pane() dereferences the controller's main pane. It then puts items in the pane,
 * picks a view mode and rows where needed, and calls the pane directly or through runCommand. The
 * outcome is read back by item titles, so the tests depend on the names the project fixture gives
 * its items.
 */
#include "WindowTestSupport.h"

#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/commands/PLMItemViewerCommandIds.h"
#include "app/controls/PLMHeaderView.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/window/PLMCollectionsController.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/UndoManager.h"
#include "support/BeepCounter.h"

using testtools::BeepCounter;

class PaneItemCommandsTest : public ProjectWindowTest {
protected:
    PLMDocumentViewController& pane() const { return *controller->mainDocumentViewController(); }
};

TEST_F(PaneItemCommandsTest, RenamingInTheHeaderRenamesTheItemOrTheCollectionItStandsFor)
{
    openWindow();
    PLMCollectionsController* collections = controller->collectionsController();
    ASSERT_TRUE(collections);
    collections->addBinderDocumentsToNewArbitraryCollection_revealNewCollection({item(QStringLiteral("s1"))}, false);
    const auto collection = collections->collections().last();
    // The pane cannot show a collection itself, only an item that represents it. Renaming that
    // item has to reach the collection, while s1, which the collection merely holds, keeps its own
    // title.
    const PLMBinderDocumentPointer proxy
        = collections->binderDocumentRepresentationForCollectionWithIdentifier_isMainEditor(
            collection->uniqueIdentifier(), true);
    ASSERT_TRUE(proxy);
    pane().setBinderDocuments({proxy});
    pane().renameCurrentBinderDocumentWithTitle(QStringLiteral("Favourites"));
    EXPECT_EQ(collection->title(), QStringLiteral("Favourites"));
    EXPECT_EQ(pane().headerView()->stringValue(), QStringLiteral("Favourites"));
    EXPECT_EQ(item(QStringLiteral("s1"))->title(), QStringLiteral("s1"));

    // An item: renamed with undo; an empty title shows the placeholder, for display only.
    const PLMBinderDocumentPointer s2 = item(QStringLiteral("s2"));
    pane().setBinderDocuments({s2});
    pane().renameCurrentBinderDocumentWithTitle(QStringLiteral("Arrival"));
    EXPECT_EQ(s2->title(), QStringLiteral("Arrival"));
    EXPECT_FALSE(pane().headerView()->stringValueIsForDisplayOnly());
    // Each rename is its own undo step.
    QCoreApplication::processEvents();
    // A null QString clears the title. The header then shows the item's display title, flagged as
    // display only so the placeholder can be told from a real title.
    pane().renameCurrentBinderDocumentWithTitle(QString());
    EXPECT_TRUE(s2->title().isEmpty());
    EXPECT_FALSE(pane().headerView()->stringValue().isEmpty());
    EXPECT_EQ(pane().headerView()->stringValue(), s2->displayTitleForMainDocument(document.get()));
    EXPECT_TRUE(pane().headerView()->stringValueIsForDisplayOnly());
    document->undoManager()->undo();
    // One undo gives "Arrival" back. Had the two renames merged into one step, the title would be
    // "s2" again.
    EXPECT_EQ(s2->title(), QStringLiteral("Arrival"));
}

TEST_F(PaneItemCommandsTest, TrashingFromThePaneDropsTheItemsItShowsSideBySideOnly)
{
    openWindow();
    PLMBinderDocumentList scenes;
    for (int i = 1; i <= 5; ++i)
        scenes << item(QStringLiteral("s%1").arg(i));
    pane().setBinderDocuments(scenes);
    pane().setEditorViewMode(2);
    PLMGroupViewController* corkboard = pane().corkboardController();
    ASSERT_EQ(corkboard->numberOfRows(), 5);
    // Rows count from 0, so {1, 3} picks s2 and s4 out of s1 to s5.
    corkboard->selectRows({1, 3});
    pane().runCommand(platform::CommandId {u"deleteSelectedItems"}, nullptr);
    EXPECT_EQ(titlesOf(pane().binderDocuments()),
        (QStringList {QStringLiteral("s1"), QStringLiteral("s3"), QStringLiteral("s5")}));
    EXPECT_EQ(titlesOf(controller->binderController()->trashFolder()->binderChildren()),
        (QStringList {QStringLiteral("s2"), QStringLiteral("s4")}));

    // A group's own corkboard keeps showing the group.
    pane().setBinderDocuments({item(QStringLiteral("Part"))});
    pane().setEditorViewMode(2);
    // Part holds a and b, so row 0 is a, and only b is left in the group afterwards.
    corkboard->selectRows({0});
    pane().runCommand(platform::CommandId {u"deleteSelectedItems"}, nullptr);
    EXPECT_EQ(titlesOf(pane().binderDocuments()), QStringList {QStringLiteral("Part")});
    EXPECT_EQ(titlesOf(item(QStringLiteral("Part"))->binderChildren()), QStringList {QStringLiteral("b")});
}

TEST_F(PaneItemCommandsTest, RefusedPaneCommandsBeepAndChangeNothing)
{
    openWindow();
    std::vector<QUrl> opened;
    // Records each URL instead of launching anything, so a Quick Look that was wrongly let through
    // would show up in the list.
    platform::Workspace::setURLOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    pane().setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane().setEditorViewMode(2);
    // Row 0 is s1, the item that must still exist after the refused delete.
    pane().corkboardController()->selectRows({0});
    BeepCounter beeps;
    // Deleting for good outside the Trash, Quick Look of a text, revealing in an editor that is not split.
    for (const platform::CommandId& action : {platform::command::deleteSelection, plmcommand::openInQuickLook,
             platform::CommandId {u"revealInOtherEditor"}, platform::CommandId {u"reloadFile"}})
        pane().runCommand(action, nullptr);
    // The opener holds a reference to the local vector, so it is removed before the test returns.
    platform::Workspace::setURLOpener(nullptr);
    EXPECT_EQ(beeps.count, 4);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(item(QStringLiteral("s1")));
    EXPECT_EQ(pane().binderDocuments(), PLMBinderDocumentList {item(QStringLiteral("Chapter"))});
}
