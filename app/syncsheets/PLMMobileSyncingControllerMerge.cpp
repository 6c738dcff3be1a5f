/*
 * Merges the open desktop project with the data of its mobile copy so that a version changed on
 * both sides survives, if need be as a conflict item. Resolving first decides which binder leads,
 * then visits the item folders in the mobile data folder and settles each item by its cached date,
 * by text containment or by modification date. Both merges share one MergeState, whose maps grow
 * as copies are added, so that later children, neighbours and links can find them. The result is
 * written to m_mobileProjectInfo in either case; the desktop info is only read.
 */
#include "PLMMobileSyncingController.h"
#include "app/syncsheets/PLMMobileSyncFiles.h"

#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringComparisons.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cstdio>

using namespace mobilesync;

namespace {

// File dates count for an item only this far beyond its own modified date: later ones come from copying or
// touching, not from writing.
constexpr qint64 FileDateToleranceSeconds = 2;

QString conflictedCopyTitle(const QString& title)
{
    // An item without a title becomes "Untitled Document (Conflicted Copy)" in the unlocalized
    // wording.
    const QString base = title.isEmpty() ? platform::localized("Untitled Document") : title;
    return QStringLiteral("%1 %2").arg(base, platform::localized("(Conflicted Copy)"));
}

// The merges place descendants one by one, so a copy that brought its children along would put
// them into the binder twice. A caller that needs a separate item gives the copy a new unique ID
// afterwards.
PLMBinderDocumentPointer copyWithoutChildren(const PLMBinderDocument& item)
{
    PLMBinderDocumentPointer copy = item.copyItem();
    copy->setBinderChildren({});
    return copy;
}

PLMMobileSyncingController::UUIDTable mapOfItems(const PLMBinderDocumentList& flattened)
{
    // Each entry points at the same item as the list, so a change made through the map shows in
    // the binder too. The list must not hold null pointers.
    PLMMobileSyncingController::UUIDTable map;
    for (const PLMBinderDocumentPointer& item : flattened)
        map.insert(item->uniqueID(), item);
    return map;
}

// The latest modification date among the files that exist.
QDateTime latestDateOfFiles(const QStringList& paths)
{
    QDateTime latest;
    for (const QString& path : paths) {
        // Callers pass an empty path for a file an item does not have. If nothing is left, the
        // result is an invalid date, which the comparison treats as having no files on that side.
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        const QDateTime date = JXFileManagerAdditions::modificationDateForPath(path);
        if (date.isValid() && (!latest.isValid() || date > latest))
            latest = date;
    }
    return latest;
}

QDateTime dateWithinTolerance(const QDateTime& fileDate, const QDateTime& itemDate)
{
    // With an item date of 10:00:00, a file date of 10:00:02 is used as it is, while 10:00:03 is
    // replaced by 10:00:00. A file older than its item keeps its own date, and so does a file
    // whose item has no valid date.
    if (itemDate.isValid() && fileDate > itemDate.addSecs(FileDateToleranceSeconds))
        return itemDate;
    return fileDate;
}

// Puts the file over the target through a sibling, so that the target is never left half written or
// missing when the copy fails.
bool copyFileOver(const QString& source, const QString& target)
{
    // The sibling lies in the target's own folder, so the rename stays within one file system. A
    // leftover from an interrupted run is removed first.
    const QString saving = target + QStringLiteral(".saving");
    QFile::remove(saving);
    if (!platform::copyRegularFile(source, saving))
        return false;
    // std::rename replaces an existing target in one step on POSIX systems, whereas QFile::rename
    // refuses when the target exists. On failure the old target is still complete and only the
    // sibling has to go.
    if (std::rename(QFile::encodeName(saving).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    QFile::remove(saving);
    return false;
}

// The item folders in the order a merge visits them: those of the leading side's items in binder order, then
// the others in listing order.
QStringList visitOrder(const PLMBinderDocumentList& flattened, const QStringList& itemFolders)
{
    // With binder items A, B, C and folders C, X, A the visits are A, C, X. B has no folder and is
    // therefore not visited; a merge that needs such items has to find them in a pass of its own.
    const QSet<QString> folders(itemFolders.cbegin(), itemFolders.cend());
    QStringList visits;
    QSet<QString> visited;
    for (const PLMBinderDocumentPointer& item : flattened) {
        if (folders.contains(item->uniqueID()) && !visited.contains(item->uniqueID())) {
            visits.append(item->uniqueID());
            visited.insert(item->uniqueID());
        }
    }
    for (const QString& folder : itemFolders) {
        if (!visited.contains(folder))
            visits.append(folder);
    }
    return visits;
}

// What becomes of one file of an item (its text, notes or synopsis) when both sides changed it.
enum class PartOutcome { Keep, Take, Conflict };

} // namespace

// Working data of one merge. The binders, flattened lists and maps point at the same items, so an
// attribute changed through one is seen through the others. A structural change in a binder does
// not update the flattened lists, which stay as they were at the start.
struct PLMMobileSyncingController::MergeState {
    PLMBinderDocumentList desktopBinder;
    PLMBinderDocumentList desktopFlattened;
    UUIDTable desktopMap;
    PLMBinderDocumentList mobileBinder;
    PLMBinderDocumentList mobileFlattened;
    UUIDTable mobileMap;
    // UUIDs of the items below the mobile Trash folder; their missing data folders do not make the
    // mobile side incomplete.
    QSet<QString> trashedUUIDs;
    PLMBinderDocumentList trashed;
    QStringList itemFolders;
    // Left unset when there is no cached desktop structure; then no item can be settled by its
    // date alone.
    std::optional<QHash<QString, QDateTime>> cachedDates;
    QString mobileDeviceName;
    PLMBinderDocumentList newBinder;
    // Stays null until the first conflict needs it; reach it through conflictsSubfolder.
    PLMBinderDocumentPointer subfolder;
    // Pairs of UUIDs to be linked once every conflict item is in the map.
    QMap<QString, QString> linkInfo;
};

// Looks for the Trash folder at the top level only and returns what lies below it, at any depth,
// without the folder itself. A binder without Trash gives an empty list.
PLMBinderDocumentList PLMMobileSyncingController::trashedDocumentsInBinder(const PLMBinderDocumentList& binder)
{
    for (const PLMBinderDocumentPointer& item : binder) {
        if (item && item->type() == PLMBinderDocument::TrashFolderType)
            return PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(item->binderChildren());
    }
    return {};
}

void PLMMobileSyncingController::updateAllBinderDocuments_withNewestMetaDataFromOldBinderDocumentsMap(
    const PLMBinderDocumentList& items, const UUIDTable& map)
{
    for (const PLMBinderDocumentPointer& item : items) {
        const PLMBinderDocumentPointer other = map.value(item->uniqueID());
        // Only a strictly later date brings the other side's attributes in; on a tie the item
        // keeps its own.
        if (other && other->modifiedDate() > item->modifiedDate())
            item->copyAllMobileAttributesFromBinderDocument_onlyUpdateIfNecessary(*other, true);
    }
}

// Gathers the desktop files of an item in a new mobile data folder, under the fixed names used
// there. Files the item does not have are skipped, so an item without any file still succeeds and
// gets an empty folder. A failed copy removes the folder again, which leaves the caller with
// either a complete copy or none.
bool PLMMobileSyncingController::copyDesktopFilesForBinderDocument_toFolderWithUniqueID(
    const PLMBinderDocument& item, const QString& uuid)
{
    if (!requireProjectPath("-copyDesktopFilesForBinderDocument:toFolderWithUniqueID:"))
        return false;
    // The string becomes a folder name, so anything that is not a UUID is turned down before the
    // disk is touched.
    if (!JXStringAdditions::isUUID(uuid))
        return false;
    const QDir data(mobileDataFolderPath());
    // mkdir also fails when the folder exists, so the files are never mixed with those of another
    // item.
    if (!data.mkdir(uuid))
        return false;
    const QDir folder(data.filePath(uuid));
    // A desktop file that could not be copied fails the whole copy: the caller then keeps the desktop
    // version where it is instead of relying on a copy that lacks it.
    bool copied = true;
    const auto copyIfPresent = [&folder, &copied](const QString& source, const QString& name) {
        // The copy stands before "&& copied" so that the remaining files are still attempted after
        // one has failed, while a single failure keeps the result false.
        if (!source.isEmpty() && QFileInfo::exists(source))
            copied = platform::copyRegularFile(source, folder.filePath(name)) && copied;
    };
    if (item.isTextType()) {
        QString comments;
        QString styles;
        const QString text
            = mainTextRootProjectFilepathForBinderDocument_commentsPath_stylesPath(item, &comments, &styles);
        if (QFileInfo::exists(text)) {
            copyIfPresent(text, QStringLiteral("content.rtf"));
            copyIfPresent(comments, QStringLiteral("content.comments"));
            copyIfPresent(styles, QStringLiteral("content.styles"));
        }
    } else {
        const QString media = mediaRootProjectFilepathForBinderDocument(item);
        // The suffix is carried over from the source: a media file ending in .png becomes
        // content.png.
        if (!media.isEmpty())
            copyIfPresent(media, QStringLiteral("content.") + QFileInfo(media).suffix());
    }
    QString notesStyles;
    const QString notes = notesTextRootProjectFilepathForBinderDocument_stylesPath(item, &notesStyles);
    if (QFileInfo::exists(notes)) {
        copyIfPresent(notes, QStringLiteral("notes.rtf"));
        copyIfPresent(notesStyles, QStringLiteral("notes.styles"));
    }
    copyIfPresent(synopsisRootProjectFilepathForBinderDocument(item), QStringLiteral("synopsis.txt"));
    const QString card = cardImageRootProjectFilepathForBinderDocument(item);
    if (!card.isEmpty())
        copyIfPresent(card, QStringLiteral("card-image.") + QFileInfo(card).suffix());
    if (!copied) {
        qWarning().noquote() << "PLMMobileSyncingController: could not copy the desktop files of" << item.uniqueID();
        removePath(folder.path());
    }
    return copied;
}

// Puts a childless copy of an item that the target binder lacks as near as possible to its old
// place: after its previous sibling's counterpart, else before the next one's, else in the
// parent's counterpart, else at the top level. Returns false for a null item, for a parent without
// a counterpart, or when a neighbour's counterpart has no place in the target and the item has a
// parent. Parents therefore have to be offered before their children.
bool PLMMobileSyncingController::tryToInsertCopyOfUniqueBinderDocument_fromBinder_intoBinder_withMap(
    const PLMBinderDocumentPointer& item, const PLMBinderDocumentList& fromBinder, PLMBinderDocumentList& intoBinder,
    UUIDTable& map)
{
    if (!item)
        return false;
    const PLMBinderDocumentPointer parent = item->binderParent();
    PLMBinderDocumentPointer parentCounterpart;
    PLMBinderDocumentList siblings;
    if (parent) {
        parentCounterpart = map.value(parent->uniqueID());
        if (!parentCounterpart)
            return false;
        siblings = parent->binderChildren();
    } else {
        siblings = fromBinder;
    }
    // An item missing from its own siblings gives -1, and then both neighbours are null and only
    // the parent or the top level remains.
    const qsizetype index = siblings.indexOf(item);
    const PLMBinderDocumentPointer previous = index >= 1 ? siblings.at(index - 1) : nullptr;
    const PLMBinderDocumentPointer next = index >= 0 && index + 1 < siblings.size() ? siblings.at(index + 1) : nullptr;
    const PLMBinderDocumentPointer copy = copyWithoutChildren(*item);

    // Beside the counterpart, in its parent or at the top level of the target; false when it is in neither.
    const auto insertBeside = [&copy, &intoBinder](const PLMBinderDocumentPointer& counterpart, qsizetype offset) {
        // The counterpart's present holder decides, not the item's old parent: if the neighbour
        // was moved to another folder on the other side, the copy follows it there.
        if (const PLMBinderDocumentPointer holder = counterpart->binderParent()) {
            holder->insertChild_atIndex(copy, holder->indexOfChild(counterpart) + offset);
            return true;
        }
        const qsizetype at = intoBinder.indexOf(counterpart);
        if (at < 0)
            return false;
        intoBinder.insert(at + offset, copy);
        return true;
    };

    bool inserted = false;
    bool useParent = true;
    // Take source siblings A, B, C and a target with A and C. B finds A at index 0 and goes in at
    // 1, giving A, B, C.
    if (const PLMBinderDocumentPointer counterpart = previous ? map.value(previous->uniqueID()) : nullptr) {
        inserted = insertBeside(counterpart, 1);
        useParent = inserted;
    }
    if (!inserted) {
        // If the target held only C, B would go in at C's own index and push C back, giving B, C.
        if (const PLMBinderDocumentPointer counterpart = next ? map.value(next->uniqueID()) : nullptr) {
            inserted = insertBeside(counterpart, 0);
            useParent = false;
        }
    }
    // Reached only when neither neighbour has a counterpart. A neighbour that has one but no place
    // in the target rules the parent out as well, and the caller files the item elsewhere.
    if (!inserted && useParent && parentCounterpart) {
        parentCounterpart->insertChild_atIndex(copy, index == 0 ? 0 : -1);
        inserted = true;
    }
    if (!inserted) {
        if (parent)
            return false;
        if (index == 0)
            intoBinder.prepend(copy);
        else
            intoBinder.append(copy);
    }
    // Registering the copy lets the item's children find their parent and its later siblings find
    // their neighbour in the following calls.
    map.insert(copy->uniqueID(), copy);
    m_conflictResolutionDidMakeChanges = true;
    return true;
}

// Returns 1 when the first version holds everything in the second, 2 for the reverse, 3 when they
// are equal and 0 when neither can give way. Callers treat 0 as a conflict, so an unreadable file
// ends up there too instead of losing to the other version.
int PLMMobileSyncingController::indexOfRichTextToTakePrecedenceFromFirstPath_secondPath(
    const QString& first, const QString& second)
{
    // Identical files are settled by their checksum, without reading any rich text.
    if (JXFileManagerAdditions::fileAtPath_matchesSHA1ValueOfFileAtPath(first, second))
        return 3;
    std::optional<platform::MutableAttributedString> firstText = readRTFFile(first, false);
    std::optional<platform::MutableAttributedString> secondText = readRTFFile(second, false);
    if (!firstText || !secondText)
        return 0;
    // Comments count separately from the text, because a longer text may still lack a comment that
    // only the shorter version has.
    const QString firstComments = commentsOfText(*firstText, sibling(first, QStringLiteral("comments"))).toLower();
    const QString secondComments = commentsOfText(*secondText, sibling(second, QStringLiteral("comments"))).toLower();
    const QString firstString = firstText->string().toLower();
    const QString secondString = secondText->string().toLower();
    // Exact containment: a version gives way only to one that holds every character of it.
    if (firstString == secondString)
        return firstComments == secondComments ? 3 : 0;
    // With "one" against "one two" the second text contains the first, so the answer is 2,
    // provided the second version's comments also contain the first's; otherwise it is 0.
    switch (exactContainment(firstString, secondString)) {
    case JXStringComparisons::JXContainmentArgumentContainsReceiver:
        return contains(secondComments, firstComments) ? 2 : 0;
    case JXStringComparisons::JXContainmentReceiverContainsArgument:
        return contains(firstComments, secondComments) ? 1 : 0;
    default:
        return 0;
    }
}

// Returns 1 when the desktop version is newer, -1 when the mobile one is and 0 on a tie. File
// dates decide first, but only if both sides have at least one file with a valid date; otherwise,
// or when those dates are equal, the items' own dates decide.
int PLMMobileSyncingController::compareModifiedDateOfDesktopDocument_againstMobileDocument(
    const PLMBinderDocument& desktop, const PLMBinderDocument& mobile) const
{
    // Only the main file, the notes and the synopsis are dated; comments, styles and card images
    // do not influence the result.
    const auto filesOf = [this](const PLMBinderDocument& item, bool mobileSide) {
        QString mainFile;
        if (item.isTextType()) {
            mainFile = mobileSide
                ? mainTextMobileFilepathForBinderDocument_commentsPath_stylesPath(item, nullptr, nullptr)
                : mainTextRootProjectFilepathForBinderDocument_commentsPath_stylesPath(item, nullptr, nullptr);
        } else {
            mainFile = mobileSide ? mediaMobileFilepathForBinderDocument(item)
                                  : mediaRootProjectFilepathForBinderDocument(item);
        }
        return QStringList {mainFile,
            mobileSide ? notesTextMobileFilepathForBinderDocument_stylesPath(item, nullptr)
                       : notesTextRootProjectFilepathForBinderDocument_stylesPath(item, nullptr),
            mobileSide ? synopsisMobileFilepathForBinderDocument(item)
                       : synopsisRootProjectFilepathForBinderDocument(item)};
    };
    QDateTime desktopDate = latestDateOfFiles(filesOf(desktop, false));
    QDateTime mobileDate = latestDateOfFiles(filesOf(mobile, true));
    if (desktopDate.isValid() && mobileDate.isValid()) {
        // Suppose the desktop file is dated 12:00 but its item 10:00, and the mobile file and item
        // both say 11:00. The desktop date falls back to 10:00 and the mobile version wins with
        // -1, although its file is older.
        desktopDate = dateWithinTolerance(desktopDate, desktop.modifiedDate());
        mobileDate = dateWithinTolerance(mobileDate, mobile.modifiedDate());
        if (desktopDate != mobileDate)
            return desktopDate > mobileDate ? 1 : -1;
    }
    if (desktop.modifiedDate() > mobile.modifiedDate())
        return 1;
    if (desktop.modifiedDate() < mobile.modifiedDate())
        return -1;
    return 0;
}

// Tries to bring both versions of an item together in its mobile folder without losing text. Text,
// notes and synopsis are each judged first, and files are written only when none of them is in
// conflict, so a conflict in one part leaves the whole mobile folder as it was. False means that
// the caller has to keep both versions.
bool PLMMobileSyncingController::tryToResolveConflictsByUpdatingMobileFolderForBinderDocument(
    const PLMBinderDocument& item)
{
    if (!requireProjectPath("-tryToResolveConflictsByUpdatingMobileFolderForBinderDocument:"))
        return false;
    QString desktopComments;
    QString desktopStyles;
    QString mobileComments;
    QString mobileStyles;
    const QString desktopText
        = mainTextRootProjectFilepathForBinderDocument_commentsPath_stylesPath(item, &desktopComments, &desktopStyles);
    const QString mobileText
        = mainTextMobileFilepathForBinderDocument_commentsPath_stylesPath(item, &mobileComments, &mobileStyles);
    QString desktopNotesStyles;
    QString mobileNotesStyles;
    const QString desktopNotes = notesTextRootProjectFilepathForBinderDocument_stylesPath(item, &desktopNotesStyles);
    const QString mobileNotes = notesTextMobileFilepathForBinderDocument_stylesPath(item, &mobileNotesStyles);
    const QString desktopSynopsis = synopsisRootProjectFilepathForBinderDocument(item);
    const QString mobileSynopsis = synopsisMobileFilepathForBinderDocument(item);
    // Both paths are required for items of other types too, since the mobile text path also gives
    // the folder that is created before files are put in place.
    if (desktopText.isEmpty() || mobileText.isEmpty())
        return false;
    const auto exists = [](const QString& path) { return QFileInfo::exists(path); };

    // Whether a part has a file on neither side, or was taken: then it changes nothing the desktop lacks.
    int unchangedParts = 0;
    PartOutcome text = PartOutcome::Keep;
    if (item.isTextType()) {
        if (exists(desktopText) && exists(mobileText)) {
            // The mobile file is passed first, so 1 means that it already holds the desktop text
            // and stays, and 2 means that the desktop file replaces it.
            switch (indexOfRichTextToTakePrecedenceFromFirstPath_secondPath(mobileText, desktopText)) {
            case 1:
                break;
            case 2:
                text = PartOutcome::Take;
                break;
            case 3:
                // The texts are equal here, but the comments file exists only on the desktop;
                // taking the desktop files brings it over.
                if (exists(desktopComments) && !exists(mobileComments))
                    text = PartOutcome::Take;
                break;
            default:
                text = PartOutcome::Conflict;
            }
        } else if (exists(desktopText)) {
            // With no mobile text there is nothing to weigh, so the desktop file goes in. In the
            // opposite case the mobile file simply stays.
            text = PartOutcome::Take;
        } else if (!exists(mobileText)) {
            ++unchangedParts;
        }
    } else {
        // A text part does not apply to this type, so it counts as unchanged and the total can
        // still reach three.
        ++unchangedParts;
    }
    PartOutcome notes = PartOutcome::Keep;
    if (exists(desktopNotes) && exists(mobileNotes)) {
        const int precedence = indexOfRichTextToTakePrecedenceFromFirstPath_secondPath(mobileNotes, desktopNotes);
        // Here 1 and 3 both keep the mobile notes, as they already contain everything in the
        // desktop ones.
        notes = precedence == 2 ? PartOutcome::Take : (precedence == 0 ? PartOutcome::Conflict : PartOutcome::Keep);
    } else if (exists(desktopNotes)) {
        notes = PartOutcome::Take;
    } else if (!exists(mobileNotes)) {
        ++unchangedParts;
    }
    PartOutcome synopsis = PartOutcome::Keep;
    if (exists(desktopSynopsis) && exists(mobileSynopsis)) {
        const std::optional<QString> mobileString = readUTF8File(mobileSynopsis);
        const std::optional<QString> desktopString = readUTF8File(desktopSynopsis);
        // A synopsis that cannot be read cannot be shown to be contained in the other, so both
        // versions are kept.
        if (!mobileString || !desktopString) {
            synopsis = PartOutcome::Conflict;
        } else {
            const int containment = exactContainment(mobileString->toLower(), desktopString->toLower());
            // The mobile string is the receiver. "Rain" on the mobile side and "Rain at dawn" on
            // the desktop gives Take, the reverse gives Keep, and two unrelated strings give
            // Conflict.
            synopsis = containment == JXStringComparisons::JXContainmentArgumentContainsReceiver
                ? PartOutcome::Take
                : (containment == JXStringComparisons::JXContainmentNone ? PartOutcome::Conflict : PartOutcome::Keep);
        }
    } else if (exists(desktopSynopsis)) {
        synopsis = PartOutcome::Take;
    } else if (!exists(mobileSynopsis)) {
        ++unchangedParts;
    }
    if (text == PartOutcome::Conflict || notes == PartOutcome::Conflict || synopsis == PartOutcome::Conflict)
        return false;

    // Each file goes over its mobile version through a sibling; a desktop version that could not be put
    // in place leaves the item unsettled, so that the date comparison keeps both versions.
    const auto take = [&exists](const QList<std::pair<QString, QString>>& files) {
        bool taken = true;
        for (const auto& [desktopFile, mobileFile] : files) {
            if (desktopFile.isEmpty() || mobileFile.isEmpty())
                continue;
            if (exists(desktopFile))
                taken = copyFileOver(desktopFile, mobileFile) && taken;
            else if (exists(mobileFile))
                taken = QFile::remove(mobileFile) && taken;
        }
        return taken;
    };
    // The mobile item folder may not exist yet, and the sibling files could not be created without
    // it.
    QDir().mkpath(QFileInfo(mobileText).path());
    bool taken = true;
    if (text == PartOutcome::Take) {
        ++unchangedParts;
        taken = take({{desktopText, mobileText}, {desktopComments, mobileComments}, {desktopStyles, mobileStyles}})
            && taken;
    }
    if (notes == PartOutcome::Take) {
        ++unchangedParts;
        taken = take({{desktopNotes, mobileNotes}, {desktopNotesStyles, mobileNotesStyles}}) && taken;
    }
    if (synopsis == PartOutcome::Take) {
        ++unchangedParts;
        taken = take({{desktopSynopsis, mobileSynopsis}}) && taken;
    }
    if (!taken) {
        qWarning().noquote() << "PLMMobileSyncingController: could not put the desktop files of" << item.uniqueID()
                             << "into the mobile folder; both versions are kept";
        return false;
    }
    // Three means that each part was either taken from the desktop or absent on both sides. If the
    // text was taken, the notes exist nowhere and the mobile synopsis stays, the count is 2, and
    // the change is flagged because the desktop may lack that synopsis.
    if (unchangedParts < 3)
        m_conflictResolutionDidMakeChanges = true;
    return true;
}

PLMBinderDocumentPointer PLMMobileSyncingController::conflictsSubfolder(MergeState& state)
{
    // Creating the folder on first use keeps a merge without conflicts from adding an empty one.
    // state.newBinder must already be set, since the folder is looked up and created there.
    if (!state.subfolder)
        state.subfolder = syncConflictsSubfolderWithName_inBinderContents_createIfNecessary(
            syncConflictsSubfolderName(), state.newBinder, true);
    return state.subfolder;
}

// Renames the item's folder to a fresh unique name within the data folder and returns the new
// path, or an empty string when the rename failed. Afterwards the item has no mobile folder under
// its UUID, and the renamed one can serve a conflict item.
QString PLMMobileSyncingController::moveItemFolderAside(const QString& uuid) const
{
    const QDir data(mobileDataFolderPath());
    const QString moved = data.filePath(JXStringUtilities::uniqueString());
    if (!QDir().rename(data.filePath(uuid), moved)) {
        qWarning().noquote() << "PLMMobileSyncingController: could not move the mobile item folder" << uuid;
        return QString();
    }
    return moved;
}

// Tells whether an item needs no conflict copy. This is more than a query: when the cached date
// does not settle it, the second step may replace files in the mobile folder and set the change
// flag. Call it before comparing dates or moving the folder.
bool PLMMobileSyncingController::isSettled(
    const MergeState& state, const PLMBinderDocument& desktop, const PLMBinderDocument& mobile)
{
    if (state.cachedDates) {
        const QDateTime cached = state.cachedDates->value(desktop.uniqueID());
        // A cached date of 10:00 and a desktop date of 09:30 mean that the desktop item has not
        // changed since the cache was made, so the mobile version stands. An item missing from the
        // cache has an invalid date and goes on to the file comparison.
        if (cached.isValid() && cached >= desktop.modifiedDate())
            return true;
    }
    return tryToResolveConflictsByUpdatingMobileFolderForBinderDocument(mobile);
}

// Returns 1 when the desktop binder or the project path is missing, 2 when there is nothing to
// merge and 3 after a merge. The steps before the merge depend on their order: the mobile data is
// checked and completed first, then the items are mapped, the leading side is chosen, and its
// metadata is brought up to date.
int PLMMobileSyncingController::resolveDesktopAndMobileConflictsWithCancel(bool* cancel)
{
    Q_UNUSED(cancel);
    if (m_desktopProjectInfo.isEmpty())
        return 2;
    const PLMBinderDocumentList desktopBinder
        = m_desktopProjectInfo.value(PLMMobileBinderKey).value<PLMBinderDocumentList>();
    if (desktopBinder.isEmpty()) {
        qWarning().noquote() << "*** PLMMobileSyncingController error: No desktop binder data found.";
        return 1;
    }
    if (!requireProjectPath("-resolveDesktopAndMobileConflictsWithCancel:"))
        return 1;
    if (!QFileInfo(mobileFolderPath()).isDir())
        return 2;
    startStage(platform::localized("Looking for mobile data..."), -1);
    // Missing mobile files are restored before anything is compared, as an absent file would
    // otherwise count as a version without that part.
    if (!mobileContentMatchesChecksums())
        recoverMissingMobileFilesFromDesktopData();

    MergeState state;
    // A deep copy, so that the open project's items are never changed here.
    for (const PLMBinderDocumentPointer& item : desktopBinder)
        state.desktopBinder.append(item->copyItem());
    state.desktopFlattened = PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(state.desktopBinder);
    state.desktopMap = mapOfItems(state.desktopFlattened);

    // Equal sync UUIDs mean that both sides come from the same state, so no item has to be
    // visited.
    if (m_mobileProjectInfo.value(PLMMobileSyncUUIDKey).toString()
        == m_desktopProjectInfo.value(PLMMobileSyncUUIDKey).toString()) {
        endStage();
        return 2;
    }

    startStage(platform::localized("Checking available project data..."), -1);
    // Unlike the desktop items these are not copied, so the changes a merge makes reach the items
    // held by m_mobileProjectInfo.
    state.mobileBinder = m_mobileProjectInfo.value(PLMMobileBinderKey).value<PLMBinderDocumentList>();
    state.mobileFlattened = PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(state.mobileBinder);
    state.mobileMap = mapOfItems(state.mobileFlattened);
    state.trashed = trashedDocumentsInBinder(state.mobileBinder);
    for (const PLMBinderDocumentPointer& item : state.trashed)
        state.trashedUUIDs.insert(item->uniqueID());

    const QDir data(mobileDataFolderPath());
    bool mobileComplete = true;
    for (const PLMBinderDocumentPointer& item : state.mobileFlattened) {
        const QString& uuid = item->uniqueID();
        // A mobile item that the desktop does not know, that has no data folder and is not in the
        // Trash has content that has not arrived. One such item is enough to deny the mobile
        // binder the lead.
        if (!state.desktopMap.contains(uuid) && !QFileInfo(data.filePath(uuid)).isDir()
            && !state.trashedUUIDs.contains(uuid)) {
            mobileComplete = false;
            break;
        }
    }
    state.mobileDeviceName = m_mobileProjectInfo.value(PLMMobileDeviceNameKey).toString();
    if (state.mobileDeviceName.isEmpty())
        state.mobileDeviceName = platform::localized("Mobile Device");
    const bool mobileLeads = mobileComplete && binderPriorityByFindingBestMatch() == 1;
    // Only the leading side is updated, because its items become the new binder; this has to
    // happen before the merge starts from them.
    if (mobileLeads)
        updateAllBinderDocuments_withNewestMetaDataFromOldBinderDocumentsMap(state.mobileFlattened, state.desktopMap);
    else
        updateAllBinderDocuments_withNewestMetaDataFromOldBinderDocumentsMap(state.desktopFlattened, state.mobileMap);
    // The folders are listed before the merge, so those it creates or renames are not visited as
    // if they were items.
    for (const QFileInfo& entry : data.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        state.itemFolders.append(entry.fileName());
    state.cachedDates = modificationDateMapForCachedDesktopStructure();

    if (mobileLeads)
        mergeLedByMobile(state);
    else
        mergeLedByDesktop(state);
    endStage();
    return 3;
}

// Builds the new binder on the mobile one in three passes: item folders with a desktop item are
// settled or split into two versions, desktop items still missing are inserted or filed as
// orphans, and empty trashed items are dropped. The order matters, because the second pass relies
// on mobileMap holding everything the first one placed.
void PLMMobileSyncingController::mergeLedByMobile(MergeState& state)
{
    state.newBinder = state.mobileBinder;
    const QDir data(mobileDataFolderPath());
    const QStringList visits = visitOrder(state.desktopFlattened, state.itemFolders);
    const auto subfolder = [this, &state]() { return conflictsSubfolder(state); };
    // The title, the place in the subfolder, the map entry and the link belong together: a copy
    // missing from mobileMap could not be found when the links are made at the end.
    const auto fileConflictedCopy = [&](const PLMBinderDocumentPointer& copy, const PLMBinderDocument& mobile) {
        copy->setTitle(conflictedCopyTitle(mobile.title()));
        addBinderDocument_toConflictsSubfolder(copy, subfolder());
        state.mobileMap.insert(copy->uniqueID(), copy);
        state.linkInfo.insert(mobile.uniqueID(), copy->uniqueID());
    };
    // The mobile version goes aside into a conflict item and the item keeps its desktop files.
    const auto setMobileVersionAside = [&](const PLMBinderDocument& desktop, const PLMBinderDocumentPointer& mobile) {
        const QString moved = moveItemFolderAside(mobile->uniqueID());
        if (moved.isEmpty())
            return false;
        const PLMBinderDocumentPointer conflict = conflictedBinderDocumentFromUUIDDirectory_parent(moved, subfolder());
        // Desktop attributes go on first and the mobile ones over them, so the conflict item ends
        // up describing the mobile version whose files it holds.
        conflict->applyAttributesFromBinderDocument(&desktop);
        conflict->copyAllMobileAttributesFromBinderDocument(*mobile);
        // The item now stands for the desktop version and must not look older than it.
        if (desktop.modifiedDate() > mobile->modifiedDate())
            mobile->setModifiedDate(desktop.modifiedDate());
        fileConflictedCopy(conflict, *mobile);
        return true;
    };
    const auto isPlacedInNewBinder = [&state](const PLMBinderDocumentPointer& item) {
        if (const PLMBinderDocumentPointer parent = item->binderParent())
            return parent->binderChildren().contains(item);
        return state.newBinder.contains(item);
    };

    startStage(platform::localized("Checking for conflicts..."), visits.size());
    for (qsizetype i = 0; i < visits.size(); ++i) {
        processStep(i + 1, platform::localized("Checking mobile file %1 of %2...").arg(i + 1).arg(visits.size()));
        const QString& uuid = visits.at(i);
        const PLMBinderDocumentPointer desktop = state.desktopMap.value(uuid);
        const PLMBinderDocumentPointer mobile = state.mobileMap.value(uuid);
        // A folder without a desktop item holds mobile content that competes with nothing, so it
        // stays where it is.
        if (!desktop)
            continue;
        if (mobile) {
            if (isSettled(state, *desktop, *mobile))
                continue;
            const int newer = compareModifiedDateOfDesktopDocument_againstMobileDocument(*desktop, *mobile);
            // If the mobile folder cannot be moved, control falls through and the desktop version
            // is copied instead, so one of the two still gets an item of its own.
            if (newer == 1 && isPlacedInNewBinder(mobile) && setMobileVersionAside(*desktop, mobile))
                continue;
            const QString copyUUID = JXStringUtilities::uniqueString();
            // Reached on a tie, when the mobile version is newer, or when the step above did not
            // work out. The mobile files keep the item and the desktop files go into a folder with
            // a new UUID.
            if (copyDesktopFilesForBinderDocument_toFolderWithUniqueID(*desktop, copyUUID)) {
                const PLMBinderDocumentPointer conflict = copyWithoutChildren(*desktop);
                // The unique ID has to equal the folder name used for the copy, as that is how its
                // files are found. The legacy ID is reset so that the copy does not share the
                // original's.
                conflict->setUniqueID(copyUUID);
                conflict->setLegacyBinderID(-1);
                fileConflictedCopy(conflict, *mobile);
                continue;
            }
            // The desktop version could not be kept as a copy: it stays the item's, and the mobile one
            // becomes the conflict item, so that nothing overwrites it.
            if (!setMobileVersionAside(*desktop, mobile))
                qWarning().noquote() << "PLMMobileSyncingController: could keep neither version of" << uuid
                                     << "aside; the mobile version is taken";
            continue;
        }
        // The mobile binder lacks this item, yet a folder exists for it. Putting the item back
        // under its own UUID joins it with that folder again; only when no place is found does the
        // folder become a conflict item.
        if (tryToInsertCopyOfUniqueBinderDocument_fromBinder_intoBinder_withMap(
                desktop, state.desktopBinder, state.newBinder, state.mobileMap))
            continue;
        const QString moved = moveItemFolderAside(uuid);
        if (moved.isEmpty())
            continue;
        const PLMBinderDocumentPointer conflict = conflictedBinderDocumentFromUUIDDirectory_parent(moved, subfolder());
        conflict->setTitle(desktop->title());
        conflict->applyAttributesFromBinderDocument_withProjectSpecificAttributesFromBinderDocument(
            desktop.get(), nullptr);
        addBinderDocument_toConflictsSubfolder(conflict, subfolder());
        state.mobileMap.insert(conflict->uniqueID(), conflict);
    }
    endStage();

    // Desktop items the mobile binder never had; parents come before their children, so a child goes in
    // under its parent's inserted copy.
    startStage(platform::localized("Checking for orphaned documents..."), state.desktopFlattened.size());
    QHash<QString, PLMBinderDocumentPointer> orphans;
    PLMBinderDocumentList orphanList;
    for (qsizetype i = 0; i < state.desktopFlattened.size(); ++i) {
        processStep(i + 1,
            platform::localized("Checking for orphaned items (%1 of %2)...")
                .arg(i + 1)
                .arg(state.desktopFlattened.size()));
        const PLMBinderDocumentPointer& desktop = state.desktopFlattened.at(i);
        // The first pass may already have inserted the item, in which case the map holds it. Items
        // of a root type are not added as orphans either.
        if (state.mobileMap.contains(desktop->uniqueID()) || PLMBinderDocument::isRootTypeCode(desktop->type()))
            continue;
        if (tryToInsertCopyOfUniqueBinderDocument_fromBinder_intoBinder_withMap(
                desktop, state.desktopBinder, state.newBinder, state.mobileMap))
            continue;
        subfolder();
        const PLMBinderDocumentPointer orphan = copyWithoutChildren(*desktop);
        orphans.insert(desktop->uniqueID(), orphan);
        orphanList.append(orphan);
        // From now on the orphan is its children's counterpart for their parent, so they can be
        // inserted below it although it has no place in the binder yet.
        state.mobileMap.insert(orphan->uniqueID(), orphan);
    }
    // Orphans are filed in a second walk, in binder order, so that a parent is in place before an
    // orphan goes under it. One whose parent is no orphan goes straight into the subfolder.
    for (const PLMBinderDocumentPointer& desktop : state.desktopFlattened) {
        const PLMBinderDocumentPointer orphan = orphans.value(desktop->uniqueID());
        if (!orphan)
            continue;
        const PLMBinderDocumentPointer parent = desktop->binderParent();
        const PLMBinderDocumentPointer parentOrphan = parent ? orphans.value(parent->uniqueID()) : nullptr;
        addBinderDocument_toConflictsSubfolder(orphan, parentOrphan ? parentOrphan : subfolder());
        orphanList.removeAll(orphan);
    }
    for (const PLMBinderDocumentPointer& orphan : orphanList)
        addBinderDocument_toConflictsSubfolder(orphan, subfolder());
    endStage();

    // Items made on the mobile edition and trashed there without ever holding a file go; their children
    // take their place.
    const QStringList listing = entriesOfFolder(data.path());
    const QSet<QString> entries(listing.cbegin(), listing.cend());
    startStage(platform::localized("Checking trashed documents..."), state.trashed.size());
    for (qsizetype i = 0; i < state.trashed.size(); ++i) {
        processStep(i + 1,
            platform::localized("Searching for empty Trash documents (%1 of %2)...")
                .arg(i + 1)
                .arg(state.trashed.size()));
        const PLMBinderDocumentPointer& trashed = state.trashed.at(i);
        // An item that the desktop knows, or that has any entry in the data folder, may still hold
        // content and stays in the Trash.
        if (state.desktopMap.contains(trashed->uniqueID()) || entries.contains(trashed->uniqueID()))
            continue;
        const PLMBinderDocumentPointer parent = trashed->binderParent();
        if (!parent)
            continue;
        state.mobileMap.remove(trashed->uniqueID());
        // The index is taken before the removal, and the children are detached so that they do not
        // leave with their parent. From A, X, B, where X holds P and Q, the result is A, P, Q, B.
        const qsizetype index = parent->indexOfChild(trashed);
        const PLMBinderDocumentList children = trashed->binderChildren();
        trashed->setBinderChildren({});
        parent->removeChild(trashed);
        JXBaseNodeList nodes(children.cbegin(), children.cend());
        parent->insertChildren_atIndex(nodes, index);
        m_conflictResolutionDidMakeChanges = true;
    }
    endStage();

    // Links come last, when each copy named in linkInfo has its entry in mobileMap.
    createLinksBetweenConflictedDocumentsFromLinkInfo_UUIDTable(state.linkInfo, state.mobileMap);
    QVariantMap info = m_mobileProjectInfo;
    info.insert(PLMMobileBinderKey, QVariant::fromValue(state.newBinder));
    const QVariant desktopSyncUUID = m_desktopProjectInfo.value(PLMMobileSyncUUIDKey);
    if (desktopSyncUUID.isNull())
        qWarning().noquote() << "***PLMMobileSyncingController error: desktop \"ModID\" value is nil.";
    // Taking over the desktop's sync UUID makes both infos agree in the check that ends a resolve
    // early.
    info.insert(PLMMobileSyncUUIDKey, desktopSyncUUID.toString());
    info.insert(PLMMobileModifiedDateKey, QDateTime::currentDateTime());
    m_mobileProjectInfo = info;
}

// Builds the new binder on the desktop copy. Mobile items that it lacks are inserted where they
// fit; the other unsettled folders become conflict items, which are collected first and filed at
// the end, when it is known which parents have copies too.
void PLMMobileSyncingController::mergeLedByDesktop(MergeState& state)
{
    state.newBinder = state.desktopBinder;
    const QStringList visits = visitOrder(state.mobileFlattened, state.itemFolders);
    const auto subfolder = [this, &state]() { return conflictsSubfolder(state); };

    // The copy each item's other version went into, by the item's UUID.
    QHash<QString, PLMBinderDocumentPointer> copies;
    PLMBinderDocumentList newConflicts;
    startStage(platform::localized("Checking for conflicts..."), visits.size());
    for (qsizetype i = 0; i < visits.size(); ++i) {
        processStep(i + 1, platform::localized("Checking mobile file %1 of %2...").arg(i + 1).arg(visits.size()));
        const QString& uuid = visits.at(i);
        const PLMBinderDocumentPointer desktop = state.desktopMap.value(uuid);
        const PLMBinderDocumentPointer mobile = state.mobileMap.value(uuid);
        // The item's folder already bears its UUID, so inserting the item is enough to connect it
        // with its files. An item without a folder is not among the visits and does not get here.
        if (mobile && !desktop
            && tryToInsertCopyOfUniqueBinderDocument_fromBinder_intoBinder_withMap(
                mobile, state.mobileBinder, state.newBinder, state.desktopMap))
            continue;
        if (desktop && mobile && isSettled(state, *desktop, *mobile))
            continue;
        subfolder();
        PLMBinderDocumentPointer conflict;
        // Only a strictly newer mobile version takes the item over. On a tie or with a newer
        // desktop version, the mobile folder is set aside below.
        if (desktop && mobile && compareModifiedDateOfDesktopDocument_againstMobileDocument(*desktop, *mobile) == -1) {
            // The mobile version is newer: the item takes it, and a copy keeps the desktop files.
            const QString copyUUID = JXStringUtilities::uniqueString();
            if (copyDesktopFilesForBinderDocument_toFolderWithUniqueID(*desktop, copyUUID)) {
                conflict = copyWithoutChildren(*desktop);
                conflict->setUniqueID(copyUUID);
                conflict->setLegacyBinderID(-1);
                if (mobile->modifiedDate() > desktop->modifiedDate())
                    desktop->setModifiedDate(mobile->modifiedDate());
                conflict->setTitle(conflictedCopyTitle(desktop->title()));
                state.linkInfo.insert(conflict->uniqueID(), desktop->uniqueID());
                copies.insert(desktop->uniqueID(), conflict);
            }
        }
        // Also reached when the desktop files could not be copied: the item then keeps the desktop
        // version and the mobile one becomes the conflict item.
        if (!conflict) {
            QString folder = QDir(mobileDataFolderPath()).filePath(uuid);
            // A mobile item unknown to the desktop can keep its folder, since nothing else claims
            // that UUID. With a desktop item the name must be freed, and a folder that neither
            // side knows gets a fresh one as well.
            if (desktop || !mobile) {
                folder = moveItemFolderAside(uuid);
                if (folder.isEmpty()) {
                    qWarning().noquote() << "PLMMobileSyncingController: the mobile version of" << uuid
                                         << "could not be set aside";
                    continue;
                }
            }
            conflict = conflictedBinderDocumentFromUUIDDirectory_parent(folder, subfolder());
            if (desktop) {
                conflict->applyAttributesFromBinderDocument(desktop.get());
                if (mobile)
                    conflict->copyAllMobileAttributesFromBinderDocument(*mobile);
                conflict->setTitle(conflictedCopyTitle(desktop->title()));
                state.linkInfo.insert(desktop->uniqueID(), conflict->uniqueID());
                copies.insert(desktop->uniqueID(), conflict);
            } else if (mobile) {
                conflict->copyAllMobileAttributesFromBinderDocument(*mobile);
                conflict->setTitle(mobile->title());
                copies.insert(mobile->uniqueID(), conflict);
            }
        }
        newConflicts.append(conflict);
        // Conflict items are entered at once because the links at the end are looked up in
        // desktopMap.
        state.desktopMap.insert(conflict->uniqueID(), conflict);
    }

    const auto file = [&](const PLMBinderDocumentPointer& copy, const PLMBinderDocumentPointer& into) {
        // An item present on both sides is met in both walks below. Removing a copy from
        // newConflicts once it is filed keeps it from being filed a second time.
        if (!newConflicts.contains(copy))
            return;
        addBinderDocument_toConflictsSubfolder(copy, into);
        newConflicts.removeAll(copy);
    };
    for (const PLMBinderDocumentPointer& desktop : state.desktopFlattened) {
        if (const PLMBinderDocumentPointer copy = copies.value(desktop->uniqueID()))
            file(copy, subfolder());
    }
    for (const PLMBinderDocumentPointer& mobile : state.mobileFlattened) {
        const PLMBinderDocumentPointer copy = copies.value(mobile->uniqueID());
        if (!copy)
            continue;
        const PLMBinderDocumentPointer parent = mobile->binderParent();
        // If a mobile folder F and its child G both ended up as copies, G goes below F's copy and
        // their nesting survives. Mobile order ensures that F is filed first.
        const PLMBinderDocumentPointer parentCopy = parent ? copies.value(parent->uniqueID()) : nullptr;
        file(copy, parentCopy && parentCopy != copy ? parentCopy : subfolder());
    }
    // What remains comes from folders that neither binder knew. The loop runs over a copy of the
    // list because file() removes entries from the original.
    for (const PLMBinderDocumentPointer& copy : PLMBinderDocumentList(newConflicts))
        file(copy, subfolder());
    endStage();

    createLinksBetweenConflictedDocumentsFromLinkInfo_UUIDTable(state.linkInfo, state.desktopMap);
    // Starting from the desktop info carries its sync UUID and other entries over without further
    // steps. The device name would be lost that way, so it is put back from the value saved before
    // the merge.
    QVariantMap info = m_desktopProjectInfo;
    info.insert(PLMMobileBinderKey, QVariant::fromValue(state.newBinder));
    info.insert(PLMMobileDeviceNameKey, state.mobileDeviceName);
    info.insert(PLMMobileModifiedDateKey, QDateTime::currentDateTime());
    m_mobileProjectInfo = info;
}
