// Change tracking, saving, closing, the writing session and the project targets, as the change tracker, the
// saver, the writing session and the targets answer them.
#include "PLMMainDocument.h"

// Most methods here hand their call unchanged to the collaborator that owns the state: the change
// tracker for dirty flags and autosave, the saver for writing and clean-up, the writing session
// for counts and history, and the project targets for target changes. The simple target values
// skip those collaborators and come straight from the targets record in the project contents.
// Session state is therefore reached by two routes: the counts are read from the writing session,
// while resetting them and updating the start date go through the project targets. Rules about
// when something is saved or counted belong in the collaborators, not in these methods.
void PLMMainDocument::
    setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
        const QString& uuid, quint64 count, qint64 type, quint64 allowance, bool showOverrun, bool showAllowance,
        quint64 minimum, bool notify)
{
    m_projectTargets
        .setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
            uuid, count, type, allowance, showOverrun, showAllowance, minimum, notify);
}

bool PLMMainDocument::hasChanges() const
{
    return m_changeTracker.hasChanges();
}

void PLMMainDocument::setHasChanges(bool hasChanges)
{
    m_changeTracker.setHasChanges(hasChanges);
}

void PLMMainDocument::setHasChanges_updateModificationState(bool hasChanges, bool updateModificationState)
{
    m_changeTracker.setHasChanges_updateModificationState(hasChanges, updateModificationState);
}

// The item and its set of changes go to the tracker, which works per item, whereas setHasChanges
// above flags the project as a whole.
void PLMMainDocument::markBinderDocumentHasChanges_changes_forceSendChangeNotification(
    const Pointer& item, quint64 changes, bool forceSendChangeNotification)
{
    m_changeTracker.markBinderDocumentHasChanges_changes_forceSendChangeNotification(
        item, changes, forceSendChangeNotification);
}

void PLMMainDocument::postAllDelayedOutstandingSynopsisChanges()
{
    m_changeTracker.postAllDelayedOutstandingSynopsisChanges();
}

// This asks the saver about a single item. It is a different question from hasChanges, which the
// change tracker answers for the project.
bool PLMMainDocument::binderDocumentIsUnsaved(const Pointer& item) const
{
    return m_saver.binderDocumentIsUnsaved(item);
}

bool PLMMainDocument::needsBackupOnClose() const
{
    return m_changeTracker.needsBackupOnClose();
}

void PLMMainDocument::setNeedsBackupOnClose(bool needs)
{
    m_changeTracker.setNeedsBackupOnClose(needs);
}

void PLMMainDocument::rescheduleAutosaveIfNeeded()
{
    m_changeTracker.rescheduleAutosaveIfNeeded();
}

bool PLMMainDocument::saveDocument(QObject* sender)
{
    return m_saver.saveDocument(sender);
}

// The result of the save is dropped here, so a caller that must stop on failure needs the overload
// that returns bool, as closeAllBinderDocumentsFromMenu does. closeProjectFollowingError cancels
// delayed requests under the name "saveDocument", so renaming one means changing the other.
void PLMMainDocument::saveDocument()
{
    // The explicit nullptr selects the one-argument overload. Without an argument this would call
    // itself.
    saveDocument(nullptr);
}

bool PLMMainDocument::saveProjectIfNecessary()
{
    return m_saver.saveProjectIfNecessary();
}

void PLMMainDocument::saveSynopsisAsTextFileIfNecessaryForBinderDocument(const Pointer& item)
{
    m_saver.saveSynopsisAsTextFileIfNecessaryForBinderDocument(item);
}

// The reference is not const, so what a caller adds or removes changes the very map the saver
// hands out, not a copy.
QHash<QString, std::shared_ptr<platform::PDFDocument>>& PLMMainDocument::unsavedPDFDocuments()
{
    return m_saver.unsavedPDFDocuments();
}

qint64 PLMMainDocument::sessionWordCount() const
{
    return m_writingSession.sessionWordCount();
}

qint64 PLMMainDocument::sessionCharacterCount() const
{
    return m_writingSession.sessionCharacterCount();
}

void PLMMainDocument::setIgnoresChangesToSessionStatistics(bool ignores)
{
    m_writingSession.setIgnoresChangesToSessionStatistics(ignores);
}

// The date is read from the stored targets, not from the writing session that supplies the session
// counts above.
QDateTime PLMMainDocument::sessionStartDate() const
{
    return m_projectData.projectContents().targets.sessionStartDate;
}

PLMDailyStatistics PLMMainDocument::dailyStatistics() const
{
    return m_projectData.projectContents().dailyStatistics;
}

// The history comes back by reference, so a caller that needs the list as it was before an update
// must take its own copy.
const QVariantList& PLMMainDocument::writingHistory() const
{
    return m_writingSession.writingHistory();
}

void PLMMainDocument::sessionWordOrCharacterCountDidChange(const platform::Notification& notification)
{
    m_writingSession.sessionWordOrCharacterCountDidChange(notification);
}

void PLMMainDocument::updateWritingHistory()
{
    m_writingSession.updateWritingHistory();
}

void PLMMainDocument::updateWritingHistoryForcingTotalDraftCountUpdates(bool force)
{
    m_writingSession.updateWritingHistoryForcingTotalDraftCountUpdates(force);
}

void PLMMainDocument::mergeWritingHistoryWithWritingHistory(const QVariantList& history)
{
    m_writingSession.mergeWritingHistoryWithWritingHistory(history);
}

void PLMMainDocument::updateSessionStartDate()
{
    m_projectTargets.updateSessionStartDate();
}

// The counts are reset through the project targets although sessionWordCount and
// sessionCharacterCount read them from the writing session, so a change to either side has to keep
// the two in step.
void PLMMainDocument::resetSessionCounts()
{
    m_projectTargets.resetSessionCounts();
}

void PLMMainDocument::resetEndOfDayTimerIfNecessary()
{
    m_writingSession.resetEndOfDayTimerIfNecessary();
}

void PLMMainDocument::applicationDidResignActive()
{
    m_writingSession.applicationDidResignActive();
}

void PLMMainDocument::applicationDidBecomeActive()
{
    m_writingSession.applicationDidBecomeActive();
}

qint64 PLMMainDocument::draftTarget() const
{
    return m_projectData.projectContents().targets.draftTarget;
}

// The target is a bare number, so it has to be read together with this type to know its unit. The
// same holds for the session target and its type below.
qint64 PLMMainDocument::draftTargetType() const
{
    return m_projectData.projectContents().targets.draftTargetType;
}

qint64 PLMMainDocument::sessionTarget() const
{
    return m_projectData.projectContents().targets.sessionTarget;
}

qint64 PLMMainDocument::sessionTargetType() const
{
    return m_projectData.projectContents().targets.sessionTargetType;
}

bool PLMMainDocument::hasDraftTargetDeadline() const
{
    return m_projectData.projectContents().targets.hasDraftTargetDeadline;
}

// The date is returned whether or not a deadline is set. Callers check hasDraftTargetDeadline
// first, since the flag and not the date says that there is one.
QDateTime PLMMainDocument::draftTargetDeadlineDate() const
{
    return m_projectData.projectContents().targets.draftTargetDeadlineDate;
}

bool PLMMainDocument::draftTargetShowsOverrun() const
{
    return m_projectData.projectContents().targets.draftTargetShowsOverrun;
}

qint64 PLMMainDocument::draftTargetOverrunAllowance() const
{
    return m_projectData.projectContents().targets.draftTargetOverrunAllowance;
}

bool PLMMainDocument::isNaNoWriMoProject() const
{
    return m_projectData.projectContents().targets.naNoWriMoProject;
}

// This writes the flag in the project contents and nothing else: it neither marks the project as
// changed nor runs updateNaNoWriMoProjectStatus.
void PLMMainDocument::setNaNoWriMoProject(bool project)
{
    m_projectData.projectContents().targets.naNoWriMoProject = project;
}

void PLMMainDocument::updateNaNoWriMoProjectStatus()
{
    m_projectTargets.updateNaNoWriMoProjectStatus();
}

bool PLMMainDocument::projectTargetsPanelIsVisible() const
{
    return m_projectTargets.projectTargetsPanelIsVisible();
}

// canCloseDocument runs this before it answers that the project may close. close() comes after it,
// waits for pending saves and then releases the file lock, so the clean-up can still write under
// the lock.
void PLMMainDocument::cleanUpProjectBeforeClose()
{
    m_saver.cleanUpProjectBeforeClose();
}

void PLMMainDocument::cleanUpProjectBeforeCloseForMobileSyncReload(bool mobileSyncReload)
{
    m_saver.cleanUpProjectBeforeCloseForMobileSyncReload(mobileSyncReload);
}

// A cancelled quit leaves the project open, so the mark that the final save has been done is
// cleared. Left set, it would describe a project that can still be edited as already finally
// saved.
void PLMMainDocument::applicationTerminationWasCancelled()
{
    m_changeTracker.setHasPerformedFinalSave(false);
}

// All three arguments are bool, so the compiler does not notice two of them swapped. The order is
// lock removal, forced save, progress display.
void PLMMainDocument::saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(
    bool removeLock, bool forceProjectSave, bool showSaveProgress)
{
    m_saver.saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(
        removeLock, forceProjectSave, showSaveProgress);
}
