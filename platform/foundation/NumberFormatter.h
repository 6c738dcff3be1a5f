#pragma once

#include "platform/PlatformExport.h"

#include <QLocale>
#include <QString>
#include <memory>

namespace platform {

// Whole numbers as text in a locale, as the platform's number formatter writes them. The decimal style
// groups thousands with the locale's separator and writes no fraction (the format "#,###;0;-#,###": zero
// as "0", negatives with the locale's minus sign); the spell-out style writes the number in words
// ("one thousand two hundred thirty-four" in English). Not thread-safe: one formatter serves one thread.
class PLM_PLATFORM_EXPORT NumberFormatter {
public:
    enum class Style { Decimal, SpellOut };

    explicit NumberFormatter(Style style = Style::Decimal);
    ~NumberFormatter();
    NumberFormatter(const NumberFormatter&) = delete;
    NumberFormatter& operator=(const NumberFormatter&) = delete;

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
    struct Cache;
    mutable std::unique_ptr<Cache> m_cache;
};

} // namespace platform
