// The slot of the maker of the script settings and conversion sheets that the program installs.
#include "app/ports/PLMScriptSettingsPort.h"

PLMScriptSettingsProjectPort::~PLMScriptSettingsProjectPort() = default;
PLMScriptSettingsSheetsPort::~PLMScriptSettingsSheetsPort() = default;

namespace {

PLMScriptSettingsSheetsMaker& installedScriptSettingsSheetsMaker()
{
    // Constructed on the first call, so a maker can be installed even while other files' statics
    // are still being initialised.
    static PLMScriptSettingsSheetsMaker maker;
    return maker;
}

} // namespace

void setScriptSettingsSheetsMaker(PLMScriptSettingsSheetsMaker maker)
{
    installedScriptSettingsSheetsMaker() = std::move(maker);
}

// Refers to the slot itself, so a later install shows through a kept reference; test it before
// calling, as an empty std::function throws std::bad_function_call.
const PLMScriptSettingsSheetsMaker& scriptSettingsSheetsMaker()
{
    return installedScriptSettingsSheetsMaker();
}

namespace {

PLMScriptSettingsProjectMaker& installedScriptSettingsProjectMaker()
{
    static PLMScriptSettingsProjectMaker maker;
    return maker;
}

} // namespace

void setScriptSettingsProjectMaker(PLMScriptSettingsProjectMaker maker)
{
    installedScriptSettingsProjectMaker() = std::move(maker);
}

std::unique_ptr<PLMScriptSettingsProjectPort> makeScriptSettingsProject(PLMProjectPort& document)
{
    const PLMScriptSettingsProjectMaker& maker = installedScriptSettingsProjectMaker();
    // An empty maker tests false and gives null, so callers must check the result before using it.
    return maker ? maker(document) : nullptr;
}
