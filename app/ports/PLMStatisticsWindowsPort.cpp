// The slot of the maker of the statistics windows the program installs.
#include "app/ports/PLMStatisticsWindowsPort.h"

PLMStatisticsWindowsPort::~PLMStatisticsWindowsPort() = default;

namespace {

PLMStatisticsWindowsMaker& installedStatisticsWindowsMaker()
{
    static PLMStatisticsWindowsMaker maker;
    return maker;
}

} // namespace

void installStatisticsWindowsMaker(PLMStatisticsWindowsMaker maker)
{
    installedStatisticsWindowsMaker() = std::move(maker);
}

const PLMStatisticsWindowsMaker& statisticsWindowsMaker()
{
    return installedStatisticsWindowsMaker();
}
