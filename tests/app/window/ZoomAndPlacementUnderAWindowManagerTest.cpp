// Under a window manager on a desktop's screen, with the project window where the window manager put it: Window >
// Zoom keeps the whole window, title bar included, inside the screen at the zoom width; the Settings window
// fits the screen's height; the compile window opens centred over its project window, inside the screen.
#include "WindowTestSupport.h"

#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/window/PLMMainSplitController.h"
#include "platform/appkit/WindowPlacement.h"
#include "support/DisplayRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QWindow>

namespace zoomandplacementtest {

std::string rectText(const QRect& rect)
{
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .toStdString();
}

// The frame on the screen. A widget's own copy of its decorations is taken at its window's moves and resizes: read
// before the window manager decorated it (on a busy machine), it stays without them until the window moves again.
QRect frameOf(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameGeometry() : window.frameGeometry();
}

// Waits until the window manager is done with the window: decorated, its frame unchanged for a while.
void waitForSettledFrame(const QWidget& window)
{
    QRect last = frameOf(window);
    QElapsedTimer still;
    still.start();
    QElapsedTimer total;
    total.start();
    while (total.elapsed() < 8000
        && (still.elapsed() < 500
            || (!testtools::displayRunWindowManager().isEmpty() && frameOf(window) == window.geometry()))) {
        QTest::qWait(25);
        if (frameOf(window) != last) {
            last = frameOf(window);
            still.restart();
        }
    }
}

::testing::AssertionResult insideTheScreen(const QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return ::testing::AssertionFailure() << "no screen";
    const QRect area = screen->availableGeometry();
    if (area.contains(frameOf(window)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "frame " << rectText(frameOf(window)) << " outside the screen's "
                                         << rectText(area);
}

} // namespace zoomandplacementtest

namespace wits = zoomandplacementtest;

class ZoomAndPlacementUnderAWindowManagerTest : public ProjectWindowTest {
protected:
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget != (controller ? controller->window() : nullptr) && widget->isVisible())
                widget->hide();
        }
        ProjectWindowTest::TearDown();
    }
};

TEST_F(ZoomAndPlacementUnderAWindowManagerTest, ZoomKeepsTheTitleBarOnTheScreenAtTheZoomWidth)
{
    REQUIRE_DISPLAY_RUN();
    openWindow();
    QWidget* window = controller->window();
    wits::waitForSettledFrame(*window);
    const QRect before = window->geometry();
    controller->runCommand(platform::CommandId {u"performZoom"}, nullptr);
    wits::waitForSettledFrame(*window);
    EXPECT_TRUE(wits::insideTheScreen(*window));
    // As wide as the zoom frame says for the room the screen leaves the window.
    const QRect zoom = controller->mainSplitController()->zoomFrameForDefaultFrame(
        platform::WindowController::visibleContentAreaForWindow(window));
    EXPECT_EQ(window->width(), zoom.width());
    EXPECT_NE(window->geometry(), before);
    // Zoom again: back where it was.
    controller->runCommand(platform::CommandId {u"performZoom"}, nullptr);
    wits::waitForSettledFrame(*window);
    EXPECT_EQ(window->geometry(), before) << wits::rectText(window->geometry());
    EXPECT_TRUE(wits::insideTheScreen(*window));
}

TEST_F(ZoomAndPlacementUnderAWindowManagerTest, TheSettingsWindowFitsTheScreensHeight)
{
    REQUIRE_DISPLAY_RUN();
    openWindow();
    wits::waitForSettledFrame(*controller->window());
    PLMPreferencesPanelController preferences;
    // General first, then other panes of other heights, General again in a window opened anew.
    for (qint64 tag : {0, 3, 0, 1, 0}) {
        SCOPED_TRACE(testing::Message() << "pane " << tag);
        preferences.showWindowAndSelectPaneWithTag(tag);
        QWidget* settings = QApplication::activeWindow();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("preferencesWindow"))
                settings = widget;
        }
        ASSERT_TRUE(settings && settings->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
        wits::waitForSettledFrame(*settings);
        EXPECT_TRUE(wits::insideTheScreen(*settings));
        if (tag == 0)
            settings->hide();
    }
}

TEST_F(ZoomAndPlacementUnderAWindowManagerTest, TheCompileWindowOpensCentredOverItsProjectWindow)
{
    REQUIRE_DISPLAY_RUN();
    openWindow();
    QWidget* window = controller->window();
    wits::waitForSettledFrame(*window);
    // Where the window manager put the window, then at the left of the screen below its top, as it places a
    // large one; opened, closed and opened again: over the window each time.
    for (int time = 0; time < 4; ++time) {
        SCOPED_TRACE(testing::Message() << "opening " << time + 1);
        if (time == 2) {
            window->setGeometry(QRect(3, 60, 1114, 900));
            wits::waitForSettledFrame(*window);
        }
        document->orderFrontCompileDraftSheet();
        ASSERT_TRUE(document->compileDraftSheetController());
        QWidget* compile = document->compileDraftSheetController()->window();
        ASSERT_TRUE(compile && QTest::qWaitForWindowExposed(compile));
        wits::waitForSettledFrame(*compile);
        EXPECT_TRUE(wits::insideTheScreen(*compile));
        // Its middle on the project window's, as far as the screen lets it be.
        const QRect area = compile->screen()->availableGeometry();
        const QRect frame = wits::frameOf(*compile);
        const QRect over = wits::frameOf(*window);
        const QPoint wanted = platform::WindowPlacement::centredFrame(frame.size(), over, area).center();
        const QPoint offset = frame.center() - wanted;
        EXPECT_LE(std::abs(offset.x()), 2) << wits::rectText(frame) << " over " << wits::rectText(over);
        EXPECT_LE(std::abs(offset.y()), 2) << wits::rectText(frame) << " over " << wits::rectText(over);
        document->compileDraftSheetController()->close();
        QTest::qWait(300);
    }
}

// On a desktop-sized screen under a window manager, in a run of its own.
TEST(ZoomAndPlacementDisplayRun, UnderAWindowManagerAt1600x1000)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    testtools::DisplayScreen screen;
    screen.size = {1600, 1000};
    screen.windowManager = true;
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("ZoomAndPlacementUnderAWindowManagerTest.*"), {}, screen));
}
