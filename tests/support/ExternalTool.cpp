/*
 * Finds outside programs on PATH, runs them without a shell and hands back their exit code and
 * output. The wrappers for epubcheck, LibreOffice and xmllint build their arguments and go through
 * runTool, which blocks until the program ends or its time is up. A tool that is missing or does
 * not start gives a result with started false and exit code -1.
 */
#include "ExternalTool.h"

#include "platform/foundation/ProcessWaiting.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <iostream>

namespace testtools {

QString findTool(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

bool runningInCI()
{
    // The case does not matter, so "TRUE" counts too; an unset variable means a developer machine.
    const QByteArray ci = qgetenv("CI").toLower();
    return ci == "true" || ci == "1";
}

bool hasToolForCheck(const QString& name, const char* check)
{
    if (!findTool(name).isEmpty())
        return true;
    // ADD_FAILURE marks the test as failed but lets it go on, so the caller has to skip its check
    // when this returns false.
    if (runningInCI())
        ADD_FAILURE() << "outside tool '" << name.toStdString() << "' is missing in CI: " << check;
    else
        std::cout << "[   NOTE   ] outside tool '" << name.toStdString() << "' is not installed: " << check
                  << " is not checked\n";
    return false;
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
    // Closed even without input: a tool that reads standard input to its end would otherwise wait
    // until the timeout. Data already written is still delivered first.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    // A crash or the kill above gives -1, so it cannot pass for a tool's own exit code 0.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}

ToolResult epubcheck(const QString& epub)
{
    // Follows links to the real file, whose first two bytes tell a jar, which is a zip archive,
    // from a script. Without epubcheck the open fails and runTool reports it as not started.
    const QString tool = QFileInfo(findTool(QStringLiteral("epubcheck"))).canonicalFilePath();
    QFile file(tool);
    if (file.open(QIODevice::ReadOnly) && file.read(2) == "PK")
        return runTool(QStringLiteral("java"), {QStringLiteral("-jar"), tool, epub}, {}, 300000);
    return runTool(QStringLiteral("epubcheck"), {epub}, {}, 300000);
}

ToolResult convertWithLibreOffice(const QString& input, const QString& format, const QString& outputFolder)
{
    return convertWithLibreOffice(QStringList {input}, format, outputFolder);
}

ToolResult convertWithLibreOffice(const QStringList& inputs, const QString& format, const QString& outputFolder)
{
    const QTemporaryDir profile;
    const QString profileURL = QUrl::fromLocalFile(profile.path()).toString();
    // The tool runs in outputFolder, so a relative input path is looked up there.
    const ToolResult result = runTool(QStringLiteral("soffice"),
        QStringList {QStringLiteral("-env:UserInstallation=") + profileURL, QStringLiteral("--headless"),
            QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), outputFolder}
            + inputs,
        {}, 300000, outputFolder);
    // The office process outlives the launcher by a moment; the profile goes only once it has ended.
    platform::waitForProcessesWithArgument(profileURL.toUtf8(), 8000);
    return result;
}

::testing::AssertionResult validatesAgainstRelaxNG(const QByteArray& xml, const QString& schemaPath)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("file.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size())
        return ::testing::AssertionFailure() << "cannot write the file to validate";
    // Closing flushes the buffered bytes, so xmllint reads the whole document.
    file.close();
    const ToolResult result = runTool(
        QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--relaxng"), schemaPath, path});
    if (result.exitCode == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << result.standardError.toStdString();
}

} // namespace testtools
