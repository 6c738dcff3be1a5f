// The project's Import, Export and folder sync commands and their controllers.

#include "app/document/PLMProjectImportExport.h"
#include "app/document/PLMProjectMainWindowState.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMLegacyProjectExportCommand.h"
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
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <limits>

// The project's import, folder sync and export helpers, made on first use by the makers the program installs
// at launch, and the commands that reach them.

namespace plmprojectimportexport {

const QString importFilesAction = QStringLiteral("importFiles");
const QString importResearchFilesAsAliasesAction = QStringLiteral("importResearchFilesAsAliases");
const QString importAndSplitFileAction = QStringLiteral("importAndSplitFile");
const QString importPlainTextScreenplayAction = QStringLiteral("importPlainTextScreenplay");
const QString importPlumenerProjectAction = QStringLiteral("importPlumenerProject");
const QString importWebPageAction = QStringLiteral("orderFrontImportWebPageSheet");

const QString exportFilesAction = QStringLiteral("exportFiles");
const QString exportAsOPMLAction = QStringLiteral("exportAsOPML");
const QString exportOutlinerAction = QStringLiteral("exportOutlinerAsSeparatedValuesFile");
const QString exportAnnotationsAction = QStringLiteral("exportAnnotations");
// Made by the document itself: it needs no export controller.
const QString exportAsPlumener2ProjectAction = QStringLiteral("exportAsPlumener2Project");

} // namespace plmprojectimportexport

using namespace plmprojectimportexport;

PLMProjectImportExport::PLMProjectImportExport(
    PLMProjectPort& project, const PLMProjectMainWindowState& mainWindow, Host host)
    : m_project(project)
    , m_mainWindow(mainWindow)
    , m_host(std::move(host))
{
}

PLMProjectImportExport::~PLMProjectImportExport() = default;

// --- Import ---------------------------------------------------------------------------------------------------

PLMImportControllerPort* PLMProjectImportExport::importController()
{
    if (!m_importController && importControllerMaker())
        m_importController = importControllerMaker()(m_project);
    return m_importController.get();
}

std::optional<PLMBinderDocumentPointer> PLMProjectImportExport::importWebFileAtURL_intoParent_atIndex_title(
    const QUrl& url, const PLMBinderDocumentPointer& parent, qsizetype index, const QString& title)
{
    PLMImportControllerPort* controller = importController();
    if (!controller)
        return std::nullopt;
    return controller->importWebFileAtURL_intoParent_atIndex_title(url, parent, index, title);
}

bool PLMProjectImportExport::handlesImportAction(const QString& action)
{
    return action == importFilesAction || action == importResearchFilesAsAliasesAction
        || action == importAndSplitFileAction || action == importPlainTextScreenplayAction
        || action == importPlumenerProjectAction || action == importWebPageAction;
}

bool PLMProjectImportExport::validateImportAction(const QString& action)
{
    PLMImportControllerPort* controller = importController();
    if (!controller)
        return false;
    return action != importAndSplitFileAction || controller->canImportAndSplit();
}

bool PLMProjectImportExport::performImportAction(const QString& action)
{
    if (!handlesImportAction(action))
        return false;
    // The panels that warn of converters are the window's.
    if (action == importFilesAction || action == importAndSplitFileAction)
        m_mainWindow.performWindowAction(action, nullptr);
    else if (action == importResearchFilesAsAliasesAction)
        m_host.importResearchFilesAsAliases();
    else if (action == importPlumenerProjectAction)
        m_host.importPlumenerProject();
    else if (action == importWebPageAction)
        m_host.orderFrontImportWebPageSheet();
    else
        m_host.importPlainTextScreenplay();
    return true;
}

// --- Sync with an external folder, and the project replace sheet ---------------------------------------------

PLMFolderSyncPort* PLMProjectImportExport::folderSyncingController() const
{
    if (!m_folderSyncingController && folderSyncMaker())
        m_folderSyncingController = folderSyncMaker()(m_project);
    return m_folderSyncingController.get();
}

bool PLMProjectImportExport::handlesFolderSyncAction(const QString& action)
{
    static const QSet<QString> actions {QStringLiteral("syncWithExternalFolder"),
        QStringLiteral("orderFrontFolderSyncingSheet"),
        QStringLiteral("orderFrontFolderSyncingSheetAndSyncImmediately")};
    return actions.contains(action);
}

void PLMProjectImportExport::performFolderSyncAction(const QString& action)
{
    PLMFolderSyncPort* sync = folderSyncingController();
    if (!sync) {
        platform::beep();
        return;
    }
    if (action == QLatin1String("orderFrontFolderSyncingSheetAndSyncImmediately"))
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
    if (!m_projectReplaceSheet && PLMProjectReplaceSheet::maker())
        m_projectReplaceSheet = PLMProjectReplaceSheet::maker()(m_project);
    return m_projectReplaceSheet.get();
}

// --- Export ---------------------------------------------------------------------------------------------------

void PLMProjectImportExport::setDefaultExportFolder(const QString& folder) const
{
    platform::UserDefaults::standard().setString(m_host.defaultExportFolderAutosaveName(), folder);
}

QString PLMProjectImportExport::defaultExportFolder() const
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString key = m_host.defaultExportFolderAutosaveName();
    const QString folder = defaults.stringForKey(key);
    if (folder.isEmpty())
        return QString();
    if (!QFileInfo(folder).isDir()) {
        defaults.removeObject(key);
        return QString();
    }
    return folder;
}

PLMExportControllerPort* PLMProjectImportExport::exportController()
{
    if (!m_exportController && exportControllerMaker())
        m_exportController = exportControllerMaker()(m_host.exportServices());
    return m_exportController.get();
}

bool PLMProjectImportExport::handlesExportAction(const QString& action)
{
    return action == exportFilesAction || action == exportAsOPMLAction || action == exportOutlinerAction
        || action == exportAnnotationsAction || action == exportAsPlumener2ProjectAction;
}

bool PLMProjectImportExport::performExportAction(const QString& action)
{
    if (!handlesExportAction(action))
        return false;
    if (action == exportAsPlumener2ProjectAction) {
        PLMExportAsPlumener2Project(m_project);
        return true;
    }
    PLMExportControllerPort* controller = exportController();
    if (!controller)
        platform::beep();
    else if (action == exportFilesAction)
        controller->exportFiles();
    else if (action == exportAsOPMLAction)
        controller->exportAsOPML();
    else if (action == exportOutlinerAction)
        controller->exportOutlinerAsSeparatedValuesFile();
    else
        controller->exportAnnotations();
    return true;
}

// --- Mobile polling -------------------------------------------------------------------------------------------

void PLMProjectImportExport::resetMobileFolderPollingTimer()
{
    m_mobileFolderPollingTimer.reset();
    const double interval = platform::UserDefaults::standard().hasKey(PLMSyncCheckForChangesInterval)
        ? platform::UserDefaults::standard().doubleForKey(PLMSyncCheckForChangesInterval)
        : 60;
    if (interval <= 0)
        return;
    m_mobileFolderPollingTimer = std::make_unique<QTimer>();
    m_mobileFolderPollingTimer->setInterval(int(std::min(interval * 1000, double(std::numeric_limits<int>::max()))));
    QObject::connect(
        m_mobileFolderPollingTimer.get(), &QTimer::timeout, [this] { m_host.mobileFolderPollingTimerFired(); });
    m_mobileFolderPollingTimer->start();
}

bool PLMProjectImportExport::hasMobileFolderPollingTimer() const
{
    return m_mobileFolderPollingTimer != nullptr;
}
