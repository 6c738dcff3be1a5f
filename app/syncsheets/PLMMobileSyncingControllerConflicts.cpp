/*
 * Clears up the mobile data folder in two passes. The first goes over its entries: a folder
 * without an item in the mobile binder becomes a conflict item or is removed, and stray files go.
 * The second looks inside the owned item folders, where a stray copy is dropped, takes the main
 * file's place or moves to a conflict item. Both passes share the binder list, the UUID table and
 * the dated subfolder, which is made for the first conflict item. A conflict item takes its UUID
 * from its folder's name, so the folder must have its final name first.
 */
#include "PLMMobileSyncingController.h"
#include "app/syncsheets/PLMMobileSyncFiles.h"

#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringComparisons.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStringDecoder>

namespace {

using platform::MutableAttributedString;
using namespace mobilesync;

// Marks the "Conflicts" folder itself. Of the items filed below it, those made from notes and
// synopsis copies get one of the next two icons, because their text ends up as ordinary main text
// and would otherwise look like a text conflict. Text and file conflicts are given no icon here.
const QString ConflictsIconFilename = QStringLiteral("Warning.tiff");
const QString NotesConflictIconFilename = QStringLiteral("Notes (Yellow Notepad).tiff");
const QString SynopsisConflictIconFilename = QStringLiteral("Notes (White Notepad).tiff");

// A function and not a constant like the icon names, so that the translation is looked up at the
// time of the call and not during static initialisation.
QString textConflictSuffix()
{
    return platform::localized("(Text Conflict)");
}

QString notesConflictSuffix()
{
    return platform::localized("(Notes Conflict)");
}

QString synopsisConflictSuffix()
{
    return platform::localized("(Synopsis Conflict)");
}

QString mediaConflictSuffix()
{
    return platform::localized("(File Conflict)");
}

// Decides whether an ownerless item folder is worth a conflict item. Styles and comments only
// accompany a text, so a folder with nothing but "content.styles" and "content.comments" answers
// false and is deleted by the caller, while a lone "synopsis.txt" or a "content" without extension
// is enough to keep it. Expects lower-case paths.
bool holdsMeaningfulFile(const QStringList& lowerRelativePaths)
{
    for (const QString& path : lowerRelativePaths) {
        if (path == QLatin1String("notes.rtf") || path == QLatin1String("synopsis.txt"))
            return true;
        const auto [name, extension] = nameAndExtension(path);
        if (name == QLatin1String("card-image"))
            return true;
        if (name == QLatin1String("content") && extension != QLatin1String("styles")
            && extension != QLatin1String("comments"))
            return true;
    }
    return false;
}

// The results serve for comparing names only. On a case-sensitive file system a lowered path may
// not open the file it came from.
QStringList lowerCased(const QStringList& list)
{
    QStringList lower;
    lower.reserve(list.size());
    for (const QString& entry : list)
        lower.append(entry.toLower());
    return lower;
}

} // namespace

// Lower case and without the dot, because the type lookup compares exactly. "PNG" or ".png" would
// not be found and the file would end up as OtherType.
QStringList PLMMobileSyncingController::supportedImageFileExtensions()
{
    return {QStringLiteral("tiff"), QStringLiteral("tif"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
        QStringLiteral("gif"), QStringLiteral("png"), QStringLiteral("bmp"), QStringLiteral("bmpf"),
        QStringLiteral("ico"), QStringLiteral("cur"), QStringLiteral("xbm"), QStringLiteral("heic"),
        QStringLiteral("heif")};
}

QStringList PLMMobileSyncingController::supportedMovieAndSoundFileExtensions()
{
    return {QStringLiteral("aa"), QStringLiteral("aac"), QStringLiteral("aifc"), QStringLiteral("aiff"),
        QStringLiteral("au"), QStringLiteral("avi"), QStringLiteral("m2a"), QStringLiteral("m4a"),
        QStringLiteral("m4r"), QStringLiteral("m4v"), QStringLiteral("mp2"), QStringLiteral("mp3"),
        QStringLiteral("mp4"), QStringLiteral("mpa"), QStringLiteral("mpeg"), QStringLiteral("mpg"),
        QStringLiteral("mov"), QStringLiteral("wav")};
}

// An empty extension counts as text for two reasons: a "content" file may have none, and an item
// folder holding only notes or a synopsis has no content file at all. Examples: "rtf" gives
// TextType, "heic" ImageType, "mov" MediaType, and "txt", which is in neither list, OtherType.
qint64 PLMMobileSyncingController::binderDocumentTypeForConflictedFileExtension(const QString& extension)
{
    if (extension.isEmpty() || extension == QLatin1String("rtf"))
        return PLMBinderDocument::TextType;
    if (extension == QLatin1String("pdf"))
        return PLMBinderDocument::PDFType;
    if (extension == QLatin1String("webarchive"))
        return PLMBinderDocument::WebArchiveType;
    if (supportedImageFileExtensions().contains(extension))
        return PLMBinderDocument::ImageType;
    if (supportedMovieAndSoundFileExtensions().contains(extension))
        return PLMBinderDocument::MediaType;
    return PLMBinderDocument::OtherType;
}

// --- The conflicts folder ------------------------------------------------------------------------------------

QString PLMMobileSyncingController::syncConflictsSubfolderName() const
{
    // The text depends on the moment of the call, so two calls in one run may differ. The passes
    // therefore ask once and hand the resulting subfolder on, and do not look it up again by name.
    return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

// Finds or makes two levels: the top-level "Conflicts" folder and, in it, the subfolder titled
// with the name. Without create it changes nothing and answers null as soon as either level is
// missing. With create the list passed in may grow by one top-level item, so callers must go on
// with that same list.
PLMBinderDocumentPointer PLMMobileSyncingController::syncConflictsSubfolderWithName_inBinderContents_createIfNecessary(
    const QString& name, PLMBinderDocumentList& binderContents, bool create)
{
    const QString conflictsTitle = platform::localized("Conflicts");
    PLMBinderDocumentPointer conflicts;
    // Title, type and being no leaf must all fit, so a text the user happens to call "Conflicts"
    // is not taken for the folder.
    for (const PLMBinderDocumentPointer& item : binderContents) {
        if (item && item->title() == conflictsTitle && !item->isLeaf()
            && item->type() == PLMBinderDocument::FolderType) {
            conflicts = item;
            break;
        }
    }
    const QDir data(mobileDataFolderPath());
    if (!conflicts) {
        if (!create)
            return nullptr;
        conflicts = PLMBinderDocument::init();
        conflicts->setTitle(conflictsTitle);
        conflicts->setUniqueID(JXStringUtilities::uniqueString());
        conflicts->setLegacyBinderID(-1);
        conflicts->setIconFilename(ConflictsIconFilename);
        conflicts->properties().insert(PLMOmitFromSyncCollectionKey, true);
        // The place is right after the first research folder, or the end of the list without one.
        // With draft, research and trash folders at 0, 1 and 2, the index becomes 2 and
        // "Conflicts" stands before the trash.
        qsizetype index = binderContents.size();
        for (qsizetype i = 0; i < binderContents.size(); ++i) {
            if (binderContents.at(i) && binderContents.at(i)->type() == PLMBinderDocument::ResearchFolderType) {
                index = i + 1;
                break;
            }
        }
        binderContents.insert(index, conflicts);
        data.mkpath(conflicts->uniqueID());
    }
    // An equal title is reused, so two runs whose date text is the same file into one subfolder.
    for (const PLMBinderDocumentPointer& child : conflicts->binderChildren()) {
        if (child && child->title() == name)
            return child;
    }
    if (!create)
        return nullptr;
    PLMBinderDocumentPointer subfolder = PLMBinderDocument::init();
    subfolder->setTitle(name);
    subfolder->setUniqueID(JXStringUtilities::uniqueString());
    subfolder->setLegacyBinderID(-1);
    subfolder->properties().insert(PLMOmitFromSyncCollectionKey, true);
    // Inserted at the front, so the latest subfolder comes first.
    conflicts->insertChild_atIndex(subfolder, 0);
    data.mkpath(subfolder->uniqueID());
    return subfolder;
}

// Conflict items of both passes are filed through here, which keeps the two flags in step with the
// binder. A null item or subfolder files nothing and leaves the flags as they are.
void PLMMobileSyncingController::addBinderDocument_toConflictsSubfolder(
    const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& subfolder)
{
    if (!item || !subfolder)
        return;
    subfolder->addChild(item);
    m_didAddFilesToConflictsFolder = true;
    m_conflictResolutionDidMakeChanges = true;
}

PLMBinderDocumentPointer PLMMobileSyncingController::addConflictedBinderDocumentFromUUIDDirectory_toConflictsSubfolder(
    const QString& folder, const PLMBinderDocumentPointer& subfolder)
{
    // The item is built before it is added, so its title is made unique against the children
    // already there and not against itself.
    PLMBinderDocumentPointer item = conflictedBinderDocumentFromUUIDDirectory_parent(folder, subfolder);
    addBinderDocument_toConflictsSubfolder(item, subfolder);
    return item;
}

// Derives the item from file names alone, without opening a file. The first content file that is
// neither comments nor styles decides the type, the first card image gives the image extension. A
// folder with "content.pdf" and "card-image.png" yields a PDF item with path extension "pdf" that
// shows its "png" card image. The parent serves only to make the title unique; the item is not
// added to it.
PLMBinderDocumentPointer PLMMobileSyncingController::conflictedBinderDocumentFromUUIDDirectory_parent(
    const QString& folder, const PLMBinderDocumentPointer& parent)
{
    QString contentExtension;
    QString cardExtension;
    bool hasContent = false;
    bool hasCard = false;
    for (const QString& path : lowerCased(relativePathsInFolder(folder))) {
        const auto [name, extension] = nameAndExtension(path);
        if (!hasContent && name == QLatin1String("content") && extension != QLatin1String("comments")
            && extension != QLatin1String("styles")) {
            hasContent = true;
            contentExtension = extension;
        } else if (!hasCard && name == QLatin1String("card-image")) {
            hasCard = true;
            cardExtension = extension;
        }
        if (hasContent && hasCard)
            break;
    }
    const qint64 type = binderDocumentTypeForConflictedFileExtension(contentExtension);
    PLMBinderDocumentPointer item = PLMBinderDocument::initLeaf();
    item->setType(type);
    // The folder name becomes the item's UUID, the link by which the item's files are found later.
    // Renaming the folder after this call would cut the item off from them.
    item->setUniqueID(QFileInfo(folder).fileName());
    item->setLegacyBinderID(-1);
    if (hasCard) {
        item->setIndexCardImagePathExtension(cardExtension);
        item->setShowsSynopsisImage(true);
    }
    // Text items get no path extension. For the other types the extension is needed to tell which
    // "content" file belongs to the item.
    if (type != PLMBinderDocument::TextType)
        item->setPathExtension(contentExtension);
    item->setTitle(uniqueBinderDocumentTitleForBaseTitle_inParent(platform::localized("Conflicted Document"), parent));
    return item;
}

// Builds the item without filing it or touching the disk; the caller has already made the folder
// the unique ID names. An owner titled "Chapter 1" with the suffix "(Text Conflict)" gives
// "Chapter 1 (Text Conflict)". An invalid date leaves both dates as they are after the owner's
// attributes were applied.
PLMBinderDocumentPointer PLMMobileSyncingController::
    binderDocumentConflictingWithBinderDocument_conflictedFilePathExtension_uniqueID_titleSuffix_modDate(
        const PLMBinderDocument& owner, const QString& extension, const QString& uniqueID, const QString& titleSuffix,
        const QDateTime& modDate)
{
    const qint64 type = binderDocumentTypeForConflictedFileExtension(extension);
    PLMBinderDocumentPointer item = PLMBinderDocument::initLeaf();
    item->setType(type);
    item->setUniqueID(uniqueID);
    item->setLegacyBinderID(-1);
    item->applyAttributesFromBinderDocument(&owner);
    if (type != PLMBinderDocument::TextType)
        item->setPathExtension(extension);
    QString title = owner.title();
    // Without this a conflict with an untitled owner would be titled by the suffix alone. An empty
    // suffix leaves an empty title empty.
    if (title.isEmpty() && !titleSuffix.isEmpty())
        title = platform::localized("Untitled Document");
    // Both arguments go into one call, which replaces the two places at once. With chained calls a
    // user's title containing "%2" would have the suffix put into it.
    if (!titleSuffix.isEmpty())
        title = QStringLiteral("%1 %2").arg(title, titleSuffix);
    item->setTitle(title);
    if (modDate.isValid()) {
        item->setCreatedDate(modDate);
        item->setModifiedDate(modDate);
    }
    return item;
}

// The number is one above the highest in use, and gaps are not filled. With children "Doc",
// "Doc-1" and "Doc-4" the base "Doc" gives "Doc-5"; with "Doc" alone it gives "Doc-1". A child
// "Doc-1" makes the next one "Doc-2" even when no plain "Doc" exists. Without a parent or children
// the base is returned as it is.
QString PLMMobileSyncingController::uniqueBinderDocumentTitleForBaseTitle_inParent(
    const QString& baseTitle, const PLMBinderDocumentPointer& parent)
{
    if (!parent || parent->childCount() == 0)
        return baseTitle;
    qint64 number = 0;
    const QString prefix = baseTitle + u'-';
    for (const PLMBinderDocumentPointer& child : parent->binderChildren()) {
        if (!child)
            continue;
        const QString& title = child->title();
        if (title == baseTitle) {
            number = std::max<qint64>(number, 1);
        } else if (title.startsWith(prefix) && title.size() > prefix.size()) {
            const QStringView digits = QStringView(title).mid(prefix.size());
            // The conversion alone would also accept a sign, so "Doc--3" would count as -3. A
            // number too large for the type fails the conversion and is passed over like any other
            // text.
            const bool allDigits = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
            bool ok = false;
            const qint64 value = digits.toLongLong(&ok);
            if (allDigits && ok)
                number = std::max(number, value + 1);
        }
    }
    return number == 0 ? baseTitle : QStringLiteral("%1-%2").arg(baseTitle).arg(number);
}

// The map leads from owner UUID to conflict UUID, and both must be in the table, or the pair is
// skipped. Bookmarks are appended to those the items already have without looking for an equal
// one, so passing the same pair again would add a second bookmark on both sides.
void PLMMobileSyncingController::createLinksBetweenConflictedDocumentsFromLinkInfo_UUIDTable(
    const QMap<QString, QString>& linkInfo, const UUIDTable& uuidTable)
{
    if (linkInfo.isEmpty())
        return;
    startStage(platform::localized("Creating links to conflicted documents..."), -1);
    // A bookmark within the project is told by its document UUID; the title and URL entries are
    // present but empty.
    const auto bookmarkTo = [](const QString& uuid) {
        return QVariantMap {{QStringLiteral("Title"), QString()}, {QStringLiteral("URLString"), QString()},
            {QStringLiteral("DocumentUUID"), uuid}};
    };
    for (auto it = linkInfo.cbegin(); it != linkInfo.cend(); ++it) {
        const PLMBinderDocumentPointer owner = uuidTable.value(it.key());
        const PLMBinderDocumentPointer conflict = uuidTable.value(it.value());
        if (!owner || !conflict)
            continue;
        QVariantList ownerBookmarks = owner->bookmarks();
        ownerBookmarks.append(bookmarkTo(it.value()));
        owner->setBookmarks(ownerBookmarks);
        QVariantList conflictBookmarks = conflict->bookmarks();
        conflictBookmarks.append(bookmarkTo(it.key()));
        conflict->setBookmarks(conflictBookmarks);
    }
}

// --- Resolving ----------------------------------------------------------------------------------------------

int PLMMobileSyncingController::resolveMobileConflictsIfNecessary()
{
    if (!requireProjectPath("-resolveMobileConflictsIfNecessary"))
        return 2;
    if (m_mobileProjectInfo.isEmpty())
        return 2;
    const PLMBinderDocumentList binder = m_mobileProjectInfo.value(PLMMobileBinderKey).value<PLMBinderDocumentList>();
    if (binder.isEmpty())
        return 1;
    startStage(platform::localized("Looking for mobile data..."), -1);
    const QString data = mobileDataFolderPath();
    const QStringList entries = QFileInfo(data).isDir() ? entriesOfFolder(data) : QStringList();
    if (entries.isEmpty())
        return 2;

    // Copies the list, not the items, which both lists share. A new top-level "Conflicts" folder
    // therefore stands in this copy only, until the list is put back into the info at the end.
    PLMBinderDocumentList binderCopy = binder;
    startStage(platform::localized("Checking mobile binder..."), -1);
    UUIDTable uuidTable;
    for (const PLMBinderDocumentPointer& item :
        PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(binderCopy))
        uuidTable.insert(item->uniqueID(), item);

    startStage(platform::localized("Scanning for orphaned files in mobile data..."), entries.size());
    // The one plain file that may stay in the data folder is the checksums file the index names,
    // compared without regard to case. When the index names none, the empty name matches no entry
    // and all plain files are removed.
    const QString checksumsUUID = m_mobileProjectInfo.value(PLMMobileChecksumsUUIDKey).toString();
    const QString checksumsName
        = checksumsUUID.isEmpty() ? QString() : (checksumsUUID + QStringLiteral(".checksums")).toLower();
    int answer = 2;
    bool folderChanged = false;
    PLMBinderDocumentPointer subfolder;
    const QDir dataFolder(data);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        processStep(i + 1, platform::localized("Checking mobile files (%1 of %2)...").arg(i + 1).arg(entries.size()));
        const QString& name = entries.at(i);
        const QString path = dataFolder.filePath(name);
        const QFileInfo info(path);
        // A link could lead the steps below out of the package; the mobile edition never writes one.
        if (info.isSymLink()) {
            // This takes away the link itself, not what it points to.
            QFile::remove(path);
            folderChanged = true;
            continue;
        }
        if (info.isDir()) {
            // A folder with an owner is left to the second pass, which looks at its contents.
            if (uuidTable.contains(name))
                continue;
            if (!JXStringAdditions::isUUID(name)) {
                qWarning().noquote() << "PLMMobileSyncingController: left alone a folder of the mobile data that is "
                                        "named by no UUID:"
                                     << name;
                continue;
            }
            // Set before the work is known to succeed. If the rename below fails, this costs no
            // more than listing the folder again.
            folderChanged = true;
            if (!holdsMeaningfulFile(lowerCased(relativePathsInFolder(path)))) {
                removePath(path);
                continue;
            }
            // The orphan gets a new UUID, and the rename comes first because the item reads its
            // UUID from the folder name. If it fails, the folder keeps its old name and no item is
            // made for it.
            const QString movedPath = dataFolder.filePath(JXStringUtilities::uniqueString());
            if (!QFile::rename(path, movedPath))
                continue;
            if (!subfolder)
                subfolder = syncConflictsSubfolderWithName_inBinderContents_createIfNecessary(
                    syncConflictsSubfolderName(), binderCopy, true);
            const PLMBinderDocumentPointer item
                = addConflictedBinderDocumentFromUUIDDirectory_toConflictsSubfolder(movedPath, subfolder);
            // With this entry the second pass finds an owner for the moved folder and also settles
            // stray copies inside it.
            uuidTable.insert(item->uniqueID(), item);
            answer = 3;
        } else if (name.toLower() != checksumsName) {
            QFile::remove(path);
            folderChanged = true;
        }
    }
    endStage();

    // The old listing is passed on only when nothing changed. After a change it lacks the moved
    // folders, which would then be left out, so the folder is listed anew. The subfolder is
    // shared, so both passes file into the same one. An answer of 2 here does not take back a 3
    // from the first pass.
    const int inside
        = resolveConflictsInsideUUIDFoldersForMobileDataFolder_contents_binder_uuidTable_syncConflictsSubfolder_deviceName_modDate_linkedDocInfo(
            data, folderChanged ? std::nullopt : std::optional<QStringList>(entries), binderCopy, uuidTable, subfolder,
            QString(), QDateTime(), nullptr);
    if (inside == 3)
        answer = 3;

    startStage(platform::localized("Updating mobile data..."), -1);
    // Here the conflict items reach the mobile info. Leaving this out would leave their folders on
    // disk without an item in the index.
    m_mobileProjectInfo.insert(PLMMobileBinderKey, QVariant::fromValue(binderCopy));
    return answer;
}

// Answers empty when the folder cannot be made, for instance because the data folder is missing.
// The callers then return before moving anything, so the copy stays where it was. The folder's
// name later serves as the conflict item's UUID.
QString PLMMobileSyncingController::makeConflictFolder(const QString& dataFolder) const
{
    const QString name = JXStringUtilities::uniqueString();
    if (!QDir(dataFolder).mkdir(name)) {
        qWarning("***PLMMobileSyncingController -resolveMobileConflictsIfNecessary error: could not create new UUID "
                 "folder.");
        return {};
    }
    return QDir(dataFolder).filePath(name);
}

// The subfolder is made on the first call and kept in the caller's variable, so a run without
// conflicts leaves no empty dated folder behind. The entry in the table is what lets the later
// linking step find the new item. The owner must not be null.
void PLMMobileSyncingController::fileConflictItem(const PLMBinderDocumentPointer& item,
    const PLMBinderDocumentPointer& owner, PLMBinderDocumentList& binder, UUIDTable& uuidTable,
    PLMBinderDocumentPointer& subfolder, QMap<QString, QString>& linkInfo)
{
    if (!subfolder)
        subfolder = syncConflictsSubfolderWithName_inBinderContents_createIfNecessary(
            syncConflictsSubfolderName(), binder, true);
    addBinderDocument_toConflictsSubfolder(item, subfolder);
    linkInfo.insert(owner->uniqueID(), item->uniqueID());
    uuidTable.insert(item->uniqueID(), item);
}

// Each stray file meets one of four ends: it takes the place of a missing main file, is dropped
// because the main file holds it, replaces a main file it holds, or becomes a conflict item. What
// fits none of these is collected and removed after the loop. Putting a copy in a missing file's
// place does not count as a conflict, so that alone still answers 2.
int PLMMobileSyncingController::
    resolveConflictsInsideUUIDFoldersForMobileDataFolder_contents_binder_uuidTable_syncConflictsSubfolder_deviceName_modDate_linkedDocInfo(
        const QString& dataFolder, const std::optional<QStringList>& contents, PLMBinderDocumentList& binder,
        UUIDTable& uuidTable, PLMBinderDocumentPointer& syncConflictsSubfolder, const QString&, const QDateTime&,
        QMap<QString, QString>* linkedDocInfo)
{
    QMap<QString, QString> ownLinkInfo;
    // The links are made at the end in either case. With a caller's map the pairs are also handed
    // back, and pairs already in it are linked too.
    QMap<QString, QString>& linkInfo = linkedDocInfo ? *linkedDocInfo : ownLinkInfo;
    const QStringList entries = contents ? *contents : entriesOfFolder(dataFolder);
    const QDir data(dataFolder);
    QStringList invalidPaths;
    int answer = 2;

    startStage(platform::localized("Checking for conflicts..."), entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        processStep(i + 1,
            platform::localized("Checking for conflicts in document %1 of %2...").arg(i + 1).arg(entries.size()));
        const QString folder = data.filePath(entries.at(i));
        // Entries without an item are passed over here, such as the checksums file or a folder
        // named by no UUID. Conflict folders made during the loop are not visited, as the list of
        // entries is fixed.
        const PLMBinderDocumentPointer owner = uuidTable.value(entries.at(i));
        if (!owner || !QFileInfo(folder).isDir() || QFileInfo(folder).isSymLink())
            continue;
        const QDir item(folder);
        const auto fileCall = [&](const PLMBinderDocumentPointer& conflict) {
            fileConflictItem(conflict, owner, binder, uuidTable, syncConflictsSubfolder, linkInfo);
        };

        // A copy of the main text or the notes moves to a conflict item of its own, with its siblings.
        const auto conflictCopyOfRTF = [&](const QString& path, bool notes) {
            const QString target = makeConflictFolder(dataFolder);
            if (target.isEmpty())
                return;
            // The date has to be read before the rename, after which the path no longer leads to
            // the file.
            const QDateTime date = JXFileManagerAdditions::modificationDateForPath(path);
            const QDir to(target);
            moveSiblingIfPresent(path, QStringLiteral("styles"), to.filePath(QStringLiteral("content.styles")));
            moveSiblingIfPresent(path, QStringLiteral("comments"), to.filePath(QStringLiteral("content.comments")));
            // A notes copy, too, becomes the main text of its conflict item: "notes 2.rtf" ends up
            // as "content.rtf" in the new folder.
            QFile::rename(path, to.filePath(QStringLiteral("content.rtf")));
            PLMBinderDocumentPointer conflict
                = binderDocumentConflictingWithBinderDocument_conflictedFilePathExtension_uniqueID_titleSuffix_modDate(
                    *owner, QStringLiteral("rtf"), QFileInfo(target).fileName(),
                    notes ? notesConflictSuffix() : textConflictSuffix(), date);
            if (notes)
                conflict->setIconFilename(NotesConflictIconFilename);
            fileCall(conflict);
        };
        // Any other file keeps its bytes as the content of a conflict item.
        const auto conflictCopyOfFile = [&](const QString& path, const QString& extension) {
            const QString target = makeConflictFolder(dataFolder);
            if (target.isEmpty())
                return;
            const QDateTime date = JXFileManagerAdditions::modificationDateForPath(path);
            // The file is always stored as "content", whatever it was: "card-image 2.png" becomes
            // "content.png" of an image item, not the item's card image.
            QFile::rename(path,
                QDir(target).filePath(
                    extension.isEmpty() ? QStringLiteral("content") : QStringLiteral("content.") + extension));
            fileCall(
                binderDocumentConflictingWithBinderDocument_conflictedFilePathExtension_uniqueID_titleSuffix_modDate(
                    *owner, extension, QFileInfo(target).fileName(), mediaConflictSuffix(), date));
        };
        const auto conflictCopyOfSynopsis = [&](const QString& path, const QString& text) {
            const QString target = makeConflictFolder(dataFolder);
            if (target.isEmpty())
                return;
            const QDateTime date = JXFileManagerAdditions::modificationDateForPath(path);
            // The conflict item is a text item, whose content is RTF, so the plain synopsis is
            // converted and not just moved.
            const MutableAttributedString plain(text);
            const QByteArray rtf
                = JXAttributedStringPlumener::plumenerPackageRTFFromRange_options(plain, {0, plain.length()}, {});
            // The copy is removed only after its text has been written. A failed write leaves it
            // in the item folder.
            if (!platform::writeDataToFileAtomically(rtf, QDir(target).filePath(QStringLiteral("content.rtf"))))
                return;
            QFile::remove(path);
            PLMBinderDocumentPointer conflict
                = binderDocumentConflictingWithBinderDocument_conflictedFilePathExtension_uniqueID_titleSuffix_modDate(
                    *owner, QStringLiteral("rtf"), QFileInfo(target).fileName(), synopsisConflictSuffix(), date);
            conflict->setIconFilename(SynopsisConflictIconFilename);
            fileCall(conflict);
        };

        const QStringList relativePaths = relativePathsInFolder(folder);
        for (const QString& relative : relativePaths) {
            const QString path = item.filePath(relative);
            const QFileInfo info(path);
            // The listing is taken once, but an RTF file takes its styles and comments files along
            // when it moves. An entry further down may therefore be gone by now.
            if (!info.exists())
                continue;
            if (info.isDir()) {
                invalidPaths.append(path);
                continue;
            }
            const QString lower = relative.toLower();
            // These are the proper names of an item's files, in any case and, for content and card
            // image, with any extension. What passes this check is stray, such as "content 2.rtf"
            // or "notes copy.rtf".
            const auto [name, extension] = nameAndExtension(lower);
            if (name == QLatin1String("content") || name == QLatin1String("card-image")
                || lower == QLatin1String("notes.rtf") || lower == QLatin1String("notes.styles")
                || lower == QLatin1String("synopsis.txt"))
                continue;

            if (extension == QLatin1String("rtf")) {
                // An RTF file not starting with "notes" is compared with the main text, whatever
                // its name. Yet only one starting with "content" may fill the place of a missing
                // "content.rtf"; a "draft.rtf" becomes a conflict item then, as there is no main
                // text to read.
                const bool notes = lower.startsWith(QLatin1String("notes"));
                // The folder is looked at as it is now, so that a second stray copy never lands on the first.
                if (notes && !QFileInfo::exists(item.filePath(QStringLiteral("notes.rtf")))) {
                    moveSiblingIfPresent(path, QStringLiteral("styles"), item.filePath(QStringLiteral("notes.styles")));
                    QFile::rename(path, item.filePath(QStringLiteral("notes.rtf")));
                    continue;
                }
                if (!notes && lower.startsWith(QLatin1String("content"))
                    && !QFileInfo::exists(item.filePath(QStringLiteral("content.rtf")))) {
                    moveSiblingIfPresent(
                        path, QStringLiteral("styles"), item.filePath(QStringLiteral("content.styles")));
                    moveSiblingIfPresent(
                        path, QStringLiteral("comments"), item.filePath(QStringLiteral("content.comments")));
                    QFile::rename(path, item.filePath(QStringLiteral("content.rtf")));
                    continue;
                }
                answer = 3;
                const QString mainPath
                    = item.filePath(notes ? QStringLiteral("notes.rtf") : QStringLiteral("content.rtf"));
                std::optional<MutableAttributedString> mainText = readRTFFile(mainPath, notes);
                std::optional<MutableAttributedString> copyText = readRTFFile(path, notes);
                // Without both texts nothing can be compared, so both files are kept.
                if (!mainText || !copyText) {
                    conflictCopyOfRTF(path, notes);
                    continue;
                }
                // Equal characters may still differ in their formatting, which only a conflict item keeps.
                const bool sameFormatting = *mainText == *copyText;
                // Comments are compared apart from the text. Otherwise a shorter copy could be
                // dropped along with a comment the main text lacks. Notes take no part in this and
                // count as having none.
                const QString mainComments
                    = notes ? QString() : commentsOfText(*mainText, item.filePath(QStringLiteral("content.comments")));
                const QString copyComments
                    = notes ? QString() : commentsOfText(*copyText, sibling(path, QStringLiteral("comments")));
                const QString& mainString = mainText->string();
                const QString& copyString = copyText->string();
                // The main text is the receiver and the copy the argument. Main "One two three"
                // and copy "One two" mean the receiver contains the argument, and the copy can go.
                // With "One" and "One two" the copy takes over, and with "One two" and "One three"
                // a conflict item is made. The first two outcomes also need the comments to be
                // contained.
                const int containment = exactContainment(mainString, copyString);
                const bool mainHoldsCopy = containment == JXStringComparisons::JXContainmentEqual
                    || containment == JXStringComparisons::JXContainmentReceiverContainsArgument;
                if (copyString.isEmpty()
                    || (mainHoldsCopy && contains(mainComments, copyComments)
                        && (mainString != copyString || sameFormatting))) {
                    QFile::remove(path);
                    removeSiblingIfPresent(path, QStringLiteral("styles"));
                    if (!notes)
                        removeSiblingIfPresent(path, QStringLiteral("comments"));
                } else if ((mainString.isEmpty()
                               || containment == JXStringComparisons::JXContainmentArgumentContainsReceiver)
                    && contains(copyComments, mainComments)) {
                    // The main file has to go first, since a Qt rename does not overwrite an
                    // existing file. If it cannot be removed, both versions are kept.
                    if (!QFile::remove(mainPath)) {
                        conflictCopyOfRTF(path, notes);
                        continue;
                    }
                    moveSiblingIfPresent(path, QStringLiteral("styles"),
                        item.filePath(notes ? QStringLiteral("notes.styles") : QStringLiteral("content.styles")));
                    if (!notes)
                        moveSiblingIfPresent(
                            path, QStringLiteral("comments"), item.filePath(QStringLiteral("content.comments")));
                    QFile::rename(path, mainPath);
                } else {
                    conflictCopyOfRTF(path, notes);
                }
                continue;
            }

            if (extension == QLatin1String("txt")) {
                // Other text files are treated as synopsis copies too, but only a name starting
                // with "synopsis" may fill the place of a missing "synopsis.txt".
                const QString mainPath = item.filePath(QStringLiteral("synopsis.txt"));
                if (lower.startsWith(QLatin1String("synopsis")) && !QFileInfo::exists(mainPath)) {
                    QFile::rename(path, mainPath);
                    continue;
                }
                answer = 3;
                const std::optional<QString> copy = readUTF8File(path);
                if (!copy) {
                    // What cannot be read as text may still be someone's synopsis: its bytes are kept.
                    conflictCopyOfFile(path, extension);
                    continue;
                }
                if (copy->isEmpty()) {
                    invalidPaths.append(path);
                    continue;
                }
                // A main synopsis that is missing or cannot be read gives nothing to compare with,
                // so the copy is kept as a conflict item.
                const std::optional<QString> main = readUTF8File(mainPath);
                if (!main) {
                    conflictCopyOfSynopsis(path, *copy);
                    continue;
                }
                // Plain text has no formatting or comments, so containment alone decides here.
                const int containment = exactContainment(*main, *copy);
                if (containment == JXStringComparisons::JXContainmentEqual
                    || containment == JXStringComparisons::JXContainmentReceiverContainsArgument) {
                    QFile::remove(path);
                } else if (containment == JXStringComparisons::JXContainmentArgumentContainsReceiver) {
                    // Should the rename fail after the main file was removed, the copy's text is
                    // still in memory and goes into a conflict item.
                    if (!QFile::remove(mainPath) || !QFile::rename(path, mainPath))
                        conflictCopyOfSynopsis(path, *copy);
                } else {
                    conflictCopyOfSynopsis(path, *copy);
                }
                continue;
            }

            // Media and card images are not compared; a second copy becomes a conflict item even
            // when its bytes are the same. Styles and comments are left out because they belong to
            // an RTF file and move with it.
            if ((lower.startsWith(QLatin1String("content")) && extension != QLatin1String("comments")
                    && extension != QLatin1String("styles"))
                || lower.startsWith(QLatin1String("card-image"))) {
                conflictCopyOfFile(path, extension);
                answer = 3;
                continue;
            }
            // A "content 2.styles" listed before its "content 2.rtf" also lands here. It is only
            // noted, not removed, so that the RTF file can still take it along.
            invalidPaths.append(path);
        }
    }
    endStage();

    if (!invalidPaths.isEmpty()) {
        startStage(platform::localized("Removing invalid data..."), -1);
        // Removal waits until the loop is over, and the check skips files that have moved to their
        // text's new place since they were noted.
        for (const QString& path : std::as_const(invalidPaths)) {
            if (QFileInfo::exists(path))
                removePath(path);
        }
    }
    // Linking comes last, when the table holds the conflict items filed during the loop.
    createLinksBetweenConflictedDocumentsFromLinkInfo_UUIDTable(linkInfo, uuidTable);
    return answer;
}
