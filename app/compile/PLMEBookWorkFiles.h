#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>

// The files an e-book run writes: the work files of its book folder and the finished book. Every write is
// checked to its close, since a buffered write meets a full disk only when it is flushed, and a full disk met
// anywhere in the run is kept (from any thread), so that the run's failure can name what is full: the
// temporary folder that holds the work files, or the disk the book goes to.
namespace PLMEBookWorkFiles {

// Marks the start and the end of one e-book run (the generator makes one book at a time).
class Run {
public:
    Run();
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // The path whose write found the disk full first in this run; empty when none did.
    static QString fullPath();
    // Notes a full disk that a tool of the run met while writing below folder.
    static void noteFullDiskBelow(const QString& folder);
};

// Writes a new work file, replacing whatever file stands at the path (not syncing it: a failed run throws
// the work folder away).
bool writeFile(const QString& path, const QByteArray& data, platform::Error* error = nullptr);
// Copies a file (a resource too) to a new work file the same way.
bool copyFile(const QString& source, const QString& target, platform::Error* error = nullptr);
// Writes a finished file atomically and on the disk: the old file at the path stays until the new one is whole.
bool writeFinishedFile(const QString& path, const QByteArray& data, platform::Error* error = nullptr);
// Whether the file holds exactly the data, read back from the disk.
bool isWrittenWhole(const QString& path, const QByteArray& data);
// Writes a finished book beside the path, reads it back, and only then puts it in place of the old one.
bool putFinishedFile(const QString& path, const QByteArray& data, platform::Error* error = nullptr);

// Whether a tool's output says it found the disk full.
bool toolReportsFullDisk(const QString& output);

// The sentence naming what is full when the run that makes outputPath met a full disk; empty when it met none.
QString fullDiskDescription(const QString& outputPath, qint64 bytesNeeded = -1);

} // namespace PLMEBookWorkFiles
