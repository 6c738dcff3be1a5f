// The project document's commands in the main menu of a real project window: show/hide titles and check
// marks that follow the project, corkboard options that follow the editors, and New From Template listing
// the project's templates folder.

#include "WindowTestSupport.h"

#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/shell/PLMMainMenu.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

TEST_F(ProjectWindowTest, TheProjectCommandsOfTheMainMenuFollowTheProjectAndItsEditors)
{
    openWindow();
    PLMMainMenu menu;
    controller->mainDocumentViewController()->makeCurrentViewFirstResponder();
    QApplication::processEvents();

    platform::MenuItem* invisibles = menu.itemWithAction(platform::CommandId {u"toggleShowsInvisibles"});
    ASSERT_NE(invisibles, nullptr);
    EXPECT_TRUE(invisibles->validate());
    EXPECT_EQ(invisibles->title(), QStringLiteral("Show Invisibles"));
    PLMTextDisplayToggles::of(*document).setShowsInvisibles(true);
    invisibles->validate();
    EXPECT_EQ(invisibles->title(), QStringLiteral("Hide Invisibles"));

    platform::MenuItem* bookmarks = menu.itemWithAction(platform::CommandId {u"showProjectBookmarks"});
    ASSERT_NE(bookmarks, nullptr);
    EXPECT_TRUE(bookmarks->validate());
    EXPECT_EQ(bookmarks->title(), QStringLiteral("Show Project Bookmarks"));

    // The corkboard options wait for a corkboard in an editor.
    platform::MenuItem* labels = menu.itemWithAction(platform::CommandId {u"toggleShowLabelsInCorkboards"});
    ASSERT_NE(labels, nullptr);
    binder().setFocus();
    QApplication::processEvents();
    selectInBinder({QStringLiteral("Chapter")});
    PLMDocumentViewController* editor = controller->mainDocumentViewController();
    ASSERT_TRUE(waitUntil([&] { return editor->firstBinderDocument() == item(QStringLiteral("Chapter")); }));
    editor->setEditorViewMode(1);
    EXPECT_FALSE(labels->validate());
    editor->setEditorViewMode(2);
    ASSERT_EQ(editor->editorViewMode(), 2u);
    EXPECT_TRUE(labels->validate());

    // New From Template: the templates folder's items, sent to the window along the responder chain.
    PLMProjectModelsPort::of(*document).projectContents().templateFolderUUID = uuids[QStringLiteral("Part")];
    platform::Menu* templates = menu.menu(QStringLiteral("docTemplatesMenu"));
    ASSERT_NE(templates, nullptr);
    PLMProjectMenusPort::of(*document).fillTemplatesMenu(*templates, nullptr);
    QStringList titles;
    for (platform::MenuItem* entry : templates->items())
        titles.append(entry->title());
    EXPECT_EQ(titles, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(templates->items().first()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+Shift+N")));
}
