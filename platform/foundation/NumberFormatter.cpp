#include "platform/foundation/NumberFormatter.h"

#include <unicode/unum.h>
#include <unicode/ustring.h>

#include <map>
#include <utility>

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

namespace {

// Opening a formatter reads the locale's rules (the spell-out rules are long, and cost far more than writing a
// number): each thread keeps those it opened, for every formatter it serves, until it ends.
class OpenedFormats {
public:
    OpenedFormats() = default;
    OpenedFormats(const OpenedFormats&) = delete;
    OpenedFormats& operator=(const OpenedFormats&) = delete;
    ~OpenedFormats()
    {
        for (const auto& [key, format] : m_formats) {
            if (format)
                unum_close(format);
        }
    }

    // Null when the locale has no such formatter.
    UNumberFormat* format(NumberFormatter::Style style, const QByteArray& localeName)
    {
        const auto key = std::make_pair(style, localeName);
        const auto found = m_formats.find(key);
        if (found != m_formats.end())
            return found->second;
        UNumberFormat* opened = open(style, localeName);
        m_formats.emplace(key, opened);
        return opened;
    }

private:
    static UNumberFormat* open(NumberFormatter::Style style, const QByteArray& localeName)
    {
        UErrorCode status = U_ZERO_ERROR;
        UNumberFormat* format = nullptr;
        if (style == NumberFormatter::Style::SpellOut) {
            format = unum_open(UNUM_SPELLOUT, nullptr, 0, localeName.constData(), nullptr, &status);
        } else {
            // The pattern keeps the locale's symbols (grouping separator, minus sign) but never a fraction.
            static const char16_t pattern[] = u"#,##0";
            format = unum_open(UNUM_PATTERN_DECIMAL, reinterpret_cast<const UChar*>(pattern), -1,
                localeName.constData(), nullptr, &status);
        }
        if (U_FAILURE(status) && format) {
            unum_close(format);
            format = nullptr;
        }
        return format;
    }

    std::map<std::pair<NumberFormatter::Style, QByteArray>, UNumberFormat*> m_formats;
};

} // namespace

NumberFormatter::NumberFormatter(Style style)
    : m_style(style)
{
}

void NumberFormatter::setStyle(Style style)
{
    m_style = style;
    m_localeName.clear();
}

void NumberFormatter::setLocale(const QLocale& locale)
{
    m_locale = locale;
    m_localeName.clear();
}

QString NumberFormatter::stringFromNumber(qint64 number) const
{
    if (m_localeName.isEmpty())
        m_localeName = numberformatter::icuLocaleName(m_locale);
    thread_local OpenedFormats opened;
    UNumberFormat* format = opened.format(m_style, m_localeName);
    if (!format)
        return QString::number(number);
    UChar buffer[256];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = unum_formatInt64(format, number, buffer, 256, nullptr, &status);
    if (U_FAILURE(status) || length > 256)
        return QString::number(number);
    return QString(reinterpret_cast<const QChar*>(buffer), length);
}

QString NumberFormatter::localizedStringFromNumber(qint64 number)
{
    return NumberFormatter().stringFromNumber(number);
}

} // namespace platform
