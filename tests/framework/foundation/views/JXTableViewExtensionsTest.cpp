/*
 * Checks the helpers that arrange, size and reload the columns and rows of a QTableView. Each test
 * sets up a small Table, whose view shows a QStandardItemModel with column identifiers in its
 * header data, and calls a helper on the view. Results are read back through the header's visual
 * order, the section sizes, the selected rows or the focused editor.
 */
#include "framework/foundation/JXTableViewExtensions.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <gtest/gtest.h>

using namespace JXTableViewExtensions;

namespace {

// A table of rows x columns A, B, C ...
struct Table {
    // Declared before the view so that it is destroyed after it; the view points to this model
    // until it is gone itself.
    QStandardItemModel model;
    QTableView view;
    Table(int rows, int columns)
        : model(rows, columns)
    {
        // Columns get the letters A, B, C by logical index. The identifiers stay with the logical
        // column when the header moves it.
        for (int column = 0; column < columns; ++column)
            model.setHeaderData(column, Qt::Horizontal, QString(QChar(u'A' + column)), JXTableColumnIdentifierRole);
        view.setModel(&model);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    // Walks the positions on screen and maps each to its logical column, since moving a section
    // changes only the former.
    QStringList visualOrder() const
    {
        QStringList order;
        for (int visual = 0; visual < model.columnCount(); ++visual)
            order.append(identifierOfColumn(view, view.horizontalHeader()->logicalIndex(visual)));
        return order;
    }
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex& index : view.selectionModel()->selectedRows())
            rows.append(index.row());
        // selectedRows() promises no order, so the rows are sorted before they are compared.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

} // namespace

TEST(JXTableViewExtensions, ColumnOrderAndWidths)
{
    struct Case {
        QStringList identifiers;
        QStringList order;
    };
    // Listed columns go to the front in the given order and the others follow in the order they
    // had: C, A leaves B last. The unknown identifier Z takes no position, and an empty list
    // changes nothing.
    const Case cases[] = {
        {{"C", "A"}, {"C", "A", "B"}},
        {{"B", "Z"}, {"B", "A", "C"}},
        {{}, {"A", "B", "C"}},
        {{"C", "B", "A"}, {"C", "B", "A"}},
    };
    for (const Case& c : cases) {
        Table table(2, 3);
        setTableColumnIdentifiersOrder(table.view, c.identifiers);
        EXPECT_EQ(table.visualOrder(), c.order) << c.identifiers.join(',').toStdString();
    }

    Table table(1, 3);
    // C is missing from the widths below and must keep the size it had, whatever the style's
    // default is.
    const int widthOfC = table.view.horizontalHeader()->sectionSize(2);
    setTableColumnIdentifierWidths(table.view, {{"A", 140.0}, {"B", 33}, {"Z", 70}});
    EXPECT_EQ(table.view.horizontalHeader()->sectionSize(0), 140);
    EXPECT_EQ(table.view.horizontalHeader()->sectionSize(1), 33);
    EXPECT_EQ(table.view.horizontalHeader()->sectionSize(2), widthOfC);
}

TEST(JXTableViewExtensions, ReloadKeepsTheSelectionQuietly)
{
    struct Case {
        QList<int> selected;
        int rowsAfter;
        QList<int> expected;
    };
    // The selection is restored by row number. With 5 rows after the reload, row 2 is selected
    // again while 9 and 7 no longer exist and are dropped.
    const Case cases[] = {
        {{2, 9}, 5, {2}},
        {{}, 5, {}},
        {{1, 3}, 10, {1, 3}},
        {{7}, 5, {}},
    };
    for (const Case& c : cases) {
        Table table(10, 2);
        for (int row : c.selected)
            table.view.selectionModel()->select(
                table.model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        int notifications = 0;
        // Connected after the initial selection, so only signals sent during the reload are
        // counted. Emptying the model would normally announce the lost selection.
        QObject::connect(table.view.selectionModel(), &QItemSelectionModel::selectionChanged, [&] { ++notifications; });
        reloadDataPreservingSelection(table.view, [&] {
            table.model.setRowCount(0); // a full reload: every row goes and comes back
            table.model.setRowCount(c.rowsAfter);
        });
        EXPECT_EQ(table.selectedRows(), c.expected);
        EXPECT_EQ(notifications, 0);
    }
}

TEST(JXTableViewExtensions, EditingMeansAnEditorInARow)
{
    Table table(3, 2);
    table.view.resize(300, 200);
    table.view.show();
    // The editor takes keyboard focus only in an active window, and the events have to be
    // processed before the focus widget can be relied on.
    QApplication::setActiveWindow(&table.view);
    table.view.setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(isEditing(table.view));
    table.view.edit(table.model.index(1, 1));
    QApplication::processEvents();
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    EXPECT_TRUE(isEditing(table.view));
    // Refreshing the existing cells must leave the open editor in place.
    reloadDataForAllExistingRowAndColumnIndexes(table.view);
    EXPECT_TRUE(isEditing(table.view));
}
