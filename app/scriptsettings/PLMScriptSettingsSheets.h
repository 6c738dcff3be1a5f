#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMScriptSettingsPort.h"
#include "app/script/PLMProjectScriptFormat.h"

#include <memory>

class PLMConvertScriptSheetController;
class PLMScriptSettingsSheetController;

// A project's script settings sheet and script format conversion sheet, each made on first use and kept
// while the project is open.
class PLM_EXPORT PLMScriptSettingsSheets final : public PLMScriptSettingsSheetsPort {
public:
    explicit PLMScriptSettingsSheets(std::unique_ptr<PLMScriptSettingsProjectPort> project);
    ~PLMScriptSettingsSheets() override;

    // Installs the maker the project documents use.
    static void install();

    void orderFrontScriptSettingsPanel() override;
    void orderFrontConvertScriptFormatSheetWithOldScriptFile(const QString& oldFormat) override;

    PLMScriptSettingsSheetController& scriptSettingsSheet();
    PLMConvertScriptSheetController& convertScriptSheet();

private:
    std::unique_ptr<PLMScriptSettingsProjectPort> m_project;
    std::unique_ptr<PLMScriptSettingsSheetController> m_settingsSheet;
    std::unique_ptr<PLMConvertScriptSheetController> m_convertSheet;
};
