#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace platform {

// Whole numbers as text in a locale, as the platform's number formatter writes them. The decimal style
// groups thousands with the locale's separator and writes no fraction (the format "#,###;0;-#,###": zero
// as "0", negatives with the locale's minus sign); the spell-out style writes the number in words
// ("one thousand two hundred thirty-four" in English). One formatter serves one thread at a time; each
// thread keeps the formatters it opened, so a formatter made for a single number costs no more.
class PLM_PLATFORM_EXPORT NumberFormatter {
public:
    enum class Style { Decimal, SpellOut };

    explicit NumberFormatter(Style style = Style::Decimal);

    Style style() const { return m_style; }
    void setStyle(Style style);
    // The default is the user's locale (QLocale()).
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale& locale);

    QString stringFromNumber(qint64 number) const;

    // The decimal style in the user's locale, in one call.
    static QString localizedStringFromNumber(qint64 number);

private:
    Style m_style = Style::Decimal;
    QLocale m_locale;
    // The locale's name as the number library knows it, worked out at the first number.
    mutable QByteArray m_localeName;
};

} // namespace platform
