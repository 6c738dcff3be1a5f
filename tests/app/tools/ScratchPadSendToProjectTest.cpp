/*
 * Runs the scratch pad's commands for sending notes to a project against a real document read from
 * disk. The fixture writes three notes, opens a small project and registers it with the shared
 * document controller, which is where the scratch pad finds open projects. Each command test
 * selects rows, builds the project's binder menu, looks up the item for one binder document and
 * runs the command with that item as sender. Results are read from the document's text storages
 * and binder children, and the undo managers must stay empty.
 */
#include "app/binder/PLMBinderDocument.h"
#include "app/binderview/PLMBinderController.h"
#include "app/commands/PLMScratchPadCommandIds.h"
#include "app/document/DocumentTestSupport.h"
#include "app/document/PLMMainDocument.h"
#include "app/tools/PLMScratchPadController.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QMenu>
#include <functional>

namespace scratchpadsendtest {

// The first menu item, at any depth, whose represented object names the item.
platform::MenuItem* itemFor(const QMenu& menu, const QString& uuid)
{
    // A binder submenu makes its items when first asked through the menu class.
    if (const auto* ownMenu = dynamic_cast<const platform::Menu*>(&menu))
        ownMenu->items();
    // The search is depth first, and an action is tested before its submenu is entered, so a
    // folder's own item is found ahead of what lies below it. Actions of another class are
    // skipped, but their submenus are still searched.
    for (QAction* action : menu.actions()) {
        if (auto* item = qobject_cast<platform::MenuItem*>(action);
            item && PLMProjectMenusPort::binderDocumentUniqueIDForRepresentedObject(item->representedObject()) == uuid)
            return item;
        if (action->menu())
            if (platform::MenuItem* found = itemFor(*action->menu(), uuid))
                return found;
    }
    // Null tells the caller that no item stands for the document; the tests assert on it before
    // using the result.
    return nullptr;
}

// Holds an open, registered project and a notes folder whose three files have known rows.
class ScratchPadSendToProject : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        defaults.setObject(QStringLiteral("PLMScratchPadNotesFolderPath"), pathFor(QStringLiteral("Notes")));
        // With no stored value the default separator applies, which the expected strings below
        // show as a blank line.
        defaults.removeObject(QStringLiteral("PLMScratchPadNotesSeparatorBreaks"));
        // The leading digits fix the order of the list: row 0 is "1 A", row 1 the empty note and
        // row 2 "3 B".
        writeFile(QStringLiteral("Notes/1 A.txt"), "A");
        writeFile(QStringLiteral("Notes/2 Empty.txt"), "");
        writeFile(QStringLiteral("Notes/3 B.txt"), "B");
        project = std::make_unique<documenttest::SmallProject>(pathFor(QStringLiteral("Book.plum")));
        // The maker supplies a plain window controller, so makeWindowControllers builds no project
        // window. It is shared by all projects and therefore cleared again straight after use.
        PLMProjectPort::setWindowControllerMaker(
            [](PLMProjectPort&) { return std::make_shared<platform::WindowController>(); });
        document = std::make_shared<PLMMainDocument>();
        ASSERT_TRUE(document->readFromURL(QUrl::fromLocalFile(project->builder.path), PLMProjectDocumentType, nullptr));
        document->makeWindowControllers();
        PLMProjectPort::setWindowControllerMaker(nullptr);
        // Without this registration openProjects would be empty and there would be no menu to
        // build.
        platform::DocumentController::shared().addDocument(document);
    }
    void TearDown() override
    {
        platform::DocumentController::shared().removeDocument(document.get());
        document->close();
        platform::UserDefaults::standard().removeObject(QStringLiteral("PLMScratchPadNotesFolderPath"));
    }

    std::unique_ptr<documenttest::SmallProject> project;
    // Declared after the project, so it is released first, while the project's builder still
    // exists.
    std::shared_ptr<PLMMainDocument> document;
};

TEST_F(ScratchPadSendToProject, AppendsJoinedNotesAfterTheSeparatorWithAnEmptyUndoHistory)
{
    PLMScratchPadController controller;
    controller.reloadScratchPadFolder();
    controller.selectRows({0, 1, 2});
    ASSERT_EQ(PLMScratchPadController::openProjects().size(), 1);
    EXPECT_EQ(PLMScratchPadController::openProjects().front().name, QStringLiteral("Book"));

    const auto menu = PLMScratchPadController::binderMenuOfProject(
        project->builder.path, platform::CommandId {u"appendTextFromSelection"}, &controller, true);
    ASSERT_TRUE(menu);
    const PLMBinderDocumentPointer scene = document->binderDocumentForUniqueID(project->scene->uniqueID());
    platform::MenuItem* target = itemFor(*menu, scene->uniqueID());
    ASSERT_TRUE(target);
    platform::MenuItemState state;
    // The enabled check and the command identify their target by the same represented object.
    state.representedObject = target->representedObject();
    EXPECT_TRUE(controller.commandEnabled(plmcommand::appendTextFromSelection, state));

    const auto storage = document->mainTextStorageForBinderDocument(scene);
    storage->replaceCharacters(platform::Range(0, storage->length()), QStringLiteral("X"));
    controller.runCommand(plmcommand::appendTextFromSelection, target);
    // The empty note in row 1 adds neither text nor a separator: "A", "" and "B" join to "A",
    // blank line, "B", and one more separator sets that off from the "X" already there.
    EXPECT_EQ(storage->string(), QStringLiteral("X\n\nA\n\nB"));
    // The append must not be left as an undoable step in the item's own history.
    EXPECT_FALSE(document->undoManagerForBinderDocument(scene)->canUndo());

    // An empty item gets no separator in front.
    storage->replaceCharacters(platform::Range(0, storage->length()), QString());
    controller.runCommand(plmcommand::appendTextFromSelection, target);
    EXPECT_EQ(storage->string(), QStringLiteral("A\n\nB"));
}

TEST_F(ScratchPadSendToProject, ImportsReadableNotesAsTitledItemsAtTheEndOfTheFolder)
{
    PLMScratchPadController controller;
    controller.reloadScratchPadFolder();
    controller.selectRows({0, 2});
    const auto menu = PLMScratchPadController::binderMenuOfProject(
        project->builder.path, platform::CommandId {u"createNewBinderDocumentsFromSelection"}, &controller, false);
    ASSERT_TRUE(menu);
    const PLMBinderDocumentPointer chapter = document->binderDocumentForUniqueID(project->chapter->uniqueID());
    platform::MenuItem* target = itemFor(*menu, chapter->uniqueID());
    ASSERT_TRUE(target);
    controller.runCommand(plmcommand::createNewBinderDocumentsFromSelection, target);
    const PLMBinderDocumentList children = chapter->binderChildren();
    // Two children were there before and two notes are imported, so the new items are at 2 and 3,
    // in row order.
    ASSERT_EQ(children.size(), 4);
    // Titles are the file names without their extension.
    EXPECT_EQ(children.at(2)->title(), QStringLiteral("1 A"));
    EXPECT_EQ(children.at(3)->title(), QStringLiteral("3 B"));
    EXPECT_TRUE(children.at(3)->isTextType());
    EXPECT_EQ(document->mainTextStorageForBinderDocument(children.at(3))->string(), QStringLiteral("B"));
    // Creating items is checked on the document's undo manager, unlike appended text, which is
    // checked on the one belonging to the item.
    EXPECT_FALSE(document->undoManager()->canUndo());
}

TEST_F(ScratchPadSendToProject, MenuNamesEachOpenProjectAndTheImportSubmenuForTheSelection)
{
    PLMScratchPadController controller;
    controller.reloadScratchPadFolder();
    struct Case {
        QList<int> rows;
        QString importTitle;
    };
    // One selected row asks for the singular title, two for the plural.
    for (const Case& c : {Case {{0}, QStringLiteral("Import as Subdocument of")},
             Case {{0, 2}, QStringLiteral("Import as Subdocuments of")}}) {
        controller.selectRows(c.rows);
        QMenu menu;
        controller.fillSendToMenu(menu);
        ASSERT_EQ(menu.actions().size(), 1);
        QMenu* projectMenu = menu.actions().front()->menu();
        ASSERT_TRUE(projectMenu);
        EXPECT_EQ(menu.actions().front()->text(), QStringLiteral("Book"));
        // Nothing pops the menu up here, so the signal that precedes opening is sent by hand
        // before the entries are counted.
        Q_EMIT projectMenu->aboutToShow();
        ASSERT_EQ(projectMenu->actions().size(), 2);
        EXPECT_EQ(projectMenu->actions().at(0)->text(), QStringLiteral("Append Text To"));
        EXPECT_EQ(projectMenu->actions().at(1)->text(), c.importTitle);
    }
    platform::DocumentController::shared().removeDocument(document.get());
    QMenu empty;
    controller.fillSendToMenu(empty);
    EXPECT_TRUE(empty.actions().isEmpty());
    // Registered again so that TearDown finds the document where it expects to remove it.
    platform::DocumentController::shared().addDocument(document);
}

} // namespace scratchpadsendtest
