#include "BoardTestSupport.h"
#include "FakeCorkboardDataSource.h"

#include "platform/appkit/Beep.h"
#include "platform/appkit/ScrollView.h"
#include "platform/text/AttributeNames.h"

#include <QAccessible>
#include <QFont>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A board in a frameless scroll view whose visible area is the given size, with a record of the selection
// notifications and beeps.
struct InteractiveBoard {
    platform::ScrollView scrollView;
    JXCorkboardView* view = new JXCorkboardView;
    FakeCorkboardDataSource source;
    QList<QVariantMap> posted;
    int beeps = 0;
    std::function<void()> oldBeep;
    platform::ObserverToken observation;

    explicit InteractiveBoard(QSize visible = QSize(1000, 600))
    {
        boardtest::showWithoutScrollers(scrollView, view, visible);
        boardtest::useTenPointFonts(*view);
        platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
        observation = platform::ObserverToken(center,
            center.addObserver(JXCorkboardViewSelectionDidChangeNotification, view,
                [this](const platform::Notification& notification) { posted.append(notification.userInfo); }));
        oldBeep = platform::setBeepHandler([this] { ++beeps; });
    }
    ~InteractiveBoard()
    {
        platform::setBeepHandler(oldBeep);
        view->setDelegate(nullptr);
        view->setDataSource(nullptr);
    }
    void show()
    {
        view->setDataSource(&source);
        view->setDelegate(&source);
    }
    void select(qsizetype index) { view->selectCardIndexes_byExtendingSelection_bringToFront({index}, false, false); }
    QList<qsizetype> selection() const { return view->selectedCardIndexes().toList(); }
    QRectF card(qsizetype index) const { return view->cardRects().array[index]; }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        view->handleKeyEvent(event);
    }
};

platform::DraggingInfo dragInfoAt(QPointF location, const QMimeData& data)
{
    platform::DraggingInfo info;
    info.data = &data;
    info.location = location;
    info.sourceOperationMask = platform::DragOperation::Copy | platform::DragOperation::Generic;
    return info;
}

} // namespace

// Changing the selection posts only real changes, with the old selection and the bring-to-front flag.
TEST(CorkboardSelection, PostsOnlyRealChanges)
{
    InteractiveBoard board;
    board.source.flatCount = 7;
    board.show();
    board.view->selectCardIndexes_byExtendingSelection_bringToFront({2, 5}, false, false);
    ASSERT_EQ(board.posted.size(), 1);
    board.view->selectCardIndexes_byExtendingSelection_bringToFront({2, 5}, false, true);
    EXPECT_EQ(board.posted.size(), 1);
    board.view->selectCardIndexes_byExtendingSelection({2}, false);
    ASSERT_EQ(board.posted.size(), 2);
    EXPECT_EQ(board.posted.last().value(QStringLiteral("OldSelection")).value<platform::IndexSet>(),
        (platform::IndexSet {2, 5}));
    EXPECT_TRUE(board.posted.last().value(QStringLiteral("BringToFront")).toBool());

    board.view->selectAll();
    EXPECT_EQ(board.selection().size(), 7);
    EXPECT_FALSE(board.posted.last().contains(QStringLiteral("BringToFront")));
    board.view->deselectAll();
    EXPECT_TRUE(board.selection().isEmpty());
    EXPECT_FALSE(board.posted.last().contains(QStringLiteral("BringToFront")));
    const qsizetype count = board.posted.size();
    board.view->deselectAll();
    EXPECT_EQ(board.posted.size(), count);

    // A set naming no card (-1 or the not-found value) clears the selection and the shift-click anchor.
    board.select(3);
    board.view->selectCardIndexes_byExtendingSelection_bringToFront({3, JXCorkboardView::NotFound}, true, false);
    EXPECT_TRUE(board.selection().isEmpty());
    EXPECT_EQ(board.view->startIndexForShiftClicks(), -1);
}

// The grid of 3 across and 7 cards: sideways steps run on through the rows, up and down probe the column.
TEST(CorkboardKeys, GridArrowsFollowTheTable)
{
    InteractiveBoard board;
    board.source.flatCount = 7;
    board.show();
    struct Case {
        qsizetype from;
        Qt::Key key;
        qsizetype to;
    };
    const Case cases[] = {
        {2, Qt::Key_Right, 3},
        {6, Qt::Key_Right, 6},
        {0, Qt::Key_Left, 0},
        {3, Qt::Key_Down, 6},
        {4, Qt::Key_Down, 4},
        {4, Qt::Key_Up, 1},
        {6, Qt::Key_Up, 3},
        {-1, Qt::Key_Up, 6},
        {-1, Qt::Key_Down, 0},
    };
    for (const Case& c : cases) {
        board.view->deselectAll();
        if (c.from >= 0)
            board.select(c.from);
        board.key(c.key);
        EXPECT_EQ(board.selection(), QList<qsizetype> {c.to}) << c.from << " " << c.key;
    }
    // Arrows bring the card to the front; sideways with no selection beeps.
    EXPECT_TRUE(board.posted.last().value(QStringLiteral("BringToFront")).toBool());
    board.view->deselectAll();
    board.key(Qt::Key_Left);
    EXPECT_EQ(board.beeps, 1);
    // Shift-down from 1 extends through the probed card.
    board.select(1);
    board.key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(board.selection(), (QList<qsizetype> {1, 2, 3, 4}));
    // Home and End go to the ends.
    board.key(Qt::Key_End);
    EXPECT_EQ(board.selection(), QList<qsizetype> {6});
    board.key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(board.selection(), QList<qsizetype> {0});
}

// Right to left the sideways steps turn round; one card across, sideways steps by index and up and down probe.
TEST(CorkboardKeys, RightToLeftAndSingleColumn)
{
    InteractiveBoard board;
    board.source.flatCount = 7;
    board.show();
    board.view->setCardsUseRightToLeftDirection(true);
    board.select(2);
    board.key(Qt::Key_Left);
    EXPECT_EQ(board.selection(), QList<qsizetype> {3});
    board.key(Qt::Key_Right);
    EXPECT_EQ(board.selection(), QList<qsizetype> {2});
    board.view->setCardsUseRightToLeftDirection(false);
    board.view->setCardsAcross(1);
    board.select(3);
    board.key(Qt::Key_Right);
    EXPECT_EQ(board.selection(), QList<qsizetype> {4});
    board.key(Qt::Key_Up);
    EXPECT_EQ(board.selection(), QList<qsizetype> {3});
}

// Freeform: the arrows follow the cards' places, Home and End take the top-most and bottom-most card.
TEST(CorkboardKeys, FreeformFollowsPositions)
{
    InteractiveBoard board;
    board.source.flatCount = 3;
    board.source.coordinates = QList<QPointF> {{0, 0}, {2, 0.1}, {1, 1}};
    board.view->setCorkboardArrangement(JXCorkboardView::Freeform);
    board.show();
    EXPECT_EQ(board.view->cardIndexesSortedInCoordinateOrder(0), (QList<qsizetype> {0, 1, 2}));
    EXPECT_EQ(board.view->cardIndexesSortedInCoordinateOrder(1), (QList<qsizetype> {1, 0, 2}));
    EXPECT_EQ(board.view->cardIndexesSortedInCoordinateOrder(2), (QList<qsizetype> {0, 2, 1}));
    board.select(0);
    board.key(Qt::Key_Right);
    EXPECT_EQ(board.selection(), QList<qsizetype> {1});
    board.key(Qt::Key_Right);
    EXPECT_EQ(board.selection(), QList<qsizetype> {2});
    board.key(Qt::Key_Right);
    EXPECT_EQ(board.selection(), QList<qsizetype> {2});
    // Shift-arrows move without extending in freeform.
    board.select(0);
    board.key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(board.selection(), QList<qsizetype> {2});
    board.key(Qt::Key_End);
    EXPECT_EQ(board.selection(), QList<qsizetype> {2});
    board.key(Qt::Key_Home);
    EXPECT_EQ(board.selection(), QList<qsizetype> {0});
    board.view->deselectAll();
    board.key(Qt::Key_Up);
    EXPECT_EQ(board.beeps, 1);
}

// Label threads in rows: sideways by index, up and down to the neighbours in the card's own thread.
TEST(CorkboardKeys, ThreadRowsStepWithinTheThread)
{
    InteractiveBoard board;
    board.source.flatCount = 5;
    board.source.threads = QList<qsizetype> {0, 1, 0, 1, 0};
    board.source.threadCount = 2;
    board.view->setCorkboardArrangement(JXCorkboardView::LabelThreads);
    board.show();
    board.select(2);
    board.key(Qt::Key_Down);
    EXPECT_EQ(board.selection(), QList<qsizetype> {4});
    board.key(Qt::Key_Up);
    EXPECT_EQ(board.selection(), QList<qsizetype> {2});
    board.key(Qt::Key_Up);
    EXPECT_EQ(board.selection(), QList<qsizetype> {0});
    // No earlier card in the thread: nothing changes, no beep.
    board.key(Qt::Key_Up);
    EXPECT_EQ(board.selection(), QList<qsizetype> {0});
    EXPECT_EQ(board.beeps, 0);
    board.key(Qt::Key_Right);
    EXPECT_EQ(board.selection(), QList<qsizetype> {1});
    EXPECT_EQ(board.view->nextThreadForCardAtIndex(1), -1);
    EXPECT_EQ(board.view->previousThreadForCardAtIndex(1), 0);
}

// Return goes to the delegate; Escape with nothing selected beeps.
TEST(CorkboardKeys, ReturnAndEscape)
{
    InteractiveBoard board;
    board.source.flatCount = 3;
    board.source.answersReturn = true;
    board.show();
    board.key(Qt::Key_Return);
    EXPECT_EQ(board.source.returnKeys, 1);
    board.key(Qt::Key_Escape);
    EXPECT_EQ(board.beeps, 1);
}

// Presses: 2 points of movement is still a click, 2.5 a drag; Shift ranges keep their anchor; plain clicks on
// the background clear.
TEST(CorkboardMouse, ClicksDragsAndRanges)
{
    InteractiveBoard board;
    board.source.flatCount = 9;
    board.source.canDrag = true;
    board.show();
    auto press = [&](qsizetype index, QPointF move, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPoint at = board.card(index).center().toPoint();
        QMouseEvent down(
            QEvent::MouseButtonPress, at, board.view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(board.view, &down);
        const QPointF to = QPointF(at) + move;
        QMouseEvent drag(QEvent::MouseMove, to, board.view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(board.view, &drag);
        QMouseEvent up(
            QEvent::MouseButtonRelease, to, board.view->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, modifiers);
        QApplication::sendEvent(board.view, &up);
    };
    press(3, {2, 2});
    EXPECT_EQ(board.selection(), QList<qsizetype> {3});
    EXPECT_TRUE(board.source.writtenDrags.isEmpty());
    press(5, {2.5, 0});
    ASSERT_EQ(board.source.writtenDrags.size(), 1);
    // An unselected card is dragged alone and the selection stays.
    EXPECT_EQ(board.source.writtenDrags.first(), platform::IndexSet {5});
    EXPECT_EQ(board.selection(), QList<qsizetype> {3});
    EXPECT_EQ(board.view->draggedCardIndex(), -1);

    press(7, {}, Qt::ShiftModifier);
    EXPECT_EQ(board.selection(), (QList<qsizetype> {3, 4, 5, 6, 7}));
    press(1, {}, Qt::ShiftModifier);
    EXPECT_EQ(board.selection(), (QList<qsizetype> {1, 2, 3}));
    press(8, {}, Qt::ControlModifier);
    EXPECT_EQ(board.selection(), (QList<qsizetype> {1, 2, 3, 8}));
    press(2, {}, Qt::ControlModifier);
    EXPECT_EQ(board.selection(), (QList<qsizetype> {1, 3, 8}));

    // The background: a plain click clears.
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), board.view->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(board.view, &down);
    EXPECT_TRUE(board.selection().isEmpty());
}

// Without dragging, a grid press sweeps; a freeform press draws a marquee, which with Ctrl only deselects.
TEST(CorkboardMouse, SweepAndMarquee)
{
    InteractiveBoard board;
    board.source.flatCount = 6;
    board.show();
    QTest::mousePress(board.view, Qt::LeftButton, {}, board.card(0).center().toPoint());
    QTest::mouseRelease(board.view, Qt::LeftButton, {}, board.card(0).center().toPoint());
    EXPECT_TRUE(board.selection().isEmpty());
    auto drag = [&](QPointF from, QPointF to, Qt::KeyboardModifiers modifiers) {
        QMouseEvent down(
            QEvent::MouseButtonPress, from, board.view->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(board.view, &down);
        for (double t : {0.02, 0.5, 1.0}) {
            const QPointF at = from + (to - from) * t;
            QMouseEvent move(
                QEvent::MouseMove, at, board.view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, modifiers);
            QApplication::sendEvent(board.view, &move);
        }
        QMouseEvent up(
            QEvent::MouseButtonRelease, to, board.view->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, modifiers);
        QApplication::sendEvent(board.view, &up);
    };
    drag(board.card(0).center(), board.card(2).center(), Qt::NoModifier);
    EXPECT_EQ(board.selection(), (QList<qsizetype> {0, 1, 2}));

    board.source.coordinates = QList<QPointF> {{0, 0}, {1.2, 0}, {2.4, 0}, {0, 1}, {1.2, 1}, {2.4, 1}};
    board.view->setCorkboardArrangement(JXCorkboardView::Freeform);
    board.view->selectCardIndexes_byExtendingSelection_bringToFront({0, 1}, false, false);
    const QPointF start(board.card(0).left() - 5, board.card(0).top() - 5);
    drag(start, board.card(4).center(), Qt::ControlModifier);
    EXPECT_EQ(board.selection(), QList<qsizetype> {});
    board.view->selectCardIndexes_byExtendingSelection_bringToFront({0}, false, false);
    drag(start, board.card(4).center(), Qt::ControlModifier);
    // Cards 1, 3 and 4 lay under the marquee but were not selected: they stay unselected.
    EXPECT_TRUE(board.selection().isEmpty());
    drag(start, board.card(4).center(), Qt::ShiftModifier);
    EXPECT_EQ(board.selection(), (QList<qsizetype> {0, 1, 3, 4}));
    EXPECT_TRUE(board.view->marqueeSelectionBounds().isNull());
}

// Drag images: the badge widths by count; a stack is 6 points larger than its card.
TEST(CorkboardDrag, BadgeAndStackImages)
{
    EXPECT_EQ(JXCorkboardView::dragBadgeWidthForCount(99), 26);
    EXPECT_EQ(JXCorkboardView::dragBadgeWidthForCount(100), 36);
    EXPECT_EQ(JXCorkboardView::dragBadgeWidthForCount(9999), 41);
    EXPECT_EQ(JXCorkboardView::dragBadgeWidthForCount(10000), 46);
    InteractiveBoard board;
    board.source.flatCount = 3;
    board.show();
    const QSize card = board.card(0).size().toSize();
    EXPECT_EQ(board.view->dragImageForCardIndexes({1}).size(), card);
    const QImage stack = board.view->dragImageForCardIndexes({0, 1, 2});
    EXPECT_EQ(stack.size(), card + QSize(6, 6));
    // The red badge at the bottom right, drawn at full strength over the faded stack.
    const QColor badge = stack.pixelColor(stack.width() - 6 - 13, stack.height() - 6);
    EXPECT_GT(badge.red(), 200);
    EXPECT_LT(badge.green(), 90);
}

// Freeform drops: the origin snaps to the grid and is handed on in card widths, never below 0.
TEST(CorkboardDrop, FreeformDropSnapsAndScales)
{
    InteractiveBoard board;
    board.source.flatCount = 0;
    board.view->setCorkboardArrangement(JXCorkboardView::Freeform);
    board.view->setFixedSizeCardWidth(200);
    board.view->setSnapsToGrid(true);
    board.show();
    EXPECT_EQ(board.view->freeformCoordinateForDropOrigin({29, 31}), QPointF(20.0 / 200, 40.0 / 200));
    EXPECT_EQ(board.view->freeformCoordinateForDropOrigin({-30, 31}), QPointF(0, 40.0 / 200));
    QMimeData data;
    data.setText(QStringLiteral("x"));
    // A drag from elsewhere holds the pointer 20 points into the card.
    EXPECT_TRUE(board.view->performFreeformDragOperation(dragInfoAt({49, 51}, data)));
    EXPECT_EQ(board.source.freeformDropCoordinate, QPointF(20.0 / 200, 40.0 / 200));
}

// Drop zones in a 3-across grid: halves of card 4's zone give 4 or 5 (mirrored right to left), its middle
// third proposes a drop onto it; past the last card N; an empty board 0; an empty section -240373.
TEST(CorkboardDrop, ZonesProposeTheRightPlace)
{
    InteractiveBoard board;
    board.source.flatCount = 7;
    board.source.validDrop = Qt::CopyAction | Qt::MoveAction;
    board.show();
    QMimeData data;
    data.setText(QStringLiteral("x"));
    const QRectF four = board.card(4);
    const double third = four.width() / 3.0;
    struct Case {
        QPointF at;
        qsizetype index;
        int operation;
    };
    const Case leftToRight[] = {
        {{four.left() + 5, four.center().y()}, 4, 0},
        {{four.right() - 5, four.center().y()}, 5, 0},
        {{four.left() + third + 5, four.center().y()}, 4, 1},
        {{board.card(6).right() + 40, board.card(6).center().y()}, 7, 0},
    };
    for (const Case& c : leftToRight) {
        board.view->draggingEntered(dragInfoAt(c.at, data));
        EXPECT_EQ(board.source.proposal.operation, c.operation) << c.at.x();
        EXPECT_EQ(c.operation == 1 ? board.source.proposal.actual : board.source.proposal.index, c.index) << c.at.x();
        EXPECT_EQ(board.view->dropTargetIndex(), c.index);
        if (c.operation == 0) {
            // The bar lies in the gap, 4 points wide.
            EXPECT_EQ(board.view->dragBarRect().width(), 4);
        }
        board.view->draggingExited();
    }
    board.view->setCardsUseRightToLeftDirection(true);
    const QRectF mirrored = board.card(4);
    board.view->draggingEntered(dragInfoAt({mirrored.left() + 5, mirrored.center().y()}, data));
    EXPECT_EQ(board.source.proposal.index, 5);
    board.view->draggingExited();
    board.view->setCardsUseRightToLeftDirection(false);

    // A refused drop leaves no position and no bar.
    board.source.validDrop = Qt::DropActions();
    board.view->draggingEntered(dragInfoAt({four.left() + 5, four.center().y()}, data));
    EXPECT_EQ(board.view->dropTargetIndex(), -1);
    EXPECT_TRUE(board.view->dragBarRect().isNull());
    board.source.validDrop = Qt::CopyAction;

    board.source.flatCount = 0;
    board.view->reloadData();
    board.view->draggingEntered(dragInfoAt({100, 100}, data));
    EXPECT_EQ(board.source.proposal.index, 0);
    EXPECT_EQ(board.source.proposal.section, 0);

    board.source.flatCount.reset();
    board.source.sections = QList<qsizetype> {2, 0, 2};
    board.view->setMultipleSectionsMode(JXCorkboardView::SectionRows);
    board.view->reloadData();
    ASSERT_EQ(board.view->sectionRects().count, 3u);
    const QRectF empty = board.view->sectionRects().array[1];
    board.view->draggingEntered(dragInfoAt(empty.center(), data));
    EXPECT_EQ(board.source.proposal.actual, JXCorkboardView::EmptySectionCardIndex);
    EXPECT_EQ(board.source.proposal.section, 1);
    EXPECT_EQ(board.source.proposal.index, -1);
}

// A double click on the background between two cards names the place a new card would take.
TEST(CorkboardPlacement, BackgroundClickPlaces)
{
    InteractiveBoard board;
    board.source.flatCount = 7;
    board.show();
    const QRectF three = board.card(3);
    const QRectF four = board.card(4);
    EXPECT_EQ(
        board.view->nextCardForBackgroundClickAtPoint({(three.right() + four.left()) / 2 + 1, three.center().y()}), 4);
    EXPECT_EQ(board.view->nextCardForBackgroundClickAtPoint({three.left() - 10, three.center().y()}), 3);
    EXPECT_EQ(board.view->indexOfCardAtPoint(three.topLeft()), 3);
    EXPECT_EQ(board.view->indexOfCardAtPoint(three.bottomRight()), -1);
}

// Tool tips: the label strip shows the label's tip, falling back to the card's.
TEST(CorkboardToolTips, LabelFallsBackToCard)
{
    InteractiveBoard board;
    board.source.flatCount = 2;
    board.source.cardToolTip = QStringLiteral("Card tip");
    board.view->setShowsLabels(true);
    board.show();
    const QRectF label = board.view->labelRectForCardAtIndex(0);
    ASSERT_FALSE(label.isEmpty());
    EXPECT_EQ(board.view->toolTipAtPoint(label.center()), QStringLiteral("Card tip"));
    board.source.labelToolTip = QStringLiteral("Label tip");
    EXPECT_EQ(board.view->toolTipAtPoint(label.center()), QStringLiteral("Label tip"));
    EXPECT_EQ(board.view->toolTipAtPoint(board.card(1).center()), QStringLiteral("Card tip"));
    EXPECT_TRUE(board.view->toolTipAtPoint(QPointF(2, 2)).isEmpty());
}

// Assistive software reads the board as a list of cards (each named by its title and its text, an image card
// by its title and " - image", each described as an index card) and a content area; focusing a card selects it.
TEST(CorkboardAccessibility, CardsReadAsListItems)
{
    InteractiveBoard board;
    board.source.flatCount = 3;
    board.source.titles = {{1, QStringLiteral("Scene")}};
    board.source.texts = {{1, QStringLiteral("Arrival")}};
    board.source.imageCards = {0};
    board.show();
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(board.view);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->role(), QAccessible::List);
    EXPECT_EQ(group->text(QAccessible::Name), QStringLiteral("corkboard"));
    ASSERT_EQ(group->childCount(), 4);
    EXPECT_EQ(group->child(1)->role(), QAccessible::ListItem);
    EXPECT_EQ(group->child(1)->text(QAccessible::Name), QStringLiteral("Scene: Arrival"));
    EXPECT_EQ(group->child(0)->text(QAccessible::Name), QStringLiteral("Untitled card - image"));
    EXPECT_EQ(group->child(2)->text(QAccessible::Name), QStringLiteral("Untitled card"));
    for (int card = 0; card < 3; ++card)
        EXPECT_EQ(group->child(card)->text(QAccessible::Description), QStringLiteral("index card")) << card;
    EXPECT_TRUE(group->child(1)->state().selectable);
    EXPECT_FALSE(group->child(1)->state().selected);
    EXPECT_EQ(group->child(3)->role(), QAccessible::Grouping);
    EXPECT_EQ(group->child(3)->text(QAccessible::Name), QStringLiteral("corkboard content area"));
    EXPECT_EQ(group->indexOfChild(group->child(2)), 2);
    // Hit tests: a card, else the content area.
    const QPoint onCard = board.view->mapToGlobal(board.card(2).center().toPoint());
    EXPECT_EQ(group->childAt(onCard.x(), onCard.y()), group->child(2));
    const QPoint between = board.view->mapToGlobal(QPoint(2, 2));
    EXPECT_EQ(group->childAt(between.x(), between.y()), group->child(3));
    EXPECT_EQ(group->child(2)->rect().size(), board.card(2).toAlignedRect().size());

    QAccessibleActionInterface* action = group->child(1)->actionInterface();
    ASSERT_TRUE(action);
    action->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(board.selection(), QList<qsizetype> {1});
    EXPECT_TRUE(board.posted.last().value(QStringLiteral("BringToFront")).toBool());
    EXPECT_TRUE(group->child(1)->state().selected);
    EXPECT_FALSE(group->child(3)->state().focusable);
    EXPECT_EQ(group->child(3)->actionInterface(), nullptr);

    board.source.flatCount = 0;
    board.view->reloadData();
    ASSERT_EQ(group->childCount(), 1);
    EXPECT_EQ(group->child(0)->text(QAccessible::Name), QStringLiteral("empty corkboard"));
    EXPECT_EQ(group->child(0)->text(QAccessible::Description), QStringLiteral("empty corkboard"));
}

// Freeform drops onto cards: of overlapping cards the lower index takes the drop, though the other is drawn
// above it; with narrow zones only a card's middle half does, elsewhere the drop is one at a place.
TEST(CorkboardDrop, FreeformDropsOntoCards)
{
    InteractiveBoard board;
    board.source.flatCount = 2;
    board.source.coordinates = QList<QPointF> {{0.1, 0.1}, {0.4, 0.1}};
    board.source.validDrop = Qt::MoveAction;
    board.view->setCorkboardArrangement(JXCorkboardView::Freeform);
    board.show();
    QMimeData data;
    data.setText(QStringLiteral("x"));
    const QRectF first = board.card(0);
    const QRectF second = board.card(1);
    ASSERT_TRUE(first.intersects(second));
    const QPointF overlap((second.left() + first.right()) / 2, first.center().y());
    EXPECT_EQ(board.view->indexOfCardAtPoint(overlap), 1);
    EXPECT_EQ(board.view->draggingEntered(dragInfoAt(overlap, data)), Qt::MoveAction);
    EXPECT_EQ(board.view->dropTargetIndex(), 0);
    EXPECT_EQ(board.view->dropOperation(), 1);
    board.view->draggingExited();

    board.source.narrowFreeformZones = true;
    const QPointF edge(first.left() + first.width() / 8, first.center().y());
    EXPECT_EQ(board.view->draggingEntered(dragInfoAt(edge, data)), Qt::MoveAction);
    EXPECT_EQ(board.view->dropTargetIndex(), -1);
    // A drop there lands at the pointer.
    EXPECT_TRUE(board.view->performDragOperation(dragInfoAt(edge, data)));
    ASSERT_TRUE(board.source.freeformDropCoordinate.has_value());
}

// The open cases: right to left, the background places and the drop places mirror; a board of sections
// without any card has no drop place outside its sections.
TEST(CorkboardPlacement, RightToLeftMirrorsAndEmptySectionsHaveNoPlace)
{
    InteractiveBoard board;
    board.source.flatCount = 7;
    board.view->setCardsUseRightToLeftDirection(true);
    board.show();
    const QRectF four = board.card(4);
    // Card 4's left part lies after it in reading order.
    EXPECT_EQ(board.view->nextCardForBackgroundClickAtPoint({four.left() + 5, four.center().y()}), 5);
    EXPECT_EQ(board.view->nextCardForBackgroundClickAtPoint({four.right() - 5, four.center().y()}), 4);

    board.source.threads = QList<qsizetype> {0, 0, 0, 0, 0, 0, 0};
    board.source.threadCount = 1;
    board.view->setCorkboardArrangement(JXCorkboardView::LabelThreads);
    const QRectF two = board.card(2);
    const qsizetype beyond = board.view->indexForNewCardOnThreadForClickAtPoint({two.left() - 1, two.center().y()});
    EXPECT_EQ(beyond, 3);

    board.source.threads.reset();
    board.source.flatCount.reset();
    board.source.sections = QList<qsizetype> {0, 0};
    board.source.validDrop = Qt::CopyAction;
    board.view->setCardsUseRightToLeftDirection(false);
    board.view->setCorkboardArrangement(JXCorkboardView::Grid);
    board.view->setMultipleSectionsMode(JXCorkboardView::SectionRows);
    QMimeData data;
    data.setText(QStringLiteral("x"));
    board.view->draggingEntered(dragInfoAt({-50, -50}, data));
    EXPECT_EQ(board.source.proposal.index, -1);
    EXPECT_EQ(board.view->dropTargetIndex(), -1);
}
