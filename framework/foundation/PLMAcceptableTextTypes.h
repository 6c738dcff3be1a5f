#pragma once

#include "framework/AppKitExport.h"

#include <QString>
#include <QStringList>

// The file types the program imports as text, as MIME type names: the formats it reads, then the user's own
// plain-text extensions (the "PLMImportableTextTypes" preference). Both lists are built on first request and
// kept until refresh() drops them, which the application delegate does whenever that preference changes.
namespace PLMAcceptableTextTypes {

// RTF, RTFD, plain text, Word, Word XML, OpenDocument text, the screenplay formats, OPML and Markdown, then
// the types of the program's text extensions that are not yet listed, then the custom plain-text types.
JX_EXPORT QStringList acceptableTextTypes();
// The type of each non-empty "Extension" of the preference, without duplicates.
JX_EXPORT QStringList acceptableCustomPlainTextTypes();
JX_EXPORT void refresh();

// The type of files with the extension (any letter case): the shared MIME database's, then the program's
// table of the formats it lacks, else a type of the extension's own ("application/x-extension-xyz").
JX_EXPORT QString typeForFileExtension(const QString& extension);
// Whether a file of this name (by its extension) is of one of the acceptable text types.
JX_EXPORT bool isAcceptableTextFile(const QString& path);

// The types imported as research media, made once: the image types Qt reads, every "audio/" and "video/"
// type of the shared MIME database, then web pages and web archives.
JX_EXPORT const QStringList& imageTypes();
JX_EXPORT const QStringList& audiovisualTypes();
JX_EXPORT const QStringList& acceptableMediaTypes();
// The text types followed by the media types.
JX_EXPORT QStringList acceptableImportTypes();
// What cannot be linked as a research file: the text types and project packages.
JX_EXPORT QStringList unacceptableAliasTypes();

// The type of the file: by its extension, else a folder's, else by its contents.
JX_EXPORT QString typeForFileAtPath(const QString& path);
// Whether the type is one of the types or a kind of one (a ".tex" file is plain text); web pages and web
// archives are never taken for the text they hold.
JX_EXPORT bool type_conformsToOneOf(const QString& type, const QStringList& types);

} // namespace PLMAcceptableTextTypes
