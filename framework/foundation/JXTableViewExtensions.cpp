/*
 * Finds columns by a stored identifier, applies saved widths and order through the horizontal
 * header, and redraws or reloads a table while keeping its selection. The width and order setters
 * both go through columnWithIdentifier, which asks identifierOfColumn for one column after another
 * and takes the first match. The numbers it returns are the model's columns, which do not change
 * when a header section is dragged elsewhere.
 */
#include "framework/foundation/JXTableViewExtensions.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <set>

namespace JXTableViewExtensions {

QString identifierOfColumn(const QTableView& table, int column)
{
    const QAbstractItemModel* model = table.model();
    if (!model)
        return QString();
    const QVariant identifier = model->headerData(column, Qt::Horizontal, JXTableColumnIdentifierRole);
    return identifier.isValid() ? identifier.toString() : model->headerData(column, Qt::Horizontal).toString();
}

namespace tablecolumns {
int columnWithIdentifier(const QTableView& table, const QString& identifier)
{
    const int columns = table.model() ? table.model()->columnCount() : 0;
    for (int column = 0; column < columns; ++column) {
        if (identifierOfColumn(table, column) == identifier)
            return column;
    }
    return -1;
}
} // namespace tablecolumns

void setTableColumnIdentifierWidths(QTableView& table, const QVariantMap& widths)
{
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        const int column = tablecolumns::columnWithIdentifier(table, it.key());
        if (column >= 0)
            table.horizontalHeader()->resizeSection(column, qRound(it.value().toDouble()));
    }
}

void setTableColumnIdentifiersOrder(QTableView& table, const QStringList& identifiers)
{
    QHeaderView* header = table.horizontalHeader();
    // Walks the list from its end and moves each column to the front, so the first name is moved
    // last and lands first. With columns A, B, C and the list C, A: A goes to 0, then C goes to 0,
    // giving C, A, B.
    for (auto it = identifiers.crbegin(); it != identifiers.crend(); ++it) {
        const int column = tablecolumns::columnWithIdentifier(table, *it);
        // moveSection counts in visual positions, so the model's column is translated first.
        if (column >= 0)
            header->moveSection(header->visualIndex(column), 0);
    }
}

bool isEditing(const QTableView& table)
{
    const QWidget* focus = table.window() ? table.window()->focusWidget() : nullptr;
    if (!focus || focus == &table || !table.viewport()->isAncestorOf(focus))
        return false;
    // indexAt expects viewport coordinates, hence the mapping of the widget's centre; row -1 means
    // that no cell lies there.
    return table.indexAt(focus->mapTo(table.viewport(), focus->rect().center())).row() != -1;
}

void reloadDataForAllExistingRowAndColumnIndexes(QTableView& table)
{
    table.viewport()->update();
}

void reloadDataPreservingSelection(QTableView& table, const std::function<void()>& reloadData)
{
    QItemSelectionModel* selection = table.selectionModel();
    std::set<int> kept;
    if (selection) {
        // selectedRows lists the rows selected in all their columns, so a partly selected row is
        // not kept.
        for (const QModelIndex& index : selection->selectedRows())
            kept.insert(index.row());
    }
    {
        const QSignalBlocker blocker(selection);
        reloadData();
        // Asked for again because reloadData may give the table another model, and with it another
        // selection model.
        selection = table.selectionModel();
        QAbstractItemModel* model = table.model();
        if (selection && model && !kept.empty()) {
            const int rows = model->rowCount();
            std::erase_if(kept, [rows](int row) { return row >= rows; });
            std::set<int> now;
            for (const QModelIndex& index : selection->selectedRows())
                now.insert(index.row());
            if (now.size() != kept.size() && now != kept) {
                QItemSelection restored;
                for (int row : kept)
                    restored.select(model->index(row, 0), model->index(row, std::max(model->columnCount() - 1, 0)));
                // The outer blocker covers the selection model from before the reload; this one
                // covers the model in use now, which may be a different object.
                const QSignalBlocker restoring(selection);
                selection->select(restored, QItemSelectionModel::ClearAndSelect);
            }
        }
    }
    // With its signals blocked the selection model does not prompt the view to repaint, so that is
    // done here.
    table.viewport()->update();
}

} // namespace JXTableViewExtensions
