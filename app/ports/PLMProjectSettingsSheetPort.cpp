/*
 * Stores one settings sheet maker for the whole program, not one per project.
 */
#include "app/ports/PLMProjectSettingsSheetPort.h"

namespace projectsettingssheetport {

PLMProjectSettingsSheetPort::Maker& storedMaker()
{
    // Created at the first call, so a maker installed while a library loads is kept whatever the
    // load order.
    static PLMProjectSettingsSheetPort::Maker maker;
    return maker;
}

} // namespace projectsettingssheetport

PLMProjectSettingsSheetPort::~PLMProjectSettingsSheetPort() = default;

void PLMProjectSettingsSheetPort::setMaker(Maker maker)
{
    projectsettingssheetport::storedMaker() = std::move(maker);
}

const PLMProjectSettingsSheetPort::Maker& PLMProjectSettingsSheetPort::maker()
{
    return projectsettingssheetport::storedMaker();
}
