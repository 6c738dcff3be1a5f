// The project's own side of the sync with an external folder: its map of items to sync numbers and its
// commands.
#include "app/document/PLMMainDocument.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMProjectImportExport.h"
#include "app/ports/PLMFolderSyncPort.h"
#include "platform/appkit/Beep.h"

#include <QSet>

PLMFolderSyncPort* PLMMainDocument::folderSyncingController() const
{
    return m_importExport->folderSyncingController();
}

std::optional<qint64> PLMMainDocument::externalFolderSyncIDForBinderUniqueID(const QString& uuid) const
{
    const auto found = m_project.externalSyncMap.constFind(uuid);
    return found == m_project.externalSyncMap.cend() ? std::nullopt : std::optional<qint64>(*found);
}

void PLMMainDocument::checkForExternalSyncFolderChanges()
{
    if (PLMFolderSyncPort* sync = folderSyncingController())
        sync->checkForExternalSyncFolderChanges();
}

bool PLMMainDocument::checkExternalSyncFolderNeedsUpdating()
{
    PLMFolderSyncPort* sync = folderSyncingController();
    return sync && sync->checkExternalSyncFolderNeedsUpdating();
}
