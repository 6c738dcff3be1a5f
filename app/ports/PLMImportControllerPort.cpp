/*
 * Keeps one replaceable maker of import controllers, empty until set.
 */
#include "app/ports/PLMImportControllerPort.h"

PLMImportControllerPort::~PLMImportControllerPort() = default;

namespace {

PLMImportControllerMaker& installedImportControllerMaker()
{
    static PLMImportControllerMaker maker;
    return maker;
}

} // namespace

void setImportControllerMaker(PLMImportControllerMaker maker)
{
    installedImportControllerMaker() = std::move(maker);
}

const PLMImportControllerMaker& importControllerMaker()
{
    // Refers to the slot itself, so a maker set later shows through it.
    return installedImportControllerMaker();
}
