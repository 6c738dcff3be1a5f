// The item text store's, the search index's and the snapshots' answers under the document's names: the open
// texts and their undo, counts and cumulative targets, plain strings and placeholders, the search strings of
// items and snapshots, and the snapshots themselves.
#include "PLMMainDocument.h"

// Answers calls on the document by passing each one, arguments unchanged, to one of five members:
// m_itemTextStore, m_searchIndex, m_itemEdits, m_placeholders or m_snapshots. Results come
// straight back to the caller, including the bools. No method here checks an item, pointer or id
// first, so null and empty input reaches the member as it was given. The methods keep no state of
// their own and call no other method of this group, so any order of calls that matters is set by
// the members.
void PLMMainDocument::rebuildSearchIndexStringsOfBinderDocument_force(const Pointer& item, bool force)
{
    m_searchIndex.rebuildSearchIndexStringsOfBinderDocument_force(item, force);
}

// This form leaves the question of forcing to the index instead of passing false itself, so a
// change to the two-argument form above does not reach it through the document.
void PLMMainDocument::rebuildSearchIndexStringsOfBinderDocument(const Pointer& item)
{
    m_searchIndex.rebuildSearchIndexStringsOfBinderDocument(item);
}

// The list is handed over whole, so repeated or unknown ids are not filtered out on the way.
void PLMMainDocument::rebuildSearchIndexStringsForBinderDocumentsWithUUIDs(const QStringList& uuids)
{
    m_searchIndex.rebuildSearchIndexStringsForBinderDocumentsWithUUIDs(uuids);
}

// The raw pointer gives the caller no share in ownership, unlike the shared pointers returned for
// the single texts below.
PLMTextStorages* PLMMainDocument::textStoragesForDocument(const Pointer& item)
{
    return m_itemTextStore.textStoragesForDocument(item);
}

bool PLMMainDocument::areTextStoragesLoadedForBinderDocument(const Pointer& item) const
{
    return m_itemTextStore.areTextStoragesLoadedForBinderDocument(item);
}

// A caller that keeps the returned shared pointer keeps the storage object alive, even if the
// store drops its own reference when texts are closed. Hold it no longer than it is needed.
std::shared_ptr<JXTextStorage> PLMMainDocument::mainTextStorageForBinderDocument(const Pointer& item)
{
    return m_itemTextStore.mainTextStorageForBinderDocument(item);
}

std::shared_ptr<JXTextStorage> PLMMainDocument::notesTextStorageForBinderDocument(const Pointer& item)
{
    return m_itemTextStore.notesTextStorageForBinderDocument(item);
}

std::shared_ptr<platform::TextStorage> PLMMainDocument::synopsisTextStorageForBinderDocument(const Pointer& item)
{
    return m_itemTextStore.synopsisTextStorageForBinderDocument(item);
}

// Main text and notes are asked for through separate methods, so an edit to the notes has to go
// through notesUndoManagerForBinderDocument to reach the manager meant for it.
platform::UndoManager* PLMMainDocument::undoManagerForBinderDocument(const Pointer& item)
{
    return m_itemTextStore.undoManagerForBinderDocument(item);
}

platform::UndoManager* PLMMainDocument::notesUndoManagerForBinderDocument(const Pointer& item)
{
    return m_itemTextStore.notesUndoManagerForBinderDocument(item);
}

// The storage is passed as a plain pointer, so a caller holding a shared one passes get(). Main
// and notes storages have separate lookups, and the caller has to know which kind it holds.
PLMMainDocument::Pointer PLMMainDocument::binderDocumentForMainTextStorage(const platform::TextStorage* storage) const
{
    return m_itemTextStore.binderDocumentForMainTextStorage(storage);
}

PLMMainDocument::Pointer PLMMainDocument::binderDocumentForNotesTextStorage(const platform::TextStorage* storage) const
{
    return m_itemTextStore.binderDocumentForNotesTextStorage(storage);
}

platform::Attributes PLMMainDocument::typingAttributesForBinderDocument(const Pointer& item) const
{
    return m_itemTextStore.typingAttributesForBinderDocument(item);
}

QDateTime PLMMainDocument::mainFileModifiedDateForBinderDocument(const Pointer& item) const
{
    return m_itemTextStore.mainFileModifiedDateForBinderDocument(item);
}

void PLMMainDocument::closeAllTextStorages()
{
    m_itemTextStore.closeAllTextStorages();
}

// Unlike closeAllTextStorages, this one reports a bool, as does closing by ids. Callers should
// look at it, because nothing here acts on a false result.
bool PLMMainDocument::closeAllBinderDocuments()
{
    return m_itemTextStore.closeAllBinderDocuments();
}

bool PLMMainDocument::closeTextStoragesWithUniqueIDs(const QStringList& uuids)
{
    return m_itemTextStore.closeTextStoragesWithUniqueIDs(uuids);
}

void PLMMainDocument::closeUnusedTextStorages()
{
    m_itemTextStore.closeUnusedTextStorages();
}

// No counter or flag is kept here, so nested or unmatched begin and end calls reach the store
// exactly as they were made.
void PLMMainDocument::beginTemporaryTextStoragesAccess()
{
    m_itemTextStore.beginTemporaryTextStoragesAccess();
}

void PLMMainDocument::endTemporaryTextStoragesAccess()
{
    m_itemTextStore.endTemporaryTextStoragesAccess();
}

// Not const, while the character and line counts below are. Code that holds a const document can
// therefore ask for those two but not for the word count.
quint64 PLMMainDocument::wordCountForBinderDocument(const Pointer& item)
{
    return m_itemTextStore.wordCountForBinderDocument(item);
}

quint64 PLMMainDocument::characterCountForBinderDocument(const Pointer& item) const
{
    return m_itemTextStore.characterCountForBinderDocument(item);
}

quint64 PLMMainDocument::lineCountForBinderDocument(const Pointer& item) const
{
    return m_itemTextStore.lineCountForBinderDocument(item);
}

quint64 PLMMainDocument::cumulativeWordCountOfBinderDocumentIncludingChildren(const Pointer& item)
{
    return m_itemTextStore.cumulativeWordCountOfBinderDocumentIncludingChildren(item);
}

quint64 PLMMainDocument::cumulativeCharacterCountOfBinderDocumentIncludingChildren(const Pointer& item)
{
    return m_itemTextStore.cumulativeCharacterCountOfBinderDocumentIncludingChildren(item);
}

// Two results come back: the total as the return value and its type through the pointer. The
// number means little without the type, so read both from the same call. A null pointer is passed
// on unchecked.
quint64 PLMMainDocument::cumulativeTargetForBinderDocumentIncludingChildren_targetType(
    const Pointer& item, qint64* type) const
{
    return m_itemTextStore.cumulativeTargetForBinderDocumentIncludingChildren_targetType(item, type);
}

// The progress methods are not const, though the cumulative target, allowance and minimum are, so
// a const document can give the goals but not the progress towards them.
double PLMMainDocument::targetProgressForBinderDocument(const Pointer& item)
{
    return m_itemTextStore.targetProgressForBinderDocument(item);
}

double PLMMainDocument::cumulativeTargetProgressForBinderDocumentIncludingChildren(const Pointer& item)
{
    return m_itemTextStore.cumulativeTargetProgressForBinderDocumentIncludingChildren(item);
}

double PLMMainDocument::cumulativeTargetOverrunAllowanceForBinderDocumentIncludingChildren(const Pointer& item) const
{
    return m_itemTextStore.cumulativeTargetOverrunAllowanceForBinderDocumentIncludingChildren(item);
}

double PLMMainDocument::cumulativeTargetMinimumForBinderDocumentIncludingChildren(const Pointer& item) const
{
    return m_itemTextStore.cumulativeTargetMinimumForBinderDocumentIncludingChildren(item);
}

// The two dates are results written through pointers of the same type. Swapping them would still
// compile and would report the project's date as the external one, so keep the order existing,
// then external. The store's method has a shorter name than this one, so a search for the long
// name stops here.
bool PLMMainDocument::
    mainTextOnDiskForBinderDocument_matchesMainTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const
{
    return m_itemTextStore.mainTextOnDiskMatchesItemFolder(item, folderPath, existingModDate, externalModDate);
}

bool PLMMainDocument::
    synopsisTextOnDiskForBinderDocument_matchesSynopsisTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const
{
    return m_itemTextStore.synopsisTextOnDiskMatchesItemFolder(item, folderPath, existingModDate, externalModDate);
}

QString PLMMainDocument::textStringForBinderDocument(const Pointer& item) const
{
    return m_itemTextStore.textStringForBinderDocument(item);
}

QString PLMMainDocument::synopsisStringForBinderDocument(const Pointer& item) const
{
    return m_itemTextStore.synopsisStringForBinderDocument(item);
}

// The notes string comes from m_itemEdits, while the main text and synopsis strings come from
// m_itemTextStore. A change to how strings are read in the store does not by itself cover the
// notes.
QString PLMMainDocument::notesStringForBinderDocument(const Pointer& item) const
{
    return m_itemEdits.notesStringForBinderDocument(item);
}

QString PLMMainDocument::allCommentsStringForBinderDocument(const Pointer& item) const
{
    return m_itemTextStore.allCommentsStringForBinderDocument(item);
}

bool PLMMainDocument::binderDocumentHasComments(const Pointer& item) const
{
    return m_itemTextStore.binderDocumentHasComments(item);
}

bool PLMMainDocument::binderDocumentHasText(const Pointer& item) const
{
    return m_itemTextStore.binderDocumentHasText(item);
}

bool PLMMainDocument::binderDocumentHasSynopsis(const Pointer& item) const
{
    return m_itemTextStore.binderDocumentHasSynopsis(item);
}

QString PLMMainDocument::synopsisFromTextOfBinderDocument(const Pointer& item)
{
    return m_itemTextStore.synopsisFromTextOfBinderDocument(item);
}

// The two flags sit side by side and are both bool, so a swap would compile silently and check the
// wrong text. With true and false, the main text is to be checked and the synopsis is not.
bool PLMMainDocument::titleAndSynopsisPlaceholdersNeedUpdatingForBinderDocument_checkMainText_checkSynopsis(
    const Pointer& item, bool checkMainText, bool checkSynopsis) const
{
    return m_placeholders.titleAndSynopsisPlaceholdersNeedUpdatingForBinderDocument_checkMainText_checkSynopsis(
        item, checkMainText, checkSynopsis);
}

QString PLMMainDocument::placeholderSynopsisStringForBinderDocument(const Pointer& item) const
{
    return m_itemTextStore.placeholderSynopsisStringForBinderDocument(item);
}

// The image view is passed along as a const pointer, so neither this call nor the alignment one
// below can use it to change the view without a cast.
void PLMMainDocument::setIndexCardImageScaling_forBinderDocument_editedImageView(
    quint64 scaling, const Pointer& item, const QWidget* imageView)
{
    m_itemEdits.setIndexCardImageScaling_forBinderDocument_editedImageView(scaling, item, imageView);
}

void PLMMainDocument::setIndexCardImageAlignment_forBinderDocument_editedImageView(
    quint64 alignment, const Pointer& item, const QWidget* imageView)
{
    m_itemEdits.setIndexCardImageAlignment_forBinderDocument_editedImageView(alignment, item, imageView);
}

// Returns a reference, not a copy: a caller that writes to the result alters the referenced table
// itself. Copy it first if only a working version is wanted, and do not keep the reference longer
// than the table is known to exist.
PLMSnapshotSearchStringsTable& PLMMainDocument::snapshotSearchIndexStringsForBinderDocumentWithUniqueID(
    const QString& uuid)
{
    return m_searchIndex.snapshotSearchIndexStringsForBinderDocumentWithUniqueID(uuid);
}

PLMSnapshotSearchStringsTable& PLMMainDocument::snapshotSearchIndexStringsForBinderDocument(const Pointer& item)
{
    return m_searchIndex.snapshotSearchIndexStringsForBinderDocument(item);
}

// Title, text and comments are three strings in a row, which the compiler cannot tell apart. Their
// order has to stay the same here, in the index and at each caller.
void PLMMainDocument::setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(
    const Pointer& item, const QDateTime& date, const QString& title, const QString& textString,
    const QString& commentsString)
{
    m_searchIndex.setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(
        item, date, title, textString, commentsString);
}

void PLMMainDocument::updateSnapshotSearchIndexesForBinderDocument_withSnapshots(
    const Pointer& item, const PLMSnapshotList& snapshots)
{
    m_searchIndex.updateSnapshotSearchIndexesForBinderDocument_withSnapshots(item, snapshots);
}

void PLMMainDocument::updateAllSnapshotSearchIndexStringsForBinderDocument(const Pointer& item)
{
    m_searchIndex.updateAllSnapshotSearchIndexStringsForBinderDocument(item);
}

// Goes to m_snapshots, although the other snapshot search methods above go to m_searchIndex. Work
// on the full rebuild starts there.
void PLMMainDocument::rebuildAllSnapshotSearchIndexes()
{
    m_snapshots.rebuildAllSnapshotSearchIndexes();
}

// Snapshots.

bool PLMMainDocument::canTakeSnapshotOfBinderDocumentNow(const Pointer& item) const
{
    return m_snapshots.canTakeSnapshotOfBinderDocumentNow(item);
}

bool PLMMainDocument::canTakeSnapshotsOfBinderDocumentsNow(const PLMBinderDocumentList& items) const
{
    return m_snapshots.canTakeSnapshotsOfBinderDocumentsNow(items);
}

// The fullest form, and the one that lets the caller suppress the notification. The text is a
// pointer and may arrive as null, which is passed on as it is. The last two arguments are both
// bool, so their order matters: true, false asks for the sound and leaves the notification on.
bool PLMMainDocument::takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound_suppressNotification(
    const Pointer& item, const platform::AttributedString* text, const QString& title, bool playShutterSound,
    bool suppressNotification)
{
    return m_snapshots.takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound_suppressNotification(
        item, text, title, playShutterSound, suppressNotification);
}

// The shorter forms call their own counterparts in m_snapshots rather than the full form above, so
// defaults for the text and the notification are chosen there. A rule added to the full form in
// this class would miss them.
bool PLMMainDocument::takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
    const Pointer& item, const QString& title, bool playShutterSound)
{
    return m_snapshots.takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(item, title, playShutterSound);
}

bool PLMMainDocument::takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(
    const Pointer& item, const platform::AttributedString* text, const QString& title, bool playShutterSound)
{
    return m_snapshots.takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(
        item, text, title, playShutterSound);
}

// The whole list goes over in one call and one bool comes back, so the caller cannot tell from the
// result which item it concerns.
bool PLMMainDocument::takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(
    const PLMBinderDocumentList& items, const QString& title, bool playShutterSound)
{
    return m_snapshots.takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(items, title, playShutterSound);
}

void PLMMainDocument::createSnapshotsDirectoryIfNecessary()
{
    m_snapshots.createSnapshotsDirectoryIfNecessary();
}

QString PLMMainDocument::defaultSnapshotTitleForBinderDocument(const Pointer& item) const
{
    return m_snapshots.defaultSnapshotTitleForBinderDocument(item);
}

void PLMMainDocument::removeBusySnapshotDocUUID(const QString& uuid)
{
    m_snapshots.removeBusySnapshotDocUUID(uuid);
}

// The panel is a raw pointer without ownership, and this const method hands it out non-const, so
// callers can change it.
PLMProgressPanel* PLMMainDocument::snapshotsProgressPanel() const
{
    return m_snapshots.snapshotsProgressPanel();
}

bool PLMMainDocument::snapshotWillAffectSelection() const
{
    return m_snapshots.snapshotWillAffectSelection();
}

// Snapshots can be asked for by folder path or by item, each with or without a choice about lazy
// loading. The forms without the flag pass no value for it, so that choice is made in m_snapshots.
PLMSnapshotList PLMMainDocument::snapshotsAtPath_loadTextLazily(const QString& folder, bool lazily) const
{
    return m_snapshots.snapshotsAtPath_loadTextLazily(folder, lazily);
}

PLMSnapshotList PLMMainDocument::snapshotsAtPath(const QString& folder) const
{
    return m_snapshots.snapshotsAtPath(folder);
}

PLMSnapshotList PLMMainDocument::snapshotsForBinderDocument_loadTextLazily(const Pointer& item, bool lazily) const
{
    return m_snapshots.snapshotsForBinderDocument_loadTextLazily(item, lazily);
}

PLMSnapshotList PLMMainDocument::snapshotsForBinderDocument(const Pointer& item) const
{
    return m_snapshots.snapshotsForBinderDocument(item);
}

// The snapshot is passed non-const, so it may be changed by the call, and the caller keeps the
// pointer valid while it runs. The result is shared, as with the open texts.
std::shared_ptr<JXTextStorage> PLMMainDocument::textStorageForSnapshot_ofBinderDocument(
    PLMSnapshot* snapshot, const Pointer& item)
{
    return m_snapshots.textStorageForSnapshot_ofBinderDocument(snapshot, item);
}

bool PLMMainDocument::snapshotsOfBinderDocument_containTextMatching(
    const Pointer& item, const platform::AttributedString& text)
{
    return m_snapshots.snapshotsOfBinderDocument_containTextMatching(item, text);
}

// Returns nothing, so a caller cannot learn from this call whether the text was replaced. The text
// is a const pointer and is not checked for null before it is passed on.
void PLMMainDocument::rollBackTextStorageOfTextDocument_toText(
    const Pointer& item, const platform::AttributedString* text)
{
    m_snapshots.rollBackTextStorageOfTextDocument_toText(item, text);
}
