/*
 * Keeps a browser-like list of shown sets and a cursor into it. Recording cuts off what lies ahead
 * of the cursor, going back or forward just moves it, and removal rebuilds the list. The cursor is
 * -1 exactly while the list is empty, and the back and forward tests rely on that.
 */
#include "app/composition/PLMCompositionNavigationHistory.h"

void PLMCompositionNavigationHistory::record(const Entry& shown)
{
    if (m_position >= 0 && m_position < m_entries.size() && m_entries.at(m_position) == shown)
        return;
    // With the position at 1 of four entries, the last two go; on an empty history the position is
    // -1, so the erased range is empty.
    m_entries.erase(m_entries.begin() + (m_position + 1), m_entries.end());
    m_entries.append(shown);
    m_position = m_entries.size() - 1;
}

void PLMCompositionNavigationHistory::setSingleEntries(const QStringList& uuids, const QString& current)
{
    const qsizetype index = uuids.indexOf(current);
    if (index < 0)
        return;
    m_entries.clear();
    for (const QString& uuid : uuids)
        m_entries.append(Entry {uuid});
    m_position = index;
}

void PLMCompositionNavigationHistory::clear()
{
    m_entries.clear();
    m_position = -1;
}

std::optional<PLMCompositionNavigationHistory::Entry> PLMCompositionNavigationHistory::goBack()
{
    if (!canGoBack())
        return std::nullopt;
    return m_entries.at(--m_position);
}

std::optional<PLMCompositionNavigationHistory::Entry> PLMCompositionNavigationHistory::goForward()
{
    if (!canGoForward())
        return std::nullopt;
    return m_entries.at(++m_position);
}

void PLMCompositionNavigationHistory::removeUniqueIDs(const QSet<QString>& deleted)
{
    QList<Entry> kept;
    qsizetype position = m_position;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        Entry entry = m_entries.at(i);
        entry.removeIf([&](const QString& uuid) { return deleted.contains(uuid); });
        // Compared after the removal: deleting B turns the neighbours "A" and "A, B" into the same
        // entry, and stepping between them would show no change.
        if (entry.isEmpty() || (!kept.isEmpty() && kept.last() == entry)) {
            if (position >= i)
                --position;
            continue;
        }
        kept.append(entry);
    }
    m_entries = kept;
    if (m_entries.isEmpty())
        m_position = -1;
    else
        m_position = position < 0 ? m_entries.size() - 1 : std::min(position, m_entries.size() - 1);
}
