#pragma once

#include "platform/text/MutableAttributedString.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// File operations the sync engine's passes over the mobile and desktop item folders share.
namespace mobilesync {

// The names of a folder's entries, hidden ones too, in name order so that every run treats them alike.
QStringList entriesOfFolder(const QString& folder);
// Every path inside the folder, all levels, relative to it.
QStringList relativePathsInFolder(const QString& folder);
bool removePath(const QString& path);
bool movePathReplacing(const QString& from, const QString& to);
// The path beside the file with another extension ("content 2.rtf" -> "content 2.styles").
QString sibling(const QString& path, const QString& extension);
void moveSiblingIfPresent(const QString& path, const QString& extension, const QString& to);
void removeSiblingIfPresent(const QString& path, const QString& extension);
// The relative path without its extension, and the extension, both in lower case.
std::pair<QString, QString> nameAndExtension(const QString& lowerRelativePath);
// The text of a package RTF file; nothing when the file cannot be read or holds no RTF (an empty file is an
// empty text).
std::optional<platform::MutableAttributedString> readRTFFile(const QString& path, bool notes);
// The text of a UTF-8 file; nothing when it cannot be read or is no UTF-8.
std::optional<QString> readUTF8File(const QString& path);
// The comments of the text from its comments file, joined; empty when there are none.
QString commentsOfText(platform::MutableAttributedString& text, const QString& commentsPath);
bool contains(const QString& text, const QString& part);
// Which of two versions holds the other one whole, character for character: a version is only ever
// dropped for one that holds all of it (the fuzzy comparison of texts would take a near match for one).
int exactContainment(const QString& main, const QString& copy);

} // namespace mobilesync
