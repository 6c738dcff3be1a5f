/*
 * Passes the binder controller's requests on to the outline view, checking the tracking pointer
 * first so that the adapter may outlive the view. Reloads, expansion and column sizing go straight
 * to the view, while selection goes through JXOutlineViewExtensions and is converted between
 * binder documents and the view's generic items. Once the view is destroyed, queries return empty
 * lists.
 */
#include "PLMBinderOutlineViewAdapter.h"

#include "app/binder/PLMBinderDocument.h"
#include "framework/foundation/desktop/JXOutlineViewExtensions.h"

#include <QScrollBar>

PLMBinderOutlineViewAdapter::PLMBinderOutlineViewAdapter(JXOutlineView& view)
    : m_view(&view)
{
}

void PLMBinderOutlineViewAdapter::reloadData()
{
    if (m_view)
        m_view->reloadData();
}

void PLMBinderOutlineViewAdapter::reloadDataPreservingSelection()
{
    if (m_view)
        m_view->reloadDataPreservingSelection();
}

void PLMBinderOutlineViewAdapter::reloadItems(const QList<std::shared_ptr<PLMBinderDocument>>& items)
{
    if (!m_view)
        return;
    // An empty list means all existing rows and columns, not nothing, so a caller whose items were
    // filtered down to none still triggers the wide reload.
    if (items.isEmpty()) {
        JXOutlineViewExtensions::reloadItemsForAllExistingRowAndColumnIndexes(*m_view);
        return;
    }
    for (const auto& item : items)
        m_view->reloadItem(item, true);
}

void PLMBinderOutlineViewAdapter::setNeedsDisplay()
{
    if (m_view)
        m_view->reloadAllShownCells();
}

QList<std::shared_ptr<PLMBinderDocument>> PLMBinderOutlineViewAdapter::selectedItems() const
{
    QList<std::shared_ptr<PLMBinderDocument>> items;
    if (!m_view)
        return items;
    // The cast makes no runtime check, so the view must hold nothing but PLMBinderDocument items.
    // Each result shares ownership with the view's item.
    for (const platform::OutlineItem& item : JXOutlineViewExtensions::selectedItems(*m_view))
        items.append(std::static_pointer_cast<PLMBinderDocument>(item));
    return items;
}

void PLMBinderOutlineViewAdapter::selectItems(const QList<std::shared_ptr<PLMBinderDocument>>& items)
{
    if (!m_view)
        return;
    JXOutlineViewExtensions::selectItems(*m_view, QList<platform::OutlineItem>(items.cbegin(), items.cend()));
}

void PLMBinderOutlineViewAdapter::expandItem(const std::shared_ptr<PLMBinderDocument>& item)
{
    if (m_view)
        m_view->expandItem(item);
}

QStringList PLMBinderOutlineViewAdapter::expandedState() const
{
    return m_view ? m_view->expandedState() : QStringList();
}

void PLMBinderOutlineViewAdapter::restoreExpandedStateWithArray(const QStringList& state)
{
    if (m_view)
        m_view->restoreExpandedStateWithArray(state);
}

void PLMBinderOutlineViewAdapter::sizeLastColumnToFit()
{
    if (m_view)
        m_view->sizeLastColumnToFit();
}

// Only the vertical bar is affected; passing false shows it even when all rows fit.
void PLMBinderOutlineViewAdapter::setHidesScrollers(bool hides)
{
    if (!m_view)
        return;
    // Hiding is the platform's automatic hiding: scroll bars only when the rows do not fit.
    m_view->setVerticalScrollBarPolicy(hides ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
}
