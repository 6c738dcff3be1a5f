#include "app/editor/PLMGroupViewController.h"

#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

PLMGroupViewController::~PLMGroupViewController() = default;

PLMBinderDocumentList PLMGroupViewController::allItems() const
{
    PLMBinderDocumentList items;
    for (qsizetype row = 0; row < numberOfRows(); ++row) {
        if (PLMBinderDocumentPointer item = itemAtRow(row))
            items.append(item);
    }
    return items;
}

bool PLMGroupViewController::isRowCollapsed(qsizetype) const
{
    return false;
}

void PLMGroupViewController::expandRow(qsizetype) { }

void PLMGroupViewController::scrollRowToVisible(qsizetype) { }

void PLMGroupViewController::addColumn(const QString& identifier)
{
    if (!m_visibleColumns.contains(identifier) && m_allColumns.contains(identifier))
        m_visibleColumns.append(identifier);
}

void PLMGroupViewController::setColumnOrder(const QStringList& identifiers)
{
    QStringList ordered;
    for (const QString& identifier : identifiers) {
        if (m_visibleColumns.contains(identifier) && !ordered.contains(identifier))
            ordered.append(identifier);
    }
    for (const QString& identifier : std::as_const(m_visibleColumns)) {
        if (!ordered.contains(identifier))
            ordered.append(identifier);
    }
    m_visibleColumns = ordered;
}

QString PLMGroupViewController::contentWithCellsSeparatedByString(const QString& separator, bool allColumns) const
{
    // The stand-in knows titles only: one line per row.
    Q_UNUSED(allColumns);
    Q_UNUSED(separator);
    QStringList lines;
    for (qsizetype row = 0; row < numberOfRows(); ++row)
        if (const PLMBinderDocumentPointer item = itemAtRow(row))
            lines.append(item->title());
    return lines.join(QLatin1Char('\n'));
}

QList<qsizetype> PLMGroupViewController::cardIndexesSortedInCoordinateOrder(int code) const
{
    Q_UNUSED(code);
    QList<qsizetype> indexes;
    for (qsizetype row = 0; row < numberOfRows(); ++row)
        indexes.append(row);
    return indexes;
}

bool PLMGroupViewController::isRestoringSelection() const
{
    return false;
}

PLMBinderDocumentList PLMGroupViewController::selectedItems() const
{
    PLMBinderDocumentList items;
    for (const qsizetype row : selectedRows()) {
        if (PLMBinderDocumentPointer item = itemAtRow(row))
            items.append(item);
    }
    return items;
}

qsizetype PLMGroupViewController::rowForItem(const PLMBinderDocumentPointer& item) const
{
    if (!item)
        return -1;
    for (qsizetype row = 0; row < numberOfRows(); ++row) {
        if (itemAtRow(row) == item)
            return row;
    }
    return -1;
}

PLMGroupViewStandIn::PLMGroupViewStandIn(QWidget* place)
    : m_place(place)
{
}

PLMGroupViewStandIn::~PLMGroupViewStandIn()
{
    QObject::disconnect(m_menuConnection);
}

void PLMGroupViewStandIn::setContextMenu(QMenu* menu)
{
    m_contextMenu = menu;
    if (!m_place)
        return;
    m_place->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::disconnect(m_menuConnection);
    m_menuConnection
        = QObject::connect(m_place, &QWidget::customContextMenuRequested, m_place, [this](const QPoint& point) {
              m_menuPosition = point;
              if (m_contextMenu)
                  m_contextMenu->popup(m_place->mapToGlobal(point));
          });
}

void PLMGroupViewStandIn::setContents(const PLMBinderDocumentList& items, unsigned mode)
{
    const bool hadSelection = !m_selectedRows.isEmpty();
    m_items = items;
    m_mode = mode;
    m_selectedRows.clear();
    if (hadSelection)
        platform::NotificationCenter::defaultCenter().post(PLMGroupViewSelectionDidChangeNotification, m_place.data());
}

PLMBinderDocumentPointer PLMGroupViewStandIn::itemAtRow(qsizetype row) const
{
    return row >= 0 && row < m_items.size() ? m_items.at(row) : nullptr;
}

void PLMGroupViewStandIn::selectRows(const QList<qsizetype>& rows)
{
    QList<qsizetype> valid;
    for (const qsizetype row : rows) {
        if (row >= 0 && row < m_items.size() && !valid.contains(row))
            valid.append(row);
    }
    std::sort(valid.begin(), valid.end());
    if (valid == m_selectedRows)
        return;
    m_selectedRows = valid;
    platform::NotificationCenter::defaultCenter().post(PLMGroupViewSelectionDidChangeNotification, m_place.data());
}
