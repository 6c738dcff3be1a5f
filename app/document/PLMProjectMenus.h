#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectMenusPort.h"

class PLMMainDocument;

// The project's menus of items (the binder with its bookmarks and favourites, given items, link suggestions,
// an item's path, images, the New From Template menu), the favourite targets of Move To and Append with
// their Again items, the templates folder and the composition backdrop. The menus are built from the
// document's binder, icons, bookmarks and favourites, so it is the document's friend and its members are
// defined beside the document's own.
class PLM_EXPORT PLMProjectMenus : public PLMProjectMenusPort {
    friend class PLMMainDocument;

public:
    explicit PLMProjectMenus(PLMMainDocument& document);
    ~PLMProjectMenus() override;

    PLMBinderDocumentPointer binderDocumentForSender(const QObject* sender) const override;
    PLMBinderDocumentPointer binderDocumentForRepresentedObject(const QVariant& representedObject) const override;
    std::unique_ptr<platform::Menu>
    menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID(
        const PLMBinderDocumentList& items, const QString& action, platform::Responder* target, const QVariantMap& info,
        bool createSubmenus, bool groupsOnly, const QString& tickUUID) override;
    std::vector<std::unique_ptr<platform::MenuItem>> plumenerLinkMenuItemsForTitle_withTarget(
        const QString& title, platform::Responder* target) override;
    std::unique_ptr<platform::Menu> binderMenuWithAction_target_favoritesName(
        const QString& action, platform::Responder* target, const QString& favoritesKey) override;
    std::unique_ptr<platform::Menu> binderAndBookmarksMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID(
        const QString& action, platform::Responder* target, const QVariantMap& info, const QString& tickUUID) override;
    std::unique_ptr<platform::Menu>
    binderAndBookmarksMenuWithAction_target_representedObjectInfo_textOnlyBookmarks_tickDocumentWithUUID(
        const QString& action, platform::Responder* target, const QVariantMap& info, bool textOnlyBookmarks,
        const QString& tickUUID) override;
    std::unique_ptr<platform::Menu> binderAndBookmarksMenuWithAction_target_tickDocumentWithUUID(
        const QString& action, platform::Responder* target, const QString& tickUUID) override;
    std::unique_ptr<platform::Menu> goToAndBookmarksMenuWithTickedDocumentUUID(const QString& tickUUID) override;
    std::unique_ptr<platform::Menu> goToAndBookmarksMenuWithTickedDocumentUUID_representedObjectInfo(
        const QString& tickUUID, const QVariantMap& info) override;
    // The item and its ancestors up to the top level; "-" for no item.
    std::unique_ptr<platform::Menu> pathMenuForBinderDocument(const PLMBinderDocumentPointer& item) override;
    // The binder's items with the caller's info keys in each represented object.
    std::unique_ptr<platform::Menu> binderMenuWithAction_target_representedObjectInfo(
        const QString& action, platform::Responder* target, const QVariantMap& info) override;
    // Image and PDF items by title; the represented object adds "Filepath" and "PreferredFilename".
    std::unique_ptr<platform::Menu> imagesMenuWithAction_target(
        const QString& action, platform::Responder* target) override;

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
        const QString& templateAction, const QString& externalTemplateAction, platform::Responder* target,
        bool addKeyEquivalent, bool usePlaceholder) override;
    std::unique_ptr<platform::Menu> templateBinderDocumentsMenuWithoutPlaceholderWithTarget(
        platform::Responder* target) override;
    void setTemplateBinderDocumentsFolderUUID(const QString& uuid) override;
    // Fills the New From Template menu of the main menu as it opens.
    void fillTemplatesMenu(platform::Menu& menu, platform::Responder* target) override;

    // Records a use of the item as target of the command named by key ("MoveTo", "Append"): the ageing
    // popularity counts and the two recent targets, then writes the favourites file.
    void updateFavoritesListWithKey_withBinderDocument(
        const QString& key, const PLMBinderDocumentPointer& item) override;
    std::unique_ptr<platform::MenuItem> moveToAgainMenuItemWithAction_target(
        const QString& action, platform::Responder* target) override;

private:
    PLMMainDocument& m_document;
    // The favourites file's lists by command key ("MoveTo", "Append"), and the targets of the last Move To and
    // Append, which the Again items repeat.
    QVariantMap m_favoritesLists;
    QString m_moveToAgainUUID;
    QString m_appendToAgainUUID;
};
