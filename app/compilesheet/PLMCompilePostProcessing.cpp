#include "app/compilesheet/PLMCompilePostProcessing.h"

#include "platform/foundation/Localized.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

namespace PLMCompilePostProcessing {

QString shellWord(const QString& text)
{
    static const QRegularExpression literal(QStringLiteral("^[A-Za-z0-9_./:=@%+,-]+$"));
    if (literal.match(text).hasMatch())
        return text;
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

QString argumentLine(const QString& arguments, const QString& fileName, bool pandocFormat, qint64 shiftHeadingLevelsBy)
{
    const QString inputWord = shellWord(fileName);
    const QString outputWord = shellWord(QFileInfo(fileName).completeBaseName());
    QString line = arguments;
    const bool takesInput = line.contains(QStringLiteral("<$inputfile>"), Qt::CaseInsensitive);
    line.replace(QStringLiteral("<$inputfile>"), inputWord, Qt::CaseInsensitive);
    line.replace(QStringLiteral("<$outputname>"), outputWord, Qt::CaseInsensitive);
    const auto append = [&line](const QString& word) {
        if (!line.isEmpty())
            line += u' ';
        line += word;
    };
    if (pandocFormat && shiftHeadingLevelsBy != 0
        && !line.contains(QStringLiteral("--shift-heading-level-by="), Qt::CaseInsensitive))
        append(QStringLiteral("--shift-heading-level-by=%1").arg(shiftHeadingLevelsBy));
    if (!takesInput)
        append(inputWord);
    return line;
}

QString processedFileExtension(const QString& arguments)
{
    const QString placeholder = QStringLiteral("<$outputname>");
    const qsizetype at = arguments.indexOf(placeholder, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    qsizetype index = at + placeholder.size();
    if (index >= arguments.size() || arguments.at(index) != u'.')
        return {};
    QString extension;
    for (++index; index < arguments.size() && arguments.at(index).isLetter(); ++index)
        extension += arguments.at(index);
    return extension;
}

Result run(const QString& tool, const QString& arguments, const QString& filePath, bool pandocFormat,
    qint64 shiftHeadingLevelsBy, const QStringList& extraSearchFolders)
{
    Result result;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList searchPath = environment.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts);
    if (!searchPath.contains(QStringLiteral("/usr/local/bin")))
        searchPath << QStringLiteral("/usr/local/bin");
    QStringList front;
    for (const QString& folder : extraSearchFolders)
        if (!folder.isEmpty() && !searchPath.contains(folder) && !front.contains(folder))
            front << folder;
    searchPath = front + searchPath;
    environment.insert(QStringLiteral("PATH"), searchPath.join(u':'));

    QString command = tool;
    if (!QFileInfo(tool).isFile()) {
        command = QStandardPaths::findExecutable(QFileInfo(tool).fileName(), searchPath);
        if (command.isEmpty()) {
            result.message = platform::localized("File creation failed because `%1` could not be located.")
                                 .arg(QFileInfo(tool).fileName());
            return result;
        }
    }
    const QFileInfo input(filePath);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(input.absolutePath());
    // One command string for bash: the tool's path and every name put in are single words.
    process.start(QStringLiteral("/bin/bash"),
        {QStringLiteral("-c"),
            shellWord(command) + u' ' + argumentLine(arguments, input.fileName(), pandocFormat, shiftHeadingLevelsBy)});
    process.waitForFinished(-1);
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) {
        result.succeeded = true;
        return result;
    }
    result.message = platform::localized("The file could not be created.");
    QFile logFile(input.absolutePath() + u'/' + input.completeBaseName() + QStringLiteral(".log"));
    const QString log = logFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(logFile.readAll()) : QString();
    const QString separator = QStringLiteral("\n\n-----------------\n\n");
    result.log = errors;
    if (!errors.isEmpty() && !output.isEmpty())
        result.log += separator;
    result.log += output;
    if ((!errors.isEmpty() || !output.isEmpty()) && !log.isEmpty())
        result.log += separator;
    result.log += log;
    return result;
}

} // namespace PLMCompilePostProcessing
