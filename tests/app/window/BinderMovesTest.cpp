/*
 * Runs the window's commands that move, sort and shuffle items, and checks the order of the
 * children, the undo name, the selection and the beeps that follow. What a command acts on depends
 * on the view in use: the binder's rows, a corkboard's cards or a collection's table, so the tests
 * focus one of them and select in it before they run a command. A corkboard of the test's own
 * takes the place of the pane's, so that its direction and the contents of its sections can be
 * controlled. After a command settle() closes the undo step; without it two moves could end up in
 * one.
 */
#include "WindowTestSupport.h"

#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/window/PLMCollectionsController.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/UndoManager.h"
#include "tests/support/ListedGroupView.h"

namespace {

// A corkboard with the layout a test gives it.
class LayoutCorkboard : public ListedGroupView {
public:
    using ListedGroupView::ListedGroupView;
    // Read at the time of the question, so a test can turn the direction round on a board that is
    // already shown.
    bool cardsUseRightToLeftDirection() const override { return rightToLeft; }
    // Several folders show as sections of their children's cards, as on the real corkboard.
    void setContents(const PLMBinderDocumentList& items, unsigned mode) override
    {
        // Mode 1 replaces each folder by its children, in folder order: Chapter and Part give s1
        // to s5, then a and b, in one flat list of rows. In other modes each item passed in is a
        // card itself.
        PLMBinderDocumentList cards;
        for (const PLMBinderDocumentPointer& folder : items)
            cards << (mode == 1 ? folder->binderChildren() : PLMBinderDocumentList {folder});
        ListedGroupView::setContents(cards, mode);
    }
    bool rightToLeft = false;
};

// Counts the beeps for as long as it lives and then puts back the handler it found. The handler
// holds a pointer to this object, so the object must stay in place until its destructor has run.
class MoveBeeps {
public:
    MoveBeeps()
    {
        m_previous = platform::setBeepHandler([this] { ++count; });
    }
    ~MoveBeeps() { platform::setBeepHandler(m_previous); }
    int count = 0;

private:
    std::function<void()> m_previous;
};

} // namespace

// The tests name items by their fixture names. In the fixture, Draft holds Chapter (s1 to s5),
// Part (a and b) and Parent (child).
class BinderMovesTest : public ProjectWindowTest {
protected:
    PLMDocumentViewController& pane() const { return *controller->mainDocumentViewController(); }
    QStringList childrenOf(const QString& name) const { return titlesOf(item(name)->binderChildren()); }
    void focusBinder(const QStringList& names)
    {
        binder().setFocus(Qt::OtherFocusReason);
        selectInBinder(names);
    }
    // The children of the folder on a corkboard of the given width, focused, with the cards selected.
    LayoutCorkboard& showCorkboard(const QString& folder, qsizetype across, const QList<qsizetype>& cards)
    {
        // Each call builds a new board around the current view, so settings such as rightToLeft do
        // not carry over from the board before.
        auto board = std::make_unique<LayoutCorkboard>(pane().corkboardController()->view());
        // Taken before the pointer is moved into the pane, which leaves it null. Callers should
        // use the returned board only until the next one is installed.
        LayoutCorkboard& view = *board;
        board->setIndexCardsAcross(across);
        pane().setCorkboardController(std::move(board));
        pane().setBinderDocuments({item(folder)});
        pane().setEditorViewMode(2);
        // The cards have to be loaded before the selection below, which is given as indexes into
        // them.
        pane().reloadAndDisplayCorkboard();
        view.view()->setFocus(Qt::OtherFocusReason);
        view.selectRows(cards);
        return view;
    }
    QString undoName() const { return document->undoManager()->undoActionName(); }
    // Ends the event, and with it the undo step, as the run loop does between two key presses.
    static void settle() { QCoreApplication::processEvents(); }
};

TEST_F(BinderMovesTest, BinderDirectionsMoveAmongSiblingsIndentAndDedentAsOneNamedUndoStep)
{
    openWindow();
    MoveBeeps beeps;
    focusBinder({QStringLiteral("s1")});
    // s1 is the first child, so the question is answered with no. Running the command all the same
    // must beep once and leave the order alone.
    EXPECT_FALSE(controller->canMoveBinderDocumentsUp());
    controller->itemCommands().moveBinderDocumentsUp();
    settle();
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(childrenOf(QStringLiteral("Chapter")).first(), QStringLiteral("s1"));

    focusBinder({QStringLiteral("s2"), QStringLiteral("s3")});
    // The menus and the toolbar ask the same questions through the window's validation.
    platform::MenuItemState state;
    EXPECT_TRUE(controller->commandEnabled(jxcommand::moveSelectedItemsUp, state));
    // The two rows move as one block past the sibling above them: s1 s2 s3 becomes s2 s3 s1, and
    // both stay selected.
    controller->itemCommands().moveBinderDocumentsUp();
    settle();
    EXPECT_EQ(childrenOf(QStringLiteral("Chapter")), (QStringList {"s2", "s3", "s1", "s4", "s5"}));
    EXPECT_EQ(undoName(), QStringLiteral("Move Up"));
    EXPECT_EQ(selectedInBinder(), (QStringList {"s2", "s3"}));
    // The way back is a move of its own and not an undo: the block passes s1, now the sibling
    // below it.
    controller->itemCommands().moveBinderDocumentsDown();
    settle();
    EXPECT_EQ(childrenOf(QStringLiteral("Chapter")), (QStringList {"s1", "s2", "s3", "s4", "s5"}));

    // Right: into the previous sibling, at the end; Left: back out, after the former parent.
    focusBinder({QStringLiteral("s3")});
    controller->itemCommands().moveBinderDocumentsRight();
    settle();
    EXPECT_EQ(childrenOf(QStringLiteral("s2")), QStringList {QStringLiteral("s3")});
    EXPECT_EQ(undoName(), QStringLiteral("Move Right"));
    // A single undo puts s3 back between s2 and s4, its old place, and not at the end of Chapter.
    document->undoManager()->undo();
    EXPECT_EQ(childrenOf(QStringLiteral("Chapter")), (QStringList {"s1", "s2", "s3", "s4", "s5"}));
    EXPECT_TRUE(item(QStringLiteral("s2"))->binderChildren().isEmpty());

    focusBinder({QStringLiteral("s5")});
    controller->itemCommands().moveBinderDocumentsLeft();
    settle();
    // s5 comes directly after Chapter, its former parent, and before Part.
    EXPECT_EQ(childrenOf(QStringLiteral("Draft")), (QStringList {"Chapter", "s5", "Part", "Parent"}));
    EXPECT_EQ(undoName(), QStringLiteral("Move Left"));
    EXPECT_EQ(selectedInBinder(), QStringList {QStringLiteral("s5")});
}

TEST_F(BinderMovesTest, BinderValidationRefusesEdgesRootsMixedParentsAndRefusingParents)
{
    openWindow();
    PLMBinderController& tree = *controller->binderController();
    // An image at the top level right after the Draft folder, which takes folders and texts only.
    const PLMBinderDocumentPointer photo = item(QStringLiteral("Research"))->binderChildren().first();
    // A null parent stands for the top level. At index 1 the photo has Draft as its previous
    // sibling, the item that Right would move it into.
    tree.moveBinderDocuments_toParent_atIndex({photo}, nullptr, 1);

    // A selection and the answers expected for it. s1 has no previous sibling to go into, so Right
    // is refused; s5 has s4, and a text can take children. s1 and a have different parents, which
    // rules out all four directions.
    struct Case {
        QStringList selection;
        bool up, down, left, right;
    };
    const QList<Case> cases {
        {{"s1"}, false, true, true, false},
        {{"s5"}, true, false, true, true},
        {{"s1", "a"}, false, false, false, false},
        {{"Part"}, true, true, true, true},
        // The root folders keep their places among themselves only.
        {{"Draft"}, false, true, false, false},
    };
    for (const Case& c : cases) {
        focusBinder(c.selection);
        SCOPED_TRACE(c.selection.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(controller->canMoveBinderDocumentsUp(), c.up);
        EXPECT_EQ(controller->itemCommands().canMoveBinderDocumentsDown(), c.down);
        EXPECT_EQ(controller->itemCommands().canMoveBinderDocumentsLeft(), c.left);
        EXPECT_EQ(controller->itemCommands().canMoveBinderDocumentsRight(), c.right);
    }
    binder().setFocus(Qt::OtherFocusReason);
    // Right would put the photo into Draft, and the refusal comes from that parent: a previous
    // sibling is there, so position alone would allow the move.
    platform::IndexSet photoRow;
    photoRow.add(binder().rowForItem(photo));
    binder().selectRowIndexes(photoRow);
    EXPECT_FALSE(controller->itemCommands().canMoveBinderDocumentsRight());

    // Under the hoisted folder its children cannot move out.
    focusBinder({QStringLiteral("Chapter")});
    controller->itemCommands().toggleHoistBinder();
    ASSERT_EQ(tree.hoistedDocument(), item(QStringLiteral("Chapter")));
    // Left would take s2 out of Chapter and so out of the hoisted part. Up stays within Chapter
    // and is still allowed.
    focusBinder({QStringLiteral("s2")});
    EXPECT_FALSE(controller->itemCommands().canMoveBinderDocumentsLeft());
    EXPECT_TRUE(controller->canMoveBinderDocumentsUp());
}

TEST_F(BinderMovesTest, CorkboardDirectionsFollowTheGridRightToLeftCardsAndLabelThreads)
{
    openWindow();
    MoveBeeps beeps;
    // Five cards, two across: rows {s1 s2} {s3 s4} {s5}.
    showCorkboard(QStringLiteral("Chapter"), 2, {1});
    // Card 1 is s2. It has a sibling before it, but it lies in the first row with no card above,
    // and on a corkboard the row is what counts.
    EXPECT_FALSE(controller->canMoveBinderDocumentsUp());
    showCorkboard(QStringLiteral("Chapter"), 2, {4});
    // Card 4 is s5, alone in the last row.
    EXPECT_FALSE(controller->itemCommands().canMoveBinderDocumentsDown());
    showCorkboard(QStringLiteral("Chapter"), 2, {3});
    // Card 3 is s4, second in its row. The place below it would be 3 + 2 = 5, past the last index
    // 4, so the card goes to the end, after s5.
    controller->itemCommands().moveBinderDocumentsDown();
    settle();
    EXPECT_EQ(childrenOf(QStringLiteral("Chapter")), (QStringList {"s1", "s2", "s3", "s5", "s4"}));
    EXPECT_EQ(undoName(), QStringLiteral("Move Down"));
    showCorkboard(QStringLiteral("Chapter"), 2, {3});
    // Index 3 now holds s5. One row up is 3 - 2 = 1, so it lands between s1 and s2, and the cards
    // from there on shift by one.
    controller->itemCommands().moveBinderDocumentsUp();
    settle();
    EXPECT_EQ(childrenOf(QStringLiteral("Chapter")), (QStringList {"s1", "s5", "s2", "s3", "s4"}));
    // Two undos for two moves: the settle() after each made it a step of its own.
    document->undoManager()->undo();
    document->undoManager()->undo();
    EXPECT_EQ(childrenOf(QStringLiteral("Chapter")), (QStringList {"s1", "s2", "s3", "s4", "s5"}));

    // Right to left: Left goes forward.
    showCorkboard(QStringLiteral("Chapter"), 2, {0}).rightToLeft = true;
    // With the cards running from right to left, the next card stands to the left, so s1 goes from
    // index 0 to index 1 and changes places with s2.
    controller->itemCommands().moveBinderDocumentsLeft();
    settle();
    EXPECT_EQ(childrenOf(QStringLiteral("Chapter")), (QStringList {"s2", "s1", "s3", "s4", "s5"}));
    // Asking whether a move is possible does not beep, even when the answer is no, as it was twice
    // above.
    EXPECT_EQ(beeps.count, 0);

    // Label threads as rows: Up takes the label above the smallest of the selection; none above beeps.
    const QVariantList labels = document->labelList();
    // The steps below use the labels at indexes 0 to 3.
    ASSERT_GE(labels.size(), 4);
    item(QStringLiteral("s1"))->setLabel(document->labelTagForIndex(2));
    item(QStringLiteral("s3"))->setLabel(document->labelTagForIndex(3));
    LayoutCorkboard& threads = showCorkboard(QStringLiteral("Chapter"), 2, {});
    // Set before the rows are looked up, so that the indexes belong to the arrangement in which
    // they are selected.
    threads.setArrangement(2);
    threads.selectRows(
        {threads.rowForItem(item(QStringLiteral("s1"))), threads.rowForItem(item(QStringLiteral("s3")))});
    // The labels are at indexes 2 and 3. The smaller one, 2, sets the target, so both cards get
    // label 1; they do not go up by one each, to 1 and 2.
    controller->itemCommands().moveBinderDocumentsUp();
    settle();
    EXPECT_EQ(item(QStringLiteral("s1"))->label(), document->labelTagForIndex(1));
    EXPECT_EQ(item(QStringLiteral("s3"))->label(), document->labelTagForIndex(1));
    // The selection now has labels 0 and 1. The smallest has none above it, which refuses the move
    // for the whole selection even though s3 alone could go up.
    item(QStringLiteral("s1"))->setLabel(document->labelTagForIndex(0));
    EXPECT_FALSE(controller->canMoveBinderDocumentsUp());
    controller->itemCommands().moveBinderDocumentsUp();
    settle();
    EXPECT_EQ(beeps.count, 1);
}

TEST_F(BinderMovesTest, SortingAndShufflingAskFirstThenClearTheUndoHistory)
{
    openWindow();
    QStringList asked;
    // The presenter below reads this variable each time an alert is shown, so changing it later
    // changes the reply. The second button declines and the first one goes ahead.
    qint64 answer = platform::AlertSecondButtonReturn;
    // Answers the alerts in place of a dialog and records their message texts. It refers to locals
    // of this test, so the previous presenter is put back at the end.
    const platform::Alert::Presenter previous = platform::Alert::setPresenter([&](const platform::Alert& alert) {
        asked << alert.messageText;
        return platform::Alert::Response {answer, false};
    });
    focusBinder({QStringLiteral("s5")});
    // Gives the undo history something to lose, and leaves s5 before s4, an order that neither
    // sort would produce. A declined sort must keep both.
    controller->itemCommands().moveBinderDocumentsUp();
    settle();
    ASSERT_TRUE(document->undoManager()->canUndo());

    focusBinder({QStringLiteral("Chapter")});
    ASSERT_TRUE(controller->itemCommands().canSortOrShuffleChildren());
    controller->itemCommands().sortChildrenDescending();
    settle();
    EXPECT_EQ(asked, QStringList {QStringLiteral("Sort Subdocuments?")});
    EXPECT_EQ(childrenOf(QStringLiteral("Chapter")), (QStringList {"s1", "s2", "s3", "s5", "s4"}));
    EXPECT_TRUE(document->undoManager()->canUndo());

    answer = platform::AlertFirstButtonReturn;
    controller->itemCommands().sortChildrenDescending();
    settle();
    EXPECT_EQ(childrenOf(QStringLiteral("Chapter")), (QStringList {"s5", "s4", "s3", "s2", "s1"}));
    // The sort cannot be undone, and the earlier move goes with it. The document still counts as
    // changed although its undo history is empty.
    EXPECT_FALSE(document->undoManager()->canUndo());
    EXPECT_TRUE(document->hasChanges());

    // Suppressed: sorts at once.
    setDefault(QStringLiteral("PLMSuppressSortChildrenWarning"), true);
    // Emptied so that the check below speaks of this sort alone.
    asked.clear();
    controller->itemCommands().sortChildrenAscending();
    settle();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(childrenOf(QStringLiteral("Chapter")), (QStringList {"s1", "s2", "s3", "s4", "s5"}));

    // A folder of one child: unchanged, but the history still goes.
    focusBinder({QStringLiteral("s1")});
    // The sorts left nothing to undo, so another move is needed before the shuffle can be seen to
    // clear the history.
    controller->itemCommands().moveBinderDocumentsDown();
    settle();
    ASSERT_TRUE(document->undoManager()->canUndo());
    focusBinder({QStringLiteral("Parent")});
    // The alert is expected here although the one for sorting is suppressed: that default does not
    // cover shuffling.
    controller->itemCommands().shuffleChildren();
    settle();
    EXPECT_EQ(asked.last(), QStringLiteral("Shuffle Subdocuments?"));
    EXPECT_EQ(childrenOf(QStringLiteral("Parent")), QStringList {QStringLiteral("child")});
    EXPECT_FALSE(document->undoManager()->canUndo());

    // Only one selected item with children can be sorted from the binder.
    focusBinder({QStringLiteral("Chapter"), QStringLiteral("Part")});
    EXPECT_FALSE(controller->itemCommands().canSortOrShuffleChildren());
    // s2 is a single item but has no children to put in order.
    focusBinder({QStringLiteral("s2")});
    EXPECT_FALSE(controller->itemCommands().canSortOrShuffleChildren());
    platform::Alert::setPresenter(previous);
}

TEST_F(BinderMovesTest, MoveToPutsTheItemsLastInTheTargetAndRefusesTheirOwnDescendants)
{
    openWindow();
    MoveBeeps beeps;
    focusBinder({QStringLiteral("Part")});
    // a is a child of Part, so this move would put Part inside itself. It is refused with a beep,
    // and Part stays in Draft.
    controller->itemCommands().moveBinderDocuments_toParent(controller->currentSelection(), item(QStringLiteral("a")));
    settle();
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(item(QStringLiteral("Part"))->binderParent(), item(QStringLiteral("Draft")));

    focusBinder({QStringLiteral("s1"), QStringLiteral("s2")});
    // The items go after the children already there and keep their own order: a b, then s1 s2.
    controller->itemCommands().moveBinderDocuments_toParent(
        controller->currentSelection(), item(QStringLiteral("Part")));
    settle();
    EXPECT_EQ(childrenOf(QStringLiteral("Part")), (QStringList {"a", "b", "s1", "s2"}));
    EXPECT_EQ(undoName(), QStringLiteral("Move To"));
    // After Move To nothing is selected in the binder. The undo brings back the selection along
    // with the places.
    EXPECT_TRUE(selectedInBinder().isEmpty());
    document->undoManager()->undo();
    EXPECT_EQ(childrenOf(QStringLiteral("Chapter")), (QStringList {"s1", "s2", "s3", "s4", "s5"}));
    EXPECT_EQ(selectedInBinder(), (QStringList {"s1", "s2"}));

    // A photo never goes into the draft.
    const PLMBinderDocumentPointer photo = item(QStringLiteral("Research"))->binderChildren().first();
    EXPECT_FALSE(controller->canMoveBinderDocuments_toNewParent({photo}, item(QStringLiteral("Part"))));
    // Research is the photo's parent already, and the answer is still yes.
    EXPECT_TRUE(controller->canMoveBinderDocuments_toNewParent({photo}, item(QStringLiteral("Research"))));
}

TEST_F(BinderMovesTest, CollectionsSectionsAndWideGridsMoveByTheirOwnOrder)
{
    openWindow();
    // The collection table reorders the collection, not the binder.
    const std::shared_ptr<PLMCollection> picks = PLMCollection::initRegularCollection();
    picks->setTitle(QStringLiteral("Picks"));
    // The collection takes items from two folders, so its order matches no single list of siblings
    // in the binder.
    picks->setBinderDocumentUUIDs(QStringList {uuids.value("s1"), uuids.value("s4"), uuids.value("a")});
    PLMCollectionsController& collections = *controller->collectionsController();
    collections.addCollection(picks);
    collections.goToCollection(picks);
    controller->arbitraryCollectionTable()->setFocus(Qt::OtherFocusReason);
    // a is the last entry, so Down has nowhere to go. Left is refused too, although in the binder
    // a could move out of Part.
    collections.selectBinderDocuments({item(QStringLiteral("a"))});
    EXPECT_FALSE(controller->itemCommands().canMoveBinderDocumentsDown());
    EXPECT_FALSE(controller->itemCommands().canMoveBinderDocumentsLeft());
    // a passes s4 in the collection's list only; s4 keeps its place in Chapter.
    controller->itemCommands().moveBinderDocumentsUp();
    settle();
    EXPECT_EQ(*picks->binderDocumentUUIDs(), (QStringList {uuids.value("s1"), uuids.value("a"), uuids.value("s4")}));
    EXPECT_EQ(childrenOf(QStringLiteral("Chapter")), (QStringList {"s1", "s2", "s3", "s4", "s5"}));
    controller->selectBinderTabWithIdentifier(PLMBinderTabIdentifier);

    // Two folders as sections in columns: Up on a section's first card takes it to the end of the one before.
    auto board = std::make_unique<LayoutCorkboard>(pane().corkboardController()->view());
    // As in showCorkboard(), the reference is taken before the pane gets the pointer. That helper
    // shows one folder, and sections need two.
    LayoutCorkboard& sections = *board;
    pane().setCorkboardController(std::move(board));
    pane().setBinderDocuments({item(QStringLiteral("Chapter")), item(QStringLiteral("Part"))});
    pane().setEditorViewMode(2);
    pane().reloadAndDisplayCorkboard();
    // Mode 1 is what makes setContents() list the children of both folders as cards.
    ASSERT_EQ(pane().corkboardMode(), 1u);
    sections.setMultipleSectionsMode(2);
    settle();
    sections.view()->setFocus(Qt::OtherFocusReason);
    sections.selectRows({sections.rowForItem(item(QStringLiteral("a")))});
    // Makes sure that the window takes its selection from the board before the command relies on
    // it.
    ASSERT_EQ(titlesOf(controller->currentSelection()), QStringList {QStringLiteral("a")});
    // a is the first card of Part, so there is nothing above it in its own section. It becomes the
    // last child of Chapter, which changes its parent and not just its index.
    controller->itemCommands().moveBinderDocumentsUp();
    settle();
    EXPECT_EQ(childrenOf(QStringLiteral("Chapter")), (QStringList {"s1", "s2", "s3", "s4", "s5", "a"}));
    EXPECT_EQ(childrenOf(QStringLiteral("Part")), QStringList {QStringLiteral("b")});
    // Also puts a back into Part for the moves below.
    document->undoManager()->undo();
    EXPECT_EQ(childrenOf(QStringLiteral("Part")), (QStringList {"a", "b"}));

    // Ten cards, four across: card 5 goes down to the end; cards of the first row cannot go up.
    PLMBinderController& tree = *controller->binderController();
    // The index -1 adds at the end. These three join s1 to s5 for eight children; Part and Parent,
    // now empty, follow and make ten.
    tree.moveBinderDocuments_toParent_atIndex(
        {item(QStringLiteral("a")), item(QStringLiteral("b")), item(QStringLiteral("child"))}, item("Chapter"), -1);
    tree.moveBinderDocuments_toParent_atIndex(
        {item(QStringLiteral("Parent")), item(QStringLiteral("Part"))}, item("Chapter"), -1);
    settle();
    ASSERT_EQ(item(QStringLiteral("Chapter"))->childCount(), 10);
    // Card 2 is s3, in the first row of four, so Up is refused despite the two siblings before it.
    showCorkboard(QStringLiteral("Chapter"), 4, {2});
    EXPECT_FALSE(controller->canMoveBinderDocumentsUp());
    // Card 5 is a, in the second row. The place below is 5 + 4 = 9, the last index of ten cards,
    // so a ends up last.
    showCorkboard(QStringLiteral("Chapter"), 4, {5});
    controller->itemCommands().moveBinderDocumentsDown();
    settle();
    EXPECT_EQ(childrenOf(QStringLiteral("Chapter")).last(), QStringLiteral("a"));
}
