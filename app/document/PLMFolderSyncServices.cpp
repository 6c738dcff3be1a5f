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

// Refers to the slot itself, so a later setFolderSyncMaker shows through a reference already held.
const PLMFolderSyncMaker& folderSyncMaker()
{
    return installedFolderSyncMaker();
}

namespace {

PLMFolderSyncServicesMaker& installedFolderSyncServicesMaker()
{
    // Separate from the sync maker's slot: installing either leaves the other as it was.
    static PLMFolderSyncServicesMaker maker;
    return maker;
}

} // namespace

void setFolderSyncServicesMaker(PLMFolderSyncServicesMaker maker)
{
    installedFolderSyncServicesMaker() = std::move(maker);
}

std::unique_ptr<PLMFolderSyncProjectServices> makeFolderSyncProjectServices(PLMProjectPort& document)
{
    const PLMFolderSyncServicesMaker& maker = installedFolderSyncServicesMaker();
    // Without an installed maker the result is null, which callers must test for; otherwise the
    // caller owns what the maker returns for this document.
    return maker ? maker(document) : nullptr;
}
