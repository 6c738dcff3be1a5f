// The snapshots manager of a project: the maker its subsystem installs, and the manager's window, made on first
// use and kept among the project's window controllers. The snapshot commands belong to the project window.
#include "PLMMainDocument.h"

#include "app/document/PLMDocumentExportServices.h"
#include "app/document/PLMDocumentSnapshotStoreServices.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/WindowController.h"

#include <algorithm>

namespace {

PLMProjectPort::SnapshotsManagerMaker& installedSnapshotsManagerMaker()
{
    static PLMProjectPort::SnapshotsManagerMaker maker;
    return maker;
}

} // namespace

void PLMProjectPort::setSnapshotsManagerMaker(SnapshotsManagerMaker maker)
{
    installedSnapshotsManagerMaker() = std::move(maker);
}

const PLMProjectPort::SnapshotsManagerMaker& PLMProjectPort::snapshotsManagerMaker()
{
    return installedSnapshotsManagerMaker();
}

void PLMMainDocument::orderFrontSnapshotsManager()
{
    if (!m_snapshotsManager && snapshotsManagerMaker())
        m_snapshotsManager = snapshotsManagerMaker()(snapshotStoreServices(), *m_exportServices);
    if (!m_snapshotsManager) {
        platform::beep();
        return;
    }
    const auto& controllers = windowControllers();
    if (std::find(controllers.cbegin(), controllers.cend(), m_snapshotsManager) == controllers.cend())
        addWindowController(m_snapshotsManager);
    m_snapshotsManager->showWindow();
}
