// The margin for assistive software: a group with one static-text element per card, read as "comment" or
// "Footnote" with the card's text and its position among the cards. The elements ask the margin by index,
// so a re-tiling needs no bookkeeping here.
#include "framework/controls/JXAccessibilityElement.h"
#include "framework/notes/JXTextCommentsView.h"

#include "platform/foundation/Localized.h"

QString JXTextCommentsView::accessibilityLabel() const
{
    return m_commentRects.isEmpty() ? platform::localized("empty comments area") : platform::localized("comments area");
}

QString JXTextCommentsView::accessibilityLabelForCommentAtIndex(qsizetype index) const
{
    const JXCommentRef comment = commentAtIndex(index);
    if (!comment)
        return {};
    return comment->isFootnote() ? platform::localized("Footnote") : platform::localized("comment");
}

QString JXTextCommentsView::accessibilityValueForCommentAtIndex(qsizetype index) const
{
    const JXCommentRef comment = commentAtIndex(index);
    if (!comment)
        return {};
    const QString text = comment->string().isEmpty() ? platform::localized("Empty comment") : comment->string();
    // The position is one-based for the listener: index 0 among 3 cards reads "(1 of 3)".
    const QString position = platform::localized("(%1 of %2)").arg(index + 1).arg(m_commentRects.size());
    // Both strings go in through one arg() call, so a "%1" or "%2" typed in a comment stays as it
    // is. Two chained calls would fill such a marker with the position.
    return QStringLiteral("%1 %2").arg(text, position);
}

int JXTextCommentsView::numberOfAccessibilityElements() const
{
    // The smaller count wins, so an index below it has both a rectangle and a comment while the
    // two lists differ in length. With 5 rectangles and 4 comments, 4 elements are reported.
    return int(std::min(m_commentRects.size(), comments().size()));
}

QString JXTextCommentsView::roleOfAccessibilityElementAtIndex(qint64) const
{
    return JXAccessibilityStaticTextRole;
}

qint64 JXTextCommentsView::indexOfAccessibilityElementAtPoint(QPoint point) const
{
    return indexOfCommentAtPoint(QPointF(point));
}

// Position and size both go through toAlignedRect(), which rounds outwards, so the two describe
// the same rectangle: x 10.4 with width 20.2 becomes x 10 with width 21. A hidden margin reports a
// null point and an invalid size.
QPoint JXTextCommentsView::positionOfAccessibilityElementAtIndex(qint64 index) const
{
    if (!isVisible())
        return {};
    return mapToGlobal(rectOfCommentAtIndex(index).toAlignedRect().topLeft());
}

QSize JXTextCommentsView::sizeOfAccessibilityElementAtIndex(qint64 index) const
{
    if (!isVisible())
        return {};
    return rectOfCommentAtIndex(index).toAlignedRect().size();
}

QString JXTextCommentsView::titleOfAccessibilityElementAtIndex(qint64 index) const
{
    return accessibilityLabelForCommentAtIndex(index);
}

QString JXTextCommentsView::descriptionOfAccessibilityElementAtIndex(qint64 index) const
{
    return accessibilityValueForCommentAtIndex(index);
}

// Value and description give the same text; the title carries the kind of card.
QVariant JXTextCommentsView::valueOfAccessibilityElementAtIndex(qint64 index) const
{
    return accessibilityValueForCommentAtIndex(index);
}

bool JXTextCommentsView::isAccessibilityElementAtIndexSelected(qint64 index) const
{
    return isCommentAtIndexSelected(index);
}

void JXTextCommentsView::installAccessibility()
{
    JXAccessibilityElement::installFactory();
}
