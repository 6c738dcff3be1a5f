// The split-view helper: splitting a view in halves, taking a pane away (with the window keeping the edge on
// the side that stays), turning and swapping the panes and giving them equal sizes within the delegate's limits.

#include "framework/tables/JXSplitViewHelper.h"
#include "platform/appkit/SplitView.h"

#include <QApplication>
#include <QPointer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Answers 600 as the minimum for whichever divider it is asked about, whatever position is
// proposed. In a split view 1000 points long that rules out equal halves, which is what the
// equal-size test needs.
class MinimumDelegate : public platform::SplitViewDelegate {
public:
    std::optional<double> constrainMinCoordinate(platform::SplitView&, double, int) override { return 600.0; }
};

// A window holding one view in its layout, and a split view holding its own pane.
struct Fixture {
    // The split view gets its own pane but no parent, while the view sits in the window's layout.
    // Showing the window and running the events gives the view its real size before a test calls
    // the helper.
    Fixture(bool vertical, QSize size = QSize(1000, 800))
    {
        window.resize(size);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new QWidget();
        view->setObjectName(QStringLiteral("view"));
        layout->addWidget(view);
        split = new platform::SplitView();
        split->setVertical(vertical);
        split->setDividerThickness(1);
        pane = new QWidget();
        pane->setObjectName(QStringLiteral("pane"));
        split->addWidget(pane);
        window.show();
        QApplication::processEvents();
    }
    ~Fixture()
    {
        // While the split view hangs in the window, the window deletes it. After its removal it
        // has no parent and must be deleted here. The QPointer is null if it is already gone.
        if (split && !split->parent())
            delete split.data();
    }
    QWidget window;
    QPointer<QWidget> view;
    QPointer<platform::SplitView> split;
    QPointer<QWidget> pane;
};

} // namespace

TEST(JXSplitViewHelper, SplittingGivesHalvesAndRemovalKeepsThePaneAsked)
{
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "side by side" : "stacked");
        Fixture f(vertical);
        JXSplitViewHelper::replaceView_withSplitView(f.view, f.split);
        ASSERT_EQ(f.split->count(), 2);
        EXPECT_EQ(f.split->parentWidget(), &f.window);
        // Side by side the view is on the left, stacked it is below its neighbour.
        EXPECT_EQ(f.split->widget(vertical ? 0 : 1), f.view.data());
        const int extent = vertical ? 1000 : 800;
        // Integer division gives 499 for the 1000 points side by side and 399 for the 800 stacked.
        // The tolerance of 1 lets either pane take the odd point.
        EXPECT_NEAR(f.split->paneExtent(0), (extent - 1) / 2, 1);
        EXPECT_NEAR(f.split->paneExtent(1), (extent - 1) / 2, 1);

        // Index 2 and a second split of a split view that holds two panes change nothing.
        JXSplitViewHelper::replaceSplitView_withSubviewAtIndex(f.split, 2);
        EXPECT_EQ(f.split->count(), 2);
        QWidget other;
        JXSplitViewHelper::replaceView_withSplitView(&other, f.split);
        EXPECT_EQ(f.split->count(), 2);

        // The index names the pane that stays, so the view's own place is passed. Afterwards the
        // view is back in the window and the split view has no parent.
        JXSplitViewHelper::replaceSplitView_withSubviewAtIndex(f.split, vertical ? 0 : 1);
        EXPECT_EQ(f.view->parentWidget(), &f.window);
        EXPECT_FALSE(f.split->parent());
    }
}

TEST(JXSplitViewHelper, WindowFramesGrowAndShrinkOnTheSideOfThePane)
{
    const QRect visible(0, 0, 1920, 1080);
    // A default QSize is -1 by -1, so it sets no lower limit on the frame.
    const QSize none;
    struct Case {
        const char* name;
        QRect window;
        bool vertical;
        int index;
        QRect expected;
    };
    // A pane of 200 and a divider of 1 turn 800 into 1001. From x 1100 that would end at 2101,
    // past 1920, so the window moves left to 919. A left pane moves x from 500 to 299, but never
    // below 0. Stacked, 400 + 801 would pass 1080, so the top stays and the height is cut to 680.
    const Case added[] = {
        {"right pane", {100, 100, 800, 600}, true, 0, {100, 100, 1001, 600}},
        {"right pane at the screen's right edge", {1100, 100, 800, 600}, true, 0, {919, 100, 1001, 600}},
        {"left pane", {500, 100, 800, 600}, true, 1, {299, 100, 1001, 600}},
        {"left pane at the screen's left edge", {0, 100, 800, 600}, true, 1, {0, 100, 1001, 600}},
        {"stacked pane", {100, 100, 800, 600}, false, 1, {100, 100, 800, 801}},
        {"stacked pane near the bottom", {100, 400, 800, 600}, false, 1, {100, 400, 800, 680}},
    };
    for (const Case& c : added) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JXSplitViewHelper::windowFrameForAddedPane(c.window, visible, c.vertical, c.index, 200, 1, none),
            c.expected);
    }
    // 300 + 10 + 1 makes 311, which the minimum width raises to 500.
    EXPECT_EQ(
        JXSplitViewHelper::windowFrameForAddedPane({100, 100, 300, 600}, visible, true, 0, 10, 1, {500, 0}).width(),
        500);
    // Removing: the right pane keeps the left edge, the left pane the right edge, a stacked pane the top.
    const QRect window(100, 100, 1001, 801);
    // 201 is the pane with its divider: 1001 - 201 leaves 800. With index 1 staying, x also moves
    // by 201, from 100 to 301.
    EXPECT_EQ(JXSplitViewHelper::windowFrameForRemovedPane(window, true, 0, 201), QRect(100, 100, 800, 801));
    EXPECT_EQ(JXSplitViewHelper::windowFrameForRemovedPane(window, true, 1, 201), QRect(301, 100, 800, 801));
    EXPECT_EQ(JXSplitViewHelper::windowFrameForRemovedPane(window, false, 0, 201), QRect(100, 100, 1001, 600));
}

TEST(JXSplitViewHelper, TurningTwiceRestoresAndSwappingKeepsThePlaces)
{
    Fixture f(true);
    JXSplitViewHelper::replaceView_withSplitView(f.view, f.split);
    QWidget* first = f.split->widget(0);
    QWidget* second = f.split->widget(1);
    JXSplitViewHelper::toggleSplitTypeForSplitView(f.split);
    EXPECT_FALSE(f.split->isVertical());
    // The left pane becomes the lower one, so a turn reverses the order as well as the direction.
    // The second turn must reverse it back.
    EXPECT_EQ(f.split->widget(0), second);
    JXSplitViewHelper::toggleSplitTypeForSplitView(f.split);
    EXPECT_TRUE(f.split->isVertical());
    EXPECT_EQ(f.split->widget(0), first);
    EXPECT_EQ(f.split->widget(1), second);

    // Unequal sizes, 300 + 699 + 1 for the divider, show that the sizes stay with the places while
    // the widgets change over.
    f.split->setSizes({300, 699});
    JXSplitViewHelper::swapSubviewPositionsForSplitView(f.split);
    EXPECT_EQ(f.split->widget(0), second);
    EXPECT_EQ(f.split->sizes(), (QList<int> {300, 699}));
}

TEST(JXSplitViewHelper, EqualSizesRespectTheDelegatesMinimum)
{
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "side by side" : "stacked");
        Fixture f(vertical, QSize(1000, 1000));
        JXSplitViewHelper::replaceView_withSplitView(f.view, f.split);
        MinimumDelegate delegate;
        f.split->setDelegate(&delegate);
        // Half of 999 would put the divider at 499; the delegate pushes it to 600. The two numbers
        // add up to the full 1000, so the second one includes the divider's point.
        EXPECT_EQ(JXSplitViewHelper::equallySizeViewsInSplitView(f.split), std::make_pair(600, 400));
        // The delegate is destroyed before the fixture, so the split view must let go of it first.
        f.split->setDelegate(nullptr);
        EXPECT_EQ(JXSplitViewHelper::equallySizeViewsInSplitView(f.split), std::make_pair(499, 501));
    }
}
