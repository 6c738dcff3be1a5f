#pragma once

#include "framework/AppKitExport.h"
#include "framework/tables/JXDNDArrayControllerNotifications.h"
#include "platform/appkit/TableView.h"
#include "platform/foundation/IndexSet.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QVariantList>

class JXDNDArrayController;

// Everything a list's drags do that is not a reordering of its own rows. Every operation is optional: the
// defaults answer that the delegate does not take part.
class JX_EXPORT JXDNDArrayControllerDraggingDelegate {
public:
    virtual ~JXDNDArrayControllerDraggingDelegate();
    // Adds the delegate's own data for a dragged row; false when the delegate writes nothing at all.
    virtual bool arrayController_writeDataToPasteboardItem_row(
        JXDNDArrayController& controller, QMimeData& item, int row);
    // Not answering leaves the controller's own answer.
    virtual std::optional<quint64> arrayController_validateDrop_proposedRow_proposedDropOperation(
        JXDNDArrayController& controller, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation);
    virtual std::optional<bool> arrayController_acceptDrop_row_dropOperation(JXDNDArrayController& controller,
        const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation);
    // Whether a drag from that source reorders this list (a table showing the same content).
    virtual bool arrayController_draggingSource_sharesContentWithTableView(
        JXDNDArrayController& controller, const QObject* source, const platform::TableView& tableView);
};

// An editable list whose rows the user reorders by dragging them in its table; drags that are not such a
// reordering go to a dragging delegate. It is the list model of its objects and the table's data source: a
// table column shows the value under the column's identifier of each object (a QVariantMap), or the object
// itself. Objects move in a begin / move / end protocol that callers may drive in code too.
class JX_EXPORT JXDNDArrayController : public QAbstractListModel, public platform::TableViewDataSource {
    Q_OBJECT
public:
    explicit JXDNDArrayController(QObject* parent = nullptr);
    ~JXDNDArrayController() override;

    // --- Content ---

    const QVariantList& arrangedObjects() const { return m_objects; }
    void setContent(const QVariantList& objects);
    platform::IndexSet selectionIndexes() const;
    void setSelectionIndexes(const platform::IndexSet& indexes);
    qsizetype selectionIndex() const;

    // Adds at the end and selects it, then posts the did-add notification.
    void addObject(const QVariant& object);
    // The same, then starts editing the new row's cell in columnToEditOnInsert.
    void addObjectAndEdit(const QVariant& object);
    // Removes the selected objects, then posts the did-remove notification.
    void remove();
    void insertObjectAtArrangedObjectIndex(const QVariant& object, qsizetype index);
    void removeObjectAtArrangedObjectIndex(qsizetype index);
    // The table's row is not reloaded: a table that asked for the change shows it already, others reload it.
    void replaceObjectAtArrangedObjectIndex(qsizetype index, const QVariant& object);

    // --- Settings ---

    platform::TableView* tableView() const { return m_tableView; }
    // The table shows this controller's objects: it becomes the table's data source.
    void setTableView(platform::TableView* tableView);
    // The table whose rows these objects are, for an owner that stays the table's data source (and answers
    // from arrangedObjects); moves, insertions, selection and drops go through the table as with setTableView.
    void attachTableView(platform::TableView* tableView);
    QString internalDragType() const { return m_internalDragType; }
    void setInternalDragType(const QString& type);
    bool animatesToDestination() const { return m_animatesToDestination; }
    void setAnimatesToDestination(bool animates) { m_animatesToDestination = animates; }
    bool allowsExternalDrags() const { return m_allowsExternalDrags; }
    void setAllowsExternalDrags(bool allows) { m_allowsExternalDrags = allows; }
    int columnToEditOnInsert() const { return m_columnToEditOnInsert; }
    void setColumnToEditOnInsert(int column) { m_columnToEditOnInsert = column; }
    JXDNDArrayControllerDraggingDelegate* draggingDelegate() const { return m_delegate; }
    void setDraggingDelegate(JXDNDArrayControllerDraggingDelegate* delegate) { m_delegate = delegate; }
    // The column whose cells show in a drag started on any other column, under the mouse; -1 keeps the
    // picture of the row.
    int draggingColumn() const { return m_draggingColumn; }
    void setDraggingColumn(int column) { m_draggingColumn = column; }
    // The drag's picture for a press at the point (the table's viewport): the dragging column's cells of the
    // rows, the hot spot where the press was inside its cell. Null where the row's own picture is kept.
    QPixmap dragPixmapForRows_pressPoint(const platform::IndexSet& rows, QPoint press, QPoint* hotSpot) const;

    // --- The move protocol: begin, moves in ascending order of the indexes before the move, end. Out of
    // order it raises platform::Exception "JXDNDArrayController: illegal move." and changes nothing.

    void beginMoveToRow(int row);
    void moveArrangedObjectAtOriginalIndex(qsizetype index);
    void endMoveAndSelect(bool select);
    void endMoveAndSelect_notify(bool select, bool notify);
    bool isMoving() const { return m_moving; }
    // Moves the objects at the indexes to the insertion index, without notifying or selecting.
    void moveObjectsInArrangedObjectsFromIndexes_toIndex(const platform::IndexSet& indexes, qsizetype insertion);

    static platform::IndexSet indexSetFromRows(const QVariantList& rows);
    static QVariantList rowsFromIndexSet(const platform::IndexSet& indexes);
    static qsizetype rowsAboveRow_inIndexSet(qsizetype row, const platform::IndexSet& indexes);

    // The rows a drag carries under the internal type, when they are rows of this list: ascending, without
    // repeats and in range; nothing otherwise (such a drop is refused).
    std::optional<QList<qsizetype>> internalRowsOfDrag(const QMimeData* data) const;

    // --- QAbstractListModel ---
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // --- platform::TableViewDataSource ---
    int numberOfRows(platform::TableView& view) override;
    QVariant objectValue(platform::TableView& view, const platform::TableColumn* column, int row) override;
    void setObjectValue(
        platform::TableView& view, const QVariant& value, const platform::TableColumn* column, int row) override;
    bool writeRows(platform::TableView& view, const platform::IndexSet& rows, QMimeData& data) override;
    quint64 validateDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;
    bool acceptDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;

private:
    bool isInternalDrag(const platform::DraggingInfo& info) const;
    void installDragPixmapMaker();
    [[noreturn]] void raiseIllegalMove(const QString& reason) const;
    // One object from one index to another, told to the model's views and the table.
    void moveObject(qsizetype from, qsizetype to);

    QVariantList m_objects;
    platform::IndexSet m_selection;
    QPointer<platform::TableView> m_tableView;
    QString m_internalDragType;
    bool m_animatesToDestination = false;
    bool m_allowsExternalDrags = false;
    int m_columnToEditOnInsert = 0;
    JXDNDArrayControllerDraggingDelegate* m_delegate = nullptr;
    int m_draggingColumn = 0;

    platform::IndexSet m_movedIndexes;
    int m_dropIndex = -1;
    qsizetype m_insertionIndex = -1;
    bool m_moving = false;
};
