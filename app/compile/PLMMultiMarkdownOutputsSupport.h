#pragma once

// Helpers shared by the files of PLMMultiMarkdownOutputs.

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace plmmultimarkdownoutputs {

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
// Why placeResult_atPath failed for the result: a full disk with the room the result needs, else the path
// that could not be written (the working folder with the result goes in any case).
QString placingFailure(const QString& result, const QString& path);
// Whether a tool's error output reports a full disk ("No space left on device").
bool reportsFullDisk(const QString& standardError);
// A private working folder in the temporary folder, named after name; removed with the object.
std::unique_ptr<QTemporaryDir> makeWorkingFolder(const QString& name, platform::Error* error);

} // namespace plmmultimarkdownoutputs
