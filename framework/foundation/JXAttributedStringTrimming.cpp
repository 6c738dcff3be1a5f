/*
 * Finds the first and last character to keep and returns the substring between them with its
 * attributes; a negative index from a scan means that no character qualifies.
 */
#include "framework/foundation/JXAttributedStringTrimming.h"

#include "framework/foundation/JXCodePointScan.h"

namespace JXAttributedStringTrimming {

using platform::AttributedString;
using platform::Range;

AttributedString attributedStringByTrimmingCharactersInSet(
    const AttributedString& text, const platform::CharacterSet& set)
{
    const auto outside = [&set](char32_t c) { return !set.contains(c); };
    const Range whole(0, text.length());
    const qsizetype first = jxcodepoints::firstIndexWhere(text.string(), whole, outside);
    if (first < 0)
        return AttributedString();
    // At least one character is kept by now, so this scan finds one too. For "  ab " the scans
    // give 2 and 4, hence the range (2, 2).
    const qsizetype end = jxcodepoints::endOfLastWhere(text.string(), whole, outside);
    return text.attributedSubstring(Range(first, end - first));
}

AttributedString attributedStringByTrimmingWhitespace(const AttributedString& text)
{
    return attributedStringByTrimmingCharactersInSet(text, platform::CharacterSet::whitespaceAndNewline());
}

AttributedString attributedStringByTrimmingTrailingWhitespace(const AttributedString& text)
{
    const qsizetype end
        = jxcodepoints::endOfLastWhere(text.string(), Range(0, text.length()), jxcodepoints::isNotWhitespaceOrNewline);
    // An empty text takes this way out too.
    if (end < 0)
        return text;
    return text.attributedSubstring(Range(0, end));
}

} // namespace JXAttributedStringTrimming
