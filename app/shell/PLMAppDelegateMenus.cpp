// The application delegate's part in keeping the main menu up to date: the opening menus' titles and check
// marks (PLMMainMenuUpdater) and the commands the delegate answers itself.

#include "app/shell/PLMAppDelegate.h"

#include "app/shell/PLMAppAppearanceOverride.h"
#include "app/shell/PLMMainMenu.h"
#include "app/shell/PLMMainMenuUpdater.h"
#include "app/shell/PLMTemplatesMenuAlternateItems.h"
#include "app/texteditor/PLMTextLoadingView.h"
#include "app/window/PLMDynamicMenuDelegate.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/UserDefaults.h"

#include <QHash>

namespace {

const QString appearanceOverrideKey = QStringLiteral("PLMAppearanceOverride");

} // namespace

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

// A main-menu command the delegate answers itself: what it does and how its item shows.
struct MenuCommand {
    void (*perform)(QObject* sender);
    void (*updateItem)(platform::MenuItemState& item);
};

void check(platform::MenuItemState& item, bool on)
{
    item.state = on ? platform::ControlState::On : platform::ControlState::Off;
}

void changeAppAppearance(QObject* sender)
{
    // 0 follows the system; 1 dark, 2 light.
    PLMAppAppearanceOverride::changeAppAppearance(sender ? platform::senderTag(sender) : 0);
}

void showAppAppearance(platform::MenuItemState& item)
{
    check(item, item.tag == platform::UserDefaults::standard().integerForKey(appearanceOverrideKey));
}

void changeEditorAppearance(QObject*)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setBool(
        PLMMainEditorUsesLightAppearanceInDarkMode, !defaults.boolForKey(PLMMainEditorUsesLightAppearanceInDarkMode));
}

void showEditorAppearance(platform::MenuItemState& item)
{
    check(item, platform::UserDefaults::standard().boolForKey(PLMMainEditorUsesLightAppearanceInDarkMode));
}

const QHash<QString, MenuCommand>& menuCommands()
{
    static const QHash<QString, MenuCommand> commands {
        {QStringLiteral("changeAppAppearance"), {&changeAppAppearance, &showAppAppearance}},
        {QStringLiteral("changeEditorAppearance"), {&changeEditorAppearance, &showEditorAppearance}},
    };
    return commands;
}

} // namespace plmappdelegatemenus

bool PLMAppDelegate::isMenuAction(const QString& action)
{
    return plmappdelegatemenus::menuCommands().contains(action);
}

void PLMAppDelegate::performMenuAction(const QString& action, QObject* sender)
{
    const auto& commands = plmappdelegatemenus::menuCommands();
    if (const auto command = commands.constFind(action); command != commands.cend())
        command->perform(sender);
}

bool PLMAppDelegate::validateMenuAction(const QString& action, platform::MenuItemState& item) const
{
    const auto& commands = plmappdelegatemenus::menuCommands();
    if (const auto command = commands.constFind(action); command != commands.cend())
        command->updateItem(item);
    return true;
}
