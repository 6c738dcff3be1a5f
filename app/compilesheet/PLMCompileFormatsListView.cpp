#include "PLMCompileFormatsListView.h"

#include <QApplication>
#include <QDateTime>

void PLMCompileFormatsListView::keyboardSearch(const QString& search)
{
    if (search.isEmpty() || count() == 0)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const bool continues = now - m_lastKeyTime <= QApplication::keyboardInputInterval();
    m_lastKeyTime = now;
    m_typed = continues ? m_typed + search : search;
    const int current = currentRow();
    // A letter typed again and again steps through the formats that start with it.
    const bool repeated = m_typed.size() > 1 && m_typed.count(m_typed.front()) == m_typed.size();
    int row = -1;
    if (repeated)
        row = rowMatching(m_typed.left(1), current + 1);
    else
        row = rowMatching(m_typed, continues && current >= 0 ? current : current + 1);
    if (row < 0)
        return;
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(row));
}

int PLMCompileFormatsListView::rowMatching(const QString& prefix, int start) const
{
    const int rows = count();
    for (int step = 0; step < rows; ++step) {
        const int row = ((start < 0 ? 0 : start) + step) % rows;
        const QListWidgetItem* candidate = item(row);
        if (!candidate || !(candidate->flags() & Qt::ItemIsSelectable) || !(candidate->flags() & Qt::ItemIsEnabled))
            continue;
        if (candidate->text().trimmed().startsWith(prefix, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}
