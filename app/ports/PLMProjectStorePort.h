#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMProjectSnapshotsPort.h"

class PLMProjectPort;

// The open project as it lives on disk and in its caches: the package and its files and folders, the item
// texts' storages and their loading, saving and backups, snapshots, the search index and the lock file.
// The project document implements it (app/document/PLMMainDocument.h); the static helpers need no open
// project.
class PLM_EXPORT PLMProjectStorePort : public PLMProjectDocumentPort,
                                       public PLMProjectSearchStringsPort,
                                       public PLMItemFilesPort,
                                       public PLMProjectSavingPort,
                                       public PLMItemTextStoragesPort,
                                       public PLMProjectSnapshotsPort {
public:
    virtual ~PLMProjectStorePort();

    // This part of a project (null for null).
    static PLMProjectStorePort& of(PLMProjectPort& project);
    static const PLMProjectStorePort& of(const PLMProjectPort& project);
    static PLMProjectStorePort* of(PLMProjectPort* project);
    static const PLMProjectStorePort* of(const PLMProjectPort* project);

    virtual void rebuildSearchIndexStringsOfBinderDocument_force(const PLMBinderDocumentPointer& item, bool force) = 0;
    virtual void rebuildSearchIndexStringsOfBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual void rebuildSearchIndexStringsForBinderDocumentsWithUUIDs(const QStringList& uuids) = 0;
    virtual bool hasFinishedLoading() const = 0;
    virtual bool isLoadingInterface() const = 0;
    static QString plumXMLPathForProjectPath(const QString& projectPath);

    // The expected index when it exists, else the newest ".plumx" directly in the package, else null.
    static QString firstExistingPlumXMLFileForProjectPath(const QString& projectPath);

    // The project's own backup settings (kept in the project index); setting one marks the project changed.
    virtual bool isExcludedFromAutomaticBackups() const = 0;
    virtual bool usesCustomBackupFolder() const = 0;
    virtual QString customBackupFolderPath() const = 0;

    // A backup into the backup folder, named after the project ("Book-bak.zip", with the date when so set)
    // and made unique; afterwards the oldest of the project's backups beyond the number kept are deleted. An
    // automatic backup does nothing (and succeeds) while automatic backups are off or the project is excluded.
    // False when it failed (its error was shown) or the user gave up on a missing folder.
    virtual bool performAutomaticBackupIfNecessary_excludeMobileFiles(bool automatic, bool excludeMobileFiles) = 0;
    virtual bool performAutomaticBackupIfNecessary(bool automatic) = 0;

    virtual platform::Image iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays(
        const PLMBinderDocumentPointer& item, bool isOpenFolder, bool showTemplatesOverlays)
        = 0;

    // The item and its ancestors up to the top level; "-" for no item.
    virtual std::unique_ptr<platform::Menu> pathMenuForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual QString bookmarksDefaultFolderUUID() const = 0;

    // The folder of the stored UUID (null when it names no item), or the research folder when none is stored.
    virtual PLMBinderDocumentPointer bookmarksDefaultFolder() const = 0;
    virtual bool suppressBookmarksFolderCheck() const = 0;

    // The bookmark's item, file or web page in a quick reference panel with its bookmarks pane showing.
    virtual void showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index) = 0;

    // Writes the list when it changed. A failed write is logged and the list stays marked for the next save.
    virtual bool saveRecentsFileIfNeededToProjectURL(const QUrl& projectURL) = 0;

    // The first image file listed in "Settings/FreeformBackground", or null.
    virtual QString freeformCorkboardBackgroundImagePath() const = 0;

    // An icon file was renamed: items using exactly the old name take the new one (nothing for a change of
    // case only).
    virtual void customIconNameWasChangedFromOldFilename_toNewFilename(const QString& oldName, const QString& newName)
        = 0;

    // Every icon the project can use, as maps with "Title" and "Path" (files of the project's "Icons" folder,
    // then of the application's, which a project file of the same name hides) or "Name" (built-in icons).
    virtual QVariantList allCustomIconFilenamesSortedAlphabetically(bool sort) const = 0;
    virtual PLMIconManagerSheet* iconManagerSheetIfLoaded() const = 0;

    // What the snapshot views use of the project's snapshot store; made on first use.
    virtual PLMDocumentSnapshotStore& snapshotStoreServices() = 0;

    // "Settings/scriptformat.xml" of the package: the project's own script format (none: the screenplay).
    virtual QString customScriptSettingsPath() const = 0;
    virtual void orderFrontConvertScriptFormatSheetWithOldScriptFile(const QString& oldFormat) = 0;

    // After the sheet rewrote the project's format file: the cached format goes and the change is posted.
    virtual void scriptSettingsFileDidChange() = 0;

    // The user's "ScriptFormats" folder (made when asked) and the program's own formats.
    virtual QString userScriptFormatsFolder(bool create) const = 0;
    virtual QString programScriptFormatsFolder() const = 0;
    virtual QVariantMap RTFFolderSyncingAttributes() const = 0;
    virtual QString defaultExportFolder() const = 0;

    // --- Sync with an external folder
    // The map of item UUIDs to the numbers their files in the sync folder carry; each change marks the
    // project changed.
    virtual const QMap<QString, qint64>& externalFolderSyncIDMap() const = 0;
    virtual void clearExternalFolderSyncIDMap() = 0;

    // Nothing when there is no import controller.
    virtual std::optional<PLMBinderDocumentList> importFiles_intoParent_atIndex(
        const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index)
        = 0;

    virtual std::optional<PLMBinderDocumentList> importResearchFilesAsAliases_intoParent_atIndex(
        const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index)
        = 0;

    // A web address made into an item at the place (a null parent and index -1: at the selection); nothing
    // without an import controller, a null item when the import failed.
    virtual std::optional<PLMBinderDocumentPointer> importWebFileAtURL_intoParent_atIndex_title(
        const QUrl& url, const PLMBinderDocumentPointer& parent, qsizetype index, const QString& title)
        = 0;

    // Where imported items go: after the selected item, into a selected folder, else at the end of Research.
    virtual void getImportParent_andIndex(PLMBinderDocumentPointer* parent, qsizetype* index) const = 0;

    // The close sequence (once). For a reload after a mobile sync the last save and the backup are left out.
    virtual void cleanUpProjectBeforeCloseForMobileSyncReload(bool mobileSyncReload) = 0;

    // --- The item files and UI state that a copy in the previous project format takes
    // The item's files in the package (a path is answered whether or not the file exists).
    virtual QString notesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString stylesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString notesStylesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    // The platform's own UI state ("Settings/ui.plist") and its older keys, with items by number.
    virtual const QVariantMap& platformSpecificUIStates() const = 0;
    virtual QVariantMap legacyUISettingsWithBinderIDAndTitleMap(const PLMBinderIDAndTitleMap& map) = 0;
    // The project index in the previous format; without a map, one is generated.
    virtual std::optional<QByteArray> legacyPlumenerProjectXMLDataWithBinderIDAndTitleMap(
        const std::optional<PLMBinderIDAndTitleMap>& map, platform::Error* error = nullptr)
        = 0;

    // --- The files of imported items
    // Written through the binder's pasteboard services of this project.
    virtual PLMBinderPasteboardPort& itemFiles() = 0;
    // The item's folder in the package, made when missing; null without a package.
    virtual QString folderForBinderDocument(const PLMBinderDocumentPointer& item) = 0;

    // --- Other project packages, as imports, merges and recoveries read them (nothing here writes into them)
    // Updates an older package (a copy) in place without asking.
    virtual bool updateProjectAtPath_error(const QString& path, platform::Error* error) = 0;
    virtual bool isMobileProjectAtPath(const QString& path) const = 0;
    // The index with its fall-backs (another index file, the zipped copies), read without repairing the package;
    // null when none can be read.
    virtual platform::XMLElement otherProjectXMLElementAtPath_author_projectIdentifier(
        const QString& path, QString* author, QString* identifier)
        = 0;
    virtual std::optional<PLMBinderDocumentList> binderContentsFromProjectXMLElement(const platform::XMLElement& root)
        = 0;
    // The other project's metadata and styles translated onto this one, for one import or merge.
    virtual std::unique_ptr<PLMProjectItemsMapping> mappingFromOtherProjectAtPath(
        const QString& path, const platform::XMLElement& root)
        = 0;
    // The package's search strings by item UUID; nothing without a readable "Files/search.indexes".
    virtual std::optional<QHash<QString, PLMOtherProjectSearchStrings>> searchStringsOfOtherProjectAtPath(
        const QString& path)
        = 0;
    // The item's snapshot folder here (the snapshots folder made when missing), and a copy of snapshots.
    virtual QString snapshotsFolderForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual void copySnapshotsFromFolder_toFolder(const QString& source, const QString& destination) = 0;
    // Whether the item's text on disk matches the other item folder's (the merge saves the project first).
    virtual bool mainTextOnDiskForBinderDocument_matches(const PLMBinderDocumentPointer& item,
        const QString& otherFolder, QDateTime* existingModDate, QDateTime* otherModDate) const = 0;
    virtual bool synopsisOnDiskForBinderDocument_matches(const PLMBinderDocumentPointer& item,
        const QString& otherFolder, QDateTime* existingModDate, QDateTime* otherModDate) const = 0;
    virtual bool notesOnDiskForBinderDocument_matches(const PLMBinderDocumentPointer& item, const QString& otherFolder,
        QDateTime* existingModDate, QDateTime* otherModDate) const = 0;
    // The other item folder's texts in this project's styles.
    virtual std::optional<platform::MutableAttributedString> otherMainText(
        const QString& otherFolder, const QString& otherProjectPath, const JXStyleList& otherStyles)
        = 0;
    virtual std::optional<platform::MutableAttributedString> otherNotesText(
        const QString& otherFolder, const QString& otherProjectPath, const JXStyleList& otherStyles)
        = 0;
    virtual QString otherSynopsis(const QString& otherFolder) = 0;
};
