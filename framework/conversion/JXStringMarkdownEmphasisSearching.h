#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"

#include <QString>

// Questions about Markdown emphasis markers in plain text. Positions count UTF-16 code units; a range result
// of nothing is Range::notFound().
namespace JXStringMarkdownEmphasisSearching {

using platform::Range;

// The first usable marker in range: not directly after a backslash; an opening marker ends before the range's
// end and is followed by a character that is not whitespace, a closing one starts after the range's start and
// follows one that is not whitespace (newlines count as non-whitespace here). A marker of underscores counts
// only at a word edge: no letter or digit directly before an opening one or directly after a closing one, so
// names such as my_page_name.html keep their underscores.
JX_EXPORT Range rangeOfMarkdownEmphasisString_range_isClosingMarker(
    const QString& text, const QString& marker, Range range, bool isClosingMarker);
// True when an odd number of backslashes stands directly before the range.
JX_EXPORT bool markdownAtRangeIsEscaped(const QString& text, Range range);
// True at the text's start or after whitespace or a newline.
JX_EXPORT bool markdownAtRangeHasWhitespacePrefix(const QString& text, Range range);
// True at the text's end or before whitespace or a newline.
JX_EXPORT bool markdownAtRangeHasWhitespaceSuffix(const QString& text, Range range);
// From the first to the last character of range that is neither whitespace nor newline; nothing when none.
JX_EXPORT Range markdownRangeByTrimmingWhitespaceFromRange(const QString& text, Range range);
// The range trimmed of whitespace, and of a punctuation-only fragment of a word it begins or ends inside, so
// that emphasis over a run that starts or stops inside a word does not pull that fragment in.
JX_EXPORT Range markdownRangeByTrimmingToWordsFromRange(const QString& text, Range range);

} // namespace JXStringMarkdownEmphasisSearching
