/*
 * Names the hidden copy and set-aside paths of a Save As, records the folder it saves to, and
 * clears what ended runs left there. An instance writes its record when built and removes it when
 * destroyed, unless an entry with this process's owner token is still in the folder.
 * removeAsideAfterwards passes the record to a detached thread, which then does that check itself.
 * These threads share one counter, one hold flag and one condition variable. Clearing reads the
 * owner back out of each file name, so the names built here and the patterns that match them must
 * change together.
 */
#include "app/document/PLMSaveAsLeftovers.h"

#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "platform/foundation/OwnedTemporaries.h"
#include "platform/foundation/ThreadPriority.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace {

const QString copySuffix = QStringLiteral(".plm-copy");
const QString asideSuffix = QStringLiteral(".plm-old");
const QString recordPrefix = QStringLiteral("save-as-");

// ".<name>.<owner>.plm-copy" and ".plm-old", with "-<n>" before the suffix when the first name was taken.
const QRegularExpression& ownedPattern()
{
    // The name part is greedy, so dots inside it stay with it: ".My.Book.<owner>-2.plm-old" gives
    // the name "My.Book" and the kind "old".
    static const QRegularExpression pattern(
        QStringLiteral("^\\.(?<name>.+)\\.(?<owner>%1)(?:-[0-9]+)?\\.plm-(?<kind>copy|old)$")
            .arg(platform::temporaryOwnerTokenPattern()));
    return pattern;
}

// The names an older version gave them, without an owner: ".<name>.plm-copy", ".<name>-<n>.plm-copy".
QRegularExpression unownedPattern(const QString& name)
{
    // Escaped so that a project called "Draft (2)" is matched literally, not as a group.
    return QRegularExpression(
        QStringLiteral("^\\.(?<name>%1)(?:-[0-9]+)?\\.plm-(?<kind>copy|old)$").arg(QRegularExpression::escape(name)));
}

QString besidePath(const QString& targetPath, const QString& suffix)
{
    // cleanPath drops a final slash; with one, fileName() would be empty and the hidden name would
    // lose the project's.
    const QFileInfo target(QDir::cleanPath(targetPath));
    return JXFileManagerAdditions::uniquePathForPath(
        QDir(target.absolutePath())
            .filePath(u'.' + target.fileName() + u'.' + platform::temporaryOwnerToken() + suffix));
}

bool somethingAt(const QString& path)
{
    // exists() follows links and is false for one whose target is gone, yet such a link still
    // takes up the name.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool removeEntry(const QFileInfo& entry)
{
    // A link to a folder also answers isDir(); removing it recursively would empty the folder it
    // points to, so just the link is deleted.
    if (entry.isDir() && !entry.isSymLink())
        return QDir(entry.filePath()).removeRecursively();
    return QFile::remove(entry.filePath());
}

// The removals of set-aside projects under way in this process.
struct SetAsideRemovals {
    // Guards running and held; changed is notified after a change that can let a waiter go on.
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    bool held = false;

    ~SetAsideRemovals()
    {
        // A detached removal still at work when the program ends would run on into the process's teardown.
        std::unique_lock lock(mutex);
        // Let go first: a held thread would never count itself out, and the wait below would not
        // end.
        held = false;
        changed.notify_all();
        changed.wait(lock, [this] { return running == 0; });
    }
};

SetAsideRemovals& setAsideRemovals()
{
    static SetAsideRemovals shared;
    return shared;
}

} // namespace

PLMSaveAsLeftovers::PLMSaveAsLeftovers(const QString& targetPath)
    : m_folder(QFileInfo(QDir::cleanPath(targetPath)).absolutePath())
{
    // Set in the body because m_recordPath is declared before m_folder: in the initialiser list it
    // would read a folder not yet set.
    m_recordPath = writeRecord(recordPrefix, m_folder);
}

QString PLMSaveAsLeftovers::writeRecord(const QString& prefix, const QString& folder)
{
    const QString records = recordsFolderPath();
    if (records.isEmpty())
        return {};
    QTemporaryFile record(platform::ownedTemporaryTemplate(records, prefix));
    // Without automatic removal the file outlives this object, as it must to be found by the next
    // start.
    record.setAutoRemove(false);
    if (!record.open())
        return {};
    record.write(folder.toUtf8());
    record.close();
    return record.fileName();
}

PLMSaveAsLeftovers::~PLMSaveAsLeftovers()
{
    removeRecordUnlessLeftoversRemain(m_recordPath, m_folder);
}

void PLMSaveAsLeftovers::removeRecordUnlessLeftoversRemain(const QString& recordPath, const QString& folder)
{
    if (recordPath.isEmpty())
        return;
    // What this run could not remove is the next start's to clear.
    const QString own = platform::temporaryOwnerToken();
    // Leftover names begin with a dot, hence Hidden. Any entry of this process keeps the record,
    // even one from another Save As to the same folder.
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (ownedPattern().match(name).captured(QStringLiteral("owner")) == own)
            return;
    }
    QFile::remove(recordPath);
}

void PLMSaveAsLeftovers::removeAsideAfterwards(const QString& asidePath)
{
    // Returns before the record is taken, so the destructor still deals with it.
    if (asidePath.isEmpty())
        return;
    // The record now belongs to the removal, which removes it once the set-aside project is gone.
    const QString recordPath = std::exchange(m_recordPath, QString());
    SetAsideRemovals& shared = setAsideRemovals();
    {
        // Counted before the thread starts, so that waitForRemovals called straight afterwards
        // cannot see zero and return early.
        const std::lock_guard lock(shared.mutex);
        ++shared.running;
    }
    // The folder and paths are captured by value because this object may be gone before the thread
    // ends.
    std::thread([&shared, asidePath, recordPath, folder = m_folder] {
        platform::lowerCurrentThreadPriority();
        {
            // The lock covers just the wait; held during the deletion, it would block isRemoving
            // and the other removals.
            std::unique_lock lock(shared.mutex);
            shared.changed.wait(lock, [&shared] { return !shared.held; });
        }
        const QFileInfo aside(asidePath);
        if (aside.isDir() && !aside.isSymLink())
            QDir(asidePath).removeRecursively();
        else if (aside.exists() || aside.isSymLink())
            QFile::remove(asidePath);
        // Comes after the deletion: if that failed, the set-aside name is still in the folder and
        // the record stays.
        removeRecordUnlessLeftoversRemain(recordPath, folder);
        // Notified under the lock, so a destructor waiting for zero cannot destroy the condition
        // variable while notify_all is still using it.
        const std::lock_guard lock(shared.mutex);
        --shared.running;
        shared.changed.notify_all();
    }).detach();
}

void PLMSaveAsLeftovers::waitForRemovals()
{
    SetAsideRemovals& shared = setAsideRemovals();
    std::unique_lock lock(shared.mutex);
    // The hold stays off afterwards, until setRemovalsHeld(true) is called again.
    shared.held = false;
    shared.changed.notify_all();
    shared.changed.wait(lock, [&shared] { return shared.running == 0; });
}

bool PLMSaveAsLeftovers::isRemoving()
{
    SetAsideRemovals& shared = setAsideRemovals();
    const std::lock_guard lock(shared.mutex);
    return shared.running > 0;
}

void PLMSaveAsLeftovers::setRemovalsHeld(bool held)
{
    SetAsideRemovals& shared = setAsideRemovals();
    const std::lock_guard lock(shared.mutex);
    shared.held = held;
    shared.changed.notify_all();
}

QString PLMSaveAsLeftovers::copyPathBeside(const QString& targetPath)
{
    return besidePath(targetPath, copySuffix);
}

QString PLMSaveAsLeftovers::asidePathBeside(const QString& targetPath)
{
    return besidePath(targetPath, asideSuffix);
}

QString PLMSaveAsLeftovers::recordsFolderPath()
{
    return JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
        QStringLiteral("Unfinished Saves"), true);
}

QStringList PLMSaveAsLeftovers::clearLeftoversBeside(const QString& targetPath)
{
    const QFileInfo target(QDir::cleanPath(targetPath));
    return clearLeftoversInFolder(target.absolutePath(), target.fileName());
}

QStringList PLMSaveAsLeftovers::clearLeftoversOfEndedRuns()
{
    QStringList cleared;
    // A record names a folder but no project, so the empty name limits clearing to entries that
    // carry an owner.
    platform::clearRecordedFoldersOfEndedOwners(recordsFolderPath(), recordPrefix,
        [&](const QString& folder) { cleared << clearLeftoversInFolder(folder, {}); });
    return cleared;
}

QStringList PLMSaveAsLeftovers::clearLeftoversInFolder(const QString& folder, const QString& unownedName)
{
    QStringList cleared;
    const QDir place(folder);
    const QRegularExpression unowned = unownedName.isEmpty() ? QRegularExpression() : unownedPattern(unownedName);
    const QFileInfoList entries
        = place.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // Links are neither followed nor removed.
        if (entry.isSymLink())
            continue;
        QRegularExpressionMatch match = ownedPattern().match(entry.fileName());
        if (match.hasMatch()) {
            if (!platform::temporaryOwnerHasEnded(match.captured(QStringLiteral("owner"))))
                continue;
        } else if (unownedName.isEmpty() || !(match = unowned.match(entry.fileName())).hasMatch()) {
            // Neither pattern fits. When the unowned one does, match has been reassigned, so the
            // captures below work for both forms.
            continue;
        }
        // A project set aside whose place is empty was killed before the copy took its place: it goes back.
        const QString placePath = place.filePath(match.captured(QStringLiteral("name")));
        if (match.captured(QStringLiteral("kind")) == u"old" && !somethingAt(placePath)) {
            if (QDir().rename(entry.filePath(), placePath))
                cleared << entry.fileName();
            // Skips the removal even when the rename failed; falling through would delete a
            // project that has nothing in its place.
            continue;
        }
        if (removeEntry(entry))
            cleared << entry.fileName();
    }
    return cleared;
}
