#include "JXTime.h"

namespace jxtime {

QDateTime onDay(const QDate& day, JXTime time)
{
    const QTime clock(int(time.hour), int(time.minute), int(time.second));
    if (time.hour >= 0 && time.hour < 24 && clock.isValid()) {
        const QDateTime exact(day, clock);
        if (exact.isValid())
            return exact;
        // The clock skips this time: the moment an hour earlier plus an hour lies as far past the change.
        const QTime earlier = clock.addSecs(-3600);
        if (earlier < clock)
            return QDateTime(day, earlier).addSecs(3600);
        // A change at midnight: the day starts late, and the time lies that far into it.
        return day.startOfDay().addSecs(clock.msecsSinceStartOfDay() / 1000);
    }
    // Out-of-range parts count on from the start of the day.
    return day.startOfDay().addSecs(time.hour * 3600 + time.minute * 60 + time.second);
}

} // namespace jxtime

JXTime JXMakeTime(qint64 hour, qint64 minute, qint64 second)
{
    return {hour, minute, second};
}

QDateTime JXDateWithTime(const QDateTime& date, JXTime time)
{
    return jxtime::onDay(date.toLocalTime().date(), time);
}

JXTime JXTimeFromDate(const QDateTime& date)
{
    const QTime clock = date.toLocalTime().time();
    return {clock.hour(), clock.minute(), clock.second()};
}

QDateTime JXNextDateFromTimeAfter(JXTime time, const QDateTime& now)
{
    const QDateTime today = JXDateWithTime(now, time);
    if (today > now)
        return today;
    // The same clock time on the next calendar day: 86400 seconds would drift by an hour across a clock change.
    return jxtime::onDay(now.toLocalTime().date().addDays(1), time);
}

QDateTime JXNextDateFromTime(JXTime time)
{
    return JXNextDateFromTimeAfter(time, QDateTime::currentDateTime());
}
