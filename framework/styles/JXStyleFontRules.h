#pragma once

// Font rules that styles and the attributes converter share: superscripted text takes two thirds of a
// style's size, and superscript turned into a baseline offset is raised by the font's ascender or lowered
// by its descender.

#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>
#include <optional>

namespace JXStyleFontRules {

inline std::optional<QFont> fontIn(const platform::Attributes& attributes)
{
    const QVariant value = attributes.value(platform::FontAttributeName);
    return value.isValid() ? std::optional<QFont>(value.value<QFont>()) : std::nullopt;
}

// Superscript or subscript, or a baseline offset that was made from one.
inline bool isSuperscripted(const platform::Attributes& attributes)
{
    return attributes.value(platform::SuperscriptAttributeName).toLongLong() != 0
        || attributes.contains(JXBaselineConvertedFromSuperscriptAttributeName);
}

// Two thirds of the size, to the nearest whole point, halves away from zero (12 gives 8, 13 gives 9).
inline double superscriptSize(double size)
{
    return std::round(size / 3 + size / 3);
}

// The baseline offset of superscript (direction above 0) or subscript (below 0) in the font.
inline double baselineOffsetForSuperscript(const QFont& font, qint64 direction)
{
    const QFontMetricsF metrics(font);
    return direction > 0 ? metrics.ascent() * 0.4 : -metrics.descent() * 0.35;
}

} // namespace JXStyleFontRules
