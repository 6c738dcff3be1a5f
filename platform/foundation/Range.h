#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <QtGlobal>
#include <limits>
#include <optional>

namespace platform {

// A span of UTF-16 code units (or of any indexed sequence): location and length.
struct PLM_PLATFORM_EXPORT Range {
    qsizetype location = 0;
    qsizetype length = 0;

    // The location a search answers when it finds nothing (with length 0).
    static constexpr qsizetype NotFound = std::numeric_limits<qint64>::max();

    constexpr Range() = default;
    constexpr Range(qsizetype loc, qsizetype len)
        : location(loc)
        , length(len)
    {
    }

    static constexpr Range notFound() { return Range(NotFound, 0); }

    constexpr qsizetype max() const { return location + length; }
    constexpr bool isNotFound() const { return location == NotFound; }
    constexpr bool isEmpty() const { return length == 0; }

    // True when index lies in [location, location + length).
    constexpr bool containsLocation(qsizetype index) const { return index >= location && index - location < length; }

    // True when other lies inside this range by the union rule: other adds nothing to this range, so an
    // empty range at either end counts as inside.
    bool containsRange(Range other) const;

    constexpr bool operator==(const Range&) const = default;

    // "{12, 5}", the form ranges take in property lists and card information.
    QString toString() const;
    // Reads the first two integers of the text (any separators); missing numbers read as 0.
    static Range fromString(const QString& text);
};

// The smallest range holding both (an empty range still counts with its location).
PLM_PLATFORM_EXPORT Range unionRange(Range a, Range b);

// The overlap of both; {0, 0} when they do not overlap.
PLM_PLATFORM_EXPORT Range intersectionRange(Range a, Range b);

// Clamps a range into [0, limit]: what remains of it inside a text of that length.
PLM_PLATFORM_EXPORT Range clampRange(Range range, qsizetype limit);

} // namespace platform
