#include "framework/controls/JXActionAndMenuButton.h"
#include "platform/appkit/Responder.h"

#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const platform::CommandId goBack {u"goBack"};

class CountingTarget : public platform::Responder {
public:
    CountingTarget()
    {
        commands().add(goBack, [this] { ++sent; });
    }
    int sent = 0;
};

} // namespace

// The press, hold and drag state machine; the test is the clock: it reads the armed delay and lets it run out.
class ActionAndMenuButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        JXActionAndMenuButton::setMenuPresenter([this](QMenu&, QPoint at) { menuShownAt.push_back(at); });
        button.resize(60, 30);
        button.setAction(goBack);
        button.setTarget(&target);
        button.setMenu(&menu);
        button.show();
    }
    void TearDown() override { JXActionAndMenuButton::setMenuPresenter(nullptr); }
    void press(QPoint at) { QTest::mousePress(&button, Qt::LeftButton, {}, at); }
    void release(QPoint at) { QTest::mouseRelease(&button, Qt::LeftButton, {}, at); }
    void drag(QPoint to) { QTest::mouseMove(&button, to); }
    // The armed delay runs out, as the clock would have it.
    void delayElapses()
    {
        ASSERT_TRUE(button.holdTimer().isActive());
        button.holdDelayElapsed();
    }

    QMenu menu;
    CountingTarget target;
    JXActionAndMenuButton button;
    std::vector<QPoint> menuShownAt;
};

TEST_F(ActionAndMenuButton, AClickSendsOnceAndAHoldOpensTheMenuWithoutAction)
{
    EXPECT_DOUBLE_EQ(button.menuDelay(), 0.3);
    press({10, 10});
    EXPECT_EQ(button.holdTimer().interval(), 300);
    release({12, 10});
    EXPECT_EQ(target.sent, 1);
    EXPECT_TRUE(menuShownAt.empty());
    EXPECT_FALSE(button.holdTimer().isActive());

    press({10, 10});
    delayElapses();
    EXPECT_EQ(menuShownAt.size(), 1u);
    // Below the button: 1 point in, 5.5 below its bottom edge.
    EXPECT_EQ(menuShownAt.front(), button.mapToGlobal(QPointF(1, 35.5).toPoint()));
    release({10, 10});
    EXPECT_EQ(target.sent, 1);
}

TEST_F(ActionAndMenuButton, DraggingRestartsTheDelayAndLeavingEndsWithNothing)
{
    press({10, 10});
    ASSERT_TRUE(button.holdTimer().isActive());
    QTest::qWait(150);
    const int before = button.holdTimer().remainingTime();
    drag({20, 12});
    // Armed afresh: the whole delay again.
    EXPECT_GT(button.holdTimer().remainingTime(), before);
    drag({200, 12});
    EXPECT_FALSE(button.isTracking());
    EXPECT_FALSE(button.holdTimer().isActive());
    release({200, 12});
    EXPECT_EQ(target.sent, 0);
    EXPECT_TRUE(menuShownAt.empty());
}

TEST_F(ActionAndMenuButton, ArrowZoneDelayZeroAndNoMenu)
{
    // A 15-point zone: a press there opens the menu at once (the next pass), and a release already queued
    // opens it too; a press left of it is an ordinary click.
    button.setRightArrowZoneWidth(15);
    press({50, 10});
    EXPECT_EQ(button.holdTimer().interval(), 0);
    release({50, 10});
    EXPECT_EQ(menuShownAt.size(), 1u);
    EXPECT_EQ(target.sent, 0);
    press({40, 10});
    release({40, 10});
    EXPECT_EQ(target.sent, 1);

    // With a delay of 0 any press opens the menu as soon as no event waits, and no action follows.
    button.setMenuDelay(0);
    press({10, 10});
    EXPECT_EQ(button.holdTimer().interval(), 0);
    QTest::qWait(20);
    EXPECT_EQ(menuShownAt.size(), 2u);
    release({10, 10});
    EXPECT_EQ(target.sent, 1);

    // Without a menu holding opens nothing, however long.
    button.setMenuDelay(0.3);
    button.setMenu(nullptr);
    press({10, 10});
    EXPECT_FALSE(button.holdTimer().isActive());
    QTest::qWait(400);
    release({10, 10});
    EXPECT_EQ(menuShownAt.size(), 2u);
    EXPECT_EQ(target.sent, 2);
}
