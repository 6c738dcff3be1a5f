#pragma once

#include "framework/AppKitExport.h"
#include "framework/foundation/JXIncrementalDeflater.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// Options of the zip tool: each set bit adds one letter to its first argument, in this order.
enum JXZipOptions : unsigned {
    JXZipRecursive = 2, // "r"
    JXZipFaster = 4, // "1"
    JXZipBetter = 8, // "9"
    JXZipLatestEntryTime = 16, // "o"
    JXZipNoExtraAttributes = 32, // "X": with it, the same files with the same dates give the same bytes
    JXZipNoFolderEntries = 64, // "D"
    JXZipJunkPaths = 128, // "j"
};

// Options of the unzip tool; without JXUnzipOverwrite existing files are never replaced.
enum JXUnzipOptions : unsigned {
    JXUnzipUpdate = 2, // "u"
    JXUnzipOverwrite = 4, // "o" (else "n")
};

// One entry of an archive's central directory.
struct JXZipEntry {
    QByteArray name; // as stored
    bool isSymbolicLink = false;
    bool isDirectory = false;
    quint64 uncompressedSize = 0; // as the archive declares it
    quint64 compressedSize = 0; // as the archive declares it
};

// One entry of an archive made in memory.
struct JXZipArchiveEntry {
    QString name; // stored as UTF-8
    QByteArray data;
    bool deflated = true; // else stored as it is
    // The data deflated already at the archive's level (JXPiecewiseDeflater), taken as it is.
    std::optional<JXDeflatedData> deflatedData;
};

// Makes and unpacks zip archives with the system's zip and unzip tools, run as child processes with
// argument lists (never through a shell); each call waits for the tool. Failures answer false (or nothing)
// and fill the error, whose domain is empty and whose code is 0, with a title and the detail as recovery
// suggestion. Archives are unpacked only when none of their entries is a symbolic link, names a place
// outside the destination folder, or would be written through a symbolic link already there, and when their
// sizes keep the rules of JXZipArchiveSizeCheck.
class JX_EXPORT JXZipManager {
public:
    // The shared manager, running "/usr/bin/zip" and "/usr/bin/unzip".
    static JXZipManager& sharedZipManager();

    // The bytes of an archive holding one file: the data deflated (fastest level) under the entry name (UTF-8),
    // with the modification date (local time, whole even seconds as the format keeps them) and the mode
    // 0644. Made in memory without a tool and without shared state, so it may run on any thread.
    static QByteArray zipArchiveDataForFileData_entryName_modificationDate(
        const QByteArray& data, const QString& entryName, const QDateTime& modificationDate);
    // The same archive of a file whose data is deflated already (JXIncrementalDeflater).
    static QByteArray zipArchiveDataForDeflatedFileData_entryName_modificationDate(
        const JXDeflatedData& data, const QString& entryName, const QDateTime& modificationDate);
    // The bytes of an archive holding the entries in their order, each deflated (the level: 1 fastest to 9
    // best) or stored, all with the modification date (local time) and the mode 0644, without extra fields.
    // Made in memory without a tool and without shared state, so it may run on any thread; nothing (and the
    // error) when the archive cannot be made.
    static std::optional<QByteArray> zipArchiveDataForEntries_modificationDate_compressionLevel_error(
        const QList<JXZipArchiveEntry>& entries, const QDateTime& modificationDate, int compressionLevel,
        platform::Error* error);
    // A manager running other tools (tests).
    JXZipManager(QString zipTool, QString unzipTool);

    // Making archives. names are relative to folder; exclusions are the zip tool's patterns.
    bool createZipFileAtPath_fromFiles_inDirectory_excludingFiles_options_error(const QString& zipPath,
        const QStringList& names, const QString& folder, const std::optional<QStringList>& exclusions, unsigned options,
        platform::Error* error) const;
    // The source's last path component inside its parent folder, recursively.
    bool createZipFileAtPath_fromFile_error(
        const QString& zipPath, const QString& sourcePath, platform::Error* error) const;
    bool createZipFileAtPath_fromFile_excludingFiles_error(const QString& zipPath, const QString& sourcePath,
        const std::optional<QStringList>& exclusions, platform::Error* error) const;
    bool createZipFileAtPath_fromFiles_inDirectory_error(
        const QString& zipPath, const QStringList& names, const QString& folder, platform::Error* error) const;
    bool createZipFileAtPath_fromFiles_inDirectory_options_error(const QString& zipPath, const QStringList& names,
        const QString& folder, unsigned options, platform::Error* error) const;
    // The whole source under its own name, keeping symbolic links as links. Excluded entries are paths
    // that begin with the source's own name ("Book.plum/Files/user.lock"); one ending in "/*" empties that
    // folder but keeps it. They are removed from a private copy, never from the source.
    bool createZipFileUsingDittoAtPath_fromFile_excludingFiles_error(const QString& zipPath, const QString& sourcePath,
        const std::optional<QStringList>& excludedEntries, platform::Error* error) const;
    // The way above for a folder holding symbolic links, else the zip tool with the exclusion patterns.
    bool createZipFileUsingBestMethodAtPath_fromFile_excludingFiles_error(const QString& zipPath,
        const QString& sourcePath, const std::optional<QStringList>& exclusions, platform::Error* error) const;
    bool createZipFileUsingBestMethodAtPath_fromFile_error(
        const QString& zipPath, const QString& sourcePath, platform::Error* error) const;

    // Unpacking archives. names (patterns of the unzip tool) select entries; nullopt takes all.
    bool unzipFiles_fromZipFileAtPath_toDirectory_excludingFiles_options_error(const std::optional<QStringList>& names,
        const QString& zipPath, const QString& folder, const std::optional<QStringList>& exclusions, unsigned options,
        platform::Error* error) const;
    bool unzipFileAtPath_toDirectory_error(const QString& zipPath, const QString& folder, platform::Error* error) const;
    bool unzipFileAtPath_toDirectory_excludingFiles_error(const QString& zipPath, const QString& folder,
        const std::optional<QStringList>& exclusions, platform::Error* error) const;
    bool unzipFileAtPath_toDirectory_excludingFiles_options_error(const QString& zipPath, const QString& folder,
        const std::optional<QStringList>& exclusions, unsigned options, platform::Error* error) const;
    // Unpacks into a new private folder (its path goes to createdFolder; the caller removes it) and answers
    // the full paths of the folder's top-level items, or nothing (and then no folder is left).
    std::optional<QStringList>
    unzipFilesToTempDirectory_fromZipFileAtPath_excludingFiles_options_createdTemporaryDirectory_error(
        const std::optional<QStringList>& names, const QString& zipPath, const std::optional<QStringList>& exclusions,
        unsigned options, QString* createdFolder, platform::Error* error) const;
    // Unpacks everything, replacing files already in the folder.
    bool unzipFileAtPathUsingDitto_toDirectory_error(
        const QString& zipPath, const QString& folder, platform::Error* error) const;

    // The most that the two operations below unpack into memory (256 MiB).
    static constexpr qint64 MaximumUnzippedDataSize = qint64(256) << 20;

    // The bytes of one archived file, or of all files one after another when name is null. An archive that
    // declares more than maximumSize bytes for them is refused before anything is unpacked, and unpacking
    // stops as soon as more comes out (an archive may declare less than it holds).
    std::optional<QByteArray> dataForContentsOfFile_inZipFile_error(const QString& name, const QString& zipPath,
        platform::Error* error, qint64 maximumSize = MaximumUnzippedDataSize) const;
    // Writes the bytes of all archived files to destination, atomically, within the same limit.
    bool unzipDataInZipFile_toPath_error(
        const QString& zipPath, const QString& destinationPath, platform::Error* error) const;

    // The entries of the archive's central directory; nothing when it cannot be read as a zip archive.
    static std::optional<QList<JXZipEntry>> entriesOfZipFileAtPath(const QString& zipPath);

private:
    QString m_zipTool;
    QString m_unzipTool;
};
