#include "framework/conversion/JXBatchedTextEdits.h"

using namespace platform;

namespace JXBatchedTextEdits {

void replaceRanges(MutableAttributedString& text, const std::vector<Replacement>& replacements)
{
    if (replacements.empty())
        return;
    if (replacements.size() == 1) {
        text.replaceCharacters(replacements.front().first, replacements.front().second);
        return;
    }
    const qsizetype start = replacements.front().first.location;
    MutableAttributedString built;
    qsizetype from = start;
    for (const auto& [range, replacement] : replacements) {
        if (range.location > from)
            built.append(text.attributedSubstring(Range(from, range.location - from)));
        built.append(replacement);
        from = range.max();
    }
    text.replaceCharacters(Range(start, from - start), built);
}

void deleteRanges(MutableAttributedString& text, const std::vector<Range>& ranges)
{
    std::vector<Replacement> replacements;
    replacements.reserve(ranges.size());
    for (const Range& range : ranges)
        replacements.emplace_back(range, AttributedString());
    replaceRanges(text, replacements);
}

void insertAtPositions(MutableAttributedString& text, const std::vector<qsizetype>& positions, const QString& string)
{
    std::vector<Replacement> replacements;
    replacements.reserve(positions.size());
    for (const qsizetype position : positions) {
        const Attributes attributes = position > 0 ? text.attributesAtIndex(position - 1)
            : text.isEmpty()                       ? Attributes()
                                                   : text.attributesAtIndex(0);
        replacements.emplace_back(Range(position, 0), AttributedString(string, attributes));
    }
    replaceRanges(text, replacements);
}

} // namespace JXBatchedTextEdits
