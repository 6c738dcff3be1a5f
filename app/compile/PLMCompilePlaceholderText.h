#pragma once

// The few text operations the placeholder passes need, the same for a plain string and attributed text, so
// that each pass is written once for both kinds of text.

#include "framework/foundation/JXMutableAttributedStringUtilities.h"
#include "framework/foundation/JXMutableStringAdditions.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "platform/text/MutableAttributedString.h"

#include <QString>
#include <optional>

namespace PLMCompilePlaceholderText {

using platform::MutableAttributedString;
using platform::Range;
using platform::StringCompareOptions;

inline const QString& stringOf(const QString& text)
{
    return text;
}
inline const QString& stringOf(const MutableAttributedString& text)
{
    return text.string();
}

inline qsizetype replaceUnescaped(
    QString& text, const QString& target, const QString& replacement, StringCompareOptions options, bool removeEscapes)
{
    return JXMutableStringAdditions::replaceUnescapedOccurrencesOfString_withString_options_range_removeEscapes(
        text, target, replacement, options, Range(0, text.size()), removeEscapes);
}
inline qsizetype replaceUnescaped(MutableAttributedString& text, const QString& target, const QString& replacement,
    StringCompareOptions options, bool removeEscapes)
{
    return JXMutableAttributedStringUtilities::
        replaceUnescapedOccurrencesOfString_withString_options_range_removeEscapes(
            text, target, replacement, options, Range(0, text.length()), removeEscapes);
}

inline void removeEscapes(QString& text, const QString& target, bool caseSensitive)
{
    JXMutableStringAdditions::removeEscapesForString_caseSensitive(text, target, caseSensitive);
}
inline void removeEscapes(MutableAttributedString& text, const QString& target, bool caseSensitive)
{
    JXMutableAttributedStringUtilities::removeEscapesForString_caseSensitive(text, target, caseSensitive);
}

// Replaces a range by plain characters (which take the attributes of the first replaced character).
inline void replaceRange(QString& text, Range range, const QString& replacement)
{
    text.replace(range.location, range.length, replacement);
}
inline void replaceRange(MutableAttributedString& text, Range range, const QString& replacement)
{
    text.replaceCharacters(range, replacement);
}

// Where the next "<$" starts at or after from; -1 when none does. One "<" is looked for at a time, then the
// "$" after it: far cheaper over a long text than a search for both.
inline qsizetype nextTagOpening(const QString& string, qsizetype from)
{
    for (qsizetype at = string.indexOf(u'<', from); at >= 0; at = string.indexOf(u'<', at + 1)) {
        if (at + 1 < string.size() && string.at(at + 1) == u'$')
            return at;
    }
    return -1;
}

// A tag of the text: all of it, and what stands between its opening and its ">".
struct Tag {
    Range range;
    Range inner;
};
// The next unescaped tag at or after from that begins with opening (in any case) and runs to the first ">"
// after it; none when no whole tag follows.
inline std::optional<Tag> nextTag(const QString& string, const QString& opening, qsizetype from)
{
    const Range found = StringEscapeParsing::rangeOfUnescapedString_options_range(
        string, opening, platform::CaseInsensitiveSearch, Range(from, string.size() - from));
    if (found.isNotFound())
        return std::nullopt;
    const qsizetype close = string.indexOf(u'>', found.max());
    if (close < 0)
        return std::nullopt;
    return Tag {Range(found.location, close + 1 - found.location), Range(found.max(), close - found.max())};
}

inline qsizetype lengthOf(const QString& text)
{
    return text.size();
}
inline qsizetype lengthOf(const MutableAttributedString& text)
{
    return text.length();
}

} // namespace PLMCompilePlaceholderText
