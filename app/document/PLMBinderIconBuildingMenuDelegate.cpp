#include "app/document/PLMBinderIconBuildingMenuDelegate.h"

#include "app/ports/PLMProjectPort.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

namespace bindericonmenus {

std::shared_ptr<PLMProjectPort> projectNamed(const QString& identifier)
{
    platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    if (identifier.isEmpty() || !controller)
        return nullptr;
    for (const std::shared_ptr<platform::Document>& document : controller->documents()) {
        auto project = std::dynamic_pointer_cast<PLMProjectPort>(document);
        if (project && project->uniqueIdentifier() == identifier)
            return project;
    }
    return nullptr;
}

std::shared_ptr<PLMProjectPort> currentProject()
{
    platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    return controller ? std::dynamic_pointer_cast<PLMProjectPort>(controller->currentDocument()) : nullptr;
}

} // namespace bindericonmenus

PLMBinderIconBuildingMenuDelegate& PLMBinderIconBuildingMenuDelegate::shared()
{
    static PLMBinderIconBuildingMenuDelegate delegate;
    return delegate;
}

void PLMBinderIconBuildingMenuDelegate::attachToMenu(
    platform::Menu& menu, std::weak_ptr<PLMProjectPort> buildingProject)
{
    menu.setNeedsUpdateHandler([this, buildingProject = std::move(buildingProject)](
                                   platform::Menu& opened) { menuNeedsUpdate(opened, buildingProject.lock()); });
}

void PLMBinderIconBuildingMenuDelegate::menuNeedsUpdate(
    platform::Menu& menu, const std::shared_ptr<PLMProjectPort>& buildingProject)
{
    using namespace bindericonmenus;
    std::shared_ptr<PLMProjectPort> fallback;
    for (platform::MenuItem* item : menu.items()) {
        if (item->isSeparator())
            continue;
        const QVariant represented = item->representedObject();
        std::shared_ptr<PLMProjectPort> project
            = projectNamed(represented.toMap().value(QStringLiteral("Document")).toString());
        if (!project) {
            if (!fallback)
                fallback = buildingProject ? buildingProject : currentProject();
            project = fallback;
        }
        if (!project)
            continue;
        if (const PLMBinderDocumentPointer binderItem = project->binderDocumentForRepresentedObject(represented))
            item->setImage(project->iconForBinderDocument(binderItem));
    }
}
