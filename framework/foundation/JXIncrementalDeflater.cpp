#include "JXIncrementalDeflater.h"
#include "JXParallelIndexes.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cstring>
#include <zlib.h>

namespace jxincrementaldeflater {

// Parts are cut after at least MinimumPart bytes where the rolling hash has its top bits clear (about every
// 32 KB after that), and at MaximumPart bytes at the latest: a changed part, and the one after it whose
// priming window it changed, cost little to deflate again.
constexpr qsizetype MinimumPart = qsizetype(32) << 10;
constexpr qsizetype MaximumPart = qsizetype(1) << 20;
constexpr quint64 CutMask = ~quint64(0) << (64 - 15);
constexpr qsizetype Window = qsizetype(1) << 15;
// The rolling hash forgets a byte 64 places later (each step shifts it one bit up).
constexpr qsizetype HashSpan = 64;
// An empty fixed-code block with the last-block bit: ends a stream whose blocks end on a byte boundary.
constexpr char LastEmptyBlock[] = {0x03, 0x00};

constexpr std::array<quint64, 256> gearTable()
{
    std::array<quint64, 256> table {};
    quint64 state = 0x9e3779b97f4a7c15ULL;
    for (quint64& entry : table) {
        // splitmix64: fixed values, so the cuts of the same data are the same in every run.
        state += 0x9e3779b97f4a7c15ULL;
        quint64 z = state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        entry = z ^ (z >> 31);
    }
    return table;
}
constexpr std::array<quint64, 256> Gear = gearTable();

quint64 rolled(quint64 hash, char byte)
{
    return (hash << 1) + Gear[static_cast<unsigned char>(byte)];
}

// The end of the part that starts at the place.
qsizetype partEnd(const QByteArray& data, qsizetype start)
{
    const char* bytes = data.constData();
    const qsizetype latest = std::min(start + MaximumPart, data.size());
    const qsizetype earliest = start + MinimumPart;
    if (earliest >= latest)
        return latest;
    quint64 hash = 0;
    for (qsizetype at = earliest - HashSpan; at < earliest; ++at)
        hash = rolled(hash, bytes[at]);
    for (qsizetype at = earliest; at < latest; ++at) {
        hash = rolled(hash, bytes[at]);
        if ((hash & CutMask) == 0)
            return at + 1;
    }
    return latest;
}

// The hash of the bytes a part starts with, to find a part of the same bytes among those of last time.
quint64 startKey(const char* bytes, qsizetype from, qsizetype size)
{
    quint64 hash = 0;
    for (qsizetype at = from; at < std::min(from + HashSpan, size); ++at)
        hash = rolled(hash, bytes[at]);
    return hash;
}

// The part's raw deflate blocks, primed with the window before it and ended on a byte boundary by a sync flush.
bool deflatePart(const QByteArray& data, qsizetype from, qsizetype length, int level, QByteArray& out, quint32& crc)
{
    const auto* bytes = reinterpret_cast<const Bytef*>(data.constData());
    crc = quint32(crc32(crc32(0L, Z_NULL, 0), bytes + from, uInt(length)));
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    const qsizetype primed = std::min(from, Window);
    bool ok = primed == 0 || deflateSetDictionary(&stream, bytes + from - primed, uInt(primed)) == Z_OK;
    if (ok) {
        // The bound leaves room for the whole part and its flush marker, so one call ends it.
        out.resize(qsizetype(deflateBound(&stream, uLong(length))) + 16);
        stream.next_in = const_cast<Bytef*>(bytes + from);
        stream.avail_in = uInt(length);
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = uInt(out.size());
        ok = deflate(&stream, Z_SYNC_FLUSH) == Z_OK && stream.avail_in == 0 && stream.avail_out > 0;
        out.resize(qsizetype(stream.total_out));
    }
    deflateEnd(&stream);
    return ok;
}

} // namespace jxincrementaldeflater

JXIncrementalDeflater::JXIncrementalDeflater(int level)
    : m_level(std::clamp(level, 1, 9))
{
}

std::optional<JXDeflatedData> JXIncrementalDeflater::deflated(const QByteArray& data)
{
    using namespace jxincrementaldeflater;
    const char* bytes = data.constData();
    const qsizetype size = data.size();
    const char* oldBytes = m_data.constData();
    QHash<quint64, qsizetype> keptByStart;
    keptByStart.reserve(qsizetype(m_parts.size()));
    for (qsizetype index = 0; index < qsizetype(m_parts.size()); ++index)
        keptByStart.insert(m_parts[size_t(index)].startKey, index);

    // A part that starts with the bytes of a part of last time and holds all of them ends where that one
    // did, without hashing, since where a part ends depends on its own bytes alone; the last part of last
    // time ended with its data, so it stands for a part at the end only. Its deflated bytes are taken too
    // when the window that primes it is the same.
    std::vector<Part> parts;
    std::vector<qsizetype> anew;
    for (qsizetype from = 0; from < size;) {
        Part part;
        part.from = from;
        part.startKey = startKey(bytes, from, size);
        const auto kept = keptByStart.constFind(part.startKey);
        bool matched = false;
        bool reused = false;
        if (kept != keptByStart.cend()) {
            const Part& old = m_parts[size_t(*kept)];
            const bool oldLast = size_t(*kept) == m_parts.size() - 1;
            matched = from + old.length <= size && (!oldLast || from + old.length == size)
                && std::memcmp(oldBytes + old.from, bytes + from, size_t(old.length)) == 0;
            if (matched) {
                part.length = old.length;
                const qsizetype primed = std::min(from, Window);
                reused = std::min(old.from, Window) == primed
                    && std::memcmp(oldBytes + old.from - primed, bytes + from - primed, size_t(primed)) == 0;
                if (reused) {
                    part.compressed = old.compressed;
                    part.crc = old.crc;
                }
            }
        }
        if (!matched)
            part.length = partEnd(data, from) - from;
        if (!reused)
            anew.push_back(qsizetype(parts.size()));
        from += part.length;
        parts.push_back(std::move(part));
    }

    std::vector<char> failed(anew.size(), 0);
    const auto deflateOne = [&](qsizetype index) {
        Part& part = parts[size_t(anew[size_t(index)])];
        if (!deflatePart(data, part.from, part.length, m_level, part.compressed, part.crc))
            failed[size_t(index)] = 1;
    };
    if (anew.size() == 1)
        deflateOne(0);
    else if (!anew.empty())
        JXForEachIndexInParallel(qsizetype(anew.size()), deflateOne);
    if (std::find(failed.cbegin(), failed.cend(), 1) != failed.cend()) {
        m_data = QByteArray();
        m_parts.clear();
        m_partsDeflatedAnew = 0;
        return std::nullopt;
    }

    JXDeflatedData result;
    result.size = quint64(data.size());
    qsizetype total = qsizetype(sizeof LastEmptyBlock);
    for (const Part& part : parts)
        total += part.compressed.size();
    result.compressed.reserve(total);
    uLong crc = crc32(0L, Z_NULL, 0);
    for (const Part& part : parts) {
        result.compressed.append(part.compressed);
        crc = crc32_combine(crc, part.crc, z_off_t(part.length));
    }
    result.compressed.append(LastEmptyBlock, qsizetype(sizeof LastEmptyBlock));
    result.crc = quint32(crc);

    m_data = data;
    m_parts = std::move(parts);
    m_partsDeflatedAnew = qsizetype(anew.size());
    return result;
}
