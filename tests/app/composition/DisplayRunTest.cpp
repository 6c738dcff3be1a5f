// The composition tests that need a display, run on an Xvfb display of their own: they pass and their pictures
// are drawings.
#include "support/DisplayRun.h"

TEST(DisplayRun, CompositionStripOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("CompositionStripDisplayTest.*"),
        {QStringLiteral("composition-strip-hidden.png"), QStringLiteral("composition-strip-shown.png"),
            QStringLiteral("composition-strip-sliders.png")}));
}

TEST(DisplayRun, CompositionInspectorOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(
        QStringLiteral("CompositionInspectorDisplayTest.TheInspectorShowsItsNotesPictureAndCommentsOverAComposition"),
        {QStringLiteral("composition-inspector-notes.png"), QStringLiteral("composition-inspector-picture.png"),
            QStringLiteral("composition-inspector-bookmarks.png"),
            QStringLiteral("composition-inspector-comments.png")}));
}
