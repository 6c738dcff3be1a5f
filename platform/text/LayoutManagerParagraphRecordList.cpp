#include "platform/text/LayoutManagerPrivate.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace platform {

namespace {

void moveRecord(ParagraphRecord& record, qsizetype characters, double y)
{
    record.start += characters;
    if (y == 0)
        return;
    record.keyTop += y;
    record.usedBounds.translate(0, y);
    if (std::vector<LineBox>* lines = record.storedLines()) {
        for (LineBox& line : *lines)
            line.top += y;
    }
}

} // namespace

ParagraphRecordList::ParagraphRecordList(ParagraphRecordList&& other) noexcept
    : m_chunks(std::move(other.m_chunks))
    , m_count(other.m_count)
{
    other.clear();
}

ParagraphRecordList& ParagraphRecordList::operator=(ParagraphRecordList&& other) noexcept
{
    if (this != &other) {
        m_chunks = std::move(other.m_chunks);
        m_count = other.m_count;
        m_lastChunk = 0;
        other.clear();
    }
    return *this;
}

void ParagraphRecordList::clear()
{
    m_chunks.clear();
    m_count = 0;
    m_lastChunk = 0;
}

void ParagraphRecordList::push_back(ParagraphRecord&& record)
{
    if (m_chunks.empty() || m_chunks.back().records.size() >= ChunkSize) {
        Chunk chunk;
        chunk.first = m_count;
        // A short text (a page's footnotes, a field) has one block, grown as needed: a whole block's room
        // taken at once for each of a book's hundreds of them is fresh memory to fault in. A long text's
        // later blocks take it at once.
        if (!m_chunks.empty())
            chunk.records.reserve(ChunkSize);
        m_chunks.push_back(std::move(chunk));
    }
    Chunk& chunk = m_chunks.back();
    chunk.mayHoldLayouts = chunk.mayHoldLayouts || record.layout();
    // Appended records are as they stand: a block still owing a move gets it first.
    settleChunk(chunk);
    chunk.records.push_back(std::move(record));
    ++m_count;
}

size_t ParagraphRecordList::chunkOf(size_t index) const
{
    const size_t last = m_lastChunk;
    if (last < m_chunks.size()) {
        const Chunk& chunk = m_chunks[last];
        if (index >= chunk.first && index - chunk.first < chunk.records.size())
            return last;
        if (last + 1 < m_chunks.size() && index >= m_chunks[last + 1].first
            && index - m_chunks[last + 1].first < m_chunks[last + 1].records.size())
            return m_lastChunk = last + 1;
    }
    // The last block that starts at or before the index.
    const auto after = std::upper_bound(
        m_chunks.begin(), m_chunks.end(), index, [](size_t value, const Chunk& chunk) { return value < chunk.first; });
    m_lastChunk = size_t(std::max<std::ptrdiff_t>(0, std::distance(m_chunks.begin(), after) - 1));
    return m_lastChunk;
}

void ParagraphRecordList::settleChunk(Chunk& chunk)
{
    if (chunk.pending.isNull())
        return;
    for (ParagraphRecord& record : chunk.records)
        moveRecord(record, chunk.pending.characters, chunk.pending.y);
    chunk.pending = Shift();
}

const ParagraphRecord& ParagraphRecordList::settled(size_t index)
{
    Chunk& chunk = m_chunks[chunkOf(index)];
    settleChunk(chunk);
    return chunk.records[index - chunk.first];
}

ParagraphRecord& ParagraphRecordList::settledForChange(size_t index)
{
    Chunk& chunk = m_chunks[chunkOf(index)];
    settleChunk(chunk);
    chunk.mayHoldLayouts = true;
    return chunk.records[index - chunk.first];
}

void ParagraphRecordList::shiftFrom(size_t index, qsizetype characters, double y)
{
    if (index >= m_count || (characters == 0 && y == 0))
        return;
    const size_t at = chunkOf(index);
    Chunk& chunk = m_chunks[at];
    for (size_t i = index - chunk.first; i < chunk.records.size(); ++i)
        moveRecord(chunk.records[i], characters, y);
    for (size_t c = at + 1; c < m_chunks.size(); ++c) {
        m_chunks[c].pending.characters += characters;
        m_chunks[c].pending.y += y;
    }
}

void ParagraphRecordList::replace(
    size_t first, size_t count, size_t newCount, const std::function<void(size_t, ParagraphRecord&)>& make)
{
    if (m_chunks.empty()) {
        for (size_t i = 0; i < newCount; ++i) {
            ParagraphRecord record;
            make(i, record);
            push_back(std::move(record));
        }
        return;
    }
    // The block the new records go into: the one holding `first`, or the last one when they go at the end.
    size_t at = first < m_count ? chunkOf(first) : m_chunks.size() - 1;
    settleChunk(m_chunks[at]);
    size_t offset = first - m_chunks[at].first;
    // Take the old records out: the rest of this block, then from the front of those after (their pending
    // moves stay theirs).
    size_t remaining = count;
    {
        auto& own = m_chunks[at].records;
        const size_t taken = std::min(remaining, own.size() - offset);
        own.erase(own.begin() + std::ptrdiff_t(offset), own.begin() + std::ptrdiff_t(offset + taken));
        remaining -= taken;
    }
    size_t next = at + 1;
    while (remaining > 0 && next < m_chunks.size()) {
        auto& records = m_chunks[next].records;
        const size_t taken = std::min(remaining, records.size());
        records.erase(records.begin(), records.begin() + std::ptrdiff_t(taken));
        remaining -= taken;
        if (records.empty())
            m_chunks.erase(m_chunks.begin() + std::ptrdiff_t(next));
        else
            ++next;
    }
    m_count -= count - remaining;
    m_count += newCount;
    auto& own = m_chunks[at].records;
    if (newCount > 0)
        m_chunks[at].mayHoldLayouts = true;
    if (own.size() + newCount <= 2 * ChunkSize) {
        std::vector<ParagraphRecord> records(newCount);
        for (size_t i = 0; i < newCount; ++i)
            make(i, records[i]);
        own.insert(own.begin() + std::ptrdiff_t(offset), std::make_move_iterator(records.begin()),
            std::make_move_iterator(records.end()));
    } else {
        // Many records (a whole text's, or a paste's): made straight into blocks of the usual size, so that
        // they are never held twice, once in a list of their own and once in a grown block.
        std::vector<ParagraphRecord> tail(
            std::make_move_iterator(own.begin() + std::ptrdiff_t(offset)), std::make_move_iterator(own.end()));
        own.erase(own.begin() + std::ptrdiff_t(offset), own.end());
        std::vector<Chunk> added;
        std::vector<ParagraphRecord>* filling = &own;
        auto room = [&]() -> std::vector<ParagraphRecord>& {
            if (filling->size() >= ChunkSize) {
                Chunk chunk;
                chunk.mayHoldLayouts = true;
                chunk.records.reserve(ChunkSize);
                added.push_back(std::move(chunk));
                filling = &added.back().records;
            }
            return *filling;
        };
        for (size_t i = 0; i < newCount; ++i) {
            auto& records = room();
            records.emplace_back();
            make(i, records.back());
        }
        for (ParagraphRecord& record : tail)
            room().push_back(std::move(record));
        m_chunks.insert(m_chunks.begin() + std::ptrdiff_t(at + 1), std::make_move_iterator(added.begin()),
            std::make_move_iterator(added.end()));
    }
    if (m_chunks[at].records.empty() && m_chunks.size() > 1)
        m_chunks.erase(m_chunks.begin() + std::ptrdiff_t(at));
    renumberFrom(at);
    m_lastChunk = std::min(at, m_chunks.size() - 1);
}

void ParagraphRecordList::renumberFrom(size_t chunk)
{
    size_t first
        = chunk > 0 && chunk - 1 < m_chunks.size() ? m_chunks[chunk - 1].first + m_chunks[chunk - 1].records.size() : 0;
    for (size_t c = chunk; c < m_chunks.size(); ++c) {
        m_chunks[c].first = first;
        first += m_chunks[c].records.size();
    }
    if (m_count == 0)
        clear();
}

size_t ParagraphRecordList::firstKeyedInContainerOrAfter(int container, size_t count) const
{
    size_t low = 0;
    size_t high = std::min(count, m_count);
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if ((*this)[middle].keyContainer < container)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

} // namespace platform
