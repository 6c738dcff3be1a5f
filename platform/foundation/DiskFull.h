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

// The sentence that says the temporary folder is full: the file that was being made (path), the folder whose
// disk has no room for its work files (temporaryPath, or the temporary folder when empty) and what is free there.
PLM_PLATFORM_EXPORT QString temporaryFolderFullDescription(
    const QString& path, const QString& temporaryPath = {}, qint64 bytesNeeded = -1);
// The error of such a write: the same domain and code as diskFullError, so callers tell it from other failures.
PLM_PLATFORM_EXPORT Error temporaryFolderFullError(
    const QString& path, const QString& temporaryPath = {}, qint64 bytesNeeded = -1);
// Whether the path lies in the temporary folder (QDir::tempPath), compared by its nearest existing folder.
PLM_PLATFORM_EXPORT bool isInTemporaryFolder(const QString& path);
// What is full when the making of the file at path failed on a full disk found at fullPath: the temporary folder
// when fullPath lies in it and path does not, else the disk that holds path.
PLM_PLATFORM_EXPORT QString fullDiskDescriptionForFile(
    const QString& path, const QString& fullPath, qint64 bytesNeeded = -1);
PLM_PLATFORM_EXPORT Error fullDiskErrorForFile(const QString& path, const QString& fullPath, qint64 bytesNeeded = -1);

// Whether the last write of this thread through the file-writing functions that failed found the disk full, so
// that a caller who hears only "false" from a writer between can tell a full disk from other failures (and not
// try a second way that needs the same room). Cleared by clearLastWriteFailure.
PLM_PLATFORM_EXPORT bool lastWriteFailureWasDiskFull();
// The path whose write found the disk full then (empty when the last failure was another, or none).
PLM_PLATFORM_EXPORT QString lastDiskFullPath();
PLM_PLATFORM_EXPORT void clearLastWriteFailure();
// Recorded by the writers, with the path they were writing when known.
PLM_PLATFORM_EXPORT void noteWriteFailure(int number, const QString& path = {});

} // namespace platform
