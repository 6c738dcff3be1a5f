// The cache of loaded item texts: each item's main text, notes and synopsis are read from its folder on
// first use, stamped at every look-up, and dropped when nobody shows them (after saves) or when a bulk
// reader that loaded them ends.
#include "PLMItemTextStore.h"
#include "app/document/PLMProjectMainWindowState.h"
#include "app/preferences/PLMProjectFormattingPreferences.h"

#include "PLMItemPlaceholders.h"
#include "PLMItemTextFiles.h"
#include "PLMMainTextEditObservations.h"
#include "PLMOpenOrIndexedStrings.h"
#include "PLMParallelWork.h"
#include "PLMProjectCommands.h"
#include "PLMSearchStringsSharing.h"
#include "PLMSnapshotNotifications.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderTree.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectPort.h"
#include "framework/foundation/DataSHA1.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/BulkAllocationScope.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/HeapMemory.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/TextStorage.h"

#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringPlainTextSyncing.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/media/JXWebArchiver.h"
#include "framework/text/JXWordCounting.h"
#include "platform/appkit/PDFEngine.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

// The file's bytes and modification date; nothing when it is missing or cannot be read.
struct ReadFile {
    QByteArray bytes;
    QDateTime modificationDate;
};

// Only regular files inside the package are read (platform::readFileContents): an item file that is a link
// out of the package, a pipe or a device counts as missing.
std::optional<ReadFile> readItemFile(const QString& path)
{
    std::optional<QByteArray> bytes = platform::readFileContents(path);
    if (!bytes)
        return std::nullopt;
    return ReadFile {std::move(*bytes), QFileInfo(path).lastModified()};
}

// The styles file's text; a null string when there is none.
QString readStylesString(const QString& path)
{
    const std::optional<ReadFile> read = readItemFile(path);
    return read ? QString::fromUtf8(read->bytes) : QString();
}

constexpr qsizetype unusedStoragesThreshold = 10;
constexpr qint64 unusedStoragesAge = 259200; // three days, in seconds

bool isShown(const std::shared_ptr<platform::TextStorage>& storage)
{
    return storage && !storage->layoutManagers().empty();
}

// "content.comments" beside "content.rtf".
QString commentsFilePathForMainTextFilePath(const QString& path)
{
    return PLMItemFilesPort::commentsURLForMainTextFilePath(path).toLocalFile();
}

} // namespace

namespace plmtextstorages {

// Loading one item's texts: the paths and the project's style identifiers gathered on the main thread,
// the files read and converted on any thread, the result installed on the main thread.
struct ItemTextsJob {
    QString uuid;
    bool textType = false;
    QString projectPath;
    QString mainPath;
    QString notesPath;
    QString synopsisPath;
    const QSet<QString>* styleIdentifiers = nullptr;
    // Whether the digests of the main text and the notes are taken (each costs a write of the text as RTF).
    bool takesTextDigests = true;
    std::shared_ptr<PLMTextStorages> entry;
    PLMItemFileDigests digests;
    std::exception_ptr failure;
};

// A text file of an item with its styles string; the empty text when the file is missing. A file the codec
// could read only as plain characters is kept aside (the only copy of what it held) and then replaced by the
// text as read, so that it is kept aside, and recovered into the binder, once rather than at every opening.
platform::MutableAttributedString readItemText(const ItemTextsJob& job, const QString& path, const QString& stylesPath,
    bool isNotesText, QDateTime* modificationDate)
{
    const std::optional<ReadFile> read = readItemFile(path);
    if (!read)
        return {};
    *modificationDate = read->modificationDate;
    QString styles = readStylesString(stylesPath);
    if (!styles.isNull())
        styles = JXStylesManager::validatedStylesString_styleIdentifiers(styles, *job.styleIdentifiers);
    platform::Error error;
    platform::MutableAttributedString text
        = PLMItemTextFiles::attributedStringFromData(read->bytes, styles, job.projectPath, isNotesText, &error);
    if (!error.domain.isEmpty()) {
        const QString keptAside = JXFileManagerAdditions::uniquePathForPath(path + QStringLiteral(".damaged"));
        if (platform::writeDataToFileAtomically(read->bytes, keptAside)) {
            qWarning().noquote() << "*** The text file" << path << "could not be read as RTF; a copy is kept as"
                                 << keptAside;
            QString stylesOfText;
            const QByteArray repaired
                = PLMItemTextFiles::dataFromAttributedString(text, job.projectPath, isNotesText, &stylesOfText);
            if (platform::writeDataToFileAtomically(repaired, path))
                *modificationDate = QFileInfo(path).lastModified();
        }
    }
    return text;
}

// The digest of empty notes, taken once per project path and shared by every item with none.
QString emptyNotesDigest(const QString& projectPath)
{
    static QMutex mutex;
    static QString path;
    static QString digest;
    const QMutexLocker locker(&mutex);
    if (digest.isNull() || path != projectPath) {
        digest = PLMItemTextFiles::digestOfText(JXTextStorage(), projectPath, true);
        path = projectPath;
    }
    return digest;
}

// The reading part, for any thread.
void readTexts(ItemTextsJob& job)
{
    try {
        auto entry = std::make_shared<PLMTextStorages>();
        PLMItemFileDigests& digests = job.digests;
        if (job.textType) {
            const platform::MutableAttributedString text = readItemText(job, job.mainPath,
                PLMItemFilesPort::stylesFilePathForMainTextFilePath(job.mainPath), false, &digests.textModDate);
            entry->mainTextStorage = std::make_shared<JXTextStorage>();
            if (text.length() > 0) {
                entry->mainTextStorage->setAttributedString(text);
                // An empty text never takes comments: a comments file beside an empty text belongs to nothing.
                JXTextStorageCommentedTextStorageAdditions::loadCommentsFromURL(
                    *entry->mainTextStorage, commentsFilePathForMainTextFilePath(job.mainPath));
            }
            if (job.takesTextDigests)
                digests.textSHA1 = PLMItemTextFiles::digestOfText(*entry->mainTextStorage, job.projectPath, false);
            digests.commentsSHA1 = PLMItemTextFiles::digestOfComments(*entry->mainTextStorage);
        }

        // Empty notes and synopses, which most items have, get their storages when first asked for
        // (PLMItemTextStore::notesTextStorageForBinderDocument): a joined draft loads thousands of entries.
        const platform::MutableAttributedString notes = readItemText(job, job.notesPath,
            PLMItemFilesPort::stylesFilePathForNotesFilePath(job.notesPath), true, &digests.notesModDate);
        if (notes.length() > 0) {
            entry->notesTextStorage = std::make_shared<JXTextStorage>();
            entry->notesTextStorage->setAttributedString(notes);
            if (job.takesTextDigests)
                digests.notesSHA1 = PLMItemTextFiles::digestOfText(*entry->notesTextStorage, job.projectPath, true);
        } else {
            digests.notesSHA1 = emptyNotesDigest(job.projectPath);
        }

        if (const std::optional<ReadFile> read = readItemFile(job.synopsisPath)) {
            if (!read->bytes.isEmpty()) {
                entry->synopsisTextStorage = std::make_shared<platform::TextStorage>();
                entry->synopsisTextStorage->replaceCharacters(platform::Range(0, 0), QString::fromUtf8(read->bytes));
            }
            digests.synopsisModDate = read->modificationDate;
            digests.synopsisSHA1 = DataSHA1::sha1DigestString(read->bytes);
        }
        job.entry = std::move(entry);
    } catch (...) {
        job.failure = std::current_exception();
    }
}

} // namespace plmtextstorages

PLMItemTextStore::PLMItemTextStore(PLMProjectPort& project, const PLMItemPlaceholders& placeholders,
    const QSet<QString>& unsavedUUIDs, const PLMProjectMainWindowState& mainWindow, ProjectHooks hooks)
    : m_project(project)
    , m_placeholders(placeholders)
    , m_unsavedUUIDs(unsavedUUIDs)
    , m_mainWindow(mainWindow)
    , m_hooks(std::move(hooks))
    , m_mainTextEditObservations(std::make_unique<PLMMainTextEditObservations>(
          [this](const QString& uuid, const void* storage) { mainTextWithUniqueIDWasEdited(uuid, storage); }))
{
}

PLMItemTextStore::~PLMItemTextStore() = default;

PLMItemTextStore& PLMItemTextStore::of(PLMProjectPort& project)
{
    // The project document always names its own store as the owner of the part.
    return static_cast<PLMItemTextStore&>(PLMItemTextStoragesPort::of(project));
}

void PLMItemTextStore::mainTextWithUniqueIDWasEdited(const QString& uuid, const void* storage)
{
    const std::shared_ptr<PLMTextStorages> entry = m_openTextStorages.value(uuid);
    const platform::TextStorage* open = entry ? entry->mainTextStorage.get() : nullptr;
    // Closed or replaced since it was observed: the edit is no longer one of the project's texts.
    PLMBinderTree* binder = m_project.binderController();
    if (!open || static_cast<const void*>(open) != storage || !binder)
        return;
    const Pointer item = binder->binderDocumentForUniqueID(uuid);
    if (!item)
        return;
    {
        const PLMMainTextEditObservations::MarkingFromText marking(*m_mainTextEditObservations);
        PLMItemChangesPort::of(m_project).markBinderDocumentHasChanges_changes_forceSendChangeNotification(
            item, PLMMainTextChange, false);
    }
    m_mainTextEditObservations->noteMarkedByItsText(uuid);
    platform::NotificationCenter::defaultCenter().post(PLMMainTextOfBinderDocumentWasEditedNotification,
        PLMProjectNotificationsPort::of(m_project).notificationObject(),
        {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
}

plmtextstorages::ItemTextsJob PLMItemTextStore::textsJobForBinderDocument(
    const Pointer& item, const QSet<QString>* styleIdentifiers) const
{
    plmtextstorages::ItemTextsJob job;
    job.uuid = item->uniqueID();
    job.textType = item->isTextType();
    job.projectPath = m_project.projectPath();
    if (job.textType)
        job.mainPath = m_project.filePathForBinderDocument(item);
    job.notesPath = m_hooks.notesFilePath(item);
    job.synopsisPath = m_project.synopsisFilePathForBinderDocument(item);
    job.styleIdentifiers = styleIdentifiers;
    return job;
}

std::shared_ptr<PLMTextStorages> PLMItemTextStore::installedTexts(plmtextstorages::ItemTextsJob& job)
{
    if (job.failure)
        std::rethrow_exception(job.failure);
    const std::shared_ptr<PLMTextStorages>& entry = job.entry;
    // The undo managers are made when first asked for: a joined draft loads thousands of texts, most of
    // which are never edited.
    entry->lastUsedDate = QDateTime::currentDateTimeUtc();
    m_documentSHA1Values.insert(job.uuid, job.digests);
    m_wordCounts.remove(job.uuid);
    plmsearchstrings::shareReadTextsWithStrings(PLMProjectSearchStringsPort::of(m_project), job.uuid, *entry);
    // From here on the text tells of its own edits. Observers belong to the main thread, where texts are
    // installed; its contents were read before, so loading it marks nothing.
    const bool onMainThread
        = !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread();
    if (entry->mainTextStorage && onMainThread)
        m_mainTextEditObservations->observe(
            job.uuid, static_cast<const platform::TextStorage*>(entry->mainTextStorage.get()));
    return entry;
}

std::shared_ptr<PLMTextStorages> PLMItemTextStore::loadTextStorages(const Pointer& item)
{
    const QSet<QString> styleIdentifiers = PLMProjectModelsPort::of(m_project).stylesManager().styleIdentifiers();
    plmtextstorages::ItemTextsJob job = textsJobForBinderDocument(item, &styleIdentifiers);
    plmtextstorages::readTexts(job);
    return installedTexts(job);
}

std::vector<std::pair<PLMItemTextStore::Pointer, bool>> PLMItemTextStore::itemsWithTextsToRead(
    const PLMBinderDocumentList& items, std::vector<std::ptrdiff_t>* positionOfItem) const
{
    // Texts read while a temporary access is open (a compile's) are let go when it ends unless they are
    // edited meanwhile, and an edited text is written anyway: they take no digests of their main text and
    // notes, a third of the reading. A text without its digest is written at its next save, so an item that
    // already has unsaved changes, which keep it open past the access, takes them as usual.
    const bool readForOneUse = !m_temporaryAccessRecords.isEmpty();
    std::vector<std::pair<Pointer, bool>> toRead;
    if (positionOfItem)
        positionOfItem->assign(std::size_t(items.size()), -1);
    QSet<QString> gathered;
    for (qsizetype index = 0; index < items.size(); ++index) {
        const Pointer& item = items.at(index);
        if (!item || item->isSpecialRootFolderType() || item->uniqueID().isEmpty()
            || m_openTextStorages.contains(item->uniqueID()) || gathered.contains(item->uniqueID()))
            continue;
        gathered.insert(item->uniqueID());
        if (positionOfItem)
            (*positionOfItem)[std::size_t(index)] = std::ptrdiff_t(toRead.size());
        toRead.emplace_back(item, !readForOneUse || m_unsavedUUIDs.contains(item->uniqueID()));
    }
    return toRead;
}

void PLMItemTextStore::loadTextStoragesOfBinderDocuments(const PLMBinderDocumentList& items)
{
    const QSet<QString> styleIdentifiers = PLMProjectModelsPort::of(m_project).stylesManager().styleIdentifiers();
    std::vector<plmtextstorages::ItemTextsJob> jobs;
    for (const auto& [item, takesTextDigests] : itemsWithTextsToRead(items, nullptr)) {
        jobs.push_back(textsJobForBinderDocument(item, &styleIdentifiers));
        jobs.back().takesTextDigests = takesTextDigests;
    }
    PLMParallelWork::forEachIndex(jobs.size(), [&jobs](size_t index) { plmtextstorages::readTexts(jobs[index]); }, {});
    if (!jobs.empty())
        openTextStoragesWillChange();
    for (plmtextstorages::ItemTextsJob& job : jobs)
        m_openTextStorages.insert(job.uuid, installedTexts(job));
    // The workers' arenas hold what reading the files took and gave back; the texts' next users (a joined
    // text, its layout) allocate on this thread and would not reuse it. Within a bulk allocation (a compile)
    // it goes back once the program is idle after the scope: trimming here too cost the compile a tenth of
    // its time, and as much again in pages faulted back in.
    if (jobs.size() > 1 && !platform::BulkAllocationScope::isActive())
        platform::releaseFreeHeapMemory();
}

void PLMItemTextStore::loadTextStoragesOfBinderDocumentsInOrder(
    const PLMBinderDocumentList& items, const std::function<void(qsizetype index)>& installed)
{
    const QSet<QString> styleIdentifiers = PLMProjectModelsPort::of(m_project).stylesManager().styleIdentifiers();
    // The job reading each item's texts, or -1 for an item with none to read.
    std::vector<std::ptrdiff_t> jobOfItem;
    // Each job's item: the readers make the jobs' paths themselves (reading only the items' identifiers and the
    // project's path, which nothing changes meanwhile), so that they start at once; making them all here first
    // waited, run after run, on the heap the previous compile's layouts were still being freed from.
    const std::vector<std::pair<Pointer, bool>> jobItems = itemsWithTextsToRead(items, &jobOfItem);
    std::vector<plmtextstorages::ItemTextsJob> jobs(jobItems.size());
    // A reader sets its job's flag once the job is done; this thread reads the job only after seeing it set.
    const std::unique_ptr<std::atomic<bool>[]> read = std::make_unique<std::atomic<bool>[]>(jobs.size());
    qsizetype next = 0;
    std::exception_ptr failure;
    // Runs on this thread only, between the readers' pieces and after them.
    const auto installReady = [&] {
        while (next < items.size() && !failure) {
            const std::ptrdiff_t job = jobOfItem[std::size_t(next)];
            try {
                if (job >= 0) {
                    if (!read[std::size_t(job)].load(std::memory_order_acquire))
                        return;
                    plmtextstorages::ItemTextsJob& done = jobs[std::size_t(job)];
                    // Work on an earlier item may have opened this one's texts meanwhile: those stay.
                    if (!m_openTextStorages.contains(done.uuid)) {
                        openTextStoragesWillChange();
                        m_openTextStorages.insert(done.uuid, installedTexts(done));
                    } else if (done.failure) {
                        done.failure = nullptr;
                    }
                    // The store holds the texts from here on: a caller letting go of them one by one frees each
                    // while it is still in the caches, not all of them with the jobs at the end.
                    done.entry.reset();
                }
                const qsizetype index = next++;
                installed(index);
            } catch (...) {
                failure = std::current_exception();
            }
        }
    };
    PLMParallelWork::forEachIndex(
        jobs.size(),
        [&](std::size_t index) {
            plmtextstorages::ItemTextsJob& job = jobs[index];
            job = textsJobForBinderDocument(jobItems[index].first, &styleIdentifiers);
            job.takesTextDigests = jobItems[index].second;
            plmtextstorages::readTexts(job);
            read[index].store(true, std::memory_order_release);
        },
        [&installReady](std::size_t, std::ptrdiff_t) { installReady(); });
    installReady();
    if (failure)
        std::rethrow_exception(failure);
    if (jobs.size() > 1 && !platform::BulkAllocationScope::isActive())
        platform::releaseFreeHeapMemory();
}

PLMTextStorages* PLMItemTextStore::textStoragesForDocument(const Pointer& item)
{
    if (!item || item->isSpecialRootFolderType())
        return nullptr;
    const QString uuid = item->uniqueID();
    if (uuid.isEmpty()) {
        qWarning().noquote() << QStringLiteral("** Error: %1 has no uniqueID.").arg(item->descriptionWithAllSettings());
        return nullptr;
    }
    if (const auto it = m_openTextStorages.constFind(uuid); it != m_openTextStorages.cend()) {
        (*it)->lastUsedDate = QDateTime::currentDateTimeUtc();
        return it->get();
    }
    const std::shared_ptr<PLMTextStorages> entry = loadTextStorages(item);
    openTextStoragesWillChange();
    m_openTextStorages.insert(uuid, entry);
    return entry.get();
}

bool PLMItemTextStore::areTextStoragesLoadedForBinderDocument(const Pointer& item) const
{
    return item && m_openTextStorages.contains(item->uniqueID());
}

std::shared_ptr<JXTextStorage> PLMItemTextStore::mainTextStorageForBinderDocument(const Pointer& item)
{
    const PLMTextStorages* entry = textStoragesForDocument(item);
    return entry ? entry->mainTextStorage : nullptr;
}

// An entry read with empty notes or synopsis has no storage for it until it is asked for here.
std::shared_ptr<JXTextStorage> PLMItemTextStore::notesTextStorageForBinderDocument(const Pointer& item)
{
    PLMTextStorages* entry = textStoragesForDocument(item);
    if (!entry)
        return nullptr;
    if (!entry->notesTextStorage)
        entry->notesTextStorage = std::make_shared<JXTextStorage>();
    return entry->notesTextStorage;
}

std::shared_ptr<platform::TextStorage> PLMItemTextStore::synopsisTextStorageForBinderDocument(const Pointer& item)
{
    PLMTextStorages* entry = textStoragesForDocument(item);
    if (!entry)
        return nullptr;
    if (!entry->synopsisTextStorage)
        entry->synopsisTextStorage = std::make_shared<platform::TextStorage>();
    return entry->synopsisTextStorage;
}

platform::UndoManager* PLMItemTextStore::undoManagerForBinderDocument(const Pointer& item)
{
    PLMTextStorages* entry = textStoragesForDocument(item);
    if (!entry)
        return nullptr;
    // Only an item with a main text has one.
    if (!entry->undoManager && entry->mainTextStorage)
        entry->undoManager = std::make_shared<platform::UndoManager>();
    return entry->undoManager.get();
}

platform::UndoManager* PLMItemTextStore::notesUndoManagerForBinderDocument(const Pointer& item)
{
    PLMTextStorages* entry = textStoragesForDocument(item);
    if (!entry)
        return nullptr;
    if (!entry->notesUndoManager)
        entry->notesUndoManager = std::make_shared<platform::UndoManager>();
    return entry->notesUndoManager.get();
}

PLMBinderDocumentPointer PLMItemTextStore::binderDocumentForMainTextStorage(const platform::TextStorage* storage) const
{
    const QString uuid = uniqueIDOfMainTextStorage(storage);
    return uuid.isEmpty() ? nullptr : PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(uuid);
}

QString PLMItemTextStore::uniqueIDOfMainTextStorage(const void* storage) const
{
    if (!storage)
        return {};
    const auto holds = [this](const QString& uuid, const void* address) {
        const std::shared_ptr<PLMTextStorages> entry = m_openTextStorages.value(uuid);
        const JXTextStorage* main = entry ? entry->mainTextStorage.get() : nullptr;
        return main
            && (static_cast<const void*>(main) == address
                || static_cast<const void*>(static_cast<const platform::TextStorage*>(main)) == address);
    };
    // Texts read on worker threads report their counts from there: those walk the open texts and leave the
    // table, which only the main thread keeps, alone.
    if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread()) {
        for (auto it = m_openTextStorages.cbegin(); it != m_openTextStorages.cend(); ++it) {
            if (holds(it.key(), storage))
                return it.key();
        }
        return {};
    }
    if (const auto cached = m_mainTextStorageUniqueIDs.constFind(storage);
        cached != m_mainTextStorageUniqueIDs.cend() && holds(cached.value(), storage))
        return cached.value();
    // Open texts come and go in many places: the table is made again from them when it misses.
    m_mainTextStorageUniqueIDs.clear();
    for (auto it = m_openTextStorages.cbegin(); it != m_openTextStorages.cend(); ++it) {
        const JXTextStorage* main = it.value()->mainTextStorage.get();
        if (!main)
            continue;
        m_mainTextStorageUniqueIDs.insert(static_cast<const void*>(main), it.key());
        m_mainTextStorageUniqueIDs.insert(
            static_cast<const void*>(static_cast<const platform::TextStorage*>(main)), it.key());
    }
    return m_mainTextStorageUniqueIDs.value(storage);
}

PLMBinderDocumentPointer PLMItemTextStore::binderDocumentForNotesTextStorage(const platform::TextStorage* storage) const
{
    for (auto it = m_openTextStorages.cbegin(); it != m_openTextStorages.cend(); ++it) {
        if (storage && it.value()->notesTextStorage.get() == storage)
            return PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(it.key());
    }
    return nullptr;
}

platform::Attributes PLMItemTextStore::typingAttributesForBinderDocument(const Pointer&) const
{
    return PLMProjectFormattingPreferences::defaultTextAttributesForPackage(m_project.fileURL().toLocalFile());
}

platform::AttributedString PLMItemTextStore::notesTextForBinderDocument(const Pointer& item)
{
    const std::shared_ptr<JXTextStorage> storage = notesTextStorageForBinderDocument(item);
    return storage ? platform::AttributedString(*storage) : platform::AttributedString();
}

QDateTime PLMItemTextStore::mainFileModifiedDateForBinderDocument(const Pointer& item) const
{
    const QFileInfo info(m_project.filePathForBinderDocument(item));
    if (info.exists() && info.lastModified().isValid())
        return info.lastModified();
    return item ? item->modifiedDate() : QDateTime();
}

QDateTime PLMItemTextStore::notesModifiedDateForBinderDocument(const Pointer& item) const
{
    const QFileInfo info(m_hooks.notesFilePath(item));
    if (info.exists() && info.lastModified().isValid())
        return info.lastModified();
    return item ? item->modifiedDate() : QDateTime();
}

// --- Closing -------------------------------------------------------------------------------------------------

void PLMItemTextStore::closeAllTextStorages()
{
    openTextStoragesWillChange();
    m_openTextStorages.clear();
    m_mainTextEditObservations->forgetAll();
}

bool PLMItemTextStore::closeTextStoragesWithUniqueIDs(const QStringList& uuids)
{
    const bool anyUnsaved = std::any_of(
        uuids.cbegin(), uuids.cend(), [this](const QString& uuid) { return m_unsavedUUIDs.contains(uuid); });
    bool saved = true;
    if (anyUnsaved)
        saved = PLMProjectSavingPort::of(m_project).saveDocument(nullptr);
    for (const QString& uuid : uuids) {
        // An edit that could not be saved lives only in its storage: dropping that would lose it.
        if (!saved && m_unsavedUUIDs.contains(uuid))
            continue;
        openTextStoragesWillChange();
        m_openTextStorages.remove(uuid);
        m_wordCounts.remove(uuid);
        m_mainTextEditObservations->forget(uuid);
    }
    if (!saved) {
        qWarning().noquote() << QStringLiteral(
            "*** Error: The project could not be saved, so the texts with unsaved changes stay open.");
    }
    return saved;
}

void PLMItemTextStore::closeAllBinderDocumentsFromMenu()
{
    // Saved first, so that a save that fails leaves everything where it was.
    if (!PLMProjectSavingPort::of(m_project).saveDocument(nullptr))
        return;
    PLMProjectCommands& commands = PLMProjectObjectsPort::of(m_project).projectCommands();
    if (commands.isFullScreen())
        commands.toggleFullScreenCompositionMode();
    if (PLMDocumentWindowCommandsPort* window = m_mainWindow.windowCommands())
        window->letWindowsGoOfBinderDocuments();
    closeAllBinderDocuments();
}

bool PLMItemTextStore::closeAllBinderDocuments()
{
    const bool saved = PLMProjectSavingPort::of(m_project).saveDocument(nullptr);
    if (saved) {
        openTextStoragesWillChange();
        m_openTextStorages.clear();
        m_wordCounts.clear();
        m_mainTextEditObservations->forgetAll();
        return true;
    }
    // As when closing some: an edit that could not be saved lives only in its storage.
    for (const QString& uuid : m_openTextStorages.keys()) {
        if (!m_unsavedUUIDs.contains(uuid)) {
            openTextStoragesWillChange();
            m_openTextStorages.remove(uuid);
            m_mainTextEditObservations->forget(uuid);
        }
    }
    m_wordCounts.clear();
    return false;
}

void PLMItemTextStore::closeUnusedTextStorages()
{
    if (m_openTextStorages.size() <= unusedStoragesThreshold)
        return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QStringList unused;
    for (auto it = m_openTextStorages.cbegin(); it != m_openTextStorages.cend(); ++it) {
        const PLMTextStorages& entry = *it.value();
        if (entry.lastUsedDate.secsTo(now) <= unusedStoragesAge)
            continue;
        const bool mainShown = entry.mainTextStorage
            && (!entry.mainTextStorage->layoutManagers().empty()
                || entry.mainTextStorage->isAggregateTextStorageComponent());
        if (mainShown || isShown(entry.notesTextStorage) || isShown(entry.synopsisTextStorage))
            continue;
        unused.append(it.key());
    }
    if (!unused.isEmpty())
        closeTextStoragesWithUniqueIDs(unused);
}

void PLMItemTextStore::removeTextStorages(const QString& uuid)
{
    openTextStoragesWillChange();
    m_openTextStorages.remove(uuid);
    m_mainTextEditObservations->forget(uuid);
}

void PLMItemTextStore::beginTemporaryTextStoragesAccess()
{
    m_temporaryAccessRecords.append(std::nullopt);
}

void PLMItemTextStore::openTextStoragesWillChange()
{
    for (auto it = m_temporaryAccessRecords.rbegin(); it != m_temporaryAccessRecords.rend() && !it->has_value(); ++it)
        it->emplace(m_openTextStorages.keyBegin(), m_openTextStorages.keyEnd());
}

void PLMItemTextStore::endTemporaryTextStoragesAccess()
{
    if (m_temporaryAccessRecords.isEmpty()) {
        qWarning().noquote() << "*** -endTemporaryTextStoragesAccess called with no cached text storages.";
        return;
    }
    // Nothing opened since the access began: every open storage was open then, and stays.
    if (!m_temporaryAccessRecords.constLast().has_value()) {
        m_temporaryAccessRecords.removeLast();
        return;
    }
    QStringList opened;
    for (auto it = m_openTextStorages.keyBegin(); it != m_openTextStorages.keyEnd(); ++it) {
        const QString& uuid = *it;
        if (m_unsavedUUIDs.contains(uuid))
            continue;
        const bool openBefore = std::any_of(m_temporaryAccessRecords.cbegin(), m_temporaryAccessRecords.cend(),
            [&uuid](const std::optional<QSet<QString>>& record) { return record && record->contains(uuid); });
        if (!openBefore)
            opened.append(uuid);
    }
    m_temporaryAccessRecords.removeLast();
    if (!opened.isEmpty())
        openTextStoragesWillChange();
    for (const QString& uuid : std::as_const(opened)) {
        m_openTextStorages.remove(uuid);
        m_mainTextEditObservations->forget(uuid);
    }
}

void PLMItemTextStore::letGoOfTemporaryTextStoragesOfBinderDocument(const Pointer& item)
{
    if (!item || m_temporaryAccessRecords.isEmpty())
        return;
    const QString uuid = item->uniqueID();
    if (!m_openTextStorages.contains(uuid) || m_unsavedUUIDs.contains(uuid))
        return;
    // Open when an access began that has noted a change since: that access keeps it. An access that has noted
    // none needs no note of a text going (what is open at its end was open at its start either way), so a
    // compile that lets go of its texts one by one copies no list of the open ones.
    const bool openBefore = std::any_of(m_temporaryAccessRecords.cbegin(), m_temporaryAccessRecords.cend(),
        [&uuid](const std::optional<QSet<QString>>& record) { return record && record->contains(uuid); });
    if (openBefore)
        return;
    m_openTextStorages.remove(uuid);
    m_mainTextEditObservations->forget(uuid);
}

// --- Another project's item folders --------------------------------------------------------------------------

namespace {

std::optional<platform::MutableAttributedString> importedText(const QString& textPath, const QString& projectPath,
    const JXStyleList& styles, JXStylesManager* currentStylesManager, bool isNotesText)
{
    const std::optional<ReadFile> read = readItemFile(textPath);
    if (!read)
        return std::nullopt;
    const QString stylesString = readStylesString(PLMItemFilesPort::stylesFilePathForMainTextFilePath(textPath));
    platform::MutableAttributedString text
        = PLMItemTextFiles::attributedStringFromData(read->bytes, stylesString, projectPath, isNotesText);
    if (text.length() == 0)
        return text;
    JXTextStorage storage(text);
    if (!isNotesText) {
        JXTextStorageCommentedTextStorageAdditions::loadCommentsFromURL(
            storage, commentsFilePathForMainTextFilePath(textPath));
    }
    if (!stylesString.isEmpty() && currentStylesManager)
        currentStylesManager->updateStyleIDsInImportedText_textStyles(storage, styles);
    return platform::MutableAttributedString(storage);
}

bool itemFolderFileMatches(const QString& folderPath, const QString& fileName, const QString& ownPath,
    QDateTime* existingModDate, QDateTime* externalModDate)
{
    if (existingModDate)
        *existingModDate = QDateTime();
    if (externalModDate)
        *externalModDate = QDateTime();
    const QString externalPath = QDir(folderPath).filePath(fileName);
    const QFileInfo own(ownPath);
    const QFileInfo external(externalPath);
    if (!own.exists() && !external.exists())
        return true;
    if (own.exists() && existingModDate)
        *existingModDate = own.lastModified();
    if (external.exists() && externalModDate)
        *externalModDate = external.lastModified();
    if (own.exists() != external.exists())
        return false;
    return JXFileManagerAdditions::fileAtPath_matchesSHA1ValueOfFileAtPath(ownPath, externalPath);
}

} // namespace

std::optional<platform::MutableAttributedString>
PLMItemTextStoragesPort::mainTextAttributedStringForDocumentContainerAtPath_projectPath_styles_currentStylesManager(
    const QString& folderPath, const QString& projectPath, const JXStyleList& styles,
    JXStylesManager* currentStylesManager)
{
    return importedText(
        QDir(folderPath).filePath(QStringLiteral("content.rtf")), projectPath, styles, currentStylesManager, false);
}

std::optional<platform::MutableAttributedString>
PLMItemTextStoragesPort::notesTextAttributedStringForDocumentContainerAtPath_projectPath_styles_currentStylesManager(
    const QString& folderPath, const QString& projectPath, const JXStyleList& styles,
    JXStylesManager* currentStylesManager)
{
    return importedText(
        QDir(folderPath).filePath(QStringLiteral("notes.rtf")), projectPath, styles, currentStylesManager, true);
}

std::optional<platform::MutableAttributedString>
PLMItemTextStoragesPort::synopsisAttributedStringForDocumentContainerAtPath(const QString& folderPath)
{
    const std::optional<ReadFile> read = readItemFile(QDir(folderPath).filePath(QStringLiteral("synopsis.txt")));
    if (!read || read->bytes.isEmpty())
        return std::nullopt;
    return platform::MutableAttributedString(QString::fromUtf8(read->bytes));
}

bool PLMItemTextStore::mainTextOnDiskMatchesItemFolder(
    const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const
{
    const QString ownPath = m_project.filePathForBinderDocument(item);
    if (!itemFolderFileMatches(folderPath, QStringLiteral("content.rtf"), ownPath, existingModDate, externalModDate))
        return false;
    const QString ownComments = commentsFilePathForMainTextFilePath(ownPath);
    const QString externalComments = QDir(folderPath).filePath(QStringLiteral("content.comments"));
    const bool ownExists = QFileInfo::exists(ownComments);
    const bool externalExists = QFileInfo::exists(externalComments);
    if (!ownExists && !externalExists)
        return true;
    if (ownExists != externalExists)
        return false;
    return JXFileManagerAdditions::fileAtPath_matchesSHA1ValueOfFileAtPath(ownComments, externalComments);
}

bool PLMItemTextStore::notesTextOnDiskMatchesItemFolder(
    const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const
{
    return itemFolderFileMatches(
        folderPath, QStringLiteral("notes.rtf"), m_hooks.notesFilePath(item), existingModDate, externalModDate);
}

bool PLMItemTextStore::synopsisTextOnDiskMatchesItemFolder(
    const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const
{
    return itemFolderFileMatches(folderPath, QStringLiteral("synopsis.txt"),
        m_project.synopsisFilePathForBinderDocument(item), existingModDate, externalModDate);
}

// --- Per-item counts (words, characters, paragraphs, lines) and the sums and targets over an item's subtree,
// for the outliner's columns, the statistics, the editor header, printing and compile placeholders.

namespace plmitemcounts {

constexpr quint64 charactersPerWord = PLMItemTextQueriesPort::charactersPerWord;

bool countsOnlyIncludedItems()
{
    return platform::UserDefaults::standard().boolForKey(PLMOutlinerTotalColumnsCountOnlyIncludedItems);
}

bool isCounted(const PLMBinderDocumentPointer& item)
{
    return item && item->isTextType();
}

bool lineIsBlank(const QString& text, qsizetype start, qsizetype end)
{
    for (qsizetype i = start; i < end;) {
        qsizetype length = 1;
        if (!platform::isWhitespaceOrNewline(platform::codePointAt(text, i, &length)))
            return false;
        i += length;
    }
    return true;
}

// The items whose counts make the item's total: the item itself unless it is left out, then its
// descendants (only those included in compile when the preference says so).
PLMBinderDocumentList countedSubtree(const PLMBinderDocumentPointer& item)
{
    if (item->childCount() == 0)
        return {item};
    const bool onlyIncluded = countsOnlyIncludedItems();
    PLMBinderDocumentList items;
    if (!onlyIncluded || item->includeInExport())
        items.append(item);
    items.append(onlyIncluded ? item->exportableDescendants() : item->binderDescendants());
    return items;
}

// An amount in the item's unit converted to the combined unit.
quint64 inUnit(quint64 amount, qint64 itemType, qint64 combinedType)
{
    if (itemType == combinedType)
        return amount;
    return combinedType == 1 ? amount * charactersPerWord : amount / charactersPerWord;
}

double percentage(double count, double target)
{
    return target == 0 ? 0 : count / target * 100;
}

// Allowances or minimums of the item and all its descendants as a percentage of the combined target.
double cumulativeShare(const PLMItemTextQueriesPort& texts, const PLMBinderDocumentPointer& item,
    quint64 (PLMBinderDocument::*share)() const)
{
    if (!item)
        return 0;
    if (item->childCount() == 0)
        return percentage(double(((*item).*share)()), double(item->targetCount()));
    qint64 type = 0;
    const quint64 target = texts.cumulativeTargetForBinderDocumentIncludingChildren_targetType(item, &type);
    quint64 sum = inUnit(((*item).*share)(), item->targetCountType(), type);
    for (const PLMBinderDocumentPointer& descendant : item->binderDescendants())
        sum += inUnit(((*descendant).*share)(), descendant->targetCountType(), type);
    return sum == 0 ? 0 : percentage(double(sum), double(target));
}

} // namespace plmitemcounts

using namespace plmitemcounts;

quint64 PLMItemTextStore::characterCountForBinderDocument(const Pointer& item) const
{
    return isCounted(item) ? quint64(textStringForBinderDocument(item).size()) : 0;
}

quint64 PLMItemTextStore::lineCountForBinderDocument(const Pointer& item) const
{
    if (!isCounted(item))
        return 0;
    const QString text = textStringForBinderDocument(item);
    static const QString placeholder = QStringLiteral("<$linecount>");
    quint64 count = 0;
    qsizetype location = 0;
    while (location < text.size()) {
        const platform::ParagraphBounds line = platform::lineBounds(text, {location, 0});
        const qsizetype start = location;
        location = std::max(line.end, location + 1);
        if (lineIsBlank(text, start, line.contentsEnd))
            continue;
        if (text.mid(start, line.contentsEnd - start).trimmed().toLower() != placeholder)
            ++count;
    }
    return count;
}

quint64 PLMItemTextStore::cumulativeWordCountOfBinderDocumentIncludingChildren(const Pointer& item)
{
    if (!item)
        return 0;
    quint64 sum = 0;
    for (const Pointer& counted : countedSubtree(item))
        sum += wordCountForBinderDocument(counted);
    return sum;
}

quint64 PLMItemTextStore::cumulativeCharacterCountOfBinderDocumentIncludingChildren(const Pointer& item)
{
    if (!item)
        return 0;
    quint64 sum = 0;
    for (const Pointer& counted : countedSubtree(item))
        sum += characterCountForBinderDocument(counted);
    return sum;
}

quint64 PLMItemTextStore::cumulativeTargetForBinderDocumentIncludingChildren_targetType(
    const Pointer& item, qint64* type) const
{
    if (!item) {
        if (type)
            *type = 0;
        return 0;
    }
    if (item->childCount() == 0) {
        if (type)
            *type = item->targetCountType();
        return item->targetCount();
    }
    return cumulativeTargetForBinderDocuments_targetType(countedSubtree(item), type);
}

double PLMItemTextStore::targetProgressForBinderDocument(const Pointer& item)
{
    if (!item || item->targetCount() == 0)
        return 0;
    const quint64 count
        = item->targetCountType() == 1 ? characterCountForBinderDocument(item) : wordCountForBinderDocument(item);
    const double progress = percentage(double(count), double(item->targetCount()));
    return item->targetOverrunAllowance() != 0 ? progress : std::min(progress, 100.0);
}

double PLMItemTextStore::cumulativeTargetProgressForBinderDocumentIncludingChildren(const Pointer& item)
{
    qint64 type = 0;
    const quint64 target = cumulativeTargetForBinderDocumentIncludingChildren_targetType(item, &type);
    if (target == 0)
        return 0;
    const quint64 count = type == 1 ? cumulativeCharacterCountOfBinderDocumentIncludingChildren(item)
                                    : cumulativeWordCountOfBinderDocumentIncludingChildren(item);
    const double progress = percentage(double(count), double(target));
    return item->showsTargetOverrun() ? progress : std::min(progress, 100.0);
}

double PLMItemTextStore::cumulativeTargetOverrunAllowanceForBinderDocumentIncludingChildren(const Pointer& item) const
{
    return cumulativeShare(*this, item, &PLMBinderDocument::targetOverrunAllowance);
}

double PLMItemTextStore::cumulativeTargetMinimumForBinderDocumentIncludingChildren(const Pointer& item) const
{
    return std::min(cumulativeShare(*this, item, &PLMBinderDocument::targetMinimum), 100.0);
}

// --- Short plain-text views of items (text, synopsis, comments, automatic synopses) and the comparisons of an
// item's files with another project's item folder

using namespace plmitemtextstrings;

QString PLMItemTextStore::textStringForBinderDocument(const Pointer& item) const
{
    // As openOrIndexedString, for the packed search text.
    if (isRootOrMissing(item))
        return QString();
    const auto entry = m_openTextStorages.value(item->uniqueID());
    if (entry && entry->mainTextStorage) {
        // A text held one byte a character is read as a copy: string() would widen it for good.
        const JXTextStorage& text = *entry->mainTextStorage;
        return text.holdsNarrowCharacters() ? text.substring(platform::Range(0, text.length())) : text.string();
    }
    const PLMSearchIndexStringsTable& strings = PLMProjectSearchStringsPort::of(m_project).searchIndexStrings();
    const auto held = strings.constFind(item->uniqueID());
    return held == strings.cend() ? QString() : held->text.toString();
}

quint64 PLMItemTextStore::wordCountForBinderDocument(const Pointer& item)
{
    if (!item || !item->isTextType())
        return 0;
    const QString& uuid = item->uniqueID();
    // Loading or closing an item's texts drops its kept count, so a kept count is never that of an open text.
    QHash<QString, quint64>& wordCounts = m_wordCounts;
    const auto cached = wordCounts.constFind(uuid);
    if (cached != wordCounts.constEnd())
        return cached.value();
    const TextStoragesTable& openTexts = m_openTextStorages;
    if (const auto open = openTexts.constFind(uuid); open != openTexts.constEnd() && open.value()->mainTextStorage)
        return quint64(std::max<qint64>(0, open.value()->mainTextStorage->wordCount()));
    const QString text = textStringForBinderDocument(item);
    const quint64 count
        = quint64(std::max<qint64>(0, JXWordCounting::wordCountForRange(text, platform::Range(0, text.size()), false)));
    wordCounts.insert(uuid, count);
    return count;
}

QString PLMItemTextStore::synopsisStringForBinderDocument(const Pointer& item) const
{
    return openOrIndexedString(*this, PLMProjectSearchStringsPort::of(m_project), item,
        &PLMTextStorages::synopsisTextStorage, &PLMSearchIndexStrings::synopsis);
}

QString PLMItemTextStore::allCommentsStringForBinderDocument(const Pointer& item) const
{
    if (!item || !item->isTextType())
        return QString();
    const auto entry = m_openTextStorages.value(item->uniqueID());
    if (entry && entry->mainTextStorage)
        return JXAttributedStringCommentedTextAdditions::allCommentsAsString(*entry->mainTextStorage);
    return PLMProjectSearchStringsPort::of(m_project).searchIndexStrings().value(item->uniqueID()).comments;
}

bool PLMItemTextStore::binderDocumentHasComments(const Pointer& item) const
{
    if (!item || !item->isTextType())
        return false;
    const auto entry = m_openTextStorages.value(item->uniqueID());
    if (entry && entry->mainTextStorage)
        return !entry->mainTextStorage->comments().isEmpty();
    return !PLMProjectSearchStringsPort::of(m_project).searchIndexStrings().value(item->uniqueID()).comments.isEmpty();
}

bool PLMItemTextStore::binderDocumentHasText(const Pointer& item) const
{
    return !textStringForBinderDocument(item).isEmpty();
}

bool PLMItemTextStore::binderDocumentHasSynopsis(const Pointer& item) const
{
    return !synopsisStringForBinderDocument(item).isEmpty();
}

QString PLMItemTextStore::synopsisFromTextOfBinderDocument(const Pointer& item)
{
    const QString path = m_project.filePathForBinderDocument(item);
    if (!item || path.isEmpty() || !QFileInfo::exists(path))
        return QString();
    if (item->isTextType()) {
        if (areTextStoragesLoadedForBinderDocument(item)) {
            if (const auto storage = mainTextStorageForBinderDocument(item))
                return synopsisByTruncatingAttributedString(*storage);
        }
        const std::optional<QByteArray> data = platform::readFileContents(path);
        if (!data)
            return QString();
        return synopsisByTruncatingAttributedString(
            PLMItemTextFiles::attributedStringFromData(*data, QString(), QString(), false));
    }
    switch (item->type()) {
    case PLMBinderDocument::ImageType:
        return platform::localized("Image Document");
    case PLMBinderDocument::PDFType: {
        QString text;
        if (const std::unique_ptr<platform::PDFEngineDocument> pdf = platform::PDFEngine::documentWithPath(path)) {
            for (int page = 0; page < pdf->pageCount(); ++page) {
                if (const std::unique_ptr<platform::PDFEnginePage> pdfPage = pdf->page(page))
                    text += pdfPage->text(QRectF()) + u'\n';
            }
        }
        const QString synopsis = synopsisFromString_truncate(text, true);
        return synopsis.isEmpty() ? platform::localized("PDF Document") : synopsis;
    }
    case PLMBinderDocument::MediaType:
        return platform::localized("Media");
    case PLMBinderDocument::WebArchiveType: {
        const QString synopsis
            = synopsisFromString_truncate(JXWebArchiver::plainTextStringForWebArchiveAtPath(path), true);
        return synopsis.isEmpty() ? platform::localized("Web Document") : synopsis;
    }
    case PLMBinderDocument::OtherType:
        return platform::localized("Linked File");
    default:
        return QString();
    }
}

QString PLMItemTextStore::placeholderSynopsisStringForBinderDocument(const Pointer& item) const
{
    if (!item)
        return QString();
    m_placeholders.updateTitleAndSynopsisPlaceholderCacheIfNecessaryForBinderDocument(item);
    return m_placeholders.placeholderRecord(item->uniqueID()).synopsisPlaceholder;
}

bool PLMItemTextStore::
    mainTextOnDiskForBinderDocument_matchesMainTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const
{
    return mainTextOnDiskMatchesItemFolder(item, folderPath, existingModDate, externalModDate);
}

bool PLMItemTextStore::
    synopsisTextOnDiskForBinderDocument_matchesSynopsisTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const
{
    return synopsisTextOnDiskMatchesItemFolder(item, folderPath, existingModDate, externalModDate);
}
