#pragma once

#include "app/PlumenerExport.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Copies out of another project's package, which may have come from anyone: regular files and real folders
// only, never through a symbolic link, and only names of the UUID form where a name becomes a path here.
class PLM_EXPORT PLMProjectPackageCopy {
public:
    // The whole folder to a new folder at the destination; false when anything could not be copied (what was
    // copied stays, for the caller to remove).
    static bool copyPackage_toPath(const QString& source, const QString& destination);
    // The regular files directly inside the folder (hidden ones skipped) into the destination folder, made
    // when missing, under their own names; files already there are left. False when one could not be copied.
    // Links (the folder itself, files in it) are left out; their paths go to leftOutLinks when given.
    static bool copyFilesOfFolder_toFolder(
        const QString& source, const QString& destination, QStringList* leftOutLinks = nullptr);
    // Whether the name is a UUID of the form 8-4-4-4-12 hexadecimal digits.
    static bool isUniqueIDName(const QString& name);
    // The format version the package's "Files/version.txt" begins with, read without touching the package
    // (the format converter's own look-up repairs what it reads). Without a readable number the package
    // counts as older (-1), so that the converter finds its version in the copy it updates.
    static qint64 versionNumberOfPackageAtPath(const QString& path);
    // The number a version file begins with (white space, then up to nine digits); nothing otherwise.
    // Version 17 files were written by a version that stored the version 20 format.
    static std::optional<qint64> versionNumberFromVersionFileData(const QByteArray& data);
};
