// The search tests that need a display, run on an Xvfb display of their own: they pass and their pictures
// are drawings.
#include "support/DisplayRun.h"

TEST(DisplayRun, SearchTestsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(
        QStringLiteral("QuickSearchInWindowTest.*"), {QStringLiteral("quick-search-opened.png")}));
}
