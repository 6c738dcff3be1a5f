// The search strings of the project's items and of their snapshots: read with the package, kept per item,
// rebuilt on request, and written back with the snapshot indexes.

#include "app/document/PLMProjectSearchIndex.h"
#include "app/document/PLMProjectPrinting.h"
#include "app/document/PLMQuickLookWriter.h"

#include "PLMItemTextFiles.h"
#include "PLMParallelWork.h"
#include "PLMSearchStringsSharing.h"
#include "PLMSnapshotSearchIndexes.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMMainDocumentNeighbours.h"
#include "app/document/PLMProjectSettingsFiles.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/media/JXWebArchiver.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/HeapMemory.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/ThreadPriority.h"
#include "platform/text/TextStorage.h"
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <future>
#include <vector>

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
    PLMBinderTree* binder = PLMMetadataProjectPort::of(m_document).binderController();
    for (const QString& uuid : uuids) {
        if (seen.contains(uuid))
            continue;
        seen.insert(uuid);
        if (const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuid))
            items.append(item);
    }
    PLMBinderProjectPort::of(m_document).rebuildSearchIndexStringsOfBinderDocuments(items);
}

namespace plmprojectsearchindex {

// The strings file is read while the project's window is made, and is needed only once something is
// searched: its thread yields to the window's own work where the cores are few. It is not starved: a search
// that waits for it leaves it the core.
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
    // The read itself, run on a thread of its own as the window is made, or by a use that comes before.
    std::function<Read()> readFile;
    // Valid once the read was begun on its thread.
    std::future<Read> read;
};

PLMProjectSearchIndex::PLMProjectSearchIndex(PLMProjectPort& project, PLMProjectPrinting& printing, ProjectHooks hooks)
    : m_document(project)
    , m_printing(printing)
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
    pending->readFile = [settingsFiles = PLMProjectModelsPort::of(m_document).neighbours().settingsFiles, path] {
        PendingSearchIndexStrings::Read read;
        read.first = settingsFiles->searchIndexesAtPath(path, &read.second);
        // Each text was read as UTF-16 and kept packed: the room of the UTF-16 strings (and of the file) is
        // free among the packed ones, and the threads that allocate next would not reuse all of it.
        platform::releaseFreeHeapMemory();
        return read;
    };
    m_pendingSearchIndexStrings = std::move(pending);
}

void PLMProjectSearchIndex::startReadingSearchIndexStrings()
{
    if (!m_pendingSearchIndexStrings || m_pendingSearchIndexStrings->read.valid())
        return;
    m_pendingSearchIndexStrings->read
        = std::async(std::launch::async, [readFile = m_pendingSearchIndexStrings->readFile] {
              plmprojectsearchindex::yieldToTheOpening();
              return readFile();
          });
}

void PLMProjectSearchIndex::finishReadingSearchIndexStrings() const
{
    if (!m_pendingSearchIndexStrings)
        return;
    const std::shared_ptr<PendingSearchIndexStrings> pending = std::move(m_pendingSearchIndexStrings);
    m_pendingSearchIndexStrings.reset();
    PendingSearchIndexStrings::Read read;
    try {
        // Wanted before its thread began: read here (the thread would only be waited for).
        read = pending->read.valid() ? pending->read.get() : pending->readFile();
    } catch (const std::exception& exception) {
        qWarning().noquote() << "*** The search strings could not be read:" << exception.what();
    }
    if (read.first) {
        // Nothing reached the table before: every use takes in the pending read first.
        PLMBinderTree* binder = PLMMetadataProjectPort::of(m_document).binderController();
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
    if (m_pendingSearchIndexStrings && !m_rebuildSearchIndexes
        && PLMProjectDocumentPort::of(m_document).platformDocument().fileURL().isLocalFile()) {
        startReadingSearchIndexStrings();
        platform::performAfterDelay(&m_document, QStringLiteral("rebuildSearchIndexesIfNecessary"), QVariant(), 0,
            [this] { rebuildSearchIndexesIfNecessary(); });
    } else {
        rebuildSearchIndexesIfNecessary();
    }
}

void PLMProjectSearchIndex::rebuildSearchIndexesIfNecessary()
{
    if (rebuildSearchIndexes() && PLMProjectDocumentPort::of(m_document).platformDocument().fileURL().isLocalFile()) {
        m_rebuildSearchIndexes = false;
        if (m_hooks.rebuildAllSearchIndexStrings)
            m_hooks.rebuildAllSearchIndexStrings(PLMProjectMainWindowPort::of(m_document).isNewProject());
        m_printing.quickLookWriter().saveQuickLookThumbnailAndPreviewToProjectURL(
            PLMProjectDocumentPort::of(m_document).platformDocument().fileURL());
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
                uuid, PLMProjectPathPort::of(m_document).projectPath());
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
    const QString projectPath = PLMProjectPathPort::of(m_document).projectPath();
    if (!item || projectPath.isEmpty())
        return;
    const std::optional<PLMSnapshotSearchStringsTable> table
        = PLMSnapshotSearchIndexes::createSnapshotSearchIndexesForDocumentWithUniqueID_projectPath_forceRebuild(
            item->uniqueID(), projectPath, true);
    m_cachedSnapshotSearchIndexStrings.insert(item->uniqueID(), table.value_or(PLMSnapshotSearchStringsTable()));
}

bool PLMProjectSearchIndex::saveUpdatedSnapshotSearchIndexes()
{
    const QString projectPath = PLMProjectPathPort::of(m_document).projectPath();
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
