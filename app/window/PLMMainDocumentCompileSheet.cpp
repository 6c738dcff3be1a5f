/*
 * Opens the compile draft sheet on the project window: the controller is made on first use,
 * registered with the document's window controllers, and synchronized with the draft only after
 * pending edits have been ended.
 */
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectCommands.h"

#include "app/binder/PLMMainWindowServices.h"
#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "platform/appkit/WindowController.h"

#include <algorithm>

void PLMMainDocument::orderFrontCompileDraftSheet()
{
    if (!m_compileDraftSheetController)
        m_compileDraftSheetController = std::make_shared<PLMCompileDraftSheetController>();
    const auto& controllers = windowControllers();
    // Looked up on each call, so that a controller already registered is not added twice and one
    // that has left the list is added again.
    if (std::find(controllers.cbegin(), controllers.cend(), m_compileDraftSheetController) == controllers.cend())
        addWindowController(m_compileDraftSheetController);
    if (auto* window = dynamic_cast<PLMMainWindowServices*>(m_mainWindowController.get()))
        window->endEditing();
    // Edits pending in the quick reference panels belong to the draft too.
    projectCommands().endEditingInAllEditableAreas();
    m_compileDraftSheetController->synchronizeWithDraft();
    m_compileDraftSheetController->beginSheetOnWindow(m_mainWindowController && m_mainWindowController->isWindowLoaded()
            ? m_mainWindowController->window()
            : nullptr);
}
