// The project's menus of items: the binder with its bookmarks and favourites, given items, link
// suggestions, an item's path, images, the New From Template menu; the favourite targets of Move To and
// Append with their Again items, the templates folder and the composition backdrop.
#include "app/document/PLMProjectMenus.h"
#include "app/commands/PLMCompositionDocumentCommandIds.h"
#include "app/commands/PLMCompositionLinkCommandIds.h"
#include "app/commands/PLMEditorCommandIds.h"
#include "app/commands/PLMWindowSelectionCommandIds.h"

#include "app/document/PLMBinderMenuItems.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMMainDocumentNeighbours.h"
#include "app/document/PLMProjectLists.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectPort.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "framework/foundation/images/JXImageQuickLookAdditions.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PathUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <algorithm>
#include <limits>

namespace projectmenus {

using namespace plmbindermenuitems;

// These strings are the stored form of a favourite: an entry lacking this key reads as a count of
// 0, so renaming it would lose the counts of lists saved earlier.
const QString usedKey = QStringLiteral("Used");
const QString dateKey = QStringLiteral("Date");
// These two list names also choose which Again item a use updates; other names just keep lists.
const QString moveToKey = QStringLiteral("MoveTo");
const QString appendKey = QStringLiteral("Append");
constexpr qsizetype popularLimit = 25;
constexpr qsizetype recentLimit = 2;
constexpr quint64 ageingStep = 10;

// Gives the first match, or -1 when the target has no entry, which recordRecentUse takes as a new
// one.
qsizetype indexOfUUID(const QVariantList& list, const QString& uuid)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (favoriteUUIDOf(list.at(i)) == uuid)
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
    // For example, with A at 5 and B at 3, a use of B finds a least count of 3, shifts them to 3
    // and 1, then counts the use: A 3, B 2. Neither is above its ceiling, so ageing leaves them.
    bool present = false;
    if (!popular.isEmpty()) {
        quint64 least = std::numeric_limits<quint64>::max();
        for (const QVariant& entry : std::as_const(popular))
            least = std::min(least, entry.toMap().value(usedKey).toULongLong());
        for (QVariant& value : popular) {
            QVariantMap entry = value.toMap();
            // The least is the smallest of these counts, so the unsigned result is 1 or more: 3 +
            // 1 - 3 gives 1.
            quint64 used = entry.value(usedKey).toULongLong() + 1 - least;
            if (favoriteUUIDOf(entry) == uuid) {
                present = true;
                ++used;
                entry.insert(dateKey, now);
            }
            entry.insert(usedKey, used);
            value = entry;
        }
    }
    if (!present) {
        // The list was sorted at the end of the last use, so the cut drops the least used: 25
        // entries become 24, and the new one makes 25 again.
        if (popular.size() >= popularLimit)
            popular.resize(popularLimit - 1);
        // A count of 1 equals the least used after the shift; the newer date then places it before
        // others with 1.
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
    // Worked from the least used up, with removed as the total taken off so far. Counts of 40, 12
    // and 1: 1 stays; 12 is over 1 + 10, so it becomes 11 and removed is 1; 40 - 1 = 39 is over 11
    // + 10, so it becomes 21 and removed is 19. The list ends as 21, 11, 1.
    quint64 removed = 0;
    quint64 previous = 0;
    for (qsizetype i = popular.size() - 1; i >= 0; --i) {
        QVariantMap entry = popular.at(i).toMap();
        // Relies on the descending sort: a count is never smaller than the one below it, from
        // which removed was taken, so the unsigned subtraction does not wrap.
        const quint64 difference = entry.value(usedKey).toULongLong() - removed;
        const quint64 ceiling = previous + ageingStep;
        quint64 count = difference;
        if (difference >= ceiling) {
            count = ceiling;
            removed += difference - ceiling;
        }
        previous = count;
        // Until something is removed the counts are unchanged and need no writing back.
        if (removed != 0) {
            entry.insert(usedKey, count);
            popular[i] = entry;
        }
    }
}

// Dates an entry already there, or adds one, then sorts newest first. With A at 10:00 and B at
// 9:00, a use of C at 11:00 drops B and gives C, A; a use of B instead gives B, A.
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

// Returns null when nothing has been used yet or the item is no longer in the project, so callers
// must test the result. The uuid rides in the represented object, from which the action can find
// its target again.
std::unique_ptr<platform::MenuItem> againMenuItem(const PLMProjectPort& document, const QString& uuid,
    const char* format, const platform::CommandId& action, platform::Responder* target)
{
    const PLMBinderDocumentPointer item
        = uuid.isEmpty() ? nullptr : PLMProjectItemsPort::of(document).binderDocumentForUniqueID(uuid);
    if (!item)
        return nullptr;
    auto menuItem = std::make_unique<platform::MenuItem>(
        platform::localized(format).arg(item->menuTitleForMainDocument(&document)), action);
    menuItem->setTarget(target);
    menuItem->setRepresentedObject(QVariantMap {{PLMFavoritesBinderUUIDKey, uuid}});
    return menuItem;
}

// The entries of a folder, by name; hidden ones are left out.
QFileInfoList visibleEntries(const QString& folder)
{
    // System brings in broken links on Unix, which collectOutsideTemplates then skips by its
    // exists() test.
    QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // QDir judges hidden files by the platform's own rule; the dot test drops dot names where that
    // rule would keep them.
    entries.removeIf([](const QFileInfo& entry) { return entry.fileName().startsWith(QLatin1Char('.')); });
    return entries;
}

// Every file and package below the folder, depth first. Folders give no item of their own; the insides of
// packages and folders reached through links are not entered.
void collectOutsideTemplates(const QString& folder, QFileInfoList& templates)
{
    for (const QFileInfo& entry : visibleEntries(folder)) {
        if (!entry.exists())
            continue;
        // A package is a folder that counts as one document, so it is listed like a file.
        const bool package = entry.isDir() && platform::isFilePackageAtPath(entry.filePath());
        if (entry.isDir() && !package) {
            // A link may lead back to a folder above it, and entering it would recurse without
            // end.
            if (!entry.isSymLink())
                collectOutsideTemplates(entry.filePath(), templates);
            continue;
        }
        templates.append(entry);
    }
}

platform::Image imageFromFile(const QString& path)
{
    const std::optional<QByteArray> data = platform::readFileContents(path);
    return data ? platform::Image::fromData(*data) : platform::Image();
}

} // namespace projectmenus

PLMProjectMenus::PLMProjectMenus(PLMProjectPort& project, PLMProjectIndexContents& contents)
    : m_project(project)
    , m_contents(contents)
{
}

PLMProjectMenus::~PLMProjectMenus() = default;

void PLMProjectMenus::setHooks(Hooks hooks)
{
    // The menu builders and updateFavoritesListWithKey_withBinderDocument call the hooks without
    // testing them, so set them before either is used.
    m_hooks = std::move(hooks);
}

// Two steps: the sender gives an id, and the project's items give the document for it. Null when
// the sender carries no id.
PLMBinderDocumentPointer PLMProjectMenus::binderDocumentForSender(const QObject* sender) const
{
    const QString uuid = binderDocumentUniqueIDForSender(sender);
    return uuid.isEmpty() ? nullptr : PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(uuid);
}

PLMBinderDocumentPointer PLMProjectMenus::binderDocumentForRepresentedObject(const QVariant& representedObject) const
{
    const QString uuid = binderDocumentUniqueIDForRepresentedObject(representedObject);
    return uuid.isEmpty() ? nullptr : PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(uuid);
}

std::unique_ptr<platform::Menu> PLMProjectMenus::
    menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID(
        const PLMBinderDocumentList& items, const platform::CommandId& action, platform::Responder* target,
        const QVariantMap& info, bool createSubmenus, bool groupsOnly, const QString& tickUUID)
{
    return m_hooks.menuFromBinderDocuments(items, action, target, info, createSubmenus, groupsOnly, tickUUID, true);
}

std::vector<std::unique_ptr<platform::MenuItem>> PLMProjectMenus::plumenerLinkMenuItemsForTitle_withTarget(
    const QString& title, platform::Responder* target)
{
    return m_hooks.suggestedLinkItems(title, plmcommand::createPlumenerLink, target);
}

// The binder menus from here on share one hook, whose arguments run: action, target, represented
// info, ticked uuid, favourites key, whether bookmarks are included, and whether just text
// bookmarks are. This variant leaves the tick and the key empty and asks for no bookmarks.
std::unique_ptr<platform::Menu> PLMProjectMenus::binderMenuWithAction_target_representedObjectInfo(
    const platform::CommandId& action, platform::Responder* target, const QVariantMap& info)
{
    return m_hooks.binderMenu(action, target, info, QString(), QString(), false, false);
}

std::unique_ptr<platform::Menu> PLMProjectMenus::binderMenuWithAction_target_favoritesName(
    const platform::CommandId& action, platform::Responder* target, const QString& favoritesKey)
{
    return m_hooks.binderMenu(action, target, {}, QString(), favoritesKey, false, false);
}

std::unique_ptr<platform::Menu>
PLMProjectMenus::binderAndBookmarksMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID(
    const platform::CommandId& action, platform::Responder* target, const QVariantMap& info, const QString& tickUUID)
{
    return m_hooks.binderMenu(action, target, info, tickUUID, QString(), true, false);
}

std::unique_ptr<platform::Menu>
PLMProjectMenus::binderAndBookmarksMenuWithAction_target_representedObjectInfo_textOnlyBookmarks_tickDocumentWithUUID(
    const platform::CommandId& action, platform::Responder* target, const QVariantMap& info, bool textOnlyBookmarks,
    const QString& tickUUID)
{
    return m_hooks.binderMenu(action, target, info, tickUUID, QString(), true, textOnlyBookmarks);
}

std::unique_ptr<platform::Menu> PLMProjectMenus::binderAndBookmarksMenuWithAction_target_tickDocumentWithUUID(
    const platform::CommandId& action, platform::Responder* target, const QString& tickUUID)
{
    return m_hooks.binderMenu(action, target, {}, tickUUID, QString(), true, false);
}

std::unique_ptr<platform::Menu> PLMProjectMenus::goToAndBookmarksMenuWithTickedDocumentUUID(const QString& tickUUID)
{
    return goToAndBookmarksMenuWithTickedDocumentUUID_representedObjectInfo(tickUUID, {});
}

std::unique_ptr<platform::Menu> PLMProjectMenus::goToAndBookmarksMenuWithTickedDocumentUUID_representedObjectInfo(
    const QString& tickUUID, const QVariantMap& info)
{
    return m_hooks.binderMenu(plmcommand::goToBinderDocument, nullptr, info, tickUUID, QString(), true, false);
}

std::unique_ptr<platform::Menu> PLMProjectMenus::pathMenuForBinderDocument(const PLMBinderDocumentPointer& item)
{
    using namespace projectmenus;
    auto menu = std::make_unique<platform::Menu>();
    // Without an item the menu still gets one entry, a dash, and is not left empty.
    if (!item) {
        menu->addItem(QStringLiteral("-"));
        return menu;
    }
    // Runs from the item up to the top of the binder: a scene in a chapter in a draft lists scene,
    // chapter, draft.
    for (PLMBinderDocumentPointer step = item; step; step = step->binderParent()) {
        std::unique_ptr<platform::MenuItem> menuItem
            = binderMenuItem(m_project, step, plmcommand::goToBinderDocumentInCurrentPath, nullptr, {}, QString());
        menuItem->setImage(PLMItemIconsPort::of(m_project).iconForBinderDocument(step));
        menu->addItem(menuItem.release());
    }
    return menu;
}

std::unique_ptr<platform::Menu> PLMProjectMenus::imagesMenuWithAction_target(
    const platform::CommandId& action, platform::Responder* target)
{
    using namespace projectmenus;
    PLMBinderDocumentList items;
    for (const PLMBinderDocumentPointer& item : PLMProjectItemsPort::of(m_project).allBinderDocuments()) {
        if (item->type() == PLMBinderDocument::ImageType || item->type() == PLMBinderDocument::PDFType)
            items.append(item);
    }
    std::stable_sort(
        items.begin(), items.end(), [](const PLMBinderDocumentPointer& a, const PLMBinderDocumentPointer& b) {
            return a->title().compare(b->title(), Qt::CaseInsensitive) < 0;
        });
    auto menu = std::make_unique<platform::Menu>();
    for (const PLMBinderDocumentPointer& item : items) {
        std::unique_ptr<platform::MenuItem> menuItem = binderMenuItem(m_project, item, action, target, {}, QString());
        const QString path = m_project.filePathForBinderDocument(item);
        // Adds to the object binderMenuItem made, so what it put there stays. A document titled
        // Map stored as 12.png gets the preferred name Map.png: the title names it, the stored
        // file gives the suffix.
        QVariantMap object = menuItem->representedObject().toMap();
        object.insert(QStringLiteral("Filepath"), path);
        object.insert(QStringLiteral("PreferredFilename"),
            QString(item->displayTitleForMainDocument(&m_project) + u'.' + QFileInfo(path).suffix()));
        menuItem->setRepresentedObject(object);
        menuItem->setImage(PLMItemIconsPort::of(m_project).iconForBinderDocument(item));
        menu->addItem(menuItem.release());
    }
    if (menu->numberOfItems() == 0)
        menu->addItem(headingItem(QStringLiteral("No Image Documents")).release())->setEnabled(false);
    return menu;
}

void PLMProjectMenus::updateFavoritesListWithKey_withBinderDocument(
    const QString& key, const PLMBinderDocumentPointer& item)
{
    using namespace projectmenus;
    // A use that names no list or has no lasting id is dropped before anything changes.
    if (key.isEmpty() || !item || item->uniqueID().isEmpty())
        return;
    const QString uuid = item->uniqueID();
    if (key == moveToKey)
        m_moveToAgainUUID = uuid;
    else if (key == appendKey)
        m_appendToAgainUUID = uuid;
    // Asked for after the new uuid is stored, as the Again items are built from it.
    askForAgainMenuItems();

    // toMap and toList give copies, so the changed lists go back in at each level before saving.
    QVariantMap lists = m_favoritesLists.value(key).toMap();
    QVariantList popular = lists.value(PLMFavoritesPopularKey).toList();
    QVariantList recent = lists.value(PLMFavoritesRecentKey).toList();
    // One time for both lists, so a use carries the same date in each.
    const QDateTime now = PLMProjectItemsPort::now();
    recordPopularUse(popular, uuid, now);
    recordRecentUse(recent, uuid, now);
    lists.insert(PLMFavoritesPopularKey, popular);
    lists.insert(PLMFavoritesRecentKey, recent);
    m_favoritesLists.insert(key, lists);
    m_hooks.saveFavoritesLists();
}

std::unique_ptr<platform::MenuItem> PLMProjectMenus::appendToAgainMenuItemWithAction_target(
    const platform::CommandId& action, platform::Responder* target)
{
    return projectmenus::againMenuItem(
        m_project, m_appendToAgainUUID, "Append Selection To \"%1\" Again", action, target);
}

std::unique_ptr<platform::MenuItem> PLMProjectMenus::moveToAgainMenuItemWithAction_target(
    const platform::CommandId& action, platform::Responder* target)
{
    return projectmenus::againMenuItem(m_project, m_moveToAgainUUID, "Move To \"%1\" Again", action, target);
}

// Builds the menu from two sources in order: the children of the project's templates folder, then
// the files of the outside templates folder after a separator. An empty external action leaves the
// second source out.
std::unique_ptr<platform::Menu> PLMProjectMenus::
    templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
        const platform::CommandId& templateAction, const platform::CommandId& externalTemplateAction,
        platform::Responder* target, bool addKeyEquivalent, bool usePlaceholder)
{
    using namespace projectmenus;
    std::unique_ptr<platform::Menu> menu;
    const PLMBinderDocumentPointer folder = m_project.templateBinderDocumentsFolder();
    if (folder && folder->childCount() > 0) {
        menu
            = menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID(
                folder->binderChildren(), templateAction, target, QVariantMap(), true, false, QString());
        // Goes to the first project template; outside templates get no shortcut, even when they
        // are the only entries.
        if (addKeyEquivalent && menu->numberOfItems() > 0)
            menu->itemAtIndex(0)->setKeyEquivalent(QKeySequence(QStringLiteral("Ctrl+Alt+Shift+N")));
    } else {
        menu = std::make_unique<platform::Menu>();
    }

    const QString outsideFolder = externalTemplateAction.isEmpty()
        ? QString()
        : PLMProjectModelsPort::of(m_project).neighbours().projectLists->externalTemplatesFolderPath();
    if (!outsideFolder.isEmpty() && QFileInfo(outsideFolder).isDir()) {
        QFileInfoList templates;
        collectOutsideTemplates(outsideFolder, templates);
        const QMimeDatabase types;
        // Starts true for an empty menu, so no separator opens it; otherwise one goes in before
        // the first outside file and before no later one. With no outside files there is none at
        // all.
        bool separated = menu->numberOfItems() == 0;
        for (const QFileInfo& file : templates) {
            if (!separated) {
                menu->addSeparatorItem();
                separated = true;
            }
            platform::MenuItem* item
                = menu->addItem(platform::deletingPathExtension(file.fileName()), externalTemplateAction);
            item->setTarget(target);
            item->setImage(JXImageQuickLookAdditions::iconForFile(file.filePath(), QSizeF(16, 16)));
            const bool isText = PLMProjectModelsPort::of(m_project).neighbours().projectLists->isImportableTextType(
                types.mimeTypeForFile(file).name());
            item->setRepresentedObject(
                QVariantMap {{QStringLiteral("File"), file.filePath()}, {QStringLiteral("isText"), isText}});
        }
    }

    // The menu is empty here only when neither source gave an item.
    if (usePlaceholder && menu->numberOfItems() == 0)
        menu->addItem(platform::localized("No templates folder set for project"));
    return menu;
}

std::unique_ptr<platform::Menu> PLMProjectMenus::templateBinderDocumentsMenuWithoutPlaceholderWithTarget(
    platform::Responder* target)
{
    using namespace projectmenus;
    // Can return a menu without items, since no placeholder is asked for.
    return templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
        plmcommand::addNewItemFromTemplate, plmcommand::addNewItemFromExternalTemplate, target, false, false);
}

// Tries the binder image first, then a file in the project's backdrop folder. Gives a default
// Image when neither is named.
platform::Image PLMProjectMenus::fullScreenBackgroundImage() const
{
    using namespace projectmenus;
    const QVariantMap& info = m_contents.fullScreenBackdrop;
    if (info.isEmpty())
        return {};
    const PLMBinderDocumentPointer item = PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(
        info.value(QStringLiteral("BinderUUID")).toString());
    if (item && item->type() == PLMBinderDocument::ImageType) {
        const QString path = m_project.filePathForBinderDocument(item);
        // Once the binder item has a path the answer is final: a file that cannot be read does not
        // fall through to the backdrop folder.
        if (!path.isEmpty())
            return imageFromFile(path);
    }
    // The name comes from the project file: only a file directly in the backdrop folder is read.
    const QString name = QFileInfo(info.value(QStringLiteral("Filename")).toString()).fileName();
    // fileName() cuts a/b/pic.jpg down to pic.jpg but lets . and .. through, and these name
    // folders, not files.
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
        return {};
    return imageFromFile(QDir(m_project.settingsFolderPath()).filePath(QStringLiteral("ComposeBackdrop/") + name));
}

// A reference into the project's contents, so it shows later changes; copy it to keep the present
// value.
const QVariantMap& PLMProjectMenus::fullScreenBackgroundImageInfo() const
{
    return m_contents.fullScreenBackdrop;
}

void PLMProjectMenus::fillTemplatesMenu(platform::Menu& menu, platform::Responder* target)
{
    // Emptied first, so that filling it again does not double the templates.
    menu.removeAllItems();
    std::unique_ptr<platform::Menu> built
        = templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
            plmcommand::addNewItemFromTemplate, plmcommand::addNewItemFromExternalTemplate, target, true, true);
    // The items (with their submenus) change menus: the main menu's submenu stays the one the bar knows.
    for (platform::MenuItem* item : built->items()) {
        built->removeAction(item);
        menu.addItem(item);
    }
}

// Just stores the id; nothing is announced, unlike the backdrop setter below.
void PLMProjectMenus::setTemplateBinderDocumentsFolderUUID(const QString& uuid)
{
    m_contents.templateFolderUUID = uuid;
}

void PLMProjectMenus::setFullScreenBackgroundImageInfo(const QVariantMap& info)
{
    // Stored before the post, so observers that read the info back get the new one. It travels
    // under the notification the display option toggles use, told apart by the name it carries.
    m_contents.fullScreenBackdrop = info;
    platform::NotificationCenter::defaultCenter().post(PLMDocumentTextDisplayOptionsDidChangeNotification,
        m_project.notificationObject(),
        {{PLMDocumentTextDisplayOptionKey, QStringLiteral("fullScreenBackgroundImageInfo")}});
}
