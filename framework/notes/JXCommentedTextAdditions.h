#pragma once

#include "framework/AppKitExport.h"
#include "framework/notes/JXComment.h"
#include "platform/foundation/StringSearch.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QMap>
#include <QString>
#include <optional>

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

// The "Comments" element of the text's comments, one "Comment" per anchor run from the start (a comment
// whose anchor is split is listed once per run); null when the text has no comments.
JX_EXPORT platform::XMLElement commentsXMLRepresentation(const platform::AttributedString& text);

// Writes the text's comments file atomically. A text without comments keeps no comments file: one at the
// path is deleted (the answer is whether that worked; true when there was none).
JX_EXPORT bool writeCommentsToURL(
    const platform::AttributedString& text, const QString& path, platform::Error* error = nullptr);

} // namespace JXAttributedStringCommentedTextAdditions

// Operations that attach comments to the anchors of a text storage.
namespace JXTextStorageCommentedTextStorageAdditions {

// Turns each run of a comment link ("plumcmt://<ID>") into the anchor of the comment with that ID, in one
// editing batch: the link is removed and the comment attribute added (which a JXTextStorage completes with
// its link and tool tip again). A link whose comment is missing leaves plain text; other links stay.
JX_EXPORT void loadCommentsFromDictionary(platform::MutableAttributedString& text, const JXCommentsInfo& comments);

// The "Comments" element of the comments, in the list's order (of the dictionary's, by ID); null when none.
JX_EXPORT platform::XMLElement commentsXMLRepresentationForComments(const QList<JXCommentRef>& comments);
JX_EXPORT platform::XMLElement commentsXMLRepresentationFromCommentsInfo(const JXCommentsInfo& comments);
// The comments of a "Comments" element: elements without an ID are skipped, a later ID replaces an earlier.
JX_EXPORT JXCommentsInfo commentsInfoFromXMLRepresentation(const platform::XMLElement& element);

// The comments of a comments file; nothing when there is no file, it is not XML or its root is not
// "Comments" (error tells which). repaired tells whether only a tidying read could read it.
JX_EXPORT std::optional<JXCommentsInfo> commentsFromURL(
    const QString& path, platform::Error* error = nullptr, bool* repaired = nullptr);

// Attaches the comments of the file to the anchors of the text. A file that cannot be read leaves the text
// as it is (its comment links stay links) and is moved aside ("<file>.damaged"), so that the next save
// neither deletes nor empties it; a file only a tidying read could read is copied aside and replaced by what
// was read of it, so that it is kept aside once. What is no regular file inside its package
// (platform::isReadableRegularFile) counts as missing. Answers the path the file was kept at, empty when it
// needed no keeping.
JX_EXPORT QString loadCommentsFromURL(platform::MutableAttributedString& text, const QString& path);

// Gives every comment of a copied document a new unique ID in its comments file and in the comment links of
// its text file (plain ASCII RTF). Writes nothing when a file is missing or unreadable, and the text file
// only after the comments file was written.
JX_EXPORT bool regenerateCommentIdentifiersForTextFile_commentsFile(
    const QString& textPath, const QString& commentsPath);

} // namespace JXTextStorageCommentedTextStorageAdditions
