// The slot of the maker of the statistics area's view of a project, which the project window installs.
#include "app/ports/PLMStatisticsProjectPort.h"

PLMStatisticsProjectPort::~PLMStatisticsProjectPort() = default;

namespace {

PLMStatisticsProjectMaker& installedStatisticsProjectMaker()
{
    static PLMStatisticsProjectMaker maker;
    return maker;
}

} // namespace

void setStatisticsProjectMaker(PLMStatisticsProjectMaker maker)
{
    installedStatisticsProjectMaker() = std::move(maker);
}

std::unique_ptr<PLMStatisticsProjectPort> makeStatisticsProject(PLMProjectPort& document)
{
    const PLMStatisticsProjectMaker& maker = installedStatisticsProjectMaker();
    return maker ? maker(document) : nullptr;
}
