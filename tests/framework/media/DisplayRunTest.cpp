// The player tests over the real media engine run on an Xvfb display of their own: they pass and their pictures
// are drawings.
#include "support/DisplayRun.h"

TEST(DisplayRun, PlayerOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("PlayerDisplay.*"),
        {QStringLiteral("player-audio.png"), QStringLiteral("player-video-first-frame.png"),
            QStringLiteral("player-no-media.png")}));
}
