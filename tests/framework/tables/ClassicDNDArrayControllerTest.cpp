/*
 * Drives a drag and drop array controller over the five strings A to E and compares the resulting
 * order, selection and notifications. A counting subclass checks how moves are carried out, while
 * the later tests pair a real table view with a controller. A drag there runs in the order a
 * user's would: the source controller writes its rows into the mime data, then the receiving
 * controller validates and accepts the drop from the same dragging information. Rows reach another
 * table only through the global type and its delegate.
 */
#include "framework/tables/JXClassicDNDArrayController.h"

#include <QMimeData>

#include <gtest/gtest.h>

namespace {

// Records every single-object step a move makes.
class RecordingArrayController : public JXClassicDNDArrayController<QString> {
public:
    // Fills the arranged objects directly, so building the list adds nothing to the step count.
    explicit RecordingArrayController(const QStringList& objects) { m_arrangedObjects = objects; }
    void insertObject_atArrangedObjectIndex(const QString& object, qsizetype index) override
    {
        // Counts first and then hands over to the base class, which makes the actual change.
        ++steps;
        JXClassicDNDArrayController::insertObject_atArrangedObjectIndex(object, index);
    }
    void removeObjectAtArrangedObjectIndex(qsizetype index) override
    {
        ++steps;
        JXClassicDNDArrayController::removeObjectAtArrangedObjectIndex(index);
    }
    int steps = 0;
};

} // namespace

TEST(ClassicDNDArrayController, MovedRowsGoTogetherBeforeTheTargetInSingleObjectSteps)
{
    const struct {
        platform::IndexSet rows;
        // Counted in the list as it stands before the move. With rows 0 and 4 and target 2, A and
        // E both land before C, giving "B A E C D". A target past the end, such as 9, works like
        // 5.
        qsizetype target;
        const char* expected;
    } cases[] = {
        {{0, 1}, 4, "C D A B E"},
        {{3, 4}, 1, "A D E B C"},
        {{0, 4}, 2, "B A E C D"},
        {{1, 2}, 5, "A D E B C"},
        {{1, 2}, 9, "A D E B C"},
        {{2}, 2, "A B C D E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        RecordingArrayController controller({"A", "B", "C", "D", "E"});
        controller.moveObjectsInArrangedObjectsFromIndexes_toIndex(c.rows, c.target);
        EXPECT_EQ(controller.arrangedObjects().join(QLatin1Char(' ')), QString::fromLatin1(c.expected));
        // Holds for a move that changes nothing too: row 2 to target 2 keeps the order but still
        // takes two steps.
        EXPECT_EQ(controller.steps, 2 * c.rows.count()) << "one removal and one insertion per object";
    }
}

namespace {

// A table of strings; its values are the strings themselves.
class StringsController : public JXClassicDNDArrayController<QString> {
public:
    QVariant objectValue(platform::TableView&, const platform::TableColumn*, int row) override
    {
        // A row outside the list gives a null string instead of failing.
        return m_arrangedObjects.value(row);
    }
};

// Takes drops of the global type by appending the dropped text.
class ListDelegate : public JXClassicDNDArrayControllerDraggingDelegate<QString> {
public:
    void arrayController_setPasteboardDataForType_toPasteboard_rowIndexes(JXClassicDNDArrayController<QString>& from,
        const QString& type, QMimeData& data, const platform::IndexSet& rows) override
    {
        QStringList texts;
        for (const qsizetype row : rows)
            texts << from.arrangedObjects().at(row);
        // The comma is the separator the accepting side splits at, so a dropped text must not
        // contain one.
        data.setData(type, texts.join(u',').toUtf8());
    }
    bool arrayController_acceptDropForType_pasteboard_row_dropOperation(JXClassicDNDArrayController<QString>& into,
        const QString& type, const QMimeData& data, int row, platform::TableViewDropOperation) override
    {
        // The row moves on with each insertion, which keeps the texts in their dragged order:
        // "B,C" dropped at 1 puts B at 1 and C at 2.
        for (const QString& text : QString::fromUtf8(data.data(type)).split(u','))
            into.insertObject_atArrangedObjectIndex(text, row++);
        return true;
    }
};

const QString RowsType = QStringLiteral("com.quorvane.plumener.pasteboard.internal-test-row");
const QString ListsType = QStringLiteral("com.quorvane.plumener.pasteboard.test-list-item");

// A view wired to its own controller with five rows and the private row type set. Two instances
// stand for two separate tables in one program.
struct Table {
    Table()
    {
        view.addTableColumn({QStringLiteral("name"), QStringLiteral("Name"), 200, 10, 1000, true});
        view.setAllowsMultipleSelection(true);
        controller.setTableView(&view);
        controller.setDragType(RowsType);
        controller.setContent({"A", "B", "C", "D", "E"});
        view.resize(300, 200);
    }
    QString rows() const { return controller.arrangedObjects().join(QLatin1Char(' ')); }
    // A drag of the rows from this table: the data it writes and the drop information.
    platform::DraggingInfo drag(const platform::IndexSet& rows, QMimeData& data, bool written = true)
    {
        // The last argument is the answer expected from the controller, so one helper serves drags
        // that start and drags that must not.
        EXPECT_EQ(controller.writeRows(view, rows, data), written);
        platform::DraggingInfo info;
        // Only the address is kept, so the caller's mime data has to outlive the returned
        // information.
        info.data = &data;
        info.source = &view;
        info.sourceOperationMask = platform::DragOperation::Every;
        return info;
    }
    // Declared before the controller, which is given its address, and therefore destroyed after
    // it.
    platform::TableView view;
    StringsController controller;
};

} // namespace

TEST(ClassicDNDArrayController, RowsDraggedInsideTheTableMoveSelectAndAnnounceTheirBlock)
{
    const struct {
        platform::IndexSet dragged;
        int row;
        const char* expected;
        // The rows the moved block occupies afterwards. Dragging rows 3 and 4 to row 1 leaves D
        // and E at 1 and 2.
        platform::IndexSet selected;
    } cases[] = {
        {{3, 4}, 1, "A D E B C", {1, 2}},
        // Below the last row: to the end; a negative row counts as the first.
        {{0, 1}, 5, "C D E A B", {3, 4}},
        {{2}, -1, "C A B D E", {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Table table;
        QVariantMap notice;
        // Observes this table's controller only. The captured map is read right after the drop
        // without running an event loop, so the notification has to arrive during acceptDrop.
        platform::ObserverToken observer = platform::observe(JXDNDArrayControllerDragDidEndNotification,
            &table.controller, [&](const platform::Notification& note) { notice = note.userInfo; });
        QMimeData data;
        const platform::DraggingInfo info = table.drag(c.dragged, data);
        // The drop is proposed on a row, yet the view must end up with a target between rows,
        // since rows can only be moved, not dropped into each other.
        EXPECT_EQ(table.controller.validateDrop(table.view, info, c.row, platform::TableViewDropOperation::On),
            platform::DragOperation::Move);
        EXPECT_EQ(table.view.dropTarget().operation, platform::TableViewDropOperation::Above);
        EXPECT_TRUE(table.controller.acceptDrop(table.view, info, c.row, platform::TableViewDropOperation::Above));
        EXPECT_EQ(table.rows(), QString::fromLatin1(c.expected));
        EXPECT_EQ(table.view.selectedRowIndexes(), c.selected);
        EXPECT_EQ(notice.value(QStringLiteral("OldIndexes")).value<platform::IndexSet>(), c.dragged);
        // The new position is announced as one index, which is enough because the moved rows
        // always end up next to each other.
        EXPECT_EQ(notice.value(QStringLiteral("NewFirstIndex")).toLongLong(), *c.selected.begin());
    }
}

TEST(ClassicDNDArrayController, ForeignRowsAndStaleRowNumbersAreRefusedTheGlobalTypeGoesToTheDelegate)
{
    Table from;
    Table into;
    // Only the private type from another table: refused.
    QMimeData rowsOnly;
    // The information names the first table's view as its source, which is how the second
    // controller can tell that the rows are not its own.
    const platform::DraggingInfo foreign = from.drag({0}, rowsOnly);
    EXPECT_EQ(into.controller.validateDrop(into.view, foreign, 0, platform::TableViewDropOperation::Above),
        platform::DragOperation::None);
    EXPECT_FALSE(into.controller.acceptDrop(into.view, foreign, 0, platform::TableViewDropOperation::Above));

    // Row numbers outside the rows are left out of a move.
    QMimeData forged;
    // Of these four entries only 1 names an existing row: 9 lies past the end, -3 before the start
    // and "x" is no number. So only B moves, to before E.
    forged.setData(RowsType,
        platform::writeBinaryPropertyList(
            QVariantList {qlonglong(1), qlonglong(9), qlonglong(-3), QStringLiteral("x")}));
    platform::DraggingInfo own = foreign;
    own.data = &forged;
    // With its own view as the source the drop counts as a move inside the table, and the row
    // numbers are read.
    own.source = &into.view;
    EXPECT_TRUE(into.controller.acceptDrop(into.view, own, 4, platform::TableViewDropOperation::Above));
    EXPECT_EQ(into.rows(), QStringLiteral("A C D B E"));

    // The global type: written by the delegate, validated as a copy above the row, taken by the delegate.
    ListDelegate delegate;
    // Both sides need the type and the delegate: the first table to write the texts, the second to
    // take them.
    for (Table* table : {&from, &into}) {
        table->controller.setGlobalDragType(ListsType);
        table->controller.setDraggingDelegate(&delegate);
    }
    QMimeData both;
    const platform::DraggingInfo global = from.drag({1, 2}, both);
    EXPECT_EQ(both.data(ListsType), QByteArray("B,C"));
    EXPECT_EQ(into.controller.validateDrop(into.view, global, 1, platform::TableViewDropOperation::On),
        platform::DragOperation::Copy);
    EXPECT_EQ(into.view.dropTarget(), (platform::TableView::DropTarget {1, platform::TableViewDropOperation::Above}));
    EXPECT_TRUE(into.controller.acceptDrop(into.view, global, 1, platform::TableViewDropOperation::Above));
    // The second table held "A C D B E" after the move above. B and C go in at row 1 as copies, so
    // C and B now occur twice.
    EXPECT_EQ(into.rows(), QStringLiteral("A B C C D B E"));

    // Types others registered stay when the controller replaces its own.
    JXDraggedTypes::registerForDraggedTypes(into.view, {QStringLiteral("public.file-url")});
    // Only the previous private type is taken out of the registered list. The new one joins at the
    // end, behind the global type and the file type.
    into.controller.setDragType(QStringLiteral("com.quorvane.plumener.pasteboard.internal-other"));
    EXPECT_EQ(JXDraggedTypes::registeredDraggedTypes(into.view),
        (QStringList {ListsType, QStringLiteral("public.file-url"),
            QStringLiteral("com.quorvane.plumener.pasteboard.internal-other")}));

    // Without either type no drag starts.
    Table bare;
    // The table has no global type either, so there is nothing to write and writeRows must return
    // false.
    bare.controller.setDragType(QString());
    QMimeData nothing;
    bare.drag({0}, nothing, false);
}

TEST(ClassicDNDArrayController, AddAndEditStartsEditingTheNewRowAndRemoveAnnouncesItself)
{
    Table table;
    table.view.show();
    QStringList notices;
    platform::ObserverToken added = platform::observe(
        JXDNDArrayControllerDidAddObjectNotification, &table.controller, [&](const platform::Notification& note) {
            notices << note.userInfo.value(QStringLiteral("Object")).toString();
        });
    platform::ObserverToken removed = platform::observe(JXDNDArrayControllerDidRemoveObjectNotification,
        &table.controller, [&](const platform::Notification&) { notices << QStringLiteral("removed"); });
    // The new object goes to the end, index 5, and that row is both selected and opened for
    // editing.
    table.controller.addObjectAndEdit(QStringLiteral("F"));
    EXPECT_EQ(table.rows(), QStringLiteral("A B C D E F"));
    EXPECT_EQ(table.view.selectedRowIndexes(), platform::IndexSet {5});
    EXPECT_TRUE(table.view.isEditing());
    table.view.setFocus();
    // Picks A and F, the first and the last row, so the removal has to cope with rows that are not
    // adjacent.
    table.view.selectRowIndexes({0, 5}, false);
    table.controller.remove();
    EXPECT_EQ(table.rows(), QStringLiteral("B C D E"));
    EXPECT_EQ(table.controller.content().join(QLatin1Char(' ')), QStringLiteral("B C D E"));
    // Two objects were removed, but a single "removed" is expected: the notification is sent once
    // per removal, not once per object.
    EXPECT_EQ(notices, (QStringList {QStringLiteral("F"), QStringLiteral("removed")}));
}
