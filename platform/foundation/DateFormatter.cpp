/*
 * Converts between QDateTime and text through an ICU SimpleDateFormat. The setters that affect the
 * formatter store a value and drop the cached one; the next conversion has cache() build it again
 * from dateFormat(), the locale and the zone. Styles are first turned into a pattern, so both ways
 * of choosing a format end in the same kind of formatter. When none can be made, writing gives an
 * empty string and reading gives nothing.
 */
#include "platform/foundation/DateFormatter.h"

#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace platform {

namespace dateformatter {

icu::UnicodeString toICUString(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString fromICUString(const icu::UnicodeString& text)
{
    // The length is passed because ICU's buffer need not end in a null. QString copies the
    // characters, so the ICU string may go away afterwards.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::DateFormat::EStyle icuStyle(DateFormatter::Style style)
{
    switch (style) {
    case DateFormatter::Style::Short:
        return icu::DateFormat::kShort;
    case DateFormatter::Style::Medium:
        return icu::DateFormat::kMedium;
    case DateFormatter::Style::Long:
        return icu::DateFormat::kLong;
    case DateFormatter::Style::Full:
        return icu::DateFormat::kFull;
    case DateFormatter::Style::None:
        break;
    }
    return icu::DateFormat::kNone;
}

icu::Locale icuLocaleOf(const QLocale& locale)
{
    // Qt's C locale has no language and territory to pass on, so it is mapped to ICU's POSIX
    // locale by hand; others go by a name such as "de_DE".
    if (locale.language() == QLocale::C)
        return icu::Locale("en_US_POSIX");
    return icu::Locale(locale.name().toLatin1().constData());
}

} // namespace dateformatter

// The ICU formatter for the current settings, made on first use after a change.
struct DateFormatter::Cache {
    std::unique_ptr<icu::SimpleDateFormat> format;
    QString pattern;
};

// Defined here, where Cache is complete, since the unique_ptr member needs the full type to delete
// it.
DateFormatter::DateFormatter() = default;
DateFormatter::~DateFormatter() = default;

void DateFormatter::invalidate()
{
    m_cache.reset();
}

void DateFormatter::setDateStyle(Style style)
{
    m_dateStyle = style;
    m_hasPattern = false;
    invalidate();
}

void DateFormatter::setTimeStyle(Style style)
{
    m_timeStyle = style;
    m_hasPattern = false;
    invalidate();
}

void DateFormatter::setDateFormat(const QString& pattern)
{
    m_pattern = pattern;
    m_hasPattern = true;
    invalidate();
}

void DateFormatter::setTimeZone(const QTimeZone& zone)
{
    m_timeZone = zone;
    invalidate();
}

void DateFormatter::setLocale(const QLocale& locale)
{
    m_locale = locale;
    invalidate();
}

QString DateFormatter::dateFormat() const
{
    if (m_hasPattern)
        return m_pattern;
    if (m_dateStyle == Style::None && m_timeStyle == Style::None)
        return QString();
    const icu::Locale locale = dateformatter::icuLocaleOf(m_locale);
    std::unique_ptr<icu::DateFormat> styled(m_dateStyle == Style::None
            ? icu::DateFormat::createTimeInstance(dateformatter::icuStyle(m_timeStyle), locale)
            : icu::DateFormat::createDateTimeInstance(
                dateformatter::icuStyle(m_dateStyle), dateformatter::icuStyle(m_timeStyle), locale));
    // ICU's factories return the base type, while toPattern belongs to SimpleDateFormat, so the
    // class is checked before the cast.
    if (!styled || styled->getDynamicClassID() != icu::SimpleDateFormat::getStaticClassID())
        return QString();
    icu::UnicodeString pattern;
    static_cast<icu::SimpleDateFormat*>(styled.get())->toPattern(pattern);
    return dateformatter::fromICUString(pattern);
}

DateFormatter::Cache& DateFormatter::cache() const
{
    // A failed build is kept too, with a null format, and is not tried again until a setter calls
    // invalidate(). With an invalid m_timeZone the system's zone is looked up during the build and
    // stays in use until then as well.
    if (!m_cache) {
        auto cache = std::make_unique<Cache>();
        cache->pattern = dateFormat();
        if (!cache->pattern.isEmpty()) {
            UErrorCode status = U_ZERO_ERROR;
            cache->format = std::make_unique<icu::SimpleDateFormat>(
                dateformatter::toICUString(cache->pattern), dateformatter::icuLocaleOf(m_locale), status);
            if (U_FAILURE(status)) {
                cache->format.reset();
            } else {
                const QByteArray zoneId = m_timeZone.isValid() ? m_timeZone.id() : QTimeZone::systemTimeZoneId();
                cache->format->adoptTimeZone(
                    icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId.constData())));
                // Reading takes the pattern as written: no guessing at other forms.
                cache->format->setLenient(false);
            }
        }
        m_cache = std::move(cache);
    }
    return *m_cache;
}

QString DateFormatter::stringFromDate(const QDateTime& date) const
{
    if (!date.isValid())
        return QString();
    icu::SimpleDateFormat* format = cache().format.get();
    if (!format)
        return QString();
    icu::UnicodeString text;
    // The instant counts, not the zone the date carries: 12:00 UTC written with "HH:mm" by a
    // formatter two hours ahead gives 14:00.
    format->format(UDate(date.toMSecsSinceEpoch()), text);
    return dateformatter::fromICUString(text);
}

std::optional<QDateTime> DateFormatter::dateFromString(const QString& text) const
{
    icu::SimpleDateFormat* format = cache().format.get();
    if (!format || text.trimmed().isEmpty())
        return std::nullopt;
    // What the pattern leaves out comes from the default date.
    std::unique_ptr<icu::Calendar> calendar(format->getCalendar()->clone());
    UErrorCode status = U_ZERO_ERROR;
    // A cleared calendar stands at 1 January 1970, 00:00 in the formatter's zone, so "09:15" read
    // with "HH:mm" falls on that day.
    if (m_defaultDate.isValid())
        calendar->setTime(UDate(m_defaultDate.toMSecsSinceEpoch()), status);
    else
        calendar->clear();
    const icu::UnicodeString source = dateformatter::toICUString(text.trimmed());
    icu::ParsePosition position(0);
    format->parse(source, *calendar, position);
    // The whole text must be a date of the pattern.
    if (position.getErrorIndex() >= 0 || position.getIndex() != source.length())
        return std::nullopt;
    status = U_ZERO_ERROR;
    // The fields become an instant here, where a strict calendar reports values that do not fit
    // together, such as 30 February.
    const UDate milliseconds = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    // The fields were read in the formatter's zone, but the result is expressed in the system's
    // local time.
    return QDateTime::fromMSecsSinceEpoch(qint64(milliseconds), QTimeZone::utc()).toLocalTime();
}

} // namespace platform
