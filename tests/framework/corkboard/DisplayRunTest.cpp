// The corkboard tests that need a display, run on an Xvfb display of their own: they pass and their pictures are
// drawings.
#include "support/DisplayRun.h"

TEST(DisplayRun, CorkboardTestsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("CorkboardScreenshots.*:CorkboardOnDisplay.*"),
        {QStringLiteral("corkboard-cork-grid-square.png"), QStringLiteral("corkboard-cork-grid-rounded.png"),
            QStringLiteral("corkboard-light-grid-rounded.png"), QStringLiteral("corkboard-dark-grid-square.png"),
            QStringLiteral("corkboard-editing-title.png"), QStringLiteral("corkboard-dragging.png")}));
}
