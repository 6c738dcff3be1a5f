#pragma once

#include "app/PlumenerExport.h"

#include <QAccessible>
#include <QListWidget>

// The compile window's list of formats. Typing selects the first format whose name starts with the letters
// typed in quick succession (the indent under a heading aside); headings and spacing rows are never chosen,
// and letters that match no format leave the chosen one selected. Assistive software reads the headings and
// formats as the list's items; a row that is only spacing is none of them.
class PLM_EXPORT PLMCompileFormatsListView : public QListWidget {
public:
    explicit PLMCompileFormatsListView(QWidget* parent = nullptr);

    void keyboardSearch(const QString& search) override;

    // Whether the row only spaces the rows around it (no title, never chosen).
    bool isSpacingRow(int row) const;
    // The rows assistive software reads, in order: every row that is not only spacing.
    QList<int> readableRows() const;

protected:
    // Qt's list view tells assistive software of focus and selection by row, spacing rows counted; the list's
    // items leave them out.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    // The row of the first chooseable item from start on (wrapping round) whose name starts with prefix; -1
    // when none does.
    int rowMatching(const QString& prefix, int start) const;
    void announce(QAccessible::Event type, const QModelIndex& index);

    QString m_typed;
    qint64 m_lastKeyTime = 0;
};
