// The tables tests that need a display, run on an Xvfb display of their own: they pass and their pictures are
// drawings.
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"
#include "support/ScreenReaderRun.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

TEST(DisplayRun, TabListOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    REQUIRE_TOOL("xdotool");
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("TabListOnDisplayTest.ATabDragged*:OutlineGapOnDisplay.*"),
        {QStringLiteral("tablist-before-drag.png"), QStringLiteral("tablist-after-drag.png"),
            QStringLiteral("tablist-recoloured.png"), QStringLiteral("outline-gap-opening.png")}));
}

// A screen reader on the display run's own accessibility bus reads the tabs and focuses one.
TEST(DisplayRun, TabListReadByAScreenReader)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "started by the offscreen run, which sets up the accessibility bus";
    REQUIRE_TOOL("dbus-daemon");
    if (!testtools::screenReaderToolsInstalled())
        SKIP_OR_FAIL_IN_CI() << "at-spi2-core and python3-pyatspi are needed";
    EXPECT_TRUE(testtools::displayRunPassesOnAnAccessibilityBus(QStringLiteral("TabListOnDisplayTest.AScreenReader*")));
}
