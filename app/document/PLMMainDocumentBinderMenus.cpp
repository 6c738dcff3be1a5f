// Menus of binder items: the whole binder, container submenus with icons drawn when they open, given
// items, link suggestions for a typed title, the binder with bookmarks and favourites, the path of an item,
// recently modified items and images; and finding the binder item a menu item stands for.
#include "app/commands/PLMCompositionDocumentCommandIds.h"
#include "app/document/PLMMainDocument.h"
#include "app/commands/PLMEditorCommandIds.h"

#include "PLMDocumentLinkTarget.h"
#include "PLMMainDocument.h"
#include "PLMProjectCommands.h"
#include "PLMRecentDocumentsFile.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMBinderIconBuildingMenuDelegate.h"
#include "app/document/PLMBinderMenuItems.h"
#include "app/document/PLMCompositionMode.h"
#include "app/document/PLMCompositionTextActions.h"
#include "app/document/PLMDocumentBookmarks.h"
#include "app/document/PLMDocumentContextualMenuItems.h"
#include "app/document/PLMDocumentKeywords.h"
#include "app/document/PLMDocumentLinkTarget.h"
#include "app/document/PLMProjectBookmarks.h"
#include "app/document/PLMProjectCommandValidation.h"
#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMProjectCustomIcons.h"
#include "app/document/PLMProjectImportExport.h"
#include "app/document/PLMProjectLists.h"
#include "app/document/PLMProjectMenuCommands.h"
#include "app/document/PLMProjectMenus.h"
#include "app/document/PLMProjectObjects.h"
#include "app/document/PLMProjectRecentDocuments.h"
#include "app/document/PLMProjectScriptFormats.h"
#include "app/document/PLMProjectTextMenus.h"
#include "app/metadata/PLMBinderIcons.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMDocumentWindowMenusPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMProjectSheetsPort.h"
#include "app/ports/PLMStatisticsWindowsPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "framework/conversion/JXAttributedStringTextBlocks.h"
#include "framework/foundation/JXMenuAdditions.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/images/JXImageQuickLookAdditions.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/WindowController.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QWidget>
#include <algorithm>

namespace bindermenus {

using namespace plmbindermenuitems;

// Bookmarks listed directly before the rest move into a More submenu, used when the
// PLMMenuBookmarksCount preference is 0 or less.
constexpr int defaultBookmarksShown = 5;
// Upper limit for the menu of recently modified items.
constexpr int recentDocumentsShown = 25;

// A submenu lives as long as its item; it has no parent widget, so that items can move between menus.
void attachSubmenu(platform::MenuItem& item, std::unique_ptr<platform::Menu> submenu)
{
    // From here the menu has no smart pointer, and the connection below is what frees it.
    platform::Menu* menu = submenu.release();
    item.setSubmenu(menu);
    // The menu is also the connection's context object. If it is deleted before the item, Qt drops
    // the connection and the menu is not deleted twice.
    QObject::connect(&item, &QObject::destroyed, menu, [menu] { delete menu; });
}

// A partial title may match inside titles when it holds white space, is long, or is a short capitalised word.
bool allowsPartialMatching(const QString& typed)
{
    // Any white space is enough, so "a b" matches inside titles although it has only three
    // characters.
    if (std::any_of(typed.cbegin(), typed.cend(), [](QChar unit) { return unit.isSpace(); }))
        return true;
    if (typed.size() >= 6)
        return true;
    // A single character would match inside far too many titles, so it has to be the whole title.
    if (typed.size() < 2)
        return false;
    // Reached with two to five characters. "Anna" passes, while "anna", "NASA" and "McKay" do not,
    // because everything after the first letter must be lower case. Digits have no case, so "1984"
    // passes as well.
    return typed == typed.left(1).toUpper() + typed.mid(1).toLower();
}

// Both the typed text and each title must go through this, or differences in case or punctuation
// would hide a match.
QString preparedForMatching(const QString& text)
{
    return JXStringAdditions::stringWithLoosePunctuation(text.toLower());
}

} // namespace bindermenus

platform::Image PLMMainDocument::iconForBinderDocument(const Pointer& item)
{
    return m_itemIcons.iconForBinderDocument(item);
}

platform::Image PLMMainDocument::iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays(
    const Pointer& item, bool isOpenFolder, bool showTemplatesOverlays)
{
    return m_itemIcons.iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays(
        item, isOpenFolder, showTemplatesOverlays);
}

// False while loadedBinderArray still holds a value, and also for a binder without any items. The
// menu builders ask this before they drop UUIDs they could not resolve, since an unloaded binder
// resolves none of them.
bool PLMMainDocument::binderIsLoaded() const
{
    return !m_projectData.loadedBinderArray().has_value() && !m_items.binderController()->contents().isEmpty();
}

// Gives the menu item a submenu of the container's children, or leaves it without one when the
// container is null or no child qualifies. Each level sets up the next by calling back here for
// its children, so with a live project one level is built per opening.
void PLMMainDocument::
    setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID_showTemplatesOverlays(
        platform::MenuItem& menuItem, const Pointer& container, const platform::CommandId& action,
        platform::Responder* target, const QVariantMap& info, bool groupsOnly, const QString& tickUUID,
        bool showTemplatesOverlays)
{
    using namespace bindermenus;
    if (!container)
        return;
    const PLMBinderDocumentList& children = container->binderChildren();
    // With groupsOnly a child counts only if it has children itself. A folder holding three
    // childless texts gets no submenu then, but one with three items otherwise. Testing first
    // avoids attaching an empty submenu.
    if (groupsOnly ? std::none_of(
            children.cbegin(), children.cend(), [](const Pointer& child) { return child->childCount() > 0; })
                   : children.isEmpty())
        return;
    auto submenu = std::make_unique<platform::Menu>(menuItem.title());
    // Null when no shared pointer owns the document. Nothing can then be held weakly, and the
    // submenu is filled at once below.
    const std::shared_ptr<PLMMainDocument> project = std::static_pointer_cast<PLMMainDocument>(weak_from_this().lock());
    // Icons come from one of two places: with overlays the delegate attached here takes care of
    // them, without overlays the fill step sets each image itself.
    if (showTemplatesOverlays)
        PLMBinderIconBuildingMenuDelegate::shared().attachToMenu(*submenu, project);
    // Everything is captured by value, because the lambda is kept in the menu and runs long after
    // this call has returned. The target is still a bare pointer, so it has to live as long as the
    // submenu can be opened.
    const auto fill = [action, target, info, groupsOnly, tickUUID, showTemplatesOverlays](
                          PLMMainDocument& document, const Pointer& folder, platform::Menu& menu) {
        for (const Pointer& child : folder->binderChildren()) {
            const bool hasChildren = child->childCount() > 0;
            // The same test as the one made before the submenu was created. The two must agree, or
            // a submenu could open empty.
            if (groupsOnly && !hasChildren)
                continue;
            std::unique_ptr<platform::MenuItem> item = binderMenuItem(document, child, action, target, info, tickUUID);
            if (!showTemplatesOverlays)
                item->setImage(
                    document.iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays(child, false, false));
            if (hasChildren) {
                document
                    .setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID(
                        *item, child, action, target, info, groupsOnly, tickUUID);
            }
            // The menu takes over the item from here.
            menu.addItem(item.release());
        }
    };
    if (project) {
        // Filled when it opens (or is looked into): the Go To menu of a large binder costs its top level only.
        submenu->setItemsProvider([fill, weakProject = std::weak_ptr<PLMMainDocument>(project),
                                      weakFolder = std::weak_ptr<PLMBinderDocument>(container)](platform::Menu& menu) {
            // The menu may outlive both the project and the folder, and weak pointers keep neither
            // alive. If either is gone by the time the menu opens, it stays empty.
            const std::shared_ptr<PLMMainDocument> document = weakProject.lock();
            if (const Pointer folder = weakFolder.lock(); document && folder)
                fill(*document, folder, menu);
        });
    } else {
        // Without a shared owner the whole level is built now, and the nested calls do the same
        // for every level below.
        fill(*this, container, *submenu);
    }
    attachSubmenu(menuItem, std::move(submenu));
}

// Shorthand with template overlays on.
void PLMMainDocument::
    setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID(
        platform::MenuItem& menuItem, const Pointer& container, const platform::CommandId& action,
        platform::Responder* target, const QVariantMap& info, bool groupsOnly, const QString& tickUUID)
{
    setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID_showTemplatesOverlays(
        menuItem, container, action, target, info, groupsOnly, tickUUID, true);
}

// Builds the top level of the whole binder. Containers get submenus that fill on opening, so the
// cost at this point follows the number of top-level items. Leaving out the trash concerns this
// level only.
std::unique_ptr<platform::Menu>
PLMMainDocument::menuFromBinderWithAction_target_representedObjectInfo_tickDocumentWithUUID_includeTrash(
    const platform::CommandId& action, platform::Responder* target, const QVariantMap& info, const QString& tickUUID,
    bool includeTrash)
{
    using namespace bindermenus;
    auto menu = std::make_unique<platform::Menu>();
    const Pointer trash = m_items.binderController()->trashFolder();
    for (const Pointer& item : m_items.binderController()->contents()) {
        // Either sign is enough: being the controller's trash folder, or having the trash type.
        if (!includeTrash && (item == trash || item->type() == PLMBinderDocument::TrashFolderType))
            continue;
        std::unique_ptr<platform::MenuItem> menuItem = binderMenuItem(*this, item, action, target, info, tickUUID);
        menuItem->setImage(iconForBinderDocument(item));
        if (item->childCount() > 0) {
            setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID(
                *menuItem, item, action, target, info, false, tickUUID);
        }
        menu->addItem(menuItem.release());
    }
    return menu;
}

// Builds a menu of the given items in the order given, skipping null entries. Without
// createSubmenus the result is flat, even for items with children.
std::unique_ptr<platform::Menu> PLMMainDocument::
    menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID_showTemplatesOverlays(
        const PLMBinderDocumentList& items, const platform::CommandId& action, platform::Responder* target,
        const QVariantMap& info, bool createSubmenus, bool groupsOnly, const QString& tickUUID,
        bool showTemplatesOverlays)
{
    using namespace bindermenus;
    auto menu = std::make_unique<platform::Menu>();
    for (const Pointer& item : items) {
        if (!item)
            continue;
        const bool hasChildren = item->childCount() > 0;
        // Root folders stay in a groups-only menu even when they are empty, so they can still be
        // chosen as a target. An ordinary item without children drops out.
        if (groupsOnly && !hasChildren && !PLMBinderDocument::isRootTypeCode(item->type()))
            continue;
        std::unique_ptr<platform::MenuItem> menuItem = binderMenuItem(*this, item, action, target, info, tickUUID);
        menuItem->setImage(
            iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays(item, false, showTemplatesOverlays));
        if (createSubmenus && hasChildren) {
            setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID_showTemplatesOverlays(
                *menuItem, item, action, target, info, groupsOnly, tickUUID, showTemplatesOverlays);
        }
        menu->addItem(menuItem.release());
    }
    return menu;
}

std::unique_ptr<platform::Menu> PLMMainDocument::
    menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID(
        const PLMBinderDocumentList& items, const platform::CommandId& action, platform::Responder* target,
        const QVariantMap& info, bool createSubmenus, bool groupsOnly, const QString& tickUUID)
{
    return m_menus
        .menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID(
            items, action, target, info, createSubmenus, groupsOnly, tickUUID);
}

// Returns loose items rather than a menu: first those whose title equals the typed text apart from
// case, then the other matches, each group in the order of allBinderDocuments. Typing "Anna" lists
// a document "Anna" before "Anna's House", while "anna" finds only whole titles.
std::vector<std::unique_ptr<platform::MenuItem>>
PLMMainDocument::suggestedBinderDocumentsMenuForPartialTitleMatch_action_target(
    const QString& partialTitle, const platform::CommandId& action, platform::Responder* target)
{
    using namespace bindermenus;
    const bool partial = allowsPartialMatching(partialTitle);
    const QString typed = preparedForMatching(partialTitle);
    // Lower-cased but with its punctuation as typed. A title that matches only after punctuation
    // is loosened therefore lands in the second group.
    const QString typedLower = partialTitle.toLower();
    std::vector<std::unique_ptr<platform::MenuItem>> exact;
    std::vector<std::unique_ptr<platform::MenuItem>> others;
    for (const Pointer& item : allBinderDocuments()) {
        const QString displayTitle = item->displayTitleForMainDocument(this);
        const QString title = preparedForMatching(displayTitle);
        // An empty text does not allow partial matching, so it matches only titles that are empty
        // after preparation, not the whole binder.
        if (partial ? !title.contains(typed) : title != typed)
            continue;
        std::unique_ptr<platform::MenuItem> menuItem = binderMenuItem(*this, item, action, target, {}, QString());
        menuItem->setImage(iconForBinderDocument(item));
        menuItem->setIndentationLevel(1);
        (displayTitle.toLower() == typedLower ? exact : others).push_back(std::move(menuItem));
    }
    // Appending after the loop keeps the close matches in front without sorting.
    for (std::unique_ptr<platform::MenuItem>& item : others)
        exact.push_back(std::move(item));
    return exact;
}

std::vector<std::unique_ptr<platform::MenuItem>> PLMMainDocument::plumenerLinkMenuItemsForTitle_withTarget(
    const QString& title, platform::Responder* target)
{
    return m_menus.plumenerLinkMenuItemsForTitle_withTarget(title, target);
}

// Starts from the whole binder and inserts blocks above it. The finished order is bookmarks,
// favourites, then the binder, with a separator after each inserted block. A block without entries
// gets neither heading nor separator.
std::unique_ptr<platform::Menu> PLMMainDocument::
    binderMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID_favoritesName_includeBookmarks_textOnlyBookmarks(
        const platform::CommandId& action, platform::Responder* target, const QVariantMap& info,
        const QString& tickUUID, const QString& favoritesKey, bool includeBookmarks, bool textOnlyBookmarks)
{
    using namespace bindermenus;
    // The trash is always part of this menu.
    std::unique_ptr<platform::Menu> menu
        = menuFromBinderWithAction_target_representedObjectInfo_tickDocumentWithUUID_includeTrash(
            action, target, info, tickUUID, true);

    // Running insert position. With two favourites the heading goes to 0, the items to 1 and 2 and
    // the separator to 3, which moves the binder's first item to 4.
    int inserted = 0;
    if (!favoritesKey.isEmpty()) {
        std::vector<std::unique_ptr<platform::MenuItem>> favorites
            = favoriteMenuItemsForKey_action_target(favoritesKey, action, target);
        if (!favorites.empty()) {
            menu->insertItem(headingItem(QStringLiteral("Favorites")).release(), inserted++);
            for (std::unique_ptr<platform::MenuItem>& item : favorites) {
                item->setIndentationLevel(1);
                menu->insertItem(item.release(), inserted++);
            }
            menu->insertItem(platform::MenuItem::separatorItem(), inserted++);
        }
    }

    // Leaves before the clean-up further down too, so dead bookmarks are noticed only when a menu
    // with bookmarks is built.
    if (!includeBookmarks || m_projectData.projectContents().projectBookmarks.isEmpty())
        return menu;
    const qint64 setCount = platform::UserDefaults::standard().integerForKey(QStringLiteral("PLMMenuBookmarksCount"));
    // A stored count of 0 or less falls back to 5, so the preference cannot switch the directly
    // listed bookmarks off.
    const qsizetype shown = setCount > 0 ? setCount : defaultBookmarksShown;
    std::vector<std::unique_ptr<platform::MenuItem>> bookmarks;
    std::unique_ptr<platform::Menu> moreMenu;
    QSet<QString> stale;
    for (const QVariant& value : std::as_const(m_projectData.projectContents().projectBookmarks)) {
        const QString uuid = value.toMap().value(QStringLiteral("DocumentUUID")).toString();
        // An entry without a document UUID is passed over but not counted as stale, so it survives
        // the clean-up.
        if (uuid.isEmpty())
            continue;
        const Pointer item = binderDocumentForUniqueID(uuid);
        if (!item) {
            // Only noted here. The list is being iterated and must not change until the loop is
            // done.
            stale.insert(uuid);
            continue;
        }
        // Tested after the lookup, so a bookmark that is merely not text is never treated as
        // stale. It also takes none of the directly shown places.
        if (textOnlyBookmarks && !item->isTextType())
            continue;
        std::unique_ptr<platform::MenuItem> menuItem = binderMenuItem(*this, item, action, target, info, tickUUID);
        menuItem->setImage(iconForBinderDocument(item));
        if (item->childCount() > 0) {
            setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID(
                *menuItem, item, action, target, info, false, tickUUID);
        }
        // With 5 places and 7 usable bookmarks, the first five go straight into the menu. The
        // sixth creates the More item and becomes its first entry, and the seventh follows it
        // there.
        if (qsizetype(bookmarks.size()) < shown && !moreMenu) {
            bookmarks.push_back(std::move(menuItem));
            continue;
        }
        if (!moreMenu) {
            moreMenu = std::make_unique<platform::Menu>(platform::localized("More Bookmarks"));
            bookmarks.push_back(headingItem(QStringLiteral("More")));
        }
        moreMenu->addItem(menuItem.release());
    }
    // Nothing is added to the list after the More item, so the last entry is the one that gets the
    // submenu.
    if (moreMenu)
        attachSubmenu(*bookmarks.back(), std::move(moreMenu));

    // Before the binder is loaded every bookmark looks stale: nothing is taken out of the list then.
    if (!stale.isEmpty() && binderIsLoaded()) {
        // Rebuilt in the old order without the entries whose document was not found.
        QVariantList kept;
        for (const QVariant& value : std::as_const(m_projectData.projectContents().projectBookmarks)) {
            if (!stale.contains(value.toMap().value(QStringLiteral("DocumentUUID")).toString()))
                kept.append(value);
        }
        // Replaced before the notification goes out, so that observers reading the list see the
        // shortened one.
        m_projectData.projectContents().projectBookmarks = kept;
        platform::NotificationCenter::defaultCenter().post(PLMProjectBookmarksWereUpdatedNotification, this);
        setHasChanges(true);
    }

    // All bookmarks may have been stale or filtered out, and a heading without items is not
    // wanted.
    if (bookmarks.empty())
        return menu;
    // Starts again at 0, not after the favourites, which is what puts the bookmarks above them.
    int position = 0;
    menu->insertItem(headingItem(QStringLiteral("Bookmarks")).release(), position++);
    for (std::unique_ptr<platform::MenuItem>& item : bookmarks) {
        item->setIndentationLevel(1);
        menu->insertItem(item.release(), position++);
    }
    menu->insertItem(platform::MenuItem::separatorItem(), position);
    return menu;
}

std::unique_ptr<platform::Menu> PLMMainDocument::binderMenuWithAction_target_favoritesName(
    const platform::CommandId& action, platform::Responder* target, const QString& favoritesKey)
{
    return m_menus.binderMenuWithAction_target_favoritesName(action, target, favoritesKey);
}

std::unique_ptr<platform::Menu> PLMMainDocument::binderMenuWithAction_target_representedObjectInfo(
    const platform::CommandId& action, platform::Responder* target, const QVariantMap& info)
{
    return m_menus.binderMenuWithAction_target_representedObjectInfo(action, target, info);
}

std::unique_ptr<platform::Menu>
PLMMainDocument::binderAndBookmarksMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID(
    const platform::CommandId& action, platform::Responder* target, const QVariantMap& info, const QString& tickUUID)
{
    return m_menus.binderAndBookmarksMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID(
        action, target, info, tickUUID);
}

std::unique_ptr<platform::Menu>
PLMMainDocument::binderAndBookmarksMenuWithAction_target_representedObjectInfo_textOnlyBookmarks_tickDocumentWithUUID(
    const platform::CommandId& action, platform::Responder* target, const QVariantMap& info, bool textOnlyBookmarks,
    const QString& tickUUID)
{
    return m_menus.binderAndBookmarksMenuWithAction_target_representedObjectInfo_textOnlyBookmarks_tickDocumentWithUUID(
        action, target, info, textOnlyBookmarks, tickUUID);
}

std::unique_ptr<platform::Menu> PLMMainDocument::binderAndBookmarksMenuWithAction_target_tickDocumentWithUUID(
    const platform::CommandId& action, platform::Responder* target, const QString& tickUUID)
{
    return m_menus.binderAndBookmarksMenuWithAction_target_tickDocumentWithUUID(action, target, tickUUID);
}

std::unique_ptr<platform::Menu> PLMMainDocument::goToAndBookmarksMenuWithTickedDocumentUUID(const QString& tickUUID)
{
    return m_menus.goToAndBookmarksMenuWithTickedDocumentUUID(tickUUID);
}

std::unique_ptr<platform::Menu> PLMMainDocument::goToAndBookmarksMenuWithTickedDocumentUUID_representedObjectInfo(
    const QString& tickUUID, const QVariantMap& info)
{
    return m_menus.goToAndBookmarksMenuWithTickedDocumentUUID_representedObjectInfo(tickUUID, info);
}

std::unique_ptr<platform::Menu> PLMMainDocument::pathMenuForBinderDocument(const Pointer& item)
{
    return m_menus.pathMenuForBinderDocument(item);
}

// Lists the most recently modified items of the binder, at most 25, newest first. It reads the
// modification dates and not the recent-documents list kept by m_recentDocuments.
std::unique_ptr<platform::Menu> PLMMainDocument::recentDocumentsMenuWithTickedDocumentUUID(const QString& tickUUID)
{
    using namespace bindermenus;
    PLMBinderDocumentList items;
    for (const Pointer& item : allBinderDocuments()) {
        // The binder's root folders are left out before sorting, so they use up none of the
        // places.
        if (!PLMBinderDocument::isRootTypeCode(item->type()))
            items.append(item);
    }
    // The sort is stable, so items with the same date keep their order from allBinderDocuments and
    // do not trade places between openings.
    std::stable_sort(items.begin(), items.end(),
        [](const Pointer& a, const Pointer& b) { return a->modifiedDate() > b->modifiedDate(); });
    auto menu = std::make_unique<platform::Menu>();
    for (const Pointer& item : items) {
        if (menu->numberOfItems() >= recentDocumentsShown)
            break;
        std::unique_ptr<platform::MenuItem> menuItem
            = binderMenuItem(*this, item, plmcommand::goToBinderDocument, nullptr, {}, tickUUID);
        menuItem->setImage(iconForBinderDocument(item));
        menu->addItem(menuItem.release());
    }
    // A disabled line stands in, so that the menu is never empty.
    if (menu->numberOfItems() == 0)
        menu->addItem(headingItem(QStringLiteral("No Items")).release())->setEnabled(false);
    return menu;
}

std::unique_ptr<platform::Menu> PLMMainDocument::imagesMenuWithAction_target(
    const platform::CommandId& action, platform::Responder* target)
{
    return m_menus.imagesMenuWithAction_target(action, target);
}

// Favourite targets of the commands that send something to a binder item (Move To, Append Selection To):
// a popularity list whose counts age so that new habits catch up, the two most recent targets, and the
// Again items that repeat the last Move To and Append in one step.
namespace favoritetargets {

using namespace plmbindermenuitems;

// How many entries of the recent list are looked at for one menu.
constexpr qsizetype recentLimit = 2;
// Upper limit for popular and recent targets together.
constexpr qsizetype menuTargets = 10;

} // namespace favoritetargets

// The UUID has to be stored before the request, so that whatever rebuilds the Again items reads
// the new target.
void PLMMainDocument::updateMoveToAgainUUID(const QString& uuid)
{
    m_menus.setMoveToAgainUUID(uuid);
    favoritetargets::askForAgainMenuItems();
}

// Collects up to ten targets: the popular ones in list order, with up to two recent ones at the
// end if they are not among them already. A key without lists gives no items. Targets that no
// longer exist are skipped and, once the binder is loaded, taken out of the stored lists.
std::vector<std::unique_ptr<platform::MenuItem>> PLMMainDocument::favoriteMenuItemsForKey_action_target(
    const QString& key, const platform::CommandId& action, platform::Responder* target)
{
    using namespace favoritetargets;
    std::vector<std::unique_ptr<platform::MenuItem>> items;
    const QVariantMap lists = m_menus.favoritesLists().value(key).toMap();
    if (lists.isEmpty())
        return items;

    QStringList picks;
    QSet<QString> stale;
    for (const QVariant& entry : lists.value(PLMFavoritesPopularKey).toList()) {
        // Only targets that still exist count, so a dead one does not cost a place. Entries behind
        // the tenth live one are not looked up, and dead ones among them stay in the list for now.
        if (picks.size() >= menuTargets)
            break;
        const QString uuid = favoriteUUIDOf(entry);
        if (binderDocumentForUniqueID(uuid))
            picks.append(uuid);
        else
            stale.insert(uuid);
    }
    QStringList extras;
    const QVariantList recent = lists.value(PLMFavoritesRecentKey).toList();
    // Looks at the first two entries and no further. If one of them is dead or already picked, the
    // third does not move up.
    for (qsizetype i = 0; i < std::min(recent.size(), recentLimit); ++i) {
        const QString uuid = favoriteUUIDOf(recent.at(i));
        if (!binderDocumentForUniqueID(uuid))
            stale.insert(uuid);
        else if (!picks.contains(uuid) && !extras.contains(uuid))
            extras.append(uuid);
    }
    if (!extras.isEmpty()) {
        // Room is made by cutting the end of the popular part. Ten popular and two recent targets
        // give 8 + 2 = 10, while seven popular ones all stay and give 7 + 2 = 9.
        picks = picks.mid(0, std::min(picks.size(), menuTargets - extras.size()));
        picks.append(extras);
    }

    // Before the binder is loaded every target looks stale: nothing is taken out of the lists then.
    if (!stale.isEmpty() && binderIsLoaded()) {
        // The lists variable is a copy taken at the start and picks holds only targets that were
        // found, so removing stale entries here does not disturb the menu being built. The result
        // is also written out at once, besides marking the project changed.
        removeBinderDocumentsWithUniqueIDsFromFavorites(stale);
        setHasChanges(true);
        saveFavoritesListsToProjectURL(fileURL());
    }

    for (const QString& uuid : std::as_const(picks)) {
        const Pointer item = binderDocumentForUniqueID(uuid);
        if (!item)
            continue;
        auto menuItem = std::make_unique<platform::MenuItem>(item->menuTitleForMainDocument(this), action);
        menuItem->setTarget(target);
        menuItem->setImage(iconForBinderDocument(item));
        // The item carries only the UUID under this key, so whoever handles the action has to look
        // the document up again.
        menuItem->setRepresentedObject(QVariantMap {{PLMFavoritesBinderUUIDKey, uuid}});
        if (item->childCount() > 0) {
            // Children of a favourite get neither extra info nor a tick.
            setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID(
                *menuItem, item, action, target, {}, false, QString());
        }
        items.push_back(std::move(menuItem));
    }
    return items;
}

std::unique_ptr<platform::MenuItem> PLMMainDocument::moveToAgainMenuItemWithAction_target(
    const platform::CommandId& action, platform::Responder* target)
{
    return m_menus.moveToAgainMenuItemWithAction_target(action, target);
}

std::unique_ptr<platform::MenuItem> PLMMainDocument::appendToAgainMenuItemWithAction_target(
    const platform::CommandId& action, platform::Responder* target)
{
    return m_menus.appendToAgainMenuItemWithAction_target(action, target);
}

// The New From Template menu (the project's templates folder and the user's folder of outside templates) and
// the project's two background images: the composition backdrop and the freeform corkboard background.
namespace plmtemplatesandbackdrops {

platform::Image imageFromFile(const QString& path)
{
    // A file that cannot be read gives a default-constructed image instead of an error.
    const std::optional<QByteArray> data = platform::readFileContents(path);
    return data ? platform::Image::fromData(*data) : platform::Image();
}

} // namespace plmtemplatesandbackdrops

std::unique_ptr<platform::Menu> PLMMainDocument::
    templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
        const platform::CommandId& templateAction, const platform::CommandId& externalTemplateAction,
        platform::Responder* target, bool addKeyEquivalent, bool usePlaceholder)
{
    return m_menus
        .templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
            templateAction, externalTemplateAction, target, addKeyEquivalent, usePlaceholder);
}

std::unique_ptr<platform::Menu> PLMMainDocument::templateBinderDocumentsMenuWithoutPlaceholderWithTarget(
    platform::Responder* target)
{
    return m_menus.templateBinderDocumentsMenuWithoutPlaceholderWithTarget(target);
}

std::unique_ptr<platform::Menu> PLMMainDocument::templateBinderDocumentsMenuWithKeyEquivalentForFirstItemWithTarget(
    platform::Responder* target)
{
    using namespace plmtemplatesandbackdrops;
    // Both flags are on: the key equivalent for the first item and the placeholder where one is
    // needed.
    return templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
        plmcommand::addNewItemFromTemplate, plmcommand::addNewItemFromExternalTemplate, target, true, true);
}

// --- Backgrounds -----------------------------------------------------------------------------------------------

platform::Image PLMMainDocument::fullScreenBackgroundImage() const
{
    return m_menus.fullScreenBackgroundImage();
}

// Returns the first image file, by name, in the FreeformBackground folder of the project's
// settings. The path is empty when the folder is missing or holds no image.
QString PLMMainDocument::freeformCorkboardBackgroundImagePath() const
{
    const QString folder = QDir(settingsFolderPath()).filePath(QStringLiteral("FreeformBackground"));
    if (!QFileInfo(folder).isDir())
        return {};
    // The name order makes the choice repeatable when several images lie there. Hidden files are
    // not listed with this filter, and files of other types are passed over below.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (JXURLAdditions::typeIdentifierMatchesTypes(
                QUrl::fromLocalFile(entry.filePath()), JXAttributedStringAdditions::imageTypes()))
            return entry.filePath();
    }
    return {};
}

// The folder is searched and the file read on every call, with nothing cached here, so a changed
// background shows up the next time it is asked for.
platform::Image PLMMainDocument::freeformCorkboardBackgroundImage() const
{
    const QString path = freeformCorkboardBackgroundImagePath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    return plmtemplatesandbackdrops::imageFromFile(path);
}

// The project's part in every text view's contextual menu under the document's own names (the menus' items are
// PLMProjectTextMenus'): updating link texts, and the selection the append commands take.
using platform::Menu;
using platform::MenuItem;
using platform::Range;

// The contextual menus' items are the text menus' (PLMProjectTextMenus).

std::unique_ptr<MenuItem> PLMMainDocument::customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
    platform::TextView& textView, const QVariant& link, platform::Responder* controller, int menuType)
{
    // The text menus are held by pointer, unlike the owners reached with a dot, and must exist
    // before a text view asks for its contextual menu.
    return m_textMenus->customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
        textView, link, controller, menuType);
}

std::vector<std::unique_ptr<MenuItem>>
PLMMainDocument::customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
    platform::TextView& textView, platform::Responder* controller, int menuType, bool isTextTable)
{
    return m_textMenus->customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
        textView, controller, menuType, isTextTable);
}

std::vector<std::unique_ptr<MenuItem>>
PLMMainDocument::customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
    platform::TextView& textView, const QString& lookUp, platform::Responder* controller, int menuType)
{
    return m_textMenus->customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
        textView, lookUp, controller, menuType);
}

bool PLMMainDocument::textViewContainsPlumenerLinksInSelectedRanges(const platform::TextView& textView) const
{
    return m_textMenus->textViewContainsPlumenerLinksInSelectedRanges(textView);
}

// --- The selected text --------------------------------------------------------------------------------------

std::optional<platform::AttributedString> PLMMainDocument::currentAttributedStringSelection() const
{
    // The selection belongs to whatever has the focus: a text view with its attributes, otherwise
    // a media viewer around the focused widget. Qt's focus widget is asked only when the responder
    // chain names none. No focus or no selection gives nullopt, never an empty string.
    QWidget* responder = platform::ResponderChain::firstResponderWidget();
    if (!responder)
        responder = QApplication::focusWidget();
    if (!responder)
        return std::nullopt;
    auto* textView = dynamic_cast<platform::TextView*>(responder);
    if (!textView) {
        // A PDF or web page shown in a viewer (the window's): the nearest such view around the focus gives its
        // selection.
        const std::optional<QString> selected = m_mainWindow.documentWindowMenus()
            ? m_mainWindow.documentWindowMenus()->selectedStringOfMediaViewerAround(responder)
            : std::nullopt;
        // Covers a missing window menus port, no viewer near the focus, and a viewer with nothing
        // selected.
        if (!selected || selected->isEmpty())
            return std::nullopt;
        // A viewer delivers plain characters, so the project's default text attributes are put on
        // them to make them usable as project text.
        return platform::AttributedString(
            *selected, PLMProjectPreferencesController::defaultTextAttributesForMainDocument(this));
    }
    if (!textView->textStorage())
        return std::nullopt;
    // Several ranges can be selected at once. They are joined in the order the view reports them,
    // one line apart, so "ab" and "cd" become "ab", a line break and "cd".
    platform::MutableAttributedString joined;
    bool any = false;
    for (const Range& range : textView->selectedRanges()) {
        // A range of length 0 is only a caret. One that reaches past the end of the text is left
        // out as a whole, since its substring could not be taken.
        if (range.length == 0 || range.max() > textView->textStorage()->length())
            continue;
        // The line break takes the attributes at the start of the range that follows it. That
        // index is valid, because the range is neither empty nor past the end. The first range
        // gets no break before it.
        if (any)
            joined.append(platform::AttributedString(
                QStringLiteral("\n"), textView->textStorage()->attributesAtIndex(range.location)));
        joined.append(textView->textStorage()->attributedSubstring(range));
        any = true;
    }
    // Every range was a caret or out of bounds, which callers see as no selection.
    if (!any)
        return std::nullopt;
    return platform::AttributedString(joined);
}

// The document's names for the icon commands and menus of its custom icons (PLMProjectCustomIcons).
bool PLMMainDocument::iconNameNeedsSubmenu_submenuName_itemName(
    const QString& title, QString* submenuName, QString* itemName)
{
    return PLMProjectCustomIcons::iconNameNeedsSubmenu_submenuName_itemName(title, submenuName, itemName);
}

std::unique_ptr<platform::Menu> PLMMainDocument::unicodeIconsMenu()
{
    return m_customIcons.unicodeIconsMenu();
}

void PLMMainDocument::addCustomIconForSelectedBinderDocument(const QObject* sender)
{
    m_customIcons.addCustomIconForSelectedBinderDocument(sender);
}

void PLMMainDocument::clearCustomIconForSelectedBinderDocument()
{
    m_customIcons.clearCustomIconForSelectedBinderDocument();
}

std::unique_ptr<platform::Menu> PLMMainDocument::customIconsMenu()
{
    return m_customIcons.customIconsMenu();
}

// The project bookmarks under the document's own names: showing them in the quick reference panels or the
// bookmarks panel (the list itself is PLMProjectBookmarks').
// The project window's commands that show the project bookmarks: in the key quick reference panel, in the
// bookmarks panel, or as a quick reference panel of their own (which the window's commands show).

namespace plmbookmarkcommands {

// An entry that is not a map or has no such key gives an empty string, so callers must not take
// two empty strings for a match.
QString entryUUID(const QVariant& entry)
{
    return entry.toMap().value(QStringLiteral("DocumentUUID")).toString();
}

} // namespace plmbookmarkcommands

// Tells in advance what showProjectBookmarks would do, and has to go through the same cases in the
// same order as that method, or the answer would not fit the command.
bool PLMMainDocument::willShowBookmarksCommandHideBookmarks() const
{
    const auto panels = m_projectData.neighbours().projectLists->quickReferencePanels(*this);
    for (const PLMProjectLists::QuickReferencePanel& panel : panels) {
        // The key panel alone decides. If its bookmarks pane is hidden the command would show it,
        // so the answer is false and the bookmarks panel is not asked.
        if (panel.isKeyWindow)
            return panel.bookmarksPaneVisible;
    }
    return m_projectData.neighbours().projectLists->bookmarksPanelIsKeyWindow(*this);
}

// Acts as a toggle. A quick reference panel that is the key window has its own bookmarks pane
// switched, and otherwise the separate bookmarks panel is closed if it is key and shown if not.
void PLMMainDocument::showProjectBookmarks()
{
    PLMProjectLists& services = *m_projectData.neighbours().projectLists;
    const auto panels = services.quickReferencePanels(*this);
    // The index is what names the panel to the service afterwards, so the loop runs over positions
    // and acts on the list it has just fetched.
    for (qsizetype index = 0; index < panels.size(); ++index) {
        if (panels.at(index).isKeyWindow) {
            services.setProjectBookmarksPaneVisible(*this, index, !panels.at(index).bookmarksPaneVisible);
            // Without this return the separate bookmarks panel would open or close as well.
            return;
        }
    }
    if (services.bookmarksPanelIsKeyWindow(*this))
        services.closeBookmarksPanel(*this);
    else
        services.showBookmarksPanel(*this);
}

// Picks the bookmark to open from the quick reference panels: the first one that shows its
// bookmarks pane and displays a bookmarked document decides. Otherwise the first bookmark is
// opened.
void PLMMainDocument::showProjectBookmarksAsQuickReference()
{
    using namespace plmbookmarkcommands;
    const auto panels = m_projectData.neighbours().projectLists->quickReferencePanels(*this);
    for (const PLMProjectLists::QuickReferencePanel& panel : panels) {
        if (!panel.bookmarksPaneVisible)
            continue;
        for (qsizetype index = 0; index < m_projectData.projectContents().projectBookmarks.size(); ++index) {
            // The check for an empty UUID is needed because a bookmark without a document also
            // yields an empty string and would match a panel that shows none.
            if (!panel.binderUUID.isEmpty()
                && entryUUID(m_projectData.projectContents().projectBookmarks.at(index)) == panel.binderUUID) {
                m_bookmarks.showQuickReferencePanelWithProjectBookmarkAtIndex(index);
                return;
            }
        }
    }
    // Also reached when there are no bookmarks at all, so the receiver has to cope with an index
    // of 0 into an empty list.
    m_bookmarks.showQuickReferencePanelWithProjectBookmarkAtIndex(0);
}

// The compile sheet the document opens through the sheets its objects (PLMProjectObjects) make on first use.
void PLMMainDocument::orderFrontCompileDraftSheet()
{
    m_projectObjects.orderFrontCompileDraftSheet();
}

const std::shared_ptr<PLMCompileDraftSheetController>& PLMMainDocument::compileDraftSheetController() const
{
    // The method returns a reference, so the "no controller" answer needs an object that outlives
    // the call. A local null pointer would leave the caller with a dangling reference.
    static const std::shared_ptr<PLMCompileDraftSheetController> none;
    // Asks only for sheets that have already been made. Merely looking for the controller
    // therefore does not create them, whereas orderFrontCompileDraftSheet is the call that opens
    // the sheet.
    const PLMProjectSheetsPort* sheets = m_projectObjects.projectSheetsIfMade();
    return sheets ? sheets->compileDraftSheetController() : none;
}
