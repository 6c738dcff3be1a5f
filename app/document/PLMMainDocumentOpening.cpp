// Opening a project: the package and its surroundings are checked in a fixed order, the lock is taken,
// older projects are brought up to date, a missing index is restored from its zipped copies, and the index
// and the side files are read into the document. Every failure after the lock was taken removes it again.
#include "PLMMainDocument.h"
#include "app/document/PLMProjectOpening.h"
#include "app/document/PLMSnapshotLeftovers.h"
#include "app/preferences/PLMProjectFormattingPreferences.h"

#include "app/binder/PLMBinderTree.h"

#include "PLMIndexFileWriter.h"
#include "app/document/PLMProjectSettingsFiles.h"
#include "app/document/PLMProjectSync.h"
#include "app/legacy/PLMLegacyProjectFormats.h"
#include "app/ports/PLMApplicationPort.h"
#include "framework/controls/PLMProgressPanel.h"

#include "app/binder/PLMBinderTree.h"
#include "app/binder/PLMDataFolderListing.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/preferences/PLMPreferences.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMProjectIndexStreamReading.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/foundation/JXDictionaryAdditions.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXZipManager.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "platform/foundation/ConfinedFolder.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <future>
#include <optional>

namespace {

using PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion;

// A folder of the package (see PLMProjectOpening).
constexpr auto isProjectFolder = &PLMProjectOpening::isPackageFolder;

} // namespace

bool PLMMainDocument::folderContainsPlumenerProjectFilesForPlumxFileAtURL_error(const QUrl& url, platform::Error* error)
{
    const QString folder = QFileInfo(url.toLocalFile()).absolutePath();
    const QDir dir(folder);
    const bool dataPresent = isProjectFolder(dir.filePath(QStringLiteral("Files")))
        ? isProjectFolder(dir.filePath(QStringLiteral("Files/Data")))
            || isProjectFolder(dir.filePath(QStringLiteral("Files/Docs")))
        : isProjectFolder(dir.filePath(QStringLiteral("Mobile")))
            && isProjectFolder(dir.filePath(QStringLiteral("Mobile/Data")));
    const bool settingsPresent = isProjectFolder(dir.filePath(QStringLiteral("Settings")));
    if (dataPresent && settingsPresent)
        return true;
    if (error) {
        const QString missing = dataPresent ? platform::localized(" the /Settings folder is missing.")
            : settingsPresent               ? platform::localized(" the /Files/Data folder is missing.")
                              : platform::localized(" the /Files/Data and /Settings folders are missing.");
        *error = plumenerErrorWithDescription_recoverySuggestion(platform::localized("Core project files missing."),
            platform::localized("\"%1\" is the main structure file for a project, but other required files for this "
                                "project could not be found:")
                    .arg(QFileInfo(url.toLocalFile()).fileName())
                + missing);
    }
    return false;
}

bool PLMProjectSavingPort::
    plumXMLFileExistsRestoringFromBackupIfNecessaryForProjectAtPath_resolveConflictsAutomatically_error(
        const QString& projectPath, bool resolveAutomatically, platform::Error* error, PLMProjectSync* sync)
{
    if (!sync)
        sync = PLMMainDocumentNeighbours::shared().sync.get();
    qint64 count = 0;
    platform::Error conflictError;
    if (sync->checkForConflictsInProjectAtPath_resolveAutomatically_plumxFilesCount_error(
            projectPath, resolveAutomatically, &count, &conflictError))
        return true;
    if (count > 0) {
        platform::setError(error, conflictError);
        return false;
    }
    const QString indexPath = PLMProjectSavingPort::plumXMLPathForProjectPath(projectPath);
    for (const char* copy : {"Files/binder.autosave", "Files/binder.backup"}) {
        const QString zipPath = QDir(projectPath).filePath(QString::fromLatin1(copy));
        if (!QFileInfo(zipPath).isFile())
            continue;
        // A copy that cannot be unpacked does not end the recovery while the next one may still hold the
        // index. It is kept aside under its own name, since the next save replaces the zipped copies.
        if (JXZipManager::sharedZipManager().unzipDataInZipFile_toPath_error(zipPath, indexPath, nullptr))
            return true;
        const QString keptAside = JXFileManagerAdditions::uniquePathForPath(zipPath + QStringLiteral(".damaged"));
        if (QFile::copy(zipPath, keptAside))
            qWarning().noquote() << "*** The zipped index copy" << zipPath << "could not be unpacked; it is kept as"
                                 << keptAside;
    }
    platform::setError(error, PLMProjectOpening::noIndexFileError(projectPath));
    return false;
}

bool PLMMainDocument::readFromURL(const QUrl& url, const QString& type, platform::Error* error)
{
    return m_opening.readProject(url, type, error);
}

void PLMMainDocument::updateLoadingProgressWithIncrement(double amount)
{
    m_opening.updateLoadingProgressWithIncrement(amount);
}
