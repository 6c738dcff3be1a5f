// Short plain-text views of items (text, notes, synopsis, comments, tooltips, automatic synopses) and the
// placeholder title and synopsis of untitled items, kept cheap by a cache of the snippets they came from; and
// the comparisons of an item's files with another project's item folder (the item text store's).
#include "PLMMainDocument.h"

#include "PLMItemTextFiles.h"
#include "PLMOpenOrIndexedStrings.h"
#include "PLMParallelWork.h"
#include "PLMProjectSearchIndex.h"
#include "PLMSearchStringsSharing.h"
#include "PLMSnapshotSearchIndexes.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMItemTextStore.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectScriptFormats.h"
#include "app/document/PLMProjectSettingsFiles.h"
#include "app/document/PLMProjectStyles.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMScriptSettingsPort.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/preferences/PLMPreferences.h"
#include "app/preferences/PLMProjectFormattingPreferences.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "app/script/JXFountainDocumentAttributes.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "app/script/PLMScriptFormatFile.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringPlainTextSyncing.h"
#include "framework/media/JXWebArchiver.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/styles/JXAttributedStringStyleMethods.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXWordCounting.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/appkit/PDFEngine.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/HeapMemory.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ThreadPriority.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/TextStorage.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <future>
#include <type_traits>
#include <vector>

using namespace plmitemtextstrings;

// --- PLMMainDocument

// The binder's and the metadata models' question, answered as the item text queries answer it.
bool PLMMainDocument::binderDocumentHasText(const PLMBinderDocument& item) const
{
    // The store takes a shared pointer while the caller has a const reference, hence the cast
    // before sharedFromThis(). The item must already be held by a shared pointer.
    return m_itemTextStore.binderDocumentHasText(const_cast<PLMBinderDocument&>(item).sharedFromThis());
}

bool PLMMainDocument::binderDocumentHasSynopsis(const PLMBinderDocument& item) const
{
    return m_itemTextStore.binderDocumentHasSynopsis(const_cast<PLMBinderDocument&>(item).sharedFromThis());
}

// --- PLMMainDocument: placeholders -------------------------------------------------------------------------

QString PLMMainDocument::titleOrPlaceholderTitleForBinderDocument(const Pointer& item) const
{
    return item ? titleOrPlaceholderTitleForBinderDocument(*item) : QString();
}

// Looks for a title in four steps and stops at the first that gives one: the item's own title, the
// fixed name of the draft, research or trash folder, the placeholder made from the item's content,
// and at last "Untitled Document" for a leaf or "Untitled Folder" for the rest. The result is
// therefore meant for display and does not tell whether the item has a title; ask title() for
// that.
QString PLMMainDocument::titleOrPlaceholderTitleForBinderDocument(const PLMBinderDocument& item) const
{
    if (!item.title().isEmpty())
        return item.title();
    switch (item.type()) {
    case PLMBinderDocument::DraftFolderType:
        return platform::localized("Draft");
    case PLMBinderDocument::ResearchFolderType:
        return platform::localized("Research");
    case PLMBinderDocument::TrashFolderType:
        return platform::localized("Trash");
    default:
        break;
    }
    const Pointer pointer = const_cast<PLMBinderDocument&>(item).sharedFromThis();
    // Has to run before the record is read, or the placeholder could still be that of an earlier
    // text.
    m_placeholders.updateTitleAndSynopsisPlaceholderCacheIfNecessaryForBinderDocument(pointer);
    const QString placeholder = m_placeholders.placeholderRecord(item.uniqueID()).titlePlaceholder;
    if (!placeholder.isEmpty())
        return placeholder;
    return item.isLeaf() ? platform::localized("Untitled Document") : platform::localized("Untitled Folder");
}

// Differs from the method above for a blank item: with no title, no text and no synopsis the
// result is empty, so the caller can show its own wording. An untitled item with only a synopsis
// still gets a placeholder title.
QString PLMMainDocument::displayTitleForBinderDocument(const PLMBinderDocument& item) const
{
    if (!item.title().isEmpty() || item.isSpecialRootFolderType())
        return titleOrPlaceholderTitleForBinderDocument(item);
    const Pointer pointer = const_cast<PLMBinderDocument&>(item).sharedFromThis();
    if (textStringForBinderDocument(pointer).isEmpty() && synopsisStringForBinderDocument(pointer).isEmpty())
        return QString();
    return titleOrPlaceholderTitleForBinderDocument(item);
}

// --- PLMMainDocument

QString PLMMainDocument::searchIndexTitleForUniqueID(const QString& uuid) const
{
    // An item without an entry gives an empty string, just like one whose recorded title is empty.
    // Looking it up adds nothing to the table.
    const auto it = searchIndexStrings().constFind(uuid);
    return it == searchIndexStrings().cend() ? QString() : it->title;
}

// --- Another project's item folders --------------------------------------------------------------------------

bool PLMMainDocument::
    notesTextOnDiskForBinderDocument_matchesNotesTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const
{
    return m_itemTextStore.notesTextOnDiskMatchesItemFolder(item, folderPath, existingModDate, externalModDate);
}

// The plain strings by which closed items are searched: kept in memory per item, refreshed by edits and
// saves, and rebuilt from the item files when the project opens without them or on request. A rebuild
// reads a text file again only when its digest differs from the checksum table's.
namespace plmsearchstrings {

// No value means that the file could not be read, which callers can tell from an empty file.
std::optional<QByteArray> readBytes(const QString& path)
{
    return platform::readFileContents(path);
}

// The checksum table's key of an item file: its item folder's name and its own.
QString checksumKey(const QString& path)
{
    // For ".../ABC/notes.rtf" the key is "ABC/notes.rtf". The path above the item folder is left
    // out, so keys still fit after the project is moved.
    const QFileInfo info(path);
    return info.dir().dirName() + u'/' + info.fileName();
}

} // namespace plmsearchstrings

// Decides whether an item's content file is read for searching. Notes and synopses are read
// whatever this answers.
bool PLMMainDocument::binderDocumentIsSearchableType(const Pointer& item) const
{
    return item
        && (item->isTextType() || item->type() == PLMBinderDocument::PDFType
            || item->type() == PLMBinderDocument::WebArchiveType);
}

PLMSearchIndexStrings PLMMainDocument::updatedSearchIndexStringsForBinderDocument_checksumInfo(
    const Pointer& item, QHash<QString, QString>* checksumInfo)
{
    return updatedSearchIndexStringsForBinderDocument_checksumInfo_forceRebuildAllMediaFiles_updateTextField(
        item, checksumInfo, false, false);
}

namespace plmsearchstrings {

// One item's strings worked out from its files: what the main thread gathers first (paths, held strings,
// recorded digests), what any thread then reads, and what the main thread applies after.
struct ItemStringsJob {
    // Gathered.
    QString title;
    QString displayTitle;
    // No value when the table has no entry for the item, which forces reading; an entry of empty
    // strings does not.
    std::optional<PLMSearchIndexStrings> cached;
    bool searchable = false;
    bool textType = false;
    bool readsMedia = false; // a PDF or web archive whose text is read again
    bool isPDF = false;
    QString projectPath;
    QString contentPath;
    QString commentsPath;
    QString notesPath;
    QString synopsisPath;
    QHash<QString, QString> recorded; // checksum key to recorded digest
    // Worked out.
    PLMSearchIndexStrings strings;
    QStringList checksumKeysRead; // files read: their recorded digests go
    QString lastStatus; // the status of the last file read
    bool readsPDF = false; // left to the main thread
    // An exception caught while working, kept for the thread that applies the job.
    std::exception_ptr failure;
};

// A file is read again unless a string is held and the file's digest equals the recorded one.
bool needsReading(ItemStringsJob& job, const QString& path)
{
    const QString key = checksumKey(path);
    const QString recorded = job.recorded.value(key);
    // The digest is worked out only when it can save a reading, since it means going through the
    // whole file. An empty recorded digest counts as none.
    if (job.cached && !recorded.isEmpty() && recorded == JXFileManagerAdditions::SHA1ValueForFileAtPath(path))
        return false;
    job.checksumKeysRead.append(key);
    return true;
}

// The reading part: files and text conversions only, so that it may run on any thread.
void workOut(ItemStringsJob& job)
{
    PLMSearchIndexStrings& strings = job.strings;
    // Starts from the held strings, so each part whose file is unchanged keeps its value without
    // being read.
    strings = job.cached.value_or(PLMSearchIndexStrings {});

    if (!job.searchable || job.contentPath.isEmpty() || !QFileInfo(job.contentPath).isFile()) {
        strings.text.clear();
    } else if (job.textType) {
        if (needsReading(job, job.contentPath)) {
            job.lastStatus = job.displayTitle;
            // When the file cannot be read, the text and comments held before stay. The comments
            // are refreshed together with the main text, under the main file's digest.
            if (const std::optional<QByteArray> data = readBytes(job.contentPath)) {
                JXTextStorage text(
                    PLMItemTextFiles::attributedStringFromData(*data, QString(), job.projectPath, false));
                if (text.length() > 0)
                    JXTextStorageCommentedTextStorageAdditions::loadCommentsFromURL(text, job.commentsPath);
                // Each attachment appears as "#" in the searchable text.
                strings.text
                    = JXAttributedStringUtilities::stringWithAttachmentsRepresentedByString(text, QStringLiteral("#"));
                strings.comments = JXAttributedStringCommentedTextAdditions::allCommentsAsString(text);
            }
        }
    } else if (job.readsMedia) {
        // No digest is compared for PDFs and web archives: they are read when nothing is held or
        // when a rebuild of media files is forced, and otherwise keep their held text.
        job.lastStatus = job.displayTitle;
        job.readsPDF = job.isPDF;
        // A web archive's text is its main resource's, read from the file alone.
        if (!job.isPDF)
            strings.text = JXWebArchiver::plainTextStringForWebArchiveAtPath(job.contentPath);
    }

    if (!QFileInfo(job.notesPath).isFile()) {
        strings.notes.clear();
    } else if (needsReading(job, job.notesPath)) {
        job.lastStatus = platform::localized("%1 (Notes)").arg(job.displayTitle);
        if (const std::optional<QByteArray> data = readBytes(job.notesPath))
            strings.notes
                = PLMItemTextFiles::attributedStringFromData(*data, QString(), job.projectPath, true).string();
    }

    if (!QFileInfo(job.synopsisPath).isFile()) {
        strings.synopsis.clear();
    } else if (needsReading(job, job.synopsisPath)) {
        job.lastStatus = platform::localized("%1 (Synopsis)").arg(job.displayTitle);
        // A synopsis that cannot be read becomes empty, whereas unreadable notes keep the held
        // string.
        const std::optional<QByteArray> data = readBytes(job.synopsisPath);
        strings.synopsis = data ? QString::fromUtf8(*data) : QString();
    }
    strings.title = job.title;
    // Held for the whole session: the room a reader left for growth goes (a third of a large project's).
    strings.text.squeeze();
    strings.comments.squeeze();
    strings.notes.squeeze();
}

// Keeps an exception inside the job instead of letting it leave a worker thread. The strings may
// then be half done, but appliedJob() throws the exception again before they can be used.
void workOutCatching(ItemStringsJob& job)
{
    try {
        workOut(job);
    } catch (...) {
        job.failure = std::current_exception();
    }
}

// What the main thread gathers for an item's job.
ItemStringsJob jobForItem(const PLMMainDocument& document, const PLMBinderDocumentPointer& item,
    const QHash<QString, QString>* checksumInfo, bool forceRebuildAllMediaFiles)
{
    // Copies all that the work needs out of the project, so that workOut() touches neither the
    // document nor its tables. That is what allows the jobs to run side by side while the main
    // thread keeps the panel going.
    ItemStringsJob job;
    job.title = item->title();
    job.displayTitle = item->displayTitleForMainDocument(&document);
    const PLMSearchIndexStringsTable& held = document.searchIndexStrings();
    if (const auto cached = held.constFind(item->uniqueID()); cached != held.cend())
        job.cached = *cached;
    job.searchable = document.binderDocumentIsSearchableType(item);
    job.textType = item->isTextType();
    // A PDF with held strings is read only when forced; one without is read in either case. The
    // flag is set for text items too, but workOut() does not look at it for them.
    job.readsMedia = forceRebuildAllMediaFiles || !job.cached;
    job.isPDF = item->type() == PLMBinderDocument::PDFType;
    job.projectPath = document.projectPath();
    job.contentPath = document.filePathForBinderDocument(item);
    job.commentsPath = PLMMainDocument::commentsFilePathForMainTextFilePath(job.contentPath);
    job.notesPath = document.notesFilePathForBinderDocument(item);
    job.synopsisPath = document.synopsisFilePathForBinderDocument(item);
    // Without a checksum table nothing is recorded in the job, so each text, notes and synopsis
    // file that exists is read.
    if (checksumInfo) {
        for (const QString& path : {job.contentPath, job.notesPath, job.synopsisPath}) {
            if (const auto it = checksumInfo->constFind(checksumKey(path)); it != checksumInfo->cend())
                job.recorded.insert(it.key(), it.value());
        }
    }
    return job;
}

// The job's strings, once the main thread has applied what is left to it: the recorded digests of the files
// read go, and a PDF file's text is read here.
PLMSearchIndexStrings appliedJob(ItemStringsJob& job, QHash<QString, QString>* checksumInfo)
{
    // Thrown before anything is applied, so a failed job leaves its recorded digests in place.
    if (job.failure)
        std::rethrow_exception(job.failure);
    // A digest left behind could match the wrong strings. Say a file goes from A to B and B is
    // read: if the file later returned to A, A's old digest would match and B's strings would
    // stay. Without the entry the file is read again until a new digest is recorded.
    if (checksumInfo) {
        for (const QString& key : std::as_const(job.checksumKeysRead))
            checksumInfo->remove(key);
    }
    // A PDF that cannot be opened gives an empty text; if reading throws, the held text stays and
    // a warning is logged.
    if (job.readsPDF) {
        try {
            const std::shared_ptr<platform::PDFDocument> pdf = platform::PDFDocument::documentWithPath(job.contentPath);
            job.strings.text = pdf ? pdf->string() : QString();
        } catch (...) {
            qWarning().noquote() << QStringLiteral(
                "*** Error thrown when trying to update search indexes for PDF document at path: %1")
                                        .arg(job.contentPath);
        }
    }
    return job.strings;
}

} // namespace plmsearchstrings

PLMSearchIndexStrings
PLMMainDocument::updatedSearchIndexStringsForBinderDocument_checksumInfo_forceRebuildAllMediaFiles_updateTextField(
    const Pointer& item, QHash<QString, QString>* checksumInfo, bool forceRebuildAllMediaFiles, bool updateTextField)
{
    using namespace plmsearchstrings;
    if (!item)
        return {};
    // The same three steps as the project-wide rebuild, all on the calling thread: gather, read,
    // apply. The project's table of strings is not changed here; the caller decides what to do
    // with the result.
    ItemStringsJob job = jobForItem(*this, item, checksumInfo, forceRebuildAllMediaFiles);
    workOutCatching(job);
    PLMProgressPanel* panel = m_searchIndex.syncSearchStringsPanel();
    if (updateTextField && panel && !job.lastStatus.isEmpty()) {
        panel->setMessage(platform::localized("Indexing \"%1\"...").arg(job.lastStatus));
        panel->runOnce();
    }
    return appliedJob(job, checksumInfo);
}

// Rebuilds the search strings of the given items, or of the whole project when items has no value.
// Jobs are gathered here, read on several threads and applied here again in list order. After that
// the table is updated, open texts share their characters with it, observers are told and the
// table is saved. An empty list is not the same as no value: it rebuilds nothing, yet still
// notifies and saves.
void PLMMainDocument::rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles_suppressProgressPanel(
    const std::optional<PLMBinderDocumentList>& items, bool forceRebuildAllMediaFiles, bool suppressProgressPanel)
{
    PLMBinderDocumentList list = items ? *items : allBinderDocuments();
    PLMProgressPanel* panel = nullptr;
    if (!suppressProgressPanel) {
        panel = &m_searchIndex.madeSyncSearchStringsPanel();
        panel->setTitle(QFileInfo(projectPath()).fileName());
        panel->setMessage(platform::localized("Looking for changed files..."));
        panel->setDeterminate(false);
        panel->setValue(0);
        panel->begin();
    }

    const PLMBinderDocumentList roots {m_items.binderController()->draftFolder(),
        m_items.binderController()->researchFolder(), m_items.binderController()->trashFolder()};
    // The three root folders are left out, and so are null items, which lets the loops below use
    // each entry without a test.
    list.removeIf([&roots](const Pointer& item) { return !item || roots.contains(item); });

    if (panel) {
        panel->setDeterminate(true, 100);
        panel->setValue(0);
        panel->runOnce();
    }
    // The files are read and converted on several threads (each item's work is independent of the others'),
    // while this thread keeps the panel going; the results are applied in list order.
    using namespace plmsearchstrings;
    std::vector<ItemStringsJob> jobs;
    // Maps list positions to jobs. For three items of which the second has no identifier it
    // becomes {0, -1, 1}, with two jobs.
    std::vector<qsizetype> jobOfItem(size_t(list.size()), -1); // items without identifier are not worked out
    jobs.reserve(size_t(list.size()));
    for (qsizetype index = 0; index < list.size(); ++index) {
        if (list.at(index)->uniqueID().isEmpty())
            continue;
        jobOfItem[size_t(index)] = qsizetype(jobs.size());
        jobs.push_back(
            jobForItem(*this, list.at(index), &m_openPackage.cachedChecksumInfo(), forceRebuildAllMediaFiles));
    }
    // The job list must not grow from here on: the threads write into its elements, each into the
    // one at its own index.
    PLMParallelWork::forEachIndex(
        jobs.size(), [&jobs](size_t index) { workOutCatching(jobs[index]); },
        [&](size_t finished, std::ptrdiff_t lastFinished) {
            if (!panel)
                return;
            // Measured against the whole list, including items without a job: with three jobs for
            // four items the last report gives 75, and the full bar is set after the loop. An item
            // for which no file was read leaves the message as it was.
            panel->setValue(double(finished) / double(list.size()) * 100);
            if (lastFinished >= 0 && !jobs[size_t(lastFinished)].lastStatus.isEmpty())
                panel->setMessage(platform::localized("Indexing \"%1\"...").arg(jobs[size_t(lastFinished)].lastStatus));
            panel->runOnce();
        },
        int(PLMProgressPanel::drawInterval));
    // Collected apart from the project's table, so an exception from a job leaves that table as it
    // was. PDF texts are read in this loop, on this thread.
    PLMSearchIndexStringsTable rebuilt;
    for (qsizetype index = 0; index < list.size(); ++index) {
        const Pointer& item = list.at(index);
        if (const qsizetype job = jobOfItem[size_t(index)]; job >= 0)
            rebuilt.insert(item->uniqueID(), appliedJob(jobs[size_t(job)], &m_openPackage.cachedChecksumInfo()));
        item->trimChildCorkboardInfo();
    }
    // The full bar is drawn, and the panel goes at once: nothing is left to wait for.
    if (panel) {
        panel->setValue(100);
        panel->draw();
    }

    // A partial rebuild replaces only the entries it made. A full one replaces the whole table,
    // which also drops entries of items that are no longer in the project.
    if (items) {
        for (auto it = rebuilt.cbegin(); it != rebuilt.cend(); ++it)
            m_searchIndex.mutableSearchIndexStrings().insert(it.key(), it.value());
    } else {
        m_searchIndex.mutableSearchIndexStrings() = rebuilt;
    }
    // Counts kept for the rebuilt items are dropped, as their texts may have changed on disk.
    if (!m_itemTextStore.wordCounts().isEmpty()) {
        for (auto it = rebuilt.cbegin(); it != rebuilt.cend(); ++it)
            m_itemTextStore.wordCounts().remove(it.key());
    }
    // Let go of before the strings are shared with the open texts: changing a table that is still shared
    // would copy it whole.
    rebuilt.clear();
    // Texts open while the strings were made from their files share their characters with them again.
    for (auto it = m_itemTextStore.openTextStorages().cbegin(); it != m_itemTextStore.openTextStorages().cend(); ++it)
        plmsearchstrings::shareWithTexts(m_searchIndex, it.key(), **it);
    if (panel)
        panel->end();

    // Sent only once the table is complete, so observers that look up strings find the new ones.
    // The whole table is saved afterwards, even when a few items were rebuilt.
    platform::NotificationCenter::defaultCenter().post(
        PLMIconStateOfTextDocumentsDidChangeNotification, notificationObject());
    platform::NotificationCenter::defaultCenter().post(PLMSearchIndexesWereRebuiltNotification, notificationObject());
    PLMXMLGenerator::sharedInstance().saveSearchIndexes_toPath(searchIndexStrings(), searchIndexStringsFilePath());
}

void PLMMainDocument::rebuildSearchIndexStringsOfBinderDocuments(const PLMBinderDocumentList& items)
{
    rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles_suppressProgressPanel(items, false, false);
}

void PLMMainDocument::rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles(
    const PLMBinderDocumentList& items, bool force)
{
    rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles_suppressProgressPanel(items, force, false);
}

// Passing no list, rather than a list of all items, is what makes the rebuild replace the table
// instead of merging into it.
void PLMMainDocument::rebuildAllSearchIndexStrings()
{
    rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles_suppressProgressPanel(
        std::nullopt, false, false);
}

// The force applies to PDFs and web archives alone. Main texts of text items, notes and synopses
// are still passed over when their digests match.
void PLMMainDocument::rebuildAllSearchIndexStringsAndForceRebuildAllMediaFileStrings()
{
    rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles_suppressProgressPanel(
        std::nullopt, true, false);
}

// The project's side of the styles manager: default attributes, the project-wide confirmations, and bringing
// every text of the project (loaded or only on disk) up to date when a style is redefined or deleted.
namespace {

constexpr quint64 notesTextChange = 8;

// Gives an empty string for an unreadable file too, so a closed item without a styles file simply
// has no match.
QString readUtf8(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A match in the notes alone gives 8, one in the main text alone PLMMainTextChange, so that only
// the text that was edited is reported as changed.
quint64 changeValue(const PLMMainDocument::StyleMatches& matches)
{
    return (matches.mainText.isEmpty() ? 0 : PLMMainTextChange) | (matches.notesText.isEmpty() ? 0 : notesTextChange);
}

const QStringList& notesIgnoredAttributeNames()
{
    static const QStringList names {
        JXPreserveFormattingAttributeName, JXAnnotationAttributeName, JXFootnoteAttributeName, JXCommentAttributeName};
    return names;
}

} // namespace

// The notes view gets the application's notes defaults; anything else, no view included, gets
// those of this project's package.
std::optional<platform::Attributes> PLMMainDocument::defaultAttributesForStylesManager_textView(
    JXStylesManager&, JXBaseTextView* textView)
{
    // Asked by class name: the notes view belongs to the widgets above the project.
    if (textView && textView->inherits("PLMNotesTextView"))
        return PLMPreferences::defaultNotesAttributes();
    return PLMProjectFormattingPreferences::defaultTextAttributesForPackage(fileURL().toLocalFile());
}

// Asks before a change that cannot be undone. Only an answer of 1000 from the panel allows it.
std::optional<bool> PLMMainDocument::stylesManager_shouldAllowRedefinitionOfStyleWithName(
    JXStylesManager&, const QString& name)
{
    const QString title = name.isEmpty()
        ? platform::localized("Styles will be updated throughout the project.")
        : platform::localized("The \"%1\" style will be updated throughout the project.").arg(name);
    return JXRunAlertPanel(title, platform::localized("This action cannot be undone."), platform::localized("OK"),
               platform::localized("Cancel"), QString(), QStringLiteral("PLMSuppressStyleRedefinitionWarning"))
        == 1000;
}

std::optional<bool> PLMMainDocument::stylesManager_shouldDeleteStyleWithName(JXStylesManager&, const QString& name)
{
    const QString title
        = platform::localized("The \"%1\" style will be deleted and removed from text throughout the project.")
              .arg(name);
    const QString message
        = platform::localized("This will not affect the appearance of the text or cause any data to be lost, but "
                              "the text previously associated with the \"%1\" style will no longer be associated "
                              "with a style. This action cannot be undone.")
              .arg(name);
    return JXRunAlertPanel(title, message, platform::localized("OK"), platform::localized("Cancel"), QString(),
               QStringLiteral("PLMSuppressStyleDeletionWarning"))
        == 1000;
}

// Decides which items an update has to touch. An item is left out when neither its text nor its
// notes match, and each match records which of the two it was in, so that the other is not edited.
// Searching a closed item costs at most two small file readings and does not load its texts.
QHash<QString, PLMMainDocument::StyleMatches>
PLMMainDocument::documentUniqueIDsAndInfoMatchingStyleIDs_type_closedDocUniqueIDs(
    const QStringList& styleIDs, int kind, QStringList* closedUniqueIDs)
{
    QHash<QString, StyleMatches> matches;
    const QDir data(dataFolderPath());
    for (const Pointer& item : allBinderDocuments()) {
        StyleMatches found;
        if (areTextStoragesLoadedForBinderDocument(item)) {
            const auto main = item->isTextType() ? mainTextStorageForBinderDocument(item) : nullptr;
            // Notes never asked for are empty: no storage is made for them here.
            const auto notes = textStoragesForDocument(item)->notesTextStorage;
            if ((!main || main->length() == 0) && (!notes || notes->length() == 0))
                continue;
            for (const QString& uuid : styleIDs) {
                if (main && JXAttributedStringStyleMethods::containsStyleWithID_type(*main, uuid, kind))
                    found.mainText.append(uuid);
                if (notes && JXAttributedStringStyleMethods::containsStyleWithID_type(*notes, uuid, kind))
                    found.notesText.append(uuid);
            }
        } else {
            const QDir folder(data.filePath(item->uniqueID()));
            const QString mainStyles
                = item->isTextType() ? readUtf8(folder.filePath(QStringLiteral("content.styles"))) : QString();
            const QString notesStyles = readUtf8(folder.filePath(QStringLiteral("notes.styles")));
            if (mainStyles.isEmpty() && notesStyles.isEmpty())
                continue;
            for (const QString& uuid : styleIDs) {
                // An empty identifier is found in any string, so it has to be ruled out here.
                if (!uuid.isEmpty() && mainStyles.contains(uuid))
                    found.mainText.append(uuid);
                if (!uuid.isEmpty() && notesStyles.contains(uuid))
                    found.notesText.append(uuid);
            }
            if ((!found.mainText.isEmpty() || !found.notesText.isEmpty()) && closedUniqueIDs)
                closedUniqueIDs->append(item->uniqueID());
        }
        if (!found.mainText.isEmpty() || !found.notesText.isEmpty())
            matches.insert(item->uniqueID(), found);
    }
    return matches;
}

QStringList PLMMainDocument::uniqueIDsOfAllBinderDocumentsWithStyles()
{
    return m_styles->uniqueIDsOfAllBinderDocumentsWithStyles();
}

namespace {

// The panel of one project-wide update: begun with an indeterminate bar, then counting the matched items.
class StylesUpdateProgress {
public:
    // The message repeats the title and the detail is cleared, so text from an earlier use of the
    // panel does not show. The bar stays indeterminate until count() knows the total, which takes
    // a search of the whole project.
    StylesUpdateProgress(PLMProgressPanel& panel, const QString& title)
        : m_panel(&panel)
    {
        m_panel->setTitle(title);
        m_panel->setMessage(title);
        m_panel->setDetail(QString());
        m_panel->setDeterminate(false);
        m_panel->begin();
    }
    ~StylesUpdateProgress() { m_panel->end(); }
    void count(int total)
    {
        m_panel->setDeterminate(true, total);
        m_panel->setValue(0);
    }
    void step()
    {
        m_panel->setValue(m_panel->value() + 1);
        m_panel->runOnce();
    }

private:
    PLMProgressPanel* m_panel;
};

} // namespace

// The order matters: closed items are listed during the search, loaded by the storage calls in the
// loop, and closed only after all edits. The result is true even when no item matched.
bool PLMMainDocument::stylesManager_didRedefineStylesWithIDs_inTextView_oldStylesInfo(JXStylesManager& manager,
    const QStringList& styleIDs, JXBaseTextView* textView, const QHash<QString, JXStyleRef>& oldStyles)
{
    QString title = platform::localized("Updating styles in all documents...");
    if (styleIDs.size() == 1) {
        const JXStyleRef style = manager.styleWithID(styleIDs.first());
        const QString name = style ? style->value(JXStyleNameKey).toString() : QString();
        if (!name.isEmpty())
            title = platform::localized("Updating \"%1\" style in all documents...").arg(name);
    }
    StylesUpdateProgress progress(m_styles->madeStylesUpdatePanel(), title);
    QStringList closed;
    const QHash<QString, StyleMatches> matches
        = documentUniqueIDsAndInfoMatchingStyleIDs_type_closedDocUniqueIDs(styleIDs, 0, &closed);
    progress.count(int(matches.size()));
    const platform::Attributes mainDefaults
        = PLMProjectFormattingPreferences::defaultTextAttributesForPackage(fileURL().toLocalFile());
    const platform::Attributes notesDefaults = PLMPreferences::defaultNotesAttributes();
    const platform::TextStorage* shown = textView ? textView->textStorage() : nullptr;

    for (auto it = matches.cbegin(); it != matches.cend(); ++it) {
        const Pointer item = binderDocumentForUniqueID(it.key());
        if (!item)
            continue;
        const auto update = [&](const std::shared_ptr<JXTextStorage>& storage, const QStringList& uuids,
                                const platform::Attributes& defaults, const QStringList& ignored,
                                platform::UndoManager* undo) {
            if (!storage || uuids.isEmpty())
                return;
            // Stays false when the text is not the one in the view, and its undo records are then
            // dropped after all its styles have been handled.
            bool throughView = false;
            for (const QString& uuid : uuids) {
                const JXStyleRef oldStyle = oldStyles.value(uuid);
                if (!oldStyle)
                    continue;
                if (storage.get() == shown) {
                    manager.updateRedefinedStyleWithID_inTextView_oldStyle_defaultAttributes_ignoredAttributeNames(
                        uuid, textView, *oldStyle, defaults, ignored);
                    throughView = true;
                } else {
                    manager.updateRedefinedStyleWithID_inText_oldStyle_defaultAttributes_ignoredAttributeNames(
                        uuid, *storage, *oldStyle, defaults, ignored);
                }
            }
            // Undo records of the old runs would now restore wrong attributes.
            if (!throughView && undo)
                undo->removeAllActions();
        };
        const StyleMatches& found = it.value();
        if (!found.mainText.isEmpty())
            update(mainTextStorageForBinderDocument(item), found.mainText, mainDefaults, {},
                undoManagerForBinderDocument(item));
        if (!found.notesText.isEmpty())
            update(notesTextStorageForBinderDocument(item), found.notesText, notesDefaults,
                notesIgnoredAttributeNames(), notesUndoManagerForBinderDocument(item));
        markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, changeValue(found), false);
        progress.step();
    }
    // The project's own undo records go as well, even when no item matched.
    if (undoManager())
        undoManager()->removeAllActions();
    if (!closed.isEmpty())
        closeTextStoragesWithUniqueIDs(closed);
    return true;
}

// Works like the redefinition, for one style and without old definitions. For type 1 the search
// uses kind 2, for other types kind 1; the removal itself gets the type unchanged.
bool PLMMainDocument::stylesManager_didDeleteStyleWithID_name_type(
    JXStylesManager&, const QString& uuid, const QString& name, qint64 type)
{
    StylesUpdateProgress progress(m_styles->madeStylesUpdatePanel(),
        platform::localized("Removing \"%1\" style from all documents...").arg(name));
    QStringList closed;
    const QHash<QString, StyleMatches> matches
        = documentUniqueIDsAndInfoMatchingStyleIDs_type_closedDocUniqueIDs({uuid}, type == 1 ? 2 : 1, &closed);
    progress.count(int(matches.size()));
    for (auto it = matches.cbegin(); it != matches.cend(); ++it) {
        const Pointer item = binderDocumentForUniqueID(it.key());
        if (!item)
            continue;
        const StyleMatches& found = it.value();
        const auto remove = [&](const std::shared_ptr<JXTextStorage>& storage, platform::UndoManager* undo) {
            if (!storage)
                return;
            JXStylesManager::removeStyleWithID_type_inText(uuid, type, *storage);
            if (undo)
                undo->removeAllActions();
        };
        if (!found.mainText.isEmpty())
            remove(mainTextStorageForBinderDocument(item), undoManagerForBinderDocument(item));
        if (!found.notesText.isEmpty())
            remove(notesTextStorageForBinderDocument(item), notesUndoManagerForBinderDocument(item));
        // Marked with the same matches that chose the texts, so a style found only in the notes
        // reports no change of the main text.
        markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, changeValue(found), false);
        progress.step();
    }
    if (undoManager())
        undoManager()->removeAllActions();
    if (!closed.isEmpty())
        closeTextStoragesWithUniqueIDs(closed);
    return true;
}

void PLMMainDocument::importStyles()
{
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->prompt = platform::localized("Import");
    panel->message = platform::localized("Import styles from another project.");
    // Packages are chosen whole, as files.
    panel->allowedFileTypes = {QStringLiteral("plum"), QStringLiteral("rtf"), QStringLiteral("doc"),
        QStringLiteral("docx"), QStringLiteral("odt")};
    // The sheet has no parent window and the answer comes through the callback, so this method may
    // return before anything is chosen.
    panel->beginSheetModalForWindow(nullptr, [this, panel](qint64 response) {
        if (response == platform::ModalResponseOK)
            m_styles->importStylesFromPath(panel->URL().toLocalFile());
    });
}

// The project's script format under the document's own names: its file in the package, and what the format's
// owner (PLMProjectScriptFormats) answers. Switching it from the script formats menu belongs to the project
// window.
QString PLMMainDocument::customScriptSettingsPath() const
{
    return m_scriptFormats->customScriptSettingsPath();
}

// The outcome is handed back as it is; showing it or reacting to a failure is left to the caller.
PLMProjectScriptFormat::Result PLMMainDocument::changeScriptSettings(const QString& choice)
{
    return m_scriptFormats->changeScriptSettings(choice);
}

PLMScriptSettings PLMMainDocument::currentScriptSettings() const
{
    return m_scriptFormats->currentScriptSettings();
}

QMap<qint64, platform::Attributes> PLMMainDocument::FCFScriptElementFormats() const
{
    return m_scriptFormats->FCFScriptElementFormats();
}

QList<QVariantMap> PLMMainDocument::FDXScriptElementsIncludingColors(bool includeColors) const
{
    return m_scriptFormats->FDXScriptElementsIncludingColors(includeColors);
}

QVariantMap PLMMainDocument::fountainScriptElementInfo() const
{
    return m_scriptFormats->fountainScriptElementInfo();
}

QVariantMap PLMMainDocument::fountainDocumentAttributes() const
{
    return m_scriptFormats->fountainDocumentAttributes();
}

JXAttributedStringPlainTextScreenplay::ScriptElementAttributes PLMMainDocument::plainTextScreenplayAttributes() const
{
    return m_scriptFormats->plainTextScreenplayAttributes();
}

void PLMMainDocument::orderFrontScriptSettingsPanel()
{
    m_scriptFormats->orderFrontScriptSettingsPanel();
}

void PLMMainDocument::orderFrontConvertScriptFormatSheetWithOldScriptFile(const QString& oldFormat)
{
    m_scriptFormats->orderFrontConvertScriptFormatSheetWithOldScriptFile(oldFormat);
}

// The script formats menu of a project window: switching the project's format (the focused editor then shows
// it in script mode), the element at the caret of the focused editor, and whether the selection converts. The
// focused editor is the window's commands' to find.

qint64 PLMMainDocument::currentScriptwritingElementTag() const
{
    return m_scriptFormats->currentScriptwritingElementTag();
}

bool PLMMainDocument::canConvertScriptFormats() const
{
    // The empty selection is ruled out by hand because std::all_of is true for an empty range. One
    // item that is null or not of a text type, such as a PDF among ten texts, makes the answer
    // false.
    const PLMBinderDocumentList selection = m_importServices.currentSelection();
    return !selection.isEmpty() && std::all_of(selection.cbegin(), selection.cend(), [](const Pointer& item) {
        return item && item->isTextType();
    });
}
