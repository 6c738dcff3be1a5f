#include "framework/conversion/JXAttributedStringDiffExtensions.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <utility>

namespace mostused {

// The value of the attribute covering the most characters, when it covers more than the characters
// without one. Values are counted in order of first appearance, so an equal count keeps the earlier.
template <typename T> std::optional<T> mostUsedValue(const platform::AttributedString& text, const QString& name)
{
    QList<std::pair<T, qsizetype>> counts;
    QHash<T, qsizetype> indexes;
    qsizetype without = 0;
    qsizetype lastMatched = -1;
    T lastValue;
    // The stored runs, not the longest stretches: the sums are the same, without comparing every run's value
    // with its neighbour's.
    text.enumerateAttribute(name, platform::Range(0, text.length()),
        platform::EnumerationOption::LongestEffectiveRangeNotRequired,
        [&](const QVariant& value, platform::Range run, bool&) {
            if (value.metaType() != QMetaType::fromType<T>()) {
                without += run.length;
                return;
            }
            const T typed = value.value<T>();
            // Neighbouring runs mostly share one stored value, which compares equal at once: the run before is
            // tried first (its value equals the one it was counted under), before values compared field by field.
            const bool asBefore = lastMatched >= 0 && lastValue == typed;
            lastValue = typed;
            if (asBefore) {
                counts[lastMatched].second += run.length;
                return;
            }
            // Found by hash: a table gives each cell a style of its own, and a search through every value
            // counted so far grew with the square of the cells.
            const auto found = indexes.constFind(typed);
            if (found != indexes.constEnd()) {
                counts[found.value()].second += run.length;
                lastMatched = found.value();
                return;
            }
            lastMatched = counts.size();
            indexes.insert(typed, lastMatched);
            counts.append({typed, run.length});
        });
    const std::pair<T, qsizetype>* best = nullptr;
    for (const auto& entry : counts) {
        if (!best || entry.second > best->second)
            best = &entry;
    }
    if (!best || best->second <= without)
        return std::nullopt;
    return best->first;
}

} // namespace mostused

namespace JXAttributedStringDiffExtensions {

std::optional<QFont> mostUsedFont(const platform::AttributedString& text)
{
    return mostused::mostUsedValue<QFont>(text, platform::FontAttributeName);
}

std::optional<platform::ParagraphStyle> mostUsedParagraphStyle(const platform::AttributedString& text)
{
    return mostused::mostUsedValue<platform::ParagraphStyle>(text, platform::ParagraphStyleAttributeName);
}

} // namespace JXAttributedStringDiffExtensions
