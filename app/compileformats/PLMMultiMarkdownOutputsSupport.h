#pragma once

// Helpers shared by the files of PLMMultiMarkdownOutputs.

#include "app/compileformats/PLMMultiMarkdownOutputs.h"

#include <QTemporaryDir>
#include <memory>

namespace plmmultimarkdownoutputs {

PLMMultiMarkdownOutputs::EBookServices& eBookServices();
// Fills the error (when given) with the program's own error.
void fail(platform::Error* error, const QString& description, const QString& suggestion);
QString lastComponent(const QString& path);
QString parentFolder(const QString& path);
// Removes a file, link or whole folder; true when nothing is left there.
bool removeItem(const QString& path);
bool writeAtomically(const QByteArray& data, const QString& path, platform::Error* error);
bool copyFolder(const QString& source, const QString& destination);
bool isPlainFileName(const QString& name);
QString readText(const QString& path);
// A private working folder in the temporary folder, named after name; removed with the object.
std::unique_ptr<QTemporaryDir> makeWorkingFolder(const QString& name, platform::Error* error);

} // namespace plmmultimarkdownoutputs
