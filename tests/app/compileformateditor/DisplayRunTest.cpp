// The format editor tests that need a display, run on an Xvfb display of their own: they pass and their
// pictures are drawings.
#include "support/DisplayRun.h"

TEST(DisplayRun, FormatEditorOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("CompileFormatEditorScreens.*"),
        {QStringLiteral("format-editor-1-title-font.png"), QStringLiteral("format-editor-2-types-popover.png"),
            QStringLiteral("format-editor-3-popover-closed.png"),
            QStringLiteral("format-editor-4-compile-window.png")}));
}
