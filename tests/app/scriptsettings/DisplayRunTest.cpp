// The script settings tests that need a display, run on an Xvfb display of their own: they pass and their
// pictures are drawings.
#include "support/DisplayRun.h"

TEST(DisplayRun, ScriptSettingsTestsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(
        QStringLiteral("ProjectWindowTest.ScriptSettingsFromTheMenuAddAnElementAndReopenOnADisplay"),
        {QStringLiteral("script-settings-sheet.png"), QStringLiteral("script-settings-added.png"),
            QStringLiteral("convert-script-sheet.png"), QStringLiteral("script-settings-reopened.png")}));
}
