/*
 * Builds one raw deflate stream from pieces that are compressed separately. appendPiece starts a
 * task for each piece and keeps its future in m_pieces, in stream order; finished compresses the
 * last piece, collects the results in that order and joins bytes and checksums. The tasks share
 * only the pool of spent buffers with the caller, guarded by m_spentLock.
 */
#include "JXPiecewiseDeflater.h"

#include "JXDeflatePieces.h"

#include <algorithm>
#include <system_error>

JXPiecewiseDeflater::JXPiecewiseDeflater(int level)
    : m_level(std::clamp(level, 1, 9))
{
}

JXPiecewiseDeflater::~JXPiecewiseDeflater()
{
    // The tasks use m_spentLock and m_spent, which are destroyed before m_pieces, so waiting has
    // to happen here rather than in the futures' own destructors.
    for (std::future<DeflatedPiece>& piece : m_pieces)
        if (piece.valid())
            piece.wait();
}

QByteArray JXPiecewiseDeflater::spentBuffer()
{
    const std::lock_guard<std::mutex> lock(m_spentLock);
    if (m_spent.empty())
        return QByteArray();
    QByteArray buffer = std::move(m_spent.back());
    m_spent.pop_back();
    return buffer;
}

void JXPiecewiseDeflater::appendPiece(QByteArray& piece)
{
    if (piece.isEmpty())
        return;
    // The window must be copied before m_window moves on: this piece is primed with the bytes
    // before it, not with its own.
    const QByteArray window = m_window;
    if (piece.size() >= jxziparchivedata::DeflateWindow) {
        m_window = piece.right(jxziparchivedata::DeflateWindow);
    } else {
        // A short piece keeps part of the older window: after 10 KiB, the last 22 KiB of the
        // previous 32 KiB remain in front of it.
        m_window.append(piece);
        m_window = m_window.right(jxziparchivedata::DeflateWindow);
    }
    m_size += piece.size();
    auto deflate = [this, window, bytes = std::move(piece), level = m_level]() mutable {
        const jxziparchivedata::DeflatedPiece deflated = jxziparchivedata::deflatedPiece(
            window.constData(), window.size(), bytes.constData(), bytes.size(), false, level);
        DeflatedPiece result {std::move(deflated.compressed), quint32(deflated.crc), bytes.size(), deflated.ok};
        // The buffer keeps its room for the writer's next piece.
        bytes.resize(0);
        const std::lock_guard<std::mutex> lock(m_spentLock);
        m_spent.push_back(std::move(bytes));
        return result;
    };
    piece = spentBuffer();
    // Without a thread to spare, the piece is deflated when the stream is finished.
    try {
        m_pieces.push_back(std::async(std::launch::async, std::move(deflate)));
    } catch (const std::system_error&) {
        m_pieces.push_back(std::async(std::launch::deferred, std::move(deflate)));
    }
}

std::optional<JXDeflatedData> JXPiecewiseDeflater::finished(const QByteArray& last)
{
    const jxziparchivedata::DeflatedPiece lastPiece = jxziparchivedata::deflatedPiece(
        m_window.constData(), m_window.size(), last.constData(), last.size(), true, m_level);
    std::vector<DeflatedPiece> pieces;
    pieces.reserve(m_pieces.size() + 1);
    // Collecting in order of appending, whichever task ends first, keeps the stream in sequence;
    // get blocks until each piece is ready.
    for (std::future<DeflatedPiece>& piece : m_pieces)
        pieces.push_back(piece.get());
    m_pieces.clear();
    pieces.push_back({lastPiece.compressed, quint32(lastPiece.crc), last.size(), lastPiece.ok});
    qsizetype total = 0;
    for (const DeflatedPiece& piece : pieces) {
        if (!piece.ok)
            return std::nullopt;
        total += piece.compressed.size();
    }
    JXDeflatedData result;
    result.compressed.reserve(total);
    uLong crc = 0;
    for (size_t index = 0; index < pieces.size(); ++index) {
        const DeflatedPiece& piece = pieces[index];
        result.compressed.append(piece.compressed);
        // crc32_combine needs the uncompressed length of the piece being added, not its compressed
        // size.
        crc = index == 0 ? piece.crc : crc32_combine(crc, piece.crc, z_off_t(piece.length));
    }
    result.size = quint64(m_size + last.size());
    result.crc = quint32(crc);
    m_size = 0;
    m_window.clear();
    return result;
}
