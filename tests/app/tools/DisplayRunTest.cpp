// The writing tools' tests that need a display, run on an Xvfb display of their own: they pass and their
// pictures are drawings.
#include "support/DisplayRun.h"

TEST(DisplayRun, WritingToolsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("ToolsOnDisplay.*"),
        {QStringLiteral("scratchpad.png"), QStringLiteral("name-generator.png"), QStringLiteral("label-chooser.png"),
            QStringLiteral("quotations.png")}));
}
