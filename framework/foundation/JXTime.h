#pragma once

#include "framework/AppKitExport.h"

#include <QDateTime>

// A time of day on the wall clock: no date, no time zone.
struct JXTime {
    qint64 hour = 0;
    qint64 minute = 0;
    qint64 second = 0;

    bool operator==(const JXTime&) const = default;
};

JX_EXPORT JXTime JXMakeTime(qint64 hour, qint64 minute, qint64 second);
// The date's day (local time) at that time of day. The clock time is kept on every day, summer or winter;
// a time that a clock change skips moves forward by the change.
JX_EXPORT QDateTime JXDateWithTime(const QDateTime& date, JXTime time);
// The date's local clock time.
JX_EXPORT JXTime JXTimeFromDate(const QDateTime& date);
// The next moment at that time of day: today when it is still ahead, else tomorrow.
JX_EXPORT QDateTime JXNextDateFromTime(JXTime time);
// The same, taking "now" from the caller.
JX_EXPORT QDateTime JXNextDateFromTimeAfter(JXTime time, const QDateTime& now);
