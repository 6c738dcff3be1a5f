// The main menu's Again items: repeating the last Move To, Copy to Project and Append Selection To of the
// frontmost project.
#include "PLMAppDelegate.h"
#include "app/commands/PLMDocumentCommandIds.h"
#include "app/commands/PLMEditorCommandIds.h"

#include "app/document/PLMBinderIconBuildingMenuDelegate.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/shell/PLMMainMenu.h"
#include "app/window/PLMRecentCopyToProject.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"

namespace againitems {

// Keeps three menu items up to date, each placed directly after a fixed item that is found by its
// tag. One pass takes the current project, builds a fresh item or none for each command, and hands
// it to a helper that swaps out the previous one. Storing a new copy destination runs the same
// pass, so the menus follow the remembered project. Nothing happens until the main menu exists.
constexpr qint64 moveToMenuItemTag = 5014;
constexpr qint64 appendMenuItemTag = 5015;
constexpr qint64 copyToProjectMenuItemTag = 6001;

// Replaces the item after the tagged one when it has the action, then inserts the new item there.
void replaceItemAfterTag(platform::Menu* menu, qint64 tag, const platform::CommandId& action,
    std::unique_ptr<platform::MenuItem> newItem, const QKeySequence& key)
{
    // A missing menu or tag leaves everything untouched, and an unused new item is freed with its
    // unique_ptr.
    if (!menu)
        return;
    const int index = menu->indexOfItemWithTag(tag);
    if (index < 0)
        return;
    // The search starts just after the tagged item, and only a hit at that exact place counts.
    // With the tag at 4, an old item at 5 is removed and the new one goes in at 5; an item with
    // the same action at 8 stays.
    if (menu->indexOfItemWithAction(action, index + 1) == index + 1)
        menu->removeItemAtIndex(index + 1);
    // With no new item the old one is already gone, so a repeat that no longer applies disappears
    // from the menu.
    if (!newItem)
        return;
    newItem->setKeyEquivalent(key);
    // The menu takes over ownership of the released pointer.
    menu->insertItem(newItem.release(), index + 1);
}

} // namespace againitems

void PLMAppDelegate::updateMoveToAndAppendAgainMenuItems()
{
    using namespace againitems;
    if (!m_mainMenu)
        return;
    platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    const std::shared_ptr<platform::Document> document = controller ? controller->currentDocument() : nullptr;
    // The result may be null, and the code below then drops the Move To and Append items.
    PLMProjectPort* project = PLMProjectDocumentPort::projectOf(document.get());
    replaceItemAfterTag(m_mainMenu->menu(QStringLiteral("documentsMenu")), moveToMenuItemTag,
        plmcommand::moveBinderDocumentsTo,
        project ? PLMProjectMenusPort::of(project)->moveToAgainMenuItemWithAction_target(
            plmcommand::moveBinderDocumentsTo, nullptr)
                : nullptr,
        QKeySequence(QStringLiteral("Ctrl+Alt+T")));
    // Copy to the project last copied to, into its most recent folder, while that project is open.
    std::unique_ptr<platform::MenuItem> copyAgain;
    if (const std::optional<PLMRecentCopyToProject::Destination> destination
        = PLMRecentCopyToProject::destinationOtherThan(project)) {
        // The project title fills the placeholder after localization, so a project called Novel
        // gives Copy to "Novel" Again.
        copyAgain = std::make_unique<platform::MenuItem>(
            platform::localized("Copy to \"%@\" Again").replace(QStringLiteral("%@"), destination->title),
            plmcommand::copyBinderDocumentsToProject);
        // The title is only for display; the destination itself travels with the item as its
        // represented object.
        copyAgain->setRepresentedObject(destination->representedObject);
    }
    replaceItemAfterTag(m_mainMenu->menu(QStringLiteral("documentsMenu")), copyToProjectMenuItemTag,
        plmcommand::copyBinderDocumentsToProject, std::move(copyAgain),
        QKeySequence(QStringLiteral("Ctrl+Alt+Shift+C")));
    // An empty key sequence leaves this item without a shortcut, unlike the other two.
    replaceItemAfterTag(m_mainMenu->menu(QStringLiteral("editMenu")), appendMenuItemTag,
        plmcommand::appendSelectionToBinderDocument,
        project ? PLMProjectMenusPort::of(project)->appendToAgainMenuItemWithAction_target(
            plmcommand::appendSelectionToBinderDocument, nullptr)
                : nullptr,
        QKeySequence());
}

// The URL must be stored before the menus are rebuilt, because the rebuild reads the remembered
// destination back.
void PLMAppDelegate::setRecentCopyToProjectURL(const QUrl& url)
{
    PLMRecentCopyToProject::setRecentCopyToProjectURL(url);
    updateMoveToAndAppendAgainMenuItems();
}

QUrl PLMAppDelegate::recentCopyToProjectURL()
{
    return PLMRecentCopyToProject::recentCopyToProjectURL();
}

PLMBinderIconBuildingMenuDelegate& PLMAppDelegate::binderIconBuildingMenuDelegate()
{
    return PLMBinderIconBuildingMenuDelegate::shared();
}
