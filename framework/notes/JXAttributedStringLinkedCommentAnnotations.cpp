/*
 * Walks the linked-comment runs of a copied text and swaps the attribute for an annotation colour
 * taken from the comment, leaving the given text unchanged.
 */
#include "framework/notes/JXAttributedStringLinkedCommentAnnotations.h"

#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/Colors.h"

namespace JXAttributedStringPlumener {

platform::MutableAttributedString attributedStringByConvertingLinkedCommentsToAnnotations(
    const platform::AttributedString& text)
{
    platform::MutableAttributedString copy(text);
    copy.beginEditing();
    // Attributes are changed during the walk itself; the characters stay, so the reported ranges
    // keep their meaning.
    copy.enumerateAttribute(JXLinkedCommentAttributeName, platform::Range(0, copy.length()),
        platform::EnumerationOption::None, [&copy](const QVariant& value, platform::Range run, bool&) {
            const JXCommentRef comment = platform::identityObject<JXComment>(value);
            // Also passes over stretches without the attribute, whose value gives no comment.
            if (!comment || !comment->color().isValid())
                return;
            copy.addAttribute(JXAnnotationAttributeName, platform::blendedColor(comment->color(), 0.7, Qt::black), run);
            copy.removeAttribute(JXLinkedCommentAttributeName, run);
        });
    copy.endEditing();
    return copy;
}

} // namespace JXAttributedStringPlumener
