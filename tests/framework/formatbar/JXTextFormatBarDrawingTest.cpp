/*
 * Renders the text format bar offscreen and hosts it in its full-screen holder, checking the
 * result by pixels, geometry and click notifications. The drawing tests paint into a small magenta
 * image and sample single pixels, so a pixel that was never painted can be told from a painted
 * grey. The later tests need real widgets, because window activity, parenting and mouse clicks
 * depend on them.
 */
#include "FormatBarFixture.h"

#include "framework/styles/JXTextFormatBar.h"
#include "platform/foundation/NotificationCenter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace formatbartests;

namespace {

// Red and green differ here, so no grey the bar paints can be mistaken for this colour.
const QColor Untouched(255, 0, 255);

// A 40 x 10 bar painted into an image that starts magenta.
QImage painted(qint64 style, bool active, bool dark, QRectF dirty = QRectF(0, 0, 40, 10))
{
    QImage image(40, 10, QImage::Format_ARGB32);
    image.fill(Untouched);
    QPainter painter(&image);
    JXTextFormatBar::drawFormatBarInRect_bounds_style_isMainOrKeyWindow_dark(
        painter, dirty, QRectF(0, 0, 40, 10), style, active, dark);
    return image;
}

// Reads the red channel as the grey level, and gives -1, outside the range 0 to 255, for a pixel
// that was not painted.
int greyAt(const QImage& image, int x, int y)
{
    const QColor color = image.pixelColor(x, y);
    return color == Untouched ? -1 : color.red();
}

// Rounds to the nearest level instead of truncating: 0.96 gives 244.8 and so 245.
int level(double white)
{
    return int(std::lround(white * 255));
}

} // namespace

TEST(FormatBarDrawing, StylesPaintTheirBodyAndBottomLine)
{
    struct Case {
        qint64 style;
        bool active;
        bool dark;
        int body;
        int line;
    };
    // Style 0: the window colour with a divider of black (light) or white (dark) at 10 %, active or not.
    const int window = QGuiApplication::palette().color(QPalette::Window).red();
    // A 10 % divider keeps nine tenths of the window colour. A window level of 239 gives 215 with
    // black, and 215.1 + 25.5, so 241, with white.
    const int lightLine = int(std::lround(window * 0.9));
    const int darkLine = int(std::lround(window * 0.9 + 255 * 0.1));
    const Case cases[] = {
        {3, true, false, -1, level(0.77)},
        {0, true, false, window, lightLine},
        {0, false, false, window, lightLine},
        {0, false, true, window, darkLine},
        {1, true, false, level(0.96), level(0.57)},
        {1, false, false, level(0.96), level(0.57)},
    };
    for (const Case& c : cases) {
        const QImage image = painted(c.style, c.active, c.dark);
        // Row 4 lies in the body and row 9 is the bottom line. The corner pixel shows that the
        // body colour reaches the edge.
        EXPECT_NEAR(greyAt(image, 20, 4), c.body, 1) << c.style << c.active << c.dark;
        EXPECT_NEAR(greyAt(image, 20, 9), c.line, 1) << c.style << c.active << c.dark;
        EXPECT_NEAR(greyAt(image, 0, 0), c.body, 1) << c.style << c.active << c.dark;
    }
}

TEST(FormatBarDrawing, LineOnlyStyleMissingTheBottomRowPaintsNothing)
{
    // The dirty rectangle covers rows 0 to 8, while the line lies in row 9.
    const QImage image = painted(3, true, false, QRectF(0, 0, 40, 9));
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(greyAt(image, 10, y), -1) << y;
}

TEST(FormatBarDrawing, FullScreenWindowCountsAsActiveWhileTheApplicationIs)
{
    QWidget window;
    window.showFullScreen();
    EXPECT_TRUE(window.isFullScreen());
    // The second argument is the application's active state, passed in so that both answers can be
    // tested without really deactivating the application.
    EXPECT_TRUE(JXTextFormatBar::windowCountsAsActive(&window, true));
    EXPECT_FALSE(JXTextFormatBar::windowCountsAsActive(&window, false));
    QWidget plain;
    plain.show();
    // The window system decides whether a newly shown window becomes active, so the negative case
    // is checked only when it did not.
    if (!plain.isActiveWindow())
        EXPECT_FALSE(JXTextFormatBar::windowCountsAsActive(&plain, true));
}

TEST(FormatBarHolder, HostsTheBarAtItsLeastWidthOnePointDownAndPaintsNothing)
{
    JXTextFormatBarController controller;
    controller.view()->resize(controller.view()->width(), 25);
    QWidget toolbar;
    auto* holder = new JXTextFormatBarFullScreenHolder(&toolbar);
    holder->move(30, 2);
    holder->setFormatBarController(&controller);
    const int width = int(std::lround(controller.minWidthForAllControls()));
    // The holder keeps its position, takes the least width and is one point taller than the bar,
    // 25 + 1 = 26. The extra point lies above the bar.
    EXPECT_EQ(holder->geometry(), QRect(30, 2, width, 26));
    EXPECT_EQ(controller.view()->parentWidget(), holder);
    EXPECT_EQ(controller.view()->geometry(), QRect(0, 1, width, 25));

    // Inside the holder the bar leaves the toolbar's background alone but still reports clicks.
    QImage image(controller.view()->size(), QImage::Format_ARGB32);
    image.fill(Untouched);
    controller.view()->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // Row 24 is the bar's last row, where a bottom line would show if the hosted bar still drew
    // one.
    EXPECT_EQ(image.pixelColor(width / 2, 24), Untouched);
    int clicks = 0;
    // The observer writes to clicks by reference, so clicks is declared before the token and
    // outlives it.
    platform::ObserverToken token(platform::NotificationCenter::defaultCenter(),
        platform::NotificationCenter::defaultCenter().addObserver(JXFormatBarWasClickedNotification, controller.view(),
            [&clicks](const platform::Notification&) { ++clicks; }));
    toolbar.show();
    QTest::mouseClick(controller.view(), Qt::LeftButton, {}, QPoint(width - 3, 3));
    // A click on a control inside the bar has to be reported too, which brings the count to two.
    QTest::mouseClick(controller.boldButton(), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);

    // A widget deletes its children, and the toolbar is destroyed before the controller. Taking
    // the bar out first keeps it from being deleted along with the toolbar.
    holder->setFormatBarController(nullptr);
    EXPECT_EQ(controller.view()->parentWidget(), nullptr);
    EXPECT_EQ(holder->formatBarController(), nullptr);
}
