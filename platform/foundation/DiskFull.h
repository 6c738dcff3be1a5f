#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Error.h"

#include <QString>

namespace platform {

// A write that found the disk full: ENOSPC, or EDQUOT for a user's quota (a short write is followed by one).
PLM_PLATFORM_EXPORT bool isDiskFullErrorNumber(int number);

// The bytes free for this user on the file system that holds the path (its nearest existing folder), or -1.
PLM_PLATFORM_EXPORT qint64 freeBytesForPath(const QString& path);

// The sentence that says the disk holding the file is full, naming the file, the folder and how much the file
// needed when known (bytesNeeded < 0: unknown) beside what is free.
PLM_PLATFORM_EXPORT QString diskFullDescription(const QString& path, qint64 bytesNeeded = -1);
// The error of such a write ("NSCocoaErrorDomain", FileWriteOutOfSpaceError), the description above, the path.
PLM_PLATFORM_EXPORT Error diskFullError(const QString& path, qint64 bytesNeeded = -1);
PLM_PLATFORM_EXPORT bool isDiskFullError(const Error& error);

// Whether the last write of this thread through the file-writing functions that failed found the disk full, so
// that a caller who hears only "false" from a writer between can tell a full disk from other failures (and not
// try a second way that needs the same room). Cleared by clearLastWriteFailure.
PLM_PLATFORM_EXPORT bool lastWriteFailureWasDiskFull();
PLM_PLATFORM_EXPORT void clearLastWriteFailure();
// Recorded by the writers.
PLM_PLATFORM_EXPORT void noteWriteFailure(int number);

} // namespace platform
