#pragma once

#include "framework/AppKitExport.h"

#include <QDateTime>
#include <QString>

// Midnights, day differences and relative day texts in the user's local time.
namespace JXDateAdditions {

// The start of the date's day (00:00, or the first moment of the day when a clock change skips midnight).
JX_EXPORT QDateTime dateAtMidnight(const QDateTime& date);
// The start of the day 24 hours from now.
JX_EXPORT QDateTime midnightTomorrow();
// Calendar days from the other date's day to the date's day: positive when the date lies on a later day.
JX_EXPORT qint64 daysSinceDate(const QDateTime& date, const QDateTime& other);
// "Today, 14:05", "Yesterday, 09:30", "Monday, 18:00" within the last week, else "3 Mar 2024,  10:15".
// Dates on later days than today take the last form.
JX_EXPORT QString relativeDateString(const QDateTime& date);

} // namespace JXDateAdditions
