// The slot of the maker of the sync with an external folder that the program installs.
#include "app/ports/PLMFolderSyncPort.h"

// Defined out of line so that each class's vtable has one home in the library instead of a copy in
// every includer.
PLMFolderSyncProjectPort::~PLMFolderSyncProjectPort() = default;
PLMFolderSyncPort::~PLMFolderSyncPort() = default;

namespace {

PLMFolderSyncMaker& installedFolderSyncMaker()
{
    // Built on the first call, so a maker can be installed even during another file's static
    // initialisation.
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

namespace {

PLMFolderSyncProjectMaker& installedFolderSyncProjectMaker()
{
    static PLMFolderSyncProjectMaker maker;
    return maker;
}

} // namespace

void setFolderSyncProjectMaker(PLMFolderSyncProjectMaker maker)
{
    installedFolderSyncProjectMaker() = std::move(maker);
}

std::unique_ptr<PLMFolderSyncProjectPort> makeFolderSyncProject(PLMProjectPort& document)
{
    const PLMFolderSyncProjectMaker& maker = installedFolderSyncProjectMaker();
    // Calling an empty std::function throws, so the caller gets null until a maker is installed.
    return maker ? maker(document) : nullptr;
}
