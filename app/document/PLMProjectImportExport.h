#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectImportExportPort.h"

#include <QString>
#include <functional>
#include <memory>

class PLMProjectCommandRegistrar;
class PLMProjectMainWindowState;
class PLMProjectPort;
class PLMExportProjectPort;
class PLMExportControllerPort;
class PLMFolderSyncPort;
class QTimer;

// The project's import, folder sync and export: the controllers and sheets the makers installed at launch
// make for it on first use, the Import, Export and folder sync commands, and the timer of the mobile sync.
// The document owns it; main thread only.
class PLM_EXPORT PLMProjectImportExport : public PLMProjectImportExportPort {
public:
    // What the commands ask of the project document beyond its parts.
    struct Host {
        // The Import commands that need no more than an open panel or a sheet on the project window.
        std::function<void()> importResearchFilesAsAliases;
        std::function<void()> importPlainTextScreenplay;
        std::function<void()> importPlumenerProject;
        std::function<void()> orderFrontImportWebPageSheet;
        // The key under which the folder export last wrote to is kept.
        std::function<QString()> defaultExportFolderAutosaveName;
        // The project's share of the export (what the export controller is made with).
        std::function<PLMExportProjectPort&()> exportServices;
        std::function<void()> mobileFolderPollingTimerFired;
    };
    // The main window's state hands actions to the window's commands (the panels that warn of converters are the
    // window's).
    PLMProjectImportExport(PLMProjectPort& project, const PLMProjectMainWindowState& mainWindow, Host host);
    ~PLMProjectImportExport() override;

    PLMImportControllerPort* importController() override;
    PLMProjectReplaceSheet* projectReplaceSheet() override;
    std::optional<PLMBinderDocumentPointer> importWebFileAtURL_intoParent_atIndex_title(
        const QUrl& url, const PLMBinderDocumentPointer& parent, qsizetype index, const QString& title) override;
    void setDefaultExportFolder(const QString& folder) const override;
    QString defaultExportFolder() const override;
    bool hasMobileFolderPollingTimer() const override;

    // Registers the Import commands ("importFiles", "importResearchFilesAsAliases", "importAndSplitFile" and
    // "importPlainTextScreenplay", each asking for files in an open panel on the project window, and
    // "orderFrontImportWebPageSheet", asking for a web address in a sheet), the folder sync commands and the
    // Export commands ("exportFiles", "exportAsOPML", "exportOutlinerAsSeparatedValuesFile", "exportAnnotations"
    // and "exportAsPlumener2Project").
    void registerCommands(PLMProjectCommandRegistrar& registrar);

    // The project's folder sync controller, made on first use by the maker installed at launch; null without.
    PLMFolderSyncPort* folderSyncingController() const;
    // Its sheet, syncing at once or not; a beep without the controller.
    void orderFrontFolderSyncingSheet(bool syncImmediately);
    bool canSyncWithExternalFolderImmediately() const;

    // The project's export commands, made on first use by the maker installed at launch; null without one.
    PLMExportControllerPort* exportController();

    // The mobile sync looks for changes every PLMSyncCheckForChangesInterval seconds (none for 0 or less).
    void resetMobileFolderPollingTimer();

private:
    PLMProjectPort& m_project;
    const PLMProjectMainWindowState& m_mainWindow;
    Host m_host;
    std::unique_ptr<PLMImportControllerPort> m_importController;
    // Made on first use, also while commands are validated.
    mutable std::unique_ptr<PLMFolderSyncPort> m_folderSyncingController;
    std::shared_ptr<PLMProjectReplaceSheet> m_projectReplaceSheet;
    std::unique_ptr<PLMExportControllerPort> m_exportController;
    std::unique_ptr<QTimer> m_mobileFolderPollingTimer;
};
