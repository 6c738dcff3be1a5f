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

const QString usedKey = QStringLiteral("Used");
const QString dateKey = QStringLiteral("Date");
const QString moveToKey = QStringLiteral("MoveTo");
const QString appendKey = QStringLiteral("Append");
constexpr qsizetype popularLimit = 25;
constexpr qsizetype recentLimit = 2;
constexpr quint64 ageingStep = 10;
constexpr qsizetype menuTargets = 10;

QString uuidOf(const QVariant& entry)
{
    return entry.toMap().value(PLMFavoritesBinderUUIDKey).toString();
}

qsizetype indexOfUUID(const QVariantList& list, const QString& uuid)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (uuidOf(list.at(i)) == uuid)
            return i;
    }
    return -1;
}

void sortByDateDescending(QVariantList& list)
{
    std::stable_sort(list.begin(), list.end(), [](const QVariant& a, const QVariant& b) {
        return a.toMap().value(dateKey).toDateTime() > b.toMap().value(dateKey).toDateTime();
    });
}

// Shifts every count so that the least used holds 1, counts the use, adds a new target (dropping the tail
// past 24 first), sorts, then ages: the least used holds at most 10 and each at most 10 above the next.
void recordPopularUse(QVariantList& popular, const QString& uuid, const QDateTime& now)
{
    bool present = false;
    if (!popular.isEmpty()) {
        quint64 least = std::numeric_limits<quint64>::max();
        for (const QVariant& entry : std::as_const(popular))
            least = std::min(least, entry.toMap().value(usedKey).toULongLong());
        for (QVariant& value : popular) {
            QVariantMap entry = value.toMap();
            quint64 used = entry.value(usedKey).toULongLong() + 1 - least;
            if (uuidOf(entry) == uuid) {
                present = true;
                ++used;
                entry.insert(dateKey, now);
            }
            entry.insert(usedKey, used);
            value = entry;
        }
    }
    if (!present) {
        if (popular.size() >= popularLimit)
            popular.resize(popularLimit - 1);
        popular.append(QVariantMap {{PLMFavoritesBinderUUIDKey, uuid}, {usedKey, quint64(1)}, {dateKey, now}});
    }
    std::stable_sort(popular.begin(), popular.end(), [](const QVariant& a, const QVariant& b) {
        const QVariantMap left = a.toMap();
        const QVariantMap right = b.toMap();
        const quint64 leftUsed = left.value(usedKey).toULongLong();
        const quint64 rightUsed = right.value(usedKey).toULongLong();
        if (leftUsed != rightUsed)
            return leftUsed > rightUsed;
        return left.value(dateKey).toDateTime() > right.value(dateKey).toDateTime();
    });
    quint64 removed = 0;
    quint64 previous = 0;
    for (qsizetype i = popular.size() - 1; i >= 0; --i) {
        QVariantMap entry = popular.at(i).toMap();
        const quint64 difference = entry.value(usedKey).toULongLong() - removed;
        const quint64 ceiling = previous + ageingStep;
        quint64 count = difference;
        if (difference >= ceiling) {
            count = ceiling;
            removed += difference - ceiling;
        }
        previous = count;
        if (removed != 0) {
            entry.insert(usedKey, count);
            popular[i] = entry;
        }
    }
}

void recordRecentUse(QVariantList& recent, const QString& uuid, const QDateTime& now)
{
    const qsizetype index = indexOfUUID(recent, uuid);
    if (index >= 0) {
        QVariantMap entry = recent.at(index).toMap();
        entry.insert(dateKey, now);
        recent[index] = entry;
    } else {
        if (recent.size() >= recentLimit)
            recent.resize(1);
        recent.append(QVariantMap {{PLMFavoritesBinderUUIDKey, uuid}, {dateKey, now}});
    }
    sortByDateDescending(recent);
}

void askForAgainMenuItems()
{
    if (PLMApplicationPort* delegate = PLMApplicationPort::current())
        delegate->updateMoveToAndAppendAgainMenuItems();
}

} // namespace favoritetargets

void PLMMainDocument::updateMoveToAgainUUID(const QString& uuid)
{
    m_moveToAgainUUID = uuid;
    favoritetargets::askForAgainMenuItems();
}

std::vector<std::unique_ptr<platform::MenuItem>> PLMMainDocument::favoriteMenuItemsForKey_action_target(
    const QString& key, const QString& action, platform::Responder* target)
{
    using namespace favoritetargets;
    std::vector<std::unique_ptr<platform::MenuItem>> items;
    const QVariantMap lists = m_favoritesLists.value(key).toMap();
    if (lists.isEmpty())
        return items;

    QStringList picks;
    QSet<QString> stale;
    for (const QVariant& entry : lists.value(PLMFavoritesPopularKey).toList()) {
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
    for (qsizetype i = 0; i < std::min(recent.size(), recentLimit); ++i) {
        const QString uuid = uuidOf(recent.at(i));
        if (!binderDocumentForUniqueID(uuid))
            stale.insert(uuid);
        else if (!picks.contains(uuid) && !extras.contains(uuid))
            extras.append(uuid);
    }
    if (!extras.isEmpty()) {
        picks = picks.mid(0, std::min(picks.size(), menuTargets - extras.size()));
        picks.append(extras);
    }

    // Before the binder is loaded every target looks stale: nothing is taken out of the lists then.
    if (!stale.isEmpty() && binderIsLoaded()) {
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
        menuItem->setRepresentedObject(QVariantMap {{PLMFavoritesBinderUUIDKey, uuid}});
        if (item->childCount() > 0) {
            setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID(
                *menuItem, item, action, target, {}, false, QString());
        }
        items.push_back(std::move(menuItem));
    }
    return items;
}

namespace favoritetargets {

std::unique_ptr<platform::MenuItem> againMenuItem(const PLMMainDocument& document, const QString& uuid,
    const char* format, const QString& action, platform::Responder* target)
{
    const PLMBinderDocumentPointer item = uuid.isEmpty() ? nullptr : document.binderDocumentForUniqueID(uuid);
    if (!item)
        return nullptr;
    auto menuItem = std::make_unique<platform::MenuItem>(
        platform::localized(format).arg(item->menuTitleForMainDocument(&document)), action);
    menuItem->setTarget(target);
    menuItem->setRepresentedObject(QVariantMap {{PLMFavoritesBinderUUIDKey, uuid}});
    return menuItem;
}

} // namespace favoritetargets

std::unique_ptr<platform::MenuItem> PLMMainDocument::moveToAgainMenuItemWithAction_target(
    const QString& action, platform::Responder* target)
{
    return m_menus.moveToAgainMenuItemWithAction_target(action, target);
}

std::unique_ptr<platform::MenuItem> PLMMainDocument::appendToAgainMenuItemWithAction_target(
    const QString& action, platform::Responder* target)
{
    return favoritetargets::againMenuItem(
        *this, m_appendToAgainUUID, "Append Selection To \"%1\" Again", action, target);
}

// --- PLMProjectMenus

void PLMProjectMenus::updateFavoritesListWithKey_withBinderDocument(
    const QString& key, const PLMBinderDocumentPointer& item)
{
    using namespace favoritetargets;
    if (key.isEmpty() || !item || item->uniqueID().isEmpty())
        return;
    const QString uuid = item->uniqueID();
    if (key == moveToKey)
        m_moveToAgainUUID = uuid;
    else if (key == appendKey)
        m_appendToAgainUUID = uuid;
    askForAgainMenuItems();

    QVariantMap lists = m_favoritesLists.value(key).toMap();
    QVariantList popular = lists.value(PLMFavoritesPopularKey).toList();
    QVariantList recent = lists.value(PLMFavoritesRecentKey).toList();
    const QDateTime now = PLMMainDocument::now();
    recordPopularUse(popular, uuid, now);
    recordRecentUse(recent, uuid, now);
    lists.insert(PLMFavoritesPopularKey, popular);
    lists.insert(PLMFavoritesRecentKey, recent);
    m_favoritesLists.insert(key, lists);
    m_document.saveFavoritesListsToProjectURL(m_document.fileURL());
}

std::unique_ptr<platform::MenuItem> PLMProjectMenus::moveToAgainMenuItemWithAction_target(
    const QString& action, platform::Responder* target)
{
    return favoritetargets::againMenuItem(m_document, m_moveToAgainUUID, "Move To \"%1\" Again", action, target);
}
