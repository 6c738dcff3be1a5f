/*
 * Checks how seconds become hour, minute and second records and how those become the elapsed and
 * remaining texts of the player. The remaining texts need a player with an item, so a fake backend
 * records a load and the test hands the player its answer. Both kinds of text choose between the
 * short and the hour form by the duration, but the elapsed text takes it as it is and the
 * remaining text rounds it first.
 */
#include "framework/media/JXAVPlayer.h"
#include "framework/media/JXPlayerTime.h"
#include "support/FakeMediaBackend.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(PlayerTime, RecordsRoundHalfAwayFromZero)
{
    EXPECT_TRUE(JXEqualPlayerTimes(JXMakePlayerTimeFromSeconds(0), JXZeroPlayerTime));
    const JXPlayerTime hourMinuteSecond = JXMakePlayerTimeFromSeconds(3661.4);
    EXPECT_EQ(hourMinuteSecond.hours, 1u);
    EXPECT_EQ(hourMinuteSecond.minutes, 1u);
    EXPECT_EQ(hourMinuteSecond.seconds, 1u);
    // Rounding comes before the split: 3599.5 becomes 3600 and carries over into one full hour,
    // instead of leaving 60 in the seconds.
    EXPECT_TRUE(JXEqualPlayerTimes(JXMakePlayerTimeFromSeconds(3599.5), JXPlayerTime {1, 0, 0}));
    EXPECT_FALSE(JXEqualPlayerTimes(JXPlayerTime {0, 1, 2}, JXPlayerTime {0, 1, 3}));
}

TEST(PlayerTime, ElapsedTexts)
{
    struct Case {
        double seconds;
        double duration;
        const char* text;
    };
    // Hours show when the time or the unrounded duration reaches 3600: 5 of 3600 gives 00:00:05,
    // while 10 of 3599.6 stays 00:10. They do not wrap at a day, as 90000 is 25 hours, and may
    // take three digits. A time that is not finite gives dashes.
    for (const Case& c : std::initializer_list<Case> {{59.5, 120, "01:00"}, {3599.4, 3599.4, "59:59"},
             {5, 3600, "00:00:05"}, {90000, 0, "25:00:00"}, {90000, 100000, "25:00:00"}, {360000, 0, "100:00:00"},
             {10, 3599.6, "00:10"}, {std::nan(""), 60, "--:--"}, {INFINITY, 60, "--:--"}})
        EXPECT_EQ(JXStringFromTime(c.seconds, c.duration), QString::fromLatin1(c.text)) << c.seconds;
}

TEST(PlayerTime, RemainingTextsOfAPlayer)
{
    auto backend = std::make_unique<FakeMediaBackend>();
    // Taken before the move, since the player owns the backend afterwards.
    FakeMediaBackend* fake = backend.get();
    JXAVPlayer player(std::move(backend));
    // No item yet: nothing is known.
    EXPECT_EQ(JXTimeRemainingStringFromPlayer(&player), QStringLiteral("--:--"));
    EXPECT_EQ(JXCurrentTimeStringFromPlayer(&player), QStringLiteral("--:--"));
    EXPECT_EQ(JXCurrentTimeStringFromPlayer(nullptr), QStringLiteral("--:--"));

    // Records a load under the next number, then gives the player the answer for that same number.
    // ASSERT_TRUE returns from the lambda alone, so the test goes on after a failure here.
    const auto loadAsset = [&](double duration) {
        fake->load(QUrl(QStringLiteral("file:///clip")), fake->loads.size() + 1);
        ASSERT_TRUE(player.replaceCurrentItem(
            fake->loads.last().request, {JXMediaBackend::LoadStatus::Playable, false, duration}));
    };
    loadAsset(75);
    EXPECT_EQ(JXTimeRemainingStringFromPlayer(&player), QStringLiteral("-01:15"));
    EXPECT_EQ(JXTimeRemainingStringFromTimeAndPlayer(75, &player), QStringLiteral("-00:00"));
    // Past the end: nothing remains rather than a negative time.
    EXPECT_EQ(JXTimeRemainingStringFromTimeAndPlayer(80, &player), QStringLiteral("-00:00"));
    EXPECT_EQ(JXTimeRemainingStringFromTimeAndPlayer(std::nan(""), &player), QStringLiteral("--:--"));
    loadAsset(7322);
    EXPECT_EQ(JXTimeRemainingStringFromPlayer(&player), QStringLiteral("-02:02:02"));
    EXPECT_EQ(JXCurrentTimeStringFromPlayer(&player), QStringLiteral("00:00:00"));
    // The hour test of the remaining text uses the rounded duration.
    loadAsset(3599.6);
    EXPECT_EQ(JXStringFromTime(10, player.duration()), QStringLiteral("00:10"));
    // 3590 seconds remain, which is 59:50; the hours appear because 3599.6 counts as 3600 here.
    EXPECT_EQ(JXTimeRemainingStringFromTimeAndPlayer(10, &player), QStringLiteral("-00:59:50"));
    // 30 minutes and 2 hours, 5:12 in.
    loadAsset(1800);
    EXPECT_EQ(JXStringFromTime(312, player.duration()), QStringLiteral("05:12"));
    // 1800 - 312 = 1488 seconds, which is 24:48.
    EXPECT_EQ(JXTimeRemainingStringFromTimeAndPlayer(312, &player), QStringLiteral("-24:48"));
    loadAsset(7200);
    EXPECT_EQ(JXStringFromTime(312, player.duration()), QStringLiteral("00:05:12"));
    EXPECT_EQ(JXTimeRemainingStringFromTimeAndPlayer(312, &player), QStringLiteral("-01:54:48"));
}
