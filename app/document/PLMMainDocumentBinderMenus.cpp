// Menus of binder items: the whole binder, container submenus with icons drawn when they open, given
// items, link suggestions for a typed title, the binder with bookmarks and favourites, the path of an item,
// recently modified items and images; and finding the binder item a menu item stands for.
#include "app/document/PLMMainDocument.h"

#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMBinderIconBuildingMenuDelegate.h"
#include "app/document/PLMProjectMenus.h"
#include "app/metadata/PLMBinderIcons.h"
#include "framework/foundation/JXStringAdditions.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QFileInfo>
#include <algorithm>

namespace bindermenus {

const QString binderUUIDKey = QStringLiteral("BinderUUID");
constexpr int defaultBookmarksShown = 5;
constexpr int recentDocumentsShown = 25;

QVariantMap representedObject(const QVariantMap& info, const QString& uuid)
{
    QVariantMap object = info;
    object.insert(binderUUIDKey, uuid);
    return object;
}

std::unique_ptr<platform::MenuItem> headingItem(const QString& title)
{
    return std::make_unique<platform::MenuItem>(platform::localized(title));
}

// A submenu lives as long as its item; it has no parent widget, so that items can move between menus.
void attachSubmenu(platform::MenuItem& item, std::unique_ptr<platform::Menu> submenu)
{
    platform::Menu* menu = submenu.release();
    item.setSubmenu(menu);
    QObject::connect(&item, &QObject::destroyed, menu, [menu] { delete menu; });
}

// A partial title may match inside titles when it holds white space, is long, or is a short capitalised word.
bool allowsPartialMatching(const QString& typed)
{
    if (std::any_of(typed.cbegin(), typed.cend(), [](QChar unit) { return unit.isSpace(); }))
        return true;
    if (typed.size() >= 6)
        return true;
    if (typed.size() < 2)
        return false;
    return typed == typed.left(1).toUpper() + typed.mid(1).toLower();
}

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

bool PLMMainDocument::binderIsLoaded() const
{
    return !m_loadedBinderArray.has_value() && !m_binderController->contents().isEmpty();
}

namespace bindermenus {

// The common form of an item of a binder menu (no image).
std::unique_ptr<platform::MenuItem> binderMenuItem(const PLMMainDocument& document,
    const PLMBinderDocumentPointer& item, const QString& action, platform::Responder* target, const QVariantMap& info,
    const QString& tickUUID)
{
    auto menuItem = std::make_unique<platform::MenuItem>(item->menuTitleForMainDocument(&document), action);
    menuItem->setTarget(target);
    menuItem->setRepresentedObject(representedObject(info, item->uniqueID()));
    if (!tickUUID.isEmpty() && item->uniqueID() == tickUUID)
        menuItem->setState(platform::ControlState::On);
    return menuItem;
}

} // namespace bindermenus

void PLMMainDocument::
    setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID_showTemplatesOverlays(
        platform::MenuItem& menuItem, const Pointer& container, const QString& action, platform::Responder* target,
        const QVariantMap& info, bool groupsOnly, const QString& tickUUID, bool showTemplatesOverlays)
{
    using namespace bindermenus;
    if (!container)
        return;
    const PLMBinderDocumentList& children = container->binderChildren();
    if (groupsOnly ? std::none_of(
            children.cbegin(), children.cend(), [](const Pointer& child) { return child->childCount() > 0; })
                   : children.isEmpty())
        return;
    auto submenu = std::make_unique<platform::Menu>(menuItem.title());
    const std::shared_ptr<PLMMainDocument> project = std::static_pointer_cast<PLMMainDocument>(weak_from_this().lock());
    if (showTemplatesOverlays)
        PLMBinderIconBuildingMenuDelegate::shared().attachToMenu(*submenu, project);
    const auto fill = [action, target, info, groupsOnly, tickUUID, showTemplatesOverlays](
                          PLMMainDocument& document, const Pointer& folder, platform::Menu& menu) {
        for (const Pointer& child : folder->binderChildren()) {
            const bool hasChildren = child->childCount() > 0;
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
            menu.addItem(item.release());
        }
    };
    if (project) {
        // Filled when it opens (or is looked into): the Go To menu of a large binder costs its top level only.
        submenu->setItemsProvider([fill, weakProject = std::weak_ptr<PLMMainDocument>(project),
                                      weakFolder = std::weak_ptr<PLMBinderDocument>(container)](platform::Menu& menu) {
            const std::shared_ptr<PLMMainDocument> document = weakProject.lock();
            if (const Pointer folder = weakFolder.lock(); document && folder)
                fill(*document, folder, menu);
        });
    } else {
        fill(*this, container, *submenu);
    }
    attachSubmenu(menuItem, std::move(submenu));
}

void PLMMainDocument::
    setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID(
        platform::MenuItem& menuItem, const Pointer& container, const QString& action, platform::Responder* target,
        const QVariantMap& info, bool groupsOnly, const QString& tickUUID)
{
    setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID_showTemplatesOverlays(
        menuItem, container, action, target, info, groupsOnly, tickUUID, true);
}

std::unique_ptr<platform::Menu>
PLMMainDocument::menuFromBinderWithAction_target_representedObjectInfo_tickDocumentWithUUID_includeTrash(
    const QString& action, platform::Responder* target, const QVariantMap& info, const QString& tickUUID,
    bool includeTrash)
{
    using namespace bindermenus;
    auto menu = std::make_unique<platform::Menu>();
    const Pointer trash = m_binderController->trashFolder();
    for (const Pointer& item : m_binderController->contents()) {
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

std::unique_ptr<platform::Menu> PLMMainDocument::
    menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID_showTemplatesOverlays(
        const PLMBinderDocumentList& items, const QString& action, platform::Responder* target, const QVariantMap& info,
        bool createSubmenus, bool groupsOnly, const QString& tickUUID, bool showTemplatesOverlays)
{
    using namespace bindermenus;
    auto menu = std::make_unique<platform::Menu>();
    for (const Pointer& item : items) {
        if (!item)
            continue;
        const bool hasChildren = item->childCount() > 0;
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
        const PLMBinderDocumentList& items, const QString& action, platform::Responder* target, const QVariantMap& info,
        bool createSubmenus, bool groupsOnly, const QString& tickUUID)
{
    return m_menus
        .menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID(
            items, action, target, info, createSubmenus, groupsOnly, tickUUID);
}

std::vector<std::unique_ptr<platform::MenuItem>>
PLMMainDocument::suggestedBinderDocumentsMenuForPartialTitleMatch_action_target(
    const QString& partialTitle, const QString& action, platform::Responder* target)
{
    using namespace bindermenus;
    const bool partial = allowsPartialMatching(partialTitle);
    const QString typed = preparedForMatching(partialTitle);
    const QString typedLower = partialTitle.toLower();
    std::vector<std::unique_ptr<platform::MenuItem>> exact;
    std::vector<std::unique_ptr<platform::MenuItem>> others;
    for (const Pointer& item : allBinderDocuments()) {
        const QString displayTitle = item->displayTitleForMainDocument(this);
        const QString title = preparedForMatching(displayTitle);
        if (partial ? !title.contains(typed) : title != typed)
            continue;
        std::unique_ptr<platform::MenuItem> menuItem = binderMenuItem(*this, item, action, target, {}, QString());
        menuItem->setImage(iconForBinderDocument(item));
        menuItem->setIndentationLevel(1);
        (displayTitle.toLower() == typedLower ? exact : others).push_back(std::move(menuItem));
    }
    for (std::unique_ptr<platform::MenuItem>& item : others)
        exact.push_back(std::move(item));
    return exact;
}

std::vector<std::unique_ptr<platform::MenuItem>> PLMMainDocument::plumenerLinkMenuItemsForTitle_withTarget(
    const QString& title, platform::Responder* target)
{
    return m_menus.plumenerLinkMenuItemsForTitle_withTarget(title, target);
}

std::unique_ptr<platform::Menu> PLMMainDocument::
    binderMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID_favoritesName_includeBookmarks_textOnlyBookmarks(
        const QString& action, platform::Responder* target, const QVariantMap& info, const QString& tickUUID,
        const QString& favoritesKey, bool includeBookmarks, bool textOnlyBookmarks)
{
    using namespace bindermenus;
    std::unique_ptr<platform::Menu> menu
        = menuFromBinderWithAction_target_representedObjectInfo_tickDocumentWithUUID_includeTrash(
            action, target, info, tickUUID, true);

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

    if (!includeBookmarks || m_project.projectBookmarks.isEmpty())
        return menu;
    const qint64 setCount = platform::UserDefaults::standard().integerForKey(QStringLiteral("PLMMenuBookmarksCount"));
    const qsizetype shown = setCount > 0 ? setCount : defaultBookmarksShown;
    std::vector<std::unique_ptr<platform::MenuItem>> bookmarks;
    std::unique_ptr<platform::Menu> moreMenu;
    QSet<QString> stale;
    for (const QVariant& value : std::as_const(m_project.projectBookmarks)) {
        const QString uuid = value.toMap().value(QStringLiteral("DocumentUUID")).toString();
        if (uuid.isEmpty())
            continue;
        const Pointer item = binderDocumentForUniqueID(uuid);
        if (!item) {
            stale.insert(uuid);
            continue;
        }
        if (textOnlyBookmarks && !item->isTextType())
            continue;
        std::unique_ptr<platform::MenuItem> menuItem = binderMenuItem(*this, item, action, target, info, tickUUID);
        menuItem->setImage(iconForBinderDocument(item));
        if (item->childCount() > 0) {
            setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID(
                *menuItem, item, action, target, info, false, tickUUID);
        }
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
    if (moreMenu)
        attachSubmenu(*bookmarks.back(), std::move(moreMenu));

    // Before the binder is loaded every bookmark looks stale: nothing is taken out of the list then.
    if (!stale.isEmpty() && binderIsLoaded()) {
        QVariantList kept;
        for (const QVariant& value : std::as_const(m_project.projectBookmarks)) {
            if (!stale.contains(value.toMap().value(QStringLiteral("DocumentUUID")).toString()))
                kept.append(value);
        }
        m_project.projectBookmarks = kept;
        platform::NotificationCenter::defaultCenter().post(PLMProjectBookmarksWereUpdatedNotification, this);
        setHasChanges(true);
    }

    if (bookmarks.empty())
        return menu;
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
    const QString& action, platform::Responder* target, const QString& favoritesKey)
{
    return m_menus.binderMenuWithAction_target_favoritesName(action, target, favoritesKey);
}

std::unique_ptr<platform::Menu> PLMMainDocument::binderMenuWithAction_target_representedObjectInfo(
    const QString& action, platform::Responder* target, const QVariantMap& info)
{
    return m_menus.binderMenuWithAction_target_representedObjectInfo(action, target, info);
}

std::unique_ptr<platform::Menu>
PLMMainDocument::binderAndBookmarksMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID(
    const QString& action, platform::Responder* target, const QVariantMap& info, const QString& tickUUID)
{
    return m_menus.binderAndBookmarksMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID(
        action, target, info, tickUUID);
}

std::unique_ptr<platform::Menu>
PLMMainDocument::binderAndBookmarksMenuWithAction_target_representedObjectInfo_textOnlyBookmarks_tickDocumentWithUUID(
    const QString& action, platform::Responder* target, const QVariantMap& info, bool textOnlyBookmarks,
    const QString& tickUUID)
{
    return m_menus.binderAndBookmarksMenuWithAction_target_representedObjectInfo_textOnlyBookmarks_tickDocumentWithUUID(
        action, target, info, textOnlyBookmarks, tickUUID);
}

std::unique_ptr<platform::Menu> PLMMainDocument::binderAndBookmarksMenuWithAction_target_tickDocumentWithUUID(
    const QString& action, platform::Responder* target, const QString& tickUUID)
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

std::unique_ptr<platform::Menu> PLMMainDocument::recentDocumentsMenuWithTickedDocumentUUID(const QString& tickUUID)
{
    using namespace bindermenus;
    PLMBinderDocumentList items;
    for (const Pointer& item : allBinderDocuments()) {
        if (!PLMBinderDocument::isRootTypeCode(item->type()))
            items.append(item);
    }
    std::stable_sort(items.begin(), items.end(),
        [](const Pointer& a, const Pointer& b) { return a->modifiedDate() > b->modifiedDate(); });
    auto menu = std::make_unique<platform::Menu>();
    for (const Pointer& item : items) {
        if (menu->numberOfItems() >= recentDocumentsShown)
            break;
        std::unique_ptr<platform::MenuItem> menuItem
            = binderMenuItem(*this, item, QStringLiteral("goToBinderDocument"), nullptr, {}, tickUUID);
        menuItem->setImage(iconForBinderDocument(item));
        menu->addItem(menuItem.release());
    }
    if (menu->numberOfItems() == 0)
        menu->addItem(headingItem(QStringLiteral("No Items")).release())->setEnabled(false);
    return menu;
}

std::unique_ptr<platform::Menu> PLMMainDocument::imagesMenuWithAction_target(
    const QString& action, platform::Responder* target)
{
    return m_menus.imagesMenuWithAction_target(action, target);
}
