// The drag-reordering list: the move protocol's bookkeeping (with and without a table), its notification
// and selection, calls out of order, drops from its own and from sharing tables, and drops whose rows do not
// belong to the list.

#include "framework/controls/JXDNDArrayController.h"
#include "platform/appkit/TableView.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/NotificationCenter.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

// The type under which writeRows stores the dragged rows as comma-separated text, once it is
// passed to setInternalDragType.
const QString dragType = QStringLiteral("application/x-plumener-internal-label");

// Reads the arranged order as text. It suits contents made of strings only; a QVariantMap would
// turn into an empty string.
QStringList titles(const JXDNDArrayController& controller)
{
    QStringList list;
    for (const QVariant& object : controller.arrangedObjects())
        list.append(object.toString());
    return list;
}

// Rows and dropRow count positions before the move. dropRow names the gap above that row, so 4
// means after the last of four. newFirst is dropRow less the moved rows that lay above it.
struct Moves {
    QList<qsizetype> rows;
    int dropRow;
    QStringList expected;
    qsizetype newFirst;
};

// The result points at the caller's data and does not own it, so the QMimeData must outlive it. A
// null source stands for a drag that no table here started.
platform::DraggingInfo dragOf(const QMimeData& data, QObject* source)
{
    platform::DraggingInfo info;
    info.data = &data;
    info.source = source;
    info.sourceOperationMask = platform::DragOperation::Every;
    return info;
}

} // namespace

TEST(JXDNDArrayControllerTest, DroppedRowsMoveAsABlockAndAreSelected)
{
    // Moving rows 0 and 1 to gap 3 takes two rows from above the gap, so the block starts at 3 - 2
    // = 1 and gives C, A, B, D. In the last case the row lands where it was, yet it is still
    // selected and announced.
    const Moves cases[] = {
        {{1, 3}, 0, {"B", "D", "A", "C"}, 0},
        {{0, 1}, 3, {"C", "A", "B", "D"}, 1},
        {{0, 1}, 4, {"C", "D", "A", "B"}, 2},
        {{1, 3}, 2, {"A", "B", "D", "C"}, 1},
        {{2}, 2, {"A", "B", "C", "D"}, 2},
    };
    // Each case also runs without a table, because order, selection and notification must not
    // depend on a view.
    for (bool withTable : {false, true}) {
        for (const Moves& c : cases) {
            SCOPED_TRACE(testing::Message() << "drop above " << c.dropRow << (withTable ? " in a table" : ""));
            JXDNDArrayController controller;
            // Attached before the content is set, so it follows the model signals of every later
            // change; Fatal aborts on the first inconsistency.
            QAbstractItemModelTester tester(&controller, QAbstractItemModelTester::FailureReportingMode::Fatal);
            platform::TableView table;
            if (withTable) {
                table.addTableColumn(platform::TableColumn {QStringLiteral("title")});
                // Most cases move two rows, and the table has to be able to show both as selected.
                table.setAllowsMultipleSelection(true);
                controller.setTableView(&table);
            }
            controller.setContent({"A", "B", "C", "D"});
            QVariantMap posted;
            // Passing the controller as the sender limits the observer to its notifications. The
            // callback writes to a local by reference, so the observer has to be removed before
            // that local goes away.
            const auto observer
                = platform::NotificationCenter::defaultCenter().addObserver(JXDNDArrayControllerDragDidEndNotification,
                    &controller, [&posted](const platform::Notification& note) { posted = note.userInfo; });
            controller.beginMoveToRow(c.dropRow);
            // Rows are given by their index before the move began; the caller does not correct for
            // rows already taken out. With rows 1 and 3, D is still 3 after B has moved.
            for (qsizetype row : c.rows)
                controller.moveArrangedObjectAtOriginalIndex(row);
            controller.endMoveAndSelect_notify(true, true);
            platform::NotificationCenter::defaultCenter().removeObserver(observer);
            EXPECT_EQ(titles(controller), c.expected);
            EXPECT_EQ(controller.selectionIndexes(), platform::IndexSet::range(c.newFirst, c.rows.size()));
            EXPECT_EQ(posted.value(QStringLiteral("NewFirstIndex")).toLongLong(), c.newFirst);
            platform::IndexSet old;
            for (qsizetype row : c.rows)
                old.add(row);
            // OldIndexes holds the positions from before the move, while NewFirstIndex refers to
            // the finished order; a receiver needs both to follow the rows.
            EXPECT_EQ(posted.value(QStringLiteral("OldIndexes")).value<platform::IndexSet>(), old);
            if (withTable) {
                EXPECT_EQ(table.numberOfRows(), 4);
                // The first cell is read through the table's own model, which shows that the new
                // order reached the view and not just the controller.
                EXPECT_EQ(table.tableModel().index(0, 0).data().toString(), c.expected.first());
            }
        }
    }
}

TEST(JXDNDArrayControllerTest, CallsOutOfOrderRaiseAndChangeNothing)
{
    JXDNDArrayController controller;
    controller.setContent({"A", "B"});
    // Runs the call and expects an exception with the shared name and a reason that starts with
    // the method's name. The return in the handler means that the failure at the end is reached
    // only when nothing was thrown.
    const auto raisesIllegalMove = [](const std::function<void()>& call, const char* reasonStart) {
        try {
            call();
        } catch (const platform::Exception& exception) {
            EXPECT_EQ(exception.name(), QStringLiteral("JXDNDArrayController: illegal move."));
            EXPECT_TRUE(exception.reason().startsWith(QLatin1String(reasonStart))) << exception.reason().toStdString();
            return;
        }
        ADD_FAILURE() << "no exception";
    };
    // No move is open yet, so neither adding a row nor ending is allowed.
    raisesIllegalMove([&] { controller.moveArrangedObjectAtOriginalIndex(0); }, "-moveArrangedObjectAtOriginalIndex:");
    raisesIllegalMove([&] { controller.endMoveAndSelect(true); }, "-endMoveAndSelect:");
    controller.beginMoveToRow(0);
    // A second begin must raise and leave the open move alone, including its drop row.
    raisesIllegalMove([&] { controller.beginMoveToRow(1); }, "-beginMoveToRow:");
    EXPECT_TRUE(controller.isMoving());
    controller.moveArrangedObjectAtOriginalIndex(1);
    // Row 1 goes above row 0 and gives B, A. Had the failed call replaced the drop row with 1, B
    // would have stayed in place and the order would be A, B.
    controller.endMoveAndSelect(false);
    EXPECT_EQ(titles(controller), (QStringList {"B", "A"}));
    EXPECT_FALSE(controller.isMoving());
}

TEST(JXDNDArrayControllerTest, DropsReorderOnlyWithRowsOfTheList)
{
    struct Owner : JXDNDArrayControllerDraggingDelegate {
        const QObject* sharing = nullptr;
        // Counts how often the controller passes validation on. The delegate answers Copy each
        // time, so a None or Move seen below was decided by the controller itself.
        int validated = 0;
        bool arrayController_draggingSource_sharesContentWithTableView(
            JXDNDArrayController&, const QObject* source, const platform::TableView&) override
        {
            // Compares identity only: a table shares the content when it is the very object set in
            // sharing.
            return source == sharing;
        }
        std::optional<quint64> arrayController_validateDrop_proposedRow_proposedDropOperation(
            JXDNDArrayController&, const platform::DraggingInfo&, int, platform::TableViewDropOperation) override
        {
            ++validated;
            return platform::DragOperation::Copy;
        }
    } owner;
    JXDNDArrayController controller;
    platform::TableView table;
    platform::TableView other;
    table.addTableColumn(platform::TableColumn {QStringLiteral("title")});
    controller.setTableView(&table);
    controller.setDraggingDelegate(&owner);
    controller.setContent({"A", "B", "C", "D"});

    // Without an internal type a drag from the same table is refused before the delegate is asked.
    QMimeData own;
    // Either result will do, a refusal or data without formats; what counts is that no row numbers
    // are written while no type is set.
    EXPECT_TRUE(controller.writeRows(table, {1}, own) == false || own.formats().isEmpty());
    EXPECT_EQ(controller.validateDrop(table, dragOf(own, &table), 0, platform::TableViewDropOperation::On),
        platform::DragOperation::None);
    EXPECT_EQ(owner.validated, 0);

    controller.setInternalDragType(dragType);
    QMimeData rows;
    ASSERT_TRUE(controller.writeRows(table, {1, 3}, rows));
    // The rows are plain decimal indexes in ascending order, the form that the drop side accepts.
    EXPECT_EQ(rows.data(dragType), QByteArray("1,3"));
    // A negative proposal is a drop above row 0.
    EXPECT_EQ(controller.validateDrop(table, dragOf(rows, &table), -1, platform::TableViewDropOperation::On),
        platform::DragOperation::Move);
    // validateDrop also retargets the table: the proposal On row -1 becomes Above row 0, because
    // reordering puts rows between others and not onto them.
    EXPECT_EQ(table.dropTarget().row, 0);
    EXPECT_EQ(table.dropTarget().operation, platform::TableViewDropOperation::Above);
    // The raw -1 is passed again, so acceptDrop has to map it to row 0 itself and cannot count on
    // the target set during validation.
    ASSERT_TRUE(controller.acceptDrop(table, dragOf(rows, &table), -1, platform::TableViewDropOperation::Above));
    EXPECT_EQ(titles(controller), (QStringList {"B", "D", "A", "C"}));

    // Crafted or stale rows (out of range, repeated, out of order, not numbers) are refused, from this table
    // and from one that shares the content.
    owner.sharing = &other;
    // The list has four rows, so 0 to 3 are valid and 9 is out of range. "3,1" names existing rows
    // but breaks the ascending order.
    for (const QByteArray& crafted :
        {QByteArray("9"), QByteArray("1,1"), QByteArray("3,1"), QByteArray("-1"), QByteArray("x"), QByteArray("")}) {
        SCOPED_TRACE(crafted.toStdString());
        QMimeData data;
        data.setData(dragType, crafted);
        for (QObject* source : {static_cast<QObject*>(&table), static_cast<QObject*>(&other)}) {
            EXPECT_EQ(controller.validateDrop(table, dragOf(data, source), 0, platform::TableViewDropOperation::Above),
                platform::DragOperation::None);
            // Accepting is tested apart from validating, so acceptDrop has to check the rows on
            // its own even when validation was skipped.
            EXPECT_FALSE(
                controller.acceptDrop(table, dragOf(data, source), 0, platform::TableViewDropOperation::Above));
        }
        // Checked after both sources have tried, so a drop that moved some rows before it failed
        // would show.
        EXPECT_EQ(titles(controller), (QStringList {"B", "D", "A", "C"}));
    }
    // The sharing table's rows reorder this list.
    QMimeData shared;
    shared.setData(dragType, "0");
    // Row 0 is B at this point and gap 4 is past the end, so B, D, A, C becomes D, A, C, B.
    ASSERT_TRUE(controller.acceptDrop(table, dragOf(shared, &other), 4, platform::TableViewDropOperation::Above));
    EXPECT_EQ(titles(controller), (QStringList {"D", "A", "C", "B"}));
    // Other drags go to the delegate.
    QMimeData text;
    text.setText(QStringLiteral("new"));
    EXPECT_EQ(controller.validateDrop(table, dragOf(text, nullptr), 1, platform::TableViewDropOperation::On),
        platform::DragOperation::Copy);
    // One call in all: none of the earlier drags, neither the reordering ones nor the refused
    // ones, reached the delegate.
    EXPECT_EQ(owner.validated, 1);
}

TEST(JXDNDArrayControllerTest, AddingAndRemovingPostTheirNotifications)
{
    JXDNDArrayController controller;
    QAbstractItemModelTester tester(&controller, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QStringList heard;
    auto& center = platform::NotificationCenter::defaultCenter();
    // Both callbacks append to the same list, so the final comparison checks the order of the
    // notifications as well as their number.
    const auto added = center.addObserver(JXDNDArrayControllerDidAddObjectNotification, &controller,
        [&](const platform::Notification& note) { heard.append(note.userInfo.value("Object").toString()); });
    const auto removed = center.addObserver(JXDNDArrayControllerDidRemoveObjectNotification, &controller,
        [&](const platform::Notification&) { heard.append(QStringLiteral("removed")); });
    controller.addObject(QStringLiteral("A"));
    controller.addObject(QStringLiteral("B"));
    EXPECT_EQ(controller.selectionIndex(), 1);
    // remove() takes no argument and works on the selection. Adding B selected it at index 1, so B
    // goes and A stays.
    controller.remove();
    // The callbacks hold a reference to a local list, so they are removed before the test ends;
    // the content set below is then no longer recorded.
    center.removeObserver(added);
    center.removeObserver(removed);
    EXPECT_EQ(heard, (QStringList {"A", "B", "removed"}));
    EXPECT_EQ(titles(controller), QStringList {"A"});

    controller.setContent({"A", "B", "C", "D", "E"});
    // Index 2 is a gap counted before the move. A lies above it and D below, so the block starts
    // at 2 - 1 = 1, between B and C.
    controller.moveObjectsInArrangedObjectsFromIndexes_toIndex({0, 3}, 2);
    EXPECT_EQ(titles(controller), (QStringList {"B", "A", "D", "C", "E"}));
    // Only rows strictly above count: 0 and 1 do, 3 itself and 5 do not. This is the correction
    // subtracted from a drop row to find where the block starts.
    EXPECT_EQ(JXDNDArrayController::rowsAboveRow_inIndexSet(3, {0, 1, 3, 5}), 2);
    EXPECT_EQ(JXDNDArrayController::indexSetFromRows({3, 1}), (platform::IndexSet {1, 3}));
}

// A drag started on another column shows the dragging column's cells of the dragged rows, with the press
// point over them; started on the dragging column itself, or with no dragging column, the row's own picture.
TEST(JXDNDArrayControllerTest, TheDragPictureHoldsTheDraggingColumnsCellsUnderTheMouse)
{
    JXDNDArrayController controller;
    controller.setInternalDragType(dragType);
    platform::TableView table;
    for (const char* identifier : {"name", "size", "kind"}) {
        table.addTableColumn(platform::TableColumn {QString::fromLatin1(identifier)});
        // Equal, fixed widths let the picture's width be checked as 120 and keep a press point
        // from one column inside a cell of another.
        table.setColumnWidth(QString::fromLatin1(identifier), 120);
    }
    table.setAllowsMultipleSelection(true);
    controller.setTableView(&table);
    // Each row is a map keyed by column identifier. Alpha gets the size 500 KB, so a picture taken
    // from the wrong column has different pixels.
    QVariantList objects;
    for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta"})
        objects.append(QVariantMap {{QStringLiteral("name"), QString::fromLatin1(name)},
            {QStringLiteral("size"), QStringLiteral("%1 KB").arg(qstrlen(name) * 100)},
            {QStringLiteral("kind"), QStringLiteral("Text")}});
    controller.setContent(objects);
    table.resize(420, 240);
    table.show();
    table.reloadData();
    // Pending show and layout events are handled first, because the cell frames and grabbed pixels
    // below depend on the final geometry.
    QApplication::processEvents();
    ASSERT_EQ(table.numberOfRows(), 4);
    controller.setDraggingColumn(0);

    // The press is in the size column of row 1, a dragged row, while the dragging column is the
    // name column.
    const QRect sizeCell = table.frameOfCellAtColumn_row(1, 1);
    const QPoint press = sizeCell.center();
    QPoint hotSpot;
    const QPixmap picture = controller.dragPixmapForRows_pressPoint({1, 3}, press, &hotSpot);
    ASSERT_FALSE(picture.isNull());
    const QRect nameOf1 = table.frameOfCellAtColumn_row(0, 1);
    const QRect nameOf3 = table.frameOfCellAtColumn_row(0, 3);
    // The height runs from the top of row 1 to the bottom of row 3, with room for row 2 although
    // it is not dragged. QRect::bottom() is the last row of pixels inside, hence the + 1.
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(120, nameOf3.bottom() - nameOf1.top() + 1));
    // Comparing QImages also takes their format into account, so both sides are converted to the
    // same one.
    const auto pixels = [](const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); };
    const QImage drawn = pixels(picture);
    const QImage cell1 = pixels(table.viewport()->grab(nameOf1));
    const QImage cell3 = pixels(table.viewport()->grab(nameOf3));
    EXPECT_EQ(drawn.copy(QRect(QPoint(0, 0), cell1.size())), cell1) << "row 1's name cell";
    // Row 3's cell is looked for at its distance from row 1 in the table, not directly below row
    // 1's cell.
    EXPECT_EQ(drawn.copy(QRect(QPoint(0, nameOf3.top() - nameOf1.top()), cell3.size())), cell3)
        << "row 3's name cell at its place below";
    EXPECT_NE(drawn.copy(QRect(QPoint(0, 0), cell1.size())), pixels(table.viewport()->grab(sizeCell)))
        << "not the size cell under the mouse";
    // The offset is measured in the pressed size cell but applied to the picture of name cells, so
    // the picture lies under the pointer although its column is elsewhere.
    EXPECT_EQ(hotSpot, press - sizeCell.topLeft()) << "the mouse where it was inside its cell";
    // The same table's own route gives the drag that picture.
    QPoint viewHotSpot;
    // Asking the table must lead to the controller's picture and hot spot, as a real drag starts
    // from the table.
    EXPECT_EQ(pixels(table.dragPixmapForRows({1, 3}, press, &viewHotSpot)), drawn);
    EXPECT_EQ(viewHotSpot, hotSpot);

    // Pressed on the dragging column, or with none: the row's own picture.
    QPoint rowHotSpot;
    const QImage row = pixels(table.viewport()->grab(table.rectOfRow(1)));
    // A null pixmap tells the table to use its own picture, which the next check compares with the
    // grabbed row.
    EXPECT_TRUE(controller.dragPixmapForRows_pressPoint({1}, nameOf1.center(), &rowHotSpot).isNull());
    EXPECT_EQ(pixels(table.dragPixmapForRows({1}, nameOf1.center(), &rowHotSpot)), row);
    // A column of -1 means no dragging column, so even a press on the size cell gives the whole
    // row.
    controller.setDraggingColumn(-1);
    EXPECT_EQ(pixels(table.dragPixmapForRows({1}, press, &rowHotSpot)), row);
    // For a whole row the hot spot is measured from the row's corner, not from the pressed cell.
    EXPECT_EQ(rowHotSpot, press - table.rectOfRow(1).topLeft());
}
