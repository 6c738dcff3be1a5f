#pragma once

#include "app/PlumenerExport.h"
#include <QUrl>

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

class PLMProjectPort;
class PLMIconManagerSheet;
class PLMBinderDocument;
namespace platform {
class Image;
class Menu;
class MenuItem;
class Responder;
} // namespace platform

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

// Menus of the project's items (binder, bookmarks, templates, images, icons) and the project's bookmarks
// and backdrop; for the menus, toolbars and pop-up buttons that list items (an item's icon:
// PLMItemIconsPort).
// The project document implements it; a caller holding a project takes this part with of().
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
        const PLMBinderDocumentList& items, const QString& action, platform::Responder* target, const QVariantMap& info,
        bool createSubmenus, bool groupsOnly, const QString& tickUUID)
        = 0;

    virtual std::vector<std::unique_ptr<platform::MenuItem>> plumenerLinkMenuItemsForTitle_withTarget(
        const QString& title, platform::Responder* target)
        = 0;

    virtual std::unique_ptr<platform::Menu> binderMenuWithAction_target_favoritesName(
        const QString& action, platform::Responder* target, const QString& favoritesKey)
        = 0;

    virtual std::unique_ptr<platform::Menu>
    binderAndBookmarksMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID(
        const QString& action, platform::Responder* target, const QVariantMap& info, const QString& tickUUID)
        = 0;

    virtual std::unique_ptr<platform::Menu>
    binderAndBookmarksMenuWithAction_target_representedObjectInfo_textOnlyBookmarks_tickDocumentWithUUID(
        const QString& action, platform::Responder* target, const QVariantMap& info, bool textOnlyBookmarks,
        const QString& tickUUID)
        = 0;

    virtual std::unique_ptr<platform::Menu> binderAndBookmarksMenuWithAction_target_tickDocumentWithUUID(
        const QString& action, platform::Responder* target, const QString& tickUUID)
        = 0;

    // Image and PDF items by title; the represented object adds "Filepath" and "PreferredFilename".
    virtual std::unique_ptr<platform::Menu> imagesMenuWithAction_target(
        const QString& action, platform::Responder* target)
        = 0;

    // The project bookmarks: maps with "DocumentUUID" (absent for a link to a file or web page), "Title" and
    // "URLString", in display order.
    virtual const QVariantList& projectBookmarks() const = 0;

    // The list itself, for the bookmark lists that edit it in place.
    virtual QVariantList& mutableProjectBookmarks() = 0;

    // Some entry names an existing item among the items (false for none).
    virtual bool projectBookmarksContainAnyOfBinderDocuments(const PLMBinderDocumentList& items) const = 0;

    // Every item has an entry (true for none).
    virtual bool projectBookmarksContainAllBinderDocuments(const PLMBinderDocumentList& items) const = 0;

    // The first listed item that exists, or null.
    virtual PLMBinderDocumentPointer mostRecentBinderDocument() const = 0;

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
        const QString& templateAction, const QString& externalTemplateAction, platform::Responder* target,
        bool addKeyEquivalent, bool usePlaceholder)
        = 0;

    virtual std::unique_ptr<platform::Menu> templateBinderDocumentsMenuWithoutPlaceholderWithTarget(
        platform::Responder* target)
        = 0;

    virtual QList<QVariantMap> allProjectUnicodeIconNames() = 0;

    // The icon menu: the fixed commands, the recent icons, then every icon with families as submenus.
    virtual std::unique_ptr<platform::Menu> customIconsMenu() = 0;

    virtual std::unique_ptr<platform::Menu> goToAndBookmarksMenuWithTickedDocumentUUID(const QString& tickUUID) = 0;
    virtual std::unique_ptr<platform::Menu> goToAndBookmarksMenuWithTickedDocumentUUID_representedObjectInfo(
        const QString& tickUUID, const QVariantMap& info)
        = 0;

    virtual void setProjectBookmarks(const QVariantList& bookmarks) = 0;

    // Adding puts the items at the top in their order (an item already bookmarked moves there, its old entry
    // gone); removing drops every entry of the items. Both post PLMProjectBookmarksWereUpdatedNotification
    // and mark the project changed.
    virtual void addBinderDocumentsToBookmarks(const PLMBinderDocumentList& items) = 0;
    virtual void removeBinderDocumentsFromBookmarks(const PLMBinderDocumentList& items) = 0;
    virtual void setBookmarksDefaultFolderUUID(const QString& uuid) = 0;
    virtual void setSuppressBookmarksFolderCheck(bool suppress) = 0;

    // Viewing an item puts it first (nothing when it is first already); the project is changed without a
    // change of its modification state.
    virtual void updateRecentDocumentsWithBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual void removeBinderDocumentUUIDFromRecents(const QString& uuid) = 0;

    // Posts PLMDocumentTextDisplayOptionsDidChangeNotification (key "fullScreenBackgroundImageInfo").
    virtual void setFullScreenBackgroundImageInfo(const QVariantMap& info) = 0;

    // Records a use of the item as target of the command named by key ("MoveTo", "Append"): the ageing
    // popularity counts and the two recent targets, then writes the favourites file.
    virtual void updateFavoritesListWithKey_withBinderDocument(const QString& key, const PLMBinderDocumentPointer& item)
        = 0;

    virtual std::unique_ptr<platform::MenuItem> moveToAgainMenuItemWithAction_target(
        const QString& action, platform::Responder* target)
        = 0;

    // Stores the icon name (nil: the type icon again) on the items, marks the project changed, posts
    // PLMBinderIconSettingsDidChangeNotification and puts a name first among the recent icons
    // (PLMRecentIcons, at most 5, shared by all projects).
    virtual void setCustomIconFilename_forBinderDocuments(const QString& name, const PLMBinderDocumentList& items) = 0;
    virtual void removeCustomIconFilenameFromCache(const QString& name) = 0;
    virtual void setTemplateBinderDocumentsFolderUUID(const QString& uuid) = 0;

    // The item and its ancestors up to the top level; "-" for no item.
    virtual std::unique_ptr<platform::Menu> pathMenuForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual QString bookmarksDefaultFolderUUID() const = 0;

    // The folder of the stored UUID (null when it names no item), or the research folder when none is stored.
    virtual PLMBinderDocumentPointer bookmarksDefaultFolder() const = 0;
    virtual bool suppressBookmarksFolderCheck() const = 0;

    // The bookmark's item, file or web page in a quick reference panel with its bookmarks pane showing.
    virtual void showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index) = 0;

    // Writes the list when it changed. A failed write is logged and the list stays marked for the next save.
    virtual bool saveRecentsFileIfNeededToProjectURL(const QUrl& projectURL) = 0;

    // An icon file was renamed: items using exactly the old name take the new one (nothing for a change of
    // case only).
    virtual void customIconNameWasChangedFromOldFilename_toNewFilename(const QString& oldName, const QString& newName)
        = 0;

    // Every icon the project can use, as maps with "Title" and "Path" (files of the project's "Icons" folder,
    // then of the application's, which a project file of the same name hides) or "Name" (built-in icons).
    virtual QVariantList allCustomIconFilenamesSortedAlphabetically(bool sort) const = 0;
    virtual PLMIconManagerSheet* iconManagerSheetIfLoaded() const = 0;

    // The binder's items with the caller's info keys in each represented object.
    virtual std::unique_ptr<platform::Menu> binderMenuWithAction_target_representedObjectInfo(
        const QString& action, platform::Responder* target, const QVariantMap& info)
        = 0;

    // Fills the New From Template menu of the main menu as it opens.
    virtual void fillTemplatesMenu(platform::Menu& menu, platform::Responder* target) = 0;
};
