// The project's Import, Export and folder sync commands and their controllers.

#include "app/document/PLMProjectImportExport.h"
#include "app/commands/PLMDocumentCommandIds.h"
#include "app/document/PLMProjectCommandRegistrar.h"
#include "app/document/PLMProjectMainWindowState.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMLegacyProjectExportCommand.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMExportProjectPort.h"
#include "app/ports/PLMFolderSyncPort.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectPreferenceNames.h"
#include "app/ports/PLMProjectReplaceSheet.h"
#include "app/preferences/PLMProjectFormattingPreferences.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/foundation/PLMAcceptableTextTypes.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "framework/styles/JXStylesManager.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/UserDefaults.h"
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <limits>

// The project's import, folder sync and export helpers, made on first use by the makers the program installs
// at launch, and the commands that reach them.

PLMProjectImportExport::PLMProjectImportExport(
    PLMProjectPort& project, const PLMProjectMainWindowState& mainWindow, Host host)
    : m_project(project)
    , m_mainWindow(mainWindow)
    , m_host(std::move(host))
{
}

// Defined here, where the ports and QTimer are complete types; the header only forward-declares
// several classes that the unique_ptr members must delete.
PLMProjectImportExport::~PLMProjectImportExport() = default;

// --- Import ---------------------------------------------------------------------------------------------------

PLMImportControllerPort* PLMProjectImportExport::importController()
{
    // The maker is looked up again on each call while there is no controller, so a maker installed
    // later still takes effect. Once made, the controller is kept.
    if (!m_importController && importControllerMaker())
        m_importController = importControllerMaker()(m_project);
    return m_importController.get();
}

std::optional<PLMBinderDocumentPointer> PLMProjectImportExport::importWebFileAtURL_intoParent_atIndex_title(
    const QUrl& url, const PLMBinderDocumentPointer& parent, qsizetype index, const QString& title)
{
    // An empty optional means that there is no import controller; otherwise the controller's own
    // answer goes back unchanged.
    PLMImportControllerPort* controller = importController();
    if (!controller)
        return std::nullopt;
    return controller->importWebFileAtURL_intoParent_atIndex_title(url, parent, index, title);
}

// Adds each command with an action and, for all but the older format's export, a validator. The
// lambdas hold this, so they must not run after this object is gone. The validators call the
// getters that make controllers on first use, so merely validating a menu item can create one.
void PLMProjectImportExport::registerCommands(PLMProjectCommandRegistrar& registrar)
{
    using platform::MenuItemState;
    // Without the import subsystem (or, for splitting, its splitter) the Import commands stay off.
    const PLMProjectCommandRegistrar::Validate importing
        = [this](MenuItemState&) { return importController() != nullptr; };
    // The panels that warn of converters are the window's.
    registrar.add(
        plmcommand::importFiles,
        [this] {
            // The window is asked for when the command runs, because the validator only looks at
            // the import controller and can pass without a window.
            if (PLMDocumentWindowCommandsPort* window = m_mainWindow.windowCommandsOrBeep())
                window->importFiles();
        },
        importing);
    registrar.add(
        plmcommand::importAndSplitFile,
        [this] {
            if (PLMDocumentWindowCommandsPort* window = m_mainWindow.windowCommandsOrBeep())
                window->importAndSplitFile();
        },
        [this](MenuItemState&) {
            PLMImportControllerPort* controller = importController();
            return controller && controller->canImportAndSplit();
        });
    // This and the next three actions call straight into m_host. An unset std::function throws
    // when called, so the document must fill these fields of Host.
    registrar.add(
        plmcommand::importResearchFilesAsAliases, [this] { m_host.importResearchFilesAsAliases(); }, importing);
    registrar.add(
        plmcommand::importPlumenerProject, [this] { m_host.importPlumenerProject(); }, importing);
    registrar.add(
        plmcommand::orderFrontImportWebPageSheet, [this] { m_host.orderFrontImportWebPageSheet(); }, importing);
    registrar.add(
        plmcommand::importPlainTextScreenplay, [this] { m_host.importPlainTextScreenplay(); }, importing);

    // Without the folder sync subsystem its commands stay off.
    const PLMProjectCommandRegistrar::Validate syncing
        = [this](MenuItemState&) { return folderSyncingController() != nullptr; };
    registrar.add(
        plmcommand::syncWithExternalFolder, [this](QObject*) { orderFrontFolderSyncingSheet(false); }, syncing);
    registrar.add(
        plmcommand::orderFrontFolderSyncingSheetAndSyncImmediately, [this] { orderFrontFolderSyncingSheet(true); },
        syncing);

    // Without the export subsystem the Export commands stay off; the older format's needs none.
    const PLMProjectCommandRegistrar::Validate exporting
        = [this](MenuItemState&) { return exportController() != nullptr; };
    // Turns a member function of the export controller into a command action. The controller is
    // looked up when the command runs, so registering creates none, and a missing one ends in a
    // beep.
    const auto toExportController = [this](void (PLMExportControllerPort::*command)()) {
        return [this, command] {
            if (PLMExportControllerPort* controller = exportController())
                (controller->*command)();
            else
                platform::beep();
        };
    };
    registrar.add(plmcommand::exportFiles, toExportController(&PLMExportControllerPort::exportFiles), exporting);
    registrar.add(plmcommand::exportAsOPML, toExportController(&PLMExportControllerPort::exportAsOPML), exporting);
    registrar.add(plmcommand::exportOutlinerAsSeparatedValuesFile,
        toExportController(&PLMExportControllerPort::exportOutlinerAsSeparatedValuesFile), exporting);
    registrar.add(
        plmcommand::exportAnnotations, toExportController(&PLMExportControllerPort::exportAnnotations), exporting);
    registrar.add(plmcommand::exportAsPlumener2Project, [this] { PLMExportAsPlumener2Project(m_project); });
}

// --- Sync with an external folder, and the project replace sheet ---------------------------------------------

PLMFolderSyncPort* PLMProjectImportExport::folderSyncingController() const
{
    // Fills a mutable member from a const method, so a mere question such as
    // canSyncWithExternalFolderImmediately can make the controller.
    if (!m_folderSyncingController && folderSyncMaker())
        m_folderSyncingController = folderSyncMaker()(m_project);
    return m_folderSyncingController.get();
}

void PLMProjectImportExport::orderFrontFolderSyncingSheet(bool syncImmediately)
{
    // Tested here although the menu validator tests it too, since this method is public and can be
    // called without validation.
    PLMFolderSyncPort* sync = folderSyncingController();
    if (!sync)
        platform::beep();
    else if (syncImmediately)
        sync->orderFrontFolderSyncingSheetAndSyncImmediately();
    else
        sync->orderFrontFolderSyncingSheet();
}

bool PLMProjectImportExport::canSyncWithExternalFolderImmediately() const
{
    PLMFolderSyncPort* sync = folderSyncingController();
    return sync && sync->canSyncImmediately();
}

PLMProjectReplaceSheet* PLMProjectImportExport::projectReplaceSheet()
{
    // The sheet stays owned by this object and callers get a plain pointer, null while no maker is
    // installed.
    if (!m_projectReplaceSheet && PLMProjectReplaceSheet::maker())
        m_projectReplaceSheet = PLMProjectReplaceSheet::maker()(m_project);
    return m_projectReplaceSheet.get();
}

// --- Export ---------------------------------------------------------------------------------------------------

void PLMProjectImportExport::setDefaultExportFolder(const QString& folder) const
{
    // Kept in the user defaults under the host's key, not in the project. The path is not checked
    // here; defaultExportFolder checks it when reading.
    platform::UserDefaults::standard().setString(m_host.defaultExportFolderAutosaveName(), folder);
}

QString PLMProjectImportExport::defaultExportFolder() const
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString key = m_host.defaultExportFolderAutosaveName();
    const QString folder = defaults.stringForKey(key);
    if (folder.isEmpty())
        return QString();
    // A stored path that is no longer a folder is forgotten. If it was deleted, isDir() is false,
    // the key is removed, and the next call already ends at the isEmpty() test. A folder that is
    // only out of reach for now, as on an unmounted volume, is forgotten too.
    if (!QFileInfo(folder).isDir()) {
        defaults.removeObject(key);
        return QString();
    }
    return folder;
}

PLMExportControllerPort* PLMProjectImportExport::exportController()
{
    // This maker receives the host's export services instead of the project, and exportServices is
    // called only when a controller is about to be made.
    if (!m_exportController && exportControllerMaker())
        m_exportController = exportControllerMaker()(m_host.exportServices());
    return m_exportController.get();
}

// --- Mobile polling -------------------------------------------------------------------------------------------

void PLMProjectImportExport::resetMobileFolderPollingTimer()
{
    // The old timer goes first, so that an interval of zero or less leaves no timer running.
    m_mobileFolderPollingTimer.reset();
    // hasKey tells a stored 0, which turns polling off, from a missing setting, which means 60
    // seconds.
    const double interval = platform::UserDefaults::standard().hasKey(PLMSyncCheckForChangesInterval)
        ? platform::UserDefaults::standard().doubleForKey(PLMSyncCheckForChangesInterval)
        : 60;
    if (interval <= 0)
        return;
    m_mobileFolderPollingTimer = std::make_unique<QTimer>();
    // QTimer takes whole milliseconds as an int, so 60 seconds becomes 60000. The limit is applied
    // while the value is still a double: 3,000,000 seconds would be 3,000,000,000 ms, which does
    // not fit, and is held at 2,147,483,647.
    m_mobileFolderPollingTimer->setInterval(int(std::min(interval * 1000, double(std::numeric_limits<int>::max()))));
    // The lambda uses this with no context object. That holds because the timer is the last
    // member: it is destroyed, and its connection with it, before m_host.
    QObject::connect(
        m_mobileFolderPollingTimer.get(), &QTimer::timeout, [this] { m_host.mobileFolderPollingTimerFired(); });
    m_mobileFolderPollingTimer->start();
}

bool PLMProjectImportExport::hasMobileFolderPollingTimer() const
{
    return m_mobileFolderPollingTimer != nullptr;
}
