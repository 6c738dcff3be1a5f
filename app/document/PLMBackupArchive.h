#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QStringList>

namespace platform {
struct Error;
}

// A zipped backup opened as a project. Nothing on this platform unpacks an archive for the writer, so opening
// one unpacks it as "<backup name> (Backup Copy).plum" (numbered when that name is taken): the name says in
// the window's title what the project is, never replaces anything (such as the project the backup was made
// from, which may be open) and is never taken for a backup when backups are trimmed. It is unpacked beside
// the archive, except in a folder of backups, where a project must not be kept (the next backups would fill
// and trim the folder around it): there it goes to the folder of the writer's projects.
class PLM_EXPORT PLMBackupArchive {
public:
    // The type the document controller gives zip files.
    static const QString documentType;

    // Whether the folder is one of the backup folders or inside one.
    static bool isInBackupFolder(const QString& folder, const QStringList& backupFolders);
    // The folder the archive is unpacked in: its own, unless that is one of the backup folders (or inside
    // one), then the projects folder.
    static QString unpackingFolder(
        const QString& zipPath, const QStringList& backupFolders, const QString& projectsFolder);
    // Unpacks the archive, which must hold exactly one project package at its top, into the folder and
    // answers the unpacked package's path; empty, with the error, when the archive cannot be read or holds no
    // project (then nothing is left behind).
    static QString unpack(const QString& zipPath, const QString& folder, platform::Error* error);
    // The unpacking itself, into an empty folder of the caller's: the package's path, or empty with the error
    // (the folder's contents are then the caller's to remove).
    static QString packageUnpackedFrom_intoFolder_error(
        const QString& zipPath, const QString& folder, platform::Error* error);
};
