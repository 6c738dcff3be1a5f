// The monochrome scroller: its fade, the pointer bringing it back, and what a hidden or minimal one draws.

#include "framework/controls/JXMonochromeScroller.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QImage painted(JXMonochromeScroller& scroller)
{
    QImage image(scroller.size(), QImage::Format_ARGB32);
    image.fill(QColor(0, 255, 0));
    scroller.render(&image, {}, {}, QWidget::RenderFlags());
    return image;
}

void setUp(JXMonochromeScroller& scroller)
{
    scroller.resize(15, 300);
    scroller.setRange(0, 1000);
    scroller.setPageStep(200);
    scroller.setForegroundColor(Qt::white);
    scroller.setBackgroundColor(QColor(0, 0, 80));
}

} // namespace

TEST(JXMonochromeScrollerTest, AFadeStepsEvenlyInSixtyMarksAndEndsHidden)
{
    const QList<double> marks = JXMonochromeScroller::fadeProgressMarks(1.0);
    ASSERT_EQ(marks.size(), 60);
    EXPECT_DOUBLE_EQ(marks.first(), 0.0);
    EXPECT_DOUBLE_EQ(marks.at(30), 0.5);
    EXPECT_DOUBLE_EQ(marks.last(), 59.0 / 60.0);
    // From a half-visible scroller the marks cover half the way.
    EXPECT_DOUBLE_EQ(JXMonochromeScroller::fadeProgressMarks(0.5).last(), 59.0 / 120.0);

    JXMonochromeScroller scroller;
    setUp(scroller);
    EXPECT_EQ(scroller.autohidingMode(), JXMonochromeScroller::HidesByFading);
    // An auto-hiding scroller starts hidden, until the pointer comes.
    EXPECT_DOUBLE_EQ(scroller.alphaValue(), 0.0);
    scroller.mouseEntered();
    EXPECT_DOUBLE_EQ(scroller.alphaValue(), 1.0);
    scroller.animation_didReachProgressMark(0.25);
    EXPECT_DOUBLE_EQ(scroller.alphaValue(), 0.75);
    scroller.mouseEntered();
    scroller.fadeOutScroller();
    ASSERT_TRUE(scroller.isFading());
    // The whole fade, in one second and a little.
    QList<double> alphas;
    QTRY_VERIFY_WITH_TIMEOUT((alphas << scroller.alphaValue(), !scroller.isFading()), 3000);
    EXPECT_DOUBLE_EQ(scroller.alphaValue(), 0.0);
    EXPECT_TRUE(std::is_sorted(alphas.rbegin(), alphas.rend()));
}

TEST(JXMonochromeScrollerTest, ReEntryCancelsThePendingFadeAndARunningOne)
{
    JXMonochromeScroller scroller;
    setUp(scroller);
    scroller.mouseEntered();
    scroller.mouseExited();
    EXPECT_TRUE(scroller.hasPendingFade());
    scroller.mouseEntered();
    EXPECT_FALSE(scroller.hasPendingFade());
    scroller.fadeOutScroller();
    QTest::qWait(200);
    EXPECT_LT(scroller.alphaValue(), 1.0);
    scroller.mouseEntered();
    EXPECT_FALSE(scroller.isFading());
    EXPECT_DOUBLE_EQ(scroller.alphaValue(), 1.0);
    QTest::qWait(100);
    EXPECT_DOUBLE_EQ(scroller.alphaValue(), 1.0);

    // Mode 0 never hides: the pointer changes nothing.
    scroller.setAutohidingMode(JXMonochromeScroller::NeverHides);
    EXPECT_DOUBLE_EQ(scroller.alphaValue(), 1.0);
    scroller.mouseExited();
    EXPECT_FALSE(scroller.hasPendingFade());
    // Mode 1 hides at once when its delay is over.
    scroller.setAutohidingMode(JXMonochromeScroller::HidesAtOnce);
    scroller.mouseEntered();
    scroller.fadeOutScroller();
    EXPECT_FALSE(scroller.isFading());
    EXPECT_DOUBLE_EQ(scroller.alphaValue(), 0.0);
}

TEST(JXMonochromeScrollerTest, HiddenTracksAreClearInModeOneAndBackgroundInModeTwo)
{
    JXMonochromeScroller scroller;
    setUp(scroller);
    scroller.setAutohidingMode(JXMonochromeScroller::HidesAtOnce);
    EXPECT_EQ(painted(scroller).pixelColor(7, 150), QColor(0, 255, 0));
    scroller.setAutohidingMode(JXMonochromeScroller::HidesByFading);
    EXPECT_EQ(painted(scroller).pixelColor(7, 150), QColor(0, 0, 80));
    // Shown: a shaded rim (the foreground blended 20 % towards the background) around the groove.
    scroller.mouseEntered();
    const QImage shown = painted(scroller);
    const QColor shade = JXMonochromeScroller::blend(Qt::white, QColor(0, 0, 80), 0.2);
    EXPECT_EQ(shown.pixelColor(0, scroller.slotRect().center().y()).rgb(), shade.rgb());
    EXPECT_FALSE(scroller.knobRect().isEmpty());
    EXPECT_FALSE(scroller.decrementLineRect().isEmpty());
}

TEST(JXMonochromeScrollerTest, TheMinimalLookHasNoArrowsAPlainTrackAndANarrowerKnob)
{
    auto scroller = JXMonochromeScroller::makeHUDScroller();
    setUp(*scroller);
    EXPECT_EQ(scroller->autohidingMode(), JXMonochromeScroller::NeverHides);
    EXPECT_TRUE(scroller->knobHasGradient());
    EXPECT_TRUE(scroller->decrementLineRect().isEmpty());
    EXPECT_TRUE(scroller->incrementLineRect().isEmpty());
    EXPECT_EQ(scroller->knobRect().top(), 0);
    EXPECT_EQ(scroller->knobRect().height(), 300 * 200 / 1200);
    scroller->setKnobHasGradient(false);
    const QImage image = painted(*scroller);
    // The knob is inset 3 points at the sides: the track shows in the outer columns beside it.
    const int middle = scroller->knobRect().center().y();
    EXPECT_EQ(image.pixelColor(1, middle), QColor(0, 0, 80));
    EXPECT_EQ(image.pixelColor(7, middle).rgb(), JXMonochromeScroller::blend(Qt::white, QColor(0, 0, 80), 0.7).rgb());
    EXPECT_EQ(image.pixelColor(7, 280), QColor(0, 0, 80));
}
