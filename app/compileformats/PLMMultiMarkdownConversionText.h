#pragma once

#include "app/PlumenerExport.h"
#include "framework/notes/JXComment.h"
#include "platform/text/AttributedString.h"

#include <QList>
#include <QString>
#include <utility>

namespace platform {
class MutableAttributedString;
}

// Text steps around the outside MultiMarkdown conversion of the draft: item links written as Markdown links,
// the comments' texts carried through a run of their own, and the blank lines the converter leaves in lists.
namespace PLMMultiMarkdownConversionText {

// Each run linked to an item becomes "[text](plumlnk://ID)", so the link survives the converter.
PLM_EXPORT void mmdConvertPlumenerLinksToURLLinksForText(platform::MutableAttributedString& text);

// The comments noted under their keys, in the order their tags were placed.
using CommentsInfo = QList<std::pair<QString, JXCommentRef>>;
// One text of "(!::COMMENT::key::)\n", the comment's text and "\n(!::ENDCOMMENT::)" per comment, joined by
// "\n"; empty when there are no comments.
PLM_EXPORT platform::AttributedString mmdCommentsTextHolderFromCommentsInfo(const CommentsInfo& comments);
// Gives each noted comment its part of the converted holder (white space around it trimmed); a comment whose
// markers were lost keeps its text.
PLM_EXPORT void mmdUpdateCommentsInInfo_fromCommentsTextHolder(
    const CommentsInfo& comments, const platform::AttributedString& holder);

// Removes every line separator (U+2028) directly before a newline in paragraphs that belong to a list.
PLM_EXPORT void removeBlankLinesFromListsAfterMMDConversionInText(platform::MutableAttributedString& text);

} // namespace PLMMultiMarkdownConversionText
