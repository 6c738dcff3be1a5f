/*
 * Gives the items of a binder submenu their icons at the moment the menu asks for an update.
 * attachToMenu installs the hook, which passes the opened menu and the building project, if that
 * still exists, to menuNeedsUpdate. There each item's project is settled first, since both the
 * lookup of its binder item and the icon come from that project's ports.
 */
#include "app/document/PLMBinderIconBuildingMenuDelegate.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

namespace bindericonmenus {

// The result shares ownership with the document while pointing at its project port (shared_ptr's
// aliasing constructor), so the document stays alive as long as a caller holds the port. An empty
// identifier gives null before any document is looked at.
std::shared_ptr<PLMProjectPort> projectNamed(const QString& identifier)
{
    platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    if (identifier.isEmpty() || !controller)
        return nullptr;
    for (const std::shared_ptr<platform::Document>& document : controller->documents()) {
        PLMProjectPort* project = PLMProjectDocumentPort::projectOf(document.get());
        if (project && PLMProjectModelsPort::of(project)->uniqueIdentifier() == identifier)
            return std::shared_ptr<PLMProjectPort>(document, project);
    }
    return nullptr;
}

// Owns the document through the port in the same way as projectNamed.
std::shared_ptr<PLMProjectPort> currentProject()
{
    platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    const std::shared_ptr<platform::Document> document = controller ? controller->currentDocument() : nullptr;
    PLMProjectPort* project = PLMProjectDocumentPort::projectOf(document.get());
    return project ? std::shared_ptr<PLMProjectPort>(document, project) : nullptr;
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
    // The handler outlives this call, so it holds the project weakly: a menu does not keep its
    // project alive. Once the project is gone, lock() gives null and the items fall back to the
    // current project.
    menu.setNeedsUpdateHandler([this, buildingProject = std::move(buildingProject)](
                                   platform::Menu& opened) { menuNeedsUpdate(opened, buildingProject.lock()); });
}

void PLMBinderIconBuildingMenuDelegate::menuNeedsUpdate(
    platform::Menu& menu, const std::shared_ptr<PLMProjectPort>& buildingProject)
{
    using namespace bindericonmenus;
    // Looked up by the first item that needs it and then shared: with five items naming no open
    // project, currentProject() runs at most once if it finds one. While it stays null, each such
    // item tries again.
    std::shared_ptr<PLMProjectPort> fallback;
    for (platform::MenuItem* item : menu.items()) {
        if (item->isSeparator())
            continue;
        // A represented object that is no map gives an empty map here, hence an empty identifier
        // and the fallback project.
        const QVariant represented = item->representedObject();
        std::shared_ptr<PLMProjectPort> project
            = projectNamed(represented.toMap().value(QStringLiteral("Document")).toString());
        if (!project) {
            if (!fallback)
                fallback = buildingProject ? buildingProject : currentProject();
            project = fallback;
        }
        // Without a project, or without a binder item below, the menu item keeps the image it had.
        if (!project)
            continue;
        if (const PLMBinderDocumentPointer binderItem
            = PLMProjectMenusPort::of(project.get())->binderDocumentForRepresentedObject(represented))
            item->setImage(PLMItemIconsPort::of(project.get())->iconForBinderDocument(binderItem));
    }
}
