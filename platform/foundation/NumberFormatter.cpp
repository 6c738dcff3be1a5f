#include "platform/foundation/NumberFormatter.h"

#include <unicode/unum.h>
#include <unicode/ustring.h>

namespace platform {

namespace numberformatter {

QByteArray icuLocaleName(const QLocale& locale)
{
    // Qt's "C" locale has no ICU twin; the POSIX form of English writes numbers the same way.
    if (locale.language() == QLocale::C)
        return QByteArrayLiteral("en_US_POSIX");
    return locale.name().toLatin1();
}

} // namespace numberformatter

struct NumberFormatter::Cache {
    UNumberFormat* format = nullptr;
    ~Cache()
    {
        if (format)
            unum_close(format);
    }
};

NumberFormatter::NumberFormatter(Style style)
    : m_style(style)
{
}

NumberFormatter::~NumberFormatter() = default;

void NumberFormatter::setStyle(Style style)
{
    m_style = style;
    m_cache.reset();
}

void NumberFormatter::setLocale(const QLocale& locale)
{
    m_locale = locale;
    m_cache.reset();
}

QString NumberFormatter::stringFromNumber(qint64 number) const
{
    if (!m_cache) {
        auto cache = std::make_unique<Cache>();
        UErrorCode status = U_ZERO_ERROR;
        const QByteArray localeName = numberformatter::icuLocaleName(m_locale);
        if (m_style == Style::SpellOut) {
            cache->format = unum_open(UNUM_SPELLOUT, nullptr, 0, localeName.constData(), nullptr, &status);
        } else {
            // The pattern keeps the locale's symbols (grouping separator, minus sign) but never a fraction.
            static const char16_t pattern[] = u"#,##0";
            cache->format = unum_open(UNUM_PATTERN_DECIMAL, reinterpret_cast<const UChar*>(pattern), -1,
                localeName.constData(), nullptr, &status);
        }
        if (U_FAILURE(status) && cache->format) {
            unum_close(cache->format);
            cache->format = nullptr;
        }
        m_cache = std::move(cache);
    }
    if (!m_cache->format)
        return QString::number(number);
    UChar buffer[256];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = unum_formatInt64(m_cache->format, number, buffer, 256, nullptr, &status);
    if (U_FAILURE(status) || length > 256)
        return QString::number(number);
    return QString(reinterpret_cast<const QChar*>(buffer), length);
}

QString NumberFormatter::localizedStringFromNumber(qint64 number)
{
    return NumberFormatter().stringFromNumber(number);
}

} // namespace platform
