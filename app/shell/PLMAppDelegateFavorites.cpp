// The favourite projects as the application port offers them to the windows: the shell's document controller
// keeps the list.
#include "app/ports/PLMApplicationPort.h"

#include "app/shell/PLMDocumentController.h"

bool PLMApplicationPort::isProjectInFavorites(const platform::Document& project)
{
    const PLMDocumentController* controller = PLMDocumentController::shared();
    return controller && controller->isProjectInFavorites(project);
}

void PLMApplicationPort::toggleProjectInFavorites(const platform::Document& project)
{
    PLMDocumentController* controller = PLMDocumentController::shared();
    if (!controller)
        return;
    if (controller->isProjectInFavorites(project))
        controller->removeProjectFromFavorites(project);
    else
        controller->addProjectToFavorites(project);
}
