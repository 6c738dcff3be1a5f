// The slot of the maker of the script settings and conversion sheets that the program installs.
#include "app/document/PLMScriptSettingsServices.h"

PLMScriptSettingsProjectServices::~PLMScriptSettingsProjectServices() = default;
PLMScriptSettingsSheetsServices::~PLMScriptSettingsSheetsServices() = default;

namespace {

// Built on first use, so a maker can be installed even during static initialisation.
PLMScriptSettingsSheetsMaker& installedScriptSettingsSheetsMaker()
{
    static PLMScriptSettingsSheetsMaker maker;
    return maker;
}

} // namespace

void setScriptSettingsSheetsMaker(PLMScriptSettingsSheetsMaker maker)
{
    installedScriptSettingsSheetsMaker() = std::move(maker);
}

// Answers the slot itself, not a copy: a maker installed later shows through a reference already
// held.
const PLMScriptSettingsSheetsMaker& scriptSettingsSheetsMaker()
{
    return installedScriptSettingsSheetsMaker();
}

namespace {

// A slot separate from the sheets maker's; setting one leaves the other as it was.
PLMScriptSettingsServicesMaker& installedScriptSettingsServicesMaker()
{
    static PLMScriptSettingsServicesMaker maker;
    return maker;
}

} // namespace

void setScriptSettingsServicesMaker(PLMScriptSettingsServicesMaker maker)
{
    installedScriptSettingsServicesMaker() = std::move(maker);
}

std::unique_ptr<PLMScriptSettingsProjectServices> makeScriptSettingsProjectServices(PLMProjectPort& document)
{
    // Tested before the call: with no maker installed the answer is null, which callers must
    // expect.
    const PLMScriptSettingsServicesMaker& maker = installedScriptSettingsServicesMaker();
    return maker ? maker(document) : nullptr;
}
