/*
 * Writes dates as fixed-layout text and reads them back, in four forms: with or without a zone,
 * with or without a fraction. The writers go through formatDate; the readers try parseDate with
 * their own form, then related forms, and may end with the current time. Empty text gives the
 * current time in every reader, even when falling back is switched off. Reading a zoned date also
 * records its offset in a table shared by the whole process, which formatDate consults later.
 */
#include "JXXMLDates.h"

#include <QHash>
#include <QRegularExpression>
#include <QTimeZone>

#include <mutex>
#include <optional>

namespace {

// For example "2024-03-05 14:07:09 +0100" is Zoned, and the same text without " +0100" is
// ZoneLess; the fraction forms have ".12300" after the seconds.
enum class DateForm { Zoned, ZoneLess, ZonedWithFraction, ZoneLessWithFraction };

bool hasFraction(DateForm form)
{
    return form == DateForm::ZonedWithFraction || form == DateForm::ZoneLessWithFraction;
}

bool hasZone(DateForm form)
{
    return form == DateForm::Zoned || form == DateForm::ZonedWithFraction;
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// The offsets zoned dates were read with, by their moment: a date written back unchanged keeps the text it
// was read as, also when the system's zone is another than the writer's.
class ReadOffsets {
public:
    void remember(const QDateTime& date, int offsetSeconds)
    {
        const std::lock_guard lock(m_mutex);
        // Dates of many projects opened in one run: the table starts afresh rather than growing without end.
        if (m_offsets.size() >= 1'000'000)
            m_offsets.clear();
        // The key is the moment in milliseconds, without its zone. If the same moment is read
        // twice with different offsets, the later one replaces the earlier.
        m_offsets.insert(date.toMSecsSinceEpoch(), offsetSeconds);
    }
    std::optional<int> offsetOf(const QDateTime& date) const
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_offsets.constFind(date.toMSecsSinceEpoch());
        return found == m_offsets.cend() ? std::nullopt : std::optional<int>(*found);
    }

private:
    mutable std::mutex m_mutex;
    QHash<qint64, int> m_offsets;
};

ReadOffsets& readOffsets()
{
    static ReadOffsets offsets;
    return offsets;
}

QString formatDate(const QDateTime& date, DateForm form)
{
    if (!date.isValid())
        return QStringLiteral("");
    // Only the zone-less form is written in GMT; the others in the zone the system is in now, unless the
    // same moment was read with an offset of its own.
    QDateTime shown = form == DateForm::ZoneLess ? date.toUTC() : date.toLocalTime();
    if (hasZone(form)) {
        // A moment read as "14:00:00 +0900" is 06:00 on a system at +0100; the kept offset
        // differs, so it is written as 14:00 +0900 again.
        if (const std::optional<int> offset = readOffsets().offsetOf(date); offset && *offset != shown.offsetFromUtc())
            shown = date.toOffsetFromUtc(*offset);
    }
    const QDate day = shown.date();
    const QTime time = shown.time();
    QString text = QString::number(day.year()).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-')
        + twoDigits(day.month()) + QLatin1Char('-') + twoDigits(day.day()) + QLatin1Char(' ') + twoDigits(time.hour())
        + QLatin1Char(':') + twoDigits(time.minute()) + QLatin1Char(':') + twoDigits(time.second());
    // Five digits are written, but a QDateTime holds milliseconds: 45 ms gives 4500 and so
    // ".04500", which parseDate divides by 100 to get 45 again.
    if (hasFraction(form))
        text += QLatin1Char('.') + QString::number(time.msec() * 100).rightJustified(5, QLatin1Char('0'));
    if (hasZone(form)) {
        const int offset = shown.offsetFromUtc() / 60;
        // The sign is written on its own, so hours and minutes come from the magnitude: -330
        // minutes gives 5 and 30, hence "-0530".
        const int magnitude = std::abs(offset);
        text += QLatin1Char(' ') + QLatin1Char(offset < 0 ? '-' : '+') + twoDigits(magnitude / 60)
            + twoDigits(magnitude % 60);
    }
    return text;
}

// Reads exactly count ASCII digits at position.
std::optional<int> digitsAt(QStringView text, qsizetype& position, int count)
{
    // On failure the position stays where it was; it moves on only after all the digits have been
    // read.
    if (position + count > text.size())
        return std::nullopt;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text[position + i];
        // Compared with '0' to '9' directly, because QChar::isDigit would also accept the digits
        // of other scripts.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    position += count;
    return value;
}

bool literalAt(QStringView text, qsizetype& position, QChar c)
{
    if (position >= text.size() || text[position] != c)
        return false;
    ++position;
    return true;
}

// The whole text in the form, or nothing.
QDateTime parseDate(const QString& text, DateForm form)
{
    // One cursor runs through the text; each helper moves it past what it has read, so the order
    // of these calls is the layout of the form.
    const QStringView view(text);
    qsizetype at = 0;
    const auto year = digitsAt(view, at, 4);
    if (!year || !literalAt(view, at, u'-'))
        return {};
    const auto month = digitsAt(view, at, 2);
    if (!month || !literalAt(view, at, u'-'))
        return {};
    const auto day = digitsAt(view, at, 2);
    if (!day || !literalAt(view, at, u' '))
        return {};
    const auto hour = digitsAt(view, at, 2);
    if (!hour || !literalAt(view, at, u':'))
        return {};
    const auto minute = digitsAt(view, at, 2);
    if (!minute || !literalAt(view, at, u':'))
        return {};
    const auto second = digitsAt(view, at, 2);
    if (!second)
        return {};
    int millisecond = 0;
    if (hasFraction(form)) {
        const auto fraction = literalAt(view, at, u'.') ? digitsAt(view, at, 5) : std::nullopt;
        if (!fraction)
            return {};
        // Digits finer than a millisecond are dropped: "12345" becomes 123.
        millisecond = *fraction / 100;
    }
    int offsetSeconds = 0;
    if (hasZone(form)) {
        // The length is checked before the sign is looked at, since the text may end right after
        // the space.
        if (!literalAt(view, at, u' ') || at >= view.size() || (view[at] != u'+' && view[at] != u'-'))
            return {};
        const int sign = view[at++] == u'-' ? -1 : 1;
        const auto offsetHours = digitsAt(view, at, 2);
        const auto offsetMinutes = offsetHours ? digitsAt(view, at, 2) : std::nullopt;
        // offsetMinutes is empty when the hours could not be read either, so testing it first
        // makes both values usable.
        if (!offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59)
            return {};
        offsetSeconds = sign * (*offsetHours * 3600 + *offsetMinutes * 60);
    }
    // Left-over text makes the form fail; this is how a text with a zone is refused by the
    // zone-less forms.
    if (at != view.size())
        return {};
    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute, *second, millisecond);
    // The digits may still name no real date or time, such as 30 February or hour 24.
    if (!date.isValid() || !time.isValid())
        return {};
    // The zone-less form is read as UTC, but the one with a fraction as local time; formatDate
    // writes them the same way, and the two sides must stay in step.
    switch (form) {
    case DateForm::ZoneLess:
        return QDateTime(date, time, Qt::UTC).toLocalTime();
    case DateForm::ZoneLessWithFraction:
        return QDateTime(date, time, Qt::LocalTime);
    default: {
        const QDateTime read(date, time, Qt::OffsetFromUTC, offsetSeconds);
        // The returned date is in local time and no longer shows the offset, so it is recorded
        // before the conversion.
        readOffsets().remember(read, offsetSeconds);
        return read.toLocalTime();
    }
    }
}

} // namespace

QString JXXMLStringValueFromDate(const QDateTime& date)
{
    return formatDate(date, DateForm::Zoned);
}

QDateTime JXDateFromXMLStringValue(const QString& text)
{
    return JXDateFromXMLStringValueWithFallBack(text, true);
}

QDateTime JXDateFromXMLStringValueWithFallBack(const QString& text, bool fallBack)
{
    if (text.isEmpty())
        return QDateTime::currentDateTime();
    if (QDateTime date = parseDate(text, DateForm::Zoned); date.isValid())
        return date;
    if (!fallBack)
        return {};
    // The two plain readers fall back on each other; passing false stops the second from calling
    // the first again, which would never end.
    if (QDateTime date = JXAbsoluteDateFromXMLStringValueWithFallBack(text, false); date.isValid())
        return date;
    return QDateTime::currentDateTime();
}

QString JXXMLStringValueFromAbsoluteDate(const QDateTime& date)
{
    return formatDate(date, DateForm::ZoneLess);
}

QDateTime JXAbsoluteDateFromXMLStringValue(const QString& text)
{
    return JXAbsoluteDateFromXMLStringValueWithFallBack(text, true);
}

QDateTime JXAbsoluteDateFromXMLStringValueWithFallBack(const QString& text, bool fallBack)
{
    if (text.isEmpty())
        return QDateTime::currentDateTime();
    if (QDateTime date = parseDate(text, DateForm::ZoneLess); date.isValid())
        return date;
    if (!fallBack)
        return {};
    // The mirror image of the fallback in JXDateFromXMLStringValueWithFallBack, again with false
    // to end the chain after one step.
    if (QDateTime date = JXDateFromXMLStringValueWithFallBack(text, false); date.isValid())
        return date;
    return QDateTime::currentDateTime();
}

QString JXXMLStringValueFromDateWithMicroseconds(const QDateTime& date)
{
    return formatDate(date, DateForm::ZonedWithFraction);
}

QDateTime JXDateWithMicrosecondsFromXMLStringValue(const QString& text)
{
    return JXDateWithMicrosecondsFromXMLStringValueWithFallBack(text, true);
}

QDateTime JXDateWithMicrosecondsFromXMLStringValueWithFallBack(const QString& text, bool fallBack)
{
    if (text.isEmpty())
        return QDateTime::currentDateTime();
    // Adding a zero fraction lets a text without one be read by the fraction form, so older plain
    // texts need no branch of their own.
    const QString normalised = JXDateStringWithMicroseconds(text);
    QDateTime date = parseDate(normalised, DateForm::ZonedWithFraction);
    // With "2024-03-05 14:07:09" the zoned form fails for lack of a zone, and this step reads it
    // as local time.
    if (!date.isValid() && fallBack)
        date = JXAbsoluteDateWithMicrosecondsFromXMLStringValueWithFallBack(normalised, false);
    // The plain reader is the last resort even without fallBack; the flag then decides whether
    // unreadable text gives an invalid date or the current time.
    if (!date.isValid())
        date = JXDateFromXMLStringValueWithFallBack(normalised, fallBack);
    return date;
}

QString JXXMLStringValueFromAbsoluteDateWithMicroseconds(const QDateTime& date)
{
    return formatDate(date, DateForm::ZoneLessWithFraction);
}

QDateTime JXAbsoluteDateWithMicrosecondsFromXMLStringValue(const QString& text)
{
    return JXAbsoluteDateWithMicrosecondsFromXMLStringValueWithFallBack(text, true);
}

QDateTime JXAbsoluteDateWithMicrosecondsFromXMLStringValueWithFallBack(const QString& text, bool fallBack)
{
    if (text.isEmpty())
        return QDateTime::currentDateTime();
    const QString normalised = JXDateStringWithMicroseconds(text);
    QDateTime date = parseDate(normalised, DateForm::ZoneLessWithFraction);
    // Passing false keeps the two fraction readers from calling each other without end.
    if (!date.isValid() && fallBack)
        date = JXDateWithMicrosecondsFromXMLStringValueWithFallBack(normalised, false);
    if (!date.isValid())
        date = JXAbsoluteDateFromXMLStringValueWithFallBack(normalised, fallBack);
    return date;
}

QString JXDateStringWithMicroseconds(const QString& text)
{
    // All three groups are optional, so the pattern matches any text at its start, if need be with
    // nothing; the group lengths below decide, not hasMatch.
    static const QRegularExpression datePattern(
        QStringLiteral("(\\d{4}-\\d{2}-\\d{2}\\s\\d{2}:\\d{2}:\\d{2})?(\\.\\d{5})?(\\s[+\\-]?\\d{4})?"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = datePattern.match(text);
    // A text that already has a fraction, or does not start with a date and time, is returned as
    // it is. Normalising twice therefore changes nothing, which the readers rely on when they hand
    // normalised text to each other.
    if (!match.hasMatch() || datePattern.captureCount() != 3 || match.capturedLength(2) > 0
        || match.capturedLength(1) == 0)
        return text;
    // "2024-03-05 14:07:09 +0100" becomes "2024-03-05 14:07:09.00000 +0100"; without a zone the
    // third group is empty and adds nothing.
    return match.captured(1) + QStringLiteral(".00000") + match.captured(3);
}
