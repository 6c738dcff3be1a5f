// The editor tests that need a display, run on an Xvfb display of their own: they pass and their pictures are
// drawings.
#include "support/DisplayRun.h"

// Hands a set of editor tests to a separate run on a display and passes when that run does. The
// first argument is a test filter with its patterns joined by colons: one single test, then whole
// suites taken by a star. The second names the pictures expected from those tests, so a test that
// saves a new picture needs its name added here.
TEST(DisplayRun, EditorTestsOnADisplay)
{
    // A run already on a display executes those tests directly, so starting another for them would
    // be repetition.
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(
        QStringLiteral("SearchMarks.ScreenshotsOfTheEditorInADarkWindow:CopyholderScreenshotTest.*:"
                       "HeaderBarScreenshotTest.*:FilterBarScreenshotTest.*:TargetBarOnADisplay.*:"
                       "ScriptPaneOnADisplay.*:OutlinerScreenshotTest.*"),
        {QStringLiteral("editor-dark.png"), QStringLiteral("editor-dark-light-editor.png"),
            QStringLiteral("joined-text-marks.png"), QStringLiteral("copyholder-right-focused.png"),
            QStringLiteral("copyholder-below-editor-focused.png"), QStringLiteral("copyholder-after-window-split.png"),
            QStringLiteral("header-bars-focused.png"), QStringLiteral("header-bars-other-focused-first-locked.png"),
            QStringLiteral("header-bars-drop.png"), QStringLiteral("filtered-corkboard.png"),
            QStringLiteral("outliner-column-chooser.png"), QStringLiteral("target-bar-50.png"),
            QStringLiteral("target-bar-100.png"), QStringLiteral("script-pane.png"), QStringLiteral("outliner-sorted.png"),
            QStringLiteral("outliner-growing-synopsis.png")}));
}
