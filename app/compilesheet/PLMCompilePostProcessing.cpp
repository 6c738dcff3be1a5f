/*
 * Runs a format's external tool or script over a compiled file and then tidies up the output.
 * command() resolves what would run, and run() uses that same result, so the text from
 * commandDescription() matches what is executed. A resolved command with a message cannot run, and
 * its other fields may be incomplete, so the message has to be checked first. run() then sets up
 * the environment, writes the script if there is one, builds one bash command line from
 * shellWord() and argumentLine(), and waits for the result. Deleting the source files and moving
 * the result happen only after success; a failure leaves the files alone and gathers a log.
 */
#include "app/compilesheet/PLMCompilePostProcessing.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerTrash.h"
#include "framework/foundation/JXProcessRunner.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"

#include <QDir>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

namespace PLMCompilePostProcessing {

QString shellWord(const QString& text)
{
    // Spaces, quotes, "$" and "~" are not in the set, so a name holding one of them is quoted. An
    // empty text does not match either and becomes '' so that it still counts as a word.
    static const QRegularExpression literal(QStringLiteral("^[A-Za-z0-9_./:=@%+,-]+$"));
    if (literal.match(text).hasMatch())
        return text;
    QString quoted = text;
    // A single quote cannot be escaped inside single quotes, so the quoting is closed, an escaped
    // quote added and the quoting opened again: it's becomes 'it'\''s'.
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

// For "-o <$outputname>.html <$inputfile>" and the file "My Book.md" the line becomes -o 'My
// Book'.html 'My Book.md'. The shell joins the quoted name and the extension into one word.
QString argumentLine(const QString& arguments, const QString& fileName, bool pandocFormat, qint64 shiftHeadingLevelsBy,
    const std::function<QString(const QString& placeholder)>& placeholderValue)
{
    const QString inputWord = shellWord(fileName);
    const QString outputWord = shellWord(QFileInfo(fileName).completeBaseName());
    QString line;
    // Compile placeholders, each value one quoted word; the file's two are put in below.
    static const QRegularExpression placeholder(QStringLiteral("<\\$[^<>]+>"));
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = placeholder.globalMatch(arguments); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        line += arguments.mid(last, match.capturedStart() - last);
        last = match.capturedEnd();
        const QString token = match.captured();
        // The file's two placeholders are passed over without asking placeholderValue, so that the
        // check for the input file below can still find them.
        const bool fileName = token.compare(QLatin1String("<$inputfile>"), Qt::CaseInsensitive) == 0
            || token.compare(QLatin1String("<$outputname>"), Qt::CaseInsensitive) == 0;
        const QString value = fileName || !placeholderValue ? token : placeholderValue(token);
        line += value == token ? token : shellWord(value);
    }
    line += arguments.mid(last);
    // Has to be read before the replacement, which removes the placeholder this looks for.
    const bool takesInput = line.contains(QStringLiteral("<$inputfile>"), Qt::CaseInsensitive);
    line.replace(QStringLiteral("<$inputfile>"), inputWord, Qt::CaseInsensitive);
    line.replace(QStringLiteral("<$outputname>"), outputWord, Qt::CaseInsensitive);
    const auto append = [&line](const QString& word) {
        if (!line.isEmpty())
            line += u' ';
        line += word;
    };
    // An option already written in the arguments wins over the requested shift. With empty
    // arguments, "Book.md" and a shift of 1, the line ends up as --shift-heading-level-by=1
    // Book.md, the file name last.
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
    // Only the first output placeholder is looked at, and the dot must follow it directly. The
    // extension ends at the first character that is not a letter, so "<$outputname>.tar.gz" gives
    // "tar".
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
    // Option 1 selects the tool rather than the script. The folders are joined with colons because
    // command() splits them there again, and they must be full paths or start with "~/". No
    // deletion option is set, so the compiled file is kept and nothing is moved.
    const QVariantMap format {{PLMCompileFormatUsesPostProcessing, true}, {PLMCompileFormatPostProcessOption, 1},
        {PLMCompileFormatPostProcessPath, tool}, {PLMCompileFormatPostProcessArguments, arguments},
        {PLMCompileFormatPostProcessEnvironment, extraSearchFolders.join(u':')}};
    return run(format, Request {filePath, pandocFormat, shiftHeadingLevelsBy, {}, {}, nullptr});
}

namespace {

// The interpreter line a script without one of its own gets: the format's shell line, or the system shell.
QString formatInterpreterLine(const QVariantMap& format)
{
    QString interpreter = format.value(PLMCompileFormatPostProcessShellLine).toString();
    if (interpreter.isEmpty())
        interpreter = QStringLiteral("/bin/sh");
    // Accepts the shell line with or without its prefix: "/bin/sh" becomes "#!/bin/sh", and a line
    // that already starts with "#!" stays as it is.
    if (!interpreter.startsWith(QLatin1String("#!")))
        interpreter.prepend(QLatin1String("#!"));
    return interpreter;
}

} // namespace

bool writeScript(const QVariantMap& format, const QString& path)
{
    QString script = format.value(PLMCompileFormatPostProcessScript).toString();
    // An interpreter line counts only at the very start of the text, since the system looks for it
    // in the first two bytes of the file.
    if (!script.startsWith(QLatin1String("#!")))
        script = formatInterpreterLine(format) + QStringLiteral("\n\n") + script;
    platform::Error error;
    if (!platform::writeDataToFileAtomically(script.toUtf8(), path, &error))
        return false;
    // The script is started by its path, so it needs the execute permission. Group and others get
    // no access, and a failure here counts as a failure to write the script.
    return QFile::setPermissions(path,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
            | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

namespace {

// After success: a lone result in an export folder named like the compiled file takes the folder's place.
QString moveResultOutOfExportFolder(const QString& inputPath, bool pathWasFolder, JXProcessRunner& runner)
{
    const QFileInfo input(inputPath);
    const QString exportFolder = input.absolutePath();
    // For a file given directly, its folder counts as an export folder only when both have the
    // same name, as in /Out/Book.md/Book.md. This keeps an ordinary folder that merely holds the
    // file from being removed.
    if (!pathWasFolder && QFileInfo(exportFolder).fileName() != input.fileName())
        return {};
    const QFileInfoList items = QDir(exportFolder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Anything listed beside the result, such as a kept text or picture, leaves the folder as it
    // is, and the empty return value says that nothing was moved.
    if (items.size() != 1 || items.first().isDir())
        return {};
    const QFileInfo item = items.first();
    // One level up, beside the export folder: /Out/Book.md/Book.html goes to /Out/Book.html.
    const QString destination = QFileInfo(exportFolder).absolutePath() + u'/' + item.fileName();
    // The result is copied out first: the folder it is in may have the destination's name.
    const QString holding = runner.privateTemporaryFolder() + QStringLiteral("/post-processed-file");
    QString source = item.absoluteFilePath();
    // If the copy fails, source keeps naming the file in the export folder, and the choice of
    // branch below depends on that.
    if (QDir().mkpath(holding) && QFile::copy(source, holding + u'/' + item.fileName()))
        source = holding + u'/' + item.fileName();
    // QFile::rename and QFile::copy do not overwrite, so an older file has to leave first. The
    // export folder itself can be at the destination, when the result is named like it; it is left
    // out here because it is removed below.
    if (QFileInfo::exists(destination) && QFileInfo(destination).absoluteFilePath() != exportFolder) {
        // When the trash does not take the older item, it is renamed beside itself, Book.html to
        // Book-old.html for example, instead of being deleted.
        if (!JXFileManagerExtensions::moveItemToTrash(destination)) {
            const QFileInfo older(destination);
            QFile::rename(destination,
                JXFileManagerAdditions::uniquePathForPath(older.absolutePath() + u'/'
                    + QStringLiteral("%1-old.%2").arg(older.completeBaseName(), older.suffix())));
        }
    }
    QString moved;
    if (source != item.absoluteFilePath()) {
        // The copy replaces the export folder.
        QDir(exportFolder).removeRecursively();
        // The holding folder and the destination may be on different volumes, so a plain copy is
        // tried when the rename fails.
        if (QFile::rename(source, destination) || QFile::copy(source, destination))
            moved = destination;
    } else if (QFile::rename(source, destination)) {
        // No holding copy was made in this case, so the folder may only go once the result has
        // left it.
        QDir(exportFolder).removeRecursively();
        moved = destination;
    }
    QDir(holding).removeRecursively();
    return moved;
}

} // namespace

namespace {

// A folder or tool path as a full path: "~" stands for the home folder. Empty for a relative one, which would
// depend on the folder the program happens to run in.
QString fullPath(const QString& path)
{
    // "~/tools" becomes a folder in the home folder, and mid(1) keeps the slash that joins the
    // two. The form "~name/tools" is not expanded and counts as relative.
    if (path == u'~')
        return QDir::homePath();
    if (path.startsWith(QLatin1String("~/")))
        return QDir::cleanPath(QDir::homePath() + path.mid(1));
    if (path.startsWith(u'/'))
        return QDir::cleanPath(path);
    return {};
}

} // namespace

Command command(const QVariantMap& format)
{
    Command command;
    // A missing option reads as 0 and therefore means the script. run() makes the same test, and
    // the two have to agree.
    command.usesScript = format.value(PLMCompileFormatPostProcessOption).toLongLong() == 0;
    command.arguments = format.value(PLMCompileFormatPostProcessArguments).toString();
    // The program's own PATH, with /usr/local/bin added at the end if it is not there, so that it
    // is searched last.
    QStringList searchPath
        = QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts);
    if (!searchPath.contains(QStringLiteral("/usr/local/bin")))
        searchPath << QStringLiteral("/usr/local/bin");
    for (const QString& folder :
        format.value(PLMCompileFormatPostProcessEnvironment).toString().split(u':', Qt::SkipEmptyParts)) {
        const QString full = fullPath(folder.trimmed());
        // One bad folder stops the whole command before the search path or the program is set.
        if (full.isEmpty()) {
            command.message = platform::localized("The format's post-processing search folder \"%1\" is not a full "
                                                  "path. Give the folder's full path in the format's "
                                                  "post-processing settings.")
                                  .arg(folder);
            return command;
        }
        // A folder the system path already has keeps its place there and is not listed as an extra
        // one. With a PATH of /usr/bin:/usr/local/bin and the folders "/opt/tools:/usr/bin", only
        // /opt/tools is put in front.
        if (!searchPath.contains(full) && !command.searchFolders.contains(full))
            command.searchFolders << full;
    }
    command.searchPath = command.searchFolders + searchPath;
    if (command.usesScript) {
        const QString script = format.value(PLMCompileFormatPostProcessScript).toString();
        if (script.startsWith(QLatin1String("#!"))) {
            // "#!/bin/sh", a line break and "echo hi" are split into the interpreter line and
            // "echo hi". Without a line break indexOf() gives -1, for which left() returns the
            // whole text, and the rest is empty.
            const qsizetype end = script.indexOf(u'\n');
            command.interpreterLine = script.left(end);
            command.script = end < 0 ? QString() : script.mid(end + 1);
        } else {
            // The same helper serves writeScript(), so the line shown to the user is the one
            // written to the file.
            command.interpreterLine = formatInterpreterLine(format);
            command.script = script;
        }
        return command;
    }
    const QString tool = format.value(PLMCompileFormatPostProcessPath).toString();
    const QString full = fullPath(tool);
    // "bin/pandoc" is refused because it would depend on the current folder, while "pandoc" has no
    // slash and goes on to the search.
    if (full.isEmpty() && tool.contains(u'/')) {
        command.message = platform::localized("The format's post-processing command \"%1\" is neither a full path "
                                              "nor a program name.")
                              .arg(tool);
        return command;
    }
    // A full path that names no file is looked for by its name, like a bare name.
    command.program = !full.isEmpty() && QFileInfo(full).isFile()
        ? full
        : QStandardPaths::findExecutable(QFileInfo(tool).fileName(), command.searchPath);
    // findExecutable() returns an empty string when no folder on the search path has the program.
    if (command.program.isEmpty())
        command.message = platform::localized("File creation failed because `%1` could not be located.")
                              .arg(QFileInfo(tool).fileName());
    return command;
}

QString commandDescription(const Command& command)
{
    // Both values go into a single arg() call, which fills the places in one pass. With chained
    // calls, a "%2" inside the script's own text would be taken for a place to fill.
    QString text = command.usesScript ? platform::localized("The compiled file is handed to this script:\n\n%1\n%2")
                                            .arg(command.interpreterLine, command.script)
                                      : platform::localized("The compiled file is handed to this command:\n\n%1 %2")
                                            .arg(command.program, command.arguments);
    // The tool's text above already includes its arguments, so they are added separately only for
    // a script.
    if (command.usesScript && !command.arguments.isEmpty())
        text += u'\n' + platform::localized("Its arguments: %1").arg(command.arguments);
    if (!command.searchFolders.isEmpty())
        text += QStringLiteral("\n\n")
            + platform::localized("Programs are looked for in these folders first:\n%1")
                  .arg(command.searchFolders.join(u'\n'));
    return text;
}

Result run(const QVariantMap& format, const Request& request)
{
    Result result;
    // Post-processing that is switched off, or has no tool named, counts as success, so the caller
    // can go on with the compiled file as it is.
    if (!format.value(PLMCompileFormatUsesPostProcessing).toBool())
        return result.succeeded = true, result;
    const bool usesScript = format.value(PLMCompileFormatPostProcessOption).toLongLong() == 0;
    const QString tool = format.value(PLMCompileFormatPostProcessPath).toString();
    if (!usesScript && tool.isEmpty())
        return result.succeeded = true, result;
    const QString arguments = format.value(PLMCompileFormatPostProcessArguments).toString();
    // Called before the local variable named command is declared, which hides the function for the
    // rest of this body.
    const Command resolved = command(format);
    if (!resolved.message.isEmpty()) {
        result.message = resolved.message;
        return result;
    }
    // Owns the private temporary folder that holds the script and later the copied result, so the
    // same runner has to last until the result has been moved.
    JXProcessRunner runner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child process gets the resolved search path too, so programs the tool or script starts
    // by name are looked for in the same order.
    environment.insert(QStringLiteral("PATH"), resolved.searchPath.join(u':'));

    QString command = resolved.program;
    if (usesScript) {
        // In a folder only this user can enter, never a guessable name in the shared temporary folder.
        const QString folder = runner.privateTemporaryFolder();
        command = folder + QStringLiteral("/my-script");
        // An empty folder means that no private folder could be made; the script is then not
        // written at all, as its path would be at the root.
        if (folder.isEmpty() || !writeScript(format, command)) {
            result.message = platform::localized("Script creation failed.");
            return result;
        }
    }
    const bool pathIsFolder = QFileInfo(request.filePath).isDir();
    // For an export folder /Out/Book.md the input is /Out/Book.md/Book.md. The folder's path must
    // not end in a slash, because fileName() would then be empty.
    const QString inputPath
        = pathIsFolder ? request.filePath + u'/' + QFileInfo(request.filePath).fileName() : request.filePath;
    const QFileInfo input(inputPath);
    // For the program /usr/bin/pandoc, the arguments "-o <$outputname>.html" and the file "My
    // Book.md", bash receives /usr/bin/pandoc -o 'My Book'.html 'My Book.md'.
    runner.program = QStringLiteral("/bin/bash");
    runner.environment = environment;
    // The argument line holds the bare file name, which is found only from this folder, and output
    // named without a path lands beside the input.
    runner.workingDirectory = input.absolutePath();
    runner.parentWindow = request.parentWindow;
    // One command string for bash: the tool's path and every name or value put in are single words.
    runner.arguments = {QStringLiteral("-c"),
        shellWord(command) + u' '
            + argumentLine(arguments, input.fileName(), request.pandocFormat, request.shiftHeadingLevelsBy,
                request.placeholderValue)};
    const JXProcessRunner::Result ran = runner.run();
    const QString output = QString::fromUtf8(ran.standardOutput);
    const QString errors = QString::fromUtf8(ran.standardError);
    if (ran.succeeded()) {
        result.succeeded = true;
        const bool deleteText = format.value(PLMCompileFormatPostProcessDeleteTextFileAfter).toBool();
        const bool deleteImages = format.value(PLMCompileFormatPostProcessDeleteSupportingFilesAfter).toBool();
        if (deleteText)
            QFile::remove(inputPath);
        if (deleteImages)
            for (const QString& image : request.imageFiles)
                QFile::remove(image);
        // With both kinds of file kept, the result stays where the tool put it. movedPath also
        // stays empty when the move did not take place, so an empty path does not mean failure.
        if (deleteText || deleteImages)
            result.movedPath = moveResultOutOfExportFolder(inputPath, pathIsFolder, runner);
        return result;
    }
    // Checked before the failure text is put together, so a cancelled run has a message but no
    // log.
    if (ran.cancelled) {
        result.message = platform::localized("Post-processing was cancelled.");
        return result;
    }
    result.message = platform::localized("The file could not be created.");
    // A tool that found the disk full (its own or the temporary folder's) says so in the system's words.
    if (errors.contains(QLatin1String("No space left on device"))
        || errors.contains(QLatin1String("Disk quota exceeded"))
        || output.contains(QLatin1String("No space left on device"))) {
        // The message names the file the tool was writing when the arguments reveal it: "-o
        // <$outputname>.pdf" for /Out/Book.md gives /Out/Book.pdf. Otherwise it names the input
        // file.
        const QString extension = processedFileExtension(arguments);
        result.message = platform::diskFullDescription(extension.isEmpty()
                ? inputPath
                : input.absolutePath() + u'/' + input.completeBaseName() + u'.' + extension);
    }
    // Some tools write their details to a log file named like the input, Book.log for Book.md, and
    // a file that cannot be opened simply adds nothing.
    QFile logFile(input.absolutePath() + u'/' + input.completeBaseName() + QStringLiteral(".log"));
    const QString log = logFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(logFile.readAll()) : QString();
    const QString separator = QStringLiteral("\n\n-----------------\n\n");
    result.log = errors;
    if (!errors.isEmpty() && !output.isEmpty())
        result.log += separator;
    result.log += output;
    // A separator goes only between parts that have text. With errors and a log file but no
    // output, the result is the errors, one separator and the log.
    if ((!errors.isEmpty() || !output.isEmpty()) && !log.isEmpty())
        result.log += separator;
    result.log += log;
    return result;
}

} // namespace PLMCompilePostProcessing
