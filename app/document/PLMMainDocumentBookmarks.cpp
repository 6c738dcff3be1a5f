// The project bookmarks: adding and removing items, the tests of the binder menus and the default folder of new
// bookmarked items. The commands that show the bookmarks belong to the project window.
#include "PLMMainDocument.h"

#include "PLMDocumentLinkTarget.h"
#include "PLMProjectListsServices.h"

#include "app/binder/PLMBinderController.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/NotificationCenter.h"

#include <QSet>
#include <QUrl>

namespace plmbookmarks {

const QString documentUUIDKey = QStringLiteral("DocumentUUID");
const QString titleKey = QStringLiteral("Title");
const QString urlStringKey = QStringLiteral("URLString");
const QString suppressFolderCheckKey = QStringLiteral("SuppressBookmarksFolderCheck");

QString entryUUID(const QVariant& entry)
{
    return entry.toMap().value(documentUUIDKey).toString();
}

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

void PLMMainDocument::addBinderDocumentsToBookmarks(const PLMBinderDocumentList& items)
{
    using namespace plmbookmarks;
    QVariantList& bookmarks = m_project.projectBookmarks;
    // From the last to the first, each to the top: the items end up at the top in their order.
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        if (!*it)
            continue;
        const QString uuid = (*it)->uniqueID();
        bookmarks.removeIf([&uuid](const QVariant& entry) { return entryUUID(entry) == uuid; });
        bookmarks.prepend(QVariantMap {{titleKey, QString()}, {urlStringKey, QString()}, {documentUUIDKey, uuid}});
    }
    platform::NotificationCenter::defaultCenter().post(
        PLMProjectBookmarksWereUpdatedNotification, notificationObject());
    setHasChanges(true);
}

void PLMMainDocument::removeBinderDocumentsFromBookmarks(const PLMBinderDocumentList& items)
{
    using namespace plmbookmarks;
    const QSet<QString> uuids = uuidsOfItems(items);
    m_project.projectBookmarks.removeIf([&uuids](const QVariant& entry) {
        const QString uuid = entryUUID(entry);
        return !uuid.isEmpty() && uuids.contains(uuid);
    });
    platform::NotificationCenter::defaultCenter().post(
        PLMProjectBookmarksWereUpdatedNotification, notificationObject());
    setHasChanges(true);
}

bool PLMMainDocument::projectBookmarksContainAnyOfBinderDocuments(const PLMBinderDocumentList& items) const
{
    using namespace plmbookmarks;
    const QSet<QString> uuids = uuidsOfItems(items);
    for (const QVariant& entry : m_project.projectBookmarks) {
        const QString uuid = entryUUID(entry);
        if (uuids.contains(uuid) && binderDocumentForUniqueID(uuid))
            return true;
    }
    return false;
}

bool PLMMainDocument::projectBookmarksContainAllBinderDocuments(const PLMBinderDocumentList& items) const
{
    using namespace plmbookmarks;
    QSet<QString> bookmarked;
    for (const QVariant& entry : m_project.projectBookmarks)
        bookmarked.insert(entryUUID(entry));
    for (const PLMBinderDocumentPointer& item : items) {
        if (item && !bookmarked.contains(item->uniqueID()))
            return false;
    }
    return true;
}

PLMMainDocument::Pointer PLMMainDocument::bookmarksDefaultFolder() const
{
    // A folder that has gone, or lies in the trash, is no place for new documents: the research folder is.
    const Pointer research = m_binderController ? m_binderController->researchFolder() : nullptr;
    if (m_project.bookmarksFolderUUID.isEmpty())
        return research;
    const Pointer folder = binderDocumentForUniqueID(m_project.bookmarksFolderUUID);
    const Pointer trash = m_binderController ? m_binderController->trashFolder() : nullptr;
    if (!folder || (trash && (folder == trash || folder->isDescendantOfNode(trash))))
        return research;
    return folder;
}

bool PLMMainDocument::suppressBookmarksFolderCheck() const
{
    return UIStateForKey(plmbookmarks::suppressFolderCheckKey).toBool();
}

void PLMMainDocument::setSuppressBookmarksFolderCheck(bool suppress)
{
    setUIElementState_forKey(QVariant(suppress), plmbookmarks::suppressFolderCheckKey);
}
