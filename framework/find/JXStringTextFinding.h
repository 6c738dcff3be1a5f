#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/StringSearch.h"

#include <QString>
#include <functional>
#include <optional>

namespace platform {
class AttributedString;
class MutableAttributedString;
} // namespace platform

// How a candidate match must sit in its words: the tags of the Find panel's search types, shared with
// project search.
enum JXFindType : int {
    JXFindTypeContains = 0,
    JXFindTypeStartsWord = 1,
    JXFindTypeWholeWord = 2,
    JXFindTypeEndsWord = 3,
    JXFindTypeRegularExpression = 4,
};

// Finding the next or previous occurrence relative to a selection. Options are the string search's bits
// (case-insensitive 1, backwards 4, diacritic-insensitive 128); backwards also decides the direction of the
// operations without a direction flag. Nothing found is a zero-length range.
namespace JXStringTextFinding {

using platform::Range;

// Whether the find type accepts a candidate whose word range (the words it touches, whole) is wordRange.
// Types 4 and above accept nothing here: regular expressions are searched by their own operation.
JX_EXPORT bool findTypeAcceptsCandidate(int findType, Range candidate, Range wordRange);
// The words a candidate touches, as selecting by word makes them.
JX_EXPORT Range wordRangeOfCandidate(const QString& text, Range candidate);

// The occurrence after the selection (before it, backwards), with quote-tolerant matching when the search
// string asks for it; with wrap and nothing there, the first (last) in the whole text, and didWrap is set
// also when that finds nothing.
JX_EXPORT Range findString_selectedRange_options_wrap_didWrap(const QString& text, const QString& searchString,
    Range selectedRange, platform::StringCompareOptions options, bool wrap, bool* didWrap = nullptr);

// The first match after the selection (the last before it, backwards); with wrap and nothing there, the
// first (last) in the whole text. Searches see the text outside their range (transparent, non-anchoring
// bounds). An expression that failed to compile (or none) finds nothing.
JX_EXPORT std::optional<platform::RegularExpressionMatch> findRegularExpression_selectedRange_forwards_wrap_didWrap(
    const QString& text, const platform::RegularExpression* expression, Range selectedRange, bool forwards, bool wrap,
    bool* didWrap = nullptr);

// The first occurrence in the range, in the search direction, that the find type accepts; (NotFound, 0)
// when none.
JX_EXPORT Range rangeOfString_options_findType_range(const QString& text, const QString& searchString,
    platform::StringCompareOptions options, int findType, Range range);

// The string search from the selection, repeated past candidates the find type rejects (wrapping), until a
// candidate is accepted or the first one comes round again. didWrap reports any wrap on the way.
JX_EXPORT Range findAcceptedString_selectedRange_options_findType_wrap_didWrap(const QString& text,
    const QString& searchString, Range selectedRange, platform::StringCompareOptions options, int findType, bool wrap,
    bool* didWrap = nullptr);

// As the string search, with text inside linked comments anchored in the searched range counting as a hit
// when includeComments is set (the hit is the anchor's range). The wrapped search covers only the part not
// yet searched.
JX_EXPORT Range findString_selectedRange_options_includeComments_wrap_didWrap(const platform::AttributedString& text,
    const QString& searchString, Range selectedRange, platform::StringCompareOptions options, bool includeComments,
    bool wrap, bool* didWrap = nullptr);
JX_EXPORT Range findString_selectedRange_options_includeComments_wrap_didWrap(
    const platform::MutableAttributedString& text, const QString& searchString, Range selectedRange,
    platform::StringCompareOptions options, bool includeComments, bool wrap, bool* didWrap = nullptr);

// The regular expression compiled with the program's search options for the find string.
JX_EXPORT std::unique_ptr<platform::RegularExpression> findExpression(const QString& pattern, bool caseSensitive);

// A search through a list of texts (the comments of a margin), starting at comment startIndex with the
// selection there (location NotFound: none). Forwards it runs the rest of the starting comment, the
// following comments, wraps to comment 0 (didWrap) and ends with the part of the starting comment before
// the selection; backwards mirrors it. Answers the index of the comment that holds the match (its range in
// foundRange), or -1.
struct JXFindTextList {
    qsizetype count = 0;
    std::function<QString(qsizetype index)> textAtIndex;
};
JX_EXPORT qsizetype findString_inTextList_startingIndex_selectedRange_options_findType_wrap(const JXFindTextList& list,
    const QString& searchString, qsizetype startIndex, Range selectedRange, platform::StringCompareOptions options,
    int findType, bool wrap, Range* foundRange = nullptr, bool* didWrap = nullptr);

} // namespace JXStringTextFinding
