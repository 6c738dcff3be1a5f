/*
 * Runs PLMBinderTree against the fake ports, first as a plain tree and then beside a
 * PLMBinderController. The tests fill a binder with smallProject(), drive it by direct calls or by
 * notifications posted for the fake project, and read the results from the fakes' fields. The
 * tree's maker is shared by the whole program, so the test that changes it has to put it back.
 */
#include "BinderTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderTree.h"
#include "app/binderview/PLMBinderController.h"

#include <gtest/gtest.h>

namespace {

// Draft(a,b,Part(c)), Research, Trash.
PLMBinderDocumentList smallProject()
{
    auto draft = makeItem(QStringLiteral("Draft"), PLMBinderDocument::DraftFolderType);
    auto part = makeItem(QStringLiteral("Part"), PLMBinderDocument::FolderType);
    // "c" lies one level deeper than its neighbours, so the tree has a folder to move into and to
    // hoist that is not empty.
    part->addChild(makeItem(QStringLiteral("c")));
    draft->setBinderChildren({makeItem(QStringLiteral("a")), makeItem(QStringLiteral("b")), part});
    return {draft, makeItem(QStringLiteral("Research"), PLMBinderDocument::ResearchFolderType),
        makeItem(QStringLiteral("Trash"), PLMBinderDocument::TrashFolderType)};
}

void post(const QString& name, const FakeProjectDocument& document, const QVariantMap& userInfo = {})
{
    // The object is the same address the binder gets from its project port, which ties the
    // notification to this project.
    platform::NotificationCenter::defaultCenter().post(name, document.notificationObject(), userInfo);
}

} // namespace

// The engines and tools work on a binder without a view; the program's binder is the controller.
TEST(BinderTree, AProjectsBinderIsTheControllerOnlyOnceTheWindowLayerInstalledItsMaker)
{
    // The test programs install the window's makers at start, as the program does.
    const std::unique_ptr<PLMBinderTree> installed = PLMBinderTree::make();
    EXPECT_NE(PLMBinderController::of(installed.get()), nullptr);

    PLMBinderTree::setMaker(nullptr);
    const std::unique_ptr<PLMBinderTree> alone = PLMBinderTree::make();
    // The maker is restored before the checks below: a failing ASSERT leaves the test at once, and
    // later tests would then get trees without a controller.
    PLMBinderController::installMaker();
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(PLMBinderController::of(alone.get()), nullptr);
    EXPECT_EQ(PLMBinderController::of(nullptr), nullptr);
}

TEST(BinderTree, ATreeWithoutAViewEditsUndoesAndHoistsThroughItsPorts)
{
    FakeProjectDocument document;
    FakeOutlineView outline;
    FakeCollectionsController collections;
    PLMBinderTree tree;
    // Passed twice because the fake serves as both the project port and the metadata port.
    tree.setMainDocument(&document, &document);
    tree.setBinder(&outline);
    tree.setCollectionsController(&collections);
    tree.setContents(smallProject());

    const PLMBinderDocumentPointer a = tree.firstBinderDocumentWithTitle(QStringLiteral("a"));
    const PLMBinderDocumentPointer part = tree.firstBinderDocumentWithTitle(QStringLiteral("Part"));
    ASSERT_TRUE(a && part);
    EXPECT_EQ(tree.binderDocumentForUniqueID(a->uniqueID()), a);

    // Filling the tree may already have caused reloads, so the check compares with this count
    // instead of zero.
    const int reloadsBefore = outline.reloadsPreservingSelection;
    // Index -1 appends: Part holds c, and a lands behind it.
    tree.moveBinderDocuments_toParent_atIndex({a}, part, -1);
    EXPECT_EQ(childTitles(*part), QStringList({"c", "a"}));
    // The tree's own notifications reload the view it has.
    EXPECT_GT(outline.reloadsPreservingSelection, reloadsBefore);
    document.undo.undo();
    // Undo puts a back at its old index 0 in Draft, not at the end.
    EXPECT_EQ(childTitles(*tree.draftFolder()), QStringList({"a", "b", "Part"}));

    tree.setHoistedDocument(part);
    EXPECT_EQ(tree.hoistedDocument(), part);
    EXPECT_EQ(document.uiStates.value(PLMHoistedUUIDStateKey).toString(), part->uniqueID());
    // Deleting the hoisted folder for good ends the hoist.
    post(PLMBinderDocumentWillBeDeletedNotification, document,
        {{PLMBinderDocumentsToBeDeletedKey, QVariant::fromValue(PLMBinderDocumentList {part})}});
    EXPECT_EQ(tree.hoistedDocument(), nullptr);
}

// A conversion redraws the converted rows: the controller's part, which a tree alone leaves out.
TEST(BinderTree, ConvertedItemsReloadTheirRowsOnlyWhereAControllerShowsThem)
{
    FakeProjectDocument document;
    FakeOutlineView outline;
    PLMBinderTree tree;
    tree.setMainDocument(&document, &document);
    tree.setBinder(&outline);
    tree.setContents(smallProject());
    PLMBinderController controller;
    controller.setMainDocument(&document, &document);
    FakeOutlineView controllersOutline;
    controller.setBinder(&controllersOutline);
    // A second call builds separate items, so the two binders share the project but no documents.
    controller.setContents(smallProject());

    const PLMBinderDocumentPointer b = controller.firstBinderDocumentWithTitle(QStringLiteral("b"));
    post(PLMBinderDocumentsWereConvertedNotification, document,
        {{PLMChangedBinderDocumentsKey, QVariant::fromValue(PLMBinderDocumentList {b})}});
    EXPECT_TRUE(outline.reloadedItems.isEmpty());
    EXPECT_EQ(controllersOutline.reloadedItems, PLMBinderDocumentList {b});
}
