#pragma once

#include "framework/AppKitExport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// File dates, free names and content digests.
namespace JXFileManagerAdditions {

// The item's immutable flag (chattr +i); false when it cannot be read.
JX_EXPORT bool isFileLockedAtPath(const QString& path);

// Matching items of the folder sorted by modification date, or in listing order as soon as one has no
// readable date; nullopt when the folder cannot be listed.
JX_EXPORT std::optional<QStringList> pathsSortedByDateForContentsOfType_atPath_ascending(
    const QString& type, const QString& folder, bool ascending);

// Null dates when they cannot be read.
JX_EXPORT QDateTime modificationDateForPath(const QString& path);
JX_EXPORT QDateTime createdDateForPath(const QString& path);
// Failures are ignored.
JX_EXPORT void setModificationDate_forPath(const QDateTime& date, const QString& path);

// The path itself when nothing is there, else the first free "name-1.ext", "name-2.ext", ...
JX_EXPORT QString uniquePathForPath(const QString& path);
// The same with another separator between name and number (a null separator is the empty one); a number
// already at the end of the name is replaced when the separator stands before it.
JX_EXPORT QString uniquePathForPath_numberSeparator(const QString& path, const QString& separator);

// SHA-1 of the file's contents as 40 lower-case hexadecimal characters; null when it cannot be read.
JX_EXPORT QString SHA1ValueForFileAtPath(const QString& path);
JX_EXPORT bool fileAtPath_matchesSHA1Value(const QString& path, const QString& digest);
JX_EXPORT bool fileAtPath_matchesSHA1ValueOfFileAtPath(const QString& path, const QString& otherPath);

} // namespace JXFileManagerAdditions
