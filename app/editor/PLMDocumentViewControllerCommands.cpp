// The editor pane's commands in its registry: the pane registers what it does itself, and each of its owners
// (the metadata menus, the focused-item actions, the media controller) what it does.

#include "app/commands/PLMCompositionCommandIds.h"
#include "app/commands/PLMCompositionItemCommandIds.h"
#include "app/commands/PLMCompositionTextCommandIds.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/commands/PLMEditorCommandIds.h"
#include "app/editor/PLMMetadataMenus.h"
#include "app/texteditor/PLMMediaController.h"
#include "platform/appkit/CommandRegistry.h"

// Fills the pane's command registry by pairing each command identifier with an action and, where
// its availability varies, a check that the registry can ask. Item, add and option commands come
// from the pane's own helpers, while the metadata menus, focused-item actions and media controller
// add theirs to the same registry. The closures registered here look up the pane's state when they
// run, so a command follows the current selection and text mode. The media controller must exist
// before this is called.
void PLMDocumentViewController::registerCommands()
{
    using Item = platform::MenuItemState;
    platform::CommandRegistry& registry = commands();
    registerItemCommands();
    registerAddCommands();
    registerOptionCommands();
    // Label and status: their settings entry, or a selection; the rest of the metadata: a selection.
    PLMMetadataMenus::registerCommands(
        registry, [this] { return m_paneMenus.metadataMenus(); },
        [this](bool settingsEntry) { return settingsEntry || !selectedItems().isEmpty(); });
    m_focusedItemActions.registerCommands(registry);
    m_mediaController->registerPDFDisplayCommands(registry);

    // One check serves all three script commands. It ignores the menu item it is given, so it
    // decides only whether the command is available and leaves the item's title and state alone.
    const auto canUseElements = [this](Item&) { return canUseScriptElements(); };
    registry.add(
        plmcommand::changeCurrentScriptElement,
        [this](QObject* sender) {
            // The formatting object is fetched on each call and may be null, in which case the
            // command does nothing.
            if (PLMScreenplayFormatting* formatting = scriptFormatting())
                formatting->changeCurrentElement(sender);
        },
        canUseElements);
    registry.add(
        plmcommand::showScriptElementsPopupMenu,
        [this] {
            if (PLMScreenplayFormatting* formatting = scriptFormatting())
                formatting->showElementsMenu();
        },
        canUseElements);
    registry.add(
        plmcommand::recapitalizeScript,
        [this] {
            if (PLMScreenplayFormatting* formatting = scriptFormatting())
                formatting->recapitalizeScript();
        },
        canUseElements);
    // This command has a check of its own, so switching the text mode does not depend on script
    // elements being usable.
    registry.add(
        plmcommand::changeTextMode, [this] { changeTextMode(); }, [this](Item&) { return canChangeTextMode(); });
}

void PLMDocumentViewController::registerAddCommands()
{
    // The menu forms add where the context menu opened.
    const auto add = [this](const platform::CommandId& id, AddedItem added, bool fromMenu) {
        // The kind and the menu flag are captured by value because both closures outlive this
        // call. The check receives the menu item as well, so canAddItem can adjust it.
        commands().add(
            id,
            [this, added, fromMenu](QObject* sender) {
                if (fromMenu)
                    performAddFromMenuAction(added, sender);
                else
                    performAddAction(added, sender);
            },
            [this, added, fromMenu](platform::MenuItemState& item) { return canAddItem(added, fromMenu, item); });
    };
    // Each kind is registered with the flag that picks its action and is passed to the check too.
    // Text, group and both template kinds have a direct and a menu form; the default kind has only
    // the direct one.
    add(plmcommand::addNewTextItem, AddedItem::Text, false);
    add(plmcommand::addNewDefaultItem, AddedItem::Default, false);
    add(plmcommand::addNewGroupItem, AddedItem::Group, false);
    add(plmcommand::addNewItemFromTemplate, AddedItem::Template, false);
    add(plmcommand::addNewItemFromExternalTemplate, AddedItem::OutsideTemplate, false);
    add(plmcommand::addNewTextItemFromMenu, AddedItem::Text, true);
    add(plmcommand::addNewGroupItemFromMenu, AddedItem::Group, true);
    add(plmcommand::addNewItemFromTemplateFromMenu, AddedItem::Template, true);
    add(plmcommand::addNewItemFromExternalTemplateFromMenu, AddedItem::OutsideTemplate, true);
}
