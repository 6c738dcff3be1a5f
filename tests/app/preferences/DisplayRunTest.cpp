// The preferences tests that need a display, run on an Xvfb display of their own: they pass and their pictures
// are drawings.
#include "support/DisplayRun.h"

TEST(DisplayRun, PreferencesTestsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(
        testtools::displayRunPasses(QStringLiteral("PreferencesTabStripScreenshot.*:AppearancePaneScreenshot.*"),
            {QStringLiteral("preferences-import-tab.png"), QStringLiteral("preferences-sync-tab.png"),
                QStringLiteral("preferences-conversion-tab.png"), QStringLiteral("preferences-formatting-tab.png"),
                QStringLiteral("preferences-editing-options-tab.png"), QStringLiteral("appearance-pane-light.png"),
                QStringLiteral("appearance-pane-dark.png"), QStringLiteral("appearance-pane-editor-colour.png")}));
}
