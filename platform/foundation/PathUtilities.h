#pragma once

#include "platform/PlatformExport.h"

#include <QString>

// Path-string operations as the platform's string offers them. Paths use "/"; a trailing "/" is ignored.
namespace platform {

// "/a/b.txt" -> "b.txt"; "/" -> "/".
PLM_PLATFORM_EXPORT QString lastPathComponent(const QString& path);
// "/a/b.txt" -> "/a"; "/a" -> "/"; "b.txt" -> "".
PLM_PLATFORM_EXPORT QString deletingLastPathComponent(const QString& path);
// What follows the last dot of the last component, unless that dot starts it: "a.tar.gz" -> "gz",
// ".profile" -> "".
PLM_PLATFORM_EXPORT QString pathExtension(const QString& path);
PLM_PLATFORM_EXPORT QString deletingPathExtension(const QString& path);
// Joins with exactly one "/".
PLM_PLATFORM_EXPORT QString appendingPathComponent(const QString& path, const QString& component);
// "~" and "~/..." with the user's home folder in place of the tilde; other paths as they stand.
PLM_PLATFORM_EXPORT QString expandingTildeInPath(const QString& path);

// A folder that the desktop shows as one document: a folder whose extension is one of the package
// extensions ("plum", "rtfd", "app", "bundle", "framework", "plugin").
PLM_PLATFORM_EXPORT bool isFilePackageAtPath(const QString& path);

} // namespace platform
