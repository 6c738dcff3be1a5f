// The sync tests that need a display, run on an Xvfb display of their own: they pass and their pictures are
// drawings.
#include "support/DisplayRun.h"

TEST(DisplayRun, IndexFilesPanelOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(
        testtools::displayRunPasses(QStringLiteral("MobileSyncIndexFilesTest.ThePanelKeepsAChosenOlderFileOnADisplay"),
            {QStringLiteral("plumx-conflicts-panel.png")}));
}

TEST(DisplayRun, FolderSyncSheetOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("FolderSyncSheetTest.*OnADisplay"),
        {QStringLiteral("folder-sync-save.png"), QStringLiteral("folder-sync-settings.png"),
            QStringLiteral("folder-sync-complete.png"), QStringLiteral("folder-sync-changes.png")}));
}
