// The tab list for assistive software: a page-tab list with one page tab per tab, followed by one element for
// the list area (which also tells that the list is empty). The elements ask the view by index for
// everything, so they never go stale while they live; the next reload drops them.
#include "framework/foundation/JXDrawnPartAccessibleElement.h"
#include "framework/tables/JXTabListView.h"

#include "platform/foundation/Localized.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QPointer>

namespace jxtablistviewaccessibility {

// Focusing or pressing a tab selects it; the list area takes no focus.
class TabElement : public JXIndexedDrawnPartAccessibleElement<JXTabListView, int> {
public:
    TabElement(JXTabListView& view, int index)
        : JXIndexedDrawnPartAccessibleElement(view, index, {setFocusAction(), pressAction()})
    {
    }

    // The role is worked out at query time. An element whose index no longer falls below the tab
    // count answers Grouping instead of failing.
    QAccessible::Role role() const override { return isTab() ? QAccessible::PageTab : QAccessible::Grouping; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        // A null m_view reports as invisible. isTab() tests m_view as well, so the block below can
        // dereference it without a test of its own.
        state.invisible = !m_view || !m_view->isVisible();
        if (isTab()) {
            state.focusable = true;
            state.selectable = true;
            state.selected = m_view->selectedTabIndex() == m_index;
            // Being focused takes both the selection and the widget's keyboard focus. The selected
            // tab of a list without focus is reported as selected only.
            state.focused = state.selected && m_view->hasFocus();
        }
        return state;
    }

private:
    bool isFocusablePart() const override { return isTab(); }
    bool isTab() const
    {
        return m_view && m_view->isAccessibilityElementAtIndexFocusable(m_index) && m_index < m_view->numberOfTabs();
    }
};

class TabListViewAccessible : public JXDrawnPartsAccessibleWidget<JXTabListView> {
public:
    explicit TabListViewAccessible(JXTabListView* view)
        : JXDrawnPartsAccessibleWidget(view, QAccessible::PageTabList)
    {
    }
    // A point over no tab finds the list area.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        JXTabListView* view = owner();
        // Accessibility coordinates are screen coordinates, so the point is mapped into the widget
        // first, and a point outside it finds no child.
        if (!view->rect().contains(view->mapFromGlobal(QPoint(x, y))))
            return nullptr;
        // The hit test works in the view's own coordinates, where y grows upwards, hence the
        // second conversion after mapFromGlobal.
        const int index = view->indexOfTabAtPoint(view->viewPointFromQt(view->mapFromGlobal(QPointF(x, y))));
        const int count = childCount();
        if (count == 0)
            return nullptr;
        // The list area is the last child, so count - 1 is both its position and the number of
        // tabs. With three tabs there are four children: 0 to 2 give a tab, while -1 or 3 gives
        // child 3.
        return index >= 0 && index < count - 1 ? child(index) : child(count - 1);
    }
    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name || type == QAccessible::Description)
            return platform::localized("tab list area");
        return QAccessibleWidget::text(type);
    }
};

} // namespace jxtablistviewaccessibility

void JXTabListView::installAccessibility()
{
    jxInstallAccessibleWidgetFactoryOnce<JXTabListView, jxtablistviewaccessibility::TabListViewAccessible>();
}

// Builds the elements on first demand. The list area is added even when there are no tabs, so an
// empty vector means "not built yet" and never "no tabs". The reference is to the member itself,
// so its contents vanish with dropAccessibilityElements().
const std::vector<unsigned>& JXTabListView::accessibilityElementIDs()
{
    if (m_accessibilityElementIDs.empty()) {
        const int count = numberOfTabs();
        for (int i = 0; i < count; ++i)
            m_accessibilityElementIDs.push_back(
                QAccessible::registerAccessibleInterface(new jxtablistviewaccessibility::TabElement(*this, i)));
        // This must stay the last entry: childAt() and announceAccessibleSelection() both take the
        // final position for the list area.
        m_accessibilityElementIDs.push_back(QAccessible::registerAccessibleInterface(
            new jxtablistviewaccessibility::TabElement(*this, AccessibilityListArea)));
    }
    return m_accessibilityElementIDs;
}

void JXTabListView::dropAccessibilityElements()
{
    // Remembered before the clear, because the reorder event is due only if elements had been
    // built.
    const bool had = !m_accessibilityElementIDs.empty();
    // Registration put the interfaces in Qt's accessibility cache, and they stay there until
    // deleted by ID. Clearing the vector alone would leak them.
    for (unsigned id : m_accessibilityElementIDs)
        QAccessible::deleteAccessibleInterface(id);
    m_accessibilityElementIDs.clear();
    if (had && QAccessible::isActive())
        if (QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this)) {
            // Sent after the clear, so a client that reacts by asking for the elements gets newly
            // built ones.
            QAccessibleEvent changed(list, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&changed);
        }
}

void JXTabListView::announceAccessibleSelection()
{
    // Without this test, a selection change would build the elements even when no assistive
    // software is running.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
    if (!list)
        return;
    QAccessibleEvent selection(list, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&selection);
    // The size less one leaves out the list area: four IDs mean tabs 0 to 2, and a selection of 3
    // is refused. The call also builds the IDs if needed, so at() below finds them.
    if (hasFocus() && m_selectedTabIndex >= 0 && m_selectedTabIndex < int(accessibilityElementIDs().size()) - 1) {
        QAccessibleEvent focus(
            QAccessible::accessibleInterface(accessibilityElementIDs().at(std::size_t(m_selectedTabIndex))),
            QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

// Focusing a tab means selecting it. The list area and an index past the last tab are ignored.
void JXTabListView::focusAccessibilityElementAtIndex(int index)
{
    if (index >= 0 && index < numberOfTabs())
        setSelectedTabIndex(index);
}

QRect JXTabListView::screenRectOfAccessibilityElementAtIndex(int index) const
{
    if (!isVisible())
        return {};
    // An index that is no tab gets the visible part of the widget. toAlignedRect() rounds
    // outwards, so a tab with a fractional height is covered whole.
    const QRect rect = index >= 0 && index < numberOfTabs() ? qtRectFromView(frameOfTabAtIndex(index)).toAlignedRect()
                                                            : visibleRegion().boundingRect();
    return QRect(mapToGlobal(rect.topLeft()), rect.size());
}

QString JXTabListView::descriptionOfAccessibilityElementAtIndex(int index) const
{
    // Only the list area's own index is singled out here, whereas the title below treats any index
    // outside the tabs as the list area.
    if (index != AccessibilityListArea)
        return platform::localized("tab");
    return numberOfTabs() > 0 ? platform::localized("tab list area") : platform::localized("empty tab list area");
}

QString JXTabListView::titleOfAccessibilityElementAtIndex(int index) const
{
    const int count = numberOfTabs();
    if (index < 0 || index >= count)
        return count > 0 ? platform::localized("tab list area") : platform::localized("empty tab list area");
    // The data source methods take a non-const view, while accessibility queries arrive through
    // const methods.
    auto& self = const_cast<JXTabListView&>(*this);
    QString prefix
        = m_dataSource ? m_dataSource->tabListView_accessibilityDescriptionForTabAtIndex(self, index) : QString();
    const QString title
        = m_dataSource ? m_dataSource->tabListView_titleOfTabAtIndex(self, index).value_or(QString()) : QString();
    // The colon appears only between two non-empty parts. Prefix "Red" and title "Home" at index 1
    // of 5 give "Red: Home (2 of 5)". The arguments are passed in one arg() call, so a "%1" inside
    // a title is not replaced.
    const QString separator = !prefix.isEmpty() && !title.isEmpty() ? QStringLiteral(": ") : QString();
    // The format's "%@%@%@ (%ld of %lu)" in Qt's numbered placeholders.
    return platform::localized("%1%2%3 (%4 of %5)")
        .arg(prefix, separator, title, QString::number(index + 1), QString::number(count));
}
