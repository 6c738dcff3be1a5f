#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/Range.h"
#include "platform/foundation/StringSearch.h"

#include <QString>

// In-place operations on a string.
namespace JXMutableStringAdditions {

using platform::CharacterSet;
using platform::Range;
using platform::StringCompareOptions;

// Line breaks and tabs become spaces, then each pair of spaces one space (one pass).
JX_EXPORT void replaceWhitespaceWithSpaces(QString& text);
// Removes the characters of the set at both ends (all of the text when it holds nothing else).
JX_EXPORT void trimCharactersInSet(QString& text, const CharacterSet& set);
JX_EXPORT void trimWhitespace(QString& text);

// Replaces the occurrences of target in range that no backslash stands right before; with removeEscapes
// the backslash before each escaped occurrence is deleted instead. Answers the number replaced.
JX_EXPORT qsizetype replaceUnescapedOccurrencesOfString_withString_options_range_removeEscapes(QString& text,
    const QString& target, const QString& replacement, StringCompareOptions options, Range range, bool removeEscapes);
JX_EXPORT qsizetype replaceUnescapedOccurrencesOfString_withString_options_range(
    QString& text, const QString& target, const QString& replacement, StringCompareOptions options, Range range);
// Deletes the backslash in front of every escaped occurrence of target.
JX_EXPORT void removeEscapesForString_caseSensitive(QString& text, const QString& target, bool caseSensitive);

} // namespace JXMutableStringAdditions
