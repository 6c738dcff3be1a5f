/*
 * Plays drags between outline views without a mouse, by calling the controller's drag source and
 * drop target methods in the order a view would. A helper writes the dragged nodes to mime data,
 * asks for validation, lets the drop be accepted and ends the session. The tests then compare
 * trees, selection and undo steps for drops inside one tree, between two views of it and into a
 * different tree. The last tests use the animating controller and inspect the overlay that opens a
 * gap for the dropped rows.
 */
#include "OutlineControllerTest.h"

#include "framework/tables/JXRowGapAnimation.h"
#include "support/DisplayRun.h"

#include <QApplication>
#include <QMimeData>
#include <QPointer>
#include <QTest>

using namespace outlinetest;

namespace {

// A drag of the nodes from the controller's view: the data it writes and what the drop sees.
struct Drag {
    Drag(JXOutlineController& from, platform::OutlineView& view, const JXBaseNodeList& nodes)
        : source(from)
        , sourceView(view)
    {
        QList<platform::OutlineItem> items;
        for (const JXBaseNodePointer& node : nodes)
            items << JXOutlineController::itemOfNode(node);
        written = from.writeItems(view, items, data);
        // The info points at this object's own mime data, so it may be used only while the drag
        // object lives.
        info.data = &data;
        info.source = &view;
        info.sourceOperationMask = platform::DragOperation::Every;
    }
    quint64 validate(JXOutlineController& into, platform::OutlineView& view, const JXBaseNodePointer& parent, int index)
    {
        return into.validateDrop(view, info, JXOutlineController::itemOfNode(parent), index);
    }
    bool drop(JXOutlineController& into, platform::OutlineView& view, const JXBaseNodePointer& parent, int index)
    {
        // Acceptance is tried only after validation has offered an operation, so a refused drop
        // never reaches the tree through this helper.
        const bool accepted = validate(into, view, parent, index) != platform::DragOperation::None
            && into.acceptDrop(view, info, JXOutlineController::itemOfNode(parent), index);
        // The session ends for a refused drop as well. The dragged nodes are kept in a list common
        // to all controllers, and ending the drag is what clears it; a test that only validates
        // has to call end itself.
        end(accepted ? platform::DragOperation::Generic : platform::DragOperation::None);
        return accepted;
    }
    void end(quint64 operation) { source.draggingSessionEnded(sourceView, operation); }

    JXOutlineController& source;
    platform::OutlineView& sourceView;
    QMimeData data;
    platform::DraggingInfo info;
    bool written = false;
};

} // namespace

using OutlineDragAndDrop = OutlineFixture;

TEST_F(OutlineDragAndDrop, DragsInsideTheTreeMoveWithOneUndoEach)
{
    const struct {
        QList<const char*> dragged;
        const char* parent;
        // The index is a place among the children before the dragged nodes leave, and -1 means
        // onto the node itself. For A and B at 3 in A B C D the place is before D, which gives C A
        // B D.
        int index;
        const char* expected;
    } cases[] = {
        {{"A", "B"}, "P", 3, "P(C A B D) Q(E)"},
        // The last two children at the first place: first, in drag order.
        {{"C", "D"}, "P", 0, "P(C D A B) Q(E)"},
        // Onto a node: appended to its children.
        {{"A", "C"}, "E", -1, "P(B D) Q(E(A C))"},
        // A parent dragged with its child moves only the parent; the child keeps its place under it.
        {{"P", "B"}, "Q", 0, "Q(P(A B C D) E)"},
        {{"E"}, nullptr, 0, "E P(A B C D) Q"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        resetTree();
        nextEvent();
        JXBaseNodeList nodes;
        for (const char* title : c.dragged)
            nodes << node(title);
        // The count is taken relative to this point, so steps left by earlier cases do not matter.
        // It is read again after the events have run, when the group of the drop is closed.
        const int steps = undo.undoCount();
        Drag drag(controller, view, nodes);
        ASSERT_TRUE(drag.written);
        EXPECT_TRUE(drag.data.hasFormat(controller.mainDragType()));
        EXPECT_TRUE(drag.drop(controller, view, c.parent ? node(c.parent) : nullptr, c.index));
        nextEvent();
        EXPECT_EQ(tree(), QString::fromUtf8(c.expected));
        EXPECT_TRUE(JXOutlineController::draggedItems().isEmpty()) << "cleared when the drag ends";
        EXPECT_EQ(undo.undoCount(), steps + 1);
        undo.undo();
        EXPECT_EQ(tree(), QStringLiteral("P(A B C D) Q(E)"));
    }
}

TEST_F(OutlineDragAndDrop, DropsOntoOrBelowDraggedNodesAndForeignDataAreRefused)
{
    Drag drag(controller, view, {node("Q")});
    // Q cannot go into itself, nor into its child E, which would cut both off from the top level.
    // The same drag is welcome in P, so the refusal depends on the target and not on the data.
    EXPECT_EQ(drag.validate(controller, view, node("Q"), -1), platform::DragOperation::None);
    EXPECT_EQ(drag.validate(controller, view, node("E"), 0), platform::DragOperation::None);
    EXPECT_EQ(drag.validate(controller, view, node("P"), 1), platform::DragOperation::Generic);
    // Acceptance does not make a cycle either.
    EXPECT_FALSE(controller.acceptDrop(view, drag.info, JXOutlineController::itemOfNode(node("E")), -1));
    drag.end(platform::DragOperation::None);
    EXPECT_EQ(tree(), QStringLiteral("P(A B C D) Q(E)"));

    // Without the main type nothing is offered a drop (acceptance could not take it).
    QMimeData text;
    text.setText(QStringLiteral("plain"));
    platform::DraggingInfo info;
    info.data = &text;
    EXPECT_EQ(controller.validateDrop(view, info, nullptr, 0), platform::DragOperation::None);
    EXPECT_FALSE(controller.acceptDrop(view, info, nullptr, 0));

    // Without a main drag type there is no drag.
    controller.setMainDragType(QString());
    Drag none(controller, view, {node("A")});
    EXPECT_FALSE(none.written);
}

TEST_F(OutlineDragAndDrop, BetweenTwoViewsOfOneTreeAMoveFromAnotherTreeCopiesWithNewIdentifiers)
{
    // A second view of the same tree.
    platform::OutlineView mirror;
    mirror.addTableColumn({QStringLiteral("title"), QStringLiteral("Title"), 200, 10, 1000, true});
    JXOutlineController mirrored;
    mirrored.setOutlineView(&mirror);
    mirrored.setUndoManager(&undo);
    mirrored.setMainDragType(controller.mainDragType());
    // Both controllers now hold the same list. That makes a drag from the first view local to the
    // second, and a local drop moves the node where a foreign one would copy it.
    mirrored.setContents(controller.sharedContents());
    mirrored.setSelectsDroppedItems(true);
    mirror.expandItem(node("Q"));
    {
        Drag drag(controller, view, {node("B")});
        EXPECT_TRUE(mirrored.draggedItemsAreLocal());
        EXPECT_TRUE(drag.drop(mirrored, mirror, node("Q"), 0));
    }
    EXPECT_EQ(tree(), QStringLiteral("P(A C D) Q(B E)"));
    EXPECT_EQ(mirrored.selectedItems(), JXBaseNodeList {node("B")});
    // The source view has P and Q open, so its rows are now P 0, A 1, C 2, D 3, Q 4 and B 5.
    EXPECT_EQ(view.rowForItem(JXOutlineController::itemOfNode(node("B"))), 5) << "the source view shows the move";

    // Another tree: copies with new identifiers throughout; the originals stay.
    platform::OutlineView otherView;
    otherView.addTableColumn({QStringLiteral("title"), QStringLiteral("Title"), 200, 10, 1000, true});
    JXOutlineController other;
    other.setOutlineView(&otherView);
    other.setUndoManager(&undo);
    other.setMainDragType(controller.mainDragType());
    other.setContents(JXBaseNodeList {named(QStringLiteral("Z"))});
    const JXBaseNodePointer q = node("Q");
    // Taken before the drop, in the order Q, B, E, to show afterwards that the copied children got
    // new identifiers too, not just the node at the top.
    const QStringList originalIDs {q->uniqueID(), q->childAtIndex(0)->uniqueID(), q->childAtIndex(1)->uniqueID()};
    {
        // B is dragged along with its parent Q. The copy must hold it once, under Q, and not a
        // second time beside it.
        Drag drag(controller, view, {q, q->childAtIndex(0)});
        EXPECT_FALSE(other.draggedItemsAreLocal());
        EXPECT_TRUE(drag.drop(other, otherView, nullptr, 0));
    }
    EXPECT_EQ(describe(other.contents()), QStringLiteral("Q(B E) Z"));
    EXPECT_EQ(tree(), QStringLiteral("P(A C D) Q(B E)"));
    const JXBaseNodePointer copy = other.contents().first();
    EXPECT_NE(copy, q);
    for (const JXBaseNodePointer& node : JXBaseNodeList {copy, copy->childAtIndex(0), copy->childAtIndex(1)})
        EXPECT_FALSE(originalIDs.contains(node->uniqueID())) << node->title().toStdString();
    nextEvent();
    undo.undo();
    EXPECT_EQ(describe(other.contents()), QStringLiteral("Z"));
    // Both local controllers are destroyed before the fixture's undo manager, so they are detached
    // from it first.
    other.setUndoManager(nullptr);
    mirrored.setUndoManager(nullptr);
}

TEST_F(OutlineDragAndDrop, InsertingGivenItemsAndTheAnimatingVariantShowTheDroppedRows)
{
    JXAnimatingOutlineController animating;
    EXPECT_TRUE(animating.animatesToDestination());
    EXPECT_FALSE(controller.animatesToDestination());
    animating.setOutlineView(&view);
    animating.setUndoManager(&undo);
    animating.setMainDragType(controller.mainDragType());
    animating.setSelectsDroppedItems(true);
    // Sharing the list keeps the fixture's helpers useful: they read the fixture's controller, yet
    // they see what the animating one does to the tree.
    animating.setContents(controller.sharedContents());
    view.expandItem(node("P"));
    view.expandItem(node("Q"));
    // Into a node without children: it is expanded and shows the dropped rows.
    {
        Drag drag(animating, view, {node("A"), node("B")});
        EXPECT_TRUE(drag.drop(animating, view, node("E"), -1));
    }
    EXPECT_EQ(tree(), QStringLiteral("P(C D) Q(E(A B))"));
    EXPECT_TRUE(view.isItemExpanded(node("E")));
    EXPECT_EQ(animating.selectedItems(), (JXBaseNodeList {node("A"), node("B")}));
    EXPECT_EQ(animating.dropTarget(), nullptr);

    platform::IndexSet inserted;
    const JXBaseNodePointer given = named(QStringLiteral("given"));
    const QString id = given->uniqueID();
    // With the assign flag false the node keeps the identifier it came with. It becomes the first
    // child of P, which is row 0, so the reported row is 1.
    animating.insertItems_inParent_childIndex_assignUniqueIDs_insertedIndexes({given}, node("P"), 0, false, &inserted);
    EXPECT_EQ(given->uniqueID(), id);
    EXPECT_EQ(inserted, platform::IndexSet {1});
    EXPECT_EQ(animating.dropRowForItem_draggedItems(given, {}), 1);
    animating.setUndoManager(nullptr);
    controller.setOutlineView(&view);
}

using OutlineGapOnDisplay = OutlineFixture;

// An animated drop opens a gap at the dropped rows: the rows below it start where the gap begins and slide
// down as it opens, the dropped rows fading in; when it is open the overlay goes and the view shows itself.
TEST_F(OutlineGapOnDisplay, DroppedRowsOpenTheirGap)
{
    JXAnimatingOutlineController animating;
    animating.setOutlineView(&view);
    animating.setUndoManager(&undo);
    animating.setMainDragType(controller.mainDragType());
    animating.setContents(controller.sharedContents());
    view.expandItem(node("P"));
    view.expandItem(node("Q"));
    QApplication::processEvents();
    // So long a duration keeps the animation running while the test sets the progress by hand. The
    // setting belongs to the class, so it applies to animations started after this call.
    JXRowGapAnimation::setDuration(60000);
    {
        Drag drag(animating, view, {node("C"), node("D")});
        EXPECT_TRUE(drag.drop(animating, view, node("P"), 0));
    }
    EXPECT_EQ(tree(), QStringLiteral("P(C D A B) Q(E)"));
    JXRowGapAnimation* animation = JXRowGapAnimation::runningOver(view);
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->gaps().size(), 1) << "two adjacent rows open one gap";
    const JXRowGapAnimation::Gap gap = animation->gaps().first();
    const QRect c = view.rectOfRow(view.rowForItem(JXOutlineController::itemOfNode(node("C"))));
    const QRect d = view.rectOfRow(view.rowForItem(JXOutlineController::itemOfNode(node("D"))));
    // The gap is as high as both dropped rows together. With rows 20 high, C begins at 20 and D at
    // 40, so the gap has top 20 and height 40, and A follows at 60.
    EXPECT_EQ(gap.top, c.top());
    EXPECT_EQ(gap.height, c.height() + d.height());
    EXPECT_TRUE(animation->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The overlay covers the viewport exactly, so row rectangles, gap positions and lines of the
    // picture can be compared without converting coordinates.
    EXPECT_EQ(animation->geometry(), view.viewport()->rect());

    const QImage own = animation->picture();
    const QRect a = view.rectOfRow(view.rowForItem(JXOutlineController::itemOfNode(node("A"))));
    ASSERT_EQ(a.top(), gap.top + gap.height) << "A follows the dropped rows";
    // Cuts out a strip one pixel high, so a row can be recognised at whatever height it is drawn.
    const auto line = [](const QImage& image, int y) { return image.copy(0, y, image.width(), 1); };
    const auto pictureAt = [&](double progress) {
        animation->setProgress(progress);
        // Images of different formats do not compare equal, so the grabbed frame is brought to the
        // format of the view's picture first.
        return animation->grab().toImage().convertToFormat(own.format());
    };
    // Closed: row A is drawn where the gap begins; the rows above the gap are in their places.
    QImage frame = pictureAt(0);
    EXPECT_EQ(line(frame, gap.top + 2), line(own, a.top() + 2));
    EXPECT_EQ(line(frame, gap.top - 3), line(own, gap.top - 3));
    // Half open: row A half way down.
    frame = pictureAt(0.5);
    // A row below the gap is drawn higher than its final place by the part of the gap that is
    // still closed. With a gap 40 high and A ending at 60, A is at 20 for progress 0, at 40 for
    // 0.5 and at 60 for 1.
    EXPECT_EQ(line(frame, gap.top + gap.height / 2 + 2), line(own, a.top() + 2));
    // Open: the view's own picture.
    frame = pictureAt(1);
    // Compares everything from the top of the viewport down to row A, except A's last pixel line,
    // because the bottom of a QRect is its last line and is used as a height here.
    EXPECT_EQ(frame.copy(0, 0, own.width(), a.bottom()), own.copy(0, 0, own.width(), a.bottom()));
    if (testtools::isDisplayRun())
        EXPECT_TRUE(pictureAt(0.5).save(testtools::screenshotPath(QStringLiteral("outline-gap-opening.png"))));

    // The animation runs to its end and leaves the view.
    JXRowGapAnimation::setDuration(80);
    {
        Drag drag(animating, view, {node("E")});
        EXPECT_TRUE(drag.drop(animating, view, node("P"), 1));
    }
    EXPECT_EQ(tree(), QStringLiteral("P(C E D A B) Q"));
    // A QPointer turns null when its object is destroyed, so the wait proves that the overlay is
    // really deleted and not merely hidden. The waiting macro also runs the event loop, which the
    // animation needs to advance.
    QPointer<JXRowGapAnimation> second = JXRowGapAnimation::runningOver(view);
    ASSERT_TRUE(second);
    QTRY_VERIFY_WITH_TIMEOUT(!second, 3000);
    EXPECT_EQ(JXRowGapAnimation::runningOver(view), nullptr);
    // The duration would otherwise stay at 80 for later animations in this process.
    JXRowGapAnimation::setDuration(250);
    animating.setUndoManager(nullptr);
    controller.setOutlineView(&view);
}
