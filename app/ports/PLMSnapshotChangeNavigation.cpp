/*
 * Stores the process-wide maker of change navigations and makes them from it; each successful call
 * hands the caller sole ownership of what the maker returned.
 */
#include "app/ports/PLMSnapshotChangeNavigation.h"

PLMSnapshotChangeNavigation::~PLMSnapshotChangeNavigation() = default;

namespace {
PLMSnapshotChangeNavigationMaker& installedSnapshotChangeNavigationMaker()
{
    static PLMSnapshotChangeNavigationMaker stored;
    return stored;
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
    const PLMSnapshotChangeNavigationMaker& maker = snapshotChangeNavigationMaker();
    // Without the test, calling before any maker is installed would throw std::bad_function_call
    // instead of returning null.
    return maker ? maker() : nullptr;
}
