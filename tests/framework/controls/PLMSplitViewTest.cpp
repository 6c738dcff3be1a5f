// The split view's dividers: painted in the light or the dark colour by the split view's own palette, and in
// the style's look without one.

#include "framework/controls/PLMSplitView.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

TEST(PLMSplitViewTest, TheDividerIsPaintedInTheColourOfTheAppearance)
{
    PLMSplitView split;
    split.setVertical(false);
    split.addWidget(new QLabel(QStringLiteral("top")));
    split.addWidget(new QLabel(QStringLiteral("bottom")));
    split.resize(100, 200);
    split.setSinglePixel(true);
    split.setSizes({100, 99});
    EXPECT_TRUE(split.isSinglePixel());
    const QColor light(200, 10, 10);
    const QColor dark(10, 10, 200);
    split.setBackgroundColor(light);
    split.setDarkModeBackgroundColor(dark);

    const auto dividerPixel = [&split] {
        QImage image(split.size(), QImage::Format_ARGB32);
        image.fill(Qt::green);
        split.render(&image);
        return image.pixelColor(50, split.dividerPosition(0));
    };
    EXPECT_EQ(dividerPixel().rgb(), light.rgb());
    QPalette darkPalette = split.palette();
    darkPalette.setColor(QPalette::Window, QColor(40, 40, 40));
    split.setPalette(darkPalette);
    EXPECT_EQ(split.effectiveBackgroundColor(), dark);
    EXPECT_EQ(dividerPixel().rgb(), dark.rgb());
    // Without a dark colour the light one serves both.
    split.setDarkModeBackgroundColor(QColor());
    EXPECT_EQ(dividerPixel().rgb(), light.rgb());
}
