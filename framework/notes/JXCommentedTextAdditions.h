#pragma once

#include "framework/AppKitExport.h"
#include "framework/notes/JXComment.h"
#include "platform/foundation/StringSearch.h"

#include <QMap>
#include <QString>

namespace platform {
class MutableAttributedString;
}

// The comments of one comments file, by unique ID (when two carry one ID, the later wins).
using JXCommentsInfo = QMap<QString, JXCommentRef>;

// Operations on any attributed text whose anchors carry linked comments. The overloads for mutable text
// recognise a storage that keeps comments (JXCommentedTextStorageMethods); plain text never is one.
namespace JXAttributedStringCommentedTextAdditions {

// The plain texts of the comments, joined with "\n": of a storage that keeps comments, its list in order;
// of any other text, the comment of each anchor run from the start (comments without text left out).
JX_EXPORT QString allCommentsAsString(const platform::AttributedString& text);
JX_EXPORT QString allCommentsAsString(const platform::MutableAttributedString& text);

// Finds the string in the text's characters within the range (loose punctuation as the string search has
// it) and, when includeComments is set and the text is a storage that keeps comments, in the comment texts
// of the anchors in the range, walked forwards: the answer is the match that begins first, the anchor's
// whole range for a comment (also when both begin at the same index).
JX_EXPORT platform::Range rangeOfString_options_range_loosePunctuation_includeComments(
    const platform::AttributedString& text, const QString& string, platform::StringCompareOptions options,
    platform::Range range, bool loosePunctuation, bool includeComments);
JX_EXPORT platform::Range rangeOfString_options_range_loosePunctuation_includeComments(
    const platform::MutableAttributedString& text, const QString& string, platform::StringCompareOptions options,
    platform::Range range, bool loosePunctuation, bool includeComments);

} // namespace JXAttributedStringCommentedTextAdditions

// Operations that attach comments to the anchors of a text storage.
namespace JXTextStorageCommentedTextStorageAdditions {

// Turns each run of a comment link ("plumcmt://<ID>") into the anchor of the comment with that ID, in one
// editing batch: the link is removed and the comment attribute added (which a JXTextStorage completes with
// its link and tool tip again). A link whose comment is missing leaves plain text; other links stay.
JX_EXPORT void loadCommentsFromDictionary(platform::MutableAttributedString& text, const JXCommentsInfo& comments);

} // namespace JXTextStorageCommentedTextStorageAdditions
