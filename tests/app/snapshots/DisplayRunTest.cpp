// The snapshot tests that need a display, run on an Xvfb display of their own: they pass and their pictures
// are drawings.
#include "support/DisplayRun.h"

TEST(DisplayRun, SnapshotTestsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("SnapshotsPane.PictureOfAComparisonSteppedToItsNextChange:"
                                                           "SnapshotsInWindowTest.*"),
        {QStringLiteral("snapshots-pane-compared.png"), QStringLiteral("snapshots-in-window.png"),
            QStringLiteral("snapshots-manager.png")}));
}
