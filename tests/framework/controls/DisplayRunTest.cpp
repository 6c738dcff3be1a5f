// The controls tests that need a display, run on an Xvfb display of their own: the link field's copied link
// read back by another program through the X clipboard.
#include "support/DisplayRun.h"

TEST(DisplayRun, ControlsTestsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(
        testtools::displayRunPasses(QStringLiteral("JXLinkField.CopyLinkPutsTheAddressAndTheTextOnTheClipboard"), {}));
}
