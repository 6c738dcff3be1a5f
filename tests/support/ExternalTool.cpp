#include "ExternalTool.h"

#include <QProcess>
#include <QStandardPaths>

namespace testtools {

QString findTool(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

bool runningInCI()
{
    const QByteArray ci = qgetenv("CI").toLower();
    return ci == "true" || ci == "1";
}

ToolResult runTool(const QString& name, const QStringList& arguments, const QByteArray& standardInput, int timeoutMs,
                   const QString& workingFolder)
{
    ToolResult result;
    const QString program = findTool(name);
    if (program.isEmpty())
        return result;
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return result;
    result.started = true;
    if (!standardInput.isEmpty())
        process.write(standardInput);
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}

} // namespace testtools
