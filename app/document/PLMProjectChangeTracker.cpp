// The project's changed state: the flag, the unsaved items it feeds, the bookkeeping that decides whether
// the package really changed, and the (partly delayed) notifications about changed items.
#include "PLMProjectChangeTracker.h"

#include "PLMSnapshotNotifications.h"
#include "app/document/PLMAutosavePeriod.h"
#include "app/document/PLMItemPlaceholders.h"
#include "app/document/PLMItemTextStore.h"
#include "app/document/PLMMainTextEditObservations.h"
#include "app/document/PLMProjectData.h"
#include "platform/appkit/StandardCommandIds.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QDebug>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <execinfo.h>

namespace {

// Each name marks one kind of delayed call, so cancelling by target and name leaves the other
// kinds waiting.
const QString delayedChangeAction = QStringLiteral("markBinderDocumentHasSynopsisChangesAfterDelay");
const QString automaticTitleAction = QStringLiteral("postAutomaticTitleDidChangeNotificationAfterDelay");
// The delayed autosave is a delayed perform of the save command.
const QString& autosaveAction = platform::command::saveDocument.name();
// Where the support address of the error report comes from.
const QString supportAddressKey = QStringLiteral("PLMSupportEmailAddress");

// One path for the whole process, shared by the trackers of all projects: once one of them has
// written a report, none writes another.
QString& reportPathOfThisRun()
{
    static QString path;
    return path;
}

} // namespace

PLMProjectChangeTracker::PLMProjectChangeTracker(PLMProjectPort& project, Parts parts)
    : m_project(project)
    , m_parts(parts)
{
}

// Item changes still waiting are dropped without their notifications; a caller that needs them
// runs postAllDelayedOutstandingSynopsisChanges first.
PLMProjectChangeTracker::~PLMProjectChangeTracker()
{
    // The calls capture this tracker; the document cancels the rest of its requests itself.
    platform::cancelPreviousPerformRequests(requestTarget(), delayedChangeAction);
    platform::cancelPreviousPerformRequests(requestTarget(), automaticTitleAction);
    platform::cancelPreviousPerformRequests(requestTarget(), autosaveAction);
}

const void* PLMProjectChangeTracker::requestTarget() const
{
    // The project is one address whichever of its interfaces holds it.
    return &m_project;
}

QString PLMProjectChangeTracker::currentCallStackString()
{
    // At most 64 frames are recorded, so a deeper stack loses its outermost calls.
    void* frames[64];
    const int count = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, count);
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(symbols ? QString::fromLocal8Bit(symbols[i]) : QString::number(quintptr(frames[i]), 16));
    // backtrace_symbols returns a single allocated block, so the array is freed and its strings
    // are not. It is null on failure, when the lines hold the bare addresses in hexadecimal.
    free(symbols);
    return lines.join(u'\n');
}

// Identifies a delayed change by item and kind. A text edit of item X gives "X/1/0" and a synopsis
// edit "X/0/1", so the two wait separately, while two text edits share one key and merge.
QString PLMProjectChangeTracker::OutstandingChange::key() const
{
    return QStringLiteral("%1/%2/%3")
        .arg(item ? item->uniqueID() : QString())
        .arg(mainTextChanged)
        .arg(synopsisChanged);
}

// Lowering the changed flag does not undo this: both flags outlast a save until their own setters
// lower them.
void PLMProjectChangeTracker::noteModificationStateChanged()
{
    m_needsBackupOnClose = true;
    m_projectWasChanged = true;
    m_parts.data.setOriginalModificationDate(QDateTime());
}

// Raising the flag arms the autosave and sets the edited mark; lowering it empties the lists of
// unsaved work. With updateModificationState false the change is left out of the backup and
// package bookkeeping, and the next save is told so.
void PLMProjectChangeTracker::setHasChanges_updateModificationState(bool hasChanges, bool updateModificationState)
{
    // Without a change of state only the bookkeeping can move. After (true, false) the next save
    // is to ignore the update; a following (true, true) withdraws that and notes a real change,
    // while the reverse order withdraws nothing. The autosave is not rearmed here, so its period
    // runs from the first change, not the latest.
    if (hasChanges == m_hasChanges) {
        if (updateModificationState) {
            m_nextSaveIgnoresModificationStateUpdate = false;
            if (hasChanges)
                noteModificationStateChanged();
        }
        return;
    }

    if (hasChanges) {
        bool saveAtOnce = false;
        if (m_hasPerformedFinalSave) {
            // With no unsaved item listed the flag stays down and nothing is saved. An edit of an
            // item takes the other path, because markBinderDocumentUnsaved lists the item before
            // it raises the flag.
            if (m_unsavedBinderDocumentUUIDs.isEmpty()) {
                qWarning().noquote()
                    << "** ERROR: -setHasChanges: called after final save. This error is usually harmless.";
                return;
            }
            // Edits that arrive after the last save of the close sequence would be lost: they are reported
            // and saved at once rather than raised as an exception nobody catches.
            reportChangesAfterFinalSave();
            // The save itself waits until the flag, the edited mark and the bookkeeping are set,
            // so that it finds a changed project.
            saveAtOnce = true;
        }
        // Set before rescheduleAutosaveIfNeeded, which arms nothing while the flag is down.
        m_hasChanges = true;
        m_nextSaveIgnoresModificationStateUpdate = !updateModificationState;
        m_autoTerminationDisabled = true;
        rescheduleAutosaveIfNeeded();
        if (updateModificationState)
            noteModificationStateChanged();
        setEditedMark(true);
        if (saveAtOnce)
            PLMProjectSavingPort::of(m_project).saveDocument(nullptr);
        return;
    }

    // Delayed item changes stay scheduled: one that fires after this makes its item unsaved and
    // the project changed again, unless postAllDelayedOutstandingSynopsisChanges ran beforehand.
    // The main text changes since the last manual save are kept too, as they are cleared
    // separately.
    m_hasChanges = false;
    platform::cancelPreviousPerformRequests(requestTarget(), autosaveAction);
    m_unsavedBinderDocumentUUIDs.clear();
    m_unsavedPDFDocuments.clear();
    m_deletedDocumentUUIDsSinceLastSave.clear();
    m_nextSaveIgnoresModificationStateUpdate = false;
    m_autoTerminationDisabled = false;
    setEditedMark(false);
}

// Touches the platform document's change count only when it disagrees with the wanted mark. An
// edit at count 0 adds one change, an edit at count 3 adds none, and clearing at 0 does nothing.
void PLMProjectChangeTracker::setEditedMark(bool edited)
{
    if (edited && PLMProjectDocumentPort::of(m_project).platformDocument().changeCount() == 0)
        PLMProjectDocumentPort::of(m_project).platformDocument().updateChangeCount(platform::DocumentChangeType::Done);
    else if (!edited && PLMProjectDocumentPort::of(m_project).platformDocument().changeCount() != 0)
        PLMProjectDocumentPort::of(m_project).platformDocument().updateChangeCount(
            platform::DocumentChangeType::Cleared);
}

// From here until setHasPerformedFinalSave(false), raising the flag counts as a late change. The
// stack and the time are kept for the report on it.
void PLMProjectChangeTracker::finalSaveWasPerformed()
{
    m_hasPerformedFinalSave = true;
    m_lastSaveDebugStack = currentCallStackString();
    m_finalSaveTime = QDateTime::currentDateTime();
}

QString PLMProjectChangeTracker::afterFinalSaveReportPath()
{
    return reportPathOfThisRun();
}

// Runs before the flag is raised. It logs every late change but writes and opens a report file
// only once in a run.
void PLMProjectChangeTracker::reportChangesAfterFinalSave()
{
    const QString projectPath = PLMProjectPathPort::of(m_project).projectPath();
    const QString message = QStringLiteral(
        "-setHasChanges: was called after the final save was performed. Observers should listen out for "
        "PLMMainDocumentWillPerformLastSaveBeforeCloseNotification for performing last-minute saves.");
    qCritical().noquote() << QStringLiteral("***%1 error***: %2 The changes are saved now.").arg(projectPath, message);
    if (!reportPathOfThisRun().isEmpty())
        return;

    const JXBundle bundle = JXBundle::mainBundle();
    // A stored address takes precedence over the built-in one.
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
    // Appended rather than put in through arg, and each later arg works on its own new piece, so a
    // percent sign in the stack is never taken for a place marker.
    text += currentCallStackString();
    text += QStringLiteral("\n\n----------\n\nLAST SAVE BACKTRACE:\n%1\n").arg(m_lastSaveDebugStack);
    text += QStringLiteral("\n\n----------\n\nPath: %1\n").arg(projectPath);
    text += QStringLiteral("Main Window Controller: %1")
                .arg(PLMProjectMainWindowPort::of(m_project).mainWindowController() ? QStringLiteral("present")
                                                                                    : QStringLiteral("none"));
    text += QStringLiteral("\n\nLast Save: %1\nError Time: %2")
                .arg(m_finalSaveTime.toString(Qt::ISODate), QDateTime::currentDateTime().toString(Qt::ISODate));

    const QString path
        = JXFileManagerAdditions::uniquePathForPath(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                                        .filePath(QStringLiteral("plumener-save-close-error.txt")));
    if (platform::writeDataToFileAtomically(text.toUtf8(), path)) {
        // Remembered only once the file is written, so after a failed write the next late change
        // tries again.
        reportPathOfThisRun() = path;
        platform::Workspace::openURL(QUrl::fromLocalFile(path));
    }
}

// --- Items ---------------------------------------------------------------------------------------------------

bool PLMProjectChangeTracker::binderDocumentIsUnsaved(const Pointer& item) const
{
    return item && m_unsavedBinderDocumentUUIDs.contains(item->uniqueID());
}

// Every contents notification goes through here, immediate or delayed. Marking does nothing for an
// item already unsaved, but the notification is still posted.
void PLMProjectChangeTracker::postContentsChangedNotification(const OutstandingChange& change)
{
    // The item becomes unsaved before the views hear of the change; the save writes it.
    if (change.item)
        markBinderDocumentUnsaved(change.item->uniqueID(), change.mainTextChanged);
    platform::NotificationCenter::defaultCenter().post(PLMContentsOfBinderDocumentDidChangeNotification,
        PLMProjectNotificationObject(m_project),
        {{PLMBinderDocumentKey, QVariant::fromValue(change.item)}, {PLMMainTextChangedKey, change.mainTextChanged},
            {PLMSynopsisChangedKey, change.synopsisChanged}});
}

// The first change of a saved item is announced at once, later ones after a delay, and a forced
// one at once in any case. A repeated mark is dropped only when it is for the main text alone;
// takeRepeatedMarkOfItsText is asked last because it uses up the record of the repeat, which must
// stay when another test has already failed.
void PLMProjectChangeTracker::markBinderDocumentHasChanges_changes_forceSendChangeNotification(
    const Pointer& item, quint64 changes, bool forceSendChangeNotification)
{
    if (!item)
        return;
    // The same edit marked again by whoever made it: its text marked it already, and it is still unsaved.
    if (!forceSendChangeNotification && changes == PLMMainTextChange && binderDocumentIsUnsaved(item)
        && m_parts.texts.mainTextEditObservations().takeRepeatedMarkOfItsText(item->uniqueID()))
        return;
    // The changes are bit flags: both may be set, or neither for a change of some other kind.
    const OutstandingChange change {item, (changes & PLMMainTextChange) != 0, (changes & PLMSynopsisChange) != 0};
    const bool textOrSynopsis = change.mainTextChanged || change.synopsisChanged;
    // Posting makes the item unsaved, which sends the next unforced change to the delayed branch.
    // Text edits at 0, 0.1 and 0.25 seconds are announced at 0 and at 0.45: the second was due at
    // 0.3, but the third cancelled it.
    if (forceSendChangeNotification || !binderDocumentIsUnsaved(item)) {
        postContentsChangedNotification(change);
        if (!textOrSynopsis)
            return;
    } else {
        // A change of another kind to an item already unsaved posts nothing unless it is forced.
        if (!textOrSynopsis)
            return;
        // Repeated edits of an unsaved item give one notification, 0.2 seconds after the last of them.
        const QString key = change.key();
        platform::cancelPreviousPerformRequests(requestTarget(), delayedChangeAction, key);
        // The call holds the change by value, and with it a shared pointer that keeps the item
        // alive until the notification is posted.
        platform::performAfterDelay(requestTarget(), delayedChangeAction, key, 0.2,
            [this, change] { markBinderDocumentHasSynopsisChangesAfterDelay(change); });
        // Restarting the delay leaves the earlier entry in the list, so a key is added only once.
        const bool listed = std::any_of(m_outstandingChanges.cbegin(), m_outstandingChanges.cend(),
            [&key](const OutstandingChange& outstanding) { return outstanding.key() == key; });
        if (!listed)
            m_outstandingChanges.append(change);
    }

    // An item with a title of its own shows no placeholder, so the check is skipped for it.
    if (item->title().isEmpty()
        && m_parts.placeholders.titleAndSynopsisPlaceholdersNeedUpdatingForBinderDocument_checkMainText_checkSynopsis(
            item, change.mainTextChanged, change.synopsisChanged)) {
        const QString uuid = item->uniqueID();
        // Keyed by the item alone, so text and synopsis edits share one title notification. At 0.3
        // seconds it falls due after the 0.2 second contents notification of the same edit.
        platform::cancelPreviousPerformRequests(requestTarget(), automaticTitleAction, uuid);
        // Held weakly, unlike the contents change: an item gone before the delay ends gets no
        // title notification.
        const std::weak_ptr<PLMBinderDocument> weakItem = item;
        platform::performAfterDelay(requestTarget(), automaticTitleAction, uuid, 0.3, [this, weakItem] {
            if (const Pointer target = weakItem.lock())
                postAutomaticTitleDidChangeNotificationAfterDelay(target);
        });
    }
}

void PLMProjectChangeTracker::markBinderDocumentHasSynopsisChangesAfterDelay(const OutstandingChange& change)
{
    const QString key = change.key();
    // Taken off the list before posting, so that an observer which flushes the outstanding changes
    // does not post this one again.
    m_outstandingChanges.removeIf([&key](const OutstandingChange& outstanding) { return outstanding.key() == key; });
    postContentsChangedNotification(change);
}

// Posts the waiting changes now, in the order they were first listed, and cancels each one's timer
// so that it is not announced twice.
void PLMProjectChangeTracker::postAllDelayedOutstandingSynopsisChanges()
{
    // Copied and emptied before the loop, because observers reached by the posts may mark items
    // and so alter the list.
    const QList<OutstandingChange> outstanding = m_outstandingChanges;
    m_outstandingChanges.clear();
    for (const OutstandingChange& change : outstanding) {
        platform::cancelPreviousPerformRequests(requestTarget(), delayedChangeAction, change.key());
        postContentsChangedNotification(change);
    }
}

// Nothing is written to the item; observers are told to read again a title that follows its text
// or synopsis.
void PLMProjectChangeTracker::postAutomaticTitleDidChangeNotificationAfterDelay(const Pointer& item)
{
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentTitleDidChangeNotification,
        PLMProjectNotificationObject(m_project), {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
}

void PLMProjectChangeTracker::markBinderDocumentUnsaved(const QString& uuid, bool mainTextChanged)
{
    if (m_unsavedBinderDocumentUUIDs.contains(uuid))
        return;
    // Must come before setHasChanges: after the final save that call refuses the change when this
    // set is empty, and the edit would be neither reported nor saved.
    m_unsavedBinderDocumentUUIDs.insert(uuid);
    setHasChanges(true);
    if (mainTextChanged)
        m_mainTextChangedSinceLastManualSave.insert(uuid);
}

// --- Automatic saves -----------------------------------------------------------------------------------------

void PLMProjectChangeTracker::rescheduleAutosaveIfNeeded()
{
    // Cancelling first keeps at most one autosave pending, and leaves none when the conditions
    // below fail.
    platform::cancelPreviousPerformRequests(requestTarget(), autosaveAction);
    // A project changed before its main window controller exists gets no autosave until this is
    // called again.
    if (!m_hasChanges || !PLMProjectMainWindowPort::of(m_project).mainWindowController() || m_automaticWorkHeld)
        return;
    // Read as the save is armed, so a new period does not move a save already waiting.
    const double period = m_parts.autosavePeriod.autosavePeriod();
    platform::performAfterDelay(requestTarget(), autosaveAction, {}, period,
        [this] { PLMProjectSavingPort::of(m_project).saveDocument(nullptr); });
}

void PLMProjectChangeTracker::setAutomaticWorkHeld(bool held)
{
    // Holds do not nest: after two calls with true, a single false releases the work.
    if (m_automaticWorkHeld == held)
        return;
    m_automaticWorkHeld = held;
    if (held)
        platform::cancelPreviousPerformRequests(requestTarget(), autosaveAction);
    else
        rescheduleAutosaveIfNeeded();
}

bool PLMProjectChangeTracker::hasPendingAutosave() const
{
    return platform::hasPendingPerformRequests(requestTarget(), autosaveAction);
}
