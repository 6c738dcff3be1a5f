// The plain strings by which closed items are searched: kept in memory per item, refreshed by edits and
// saves, and rebuilt from the item files when the project opens without them or on request. A rebuild
// reads a text file again only when its digest differs from the checksum table's.
#include "PLMMainDocument.h"

#include "PLMItemTextFiles.h"
#include "PLMParallelWork.h"
#include "PLMSearchStringsSharing.h"
#include "app/document/PLMProjectSettingsFiles.h"
#include "framework/controls/PLMProgressPanel.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderTree.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/media/JXWebArchiver.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/HeapMemory.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/ThreadPriority.h"
#include "platform/text/TextStorage.h"

#include "PLMProjectSearchIndex.h"
#include "PLMSnapshotSearchIndexes.h"
#include "app/ports/PLMProjectPort.h"
#include "platform/appkit/Beep.h"
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <future>
#include <vector>

namespace plmsearchstrings {

std::optional<QByteArray> readBytes(const QString& path)
{
    return platform::readFileContents(path);
}

// The checksum table's key of an item file: its item folder's name and its own.
QString checksumKey(const QString& path)
{
    const QFileInfo info(path);
    return info.dir().dirName() + u'/' + info.fileName();
}

} // namespace plmsearchstrings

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
    std::exception_ptr failure;
};

// A file is read again unless a string is held and the file's digest equals the recorded one.
bool needsReading(ItemStringsJob& job, const QString& path)
{
    const QString key = checksumKey(path);
    const QString recorded = job.recorded.value(key);
    if (job.cached && !recorded.isEmpty() && recorded == JXFileManagerAdditions::SHA1ValueForFileAtPath(path))
        return false;
    job.checksumKeysRead.append(key);
    return true;
}

// The reading part: files and text conversions only, so that it may run on any thread.
void workOut(ItemStringsJob& job)
{
    PLMSearchIndexStrings& strings = job.strings;
    strings = job.cached.value_or(PLMSearchIndexStrings {});

    if (!job.searchable || job.contentPath.isEmpty() || !QFileInfo(job.contentPath).isFile()) {
        strings.text.clear();
    } else if (job.textType) {
        if (needsReading(job, job.contentPath)) {
            job.lastStatus = job.displayTitle;
            if (const std::optional<QByteArray> data = readBytes(job.contentPath)) {
                JXTextStorage text(
                    PLMItemTextFiles::attributedStringFromData(*data, QString(), job.projectPath, false));
                if (text.length() > 0)
                    JXTextStorageCommentedTextStorageAdditions::loadCommentsFromURL(text, job.commentsPath);
                strings.text
                    = JXAttributedStringUtilities::stringWithAttachmentsRepresentedByString(text, QStringLiteral("#"));
                strings.comments = JXAttributedStringCommentedTextAdditions::allCommentsAsString(text);
            }
        }
    } else if (job.readsMedia) {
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
        const std::optional<QByteArray> data = readBytes(job.synopsisPath);
        strings.synopsis = data ? QString::fromUtf8(*data) : QString();
    }
    strings.title = job.title;
    // Held for the whole session: the room a reader left for growth goes (a third of a large project's).
    strings.text.squeeze();
    strings.comments.squeeze();
    strings.notes.squeeze();
}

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
    ItemStringsJob job;
    job.title = item->title();
    job.displayTitle = item->displayTitleForMainDocument(&document);
    const PLMSearchIndexStringsTable& held = document.searchIndexStrings();
    if (const auto cached = held.constFind(item->uniqueID()); cached != held.cend())
        job.cached = *cached;
    job.searchable = document.binderDocumentIsSearchableType(item);
    job.textType = item->isTextType();
    job.readsMedia = forceRebuildAllMediaFiles || !job.cached;
    job.isPDF = item->type() == PLMBinderDocument::PDFType;
    job.projectPath = document.projectPath();
    job.contentPath = document.filePathForBinderDocument(item);
    job.commentsPath = PLMMainDocument::commentsFilePathForMainTextFilePath(job.contentPath);
    job.notesPath = document.notesFilePathForBinderDocument(item);
    job.synopsisPath = document.synopsisFilePathForBinderDocument(item);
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
    if (job.failure)
        std::rethrow_exception(job.failure);
    if (checksumInfo) {
        for (const QString& key : std::as_const(job.checksumKeysRead))
            checksumInfo->remove(key);
    }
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
    ItemStringsJob job = jobForItem(*this, item, checksumInfo, forceRebuildAllMediaFiles);
    workOutCatching(job);
    PLMProgressPanel* panel = m_searchIndex.syncSearchStringsPanel();
    if (updateTextField && panel && !job.lastStatus.isEmpty()) {
        panel->setMessage(platform::localized("Indexing \"%1\"...").arg(job.lastStatus));
        panel->runOnce();
    }
    return appliedJob(job, checksumInfo);
}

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

    const PLMBinderDocumentList roots {
        m_binderController->draftFolder(), m_binderController->researchFolder(), m_binderController->trashFolder()};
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
    std::vector<qsizetype> jobOfItem(size_t(list.size()), -1); // items without identifier are not worked out
    jobs.reserve(size_t(list.size()));
    for (qsizetype index = 0; index < list.size(); ++index) {
        if (list.at(index)->uniqueID().isEmpty())
            continue;
        jobOfItem[size_t(index)] = qsizetype(jobs.size());
        jobs.push_back(
            jobForItem(*this, list.at(index), &m_openPackage.cachedChecksumInfo(), forceRebuildAllMediaFiles));
    }
    PLMParallelWork::forEachIndex(
        jobs.size(), [&jobs](size_t index) { workOutCatching(jobs[index]); },
        [&](size_t finished, std::ptrdiff_t lastFinished) {
            if (!panel)
                return;
            panel->setValue(double(finished) / double(list.size()) * 100);
            if (lastFinished >= 0 && !jobs[size_t(lastFinished)].lastStatus.isEmpty())
                panel->setMessage(platform::localized("Indexing \"%1\"...").arg(jobs[size_t(lastFinished)].lastStatus));
            panel->runOnce();
        },
        int(PLMProgressPanel::drawInterval));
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

    if (items) {
        for (auto it = rebuilt.cbegin(); it != rebuilt.cend(); ++it)
            m_searchIndex.mutableSearchIndexStrings().insert(it.key(), it.value());
    } else {
        m_searchIndex.mutableSearchIndexStrings() = rebuilt;
    }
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

void PLMMainDocument::rebuildAllSearchIndexStrings()
{
    rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles_suppressProgressPanel(
        std::nullopt, false, false);
}

void PLMMainDocument::rebuildAllSearchIndexStringsAndForceRebuildAllMediaFileStrings()
{
    rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles_suppressProgressPanel(
        std::nullopt, true, false);
}

// --- PLMProjectSearchIndex

void PLMProjectSearchIndex::rebuildSearchIndexStringsOfBinderDocument_force(
    const PLMBinderDocumentPointer& item, bool force)
{
    if (!item || item->uniqueID().isEmpty())
        return;
    mutableSearchIndexStrings().insert(
        item->uniqueID(), m_hooks.updatedSearchIndexStringsOfBinderDocument(item, force));
    platform::NotificationCenter::defaultCenter().post(PLMIconStateOfTextDocumentsDidChangeNotification,
        PLMProjectNotificationsPort::of(m_document).notificationObject());
}

void PLMProjectSearchIndex::rebuildSearchIndexStringsOfBinderDocument(const PLMBinderDocumentPointer& item)
{
    rebuildSearchIndexStringsOfBinderDocument_force(item, false);
}

void PLMProjectSearchIndex::rebuildSearchIndexStringsForBinderDocumentsWithUUIDs(const QStringList& uuids)
{
    PLMBinderDocumentList items;
    QSet<QString> seen;
    PLMBinderTree* binder = PLMProjectBinderPort::of(m_document).binderController();
    for (const QString& uuid : uuids) {
        if (seen.contains(uuid))
            continue;
        seen.insert(uuid);
        if (const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuid))
            items.append(item);
    }
    m_document.rebuildSearchIndexStringsOfBinderDocuments(items);
}

namespace plmprojectsearchindex {

// The strings file is read while the project opens, and is needed only once something is searched: its
// thread yields to the opening's own work where the cores are few. It is not starved: a search that waits
// for it leaves it the core.
void yieldToTheOpening()
{
    platform::lowerCurrentThreadPriority();
}

// The file's identifiers and titles are copies of what the binder items hold: the table takes the items' own,
// so that a large project holds one copy of each for the session, not two. Each entry's strings move over.
PLMSearchIndexStringsTable sharingIdentifiersAndTitles(PLMSearchIndexStringsTable&& read, PLMBinderTree& binder)
{
    PLMSearchIndexStringsTable shared;
    shared.reserve(read.size());
    for (auto it = read.begin(); it != read.end(); ++it) {
        PLMSearchIndexStrings& strings = it.value();
        const PLMBinderDocumentPointer item = binder.binderDocumentForUniqueID(it.key());
        if (!item) {
            shared.insert(it.key(), std::move(strings));
            continue;
        }
        if (const QString title = item->title(); title == strings.title)
            strings.title = title;
        shared.insert(item->uniqueID(), std::move(strings));
    }
    return shared;
}

bool hasSnapshotOfDate(const PLMSnapshotList& snapshots, const QDateTime& date)
{
    return std::any_of(
        snapshots.cbegin(), snapshots.cend(), [&](const PLMSnapshot& snapshot) { return snapshot.date == date; });
}

} // namespace plmprojectsearchindex

// --- The strings file read while the project opens

struct PLMProjectSearchIndex::PendingSearchIndexStrings {
    // The table, or none when the file is missing or unreadable; the error when it could not be read.
    using Read = std::pair<std::optional<PLMSearchIndexStringsTable>, std::optional<platform::Error>>;
    std::future<Read> read;
};

PLMProjectSearchIndex::PLMProjectSearchIndex(PLMProjectPort& project, ProjectHooks hooks)
    : m_document(project)
    , m_hooks(std::move(hooks))
{
}

PLMProjectSearchIndex::~PLMProjectSearchIndex() = default;

PLMProgressPanel& PLMProjectSearchIndex::madeSyncSearchStringsPanel()
{
    if (!m_syncSearchStringsPanel)
        m_syncSearchStringsPanel = std::make_unique<PLMProgressPanel>();
    return *m_syncSearchStringsPanel;
}

PLMProjectSearchIndex& PLMProjectSearchIndex::of(PLMProjectPort& project)
{
    // The project document always names its own search index as the owner of the part.
    return static_cast<PLMProjectSearchIndex&>(PLMProjectSearchStringsPort::of(project));
}

void PLMProjectSearchIndex::beginReadingSearchIndexStringsAtPath(const QString& path)
{
    // Without the file (a new package, or strings never saved) the rebuild is known to be due at once.
    if (!QFileInfo(path).isFile()) {
        m_rebuildSearchIndexes = true;
        return;
    }
    auto pending = std::make_shared<PendingSearchIndexStrings>();
    pending->read = std::async(
        std::launch::async, [settingsFiles = PLMProjectModelsPort::of(m_document).neighbours().settingsFiles, path] {
            plmprojectsearchindex::yieldToTheOpening();
            PendingSearchIndexStrings::Read read;
            read.first = settingsFiles->searchIndexesAtPath(path, &read.second);
            // Each text was read as UTF-16 and kept packed: the room of the UTF-16 strings (and of the file) is
            // free among the packed ones, and the threads that allocate next would not reuse all of it.
            platform::releaseFreeHeapMemory();
            return read;
        });
    m_pendingSearchIndexStrings = std::move(pending);
}

void PLMProjectSearchIndex::finishReadingSearchIndexStrings() const
{
    if (!m_pendingSearchIndexStrings)
        return;
    const std::shared_ptr<PendingSearchIndexStrings> pending = std::move(m_pendingSearchIndexStrings);
    m_pendingSearchIndexStrings.reset();
    PendingSearchIndexStrings::Read read;
    try {
        read = pending->read.get();
    } catch (const std::exception& exception) {
        qWarning().noquote() << "*** The search strings could not be read:" << exception.what();
    }
    if (read.first) {
        // Nothing reached the table before: every use takes in the pending read first.
        PLMBinderTree* binder = m_document.binderController();
        m_searchIndexStrings = binder
            ? plmprojectsearchindex::sharingIdentifiersAndTitles(std::move(*read.first), *binder)
            : std::move(*read.first);
    } else {
        m_rebuildSearchIndexes = true;
    }
    if (read.second) {
        // This may run in the middle of anything that looks up a string: the alert waits for the event loop.
        platform::performAfterDelay(&m_document, QStringLiteral("showUnreadableSearchIndexesAlert"), QVariant(), 0,
            [error = *read.second] { PLMXMLGenerator::showUnreadableSearchIndexesAlert(error); });
    }
}

const PLMSearchIndexStringsTable& PLMProjectSearchIndex::searchIndexStrings() const
{
    finishReadingSearchIndexStrings();
    return m_searchIndexStrings;
}

PLMSearchIndexStringsTable& PLMProjectSearchIndex::mutableSearchIndexStrings()
{
    finishReadingSearchIndexStrings();
    return m_searchIndexStrings;
}

void PLMProjectSearchIndex::setSearchIndexStrings(const PLMSearchIndexStringsTable& strings)
{
    finishReadingSearchIndexStrings();
    m_searchIndexStrings = strings;
}

bool PLMProjectSearchIndex::rebuildSearchIndexes() const
{
    finishReadingSearchIndexStrings();
    return m_rebuildSearchIndexes;
}

void PLMProjectSearchIndex::setRebuildSearchIndexes(bool rebuild)
{
    finishReadingSearchIndexStrings();
    m_rebuildSearchIndexes = rebuild;
}

void PLMProjectSearchIndex::updateSearchIndexStringsWithNewTitle_forBinderDocument(
    const QString& title, const PLMBinderDocumentPointer& item)
{
    if (!item || item->uniqueID().isEmpty())
        return;
    mutableSearchIndexStrings().insert(item->uniqueID(),
        PLMSearchIndexStrings {title, PLMItemTextQueriesPort::of(m_document).textStringForBinderDocument(item),
            PLMItemTextQueriesPort::of(m_document).synopsisStringForBinderDocument(item),
            PLMItemEditsPort::of(m_document).notesStringForBinderDocument(item),
            PLMItemTextQueriesPort::of(m_document).allCommentsStringForBinderDocument(item)});
}

void PLMProjectSearchIndex::
    setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
        const PLMBinderDocumentPointer& item, const QString& text, const QString& synopsis, const QString& notes,
        const QString& comments)
{
    if (!item)
        return;
    if (item->uniqueID().isEmpty()) {
        qWarning().noquote() << QStringLiteral(
            "** Error in -setSearchIndexStringsForBinderDocument:... %1 has nil uniqueID!")
                                    .arg(item->descriptionWithAllSettings());
        return;
    }
    mutableSearchIndexStrings().insert(
        item->uniqueID(), PLMSearchIndexStrings {item->title(), text, synopsis, notes, comments});
    PLMProjectChangesPort::of(m_document).setHasChanges(true);
}

void PLMProjectSearchIndex::scheduleRebuildOfSearchIndexes()
{
    // Strings missing or out of date when the project opened are rebuilt from the item files (each text
    // file read again only when its digest changed). Whether the strings file could be read is known once
    // its read is taken in: the window need not wait for that.
    if (m_pendingSearchIndexStrings && !m_rebuildSearchIndexes && m_document.fileURL().isLocalFile()) {
        platform::performAfterDelay(&m_document, QStringLiteral("rebuildSearchIndexesIfNecessary"), QVariant(), 0,
            [this] { rebuildSearchIndexesIfNecessary(); });
    } else {
        rebuildSearchIndexesIfNecessary();
    }
}

void PLMProjectSearchIndex::rebuildSearchIndexesIfNecessary()
{
    if (rebuildSearchIndexes() && m_document.fileURL().isLocalFile()) {
        m_rebuildSearchIndexes = false;
        if (m_hooks.rebuildAllSearchIndexStrings)
            m_hooks.rebuildAllSearchIndexStrings();
    }
}

// --- The search strings of the items' snapshots

PLMSnapshotSearchStringsTable& PLMProjectSearchIndex::snapshotSearchIndexStringsForBinderDocumentWithUniqueID(
    const QString& uuid)
{
    auto it = m_cachedSnapshotSearchIndexStrings.find(uuid);
    if (it == m_cachedSnapshotSearchIndexStrings.end()) {
        const auto read
            = PLMXMLGenerator::sharedInstance().snapshotSearchIndexesForbinderDocumentWithUniqueID_projectPath(
                uuid, m_document.projectPath());
        it = m_cachedSnapshotSearchIndexStrings.insert(uuid, read.value_or(PLMSnapshotSearchStringsTable()));
    }
    return *it;
}

PLMSnapshotSearchStringsTable& PLMProjectSearchIndex::snapshotSearchIndexStringsForBinderDocument(
    const PLMBinderDocumentPointer& item)
{
    return snapshotSearchIndexStringsForBinderDocumentWithUniqueID(item ? item->uniqueID() : QString());
}

void PLMProjectSearchIndex::setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(
    const PLMBinderDocumentPointer& item, const QDateTime& date, const QString& title, const QString& textString,
    const QString& commentsString)
{
    if (!date.isValid()) {
        qWarning().noquote() << "ERROR: -setSnapshotSearchIndexStringsOfBinderDocument:... called with nil date.";
        platform::beep();
        return;
    }
    if (!item)
        return;
    PLMSnapshotSearchStringsTable& table = snapshotSearchIndexStringsForBinderDocumentWithUniqueID(item->uniqueID());
    PLMSnapshotSearchStrings& entry = table[date];
    bool changed = false;
    const auto replace = [&changed](QString& stored, const QString& given) {
        if (!given.isNull() && given != stored) {
            stored = given;
            changed = true;
        }
    };
    replace(entry.title, title);
    replace(entry.text, textString);
    replace(entry.comments, commentsString);
    if (changed && !m_updatedSnapshotDocUUIDs.contains(item->uniqueID()))
        m_updatedSnapshotDocUUIDs.append(item->uniqueID());
}

void PLMProjectSearchIndex::updateSnapshotSearchIndexesForBinderDocument_withSnapshots(
    const PLMBinderDocumentPointer& item, const PLMSnapshotList& snapshots)
{
    if (!item)
        return;
    PLMSnapshotSearchStringsTable& table = snapshotSearchIndexStringsForBinderDocumentWithUniqueID(item->uniqueID());
    bool removed = false;
    for (auto it = table.begin(); it != table.end();) {
        if (plmprojectsearchindex::hasSnapshotOfDate(snapshots, it.key())) {
            ++it;
        } else {
            it = table.erase(it);
            removed = true;
        }
    }
    if (removed && !m_updatedSnapshotDocUUIDs.contains(item->uniqueID()))
        m_updatedSnapshotDocUUIDs.append(item->uniqueID());
    for (const PLMSnapshot& snapshot : snapshots) {
        // A record read lazily has no text: a null string keeps the text string stored for it, where an
        // empty one would blank it. Its comments come from the record, else from a loaded text.
        QString comments = PLMSnapshotSearchIndexes::commentsStringFromSnapshotComments(snapshot);
        if (comments.isNull() && snapshot.text)
            comments = JXAttributedStringCommentedTextAdditions::allCommentsAsString(*snapshot.text);
        setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(
            item, snapshot.date, snapshot.title, snapshot.text ? snapshot.text->string() : QString(), comments);
    }
}

void PLMProjectSearchIndex::updateAllSnapshotSearchIndexStringsForBinderDocument(const PLMBinderDocumentPointer& item)
{
    const QString projectPath = m_document.projectPath();
    if (!item || projectPath.isEmpty())
        return;
    const std::optional<PLMSnapshotSearchStringsTable> table
        = PLMSnapshotSearchIndexes::createSnapshotSearchIndexesForDocumentWithUniqueID_projectPath_forceRebuild(
            item->uniqueID(), projectPath, true);
    m_cachedSnapshotSearchIndexStrings.insert(item->uniqueID(), table.value_or(PLMSnapshotSearchStringsTable()));
}

bool PLMProjectSearchIndex::saveUpdatedSnapshotSearchIndexes()
{
    const QString projectPath = m_document.projectPath();
    QStringList failed;
    for (const QString& uuid : std::as_const(m_updatedSnapshotDocUUIDs)) {
        const auto it = m_cachedSnapshotSearchIndexStrings.constFind(uuid);
        if (it == m_cachedSnapshotSearchIndexStrings.cend())
            continue;
        const QString folder = QDir(projectPath).filePath(QStringLiteral("Snapshots/%1.snapshots").arg(uuid));
        // An item whose snapshots are all gone has no folder left to hold the file.
        if (!QFileInfo(folder).isDir())
            continue;
        if (!PLMXMLGenerator::sharedInstance().saveSnapshotSearchIndexes_forBinderDocumentWithUniqueID_projectPath(
                *it, uuid, projectPath))
            failed.append(uuid);
    }
    m_updatedSnapshotDocUUIDs = failed;
    return failed.isEmpty();
}

void PLMProjectSearchIndex::forgetSnapshotSearchIndexStringsOfUniqueID(const QString& uuid)
{
    m_updatedSnapshotDocUUIDs.removeAll(uuid);
    m_cachedSnapshotSearchIndexStrings.remove(uuid);
}
