#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QVariantMap>
#include <optional>

enum class PLMLockFileResult : int;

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
