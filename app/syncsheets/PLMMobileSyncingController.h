#pragma once

#include "app/PlumenerExport.h"
#include "app/document/PLMProjectSync.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class PLMMobileSyncingDelegate;
class PLMMobileSyncingProgressDelegate;

// Keys of the project info, the one form in which sync holds both the mobile index and the open project.
inline const QString PLMMobileSyncUUIDKey = QStringLiteral("SyncUUID");
inline const QString PLMMobileDeviceNameKey = QStringLiteral("DeviceName");
inline const QString PLMMobileChecksumsUUIDKey = QStringLiteral("ChecksumsUUID");
inline const QString PLMMobileModifiedDateKey = QStringLiteral("ModifiedDate");
inline const QString PLMMobileBinderKey = QStringLiteral("Binder");
inline const QString PLMMobileLabelListKey = QStringLiteral("LabelList");
inline const QString PLMMobileLabelTitleKey = QStringLiteral("LabelTitle");
inline const QString PLMMobileLabelDefaultTagKey = QStringLiteral("LabelDefaultTag");
inline const QString PLMMobileStatusListKey = QStringLiteral("StatusList");
inline const QString PLMMobileStatusTitleKey = QStringLiteral("StatusTitle");
inline const QString PLMMobileStatusDefaultTagKey = QStringLiteral("StatusDefaultTag");
inline const QString PLMMobileProjectBookmarksKey = QStringLiteral("ProjectBookmarks");
inline const QString PLMMobileAutoCompleteListKey = QStringLiteral("AutoCompleteList");
inline const QString PLMMobileTemplateFolderUUIDKey = QStringLiteral("TemplateFolderUUID");
inline const QString PLMMobileDraftTargetKey = QStringLiteral("DraftTarget");
inline const QString PLMMobileDraftTargetTypeKey = QStringLiteral("DraftTargetType");
inline const QString PLMMobileSessionTargetKey = QStringLiteral("SessionTarget");
inline const QString PLMMobileSessionTargetTypeKey = QStringLiteral("SessionTargetType");
inline const QString PLMMobileSessionTargetCountsDraftOnlyKey = QStringLiteral("SessionTargetCountsDraftOnly");
inline const QString PLMMobileSessionTargetAllowsNegativesKey = QStringLiteral("SessionTargetAllowsNegatives");
inline const QString PLMMobilePrevSessionWordCountKey = QStringLiteral("PrevSessionWordCount");
inline const QString PLMMobilePrevSessionCharCountKey = QStringLiteral("PrevSessionCharCount");
inline const QString PLMMobileSessionResetDateKey = QStringLiteral("SessionResetDate");
inline const QString PLMMobileWritingHistory = QStringLiteral("PLMMobileWritingHistory");

// The property of binder items that stay out of the "Synced Documents" collection.
inline const QString PLMOmitFromSyncCollectionKey = QStringLiteral("omitFromSyncCollection");

// The sync engine of the mobile edition's folder "Mobile" inside a project package: its index
// "Mobile/binder.mob", one item folder per item in "Mobile/Data" (named by the item's UUID), the checksums
// file the mobile edition writes there, and the structure cache "Mobile/structure.cache" of the binder at
// the last sync. One engine serves one sync run: it is given the package path, the two project infos and
// its delegates, and reads the disk at the moment each operation is called. The one installed at launch
// (without a project path) answers the project document's questions about sync.
//
// Every path made from the mobile index (item UUIDs, checksums keys) names an item folder by its UUID, or a
// plain file in one; anything else is ignored, so that a received index cannot reach outside the folder.
//
// An operation that needs the package path is a programming error without one: it asserts, logs and
// answers its failure value.
class PLM_EXPORT PLMMobileSyncingController : public PLMProjectSync {
public:
    using UUIDTable = QHash<QString, PLMBinderDocumentPointer>;
    using IndentInfo = QHash<QString, qint64>;

    PLMMobileSyncingController();
    ~PLMMobileSyncingController() override;
    PLMMobileSyncingController(const PLMMobileSyncingController&) = delete;
    PLMMobileSyncingController& operator=(const PLMMobileSyncingController&) = delete;

    // Installs an engine as the project documents' sync services.
    static void install();

    // --- Engine state ----------------------------------------------------------------------------------------

    QString projectPath() const { return m_projectPath; }
    void setProjectPath(const QString& path) { m_projectPath = path; }
    // The older layout of the mobile folder is never written by this program.
    static bool shouldUseLegacyFileSystem() { return false; }
    bool usesLegacyFileSystem() const { return false; }
    const QVariantMap& mobileProjectInfo() const { return m_mobileProjectInfo; }
    void setMobileProjectInfo(const QVariantMap& info) { m_mobileProjectInfo = info; }
    const QVariantMap& desktopProjectInfo() const { return m_desktopProjectInfo; }
    void setDesktopProjectInfo(const QVariantMap& info) { m_desktopProjectInfo = info; }
    PLMMobileSyncingDelegate* delegate() const { return m_delegate; }
    void setDelegate(PLMMobileSyncingDelegate* delegate) { m_delegate = delegate; }
    PLMMobileSyncingProgressDelegate* progressDelegate() const { return m_progressDelegate; }
    void setProgressDelegate(PLMMobileSyncingProgressDelegate* delegate) { m_progressDelegate = delegate; }
    // When the engine was made.
    QDateTime syncDate() const { return m_syncDate; }
    bool didAddFilesToConflictsFolder() const { return m_didAddFilesToConflictsFolder; }
    bool conflictResolutionDidMakeChanges() const { return m_conflictResolutionDidMakeChanges; }
    void setConflictResolutionDidMakeChanges(bool changes) { m_conflictResolutionDidMakeChanges = changes; }

    // --- Project info ----------------------------------------------------------------------------------------

    // The info of an index file (binder.mob or a project index); nothing when it does not parse or its binder
    // is missing or empty. The index readers' exceptions for a wrong root pass through.
    static std::optional<QVariantMap> projectInfoFromXMLAtPath(const QString& path);
    // The info of the open project as it stands in memory; its "Binder" is the live tree.
    static QVariantMap projectInfoForMainDocument(const PLMMobileSyncDocument& document);
    // The computer's name as the desktop's device name; "Desktop Device" when it has none.
    static QString desktopDeviceName();

    // --- The mobile folder -----------------------------------------------------------------------------------

    static bool projectAtPathContainsMobileData(const QString& projectPath);
    QString mobileFolderPath() const;
    QString mobileDataFolderPath() const;
    QString desktopDataFolderPath() const;
    // "Mobile/binder.mob" when it exists, else empty.
    QString mobileBinderFilepath() const;
    // The index named after the package, else the newest ".plumx" in it; empty when none.
    QString mostCurrentDesktopBinderFilepath() const;
    // Leaves at most one mobile index, the newest, named "binder.mob".
    void removeDuplicateMobileBinderFiles();

    // Whether the mobile data is complete and unchanged as its checksums file says. The index's checksums
    // file must exist and be readable; an index that names none is taken as it is.
    bool mobileContentMatchesChecksums() const;
    // Key to value of the checksums file; nothing when it cannot be read.
    static std::optional<QVariantMap> checksumInfoForChecksumsFile(const QString& path);
    // A checksums key or item folder name the mobile data may hold: "{UUID}" or "{UUID}/{file name}".
    static bool isAcceptableMobileDataKey(const QString& key);
    // "Mobile/Data/{ChecksumsUUID}.checksums" of the mobile info; empty when it names none (or no UUID).
    QString checksumsFilePath() const;

    // Item UUID to the date the structure cache keeps for it; nothing without a cache file.
    std::optional<QHash<QString, QDateTime>> modificationDateMapForCachedDesktopStructure() const;

    // Writes the mobile info back as "Mobile/binder.mob" through the delegate: to a sibling first, which then
    // replaces the old index, so a failed write keeps it. An empty info removes the index. False without a
    // delegate or when the delegate could not write.
    bool saveMobileBinderFileIfNecessary();

    // --- Item files ------------------------------------------------------------------------------------------
    // The files of an item's folder "{dataFolder}/{UUID}"; empty for an item whose UUID is no UUID. The comments
    // and styles outs may be null.

    static QString uuidFilepathForMainTextOfBinderDocument_dataFolderPath_commentsPath_stylesPath(
        const PLMBinderDocument& item, const QString& dataFolder, QString* commentsPath, QString* stylesPath);
    static QString uuidFilepathForMediaBinderDocument_dataFolderPath(
        const PLMBinderDocument& item, const QString& dataFolder);
    static QString uuidFilepathForNotesOfBinderDocument_dataFolderPath_stylesPath(
        const PLMBinderDocument& item, const QString& dataFolder, QString* stylesPath);
    static QString uuidFilepathForSynopsisOfBinderDocument_dataFolderPath(
        const PLMBinderDocument& item, const QString& dataFolder);
    static QString uuidFilepathForCardImageOfBinderDocument_dataFolderPath_extension(
        const PLMBinderDocument& item, const QString& dataFolder, const QString& extension);
    // The card image of an earlier extension in the desktop folder.
    static QString cardImageRootProjectFilepathForBinderDocument_extension_projectPath_legacyFileSystem(
        const PLMBinderDocument& item, const QString& extension, const QString& projectPath, bool legacyFileSystem);

    // Desktop ("Files/Data") and mobile ("Mobile/Data") forms below the engine's package.
    QString mainTextRootProjectFilepathForBinderDocument_commentsPath_stylesPath(
        const PLMBinderDocument& item, QString* commentsPath, QString* stylesPath) const;
    QString mainTextMobileFilepathForBinderDocument_commentsPath_stylesPath(
        const PLMBinderDocument& item, QString* commentsPath, QString* stylesPath) const;
    QString mediaRootProjectFilepathForBinderDocument(const PLMBinderDocument& item) const;
    QString mediaMobileFilepathForBinderDocument(const PLMBinderDocument& item) const;
    QString notesTextRootProjectFilepathForBinderDocument_stylesPath(
        const PLMBinderDocument& item, QString* stylesPath) const;
    QString notesTextMobileFilepathForBinderDocument_stylesPath(
        const PLMBinderDocument& item, QString* stylesPath) const;
    QString synopsisRootProjectFilepathForBinderDocument(const PLMBinderDocument& item) const;
    QString synopsisMobileFilepathForBinderDocument(const PLMBinderDocument& item) const;
    QString cardImageRootProjectFilepathForBinderDocument(const PLMBinderDocument& item) const;
    QString cardImageMobileFilepathForBinderDocument(const PLMBinderDocument& item) const;

    // --- Conflicts inside the mobile folder ------------------------------------------------------------------

    // Puts "Mobile/Data" in order before the binders are compared: removes stray files, turns item folders no
    // mobile item owns and second copies that hold text of their own into conflict items, and drops or takes
    // over copies the other version contains. 2: nothing found; 1: the mobile info has no binder; 3: a
    // conflict was found or resolved. The mobile info's binder then holds the conflict items.
    int resolveMobileConflictsIfNecessary();
    // The second copies inside the item folders of the data folder (entries listed anew when none are given).
    // Makes the conflicts subfolder when first needed. 3 when a copy was looked at, else 2.
    int
    resolveConflictsInsideUUIDFoldersForMobileDataFolder_contents_binder_uuidTable_syncConflictsSubfolder_deviceName_modDate_linkedDocInfo(
        const QString& dataFolder, const std::optional<QStringList>& contents, PLMBinderDocumentList& binder,
        UUIDTable& uuidTable, PLMBinderDocumentPointer& syncConflictsSubfolder, const QString& deviceName,
        const QDateTime& modDate, QMap<QString, QString>* linkedDocInfo);

    static QStringList supportedImageFileExtensions();
    static QStringList supportedMovieAndSoundFileExtensions();
    // The item type a conflict copy of a file with this (lower-case) extension gets.
    static qint64 binderDocumentTypeForConflictedFileExtension(const QString& extension);

    // Now in the locale's short date and time.
    QString syncConflictsSubfolderName() const;
    // The subfolder of "Conflicts" with the title; with create, the folder and the subfolder are made when
    // missing (and their empty item folders in "Mobile/Data").
    PLMBinderDocumentPointer syncConflictsSubfolderWithName_inBinderContents_createIfNecessary(
        const QString& name, PLMBinderDocumentList& binderContents, bool create);
    void addBinderDocument_toConflictsSubfolder(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& subfolder);
    PLMBinderDocumentPointer addConflictedBinderDocumentFromUUIDDirectory_toConflictsSubfolder(
        const QString& folder, const PLMBinderDocumentPointer& subfolder);
    // An item for the files of an item folder nobody owns.
    static PLMBinderDocumentPointer conflictedBinderDocumentFromUUIDDirectory_parent(
        const QString& folder, const PLMBinderDocumentPointer& parent);
    // An item for a copy of one of the owner's files: the owner's attributes, its title and the suffix.
    static PLMBinderDocumentPointer
    binderDocumentConflictingWithBinderDocument_conflictedFilePathExtension_uniqueID_titleSuffix_modDate(
        const PLMBinderDocument& owner, const QString& extension, const QString& uniqueID, const QString& titleSuffix,
        const QDateTime& modDate);
    // The base, or the base with "-N" when a child of the parent already has that title.
    static QString uniqueBinderDocumentTitleForBaseTitle_inParent(
        const QString& baseTitle, const PLMBinderDocumentPointer& parent);
    // Document bookmarks both ways between each owner and its conflict item.
    void createLinksBetweenConflictedDocumentsFromLinkInfo_UUIDTable(
        const QMap<QString, QString>& linkInfo, const UUIDTable& uuidTable);

    // --- Which binder leads ----------------------------------------------------------------------------------

    // 1 when the mobile binder leads the merge, 0 when the desktop binder does.
    int binderPriorityByFindingBestMatch() const;
    static IndentInfo indentInfoForBinderContents(const PLMBinderDocumentList& flattenedItems);
    static IndentInfo indentInfoForStructureString(const QString& structure);
    static qsizetype numberOfDifferencesBetweenIndentInfo_andIndentInfo(
        const IndentInfo& first, const IndentInfo& second);
    // Copies desktop files the checksums file lists but the mobile data lacks into it.
    void recoverMissingMobileFilesFromDesktopData();

    // --- The desktop and mobile binders ---------------------------------------------------------------------

    // Merges the desktop info's binder with the mobile one into a new mobile info, keeping versions that
    // both sides changed side by side as conflict items. 1: the desktop info has no binder; 2: nothing to
    // merge (no mobile folder, or the mobile edition saw this desktop state); 3: merged. The cancel flag is
    // not consulted: a merge half done would leave the mobile folder inconsistent.
    int resolveDesktopAndMobileConflictsWithCancel(bool* cancel = nullptr);
    // Every item of the list whose counterpart in the map was modified later takes the counterpart's
    // mobile attributes.
    static void updateAllBinderDocuments_withNewestMetaDataFromOldBinderDocumentsMap(
        const PLMBinderDocumentList& items, const UUIDTable& map);
    // Copies the item's desktop files into a new item folder "Mobile/Data/{uuid}"; false (and no folder) when
    // the folder could not be made or a desktop file could not be copied.
    bool copyDesktopFilesForBinderDocument_toFolderWithUniqueID(const PLMBinderDocument& item, const QString& uuid);
    // Inserts a copy of the item (without children) into the target binder next to the counterpart of a
    // former sibling or into the counterpart of its parent, and enters it in the map.
    bool tryToInsertCopyOfUniqueBinderDocument_fromBinder_intoBinder_withMap(const PLMBinderDocumentPointer& item,
        const PLMBinderDocumentList& fromBinder, PLMBinderDocumentList& intoBinder, UUIDTable& map);
    // True when the desktop and mobile versions of the item's text, notes and synopsis are reconciled by
    // content; the mobile folder then holds the desktop files wherever they hold all of the mobile ones.
    bool tryToResolveConflictsByUpdatingMobileFolderForBinderDocument(const PLMBinderDocument& item);
    // 0: neither text holds the other; 1: the first holds the second; 2: the second holds the first; 3: same.
    static int indexOfRichTextToTakePrecedenceFromFirstPath_secondPath(const QString& first, const QString& second);
    // -1 when the mobile version is newer, 1 when the desktop version is, 0 when neither.
    int compareModifiedDateOfDesktopDocument_againstMobileDocument(
        const PLMBinderDocument& desktop, const PLMBinderDocument& mobile) const;
    // The descendants of the first top-level trash folder.
    static PLMBinderDocumentList trashedDocumentsInBinder(const PLMBinderDocumentList& binder);

    // --- Taking the mobile data into the desktop project ---------------------------------------------------

    // Merges the mobile binder with the desktop items and moves the files of every item folder left in
    // "Mobile/Data" into the desktop data, removing each item folder once its files are in. The engine's
    // desktop info then describes the merged project. A desktop file the item folder lacks is removed only
    // when the readable checksums file lists the folder and not the file. The mobile folder itself stays
    // until the caller has written the new project index (removeMobileFolder). The out-places may be null.
    bool updateDesktopDataFromMobileDataWithObsoleteDocuments_updatedUUIDs_collectionUUIDs_error(
        PLMBinderDocumentList* obsolete, QStringList* updatedUUIDs, QStringList* collectionUUIDs,
        platform::Error* error);
    // Puts a copy of the desktop item, with the mobile item's synced attributes and children, in the mobile
    // item's place; null (and a log line) when the mobile item is in neither its parent nor the list.
    PLMBinderDocumentPointer replaceMobileBinderDocument_withCopyOfDesktopBinderDocument_inBinder(
        const PLMBinderDocumentPointer& mobile, const PLMBinderDocument& desktop, PLMBinderDocumentList& binder);
    static bool projectFile_matchesMobileFile(const QString& desktopPath, const QString& mobilePath);
    static bool mobileFileAtPath_matchesSHA1Value_andOriginalProjectFile(
        const QString& mobilePath, const QString& digest, const QString& desktopPath);
    // Collapses the copies cloud services leave of the mobile settings files into the newest one.
    void cleanUpMobileSettingsFiles();
    bool removeMobileFolder();

    // --- The sync run ----------------------------------------------------------------------------------------

    // One whole mobile sync of the open project. While the project opens, the merged binder is taken in
    // place; otherwise the new index is written and the project reloaded through the reload handler. False
    // when an opening project should close (the user chose "Close"), or a run on request failed.
    bool syncMainDocumentWithMobileFiles_isOpeningProject(PLMProjectPort& document, bool isOpeningProject) override;
    // Asks whether to sync when "Mobile/binder.mob" is there and was not declined at its current date.
    void checkForMobileChangesAndSyncIfNecessaryForMainDocument(PLMProjectPort& document) override;
    bool isSyncingWithMobile(const PLMProjectPort& document) const;
    // Notes the sync numbers of items deleted completely, for the next sync with an external folder.
    void recordDeletedDocumentUniqueIDsSinceLastSyncIfNecessary_folderSyncMap(
        PLMProjectPort& document, const QStringList& uuids, const QMap<QString, qint64>& folderSyncMap) override;
    // Closes and reopens a project after a run wrote its new index (the application installs it).
    using ReloadHandler = std::function<void(
        PLMProjectPort& document, const QStringList& updatedUUIDs, const QStringList& collectionUUIDs)>;
    static void setReloadHandler(ReloadHandler handler);
    // Puts the updated items into the "Synced Documents" collection (made only for some), asking once
    // whether to show it after every sync.
    static void createSyncedDocumentsCollectionIfNecessaryForMainDocument_conflictUUIDs(
        PLMMobileSyncDocument& document, const QStringList& uuids);

    // --- Several index files -------------------------------------------------------------------------------

    // Keeps the newest index file of the package under the package's name and moves the others to the Trash
    // (or, without one, renames them "{name}.plumx-conflicted").
    bool checkForConflictsInProjectAtPath_resolveAutomatically_plumxFilesCount_error(const QString& projectPath,
        bool resolveAutomatically, qint64* plumxFilesCount, platform::Error* error) override;
    // Sets aside the copies a cloud service left beside the package's known side files ("ui 2.plist").
    static void cleanOtherConflictedFilesInProjectAtPath(const QString& projectPath);

    // --- Projects made on the mobile edition -----------------------------------------------------------------

    // Only "Mobile" (with a ".mob" file somewhere in the package), "Settings", "_MobileBackup" and stub index
    // files at the top of the package; hidden files do not count.
    bool isMobileProjectAtPath(const QString& projectPath) const override;
    // Turns such a package into a desktop project. Nothing is converted unless "Mobile" was copied whole to
    // "_MobileBackup"; after a later failure the package is put back as it was.
    bool createProjectFilesFromMobileFolderAtProjectPath_error(
        const QString& projectPath, platform::Error* error) override;

private:
    // Asserts and logs when the package path is missing.
    bool requireProjectPath(const char* operation) const;
    void startStage(const QString& description, qint64 steps);
    void processStep(qint64 step, const QString& description);
    void endStage();
    void fileConflictItem(const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& owner,
        PLMBinderDocumentList& binder, UUIDTable& uuidTable, PLMBinderDocumentPointer& subfolder,
        QMap<QString, QString>& linkInfo);
    struct MergeState;
    void mergeLedByMobile(MergeState& state);
    void mergeLedByDesktop(MergeState& state);
    bool isSettled(const MergeState& state, const PLMBinderDocument& desktop, const PLMBinderDocument& mobile);
    // The dated subfolder of "Conflicts" this merge files into, made on first use.
    PLMBinderDocumentPointer conflictsSubfolder(MergeState& state);
    // Moves the item folder aside to a new unique name; the new path, or empty when the move failed.
    QString moveItemFolderAside(const QString& uuid) const;
    // A new empty item folder in the data folder; empty when it could not be made.
    QString makeConflictFolder(const QString& dataFolder) const;

    QString m_projectPath;
    // Of the installed engine: the documents in a run or being asked, and the index dates the user declined.
    QSet<const PLMProjectPort*> m_syncingDocuments;
    QSet<const PLMProjectPort*> m_askingDocuments;
    QHash<QString, QDateTime> m_ignoredSyncModDates;
    QVariantMap m_mobileProjectInfo;
    QVariantMap m_desktopProjectInfo;
    PLMMobileSyncingDelegate* m_delegate = nullptr;
    PLMMobileSyncingProgressDelegate* m_progressDelegate = nullptr;
    QDateTime m_syncDate;
    bool m_didAddFilesToConflictsFolder = false;
    bool m_conflictResolutionDidMakeChanges = false;
};
