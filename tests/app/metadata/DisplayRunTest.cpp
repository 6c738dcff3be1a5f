// The project settings sheet tests that need a display, run on an Xvfb display of their own: they pass and their
// pictures are drawings.
#include "support/DisplayRun.h"

TEST(DisplayRun, ProjectSettingsSheetOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("ProjectSettingsSheetScreenshotTest.*"),
        {QStringLiteral("1-types-added.png"), QStringLiteral("2-level-added.png"),
            QStringLiteral("3-reopened-types.png"), QStringLiteral("4-reopened-levels.png"),
            QStringLiteral("5-help-popover.png"), QStringLiteral("6-metadata-text.png"),
            QStringLiteral("7-metadata-date.png"), QStringLiteral("8-metadata-list.png"),
            QStringLiteral("9-status.png"), QStringLiteral("10-folders.png"), QStringLiteral("11-backgrounds.png"),
            QStringLiteral("12-backup.png")}));
}
