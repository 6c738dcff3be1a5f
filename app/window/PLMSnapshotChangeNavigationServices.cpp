/*
 * Keeps one replaceable maker of change navigators for the whole process. Installing a maker
 * overwrites the previous one, and each request calls the maker then installed; with none
 * installed the result is null, so callers must test it.
 */
#include "app/window/PLMSnapshotChangeNavigationServices.h"

namespace plmsnapshotchangenavigation {

PLMSnapshotChangeNavigationMaker& installedMaker()
{
    // Built on first call, so installing a maker does not depend on the initialisation order of
    // globals.
    static PLMSnapshotChangeNavigationMaker maker;
    return maker;
}

} // namespace plmsnapshotchangenavigation

PLMSnapshotChangeNavigation::~PLMSnapshotChangeNavigation() = default;

void setSnapshotChangeNavigationMaker(PLMSnapshotChangeNavigationMaker maker)
{
    plmsnapshotchangenavigation::installedMaker() = std::move(maker);
}

const PLMSnapshotChangeNavigationMaker& snapshotChangeNavigationMaker()
{
    return plmsnapshotchangenavigation::installedMaker();
}

std::unique_ptr<PLMSnapshotChangeNavigation> makeSnapshotChangeNavigation()
{
    const PLMSnapshotChangeNavigationMaker& maker = plmsnapshotchangenavigation::installedMaker();
    return maker ? maker() : nullptr;
}
