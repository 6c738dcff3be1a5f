// Favourite targets of the commands that send something to a binder item (Move To, Append Selection To):
// a popularity list whose counts age so that new habits catch up, the two most recent targets, and the
// Again items that repeat the last Move To and Append in one step.
#include "PLMMainDocument.h"

#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMProjectMenus.h"
#include "app/ports/PLMApplicationPort.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"

#include <QDebug>
#include <algorithm>

namespace favoritetargets {

constexpr qsizetype recentLimit = 2;
constexpr qsizetype menuTargets = 10;

QString uuidOf(const QVariant& entry)
{
    return entry.toMap().value(PLMFavoritesBinderUUIDKey).toString();
}

// The Again items live in the application's menus, so the application is asked to refresh them;
// without one there is nothing to do.
void askForAgainMenuItems()
{
    if (PLMApplicationPort* delegate = PLMApplicationPort::current())
        delegate->updateMoveToAndAppendAgainMenuItems();
}

} // namespace favoritetargets

void PLMMainDocument::updateMoveToAgainUUID(const QString& uuid)
{
    m_menus.setMoveToAgainUUID(uuid);
    favoritetargets::askForAgainMenuItems();
}

// Works in two passes: first UUIDs are picked, popular targets before recent ones, then menu items
// are made from them. Building the menu can also change the project, since targets that no longer
// exist are weeded out on the way. The caller owns the items.
std::vector<std::unique_ptr<platform::MenuItem>> PLMMainDocument::favoriteMenuItemsForKey_action_target(
    const QString& key, const QString& action, platform::Responder* target)
{
    using namespace favoritetargets;
    std::vector<std::unique_ptr<platform::MenuItem>> items;
    const QVariantMap lists = m_menus.favoritesLists().value(key).toMap();
    if (lists.isEmpty())
        return items;

    QStringList picks;
    QSet<QString> stale;
    for (const QVariant& entry : lists.value(PLMFavoritesPopularKey).toList()) {
        // The limit counts picks, not entries read, so a dead entry costs no place in the menu.
        // Entries after the tenth live one are not looked at and are not found stale this time.
        if (picks.size() >= menuTargets)
            break;
        const QString uuid = uuidOf(entry);
        if (binderDocumentForUniqueID(uuid))
            picks.append(uuid);
        else
            stale.insert(uuid);
    }
    QStringList extras;
    const QVariantList recent = lists.value(PLMFavoritesRecentKey).toList();
    // Only the first two recent entries count; if one is stale or already picked, the third does
    // not move up.
    for (qsizetype i = 0; i < std::min(recent.size(), recentLimit); ++i) {
        const QString uuid = uuidOf(recent.at(i));
        if (!binderDocumentForUniqueID(uuid))
            stale.insert(uuid);
        else if (!picks.contains(uuid) && !extras.contains(uuid))
            extras.append(uuid);
    }
    if (!extras.isEmpty()) {
        // Room for the extras is made by dropping the least popular picks: ten picks and two
        // extras give eight plus two. With five picks nothing is cut, as the smaller of 5 and 8 is
        // 5, and the menu has seven.
        picks = picks.mid(0, std::min(picks.size(), menuTargets - extras.size()));
        picks.append(extras);
    }

    // Before the binder is loaded every target looks stale: nothing is taken out of the lists then.
    if (!stale.isEmpty() && binderIsLoaded()) {
        // This clears the UUIDs from the lists of every key, not only the one whose menu is being
        // built, and the file is written at once.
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
        // The command learns its target from this UUID, stored under the same key the favourites
        // entries use.
        menuItem->setRepresentedObject(QVariantMap {{PLMFavoritesBinderUUIDKey, uuid}});
        // An item with children also gets a submenu with the same action and target, so a place
        // further down can be chosen from it.
        if (item->childCount() > 0) {
            setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID(
                *menuItem, item, action, target, {}, false, QString());
        }
        items.push_back(std::move(menuItem));
    }
    return items;
}

std::unique_ptr<platform::MenuItem> PLMMainDocument::moveToAgainMenuItemWithAction_target(
    const QString& action, platform::Responder* target)
{
    return m_menus.moveToAgainMenuItemWithAction_target(action, target);
}

std::unique_ptr<platform::MenuItem> PLMMainDocument::appendToAgainMenuItemWithAction_target(
    const QString& action, platform::Responder* target)
{
    return m_menus.appendToAgainMenuItemWithAction_target(action, target);
}
