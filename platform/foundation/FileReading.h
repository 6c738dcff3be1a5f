#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// The largest file the readers below take whole (512 MiB).
inline constexpr qint64 MaximumReadFileSize = qint64(512) << 20;

// The contents of a regular file (links followed), read without blocking on anything else. Refused with an
// error ("NSCocoaErrorDomain"): a missing file (260), a path that leaves a confined folder (257, see
// ConfinedFolder), anything that is not a regular file, such as a named pipe or a device (256), and a file
// larger than maximumSize (263). Built-in resources (":/...") are read as well.
PLM_PLATFORM_EXPORT std::optional<QByteArray> readFileContents(
    const QString& path, Error* error = nullptr, qint64 maximumSize = MaximumReadFileSize);

// Whether readFileContents would read the path: for handing a path to a library or tool that opens it itself.
PLM_PLATFORM_EXPORT bool isReadableRegularFile(
    const QString& path, Error* error = nullptr, qint64 maximumSize = MaximumReadFileSize);

} // namespace platform
