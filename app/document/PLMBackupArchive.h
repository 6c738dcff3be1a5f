#pragma once

#include "app/PlumenerExport.h"

#include <QString>

namespace platform {
struct Error;
}

// A zipped backup opened as a project. Nothing on this platform unpacks an archive for the writer, so opening
// one unpacks it beside itself as "<backup name> (Backup Copy).plum" (numbered when that name is taken): the
// name says in the window's title what the project is, never replaces anything (such as the project the
// backup was made from, which may be open) and is never taken for a backup when backups are trimmed.
class PLM_EXPORT PLMBackupArchive {
public:
    // The type the document controller gives zip files.
    static const QString documentType;

    // Unpacks the archive, which must hold exactly one project package at its top, and answers the unpacked
    // package's path; empty, with the error, when the archive cannot be read or holds no project (then
    // nothing is left behind).
    static QString unpackBesideItself(const QString& zipPath, platform::Error* error);
    // The unpacking itself, into an empty folder of the caller's: the package's path, or empty with the error
    // (the folder's contents are then the caller's to remove).
    static QString packageUnpackedFrom_intoFolder_error(
        const QString& zipPath, const QString& folder, platform::Error* error);
};
