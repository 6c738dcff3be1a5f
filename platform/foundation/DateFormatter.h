#pragma once

#include "platform/PlatformExport.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <memory>
#include <optional>

namespace platform {

// Dates as text in the user's locale, as the platform's date formatter writes them: a date style and a
// time style (the locale's patterns, from ICU), or a Unicode date pattern of one's own. Setting a style
// drops the pattern and setting a pattern overrides the styles; with both styles None and no pattern the
// text is empty. Not thread-safe: one formatter serves one thread.
class PLM_PLATFORM_EXPORT DateFormatter {
public:
    enum class Style { None, Short, Medium, Long, Full };

    DateFormatter();
    ~DateFormatter();
    DateFormatter(const DateFormatter&) = delete;
    DateFormatter& operator=(const DateFormatter&) = delete;

    Style dateStyle() const { return m_dateStyle; }
    void setDateStyle(Style style);
    Style timeStyle() const { return m_timeStyle; }
    void setTimeStyle(Style style);
    // The pattern in use: the one set, or the one the styles give (empty when both are None).
    QString dateFormat() const;
    void setDateFormat(const QString& pattern);

    // An invalid zone is the formatter's default, the system's zone.
    QTimeZone timeZone() const { return m_timeZone; }
    void setTimeZone(const QTimeZone& zone);
    // The default is the user's locale (QLocale()).
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale& locale);

    // Empty for a null date.
    QString stringFromDate(const QDateTime& date) const;
    // The date the whole text gives read with the pattern in use, strictly; nothing when it is no such date.
    // Fields the pattern lacks (a date-only pattern's time) come from the default date, else the epoch's.
    std::optional<QDateTime> dateFromString(const QString& text) const;
    QDateTime defaultDate() const { return m_defaultDate; }
    void setDefaultDate(const QDateTime& date) { m_defaultDate = date; }

private:
    void invalidate();

    Style m_dateStyle = Style::None;
    Style m_timeStyle = Style::None;
    QString m_pattern;
    bool m_hasPattern = false;
    QTimeZone m_timeZone;
    QLocale m_locale;
    QDateTime m_defaultDate;
    struct Cache;
    mutable std::unique_ptr<Cache> m_cache;
    // The ICU formatter of the settings, made on first use after a change.
    Cache& cache() const;
};

} // namespace platform
