// The notes in the text as assistive software is told of them, beside the formatting the platform's view gives.

#include "JXBaseTextView.h"

#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"

QStringList JXBaseTextView::accessibilityMarksOfRun(const platform::Attributes& attributes) const
{
    QStringList marks;
    if (const std::shared_ptr<JXComment> comment
        = platform::identityObject<JXComment>(attributes.value(JXCommentAttributeName))) {
        const QString text = comment->string().simplified();
        marks << (comment->isFootnote() ? QStringLiteral("footnote:") : QStringLiteral("comment:"))
                + accessibilityAttributeValue(text.isEmpty() ? QStringLiteral(" ") : text);
    }
    if (attributes.value(JXAnnotationAttributeName).isValid())
        marks << QStringLiteral("annotation:inline");
    if (attributes.value(JXFootnoteAttributeName).toInt() != 0)
        marks << QStringLiteral("footnote:inline");
    return marks;
}
