/*
 * Hands the styles panel a set of callbacks, so that the framework can ask for the frontmost
 * document, show the panel and report its closing without knowing the program's own classes.
 * Nothing is looked up during installation; each callback finds what it needs when it runs.
 */
#include "app/shell/PLMStylesPanelSupport.h"

#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/shell/PLMDocumentController.h"
#include "app/shell/PLMShellPreferences.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/styles/JXStylesPanelController.h"
#include "platform/appkit/Document.h"
#include "platform/foundation/UserDefaults.h"

namespace PLMStylesPanelSupport {

void install()
{
    JXStylesPanelController::setDocumentSource([] {
        const platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
        const std::shared_ptr<PLMProjectPort> project
            = controller ? PLMDocumentController::frontmostProject(*controller) : nullptr;
        // An empty record tells the panel that no project is in front, whether the controller or
        // the project is absent.
        if (!project)
            return JXStylesPanelController::FrontmostDocument {};
        return JXStylesPanelController::FrontmostDocument {project.get(),
            &PLMProjectModelsPort::of(*project).stylesManager(),
            PLMProjectDocumentPort::of(*project).platformDocument().fileURL().toLocalFile()};
    });
    JXStylesManager::setStylesPanelPresenter(
        [](JXStylesManager&) { JXStylesPanelController::sharedInstance().showStylesPanel(); });
    JXStylesPanelController::setPanelWillCloseHandler([] { panelWillClose(); });
    PLMApplicationPort::panelHooks().toggleStylesPanel
        = [] { return JXStylesPanelController::sharedInstance().toggleStylesPanel(); };
}

void panelWillClose()
{
    // The key is removed, not set to false, so no stored choice is left behind.
    platform::UserDefaults::standard().removeObject(PLMShowStylesPanelKey);
}

} // namespace PLMStylesPanelSupport
