/*
 * Keeps the sheets maker in one program-wide slot that setMaker overwrites.
 */
#include "app/ports/PLMProjectSheetsPort.h"

namespace {

PLMProjectSheetsPort::Maker& installedSheetsMaker()
{
    static PLMProjectSheetsPort::Maker maker;
    return maker;
}

} // namespace

PLMProjectSheetsPort::~PLMProjectSheetsPort() = default;

void PLMProjectSheetsPort::setMaker(Maker maker)
{
    installedSheetsMaker() = std::move(maker);
}

// Empty until setMaker has run; calling an empty std::function throws, so test it first.
const PLMProjectSheetsPort::Maker& PLMProjectSheetsPort::maker()
{
    return installedSheetsMaker();
}
