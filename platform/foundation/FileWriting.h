#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace platform {

// Writes the bytes to a new temporary file beside the path and renames it over the path, so the old file
// stays whole until the new one is complete. Whatever stands at the path is replaced, never written through:
// a symbolic link (even one to a file inside the folder), a named pipe or a device gives way to a regular
// file; only a regular file's permissions are kept. A folder at the path, or a folder that resolves outside a
// confined folder holding the path (ConfinedFolder), is refused. On failure the error is the platform's
// ("NSCocoaErrorDomain", 512, or 513 for a confined folder) with the path and the system's reason.
PLM_PLATFORM_EXPORT bool writeDataToFileAtomically(const QByteArray& data, const QString& path, Error* error = nullptr);
// The same for bytes made while they are written: the producer hands them to the sink in order (false from
// the sink: the write failed, and the producer should stop) and answers whether all were made. The disk
// starts on the first megabytes while the later ones are made; a failed producer leaves the path untouched.
using ByteSink = std::function<bool(QByteArrayView bytes)>;
using ByteProducer = std::function<bool(const ByteSink& sink)>;
PLM_PLATFORM_EXPORT bool writeStreamToFileAtomically(
    const ByteProducer& producer, const QString& path, Error* error = nullptr);

// Copies a regular file (readFileContents) to a new file at the destination (writeDataToFileAtomically);
// fails when anything stands at the destination already.
PLM_PLATFORM_EXPORT bool copyRegularFile(const QString& source, const QString& destination, Error* error = nullptr);

// Writes the bytes to a new file at the path, where nothing may stand yet (a link is not followed), without
// waiting for the disk: for the many files of a folder that is made whole first and then published with one
// rename, after synchronizeFileSystemOfPath. On failure the file is removed again.
PLM_PLATFORM_EXPORT bool writeDataToNewFile(const QByteArray& data, const QString& path, Error* error = nullptr);
// Copies a regular file's bytes to a new file the same way.
PLM_PLATFORM_EXPORT bool copyRegularFileToNewFile(
    const QString& source, const QString& destination, Error* error = nullptr);
// Waits until everything written to the file system that holds the path is on the disk; false when the
// path cannot be opened or the system reports an error.
PLM_PLATFORM_EXPORT bool synchronizeFileSystemOfPath(const QString& path);
// Waits until the bytes of the regular file at the path are on the disk (a link is not followed); false
// when it cannot be opened or the system reports an error.
PLM_PLATFORM_EXPORT bool synchronizeFileAtPath(const QString& path);

// Makes sure a real folder stands at the path, inside the confined folders holding it: a missing folder is
// made (not its missing parents), a symbolic link at the path is removed first (its target is not touched).
// Anything else at the path fails.
PLM_PLATFORM_EXPORT bool makeFolderReplacingLink(const QString& path, Error* error = nullptr);

} // namespace platform
