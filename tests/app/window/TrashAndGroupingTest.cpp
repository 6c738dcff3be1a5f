/*
 * Tests moving items to the Trash, deleting them for good, emptying the Trash, grouping,
 * ungrouping, converting and changing the text mode, all through the window's controller. Most
 * tests focus the binder, select rows, call a command and then compare the item tree, the
 * selection and the undo state. Alerts are answered from a queue in the fixture, and refusals are
 * counted as beeps, so nothing waits for a user. Where a test undoes a command, it lets the event
 * loop run between the command and the undo.
 */
#include "WindowTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/window/PLMEmptyTrashSheet.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/UndoManager.h"

#include <QPushButton>

namespace {

// Counts beeps for as long as it lives and then puts the former handler back, so a block can limit
// the count to a few calls. The handler holds this object's address, so the object has to stay
// where it was made.
class BeepCount {
public:
    BeepCount()
    {
        m_previous = platform::setBeepHandler([this] { ++count; });
    }
    ~BeepCount() { platform::setBeepHandler(m_previous); }
    int count = 0;

private:
    std::function<void()> m_previous;
};

} // namespace

// Alerts are answered by the test: each records its texts and takes the next queued answer (default: the
// first button).
class TrashAndGroupingTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // The earlier presenter is kept for TearDown(). With no answer queued, the first button is
        // pressed, which for the deletion alert is Delete; a test that wants to cancel has to
        // queue the second button.
        m_previousPresenter = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts.append({alert.messageText, alert.informativeText});
            const qint64 code = answers.isEmpty() ? platform::AlertFirstButtonReturn : answers.takeFirst();
            return platform::Alert::Response {code, false};
        });
    }
    // The presenter writes to this fixture's lists, so it is taken out before the base class's
    // teardown.
    void TearDown() override
    {
        platform::Alert::setPresenter(m_previousPresenter);
        ProjectWindowTest::TearDown();
    }
    PLMBinderController& binderController() const { return *controller->binderController(); }
    PLMBinderDocumentPointer trash() const { return binderController().trashFolder(); }
    // Some commands, grouping among them, are allowed only while the binder has the focus.
    void focusBinder()
    {
        binder().setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(controller->window()->focusWidget(), &binder());
    }
    // A text (with the given number of children) put into the Trash.
    PLMBinderDocumentPointer trashed(const QString& title, int children = 0)
    {
        // Index -1 appends, so items lie in the Trash in the order of the calls. Children are
        // named after their parent with a number from 0: "Folder" with two gets "Folder0" and
        // "Folder1".
        const PLMBinderDocumentPointer item = binderController().preparedNewTextDocumentWithTitle(title);
        binderController().insertBinderDocument_inParent_atIndex(item, trash(), -1);
        for (int i = 0; i < children; ++i)
            binderController().insertBinderDocument_inParent_atIndex(
                binderController().preparedNewTextDocumentWithTitle(title + QString::number(i)), item, -1);
        return item;
    }
    // Lets the selection settle in the editors (0.1 s) and the undo group of the event close.
    static void settle() { QTest::qWait(200); }
    platform::UndoManager& undo() const { return *document->undoManager(); }

    QList<std::pair<QString, QString>> alerts;
    QList<qint64> answers;

private:
    platform::Alert::Presenter m_previousPresenter;
};

TEST_F(TrashAndGroupingTest, DeletingForGoodAsksWithTheCountOfItemsAndTheirDescendants)
{
    openWindow();
    const PLMBinderDocumentPointer leaf = trashed(QStringLiteral("Leaf"));
    const PLMBinderDocumentPointer folder = trashed(QStringLiteral("Folder"), 2);
    const PLMBinderDocumentPointer other = trashed(QStringLiteral("Other"));
    const QString leafUUID = leaf->uniqueID();
    struct Case {
        const char* name;
        PLMBinderDocumentList items;
        QString message;
        QString information;
    };
    // The count includes descendants: the folder and its two children make 3. The second text
    // mentions subdocuments only when the selection has some, which is why two leaves get another
    // wording than one folder.
    const Case cases[] = {
        {"one leaf", {leaf}, QStringLiteral("Delete document?"),
            QStringLiteral("Are you sure you want to delete the selected document? This action cannot be undone.")},
        {"a folder with two children", {folder}, QStringLiteral("Delete 3 documents?"),
            QStringLiteral("Subdocuments of selected items will also be deleted. This action cannot be undone.")},
        {"two leaves", {leaf, other}, QStringLiteral("Delete 2 documents?"),
            QStringLiteral("Are you sure you want to delete the selected items? This action cannot be undone.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only builds the alert; nothing is shown or deleted, so all the cases can share the same
        // items.
        const platform::Alert alert = PLMWindowItemCommands::permanentDeletionAlertForBinderDocuments(c.items);
        EXPECT_EQ(alert.messageText, c.message);
        EXPECT_EQ(alert.informativeText, c.information);
        // The order matters beyond the looks: the fixture's default answer is the first button, so
        // Delete must be first for the deletion below to go through.
        EXPECT_EQ(alert.buttonTitles(), (QStringList {QStringLiteral("Delete"), QStringLiteral("Cancel")}));
    }

    // Cancel keeps everything; Delete takes the folder with its children, and nothing else.
    answers = {platform::AlertSecondButtonReturn};
    controller->permanentlyDeleteBinderDocumentsWithWarning({folder});
    ASSERT_EQ(alerts.size(), 1);
    // Still Leaf, Folder and Other.
    EXPECT_EQ(trash()->childCount(), 3);
    // The unique IDs are gathered while the folder is still in the project, since afterwards they
    // are the way to ask whether it and its children are gone.
    const QStringList folderFamily {
        folder->uniqueID(), folder->binderChildren().first()->uniqueID(), folder->binderChildren().last()->uniqueID()};
    // The queued Cancel has been used up, so this alert gets the default answer and the deletion
    // runs.
    controller->permanentlyDeleteBinderDocumentsWithWarning({folder});
    EXPECT_EQ(alerts.size(), 2);
    for (const QString& uuid : folderFamily)
        EXPECT_FALSE(document->binderDocumentForUniqueID(uuid)) << uuid.toStdString();
    EXPECT_TRUE(document->binderDocumentForUniqueID(leafUUID));
    EXPECT_EQ(titlesOf(trash()->binderChildren()), (QStringList {QStringLiteral("Leaf"), QStringLiteral("Other")}));

    // Items outside the Trash, or the Trash itself, are refused with a beep and without asking.
    BeepCount beeps;
    // One beep for each of the four lists. The third mixes an item from the Trash with one outside
    // it: the whole list is refused, so the leaf has to survive too.
    for (const PLMBinderDocumentList& refused :
        {PLMBinderDocumentList {item(QStringLiteral("s1"))}, PLMBinderDocumentList {trash()},
            PLMBinderDocumentList {leaf, item(QStringLiteral("a"))}, PLMBinderDocumentList {}})
        controller->permanentlyDeleteBinderDocumentsWithWarning(refused);
    EXPECT_EQ(beeps.count, 4);
    EXPECT_EQ(alerts.size(), 2);
    EXPECT_TRUE(item(QStringLiteral("s1")));
    EXPECT_TRUE(document->binderDocumentForUniqueID(leafUUID));
}

TEST_F(TrashAndGroupingTest, TheTrashRootCannotBeTrashedOrDeletedAndEmptyingKeepsIt)
{
    openWindow();
    const PLMBinderDocumentPointer folder = trashed(QStringLiteral("Folder"), 2);
    trashed(QStringLiteral("Leaf"));
    focusBinder();
    binder().expandItem(trash());
    // The row is looked up from the item, as the position of the Trash depends on what is expanded
    // above it.
    binder().selectRowIndexes(platform::IndexSet {binder().rowForItem(trash())});
    EXPECT_FALSE(controller->canDeleteSelectedItems(controller->currentSelection()));
    EXPECT_FALSE(controller->canPermanentlyDeleteSelection());
    {
        // Both ways of deleting must refuse the Trash itself, each with its own beep and without
        // an alert.
        BeepCount beeps;
        controller->deleteSelectedItems();
        controller->itemCommands().deletePermanently();
        EXPECT_EQ(beeps.count, 2);
    }
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(trash()->childCount(), 2);

    // Cancel leaves the Trash alone; Empty Trash deletes all it holds, subfolders' contents included.
    const QString grandchild = folder->binderChildren().first()->uniqueID();
    controller->emptyTrash();
    // The command returns with the sheet open instead of waiting for an answer, so the test can
    // click its buttons. Once a button has closed it, the pointer is null again.
    ASSERT_TRUE(controller->itemCommands().emptyTrashSheet());
    controller->itemCommands().emptyTrashSheet()->cancelButton()->click();
    EXPECT_FALSE(controller->itemCommands().emptyTrashSheet());
    EXPECT_EQ(trash()->childCount(), 2);
    controller->emptyTrash();
    ASSERT_TRUE(controller->itemCommands().emptyTrashSheet());
    controller->itemCommands().emptyTrashSheet()->emptyButton()->click();
    EXPECT_EQ(trash()->childCount(), 0);
    // A child of the trashed folder is looked up as well, since an empty Trash alone would not
    // show that its descendants left the project.
    EXPECT_FALSE(document->binderDocumentForUniqueID(grandchild));
    // The root must still be the project's Trash folder and still have a row in the binder.
    EXPECT_EQ(binderController().trashFolder(), trash());
    EXPECT_GE(binder().rowForItem(trash()), 0);
}

TEST_F(TrashAndGroupingTest, TheTrashsContextMenuOffersEmptyTrashOnlyAndItsSheetShowsNoIdleProgressBar)
{
    openWindow();
    trashed(QStringLiteral("Leaf"));
    platform::Menu& menu = *controller->binderMenu();
    focusBinder();
    // The menu decides what to show when it is updated, so this has to run after each change of
    // selection. Hidden entries stay in the menu and must be skipped along with the separators.
    const auto shownTitles = [&menu] {
        menu.update();
        QStringList titles;
        for (platform::MenuItem* entry : menu.items()) {
            if (entry->isVisible() && !entry->isSeparator())
                titles << entry->title();
        }
        return titles;
    };
    selectInBinder({QStringLiteral("s1")});
    QStringList titles = shownTitles();
    EXPECT_TRUE(titles.contains(QStringLiteral("Move to Trash")));
    EXPECT_FALSE(titles.contains(QStringLiteral("Empty Trash")));

    binder().selectRowIndexes(platform::IndexSet {binder().rowForItem(trash())});
    titles = shownTitles();
    EXPECT_TRUE(titles.contains(QStringLiteral("Empty Trash")));
    for (const char* absent : {"Move to Trash", "Delete", "Convert to File", "Convert to Folder"})
        EXPECT_FALSE(titles.contains(QString::fromLatin1(absent))) << absent;

    // The entry opens the confirmation; until the deletion runs it shows its message and buttons only.
    ASSERT_TRUE(menu.itemWithTag(752)->performAction());
    ASSERT_TRUE(controller->itemCommands().emptyTrashSheet());
    EXPECT_TRUE(controller->itemCommands().emptyTrashSheet()->progressIndicator()->isHidden());
    controller->itemCommands().emptyTrashSheet()->emptyButton()->click();
    EXPECT_EQ(trash()->childCount(), 0);
    // An empty Trash has nothing to empty.
    menu.update();
    // The entry is asked for its state again only after an update, because emptying the Trash
    // changed what the menu should allow.
    EXPECT_FALSE(menu.itemWithTag(752)->isEnabled());
}

TEST_F(TrashAndGroupingTest, MovingToTheTrashSelectsTheNextRowAndStaysUndoableAfterTheSelectionMoves)
{
    openWindow();
    focusBinder();
    // The last two texts of a folder: the row they started at now holds the next item.
    const int formerRow = row(QStringLiteral("a"));
    // These are the only children of "Part", and "Parent" follows them. If a is at row n and b at
    // n + 1, Parent moves from n + 2 to n once both are gone.
    selectInBinder({QStringLiteral("a"), QStringLiteral("b")});
    // Closes the undo group of the selection change first, so that the move gets a group of its
    // own.
    settle();
    controller->deleteSelectedItems();
    EXPECT_EQ(titlesOf(trash()->binderChildren()), (QStringList {QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(row(QStringLiteral("Parent")), formerRow);
    EXPECT_EQ(selectedInBinder(), QStringList {QStringLiteral("Parent")});
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Move to Trash"));

    // The editors load the new selection (dropping what they showed) before the undo.
    selectInBinder({QStringLiteral("s3")});
    // Long enough for the editors to load s3 and let go of the deleted texts, which must not take
    // the undo action with them.
    settle();
    ASSERT_TRUE(undo().canUndo());
    undo().undo();
    EXPECT_TRUE(trash()->binderChildren().isEmpty());
    // One undo brings both texts back to their old parent and in their old order.
    EXPECT_EQ(titlesOf(item(QStringLiteral("Part"))->binderChildren()),
        (QStringList {QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(TrashAndGroupingTest, GroupingPutsTheNewFolderAtTheFirstItemsPlaceWithTheItemsInOrder)
{
    openWindow();
    focusBinder();
    // Items of two parents: the folder takes the place of the first, in the chapter.
    selectInBinder({QStringLiteral("s3"), QStringLiteral("a")});
    ASSERT_TRUE(controller->canGroupBinderDocuments(controller->currentSelection()));
    controller->group();
    const PLMBinderDocumentPointer chapter = item(QStringLiteral("Chapter"));
    // The chapter loses s3 and gains the folder, so its count stays at five.
    ASSERT_EQ(chapter->childCount(), 5);
    // Index 2 is the place s3 had. The item from the other parent does not influence where the
    // folder goes.
    const PLMBinderDocumentPointer folder = chapter->binderChildAtIndex(2);
    EXPECT_EQ(folder->type(), PLMBinderDocument::FolderType);
    EXPECT_EQ(titlesOf(folder->binderChildren()), (QStringList {QStringLiteral("s3"), QStringLiteral("a")}));
    EXPECT_EQ(titlesOf(item(QStringLiteral("Part"))->binderChildren()), QStringList {QStringLiteral("b")});
    EXPECT_EQ(binder().selectedRow(), binder().rowForItem(folder));
    // Grouping leaves nothing on the undo stack, unlike ungrouping and converting in the tests
    // below.
    EXPECT_FALSE(undo().canUndo());

    // Roots, the Trash's contents, and non-text items in the Draft cannot be grouped; nor without binder focus.
    const PLMBinderDocumentPointer photo = binderController().researchFolder()->binderChildAtIndex(0);
    // A root, something in the Trash and an empty selection are each refused on their own.
    for (const PLMBinderDocumentList& refused : {PLMBinderDocumentList {item(QStringLiteral("Draft"))},
             PLMBinderDocumentList {trashed(QStringLiteral("Old"))}, PLMBinderDocumentList {}})
        EXPECT_FALSE(controller->canGroupBinderDocuments(refused));
    // Outside the Draft any kind of item groups.
    focusBinder();
    EXPECT_TRUE(controller->canGroupBinderDocuments({photo}));
    // Shows s1 in the editor and moves the focus there. The check that the binder has lost it
    // comes first, because otherwise the refusal below could have another cause.
    controller->mainDocumentViewController()->setBinderDocuments({item(QStringLiteral("s1"))});
    controller->mainDocumentViewController()->makeCurrentViewFirstResponder();
    ASSERT_FALSE(binder().isAncestorOf(controller->window()->focusWidget()));
    EXPECT_FALSE(controller->canGroupBinderDocuments({item(QStringLiteral("s1"))}));
}

TEST_F(TrashAndGroupingTest, UngroupingLiftsTheChildrenAfterTheirParentSelectedAndUndoes)
{
    openWindow();
    focusBinder();
    selectInBinder({QStringLiteral("Part")});
    settle();
    ASSERT_TRUE(controller->canUngroupBinderDocuments(controller->currentSelection()));
    controller->ungroup();
    const PLMBinderDocumentPointer draft = item(QStringLiteral("Draft"));
    // The folder stays, now empty, and its children follow it directly, ahead of "Parent", in
    // their old order.
    EXPECT_EQ(titlesOf(draft->binderChildren()),
        (QStringList {QStringLiteral("Chapter"), QStringLiteral("Part"), QStringLiteral("a"), QStringLiteral("b"),
            QStringLiteral("Parent")}));
    // The emptied folder stays selected together with the lifted children.
    EXPECT_EQ(selectedInBinder(), (QStringList {QStringLiteral("Part"), QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Ungroup"));

    selectInBinder({QStringLiteral("s1")});
    settle();
    undo().undo();
    EXPECT_EQ(titlesOf(item(QStringLiteral("Part"))->binderChildren()),
        (QStringList {QStringLiteral("a"), QStringLiteral("b")}));
    // Undo restores the selection from before the command too, not the s1 selected in between.
    EXPECT_EQ(selectedInBinder(), QStringList {QStringLiteral("Part")});

    // Nothing to lift: a text without children.
    EXPECT_FALSE(controller->canUngroupBinderDocuments({item(QStringLiteral("s1"))}));
    // One item with children is enough: s1 has none, but "Parent" has one to lift.
    EXPECT_TRUE(controller->canUngroupBinderDocuments({item(QStringLiteral("s1")), item(QStringLiteral("Parent"))}));
}

TEST_F(TrashAndGroupingTest, ConvertingChangesKindsOfOneKindOnlyAndUndoesAfterTheSelectionMoves)
{
    openWindow();
    focusBinder();
    // A mixed selection does not convert.
    selectInBinder({QStringLiteral("Part"), QStringLiteral("s1")});
    EXPECT_FALSE(controller->canConvertBetweenGroupAndTextWithSelection(controller->currentSelection()));
    {
        // The command checks the selection itself, so calling it directly on a mixed one beeps and
        // leaves both types as they were.
        BeepCount beeps;
        controller->convertBetweenGroupAndText();
        EXPECT_EQ(beeps.count, 1);
    }
    EXPECT_EQ(item(QStringLiteral("Part"))->type(), PLMBinderDocument::FolderType);
    EXPECT_EQ(item(QStringLiteral("s1"))->type(), PLMBinderDocument::TextType);

    // A text with children becomes a folder that keeps them.
    selectInBinder({QStringLiteral("s1"), QStringLiteral("Parent")});
    settle();
    controller->convertBetweenGroupAndText();
    // s1 has no children and "Parent" has one, yet neither is a leaf now: isLeaf() goes by the
    // type here, not by the number of children.
    for (const char* name : {"s1", "Parent"}) {
        const PLMBinderDocumentPointer converted = item(QString::fromLatin1(name));
        EXPECT_EQ(converted->type(), PLMBinderDocument::FolderType) << name;
        EXPECT_FALSE(converted->isLeaf()) << name;
    }
    EXPECT_EQ(item(QStringLiteral("Parent"))->childCount(), 1);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Convert to Folder"));
    EXPECT_TRUE(document->hasChanges());

    selectInBinder({QStringLiteral("b")});
    settle();
    undo().undo();
    // Both are leaves again although "Parent" still has its child, and a single undo reverts the
    // two together.
    for (const char* name : {"s1", "Parent"}) {
        const PLMBinderDocumentPointer converted = item(QString::fromLatin1(name));
        EXPECT_EQ(converted->type(), PLMBinderDocument::TextType) << name;
        EXPECT_TRUE(converted->isLeaf()) << name;
    }
    // Redo converts again.
    undo().redo();
    EXPECT_EQ(item(QStringLiteral("s1"))->type(), PLMBinderDocument::FolderType);
}

TEST_F(TrashAndGroupingTest, TheTextModeFollowsTheFirstItemForTextsOnly)
{
    openWindow();
    focusBinder();
    const PLMBinderDocumentPointer photo = binderController().researchFolder()->binderChildAtIndex(0);
    // The two texts now differ: s1 is in mode 0 and s2 in mode 1.
    item(QStringLiteral("s2"))->setTextMode(1);
    // The photo has a row to select only while its folder is expanded.
    binder().expandItem(binderController().researchFolder());
    selectInBinder({QStringLiteral("s1"), QStringLiteral("s2")});
    binder().selectRowIndexes(
        platform::IndexSet {row(QStringLiteral("s1")), row(QStringLiteral("s2")), binder().rowForItem(photo)});
    // The first item decides for all: s1 goes from 0 to 1 and s2 is set to 1 as well, rather than
    // each being flipped, which would leave them different. The second call takes both from 1 to
    // 0. The photo is in the selection but keeps its 0.
    controller->changeTextMode();
    EXPECT_EQ(item(QStringLiteral("s1"))->textMode(), 1u);
    EXPECT_EQ(item(QStringLiteral("s2"))->textMode(), 1u);
    EXPECT_EQ(photo->textMode(), 0u);
    controller->changeTextMode();
    EXPECT_EQ(item(QStringLiteral("s1"))->textMode(), 0u);
    EXPECT_EQ(item(QStringLiteral("s2"))->textMode(), 0u);
}
