#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectBackupsPort.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class PLMProgressPanel;
class PLMProjectChangeTracker;
class PLMProjectPort;
struct PLMBackupSettings;

namespace platform {
struct Error;
} // namespace platform

// The backups of one project: its own backup settings (kept in the project index), where its backups go,
// the moments a backup is due, the trimming of old backups, and the state of the backups while the project
// is open. The project document owns one and hands it out as the project's backups part; writing one backup
// of the package stays with the document, which saves the project first.
//
// It reaches the project through its port, the settings in the project's index and its change tracker.
class PLM_EXPORT PLMProjectBackups : public PLMProjectBackupsPort {
public:
    // What the backups ask of the document beyond its port.
    struct Hooks {
        // Saves the project, then writes one backup to exactly this path.
        std::function<bool(const QString& path, bool zipped, bool excludeMobileFiles, platform::Error* error)>
            backupProjectToPath;
        // Warns when the project lies in its own backup folder; true when it warned.
        std::function<bool()> checkProjectIsInBackupFolder;
        std::function<void(const platform::Error& error)> presentError;
    };

    PLMProjectBackups(
        PLMProjectPort& project, PLMBackupSettings& settings, PLMProjectChangeTracker& changes, Hooks hooks);
    ~PLMProjectBackups() override;
    PLMProjectBackups(const PLMProjectBackups&) = delete;
    PLMProjectBackups& operator=(const PLMProjectBackups&) = delete;

    // The project's own backup settings (kept in the project index); setting one marks the project changed.
    bool isExcludedFromAutomaticBackups() const override;
    void setExcludedFromAutomaticBackups(bool excluded) override;
    bool usesCustomBackupFolder() const override;
    void setUsesCustomBackupFolder(bool uses) override;
    QString customBackupFolderPath() const override;
    void setCustomBackupFolderPath(const QString& path) override;
    // The project's custom folder when it is used and exists, else the preferences' backup folder.
    QString backupFolderPath() const;
    // The preferences' backup folder (the default one when none is set).
    static QString automaticBackupFolderPath();

    // A backup into the backup folder, named after the project ("Book-bak.zip", with the date when so set)
    // and made unique; afterwards the oldest of the project's backups beyond the number kept are deleted. An
    // automatic backup does nothing (and succeeds) while automatic backups are off or the project is excluded.
    // False when it failed (its error was shown) or the user gave up on a missing folder.
    bool performAutomaticBackupIfNecessary_excludeMobileFiles(bool automatic, bool excludeMobileFiles) override;
    bool performAutomaticBackupIfNecessary(bool automatic) override;
    // The moments a backup is due (callers: the window becoming main, the manual save, the final save on close).
    bool performBackupAfterOpeningIfNecessary();
    bool performBackupOnManualSaveIfNecessary();
    bool performBackupOnCloseIfNecessary();

    // The backups of the project in the folder, by the names backups are given ("Book-bak.zip",
    // "Book-bak3.plum", "Book-bak-2024-05-01T10-30_2.zip"), oldest first.
    static QStringList backupPathsInFolder_forProjectName(const QString& folder, const QString& projectName);
    // Deletes the oldest of those backups until keep remain (at least one), never the path kept.
    static void trimBackupsInFolder_forProjectName_keep_sparingPath(
        const QString& folder, const QString& projectName, qint64 keep, const QString& sparedPath);

    // Set while the project closes because of an error: no backups then.
    bool isClosingWithError() const { return m_closingWithError; }
    void setClosingWithError(bool closing) { m_closingWithError = closing; }
    // The panel of the backup being written; null until one was needed.
    PLMProgressPanel* backupProgressPanel() const { return m_backupProgressPanel.get(); }
    // The same panel, made on first need.
    PLMProgressPanel& progressPanel();

private:
    PLMProjectPort& m_project;
    PLMBackupSettings& m_settings;
    PLMProjectChangeTracker& m_changes;
    Hooks m_hooks;
    bool m_closingWithError = false;
    std::unique_ptr<PLMProgressPanel> m_backupProgressPanel;
};
