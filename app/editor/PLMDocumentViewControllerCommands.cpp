// The editor pane's commands in its registry: the pane registers what it does itself, and each of its owners
// (the metadata menus, the focused-item actions, the media controller) what it does.

#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMEditorCommandIds.h"
#include "app/editor/PLMMetadataMenus.h"
#include "app/texteditor/PLMMediaController.h"
#include "platform/appkit/CommandRegistry.h"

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

    const auto canUseElements = [this](Item&) { return canUseScriptElements(); };
    registry.add(
        plmcommand::changeCurrentScriptElement,
        [this](QObject* sender) {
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
    registry.add(
        plmcommand::changeTextMode, [this] { changeTextMode(); }, [this](Item&) { return canChangeTextMode(); });
}

void PLMDocumentViewController::registerAddCommands()
{
    platform::CommandRegistry& registry = commands();
    const auto add = [this, &registry](const QString& id, AddedItem added) {
        registry.add(
            id, [this, id](QObject* sender) { performAddAction(id, sender); },
            [this, added](platform::MenuItemState& item) { return canAddItem(added, false, item); });
    };
    add(plmcommand::addNewTextItem, AddedItem::Text);
    add(plmcommand::addNewDefaultItem, AddedItem::Text);
    add(plmcommand::addNewGroupItem, AddedItem::Group);
    add(plmcommand::addNewItemFromTemplate, AddedItem::Template);
    add(plmcommand::addNewItemFromExternalTemplate, AddedItem::OutsideTemplate);
    const auto addFromMenu = [this, &registry](const QString& id, AddedItem added) {
        registry.add(
            id, [this, added](QObject* sender) { performAddFromMenuAction(added, sender); },
            [this, added](platform::MenuItemState& item) { return canAddItem(added, true, item); });
    };
    addFromMenu(plmcommand::addNewTextItemFromMenu, AddedItem::Text);
    addFromMenu(plmcommand::addNewGroupItemFromMenu, AddedItem::Group);
    addFromMenu(plmcommand::addNewItemFromTemplateFromMenu, AddedItem::Template);
    addFromMenu(plmcommand::addNewItemFromExternalTemplateFromMenu, AddedItem::OutsideTemplate);
}
