#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>

namespace platform {

// Writes the bytes to a temporary file beside the path and renames it over the path (QSaveFile), so the
// old file stays whole until the new one is complete. On failure the error is the platform's
// ("NSCocoaErrorDomain", 512) with the path and the system's reason.
PLM_PLATFORM_EXPORT bool writeDataToFileAtomically(const QByteArray& data, const QString& path, Error* error = nullptr);

} // namespace platform
