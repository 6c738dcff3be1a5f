// The project's changed state: the flag, the unsaved items it feeds, the bookkeeping that decides whether
// the package really changed, and the (partly delayed) notifications about changed items.
#include "PLMMainDocument.h"
#include "PLMMainTextEditObservations.h"

#include "app/binder/PLMBinderNotifications.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QStandardPaths>
#include <execinfo.h>

namespace {

// An edit enters through the marking method, which posts a contents-changed notification at once
// for an item not yet listed as unsaved, and after a short delay for one that is. The handler of
// that notification lists the item and raises the changed flag. Raising the flag sets the edited
// mark and schedules an autosave; lowering it empties the unsaved lists, so the next edit of an
// item is announced at once again. Delayed calls are identified by these action names, in part
// with a key, so scheduling and cancelling must use the same pair.
const QString delayedChangeAction = QStringLiteral("markBinderDocumentHasSynopsisChangesAfterDelay");
const QString automaticTitleAction = QStringLiteral("postAutomaticTitleDidChangeNotificationAfterDelay");
const QString autosaveAction = QStringLiteral("saveDocument");
// Where the support address of the error report comes from.
const QString supportAddressKey = QStringLiteral("PLMSupportEmailAddress");

// The static belongs to the process, not to a document, so all open projects share one report
// path. It stays empty until a report has been written.
QString& reportPathOfThisRun()
{
    static QString path;
    return path;
}

} // namespace

// The current call stack, one frame a line.
QString PLMMainDocument::currentCallStackString()
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    // The result is one allocated block that holds the strings too, so only the array is freed. It
    // is null when allocation fails; the frames are then listed as hexadecimal addresses.
    char** symbols = backtrace_symbols(frames, count);
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(symbols ? QString::fromLocal8Bit(symbols[i]) : QString::number(quintptr(frames[i]), 16));
    free(symbols);
    return lines.join(u'\n');
}

// Names a delayed notification by item and kind of change: a text-only edit of item X gives
// "X/1/0", a synopsis-only edit "X/0/1". The two are therefore delayed and cancelled
// independently.
QString PLMMainDocument::OutstandingChange::key() const
{
    return QStringLiteral("%1/%2/%3")
        .arg(item ? item->uniqueID() : QString())
        .arg(mainTextChanged)
        .arg(synopsisChanged);
}

void PLMMainDocument::setHasChanges(bool hasChanges)
{
    setHasChanges_updateModificationState(hasChanges, true);
}

// With updateModificationState false, the project becomes changed without needing a backup or
// losing its original modification date, and the next save is told to ignore the modification
// state.
void PLMMainDocument::setHasChanges_updateModificationState(bool hasChanges, bool updateModificationState)
{
    // An unchanged flag can still carry new meaning. After a call with (true, false), a later
    // (true, true) arrives here and withdraws the exemption, so the project counts as really
    // changed. The autosave is not rescheduled on this path, so continued typing does not keep
    // pushing it back.
    if (hasChanges == m_hasChanges) {
        if (updateModificationState) {
            m_nextSaveIgnoresModificationStateUpdate = false;
            if (hasChanges) {
                m_needsBackupOnClose = true;
                m_projectWasChanged = true;
                m_originalModificationDate = QDateTime();
            }
        }
        return;
    }

    if (hasChanges) {
        bool saveAtOnce = false;
        // Once the final save is done, the list of unsaved items decides: with none listed the
        // call is only logged and the flag stays down, with at least one listed the edit is
        // reported and saved.
        if (m_hasPerformedFinalSave) {
            if (m_unsavedBinderDocumentUUIDs.isEmpty()) {
                qWarning().noquote()
                    << "** ERROR: -setHasChanges: called after final save. This error is usually harmless.";
                return;
            }
            // Edits that arrive after the last save of the close sequence would be lost: they are reported
            // and saved at once rather than raised as an exception nobody catches.
            reportChangesAfterFinalSave();
            saveAtOnce = true;
        }
        m_hasChanges = true;
        m_nextSaveIgnoresModificationStateUpdate = !updateModificationState;
        m_autoTerminationDisabled = true;
        // Must follow the assignment of m_hasChanges, because rescheduling returns early while the
        // flag is down.
        rescheduleAutosaveIfNeeded();
        if (updateModificationState) {
            m_needsBackupOnClose = true;
            m_projectWasChanged = true;
            m_originalModificationDate = QDateTime();
        }
        setEditedMark(true);
        if (saveAtOnce)
            saveDocument(nullptr);
        return;
    }

    // Everything gathered since the last save is dropped together with the flag.
    // m_mainTextChangedSinceLastManualSave is not cleared here, so its entries outlast this reset.
    m_hasChanges = false;
    platform::cancelPreviousPerformRequests(this, autosaveAction);
    m_unsavedBinderDocumentUUIDs.clear();
    m_unsavedPDFDocuments.clear();
    m_deletedDocumentUUIDsSinceLastSave.clear();
    m_nextSaveIgnoresModificationStateUpdate = false;
    m_autoTerminationDisabled = false;
    setEditedMark(false);
}

// Moves the change count only between zero and non-zero: the first edit adds one change, and
// further calls with true leave the count alone.
void PLMMainDocument::setEditedMark(bool edited)
{
    if (edited && changeCount() == 0)
        updateChangeCount(platform::DocumentChangeType::Done);
    else if (!edited && changeCount() != 0)
        updateChangeCount(platform::DocumentChangeType::Cleared);
}

QString PLMMainDocument::afterFinalSaveReportPath()
{
    return reportPathOfThisRun();
}

// The log line is written on each call, but the report file is written and opened at most once per
// run, whichever project caused it.
void PLMMainDocument::reportChangesAfterFinalSave()
{
    const QString message = QStringLiteral(
        "-setHasChanges: was called after the final save was performed. Observers should listen out for "
        "PLMMainDocumentWillPerformLastSaveBeforeCloseNotification for performing last-minute saves.");
    qCritical().noquote()
        << QStringLiteral("***%1 error***: %2 The changes are saved now.").arg(projectPath(), message);
    if (!reportPathOfThisRun().isEmpty())
        return;

    const JXBundle bundle = JXBundle::mainBundle();
    QString supportAddress = platform::UserDefaults::standard().stringForKey(supportAddressKey);
    if (supportAddress.isEmpty())
        supportAddress = QStringLiteral("support@quorvane.com");
    QString text = QStringLiteral(
        "*** PLUMENER ERROR ***\n\nNOTE: This error is harmless but we want to find the cause, so please read on.\n\n"
        "Version: %1 (%2)\n\nThe following error occurred in Plumener:\n%3")
                       .arg(JXBundleAdditions::bundleShortVersionString(bundle),
                           JXBundleAdditions::bundleVersion(bundle), message);
    text += QStringLiteral(
        "\n\nPlease copy this whole message into an e-mail to %1, together with a description of what you were "
        "doing when it appeared.\n\nWHAT I WAS DOING:\n-----------------\n\n\nBACKTRACE:\n----------\n")
                .arg(supportAddress);
    text += currentCallStackString();
    text += QStringLiteral("\n\n----------\n\nLAST SAVE BACKTRACE:\n%1\n").arg(m_lastSaveDebugStack);
    text += QStringLiteral("\n\n----------\n\nPath: %1\n").arg(projectPath());
    text += QStringLiteral("Main Window Controller: %1")
                .arg(m_mainWindowController ? QStringLiteral("present") : QStringLiteral("none"));
    text += QStringLiteral("\n\nLast Save: %1\nError Time: %2")
                .arg(m_finalSaveTime.toString(Qt::ISODate), QDateTime::currentDateTime().toString(Qt::ISODate));

    const QString path
        = JXFileManagerAdditions::uniquePathForPath(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                                        .filePath(QStringLiteral("plumener-save-close-error.txt")));
    // The path is remembered only after a successful write, so a failed attempt leaves the next
    // call free to try again.
    if (platform::writeDataToFileAtomically(text.toUtf8(), path)) {
        reportPathOfThisRun() = path;
        platform::Workspace::openURL(QUrl::fromLocalFile(path));
    }
}

// --- Items ---------------------------------------------------------------------------------------------------

bool PLMMainDocument::binderDocumentIsUnsaved(const Pointer& item) const
{
    return item && m_unsavedBinderDocumentUUIDs.contains(item->uniqueID());
}

void PLMMainDocument::postContentsChangedNotification(const OutstandingChange& change)
{
    platform::NotificationCenter::defaultCenter().post(PLMContentsOfBinderDocumentDidChangeNotification,
        notificationObject(),
        {{PLMBinderDocumentKey, QVariant::fromValue(change.item)}, {PLMMainTextChangedKey, change.mainTextChanged},
            {PLMSynopsisChangedKey, change.synopsisChanged}});
}

// Forcing skips both the repeat check and the delay. Without it, only a mark for the main text
// alone can be dropped as a repeat; one that also carries a synopsis change goes on.
void PLMMainDocument::markBinderDocumentHasChanges_changes_forceSendChangeNotification(
    const Pointer& item, quint64 changes, bool forceSendChangeNotification)
{
    if (!item)
        return;
    // The same edit marked again by whoever made it: its text marked it already, and it is still unsaved.
    if (!forceSendChangeNotification && changes == PLMMainTextChange && m_mainTextEditObservations
        && binderDocumentIsUnsaved(item) && m_mainTextEditObservations->takeRepeatedMarkOfItsText(item->uniqueID()))
        return;
    const OutstandingChange change {item, (changes & PLMMainTextChange) != 0, (changes & PLMSynopsisChange) != 0};
    const bool textOrSynopsis = change.mainTextChanged || change.synopsisChanged;
    // A change that is neither text nor synopsis is still announced for an item not yet unsaved,
    // since that is how the item gets listed, but it is ignored for one already listed.
    if (forceSendChangeNotification || !binderDocumentIsUnsaved(item)) {
        postContentsChangedNotification(change);
        if (!textOrSynopsis)
            return;
    } else {
        if (!textOrSynopsis)
            return;
        // Repeated edits of an unsaved item give one notification, 0.2 seconds after the last of them.
        const QString key = change.key();
        // Cancelling first restarts the wait: edits at 0.0, 0.1 and 0.2 seconds give a single
        // notification at about 0.4.
        platform::cancelPreviousPerformRequests(this, delayedChangeAction, key);
        platform::performAfterDelay(this, delayedChangeAction, key, 0.2,
            [this, change] { markBinderDocumentHasSynopsisChangesAfterDelay(change); });
        // The list mirrors the pending timers, so that postAllDelayedOutstandingSynopsisChanges()
        // can send them early. One entry per key is enough, however often the timer restarts.
        const bool listed = std::any_of(m_outstandingChanges.cbegin(), m_outstandingChanges.cend(),
            [&key](const OutstandingChange& outstanding) { return outstanding.key() == key; });
        if (!listed)
            m_outstandingChanges.append(change);
    }

    // Only an untitled item can have a displayed title that follows its text or synopsis. This
    // step runs after immediate and delayed changes alike.
    if (item->title().isEmpty()
        && titleAndSynopsisPlaceholdersNeedUpdatingForBinderDocument_checkMainText_checkSynopsis(
            item, change.mainTextChanged, change.synopsisChanged)) {
        const QString uuid = item->uniqueID();
        platform::cancelPreviousPerformRequests(this, automaticTitleAction, uuid);
        // A weak pointer keeps the timer from holding the item alive; if the item is gone after
        // 0.3 seconds, nothing is posted. The delayed contents change above holds its item
        // strongly instead.
        const std::weak_ptr<PLMBinderDocument> weakItem = item;
        platform::performAfterDelay(this, automaticTitleAction, uuid, 0.3, [this, weakItem] {
            if (const Pointer target = weakItem.lock())
                postAutomaticTitleDidChangeNotificationAfterDelay(target);
        });
    }
}

void PLMMainDocument::markBinderDocumentHasSynopsisChangesAfterDelay(const OutstandingChange& change)
{
    const QString key = change.key();
    // The entry is removed before posting, so an observer that marks the item again can list a new
    // change without it being erased here.
    m_outstandingChanges.removeIf([&key](const OutstandingChange& outstanding) { return outstanding.key() == key; });
    postContentsChangedNotification(change);
}

void PLMMainDocument::postAllDelayedOutstandingSynopsisChanges()
{
    // Works on a copy and empties the list first, because observers may add new changes while the
    // notifications go out. Each timer is cancelled before its change is posted, so that no change
    // is announced twice.
    const QList<OutstandingChange> outstanding = m_outstandingChanges;
    m_outstandingChanges.clear();
    for (const OutstandingChange& change : outstanding) {
        platform::cancelPreviousPerformRequests(this, delayedChangeAction, change.key());
        postContentsChangedNotification(change);
    }
}

void PLMMainDocument::postAutomaticTitleDidChangeNotificationAfterDelay(const Pointer& item)
{
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentTitleDidChangeNotification,
        notificationObject(), {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
}

void PLMMainDocument::contentsOfBinderDocumentDidChange(const platform::Notification& notification)
{
    // Notifications of other open projects carry a different object and must not mark this one as
    // changed.
    if (notification.object != notificationObject())
        return;
    const Pointer item = notification.userInfo.value(PLMBinderDocumentKey).value<Pointer>();
    if (!item)
        return;
    const QString uuid = item->uniqueID();
    if (m_unsavedBinderDocumentUUIDs.contains(uuid))
        return;
    // The item has to be listed before the flag is raised: after the final save, setHasChanges()
    // discards the change when the list is empty.
    m_unsavedBinderDocumentUUIDs.insert(uuid);
    setHasChanges(true);
    if (notification.userInfo.value(PLMMainTextChangedKey).toBool())
        m_mainTextChangedSinceLastManualSave.insert(uuid);
}

// --- Automatic saves -----------------------------------------------------------------------------------------

void PLMMainDocument::rescheduleAutosaveIfNeeded()
{
    // Any pending autosave is cancelled even when no new one follows, so calling this without
    // changes, without a main window controller or while work is held leaves none scheduled.
    platform::cancelPreviousPerformRequests(this, autosaveAction);
    if (!m_hasChanges || !m_mainWindowController || m_automaticWorkHeld)
        return;
    platform::performAfterDelay(this, autosaveAction, {}, m_autosavePeriod, [this] { saveDocument(nullptr); });
}

// Releasing the hold starts a full new autosave period if there are changes; the time that had
// passed before the hold is not credited.
void PLMMainDocument::setAutomaticWorkHeld(bool held)
{
    if (m_automaticWorkHeld == held)
        return;
    m_automaticWorkHeld = held;
    if (held)
        platform::cancelPreviousPerformRequests(this, autosaveAction);
    else
        rescheduleAutosaveIfNeeded();
}

bool PLMMainDocument::hasPendingAutosave() const
{
    return platform::hasPendingPerformRequests(this, autosaveAction);
}
