/*
 * Makes many replacements in a text as one edit, by joining the kept stretches and the new pieces
 * into a new text. Deletions and insertions are turned into replacements and take the same path.
 * The ranges count in the unchanged text and have to be in ascending order without overlap.
 */
#include "framework/conversion/JXBatchedTextEdits.h"

#include "platform/text/JoinedAttributedString.h"

#include <typeinfo>

using namespace platform;

namespace JXBatchedTextEdits {

namespace {

// With "abcdef" and "X" for the ranges (1, 1) and (4, 1), a plain text is rebuilt from "a", "X",
// "cd", "X" and "f". A subclass has just 1 to 5 replaced, by "X", "cd" and "X".
void replaceRangesRebuilding(
    MutableAttributedString& text, const std::vector<Replacement>& replacements, bool adoptsRebuiltText)
{
    if (replacements.empty())
        return;
    if (replacements.size() == 1) {
        text.replaceCharacters(replacements.front().first, replacements.front().second);
        return;
    }
    // A plain text takes the whole text rebuilt, whose characters it then keeps without copying them again; a
    // text storage is told of the stretch that changed only.
    const bool wholeText = typeid(text) == typeid(MutableAttributedString);
    const qsizetype start = wholeText ? 0 : replacements.front().first.location;
    std::vector<JoinedAttributedString::Stretch> stretches;
    stretches.reserve(2 * replacements.size() + 1);
    qsizetype from = start;
    for (const auto& [range, replacement] : replacements) {
        if (range.location > from)
            stretches.push_back({&text, Range(from, range.location - from)});
        stretches.push_back({&replacement, Range(0, replacement.length())});
        from = range.max();
    }
    // The last range may reach past the end of the text; the larger value keeps the length from
    // turning negative.
    const qsizetype end = wholeText ? std::max(from, text.length()) : from;
    if (end > from)
        stretches.push_back({&text, Range(from, end - from)});
    const JoinedAttributedString rebuilt(stretches);
    if (wholeText && adoptsRebuiltText)
        text.adoptAttributedString(rebuilt);
    else
        text.replaceCharacters(Range(start, end - start), rebuilt);
}

} // namespace

void replaceRanges(MutableAttributedString& text, const std::vector<Replacement>& replacements)
{
    replaceRangesRebuilding(text, replacements, false);
}

void replaceRangesAdoptingRebuiltText(MutableAttributedString& text, const std::vector<Replacement>& replacements)
{
    replaceRangesRebuilding(text, replacements, true);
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
        // Inserted text takes the attributes of the character before it, at the start those of the
        // first character, and in an empty text none. The text isn't changed until the loop is
        // done, so every position still fits.
        const Attributes attributes = position > 0 ? text.attributesAtIndex(position - 1)
            : text.isEmpty()                       ? Attributes()
                                                   : text.attributesAtIndex(0);
        replacements.emplace_back(Range(position, 0), AttributedString(string, attributes));
    }
    replaceRanges(text, replacements);
}

} // namespace JXBatchedTextEdits
