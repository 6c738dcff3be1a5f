#pragma once

#include "framework/AppKitExport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// The user's home folder.
JX_EXPORT QString JXUnsandboxedHomeDirectory();
// The user's Documents folder, or a null string when the system names none.
JX_EXPORT QString JXDocumentsDirectory();

// Recurring file questions: folders of the user and the application, path identity, listings by type,
// sizes and packages. Failures show as null strings, false, 0 or an unchanged path; only the Application
// Support operations write to the log. On this platform the user's Library and Application Support
// folder is the XDG data folder ($XDG_DATA_HOME, normally ~/.local/share) and the Trash is the
// freedesktop Trash in it.
namespace JXFileManagerExtensions {

JX_EXPORT QString userLibraryFolder();
JX_EXPORT QString trashFolder(); // created when missing
JX_EXPORT QString applicationsFolder(); // null when none exists
// The named folder in the user's Application Support folder; see the log texts in the source.
JX_EXPORT QString applicationSupportFolderWithName_createIfNecessary(const QString& name, bool create);
// The same with the running program's name.
JX_EXPORT QString processesApplicationSupportFolder(bool create);
JX_EXPORT QString processesApplicationSupportSubfolderWithName_createIfNecessary(const QString& name, bool create);

// Two paths (or file URLs) name one file: equal texts, or the same device and inode.
JX_EXPORT bool path_isEqualToPath(const QString& path, const QString& otherPath);
JX_EXPORT bool fileURL_isEqualToFileURL(const QUrl& url, const QUrl& otherURL);
// Whether writing at the path would touch the other item: the same item, a place inside it or a folder that
// holds it, links resolved (also where the path's last parts do not exist yet).
JX_EXPORT bool path_isEqualToOrInsideOrHoldsPath(const QString& path, const QString& otherPath);
// Symbolic links stand for the platform's alias files. isDirectory tells whether the item (followed)
// is a folder.
JX_EXPORT bool isAliasAtPath_isDirectory(const QString& path, bool* isDirectory);
JX_EXPORT bool isAliasAtPath(const QString& path);
JX_EXPORT bool isTrashedURLAtPath(const QUrl& url);
JX_EXPORT bool isTrashedFileAtPath(const QString& path);
// The kind a file browser shows ("PDF document", "folder"), or the empty string.
JX_EXPORT QString fileKindForPath(const QString& path);

// The application never runs in a sandbox: all of these answer true.
JX_EXPORT bool sandboxHasFullAccessToPath(const QString& path);
JX_EXPORT bool sandboxHasReadAccessToPath(const QString& path);
JX_EXPORT bool sandboxHasExecutableAccessToPath(const QString& path);
JX_EXPORT bool sandboxHasAccessToDirectoriesContainingFiles(const QStringList& paths);
JX_EXPORT bool sandboxHasAccessToDirectoriesContainingFileURLs(const QList<QUrl>& urls);

// Listings in the order the file system gives, hidden items included; nullopt when the folder cannot be
// listed. A null type (or list of types) takes every item; a single type compares ignoring case, a list of
// types exactly.
JX_EXPORT std::optional<QStringList> pathsForContentsOfType_atPath(const QString& type, const QString& folder);
JX_EXPORT std::optional<QStringList> filenamesForContentsOfType_atPath(const QString& type, const QString& folder);
JX_EXPORT std::optional<QStringList> pathsForContentsMatchingTypes_atPath(
    const std::optional<QStringList>& types, const QString& folder);
JX_EXPORT std::optional<QStringList> filenamesForContentsMatchingTypes_atPath_includeHidden(
    const std::optional<QStringList>& types, const QString& folder, bool includeHidden);
JX_EXPORT std::optional<QStringList> filenamesForContentsMatchingTypes_atPath(
    const std::optional<QStringList>& types, const QString& folder);
// The paths without those that lie inside another listed folder (packages are not looked into).
JX_EXPORT QStringList topLevelFilesFromFilenames(const QStringList& paths);

// A file's size, or the sum over everything inside a folder (the folders' own entries included).
JX_EXPORT quint64 sizeOfFileAtPath(const QString& path);
// Has no counterpart here: file managers on this platform show every extension.
JX_EXPORT void setHidesFileExtension_forFileAtPath(bool hides, const QString& path);
// The file's tags as the freedesktop "user.xdg.tags" attribute (comma-separated); false when the file
// system keeps no extended attributes or the file cannot be reached.
JX_EXPORT bool setTagNames_forFileAtPath(const QStringList& tags, const QString& path);

// A package folder renamed to a plain folder ("Draft.plum" -> "Draft_plum"); answers where it now stands.
JX_EXPORT QString convertFilePackageToFolderIfNecessary(const QString& path);

} // namespace JXFileManagerExtensions
