// The project's own side of the sync with an external folder: its map of items to sync numbers and its
// commands.
#include "app/document/PLMMainDocument.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMFolderSyncPort.h"
#include "platform/appkit/Beep.h"

#include <QSet>

PLMFolderSyncPort* PLMMainDocument::folderSyncingController() const
{
    if (!m_folderSyncingController && folderSyncMaker())
        m_folderSyncingController = folderSyncMaker()(const_cast<PLMMainDocument&>(*this));
    return m_folderSyncingController.get();
}

std::optional<qint64> PLMMainDocument::externalFolderSyncIDForBinderUniqueID(const QString& uuid) const
{
    const auto found = m_project.externalSyncMap.constFind(uuid);
    return found == m_project.externalSyncMap.cend() ? std::nullopt : std::optional<qint64>(*found);
}

void PLMMainDocument::setExternalFolderSyncID_forBinderUniqueID(qint64 number, const QString& uuid)
{
    m_project.externalSyncMap.insert(uuid, number);
    setHasChanges(true);
}

void PLMMainDocument::clearExternalFolderSyncIDMap()
{
    m_project.externalSyncMap.clear();
    setHasChanges(true);
}

bool PLMMainDocument::handlesFolderSyncAction(const QString& action)
{
    static const QSet<QString> actions {QStringLiteral("syncWithExternalFolder"),
        QStringLiteral("orderFrontFolderSyncingSheet"),
        QStringLiteral("orderFrontFolderSyncingSheetAndSyncImmediately")};
    return actions.contains(action);
}

void PLMMainDocument::performFolderSyncAction(const QString& action)
{
    PLMFolderSyncPort* sync = folderSyncingController();
    if (!sync) {
        platform::beep();
        return;
    }
    if (action == QLatin1String("orderFrontFolderSyncingSheetAndSyncImmediately"))
        sync->orderFrontFolderSyncingSheetAndSyncImmediately();
    else
        sync->orderFrontFolderSyncingSheet();
}

bool PLMMainDocument::canSyncWithExternalFolderImmediately() const
{
    PLMFolderSyncPort* sync = folderSyncingController();
    return sync && sync->canSyncImmediately();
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
