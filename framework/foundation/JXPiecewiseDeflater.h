#pragma once

#include "framework/AppKitExport.h"
#include "framework/foundation/JXIncrementalDeflater.h"

#include <QByteArray>

#include <future>
#include <optional>
#include <vector>

// Deflates a buffer while it is still being written: each piece of the stream JXZipManager would make of the
// whole buffer (JXDeflatePieces.h) is deflated on a thread of its own as soon as the buffer has grown past it,
// so that a writer building a large part leaves little of the deflating for the end. The stream is the very
// one JXZipManager makes of the finished buffer at the same level.
class JX_EXPORT JXPiecewiseDeflater {
public:
    explicit JXPiecewiseDeflater(int level);
    // Waits for the pieces still being deflated.
    ~JXPiecewiseDeflater();
    JXPiecewiseDeflater(const JXPiecewiseDeflater&) = delete;
    JXPiecewiseDeflater& operator=(const JXPiecewiseDeflater&) = delete;

    // The buffer as it stands now; what it held at the last call must not have changed. Cheap until it has
    // grown by a piece.
    void bufferGrew(const QByteArray& buffer);
    // The stream of the whole buffer (which may have grown since the last call); nothing when zlib refused a
    // piece or the buffer is too large to deflate beforehand.
    std::optional<JXDeflatedData> finished(const QByteArray& buffer);

private:
    struct DeflatedPiece {
        QByteArray compressed;
        quint32 crc = 0;
        bool ok = false;
    };
    void startPiecesBefore(const QByteArray& buffer, qsizetype count);

    int m_level;
    qsizetype m_started = 0;
    std::vector<std::future<DeflatedPiece>> m_pieces;
};
