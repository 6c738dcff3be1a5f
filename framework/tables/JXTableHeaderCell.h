#pragma once

#include "framework/AppKitExport.h"

#include <QHeaderView>
#include <QWidget>

#include <vector>

// The sort state a list's controller gives one column's header: priority 0 shows the sort indicator in the
// cell's direction; priority 1 shows none. The controller, not the table, decides which column is sorted.
class JX_EXPORT JXTableHeaderCell {
public:
    bool sortAscending() const { return m_sortAscending; }
    qint64 sortPriority() const { return m_sortPriority; }
    void setSortAscending_priority(bool ascending, qint64 priority)
    {
        m_sortAscending = ascending;
        m_sortPriority = priority;
    }
    bool operator==(const JXTableHeaderCell&) const = default;

private:
    bool m_sortAscending = true;
    qint64 m_sortPriority = 1;
};

// A table header whose sort indicator follows its cells: the one column with priority 0 (and a title) shows
// it; clicking a section never sorts by itself.
class JX_EXPORT JXTableHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit JXTableHeaderView(QWidget* parent = nullptr);

    JXTableHeaderCell headerCell(int section) const;
    // Sets the cell's state and shows it.
    void setSortAscending_priority(int section, bool ascending, qint64 priority);
    // Every column back to ascending with no indicator.
    void resetAllCells();

private:
    void showIndicator();

    std::vector<JXTableHeaderCell> m_cells;
};

// The view in the corner above a table's vertical scroller, drawn to match the header row.
class JX_EXPORT JXTableHeaderCornerView : public QWidget {
    Q_OBJECT
public:
    explicit JXTableHeaderCornerView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
