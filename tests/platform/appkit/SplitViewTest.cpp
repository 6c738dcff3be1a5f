/*
 * Checks pane frames, saved divider positions and delegate control on split views that are really
 * shown. ShownSplit builds a view with exact pane extents, and SidebarLimits is the delegate that
 * bounds the dividers or lays the panes out itself. The expected numbers rest on dividers 1 thick:
 * extents and dividers together fill the view, as in 200 + 1 + 150 + 1 + 248 = 600.
 */
#include "platform/appkit/SplitView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using platform::SplitView;

namespace {

// A shown split view of a given size with panes of the given extents.
struct ShownSplit {
    ShownSplit(bool vertical, QList<int> extents, QSize size = {600, 400})
    {
        split.setVertical(vertical);
        split.setDividerThickness(1);
        for (qsizetype i = 0; i < extents.size(); ++i) {
            // addWidget passes the pane to the splitter, which deletes it with its other children.
            auto* pane = new QWidget;
            pane->setMinimumSize(1, 1);
            split.addWidget(pane);
        }
        split.resize(size);
        split.show();
        // The extents go in last, when all panes exist and the view has its final size; a later
        // resize would share the space out again.
        split.setSizes(extents);
    }
    SplitView split;
};

// Keeps the first pane at least 175 wide and the last one at least 227, as sidebars are kept.
class SidebarLimits : public platform::SplitViewDelegate {
public:
    std::optional<double> constrainMinCoordinate(SplitView&, double proposed, int divider) override
    {
        return divider == 0 ? std::max(proposed, 175.0) : proposed;
    }
    std::optional<double> constrainMaxCoordinate(SplitView& split, double proposed, int divider) override
    {
        // Dividers count from 0 and there is one fewer than panes, so the last is count() - 2. The
        // extra 1 leaves room for the divider itself.
        return divider == split.count() - 2 ? std::min(proposed, double(split.width() - 227 - 1)) : proposed;
    }
    bool resizeSubviewsWithOldSize(SplitView& split, const QSize&) override
    {
        // False leaves the layout to the split view; true says that the panes have been placed
        // here.
        if (!keepFirst)
            return false;
        // The first pane keeps its width; the second takes the change.
        const int first = split.paneExtent(0);
        // At a width of 800 with a first pane of 265, the second gets 800 - 265 - 1 = 534.
        split.setSizes({first, split.width() - first - split.dividerThickness()});
        return true;
    }
    void splitViewDidReceiveDoubleClick(SplitView&, int divider) override { doubleClicked << divider; }

    bool keepFirst = false;
    QList<int> doubleClicked;
};

} // namespace

TEST(SplitView, PaneFramesAreThePlatformsFrameStrings)
{
    ShownSplit side(true, {200, 150, 248});
    EXPECT_TRUE(side.split.isVertical());
    EXPECT_EQ(side.split.orientation(), Qt::Horizontal);
    // Each origin lies past the panes and dividers before it: 200 + 1 = 201, then 201 + 150 + 1 =
    // 352.
    EXPECT_EQ(side.split.subviewFrameStrings(),
        (QStringList {"{{0, 0}, {200, 400}}", "{{201, 0}, {150, 400}}", "{{352, 0}, {248, 400}}"}));
    EXPECT_EQ(side.split.dividerPosition(0), 200);

    ShownSplit stacked(false, {100, 299});
    ASSERT_EQ(stacked.split.sizes(), (QList<int> {100, 299}));
    EXPECT_EQ(stacked.split.subviewFrameStrings(), (QStringList {"{{0, 0}, {600, 100}}", "{{0, 101}, {600, 299}}"}));

    // Saved frames apply only when there is one per pane.
    EXPECT_FALSE(side.split.restoreSubviewFramesWithStrings({"{{0, 0}, {50, 400}}", "{{51, 0}, {548, 400}}"}));
    EXPECT_EQ(side.split.paneExtent(0), 200);
    EXPECT_TRUE(side.split.restoreSubviewFramesWithStrings(
        {"{{0, 0}, {300, 400}}", "{{301, 0}, {100, 400}}", "{{402, 0}, {198, 400}}"}));
    EXPECT_EQ(side.split.sizes(), (QList<int> {300, 100, 198}));
}

TEST(SplitView, AnAutosavedSplitComesBackAtItsSavedPositions)
{
    const QString key = SplitView::autosaveDefaultsKey("Binder");
    // The standard defaults outlive a single view, so the key is cleared first, lest an old value
    // be restored, and again at the end.
    platform::UserDefaults::standard().removeObject(key);
    {
        ShownSplit first(true, {265, 334});
        first.split.setAutosaveName("Binder");
        first.split.setPositionOfDivider(180, 0);
        // The frames are stored by the time the divider call returns, without waiting for the view
        // to close. The second pane has 600 - 180 - 1 = 419.
        EXPECT_EQ(platform::UserDefaults::standard().stringArrayForKey(key),
            (QStringList {"{{0, 0}, {180, 400}}", "{{181, 0}, {419, 400}}"}));
    }
    ShownSplit second(true, {300, 299});
    // Giving the name is what restores the saved frames, so the 300 set by the constructor gives
    // way to 180.
    second.split.setAutosaveName("Binder");
    EXPECT_EQ(second.split.paneExtent(0), 180);
    platform::UserDefaults::standard().removeObject(key);
}

TEST(SplitView, TheDelegateLimitsDraggedDividers)
{
    ShownSplit shown(true, {265, 100, 233});
    SidebarLimits limits;
    shown.split.setDelegate(&limits);
    struct Case {
        double proposed;
        int divider;
        double expected;
    };
    const Case cases[] = {
        {100, 0, 175}, // the binder never narrower than 175
        {250, 0, 250},
        {500, 1, 372}, // the inspector never narrower than 227: 600 - 227 - 1
        {-20, 0, 175},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown.split.constrainedPosition(c.proposed, c.divider), c.expected) << c.proposed;

    // A real drag of the first divider to x = 60 stops at 175.
    QSplitterHandle* handle = shown.split.handle(1);
    int notifications = 0;
    platform::ObserverToken token = platform::observe(platform::SplitViewDidResizeSubviewsNotification, &shown.split,
        [&](const platform::Notification&) { ++notifications; });
    const QPoint grab(0, 200);
    QTest::mousePress(handle, Qt::LeftButton, {}, grab);
    EXPECT_TRUE(shown.split.isInLiveResize());
    // The event is built by hand to state that the left button is held. Only its global position
    // moves, by 205 to the left: 265 - 205 = 60, well under the limit.
    QMouseEvent move(QEvent::MouseMove, QPointF(grab), handle->mapToGlobal(QPointF(grab - QPoint(205, 0))),
        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grab - QPoint(205, 0));
    EXPECT_FALSE(shown.split.isInLiveResize());
    EXPECT_EQ(shown.split.paneExtent(0), 175);
    EXPECT_GE(notifications, 1);

    QTest::mouseDClick(shown.split.handle(2), Qt::LeftButton);
    // value(0) gives 0 for an empty list, so a double click that never arrived fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(limits.doubleClicked.value(0), 1);
}

TEST(SplitView, TheDelegateMayLayThePanesOutOnResize)
{
    ShownSplit shown(true, {265, 334});
    SidebarLimits limits;
    limits.keepFirst = true;
    shown.split.setDelegate(&limits);
    shown.split.resize(800, 400);
    EXPECT_EQ(shown.split.sizes(), (QList<int> {265, 534}));
    limits.keepFirst = false;
    shown.split.resize(1000, 400);
    EXPECT_NE(shown.split.paneExtent(0), 265); // the split view's own sharing
}
