#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QVariantMap>
#include <optional>

// Results of comparing a project's lock file with the lock this program would write.
enum class PLMLockFileResult : int {
    Free = 0, // no lock file
    LeftByThisUser = 1, // the project was not closed properly
    CopiedWhileOpen = 2, // only "project_path" differs
    OpenInAnotherCopy = 3, // only "app_path" differs
    InUseElsewhere = 4, // another user or machine
    InUseByAnotherProgram = 5,
    // The lock is held by a running copy of the program of this user on this machine (or is being written by
    // one): the project is open there and is never opened a second time.
    OpenInARunningCopy = 6,
};

// The text of a project's lock file ("Files/user.lock") and its comparison: seven lines of key "=" value,
// joined by "\n" with none after the last.
namespace PLMLockFile {

inline const QString PlatformKey = QStringLiteral("platform");
inline const QString HostKey = QStringLiteral("host");
inline const QString UserKey = QStringLiteral("user");
inline const QString UUIDKey = QStringLiteral("uuid");
inline const QString AppKey = QStringLiteral("app");
inline const QString ProjectPathKey = QStringLiteral("project_path");
inline const QString AppPathKey = QStringLiteral("app_path");
inline const QString AppName = QStringLiteral("Plumener");

PLM_EXPORT QString lockFileString(const QString& platformName, const QString& host, const QString& user,
    const QString& uuid, const QString& app, const QString& projectPath, const QString& appPath);

// The lines of a lock file: each splits at its first "=", so a value may hold "=" itself (paths may); a
// line without "=" is a key with the empty value; a later key replaces an earlier one.
PLM_EXPORT QVariantMap linesOfLockFileString(const QString& text);

// The comparison of an existing lock file's text (nothing: it could not be read) with the text this program
// would write. info receives the parsed lock file for the results that name another user or program.
PLM_EXPORT PLMLockFileResult compareLockFileString_withOwnString(
    const std::optional<QString>& existing, const QString& own, QVariantMap* info);

} // namespace PLMLockFile
