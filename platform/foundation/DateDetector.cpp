/*
 * Finds English dates with one large regular expression and turns its matches into QDateTime
 * values. The pattern pieces are joined in expression(), and timeOf and detectDates read the
 * result by capture group number, so pieces and readers have to change together. The expression
 * checks shapes rather than values; QDate and QTime then reject a match such as 31 February.
 */
#include "platform/foundation/DateDetector.h"

#include <QRegularExpression>

namespace platform {

namespace datedetector {

// Its groups do not capture, so the weekday leaves the group numbers alone. It becomes part of the
// range found but is not compared with the date.
const QString weekdayPattern
    = QStringLiteral(R"((?:(?:mon|tue|tues|wed|wednes|thu|thur|thurs|fri|sat|satur|sun)(?:day)?\.?,?\s+)?)");
const QString monthPattern = QStringLiteral(
    R"((jan(?:uary)?|feb(?:ruary)?|mar(?:ch)?|apr(?:il)?|may|june?|july?|aug(?:ust)?|sept?(?:ember)?|oct(?:ober)?|nov(?:ember)?|dec(?:ember)?)\.?)");
const QString dayPattern = QStringLiteral(R"((\d{1,2})(?:st|nd|rd|th)?)");
const QString yearPattern = QStringLiteral(R"((?:,?\s+(\d{4}))?)");
// A time needs minutes or a day-half marker, so that a lone number is never taken for one.
const QString timePattern = QStringLiteral(R"((?:,?\s+(?:at\s+)?(?:(\d{1,2}):(\d{2})(?::(\d{2}))?\s*)"
                                           R"((am|pm|a\.m\.|p\.m\.)?|(\d{1,2})\s*(am|pm|a\.m\.|p\.m\.)))?)");

// Compiled once, on first use. Day, month and year pieces occur twice, so groups 1-3 and 4-6
// belong to different branches and one set stays empty. The closing lookahead stops a match from
// ending inside a longer word or number, so "March 312" gives nothing.
const QRegularExpression& expression()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\b)") + weekdayPattern
            + QStringLiteral("(?:")
            // 1 month, 2 day, 3 year
            + monthPattern + QStringLiteral(R"(\s+)") + dayPattern + yearPattern
            + QStringLiteral("|")
            // 4 day, 5 month, 6 year
            + QStringLiteral(R"((?:the\s+)?)") + dayPattern + QStringLiteral(R"((?:\s+of)?\s+)") + monthPattern
            + yearPattern
            + QStringLiteral("|")
            // 7 relative day
            + QStringLiteral("(today|tomorrow|yesterday)")
            + QStringLiteral(")")
            // 8 hour, 9 minute, 10 second, 11 day half; or 12 hour, 13 day half
            + timePattern + QStringLiteral(R"((?![\w:]))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

int monthNumber(const QString& name)
{
    static const char* const prefixes[]
        = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    // Three letters tell the months apart: "Sept" gives "sep" and so 9. The 0 for an unknown name
    // makes QDate invalid.
    const QString prefix = name.left(3).toLower();
    for (int month = 0; month < 12; ++month) {
        if (prefix == QLatin1String(prefixes[month]))
            return month + 1;
    }
    return 0;
}

// The time of the match; midday when it has none; an invalid time when it is out of range.
QTime timeOf(const QRegularExpressionMatch& match)
{
    const bool withMinutes = match.capturedLength(8) > 0;
    if (!withMinutes && match.capturedLength(12) == 0)
        return QTime(12, 0);
    int hour = match.captured(withMinutes ? 8 : 12).toInt();
    const int minute = withMinutes ? match.captured(9).toInt() : 0;
    const int second = match.capturedLength(10) ? match.captured(10).toInt() : 0;
    const QString half = match.captured(withMinutes ? 11 : 13).toLower();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return QTime();
        // 12 am becomes 12 % 12 + 0 = 0, 12 pm becomes 12 and 5 pm becomes 17. An hour without a
        // marker skips this and is read on the 24-hour clock.
        hour = hour % 12 + (half.startsWith(u'p') ? 12 : 0);
    }
    return QTime(hour, minute, second);
}

} // namespace datedetector

QList<DetectedDate> detectDates(const QString& text, const QTimeZone& timeZone, const QDateTime& now)
{
    using namespace datedetector;
    const QTimeZone zone = timeZone.isValid() ? timeZone : QTimeZone::systemTimeZone();
    // The day is taken in the target zone: at 23:30 UTC, "today" one hour further east is already
    // the next date.
    const QDate today = now.toTimeZone(zone).date();
    QList<DetectedDate> dates;
    QRegularExpressionMatchIterator matches = expression().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        QDate date;
        if (match.capturedLength(7) > 0) {
            const QString word = match.captured(7).toLower();
            date = today.addDays(word == u"tomorrow" ? 1 : (word == u"yesterday" ? -1 : 0));
        } else {
            const bool monthFirst = match.capturedLength(1) > 0;
            const int month = monthNumber(match.captured(monthFirst ? 1 : 5));
            const int day = match.captured(monthFirst ? 2 : 4).toInt();
            const QString year = match.captured(monthFirst ? 3 : 6);
            date = QDate(year.isEmpty() ? today.year() : year.toInt(), month, day);
        }
        const QTime time = timeOf(match);
        // A match out of range is dropped whole, so "March 3 at 25:00" yields no date rather than
        // midday.
        if (!date.isValid() || !time.isValid())
            continue;
        dates.append({Range(match.capturedStart(), match.capturedLength()), QDateTime(date, time, zone)});
    }
    return dates;
}

} // namespace platform
