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

class TabElement : public JXDrawnPartAccessibleElement<JXTabListView>, public QAccessibleActionInterface {
public:
    TabElement(JXTabListView& view, int index)
        : JXDrawnPartAccessibleElement(view)
        , m_index(index)
    {
    }

    QString text(QAccessible::Text type) const override
    {
        if (!m_view)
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
    QRect rect() const override { return m_view ? m_view->screenRectOfAccessibilityElementAtIndex(m_index) : QRect(); }
    QAccessible::Role role() const override { return isTab() ? QAccessible::PageTab : QAccessible::Grouping; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_view || !m_view->isVisible();
        if (isTab()) {
            state.focusable = true;
            state.selectable = true;
            state.selected = m_view->selectedTabIndex() == m_index;
            state.focused = state.selected && m_view->hasFocus();
        }
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface && isTab() ? static_cast<QAccessibleActionInterface*>(this)
                                                               : nullptr;
    }

    // Focusing or pressing a tab selects it; the list area takes no focus.
    QStringList actionNames() const override
    {
        return isTab() ? QStringList {setFocusAction(), pressAction()} : QStringList();
    }
    void doAction(const QString& actionName) override
    {
        if (m_view && (actionName == setFocusAction() || actionName == pressAction()))
            m_view->focusAccessibilityElementAtIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool isTab() const
    {
        return m_view && m_view->isAccessibilityElementAtIndexFocusable(m_index) && m_index < m_view->numberOfTabs();
    }

    int m_index;
};

class TabListViewAccessible : public QAccessibleWidget {
public:
    explicit TabListViewAccessible(JXTabListView* view)
        : QAccessibleWidget(view, QAccessible::PageTabList)
    {
    }
    JXTabListView* tabList() const { return static_cast<JXTabListView*>(widget()); }
    int childCount() const override { return int(tabList()->accessibilityElementIDs().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<unsigned>& ids = tabList()->accessibilityElementIDs();
        if (index < 0 || index >= int(ids.size()))
            return nullptr;
        return QAccessible::accessibleInterface(ids.at(std::size_t(index)));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<unsigned>& ids = tabList()->accessibilityElementIDs();
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (QAccessible::accessibleInterface(ids.at(i)) == child)
                return int(i);
        return -1;
    }
    // A point over no tab finds the list area.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        JXTabListView* view = tabList();
        if (!view->rect().contains(view->mapFromGlobal(QPoint(x, y))))
            return nullptr;
        const int index = view->indexOfTabAtPoint(view->viewPointFromQt(view->mapFromGlobal(QPointF(x, y))));
        const int count = childCount();
        if (count == 0)
            return nullptr;
        return index >= 0 && index < count - 1 ? child(index) : child(count - 1);
    }
    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name || type == QAccessible::Description)
            return platform::localized("tab list area");
        return QAccessibleWidget::text(type);
    }
};

QAccessibleInterface* tabListViewFactory(const QString&, QObject* object)
{
    if (auto* view = qobject_cast<JXTabListView*>(object))
        return new TabListViewAccessible(view);
    return nullptr;
}

} // namespace jxtablistviewaccessibility

void JXTabListView::installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(jxtablistviewaccessibility::tabListViewFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

const std::vector<unsigned>& JXTabListView::accessibilityElementIDs()
{
    if (m_accessibilityElementIDs.empty()) {
        const int count = numberOfTabs();
        for (int i = 0; i < count; ++i)
            m_accessibilityElementIDs.push_back(
                QAccessible::registerAccessibleInterface(new jxtablistviewaccessibility::TabElement(*this, i)));
        m_accessibilityElementIDs.push_back(QAccessible::registerAccessibleInterface(
            new jxtablistviewaccessibility::TabElement(*this, AccessibilityListArea)));
    }
    return m_accessibilityElementIDs;
}

void JXTabListView::dropAccessibilityElements()
{
    const bool had = !m_accessibilityElementIDs.empty();
    for (unsigned id : m_accessibilityElementIDs)
        QAccessible::deleteAccessibleInterface(id);
    m_accessibilityElementIDs.clear();
    if (had && QAccessible::isActive())
        if (QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this)) {
            QAccessibleEvent changed(list, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&changed);
        }
}

void JXTabListView::announceAccessibleSelection()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
    if (!list)
        return;
    QAccessibleEvent selection(list, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&selection);
    if (hasFocus() && m_selectedTabIndex >= 0 && m_selectedTabIndex < int(accessibilityElementIDs().size()) - 1) {
        QAccessibleEvent focus(
            QAccessible::accessibleInterface(accessibilityElementIDs().at(std::size_t(m_selectedTabIndex))),
            QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void JXTabListView::focusAccessibilityElementAtIndex(int index)
{
    if (index >= 0 && index < numberOfTabs())
        setSelectedTabIndex(index);
}

QRect JXTabListView::screenRectOfAccessibilityElementAtIndex(int index) const
{
    if (!isVisible())
        return {};
    const QRect rect = index >= 0 && index < numberOfTabs() ? qtRectFromView(frameOfTabAtIndex(index)).toAlignedRect()
                                                            : visibleRegion().boundingRect();
    return QRect(mapToGlobal(rect.topLeft()), rect.size());
}

QString JXTabListView::descriptionOfAccessibilityElementAtIndex(int index) const
{
    if (index != AccessibilityListArea)
        return platform::localized("tab");
    return numberOfTabs() > 0 ? platform::localized("tab list area") : platform::localized("empty tab list area");
}

QString JXTabListView::titleOfAccessibilityElementAtIndex(int index) const
{
    const int count = numberOfTabs();
    if (index < 0 || index >= count)
        return count > 0 ? platform::localized("tab list area") : platform::localized("empty tab list area");
    auto& self = const_cast<JXTabListView&>(*this);
    QString prefix
        = m_dataSource ? m_dataSource->tabListView_accessibilityDescriptionForTabAtIndex(self, index) : QString();
    const QString title
        = m_dataSource ? m_dataSource->tabListView_titleOfTabAtIndex(self, index).value_or(QString()) : QString();
    const QString separator = !prefix.isEmpty() && !title.isEmpty() ? QStringLiteral(": ") : QString();
    // The format's "%@%@%@ (%ld of %lu)" in Qt's numbered placeholders.
    return platform::localized("%1%2%3 (%4 of %5)")
        .arg(prefix, separator, title, QString::number(index + 1), QString::number(count));
}
