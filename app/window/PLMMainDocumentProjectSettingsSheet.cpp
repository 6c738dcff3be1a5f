// The project settings sheet of a project window, made on first use and kept among the project's window
// controllers.
#include "app/document/PLMMainDocument.h"

#include "app/ports/PLMBinderWindowPort.h"
#include "app/projectsettings/PLMProjectSettingsSheetController.h"
#include "platform/appkit/WindowController.h"

#include <algorithm>

void PLMMainDocument::orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab)
{
    if (!m_projectSettingsSheetController)
        m_projectSettingsSheetController = std::make_shared<PLMProjectSettingsSheetController>();
    const auto& controllers = windowControllers();
    // Guards against registering the same controller twice, as this runs each time the sheet is
    // opened.
    if (std::find(controllers.cbegin(), controllers.cend(), m_projectSettingsSheetController) == controllers.cend())
        addWindowController(m_projectSettingsSheetController);
    // Ends editing before the sheet is synchronized, so that it does not start from values still
    // being typed in the window.
    if (auto* window = dynamic_cast<PLMBinderWindowPort*>(m_mainWindowController.get()))
        window->endEditing();
    m_projectSettingsSheetController->synchronizeWithMainDocument();
    m_projectSettingsSheetController->showTab(tab);
    // A window that is not loaded is not asked for; the sheet then begins with a null window.
    m_projectSettingsSheetController->beginSheetOnWindow(
        m_mainWindowController && m_mainWindowController->isWindowLoaded() ? m_mainWindowController->window()
                                                                           : nullptr);
}

void PLMMainDocument::orderFrontProjectSettingsSheetForCustomMetaDataWithKey(const QString& identifier)
{
    // This call has to come first: it makes the controller if there is none yet, so the pointer
    // used on the next line is set.
    orderFrontProjectSettingsSheetWithSelectedTab(-1);
    m_projectSettingsSheetController->showCustomMetaDataEditorForKey(identifier);
}
