// The spinners: the substitute spinner of an indeterminate spinner animated on its own thread (its ring, its
// colour, starting twice), the indicator's own bar and spinner, and the white spinner's spokes and timer.

#include "framework/controls/JXProgressIndicator.h"
#include "framework/controls/JXWhiteProgressIndicator.h"
#include "platform/appkit/SpinningProgressView.h"

#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Sets the style, indeterminate state and threading that together call for the substitute spinner,
// and a side of 32 that the geometry check relies on. It returns the same object it was given.
JXProgressIndicator& threadedSpinner(JXProgressIndicator& indicator)
{
    indicator.setStyle(JXProgressIndicator::Style::Spinning);
    indicator.setIndeterminate(true);
    indicator.setUsesThreadedAnimation(true);
    indicator.resize(32, 32);
    return indicator;
}

} // namespace

TEST(JXProgressIndicatorTest, AThreadedSpinnerIsCoveredBySubstituteWhileItRuns)
{
    // The window is declared first so that the indicator is destroyed first and leaves its parent.
    // In the other order the window would delete a child that lives on the stack.
    QWidget window;
    JXProgressIndicator indicator(&window);
    threadedSpinner(indicator);
    ASSERT_TRUE(indicator.needsIndeterminateSpinnerWorkaround());
    indicator.startAnimation();
    platform::SpinningProgressView* substitute = indicator.workaroundSpinner();
    ASSERT_NE(substitute, nullptr);
    EXPECT_TRUE(substitute->isAnimating());
    // At the regular size margin and line length add up to 7 + 9 = 16, half the side of 32.
    EXPECT_EQ(substitute->numberOfLines(), 12);
    EXPECT_EQ(substitute->lineLength(), 9.0);
    EXPECT_EQ(substitute->lineWidth(), 3.0);
    EXPECT_EQ(substitute->innerMargin(), 7.0);
    EXPECT_EQ(substitute->geometry(), indicator.rect());
    // The indicator's own drawing is switched off while the substitute runs, by way of this
    // setting; its former value has to be saved for the stop.
    EXPECT_FALSE(indicator.isDisplayedWhenStopped());

    // Starting again keeps the one substitute and the setting saved for it; one stop leaves none.
    indicator.startAnimation();
    EXPECT_EQ(indicator.workaroundSpinner(), substitute);
    EXPECT_EQ(indicator.findChildren<platform::SpinningProgressView*>().size(), 1);
    indicator.stopAnimation();
    EXPECT_EQ(indicator.workaroundSpinner(), nullptr);
    // No events are processed after the stop, so the substitute must be gone from the children at
    // once; a deferred deletion alone would still leave it in this list.
    EXPECT_TRUE(indicator.findChildren<platform::SpinningProgressView*>().isEmpty());
    // A second start that saved the setting again would have stored the temporary false, and this
    // would fail.
    EXPECT_TRUE(indicator.isDisplayedWhenStopped());
    EXPECT_FALSE(indicator.isAnimating());
}

TEST(JXProgressIndicatorTest, TheSubstituteIsSmallerAtTheSmallSizeAndFollowsTheAppearance)
{
    QWidget window;
    JXProgressIndicator indicator(&window);
    threadedSpinner(indicator);
    indicator.setControlSize(JXProgressIndicator::ControlSize::Small);
    // Starting from false shows that stopping restores the saved value and does not simply set
    // true.
    indicator.setDisplayedWhenStopped(false);
    indicator.startAnimation();
    ASSERT_NE(indicator.workaroundSpinner(), nullptr);
    // The small size halves each regular measure: 9 to 4.5, 3 to 1.5 and 7 to 3.5. The widget
    // itself stays 32 wide, so the control size decides, not the geometry.
    EXPECT_EQ(indicator.workaroundSpinner()->lineLength(), 4.5);
    EXPECT_EQ(indicator.workaroundSpinner()->lineWidth(), 1.5);
    EXPECT_EQ(indicator.workaroundSpinner()->innerMargin(), 3.5);
    EXPECT_EQ(indicator.workaroundSpinner()->lineColor(), QColor(Qt::black));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(20, 20, 20));
    // The palette is set on the parent and reaches the indicator by inheritance; the running
    // substitute has to change colour without a restart.
    window.setPalette(dark);
    EXPECT_EQ(indicator.workaroundSpinner()->lineColor(), QColor(Qt::white));
    indicator.stopAnimation();
    EXPECT_FALSE(indicator.isDisplayedWhenStopped());
}

TEST(JXProgressIndicatorTest, BarsAndUnthreadedSpinnersAnimateThemselves)
{
    JXProgressIndicator spinner;
    spinner.startAnimation();
    EXPECT_EQ(spinner.workaroundSpinner(), nullptr);
    EXPECT_TRUE(spinner.isAnimating());
    spinner.stopAnimation();

    JXProgressIndicator bar;
    bar.setStyle(JXProgressIndicator::Style::Bar);
    // Threading alone does not bring the substitute: a bar with the flag set still animates
    // itself.
    bar.setUsesThreadedAnimation(true);
    bar.setIndeterminate(false);
    bar.setDoubleValue(25);
    bar.startAnimation();
    EXPECT_EQ(bar.workaroundSpinner(), nullptr);
    ASSERT_NE(bar.bar(), nullptr);
    // The inner bar counts to 1000, so a value of 25 becomes 250, ten units for each one.
    EXPECT_EQ(bar.bar()->value(), 250);
    bar.setIndeterminate(true);
    EXPECT_EQ(bar.bar()->maximum(), 0) << "a busy bar while animating";
    bar.stopAnimation();
    // QProgressBar shows its busy state when minimum and maximum are both 0. Stopping puts the
    // range back although the indicator is still indeterminate.
    EXPECT_EQ(bar.bar()->maximum(), 1000);
}

TEST(JXWhiteProgressIndicatorTest, SpokesFollowTheSizeAndTheTicks)
{
    struct SizeCase {
        int side;
        double inner, outer, lineWidth;
    };
    // The line width is 8 % of the side, 1.6 and 3.2, but the radii do not scale evenly: doubling
    // the side takes the inner one from 5.4 to 9.2, not 10.8.
    for (const SizeCase& c : {SizeCase {20, 5.4, 9.6, 1.6}, SizeCase {40, 9.2, 15.2, 3.2}}) {
        JXWhiteProgressIndicator spinner;
        spinner.resize(c.side, c.side);
        const auto spokes = spinner.spokes();
        ASSERT_EQ(spokes.size(), 12);
        const QPointF centre(c.side / 2.0, c.side / 2.0);
        EXPECT_NEAR(QLineF(centre, spokes[0].line.p1()).length(), c.inner, 1e-9);
        EXPECT_NEAR(QLineF(centre, spokes[0].line.p2()).length(), c.outer, 1e-9);
        EXPECT_NEAR(spinner.lineWidth(), c.lineWidth, 1e-9);
        // Stopped, the first spoke points straight up and is pure white; then 0.5, about 0.707, 0.8.
        EXPECT_NEAR(spokes[0].line.p2().x(), centre.x(), 1e-9);
        // Widget coordinates grow downwards, so a smaller y is higher up.
        EXPECT_LT(spokes[0].line.p2().y(), centre.y());
        EXPECT_EQ(spokes[0].white, 1.0);
        EXPECT_EQ(spokes[1].white, 0.5);
        EXPECT_NEAR(spokes[2].white, 0.7071, 1e-4);
        EXPECT_EQ(spokes[3].white, 0.8);
        EXPECT_EQ(spokes[11].white, 0.8);
    }

    JXWhiteProgressIndicator spinner;
    spinner.resize(32, 32);
    spinner.setDisplayedWhenStopped(false);
    EXPECT_TRUE(spinner.spokes().isEmpty());
    spinner.setSpinning(true);
    QTimer* timer = spinner.timer();
    ASSERT_NE(timer, nullptr);
    // Integer division makes this 66 ms. The timer never fires here because no event loop runs, so
    // the ticks below come only from the direct calls.
    EXPECT_EQ(timer->interval(), 1000 / 15);
    spinner.setSpinning(true);
    EXPECT_EQ(spinner.timer(), timer) << "one timer for two starts";
    // One tick turns the first spoke 30 degrees clockwise: up and to the right.
    spinner.animate();
    EXPECT_NEAR(spinner.doubleValue(), 1.0 / 12, 1e-12);
    const QLineF first = spinner.spokes()[0].line;
    // QLineF measures angles counter-clockwise from three o'clock: straight up is 90, and 30
    // degrees clockwise from there is 60.
    EXPECT_NEAR(first.angle(), 60, 1e-6);
    // Eleven more ticks complete twelve twelfths, a full turn, and the value has to wrap to 0
    // instead of staying at 1.
    for (int tick = 0; tick < 11; ++tick)
        spinner.animate();
    EXPECT_NEAR(spinner.doubleValue(), 0, 1e-9);
    spinner.setSpinning(false);
    EXPECT_EQ(spinner.timer(), nullptr);
}
