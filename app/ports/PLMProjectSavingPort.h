#pragma once

#include "app/PlumenerExport.h"
#include <QStringList>

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <memory>

class PLMProjectPort;
class PLMBinderDocument;
class PLMProjectSync;
namespace platform {
class PDFDocument;
struct Error;
} // namespace platform

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;

// Saving the project (the Save command, automatic saves, pending writes, the close sequence's last save);
// for the window's commands and whatever must see the project on disk.
// The project's saver implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectSavingPort {
public:
    virtual ~PLMProjectSavingPort();

    // This part of a project (null for null).
    static PLMProjectSavingPort& of(PLMProjectPort& project);
    static const PLMProjectSavingPort& of(const PLMProjectPort& project);
    static PLMProjectSavingPort* of(PLMProjectPort* project);
    static const PLMProjectSavingPort* of(const PLMProjectPort* project);

    virtual void forceUISettingsSave() = 0;
    static bool plumXMLFileExistsRestoringFromBackupIfNecessaryForProjectAtPath_resolveConflictsAutomatically_error(
        const QString& projectPath, bool resolveAutomatically, platform::Error* error, PLMProjectSync* sync = nullptr);

    virtual bool binderDocumentIsUnsaved(const PLMBinderDocumentPointer& item) const = 0;

    // Re-arms the automatic save: autosavePeriod seconds after now when the project has changes and a window.
    virtual void rescheduleAutosaveIfNeeded() = 0;

    // The Save command (sender null: an automatic save); answers whether the project was saved.
    // A sender marks a save the user asked for: it also takes snapshots and writes the UI state; with the
    // Option key held it first rebuilds every search string from the files.
    virtual bool saveDocument(QObject* sender) = 0;

    // Saves at once when the project has changes; answers whether nothing was left unsaved.
    virtual bool saveProjectIfNecessary() = 0;

    // Writes the held synopsis of an item that has no "synopsis.txt" yet (import, new items).
    virtual void saveSynopsisAsTextFileIfNecessaryForBinderDocument(const PLMBinderDocumentPointer& item) = 0;

    // Edited PDF items waiting to be written as their "content.pdf".
    virtual QHash<QString, std::shared_ptr<platform::PDFDocument>>& unsavedPDFDocuments() = 0;

    // A synopsis being typed in a card or outliner cell: kept for the item's save until committed.
    virtual void cacheEditsToSynopsis_ofBinderDocument(const QString& text, const PLMBinderDocumentPointer& item) = 0;

    virtual void cleanUpProjectBeforeClose() = 0;

    // Saves (when forced), writes the search strings, the checksum table and the UI state, and removes the
    // lock file when asked.
    virtual void saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(
        bool removeLock, bool forceProjectSave, bool showSaveProgress)
        = 0;

    static QString plumXMLPathForProjectPath(const QString& projectPath);

    // The expected index when it exists, else the newest ".plumx" directly in the package, else null.
    static QString firstExistingPlumXMLFileForProjectPath(const QString& projectPath);

    // The close sequence (once). For a reload after a mobile sync the last save and the backup are left out.
    virtual void cleanUpProjectBeforeCloseForMobileSyncReload(bool mobileSyncReload) = 0;
};
