#pragma once

#include "framework/tables/JXArrayController.h"
#include "framework/tables/JXDNDArrayControllerNotifications.h"
#include "framework/tables/JXDraggedTypes.h"
#include "platform/appkit/TableView.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"

#include <QLineEdit>
#include <QList>
#include <QMimeData>
#include <QString>
#include <QVariant>

template <typename T> class JXClassicDNDArrayController;

// Handles the drags between lists (the global drag type). Only the acceptance is needed.
template <typename T> class JXClassicDNDArrayControllerDraggingDelegate {
public:
    virtual ~JXClassicDNDArrayControllerDraggingDelegate() = default;
    // Writes the rows' data under the global type.
    virtual void arrayController_setPasteboardDataForType_toPasteboard_rowIndexes(
        JXClassicDNDArrayController<T>&, const QString& type, QMimeData& data, const platform::IndexSet& rows)
    {
    }
    // The operation of a drop of the global type; nothing: the drop falls above the row as a copy.
    virtual std::optional<quint64> arrayController_validateDrop_proposedRow_proposedDropOperation(
        JXClassicDNDArrayController<T>&, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation)
    {
        return std::nullopt;
    }
    // Takes a drop of the global type; true when it did.
    virtual bool arrayController_acceptDropForType_pasteboard_row_dropOperation(JXClassicDNDArrayController<T>&,
        const QString& type, const QMimeData& data, int row, platform::TableViewDropOperation operation)
        = 0;
};

// The array controller of a table whose rows are its arranged objects, and the table's drag-and-drop data
// source: rows are reordered by dragging them inside the table under a private drag type (their row numbers
// travel), and drags of a global type between lists go to the dragging delegate. Every edit tells the table
// which rows came, went or moved, so the table's selection stays on its objects. Reordering is a series of
// single-object removals and insertions, so a subclass that overrides those two sees every step of a move.
// Main thread only.
template <typename T>
class JXClassicDNDArrayController : public JXArrayController<T>, public platform::TableViewDataSource {
public:
    using DraggingDelegate = JXClassicDNDArrayControllerDraggingDelegate<T>;

    ~JXClassicDNDArrayController() override
    {
        if (this->m_tableView && this->m_tableView->dataSource() == this)
            this->m_tableView->setDataSource(nullptr);
    }

    // The controller becomes the table's data source.
    void setTableView(platform::TableView* view) override
    {
        JXArrayController<T>::setTableView(view);
        if (view)
            view->setDataSource(this);
    }

    const QString& dragType() const { return m_dragType; }
    const QString& globalDragType() const { return m_globalDragType; }
    // Replace the type among the table's registered drag types (types others registered stay).
    void setDragType(const QString& type)
    {
        if (this->m_tableView)
            JXDraggedTypes::replaceDraggedType(*this->m_tableView, m_dragType, type);
        m_dragType = type;
    }
    void setGlobalDragType(const QString& type)
    {
        if (this->m_tableView)
            JXDraggedTypes::replaceDraggedType(*this->m_tableView, m_globalDragType, type);
        m_globalDragType = type;
    }
    int columnToEditOnInsert() const { return m_columnToEditOnInsert; }
    void setColumnToEditOnInsert(int column) { m_columnToEditOnInsert = column; }
    DraggingDelegate* draggingDelegate() const { return m_draggingDelegate; }
    void setDraggingDelegate(DraggingDelegate* delegate) { m_draggingDelegate = delegate; }

    // --- Adding and removing -----------------------------------------------------------------------------

    // Appends the object, then posts JXDNDArrayControllerDidAddObjectNotification.
    void addObject(const T& object) override
    {
        JXArrayController<T>::addObject(object);
        postDidAdd(object);
    }
    // Appends the object, selects its row and starts editing the cell at columnToEditOnInsert, then posts
    // JXDNDArrayControllerDidAddObjectNotification.
    void addObjectAndEdit(const T& object)
    {
        JXArrayController<T>::addObject(object);
        if (platform::TableView* table = this->m_tableView) {
            const int row = int(this->m_arrangedObjects.lastIndexOf(object));
            table->selectRowIndexes({row}, false);
            table->scrollRowToVisible(row);
            if (m_columnToEditOnInsert >= 0 && m_columnToEditOnInsert < int(table->tableColumns().size()))
                table->editColumn(m_columnToEditOnInsert, row);
        }
        postDidAdd(object);
    }
    // Removes the selected objects, then posts JXDNDArrayControllerDidRemoveObjectNotification.
    void remove()
    {
        this->removeSelectedObjects();
        platform::NotificationCenter::defaultCenter().post(
            JXDNDArrayControllerDidRemoveObjectNotification, static_cast<const void*>(this));
    }

    // --- Moving rows -------------------------------------------------------------------------------------

    // Moves the objects at the indexes, keeping their order, in front of the object that was at the target
    // (counted before the move; the count of objects or more: the end), one single-object step at a time.
    void moveObjectsInArrangedObjectsFromIndexes_toIndex(const platform::IndexSet& indexes, qsizetype target)
    {
        const QList<qsizetype> ordered = indexes.toList();
        qsizetype runningTarget = std::min(target, this->m_arrangedObjects.size());
        qsizetype shift = 0;
        for (auto it = ordered.crbegin(); it != ordered.crend(); ++it) {
            const qsizetype index = *it;
            if (index < runningTarget) {
                const T object = this->m_arrangedObjects.value(index);
                this->removeObjectAtArrangedObjectIndex(index);
                this->insertObject_atArrangedObjectIndex(object, runningTarget - 1);
                --runningTarget;
            } else {
                const T object = this->m_arrangedObjects.value(index + shift);
                this->removeObjectAtArrangedObjectIndex(index + shift);
                this->insertObject_atArrangedObjectIndex(object, runningTarget);
                ++shift;
            }
        }
    }

    static platform::IndexSet indexSetFromRows(const QVariantList& rows)
    {
        platform::IndexSet indexes;
        for (const QVariant& row : rows) {
            bool ok = false;
            const qlonglong value = row.toLongLong(&ok);
            if (ok && value >= 0)
                indexes.add(qsizetype(value));
        }
        return indexes;
    }
    static QVariantList rowsFromIndexSet(const platform::IndexSet& indexes)
    {
        QVariantList rows;
        for (const qsizetype index : indexes)
            rows.append(qlonglong(index));
        return rows;
    }
    // The number of indexes below the row.
    static qsizetype rowsAboveRow_inIndexSet(qsizetype row, const platform::IndexSet& indexes)
    {
        qsizetype above = 0;
        for (const qsizetype index : indexes) {
            if (index >= row)
                break;
            ++above;
        }
        return above;
    }

    // --- Dragging ----------------------------------------------------------------------------------------

    virtual bool tableView_writeRowsWithIndexes_toPasteboard(
        platform::TableView& table, const platform::IndexSet& rows, QMimeData& data)
    {
        const bool global = !m_globalDragType.isEmpty() && m_draggingDelegate;
        if (m_dragType.isEmpty() && !global)
            return false;
        if (!m_dragType.isEmpty())
            data.setData(m_dragType, platform::writeBinaryPropertyList(rowsFromIndexSet(rows)));
        if (global) {
            // Declared before the delegate writes, so that it may fill it.
            data.setData(m_globalDragType, QByteArray());
            m_draggingDelegate->arrayController_setPasteboardDataForType_toPasteboard_rowIndexes(
                *this, m_globalDragType, data, rows);
        }
        return true;
    }

    virtual quint64 tableView_validateDrop_proposedRow_proposedDropOperation(platform::TableView& table,
        const platform::DraggingInfo& info, int row, platform::TableViewDropOperation operation)
    {
        if (isReorderingDrop(table, info)) {
            table.setDropRow(row, platform::TableViewDropOperation::Above);
            return platform::DragOperation::Move;
        }
        if (isGlobalDrop(table, info)) {
            if (const std::optional<quint64> answer
                = m_draggingDelegate->arrayController_validateDrop_proposedRow_proposedDropOperation(
                    *this, info, row, operation))
                return *answer;
            table.setDropRow(row, platform::TableViewDropOperation::Above);
            return platform::DragOperation::Copy;
        }
        return platform::DragOperation::None;
    }

    virtual bool tableView_acceptDrop_row_dropOperation(platform::TableView& table, const platform::DraggingInfo& info,
        int row, platform::TableViewDropOperation operation)
    {
        if (isReorderingDrop(table, info)) {
            const qsizetype target = std::max(row, 0);
            const platform::IndexSet dragged = draggedRows(*info.data);
            if (dragged.isEmpty())
                return false;
            moveObjectsInArrangedObjectsFromIndexes_toIndex(dragged, target);
            const qsizetype first
                = std::min(target, this->m_arrangedObjects.size()) - rowsAboveRow_inIndexSet(target, dragged);
            this->setSelectionIndexes(platform::IndexSet::range(first, dragged.count()));
            platform::NotificationCenter::defaultCenter().post(JXDNDArrayControllerDragDidEndNotification,
                static_cast<const void*>(this),
                {{QStringLiteral("OldIndexes"), QVariant::fromValue(dragged)},
                    {QStringLiteral("NewFirstIndex"), qlonglong(first)}});
            return true;
        }
        if (isGlobalDrop(table, info))
            return m_draggingDelegate->arrayController_acceptDropForType_pasteboard_row_dropOperation(
                *this, m_globalDragType, *info.data, row, operation);
        return false;
    }

    // --- platform::TableViewDataSource -------------------------------------------------------------------

    // The rows are the arranged objects; their values come from the owner (a subclass).
    int numberOfRows(platform::TableView&) override { return int(this->m_arrangedObjects.size()); }
    bool writeRows(platform::TableView& view, const platform::IndexSet& rows, QMimeData& data) override
    {
        return tableView_writeRowsWithIndexes_toPasteboard(view, rows, data);
    }
    quint64 validateDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override
    {
        return tableView_validateDrop_proposedRow_proposedDropOperation(view, info, row, operation);
    }
    bool acceptDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override
    {
        return tableView_acceptDrop_row_dropOperation(view, info, row, operation);
    }

protected:
    // A drag of the private type that started in this very table.
    bool isReorderingDrop(const platform::TableView& table, const platform::DraggingInfo& info) const
    {
        return info.data && info.source == &table && &table == this->m_tableView.data() && !m_dragType.isEmpty()
            && info.data->hasFormat(m_dragType);
    }
    // A drag of the global type from anywhere else.
    bool isGlobalDrop(const platform::TableView& table, const platform::DraggingInfo& info) const
    {
        return info.data && info.source != &table && !m_globalDragType.isEmpty() && m_draggingDelegate
            && info.data->hasFormat(m_globalDragType);
    }
    // The dragged rows that are arranged objects: others (a stale or forged list) are left out.
    platform::IndexSet draggedRows(const QMimeData& data) const
    {
        const std::optional<QVariant> list = platform::readPropertyList(data.data(m_dragType));
        if (!list || list->typeId() != QMetaType::QVariantList)
            return {};
        platform::IndexSet rows;
        for (const qsizetype row : indexSetFromRows(list->toList())) {
            if (row < this->m_arrangedObjects.size())
                rows.add(row);
        }
        return rows;
    }

private:
    void postDidAdd(const T& object)
    {
        platform::NotificationCenter::defaultCenter().post(JXDNDArrayControllerDidAddObjectNotification,
            static_cast<const void*>(this), {{QStringLiteral("Object"), QVariant::fromValue(object)}});
    }

    QString m_dragType;
    QString m_globalDragType;
    int m_columnToEditOnInsert = 0;
    DraggingDelegate* m_draggingDelegate = nullptr;
};
