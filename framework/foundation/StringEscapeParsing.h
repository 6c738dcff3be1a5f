#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/Range.h"
#include "platform/foundation/StringSearch.h"

#include <QString>
#include <optional>

namespace platform {
class MutableAttributedString;
}

// Searching text in which a backslash marks the next character literal (RTF code, compile placeholders).
// An occurrence is escaped when an odd number of backslashes stands right before it.
namespace StringEscapeParsing {

using platform::CharacterSet;
using platform::Range;
using platform::StringCompareOptions;

// The first unescaped occurrence of target in range (the last one with BackwardsSearch). With a
// terminating set, an occurrence counts only at the end of the text or before a character of the set.
JX_EXPORT Range rangeOfUnescapedString_options_range_terminatingSet(const QString& text, const QString& target,
    StringCompareOptions options, Range range, const std::optional<CharacterSet>& terminatingSet);
JX_EXPORT Range rangeOfUnescapedString_options_range(
    const QString& text, const QString& target, StringCompareOptions options, Range range);
JX_EXPORT Range rangeOfUnescapedString_options(
    const QString& text, const QString& target, StringCompareOptions options);
JX_EXPORT Range rangeOfUnescapedString(const QString& text, const QString& target);
JX_EXPORT Range rangeOfUnescapedString_terminatingSet(
    const QString& text, const QString& target, const CharacterSet& terminatingSet);

// Non-overlapping unescaped occurrences in range, counted from its start.
JX_EXPORT qsizetype occurrencesOfUnescapedString_options_range(
    const QString& text, const QString& target, StringCompareOptions options, Range range);

// The range widened to the unescaped curly-bracket group around it, or not found.
JX_EXPORT Range expandedRangeToIncludeCurlyBracketsAroundRange(const QString& text, Range range);

// The decimal number right behind the first unescaped marker in range, or 0. Numbers too large for
// 64 bits answer the largest 64-bit value.
JX_EXPORT qint64 integerAtEndOfUnescapedString_options_range(
    const QString& text, const QString& marker, StringCompareOptions options, Range range);

// Replaces every unescaped occurrence of target in range (attributes of the first replaced character kept);
// answers the number replaced. The escaping backslashes stay.
JX_EXPORT qsizetype replaceUnescapedOccurrencesOfString_withString_options_range(platform::MutableAttributedString& text,
    const QString& target, const QString& replacement, StringCompareOptions options, Range range);

} // namespace StringEscapeParsing
