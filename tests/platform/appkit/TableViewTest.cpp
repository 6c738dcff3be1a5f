/*
 * Runs a table view against RowsSource, which is both its data source and its delegate and records
 * the calls it gets. ShownTable joins the two in a visible view with two columns. The first test
 * follows the selection through a reload and through clicks, counting who is told; the second
 * turns points into proposed drop targets and then performs drops that the source can accept or
 * retarget. Changing `rows` directly tells the view nothing, so the first test follows such
 * changes with a reload.
 */
#include "tests/platform/appkit/AppKitTestSupport.h"

#include "platform/appkit/TableView.h"
#include "platform/foundation/NotificationCenter.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using platform::TableView;
using platform::TableViewDropOperation;

namespace {

class RowsSource : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    QStringList rows;
    int countQueries = 0;
    int selectionChanges = 0;
    QList<QPair<int, TableViewDropOperation>> validated;
    QList<QPair<int, TableViewDropOperation>> accepted;
    bool dropOnTable = false;

    int numberOfRows(TableView&) override
    {
        ++countQueries;
        return int(rows.size());
    }
    QVariant objectValue(TableView&, const platform::TableColumn* column, int row) override
    {
        // Only the "length" column is computed; a null column or another identifier gets the row's
        // text. For "gamma" in row 2 it gives 5.
        return column && column->identifier == "length" ? QVariant(rows.at(row).size()) : QVariant(rows.at(row));
    }
    void setObjectValue(TableView&, const QVariant& value, const platform::TableColumn*, int row) override
    {
        rows[row] = value.toString();
    }
    quint64 validateDrop(
        TableView& view, const platform::DraggingInfo&, int row, TableViewDropOperation operation) override
    {
        validated << qMakePair(row, operation);
        // The proposal is recorded before it is changed. Retargeting happens by calling back into
        // the view during validation, and acceptDrop then gets row -1 with On, which stands for
        // the whole table.
        if (dropOnTable)
            view.setDropRow(-1, TableViewDropOperation::On);
        return platform::DragOperation::Copy;
    }
    bool acceptDrop(TableView&, const platform::DraggingInfo& info, int row, TableViewDropOperation operation) override
    {
        accepted << qMakePair(row, operation);
        // QList can't insert at -1, so a drop on the whole table goes to the front. A row equal to
        // the number of rows appends.
        rows.insert(std::max(0, row), info.data->text());
        return true;
    }
    void selectionDidChange(TableView&) override { ++selectionChanges; }
};

struct ShownTable {
    // The view is given the source's address and doesn't own it, so each test declares its source
    // before the table and the source is destroyed after the view.
    explicit ShownTable(RowsSource& source)
    {
        view.addTableColumn({QStringLiteral("name"), QStringLiteral("Name"), 150, 10, 1000, true});
        view.addTableColumn({QStringLiteral("length"), QStringLiteral("Length"), 60});
        view.setDelegate(&source);
        view.setDataSource(&source);
        view.resize(300, 300);
        view.show();
    }
    TableView view;
};

} // namespace

TEST(TableView, RowsComeFromTheDataSourceAndReloadKeepsTheSelectionSilently)
{
    RowsSource source;
    source.rows = {"alpha", "beta", "gamma", "delta"};
    ShownTable shown(source);
    TableView& view = shown.view;
    appkittest::ModelComplaints complaints;
    // In Warning mode the tester logs a broken model rule and lets the test go on, so the
    // collected complaints have to be compared with an empty list at the end.
    QAbstractItemModelTester tester(&view.tableModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(view.numberOfRows(), 4);
    EXPECT_EQ(view.columnWithIdentifier("length"), 1);
    EXPECT_EQ(view.tableModel().index(2, 1).data().toInt(), 5);
    EXPECT_EQ(view.tableModel().headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));

    int notifications = 0;
    platform::ObserverToken token = platform::observe(platform::TableViewSelectionDidChangeNotification, &view,
        [&](const platform::Notification&) { ++notifications; });
    view.setAllowsMultipleSelection(true);
    view.selectRowIndexes({1, 3});
    // Two rows selected in one call count as one change.
    EXPECT_EQ(notifications, 1);

    // Rows that survive a reload stay selected; the rest leave, and nobody is told.
    source.rows.removeLast();
    // Row 3, "delta", is gone from the source, so of the selected rows 1 and 3 only row 1 is left.
    view.reloadData();
    EXPECT_EQ(view.numberOfRows(), 3);
    EXPECT_EQ(view.selectedRowIndexes(), platform::IndexSet {1});
    EXPECT_EQ(notifications, 1);
    // The delegate is called besides the notification, and it too has heard only of the
    // selectRowIndexes call, not of the reload.
    EXPECT_EQ(source.selectionChanges, 1);

    // Reloading some cells asks only for them.
    QSignalSpy changed(&view.tableModel(), &QAbstractItemModel::dataChanged);
    source.rows[0] = QStringLiteral("ALPHA");
    view.reloadDataForRowIndexes({0}, {0});
    // One signal whose two corners are both cell (0, 0) means that no other cell was announced as
    // changed.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), view.tableModel().index(0, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), view.tableModel().index(0, 0));
    EXPECT_EQ(view.tableModel().index(0, 0).data().toString(), QStringLiteral("ALPHA"));

    // A click selects; a click on the selected row alone changes nothing.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.rectOfRow(2).center());
    // Multiple selection is on, but a click without a modifier still replaces row 1 with row 2 and
    // doesn't add to it.
    EXPECT_EQ(view.selectedRowIndexes(), platform::IndexSet {2});
    EXPECT_EQ(view.selectedRow(), 2);
    EXPECT_EQ(notifications, 2);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.rectOfRow(2).center());
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(complaints.complaints(), QStringList());
}

TEST(TableView, TableDropsAreProposedAboveOrOnRows)
{
    RowsSource source;
    source.rows = {"one", "two", "three"};
    ShownTable shown(source);
    TableView& view = shown.view;
    // Gives a point at a fraction of a row's height, 0 being its top edge. The x of 40 lies in the
    // first column, which is 150 wide.
    const auto at = [&](int row, double fraction) {
        const QRect rect = view.rectOfRow(row);
        return QPointF(40, rect.top() + rect.height() * fraction);
    };
    struct Case {
        QPointF point;
        int row;
        TableViewDropOperation operation;
    };
    // The middle of a row means On that row, while its edges mean a gap: 0.1 into row 0 is above
    // row 0, and 0.9 into row 1 is above row 2. Below the last of the three rows the target is
    // Above row 3, one past the end, so a drop there appends.
    const Case cases[] = {
        {at(0, 0.1), 0, TableViewDropOperation::Above},
        {at(1, 0.5), 1, TableViewDropOperation::On},
        {at(1, 0.9), 2, TableViewDropOperation::Above},
        {QPointF(40, view.rectOfRow(2).bottom() + 30), 3, TableViewDropOperation::Above},
    };
    for (const Case& c : cases) {
        const TableView::DropTarget target = view.proposedDropTargetAt(c.point);
        EXPECT_EQ(target.row, c.row);
        EXPECT_EQ(target.operation, c.operation);
    }

    QMimeData data;
    data.setText(QStringLiteral("dropped"));
    // A tenth of the way into row 1 is the gap above it, so the text lands between "one" and
    // "two".
    const appkittest::DropResult dropped
        = appkittest::dragAndDrop(view.viewport(), at(1, 0.1).toPoint(), data, Qt::CopyAction);
    EXPECT_TRUE(dropped.accepted);
    EXPECT_EQ(dropped.action, Qt::CopyAction);
    EXPECT_EQ(source.accepted, (QList<QPair<int, TableViewDropOperation>> {{1, TableViewDropOperation::Above}}));

    // Retargeted to the whole table.
    source.dropOnTable = true;
    appkittest::dragAndDrop(view.viewport(), at(0, 0.5).toPoint(), data, Qt::CopyAction);
    // The middle of row 0 would by itself propose On row 0; the -1 shows that the target set
    // during validation is the one handed to acceptDrop.
    EXPECT_EQ(source.accepted.last(), qMakePair(-1, TableViewDropOperation::On));
}
