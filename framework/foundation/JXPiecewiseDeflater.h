#pragma once

#include "framework/AppKitExport.h"
#include "framework/foundation/JXIncrementalDeflater.h"

#include <QByteArray>

#include <future>
#include <mutex>
#include <optional>
#include <vector>

// Deflates a part while it is still being written, without holding it whole: the writer hands over each
// piece as it fills it (of any length, typically ParallelDeflatePiece), each piece is deflated on a thread of
// its own, primed with the 32 KiB before it and ended on a sync flush, and the pieces joined in order are one
// raw deflate stream of the whole part. The spent pieces' buffers are handed back to the writer to fill again,
// so that a long part touches fresh memory only for the first few.
class JX_EXPORT JXPiecewiseDeflater {
public:
    explicit JXPiecewiseDeflater(int level);
    // Waits for the pieces still being deflated.
    ~JXPiecewiseDeflater();
    JXPiecewiseDeflater(const JXPiecewiseDeflater&) = delete;
    JXPiecewiseDeflater& operator=(const JXPiecewiseDeflater&) = delete;

    // The next piece of the part; piece is left as an empty buffer to go on writing into (a spent piece's,
    // with its room, when one is free).
    void appendPiece(QByteArray& piece);
    // The stream of the pieces and then the last one; nothing when zlib refused a piece.
    std::optional<JXDeflatedData> finished(const QByteArray& last);
    // The bytes handed over so far.
    qsizetype size() const { return m_size; }

private:
    struct DeflatedPiece {
        QByteArray compressed;
        quint32 crc = 0;
        qsizetype length = 0;
        bool ok = false;
    };
    QByteArray spentBuffer();

    int m_level;
    qsizetype m_size = 0;
    // The last DeflateWindow bytes handed over, which prime the next piece.
    QByteArray m_window;
    std::vector<std::future<DeflatedPiece>> m_pieces;
    std::mutex m_spentLock;
    std::vector<QByteArray> m_spent;
};
