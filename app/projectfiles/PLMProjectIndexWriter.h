#pragma once

#include "app/PlumenerExport.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "platform/foundation/FileWritingInParts.h"

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>

// The bytes of an index file in pieces, most of them shared with the binder items' kept elements, so that
// they can be handed to another thread at the cost of a list and joined there.
class PLM_EXPORT PLMProjectIndexPieces {
public:
    PLMProjectIndexPieces() = default;
    // The whole file as one piece.
    explicit PLMProjectIndexPieces(QByteArray data);

    void reserve(qsizetype count);
    void append(const QByteArray& piece);
    // Pieces made earlier and kept (a folder's descendants), joined in at this place without being copied.
    void append(std::shared_ptr<const PLMProjectIndexPieces> part);
    // Whether the joined bytes need "]]>" escaped (the escaping rule of the whole file).
    void setEscapesSectionEnds(bool escapes) { m_escapesSectionEnds = escapes; }

    QByteArray joined() const;
    // Joins the bytes into joined while handing them to the sink a megabyte at a time, so that a file
    // being written gets its first parts while the rest is joined; false when the sink refused some. The
    // buffer of joined is used again when nobody else holds it.
    bool writeJoined(const platform::AtomicFileSink& sink, QByteArray& joined) const;
    qsizetype size() const { return m_size; }
    qsizetype pieceCount() const { return m_pieces.size(); }
    bool isEmpty() const { return m_size == 0; }

private:
    struct Progress;
    void appendTo(QByteArray& out, Progress* progress = nullptr) const;

    struct Part {
        qsizetype before = 0; // the part's place: before the piece with this index
        std::shared_ptr<const PLMProjectIndexPieces> pieces;
    };
    QList<QByteArray> m_pieces;
    QList<Part> m_parts;
    qsizetype m_size = 0;
    bool m_escapesSectionEnds = false;
};

// The writer of the current-format project index for saves. Each binder item keeps its own element (without
// its children) as the UTF-8 bytes this writer last made for it, and an item drops them whenever one of its
// stored values changes; a save makes the bytes of the changed items only and joins every item's bytes into
// one buffer with the project-level elements, made anew. The bytes always equal those of the full writer
// (PLMProjectIndexContentsIO::plumenerProjectXMLData).
class PLM_EXPORT PLMProjectIndexWriter {
public:
    // The index bytes; nothing and an error when the binder lacks its roots (never an exception).
    std::optional<QByteArray> indexData(const PLMProjectIndexContents& contents, platform::Error* error = nullptr);
    // The same bytes in pieces, to be joined on another thread; only the changed items' elements are made here.
    std::optional<PLMProjectIndexPieces> indexPieces(
        const PLMProjectIndexContents& contents, platform::Error* error = nullptr);

    // Items whose element the last call made anew (the others were taken as they were).
    qsizetype itemsWrittenAnew() const { return m_itemsWrittenAnew; }
    qsizetype itemsWritten() const { return m_itemsWritten; }

private:
    std::optional<PLMProjectIndexPieces> joinedPieces(const PLMProjectIndexContents& contents);

    qsizetype m_itemsWrittenAnew = 0;
    qsizetype m_itemsWritten = 0;
    qsizetype m_lastPieceCount = 0;
};
