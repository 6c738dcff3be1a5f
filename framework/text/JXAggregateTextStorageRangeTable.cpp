/*
 * Finds where the title, text and separator of a component lie in a joined text, working from
 * stored lengths alone. reset fills the entries and a Fenwick tree of their whole lengths; prefix
 * sums that tree to get a component's start, and the range queries add the offsets inside the
 * entry. Entries and tree must stay in step, because the queries combine both. The list methods
 * walk the entries with a running start instead.
 */
#include "JXAggregateTextStorageRangeTable.h"

#include <bit>

using platform::Range;

qsizetype JXAggregateTextStorageRangeTable::lengthOf(const Entry& entry)
{
    // The extra one is the newline, so an empty title that is present still takes one character.
    // Title 5, text 10 and separator 2 make 6 + 10 + 2 = 18.
    const qsizetype title = entry.titleLength < 0 ? 0 : entry.titleLength + 1;
    return title + entry.textLength + entry.separatorLength;
}

void JXAggregateTextStorageRangeTable::reset(std::vector<Entry> entries, bool hasTitles)
{
    m_entries = std::move(entries);
    m_hasTitles = hasTitles;
    // Built in linear time: each node passes its sum on to its parent.
    const size_t size = m_entries.size();
    m_tree.assign(size + 1, 0);
    for (size_t node = 1; node <= size; ++node) {
        m_tree[node] += lengthOf(m_entries[node - 1]);
        // Adding the lowest set bit gives the parent: node 6 (binary 110) passes its sum on to
        // node 8.
        const size_t parent = node + (node & (~node + 1));
        if (parent <= size)
            m_tree[parent] += m_tree[node];
    }
}

qsizetype JXAggregateTextStorageRangeTable::prefix(qsizetype components) const
{
    qsizetype sum = 0;
    // Clearing the lowest set bit steps to the block before: for 7 components the nodes 7, 6 and 4
    // are summed.
    for (size_t node = size_t(std::min(components, count())); node > 0; node &= node - 1)
        sum += m_tree[node];
    return sum;
}

void JXAggregateTextStorageRangeTable::add(qsizetype index, qsizetype change)
{
    // Expects an index already checked by the caller. The climb visits just the nodes whose block
    // includes this component.
    for (size_t node = size_t(index) + 1; node < m_tree.size(); node += node & (~node + 1))
        m_tree[node] += change;
}

Range JXAggregateTextStorageRangeTable::componentRange(qsizetype index) const
{
    if (index < 0 || index >= count())
        return Range::notFound();
    return Range(prefix(index), lengthOf(m_entries[size_t(index)]));
}

Range JXAggregateTextStorageRangeTable::textRange(qsizetype index) const
{
    if (index < 0 || index >= count())
        return Range::notFound();
    const Entry& entry = m_entries[size_t(index)];
    const qsizetype title = entry.titleLength < 0 ? 0 : entry.titleLength + 1;
    return Range(prefix(index) + title, entry.textLength);
}

Range JXAggregateTextStorageRangeTable::titleRange(qsizetype index) const
{
    if (!m_hasTitles || index < 0 || index >= count() || m_entries[size_t(index)].titleLength < 0)
        return Range::notFound();
    return Range(prefix(index), m_entries[size_t(index)].titleLength);
}

qsizetype JXAggregateTextStorageRangeTable::lastIndexStartingAtOrBefore(qsizetype position) const
{
    if (m_entries.empty())
        return Range::NotFound;
    if (position < 0)
        return 0;
    // The largest number of leading components whose lengths add up to no more than the position.
    size_t found = 0;
    qsizetype remaining = position;
    // With lengths 5, 3 and 4 and position 8, step 2 takes node 2 (sum 8) and leaves 0; step 1
    // then fails on node 3 (sum 4), so the result is index 2, which starts at 8.
    for (size_t step = std::bit_floor(m_entries.size()); step > 0; step >>= 1) {
        const size_t next = found + step;
        if (next <= m_entries.size() && m_tree[next] <= remaining) {
            found = next;
            remaining -= m_tree[next];
        }
    }
    // A position at or past the total length consumes all components, so the result is held to the
    // last one.
    return std::min(qsizetype(found), count() - 1);
}

qsizetype JXAggregateTextStorageRangeTable::firstIndexWithTextEndingAfter(qsizetype position) const
{
    if (m_entries.empty())
        return 0;
    // Texts end in component order and no earlier component's text reaches past a later one's start.
    const qsizetype index = lastIndexStartingAtOrBefore(position);
    // A position in the component's title still yields that component; one in its separator lies
    // past its text and yields the next index, which is count() after the last.
    return textRange(index).max() > position ? index : index + 1;
}

void JXAggregateTextStorageRangeTable::changeTextLength(qsizetype index, qsizetype change)
{
    if (index < 0 || index >= count() || change == 0)
        return;
    m_entries[size_t(index)].textLength += change;
    add(index, change);
}

QList<Range> JXAggregateTextStorageRangeTable::componentRanges() const
{
    QList<Range> ranges;
    ranges.reserve(count());
    qsizetype start = 0;
    for (const Entry& entry : m_entries) {
        ranges.append(Range(start, lengthOf(entry)));
        start += lengthOf(entry);
    }
    return ranges;
}

QList<Range> JXAggregateTextStorageRangeTable::textRanges() const
{
    QList<Range> ranges;
    ranges.reserve(count());
    qsizetype start = 0;
    for (const Entry& entry : m_entries) {
        const qsizetype title = entry.titleLength < 0 ? 0 : entry.titleLength + 1;
        ranges.append(Range(start + title, entry.textLength));
        start += lengthOf(entry);
    }
    return ranges;
}

QList<Range> JXAggregateTextStorageRangeTable::titleRanges() const
{
    QList<Range> ranges;
    if (!m_hasTitles)
        return ranges;
    ranges.reserve(count());
    qsizetype start = 0;
    for (const Entry& entry : m_entries) {
        // The placeholder keeps list positions equal to component indexes.
        ranges.append(entry.titleLength < 0 ? Range::notFound() : Range(start, entry.titleLength));
        start += lengthOf(entry);
    }
    return ranges;
}
