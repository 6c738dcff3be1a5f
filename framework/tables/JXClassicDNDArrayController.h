#pragma once

#include "platform/appkit/TableView.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/NotificationCenter.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

// Posted after addObject (object: the controller; "Object": the added object).
inline const QString JXDNDArrayControllerDidAddObjectNotification
    = QStringLiteral("JXDNDArrayControllerDidAddObjectNotification");

// The array controller of a table whose rows are its arranged objects, in order. Every edit tells the table
// which rows came, went or moved, so the table's selection stays on its objects. Reordering is a series of
// single-object removals and insertions, so a subclass that overrides those two sees every step of a move.
// Main thread only.
template <typename T>
class JXClassicDNDArrayController {
public:
    virtual ~JXClassicDNDArrayController() = default;

    platform::TableView* tableView() const { return m_tableView; }
    void setTableView(platform::TableView* view) { m_tableView = view; }

    const QList<T>& arrangedObjects() const { return m_arrangedObjects; }
    // Replaces every object; the table reloads with nothing selected.
    void setContent(const QList<T>& objects)
    {
        m_arrangedObjects = objects;
        if (m_tableView) {
            m_tableView->withoutSelectionNotifications([this] { m_tableView->deselectAll(); });
            m_tableView->reloadData();
        }
    }

    // The single-object edits.
    virtual void insertObject_atArrangedObjectIndex(const T& object, qsizetype index)
    {
        index = std::clamp<qsizetype>(index, 0, m_arrangedObjects.size());
        edit([&] { m_arrangedObjects.insert(index, object); }, [&](platform::TableView& table, auto change) {
            table.insertRowAtIndex(int(index), change);
        });
    }
    virtual void removeObjectAtArrangedObjectIndex(qsizetype index)
    {
        if (index < 0 || index >= m_arrangedObjects.size())
            return;
        edit([&] { m_arrangedObjects.removeAt(index); }, [&](platform::TableView& table, auto change) {
            table.removeRowAtIndex(int(index), change);
        });
    }
    // Appends the object, then posts JXDNDArrayControllerDidAddObjectNotification.
    void addObject(const T& object)
    {
        const int row = int(m_arrangedObjects.size());
        edit([&] { m_arrangedObjects.append(object); },
            [&](platform::TableView& table, auto change) { table.insertRowAtIndex(row, change); });
        platform::NotificationCenter::defaultCenter().post(JXDNDArrayControllerDidAddObjectNotification,
            static_cast<const void*>(this), {{QStringLiteral("Object"), QVariant::fromValue(object)}});
    }

    // Moves the objects at the indexes, keeping their order, in front of the object that was at the target
    // (counted before the move; the count of objects or more: the end), one single-object step at a time.
    void moveObjectsInArrangedObjectsFromIndexes_toIndex(const platform::IndexSet& indexes, qsizetype target)
    {
        const QList<qsizetype> ordered = indexes.toList();
        qsizetype runningTarget = std::min(target, m_arrangedObjects.size());
        qsizetype shift = 0;
        for (auto it = ordered.crbegin(); it != ordered.crend(); ++it) {
            const qsizetype index = *it;
            if (index < runningTarget) {
                const T object = m_arrangedObjects.value(index);
                removeObjectAtArrangedObjectIndex(index);
                insertObject_atArrangedObjectIndex(object, runningTarget - 1);
                --runningTarget;
            } else {
                const T object = m_arrangedObjects.value(index + shift);
                removeObjectAtArrangedObjectIndex(index + shift);
                insertObject_atArrangedObjectIndex(object, runningTarget);
                ++shift;
            }
        }
    }

    // The table's selection as objects.
    QList<T> selectedObjects() const
    {
        QList<T> objects;
        if (!m_tableView)
            return objects;
        for (const qsizetype row : m_tableView->selectedRowIndexes()) {
            if (row < m_arrangedObjects.size())
                objects.append(m_arrangedObjects.at(row));
        }
        return objects;
    }
    // Selects the rows of the objects listed (replacing the selection).
    void setSelectedObjects(const QList<T>& objects)
    {
        if (!m_tableView)
            return;
        platform::IndexSet rows;
        for (qsizetype row = 0; row < m_arrangedObjects.size(); ++row) {
            if (objects.contains(m_arrangedObjects.at(row)))
                rows.add(row);
        }
        m_tableView->selectRowIndexes(rows, false);
    }
    // Removes the selected objects (without the single-object steps).
    void removeSelectedObjects()
    {
        if (!m_tableView)
            return;
        const QList<qsizetype> ordered = m_tableView->selectedRowIndexes().toList();
        for (auto it = ordered.crbegin(); it != ordered.crend(); ++it) {
            const qsizetype row = *it;
            if (row < m_arrangedObjects.size())
                m_tableView->removeRowAtIndex(int(row), [&] { m_arrangedObjects.removeAt(row); });
        }
    }

protected:
    // Runs the change of the objects inside the table's announcement of it, or alone without a table.
    template <typename Change, typename Announce>
    void edit(Change change, Announce announce)
    {
        if (m_tableView)
            announce(*m_tableView, std::function<void()>(change));
        else
            change();
    }

    QList<T> m_arrangedObjects;
    QPointer<platform::TableView> m_tableView;
};
