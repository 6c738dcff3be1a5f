#pragma once

#include "framework/AppKitExport.h"

#include <QString>
#include <QStringList>
#include <optional>

// Finding command-line tools on the user's search path and in the usual install folders.
namespace JXTaskAdditions {

// The full path of the tool: what "/usr/bin/which -a" finds on PATH extended by the additional folders,
// else the first of "/usr/bin", "/usr/sbin" and the additional folders that holds a file of that name;
// a null string when none does. Each answer is found once per run of the program and kept; a change of PATH,
// of the folders given or of the system folders searches again.
JX_EXPORT QString fullPathToExecutable_additionalSearchPaths(
    const QString& toolName, const std::optional<QStringList>& additionalFolders);
// Forgets the kept answers (a tool was installed or removed while the program runs), so that the next
// question searches again.
JX_EXPORT void forgetFoundExecutables();
// The same with the standard extra tool folders.
JX_EXPORT QString fullPathToExecutable(const QString& toolName);
// With includeStandard, the given folders followed by the standard ones not yet among them.
JX_EXPORT QString fullPathToExecutable_additionalSearchPaths_includeStandardAdditionalPaths(
    const QString& toolName, const QStringList& additionalFolders, bool includeStandard);
// The system's own tool folders searched after PATH ("/usr/bin", "/usr/sbin"), and their replacement, which
// answers the folders before; tests use it to see the program on a machine without a tool that is installed.
JX_EXPORT QStringList systemExecutableFolders();
JX_EXPORT QStringList setSystemExecutableFolders(const QStringList& folders);
// "/usr/local/bin", "/usr/local/sbin", "/opt/local/bin", "/opt/local/sbin" (the name changes nothing).
JX_EXPORT QStringList _jxStandardExecutableSearchPathsForExecutable(const QString& toolName);

// Starts "/usr/bin/sample" on the running process and returns at once; that sampling tool does not exist
// on this platform, so nothing happens unless one is installed there.
JX_EXPORT void runSampleWithPath_seconds(const QString& outputPath, qint64 seconds);

} // namespace JXTaskAdditions
