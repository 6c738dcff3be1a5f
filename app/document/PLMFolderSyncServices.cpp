// The slot of the maker of the sync with an external folder that the program installs.
#include "app/document/PLMFolderSyncServices.h"

PLMFolderSyncProjectServices::~PLMFolderSyncProjectServices() = default;
PLMFolderSyncServices::~PLMFolderSyncServices() = default;

namespace {

PLMFolderSyncMaker& installedFolderSyncMaker()
{
    static PLMFolderSyncMaker maker;
    return maker;
}

} // namespace

void setFolderSyncMaker(PLMFolderSyncMaker maker)
{
    installedFolderSyncMaker() = std::move(maker);
}

const PLMFolderSyncMaker& folderSyncMaker()
{
    return installedFolderSyncMaker();
}
