// The notes tests that need a display, run on an Xvfb display of their own: the comment popover with its
// drawn arrows and colour menu.
#include "support/DisplayRun.h"

TEST(DisplayRun, NotesTestsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("CommentPopoverOnADisplay.*"),
        {QStringLiteral("comment-popover.png"), QStringLiteral("comment-colour-menu.png")}));
}
