#pragma once

#include "app/PlumenerExport.h"

#include <QString>

class PLMProjectPort;

// The project's backups: its own settings and the backups made; for the backup commands and preferences.
// The project document implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectBackupsPort {
public:
    virtual ~PLMProjectBackupsPort();

    // This part of a project (null for null).
    static PLMProjectBackupsPort& of(PLMProjectPort& project);
    static const PLMProjectBackupsPort& of(const PLMProjectPort& project);
    static PLMProjectBackupsPort* of(PLMProjectPort* project);
    static const PLMProjectBackupsPort* of(const PLMProjectPort* project);

    virtual void setExcludedFromAutomaticBackups(bool excluded) = 0;
    virtual void setUsesCustomBackupFolder(bool uses) = 0;
    virtual void setCustomBackupFolderPath(const QString& path) = 0;

    // The project's own backup settings (kept in the project index); setting one marks the project changed.
    virtual bool isExcludedFromAutomaticBackups() const = 0;
    virtual bool usesCustomBackupFolder() const = 0;
    virtual QString customBackupFolderPath() const = 0;

    // A backup into the backup folder, named after the project ("Book-bak.zip", with the date when so set)
    // and made unique; afterwards the oldest of the project's backups beyond the number kept are deleted. An
    // automatic backup does nothing (and succeeds) while automatic backups are off or the project is excluded.
    // False when it failed (its error was shown) or the user gave up on a missing folder.
    virtual bool performAutomaticBackupIfNecessary_excludeMobileFiles(bool automatic, bool excludeMobileFiles) = 0;
    virtual bool performAutomaticBackupIfNecessary(bool automatic) = 0;
};
