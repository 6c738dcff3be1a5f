// The document's operations that its other owners answer, under the document's names: its identity and
// state, change tracking and saving, the writing session and targets, the undoable item edits and display
// toggles, and the lists kept beside the binder.
#include "PLMMainDocument.h"

// Identity, the binder's lists, the main window, opening, UI settings, backups, the binder's services and the
// import readers' options.

QString PLMMainDocument::uniqueIdentifier() const
{
    // Not the same value as projectIdentifier() below: this one is answered by the project data
    // itself, the other is a field of the index contents. Code that stores or compares one must
    // not be handed the other.
    return m_projectData.uniqueIdentifier();
}

QString PLMMainDocument::projectIdentifier() const
{
    return m_projectData.projectContents().projectIdentifier;
}

QDateTime PLMMainDocument::modifiedDate() const
{
    // Read from the index contents in memory, not from the file's own date on disk.
    return m_projectData.projectContents().modifiedDate;
}

QString PLMMainDocument::modifiedUUID() const
{
    return m_projectData.projectContents().modifiedUUID;
}

// A const document still hands out a binder that can be changed, so constness of the document does
// not protect the binder. The pointer is borrowed from m_items, and callers must not delete it.
PLMBinderTree* PLMMainDocument::binderController() const
{
    return m_items.binderController();
}

void PLMMainDocument::orderFrontProjectSettingsSheet()
{
    // Goes through the variant that takes a tab, so both ways of showing the sheet share one path.
    orderFrontProjectSettingsSheetWithSelectedTab(-1);
}

// This is the map itself, not a copy. A change made through the reference takes effect in m_menus
// at once, and nothing here records it as a change to the project.
QVariantMap& PLMMainDocument::favoritesLists()
{
    return m_menus.favoritesLists();
}

double PLMMainDocument::autosavePeriod() const
{
    return m_autosavePeriod.autosavePeriod();
}

// This list and the four filtered ones below are returned by value. A caller may add or remove
// entries while working through its list without disturbing the one in the binder.
PLMBinderDocumentList PLMMainDocument::allBinderDocuments() const
{
    return m_items.allBinderDocuments();
}

PLMBinderDocumentList PLMMainDocument::allBinderDocumentsExcludingDraftAndTrashedItems() const
{
    return m_items.allBinderDocumentsExcludingDraftAndTrashedItems();
}

PLMBinderDocumentList PLMMainDocument::allBinderDocumentsExcludingTrashedItems() const
{
    return m_items.allBinderDocumentsExcludingTrashedItems();
}

PLMBinderDocumentList PLMMainDocument::allTextBinderDocuments() const
{
    return m_items.allTextBinderDocuments();
}

PLMBinderDocumentList PLMMainDocument::allTextBinderDocumentsExcludingTrashedItems() const
{
    return m_items.allTextBinderDocumentsExcludingTrashedItems();
}

// A reference into the search index, not a snapshot. Copy it if it has to survive a later change
// to the table or the document itself.
const PLMSearchIndexStringsTable& PLMMainDocument::searchIndexStrings() const
{
    return m_searchIndex.searchIndexStrings();
}

void PLMMainDocument::setSearchIndexStrings(const PLMSearchIndexStringsTable& strings)
{
    m_searchIndex.setSearchIndexStrings(strings);
}

// All four texts have the same type, so a mix-up compiles without a warning: the order is text,
// synopsis, notes, comments. The title is not among them and has its own update function below.
void PLMMainDocument::setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
    const Pointer& item, const QString& text, const QString& synopsis, const QString& notes, const QString& comments)
{
    m_searchIndex.setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
        item, text, synopsis, notes, comments);
}

void PLMMainDocument::updateSearchIndexStringsWithNewTitle_forBinderDocument(const QString& title, const Pointer& item)
{
    m_searchIndex.updateSearchIndexStringsWithNewTitle_forBinderDocument(title, item);
}

// The caller shares ownership. Keeping this pointer for long keeps the window controller alive,
// even after the document has let go of it.
std::shared_ptr<platform::WindowController> PLMMainDocument::mainWindowController() const
{
    return m_mainWindow.mainWindowController();
}

// Loading is tracked by m_opening and closing by m_mainWindow, so these three questions do not
// come from one common state. Code that must stay out of both phases has to ask about each of
// them.
bool PLMMainDocument::hasFinishedLoading() const
{
    return m_opening.hasFinishedLoading();
}

bool PLMMainDocument::isLoadingInterface() const
{
    return m_opening.isLoadingInterface();
}

bool PLMMainDocument::isClosing() const
{
    return m_mainWindow.isClosing();
}

QString PLMMainDocument::typeIdentifierForBinderDocument_resolvingAliases(
    const Pointer& item, bool resolveAliases) const
{
    return m_items.typeIdentifierForBinderDocument_resolvingAliases(item, resolveAliases);
}

// Saving the UI settings and the wish to clear them on closing are both kept by the saver, so it
// knows of the second when it comes to do the first.
void PLMMainDocument::forceUISettingsSave()
{
    m_saver.forceUISettingsSave();
}

void PLMMainDocument::setClearUISettingsOnClose(bool clear)
{
    m_saver.setClearUISettingsOnClose(clear);
}

bool PLMMainDocument::isExcludedFromAutomaticBackups() const
{
    return m_backups.isExcludedFromAutomaticBackups();
}

void PLMMainDocument::setExcludedFromAutomaticBackups(bool excluded)
{
    m_backups.setExcludedFromAutomaticBackups(excluded);
}

bool PLMMainDocument::usesCustomBackupFolder() const
{
    return m_backups.usesCustomBackupFolder();
}

void PLMMainDocument::setUsesCustomBackupFolder(bool uses)
{
    m_backups.setUsesCustomBackupFolder(uses);
}

// The path is answered by m_backups, while the bookmark data of the same folder is read straight
// from the index contents below. Code that needs both gets them from two owners.
QString PLMMainDocument::customBackupFolderPath() const
{
    return m_backups.customBackupFolderPath();
}

void PLMMainDocument::setCustomBackupFolderPath(const QString& path)
{
    m_backups.setCustomBackupFolderPath(path);
}

QByteArray PLMMainDocument::customBackupFolderBookmarkData() const
{
    return m_projectData.projectContents().backupSettings.customBackupFolderBookmarkData;
}

// Takes two flags of the same type, first whether the backup is automatic, then whether mobile
// files are left out. The shorter form below leaves the second decision to m_backups.
bool PLMMainDocument::performAutomaticBackupIfNecessary_excludeMobileFiles(bool automatic, bool excludeMobileFiles)
{
    return m_backups.performAutomaticBackupIfNecessary_excludeMobileFiles(automatic, excludeMobileFiles);
}

bool PLMMainDocument::performAutomaticBackupIfNecessary(bool automatic)
{
    return m_backups.performAutomaticBackupIfNecessary(automatic);
}

qint64 PLMMainDocument::defaultLabelTag() const
{
    // The label and the status defaults come from one shared model. Both are tags, that is plain
    // numbers of the same type, so a label tag passed where a status tag belongs goes unnoticed by
    // the compiler.
    return m_metadataModels.labelAndStatusModel().defaultLabelTag();
}

qint64 PLMMainDocument::defaultStatusTag() const
{
    return m_metadataModels.labelAndStatusModel().defaultStatusTag();
}

// The getter reads the index contents directly, but the setter below goes through m_menus. Writing
// the field itself would pass m_menus by, so changes should go through the setter.
QString PLMMainDocument::templateBinderDocumentsFolderUUID() const
{
    return m_projectData.projectContents().templateFolderUUID;
}

void PLMMainDocument::setTemplateBinderDocumentsFolderUUID(const QString& uuid)
{
    m_menus.setTemplateBinderDocumentsFolderUUID(uuid);
}

QVariantList PLMMainDocument::customMetaDataList() const
{
    // A copy of the list. Editing the result does not change the project's metadata fields.
    return m_projectData.projectContents().customMetaDataList;
}

// The result can be absent, so it has to be tested before it is read, for example when an item
// still refers to a keyword that was deleted.
std::optional<PLMKeywordInfo> PLMMainDocument::keywordWithID(qint64 keywordID) const
{
    return m_projectData.keywordWithID(keywordID);
}

QList<QVariantMap> PLMMainDocument::FDXScriptElements() const
{
    // The colours are included by default. Callers that do not want them use the longer form and
    // pass false.
    return FDXScriptElementsIncludingColors(true);
}

void PLMMainDocument::orderFrontConvertScriptFormatSheet()
{
    // A null string stands for "no old script file" here, so the sheet with and without such a
    // file runs through the same code.
    orderFrontConvertScriptFormatSheetWithOldScriptFile(QString());
}

QVariantMap PLMMainDocument::RTFImportAttributes() const
{
    return m_importServices.RTFImportAttributes();
}

QVariantMap PLMMainDocument::RTFFolderSyncingAttributes() const
{
    return m_importServices.RTFFolderSyncingAttributes();
}

QVariantMap PLMMainDocument::docxImportOptions() const
{
    return m_importServices.docxImportOptions();
}

// Maps an item's unique id to its number, and gives out the map itself. A loop that sets or clears
// entries on the way should run over a copy.
const QMap<QString, qint64>& PLMMainDocument::externalFolderSyncIDMap() const
{
    return m_projectData.externalFolderSyncIDMap();
}

// The arguments come in the opposite order to the map: number first, then the id that serves as
// the key.
void PLMMainDocument::setExternalFolderSyncID_forBinderUniqueID(qint64 number, const QString& uuid)
{
    m_projectData.setExternalFolderSyncID_forBinderUniqueID(number, uuid);
}

void PLMMainDocument::clearExternalFolderSyncIDMap()
{
    m_projectData.clearExternalFolderSyncIDMap();
}

// Change tracking, saving, closing, the writing session and the project targets.

void PLMMainDocument::
    setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
        const QString& uuid, quint64 count, qint64 type, quint64 allowance, bool showOverrun, bool showAllowance,
        quint64 minimum, bool notify)
{
    // The order matters, since several neighbouring arguments share a type. The values (uuid, 500,
    // type, 50, true, false, 100, true) mean a target of 500 with an allowance of 50, the overrun
    // shown, the allowance not shown, a minimum of 100 and notifications on.
    m_projectTargets
        .setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
            uuid, count, type, allowance, showOverrun, showAllowance, minimum, notify);
}

// The changed state has one home, the change tracker. Both setters below end there, and the longer
// one lets the caller decide whether the modification state is updated as well.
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

bool PLMMainDocument::binderDocumentIsUnsaved(const Pointer& item) const
{
    // Answered by the saver for one item, not by the change tracker, which holds the flag for the
    // project as a whole. The two are separate questions and should not stand in for each other.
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

// Drops the result of the save. A caller that must know whether saving worked has to use the form
// with a sender, which returns it.
void PLMMainDocument::saveDocument()
{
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

// Callers get the saver's own table and can add or remove entries in it. Each entry shares
// ownership of its PDF, so removing one gives up the saver's hold on that document, along with any
// edits held only there.
QHash<QString, std::shared_ptr<platform::PDFDocument>>& PLMMainDocument::unsavedPDFDocuments()
{
    return m_saver.unsavedPDFDocuments();
}

// The count is signed. Code that works with it should not put it into an unsigned variable or take
// for granted that it cannot be below zero.
qint64 PLMMainDocument::sessionWordCount() const
{
    return m_writingSession.sessionWordCount();
}

qint64 PLMMainDocument::sessionCharacterCount() const
{
    return m_writingSession.sessionCharacterCount();
}

// A plain switch without nesting or automatic reset at this level. Whoever turns it on must turn
// it off again on every way out, or later typing would go uncounted.
void PLMMainDocument::setIgnoresChangesToSessionStatistics(bool ignores)
{
    m_writingSession.setIgnoresChangesToSessionStatistics(ignores);
}

QDateTime PLMMainDocument::sessionStartDate() const
{
    // Read from the targets in the index contents. It is moved on through
    // updateSessionStartDate(), which belongs to m_projectTargets and not to m_writingSession.
    return m_projectData.projectContents().targets.sessionStartDate;
}

PLMDailyStatistics PLMMainDocument::dailyStatistics() const
{
    return m_projectData.projectContents().dailyStatistics;
}

// A reference to the history as it is held. The update and merge functions below work on that same
// history, so copy it if an earlier state is needed for comparison.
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

void PLMMainDocument::resetSessionCounts()
{
    // The counts are read from m_writingSession above but reset through m_projectTargets, because
    // a reset belongs to the targets of the session.
    m_projectTargets.resetSessionCounts();
}

void PLMMainDocument::resetEndOfDayTimerIfNecessary()
{
    m_writingSession.resetEndOfDayTimerIfNecessary();
}

// Forms a pair with the function below. Both calls must reach the same writing session, so that it
// sees the program leave the front as well as come back.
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
    // This and the target getters below read one shared structure in the index contents, so they
    // show a change as soon as it is made there. A target is a bare number and has to be read
    // together with its type.
    return m_projectData.projectContents().targets.draftTarget;
}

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
    // Ask this before using draftTargetDeadlineDate(). The date comes from a separate field, and
    // its presence alone does not say that a deadline is in force.
    return m_projectData.projectContents().targets.hasDraftTargetDeadline;
}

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

void PLMMainDocument::setNaNoWriMoProject(bool project)
{
    // Sets the field and nothing else: the change is not reported to the change tracker, and
    // updateNaNoWriMoProjectStatus() is not called. A caller that needs either has to do it as a
    // further step.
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

// The form without an argument leaves it to the saver how an ordinary close is done. Only the form
// below tells it whether the project is being closed for a reload after a mobile sync.
void PLMMainDocument::cleanUpProjectBeforeClose()
{
    m_saver.cleanUpProjectBeforeClose();
}

void PLMMainDocument::cleanUpProjectBeforeCloseForMobileSyncReload(bool mobileSyncReload)
{
    m_saver.cleanUpProjectBeforeCloseForMobileSyncReload(mobileSyncReload);
}

void PLMMainDocument::applicationTerminationWasCancelled()
{
    // The document stays open and can be edited again, so the final save no longer counts as done.
    // If the flag stayed set, the changes made from now on would meet a tracker that believes the
    // last save is behind it.
    m_changeTracker.setHasPerformedFinalSave(false);
}

void PLMMainDocument::saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(
    bool removeLock, bool forceProjectSave, bool showSaveProgress)
{
    // Three flags in a row: remove the lock, force the save, show progress. The values (false,
    // true, false) force a save without progress and keep the lock, which is what a project that
    // stays open needs.
    m_saver.saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(
        removeLock, forceProjectSave, showSaveProgress);
}

// Undoable item edits, display toggles and commands on item links and selected text.

void PLMMainDocument::setTitleOfBinderDocumentWithUniqueID_newTitle(const QString& uuid, const QString& title)
{
    // The edits here name their item by unique id and not by pointer. A recorded undo step then
    // holds only strings, and the item is looked up when the step is carried out.
    m_itemEdits.setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, title);
}

void PLMMainDocument::setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(const QString& uuid, const QString& synopsis)
{
    m_itemEdits.setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(uuid, synopsis);
}

void PLMMainDocument::setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
    const QVariantList& values, const QStringList& uuids, const QString& identifier)
{
    // Values and ids travel in two separate lists, and their lengths are not compared here. The
    // caller must keep them in step, the first value for the first id and so on. The same goes for
    // the flags below.
    m_itemEdits.setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(values, uuids, identifier);
}

void PLMMainDocument::setIncludeInExport_forBinderDocumentsWithUniqueIDs(
    const QList<bool>& flags, const QStringList& uuids)
{
    m_itemEdits.setIncludeInExport_forBinderDocumentsWithUniqueIDs(flags, uuids);
}

void PLMMainDocument::cacheEditsToSynopsis_ofBinderDocument(const QString& text, const Pointer& item)
{
    // Goes to the saver, unlike setSynopsisOfBinderDocumentWithUniqueID_newSynopsis() above, which
    // is an item edit. Use this one for text still being typed and the other for a finished
    // change.
    m_saver.cacheEditsToSynopsis_ofBinderDocument(text, item);
}

void PLMMainDocument::updateIconsAfterTextChangeWithNewLength_oldLength(qsizetype newLength, qsizetype oldLength)
{
    // The new length comes first. Typing one character into an empty text gives (1, 0), and
    // deleting it again gives (0, 1); swapped arguments would compile and turn the two cases
    // round.
    m_itemEdits.updateIconsAfterTextChangeWithNewLength_oldLength(newLength, oldLength);
}

bool PLMMainDocument::editPlumeningsShowsTitles() const
{
    return m_textDisplayToggles.editPlumeningsShowsTitles();
}

bool PLMMainDocument::onlyShowsPlumeningsTitlesGroups() const
{
    return m_textDisplayToggles.onlyShowsPlumeningsTitlesGroups();
}

bool PLMMainDocument::plumeningsShouldShowTitleForBinderDocument(const Pointer& item) const
{
    // Gives the answer for one item, whereas the two getters above report the toggles in general.
    // Drawing code should ask this one instead of combining the toggles itself.
    return m_textDisplayToggles.plumeningsShouldShowTitleForBinderDocument(item);
}

bool PLMMainDocument::showsInvisibles() const
{
    return m_textDisplayToggles.showsInvisibles();
}

bool PLMMainDocument::hidesMarkup() const
{
    return m_textDisplayToggles.hidesMarkup();
}

QString PLMMainDocument::annotationColorAutosaveName()
{
    // Asked of the class and not of m_textDisplayToggles, so this name and the next are the same
    // for all open documents and can be had without one.
    return PLMTextDisplayToggles::annotationColorAutosaveName();
}

QString PLMMainDocument::hideMarkupAutosaveName()
{
    return PLMTextDisplayToggles::hideMarkupAutosaveName();
}

QColor PLMMainDocument::currentAnnotationColor() const
{
    return m_textDisplayToggles.currentAnnotationColor();
}

void PLMMainDocument::setCurrentAnnotationColor(const QColor& color)
{
    m_textDisplayToggles.setCurrentAnnotationColor(color);
}

void PLMMainDocument::orderFrontNewPlumenerLinkSheetWithTextView_forBinderDocument(
    platform::TextView& textView, const Pointer& item)
{
    m_itemEdits.orderFrontNewPlumenerLinkSheetWithTextView_forBinderDocument(textView, item);
}

void PLMMainDocument::orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(
    platform::TextView& textView, const Pointer& item, const Pointer& linkedItem)
{
    // Both items have the same type: first the one whose text is being edited, then the one the
    // link points to now. Swapped, they would compile and describe the link backwards.
    m_itemEdits.orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(textView, item, linkedItem);
}

void PLMMainDocument::appendAttributedString_toBinderDocument(
    const platform::AttributedString& text, const Pointer& item)
{
    m_itemEdits.appendAttributedString_toBinderDocument(text, item);
}

void PLMMainDocument::updatePlumenerLinksInTextViewToUseTargetTitles(platform::TextView& textView)
{
    m_itemEdits.updatePlumenerLinksInTextViewToUseTargetTitles(textView);
}

void PLMMainDocument::showQuickReferencePanelForBinderDocument(const Pointer& item)
{
    m_itemEdits.showQuickReferencePanelForBinderDocument(item);
}

void PLMMainDocument::deleteBinderDocumentsCompletely(const PLMBinderDocumentList& items)
{
    m_itemEdits.deleteBinderDocumentsCompletely(items);
}

// Bookmarks, recent items, favourite targets, the composition backdrop and custom icons.

PLMMainDocument::Pointer PLMMainDocument::binderDocumentForSender(const QObject* sender) const
{
    return m_menus.binderDocumentForSender(sender);
}

const QVariantList& PLMMainDocument::projectBookmarks() const
{
    // Returned by reference, so it follows later changes. Copy the list before a loop that adds or
    // removes bookmarks.
    return m_bookmarks.projectBookmarks();
}

void PLMMainDocument::setProjectBookmarks(const QVariantList& bookmarks)
{
    m_bookmarks.setProjectBookmarks(bookmarks);
}

void PLMMainDocument::addBinderDocumentsToBookmarks(const PLMBinderDocumentList& items)
{
    m_bookmarks.addBinderDocumentsToBookmarks(items);
}

void PLMMainDocument::removeBinderDocumentsFromBookmarks(const PLMBinderDocumentList& items)
{
    m_bookmarks.removeBinderDocumentsFromBookmarks(items);
}

// Any of the items is enough here, while the next function asks for all of them. With A and B
// bookmarked, the items A and C give true here and false there.
bool PLMMainDocument::projectBookmarksContainAnyOfBinderDocuments(const PLMBinderDocumentList& items) const
{
    return m_bookmarks.projectBookmarksContainAnyOfBinderDocuments(items);
}

bool PLMMainDocument::projectBookmarksContainAllBinderDocuments(const PLMBinderDocumentList& items) const
{
    return m_bookmarks.projectBookmarksContainAllBinderDocuments(items);
}

QString PLMMainDocument::bookmarksDefaultFolderUUID() const
{
    return m_bookmarks.bookmarksDefaultFolderUUID();
}

void PLMMainDocument::setBookmarksDefaultFolderUUID(const QString& uuid)
{
    m_bookmarks.setBookmarksDefaultFolderUUID(uuid);
}

// The stored setting is an id, and this looks up the item that belongs to it. Test the result
// before use, since an id can outlast its item.
PLMMainDocument::Pointer PLMMainDocument::bookmarksDefaultFolder() const
{
    return m_bookmarks.bookmarksDefaultFolder();
}

bool PLMMainDocument::suppressBookmarksFolderCheck() const
{
    return m_bookmarks.suppressBookmarksFolderCheck();
}

void PLMMainDocument::setSuppressBookmarksFolderCheck(bool suppress)
{
    // Like the switch for session statistics, it stays as set until someone changes it, so a
    // caller that turns the check off must turn it on again afterwards.
    m_bookmarks.setSuppressBookmarksFolderCheck(suppress);
}

// The index is a position in projectBookmarks(). It is only good as long as that list stays
// unchanged, so it should not be kept while bookmarks are added, removed or reordered.
void PLMMainDocument::showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index)
{
    m_bookmarks.showQuickReferencePanelWithProjectBookmarkAtIndex(index);
}

const QStringList& PLMMainDocument::recentDocumentUUIDs() const
{
    return m_recentDocuments.recentDocumentUUIDs();
}

bool PLMMainDocument::recentsNeedSaving() const
{
    // Tells whether the list of recent items differs from what was last written. It is kept apart
    // from hasChanges(), so merely visiting an item need not mark the whole project as changed.
    return m_recentDocuments.recentsNeedSaving();
}

void PLMMainDocument::setRecentsNeedSaving(bool needs)
{
    m_recentDocuments.setRecentsNeedSaving(needs);
}

void PLMMainDocument::updateRecentDocumentsWithBinderDocument(const Pointer& item)
{
    m_recentDocuments.updateRecentDocumentsWithBinderDocument(item);
}

PLMMainDocument::Pointer PLMMainDocument::mostRecentBinderDocument() const
{
    return m_recentDocuments.mostRecentBinderDocument();
}

// Loading and saving take the project's URL as an argument instead of asking the document for it.
// They can therefore work with a package other than the one the document names at that moment.
void PLMMainDocument::loadRecentDocumentsFromProjectURL(const QUrl& projectURL)
{
    m_recentDocuments.loadRecentDocumentsFromProjectURL(projectURL);
}

bool PLMMainDocument::saveRecentsFileIfNeededToProjectURL(const QUrl& projectURL)
{
    return m_recentDocuments.saveRecentsFileIfNeededToProjectURL(projectURL);
}

const QVariantMap& PLMMainDocument::fullScreenBackgroundImageInfo() const
{
    return m_menus.fullScreenBackgroundImageInfo();
}

void PLMMainDocument::setFullScreenBackgroundImageInfo(const QVariantMap& info)
{
    m_menus.setFullScreenBackgroundImageInfo(info);
}

void PLMMainDocument::updateFavoritesListWithKey_withBinderDocument(const QString& key, const Pointer& item)
{
    // The key picks the list that the item is entered in. Going through here and not through the
    // reference from favoritesLists() leaves the upkeep of that list to m_menus.
    m_menus.updateFavoritesListWithKey_withBinderDocument(key, item);
}

QString PLMMainDocument::moveToAgainUUID() const
{
    // An id and not an item, as with the append target below. The item may have been deleted
    // since, so it has to be looked up again before the command is repeated.
    return m_menus.moveToAgainUUID();
}

void PLMMainDocument::setMoveToAgainUUID(const QString& uuid)
{
    m_menus.setMoveToAgainUUID(uuid);
}

QString PLMMainDocument::appendToAgainUUID() const
{
    return m_menus.appendToAgainUUID();
}

void PLMMainDocument::setAppendToAgainUUID(const QString& uuid)
{
    m_menus.setAppendToAgainUUID(uuid);
}

void PLMMainDocument::setCustomIconFilename_forBinderDocuments(const QString& name, const PLMBinderDocumentList& items)
{
    // One name is applied to all the items given, so items that need different icons take separate
    // calls.
    m_customIcons.setCustomIconFilename_forBinderDocuments(name, items);
}

void PLMMainDocument::removeCustomIconFilenameFromCache(const QString& name)
{
    m_customIcons.removeCustomIconFilenameFromCache(name);
}

// The old name comes first. Both are plain strings, and swapping them would look for the new name
// and put the old one back in its place.
void PLMMainDocument::customIconNameWasChangedFromOldFilename_toNewFilename(
    const QString& oldName, const QString& newName)
{
    m_customIcons.customIconNameWasChangedFromOldFilename_toNewFilename(oldName, newName);
}

QVariantList PLMMainDocument::allCustomIconFilenamesSortedAlphabetically(bool sort) const
{
    // Returns a list of its own, which the caller may change. Passing false gives the names
    // without asking for alphabetical order, so nothing should depend on their sequence then.
    return m_customIcons.allCustomIconFilenamesSortedAlphabetically(sort);
}

// Not const, unlike the list of file names above, so it cannot be called through a const document.
QList<QVariantMap> PLMMainDocument::allProjectUnicodeIconNames()
{
    return m_customIcons.allProjectUnicodeIconNames();
}
