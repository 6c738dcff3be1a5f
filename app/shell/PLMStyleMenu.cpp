/*
 * Builds the Style menu again from scratch at each refill, taking the style entries from the
 * styles manager of the controller's current document. Installation ties one refill routine to
 * three triggers: the menu asking for an update, a window becoming main, and a change of the
 * available styles. Each refill looks up the menus by name and the manager anew, so no manager is
 * remembered between refills. Filling detaches the two submenus first, empties the menu, then adds
 * styles, commands and submenus in display order.
 */
#include "app/shell/PLMStyleMenu.h"

#include "app/commands/PLMProjectMenuCommandIds.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/shell/PLMMainMenu.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/JXMenuAdditions.h"
#include "framework/styles/JXStylesManager.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

class PLMProjectPort;

namespace PLMStyleMenu {

namespace {

// Gives null when there is no document controller yet or no project behind the current document;
// callers take that as "no styles to offer". Asking for the shared controller only if it exists
// keeps a mere menu refill from creating one.
JXStylesManager* frontmostStylesManager()
{
    platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    auto* project = controller ? PLMProjectDocumentPort::projectOf(controller->currentDocument().get()) : nullptr;
    return project ? &PLMProjectModelsPort::of(project)->stylesManager() : nullptr;
}

void addCommand(platform::Menu& menu, const char* title, const platform::CommandId& action, JXStylesManager* manager)
{
    platform::MenuItem* item = menu.addItem(platform::localized(title), action);
    // The command goes straight to this manager, not to whatever has the focus. Without a manager
    // the entry keeps its place but is disabled.
    item->setTarget(manager);
    if (!manager)
        item->setEnabled(false);
}

void refill(PLMMainMenu& mainMenu)
{
    if (platform::Menu* styleMenu = mainMenu.menu(QStringLiteral("styleMenu")))
        fill(*styleMenu, mainMenu.menu(QStringLiteral("redefineStyleMenu")),
            mainMenu.menu(QStringLiteral("deleteStyleMenu")), frontmostStylesManager());
}

} // namespace

void fill(platform::Menu& styleMenu, platform::Menu* redefineMenu, platform::Menu* deleteMenu, JXStylesManager* manager)
{
    // The submenus outlive the items that show them.
    for (platform::Menu* submenu : {redefineMenu, deleteMenu}) {
        // This has to come before the menu is emptied. The current window flags are passed along
        // because Qt's setParent with a parent alone resets them, and the submenu would lose its
        // window type.
        if (submenu)
            submenu->setParent(nullptr, submenu->windowFlags());
    }
    styleMenu.removeAllItems();
    if (manager) {
        // Shortcuts are allowed here but not in the two submenus below, so a style's shortcut
        // applies the style and is not also claimed by redefining or deleting it. The panel entry
        // is left out since this menu adds its own further down.
        const auto styles
            = manager
                  ->menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts_checkForLegacyDarkMenus(
                      jxcommand::applyStyle, manager, true, QString(), true, false, true, true);
        JXMenuAdditions::addNewItems(styleMenu, styles->items());
        styleMenu.addSeparatorItem();
    }
    addCommand(styleMenu, "New Style...", jxcommand::orderFrontNewStyleFromSelectionSheet, manager);
    for (const auto& [submenu, action] : {std::pair {redefineMenu, jxcommand::redefineStyleFromSelection},
             std::pair {deleteMenu, jxcommand::deleteStyle}}) {
        if (!submenu)
            continue;
        // The submenu object is reused across refills, so its old styles go first. With no manager
        // it is still attached below, but empty.
        submenu->removeAllItems();
        if (manager) {
            const auto styles
                = manager
                      ->menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_paragraphStylesOnly_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts_allowFormattingPreviews(
                          action, manager, true, QString(), false, false, false, false, true);
            JXMenuAdditions::addNewItems(*submenu, styles->items());
        }
        styleMenu.addSubmenuItem(submenu);
    }
    styleMenu.addSeparatorItem();
    addCommand(styleMenu, "Copy Style", jxcommand::copyStyle, manager);
    addCommand(styleMenu, "Paste Style", jxcommand::pasteStyle, manager);
    styleMenu.addSeparatorItem();
    addCommand(styleMenu, "Select Current Style Range", jxcommand::selectCurrentStyleRange, manager);
    addCommand(styleMenu, "Select All Text With Current Style", jxcommand::selectAllTextWithCurrentStyle, manager);
    addCommand(styleMenu, "Select Next Text With Same Style", jxcommand::selectNextTextWithSameStyle, manager);
    addCommand(styleMenu, "Select Previous Text With Same Style", jxcommand::selectPreviousTextWithSameStyle, manager);
    addCommand(styleMenu, "Select Similar Formatting", jxcommand::selectSimilarFormatting, manager);
    styleMenu.addSeparatorItem();
    addCommand(styleMenu, "Show Styles Panel", jxcommand::showStylesPanel, manager);
    // The project document answers it through the responder chain.
    platform::MenuItem* import = styleMenu.addItem(platform::localized("Import Styles..."), jxcommand::importStyles);
    if (!manager)
        import->setEnabled(false);
}

void install(PLMMainMenu& mainMenu)
{
    platform::Menu* styleMenu = mainMenu.menu(QStringLiteral("styleMenu"));
    if (!styleMenu)
        return;
    // The handlers keep this pointer, so the main menu must live as long as they can be called.
    // Each call to install adds its observers again, so one call per main menu is enough.
    PLMMainMenu* menu = &mainMenu;
    styleMenu->setNeedsUpdateHandler([menu](platform::Menu&) { refill(*menu); });
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    for (const QString& name :
        {platform::WindowDidBecomeMainNotification, JXStylesManagerDidUpdateAvailableStylesNotification}) {
        center.addObserver(menu, name, nullptr, [menu](const platform::Notification&) {
            // After the event: the front window's document is known by then, and a save in progress is done.
            platform::performCoalesced(menu, QStringLiteral("refillStyleMenu"), [menu] { refill(*menu); });
        });
    }
    // Fills the menu at once, without waiting for the first trigger.
    refill(mainMenu);
}

} // namespace PLMStyleMenu
