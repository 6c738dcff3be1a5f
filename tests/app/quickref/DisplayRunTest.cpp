// The quick reference tests that need a display, run on an Xvfb display of their own: they pass and their pictures are
// drawings.
#include "support/DisplayRun.h"

TEST(DisplayRun, QuickReferenceTestsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(
        QStringLiteral("QuickReferencePanel.ScreenshotWithBothPanes:QuickReferenceScreenshotTest.*"),
        {QStringLiteral("quickref-panel.png"), QStringLiteral("quickref-text.png"),
            QStringLiteral("quickref-compared-snapshot.png"), QStringLiteral("quickref-pdf.png")}));
}
