// Deleting items completely: their folders and snapshots leave the package, the document forgets them, and
// bookmarks to them go.
#include "PLMMainDocument.h"

#include "app/document/PLMProjectSettingsFiles.h"
#include "app/document/PLMProjectSync.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderTree.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace plmdeletion {

// Removes the item's own folder in the container folder: the entry named by its UUID directly inside it,
// and nothing else. An identifier that could name anything but such an entry ("", "..", "a/b") removes
// nothing and fails. A symbolic link is removed as a link, never followed. True when nothing is left.
bool removeItemFolder(const QString& container, const QString& name)
{
    // The single dot is refused separately: joined to the container it would name the container
    // itself, and the recursive removal below would take every item's folder.
    if (!PLMXMLElementReading::isSafeFileNameComponent(name) || name == QLatin1String("."))
        return false;
    const QString path = QDir(container).filePath(name);
    const QFileInfo info(path);
    // exists() follows links and so is false for a link whose target is gone; isSymLink() catches
    // that one, so that it is still removed. An entry that is really absent counts as success, so
    // an item that never had a folder is not reported as a failure.
    if (!info.exists() && !info.isSymLink())
        return true;
    // The link test has to come before the folder branch, since isDir() is also true for a link to
    // a folder.
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(path);
    return QDir(path).removeRecursively();
}

// The order of the kept bookmarks is preserved, and a bookmark without a DocumentUUID stays. With
// A deleted, the bookmarks A, (no UUID), B become (no UUID), B. The flag is only ever raised,
// never lowered, so the caller must start it at false.
QVariantList bookmarksWithout(const QVariantList& bookmarks, const QSet<QString>& uuids, bool* dropped)
{
    QVariantList kept;
    for (const QVariant& bookmark : bookmarks) {
        const QString uuid = bookmark.toMap().value(QStringLiteral("DocumentUUID")).toString();
        if (!uuid.isEmpty() && uuids.contains(uuid))
            *dropped = true;
        else
            kept.append(bookmark);
    }
    return kept;
}

} // namespace plmdeletion

using namespace plmdeletion;

// --- Deleting items completely (the item edits ask it) ----------------------------------------------------------

void PLMMainDocument::deleteBinderDocumentsCompletely_forMobileSync(const PLMBinderDocumentList& items, bool forMobileSync)
{
    // One unmovable root folder among the items refuses the whole request before anything has been
    // touched. A deletion for the mobile sync skips this test.
    if (!forMobileSync && PLMBinderTree::documentsContainUnmovableRootFolder(items)) {
        qWarning().noquote() << "*** PLMMainDocument error: -deleteBinderDocumentsCompletely: called on compulsory "
                                "root folder.";
        platform::beep();
        return;
    }

    PLMMainDocument& document = *this;
    document.removeBinderDocumentsFromFavorites(items);

    // Posted while the items' files and texts are still there, so that observers can let go of
    // them or read them a last time.
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentWillBeDeletedNotification,
        document.notificationObject(), {{PLMBinderDocumentsToBeDeletedKey, QVariant::fromValue(items)}});
    // This has to be a copy taken before the loop: the loop removes each item's entry from the
    // live map, and the sync record at the end still needs the old numbers.
    const QMap<QString, qint64> folderSyncMap = document.m_project.externalSyncMap;

    const QString dataFolder = document.dataFolderPath();
    const QString snapshotsFolder = QDir(document.projectPath()).filePath(QStringLiteral("Snapshots"));
    PLMBinderDocumentList deleted;
    QStringList deletedUUIDs;
    bool partlyFailed = false;
    // Walked from the back, so in a list that names parents before their descendants the
    // descendants go first.
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        const Pointer& item = *it;
        const QString uuid = item ? item->uniqueID() : QString();
        // Without an identifier there is no folder to find and no record to clear, and the attempt
        // would only count as a failed removal.
        if (uuid.isEmpty())
            continue;
        bool removed = removeItemFolder(dataFolder, uuid);
        // Only text items have a snapshot folder to remove; for the UUID ABC it is
        // Snapshots/ABC.snapshots. It is tried even when the item's own folder could not be
        // removed, and either failure marks the item as not removed.
        if (item->isTextType() && !removeItemFolder(snapshotsFolder, uuid + QStringLiteral(".snapshots")))
            removed = false;

        // From here to the special folders, whatever the document holds under this UUID is
        // dropped, regardless of the outcome on disk. A new store keyed by item UUID needs its own
        // line here, or its entry outlives the item.
        document.m_searchIndex.forgetSnapshotSearchIndexStringsOfUniqueID(uuid);
        document.m_searchIndex.mutableSearchIndexStrings().remove(uuid);
        document.clearDocumentChecksumsForBinderDocument(item);
        document.m_itemTextStore.removeTextStorages(uuid);
        document.m_itemTextStore.documentSHA1Values().remove(uuid);
        document.m_itemTextStore.wordCounts().remove(uuid);
        document.m_neighbours.settingsFiles->removeBinderDocumentFromRecents(document, uuid);
        document.m_changeTracker.unsavedBinderDocumentUUIDs().remove(uuid);
        // A pending edit of a deleted PDF has nowhere to go: the next save would report it as failed.
        document.unsavedPDFDocuments().remove(uuid);
        document.m_project.externalSyncMap.remove(uuid);
        document.m_changeTracker.binderDocumentUUIDsWithMainTextChangedSinceLastManualSave().remove(uuid);
        // The project must not go on naming a deleted item as its template folder; the same holds
        // for the bookmarks folder below.
        if (document.m_project.templateFolderUUID == uuid)
            document.m_project.templateFolderUUID.clear();
        if (document.m_project.bookmarksFolderUUID == uuid)
            document.m_project.bookmarksFolderUUID.clear();

        // Only items whose files are gone enter these two lists, and the lists alone decide what
        // leaves the binder, loses its bookmarks and is recorded as deleted. If one of three items
        // fails, the other two are still carried through.
        if (removed) {
            deleted.append(item);
            deletedUUIDs.append(uuid);
        } else {
            qWarning().noquote() << QStringLiteral("*** Error: Could not delete the files of \"%1\" (ID: %2).")
                                        .arg(item->displayTitleForMainDocument(&document), uuid);
            partlyFailed = true;
        }
    }

    if (!deleted.isEmpty()) {
        // For the mobile sync the items are not taken out of the binder here, and further down
        // neither the change flag nor the completion notification is raised.
        if (!forMobileSync)
            document.m_binderController->removeBinderDocuments(deleted);
        document.updateProjectAndDocumentBookmarksForDeletedDocumentUniqueIDs(deletedUUIDs);
        for (const QString& uuid : std::as_const(deletedUUIDs))
            document.m_changeTracker.deletedDocumentUUIDsSinceLastSave().insert(uuid);
    }
    // Recorded undo steps may refer to the deleted items, whose files cannot be brought back, so
    // the whole history goes and not just some steps.
    if (platform::UndoManager* undo = document.undoManager())
        undo->removeAllActions();
    if (!forMobileSync)
        document.setHasChanges(true);
    // Gets the map copied before the loop; the project's own map no longer has entries for these
    // UUIDs.
    if (document.m_neighbours.sync)
        document.m_neighbours.sync->recordDeletedDocumentUniqueIDsSinceLastSyncIfNecessary_folderSyncMap(
            document, deletedUUIDs, folderSyncMap);

    // Shown once, after the loop and its bookkeeping, however many items failed; the log above
    // names each of them.
    if (partlyFailed) {
        JXRunAlertPanel(platform::localized("Some Files Could Not Be Deleted"),
            platform::localized("There was an error removing files from disk - some of the files could not be "
                                "deleted. Please check your file permissions."),
            platform::localized("OK"), QString(), QString(), QString());
    }
    if (!forMobileSync)
        platform::NotificationCenter::defaultCenter().post(
            PLMBinderDocumentsWereDeletedCompletelyNotification, document.notificationObject());
    // The folders have already left the disk, so the settings files that may name the items are
    // rewritten now and do not wait for the next save. A document without a local file has no
    // package to write to.
    if (document.fileURL().isLocalFile()) {
        document.saveUISettingsFileToProjectURL(document.fileURL());
        document.m_neighbours.settingsFiles->saveRecentsFileIfNeededToProjectURL(document, document.fileURL());
        document.saveFavoritesListsToProjectURL(document.fileURL());
    }
}

// --- The favourites and bookmarks of deleted items -------------------------------------------------------------

void PLMMainDocument::removeBinderDocumentsFromFavorites(const PLMBinderDocumentList& items)
{
    // Items that are null or have no identifier are left out, so the set never holds an empty
    // string on this path.
    QSet<QString> uuids;
    for (const Pointer& item : items) {
        if (item && !item->uniqueID().isEmpty())
            uuids.insert(item->uniqueID());
    }
    removeBinderDocumentsWithUniqueIDsFromFavorites(uuids);
}

void PLMMainDocument::removeBinderDocumentsWithUniqueIDsFromFavorites(const QSet<QString>& uuids)
{
    if (uuids.isEmpty())
        return;
    QVariantMap& favorites = m_menus.favoritesLists();
    // The lists nest three deep: a key for each command, then the recent and popular lists, then
    // the entries. All keys are gone through, so an item leaves every command's favourites at
    // once. Only memory changes here; writing the file is left to the caller.
    for (auto it = favorites.begin(); it != favorites.end(); ++it) {
        QVariantMap lists = it.value().toMap();
        if (lists.isEmpty())
            continue;
        for (const QString& list : {PLMFavoritesRecentKey, PLMFavoritesPopularKey}) {
            // A list that is absent stays absent and is not created empty.
            if (!lists.contains(list))
                continue;
            QVariantList kept;
            for (const QVariant& entry : lists.value(list).toList()) {
                // An entry without a UUID reads as the empty string and goes only if the set
                // contains that string. A deletion never puts it there, but the favourites menu
                // can when it meets such an entry.
                if (!uuids.contains(entry.toMap().value(PLMFavoritesBinderUUIDKey).toString()))
                    kept.append(entry);
            }
            lists.insert(list, kept);
        }
        // toMap() gave a copy, so without this assignment the filtered lists would be lost.
        it.value() = lists;
    }
}

void PLMMainDocument::saveFavoritesListsToProjectURL(const QUrl& projectURL)
{
    if (!projectURL.isLocalFile())
        return;
    // A failed write keeps the lists as they are; the next use writes them again.
    const QString path = QDir(projectURL.toLocalFile()).filePath(QStringLiteral("Settings/favorites.xml"));
    if (!m_neighbours.settingsFiles->saveFavoritesInfo_toPath(m_menus.favoritesLists(), path))
        qWarning().noquote() << "Could not write the favourites file" << path;
}

void PLMMainDocument::updateProjectAndDocumentBookmarksForDeletedDocumentUniqueIDs(const QStringList& uuids)
{
    const QSet<QString> deleted(uuids.cbegin(), uuids.cend());
    // Any item may hold bookmarks to the deleted ones, so the whole binder is searched. An item is
    // changed and announced only if it really lost a bookmark, which spares observers needless
    // updates.
    for (const Pointer& item : allBinderDocuments()) {
        if (item->bookmarks().isEmpty())
            continue;
        bool dropped = false;
        const QVariantList kept = bookmarksWithout(item->bookmarks(), deleted, &dropped);
        if (!dropped)
            continue;
        item->setBookmarks(kept);
        platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentBookmarksWereUpdatedNotification,
            notificationObject(), {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
    }
    // The items' bookmarks are finished by now, so leaving early skips nothing but the project's
    // own list.
    if (m_project.projectBookmarks.isEmpty())
        return;
    bool dropped = false;
    const QVariantList kept = bookmarksWithout(m_project.projectBookmarks, deleted, &dropped);
    if (dropped) {
        m_project.projectBookmarks = kept;
        platform::NotificationCenter::defaultCenter().post(
            PLMProjectBookmarksWereUpdatedNotification, notificationObject());
    }
}

// When a list holds both a folder F and its child C, expanding it can give F, C, C; the result is
// F, C. The first occurrence keeps its place, and null entries are dropped. Items are told apart
// by object, not by UUID.
PLMBinderDocumentList PLMMainDocument::flatListOfBinderDocumentsFromList(const PLMBinderDocumentList& items)
{
    PLMBinderDocumentList flat;
    QSet<const PLMBinderDocument*> seen;
    for (const Pointer& item : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(items)) {
        if (item && !seen.contains(item.get())) {
            seen.insert(item.get());
            flat.append(item);
        }
    }
    return flat;
}
