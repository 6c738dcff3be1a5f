// The corkboard tests that need a display, run on an Xvfb display of their own: they pass and their pictures are
// drawings.
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"
#include "support/ScreenReaderRun.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

TEST(DisplayRun, CorkboardTestsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("CorkboardScreenshots.*:CorkboardOnDisplay.*:"
                                                           "CorkboardDrawing.EmptyBoardMessageShowsWholeAtEveryWidth"),
        {QStringLiteral("corkboard-cork-grid-square.png"), QStringLiteral("corkboard-cork-grid-rounded.png"),
            QStringLiteral("corkboard-light-grid-rounded.png"), QStringLiteral("corkboard-dark-grid-square.png"),
            QStringLiteral("corkboard-editing-title.png"), QStringLiteral("corkboard-dragging.png")}));
}

// A screen reader on the display run's own accessibility bus reads the board's cards and focuses one.
TEST(DisplayRun, CorkboardReadByAScreenReader)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "started by the offscreen run, which sets up the accessibility bus";
    REQUIRE_TOOL("dbus-daemon");
    if (!testtools::screenReaderToolsInstalled())
        SKIP_OR_FAIL_IN_CI() << "at-spi2-core and python3-pyatspi are needed";
    EXPECT_TRUE(testtools::displayRunPassesOnAnAccessibilityBus(QStringLiteral("CorkboardReadAloud.*")));
}
