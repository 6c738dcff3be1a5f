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
