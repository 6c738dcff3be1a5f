// What the saver keeps of a synopsis being edited until its storage takes it.
#include "PLMMainDocument.h"

#include "PLMCopyTitles.h"
#include "PLMDocumentLinkTarget.h"
#include "PLMItemPlaceholders.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMItemTextSummaries.h"
#include "app/document/PLMProjectImportExport.h"
#include "app/document/PLMProjectMenus.h"
#include "app/document/PLMProjectSettingsFiles.h"
#include "app/document/PLMProjectSync.h"
#include "app/document/PLMProjectTextMenus.h"
#include "app/document/PLMTextDisplayToggles.h"
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringPlainTextSyncing.h"
#include "framework/foundation/PLMUserInformation.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringSearch.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <filesystem>

// Deleting items completely: their folders and snapshots leave the package, the document forgets them, and
// bookmarks to them go.
namespace plmdeletion {

// Removes the item's own folder in the container folder: the entry named by its UUID directly inside it,
// and nothing else. An identifier that could name anything but such an entry ("", "..", "a/b") removes
// nothing and fails. A symbolic link is removed as a link, never followed. True when nothing is left.
bool removeItemFolder(const QString& container, const QString& name)
{
    if (!PLMXMLElementReading::isSafeFileNameComponent(name) || name == QLatin1String("."))
        return false;
    const QString path = QDir(container).filePath(name);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(path);
    return QDir(path).removeRecursively();
}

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

void PLMMainDocument::deleteBinderDocumentsCompletely_forMobileSync(
    const PLMBinderDocumentList& items, bool forMobileSync)
{
    if (!forMobileSync && PLMBinderTree::documentsContainUnmovableRootFolder(items)) {
        qWarning().noquote() << "*** PLMMainDocument error: -deleteBinderDocumentsCompletely: called on compulsory "
                                "root folder.";
        platform::beep();
        return;
    }

    PLMMainDocument& document = *this;
    document.removeBinderDocumentsFromFavorites(items);

    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentWillBeDeletedNotification,
        document.notificationObject(), {{PLMBinderDocumentsToBeDeletedKey, QVariant::fromValue(items)}});
    const QMap<QString, qint64> folderSyncMap = m_projectData.projectContents().externalSyncMap;

    const QString dataFolder = document.dataFolderPath();
    const QString snapshotsFolder = QDir(document.projectPath()).filePath(QStringLiteral("Snapshots"));
    PLMBinderDocumentList deleted;
    QStringList deletedUUIDs;
    bool partlyFailed = false;
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        const Pointer& item = *it;
        const QString uuid = item ? item->uniqueID() : QString();
        if (uuid.isEmpty())
            continue;
        bool removed = removeItemFolder(dataFolder, uuid);
        if (item->isTextType() && !removeItemFolder(snapshotsFolder, uuid + QStringLiteral(".snapshots")))
            removed = false;

        m_searchIndex.forgetSnapshotSearchIndexStringsOfUniqueID(uuid);
        m_searchIndex.mutableSearchIndexStrings().remove(uuid);
        document.clearDocumentChecksumsForBinderDocument(item);
        m_itemTextStore.removeTextStorages(uuid);
        m_itemTextStore.documentSHA1Values().remove(uuid);
        m_itemTextStore.wordCounts().remove(uuid);
        m_projectData.neighbours().settingsFiles->removeBinderDocumentFromRecents(document, uuid);
        m_changeTracker.unsavedBinderDocumentUUIDs().remove(uuid);
        // A pending edit of a deleted PDF has nowhere to go: the next save would report it as failed.
        document.unsavedPDFDocuments().remove(uuid);
        m_projectData.projectContents().externalSyncMap.remove(uuid);
        m_changeTracker.binderDocumentUUIDsWithMainTextChangedSinceLastManualSave().remove(uuid);
        if (m_projectData.projectContents().templateFolderUUID == uuid)
            m_projectData.projectContents().templateFolderUUID.clear();
        if (m_projectData.projectContents().bookmarksFolderUUID == uuid)
            m_projectData.projectContents().bookmarksFolderUUID.clear();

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
        if (!forMobileSync)
            m_items.binderController()->removeBinderDocuments(deleted);
        document.updateProjectAndDocumentBookmarksForDeletedDocumentUniqueIDs(deletedUUIDs);
        for (const QString& uuid : std::as_const(deletedUUIDs))
            m_changeTracker.deletedDocumentUUIDsSinceLastSave().insert(uuid);
    }
    if (platform::UndoManager* undo = document.undoManager())
        undo->removeAllActions();
    if (!forMobileSync)
        document.setHasChanges(true);
    if (m_projectData.neighbours().sync)
        m_projectData.neighbours().sync->recordDeletedDocumentUniqueIDsSinceLastSyncIfNecessary_folderSyncMap(
            document, deletedUUIDs, folderSyncMap);

    if (partlyFailed) {
        JXRunAlertPanel(platform::localized("Some Files Could Not Be Deleted"),
            platform::localized("There was an error removing files from disk - some of the files could not be "
                                "deleted. Please check your file permissions."),
            platform::localized("OK"), QString(), QString(), QString());
    }
    if (!forMobileSync)
        platform::NotificationCenter::defaultCenter().post(
            PLMBinderDocumentsWereDeletedCompletelyNotification, document.notificationObject());
    if (document.fileURL().isLocalFile()) {
        document.saveUISettingsFileToProjectURL(document.fileURL());
        m_projectData.neighbours().settingsFiles->saveRecentsFileIfNeededToProjectURL(document, document.fileURL());
        document.saveFavoritesListsToProjectURL(document.fileURL());
    }
}

// --- The favourites and bookmarks of deleted items -------------------------------------------------------------

void PLMMainDocument::removeBinderDocumentsFromFavorites(const PLMBinderDocumentList& items)
{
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
    for (auto it = favorites.begin(); it != favorites.end(); ++it) {
        QVariantMap lists = it.value().toMap();
        if (lists.isEmpty())
            continue;
        for (const QString& list : {PLMFavoritesRecentKey, PLMFavoritesPopularKey}) {
            if (!lists.contains(list))
                continue;
            QVariantList kept;
            for (const QVariant& entry : lists.value(list).toList()) {
                if (!uuids.contains(entry.toMap().value(PLMFavoritesBinderUUIDKey).toString()))
                    kept.append(entry);
            }
            lists.insert(list, kept);
        }
        it.value() = lists;
    }
}

void PLMMainDocument::saveFavoritesListsToProjectURL(const QUrl& projectURL)
{
    if (!projectURL.isLocalFile())
        return;
    // A failed write keeps the lists as they are; the next use writes them again.
    const QString path = QDir(projectURL.toLocalFile()).filePath(QStringLiteral("Settings/favorites.xml"));
    if (!m_projectData.neighbours().settingsFiles->saveFavoritesInfo_toPath(m_menus.favoritesLists(), path))
        qWarning().noquote() << "Could not write the favourites file" << path;
}

void PLMMainDocument::updateProjectAndDocumentBookmarksForDeletedDocumentUniqueIDs(const QStringList& uuids)
{
    const QSet<QString> deleted(uuids.cbegin(), uuids.cend());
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
    if (m_projectData.projectContents().projectBookmarks.isEmpty())
        return;
    bool dropped = false;
    const QVariantList kept = bookmarksWithout(m_projectData.projectContents().projectBookmarks, deleted, &dropped);
    if (dropped) {
        m_projectData.projectContents().projectBookmarks = kept;
        platform::NotificationCenter::defaultCenter().post(
            PLMProjectBookmarksWereUpdatedNotification, notificationObject());
    }
}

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

// The picture an index card can show instead of the synopsis: "card-image.<extension>" in the item folder.
namespace {

QString pictureFileName(const QString& extension)
{
    return QStringLiteral("card-image.") + extension;
}

// Puts the file at temporaryPath in place of target (replacing it in one step).
bool moveIntoPlace(const QString& temporaryPath, const QString& target)
{
    std::error_code error;
    std::filesystem::rename(
        QFile::encodeName(temporaryPath).toStdString(), QFile::encodeName(target).toStdString(), error);
    return !error;
}

} // namespace

bool PLMMainDocument::binderDocumentHasCustomIndexCardPicture(const Pointer& item) const
{
    return item && !item->indexCardImagePathExtension().isEmpty();
}

QString PLMMainDocument::pathOfIndexCardPictureForBinderDocument(const Pointer& item) const
{
    if (!binderDocumentHasCustomIndexCardPicture(item))
        return QString();
    return QDir(documentContainerPathForBinderDocument(item))
        .filePath(pictureFileName(item->indexCardImagePathExtension()));
}

// The new picture is put in place first and the old one removed after, so a failed copy or write leaves the
// card as it was; the same file chosen again is left alone.
bool PLMMainDocument::saveIndexCardPictureFile_forBinderDocument(const QString& imagePath, const Pointer& item)
{
    if (!item)
        return false;
    const QString current = pathOfIndexCardPictureForBinderDocument(item);
    if (imagePath.isEmpty()) {
        if (!current.isEmpty())
            QFile::remove(current);
        item->setIndexCardImagePathExtension(QString());
        setHasChanges(true);
    } else if (current.isEmpty() || !JXFileManagerExtensions::path_isEqualToPath(imagePath, current)) {
        createDocumentContainerForUUIDIfNecessary(item->uniqueID());
        const QString extension = QFileInfo(imagePath).suffix();
        const QString target = QDir(documentContainerPathForBinderDocument(item)).filePath(pictureFileName(extension));
        const QString temporary = JXFileManagerAdditions::uniquePathForPath(target + QStringLiteral(".new"));
        if (!platform::copyRegularFile(imagePath, temporary)) {
            QFile::remove(temporary);
            return false;
        }
        if (!moveIntoPlace(temporary, target)) {
            QFile::remove(temporary);
            return false;
        }
        JXFileManagerAdditions::setModificationDate_forPath(QDateTime::currentDateTime(), target);
        if (!current.isEmpty() && current != target)
            QFile::remove(current);
        item->setIndexCardImagePathExtension(extension);
        setHasChanges(true);
    }
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentIndexCardPictureDidChangeNotification,
        notificationObject(), {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
    return true;
}

bool PLMMainDocument::saveIndexCardPictureData_withOriginalFilename_forBinderDocument(
    const std::optional<QByteArray>& data, const QString& originalFilename, const Pointer& item)
{
    if (!item)
        return false;
    const QString current = pathOfIndexCardPictureForBinderDocument(item);
    if (!data) {
        if (!current.isEmpty())
            QFile::remove(current);
        item->setIndexCardImagePathExtension(QString());
    } else {
        createDocumentContainerForUUIDIfNecessary(item->uniqueID());
        const QString extension = QFileInfo(originalFilename).suffix();
        const QString target = QDir(documentContainerPathForBinderDocument(item)).filePath(pictureFileName(extension));
        if (!platform::writeDataToFileAtomically(*data, target))
            return false;
        if (!current.isEmpty() && current != target)
            QFile::remove(current);
        item->setIndexCardImagePathExtension(extension);
    }
    setHasChanges(true);
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentIndexCardPictureDidChangeNotification,
        notificationObject(), {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
    return true;
}

// --- The card picture's settings (PLMItemEdits) ---------------------------------------------------------------

// Items opened from an item link's query, and the polling for changes made by the mobile edition.
void PLMMainDocument::openBinderDocumentsFromURLQueryPairs(const QVariantMap& query)
{
    m_textMenus->openBinderDocumentsFromURLQueryPairs(query);
}

// --- Mobile polling --------------------------------------------------------------------------------------------

void PLMMainDocument::resetMobileFolderPollingTimer()
{
    m_importExport->resetMobileFolderPollingTimer();
}

void PLMMainDocument::mobileFolderPollingTimerFired()
{
    const platform::Application* application = platform::Application::instance();
    if (m_changeTracker.isAutomaticWorkHeld() || !application || !application->isActive()
        || !m_projectData.neighbours().sync->projectAtPathHasMobileBinder(projectPath()))
        return;
    if (platform::DocumentController::shared().currentDocument().get() != this)
        return;
    m_projectData.neighbours().sync->checkForMobileChangesAndSyncIfNecessaryForMainDocument(*this);
}

// --- Drags -------------------------------------------------------------------------------------------------

bool PLMMainDocument::containsSourceOfDrag(const platform::DraggingInfo& info) const
{
    return m_textMenus->containsSourceOfDrag(info);
}

// Titles of copied items, made unique among their siblings; names of older item files; and the one-time
// replacement of the template placeholders of a project made from a template.
QString PLMMainDocument::uniqueTitleFromTitleOfBinderDocument_withNewParent_divider(
    const Pointer& item, const Pointer& newParent, const QString& divider) const
{
    if (!item || item->title().isEmpty())
        return QString();
    const QString separator = divider.isNull() ? QStringLiteral("-") : divider;
    PLMBinderDocumentList siblings;
    if (newParent)
        siblings = newParent->binderChildren();
    else if (const Pointer parent = item->binderParent())
        siblings = parent->binderChildren();
    else
        siblings = m_items.binderController()->contents();

    quint64 number = 0;
    quint64 padding = 0;
    const QString base = PLMCopyTitles::basenameFromTitle_currentNumber_divider_zeroPadding(
        item->title(), &number, separator, &padding);
    const auto candidateFor = [&](quint64 value) -> QString {
        if (value == 0)
            return base;
        QString formatted = QString::number(value);
        if (padding >= 2)
            formatted = formatted.rightJustified(qsizetype(padding), u'0');
        return base + separator + formatted;
    };
    QString candidate = candidateFor(number);
    bool clashed = true;
    while (clashed) {
        clashed = false;
        for (const Pointer& sibling : siblings) {
            if (sibling == item || sibling->title().compare(candidate, Qt::CaseInsensitive) != 0)
                continue;
            candidate = candidateFor(++number);
            clashed = true;
        }
    }
    return candidate;
}

// --- Template placeholders -----------------------------------------------------------------------------------

void PLMMainDocument::substituteTemplatePlaceholdersWithInformationFromAddressBook()
{
    struct Tag {
        QString tag;
        QString value;
    };
    QList<Tag> tags {
        {QStringLiteral("<$template_firstName>"), platform::localized("Your Name")},
        {QStringLiteral("<$template_lastName>"), QString()},
        {QStringLiteral("<$template_initial>"), QString()},
        {QStringLiteral("<$template_fullName>"), platform::localized("Your Name")},
        {QStringLiteral("<$template_street>"), platform::localized("Your Address")},
        {QStringLiteral("<$template_city>"), QString()},
        {QStringLiteral("<$template_state>"), QString()},
        {QStringLiteral("<$template_ZIP>"), QString()},
        {QStringLiteral("<$template_country>"), QString()},
        {QStringLiteral("<$template_phoneNumber>"), platform::localized("Your phone number")},
        {QStringLiteral("<$template_email>"), platform::localized("Your e-mail address")},
        {QStringLiteral("<$template_projectName>"), QFileInfo(projectPath()).completeBaseName()},
    };
    const auto set = [&tags](const char* tag, const QString& value) {
        for (Tag& entry : tags) {
            if (entry.tag == QLatin1String(tag))
                entry.value = value;
        }
    };
    const auto setNames = [&](const QString& first, const QString& last, const QString& full) {
        set("<$template_firstName>", first);
        set("<$template_lastName>", last);
        set("<$template_fullName>", full);
        set("<$template_initial>", full.left(1).toUpper());
    };

    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString first = defaults.stringForKey(PLMUserFirstName);
    const QString last = defaults.stringForKey(PLMUserLastName);
    if (!first.isEmpty())
        set("<$template_firstName>", first);
    if (!last.isEmpty())
        set("<$template_lastName>", last);
    if (!first.isEmpty() || !last.isEmpty()) {
        const QString full = !first.isEmpty() && !last.isEmpty() ? QStringLiteral("%1 %2").arg(first, last)
                                                                 : (first.isEmpty() ? last : first);
        set("<$template_fullName>", full);
        set("<$template_initial>", full.left(1).toUpper());
    }
    const QString addressKeys[]
        = {PLMUserAddressStreet, PLMUserAddressCity, PLMUserAddressState, PLMUserAddressZIP, PLMUserAddressCountry};
    const char* addressTags[]
        = {"<$template_street>", "<$template_city>", "<$template_state>", "<$template_ZIP>", "<$template_country>"};
    if (std::any_of(std::begin(addressKeys), std::end(addressKeys),
            [&defaults](const QString& key) { return !defaults.stringForKey(key).isEmpty(); })) {
        for (int i = 0; i < 5; ++i)
            set(addressTags[i], defaults.stringForKey(addressKeys[i]));
    }
    if (const QString phone = defaults.stringForKey(PLMUserPhoneNumber); !phone.isEmpty())
        set("<$template_phoneNumber>", phone);
    if (const QString email = defaults.stringForKey(PLMUserEmailAddress); !email.isEmpty())
        set("<$template_email>", email);

    const PLMUserInformation& user = PLMUserInformation::sharedUserInformation();
    if (user.userInformationIsAvailable()) {
        if (user.fullName().size() > 1)
            setNames(user.firstName(), user.lastName(), user.fullName());
        const QString values[]
            = {user.addressStreet(), user.addressCity(), user.addressState(), user.addressZIP(), user.addressCountry()};
        for (int i = 0; i < 5; ++i) {
            if (!values[i].isEmpty())
                set(addressTags[i], values[i]);
        }
        if (!user.phoneNumber().isEmpty())
            set("<$template_phoneNumber>", user.phoneNumber());
        if (!user.email().isEmpty())
            set("<$template_email>", user.email());
    }

    beginTemporaryTextStoragesAccess();
    for (const Pointer& item : allBinderDocuments()) {
        const std::shared_ptr<JXTextStorage> text = mainTextStorageForBinderDocument(item);
        if (!text)
            continue;
        bool changed = false;
        for (const Tag& tag : tags) {
            qsizetype from = 0;
            while (from <= text->length()) {
                const platform::Range match = platform::rangeOfString(text->string(), tag.tag,
                    platform::CaseInsensitiveSearch, platform::Range(from, text->length() - from));
                if (match.isNotFound())
                    break;
                if (!tag.value.isEmpty()) {
                    const bool upperCase = text->string().mid(match.location, match.length) == tag.tag.toUpper();
                    const QString value = upperCase ? tag.value.toUpper() : tag.value;
                    text->replaceCharacters(match, value);
                    from = match.location + value.size();
                } else {
                    const platform::ParagraphBounds paragraph = platform::paragraphBounds(text->string(), match);
                    const bool wholeParagraph
                        = paragraph.start == match.location && paragraph.contentsEnd == match.max();
                    text->replaceCharacters(
                        wholeParagraph ? platform::Range(paragraph.start, paragraph.end - paragraph.start) : match,
                        QString());
                    from = wholeParagraph ? paragraph.start : match.location;
                }
                changed = true;
                markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, 0, false);
            }
        }
        if (changed) {
            if (platform::UndoManager* undo = undoManagerForBinderDocument(item))
                undo->removeAllActions();
            if (platform::UndoManager* notesUndo = notesUndoManagerForBinderDocument(item))
                notesUndo->removeAllActions();
        }
    }
    m_writingSession.clearWritingHistory();
    saveDocument(nullptr);
    endTemporaryTextStoragesAccess();
}
