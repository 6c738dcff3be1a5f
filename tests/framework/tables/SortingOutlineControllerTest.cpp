/*
 * Drives a sorting outline controller together with an outline view and an undo manager, and
 * compares the resulting tree as one line of titles in which children follow their parent in
 * parentheses. The tests cover numbering of clashing titles, sorted insertion, dropped text, moves
 * by drag, and removal. A drag runs in a fixed order: writeItems fills the pasteboard data,
 * validateDrop judges a target, acceptDrop changes the tree and draggingSessionEnded releases the
 * dragged nodes. Contents are set again in each test, so no tree is carried over.
 */
#include "OutlineControllerTest.h"

#include "framework/tables/JXDraggedTypes.h"
#include "framework/tables/JXSortingOutlineController.h"
#include "platform/appkit/Beep.h"

#include <QMimeData>

using namespace outlinetest;

namespace {

const QString PrivateType = QStringLiteral("com.quorvane.plumener.pasteboard.sorted-node");
const QString PublicType = QStringLiteral("com.quorvane.plumener.pasteboard.sorted-node-public");

// Members are destroyed in reverse order of declaration, so the controller goes before the view
// and the undo manager that it was given by address.
class SortingOutlineController : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.addTableColumn({QStringLiteral("title"), QStringLiteral("Title"), 200, 10, 1000, true});
        view.setAllowsMultipleSelection(true);
        view.resize(300, 300);
        controller.setOutlineView(&view);
        controller.setUndoManager(&undo);
        controller.setPrivateDragType(PrivateType);
        controller.setPublicDragType(PublicType);
    }
    void TearDown() override { controller.setUndoManager(nullptr); }
    // Searches the current contents on each call, so a title finds its node wherever a move or an
    // undo has put it.
    JXBaseNodePointer node(const char* title) const { return find(controller.contents(), QString::fromUtf8(title)); }
    QString tree() const { return describe(controller.contents()); }
    // Plays the start of a drag from the view itself. The returned info points at data without
    // owning it, so the caller's QMimeData must outlive it.
    platform::DraggingInfo drag(const JXBaseNodeList& nodes, QMimeData& data)
    {
        QList<platform::OutlineItem> items;
        for (const JXBaseNodePointer& node : nodes)
            items << platform::OutlineItem(node);
        EXPECT_TRUE(controller.writeItems(view, items, data));
        platform::DraggingInfo info;
        info.data = &data;
        info.source = &view;
        return info;
    }

    platform::UndoManager undo;
    platform::OutlineView view;
    JXSortingOutlineController controller;
};

} // namespace

TEST_F(SortingOutlineController, ClashingTitlesAreNumberedAndSiblingsStaySorted)
{
    // Untitled-1, then Untitled-2 beside an Untitled.
    controller.setContents({named(QStringLiteral("Untitled"))});
    controller.addSibling();
    view.setFocus();
    nextEvent();
    view.deselectAll();
    // With the selection cleared, the new node still lands on the top level, beside the other two.
    controller.addSibling();
    view.setFocus();
    nextEvent();
    EXPECT_EQ(tree(), QStringLiteral("Untitled Untitled-1 Untitled-2"));
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Add Sibling"));

    // Clashes ignore case, yet the typed case is kept: "notes" beside "Notes" becomes "notes-1". A
    // number after the last hyphen is counted up, so "Draft-3" gives "Draft-4". A zero or a Roman
    // numeral is no such number and stays in the base name, which gives "Draft-0-1" and
    // "Act-II-1".
    const struct {
        const char* sibling;
        const char* renamedTo;
        const char* expected;
    } renames[] = {
        {"Notes", "notes", "notes-1"},
        {"Draft-3", "Draft-3", "Draft-4"},
        {"Draft-0", "Draft-0", "Draft-0-1"},
        {"Act-II", "Act-II", "Act-II-1"},
    };
    for (const auto& c : renames) {
        SCOPED_TRACE(c.expected);
        const JXBaseNodePointer renamed = named(QStringLiteral("x"));
        controller.setContents({named(QString::fromUtf8(c.sibling)), renamed});
        // The call reports success even though the title that is stored differs from the one asked
        // for.
        EXPECT_TRUE(controller.setTitleOfItem_newTitle(renamed, QString::fromUtf8(c.renamedTo)));
        EXPECT_EQ(renamed->title(), QString::fromUtf8(c.expected));
    }
    // A hyphen with no digits after it belongs to the base name.
    EXPECT_EQ(JXSortingOutlineController::basenameFromTitle_currentNumber(QStringLiteral("Draft-")),
        QStringLiteral("Draft-"));

    const JXBaseNodePointer parent = named(QStringLiteral("P"));
    controller.setContents({parent});
    // Index -1 names no position, and sorting finds the place. Digits compare as numbers and case
    // is ignored; by plain character codes "Item-10" would come before "Item-2", and "item-1"
    // last.
    for (const char* title : {"Item-10", "Item-2", "item-1"})
        controller.insertItem_inParent_atIndex_fromLocalDrag(named(QString::fromUtf8(title)), parent, -1, false);
    EXPECT_EQ(tree(), QStringLiteral("P(item-1 Item-2 Item-10)"));
}

TEST_F(SortingOutlineController, DroppedTextLinesBecomeNodesWithShortTitles)
{
    controller.setContents({named(QStringLiteral("P")), named(QStringLiteral("Q"))});
    QMimeData text;
    // Splitting at line feeds gives "b\ta", "c" and an empty piece after the last one. The tab
    // becomes a space and the empty title sorts first, so the three children print as "", "b a"
    // and "c", hence the space after the parenthesis.
    text.setText(QStringLiteral("b\ta\nc\n"));
    platform::DraggingInfo info;
    info.data = &text;
    EXPECT_EQ(controller.validateDrop(view, info, node("P"), -1), platform::DragOperation::Generic);
    EXPECT_TRUE(controller.acceptDrop(view, info, node("P"), -1));
    EXPECT_EQ(describe({node("P")}), QStringLiteral("P( b a c)"));
    EXPECT_EQ(node("P")->childCount(), 3);
    EXPECT_EQ(controller.outlineView()->selectedItems().size(), 3);

    QMimeData longLine;
    longLine.setText(QString(60, u'w'));
    info.data = &longLine;
    EXPECT_TRUE(controller.acceptDrop(view, info, nullptr, -1));
    // Sixty characters are cut to fifty. The node is last because "w" sorts after "P" and "Q".
    EXPECT_EQ(controller.contents().last()->title(), QString(50, u'w'));

    // Between the rows of a node: refused; between top-level rows: onto the top level.
    EXPECT_EQ(controller.validateDrop(view, info, node("P"), 1), platform::DragOperation::None);
    EXPECT_EQ(controller.validateDrop(view, info, nullptr, 1), platform::DragOperation::Generic);
    // Validation moved the view's drop target from index 1 to the item as a whole.
    EXPECT_EQ(view.dropTarget().childIndex, platform::OutlineViewDropOnItemIndex);
    QMimeData other;
    other.setData(QStringLiteral("public.png"), "x");
    info.data = &other;
    EXPECT_EQ(controller.validateDrop(view, info, nullptr, -1), platform::DragOperation::None);
}

TEST_F(SortingOutlineController, AMovedNodeIsNumberedInItsNewParentAndOneUndoBringsItBack)
{
    // "notes" in Q will clash with "Notes" in P once it is moved, and its child shows whether a
    // subtree travels along.
    controller.setContents({named(QStringLiteral("P"), {named(QStringLiteral("Notes")), named(QStringLiteral("a"))}),
        named(QStringLiteral("Q"), {named(QStringLiteral("notes"), {named(QStringLiteral("deep"))})})});
    view.expandItem(node("P"));
    view.expandItem(node("Q"));
    const JXBaseNodePointer moved = node("Q")->childAtIndex(0);
    QMimeData data;
    platform::DraggingInfo info = drag({moved}, data);
    // The plain text holds the title of the dragged node alone, without that of its child.
    EXPECT_EQ(QString::fromUtf8(data.text().toUtf8()), QStringLiteral("notes"));
    EXPECT_TRUE(data.hasFormat(PublicType));
    // Onto its own parent, onto itself or below itself: refused.
    EXPECT_EQ(controller.validateDrop(view, info, node("Q"), -1), platform::DragOperation::None);
    EXPECT_EQ(controller.validateDrop(view, info, moved, -1), platform::DragOperation::None);
    EXPECT_EQ(controller.validateDrop(view, info, node("deep"), -1), platform::DragOperation::None);
    EXPECT_EQ(controller.validateDrop(view, info, node("P"), -1), platform::DragOperation::Generic);
    // The drop has a nextEvent() on either side, and the one undo() after it takes back the whole
    // move: the new parent as well as the new number.
    nextEvent();
    EXPECT_TRUE(controller.acceptDrop(view, info, node("P"), -1));
    controller.draggingSessionEnded(view, platform::DragOperation::Generic);
    EXPECT_EQ(tree(), QStringLiteral("P(a Notes notes-1(deep)) Q"));
    EXPECT_TRUE(controller.draggedItems().isEmpty());
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Move"));
    nextEvent();
    undo.undo();
    EXPECT_EQ(tree(), QStringLiteral("P(a Notes) Q(notes(deep))"));
    // Undo brings back the same node object, not an equal copy.
    EXPECT_EQ(node("Q")->childAtIndex(0), moved);

    // A drag that ends elsewhere lets go of its nodes.
    QMimeData again;
    // The returned info is not needed here: writing the items is what makes the controller
    // remember the dragged nodes.
    drag({node("a")}, again);
    EXPECT_EQ(controller.draggedItems().size(), 1);
    controller.draggingSessionEnded(view, platform::DragOperation::None);
    EXPECT_TRUE(controller.draggedItems().isEmpty());
}

TEST_F(SortingOutlineController, PublicDragsCanCarryTheParentsAndRemoveAndUndoKeepTheTree)
{
    controller.setContents({named(QStringLiteral("P"), {named(QStringLiteral("b"), {named(QStringLiteral("c"))})})});
    controller.setPublicDragsIncludeParents(true);
    QMimeData data;
    drag({node("c")}, data);
    // Dragging c alone archives its ancestors b and P as well. Each archived node brings its own
    // subtree, so c turns up three times.
    EXPECT_EQ(describe(JXNodeClass::of<JXBaseNode>().unarchivedNodes(data.data(PublicType))),
        QStringLiteral("b(c) c P(b(c))"));
    controller.draggingSessionEnded(view, platform::DragOperation::None);
    EXPECT_EQ(JXDraggedTypes::registeredDraggedTypes(view),
        (QStringList {PrivateType, PublicType, JXBaseNode::PasteboardTypeString}));

    view.expandItem(node("P"));
    // P is row 0, so once it is expanded its child b is row 1.
    view.selectRowIndexes({1}, false);
    controller.remove();
    EXPECT_EQ(tree(), QStringLiteral("P"));
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Remove Item"));
    nextEvent();
    undo.undo();
    EXPECT_EQ(tree(), QStringLiteral("P(b(c))"));
    int beeps = 0;
    // The handler refers to the local counter, so the previous handler is put back before the
    // function returns.
    const auto previous = platform::setBeepHandler([&beeps] { ++beeps; });
    view.deselectAll();
    controller.remove();
    EXPECT_EQ(beeps, 1);
    platform::setBeepHandler(previous);
}
