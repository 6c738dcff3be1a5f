#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/CommandId.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

class PLMProjectPort;
class PLMBinderDocument;
namespace platform {
class Image;
class Menu;
class MenuItem;
class Responder;
} // namespace platform

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

// Menus of the project's items (binder, bookmarks, favourites, templates, images) with the templates folder,
// the favourite targets and the composition backdrop; for the menus, toolbars and pop-up buttons that list
// items (an item's icon: PLMItemIconsPort; the bookmarks: PLMProjectBookmarkListPort; the recent items:
// PLMProjectRecentsPort; the icon menu: PLMProjectCustomIconsPort).
// Answered by the project's PLMProjectMenus; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectMenusPort {
public:
    virtual ~PLMProjectMenusPort();

    // This part of a project (null for null).
    static PLMProjectMenusPort& of(PLMProjectPort& project);
    static const PLMProjectMenusPort& of(const PLMProjectPort& project);
    static PLMProjectMenusPort* of(PLMProjectPort* project);
    static const PLMProjectMenusPort* of(const PLMProjectPort* project);

    // Menus of binder items all look alike: each item carries the binder item's menu title and icon, the
    // caller's command and target, and as represented object a map holding the item's UUID under
    // "BinderUUID" (with the caller's info keys; "Document" may name the project by its uniqueIdentifier so
    // that lazily drawn icons find it). Containers get submenus whose icons are set only when they open. Each
    // builder answers new menus or items that the caller owns.

    // The UUID a sender stands for: a menu item's represented "BinderUUID" (or represented UUID string),
    // nothing for any other represented object.
    static QString binderDocumentUniqueIDForRepresentedObject(const QVariant& representedObject);

    static QString binderDocumentUniqueIDForSender(const QObject* sender);

    virtual PLMBinderDocumentPointer binderDocumentForSender(const QObject* sender) const = 0;
    virtual PLMBinderDocumentPointer binderDocumentForRepresentedObject(const QVariant& representedObject) const = 0;
    virtual std::unique_ptr<platform::Menu>
    menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID(
        const PLMBinderDocumentList& items, const platform::CommandId& action, platform::Responder* target,
        const QVariantMap& info, bool createSubmenus, bool groupsOnly, const QString& tickUUID)
        = 0;

    virtual std::vector<std::unique_ptr<platform::MenuItem>> plumenerLinkMenuItemsForTitle_withTarget(
        const QString& title, platform::Responder* target)
        = 0;

    virtual std::unique_ptr<platform::Menu> binderMenuWithAction_target_favoritesName(
        const platform::CommandId& action, platform::Responder* target, const QString& favoritesKey)
        = 0;

    virtual std::unique_ptr<platform::Menu>
    binderAndBookmarksMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID(
        const platform::CommandId& action, platform::Responder* target, const QVariantMap& info,
        const QString& tickUUID)
        = 0;

    virtual std::unique_ptr<platform::Menu>
    binderAndBookmarksMenuWithAction_target_representedObjectInfo_textOnlyBookmarks_tickDocumentWithUUID(
        const platform::CommandId& action, platform::Responder* target, const QVariantMap& info, bool textOnlyBookmarks,
        const QString& tickUUID)
        = 0;

    virtual std::unique_ptr<platform::Menu> binderAndBookmarksMenuWithAction_target_tickDocumentWithUUID(
        const platform::CommandId& action, platform::Responder* target, const QString& tickUUID)
        = 0;

    // Image and PDF items by title; the represented object adds "Filepath" and "PreferredFilename".
    virtual std::unique_ptr<platform::Menu> imagesMenuWithAction_target(
        const platform::CommandId& action, platform::Responder* target)
        = 0;

    // The composition backdrop: null, or a map with "BinderUUID" (an image item) or "Filename" (a file in
    // "Settings/ComposeBackdrop").
    virtual const QVariantMap& fullScreenBackgroundImageInfo() const = 0;
    virtual platform::Image fullScreenBackgroundImage() const = 0;

    // The New From Template menu: the templates folder's items (the first with Ctrl+Alt+Shift+N when asked),
    // then, with an outside-template action, the files of the user's outside-templates folder (represented by
    // {"File": path, "isText": bool}); with the placeholder flag a menu that is still empty gets the disabled
    // item "No templates folder set for project".
    virtual std::unique_ptr<platform::Menu>
    templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
        const platform::CommandId& templateAction, const platform::CommandId& externalTemplateAction,
        platform::Responder* target, bool addKeyEquivalent, bool usePlaceholder)
        = 0;

    virtual std::unique_ptr<platform::Menu> templateBinderDocumentsMenuWithoutPlaceholderWithTarget(
        platform::Responder* target)
        = 0;

    virtual std::unique_ptr<platform::Menu> goToAndBookmarksMenuWithTickedDocumentUUID(const QString& tickUUID) = 0;
    virtual std::unique_ptr<platform::Menu> goToAndBookmarksMenuWithTickedDocumentUUID_representedObjectInfo(
        const QString& tickUUID, const QVariantMap& info)
        = 0;

    // Posts PLMDocumentTextDisplayOptionsDidChangeNotification (key "fullScreenBackgroundImageInfo").
    virtual void setFullScreenBackgroundImageInfo(const QVariantMap& info) = 0;

    // Records a use of the item as target of the command named by key ("MoveTo", "Append"): the ageing
    // popularity counts and the two recent targets, then writes the favourites file.
    virtual void updateFavoritesListWithKey_withBinderDocument(const QString& key, const PLMBinderDocumentPointer& item)
        = 0;

    virtual std::unique_ptr<platform::MenuItem> moveToAgainMenuItemWithAction_target(
        const platform::CommandId& action, platform::Responder* target)
        = 0;

    virtual void setTemplateBinderDocumentsFolderUUID(const QString& uuid) = 0;

    // The item and its ancestors up to the top level; "-" for no item.
    virtual std::unique_ptr<platform::Menu> pathMenuForBinderDocument(const PLMBinderDocumentPointer& item) = 0;

    // The binder's items with the caller's info keys in each represented object.
    virtual std::unique_ptr<platform::Menu> binderMenuWithAction_target_representedObjectInfo(
        const platform::CommandId& action, platform::Responder* target, const QVariantMap& info)
        = 0;

    // Fills the New From Template menu of the main menu as it opens.
    virtual void fillTemplatesMenu(platform::Menu& menu, platform::Responder* target) = 0;

    // The Append Selection To ... Again item, for the last append target; null when there is none.
    virtual std::unique_ptr<platform::MenuItem> appendToAgainMenuItemWithAction_target(
        const platform::CommandId& action, platform::Responder* target)
        = 0;
};
