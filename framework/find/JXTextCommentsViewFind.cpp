/*
 * Feeds the comments of a margin to the list search as texts fetched by index, then hands back its
 * result. The index, range and wrap flag come straight from that search; only the text of the hit
 * is added here.
 */
#include "framework/find/JXTextCommentsViewFind.h"

#include "framework/find/JXStringTextFinding.h"
#include "framework/notes/JXCommentsEditor.h"
#include "framework/notes/JXTextCommentsView.h"

namespace JXTextCommentsViewFind {

qsizetype findString_startingCommentIndex_selectedRange_options_findType_wrap_foundRange_string_didWrap(
    const JXTextCommentsView& view, const QString& searchString, qsizetype startIndex, platform::Range selectedRange,
    platform::StringCompareOptions options, int findType, bool wrap, platform::Range* foundRange, QString* string,
    bool* didWrap)
{
    // Cleared before searching, so a miss leaves the caller with an empty string, not an old one.
    if (string)
        *string = QString();
    const QList<JXCommentRef> comments = view.comments();
    // The edited comment is searched in its in-place editor, whose text may be ahead of the comment's.
    const qsizetype edited = view.editedCommentIndex();
    const JXStringTextFinding::JXFindTextList list {comments.size(), [&](qsizetype index) {
                                                        if (index == edited && view.commentEditor())
                                                            return view.commentEditor()->string();
                                                        const JXCommentRef& comment = comments.at(index);
                                                        // A null comment counts as empty text and keeps its
                                                        // place, so found indexes still fit the view's list.
                                                        return comment ? comment->text().string() : QString();
                                                    }};
    const qsizetype found
        = JXStringTextFinding::findString_inTextList_startingIndex_selectedRange_options_findType_wrap(
            list, searchString, startIndex, selectedRange, options, findType, wrap, foundRange, didWrap);
    // Fetched through the same callback the search used, so foundRange applies to this very text,
    // editor or stored.
    if (found >= 0 && string)
        *string = list.textAtIndex(found);
    return found;
}

} // namespace JXTextCommentsViewFind
