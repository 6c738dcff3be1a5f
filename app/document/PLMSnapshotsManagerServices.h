#pragma once

#include "app/PlumenerExport.h"

#include <functional>
#include <memory>

class PLMExportProjectServices;
class PLMSnapshotStoreServices;
namespace platform {
class WindowController;
} // namespace platform

// The project's Snapshots Manager window, made once by the maker installed at launch; the project document
// keeps it among its window controllers.
using PLMSnapshotsManagerMaker = std::function<std::shared_ptr<platform::WindowController>(
    PLMSnapshotStoreServices& store, PLMExportProjectServices& exporter)>;
PLM_EXPORT void setSnapshotsManagerMaker(PLMSnapshotsManagerMaker maker);
PLM_EXPORT const PLMSnapshotsManagerMaker& snapshotsManagerMaker();
