#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "platform/appkit/CommandId.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class PLMProjectPort;
class QObject;

namespace platform {
class CommandRegistry;
class Menu;
class MenuItem;
class Responder;
} // namespace platform

// The section type, label, status and custom list metadata submenus that a context menu offers for a set
// of items, built from the project's metadata, ticked for the items when they open, and the four commands
// that apply a choice to the items through the project document (one undo step each). The project window
// serves them for its sidebar selection, an editor pane for its corkboard or outliner selection.
//
// Each of the three fixed menus ends with a separator and a settings entry (tag -1 for section types, -2
// for labels and statuses) that rebuilding never removes.
class PLM_EXPORT PLMMetadataMenus {
public:
    using DocumentSource = std::function<PLMProjectPort*()>;
    using SelectionSource = std::function<PLMBinderDocumentList()>;

    // The target receives the entries' commands; it must outlive the menus.
    PLMMetadataMenus(platform::Responder& target, DocumentSource document, SelectionSource selection);
    ~PLMMetadataMenus();
    PLMMetadataMenus(const PLMMetadataMenus&) = delete;
    PLMMetadataMenus& operator=(const PLMMetadataMenus&) = delete;

    platform::Menu& sectionTypeMenu() const { return *m_sectionTypeMenu; }
    platform::Menu& labelMenu() const { return *m_labelMenu; }
    platform::Menu& statusMenu() const { return *m_statusMenu; }
    // The item for the list fields in the context menu; nullptr while the project has no list field.
    platform::MenuItem* customMetaDataMenuItem() const;
    // The field identifier a custom metadata submenu stands for; empty for other menus.
    QString customMetaDataFieldOfMenu(const platform::Menu* menu) const;

    // Rebuilt on every opening of the section type menu.
    void updateSectionTypesMenu();
    void updateLabelsAndStatusMenus();
    // Adds, rebuilds or removes the custom metadata item of the context menu, placed after its item with
    // the anchor tag.
    void updateCustomMetaDataMenus(platform::Menu& contextMenu, qint64 anchorTag);

    // Ticks the entries of one of these menus for the first item; answers whether the menu is one of them.
    bool tickMenu(platform::Menu& menu);

    // The four commands, sent by a chosen entry, for a holder whose menus may not be made yet (`menus` answers
    // null until then). `enabled` is told whether the entry is the label or status settings entry.
    static void registerCommands(platform::CommandRegistry& registry, std::function<PLMMetadataMenus*()> menus,
        std::function<bool(bool labelOrStatusSettingsEntry)> enabled);
    void changeSectionType(QObject* sender);
    void changeLabel(QObject* sender);
    void changeStatus(QObject* sender);
    void changeCustomListMetaData(QObject* sender);
    // For a holder that does not register them yet.
    static bool handlesAction(const QString& action);
    void performAction(const QString& action, QObject* sender) { m_commands->perform(action, sender); }
    // The rule shared by the label, status and section type commands: something is selected, and either the
    // entry is a settings entry or the selection holds an item other than the roots.
    static bool canChangeMetadata(const platform::CommandId& action, qint64 tag, const PLMBinderDocumentList& items);

private:
    std::unique_ptr<platform::Menu> makeFixedMenu(const QString& title, qint64 settingsTag);
    void setUpCustomListMetaDataItemsForInfo_menuItem(const QVariantMap& field, platform::MenuItem& item);
    platform::MenuItem* makeEntry(const QString& title, const platform::CommandId& action, qint64 tag) const;
    void tickSectionTypes(const PLMBinderDocumentList& items);
    void tickCustomField(platform::Menu& menu, const QString& field, const PLMBinderDocumentPointer& item);

    // Runs a chosen entry's command; false (after the settings sheet or a beep) when no items take it.
    bool applyToSelection(QObject* sender,
        const std::function<void(PLMProjectPort&, qint64 tag, const QVariant& represented, const QStringList& uuids)>&
            apply);

    platform::Responder& m_target;
    DocumentSource m_document;
    SelectionSource m_selection;
    std::unique_ptr<platform::CommandRegistry> m_commands;
    std::unique_ptr<platform::Menu> m_sectionTypeMenu;
    std::unique_ptr<platform::Menu> m_labelMenu;
    std::unique_ptr<platform::Menu> m_statusMenu;
    QPointer<platform::MenuItem> m_customMetaDataMenuItem;
    std::vector<std::unique_ptr<platform::Menu>> m_customMenus;
    QHash<const platform::Menu*, QString> m_customMetaDataMenusInfo;
};
