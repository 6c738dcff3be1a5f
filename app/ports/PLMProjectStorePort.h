#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectBackupsPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectFoldersPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMProjectSnapshotsPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"

class PLMProjectPort;

// The open project as it lives on disk and in its caches: the package and its files and folders, the item
// texts' storages and their loading, saving and backups, snapshots, the search index and the lock file.
// The project document implements it (app/document/PLMMainDocument.h); the static helpers need no open
// project.
class PLM_EXPORT PLMProjectStorePort : public PLMProjectDocumentPort,
                                       public PLMProjectPathPort,
                                       public PLMProjectUIStatesPort,
                                       public PLMItemFilesPort,
                                       public PLMProjectFoldersPort {
public:
    virtual ~PLMProjectStorePort();

    // This part of a project (null for null).
    static PLMProjectStorePort& of(PLMProjectPort& project);
    static const PLMProjectStorePort& of(const PLMProjectPort& project);
    static PLMProjectStorePort* of(PLMProjectPort* project);
    static const PLMProjectStorePort* of(const PLMProjectPort* project);
};
