/*
 * Filters variant lists by exact stored type, converts ranges to and from text, and merges range
 * lists into sorted runs. Every function builds a new list and leaves its input alone.
 */
#include "JXArrayExtensions.h"

#include <algorithm>

namespace JXArrayExtensions {

QVariantList arrayByRemovingNullObjects(const QVariantList& list)
{
    QVariantList result;
    for (const QVariant& value : list) {
        // Null is judged by type, so a variant holding a null QString stays in the list.
        if (value.isValid() && value.metaType() != QMetaType::fromType<std::nullptr_t>())
            result.append(value);
    }
    return result;
}

QStringList arrayWithStringsFromRanges(const QVariantList& list)
{
    QStringList strings;
    for (const QVariant& value : list) {
        if (value.metaType() == QMetaType::fromType<platform::Range>())
            strings.append(value.value<platform::Range>().toString());
    }
    return strings;
}

QVariantList arrayWithRangesFromStrings(const QVariantList& list)
{
    QVariantList ranges;
    for (const QVariant& value : list) {
        // No conversion is tried: a number is skipped, although a variant could turn it into a
        // string.
        if (value.metaType() == QMetaType::fromType<QString>())
            ranges.append(QVariant::fromValue(platform::Range::fromString(value.toString())));
    }
    return ranges;
}

QStringList arrayWithStringsFromRanges(const QList<platform::Range>& ranges)
{
    QStringList strings;
    for (const platform::Range& range : ranges)
        strings.append(range.toString());
    return strings;
}

// Nothing is skipped here, so result and input match index by index.
QList<platform::Range> arrayWithRangesFromStrings(const QStringList& strings)
{
    QList<platform::Range> ranges;
    for (const QString& text : strings)
        ranges.append(platform::Range::fromString(text));
    return ranges;
}

} // namespace JXArrayExtensions

// Sorting first means each range needs comparing only with the run under way. For example (10, 2),
// (0, 5), (5, 3) sort to 0, 5, 10; the first two adjoin and become (0, 8), and (10, 2) starts past
// 8, so it opens a new run.
QList<platform::Range> JXMergedRangesFromRangeArrays(const QList<QList<platform::Range>>& lists)
{
    QList<platform::Range> all;
    for (const QList<platform::Range>& list : lists)
        all.append(list);
    std::stable_sort(all.begin(), all.end(),
        [](const platform::Range& a, const platform::Range& b) { return a.location < b.location; });

    QList<platform::Range> merged;
    std::optional<platform::Range> run;
    for (const platform::Range& range : all) {
        if (!run) {
            run = range;
        } else if (range.location == run->max() || range.location < run->max()) {
            // Sorted by location, so the range starts inside the run or right at its end.
            run = platform::unionRange(*run, range);
        } else {
            merged.append(*run);
            run = range;
        }
    }
    // The last run is still open when the loop ends; with no ranges there is none and the result
    // is empty.
    if (run)
        merged.append(*run);
    return merged;
}
