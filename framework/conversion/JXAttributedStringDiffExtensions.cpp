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
    const T* lastValue = nullptr;
    // The stored runs, read in place: the sums are those of the longest stretches, without comparing every
    // run's value with its neighbour's or copying a value out of each run (a long book has many thousand).
    const qsizetype runCount = text.runCount();
    for (qsizetype run = 0; run < runCount; ++run) {
        const qsizetype length = text.runRange(run).length;
        const QVariant* value = text.runAttributes(run).storedValue(name);
        if (!value || value->metaType() != QMetaType::fromType<T>()) {
            without += length;
            continue;
        }
        const T* typed = static_cast<const T*>(value->constData());
        // Neighbouring runs mostly share one stored value, which compares equal at once: the run before is
        // tried first (its value equals the one it was counted under), before values compared field by field.
        const bool asBefore = lastMatched >= 0 && *lastValue == *typed;
        lastValue = typed;
        if (asBefore) {
            counts[lastMatched].second += length;
            continue;
        }
        // Found by hash: a table gives each cell a style of its own, and a search through every value
        // counted so far grew with the square of the cells.
        const auto found = indexes.constFind(*typed);
        if (found != indexes.constEnd()) {
            counts[found.value()].second += length;
            lastMatched = found.value();
            continue;
        }
        lastMatched = counts.size();
        indexes.insert(*typed, lastMatched);
        counts.append({*typed, length});
    }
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
