#pragma once

// The few text operations the placeholder passes need, the same for a plain string and attributed text, so
// that each pass is written once for both kinds of text.

#include "framework/foundation/JXMutableAttributedStringUtilities.h"
#include "framework/foundation/JXMutableStringAdditions.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "platform/text/MutableAttributedString.h"

#include <QString>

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

inline qsizetype lengthOf(const QString& text)
{
    return text.size();
}
inline qsizetype lengthOf(const MutableAttributedString& text)
{
    return text.length();
}

} // namespace PLMCompilePlaceholderText
