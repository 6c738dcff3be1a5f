// Header and footer bars: their border lines and the colours of the appearance they are in.

#include "framework/controls/JXHeaderFooterView.h"
#include "framework/controls/PLMFooterView.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The tests switch the appearance through the palette alone: a dark window colour with light text
// on it.
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(35, 35, 35));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    return palette;
}

} // namespace

TEST(JXHeaderFooterViewTest, BorderFlagsAreIdempotentAndLinesAreRemadeAtTheCurrentEdge)
{
    JXHeaderFooterView bar;
    bar.resize(200, 24);
    bar.show();
    EXPECT_FALSE(bar.hasTopBorder());
    EXPECT_FALSE(bar.hasBottomBorder());
    bar.setHasTopBorder(true);
    JXHFDividerView* top = bar.topBorderView();
    ASSERT_NE(top, nullptr);
    bar.setHasTopBorder(true);
    EXPECT_EQ(bar.topBorderView(), top);
    // Setting the flag again must neither replace the line nor add a second one on top of it.
    EXPECT_EQ(bar.findChildren<JXHFDividerView*>().size(), 1);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 200, 1));

    bar.setHasBottomBorder(true);
    // The line is one point high and sits inside the bar: 24 - 1 = 23.
    EXPECT_EQ(bar.bottomBorderView()->geometry(), QRect(0, 23, 200, 1));
    // The lines follow the bar's size.
    bar.resize(300, 30);
    EXPECT_EQ(bar.bottomBorderView()->geometry(), QRect(0, 29, 300, 1));
    EXPECT_EQ(top->geometry(), QRect(0, 0, 300, 1));

    // The line leaves the bar at once, as the child count shows, so the pointer in "top" must not
    // be used from here on.
    bar.setHasTopBorder(false);
    EXPECT_EQ(bar.topBorderView(), nullptr);
    EXPECT_EQ(bar.findChildren<JXHFDividerView*>().size(), 1);
    // Resized while there is no top line, so the new one has to take its width of 250 from the bar
    // and not from the line before it, which was 300 wide.
    bar.resize(250, 40);
    bar.setHasTopBorder(true);
    EXPECT_EQ(bar.topBorderView()->geometry(), QRect(0, 0, 250, 1));
    EXPECT_EQ(bar.topBorderView()->fillColor(), bar.lightModeBorderColor());

    PLMFooterView footer;
    // The footer comes with its top line without any flag being set.
    EXPECT_TRUE(footer.hasTopBorder());
    EXPECT_FALSE(footer.hasBottomBorder());
}

TEST(JXHeaderFooterViewTest, ABarPutIntoADarkWindowIsDarkAtOnce)
{
    QWidget window;
    window.setPalette(darkPalette());
    JXHeaderFooterView bar;
    bar.setHasBottomBorder(true);
    // Kept for comparison, to show that the dark colours leave it alone and that it returns when
    // the bar is taken out of the window.
    const QColor lightFill = bar.fillColor();
    EXPECT_EQ(lightFill, QColor::fromRgbF(0.98f, 0.98f, 0.98f));
    // A colour of the appearance that is not current changes nothing yet.
    bar.setDarkModeBackgroundColor(QColor(10, 20, 30));
    bar.setDarkModeBorderColor(QColor(90, 0, 0));
    EXPECT_EQ(bar.fillColor(), lightFill);
    // Only the parent changes: nothing is shown and no events are run, so the colours must follow
    // within this call.
    bar.setParent(&window);
    EXPECT_EQ(bar.fillColor(), QColor(10, 20, 30));
    EXPECT_EQ(bar.bottomBorderView()->fillColor(), QColor(90, 0, 0));
    bar.resize(50, 20);
    QImage image(bar.size(), QImage::Format_ARGB32);
    bar.render(&image);
    EXPECT_EQ(image.pixelColor(10, 5), QColor(10, 20, 30));
    // In a bar 20 points high the bottom line is row 19, while row 5 above belongs to the
    // background.
    EXPECT_EQ(image.pixelColor(10, 19), QColor(90, 0, 0));
    // Back into the light.
    bar.setParent(nullptr);
    EXPECT_EQ(bar.fillColor(), lightFill);
}
