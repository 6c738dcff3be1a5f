#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/Range.h"
#include "platform/foundation/StringSearch.h"
#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"

#include <QList>
#include <QString>

// Edits of attributed text in place that keep every untouched character's attributes. Edits that make
// several changes batch them in one begin/end editing pair, so a text storage processes them as one edit.
namespace JXMutableAttributedStringUtilities {

using platform::Attributes;
using platform::CharacterSet;
using platform::MutableAttributedString;
using platform::Range;
using platform::StringCompareOptions;

// Replaces the occurrences of target in range (forwards, or from the end with BackwardsSearch); each
// replacement takes the attributes of the first character it replaces. Answers the number replaced.
JX_EXPORT qsizetype replaceOccurrencesOfString_withString_options_range(MutableAttributedString& text,
    const QString& target, const QString& replacement, StringCompareOptions options, Range range);
// The same, except that an occurrence right after a backslash is left alone (escaped); with removeEscapes
// that backslash is deleted. Only the one character before an occurrence counts.
JX_EXPORT qsizetype replaceUnescapedOccurrencesOfString_withString_options_range_removeEscapes(
    MutableAttributedString& text, const QString& target, const QString& replacement, StringCompareOptions options,
    Range range, bool removeEscapes);
JX_EXPORT qsizetype replaceUnescapedOccurrencesOfString_withString_options_range(MutableAttributedString& text,
    const QString& target, const QString& replacement, StringCompareOptions options, Range range);
// Deletes the backslash before every escaped occurrence of target in the whole text.
JX_EXPORT void removeEscapesForString_caseSensitive(
    MutableAttributedString& text, const QString& target, bool caseSensitive);
// Replaces the occurrences that are whole words (the word a double click at their first character selects);
// when both strings are web addresses, also re-points the links whose address is exactly target (never the
// system's internal links). Answers the number replaced.
JX_EXPORT qsizetype replaceWholeWordOccurrencesOfString_withString_options_range(MutableAttributedString& text,
    const QString& target, const QString& replacement, StringCompareOptions options, Range range);

// Trimming. trimCharactersInSet and the whitespace forms make at most two deletions.
JX_EXPORT void trimCharactersInSet(MutableAttributedString& text, const CharacterSet& set);
JX_EXPORT void trimWhitespace(MutableAttributedString& text); // white space and line breaks
JX_EXPORT void trimTrailingWhitespace(MutableAttributedString& text); // a text of only white space empties
// Removes white space and line breaks at both ends of range; answers how many characters went.
JX_EXPORT qsizetype trimWhitespaceAroundRange(MutableAttributedString& text, Range range);

// Removes the tabs at the start of every paragraph the ranges touch (ranges in ascending order).
JX_EXPORT void stripLeadingTabsInParagraphsForRanges(MutableAttributedString& text, const QList<Range>& ranges);

// Clears colours, links, notes, comments, style identifiers and similar formatting from inserted text and
// gives it a plain (neither bold nor italic) font and, with default attributes, their paragraph style
// (not on a line feed that begins the range). Without default attributes (nullptr) the font of the range's
// first character, made plain, covers the range.
JX_EXPORT void removeNonSeparatorAttributesFromRange_defaultAttributes(
    MutableAttributedString& text, Range range, const Attributes* defaultAttributes);

// Raises the letters of every ordinal number in range ("21st" in English, as the user's locale writes
// ordinals): superscript 1 in a font two thirds of the size (rounded), unless they are smaller already.
JX_EXPORT void superscriptOrdinalsInRange(MutableAttributedString& text, Range range);

} // namespace JXMutableAttributedStringUtilities

// Whole-word replacement on a plain string.
namespace JXMutableStringWholeWorldReplace {

JX_EXPORT qsizetype replaceWholeWordOccurrencesOfString_withString_options_range(QString& text, const QString& target,
    const QString& replacement, platform::StringCompareOptions options, platform::Range range);

} // namespace JXMutableStringWholeWorldReplace
