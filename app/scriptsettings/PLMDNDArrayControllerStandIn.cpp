/*
 * Holds a flat list of dictionaries as a one-column table model whose rows can be edited and
 * reordered by dragging. A drag carries the row number as text under the pasteboard type; the drop
 * turns it into a final position and hands it to moveRowTo, which reorders the rows and then calls
 * the drag-end handler. Changes to the rows are announced through the model's signals so that
 * attached views stay in step.
 */
#include "app/scriptsettings/PLMDNDArrayControllerStandIn.h"

#include <QMimeData>
#include <algorithm>

PLMDNDArrayControllerStandIn::PLMDNDArrayControllerStandIn(QString titleKey, QString pasteboardType, QObject* parent)
    : QAbstractTableModel(parent)
    , m_titleKey(std::move(titleKey))
    , m_pasteboardType(std::move(pasteboardType))
{
}

void PLMDNDArrayControllerStandIn::setContent(const QList<QVariantMap>& rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

// An index out of range is clamped, not refused: with 3 rows, index 9 appends at 3.
void PLMDNDArrayControllerStandIn::insertObject_atArrangedObjectIndex(const QVariantMap& row, int index)
{
    index = std::clamp(index, 0, int(m_rows.size()));
    beginInsertRows({}, index, index);
    m_rows.insert(index, row);
    endInsertRows();
}

void PLMDNDArrayControllerStandIn::removeObjectAtArrangedObjectIndex(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    beginRemoveRows({}, index, index);
    m_rows.removeAt(index);
    endRemoveRows();
}

void PLMDNDArrayControllerStandIn::setValue_forKey_atIndex(const QVariant& value, const QString& key, int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    if (value.isValid())
        m_rows[index].insert(key, value);
    else
        m_rows[index].remove(key);
    // Only the title is displayed, so a change to another key needs no redraw.
    if (key == m_titleKey)
        Q_EMIT dataChanged(this->index(index, 0), this->index(index, 0));
}

// Meant for values edited through mutableContent(), which sends no signal itself. It reports
// changed data only, so the number and order of rows must be the same as before.
void PLMDNDArrayControllerStandIn::contentDidChange()
{
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0));
}

bool PLMDNDArrayControllerStandIn::moveRowTo(int from, int to)
{
    if (from < 0 || from >= m_rows.size() || to < 0 || to >= m_rows.size())
        return false;
    if (from != to) {
        // Qt names the row the moved one goes before, in the old numbering.
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
        m_rows.move(from, to);
        endMoveRows();
    }
    // Called after the move is complete, so the handler sees the new order. It is also called when
    // the row was dropped on its own place.
    if (m_dragDidEnd)
        m_dragDidEnd({from}, to);
    return true;
}

int PLMDNDArrayControllerStandIn::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PLMDNDArrayControllerStandIn::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant PLMDNDArrayControllerStandIn::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_rows.at(index.row()).value(m_titleKey).toString();
}

bool PLMDNDArrayControllerStandIn::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_rows.size())
        return false;
    m_rows[index.row()].insert(m_titleKey, value.toString());
    Q_EMIT dataChanged(index, index);
    return true;
}

// Only the empty area accepts drops, which makes drops land between rows and not on one.
Qt::ItemFlags PLMDNDArrayControllerStandIn::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
}

Qt::DropActions PLMDNDArrayControllerStandIn::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions PLMDNDArrayControllerStandIn::supportedDragActions() const
{
    return Qt::MoveAction;
}

QStringList PLMDNDArrayControllerStandIn::mimeTypes() const
{
    return {m_pasteboardType};
}

// Only the first index is carried, so a drag moves one row. The caller takes ownership of the
// returned data.
QMimeData* PLMDNDArrayControllerStandIn::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(m_pasteboardType, QByteArray::number(indexes.first().row()));
    return data;
}

bool PLMDNDArrayControllerStandIn::dropMimeData(
    const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent)
{
    Q_UNUSED(column);
    if (!data || action != Qt::MoveAction || !data->hasFormat(m_pasteboardType))
        return false;
    bool ok = false;
    const int from = data->data(m_pasteboardType).toInt(&ok);
    if (!ok || from < 0 || from >= m_rows.size())
        return false;
    // The drop names the row to go before, counted with the dragged row still in place; taking
    // that row out shifts later ones up. With 4 rows, dragging 0 to before 3 gives 2, and dragging
    // 1 to the end gives 4 - 1 = 3.
    int before = row >= 0 ? row : parent.isValid() ? parent.row() : int(m_rows.size());
    const int to = std::clamp(before > from ? before - 1 : before, 0, int(m_rows.size()) - 1);
    moveRowTo(from, to);
    // The move is done here: the view must not remove the dragged row again.
    return false;
}
