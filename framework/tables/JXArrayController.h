#pragma once

#include "platform/appkit/TableView.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/SortDescriptor.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>

// The array controller of a table: the content (every object it manages) and the arranged objects (the
// content as the table shows it: filtered, sorted or otherwise rearranged by arrangeObjects), with the table's
// selection as objects. Every single-object edit changes both lists and tells the table which row came or
// went, so that the selection stays on its objects. Main thread only.
//
// Objects are compared by equality (identity for shared pointers). Values for keys, used by the sort
// descriptors and by subclasses that search, come from valueForKeyPath: the object's own valueForKey when
// it has one (nodes), else nothing.
template <typename T> class JXArrayController {
public:
    using FilterPredicate = std::function<bool(const T&)>;

    virtual ~JXArrayController() = default;

    platform::TableView* tableView() const { return m_tableView; }
    virtual void setTableView(platform::TableView* view) { m_tableView = view; }

    // --- Content and arrangement -------------------------------------------------------------------------

    const QList<T>& content() const { return m_content; }
    const QList<T>& arrangedObjects() const { return m_arrangedObjects; }
    // Replaces every object and rearranges; the table reloads with nothing selected.
    void setContent(const QList<T>& objects)
    {
        m_content = objects;
        m_arrangedObjects = arrangeObjects(m_content);
        if (m_tableView) {
            m_tableView->withoutSelectionNotifications([this] { m_tableView->deselectAll(); });
            m_tableView->reloadData();
        }
    }

    // Only the objects the predicate keeps are arranged (none: every object). Takes effect at the next
    // rearrangement.
    const FilterPredicate& filterPredicate() const { return m_filterPredicate; }
    void setFilterPredicate(FilterPredicate predicate) { m_filterPredicate = std::move(predicate); }
    // The arranged objects are sorted by these, first descriptor first (a stable sort). Takes effect at the
    // next rearrangement.
    const QList<platform::SortDescriptor>& sortDescriptors() const { return m_sortDescriptors; }
    void setSortDescriptors(const QList<platform::SortDescriptor>& descriptors) { m_sortDescriptors = descriptors; }

    // Arranges the content again; the table reloads, keeping the selected objects that are still shown.
    void rearrangeObjects()
    {
        const QList<T> selected = selectedObjects();
        m_arrangedObjects = arrangeObjects(m_content);
        if (m_tableView) {
            m_tableView->withoutSelectionNotifications([&] {
                m_tableView->reloadData();
                setSelectedObjects(selected);
            });
        }
    }

    // The value of an object for a key; nothing for an unknown key.
    virtual QVariant valueForKeyPath(const T& object, const QString& key) const
    {
        if constexpr (requires { object->valueForKey(key); }) {
            if (!object)
                return QVariant();
            try {
                return object->valueForKey(key);
            } catch (const platform::Exception&) {
                return QVariant();
            }
        } else {
            return QVariant();
        }
    }

    // --- Single-object edits -----------------------------------------------------------------------------

    // The object goes into the arranged objects at the index and into the content in front of the object
    // that was shown there (at the end of the content for the end of the rows).
    virtual void insertObject_atArrangedObjectIndex(const T& object, qsizetype index)
    {
        index = std::clamp<qsizetype>(index, 0, m_arrangedObjects.size());
        const qsizetype contentIndex
            = index < m_arrangedObjects.size() ? m_content.indexOf(m_arrangedObjects.at(index)) : -1;
        edit(
            [&] {
                m_arrangedObjects.insert(index, object);
                if (contentIndex >= 0)
                    m_content.insert(contentIndex, object);
                else
                    m_content.append(object);
            },
            [&](platform::TableView& table, auto change) { table.insertRowAtIndex(int(index), change); });
    }
    virtual void removeObjectAtArrangedObjectIndex(qsizetype index)
    {
        if (index < 0 || index >= m_arrangedObjects.size())
            return;
        edit(
            [&] {
                const qsizetype contentIndex = m_content.indexOf(m_arrangedObjects.at(index));
                if (contentIndex >= 0)
                    m_content.removeAt(contentIndex);
                m_arrangedObjects.removeAt(index);
            },
            [&](platform::TableView& table, auto change) { table.removeRowAtIndex(int(index), change); });
    }
    // Appends the object to the content and the arranged objects (shown until the next rearrangement).
    virtual void addObject(const T& object) { appendObject(object); }

    // A new object for add: made by the object maker when one is set, else a default object (for shared
    // pointers a new object of the pointed-to class).
    void setObjectMaker(std::function<T()> maker) { m_objectMaker = std::move(maker); }
    virtual T newObject()
    {
        if (m_objectMaker)
            return m_objectMaker();
        if constexpr (requires { typename T::element_type; }) {
            if constexpr (std::is_default_constructible_v<typename T::element_type>)
                return std::make_shared<typename T::element_type>();
            else
                return T();
        } else {
            return T();
        }
    }
    // The add action: a new object, added.
    void add() { addObject(newObject()); }

    // --- Selection ---------------------------------------------------------------------------------------

    // The table's selection as objects, in row order.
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
    void setSelectionIndexes(const platform::IndexSet& rows)
    {
        if (m_tableView)
            m_tableView->selectRowIndexes(rows, false);
    }
    // Removes the selected objects from the arranged objects and the content.
    void removeSelectedObjects()
    {
        if (!m_tableView)
            return;
        const QList<qsizetype> ordered = m_tableView->selectedRowIndexes().toList();
        for (auto it = ordered.crbegin(); it != ordered.crend(); ++it) {
            const qsizetype row = *it;
            if (row >= m_arrangedObjects.size())
                continue;
            m_tableView->removeRowAtIndex(int(row), [&] {
                const qsizetype contentIndex = m_content.indexOf(m_arrangedObjects.at(row));
                if (contentIndex >= 0)
                    m_content.removeAt(contentIndex);
                m_arrangedObjects.removeAt(row);
            });
        }
    }

protected:
    // The hook of every rearrangement: the objects to show, in order. The base keeps those the filter
    // predicate accepts and sorts them by the sort descriptors.
    virtual QList<T> arrangeObjects(const QList<T>& objects)
    {
        QList<T> arranged;
        arranged.reserve(objects.size());
        for (const T& object : objects) {
            if (!m_filterPredicate || m_filterPredicate(object))
                arranged.append(object);
        }
        if (!m_sortDescriptors.isEmpty()) {
            std::stable_sort(arranged.begin(), arranged.end(), [this](const T& a, const T& b) {
                for (const platform::SortDescriptor& descriptor : m_sortDescriptors) {
                    const int order
                        = descriptor.compare(valueForKeyPath(a, descriptor.key), valueForKeyPath(b, descriptor.key));
                    if (order != 0)
                        return order < 0;
                }
                return false;
            });
        }
        return arranged;
    }

    void appendObject(const T& object)
    {
        const int row = int(m_arrangedObjects.size());
        edit(
            [&] {
                m_content.append(object);
                m_arrangedObjects.append(object);
            },
            [&](platform::TableView& table, auto change) { table.insertRowAtIndex(row, change); });
    }

    // Runs the change of the objects inside the table's announcement of it, or alone without a table.
    template <typename Change, typename Announce> void edit(Change change, Announce announce)
    {
        if (m_tableView)
            announce(*m_tableView, std::function<void()>(change));
        else
            change();
    }

    QList<T> m_content;
    QList<T> m_arrangedObjects;
    QPointer<platform::TableView> m_tableView;

private:
    FilterPredicate m_filterPredicate;
    QList<platform::SortDescriptor> m_sortDescriptors;
    std::function<T()> m_objectMaker;
};
