// What the section layouts view tells screen readers: the area as a group with one text-area child per box,
// followed by one child standing for the area itself.

#include "app/compileviews/JXSectionLayoutsView.h"
#include "framework/foundation/JXDrawnPartAccessibleElement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

namespace jxsectionlayoutsaccessibility {

// One class serves both kinds of child: a box, with its section index, or the whole area, with
// AreaElementIndex. It stores just the index, so it describes whatever section now stands at that
// position.
class BoxElement : public JXDrawnPartAccessibleElement<JXSectionLayoutsView> {
public:
    BoxElement(JXSectionLayoutsView& view, qint64 index)
        : JXDrawnPartAccessibleElement(view)
        , m_index(index)
    {
    }

    // Checked afresh on each call, because the view may be gone or the section count may have
    // dropped. With 4 sections left, an element with index 4 is invalid; it becomes valid again
    // once there are 5.
    bool isValid() const override
    {
        return m_view
            && (m_index == JXSectionLayoutsView::AreaElementIndex
                || (m_index >= 0 && m_index < m_view->numberOfSections()));
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text type) const override
    {
        if (!isValid())
            return {};
        switch (type) {
        case QAccessible::Name:
            return m_view->titleOfAccessibilityElementAtIndex(m_index);
        case QAccessible::Description:
            return m_view->descriptionOfAccessibilityElementAtIndex(m_index);
        default:
            return {};
        }
    }
    QRect rect() const override { return isValid() ? m_view->accessibilityRectOfElementAtIndex(m_index) : QRect(); }
    QAccessible::Role role() const override
    {
        return m_index == JXSectionLayoutsView::AreaElementIndex ? QAccessible::Grouping : QAccessible::EditableText;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        // A box that could take focus is still reported as unfocusable while the view disallows
        // selection, since focusing and selecting are the same act here.
        state.focusable = m_view->isAccessibilityElementAtIndexFocusable(m_index) && m_view->allowsSelection();
        state.selectable = state.focusable;
        state.selected = m_index == m_view->selectedSectionIndex();
        // Boxes have the EditableText role, so this flag is what tells a reader that their content
        // cannot be typed into.
        state.readOnly = true;
        return state;
    }
    qint64 index() const { return m_index; }
    // Focusing a box selects it.
    void focus() const
    {
        if (isValid())
            m_view->focusAccessibilityElementAtIndex(m_index);
    }

private:
    qint64 m_index;
};

// Children are registered on first request and remembered by id. The ids are kept until this
// object goes, even when the section count shrinks.
class ViewAccessible : public QAccessibleWidget {
public:
    explicit ViewAccessible(JXSectionLayoutsView* view)
        : QAccessibleWidget(view, QAccessible::Grouping)
    {
    }
    ~ViewAccessible() override
    {
        // Qt's accessibility registry owns the registered elements, so they are released through
        // their ids and not deleted directly.
        for (const QAccessible::Id id : m_boxIds)
            QAccessible::deleteAccessibleInterface(id);
        if (m_areaId)
            QAccessible::deleteAccessibleInterface(m_areaId);
    }

    JXSectionLayoutsView* sectionsView() const { return static_cast<JXSectionLayoutsView*>(widget()); }
    int childCount() const override { return int(sectionsView()->numberOfSections()) + 1; }
    QAccessibleInterface* child(int index) const override
    {
        const int boxes = int(sectionsView()->numberOfSections());
        if (index < 0 || index > boxes)
            return nullptr;
        // The area comes after the last box, so its child index moves with the section count: with
        // 3 sections it is child 3, with 5 it is child 5.
        if (index == boxes) {
            if (!m_areaId)
                m_areaId = QAccessible::registerAccessibleInterface(
                    new BoxElement(*sectionsView(), JXSectionLayoutsView::AreaElementIndex));
            return QAccessible::accessibleInterface(m_areaId);
        }
        // Fills the list without gaps, so that position and section index agree. If child 3 is
        // asked for first, elements 0 to 3 are all registered.
        while (int(m_boxIds.size()) <= index)
            m_boxIds.push_back(
                QAccessible::registerAccessibleInterface(new BoxElement(*sectionsView(), qint64(m_boxIds.size()))));
        return QAccessible::accessibleInterface(m_boxIds[size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* element = dynamic_cast<const BoxElement*>(child);
        if (!element)
            return -1;
        if (element->index() == JXSectionLayoutsView::AreaElementIndex)
            return int(sectionsView()->numberOfSections());
        // An element left over from a longer list no longer has a place among the children and
        // yields -1.
        return element->index() < sectionsView()->numberOfSections() ? int(element->index()) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = sectionsView()->mapFromGlobal(QPoint(x, y));
        if (!sectionsView()->rect().contains(local))
            return nullptr;
        const qint64 index = sectionsView()->indexOfSectionAtPoint(local);
        // A point inside the view that hits no box, such as a gap between boxes, resolves to the
        // area child. Null is returned just for points outside the view.
        return child(index >= 0 ? int(index) : int(sectionsView()->numberOfSections()));
    }
    QString text(QAccessible::Text type) const override
    {
        // The area's description serves as both name and description of the view itself.
        if (type == QAccessible::Description || type == QAccessible::Name)
            return sectionsView()->descriptionOfAccessibilityElementAtIndex(JXSectionLayoutsView::AreaElementIndex);
        return QAccessibleWidget::text(type);
    }

private:
    // Mutable because child() is const yet registers elements on demand. An m_areaId of 0 means
    // the area element is not registered yet.
    mutable std::vector<QAccessible::Id> m_boxIds;
    mutable QAccessible::Id m_areaId = 0;
};

} // namespace jxsectionlayoutsaccessibility

void JXSectionLayoutsView::installAccessibilityFactory()
{
    jxInstallAccessibleWidgetFactoryOnce<JXSectionLayoutsView, jxsectionlayoutsaccessibility::ViewAccessible>();
}
