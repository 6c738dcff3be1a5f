/*
 * Checks the binder controller against fakes of the project document, the window, the outline view
 * and the collections, whose plain fields show what a command did. A test usually builds the
 * sample project, runs a command, and compares the tree, written as a string, and the recorded
 * notifications with what it expects. Undo counts, created folders, interface states and reloads
 * kept by the fakes show the side effects. The fixture connects the fakes before a test sets any
 * contents, and many expected counts and indices rest on the exact shape of the sample project.
 */
#include "BinderTestSupport.h"

#include "app/binder/PLMBinderIdentifiers.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"

#include "platform/appkit/Beep.h"

#include <gtest/gtest.h>

namespace {

// "Title(child,child(grandchild))" for a list of items: the whole shape and order at a glance.
QString shape(const PLMBinderDocumentList& items)
{
    QStringList parts;
    for (const auto& item : items) {
        QString part = item->title();
        // An item without children gets no parentheses, so an emptied folder looks like a leaf:
        // once e1 has left, "Chapter 3(e1)" becomes "Chapter 3".
        if (item->childCount() > 0)
            part += u'(' + shape(item->binderChildren()) + u')';
        parts.append(part);
    }
    return parts.join(u',');
}

class BinderControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller.setMainDocument(&document, &document);
        controller.setMainWindowController(&window);
        controller.setBinder(&outline);
        controller.setCollectionsController(&collections);
        // The handler captures this fixture, so the former one has to be back before the fixture
        // is destroyed; otherwise a later beep would call into a dead object.
        previousBeep = platform::setBeepHandler([this] { ++beeps; });
    }
    void TearDown() override { platform::setBeepHandler(previousBeep); }

    // Draft(Chapter 1(c1..c5),Chapter 2(d1,d2),Chapter 3(e1),Chapter 4), Notes, Research, Trash: a top-level
    // folder stands between the Draft and the Research roots.
    void makeProject()
    {
        const auto folder = [](const QString& title, const QStringList& children) {
            auto item = makeItem(title, PLMBinderDocument::FolderType);
            for (const QString& child : children)
                item->addChild(makeItem(child));
            return item;
        };
        auto draft = makeItem(QStringLiteral("Draft"), PLMBinderDocument::DraftFolderType);
        // Gives ContentsFindTheRootsByType something to see removed: 3 goes in with the Draft and
        // -1 must come out.
        draft->setLabel(3);
        draft->setBinderChildren({folder("Chapter 1", {"c1", "c2", "c3", "c4", "c5"}),
            folder("Chapter 2", {"d1", "d2"}), folder("Chapter 3", {"e1"}), folder("Chapter 4", {})});
        // Tests address these by position: 0 is the Draft, 1 Notes, 2 Research and 3 Trash. With
        // Notes in between, the roots cannot be found by assuming that they are neighbours.
        contents = {draft, folder("Notes", {"n1"}),
            makeItem(QStringLiteral("Research"), PLMBinderDocument::ResearchFolderType),
            makeItem(QStringLiteral("Trash"), PLMBinderDocument::TrashFolderType)};
        controller.setContents(contents);
        // Whatever loading posted is dropped here, so a test can compare the whole list of
        // summaries with the notices of its own command.
        recorder.clear();
    }

    // Goes through the controller's own title search and so sees the current titles: an item whose
    // title a test changes must be held in a variable or looked up by the new one. A missing title
    // fails the test but does not stop it, and null goes back to the caller.
    PLMBinderDocumentPointer item(const char* title) const
    {
        auto found = controller.firstBinderDocumentWithTitle(QString::fromUtf8(title));
        EXPECT_TRUE(found) << title;
        return found;
    }
    PLMBinderDocumentList items(std::initializer_list<const char*> titles) const
    {
        // Keeps order and repetitions, which the move tests depend on: "d1" named twice gives a
        // list with the same item twice.
        PLMBinderDocumentList list;
        for (const char* title : titles)
            list.append(item(title));
        return list;
    }
    QString draftShape() const { return shape(controller.draftFolder()->binderChildren()); }

    // The fakes stand before the controller because members are destroyed in reverse order: the
    // controller goes first, while the objects it was given still exist. The recorder takes the
    // document's address and so follows it.
    FakeProjectDocument document;
    FakeMainWindow window;
    FakeOutlineView outline;
    FakeCollectionsController collections;
    NotificationRecorder recorder {&document};
    PLMBinderController controller;
    PLMBinderDocumentList contents;
    int beeps = 0;
    std::function<void()> previousBeep;
};

} // namespace

TEST_F(BinderControllerTest, ContentsFindTheRootsByType)
{
    makeProject();
    EXPECT_EQ(controller.draftFolder(), contents.at(0));
    EXPECT_EQ(controller.researchFolder(), contents.at(2));
    EXPECT_EQ(controller.trashFolder(), contents.at(3));
    EXPECT_EQ(controller.trashFolderUUID(), contents.at(3)->uniqueID());
    EXPECT_EQ(controller.draftFolder()->label(), -1); // roots never carry a label or status
    // Comparing the last three comma-separated fields works because Notes holds a single child and
    // so brings no comma of its own.
    EXPECT_EQ(shape(controller.contents()).section(u',', -3), QStringLiteral("Notes(n1),Research,Trash"));
    // Four top-level items, four chapters, the eight texts in the chapters (5 + 2 + 1) and n1 make
    // 17.
    EXPECT_EQ(controller.lookUpTableCount(), 17);

    // The same items again change nothing: no reload.
    const int reloads = outline.reloads;
    controller.setContents(contents);
    EXPECT_EQ(outline.reloads, reloads);
}

TEST_F(BinderControllerTest, LookUpByUUID)
{
    makeProject();
    const auto c3 = item("c3");
    EXPECT_EQ(controller.binderDocumentForUniqueID(c3->uniqueID()), c3);
    EXPECT_EQ(controller.binderDocumentForUniqueID(QString()), nullptr);
    EXPECT_EQ(controller.binderDocumentForUniqueID(QStringLiteral("7B0E2A51-0C9B-4C62-9E3C-0F7D5E7A1B20")), nullptr);
    EXPECT_EQ(titlesOf(controller.binderDocumentsForUniqueIDs(
                  {item("e1")->uniqueID(), QStringLiteral("nope"), c3->uniqueID()})),
        (QStringList {"e1", "c3"}));

    // An item added to the tree behind the controller's back is found by searching, then remembered.
    auto late = makeItem(QStringLiteral("late"));
    // addChild changes the tree directly, so the table does not hold the new item yet when its
    // count is read below.
    item("Chapter 4")->addChild(late);
    const qsizetype before = controller.lookUpTableCount();
    EXPECT_EQ(controller.binderDocumentForUniqueID(late->uniqueID()), late);
    EXPECT_EQ(controller.lookUpTableCount(), before + 1);

    // A removed item stays findable (its removal can be undone) until it is deleted for good.
    controller.removeBinderDocument(c3);
    EXPECT_EQ(controller.binderDocumentForUniqueID(c3->uniqueID()), c3);
    // The notification carries the items to be deleted, and this is what takes c3 out of the
    // table; the removal above had left it in.
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentWillBeDeletedNotification, &document,
        {{PLMBinderDocumentsToBeDeletedKey, QVariant::fromValue(PLMBinderDocumentList {c3})}});
    EXPECT_EQ(controller.binderDocumentForUniqueID(c3->uniqueID()), nullptr);

    // The editors' identifiers answer the collections shown there.
    collections.mainEditor = PLMBinderDocument::init();
    EXPECT_EQ(controller.binderDocumentForUniqueID(QStringLiteral("MAIN_EDITOR_UUID")), collections.mainEditor);
    EXPECT_EQ(controller.binderDocumentForUniqueID(QStringLiteral("SUPPORTING_EDITOR_UUID")), nullptr);
}

TEST_F(BinderControllerTest, EveryItemKeepsAnIdentityOfItsOwn)
{
    makeProject();
    const auto c1 = item("c1");
    // Each way of coming in returns the newcomer whose identity is then checked. The cases share
    // one project, so what they put into Chapter 4 stays there for the next case.
    struct Case {
        const char* name;
        std::function<PLMBinderDocumentPointer()> arrive;
    };
    const Case cases[] = {
        {"assigned a UUID another item holds",
            [&] {
                auto newcomer = PLMBinderDocument::initLeaf();
                controller.assignUniqueID_toBinderDocument(c1->uniqueID(), newcomer);
                return newcomer;
            }},
        {"assigned an identifier that is not a UUID",
            [&] {
                auto newcomer = PLMBinderDocument::initLeaf();
                controller.assignUniqueID_toBinderDocument(QStringLiteral("../../outside"), newcomer);
                return newcomer;
            }},
        {"inserted as a copy that kept the UUIDs",
            [&] {
                auto copy = item("Chapter 1")->copyItem();
                controller.insertBinderDocument_inParent_atIndex(copy, item("Chapter 4"), -1);
                // The clash lies one level down: the copy holds copies of c1 to c5, so the
                // descendants need new UUIDs too, not just the inserted folder.
                return copy->binderChildAtIndex(0); // a copy of c1
            }},
        {"inserted with an identifier that is not a UUID",
            [&] {
                // The identifier also names the item's folder, so a string with a path separator
                // in it must be replaced before a folder is created.
                auto crafted = PLMBinderDocument::initLeaf();
                crafted->setUniqueID(QStringLiteral("Files/Data"));
                controller.insertBinderDocuments_inParent_atIndex({crafted}, item("Chapter 4"), 0);
                return crafted;
            }},
    };
    for (const Case& c : cases) {
        document.createdFolders.clear();
        const auto newcomer = c.arrive();
        EXPECT_NE(newcomer->uniqueID(), c1->uniqueID()) << c.name;
        EXPECT_TRUE(PLMBinderIdentifiers::isValidItemIdentifier(newcomer->uniqueID())) << c.name;
        EXPECT_EQ(controller.binderDocumentForUniqueID(newcomer->uniqueID()), newcomer) << c.name;
        EXPECT_EQ(controller.binderDocumentForUniqueID(c1->uniqueID()), c1) << c.name;
        EXPECT_TRUE(document.createdFolders.contains(newcomer->uniqueID())) << c.name;
        for (const QString& folder : std::as_const(document.createdFolders))
            EXPECT_TRUE(PLMBinderIdentifiers::isValidItemIdentifier(folder)) << c.name;
    }

    // The same item again keeps its UUID, and a root never gets a folder.
    document.createdFolders.clear();
    controller.assignUniqueID_toBinderDocument(c1->uniqueID(), c1);
    auto root = makeItem(QStringLiteral("Root"), PLMBinderDocument::TrashFolderType);
    controller.assignNewUniqueIDToBinderDocument(root);
    EXPECT_TRUE(document.createdFolders.isEmpty());

    // A damaged tree is repaired when it is opened, and the repair is saved.
    auto twin = makeItem(QStringLiteral("twin"));
    // The twin stands after c1 in the list below: the first holder keeps the UUID, and the later
    // one gets another.
    twin->setUniqueID(c1->uniqueID());
    auto odd = makeItem(QStringLiteral("odd"));
    odd->setUniqueID(QStringLiteral("not-a-uuid"));
    document.hasChanges = false;
    controller.setContents({makeItem(QStringLiteral("Draft"), PLMBinderDocument::DraftFolderType), c1, twin, odd});
    EXPECT_EQ(controller.binderDocumentForUniqueID(c1->uniqueID()), c1);
    EXPECT_NE(twin->uniqueID(), c1->uniqueID());
    EXPECT_TRUE(PLMBinderIdentifiers::isValidItemIdentifier(odd->uniqueID()));
    EXPECT_TRUE(document.hasChanges);
}

TEST_F(BinderControllerTest, NewBinderOfANewProject)
{
    controller.createNewBinder();
    ASSERT_EQ(controller.contents().size(), 3);
    EXPECT_EQ(titlesOf(controller.contents()), (QStringList {"Draft", "Research", "Trash"}));
    const qint64 types[] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(controller.contents().at(i)->type(), types[i]);
        EXPECT_EQ(controller.contents().at(i)->label(), -1);
    }
    EXPECT_EQ(controller.draftFolderUUID(), controller.draftFolder()->uniqueID());
    ASSERT_EQ(controller.draftFolder()->childCount(), 1);
    const auto text = controller.draftFolder()->binderChildAtIndex(0);
    EXPECT_EQ(text->type(), PLMBinderDocument::TextType);
    EXPECT_EQ(text->title(), QStringLiteral(""));
    EXPECT_EQ(document.createdFolders, QStringList {text->uniqueID()}); // the roots have none
    // One notice for the whole build: the text put into the Draft is announced, the three roots
    // are not.
    EXPECT_EQ(recorder.summaries(), QStringList {"inserted(Draft)"});
    EXPECT_EQ(window.editor.shown, PLMBinderDocumentList {text});
    EXPECT_TRUE(window.editor.focused);
    EXPECT_EQ(outline.selection, PLMBinderDocumentList {text});
    EXPECT_EQ(document.saves, 1);
}

TEST_F(BinderControllerTest, InsertingKeepsTheGivenOrder)
{
    // The first item goes to the index and the others follow it: at 2, x lands after c1 and c2,
    // then come y and z. -1 stands for the end.
    struct Case {
        qsizetype index;
        const char* shape;
    };
    const Case cases[] = {
        {2, "Chapter 1(c1,c2,x,y,z,c3,c4,c5)"},
        {-1, "Chapter 1(c1,c2,c3,c4,c5,x,y,z)"},
        {0, "Chapter 1(x,y,z,c1,c2,c3,c4,c5)"},
    };
    for (const Case& c : cases) {
        makeProject();
        controller.insertBinderDocuments_inParent_atIndex(
            {makeItem(QStringLiteral("x")), makeItem(QStringLiteral("y")), makeItem(QStringLiteral("z"))},
            item("Chapter 1"), c.index);
        EXPECT_EQ(draftShape().section(QStringLiteral(",Chapter 2"), 0, 0), QString::fromLatin1(c.shape)) << c.index;
        EXPECT_EQ(recorder.summaries(), QStringList {"inserted(Chapter 1)"}) << c.index;
        EXPECT_EQ(item("x")->binderParent(), item("Chapter 1"));
    }

    // At the top level the notification carries no parent.
    controller.insertBinderDocument_inParent_atIndex(makeItem(QStringLiteral("top")), nullptr, 1);
    EXPECT_EQ(titlesOf(controller.contents()).at(1), QStringLiteral("top"));
    EXPECT_EQ(recorder.summaries().last(), QStringLiteral("inserted"));
    EXPECT_TRUE(recorder.entries.back().userInfo.isEmpty());
    EXPECT_TRUE(document.hasChanges);
}

TEST_F(BinderControllerTest, MovesAdjustTheIndexAndNotifyEachFormerParent)
{
    // The index counts positions before anything is taken out. Notices are expected in the order
    // in which the former parents first appear among the moved items, followed by one for the new
    // parent.
    struct Case {
        const char* name;
        std::initializer_list<const char*> moved;
        const char* newParent; // nullptr: the top level
        qsizetype index;
        const char* draftShape;
        QStringList notices;
    };
    // In the first case index 4 points in front of c5. Taking out c1 and c2, which both stand
    // before it, lowers it by two, so they go in at index 2 of (c3,c4,c5). Where c2 is named
    // together with Chapter 1, it is dropped because its folder moves too; the one former parent
    // left is the Draft.
    const Case cases[] = {
        {"two items to index 4 of their own folder land after the former 3rd and 4th", {"c1", "c2"}, "Chapter 1", 4,
            "Chapter 1(c3,c4,c1,c2,c5),Chapter 2(d1,d2),Chapter 3(e1),Chapter 4",
            {"removed(Chapter 1)", "inserted(Chapter 1)"}},
        {"to the end of their own folder", {"c2", "c1"}, "Chapter 1", -1,
            "Chapter 1(c3,c4,c5,c2,c1),Chapter 2(d1,d2),Chapter 3(e1),Chapter 4",
            {"removed(Chapter 1)", "inserted(Chapter 1)"}},
        {"from three folders", {"d2", "e1", "c5"}, "Chapter 4", -1,
            "Chapter 1(c1,c2,c3,c4),Chapter 2(d1),Chapter 3,Chapter 4(d2,e1,c5)",
            {"removed(Chapter 2)", "removed(Chapter 3)", "removed(Chapter 1)", "inserted(Chapter 4)"}},
        {"a folder carries its selected child along", {"c2", "Chapter 1"}, "Chapter 4", 0,
            "Chapter 2(d1,d2),Chapter 3(e1),Chapter 4(Chapter 1(c1,c2,c3,c4,c5))",
            {"removed(Draft)", "inserted(Chapter 4)"}},
        {"repeated items move once", {"d1", "d1"}, "Chapter 3", 0,
            "Chapter 1(c1,c2,c3,c4,c5),Chapter 2(d2),Chapter 3(d1,e1),Chapter 4",
            {"removed(Chapter 2)", "inserted(Chapter 3)"}},
        {"into the top level", {"e1"}, nullptr, 1, "Chapter 1(c1,c2,c3,c4,c5),Chapter 2(d1,d2),Chapter 3,Chapter 4",
            {"removed(Chapter 3)", "inserted"}},
        {"into one of the moved items: refused", {"Chapter 3", "c1"}, "Chapter 3", 0,
            "Chapter 1(c1,c2,c3,c4,c5),Chapter 2(d1,d2),Chapter 3(e1),Chapter 4", {}},
        {"into a descendant of a moved item: refused", {"Chapter 1"}, "c3", 0,
            "Chapter 1(c1,c2,c3,c4,c5),Chapter 2(d1,d2),Chapter 3(e1),Chapter 4", {}},
    };
    for (const Case& c : cases) {
        makeProject();
        controller.moveBinderDocuments_toParent_atIndex(
            items(c.moved), c.newParent ? item(c.newParent) : nullptr, c.index);
        EXPECT_EQ(draftShape(), QString::fromLatin1(c.draftShape)) << c.name;
        // A refusal covers the whole call: c1 alone could go into Chapter 3, but together with
        // Chapter 3 itself it stays, and no notice is posted.
        EXPECT_EQ(recorder.summaries(), c.notices) << c.name;
    }

    // Moving out of the top level posts no removed notification.
    makeProject();
    controller.moveBinderDocuments_toParent_atIndex(items({"Notes"}), item("Chapter 4"), -1);
    EXPECT_EQ(recorder.summaries(), QStringList {"inserted(Chapter 4)"});
    EXPECT_EQ(titlesOf(controller.contents()), (QStringList {"Draft", "Research", "Trash"}));
}

TEST_F(BinderControllerTest, UndoAndRedoOfAMoveFromSeveralParents)
{
    makeProject();
    const QString original = draftShape();
    // Chapter 1 gives up two items, named against their order in the folder (c5 before c1), so
    // undo has to restore positions as well as parents.
    controller.moveBinderDocuments_toParent_atIndex(items({"d1", "e1", "c5", "c1"}), item("Chapter 4"), -1);
    const QString moved = draftShape();
    ASSERT_EQ(moved, QStringLiteral("Chapter 1(c2,c3,c4),Chapter 2(d2),Chapter 3,Chapter 4(d1,e1,c5,c1)"));
    EXPECT_EQ(document.undo.undoCount(), 1); // one step for the whole command

    recorder.clear();
    document.undo.undo();
    EXPECT_EQ(draftShape(), original);
    // Each inverse is an ordinary binder operation with its own notification.
    EXPECT_EQ(recorder.summaries(),
        (QStringList {"removed(Chapter 4)", "removed(Chapter 4)", "removed(Chapter 4)", "removed(Chapter 4)",
            "inserted(Chapter 1)", "inserted(Chapter 1)", "inserted(Chapter 3)", "inserted(Chapter 2)"}));
    for (const char* title : {"d1", "e1", "c5", "c1"})
        EXPECT_NE(item(title)->binderParent(), item("Chapter 4")) << title;

    recorder.clear();
    document.undo.redo();
    EXPECT_EQ(draftShape(), moved);
    // Redo reverses the undo item by item, hence eight notices for four items, where a direct move
    // posts one per former parent and one for the new parent.
    EXPECT_EQ(recorder.summaries(),
        (QStringList {"removed(Chapter 2)", "removed(Chapter 3)", "removed(Chapter 1)", "removed(Chapter 1)",
            "inserted(Chapter 4)", "inserted(Chapter 4)", "inserted(Chapter 4)", "inserted(Chapter 4)"}));
    document.undo.undo();
    EXPECT_EQ(draftShape(), original);

    // The same within one folder, with the adjusted index.
    controller.moveBinderDocuments_toParent_atIndex(items({"c1", "c2"}), item("Chapter 1"), 4);
    document.undo.undo();
    EXPECT_EQ(draftShape(), original);
    document.undo.redo();
    EXPECT_EQ(draftShape().section(QStringLiteral(",Chapter 2"), 0, 0), QStringLiteral("Chapter 1(c3,c4,c1,c2,c5)"));
}

TEST_F(BinderControllerTest, RemovingItems)
{
    makeProject();
    // Several at once: one notification without user info, one undo step.
    controller.removeBinderDocuments(items({"c2", "d1"}));
    EXPECT_EQ(recorder.summaries(), QStringList {"removed"});
    EXPECT_TRUE(recorder.entries.back().userInfo.isEmpty());
    EXPECT_FALSE(item("Chapter 1")->indexOfChild(item("c1")) == JXBaseNode::NotFound);
    EXPECT_EQ(draftShape(), QStringLiteral("Chapter 1(c1,c3,c4,c5),Chapter 2(d2),Chapter 3(e1),Chapter 4"));
    document.undo.undo();
    EXPECT_EQ(draftShape(), QStringLiteral("Chapter 1(c1,c2,c3,c4,c5),Chapter 2(d1,d2),Chapter 3(e1),Chapter 4"));

    // A root among them: a beep and nothing else.
    recorder.clear();
    // c3 could be removed alone, but the Trash root in the list makes the controller refuse the
    // whole call, so c3 keeps its parent.
    controller.removeBinderDocuments({item("c3"), controller.trashFolder()});
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(recorder.entries.empty());
    EXPECT_EQ(item("c3")->binderParent(), item("Chapter 1"));

    // One item: notification with its former parent; an item outside the tree: nothing at all.
    controller.removeBinderDocument(item("e1"));
    EXPECT_EQ(recorder.summaries(), QStringList {"removed(Chapter 3)"});
    const int steps = document.undo.undoCount();
    controller.removeBinderDocument(makeItem(QStringLiteral("stranger")));
    EXPECT_EQ(recorder.summaries().size(), 1);
    EXPECT_EQ(document.undo.undoCount(), steps);
}

TEST_F(BinderControllerTest, MovesUnderACollectionStandInOnlyReorderTheCollection)
{
    makeProject();
    auto collection = PLMCollection::initRegularCollection();
    auto standIn = PLMBinderDocument::init();
    standIn->setType(PLMBinderDocument::EditorRepresentationType);
    standIn->setRepresentedCollection(collection);
    standIn->setBinderChildren(items({"c1", "d1", "e1"}));
    const int steps = document.undo.undoCount();

    // e1 is named twice but moves once, at its first place in the list: e1, c1, then the remaining
    // d1.
    controller.moveBinderDocuments_toParent_atIndex(items({"e1", "c1", "e1"}), standIn, 0);
    EXPECT_EQ(childTitles(*standIn), (QStringList {"e1", "c1", "d1"}));
    EXPECT_EQ(
        collection->binderDocumentUUIDs(), PLMBinderController::uniqueIDsForBinderDocuments(items({"e1", "c1", "d1"})));
    EXPECT_EQ(draftShape(), QStringLiteral("Chapter 1(c1,c2,c3,c4,c5),Chapter 2(d1,d2),Chapter 3(e1),Chapter 4"));
    EXPECT_EQ(item("c1")->binderParent(), item("Chapter 1"));
    // Reordering a collection is no change of the binder tree: it adds no undo step, and no
    // removed notice since nothing left a folder.
    EXPECT_EQ(document.undo.undoCount(), steps);
    EXPECT_EQ(recorder.summaries(), QStringList {"inserted(" + standIn->title() + ")"});

    controller.insertBinderDocument_inParent_atIndex(item("c4"), standIn, 1);
    EXPECT_EQ(childTitles(*standIn), (QStringList {"e1", "c4", "c1", "d1"}));
    EXPECT_EQ(item("c4")->binderParent(), item("Chapter 1"));
    EXPECT_EQ(collection->binderDocumentUUIDs()->size(), 4);
    EXPECT_EQ(document.undo.undoCount(), steps);
}

TEST_F(BinderControllerTest, SetTests)
{
    makeProject();
    EXPECT_FALSE(PLMBinderController::documentsContainUnmovableRootFolder({}));
    EXPECT_TRUE(PLMBinderController::documentsContainUnmovableRootFolder({item("c1"), controller.researchFolder()}));
    EXPECT_FALSE(controller.documentsContainDraftItems({}));
    // One matching item is enough, even when others lie outside, and the Draft folder counts as
    // one of its own items.
    EXPECT_TRUE(controller.documentsContainDraftItems({item("Notes"), item("c4")}));
    EXPECT_TRUE(controller.documentsContainDraftItems({controller.draftFolder()}));
    EXPECT_FALSE(controller.documentsContainDraftItems({item("n1")}));

    // Chapter 3 takes e1 along, so the checks cover an item that lies in the Trash through its
    // folder rather than directly.
    controller.moveBinderDocuments_toParent_atIndex(items({"Chapter 3"}), controller.trashFolder(), -1);
    EXPECT_TRUE(controller.documentsContainTrashItems({item("e1")}));
    EXPECT_EQ(titlesOf(controller.binderDocumentsByRemovingTrashedItemsFromArray(
                  {item("e1"), item("c1"), controller.trashFolder(), item("Chapter 3")})),
        QStringList {"c1"});
}

TEST_F(BinderControllerTest, PathsLevelsAndOutlineNumbers)
{
    makeProject();
    const auto c2 = item("c2");
    document.placeholders.insert(c2->uniqueID(), QStringLiteral("Placeholder"));
    c2->setTitle(QString());
    struct PathCase {
        PLMBinderDocumentPointer item;
        QString path;
        quint64 level;
    };
    // The level counts the items on the path, the item itself included: Draft, Chapter 1 and c3
    // make 3, and null is 0. The stranger has no parent, so it is at level 1 although no path
    // leads to it.
    const PathCase paths[] = {
        {nullptr, "/", 0},
        {item("c3"), "/Draft/Chapter 1/c3", 3},
        {c2, "/Draft/Chapter 1/Placeholder", 3},
        {controller.trashFolder(), "/Trash", 1},
        {makeItem(QStringLiteral("stranger")), "*** No path found ***", 1},
    };
    for (const PathCase& c : paths) {
        EXPECT_EQ(controller.pathOfBinderDocument(c.item), c.path) << c.path.toStdString();
        EXPECT_EQ(controller.levelOfBinderDocument(c.item), c.level) << c.path.toStdString();
    }

    struct NumberCase {
        const char* item;
        const char* ancestor;
        const char* number;
    };
    // Positions count from 1. Below the Draft, c2 is child 2 of the first chapter, "1.2"; with no
    // ancestor given, the Draft's own place comes in front, "1.1.2". Notes is second at the top
    // level, so n1 is "2.1". The ancestor is not part of the number, so nothing remains for an
    // item measured against itself, and the result is "?".
    const NumberCase numbers[] = {
        {"c2", "Draft", "1.2"},
        {"c2", nullptr, "1.1.2"},
        {"d2", "Chapter 2", "2"},
        {"e1", nullptr, "1.3.1"},
        {"n1", nullptr, "2.1"},
        {"Trash", nullptr, "4"},
        {"Trash", "Trash", "?"},
        {"Research", "Draft", "?"},
        // An ancestor that is not above the item: the numbers below the top-level ancestor.
        {"c2", "Notes", "1.2"},
    };
    c2->setTitle(QStringLiteral("c2"));
    for (const NumberCase& c : numbers) {
        EXPECT_EQ(controller.hierarchicalNumberStringForBinderDocument_relativeToBinderDocument(
                      item(c.item), c.ancestor ? item(c.ancestor) : nullptr),
            QString::fromLatin1(c.number))
            << c.item;
    }
    EXPECT_EQ(controller.hierarchicalNumbersForBinderDocument_relativeToBinderDocument(item("c2"), nullptr),
        (QList<qint64> {1, 1, 2}));
    EXPECT_FALSE(
        controller.hierarchicalNumbersForBinderDocument_relativeToBinderDocument(item("Trash"), item("Trash")));
}

TEST_F(BinderControllerTest, TitleLookUps)
{
    makeProject();
    // Two titles that differ in case and in the apostrophe, curly in Chapter 1 and straight in
    // Chapter 2, tell a strict match from a loose one.
    item("c3")->setTitle(QStringLiteral("Ann’s Diary"));
    item("d1")->setTitle(QStringLiteral("ann's diary"));
    item("e1")->setType(PLMBinderDocument::ImageType);
    auto untitled = item("c5");
    untitled->setTitle(QString());
    document.placeholders.insert(untitled->uniqueID(), QStringLiteral("Opening line"));

    struct Case {
        const char* title;
        // Without a list the type is not looked at; with one, e1 is found only if its image type,
        // 21, is in it.
        std::optional<QList<qint64>> types;
        bool loose;
        const char* foundParent; // parent of the item found; nullptr for none
    };
    const Case cases[] = {
        {"ANN'S DIARY", std::nullopt, false, "Chapter 2"},
        {"Ann’s diary", std::nullopt, false, "Chapter 1"},
        {"ann'S diary", std::nullopt, true, "Chapter 1"}, // the curly one comes first in the binder
        {"e1", QList<qint64> {20}, false, nullptr},
        {"e1", QList<qint64> {21, 20}, false, "Chapter 3"},
        {"opening line", std::nullopt, false, "Chapter 1"}, // found by its placeholder title
        {"missing", std::nullopt, true, nullptr},
    };
    for (const Case& c : cases) {
        const auto found = controller.firstBinderDocumentWithTitle_types_withLoosePunctuation(
            QString::fromUtf8(c.title), c.types, c.loose);
        // The two diaries have nearly the same title, so the parent tells which one was found.
        // Finding nothing becomes a fixed text on both sides, which also avoids asking a null item
        // for its parent.
        const QString parentTitle = found ? found->binderParent()->title() : QStringLiteral("<none>");
        EXPECT_EQ(parentTitle, c.foundParent ? QString::fromUtf8(c.foundParent) : QStringLiteral("<none>")) << c.title;
    }
}

TEST_F(BinderControllerTest, HoistingRemembersTheUnhoistedState)
{
    makeProject();
    outline.expanded = QStringList {item("Chapter 1")->uniqueID()};
    outline.selection = items({"c2"});
    controller.setHoistedDocument(item("Chapter 2"));
    EXPECT_EQ(controller.hoistedDocument(), item("Chapter 2"));
    EXPECT_EQ(document.uiStates.value(PLMHoistedUUIDStateKey), item("Chapter 2")->uniqueID());
    EXPECT_EQ(document.uiStates.value(PLMUnhoistedBinderStateKey).toStringList(), outline.expanded);
    EXPECT_EQ(outline.selection, items({"c2"}));
    EXPECT_EQ(collections.headerVisibilityUpdates, 1);

    // Hoisting another folder keeps the state saved before the first hoist.
    outline.expanded.clear();
    // With the expanded rows cleared, a second save would store an empty list, so the check that
    // follows can tell whether the first state was kept.
    controller.setHoistedDocument(item("Chapter 3"));
    EXPECT_EQ(document.uiStates.value(PLMUnhoistedBinderStateKey).toStringList(),
        QStringList {item("Chapter 1")->uniqueID()});
    const int reloads = outline.reloads;
    controller.setHoistedDocument(item("Chapter 3"));
    EXPECT_EQ(outline.reloads, reloads);

    // Unhoisting restores the expanded rows and reveals the formerly hoisted folder when nothing is selected.
    outline.selection.clear();
    controller.setHoistedDocument(nullptr);
    EXPECT_FALSE(controller.hoistedDocument());
    EXPECT_EQ(outline.expanded, QStringList {item("Chapter 1")->uniqueID()});
    // Chapter 3 was hoisted last, so it is the one revealed, not Chapter 2 from the first hoist.
    EXPECT_EQ(window.revealed, items({"Chapter 3"}));
    EXPECT_FALSE(document.uiStates.contains(PLMHoistedUUIDStateKey));

    // A project reopened hoisted: the state saved in the last session stays for the unhoist.
    PLMBinderController reopened;
    FakeOutlineView reopenedOutline;
    reopened.setMainDocument(&document, &document);
    reopened.setBinder(&reopenedOutline);
    document.uiStates.insert(PLMHoistedUUIDStateKey, item("Chapter 2")->uniqueID());
    // A marker that is no UUID of the project: seeing it again below shows that the list is passed
    // on as saved, not collected anew from the outline.
    document.uiStates.insert(PLMUnhoistedBinderStateKey, QStringList {QStringLiteral("SAVED")});
    reopened.setContents(contents);
    EXPECT_EQ(reopened.hoistedDocument(), item("Chapter 2"));
    EXPECT_EQ(document.uiStates.value(PLMUnhoistedBinderStateKey).toStringList(), QStringList {"SAVED"});
    reopened.setHoistedDocument(nullptr);
    EXPECT_EQ(reopenedOutline.expanded, QStringList {"SAVED"});

    // Deleting the hoisted folder, or the folder around it, unhoists.
    controller.setHoistedDocument(item("Chapter 2"));
    // The Draft is named, not Chapter 2, so the controller has to consider the ancestors of the
    // hoisted folder too.
    controller.willDeleteBinderDocuments({controller.draftFolder()});
    EXPECT_FALSE(controller.hoistedDocument());
}

TEST_F(BinderControllerTest, PreparedItems)
{
    makeProject();
    document.defaultLabel = 2;
    document.defaultStatus = 5;
    struct Case {
        const char* name;
        std::function<PLMBinderDocumentPointer()> prepare;
        const char* title;
        qint64 type;
        quint64 textMode;
    };
    // A null title becomes "New Scene" for a script but stays empty for a text, and the script
    // call without a title parameter gives an empty title too. The defaults differ, so one call
    // cannot simply stand in for another.
    const Case cases[] = {
        {"text", [&] { return controller.preparedNewTextDocument(); }, "", 20, 0},
        {"text titled", [&] { return controller.preparedNewTextDocumentWithTitle(QStringLiteral("T")); }, "T", 20, 0},
        {"text with no title", [&] { return controller.preparedNewTextDocumentWithTitle(QString()); }, "", 20, 0},
        {"script", [&] { return controller.preparedNewScriptDocument(); }, "", 20, 1},
        {"script with no title", [&] { return controller.preparedNewScriptDocumentWithTitle(QString()); }, "New Scene",
            20, 1},
        {"folder", [&] { return controller.preparedNewGroupDocument(); }, "New Folder", 15, 0},
        {"folder titled", [&] { return controller.preparedNewGroupDocumentWithTitle(QStringLiteral("F")); }, "F", 15,
            0},
        {"image", [&] { return controller.preparedNewDocumentWithTitle_type(QStringLiteral("I"), 21); }, "I", 21, 0},
    };
    for (const Case& c : cases) {
        document.createdFolders.clear();
        const auto prepared = c.prepare();
        EXPECT_EQ(prepared->title(), QString::fromLatin1(c.title)) << c.name;
        EXPECT_EQ(prepared->type(), c.type) << c.name;
        EXPECT_EQ(prepared->isLeaf(), c.type != 15) << c.name;
        EXPECT_EQ(prepared->textMode(), c.textMode) << c.name;
        EXPECT_EQ(prepared->label(), 2) << c.name;
        EXPECT_EQ(prepared->status(), 5) << c.name;
        // Prepared means complete but not yet placed: the item has no parent, while its folder
        // exists and the look-up by UUID already finds it.
        EXPECT_FALSE(prepared->binderParent()) << c.name;
        EXPECT_EQ(document.createdFolders, QStringList {prepared->uniqueID()}) << c.name;
        EXPECT_EQ(controller.binderDocumentForUniqueID(prepared->uniqueID()), prepared) << c.name;
    }

    const QString given = QStringLiteral("11111111-2222-3333-4444-555555555555");
    EXPECT_EQ(controller.preparedNewGroupDocumentWithTitle_uniqueID(QString(), given)->uniqueID(), given);
    document.uiStates.insert(PLMPreviousDocumentTargetTypeStateKey, 1);
    EXPECT_EQ(controller.preparedNewTextDocument()->targetCountType(), 1);
}

TEST_F(BinderControllerTest, DefaultNewItemsFollowTemplates)
{
    makeProject();
    auto templates = item("Notes");
    // Notes serves as the template folder, so n1 and the image added below can act as templates.
    document.templateFolder = templates;
    auto textTemplate = item("n1");
    textTemplate->setTitle(QStringLiteral("Scene template"));
    auto imageTemplate = makeItem(QStringLiteral("Image template"), PLMBinderDocument::ImageType);
    controller.insertBinderDocument_inParent_atIndex(imageTemplate, templates, -1);
    auto outside = item("c5");

    struct Case {
        const char* name;
        PLMBinderDocumentPointer supplier; // the item naming the template
        PLMBinderDocumentPointer templateItem;
        PLMBinderDocumentPointer group;
        const char* resultTitle;
    };
    // In the first case Chapter 2 names no template itself and gets that of the Draft, its parent.
    // An empty result title means that the template was passed over: the Draft takes no image, and
    // c5 lies outside the template folder.
    const Case cases[] = {
        {"template inherited from the Draft", controller.draftFolder(), textTemplate, item("Chapter 2"),
            "Scene template"},
        {"image template refused in the Draft", item("Chapter 2"), imageTemplate, item("Chapter 2"), ""},
        {"image template used outside the Draft", controller.researchFolder(), imageTemplate,
            controller.researchFolder(), "Image template"},
        {"template outside the template folder", item("Chapter 3"), outside, item("Chapter 3"), ""},
        {"no group", nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // The cases share one project, so a template named by an earlier case would still apply in
        // the next unless it is cleared everywhere first.
        for (const auto& top : controller.contents())
            for (const auto& each : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray({top}))
                each->setDefaultChildTemplateUUID(QString());
        if (c.supplier)
            c.supplier->setDefaultChildTemplateUUID(c.templateItem->uniqueID());
        const auto prepared = controller.preparedNewDefaultDocumentForGroup_currentTextMode(c.group, 0);
        EXPECT_EQ(prepared->title(), QString::fromLatin1(c.resultTitle)) << c.name;
        // A result with the template's title must be a copy: the same UUID would mean that the
        // template itself was handed out.
        if (c.templateItem && prepared->title() == c.templateItem->title())
            EXPECT_NE(prepared->uniqueID(), c.templateItem->uniqueID()) << c.name;
        // The default type follows the template wherever it lies.
        EXPECT_EQ(controller.defaultSubdocumentTypeForGroup(c.group), c.templateItem ? c.templateItem->type() : 20)
            << c.name;
    }

    // Script mode gives a script when no template applies; the selection's template wins over it.
    EXPECT_EQ(controller.preparedNewDefaultDocumentForCurrentSelectionWithCurrentTextMode(1)->textMode(), 1u);
    window.selectionTemplate = textTemplate;
    // The title argument replaces the template's title, but the template's text mode stays: 0
    // comes out although 1 was passed in.
    const auto fromSelection
        = controller.preparedNewDefaultDocumentForCurrentSelectionWithTitle_currentTextMode(QStringLiteral("Mine"), 1);
    EXPECT_EQ(fromSelection->title(), QStringLiteral("Mine"));
    EXPECT_EQ(fromSelection->textMode(), 0u);
}

TEST_F(BinderControllerTest, ObservedNotificationsOfItsOwnProjectOnly)
{
    makeProject();
    FakeProjectDocument otherProject;
    const int reloads = outline.reloadsPreservingSelection;
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsWereInsertedNotification, &otherProject);
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentTitleDidChangeNotification, &otherProject);
    EXPECT_EQ(outline.reloadsPreservingSelection, reloads);
    EXPECT_EQ(outline.redraws, 0);

    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentTitleDidChangeNotification, &document);
    EXPECT_EQ(outline.redraws, 1);
    controller.setChangingTitle(true);
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentTitleDidChangeNotification, &document);
    EXPECT_EQ(outline.redraws, 1);
    controller.setChangingTitle(false);

    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsWereConvertedNotification, &document,
        {{PLMChangedBinderDocumentsKey, QVariant::fromValue(items({"c1"}))}});
    EXPECT_EQ(outline.reloadedItems, items({"c1"}));

    // After a permanent deletion the table is rebuilt from the tree.
    controller.removeBinderDocument(item("d2"));
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsWereDeletedCompletelyNotification, &document);
    // This notice names no items, so the controller goes by the tree, which has 16 of the former
    // 17 items now that d2 is gone.
    EXPECT_EQ(controller.lookUpTableCount(), 16);
    EXPECT_GT(outline.reloadsPreservingSelection, reloads);
}

TEST(BinderControllerFileTypes, EachKindHoldsItsFiles)
{
    const auto images = PLMBinderController::fileTypesForDocumentType(PLMBinderDocument::ImageType);
    ASSERT_TRUE(images);
    EXPECT_TRUE(images->contains(QStringLiteral("image/png")));
    EXPECT_FALSE(images->contains(QStringLiteral("application/pdf")));
    EXPECT_EQ(PLMBinderController::fileTypesForDocumentType(PLMBinderDocument::PDFType),
        QStringList {QStringLiteral("application/pdf")});
    const auto media = PLMBinderController::fileTypesForDocumentType(PLMBinderDocument::MediaType);
    ASSERT_TRUE(media);
    EXPECT_TRUE(media->contains(QStringLiteral("audio/mpeg")));
    EXPECT_TRUE(media->contains(QStringLiteral("video/mp4")));
    // Two different answers: the other files have a list that is empty, while a text has no list
    // at all, so a caller must check for a value before reading it.
    EXPECT_EQ(PLMBinderController::fileTypesForDocumentType(PLMBinderDocument::OtherType), QStringList());
    EXPECT_FALSE(PLMBinderController::fileTypesForDocumentType(PLMBinderDocument::TextType));
}
