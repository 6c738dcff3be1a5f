#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"

#include <QString>
#include <QStringList>
#include <optional>

// The scratchpad's notes on disk: each note is one file directly inside the notes folder, its title the file
// name without the extension, its kind the lower-cased extension ("rtfd" package, "rtf" extended RTF, or
// plain UTF-8 text).
namespace PLMScratchPadNotes {

// "txt", "tex", "md", "mmd", "markdown", the empty extension, then the user's own plain-text extensions.
PLM_EXPORT QStringList acceptablePlainTextExtensions();
PLM_EXPORT bool isPlainTextExtension(const QString& extension);

// The notes folder from the preferences (null when unset).
PLM_EXPORT QString notesFolderPath();
// The folder's notes: no hidden entries, known extensions compared exactly, folders only as "rtfd"
// packages, sorted ignoring case.
PLM_EXPORT QStringList noteFilenamesInFolder(const QString& folder);

// The note's text; nothing when it cannot be read or is of no known kind.
PLM_EXPORT std::optional<platform::AttributedString> textOfNoteAtPath(const QString& path);
// Writes the whole text atomically in the file's kind; false on failure or for an unknown kind.
PLM_EXPORT bool saveText_toFile(const platform::AttributedString& text, const QString& path);

// The extension of new notes from "PLMScratchPadDefaultTextFormat" (0 plain, 1 RTFD, 2 RTF).
PLM_EXPORT QString newNoteExtension();
// Makes the folder when missing and writes an empty "Untitled Note" (made unique) of the kind; answers its
// path, or a null string when it could not be written (pathTried receives the path in every case).
PLM_EXPORT QString createEmptyNoteInFolder(
    const QString& folder, const QString& extension, QString* pathTried = nullptr);

// The separator between joined notes ("PLMScratchPadNotesSeparatorBreaks", "PLMScratchPadNotesCustomSeparator").
PLM_EXPORT QString notesSeparator();
// The non-empty texts joined by the separator.
PLM_EXPORT platform::AttributedString joinedTexts(
    const QList<platform::AttributedString>& texts, const QString& separator);

// A title typed for a note is a plain file name: not empty, no leading dot, no path separators.
PLM_EXPORT bool isAcceptableNoteTitle(const QString& title);
PLM_EXPORT QString titleOfFilename(const QString& filename);
PLM_EXPORT QString extensionOfFilename(const QString& filename);

} // namespace PLMScratchPadNotes
