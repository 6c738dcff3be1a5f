/*
 * Hands a project its two script sheets, building each controller on the first request and
 * returning the same one afterwards. The order-front methods go through the same accessors, so
 * showing a sheet can also create it. Both controllers hold on to the project port owned here.
 */
#include "app/scriptsettings/PLMScriptSettingsSheets.h"

#include "app/scriptsettings/PLMConvertScriptSheetController.h"
#include "app/scriptsettings/PLMScriptSettingsSheetController.h"

PLMScriptSettingsSheets::PLMScriptSettingsSheets(std::unique_ptr<PLMScriptSettingsProjectPort> project)
    : m_project(std::move(project))
{
}

PLMScriptSettingsSheets::~PLMScriptSettingsSheets()
{
    // The controllers go before the port they were given by reference, so neither can reach a
    // destroyed port while shutting down.
    m_convertSheet.reset();
    m_settingsSheet.reset();
}

void PLMScriptSettingsSheets::install()
{
    setScriptSettingsSheetsMaker([](std::unique_ptr<PLMScriptSettingsProjectPort> project) {
        return std::make_unique<PLMScriptSettingsSheets>(std::move(project));
    });
}

PLMScriptSettingsSheetController& PLMScriptSettingsSheets::scriptSettingsSheet()
{
    if (!m_settingsSheet)
        m_settingsSheet = std::make_unique<PLMScriptSettingsSheetController>(*m_project);
    return *m_settingsSheet;
}

PLMConvertScriptSheetController& PLMScriptSettingsSheets::convertScriptSheet()
{
    if (!m_convertSheet)
        m_convertSheet = std::make_unique<PLMConvertScriptSheetController>(*m_project);
    return *m_convertSheet;
}

void PLMScriptSettingsSheets::orderFrontScriptSettingsPanel()
{
    scriptSettingsSheet().showWindow();
}

void PLMScriptSettingsSheets::orderFrontConvertScriptFormatSheetWithOldScriptFile(const QString& oldFormat)
{
    convertScriptSheet().orderFrontWithOldScriptFile(oldFormat);
}
