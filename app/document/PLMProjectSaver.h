#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/ports/PLMProjectSavingPort.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class PLMBinderDocument;
class PLMIndexFileWriter;
class PLMItemTextStore;
class PLMProgressPanel;
class PLMOpenPackage;
class PLMProjectBackups;
class PLMProjectChangeTracker;
class PLMProjectData;
class PLMProjectMetadataModels;
class PLMProjectPrinting;
class PLMProjectSearchIndex;
class PLMProjectSnapshots;
class PLMProjectWritingSessionPort;
class PLMProjectIndexWriter;
class PLMProjectPort;
class QUrl;
struct PLMProjectIndexContents;
namespace platform {
class AttributedString;
struct Error;
} // namespace platform

// The project's writers and the parts of a save around them: the index (its pieces kept from save to save,
// the project's own index written on a thread of its own, its failure), the copy of a package for Save As
// and Save To, the snapshots and PDF files a save writes, the progress of a long close, and the names a
// rescue after a failed save writes under. The project document owns one; the rest of a save (which items,
// the rescue of the open texts, the alerts) stays with the document.
//
// It answers the project's saving part, reaching the project through its parts, its change tracker and the
// hooks the document gives for the Save command and the close sequence.
class PLM_EXPORT PLMProjectSaver : public PLMProjectIndexWritesPort, public PLMProjectSavingPort {
public:
    using Pointer = std::shared_ptr<PLMBinderDocument>;
    // Writes the data of an index file to the path (tests simulate a full disk with their own).
    using IndexDataWriter = std::function<bool(const QByteArray& data, const QString& path)>;

    // The owners a save reaches beyond the project's port, bound at construction and used once the project is
    // made: the change tracker (what is unsaved), the metadata models (their lists go into the index), the
    // project's data (the items read with the index while no binder holds them yet), the backups (a close for
    // an error; the backups of a close and of a manual save), the open package (its lock, its checksums and
    // whether another folder stands at its path), the snapshots, the search index, the writing session and
    // the printing (the Quick Look preview).
    struct Parts {
        PLMProjectChangeTracker& changes;
        PLMItemTextStore& texts;
        const PLMProjectMetadataModels& metadataModels;
        const PLMProjectData& data;
        PLMProjectBackups& backups;
        PLMOpenPackage& openPackage;
        PLMProjectSnapshots& snapshots;
        PLMProjectSearchIndex& searchIndex;
        PLMProjectWritingSessionPort& writingSession;
        PLMProjectPrinting& printing;
    };
    // What the saver asks of the project document itself.
    struct Hooks {
        std::function<QString(const QString& projectPath)> dataFolderPathForProjectPath;
        // The text of this program's lock file in the package at that URL (the open package writes it).
        std::function<QByteArray(const QUrl& projectURL)> lockFileData;
        // After a save that failed in place: the open texts are rescued and the project closes.
        std::function<void(const platform::Error& error)> recoverFilesForLostPackageAndCloseWithError;
        // What the Save command and the close sequence ask of the document.
        std::function<void()> cancelDelayedSave;
        std::function<bool()> checkExternalSyncFolderNeedsUpdating;
        std::function<void()> removeAllUISettings;
        std::function<bool(const QUrl& projectURL)> saveUISettingsFileToProjectURL;
        std::function<QString()> searchIndexStringsFilePath;
        std::function<void()> generateDocumentChecksums;
        // The Save command with the Option key held rebuilds every search string from the files.
        std::function<void()> rebuildAllSearchIndexStringsAndForceRebuildAllMediaFileStrings;
    };

    PLMProjectSaver(PLMProjectPort& project, Parts parts, Hooks hooks);
    // What was saved reaches the disk first.
    ~PLMProjectSaver() override;
    PLMProjectSaver(const PLMProjectSaver&) = delete;
    PLMProjectSaver& operator=(const PLMProjectSaver&) = delete;

    // The flag of a save the user asked for, one for the whole program: set by saveDocument with a sender,
    // cleared at the end of the next write.
    // Whether this session's first save kept the index it replaced as "binder.backup" (later saves keep it
    // as "binder.autosave").
    bool hasBackedUpPlumXFile() const { return m_hasBackedUpPlumXFile; }
    void setHasBackedUpPlumXFile(bool backedUp) { m_hasBackedUpPlumXFile = backedUp; }
    static bool isManualSave();
    static void setManualSave(bool manual);

    // Writes the index of the project at projectPath to indexPath, removing removedCopies and zipping the
    // index it replaces into copies. The project's own index is written on the writer's thread (true at
    // once; a failure goes to the failure handler); the index of a copy is on disk when this returns.
    bool writeProjectIndex(const PLMProjectIndexContents& contents, const QString& projectPath,
        const QString& indexPath, const QStringList& removedCopies, const QStringList& copies);
    // The next saves use the new writer: the current one finishes what it was given first.
    void setIndexDataWriter(IndexDataWriter writer) override;
    // Waits until what was saved is on disk; false when the index could not be written.
    bool finishPendingSaves() override;
    // Waits until what was saved is on disk, leaving a failure to be delivered.
    void waitForPendingSaves();
    // Finishes the pending writes and drops the writer of the project's own index.
    void endPendingSaves();

    // A synopsis typed but not yet in the item's synopsis text: the save of that item takes it.
    struct EditedSynopsis {
        QString binderUUID;
        QString synopsis;
    };
    const std::optional<EditedSynopsis>& editedSynopsisInfo() const { return m_editedSynopsisInfo; }
    void setEditedSynopsisInfo(const std::optional<EditedSynopsis>& info) { m_editedSynopsisInfo = info; }
    // 1: the history changed, write its file at the latest when the project closes; 2: the next save writes
    // the writing history file.
    quint64 nextWritingHistorySaveType() const { return m_nextWritingHistorySaveType; }
    void setNextWritingHistorySaveType(quint64 type) { m_nextWritingHistorySaveType = type; }
    // The close sequence removes the project's UI settings instead of writing them.
    bool clearUISettingsOnClose() const { return m_clearUISettingsOnClose; }
    void setClearUISettingsOnClose(bool clear) override { m_clearUISettingsOnClose = clear; }

    // --- The saving part

    void forceUISettingsSave() override;
    bool binderDocumentIsUnsaved(const Pointer& item) const override;
    // Re-arms the automatic save: autosavePeriod seconds after now when the project has changes and a window.
    void rescheduleAutosaveIfNeeded() override;
    // The Save command (sender null: an automatic save); answers whether the project was saved.
    // A sender marks a save the user asked for: it also takes snapshots and writes the UI state; with the
    // Option key held it first rebuilds every search string from the files.
    bool saveDocument(QObject* sender) override;
    // Saves at once when the project has changes; answers whether nothing was left unsaved.
    bool saveProjectIfNecessary() override;
    // Writes the held synopsis of an item that has no "synopsis.txt" yet (import, new items).
    void saveSynopsisAsTextFileIfNecessaryForBinderDocument(const Pointer& item) override;
    // Edited PDF items waiting to be written as their "content.pdf".
    QHash<QString, std::shared_ptr<platform::PDFDocument>>& unsavedPDFDocuments() override;
    // A synopsis being typed in a card or outliner cell: kept for the item's save until committed.
    void cacheEditsToSynopsis_ofBinderDocument(const QString& text, const Pointer& item) override;
    void cleanUpProjectBeforeClose() override;
    // The close sequence (once). For a reload after a mobile sync the last save and the backup are left out.
    void cleanUpProjectBeforeCloseForMobileSyncReload(bool mobileSyncReload) override;
    // Saves (when forced), writes the search strings, the checksum table and the UI state, and removes the
    // lock file when asked.
    void saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(
        bool removeLock, bool forceProjectSave, bool showSaveProgress) override;

    // The parts of a Save As or Save To into another package.
    bool saveCopyOfProjectToURL(const QUrl& target, bool saveTo, platform::Error* error);
    // The document's index (with its binder, collections and lists) through writeProjectIndex.
    bool writeProjectIndexToPath(const QString& indexPath, const QStringList& removedCopies, const QStringList& copies);
    // A snapshot of each text changed since the last manual save, unless one already holds it.
    void takeSnapshotsOfItemsChangedSinceLastManualSave();
    // Writes the files of every unsaved item into the package at the URL (the open one or a copy), then what
    // the save takes with them (snapshots when asked, PDF files, the writing history) and the index, and the
    // Quick Look files when asked. What could not be written stays unsaved; false then.
    bool saveChangedProjectFilesToURL_includingQuickLookInformation_takeSnapshots(
        const QUrl& projectURL, bool includeQuickLook, bool takeSnapshots);
    // Writes the item's files that changed into that package and takes its search strings; false when one of
    // them could not be written.
    bool saveContentsOfBinderDocumentWithUniqueID_toProjectURL(const QString& uuid, const QUrl& projectURL);
    void writeUnsavedPDFDocumentsIntoProjectAtPath(const QString& projectPath);

    // The panel of a long close ("Preparing to save..."); null until one was needed.
    PLMProgressPanel* saveProgressPanel() const { return m_saveProgressPanel.get(); }
    // Shows the panel (made on first need) under the title.
    void beginSaveProgress(const QString& title);
    // The step of the close the panel names, while it shows.
    void showSaveProgressText(const QString& text);
    void endSaveProgress();

    // Writes the project's edited PDF items as their "content.pdf" in the data folder (of the project or
    // of its copy); a file that cannot be written is named in an alert and stays edited.
    static void writeUnsavedPDFDocuments(PLMProjectPort& project, const QString& dataFolderPath);
    // Copies the package at currentPath to targetPath, replacing what is there, with the index named after
    // the new package and without the user's own settings of this one; progress shows when the package's
    // data folder holds many items. The copy is made beside the target and takes its place once whole: false
    // when it could not be made, and what stood at the target is left as it was then.
    static bool copyPackage(const QString& currentPath, const QString& targetPath, const QString& dataFolderPath);
    // The copy of copyPackage, made hidden beside targetPath (its index named for targetPath); its path, or
    // empty when it could not be made (nothing of it is left then; diskFull tells a full disk).
    static QString copyPackageBeside(
        const QString& currentPath, const QString& targetPath, const QString& dataFolderPath, bool* diskFull);
    // Puts the copy at targetPath; what stood there is moved aside (its path in aside, empty when nothing
    // stood there) for the caller to remove once the copy is saved into, or to put back. False when the
    // copy could not be put in place; what stood there is back then.
    static bool putCopyInPlace(const QString& staging, const QString& targetPath, QString* aside);
    // Whether one path lies inside the other (or both name the same folder).
    static bool pathsOverlap(const QString& first, const QString& second);
    // A file name made from an item title: no path separators, no "..", no control characters, not hidden,
    // and short enough for any file system.
    static QString safeFileNameFromTitle(const QString& title);
    // Where a failed save rescues the texts: the first free "<package name> Recovered" on the Desktop.
    static QString recoveryFolderPathForProjectPath(const QString& projectPath);

private:
    // A folder other than the package opened stands at its path (put there meanwhile): nothing is written
    // into it.
    bool isAnotherFolderAtPackagePath();
    static void removeItem(const QString& path);
    // The project's own index could not be written: the failure arrives after the save that handed it in.
    void indexWriteFailed(const QString& reason);

    PLMProjectPort& m_project;
    Parts m_parts;
    Hooks m_hooks;
    IndexDataWriter m_indexDataWriter;
    // Keeps what it wrote of each item for the next save.
    std::unique_ptr<PLMProjectIndexWriter> m_indexWriter;
    // Writes this project's index away from the main thread (made at the first save).
    std::unique_ptr<PLMIndexFileWriter> m_indexFileWriter;
    std::optional<EditedSynopsis> m_editedSynopsisInfo;
    quint64 m_nextWritingHistorySaveType = 0;
    bool m_clearUISettingsOnClose = false;
    std::unique_ptr<PLMProgressPanel> m_saveProgressPanel;
    bool m_hasBackedUpPlumXFile = false;
    // Why the index of the last copy could not be written (a full disk names the disk), or empty.
    QString m_copyIndexFailure;
};
