/*
 * Drives an outline controller by direct calls and checks the node tree, the undo manager and the
 * view after moves, insertions, removals and renames. The tests start from the fixture's tree P(A
 * B C D) Q(E) and compare trees as text. Undo steps close with the event, so the tests let pending
 * events run between a change and the undo that should take back that change alone. One test puts
 * a subclass with its own primitives on the fixture's view, and another runs Qt's model tester
 * over that view's model.
 */
#include "OutlineControllerTest.h"

#include "platform/appkit/Beep.h"

#include <QLineEdit>

using namespace outlinetest;

using OutlineController = OutlineFixture;

TEST_F(OutlineController, MovesKeepTheOrderAndRefuseCycles)
{
    const struct {
        QList<const char*> moved;
        const char* parent;
        // The index counts places in the target before the moved nodes are taken out, and -1
        // appends. In the first case index 3 of A B C D is the place before D; with A and B gone
        // that is place 1 of C D, which gives C A B D.
        qsizetype index;
        bool moves;
        const char* expected;
    } cases[] = {
        {{"A", "B"}, "P", 3, true, "P(C A B D) Q(E)"},
        {{"A", "B"}, "P", 0, true, "P(A B C D) Q(E)"},
        {{"D", "A"}, "Q", -1, true, "P(B C) Q(E D A)"},
        // A parent moved with its child takes the child along.
        {{"P", "B"}, "Q", 0, true, "Q(P(A B C D) E)"},
        {{"C", "D"}, nullptr, 0, true, "C D P(A B) Q(E)"},
        // Into a moved node or below one: refused.
        {{"P"}, "P", 0, false, "P(A B C D) Q(E)"},
        {{"Q"}, "E", 0, false, "P(A B C D) Q(E)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        resetTree();
        JXBaseNodeList moved;
        for (const char* title : c.moved)
            moved << node(title);
        const JXBaseNodePointer parent = c.parent ? node(c.parent) : nullptr;
        // The explicit group makes the move of several nodes one step, so the single undo below
        // has to bring all of them back.
        undo.beginUndoGrouping();
        EXPECT_EQ(controller.moveOutlineItems_toParent_childIndex(moved, parent, c.index), c.moves);
        undo.endUndoGrouping();
        nextEvent();
        EXPECT_EQ(tree(), QString::fromUtf8(c.expected));
        if (c.moves) {
            undo.undo();
            EXPECT_EQ(tree(), QStringLiteral("P(A B C D) Q(E)"));
        }
        // Drops what this case left on the stacks, so that an undo in the next case cannot reach
        // back into an older tree.
        undo.removeAllActions();
    }
}

TEST_F(OutlineController, AddSiblingAndChildInsertSelectAndEditTheNewNode)
{
    // No selection: a new top-level node at the end, selected and edited.
    controller.addSibling();
    EXPECT_EQ(tree(), QStringLiteral("P(A B C D) Q(E) Untitled"));
    EXPECT_EQ(controller.selectedItems(), JXBaseNodeList {controller.contents().last()});
    EXPECT_TRUE(view.isEditing());
    view.setFocus();
    nextEvent();

    // Rows 2 and 5 (B and Q): after Q, the last selected.
    view.selectRowIndexes({2, 5}, false);
    // The top level is P, Q, Untitled at this point. The new node goes in after Q at index 2 and
    // pushes the older Untitled to 3, so the count and the title at index 2 are checked together.
    controller.addSibling();
    EXPECT_EQ(describe(controller.contents()).count(QStringLiteral("Untitled")), 2);
    EXPECT_EQ(controller.contents().at(2)->title(), QStringLiteral("Untitled"));
    view.setFocus();
    nextEvent();

    select({"C"});
    EXPECT_TRUE(controller.canAddChild());
    controller.addChild();
    EXPECT_EQ(describe({node("P")}), QStringLiteral("P(A B C(Untitled) D)"));
    EXPECT_TRUE(view.isItemExpanded(node("C")));
    view.setFocus();
    nextEvent();
    // Takes back the added child alone. The two Untitled nodes at the top level are still there,
    // which is why just P is described.
    undo.undo();
    EXPECT_EQ(describe({node("P")}), QStringLiteral("P(A B C D)"));

    // A valid column to edit on insertion wins over the first editable one.
    view.addTableColumn({QStringLiteral("other"), QStringLiteral("Other"), 100, 10, 1000, false});
    controller.setColumnToEditOnInsert(1);
    EXPECT_EQ(controller.columnToEditOnInsertionInRow(0), 1);
    // The view has two columns, so 7 is out of range and the choice falls back to the first
    // editable column, 0.
    controller.setColumnToEditOnInsert(7);
    EXPECT_EQ(controller.columnToEditOnInsertionInRow(0), 0);
}

TEST_F(OutlineController, RemoveAndUndoBringBackParentAndChildInTheirPlaces)
{
    int beeps = 0;
    // The handler writes to a local variable, so the previous handler has to be put back before
    // this test returns.
    const auto previous = platform::setBeepHandler([&beeps] { ++beeps; });
    view.deselectAll();
    EXPECT_FALSE(controller.canRemove());
    controller.remove();
    EXPECT_EQ(beeps, 1);

    // E goes away with its parent Q and must not be removed a second time on its own. Undo then
    // has to restore Q with E inside it and B at index 1 of P.
    select({"Q", "E", "B"});
    EXPECT_TRUE(controller.canRemove());
    EXPECT_FALSE(controller.canAddChild());
    controller.remove();
    EXPECT_EQ(tree(), QStringLiteral("P(A C D)"));
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Remove Items"));
    nextEvent();
    undo.undo();
    EXPECT_EQ(tree(), QStringLiteral("P(A B C D) Q(E)"));
    // A node in neither its parent nor the top level is left alone.
    const JXBaseNodePointer stray = named(QStringLiteral("stray"));
    const int steps = undo.undoCount();
    controller.removeOutlineItem(stray);
    nextEvent();
    EXPECT_EQ(undo.undoCount(), steps);
    platform::setBeepHandler(previous);
}

TEST_F(OutlineController, RenamingRegistersTheOldTitleOnlyWhenItChanges)
{
    const int row = view.rowForItem(node("B"));
    // Setting the title a node already has must leave no undo step behind.
    controller.changeTitle(row, QStringLiteral("B"));
    nextEvent();
    EXPECT_EQ(undo.undoCount(), 0);
    controller.changeTitle(row, QStringLiteral("Bee"));
    nextEvent();
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Rename"));
    // Reads the title through the view's model, as the view shows it. The node is reached by its
    // place, second child of A's parent, because a search for "B" finds nothing once it is called
    // Bee.
    const auto shownTitle = [&] {
        return view.outlineModel().data(view.outlineModel().indexForItem(node("A")->parent()->childAtIndex(1).get()));
    };
    EXPECT_EQ(shownTitle().toString(), QStringLiteral("Bee"));
    undo.undo();
    EXPECT_EQ(tree(), QStringLiteral("P(A B C D) Q(E)"));
    EXPECT_EQ(shownTitle().toString(), QStringLiteral("B"));
}

TEST_F(OutlineController, SharedContentsAreTheControllersOwnPlainOnesAreCopied)
{
    auto shared = std::make_shared<JXBaseNodeList>(JXBaseNodeList {named(QStringLiteral("X"))});
    controller.setContents(shared);
    // A null parent means the top level. The new node must turn up in the list the test still
    // holds, since the controller works on that very list.
    controller.insertOutlineItem_inParent_atIndex(named(QStringLiteral("Y")), nullptr, -1);
    EXPECT_EQ(describe(*shared), QStringLiteral("X Y"));
    JXBaseNodeList plain {named(QStringLiteral("Z"))};
    controller.setContents(plain);
    controller.insertOutlineItem_inParent_atIndex(named(QStringLiteral("W")), nullptr, 0);
    EXPECT_EQ(describe(plain), QStringLiteral("Z"));
    EXPECT_EQ(tree(), QStringLiteral("W Z"));
    EXPECT_EQ(describe(controller.allItems()), QStringLiteral("W Z"));
}

namespace {

// Keeps a model of its own and reloads in its own primitives.
class ModelKeepingController : public JXOutlineController {
public:
    int reloads = 0;

protected:
    void doPrimitiveInsertItem_inParent_atIndex(
        const JXBaseNodePointer& item, const JXBaseNodePointer& parent, qsizetype index) override
    {
        // The base changes the tree first, so the reload that follows reads the new state.
        JXOutlineController::doPrimitiveInsertItem_inParent_atIndex(item, parent, index);
        ++reloads;
        outlineView()->reloadData();
    }
    void doPrimitiveRemoveItem(const JXBaseNodePointer& item) override
    {
        JXOutlineController::doPrimitiveRemoveItem(item);
        ++reloads;
        outlineView()->reloadData();
    }
    // Answering false tells the base not to reload for undo, as the overrides above already do it.
    // With true the view would be reset twice for one undone insertion.
    bool primitivesReloadDuringUndo() const override { return false; }
};

} // namespace

TEST_F(OutlineController, ASubclassWithItsOwnPrimitivesDoesTheReloadingOfUndo)
{
    ModelKeepingController own;
    own.setOutlineView(&view);
    own.setUndoManager(&undo);
    own.setContents(JXBaseNodeList {named(QStringLiteral("X"))});
    int resets = 0;
    // The view outlives this test's locals: the counting ends with them.
    QObject counting;
    QObject::connect(&view.outlineModel(), &QAbstractItemModel::modelReset, &counting, [&resets] { ++resets; });
    own.insertOutlineItem_inParent_atIndex(named(QStringLiteral("Y")), nullptr, -1);
    nextEvent();
    // The insertion above has reloaded too; both counters start again so that they measure the
    // undo alone.
    resets = 0;
    own.reloads = 0;
    undo.undo();
    // Undoing an insertion runs the remove primitive once, and its reload is the one model reset
    // expected below.
    EXPECT_EQ(own.reloads, 1);
    EXPECT_EQ(resets, 1) << "the base leaves the reload of undo to the subclass";
    EXPECT_EQ(describe(own.contents()), QStringLiteral("X"));
    // The controller is a local, while the undo manager and the view belong to the fixture and
    // outlive it. It lets go of the first, and the view goes back to the fixture's controller.
    own.setUndoManager(nullptr);
    controller.setOutlineView(&view);
}

TEST_F(OutlineController, TheModelTesterFollowsAddsRemovesMovesAndUndos)
{
    appkittest::ModelComplaints complaints;
    // In warning mode the tester logs broken model rules instead of stopping the test; the check
    // at the end expects that none were collected.
    QAbstractItemModelTester tester(&view.outlineModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    controller.insertOutlineItem_inParent_atIndex(named(QStringLiteral("Untitled")), node("P"), 2);
    view.reloadData();
    nextEvent();
    select({"C"});
    controller.remove();
    nextEvent();
    undo.beginUndoGrouping();
    controller.moveOutlineItems_toParent_childIndex({node("A"), node("D")}, node("E"), -1);
    undo.endUndoGrouping();
    view.reloadData();
    view.expandItem(node("E"));
    nextEvent();
    EXPECT_EQ(tree(), QStringLiteral("P(B Untitled) Q(E(A D))"));
    // Three undos for three steps: the move, the removal of C and the insertion of Untitled. This
    // works because each was closed as a group of its own, by the event passes or by the explicit
    // grouping.
    for (int i = 0; i < 3; ++i)
        undo.undo();
    EXPECT_EQ(tree(), QStringLiteral("P(A B C D) Q(E)"));
    EXPECT_EQ(complaints.complaints(), QStringList());
}
