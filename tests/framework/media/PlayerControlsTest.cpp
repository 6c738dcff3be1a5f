/*
 * Lays out the strip, its glyphs, its sliders and the rate badge without any media engine and
 * compares their geometry, texts and pictures with fixed numbers. Each test builds its own
 * widgets, so no state passes between them. The strip is measured through frameOf, the glyphs
 * through the path they return for a rectangle, and the sliders and the badge through the
 * rectangles they report once a value or a rate is set. A changed layout constant therefore has to
 * be changed here as well.
 */
#include "framework/media/JXMediaGlyphs.h"
#include "framework/media/JXPlayerControllerView.h"
#include "framework/media/JXPlayerSlider.h"
#include "framework/media/JXRateIndicatorView.h"

#include <QLabel>
#include <QPainterPath>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(PlayerControllerView, ControlsStandWhereTheStripPlacesThem)
{
    JXPlayerControllerView strip;
    ASSERT_EQ(strip.size(), QSize(440, 59));
    EXPECT_EQ(strip.frameOf(strip.playPauseButton()), QRectF(209, 26, 23, 23));
    EXPECT_EQ(strip.frameOf(strip.rewindButton()), QRectF(153, 30, 26, 15));
    EXPECT_EQ(strip.frameOf(strip.fastForwardButton()), QRectF(256, 30, 26, 15));
    EXPECT_EQ(strip.frameOf(strip.volumeLowButton()), QRectF(11, 30, 16, 16));
    EXPECT_EQ(strip.frameOf(strip.volumeHighButton()), QRectF(83, 30, 16, 16));
    EXPECT_EQ(strip.frameOf(strip.volumeSlider()), QRectF(27, 29, 52, 17));
    // Adds x and width, so a label 50 points wide with its edge at 433 starts at 383. In a strip
    // of 440 this leaves 7 points at the right, the same as the elapsed label has at the left.
    const auto right = [&](const QWidget* w) { return strip.frameOf(w).x() + strip.frameOf(w).width(); };
    EXPECT_EQ(right(strip.timeRemainingLabel()), 433);
    EXPECT_EQ(strip.frameOf(strip.timeLabel()).x(), 7);
    EXPECT_EQ(strip.timeLabel()->text(), QStringLiteral("--:--"));
    EXPECT_EQ(strip.timeRemainingLabel()->text(), QStringLiteral("--:--"));

    // Hours widen the labels; the remaining label keeps its right edge, the slider 2 points to each label.
    const auto checkGaps = [&] {
        const QRectF slider = strip.frameOf(strip.timeSlider());
        EXPECT_EQ(slider.x(), right(strip.timeLabel()) + 2);
        EXPECT_EQ(slider.x() + slider.width(), strip.frameOf(strip.timeRemainingLabel()).x() - 2);
        EXPECT_EQ(slider.y(), 7);
        EXPECT_EQ(slider.height(), 17);
    };
    checkGaps();
    const double narrow = strip.frameOf(strip.timeLabel()).width();
    strip.setTimeLabelsShowHours(true);
    EXPECT_GT(strip.frameOf(strip.timeLabel()).width(), narrow);
    EXPECT_EQ(right(strip.timeRemainingLabel()), 433);
    checkGaps();
    strip.setTimeLabelsShowHours(false);
    EXPECT_EQ(strip.frameOf(strip.timeLabel()).x(), 7);
    // The width has to come back exactly, so that switching hours on and off leaves no drift
    // behind.
    EXPECT_EQ(strip.frameOf(strip.timeLabel()).width(), narrow);
    EXPECT_EQ(right(strip.timeRemainingLabel()), 433);
    checkGaps();
}

TEST(PlayerControllerView, SwitchesOfTheStrip)
{
    JXPlayerControllerView strip;
    strip.setEnabled(false);
    // Disabling the strip reaches its buttons and sliders but not its two labels, which are
    // checked after the loop.
    for (QWidget* control :
        std::initializer_list<QWidget*> {strip.playPauseButton(), strip.rewindButton(), strip.fastForwardButton(),
            strip.volumeLowButton(), strip.volumeHighButton(), strip.volumeSlider(), strip.timeSlider()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(strip.timeLabel()->isEnabled());
    EXPECT_TRUE(strip.timeRemainingLabel()->isEnabled());
    strip.setPlaying(true);
    EXPECT_TRUE(strip.playPauseButton()->isChecked());
    strip.setPlaying(false);
    EXPECT_FALSE(strip.playPauseButton()->isChecked());

    const QImage rewind = strip.rewindButton()->icon().pixmap(QSize(26, 15)).toImage();
    strip.setShowsFrameSteppingButtons(true);
    const QImage stepBack = strip.rewindButton()->icon().pixmap(QSize(26, 15)).toImage();
    EXPECT_NE(stepBack, rewind);
    // Setting the same value again has to keep the step icon: a setter that merely toggled would
    // bring the rewind icon back here.
    strip.setShowsFrameSteppingButtons(true);
    EXPECT_EQ(strip.rewindButton()->icon().pixmap(QSize(26, 15)).toImage(), stepBack);
    strip.setShowsFrameSteppingButtons(false);
    EXPECT_EQ(strip.rewindButton()->icon().pixmap(QSize(26, 15)).toImage(), rewind);
    EXPECT_EQ(strip.rewindButton()->size(), QSize(26, 15));
}

TEST(PlayerGlyphs, ShapesOfTheButtons)
{
    using JXMediaGlyphs::Glyph;
    // Step glyphs of 26 x 15: tip, base and bar.
    const QRectF stepBack = JXMediaGlyphs::pathInRect(Glyph::StepBack, QRectF(0, 0, 26, 15)).boundingRect();
    EXPECT_EQ(stepBack.left(), 3);
    EXPECT_EQ(stepBack.right(), 22);
    const QPainterPath back = JXMediaGlyphs::pathInRect(Glyph::StepBack, QRectF(0, 0, 26, 15));
    EXPECT_TRUE(back.contains(QPointF(20.5, 1))); // the bar, 19 to 22
    EXPECT_FALSE(back.contains(QPointF(17.5, 7.5))); // the gap between base (16) and bar
    const QRectF stepForward = JXMediaGlyphs::pathInRect(Glyph::StepForward, QRectF(0, 0, 26, 15)).boundingRect();
    // The two step glyphs mirror each other within the 26 points: 3 to 22 turns into 26 - 22 = 4
    // to 26 - 3 = 23.
    EXPECT_EQ(stepForward.left(), 4);
    EXPECT_EQ(stepForward.right(), 23);
    // Pause bars: 8 of 21 points; a width whose three eighths end in .5 rounds up.
    const QPainterPath pause = JXMediaGlyphs::pathInRect(Glyph::Pause, QRectF(0, 0, 21, 23));
    // 21 * 3 / 8 = 7.875 gives bars of 8, so the left one covers 0 to 8 and the right one 13 to
    // 21.
    EXPECT_TRUE(pause.contains(QPointF(7.5, 10)));
    EXPECT_FALSE(pause.contains(QPointF(8.5, 10)));
    EXPECT_TRUE(pause.contains(QPointF(13.5, 10)));
    // 4 * 3 / 8 = 1.5 becomes 2, so x 1.5 is inside the left bar; rounded down to 1 it would fall
    // into the gap.
    EXPECT_TRUE(JXMediaGlyphs::pathInRect(Glyph::Pause, QRectF(0, 0, 4, 4)).contains(QPointF(1.5, 2)));
    EXPECT_EQ(JXMediaGlyphs::playImageWithSize(QSize(23, 23)).deviceIndependentSize(), QSizeF(23, 23));
}

TEST(PlayerSliders, PlayedPartsFollowTheKnob)
{
    JXPlayerSlider volume;
    volume.resize(52, 17);
    volume.setDoubleValue(0);
    EXPECT_EQ(volume.knobRect().size(), QSizeF(10, 10));
    // At the start the knob stands on the (inset) bar's start: nothing played is drawn.
    EXPECT_EQ(volume.knobRect().x(), 3);
    EXPECT_EQ(volume.barRect(), QRectF(0, 7, 52, 3));
    volume.setDoubleValue(1);
    // The 10 point knob travels 37 points, from 3 to 40, and so ends 2 points short of the
    // slider's 52.
    EXPECT_EQ(volume.knobRect().x(), 40);
    EXPECT_EQ(volume.knobRect().y(), 17 - 14);
    JXPlayerScrubbingSlider time;
    time.resize(300, 17);
    time.setMaxValue(100);
    time.setDoubleValue(50);
    EXPECT_EQ(time.knobRect().width(), 3);
    EXPECT_EQ(time.barRect().height(), 4);
    EXPECT_EQ(
        JXPlayerScrubbingSlider::scrubberBezierPathFromRect(QRectF(0, 0, 10, 4)).boundingRect(), QRectF(0, 0, 10, 4));
}

TEST(RateIndicatorView, BadgeSizesAndPlaces)
{
    // The parent is declared first so that the badge is destroyed before it: a QWidget deletes the
    // children it still has, and this child lives on the stack.
    QWidget parent;
    parent.resize(400, 300);
    JXRateIndicatorView badge(&parent);
    badge.setControllerVisible(true);
    badge.setRate(2);
    EXPECT_EQ(badge.rateText(), QStringLiteral("2x"));
    // 300 - 34 - 20 = 246: the top left corner follows from the parent's height, the badge's
    // height and a gap of 20 below it.
    EXPECT_EQ(badge.bottomLeftFrame().topLeft(), QPointF(20, 246));
    EXPECT_EQ(badge.height(), 34);
    const double twoWide = badge.width();
    EXPECT_EQ(badge.alpha(), 1);
    badge.setRate(-16);
    // The sign is dropped, so rewinding reads like playing forward at the same speed.
    EXPECT_EQ(badge.rateText(), QStringLiteral("16x"));
    badge.setRate(32);
    EXPECT_GT(badge.width(), twoWide);
    badge.setRate(1.5f);
    // The fraction is cut off; rounding would give 2x.
    EXPECT_EQ(badge.rateText(), QStringLiteral("1x"));
    // Within 0 to 1 it never shows, whatever the strip does.
    for (float rate : {0.5f, 1.0f, 0.0f}) {
        badge.setRate(rate);
        EXPECT_EQ(badge.alpha(), 0) << rate;
    }
    badge.setRate(4);
    EXPECT_EQ(badge.alpha(), 1);
    badge.setControllerVisible(false);
    EXPECT_EQ(badge.alpha(), 0);
    // Hiding the strip takes the badge out of sight but keeps the rate it was given.
    EXPECT_EQ(badge.rate(), 4);
    // It keeps 20 points from the parent's left and top edges.
    parent.resize(500, 200);
    EXPECT_EQ(badge.bottomLeftFrame().topLeft(), QPointF(20, 146));
}
