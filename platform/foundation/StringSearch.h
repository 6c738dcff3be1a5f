#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Range.h"

#include <QString>
#include <functional>

namespace platform {

// The platform's string search options, with their documented bit values.
enum StringCompareOption : unsigned {
    CaseInsensitiveSearch = 1,
    LiteralSearch = 2,
    BackwardsSearch = 4,
    AnchoredSearch = 8,
    NumericSearch = 64,
    DiacriticInsensitiveSearch = 128,
};
using StringCompareOptions = unsigned;

// The range of target within range of text (the whole text when range is not given), searching as the
// options say: case-insensitive by simple case folding, diacritic-insensitive by ignoring combining marks
// after canonical decomposition, from the end of the range with BackwardsSearch, and only at the start of
// the range (its end when backwards) with AnchoredSearch. The answer is always a range of text, also when
// folding changed lengths. An empty target or nothing found answers Range::notFound().
PLM_PLATFORM_EXPORT Range rangeOfString(
    const QString& text, const QString& target, StringCompareOptions options, Range range);
PLM_PLATFORM_EXPORT Range rangeOfString(const QString& text, const QString& target, StringCompareOptions options = 0);

// Runs a search that must prepare (copy, fold) the text it looks at over windows of the range, from its
// start (from its end with BackwardsSearch), so that the work grows with the distance to the match and not
// with the length of the range: repeated searches over a long text stay linear. Windows overlap by more
// than targetLength and never split a character from its combining marks; searchWindow answers a range of
// the text or Range::notFound(). With AnchoredSearch only the window at the anchored end is searched.
PLM_PLATFORM_EXPORT Range searchInWindows(const QString& text, Range range, qsizetype targetLength,
    StringCompareOptions options, const std::function<Range(Range window)>& searchWindow);

// Compares two strings as the platform's compare does with the options (case-insensitive and numeric
// ordering supported): negative, 0 or positive.
PLM_PLATFORM_EXPORT int compareStrings(const QString& a, const QString& b, StringCompareOptions options = 0);

// The file browser's ordering: the user's locale (English when the locale is "C", whose collation Qt does
// not make locale-aware), case-insensitive, digit runs by value. Negative, 0 or positive.
PLM_PLATFORM_EXPORT int localizedStandardCompare(const QString& a, const QString& b);

} // namespace platform
