// The application delegate's part in keeping the main menu up to date: the opening menus' titles and check
// marks (PLMMainMenuUpdater) and the commands the delegate answers itself.

#include "app/shell/PLMAppDelegate.h"

#include "app/shell/PLMAppAppearanceOverride.h"
#include "app/shell/PLMMainMenu.h"
#include "app/shell/PLMMainMenuUpdater.h"
#include "app/commands/PLMShellCommandIds.h"
#include "app/shell/PLMTemplatesMenuAlternateItems.h"
#include "app/texteditor/PLMTextLoadingView.h"
#include "app/window/PLMDynamicMenuDelegate.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// Only read here: the validator in registerMenuCommands compares the integer stored under this key
// with each item's tag to place the check mark.
const QString appearanceOverrideKey = QStringLiteral("PLMAppearanceOverride");

} // namespace

// Looks each outlet up by name and hands the menu found to the delegate under its field. An outlet
// that the main menu doesn't have is skipped, so that field is simply not set here.
void connectDynamicMenus(PLMMainMenu& mainMenu, PLMDynamicMenuDelegate& delegate)
{
    using Field = PLMDynamicMenuDelegate::Field;
    // The outlets of the submenus the delegate rebuilds, where the main menu holds them.
    const std::pair<const char*, Field> outlets[] = {
        {"appendSelectionToDocumentMenu", Field::AppendSelectionToDocument},
        {"plumenerLinkMenu", Field::PlumenerLink},
        {"goToMenu", Field::GoTo},
        {"goToCollectionMenu", Field::GoToCollection},
        {"quickReferenceMenu", Field::QuickReference},
        {"collectionsTabsMenu", Field::Collections},
        {"outlinerColumnsMenu", Field::OutlinerColumns},
        {"moveToMenu", Field::MoveTo},
        {"copyToMenu", Field::CopyTo},
        {"copyToProjectMenu", Field::CopyToProject},
        {"addToCollectionMenu", Field::AddToCollection},
        {"changeIconMenu", Field::ChangeIcon},
        {"highlightMenu", Field::Highlight},
        {"helpMenu", Field::Help},
    };
    for (const auto& [outlet, field] : outlets) {
        if (platform::Menu* menu = mainMenu.menu(QString::fromLatin1(outlet)))
            delegate.setMenu(field, menu);
    }
}

PLMDynamicMenuDelegate& PLMAppDelegate::dynamicMenuDelegate()
{
    // The returned menu is not used. The call comes first because the pointer below is
    // dereferenced without a test and so has to be set by then; the three accessors further down
    // follow the same order.
    mainMenu();
    return *m_dynamicMenuDelegate;
}

void PLMAppDelegate::becomeDynamicMenuDelegateOf(platform::Menu& menu)
{
    dynamicMenuDelegate().becomeDelegateOf(menu);
}

void PLMAppDelegate::menuNeedsUpdate(platform::Menu& menu)
{
    menuUpdater().menuNeedsUpdate(menu);
}

PLMMainMenuUpdater& PLMAppDelegate::menuUpdater()
{
    mainMenu();
    return *m_menuUpdater;
}

PLMScriptMenuShortcuts& PLMAppDelegate::scriptMenuShortcuts()
{
    mainMenu();
    return *m_scriptMenuShortcuts;
}

PLMTemplatesMenuAlternateItems& PLMAppDelegate::templatesMenuAlternateItems()
{
    mainMenu();
    return *m_templatesAlternateItems;
}

namespace plmappdelegatemenus {

void check(platform::MenuItemState& item, bool on)
{
    item.state = on ? platform::ControlState::On : platform::ControlState::Off;
}

} // namespace plmappdelegatemenus

// The item goes along by reference, so a command's validator can set its check mark while its
// return value tells whether the item is enabled.
bool PLMAppDelegate::validateMenuItem(const platform::CommandId& action, platform::MenuItemState& item)
{
    return commandEnabled(action, item);
}

// Adds each command as a pair: the action to run and the validator that updates the menu item
// before it is shown.
void PLMAppDelegate::registerMenuCommands()
{
    using plmappdelegatemenus::check;
    // 0 follows the system; 1 dark, 2 light.
    commands().add(
        plmcommand::changeAppAppearance,
        [](QObject* sender) {
            // The sender's tag is the chosen mode. A call without a sender counts as 0 and so goes
            // back to following the system.
            PLMAppAppearanceOverride::changeAppAppearance(sender ? platform::senderTag(sender) : 0);
        },
        [](platform::MenuItemState& item) {
            // Items that share this command are told apart by their tags: with 2 stored, the item
            // tagged 2 gets On and those tagged 0 and 1 get Off.
            check(item, item.tag == platform::UserDefaults::standard().integerForKey(appearanceOverrideKey));
            return true;
        });
    commands().add(
        plmcommand::changeEditorAppearance,
        [] {
            // A plain toggle of the stored flag: the new value is the opposite of what is stored
            // at the moment of the click, not of what the item shows.
            platform::UserDefaults& defaults = platform::UserDefaults::standard();
            defaults.setBool(PLMMainEditorUsesLightAppearanceInDarkMode,
                !defaults.boolForKey(PLMMainEditorUsesLightAppearanceInDarkMode));
        },
        [](platform::MenuItemState& item) {
            // The mark is read from the same flag that the action flips, so the two can't
            // disagree. The item stays enabled whichever appearance is in use.
            check(item, platform::UserDefaults::standard().boolForKey(PLMMainEditorUsesLightAppearanceInDarkMode));
            return true;
        });
}
