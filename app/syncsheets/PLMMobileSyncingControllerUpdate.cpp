/*
 * Merges the mobile edition's state into the desktop project. The update builds a binder in the
 * mobile order from copies of the desktop items, moves each item's files from the mobile data
 * folder into the desktop's, and finally makes the merged info the new desktop info.
 * m_mobileProjectInfo is only read, and m_desktopProjectInfo is replaced only on success. The
 * checksums listing separates files deleted on the mobile edition from files that are merely
 * absent. Both infos must be loaded before the update, and the mobile folder may be removed only
 * after it, since files and writing history are taken from there.
 */
#include "PLMMobileSyncingController.h"
#include "PLMMobileSyncingDelegate.h"
#include "app/syncsheets/PLMMobileSyncFiles.h"

#include "app/projectfiles/PLMWritingHistory.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "platform/foundation/Localized.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstdio>

using namespace mobilesync;

namespace {

// Carries the desktop's card image extension from the binder merge to the file step, inside the
// media settings of the merged item. It is taken out again when the item's folder is handled.
const QString OldIndexCardImageExtensionKey = QStringLiteral("OldIndexCardImageExtension");

// Expects texts that are already localized, since some of them have a title filled in.
platform::Error syncError(const QString& description, const QString& suggestion)
{
    return platform::Error(PLMPlumenerErrorDomain, 0,
        {{platform::LocalizedDescriptionKey, description},
            {platform::LocalizedRecoverySuggestionErrorKey, suggestion}});
}

// rename(2): the file takes the place of the target in one step, so the desktop never lacks it.
bool moveFileOver(const QString& from, const QString& to)
{
    // A rename works only within one file system; across two it fails and the caller sees false.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// What the mobile edition's checksums file says of an item folder's files: a file may be taken as deleted
// on the mobile edition only when the file was read and lists the folder but not the file.
class ChecksumListing {
public:
    explicit ChecksumListing(const std::optional<QVariantMap>& checksums)
    {
        // With no checksums the listing stays unreadable, and no file is then reported as deleted.
        if (!checksums)
            return;
        m_readable = true;
        for (auto it = checksums->cbegin(); it != checksums->cend(); ++it) {
            const QString& key = it.key();
            const qsizetype slash = key.indexOf(u'/');
            // The key "AB/notes.rtf" enters AB as a folder and the whole key as a file. A bare
            // "AB" goes into both sets, which does no harm because file lookups contain a slash.
            m_folders.insert(slash < 0 ? key : key.left(slash));
            m_files.insert(key);
        }
    }
    // If AB is listed but "AB/synopsis.txt" is not, that file counts as deleted. For a folder CD
    // that is not listed at all the answer is false, because nothing is known about it.
    bool fileWasDeleted(const QString& uuid, const QString& name) const
    {
        return m_readable && m_folders.contains(uuid) && !m_files.contains(uuid + u'/' + name);
    }

private:
    bool m_readable = false;
    QSet<QString> m_folders;
    QSet<QString> m_files;
};

} // namespace

// Two absent files match, and an empty path counts as absent. A file on one side only is a
// difference; when both exist, their SHA-1 values decide.
bool PLMMobileSyncingController::projectFile_matchesMobileFile(const QString& desktopPath, const QString& mobilePath)
{
    if (desktopPath.isEmpty() && mobilePath.isEmpty())
        return true;
    const bool desktopExists = !desktopPath.isEmpty() && QFileInfo::exists(desktopPath);
    const bool mobileExists = !mobilePath.isEmpty() && QFileInfo::exists(mobilePath);
    if (!desktopExists && !mobileExists)
        return true;
    if (desktopExists != mobileExists)
        return false;
    return JXFileManagerAdditions::fileAtPath_matchesSHA1ValueOfFileAtPath(desktopPath, mobilePath);
}

// True in two cases: the mobile file exists, fits a non-empty digest and has a desktop
// counterpart, or there is no mobile file, no digest and no desktop file. Every mixture is false,
// such as a digest whose file is gone.
bool PLMMobileSyncingController::mobileFileAtPath_matchesSHA1Value_andOriginalProjectFile(
    const QString& mobilePath, const QString& digest, const QString& desktopPath)
{
    const bool desktopExists = QFileInfo::exists(desktopPath);
    if (QFileInfo::exists(mobilePath))
        return !digest.isEmpty() && JXFileManagerAdditions::fileAtPath_matchesSHA1Value(mobilePath, digest)
            && desktopExists;
    return digest.isEmpty() && !desktopExists;
}

// Puts a copy of the desktop item where the mobile item stood, with the mobile attributes and
// children. The binder is changed in place, and the old mobile item is left without children.
// Returns null, with the binder unchanged, when there is no mobile item or it is not found.
PLMBinderDocumentPointer
PLMMobileSyncingController::replaceMobileBinderDocument_withCopyOfDesktopBinderDocument_inBinder(
    const PLMBinderDocumentPointer& mobile, const PLMBinderDocument& desktop, PLMBinderDocumentList& binder)
{
    if (!mobile)
        return nullptr;
    const PLMBinderDocumentPointer parent = mobile->binderParent();
    // An item without a parent is at the top level, so its position is looked up in the binder
    // list itself.
    const qsizetype index = parent ? parent->binderChildren().indexOf(mobile) : binder.indexOf(mobile);
    if (index < 0) {
        qWarning().noquote() << "Child index not found! PLMMobileSyncingController: invalid document or binder sent to "
                                "-replaceMobileBinderDocument:withCopyOfDesktopBinderDocument:inBinder:";
        return nullptr;
    }
    PLMBinderDocumentPointer copy = desktop.copyItem();
    // The tree must come from the mobile side alone, so children the desktop copy may have brought
    // are dropped.
    copy->setBinderChildren({});
    // Noted before the mobile attributes are copied in, because the extension may change there and
    // the old image file could then no longer be named.
    if (!desktop.indexCardImagePathExtension().isEmpty())
        copy->mutableMediaSettings().insert(OldIndexCardImageExtensionKey, desktop.indexCardImagePathExtension());
    copy->copyAllMobileAttributesFromBinderDocument(*mobile);
    const PLMBinderDocumentList children = mobile->binderChildren();
    // The children are detached from the mobile item before the copy takes them, so that they do
    // not belong to two parents at once.
    mobile->setBinderChildren({});
    copy->setBinderChildren(children);
    if (parent) {
        // Removing and inserting at the same index keeps the order of the siblings.
        parent->removeChildAtIndex(index);
        parent->insertChild_atIndex(copy, index);
    } else {
        binder.replace(index, copy);
    }
    return copy;
}

// The output pointers may be null, and those given are cleared first. A missing mobile binder
// returns false with an empty error; other failures describe themselves. Files are moved item by
// item and not rolled back, so a failed run can leave some items already transferred, and a later
// run goes on with the folders that remain.
bool PLMMobileSyncingController::
    updateDesktopDataFromMobileDataWithObsoleteDocuments_updatedUUIDs_collectionUUIDs_error(
        PLMBinderDocumentList* obsolete, QStringList* updatedUUIDs, QStringList* collectionUUIDs,
        platform::Error* error)
{
    if (obsolete)
        obsolete->clear();
    if (updatedUUIDs)
        updatedUUIDs->clear();
    if (collectionUUIDs)
        collectionUUIDs->clear();
    if (error)
        *error = {};
    const PLMBinderDocumentList mobileBinder
        = m_mobileProjectInfo.value(PLMMobileBinderKey).value<PLMBinderDocumentList>();
    // An empty mobile binder is not merged: every desktop item would come out as obsolete.
    if (m_mobileProjectInfo.isEmpty() || mobileBinder.isEmpty())
        return false;
    if (m_desktopProjectInfo.isEmpty()) {
        platform::setError(error,
            syncError(platform::localized("No project data found"),
                platform::localized("An attempt was made to update desktop project data from mobile data, but no "
                                    "desktop project data could be found.")));
        return false;
    }
    if (!requireProjectPath("-updateDesktopDataFromMobileData"))
        return false;

    startStage(platform::localized("Updating project from mobile data..."), -1);
    // A copy, so that a failed update leaves the mobile info as it was read for another try.
    PLMBinderDocumentList merged;
    for (const PLMBinderDocumentPointer& item : mobileBinder)
        merged.append(item->copyItem());
    // Points from UUID to the item in the merged tree; entries are exchanged below as desktop
    // copies take their places.
    UUIDTable mobileMap;
    const PLMBinderDocumentList mobileFlattened = PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(merged);
    for (const PLMBinderDocumentPointer& item : mobileFlattened)
        mobileMap.insert(item->uniqueID(), item);
    const PLMBinderDocumentList desktopFlattened = PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(
        m_desktopProjectInfo.value(PLMMobileBinderKey).value<PLMBinderDocumentList>());
    QSet<QString> desktopUUIDs;
    for (const PLMBinderDocumentPointer& item : desktopFlattened)
        desktopUUIDs.insert(item->uniqueID());

    QStringList updated;
    QStringList collection;
    // Items the desktop does not know are reported as updated even if they have no data folder.
    // The omit flag keeps them out of the collection list only.
    for (const PLMBinderDocumentPointer& item : mobileFlattened) {
        if (desktopUUIDs.contains(item->uniqueID()))
            continue;
        updated.append(item->uniqueID());
        if (!item->properties().value(PLMOmitFromSyncCollectionKey).toBool())
            collection.append(item->uniqueID());
    }
    PLMBinderDocumentList obsoleteItems;
    for (const PLMBinderDocumentPointer& desktop : desktopFlattened) {
        const PLMBinderDocumentPointer mobile = mobileMap.value(desktop->uniqueID());
        // Desktop items gone from the mobile binder are handed to the caller; neither they nor
        // their files are removed here.
        if (!mobile) {
            obsoleteItems.append(desktop);
            continue;
        }
        const PLMBinderDocumentPointer copy
            = replaceMobileBinderDocument_withCopyOfDesktopBinderDocument_inBinder(mobile, *desktop, merged);
        // No file has been moved yet at this point, so leaving here changes nothing on disk.
        if (!copy) {
            endStage();
            platform::setError(error,
                syncError(platform::localized("Error moving mobile files to project package."),
                    platform::localized("The mobile binder could not be merged with the project.")));
            return false;
        }
        // The file step must see the item that is now in the tree. The replaced one is detached
        // and lacks the note of the old card image extension.
        mobileMap.insert(copy->uniqueID(), copy);
    }
    if (obsolete)
        *obsolete = obsoleteItems;

    const ChecksumListing checksums(
        checksumsFilePath().isEmpty() ? std::nullopt : checksumInfoForChecksumsFile(checksumsFilePath()));
    const QString dataFolder = mobileDataFolderPath();
    const QStringList entries = entriesOfFolder(dataFolder);
    startStage(platform::localized("Updating documents from mobile data..."), entries.size());
    bool allMoved = true;
    bool foldersMade = true;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        processStep(i + 1,
            platform::localized("Updating documents from mobile data (%1 of %2)...").arg(i + 1).arg(entries.size()));
        const QString& uuid = entries.at(i);
        const PLMBinderDocumentPointer item = mobileMap.value(uuid);
        const QFileInfo folderInfo(QDir(dataFolder).filePath(uuid));
        // The folder name is taken as the UUID. Plain files such as the checksums, links, and
        // folders of items not in the binder are passed over.
        if (!item || !folderInfo.isDir() || folderInfo.isSymLink())
            continue;
        // A data folder marks an existing item as updated. New items are already listed, so one
        // with the omit flag is not added to the collection here after all.
        if (!updated.contains(uuid)) {
            updated.append(uuid);
            collection.append(uuid);
        }
        const QString desktopFolder = QDir(desktopDataFolderPath()).filePath(uuid);
        if (!QDir().mkpath(desktopFolder)) {
            // The loop goes on with the other items, but this flag makes the whole run return
            // false. The error set here stands unless a failed move replaces it with the general
            // one.
            foldersMade = false;
            qWarning().noquote() << QStringLiteral(
                "*** PLMMobileSyncingController error - failed to create root project data folder for document "
                "with UUID %1.")
                                        .arg(uuid);
            platform::setError(error,
                syncError(platform::localized("Could not create document UUID directory."),
                    platform::localized("There was a problem creating a UUID directory inside the project package "
                                        "for the mobile binder document \"%1\".")
                        .arg(item->title().isEmpty() ? platform::localized("Untitled") : item->title())));
        }
        bool itemMoved = true;
        // A source that does not exist is no failure, since items need not have every kind of
        // file. Only a failed rename clears itemMoved, which keeps the mobile folder for another
        // try.
        const auto moveIn = [&itemMoved](const QString& from, const QString& to) {
            if (from.isEmpty() || to.isEmpty() || !QFileInfo::exists(from))
                return;
            if (!moveFileOver(from, to))
                itemMoved = false;
        };
        // A desktop file goes only when the mobile edition is known to have deleted it: a file merely
        // missing from the folder (a cloud service still downloading it) must not take the desktop's away.
        const auto removeIfDeleted = [&](const QString& desktopPath, const QString& mobileName) {
            if (!desktopPath.isEmpty() && QFileInfo::exists(desktopPath) && checksums.fileWasDeleted(uuid, mobileName))
                QFile::remove(desktopPath);
        };

        QString desktopNotesStyles;
        QString mobileNotesStyles;
        const QString desktopNotes
            = notesTextRootProjectFilepathForBinderDocument_stylesPath(*item, &desktopNotesStyles);
        const QString mobileNotes = notesTextMobileFilepathForBinderDocument_stylesPath(*item, &mobileNotesStyles);
        // Notes and their styles travel as a pair: when notes arrive without a styles file, the
        // desktop's old styles would no longer fit the text and are removed.
        if (QFileInfo::exists(mobileNotes)) {
            moveIn(mobileNotes, desktopNotes);
            if (QFileInfo::exists(mobileNotesStyles))
                moveIn(mobileNotesStyles, desktopNotesStyles);
            else
                QFile::remove(desktopNotesStyles);
        } else if (checksums.fileWasDeleted(uuid, QFileInfo(mobileNotes).fileName())) {
            removeIfDeleted(desktopNotes, QFileInfo(mobileNotes).fileName());
            QFile::remove(desktopNotesStyles);
        }

        const QString desktopSynopsis = synopsisRootProjectFilepathForBinderDocument(*item);
        const QString mobileSynopsis = synopsisMobileFilepathForBinderDocument(*item);
        if (QFileInfo::exists(mobileSynopsis))
            moveIn(mobileSynopsis, desktopSynopsis);
        else
            removeIfDeleted(desktopSynopsis, QFileInfo(mobileSynopsis).fileName());

        const QString oldCardExtension = item->mediaSettings().value(OldIndexCardImageExtensionKey).toString();
        const QString mobileCard = cardImageMobileFilepathForBinderDocument(*item);
        // With a "png" on the desktop and a "jpg" arriving, the rename would not overwrite the old
        // file and both would remain. With equal extensions the move below replaces it, so nothing
        // is deleted first.
        if (!oldCardExtension.isEmpty() && QFileInfo::exists(mobileCard)
            && oldCardExtension != item->indexCardImagePathExtension()) {
            // The mobile edition brings an image of another kind: the old one goes.
            QFile::remove(uuidFilepathForCardImageOfBinderDocument_dataFolderPath_extension(
                *item, desktopDataFolderPath(), oldCardExtension));
        }
        // The note has served its purpose and must not stay in the merged binder, which becomes
        // the desktop info.
        item->mutableMediaSettings().remove(OldIndexCardImageExtensionKey);
        if (!item->indexCardImagePathExtension().isEmpty() && QFileInfo::exists(mobileCard))
            moveIn(mobileCard, cardImageRootProjectFilepathForBinderDocument(*item));

        if (item->isTextType()) {
            QString desktopComments;
            QString desktopStyles;
            QString mobileComments;
            QString mobileStyles;
            const QString desktopText = mainTextRootProjectFilepathForBinderDocument_commentsPath_stylesPath(
                *item, &desktopComments, &desktopStyles);
            const QString mobileText = mainTextMobileFilepathForBinderDocument_commentsPath_stylesPath(
                *item, &mobileComments, &mobileStyles);
            // All three files are compared, so a change in the comments or styles alone also
            // counts. When all are equal nothing is moved, and the mobile files go with their
            // folder.
            const bool same = projectFile_matchesMobileFile(desktopText, mobileText)
                && projectFile_matchesMobileFile(desktopComments, mobileComments)
                && projectFile_matchesMobileFile(desktopStyles, mobileStyles);
            const bool textArrives = QFileInfo::exists(mobileText);
            // A missing mobile text counts as deleted only if the listing says so. If it neither
            // arrives nor was deleted, the desktop's text, comments and styles are left alone.
            const bool textDeleted = !textArrives && QFileInfo::exists(desktopText)
                && checksums.fileWasDeleted(uuid, QFileInfo(mobileText).fileName());
            if (!same && (textArrives || textDeleted)) {
                // The snapshot has to come before the move or removal, while the old text is still
                // on disk. Items new to the desktop have no earlier text to keep.
                if (m_delegate && desktopUUIDs.contains(uuid))
                    m_delegate->mobileSyncController_takeSnapshotOfBinderDocumentIfNecessary(*this, item);
                if (textArrives) {
                    moveIn(mobileText, desktopText);
                    // Comments and styles belong to the text they came with.
                    if (QFileInfo::exists(mobileComments))
                        moveIn(mobileComments, desktopComments);
                    else
                        QFile::remove(desktopComments);
                    if (QFileInfo::exists(mobileStyles))
                        moveIn(mobileStyles, desktopStyles);
                    else
                        QFile::remove(desktopStyles);
                } else {
                    QFile::remove(desktopText);
                    QFile::remove(desktopComments);
                    QFile::remove(desktopStyles);
                }
            }
        } else {
            // Media files are moved without comparison, and a missing one does not touch the
            // desktop's file.
            const QString mobileMedia = mediaMobileFilepathForBinderDocument(*item);
            if (QFileInfo::exists(mobileMedia))
                moveIn(mobileMedia, mediaRootProjectFilepathForBinderDocument(*item));
        }
        // Once its files are in, the item's folder goes, so that a second run after a failure does not
        // take the desktop's files for files the mobile edition deleted.
        if (itemMoved)
            removePath(folderInfo.filePath());
        // One failed item fails the run, though the remaining items are still processed.
        allMoved = itemMoved && allMoved;
    }
    // Both lists are filled even when a move failed, so the return value has to be checked as
    // well.
    if (updatedUUIDs)
        *updatedUUIDs = updated;
    if (collectionUUIDs)
        *collectionUUIDs = collection;
    endStage();

    bool succeeded = false;
    // A failed move is reported before a failed folder. If only a folder failed, the error set in
    // the loop remains and the result is false.
    if (!allMoved) {
        platform::setError(error,
            syncError(platform::localized("Error moving mobile files to project package."),
                platform::localized("There was a problem transferring the mobile data to the main project. Please "
                                    "check your available disk space and permissions.")));
    } else if (foldersMade) {
        // The history lies in the mobile folder, so it has to be read before that folder is
        // removed. A missing or empty history adds nothing to the new info.
        const QString historyPath = QDir(mobileFolderPath()).filePath(QStringLiteral("writing.history"));
        const std::optional<QVariantList> history
            = QFileInfo::exists(historyPath) ? PLMWritingHistory::wrtingHistoryFromFile(historyPath) : std::nullopt;
        // Starts from the mobile info and replaces what belongs to this side: a new sync UUID, the
        // desktop's device name, the current time and the merged binder.
        QVariantMap info = m_mobileProjectInfo;
        info.insert(PLMMobileSyncUUIDKey, JXStringUtilities::uniqueString());
        const QString deviceName = m_desktopProjectInfo.value(PLMMobileDeviceNameKey).toString();
        info.insert(PLMMobileDeviceNameKey, deviceName.isEmpty() ? QStringLiteral("Desktop Device") : deviceName);
        info.insert(PLMMobileModifiedDateKey, QDateTime::currentDateTime());
        info.insert(PLMMobileBinderKey, QVariant::fromValue(merged));
        if (history && !history->isEmpty())
            info.insert(PLMMobileWritingHistory, *history);
        // The desktop info changes only here, after all files are in, so it never describes a
        // binder whose files failed to move.
        m_desktopProjectInfo = info;
        succeeded = true;
    }
    // Runs after failed moves too; only the early returns above skip it.
    cleanUpMobileSettingsFiles();
    return succeeded;
}

// A folder that is already gone counts as success, so a second call does no harm. It must follow
// the update, which moves files out of this folder.
bool PLMMobileSyncingController::removeMobileFolder()
{
    if (!requireProjectPath("-removeMobileFolder"))
        return false;
    const QString folder = mobileFolderPath();
    return !QFileInfo::exists(folder) || QDir(folder).removeRecursively();
}

// Reduces each kind of mobile settings file to its newest one, under the plain name. If "mobile
// 2.settings" is newer than "mobile.settings", the older file is deleted and the newer one takes
// its name.
void PLMMobileSyncingController::cleanUpMobileSettingsFiles()
{
    if (!requireProjectPath("-cleanUpMobileSettingsFiles"))
        return;
    const QString settings = QDir(m_projectPath).filePath(QStringLiteral("Settings"));
    struct Group {
        QString extension;
        QString prefix;
        QString keptName;
    };
    // The prefixes have to be lower case, as they are compared with lowered file names.
    const Group groups[] {{QStringLiteral("settings"), QStringLiteral("mobile"), QStringLiteral("mobile.settings")},
        {QStringLiteral("states"), QStringLiteral("mobile-outline"), QStringLiteral("mobile-outline.states")},
        {QStringLiteral("txt"), QStringLiteral("recents"), QStringLiteral("recents.txt")}};
    for (const Group& group : groups) {
        const std::optional<QStringList> paths
            = JXFileManagerAdditions::pathsSortedByDateForContentsOfType_atPath_ascending(
                group.extension, settings, false);
        // A listing that fails skips just this group.
        if (!paths)
            continue;
        QString kept;
        for (const QString& path : *paths) {
            // filePath() joins a bare name to the folder and leaves an absolute path as it is, so
            // either form works.
            const QFileInfo info(QDir(settings).filePath(path));
            if (!info.fileName().toLower().startsWith(group.prefix) || info.isSymLink() || !info.isFile())
                continue;
            // The list runs from newest to oldest, so the first match is the one to keep and later
            // ones are deleted.
            if (kept.isEmpty())
                kept = info.filePath();
            else
                QFile::remove(info.filePath());
        }
        // Comes after the loop, when older files of the group have been deleted. If none matched,
        // kept is empty and nothing is renamed.
        if (!kept.isEmpty() && QFileInfo(kept).fileName() != group.keptName)
            moveFileOver(kept, QDir(settings).filePath(group.keptName));
    }
}
