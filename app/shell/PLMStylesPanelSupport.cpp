#include "app/shell/PLMStylesPanelSupport.h"

#include "app/ports/PLMProjectPort.h"
#include "app/shell/PLMAppDelegate.h"
#include "app/shell/PLMDocumentController.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/styles/JXStylesPanelController.h"

namespace PLMStylesPanelSupport {

void install()
{
    JXStylesPanelController::setDocumentSource([] {
        const platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
        const std::shared_ptr<PLMProjectPort> project
            = controller ? PLMDocumentController::frontmostProject(*controller) : nullptr;
        if (!project)
            return JXStylesPanelController::FrontmostDocument {};
        return JXStylesPanelController::FrontmostDocument {
            project.get(), &project->stylesManager(), project->fileURL().toLocalFile()};
    });
    JXStylesManager::setStylesPanelPresenter(
        [](JXStylesManager&) { JXStylesPanelController::sharedInstance().showStylesPanel(); });
    JXStylesPanelController::setPanelWillCloseHandler([] { PLMAppDelegate::stylesPanelWillClose(); });
    PLMAppDelegate::panelHooks().toggleStylesPanel
        = [] { return JXStylesPanelController::sharedInstance().toggleStylesPanel(); };
}

} // namespace PLMStylesPanelSupport
