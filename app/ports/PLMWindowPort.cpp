#include "app/ports/PLMWindowPort.h"

#include "platform/appkit/WindowController.h"

PLMWindowPort::~PLMWindowPort() = default;

PLMWindowPort* PLMWindowPort::of(platform::WindowController* controller)
{
    return dynamic_cast<PLMWindowPort*>(controller);
}

PLMMainWindowServices::~PLMMainWindowServices() = default;
PLMBinderOutlineDocumentServices::~PLMBinderOutlineDocumentServices() = default;
PLMSynopsisFinderWindowServices::~PLMSynopsisFinderWindowServices() = default;
PLMSynopsisFinderPanel::~PLMSynopsisFinderPanel() = default;
PLMFormattingFinderServices::~PLMFormattingFinderServices() = default;
PLMCollectionSearchServices::~PLMCollectionSearchServices() = default;
PLMProjectSearchServices::~PLMProjectSearchServices() = default;
PLMProjectSearch::~PLMProjectSearch() = default;
PLMQuickSearchServices::~PLMQuickSearchServices() = default;
PLMToolbarSearchResults::~PLMToolbarSearchResults() = default;
PLMSnapshotChangeNavigation::~PLMSnapshotChangeNavigation() = default;

namespace {

PLMChooserToolbarItemMaker& installedChooserToolbarItemMaker()
{
    static PLMChooserToolbarItemMaker maker;
    return maker;
}

PLMToolbarSearchResultsMaker& storedToolbarSearchResultsMaker()
{
    static PLMToolbarSearchResultsMaker maker;
    return maker;
}

PLMSnapshotChangeNavigationMaker& installedSnapshotChangeNavigationMaker()
{
    static PLMSnapshotChangeNavigationMaker maker;
    return maker;
}

} // namespace

void setSnapshotChangeNavigationMaker(PLMSnapshotChangeNavigationMaker maker)
{
    installedSnapshotChangeNavigationMaker() = std::move(maker);
}

const PLMSnapshotChangeNavigationMaker& snapshotChangeNavigationMaker()
{
    return installedSnapshotChangeNavigationMaker();
}

std::unique_ptr<PLMSnapshotChangeNavigation> makeSnapshotChangeNavigation()
{
    const PLMSnapshotChangeNavigationMaker& maker = installedSnapshotChangeNavigationMaker();
    return maker ? maker() : nullptr;
}

void setToolbarSearchResultsMaker(PLMToolbarSearchResultsMaker maker)
{
    storedToolbarSearchResultsMaker() = std::move(maker);
}

const PLMToolbarSearchResultsMaker& toolbarSearchResultsMaker()
{
    return storedToolbarSearchResultsMaker();
}

void setChooserToolbarItemMaker(PLMChooserToolbarItemMaker maker)
{
    installedChooserToolbarItemMaker() = std::move(maker);
}

const PLMChooserToolbarItemMaker& chooserToolbarItemMaker()
{
    return installedChooserToolbarItemMaker();
}
