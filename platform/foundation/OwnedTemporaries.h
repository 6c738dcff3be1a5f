#pragma once

#include "platform/PlatformExport.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// Temporary items whose names carry the process that made them ("<pid>@<host>", the host as eight hex digits),
// so that a later run can tell what a killed run left from what a run still going (in this process or another,
// on this machine or another sharing the folder) is using.

// The token of this process.
PLM_PLATFORM_EXPORT QString temporaryOwnerToken();
// The pattern of any token, for the patterns below.
PLM_PLATFORM_EXPORT QString temporaryOwnerTokenPattern();
// Whether the token names a process of this machine that has ended (a token of another machine never has).
PLM_PLATFORM_EXPORT bool temporaryOwnerHasEnded(const QString& token);

// Removes the entries of folder (files or folders, never followed through a link) whose whole name matches
// pattern and whose "owner" capture names an ended process. An entry the pattern matches without an owner (a
// name of an older version) goes only when untouched for unownedAgeSeconds (never when negative). Answers the
// names removed.
PLM_PLATFORM_EXPORT QStringList removeTemporariesOfEndedOwners(
    const QString& folder, const QRegularExpression& pattern, qint64 unownedAgeSeconds = -1);

// A template for QTemporaryDir and QTemporaryFile in folder: "<folder>/<prefix><token>-XXXXXX".
PLM_PLATFORM_EXPORT QString ownedTemporaryTemplate(const QString& folder, const QString& prefix);
// The pattern of the names that template gives, for removeTemporariesOfEndedOwners.
PLM_PLATFORM_EXPORT QRegularExpression ownedTemporaryPattern(const QString& prefix);

// The records of recordsFolder made by that template with prefix, each holding a folder's path: for each record of
// an ended owner, hands clear the folder it names (when that is a folder still), then removes the record. A record
// behind a link is left alone.
PLM_PLATFORM_EXPORT void clearRecordedFoldersOfEndedOwners(
    const QString& recordsFolder, const QString& prefix, const std::function<void(const QString& folder)>& clear);

} // namespace platform
