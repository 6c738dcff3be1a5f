#pragma once

#include "framework/AppKitExport.h"

#include <QString>
#include <cstdint>

class JXAVPlayer;

// A media time in whole hours (not reduced modulo 24), minutes and seconds, and the texts of the player's
// two time labels. Times are seconds; a time that is not a number (no player, no item, an invalid time)
// shows "--:--".
struct JXPlayerTime {
    std::uint64_t hours = 0;
    std::uint64_t minutes = 0;
    std::uint64_t seconds = 0;
};

inline constexpr JXPlayerTime JXZeroPlayerTime {0, 0, 0};

// Rounds half away from zero, as every time of the player is rounded.
JX_EXPORT double JXRoundedSeconds(double seconds);
JX_EXPORT JXPlayerTime JXMakePlayerTimeFromSeconds(double seconds);
JX_EXPORT bool JXEqualPlayerTimes(const JXPlayerTime& first, const JXPlayerTime& second);
// Elapsed time: with hours when the duration is an hour or more or the time has hours.
JX_EXPORT QString JXStringFromPlayerTime(const JXPlayerTime& time, double duration);
JX_EXPORT QString JXStringFromTime(double seconds, double duration);
JX_EXPORT QString JXCurrentTimeStringFromPlayer(const JXAVPlayer* player);
// Remaining time with a leading minus; a position past the end shows "-00:00".
JX_EXPORT QString JXTimeRemainingStringFromTimeAndPlayer(double seconds, const JXAVPlayer* player);
JX_EXPORT QString JXTimeRemainingStringFromPlayer(const JXAVPlayer* player);
