// The controls tests that need a display, run on an Xvfb display of their own: the link field's copied link
// read back by another program through the X clipboard, a date picked and typed in a date field, a drag's
// picture of the dragging column and a wrapping cell field scrolling its table.
#include "support/DisplayRun.h"

TEST(DisplayRun, ControlsTestsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(
        QStringLiteral("JXLinkField.CopyLinkPutsTheAddressAndTheTextOnTheClipboard:DateFieldOnADisplay.*:"
                       "JXDNDArrayControllerTest.TheDragPictureHoldsTheDraggingColumnsCellsUnderTheMouse:"
                       "WrappingCellField.*"),
        {QStringLiteral("date-popover.png"), QStringLiteral("date-picked.png"), QStringLiteral("date-typed-now.png")}));
}
