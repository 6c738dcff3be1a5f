#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectTargetsPort.h"

class PLMProjectPort;

// What the engines, widgets, panes and the window ask an open project to do: make, move, change and delete
// items and their texts (each change undoable through the project's undo manager), and the project's
// commands (its sheets, icon, script-format, snapshot, import and export commands) that the window's menus
// route to it, and the targets' setters (PLMProjectTargetsPort). The project document implements it
// (app/document/PLMMainDocument.h).
class PLM_EXPORT PLMProjectCommandsPort : public PLMProjectTargetsPort, public PLMItemEditsPort {
public:
    virtual ~PLMProjectCommandsPort();

    // This part of a project (null for null).
    static PLMProjectCommandsPort& of(PLMProjectPort& project);
    static const PLMProjectCommandsPort& of(const PLMProjectPort& project);
    static PLMProjectCommandsPort* of(PLMProjectPort* project);
    static const PLMProjectCommandsPort* of(const PLMProjectPort* project);

    virtual void setCollections(const QList<std::shared_ptr<PLMCollection>>& collections) = 0;

    // The project's compile engine, made on first use; it checks identifiers read from the compile settings
    // against this project.
    virtual PLMCompileDraftHelper& compileDraftHelper() = 0;

    // Opens the compile window as a sheet of the project window: made on the first request and kept, it reads
    // the project's compile settings again at every opening.
    virtual void orderFrontCompileDraftSheet() = 0;

    // Opens the project settings sheet on the project window: made on the first request and kept, filled from
    // the project at every opening. A negative tab keeps the pane shown last.
    virtual void orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab) = 0;
    virtual void orderFrontProjectSettingsSheetForCustomMetaDataWithKey(const QString& identifier) = 0;

    // Stores fresh strings for an item (null strings as empty) and marks the project changed.
    virtual void setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
        const PLMBinderDocumentPointer& item, const QString& text, const QString& synopsis, const QString& notes,
        const QString& comments)
        = 0;

    virtual QString settingsFolderPath() const = 0;
    virtual void setClearUISettingsOnClose(bool clear) = 0;

    // An item's whole writing-target set as one undoable step ("Change Document Target"); a count of 0
    // removes the target. Nothing when every value is the item's already.
    virtual void
    setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
        const QString& uuid, quint64 count, qint64 type, quint64 allowance, bool showOverrun, bool showAllowance,
        quint64 minimum, bool notify)
        = 0;

    virtual void setHasChanges_updateModificationState(bool hasChanges, bool updateModificationState) = 0;
    virtual void markBinderDocumentHasChanges_changes_forceSendChangeNotification(
        const PLMBinderDocumentPointer& item, quint64 changes, bool forceSendChangeNotification)
        = 0;

    // While held (a modal operation on the project runs), no automatic save is armed and the mobile folder is
    // not checked; releasing re-arms the save.
    virtual void setAutomaticWorkHeld(bool held) = 0;

    // The Save command of the menus and keys is a save the user asked for.
    virtual void performAction(const QString& action, QObject* sender) = 0;
    virtual void setSessionWordCount(qint64 count) = 0;
    virtual void setSessionCharacterCount(qint64 count) = 0;
    virtual void updateWritingHistoryForcingTotalDraftCountUpdates(bool force) = 0;

    // Another edition's history: counts of the same day add up, today's also into today's record.
    virtual void mergeWritingHistoryWithWritingHistory(const QVariantList& history) = 0;

    // The targets panel: the command toggles it (disabled while the program has no panel).
    virtual void orderFrontProjectTargetsPanel() = 0;

    virtual void setExcludedFromAutomaticBackups(bool excluded) = 0;
    virtual void setUsesCustomBackupFolder(bool uses) = 0;
    virtual void setCustomBackupFolderPath(const QString& path) = 0;

    // Removes the items' folders and snapshot folders from the package (only folders named by the item's
    // own UUID directly in "Files/Data" and "Snapshots"), forgets everything cached about them, and, for
    // those whose folders went, takes them out of the binder and of every bookmark list and records them as
    // deleted. The caller passes every item to delete, descendants included. A root folder among them
    // refuses the whole deletion (unless for mobile sync, which has already changed the binder itself and
    // leaves the binder and the changed state alone). One alert reports items whose files stayed.
    virtual void deleteBinderDocumentsCompletely_forMobileSync(const PLMBinderDocumentList& items, bool forMobileSync)
        = 0;

    virtual void deleteBinderDocumentsCompletely(const PLMBinderDocumentList& items) = 0;

    // Stores one snapshot's strings (null strings are left as they are); an item whose strings changed is
    // written when the project closes (see saveUpdatedSnapshotSearchIndexes).
    virtual void setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(
        const PLMBinderDocumentPointer& item, const QDateTime& date, const QString& title, const QString& textString,
        const QString& commentsString)
        = 0;

    virtual std::unique_ptr<platform::Menu> goToAndBookmarksMenuWithTickedDocumentUUID(const QString& tickUUID) = 0;
    virtual std::unique_ptr<platform::Menu> goToAndBookmarksMenuWithTickedDocumentUUID_representedObjectInfo(
        const QString& tickUUID, const QVariantMap& info)
        = 0;

    virtual void setProjectBookmarks(const QVariantList& bookmarks) = 0;

    // Adding puts the items at the top in their order (an item already bookmarked moves there, its old entry
    // gone); removing drops every entry of the items. Both post PLMProjectBookmarksWereUpdatedNotification
    // and mark the project changed.
    virtual void addBinderDocumentsToBookmarks(const PLMBinderDocumentList& items) = 0;
    virtual void removeBinderDocumentsFromBookmarks(const PLMBinderDocumentList& items) = 0;
    virtual void setBookmarksDefaultFolderUUID(const QString& uuid) = 0;
    virtual void setSuppressBookmarksFolderCheck(bool suppress) = 0;

    // Viewing an item puts it first (nothing when it is first already); the project is changed without a
    // change of its modification state.
    virtual void updateRecentDocumentsWithBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual void removeBinderDocumentUUIDFromRecents(const QString& uuid) = 0;

    // Posts PLMDocumentTextDisplayOptionsDidChangeNotification (key "fullScreenBackgroundImageInfo").
    virtual void setFullScreenBackgroundImageInfo(const QVariantMap& info) = 0;

    // Records a use of the item as target of the command named by key ("MoveTo", "Append"): the ageing
    // popularity counts and the two recent targets, then writes the favourites file.
    virtual void updateFavoritesListWithKey_withBinderDocument(const QString& key, const PLMBinderDocumentPointer& item)
        = 0;

    virtual std::unique_ptr<platform::MenuItem> moveToAgainMenuItemWithAction_target(
        const QString& action, platform::Responder* target)
        = 0;

    // Stores the icon name (nil: the type icon again) on the items, marks the project changed, posts
    // PLMBinderIconSettingsDidChangeNotification and puts a name first among the recent icons
    // (PLMRecentIcons, at most 5, shared by all projects).
    virtual void setCustomIconFilename_forBinderDocuments(const QString& name, const PLMBinderDocumentList& items) = 0;
    virtual void removeCustomIconFilenameFromCache(const QString& name) = 0;
    virtual void setTemplateBinderDocumentsFolderUUID(const QString& uuid) = 0;

    // Replaces the custom metadata fields (announced before and after), removing from every item the values
    // of fields that are gone or changed type, and list choices whose option is gone.
    virtual void setCustomMetaDataList(const QVariantList& fields) = 0;
    virtual void setDefaultExportFolder(const QString& folder) const = 0;
    virtual void setExternalFolderSyncID_forBinderUniqueID(qint64 number, const QString& uuid) = 0;
    virtual std::unique_ptr<platform::MenuItem> appendToAgainMenuItemWithAction_target(
        const QString& action, platform::Responder* target)
        = 0;

    // --- Items that imports make and place
    // A new item not yet in the tree, with a new UUID, its folder in the package, the default label and status:
    // a folder (type 15), a text (type 20, text mode 0), a script (type 20, text mode 1) or a leaf of the type.
    virtual PLMBinderDocumentPointer preparedNewDocumentWithTitle_type(const QString& title, qint64 type) = 0;
    virtual PLMBinderDocumentPointer preparedNewScriptDocumentWithTitle(const QString& title) = 0;
    // Inserts in order from the index (-1 appends); a null parent is the top level.
    virtual void insertBinderDocuments_inParent_atIndex(
        const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent, qsizetype index)
        = 0;
    virtual void revealBinderDocumentsInBinder(const PLMBinderDocumentList& items) = 0;
    // Puts a new item where new items go for the current selection (where imports go without a window).
    virtual void addNewItemAtSelection(const PLMBinderDocumentPointer& item) = 0;
    // Selects the items in the focused view without an undo action.
    virtual void selectBinderDocumentsInFirstResponder(const PLMBinderDocumentList& items) = 0;
    // Imports cannot be undone: every undo action of the project goes.
    virtual void removeAllUndoActions() = 0;
    // Item links written in an imported text become links to this project's items: plainTextFamily for texts
    // read from plain-text formats (links written out as text), else links that carry a link attribute.
    virtual void convertLinksInImportedText(platform::MutableAttributedString& text, bool plainTextFamily) = 0;
    // Adds the pair unless the project's auto-complete list holds it already.
    virtual void addWordToAutoCompleteList_scope(const QString& word, qint64 scope) = 0;

    // --- Items that imports, merges and recoveries of another project make and change
    // Registers the item (not yet in the tree) under its UUID.
    virtual void registerUniqueIDOfBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual PLMBinderDocumentPointer preparedNewDocumentWithTitle_type_uniqueID(
        const QString& title, qint64 type, const QString& uuid)
        = 0;
    virtual PLMBinderDocumentPointer preparedNewTextDocumentWithTitle(const QString& title) = 0;
    virtual void insertBinderDocument_inParent_atIndex(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index)
        = 0;
    // Makes the "Merged Documents" collection (when missing) hold the items, and selects it.
    virtual void setMergedDocumentsCollection(const PLMBinderDocumentList& items) = 0;
    // Posted with the project as their object (an item's under "BinderDocument").
    virtual void postBinderDocumentNotification(const QString& name, const PLMBinderDocumentPointer& item) = 0;
    virtual void postProjectNotification(const QString& name, const QVariantMap& userInfo) = 0;
    // Internal links to items in the map, in the texts and notes of the items, pointed at the new UUIDs.
    virtual void updatePlumenerLinksInBinderDocuments(
        const PLMBinderDocumentList& items, const QHash<QString, QString>& uuidChanges)
        = 0;
    // Snapshots taken without the shutter sound.
    virtual bool takeSnapshotOfBinderDocument_text_title(
        const PLMBinderDocumentPointer& item, const platform::AttributedString& text, const QString& title)
        = 0;
    virtual bool takeSnapshotOfBinderDocument_title(const PLMBinderDocumentPointer& item, const QString& title) = 0;
    virtual void replaceMainTextOfBinderDocument(
        const PLMBinderDocumentPointer& item, const platform::AttributedString& text)
        = 0;
    virtual void replaceSynopsisOfBinderDocument(const PLMBinderDocumentPointer& item, const QString& synopsis) = 0;
    virtual void replaceNotesOfBinderDocument(
        const PLMBinderDocumentPointer& item, const platform::AttributedString& notes)
        = 0;
    // Clears the item's text and notes undo and marks it changed.
    virtual void finishReplacingTextsOfBinderDocument(const PLMBinderDocumentPointer& item) = 0;
};
