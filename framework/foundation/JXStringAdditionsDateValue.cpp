#include "framework/foundation/JXStringAdditions.h"

#include "platform/foundation/DateDetector.h"
#include "platform/foundation/Localized.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <array>

namespace JXStringAdditions {

namespace datevalue {

// The fixed lists of patterns (Unicode date patterns), tried in this order.
const std::array<std::pair<icu::DateFormat::EStyle, icu::DateFormat::EStyle>, 7> stylePairs = {{
    {icu::DateFormat::kLong, icu::DateFormat::kNone},
    {icu::DateFormat::kMedium, icu::DateFormat::kNone},
    {icu::DateFormat::kFull, icu::DateFormat::kNone},
    {icu::DateFormat::kLong, icu::DateFormat::kShort},
    {icu::DateFormat::kMedium, icu::DateFormat::kShort},
    {icu::DateFormat::kFull, icu::DateFormat::kShort},
    {icu::DateFormat::kNone, icu::DateFormat::kShort},
}};

const QStringList writtenOutFormats = {"d MMM y", "d-MMM-y", "d MMM, y", "d MMMM y", "d MMMM, y", "y MMM d", "y MMMM d",
    "y-MMM-d", "MMM d, y", "MMM d y", "MMMM d, y", "MMMM d y", "d. MMM y", "d. MMMM y", "MMM/d/y", "MMMM d. y",
    "MMMM d.-'at', y", "d 'de' MMMM 'de' y", "d MMM", "d MMMM", "MMM d", "MMMM d", "MMM y", "MMMM y", "y MMM", "y MMMM",
    "MMM", "MMMM", "y"};

const QStringList dayFirstFormats
    = {"d/M/y", "d-M-y", "d.M.y", "d M y", "d. M. y", "y/M/d", "y-M-d", "d/M y", "d/M", "d-M", "d M", "d.M", "d"};

const QStringList monthFirstFormats = {"M/d/y", "M-d-y", "M.d.y", "M d y", "M/d", "M-d", "M.d", "M d", "M"};

const QStringList timeFormats = {"HH:mm", "hh:mma", "h:mma", "HH:mm:ss"};

icu::UnicodeString toICU(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString fromICU(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::Locale icuLocale(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return icu::Locale("en_US_POSIX");
    return icu::Locale(locale.name().toLatin1().constData());
}

// The formatter of one thread: its locale's style patterns and day order are worked out once per locale.
class SharedFormatter {
public:
    bool prepare(const QLocale& locale, const QTimeZone& timeZone)
    {
        const QString name = locale.name();
        if (!m_format || name != m_localeName) {
            UErrorCode status = U_ZERO_ERROR;
            const icu::Locale icu = icuLocale(locale);
            auto format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"y"), icu, status);
            auto calendar = std::make_unique<icu::GregorianCalendar>(icu, status);
            if (U_FAILURE(status))
                return false;
            // Lenient parsing (spacing, numeric months, partial literals), but no overflowing fields: a day
            // of 1850 must fail and leave the text to a later pattern, not roll forward into another year.
            format->setLenient(true);
            calendar->setLenient(false);
            m_stylePatterns.clear();
            for (const auto& [dateStyle, timeStyle] : stylePairs) {
                std::unique_ptr<icu::DateFormat> styled(dateStyle == icu::DateFormat::kNone
                        ? icu::DateFormat::createTimeInstance(timeStyle, icu)
                        : icu::DateFormat::createDateTimeInstance(dateStyle, timeStyle, icu));
                if (styled && styled->getDynamicClassID() == icu::SimpleDateFormat::getStaticClassID()) {
                    icu::UnicodeString pattern;
                    static_cast<icu::SimpleDateFormat*>(styled.get())->toPattern(pattern);
                    m_stylePatterns.append(fromICU(pattern));
                }
            }
            status = U_ZERO_ERROR;
            std::unique_ptr<icu::DateTimePatternGenerator> generator(
                icu::DateTimePatternGenerator::createInstance(icu, status));
            m_dayFirst = U_SUCCESS(status)
                && generator->getBestPattern(icu::UnicodeString(u"MMMMd"), status).startsWith(icu::UnicodeString(u"d"));
            m_format = std::move(format);
            m_calendar = std::move(calendar);
            m_localeName = name;
        }
        const QByteArray zoneId = timeZone.isValid() ? timeZone.id() : QTimeZone::systemTimeZoneId();
        m_calendar->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId.constData())));
        m_zone = timeZone.isValid() ? timeZone : QTimeZone::systemTimeZone();
        m_now = icu::Calendar::getNow();
        return true;
    }

    const QStringList& stylePatterns() const { return m_stylePatterns; }
    bool dayFirst() const { return m_dayFirst; }

    // The date of the whole text under the pattern; the parts the pattern lacks are now's, except seconds
    // and fractions, which only the text gives.
    std::optional<QDateTime> parse(const QString& pattern, const icu::UnicodeString& text)
    {
        UErrorCode status = U_ZERO_ERROR;
        m_format->applyPattern(toICU(pattern));
        m_calendar->setTime(m_now, status);
        m_calendar->set(UCAL_MILLISECOND, 0);
        if (!pattern.contains(u's'))
            m_calendar->set(UCAL_SECOND, 0);
        icu::ParsePosition position(0);
        m_format->parse(text, *m_calendar, position);
        if (position.getErrorIndex() >= 0 || position.getIndex() != text.length())
            return std::nullopt;
        const UDate date = m_calendar->getTime(status);
        if (U_FAILURE(status))
            return std::nullopt;
        return QDateTime::fromMSecsSinceEpoch(qint64(date), m_zone);
    }

private:
    QString m_localeName;
    std::unique_ptr<icu::SimpleDateFormat> m_format;
    std::unique_ptr<icu::Calendar> m_calendar;
    QStringList m_stylePatterns;
    bool m_dayFirst = false;
    QTimeZone m_zone;
    UDate m_now = 0;
};

// The value of the last run of three or more decimal digits, which may be a year; -1 when there is none.
qint64 yearCandidate(const QString& text)
{
    qint64 candidate = -1;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i).digitValue() < 0 || text.at(i).category() != QChar::Number_DecimalDigit) {
            ++i;
            continue;
        }
        qint64 value = 0;
        qsizetype digits = 0;
        for (; i < text.size() && text.at(i).category() == QChar::Number_DecimalDigit; ++i, ++digits)
            value = std::min<qint64>(value * 10 + text.at(i).digitValue(), qint64(1) << 40);
        if (digits >= 3)
            candidate = value;
    }
    return candidate;
}

} // namespace datevalue

std::optional<QDateTime> dateValueWithTimeZone_locale(
    const QString& text, const QTimeZone& timeZone, const QLocale& locale)
{
    using namespace datevalue;
    if (text.isEmpty())
        return std::nullopt;
    if (text.toLower() == platform::localized("now"))
        return QDateTime::currentDateTime();

    if (text.size() >= 3) {
        const qint64 candidate = yearCandidate(text);
        if (candidate < 0 || candidate >= 1700) {
            const QList<platform::DetectedDate> found = platform::detectDates(text, timeZone);
            if (!found.isEmpty() && (candidate < 0 || found.first().date.date().year() == candidate))
                return found.first().date;
        }
    }

    thread_local SharedFormatter formatter;
    if (!formatter.prepare(locale, timeZone))
        return std::nullopt;
    const icu::UnicodeString icuText = toICU(text);
    const auto firstSuccess = [&](const QStringList& patterns) -> std::optional<QDateTime> {
        for (const QString& pattern : patterns) {
            if (auto date = formatter.parse(pattern, icuText))
                return date;
        }
        return std::nullopt;
    };
    const QStringList& numericFormats = formatter.dayFirst() ? dayFirstFormats : monthFirstFormats;
    const auto withTimes = [](const QStringList& dateFormats) {
        QStringList combined;
        for (const QString& dateFormat : dateFormats) {
            for (const QString& timeFormat : timeFormats) {
                combined.append(dateFormat + u' ' + timeFormat);
                combined.append(dateFormat + QStringLiteral(", ") + timeFormat);
            }
        }
        return combined;
    };
    for (const QStringList& patterns : {formatter.stylePatterns(), writtenOutFormats, numericFormats, timeFormats,
             withTimes(writtenOutFormats), withTimes(numericFormats)}) {
        if (auto date = firstSuccess(patterns))
            return date;
    }
    return std::nullopt;
}

std::optional<QDateTime> dateValue(const QString& text)
{
    return dateValueWithTimeZone_locale(text, QTimeZone(), QLocale());
}

} // namespace JXStringAdditions
