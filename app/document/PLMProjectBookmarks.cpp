// The project bookmarks: adding and removing items, the tests of the binder menus and the default folder of new
// bookmarked items.

#include "app/document/PLMProjectBookmarks.h"
#include "app/document/PLMProjectMainWindowState.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectPort.h"
#include "platform/foundation/NotificationCenter.h"
#include <QSet>

namespace plmbookmarks {

// Bookmark entries are maps read and written by these names; changing one would leave existing
// entries unrecognised.
const QString documentUUIDKey = QStringLiteral("DocumentUUID");
const QString titleKey = QStringLiteral("Title");
const QString urlStringKey = QStringLiteral("URLString");
// Names a UI state of the project, not a field of a bookmark entry.
const QString suppressFolderCheckKey = QStringLiteral("SuppressBookmarksFolderCheck");

// An entry that is no map, or has no document, gives an empty string, which callers must not take
// for an item.
QString entryUUID(const QVariant& entry)
{
    return entry.toMap().value(documentUUIDKey).toString();
}

// Null items are left out and duplicates collapse into one.
QSet<QString> uuidsOfItems(const PLMBinderDocumentList& items)
{
    QSet<QString> uuids;
    for (const PLMBinderDocumentPointer& item : items) {
        if (item)
            uuids.insert(item->uniqueID());
    }
    return uuids;
}

} // namespace plmbookmarks

// --- PLMProjectBookmarks

PLMProjectBookmarks::PLMProjectBookmarks(PLMProjectPort& project, QVariantList& bookmarks, QString& defaultFolderUUID,
    const PLMProjectMainWindowState& mainWindow)
    : m_project(project)
    , m_bookmarks(bookmarks)
    , m_defaultFolderUUID(defaultFolderUUID)
    , m_mainWindow(mainWindow)
{
}

PLMProjectBookmarks::~PLMProjectBookmarks() = default;

// Adding A and B to the list X, B first gives B, X and then A, B, X. An item already bookmarked
// moves to the top and is not listed twice.
void PLMProjectBookmarks::addBinderDocumentsToBookmarks(const PLMBinderDocumentList& items)
{
    using namespace plmbookmarks;
    QVariantList& bookmarks = m_bookmarks;
    // From the last to the first, each to the top: the items end up at the top in their order.
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        if (!*it)
            continue;
        const QString uuid = (*it)->uniqueID();
        // The old entry goes entirely, so a title it carried is replaced by the empty one of the
        // new entry.
        bookmarks.removeIf([&uuid](const QVariant& entry) { return entryUUID(entry) == uuid; });
        bookmarks.prepend(QVariantMap {{titleKey, QString()}, {urlStringKey, QString()}, {documentUUIDKey, uuid}});
    }
    // Posted once, after the whole list is in place, so observers do not see it half built.
    platform::NotificationCenter::defaultCenter().post(
        PLMProjectBookmarksWereUpdatedNotification, PLMProjectNotificationsPort::of(m_project).notificationObject());
    PLMProjectChangesPort::of(m_project).setHasChanges(true);
}

void PLMProjectBookmarks::removeBinderDocumentsFromBookmarks(const PLMBinderDocumentList& items)
{
    using namespace plmbookmarks;
    const QSet<QString> uuids = uuidsOfItems(items);
    m_bookmarks.removeIf([&uuids](const QVariant& entry) {
        const QString uuid = entryUUID(entry);
        // Entries without a document have an empty identifier; the first test keeps them from ever
        // being removed here.
        return !uuid.isEmpty() && uuids.contains(uuid);
    });
    platform::NotificationCenter::defaultCenter().post(
        PLMProjectBookmarksWereUpdatedNotification, PLMProjectNotificationsPort::of(m_project).notificationObject());
    PLMProjectChangesPort::of(m_project).setHasChanges(true);
}

bool PLMProjectBookmarks::projectBookmarksContainAnyOfBinderDocuments(const PLMBinderDocumentList& items) const
{
    using namespace plmbookmarks;
    const QSet<QString> uuids = uuidsOfItems(items);
    for (const QVariant& entry : m_bookmarks) {
        const QString uuid = entryUUID(entry);
        // A bookmark can outlast its item, so a match counts only if the project still finds the
        // item. For an empty list the answer is false.
        if (uuids.contains(uuid) && PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(uuid))
            return true;
    }
    return false;
}

// Gathers the bookmarked identifiers once, then looks for an item that is not among them. Null
// items are skipped, so an empty list gives true. Unlike the test for any item, this one does not
// ask whether the project still has them.
bool PLMProjectBookmarks::projectBookmarksContainAllBinderDocuments(const PLMBinderDocumentList& items) const
{
    using namespace plmbookmarks;
    QSet<QString> bookmarked;
    for (const QVariant& entry : m_bookmarks)
        bookmarked.insert(entryUUID(entry));
    for (const PLMBinderDocumentPointer& item : items) {
        if (item && !bookmarked.contains(item->uniqueID()))
            return false;
    }
    return true;
}

PLMBinderDocumentPointer PLMProjectBookmarks::bookmarksDefaultFolder() const
{
    // A folder that has gone, or lies in the trash, is no place for new documents: the research folder is.
    const PLMBinderTree* binder = PLMProjectBinderPort::of(m_project).binderController();
    // Null without a binder, so callers must be ready for no folder at all.
    const PLMBinderDocumentPointer research = binder ? binder->researchFolder() : nullptr;
    // An empty identifier means that no default folder was chosen.
    if (m_defaultFolderUUID.isEmpty())
        return research;
    const PLMBinderDocumentPointer folder
        = PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(m_defaultFolderUUID);
    const PLMBinderDocumentPointer trash = binder ? binder->trashFolder() : nullptr;
    // Rules out the trash itself as well as folders at any depth inside it. The stored identifier
    // is left alone, so a folder taken out of the trash becomes the default again.
    if (!folder || (trash && (folder == trash || folder->isDescendantOfNode(trash))))
        return research;
    return folder;
}

bool PLMProjectBookmarks::suppressBookmarksFolderCheck() const
{
    // An invalid value converts to false, which leaves the folder check on.
    return PLMProjectUIStatesPort::of(m_project).UIStateForKey(plmbookmarks::suppressFolderCheckKey).toBool();
}

// Goes into the project's UI states; unlike a change to the bookmarks, it posts no notification
// from here.
void PLMProjectBookmarks::setSuppressBookmarksFolderCheck(bool suppress)
{
    PLMProjectUIStatesPort::of(m_project).setUIElementState_forKey(
        QVariant(suppress), plmbookmarks::suppressFolderCheckKey);
}

void PLMProjectBookmarks::showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index)
{
    // Without window commands the request is dropped. The index is passed on unchecked.
    if (PLMDocumentWindowCommandsPort* commands = m_mainWindow.windowCommands())
        commands->showQuickReferencePanelWithProjectBookmarkAtIndex(index);
}
