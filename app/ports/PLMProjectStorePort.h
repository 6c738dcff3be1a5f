#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectBackupsPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectFoldersPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMProjectSnapshotsPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"

class PLMProjectPort;

// The open project as it lives on disk and in its caches: the package and its files and folders, the item
// texts' storages and their loading, saving and backups, snapshots, the search index and the lock file.
// The project document implements it (app/document/PLMMainDocument.h); the static helpers need no open
// project.
class PLM_EXPORT PLMProjectStorePort : public PLMProjectDocumentPort,
                                       public PLMProjectPathPort,
                                       public PLMProjectUIStatesPort,
                                       public PLMItemFilesPort,
                                       public PLMProjectSavingPort,
                                       public PLMProjectSnapshotsPort,
                                       public PLMProjectBackupsPort,
                                       public PLMProjectFoldersPort {
public:
    virtual ~PLMProjectStorePort();

    // This part of a project (null for null).
    static PLMProjectStorePort& of(PLMProjectPort& project);
    static const PLMProjectStorePort& of(const PLMProjectPort& project);
    static PLMProjectStorePort* of(PLMProjectPort* project);
    static const PLMProjectStorePort* of(const PLMProjectPort* project);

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
