/*
 * Gives menu items their binder icons when a menu opens instead of when it is built.
 * attachToMenu() installs the update handler; at each opening menuNeedsUpdate() finds every item's
 * project from its represented object, or falls back to the building project and then the current
 * one, and asks that project for the icon.
 */
#include "app/window/PLMBinderIconBuildingMenuDelegate.h"

#include "app/document/PLMMainDocument.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

namespace bindericonmenus {

std::shared_ptr<PLMMainDocument> projectNamed(const QString& identifier)
{
    platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    if (identifier.isEmpty() || !controller)
        return nullptr;
    for (const std::shared_ptr<platform::Document>& document : controller->documents()) {
        auto project = std::dynamic_pointer_cast<PLMMainDocument>(document);
        if (project && project->uniqueIdentifier() == identifier)
            return project;
    }
    return nullptr;
}

std::shared_ptr<PLMMainDocument> currentProject()
{
    platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    return controller ? std::dynamic_pointer_cast<PLMMainDocument>(controller->currentDocument()) : nullptr;
}

} // namespace bindericonmenus

PLMBinderIconBuildingMenuDelegate& PLMBinderIconBuildingMenuDelegate::shared()
{
    // Lives until the program ends, so the handlers that capture its address stay valid.
    static PLMBinderIconBuildingMenuDelegate delegate;
    return delegate;
}

void PLMBinderIconBuildingMenuDelegate::attachToMenu(
    platform::Menu& menu, std::weak_ptr<PLMMainDocument> buildingProject)
{
    // Held weakly, so an open menu object does not keep a closed project alive; lock() then gives
    // null and the current project is used.
    menu.setNeedsUpdateHandler([this, buildingProject = std::move(buildingProject)](
                                   platform::Menu& opened) { menuNeedsUpdate(opened, buildingProject.lock()); });
}

void PLMBinderIconBuildingMenuDelegate::menuNeedsUpdate(
    platform::Menu& menu, const std::shared_ptr<PLMMainDocument>& buildingProject)
{
    using namespace bindericonmenus;
    std::shared_ptr<PLMMainDocument> fallback;
    for (platform::MenuItem* item : menu.items()) {
        if (item->isSeparator())
            continue;
        const QVariant represented = item->representedObject();
        std::shared_ptr<PLMMainDocument> project
            = projectNamed(represented.toMap().value(QStringLiteral("Document")).toString());
        // A represented object without a "Document" entry gives an empty identifier and ends up
        // here. A fallback once found serves the rest of the menu.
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
