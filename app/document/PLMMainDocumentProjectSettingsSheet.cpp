// The project's custom metadata fields as the project settings sheet changes them, and the command that shows
// the sheet: made on first use by the maker the settings panes install, and kept among the project's window
// controllers.
#include "PLMMainDocument.h"

#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/ports/PLMBinderWindowPort.h"
#include "app/ports/PLMProjectSettingsSheetPort.h"
#include "platform/appkit/WindowController.h"

#include <algorithm>

void PLMMainDocument::setCustomMetaDataList(const QVariantList& fields)
{
    if (!m_customMetaData)
        m_customMetaData = std::make_unique<PLMCustomMetaDataModel>(static_cast<PLMMetadataProjectPort&>(*this));
    m_customMetaData->adoptCustomMetaDataList(m_project.customMetaDataList);
    // The values are cleaned against the list the model holds, which must be the new one by then.
    m_project.customMetaDataList = fields;
    m_customMetaData->setCustomMetaDataList(fields);
    m_project.customMetaDataList = m_customMetaData->customMetaDataList();
}

void PLMMainDocument::orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab)
{
    if (!m_projectSettingsSheetController) {
        if (const PLMProjectSettingsSheetPort::Maker& maker = PLMProjectSettingsSheetPort::maker())
            m_projectSettingsSheetController = maker();
        if (!m_projectSettingsSheetController)
            return;
    }
    const auto sheetWindow = std::dynamic_pointer_cast<platform::WindowController>(m_projectSettingsSheetController);
    const auto& controllers = windowControllers();
    if (sheetWindow && std::find(controllers.cbegin(), controllers.cend(), sheetWindow) == controllers.cend())
        addWindowController(sheetWindow);
    if (auto* window = dynamic_cast<PLMBinderWindowPort*>(m_mainWindowController.get()))
        window->endEditing();
    m_projectSettingsSheetController->synchronizeWithMainDocument();
    m_projectSettingsSheetController->showTab(tab);
    m_projectSettingsSheetController->beginSheetOnWindow(
        m_mainWindowController && m_mainWindowController->isWindowLoaded() ? m_mainWindowController->window()
                                                                           : nullptr);
}

void PLMMainDocument::orderFrontProjectSettingsSheetForCustomMetaDataWithKey(const QString& identifier)
{
    orderFrontProjectSettingsSheetWithSelectedTab(-1);
    if (m_projectSettingsSheetController)
        m_projectSettingsSheetController->showCustomMetaDataEditorForKey(identifier);
}
