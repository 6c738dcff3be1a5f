// The find panel's tests run again on an Xvfb display of their own: the panel and its wrap picture over a
// real window.
#include "support/DisplayRun.h"

TEST(DisplayRun, FindPanelTestsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("FindPanelTest.*"), {}));
}
