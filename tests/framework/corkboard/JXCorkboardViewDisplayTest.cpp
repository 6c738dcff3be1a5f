// The corkboard used on a real display (run by this executable's DisplayRun test under Xvfb): clicks,
// Shift-clicks and arrows select, a title is edited and Tab moves on, and a card dragged with the real
// pointer drops between two others, the drag showing its image and the insertion bar.
#include "BoardTestSupport.h"
#include "FakeCorkboardDataSource.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"

#include "framework/corkboard/JXCardTitleEditor.h"
#include "framework/corkboard/JXLinedTextView.h"
#include "platform/appkit/ScrollView.h"
#include "platform/text/AttributeNames.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The source is the last member and so is destroyed first, while the view still exists; that is
// why the destructor detaches it.
struct DisplayedBoard {
    QWidget window;
    platform::ScrollView* scrollView = new platform::ScrollView;
    JXCorkboardView* view = new JXCorkboardView;
    FakeCorkboardDataSource source;

    DisplayedBoard()
    {
        boardtest::fillWindow(window, scrollView, view);
        scrollView->setHasHorizontalScroller(false);
        source.flatCount = 30;
        for (qsizetype i = 0; i < 30; ++i) {
            source.titles.insert(i, QStringLiteral("Scene %1").arg(i + 1));
            source.texts.insert(i, QStringLiteral("What happens in scene %1.").arg(i + 1));
        }
        // The drag part of the test relies on these three answers: cards may be dragged, their
        // data is written, and both move and copy drops are valid.
        source.canDrag = true;
        source.writesCards = true;
        source.validDrop = Qt::MoveAction | Qt::CopyAction;
        view->setDataSource(&source);
        view->setDelegate(&source);
        // The owner registers what the board takes in.
        view->setAcceptDrops(true);
        window.setGeometry(40, 40, 1000, 760);
        window.show();
        window.activateWindow();
    }
    ~DisplayedBoard()
    {
        // Open editors are removed while delegate and data source are still attached.
        view->removeEditors();
        view->setDelegate(nullptr);
        view->setDataSource(nullptr);
    }
    QPoint centre(qsizetype index) const { return view->cardRects().array[index].center().toPoint(); }
    // Grabbed from the screen by window id, not rendered by the widget, so the picture holds what
    // the display shows.
    QImage shot() const { return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage(); }
};

} // namespace

// The steps build on each other: each selection starts from the one before, and the title edit
// needs card 4 to be selected already.
TEST(CorkboardOnDisplay, SelectEditAndDragCards)
{
    REQUIRE_DISPLAY_RUN();
    REQUIRE_TOOL("xdotool");
    DisplayedBoard board;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&board.window));
    JXCorkboardView& view = *board.view;

    QTest::mouseClick(&view, Qt::LeftButton, {}, board.centre(1));
    EXPECT_EQ(view.selectedCardIndexes(), platform::IndexSet {1});
    QTest::mouseClick(&view, Qt::LeftButton, Qt::ShiftModifier, board.centre(4));
    EXPECT_EQ(view.selectedCardIndexes().toList(), (QList<qsizetype> {1, 2, 3, 4}));
    // From the range 1 to 4 the arrow continues after card 4. Down then goes from 5 to 8, as the
    // board shows three cards in a row; Up and Left lead back over 5 to 4.
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.selectedCardIndexes(), platform::IndexSet {5});
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.selectedCardIndexes(), platform::IndexSet {8});
    QTest::keyClick(&view, Qt::Key_Up);
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(view.selectedCardIndexes(), platform::IndexSet {4});

    // A click in the selected card's title edits it; Tab moves on to its text.
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.titleEditorFrameForCardAtIndex(4).center().toPoint());
    JXCardTitleEditor* title = view.indexCardTitleEditor();
    // Focus may arrive only once events are processed, so the test waits for it before typing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == title; }));
    QTest::keyClicks(title, QStringLiteral("The Arrival"));
    // Lets the editor paint the typed text before the screen is grabbed.
    QTest::qWait(50);
    EXPECT_TRUE(board.shot().save(testtools::screenshotPath(QStringLiteral("corkboard-editing-title.png"))));
    QTest::keyClick(title, Qt::Key_Tab);
    ASSERT_FALSE(board.source.titleEdits.isEmpty());
    // The edit is exactly the typed string, so typing replaces the old title "Scene 5" and does
    // not add to it.
    EXPECT_EQ(board.source.titleEdits.last(), std::make_pair(qsizetype(4), QStringLiteral("The Arrival")));
    EXPECT_EQ(QApplication::focusWidget(), view.indexCardTextEditor());
    QTest::keyClick(view.indexCardTextEditor(), Qt::Key_Escape);
    view.setFocus();
    EXPECT_EQ(view.editedCardIndex(), -1);

    // A real drag (the pointer moved by the X server) of card 0 into the gap between cards 4 and 5.
    const QRectF four = view.cardRects().array[4];
    const QRectF five = view.cardRects().array[5];
    // Both ends are in screen coordinates because xdotool moves the pointer on the screen, outside
    // Qt's own event simulation.
    const QPoint from = view.mapToGlobal(board.centre(0) + QPoint(0, 30));
    const QPoint to = view.mapToGlobal(QPointF((four.right() + five.left()) / 2.0, four.center().y()).toPoint());
    QImage during;
    // The drag runs inside the event loop, so a timer has to take the picture in the middle of it.
    // It keeps the first shot in which the insertion bar has a width and the target is 5.
    QTimer grab;
    QObject::connect(&grab, &QTimer::timeout, [&] {
        if (during.isNull() && view.dragBarRect().width() > 0 && view.dropTargetIndex() == 5)
            during = board.shot();
    });
    grab.start(50);
    QProcess pointer;
    QStringList steps = {QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
        QStringLiteral("mousedown"), QStringLiteral("1")};
    // Twelve small moves 0.08 seconds apart, so the view sees a pointer travelling with the button
    // down. The last one, i = 12, lands exactly on the target.
    for (int i = 1; i <= 12; ++i) {
        const QPoint at = from + (to - from) * i / 12;
        steps << QStringLiteral("sleep") << QStringLiteral("0.08") << QStringLiteral("mousemove")
              << QString::number(at.x()) << QString::number(at.y());
    }
    // Resting 0.6 seconds before the release leaves the 50 ms timer about a dozen chances to catch
    // the bar.
    steps << QStringLiteral("sleep") << QStringLiteral("0.6") << QStringLiteral("mouseup") << QStringLiteral("1");
    // Started without waiting for its end: this process must keep handling events while xdotool
    // moves the pointer.
    pointer.start(testtools::findTool(QStringLiteral("xdotool")), steps);
    ASSERT_TRUE(pointer.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return board.source.endedDrags > 0; }, 15000))
        << board.source.writtenDrags.size() << " drags written; selection " << view.selectedCardIndexes().count() << " "
        << pointer.readAllStandardError().toStdString();
    pointer.waitForFinished(5000);
    grab.stop();
    ASSERT_TRUE(board.source.acceptedDrop.has_value());
    // The gap between cards 4 and 5 counts as an insertion at index 5, not a drop onto a card.
    EXPECT_EQ(board.source.acceptedDrop->index, 5);
    EXPECT_EQ(board.source.acceptedDrop->operation, 0);
    // Card 4 was the last one selected above, yet the drag carries only card 0, the one under the
    // pointer.
    EXPECT_EQ(board.source.writtenDrags.last(), platform::IndexSet {0});
    ASSERT_FALSE(during.isNull());
    EXPECT_TRUE(during.save(testtools::screenshotPath(QStringLiteral("corkboard-dragging.png"))));
    // The bar must not outlive the drop.
    EXPECT_TRUE(view.dragBarRect().isNull());
}
