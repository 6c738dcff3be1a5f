// The preferences window's text tab strips on a real display: run under xvfb-run with QT_QPA_PLATFORM=xcb and
// PLM_SCREENSHOT_DIR set, clicks switch the tabbed panes and it leaves pictures of the strips before and after.
// Skipped otherwise.
#include "PreferencesTestSupport.h"
#include "support/DisplayRun.h"

#include "app/preferencespanel/PLMPreferencesWindow.h"
#include "app/preferencespanel/PLMSegmentedTabControl.h"

#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

using namespace preferencestest;

using PreferencesTabStripScreenshot = PreferencesTest;

namespace preferencestabstripscreenshottest {

// Waits 300 ms with the event loop running, so that pending repaints reach the display, then grabs
// the whole screen, as window id 0 asks for.
void shoot(const QString& name)
{
    QTest::qWait(300);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->grabWindow(0).save(testtools::screenshotPath(name)));
}

// Sends a mouse click to the middle of the segment instead of setting the selection, so the
// strip's own hit testing is exercised too. The index counts from 0 and is checked against the
// number of segments before use.
void clickSegment(PLMSegmentedTabControl* control, int index)
{
    auto* strip = qobject_cast<JXSegmentedTextTabControl*>(control->view());
    ASSERT_TRUE(strip);
    ASSERT_GT(strip->segmentRects().size(), index);
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->segmentRects()[index].center().toPoint());
}

} // namespace preferencestabstripscreenshottest

using namespace preferencestabstripscreenshottest;

TEST_F(PreferencesTabStripScreenshot, ClicksOnTheTabStripsSwitchThePanes)
{
    // Stands before any window is made, so an ordinary run ends here.
    REQUIRE_DISPLAY_RUN();
    PLMPreferencesWindow preferences;
    preferences.window()->move(40, 30);
    preferences.showWindow();
    // Clicks and pictures need a window that is really on the display.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preferences.window()));
    ASSERT_TRUE(preferences.loadPreferenceViewWithTag(PLMPreferencesWindow::ImportExportPane));
    shoot(QStringLiteral("preferences-import-tab.png"));
    clickSegment(preferences.importExportSegmentedControl(), 2);
    // Asks the tab view, not the strip, which proves that the click reached the pane.
    EXPECT_EQ(preferences.importExportTabView()->currentWidget()->objectName(), QStringLiteral("syncView"));
    shoot(QStringLiteral("preferences-sync-tab.png"));

    clickSegment(preferences.importExportSegmentedControl(), 3);
    EXPECT_EQ(preferences.importExportTabView()->currentWidget()->objectName(), QStringLiteral("officeConversionView"));
    shoot(QStringLiteral("preferences-conversion-tab.png"));

    ASSERT_TRUE(preferences.loadPreferenceViewWithTag(PLMPreferencesWindow::EditingPane));
    // FORMATTING is in front before any click, so finding OPTIONS after the click on segment 1
    // shows a real switch.
    EXPECT_EQ(preferences.editingTabView()->currentWidget()->objectName(), QStringLiteral("FORMATTING"));
    shoot(QStringLiteral("preferences-formatting-tab.png"));
    clickSegment(preferences.editingSegmentedControl(), 1);
    EXPECT_EQ(preferences.editingTabView()->currentWidget()->objectName(), QStringLiteral("OPTIONS"));
    shoot(QStringLiteral("preferences-editing-options-tab.png"));
}
