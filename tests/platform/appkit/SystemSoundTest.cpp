#include "platform/appkit/SystemSound.h"
#include "platform/appkit/SystemSoundEngine.h"
#include "support/ExternalTool.h"

#include <gtest/gtest.h>

// The sounds play through a library loaded on the first one: it must be there beside the platform's and
// hand out its engine, else every sound would be silently lost.
TEST(SystemSound, PlaysTheKnownSoundsThroughItsLoadedLibrary)
{
    if (!platform::SystemSoundEngine::isInstalled()) {
        if (testtools::runningInCI())
            FAIL() << "built without Qt Multimedia: no sound library to load";
        GTEST_SKIP() << "built without Qt Multimedia";
    }
    ASSERT_NE(platform::SystemSoundEngine::loaded(), nullptr);
    EXPECT_FALSE(platform::SystemSound::playAndWait(QStringLiteral("NoSuchSound")));
    // Where the system has no sound output (a build machine), nothing plays and that is said.
    EXPECT_EQ(platform::SystemSound::playAndWait(QStringLiteral("CloseShutter")), platform::SystemSound::isAvailable());
}
