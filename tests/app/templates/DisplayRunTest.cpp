// The templates tests that need a display, run on an Xvfb display of their own: they pass and their pictures are
// drawings.
#include "support/DisplayRun.h"

TEST(DisplayRun, TemplatesTestsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(
        testtools::displayRunPasses(QStringLiteral("SaveAsTemplateSheetTest.TheSheetAndTheAutoCompletePaneOnADisplay"),
            {QStringLiteral("save-as-template.png"), QStringLiteral("save-as-template-custom-icon.png"),
                QStringLiteral("template-chooser.png"), QStringLiteral("auto-complete-pane.png")}));
}
