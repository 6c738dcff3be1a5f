// The desktop's spinner: its ring as set, stepping while animated, and drawn in its colour.

#include "platform/appkit/SpinningProgressView.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

TEST(SpinningProgressViewTest, TheRingStepsWhileAnimatedAndIsDrawnInItsColour)
{
    platform::SpinningProgressView view;
    view.resize(32, 32);
    view.setLineColor(Qt::white);
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::black);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // A line straight up from 7 to 16 points off the centre, none in the middle.
    EXPECT_GT(image.pixelColor(16, 4).red(), 128);
    EXPECT_EQ(image.pixelColor(16, 16), QColor(Qt::black));

    view.startAnimation();
    EXPECT_TRUE(view.isAnimating());
    QTRY_VERIFY_WITH_TIMEOUT(view.currentLine() != 0, 2000);
    view.stopAnimation();
    EXPECT_FALSE(view.isAnimating());
}
