/*
 * Turns seconds into the strip's time texts: round to whole seconds, split into hours, minutes and
 * seconds, then join with two digits each. A missing player yields NaN, which the formatters show
 * as dashes.
 */
#include "framework/media/JXPlayerTime.h"

#include "framework/media/JXAVPlayer.h"

#include <cmath>

namespace jxplayertime {

const QString InvalidTimeText = QStringLiteral("--:--");

QString twoDigits(std::uint64_t value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

double durationOf(const JXAVPlayer* player)
{
    return player ? player->duration() : std::nan("");
}

double currentTimeOf(const JXAVPlayer* player)
{
    return player ? player->currentTime() : std::nan("");
}

} // namespace jxplayertime

using namespace jxplayertime;

// The constant is the largest double below 0.5. Adding 0.5 itself would lift 0.49999999999999994
// to 1, while 2.5 still becomes 3 and -2.5 becomes -3.
double JXRoundedSeconds(double seconds)
{
    return std::trunc(seconds + std::copysign(0.49999999999999994, seconds));
}

// Needs a finite value that does not round below zero, since the parts are converted to unsigned;
// the callers here check that. Rounding before splitting turns 59.7 into 1 minute 0 seconds, not
// 60 seconds.
JXPlayerTime JXMakePlayerTimeFromSeconds(double seconds)
{
    const double rounded = JXRoundedSeconds(seconds);
    const double hours = std::trunc(rounded / 3600);
    const double minutes = std::trunc((rounded - hours * 3600) / 60);
    const double rest = std::trunc(rounded - hours * 3600 - minutes * 60);
    return {std::uint64_t(hours), std::uint64_t(minutes), std::uint64_t(rest)};
}

bool JXEqualPlayerTimes(const JXPlayerTime& first, const JXPlayerTime& second)
{
    return first.hours == second.hours && first.minutes == second.minutes && first.seconds == second.seconds;
}

QString JXStringFromPlayerTime(const JXPlayerTime& time, double duration)
{
    // A long duration forces the hours, so the text keeps its form during playback: 65 seconds
    // reads 00:01:05 of 4000 and 01:05 of 300. A NaN duration fails the comparison and leaves the
    // choice to the hours.
    if (duration >= 3600.0 || time.hours != 0)
        return twoDigits(time.hours) + u':' + twoDigits(time.minutes) + u':' + twoDigits(time.seconds);
    return twoDigits(time.minutes) + u':' + twoDigits(time.seconds);
}

QString JXStringFromTime(double seconds, double duration)
{
    if (!std::isfinite(seconds) || seconds < 0)
        return InvalidTimeText;
    return JXStringFromPlayerTime(JXMakePlayerTimeFromSeconds(seconds), duration);
}

QString JXCurrentTimeStringFromPlayer(const JXAVPlayer* player)
{
    return JXStringFromTime(currentTimeOf(player), durationOf(player));
}

QString JXTimeRemainingStringFromTimeAndPlayer(double seconds, const JXAVPlayer* player)
{
    const double duration = durationOf(player);
    if (!std::isfinite(seconds) || !std::isfinite(duration))
        return InvalidTimeText;
    // Both times are rounded before subtracting, so the two labels add up: at 3.5 of 10.4 seconds
    // they show 4 and 6, where rounding the plain difference would give 7.
    const double roundedDuration = JXRoundedSeconds(duration);
    const double remaining = JXRoundedSeconds(roundedDuration - JXRoundedSeconds(seconds));
    // A position rounded past the end has nothing left, not a negative time.
    const JXPlayerTime time = JXMakePlayerTimeFromSeconds(std::max(remaining, 0.0));
    if (time.hours != 0 || roundedDuration >= 3600)
        return u'-' + twoDigits(time.hours) + u':' + twoDigits(time.minutes) + u':' + twoDigits(time.seconds);
    return u'-' + twoDigits(time.minutes) + u':' + twoDigits(time.seconds);
}

QString JXTimeRemainingStringFromPlayer(const JXAVPlayer* player)
{
    return JXTimeRemainingStringFromTimeAndPlayer(currentTimeOf(player), player);
}
