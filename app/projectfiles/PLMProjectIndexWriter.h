#pragma once

#include "app/PlumenerExport.h"
#include "app/projectfiles/PLMProjectIndexContents.h"

#include <QByteArray>
#include <optional>

// The writer of the current-format project index for saves. Each binder item keeps its own element (without
// its children) as the UTF-8 bytes this writer last made for it, and an item drops them whenever one of its
// stored values changes; a save makes the bytes of the changed items only and joins every item's bytes into
// one buffer with the project-level elements, made anew. The bytes always equal those of the full writer
// (PLMProjectIndexContentsIO::plumenerProjectXMLData).
class PLM_EXPORT PLMProjectIndexWriter {
public:
    // The index bytes; nothing and an error when the binder lacks its roots (never an exception).
    std::optional<QByteArray> indexData(const PLMProjectIndexContents& contents, platform::Error* error = nullptr);

    // Items whose element the last call made anew (the others were taken as they were).
    qsizetype itemsWrittenAnew() const { return m_itemsWrittenAnew; }
    qsizetype itemsWritten() const { return m_itemsWritten; }

private:
    QByteArray joinedData(const PLMProjectIndexContents& contents);

    qsizetype m_itemsWrittenAnew = 0;
    qsizetype m_itemsWritten = 0;
    qsizetype m_lastSize = 0;
};
