#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

// The history of the sets of items composition mode showed, each set a list of UUIDs, with a position on the
// set shown (-1 when the history is empty). It lives as long as the composition window.
class PLM_EXPORT PLMCompositionNavigationHistory {
public:
    using Entry = QStringList;

    const QList<Entry>& entries() const { return m_entries; }
    qsizetype position() const { return m_position; }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // A newly shown set: unless it is the entry at the position, the entries after the position go and the
    // set is appended there.
    void record(const Entry& shown);
    // One single-item entry per UUID, the position on the current one (nothing when it is not among them).
    void setSingleEntries(const QStringList& uuids, const QString& current);
    void clear();

    bool canGoBack() const { return m_position > 0; }
    bool canGoForward() const { return m_position >= 0 && m_position < m_entries.size() - 1; }
    // Moves the position and answers the entry there (nothing at the ends).
    std::optional<Entry> goBack();
    std::optional<Entry> goForward();

    // Deleted items leave every entry; an entry left empty, or equal to the one before it, goes, and the
    // position moves back with it.
    void removeUniqueIDs(const QSet<QString>& deleted);

private:
    QList<Entry> m_entries;
    qsizetype m_position = -1;
};
