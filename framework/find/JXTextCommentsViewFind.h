#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/foundation/StringSearch.h"

#include <QString>

class JXTextCommentsView;

// Finding in the linked comments a comments margin shows, as one list after the text.
namespace JXTextCommentsViewFind {

// Searches the margin's comments from comment startIndex (out of range: the first, backwards the last) and
// the selection inside it (location NotFound: none), in the direction of the options, by the find type.
// Answers the index of the comment holding the match, or -1; foundRange is the match in string, the text
// it was found in (the in-place editor's while that comment is edited).
JX_EXPORT qsizetype findString_startingCommentIndex_selectedRange_options_findType_wrap_foundRange_string_didWrap(
    const JXTextCommentsView& view, const QString& searchString, qsizetype startIndex, platform::Range selectedRange,
    platform::StringCompareOptions options, int findType, bool wrap, platform::Range* foundRange = nullptr,
    QString* string = nullptr, bool* didWrap = nullptr);

} // namespace JXTextCommentsViewFind
