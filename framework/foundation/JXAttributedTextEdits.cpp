/*
 * Finds the occurrences of a string and applies a list of replacements as one edit. The finder
 * returns ascending ranges without overlaps, the form the second function depends on when it walks
 * the replacements from first to last.
 */
#include "framework/foundation/JXAttributedTextEdits.h"

namespace jxtextedits {

using platform::AttributedString;
using platform::Range;

QList<Range> occurrencesOfString(
    const QString& text, const QString& target, platform::StringCompareOptions options, Range range)
{
    QList<Range> found;
    // An empty match would not shrink the search range, so the loop below could run forever.
    if (target.isEmpty())
        return found;
    const bool backwards = options & platform::BackwardsSearch;
    Range search = platform::clampRange(range, text.size());
    while (search.length > 0) {
        const Range occurrence = platform::rangeOfString(text, target, options, search);
        if (occurrence.isNotFound())
            break;
        found.append(occurrence);
        // The search goes on beyond the match, so matches do not overlap: "aa" in "aaa" is found
        // at 0 going forwards and at 1 going backwards.
        if (backwards)
            search = Range(search.location, occurrence.location - search.location);
        else
            search = Range(occurrence.max(), search.max() - occurrence.max());
    }
    if (backwards)
        std::reverse(found.begin(), found.end());
    return found;
}

void applyReplacements(platform::MutableAttributedString& text, const QList<Replacement>& replacements)
{
    if (replacements.isEmpty())
        return;
    const qsizetype start = replacements.first().range.location;
    const qsizetype end = replacements.last().range.max();
    platform::MutableAttributedString middle;
    qsizetype position = start;
    for (const Replacement& replacement : replacements) {
        if (replacement.range.location > position)
            middle.append(text.attributedSubstring(Range(position, replacement.range.location - position)));
        if (!replacement.string.isEmpty()) {
            // An insertion replaces no character, so it takes the attributes of the one before it,
            // or of the first one at position 0.
            const qsizetype from = replacement.range.length > 0
                ? replacement.range.location
                : std::max<qsizetype>(replacement.range.location - 1, 0);
            middle.append(AttributedString(replacement.string,
                text.length() > 0 ? text.attributesAtIndex(std::min(from, text.length() - 1))
                                  : platform::Attributes()));
        }
        position = replacement.range.max();
    }
    // The text stays untouched until here, so the ranges above all refer to the old positions.
    text.replaceCharacters(Range(start, end - start), middle);
}

} // namespace jxtextedits
