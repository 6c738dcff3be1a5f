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
    for (std::future<DeflatedPiece>& piece : m_pieces)
        if (piece.valid())
            piece.wait();
}

// Each piece gets a copy of its bytes and of the window before them: the buffer goes on growing (and moving)
// while the piece is deflated.
void JXPiecewiseDeflater::startPiecesBefore(const QByteArray& buffer, qsizetype count)
{
    for (; m_started < count; ++m_started) {
        const qsizetype from = m_started * jxziparchivedata::ParallelDeflatePiece;
        const qsizetype primed = std::min(from, jxziparchivedata::DeflateWindow);
        auto deflate = [bytes = buffer.mid(from - primed, primed + jxziparchivedata::ParallelDeflatePiece), primed,
                           level = m_level] {
            jxziparchivedata::DeflatedPiece piece
                = jxziparchivedata::deflatedPiece(bytes, primed, jxziparchivedata::ParallelDeflatePiece, false, level);
            return DeflatedPiece {std::move(piece.compressed), quint32(piece.crc), piece.ok};
        };
        // Without a thread to spare, the piece is deflated when the stream is finished.
        try {
            m_pieces.push_back(std::async(std::launch::async, deflate));
        } catch (const std::system_error&) {
            m_pieces.push_back(std::async(std::launch::deferred, deflate));
        }
    }
}

void JXPiecewiseDeflater::bufferGrew(const QByteArray& buffer)
{
    // A piece is surely not the last once another whole piece follows it: the last piece takes what is left.
    const qsizetype notLast = buffer.size() / jxziparchivedata::ParallelDeflatePiece - 1;
    if (notLast > m_started && buffer.size() <= jxziparchivedata::LargestPredeflatedEntry)
        startPiecesBefore(buffer, notLast);
}

std::optional<JXDeflatedData> JXPiecewiseDeflater::finished(const QByteArray& buffer)
{
    if (buffer.size() > jxziparchivedata::LargestPredeflatedEntry)
        return std::nullopt;
    const qsizetype count = std::max<qsizetype>(1, buffer.size() / jxziparchivedata::ParallelDeflatePiece);
    startPiecesBefore(buffer, count - 1);
    const qsizetype lastFrom = (count - 1) * jxziparchivedata::ParallelDeflatePiece;
    const jxziparchivedata::DeflatedPiece last
        = jxziparchivedata::deflatedPiece(buffer, lastFrom, buffer.size() - lastFrom, true, m_level);
    std::vector<DeflatedPiece> pieces;
    pieces.reserve(m_pieces.size());
    for (std::future<DeflatedPiece>& piece : m_pieces)
        pieces.push_back(piece.get());
    m_pieces.clear();
    pieces.push_back({last.compressed, quint32(last.crc), last.ok});
    JXDeflatedData result;
    qsizetype total = 0;
    for (const DeflatedPiece& piece : pieces) {
        if (!piece.ok)
            return std::nullopt;
        total += piece.compressed.size();
    }
    result.compressed.reserve(total);
    uLong crc = 0;
    for (qsizetype index = 0; index < count; ++index) {
        const DeflatedPiece& piece = pieces[size_t(index)];
        result.compressed.append(piece.compressed);
        const qsizetype length = index == count - 1 ? buffer.size() - lastFrom : jxziparchivedata::ParallelDeflatePiece;
        crc = index == 0 ? piece.crc : crc32_combine(crc, piece.crc, z_off_t(length));
    }
    result.size = quint64(buffer.size());
    result.crc = quint32(crc);
    return result;
}
