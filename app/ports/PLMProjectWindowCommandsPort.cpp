/*
 * Holds one maker for the whole process in a function-local static: setMaker replaces it, and
 * maker lends a reference that tests false until one is installed.
 */
#include "app/ports/PLMProjectWindowCommandsPort.h"

namespace {

PLMProjectWindowCommandsPort::Maker& installedWindowCommandsMaker()
{
    static PLMProjectWindowCommandsPort::Maker maker;
    return maker;
}

} // namespace

PLMProjectWindowCommandsPort::~PLMProjectWindowCommandsPort() = default;

void PLMProjectWindowCommandsPort::setMaker(Maker maker)
{
    installedWindowCommandsMaker() = std::move(maker);
}

const PLMProjectWindowCommandsPort::Maker& PLMProjectWindowCommandsPort::maker()
{
    return installedWindowCommandsMaker();
}
