/*
 * Keeps a linear list of UUIDs and a position in it. Steps back and forward move just the
 * position, while adding cuts the list behind it. Each change leaves the index at -1 or on an
 * existing entry.
 */
#include "app/itemviews/PLMQuickReferenceHistory.h"

QString PLMQuickReferenceHistory::currentEntry() const
{
    return m_index >= 0 && m_index < m_entries.size() ? m_entries.at(m_index) : QString();
}

void PLMQuickReferenceHistory::addEntry(const QString& uuid)
{
    if (m_index >= 0 && m_index < m_entries.size() && m_entries.at(m_index) == uuid)
        return;
    // With A, B, C at index 0, adding D keeps A alone and gives A, D at index 1.
    m_entries = m_entries.mid(0, m_index + 1);
    m_entries.append(uuid);
    m_index = m_entries.size() - 1;
}

QString PLMQuickReferenceHistory::goBack(bool isShowingItem)
{
    if (!canGoBack(isShowingItem))
        return {};
    if (isShowingItem)
        --m_index;
    return currentEntry();
}

QString PLMQuickReferenceHistory::goForward()
{
    if (!canGoForward())
        return {};
    ++m_index;
    return currentEntry();
}

void PLMQuickReferenceHistory::clear()
{
    m_entries.clear();
    m_index = -1;
}

void PLMQuickReferenceHistory::removeEntries(const QSet<QString>& uuids)
{
    // Runs from the end so that a removal does not shift the entries still to be checked.
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        if (!uuids.contains(m_entries.at(i)))
            continue;
        m_entries.removeAt(i);
        if (i <= m_index)
            --m_index;
    }
    if (m_entries.isEmpty())
        m_index = -1;
    else if (m_index < 0 || m_index >= m_entries.size())
        m_index = m_entries.size() - 1;
}
