#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectMenusPort.h"

#include <QVariantMap>
#include <functional>
#include <vector>

class PLMProjectPort;
struct PLMProjectIndexContents;

// The project's menus of items (the binder with its bookmarks and favourites, given items, link suggestions,
// an item's path, images, the New From Template menu), the favourite targets of Move To and Append with
// their Again items, the templates folder and the composition backdrop. The binder menus with their
// bookmarks and favourites are built by the project document, which it asks through its hooks.
class PLM_EXPORT PLMProjectMenus : public PLMProjectMenusPort {
public:
    // What the menus ask of the project document beyond its parts.
    struct Hooks {
        // Items (with submenus for their children when asked) as a menu; the last flag draws the icons
        // with their template overlays as the submenus open.
        std::function<std::unique_ptr<platform::Menu>(const PLMBinderDocumentList& items,
            const platform::CommandId& action, platform::Responder* target, const QVariantMap& info,
            bool createSubmenus, bool groupsOnly, const QString& tickUUID, bool showTemplatesOverlays)>
            menuFromBinderDocuments;
        // Link completion items for a typed title.
        std::function<std::vector<std::unique_ptr<platform::MenuItem>>(
            const QString& partialTitle, const platform::CommandId& action, platform::Responder* target)>
            suggestedLinkItems;
        // The whole binder, with the bookmarks and the favourites of the key when asked.
        std::function<std::unique_ptr<platform::Menu>(const platform::CommandId& action, platform::Responder* target,
            const QVariantMap& info, const QString& tickUUID, const QString& favoritesKey, bool includeBookmarks,
            bool textOnlyBookmarks)>
            binderMenu;
        // Writes the favourites file of the project.
        std::function<void()> saveFavoritesLists;
    };
    // The backdrop and the templates folder are the project index's, read and written with it.
    PLMProjectMenus(PLMProjectPort& project, PLMProjectIndexContents& contents);
    ~PLMProjectMenus() override;
    // Given once by the project document as it is made, before any menu is asked for.
    void setHooks(Hooks hooks);

    PLMBinderDocumentPointer binderDocumentForSender(const QObject* sender) const override;
    PLMBinderDocumentPointer binderDocumentForRepresentedObject(const QVariant& representedObject) const override;
    std::unique_ptr<platform::Menu>
    menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID(
        const PLMBinderDocumentList& items, const platform::CommandId& action, platform::Responder* target,
        const QVariantMap& info, bool createSubmenus, bool groupsOnly, const QString& tickUUID) override;
    std::vector<std::unique_ptr<platform::MenuItem>> plumenerLinkMenuItemsForTitle_withTarget(
        const QString& title, platform::Responder* target) override;
    std::unique_ptr<platform::Menu> binderMenuWithAction_target_favoritesName(
        const platform::CommandId& action, platform::Responder* target, const QString& favoritesKey) override;
    std::unique_ptr<platform::Menu> binderAndBookmarksMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID(
        const platform::CommandId& action, platform::Responder* target, const QVariantMap& info,
        const QString& tickUUID) override;
    std::unique_ptr<platform::Menu>
    binderAndBookmarksMenuWithAction_target_representedObjectInfo_textOnlyBookmarks_tickDocumentWithUUID(
        const platform::CommandId& action, platform::Responder* target, const QVariantMap& info, bool textOnlyBookmarks,
        const QString& tickUUID) override;
    std::unique_ptr<platform::Menu> binderAndBookmarksMenuWithAction_target_tickDocumentWithUUID(
        const platform::CommandId& action, platform::Responder* target, const QString& tickUUID) override;
    std::unique_ptr<platform::Menu> goToAndBookmarksMenuWithTickedDocumentUUID(const QString& tickUUID) override;
    std::unique_ptr<platform::Menu> goToAndBookmarksMenuWithTickedDocumentUUID_representedObjectInfo(
        const QString& tickUUID, const QVariantMap& info) override;
    // The item and its ancestors up to the top level; "-" for no item.
    std::unique_ptr<platform::Menu> pathMenuForBinderDocument(const PLMBinderDocumentPointer& item) override;
    // The binder's items with the caller's info keys in each represented object.
    std::unique_ptr<platform::Menu> binderMenuWithAction_target_representedObjectInfo(
        const platform::CommandId& action, platform::Responder* target, const QVariantMap& info) override;
    // Image and PDF items by title; the represented object adds "Filepath" and "PreferredFilename".
    std::unique_ptr<platform::Menu> imagesMenuWithAction_target(
        const platform::CommandId& action, platform::Responder* target) override;

    // The composition backdrop: null, or a map with "BinderUUID" (an image item) or "Filename" (a file in
    // "Settings/ComposeBackdrop").
    const QVariantMap& fullScreenBackgroundImageInfo() const override;
    // Posts PLMDocumentTextDisplayOptionsDidChangeNotification (key "fullScreenBackgroundImageInfo").
    void setFullScreenBackgroundImageInfo(const QVariantMap& info) override;
    platform::Image fullScreenBackgroundImage() const override;

    // The New From Template menu: the templates folder's items (the first with Ctrl+Alt+Shift+N when asked),
    // then, with an outside-template action, the files of the user's outside-templates folder (represented by
    // {"File": path, "isText": bool}); with the placeholder flag a menu that is still empty gets the disabled
    // item "No templates folder set for project".
    std::unique_ptr<platform::Menu>
    templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
        const platform::CommandId& templateAction, const platform::CommandId& externalTemplateAction,
        platform::Responder* target, bool addKeyEquivalent, bool usePlaceholder) override;
    std::unique_ptr<platform::Menu> templateBinderDocumentsMenuWithoutPlaceholderWithTarget(
        platform::Responder* target) override;
    void setTemplateBinderDocumentsFolderUUID(const QString& uuid) override;
    // Fills the New From Template menu of the main menu as it opens.
    void fillTemplatesMenu(platform::Menu& menu, platform::Responder* target) override;

    // Records a use of the item as target of the command named by key ("MoveTo", "Append"): the ageing
    // popularity counts and the two recent targets, then writes the favourites file.
    void updateFavoritesListWithKey_withBinderDocument(
        const QString& key, const PLMBinderDocumentPointer& item) override;
    std::unique_ptr<platform::MenuItem> appendToAgainMenuItemWithAction_target(
        const platform::CommandId& action, platform::Responder* target) override;
    std::unique_ptr<platform::MenuItem> moveToAgainMenuItemWithAction_target(
        const platform::CommandId& action, platform::Responder* target) override;

    // The favourites file's lists by command key, and the targets the Again items repeat.
    QVariantMap& favoritesLists() { return m_favoritesLists; }
    QString moveToAgainUUID() const { return m_moveToAgainUUID; }
    void setMoveToAgainUUID(const QString& uuid) { m_moveToAgainUUID = uuid; }
    QString appendToAgainUUID() const { return m_appendToAgainUUID; }
    void setAppendToAgainUUID(const QString& uuid) { m_appendToAgainUUID = uuid; }

private:
    PLMProjectPort& m_project;
    PLMProjectIndexContents& m_contents;
    Hooks m_hooks;
    // The favourites file's lists by command key ("MoveTo", "Append"), and the targets of the last Move To and
    // Append, which the Again items repeat.
    QVariantMap m_favoritesLists;
    QString m_moveToAgainUUID;
    QString m_appendToAgainUUID;
};
