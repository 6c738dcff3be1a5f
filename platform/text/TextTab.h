#pragma once

#include "platform/PlatformExport.h"
#include "platform/text/TextAlignment.h"

#include <QLocale>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace platform {

// A tab stop of a paragraph style: where it stands (points from the leading margin), how text aligns to
// it, and options. The one option the system uses is TabColumnTerminatorsAttributeName: a string of the
// characters that end a column, which makes the stop a decimal tab (text aligns on the first of them).
class PLM_PLATFORM_EXPORT TextTab {
public:
    // The older classification of tab stops.
    enum class Type { Left = 0, Right = 1, Center = 2, Decimal = 3 };

    TextTab() = default;
    TextTab(TextAlignment alignment, double location, QVariantMap options = {});
    // Left, right and centre stops align that way; a decimal stop is right-aligned with the current
    // locale's column terminators.
    TextTab(Type type, double location);

    TextAlignment alignment() const { return m_alignment; }
    double location() const { return m_location; }
    const QVariantMap& options() const { return m_options; }

    // The column terminators, empty when the stop has none.
    QString columnTerminators() const;
    bool hasColumnTerminators() const { return !columnTerminators().isEmpty(); }
    // Decimal when the stop has column terminators, else by alignment (natural and justified count as left).
    Type tabStopType() const;

    // The characters that end a number column in the locale: its decimal separator.
    static QString columnTerminatorsForLocale(const QLocale& locale);

    // Alignment, location (exactly) and options.
    bool operator==(const TextTab& other) const;

private:
    TextAlignment m_alignment = TextAlignment::Left;
    double m_location = 0;
    QVariantMap m_options;
};

PLM_PLATFORM_EXPORT size_t qHash(const TextTab& tab, size_t seed = 0);

} // namespace platform

Q_DECLARE_METATYPE(platform::TextTab)
