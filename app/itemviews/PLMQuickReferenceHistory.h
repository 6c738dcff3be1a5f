#pragma once

#include "app/PlumenerExport.h"

#include <QSet>
#include <QString>
#include <QStringList>

// The back and forward history of a single-item viewer: the UUIDs of the items it showed, oldest first, and
// the position of the current entry (-1 when there is none). It knows nothing of the items themselves.
class PLM_EXPORT PLMQuickReferenceHistory {
public:
    const QStringList& entries() const { return m_entries; }
    qint64 index() const { return m_index; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    QString currentEntry() const;

    // Showing an item: the same item as the current entry changes nothing; else every entry after the
    // index goes and the UUID becomes the new current entry.
    void addEntry(const QString& uuid);
    // Back is possible above the first entry, or on any entry while nothing is shown (a step back then
    // returns to the current entry itself).
    bool canGoBack(bool isShowingItem) const { return m_index > 0 || (!isShowingItem && m_index >= 0); }
    bool canGoForward() const { return m_index < m_entries.size() - 1; }
    // Moves the index (when a step is possible) and answers the entry stepped to; empty when none.
    QString goBack(bool isShowingItem);
    QString goForward();
    void clear();
    // Removes every entry of the UUIDs; each removal at or before the index moves it one back; then the
    // index is kept inside the history (-1 when it is empty).
    void removeEntries(const QSet<QString>& uuids);

private:
    QStringList m_entries;
    qint64 m_index = -1;
};
