/*
 * Holds one process-wide export controller maker in a function-local static: the setter replaces
 * it, and the getter returns a reference to that same slot.
 */
#include "app/document/PLMExportServices.h"

PLMExportProgress::~PLMExportProgress() = default;
PLMExportProjectServices::~PLMExportProjectServices() = default;
PLMExportControllerServices::~PLMExportControllerServices() = default;

namespace {

PLMExportControllerMaker& installedExportControllerMaker()
{
    // Constructed on first call, so static initializers elsewhere can use it.
    static PLMExportControllerMaker maker;
    return maker;
}

} // namespace

void setExportControllerMaker(PLMExportControllerMaker maker)
{
    installedExportControllerMaker() = std::move(maker);
}

const PLMExportControllerMaker& exportControllerMaker()
{
    return installedExportControllerMaker();
}
