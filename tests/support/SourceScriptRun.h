#pragma once

#include "support/ExternalTool.h"

#include <QDir>
#include <QString>
#include <QStringList>

namespace testtools {

// One run of a script of the source tree (scripts/<name>, found through PLM_SOURCE_DIR) under python3: its exit
// code (-1 when it did not start) and what it printed, its output before its errors.
struct ScriptRun {
    int exitCode = -1;
    QString output;
};

inline ScriptRun runSourceScript(const QString& name, const QStringList& arguments, int timeoutMs = 120000)
{
    const QString script = QDir(qEnvironmentVariable("PLM_SOURCE_DIR")).filePath(QStringLiteral("scripts/") + name);
    const ToolResult result = runTool(QStringLiteral("python3"), QStringList {script} + arguments, {}, timeoutMs);
    return {result.started ? result.exitCode : -1,
        QString::fromUtf8(result.standardOutput) + QString::fromUtf8(result.standardError)};
}

} // namespace testtools
