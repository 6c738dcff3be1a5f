// The format bar tests that need a display, run on an Xvfb display of their own: a colour picked from the
// text colour palette, light and dark.
#include "support/DisplayRun.h"

TEST(DisplayRun, FormatBarTestsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("FormatBarOnADisplay.*"),
        {QStringLiteral("format-bar-palette-light.png"), QStringLiteral("format-bar-coloured-light.png"),
            QStringLiteral("format-bar-palette-dark.png"), QStringLiteral("format-bar-coloured-dark.png")}));
}
