#pragma once

#include "platform/PlatformExport.h"

#include <QList>
#include <QtGlobal>
#include <initializer_list>
#include <set>

namespace platform {

// An ordered set of non-negative indexes.
class PLM_PLATFORM_EXPORT IndexSet {
public:
    IndexSet() = default;
    IndexSet(std::initializer_list<qsizetype> indexes)
        : m_indexes(indexes)
    {
    }
    static IndexSet range(qsizetype location, qsizetype length)
    {
        IndexSet set;
        for (qsizetype i = 0; i < length; ++i)
            set.add(location + i);
        return set;
    }

    void add(qsizetype index) { m_indexes.insert(index); }
    void remove(qsizetype index) { m_indexes.erase(index); }
    bool contains(qsizetype index) const { return m_indexes.count(index) != 0; }
    qsizetype count() const { return qsizetype(m_indexes.size()); }
    bool isEmpty() const { return m_indexes.empty(); }
    QList<qsizetype> toList() const { return QList<qsizetype>(m_indexes.begin(), m_indexes.end()); }

    auto begin() const { return m_indexes.begin(); }
    auto end() const { return m_indexes.end(); }

    bool operator==(const IndexSet&) const = default;

private:
    std::set<qsizetype> m_indexes;
};

} // namespace platform
