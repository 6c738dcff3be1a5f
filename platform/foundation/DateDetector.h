#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Range.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

namespace platform {

// A date found in free text.
struct DetectedDate {
    Range range;
    QDateTime date;
};

// Finds dates written in English words in free text, as far as the system needs the platform's date
// detection: a month name (full or abbreviated) with a day (optionally an ordinal: "3rd") in either order
// ("March 3rd 2021", "3 March, 2021", "the 3rd of March"), optionally a weekday before and a year after,
// and the words "today", "tomorrow" and "yesterday"; each optionally followed by a time ("9:15am",
// "at 14:30", "5 pm"). A missing year is the year of now, a missing time midday. Numeric dates ("4/5/2021")
// are not detected: their order depends on the locale. Dates come in text order, in the time zone given
// (the system's when invalid).
PLM_PLATFORM_EXPORT QList<DetectedDate> detectDates(
    const QString& text, const QTimeZone& timeZone = QTimeZone(), const QDateTime& now = QDateTime::currentDateTime());

} // namespace platform
