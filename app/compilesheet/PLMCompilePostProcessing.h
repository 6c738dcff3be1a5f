#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QWidget;

// Hands a compiled text file to the command-line tool a format names: the argument line with the file's
// names put in as single shell words, run by bash in the file's folder with both output streams collected.
namespace PLMCompilePostProcessing {

// The text as one shell word: unchanged when it holds only characters the shell takes literally, else in
// single quotes (a quote inside becomes '\'').
PLM_EXPORT QString shellWord(const QString& text);

// The argument line for the compiled file name: "<$inputfile>" and "<$outputname>" (any letter case) replaced
// by the quoted names, a Pandoc heading-level shift appended when asked and not already there, and the file
// name appended when the line did not take it.
// Every other placeholder ("<$title>", "<$author>" ...) is given its value by placeholderValue and put in as
// one quoted word too, so a title never becomes shell syntax.
PLM_EXPORT QString argumentLine(const QString& arguments, const QString& fileName, bool pandocFormat,
    qint64 shiftHeadingLevelsBy, const std::function<QString(const QString& placeholder)>& placeholderValue = {});

// The format's script as an executable file (owner only), an interpreter line put in front when it has none.
PLM_EXPORT bool writeScript(const QVariantMap& format, const QString& path);

// The extension of the tool's output the line names ("-o <$outputname>.html" gives "html"); empty when it
// names none.
PLM_EXPORT QString processedFileExtension(const QString& arguments);

struct Result {
    bool succeeded = false;
    QString message; // why it failed
    QString log; // what the tool printed (and its log file) when it failed
    QString movedPath; // where the output went when it was moved out of its export folder
};

struct Request {
    QString filePath; // the compiled file, or the export folder named like it
    bool pandocFormat = false;
    qint64 shiftHeadingLevelsBy = 0;
    QStringList imageFiles; // exported beside the text
    std::function<QString(const QString& placeholder)> placeholderValue;
    QWidget* parentWindow = nullptr;
};
// What a format's post-processing runs, resolved as the run resolves it, for the question asked before it runs.
struct Command {
    bool usesScript = false;
    QString interpreterLine; // the script's "#!" line (its own, or the format's shell line)
    QString script; // the script's text without its interpreter line
    QString program; // the tool's full path (empty when it is not found)
    QString arguments; // the format's argument line, as written
    QStringList searchFolders; // full paths put in front of the search path
    QStringList searchPath; // the whole search path the command runs with
    QString message; // why it cannot run: a search folder or tool path that is not a full path, a missing tool
};
PLM_EXPORT Command command(const QVariantMap& format);
// Everything the command runs, for the user to read: interpreter line and script, or the program with its
// resolved path and its arguments, and the search folders put in front of the system's.
PLM_EXPORT QString commandDescription(const Command& command);

// Runs the format's tool or script over the file, then deletes the text and pictures when the format says so
// and moves a lone result out of its export folder (an older file of its name goes to the trash).
PLM_EXPORT Result run(const QVariantMap& format, const Request& request);
// Runs the tool (a path, or a name looked up on the search path with the extra folders first) over the
// file.
PLM_EXPORT Result run(const QString& tool, const QString& arguments, const QString& filePath, bool pandocFormat,
    qint64 shiftHeadingLevelsBy, const QStringList& extraSearchFolders = {});

} // namespace PLMCompilePostProcessing
