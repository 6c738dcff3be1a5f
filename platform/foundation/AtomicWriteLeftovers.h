#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <QStringList>

namespace platform {

// The temporaries writeDataToFileAtomically makes beside a file (".<name>.<random>") that a process killed while
// writing left in the folder. Only for a folder no other write is under way in (a project's own folders, while
// this process holds the project's lock): each is removed; the names removed are returned.
PLM_PLATFORM_EXPORT QStringList removeLeftoverAtomicWriteTemporaries(const QString& folder);
// Whether the file name is one of those temporaries' (for the file beside it, named by name).
PLM_PLATFORM_EXPORT bool isAtomicWriteTemporaryName(const QString& fileName);

} // namespace platform
