// The outliner view's tests that need a display, run on an Xvfb display of their own: they pass and their
// pictures are drawings.
#include "support/DisplayRun.h"

TEST(DisplayRun, OutlinerTestsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("OutlinerOnADisplay.*"),
        {QStringLiteral("outliner-synopsis-typed.png"), QStringLiteral("outliner-next-row.png")}));
}
