#pragma once

#include "app/PlumenerExport.h"

#include <QString>

// Copies out of another project's package, which may have come from anyone: regular files and real folders
// only, never through a symbolic link, and only names of the UUID form where a name becomes a path here.
class PLM_EXPORT PLMProjectPackageCopy {
public:
    // The whole folder to a new folder at the destination; false when anything could not be copied (what was
    // copied stays, for the caller to remove).
    static bool copyPackage_toPath(const QString& source, const QString& destination);
    // The regular files directly inside the folder (hidden ones skipped) into the destination folder, made
    // when missing, under their own names; files already there are left. False when one could not be copied.
    static bool copyFilesOfFolder_toFolder(const QString& source, const QString& destination);
    // Whether the name is a UUID of the form 8-4-4-4-12 hexadecimal digits.
    static bool isUniqueIDName(const QString& name);
};
