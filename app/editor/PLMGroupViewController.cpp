/*
 * Supplies the default behaviour a corkboard or outliner inherits when it does not override it.
 * The item lookups are built on the pure virtual row methods, so a view that provides those gets
 * them for free, while the column methods work on the lists kept in the base class.
 */
#include "app/editor/PLMGroupViewController.h"

#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

PLMGroupViewController::~PLMGroupViewController() = default;

PLMBinderDocumentList PLMGroupViewController::allItems() const
{
    PLMBinderDocumentList items;
    for (qsizetype row = 0; row < numberOfRows(); ++row) {
        // Rows without an item are skipped, so a position in the result need not equal the row
        // number.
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

// Appends the column at the end; one already shown or not among the known columns is ignored.
void PLMGroupViewController::addColumn(const QString& identifier)
{
    if (!m_visibleColumns.contains(identifier) && m_allColumns.contains(identifier))
        m_visibleColumns.append(identifier);
}

// Reorders without showing or hiding anything: unknown, hidden and repeated names are dropped.
// With A, B, C shown, asking for C, X, C, A gives C, A, B.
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

// Items come in the order selectedRows() gives, which need not be row order.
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
    // Without this test a null item would match the first row that has no item.
    if (!item)
        return -1;
    for (qsizetype row = 0; row < numberOfRows(); ++row) {
        if (itemAtRow(row) == item)
            return row;
    }
    return -1;
}
