#pragma once

#include "framework/AppKitExport.h"

#include <QByteArray>

#include <optional>
#include <vector>

// A raw deflate stream (as a zip entry holds it) with the size and CRC-32 of the data it holds.
struct JXDeflatedData {
    QByteArray compressed;
    quint64 size = 0;
    quint32 crc = 0;
};

// Deflates one file's data again and again while it changes a little between times (the zipped copy of a
// project index, remade at every save): what costs time is the part that changed, not the size of the file.
// The data is cut where its own bytes say (a rolling hash of the 64 bytes before each place), so that an edit
// moves no cut but those near it; a part whose bytes, and the 32 KB before them that prime its stream, are
// those of a part deflated last time keeps that part's deflated bytes. Each part's stream ends on a byte
// boundary and the whole ends with an empty last block, so the joined streams are one valid stream. Not for
// use from two threads at once.
class JX_EXPORT JXIncrementalDeflater {
public:
    // level: 1 fastest to 9 best.
    explicit JXIncrementalDeflater(int level = 1);

    // Nothing when zlib refuses (the parts kept from last time are dropped then).
    std::optional<JXDeflatedData> deflated(const QByteArray& data);

    // The parts of the last call's data, and those deflated anew for it.
    qsizetype partCount() const { return qsizetype(m_parts.size()); }
    qsizetype partsDeflatedAnew() const { return m_partsDeflatedAnew; }

private:
    struct Part {
        qsizetype from = 0;
        qsizetype length = 0;
        quint64 startKey = 0;
        QByteArray compressed;
        quint32 crc = 0;
    };

    int m_level;
    // The data of the last call, which the kept parts are ranges of.
    QByteArray m_data;
    std::vector<Part> m_parts;
    qsizetype m_partsDeflatedAnew = 0;
};
