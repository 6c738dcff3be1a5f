/*
 * Keeps one export maker for the whole program, which the setter replaces and the getter hands out
 * by reference.
 */
#include "app/ports/PLMExportProjectPort.h"

PLMExportProgress::~PLMExportProgress() = default;
PLMExportProjectPort::~PLMExportProjectPort() = default;
PLMExportControllerPort::~PLMExportControllerPort() = default;

namespace {

PLMExportControllerMaker& installedExportControllerMaker()
{
    // Built on first use, so it is ready even during static initialisation; it starts empty, and
    // calling an empty std::function throws.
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
