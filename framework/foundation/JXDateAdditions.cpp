/*
 * Works on calendar days in local time: each date is converted to local time before its day is
 * taken, and the relative text picks its form from that day difference.
 */
#include "JXDateAdditions.h"

#include "platform/foundation/Localized.h"

#include <QLocale>

namespace JXDateAdditions {

QDateTime dateAtMidnight(const QDateTime& date)
{
    return date.toLocalTime().date().startOfDay();
}

QDateTime midnightTomorrow()
{
    return dateAtMidnight(QDateTime::currentDateTime().addSecs(86400));
}

qint64 daysSinceDate(const QDateTime& date, const QDateTime& other)
{
    // Days are counted by the calendar, not in spans of 24 hours: from 23:50 to 00:10 the next
    // morning is 1.
    return other.toLocalTime().date().daysTo(date.toLocalTime().date());
}

QString relativeDateString(const QDateTime& date)
{
    const QLocale locale;
    const QDateTime local = date.toLocalTime();
    const qint64 daysAgo = daysSinceDate(QDateTime::currentDateTime(), local);
    if (daysAgo == 0 || daysAgo == 1) {
        const QString day = daysAgo == 0 ? platform::localized("Today") : platform::localized("Yesterday");
        return QStringLiteral("%1, %2").arg(day, locale.toString(local, QStringLiteral("HH:mm")));
    }
    // Stops at 6, since a date 7 days ago has the same weekday name as today.
    if (daysAgo >= 2 && daysAgo <= 6)
        return locale.toString(local, QStringLiteral("dddd, HH:mm"));
    return locale.toString(local, QStringLiteral("d MMM yyyy,  HH:mm"));
}

} // namespace JXDateAdditions
