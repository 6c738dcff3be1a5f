// The margin for assistive software: a group with one static-text element per card, read as "comment" or
// "Footnote" with the card's text and its position among the cards.
#include "framework/foundation/JXDrawnPartAccessibleElement.h"
#include "framework/notes/JXTextCommentsView.h"

#include "platform/foundation/Localized.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QPointer>

namespace jxtextcommentsviewaccessibility {

// One card. The margin may re-tile at any time: the element reads everything from the margin by its index,
// and is dropped (with all others) by the next tiling.
class CommentElement : public JXDrawnPartAccessibleElement<JXTextCommentsView> {
public:
    CommentElement(JXTextCommentsView& view, qsizetype index, const JXCommentRef& comment)
        : JXDrawnPartAccessibleElement(view)
        , m_index(index)
        , m_comment(comment)
    {
    }

    bool isValid() const override { return m_view && !m_comment.expired(); }
    QString text(QAccessible::Text type) const override
    {
        if (!m_view)
            return {};
        switch (type) {
        case QAccessible::Name:
            return m_view->accessibilityLabelForCommentAtIndex(m_index);
        case QAccessible::Value:
        case QAccessible::Description:
            return m_view->accessibilityValueForCommentAtIndex(m_index);
        default:
            return {};
        }
    }
    QRect rect() const override
    {
        if (!m_view || !m_view->isVisible())
            return {};
        const QRect card = m_view->rectOfCommentAtIndex(m_index).toAlignedRect();
        return QRect(m_view->mapToGlobal(card.topLeft()), card.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.readOnly = true;
        state.selected = m_view && m_view->isCommentAtIndexSelected(m_index);
        state.invisible = !m_view || !m_view->isVisible();
        return state;
    }

private:
    qsizetype m_index;
    std::weak_ptr<JXComment> m_comment;
};

// The margin: a group whose children are the cards.
class CommentsViewAccessible : public QAccessibleWidget {
public:
    explicit CommentsViewAccessible(JXTextCommentsView* view)
        : QAccessibleWidget(view, QAccessible::Grouping)
    {
    }
    JXTextCommentsView* commentsView() const { return static_cast<JXTextCommentsView*>(widget()); }
    int childCount() const override { return int(commentsView()->accessibilityElementIDs().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<unsigned>& ids = commentsView()->accessibilityElementIDs();
        if (index < 0 || index >= int(ids.size()))
            return nullptr;
        return QAccessible::accessibleInterface(ids.at(std::size_t(index)));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<unsigned>& ids = commentsView()->accessibilityElementIDs();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (QAccessible::accessibleInterface(ids.at(i)) == child)
                return int(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const qsizetype index = commentsView()->indexOfCommentAtPoint(commentsView()->mapFromGlobal(QPoint(x, y)));
        return index >= 0 ? child(int(index)) : nullptr;
    }
    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name)
            return commentsView()->accessibilityLabel();
        return QAccessibleWidget::text(type);
    }
};

QAccessibleInterface* commentsViewFactory(const QString&, QObject* object)
{
    if (auto* view = qobject_cast<JXTextCommentsView*>(object))
        return new CommentsViewAccessible(view);
    return nullptr;
}

void installFactoryOnce()
{
    static const bool installed = [] {
        QAccessible::installFactory(commentsViewFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace jxtextcommentsviewaccessibility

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
    const QString position = platform::localized("(%1 of %2)").arg(index + 1).arg(m_commentRects.size());
    return QStringLiteral("%1 %2").arg(text, position);
}

const std::vector<unsigned>& JXTextCommentsView::accessibilityElementIDs()
{
    if (m_accessibilityElementIDs.empty()) {
        const QList<JXCommentRef> list = comments();
        for (qsizetype i = 0; i < m_commentRects.size() && i < list.size(); ++i)
            m_accessibilityElementIDs.push_back(QAccessible::registerAccessibleInterface(
                new jxtextcommentsviewaccessibility::CommentElement(*this, i, list.at(i))));
    }
    return m_accessibilityElementIDs;
}

void JXTextCommentsView::dropAccessibilityElements()
{
    for (unsigned id : m_accessibilityElementIDs)
        QAccessible::deleteAccessibleInterface(id);
    m_accessibilityElementIDs.clear();
}

void JXTextCommentsView::installAccessibility()
{
    jxtextcommentsviewaccessibility::installFactoryOnce();
}
