#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectIndexWritesPort.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class PLMIndexFileWriter;
class PLMProjectIndexWriter;
class PLMProjectPort;
struct PLMProjectIndexContents;

// The project's writers and the parts of a save that need no more of the project than what is handed in:
// the index (its pieces kept from save to save, the project's own index written on a thread of its own),
// the copy of a package for Save As and Save To, and the names a rescue after a failed save writes under.
// The project document owns one; the rest of a save (which items, the rescue of the open texts, the
// alerts) stays with the document.
class PLM_EXPORT PLMProjectSaver : public PLMProjectIndexWritesPort {
public:
    // The project's own index could not be written: the failure arrives after the save that handed it in.
    using IndexWriteFailureHandler = std::function<void(const QString& reason)>;

    explicit PLMProjectSaver(IndexWriteFailureHandler indexWriteFailed);
    // What was saved reaches the disk first.
    ~PLMProjectSaver() override;
    PLMProjectSaver(const PLMProjectSaver&) = delete;
    PLMProjectSaver& operator=(const PLMProjectSaver&) = delete;

    // The flag of a save the user asked for, one for the whole program.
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

    // Writes the project's edited PDF items as their "content.pdf" in the data folder (of the project or
    // of its copy); a file that cannot be written is named in an alert and stays edited.
    static void writeUnsavedPDFDocuments(PLMProjectPort& project, const QString& dataFolderPath);
    // Copies the package at currentPath to targetPath, replacing what is there, with the index named after
    // the new package and without the user's own settings of this one; progress shows when the package's
    // data folder holds many items. False when the copy could not be made; only what the copy left behind
    // is removed then.
    static bool copyPackage(const QString& currentPath, const QString& targetPath, const QString& dataFolderPath);
    // Whether one path lies inside the other (or both name the same folder).
    static bool pathsOverlap(const QString& first, const QString& second);
    // A file name made from an item title: no path separators, no "..", no control characters, not hidden,
    // and short enough for any file system.
    static QString safeFileNameFromTitle(const QString& title);
    // Where a failed save rescues the texts: the first free "<package name> Recovered" on the Desktop.
    static QString recoveryFolderPathForProjectPath(const QString& projectPath);

private:
    IndexWriteFailureHandler m_indexWriteFailed;
    IndexDataWriter m_indexDataWriter;
    // Keeps what it wrote of each item for the next save.
    std::unique_ptr<PLMProjectIndexWriter> m_indexWriter;
    // Writes this project's index away from the main thread (made at the first save).
    std::unique_ptr<PLMIndexFileWriter> m_indexFileWriter;
    std::optional<EditedSynopsis> m_editedSynopsisInfo;
    quint64 m_nextWritingHistorySaveType = 0;
};
