/*
 * Widens a selection by looking at the characters at its two edges; a range that starts outside
 * the text, or lies in an empty text, comes back unchanged.
 */
#include "JXStringWordRange.h"

#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributedString.h"
#include "platform/text/TextBoundaries.h"

using platform::Range;

namespace JXStringWordRange {

Range wordRangeForRange(const QString& text, Range range)
{
    if (text.isEmpty() || range.location < 0 || range.location >= text.size())
        return range;
    const Range first = platform::doubleClickRange(text, range.location);
    const qsizetype end = range.location + range.length;
    // The character looked at is the one just after the range: in "ab cd" with (0, 2) it is the
    // space, so only the word at the start counts.
    if (end >= text.size() || !platform::isAlphanumeric(platform::codePointAt(text, end)))
        return platform::unionRange(first, range);
    return platform::unionRange(first, platform::doubleClickRange(text, end));
}

Range rangeUpToSurroundingWhitespaceForRange(const QString& text, Range range)
{
    if (text.isEmpty() || range.location < 0 || range.location >= text.size())
        return range;
    qsizetype start = range.location;
    while (start > 0 && !platform::isWhitespaceOrNewline(text.at(start - 1).unicode()))
        --start;
    // Adds the distance the start has moved, so that the end stays put: in "ab cd ef", (4, 1)
    // becomes start 3, length 2, and the forward scan stops at once at the space at 5.
    const qsizetype length = range.length + (range.location - start);
    if (start + length >= text.size())
        return Range(start, length);
    qsizetype end = start + length;
    while (end < text.size() && !platform::isWhitespaceOrNewline(text.at(end).unicode()))
        ++end;
    return Range(start, end - start);
}

} // namespace JXStringWordRange

namespace JXAttributedStringWordRange {

Range wordRangeForRange(const platform::AttributedString& text, Range range)
{
    return JXStringWordRange::wordRangeForRange(text.string(), range);
}

} // namespace JXAttributedStringWordRange
