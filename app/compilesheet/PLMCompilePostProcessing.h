#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QStringList>

// Hands a compiled text file to the command-line tool a format names: the argument line with the file's
// names put in as single shell words, run by bash in the file's folder with both output streams collected.
namespace PLMCompilePostProcessing {

// The text as one shell word: unchanged when it holds only characters the shell takes literally, else in
// single quotes (a quote inside becomes '\'').
PLM_EXPORT QString shellWord(const QString& text);

// The argument line for the compiled file name: "<$inputfile>" and "<$outputname>" (any letter case) replaced
// by the quoted names, a Pandoc heading-level shift appended when asked and not already there, and the file
// name appended when the line did not take it.
PLM_EXPORT QString argumentLine(
    const QString& arguments, const QString& fileName, bool pandocFormat, qint64 shiftHeadingLevelsBy);

// The extension of the tool's output the line names ("-o <$outputname>.html" gives "html"); empty when it
// names none.
PLM_EXPORT QString processedFileExtension(const QString& arguments);

struct Result {
    bool succeeded = false;
    QString message; // why it failed
    QString log; // what the tool printed (and its log file) when it failed
};
// Runs the tool (a path, or a name looked up on the search path with the extra folders first) over the
// file.
PLM_EXPORT Result run(const QString& tool, const QString& arguments, const QString& filePath, bool pandocFormat,
    qint64 shiftHeadingLevelsBy, const QStringList& extraSearchFolders = {});

} // namespace PLMCompilePostProcessing
