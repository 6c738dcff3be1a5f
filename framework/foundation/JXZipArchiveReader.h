#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

struct zip;

// Reads the files of a zip archive into memory, one entry at a time, through libzip (no tool, no temporary
// files). Only entries that JXZipManager would unpack are offered: symbolic links, folders, absolute names
// and names with a ".." component are left out. Each read is bounded: an entry that declares or yields more
// than the limit, yields more than it declares, or is compressed beyond the ratio of JXZipArchiveSizeCheck is
// refused, so a small archive cannot unpack into an unbounded amount of memory.
class JX_EXPORT JXZipArchiveReader {
public:
    // Nothing (and the error) when the file is missing or is no zip archive.
    static std::unique_ptr<JXZipArchiveReader> readerForZipFileAtPath_error(
        const QString& zipPath, platform::Error* error);
    ~JXZipArchiveReader();
    JXZipArchiveReader(const JXZipArchiveReader&) = delete;
    JXZipArchiveReader& operator=(const JXZipArchiveReader&) = delete;

    // The names of the offered entries (UTF-8 decoded), in the archive's order.
    const QStringList& entryNames() const { return m_names; }
    bool containsEntry(const QString& name) const { return m_indexes.contains(name); }
    // The entry's bytes; nothing (and the error) when it is not offered, is damaged or is larger than
    // maximumSize.
    std::optional<QByteArray> dataForEntry_maximumSize_error(
        const QString& name, qint64 maximumSize, platform::Error* error) const;

    // Whether a stored name is one that may be read: relative, without "..", not a folder.
    static bool isSafeEntryName(const QString& name);

private:
    JXZipArchiveReader() = default;
    zip* m_archive = nullptr;
    QString m_path;
    QStringList m_names;
    QHash<QString, quint64> m_indexes;
};
