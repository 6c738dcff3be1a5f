/*
 * Packs dragged row numbers into comma-separated bytes and, on a drop, works out the reordered
 * list and the new selection without touching the table. A target first tests the drag with
 * isOwnDrag, since movedRows cannot tell which table the numbers came from.
 */
#include "app/compilesheet/PLMCompileTableRowMoves.h"

#include "platform/appkit/DragOperation.h"
#include "platform/appkit/TableView.h"

#include <QMimeData>
#include <QStringList>

#include <algorithm>

namespace PLMCompileTableRowMoves {

QByteArray dragData(const platform::IndexSet& rows)
{
    QStringList indexes;
    for (qsizetype index : rows)
        indexes << QString::number(index);
    return indexes.join(u',').toLatin1();
}

bool isOwnDrag(const platform::TableView& view, const platform::DraggingInfo& info, const QString& type)
{
    const QObject* source = info.source;
    // The source may be the view itself or a direct child of it; deeper descendants do not count.
    return info.data && info.data->hasFormat(type) && source && (source == &view || source->parent() == &view);
}

std::optional<Move> movedRows(const QVariantList& rows, const QByteArray& dragData, int dropRow)
{
    QVariantList list = rows;
    QList<qsizetype> dragged;
    for (const QByteArray& number : dragData.split(',')) {
        bool ok = false;
        const qsizetype index = number.toLongLong(&ok);
        // Text that is no number, rows past the end and repeats are dropped here, so each takeAt
        // below gets a valid index.
        if (ok && index >= 0 && index < list.size() && !dragged.contains(index))
            dragged << index;
    }
    if (dragged.isEmpty())
        return std::nullopt;
    std::sort(dragged.begin(), dragged.end());
    qsizetype at = dropRow < 0 ? list.size() : std::min<qsizetype>(dropRow, list.size());
    // Removing rows above the drop point shifts it up. With a,b,c,d,e, rows 1 and 3 dropped at 4
    // give 4 - 2 = 2, so the list becomes a,c,b,d,e with 2 and 3 selected.
    at -= std::count_if(dragged.cbegin(), dragged.cend(), [at](qsizetype index) { return index < at; });
    QVariantList moved;
    // Taking from the highest index down keeps the lower indexes valid; prepending restores the
    // original order.
    for (auto it = dragged.crbegin(); it != dragged.crend(); ++it)
        moved.prepend(list.takeAt(*it));
    Move result;
    for (qsizetype i = 0; i < moved.size(); ++i) {
        list.insert(at + i, moved.at(i));
        result.selection.add(at + i);
    }
    result.rows = list;
    return result;
}

} // namespace PLMCompileTableRowMoves
