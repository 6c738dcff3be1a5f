// The slot of the maker of the statistics windows the program installs.
#include "app/document/PLMStatisticsServices.h"

// Keeps two process-wide makers, one for the statistics windows and one for a project's statistics
// services, each in a static that its setter replaces. They have to be set before they are of use:
// until then the windows getter answers an empty function and makeStatisticsDocumentServices
// answers null.
PLMStatisticsDocumentServices::~PLMStatisticsDocumentServices() = default;
PLMStatisticsWindowsServices::~PLMStatisticsWindowsServices() = default;

namespace {

// A static inside the function is constructed on first use, so a setter called during static
// initialisation finds it ready.
PLMStatisticsWindowsMaker& installedStatisticsWindowsMaker()
{
    static PLMStatisticsWindowsMaker maker;
    return maker;
}

} // namespace

void setStatisticsWindowsMaker(PLMStatisticsWindowsMaker maker)
{
    installedStatisticsWindowsMaker() = std::move(maker);
}

const PLMStatisticsWindowsMaker& statisticsWindowsMaker()
{
    return installedStatisticsWindowsMaker();
}

namespace {

PLMStatisticsServicesMaker& installedStatisticsServicesMaker()
{
    static PLMStatisticsServicesMaker maker;
    return maker;
}

} // namespace

void setStatisticsServicesMaker(PLMStatisticsServicesMaker maker)
{
    installedStatisticsServicesMaker() = std::move(maker);
}

std::unique_ptr<PLMStatisticsDocumentServices> makeStatisticsDocumentServices(PLMProjectPort& document)
{
    const PLMStatisticsServicesMaker& maker = installedStatisticsServicesMaker();
    return maker ? maker(document) : nullptr;
}
