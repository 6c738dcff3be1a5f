// Opening a project: the package and its surroundings are checked in a fixed order, the lock is taken,
// older projects are brought up to date, a missing index is restored from its zipped copies, and the index
// and the side files are read into the document. Every failure after the lock was taken removes it again.
#include "PLMMainDocument.h"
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

// The failures of reading a project, by the condition that ends it.
enum class OpenFailure {
    InTrash,
    MobileFilesNotMade,
    ExtensionNotAdded,
    ExtensionDeclined,
    PackageMissing,
    NoIndexFile,
    NotWritable,
    FoldersMissing,
    IndexUnreadable,
    ExceptionWhileReading,
};

QString noIndexFileSuggestion(const QString& projectPath)
{
    return platform::localized(
        "No .plumx file could be found inside \"%1\". It may be missing or corrupt, possibly because of a problem "
        "with the device on which it is stored, or because of a synchronisation problem.\n\nTry ctrl-clicking on the "
        "project in the Finder and selecting \"Show Package Contents\", then look for a file with the file "
        "extension'.plumx'. Ensure it has not been renamed by a backup routine. If it does not exist, try restoring "
        "from a backup.")
        .arg(projectPath);
}

platform::Error openFailureError(OpenFailure failure, const QString& projectPath)
{
    const QString name = QFileInfo(projectPath).fileName();
    const auto make = [](const char* description, const QString& suggestion) {
        return plumenerErrorWithDescription_recoverySuggestion(platform::localized(description), suggestion);
    };
    switch (failure) {
    case OpenFailure::InTrash:
        return make("The project could not be opened because it is in the Trash.",
            platform::localized("The project \"%1\" is in the trash folder and so cannot be opened. Please move it out "
                                "of the trash folder and try again.")
                .arg(name));
    case OpenFailure::MobileFilesNotMade:
        return make("The mobile project could not be opened.",
            platform::localized(
                "The project \"%1\" was created on a mobile version of Plumener, but Plumener could not "
                "create the necessary files to open it.")
                .arg(name));
    case OpenFailure::ExtensionNotAdded:
        return make("Could not add file extension",
            platform::localized("The file system would not allow Plumener to add the .plum file extension to the "
                                "project package, so the project cannot be opened. Please check your permissions."));
    case OpenFailure::ExtensionDeclined:
        return make("Invalid File Extension",
            platform::localized(
                "The project package does not have the .plum file extension and therefore cannot be opened."));
    case OpenFailure::PackageMissing:
        return plumenerErrorWithDescription_recoverySuggestion(
            platform::localized("The project \"%1\" could not be found.").arg(name),
            platform::localized("The file at path \"%1\" does not exist. Check that its directory in the Finder has "
                                "not been moved or deleted.")
                .arg(projectPath));
    case OpenFailure::NoIndexFile:
        return plumenerErrorWithDescription_recoverySuggestion(
            platform::localized("The file \"%1\" is not a valid Plumener project.").arg(name),
            noIndexFileSuggestion(projectPath));
    case OpenFailure::NotWritable:
        return plumenerErrorWithDescription_recoverySuggestion(
            platform::localized("Could not open project \"%1\" because it is not writable.").arg(name),
            platform::localized("Plumener does not support read-only projects. Check the permissions for this project "
                                "in the Finder, and ensure that it is not stored on a read-only volume such as a disk "
                                "image."));
    case OpenFailure::FoldersMissing:
        return plumenerErrorWithDescription_recoverySuggestion(
            platform::localized(
                "The project \"%1\" could not be opened because the internal file structure has been compromised.")
                .arg(name),
            platform::localized(
                "One or more of the /Files, /Files/Data or /Settings folders could not be found inside "
                "the project package. Try restoring from a backup, or create a new project and use File "
                "> Import > Plumener Project to retrieve work from this project (structure information "
                "will be lost)."));
    case OpenFailure::IndexUnreadable:
        return plumenerErrorWithDescription_recoverySuggestion(
            platform::localized(
                "The project \"%1\" could not be opened because the binder file appears to have been corrupted.")
                .arg(name),
            platform::localized("Plumener attempted to restore the binder structure for this project but failed. Try "
                                "restoring from a backup, or create a new project and use File > Import > Plumener "
                                "Project to retrieve work from this project (structure information will be lost)."));
    case OpenFailure::ExceptionWhileReading:
        return plumenerErrorWithDescription_recoverySuggestion(
            platform::localized("An exception was thrown while trying to open the project \"%1\".").arg(name),
            platform::localized("The project data may have become corrupted. Try restoring from a backup, or create a "
                                "new project and use File > Import > Plumener Project to retrieve work from this "
                                "project (structure information may be lost)."));
    }
    return {};
}

// A folder of the package: one that a link takes out of the package is none.
bool isFolder(const QString& path)
{
    return QFileInfo(path).isDir() && platform::pathStaysInsideConfinedFolders(path);
}

constexpr qsizetype loadingPanelThreshold = 100;

} // namespace

bool PLMMainDocument::folderContainsPlumenerProjectFilesForPlumxFileAtURL_error(const QUrl& url, platform::Error* error)
{
    const QString folder = QFileInfo(url.toLocalFile()).absolutePath();
    const QDir dir(folder);
    const bool dataPresent = isFolder(dir.filePath(QStringLiteral("Files")))
        ? isFolder(dir.filePath(QStringLiteral("Files/Data"))) || isFolder(dir.filePath(QStringLiteral("Files/Docs")))
        : isFolder(dir.filePath(QStringLiteral("Mobile"))) && isFolder(dir.filePath(QStringLiteral("Mobile/Data")));
    const bool settingsPresent = isFolder(dir.filePath(QStringLiteral("Settings")));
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
    platform::setError(error, openFailureError(OpenFailure::NoIndexFile, projectPath));
    return false;
}

bool PLMMainDocument::readFromURL(const QUrl& url, const QString& type, platform::Error* error)
{
    return m_opening.readProject(url, type, error);
}

// --- The reading, by the document's PLMProjectOpening --------------------------------------------------------

PLMProjectOpening::PLMProjectOpening(PLMMainDocument& document)
    : m_document(document)
{
}

PLMProjectOpening::~PLMProjectOpening() = default;

bool PLMProjectOpening::readProject(const QUrl& url, const QString& type, platform::Error* error)
{
    const bool indexFileOpened = type == PLMProjectXMLDocumentType;
    QString projectPath
        = QDir::cleanPath(indexFileOpened ? QFileInfo(url.toLocalFile()).absolutePath() : url.toLocalFile());
    const QString indexFileName = indexFileOpened ? QFileInfo(url.toLocalFile()).fileName() : QString();
    const auto fail = [&](OpenFailure failure) {
        platform::setError(error, openFailureError(failure, projectPath));
        return false;
    };

    // Nothing is read or written through a link out of the package from here on.
    m_document.m_openPackage.confinePackage(projectPath);

    // The package's own date, given back at the end when opening changed nothing.
    m_document.m_originalModificationDate = JXFileManagerAdditions::modificationDateForPath(projectPath);

    if (indexFileOpened && QFileInfo(projectPath).suffix().toLower() != QLatin1String("plum")
        && !PLMMainDocument::folderContainsPlumenerProjectFilesForPlumxFileAtURL_error(url, error))
        return false;

    const QString trash = JXFileManagerExtensions::trashFolder();
    if (trash.isEmpty()) {
        qWarning().noquote() << "*** Trash folder error. There seems to be a problem with the Trash folder's "
                                "permissions on this account. Skipping Trash folder checks...";
    } else if (JXFileManagerExtensions::isTrashedFileAtPath(url.toLocalFile())) {
        return fail(OpenFailure::InTrash);
    }

    if (m_document.m_neighbours.sync->isMobileProjectAtPath(projectPath)) {
        platform::Error mobileError;
        if (!m_document.m_neighbours.sync->createProjectFilesFromMobileFolderAtProjectPath_error(
                projectPath, &mobileError)) {
            if (!mobileError.domain.isEmpty())
                platform::setError(error, mobileError);
            else
                fail(OpenFailure::MobileFilesNotMade);
            return false;
        }
    }

    if (!m_document.m_neighbours.legacyProjectFormats->canOpenOrUpdateProjectAtPath_error_projectVersion(
            projectPath, error, nullptr))
        return false;

    // The lock, compared with the lock this program writes for the package itself.
    QUrl packageURL = QUrl::fromLocalFile(projectPath);
    QUrl chosenURL;
    platform::Error lockError;
    if (!m_document.handleLockFileResultForProjectAtURL_newProjectURL_error(packageURL, &chosenURL, &lockError)) {
        platform::setError(error, lockError.domain.isEmpty() ? platform::Error::userCancelled() : lockError);
        return false;
    }
    if (chosenURL != packageURL) {
        packageURL = chosenURL;
        projectPath = QDir::cleanPath(chosenURL.toLocalFile());
    }
    m_document.setFileURL(
        indexFileOpened ? QUrl::fromLocalFile(QDir(projectPath).filePath(indexFileName)) : packageURL);
    m_document.setFileType(type);
    m_document.generateLockFileInProjectAtURL(packageURL);
    const auto failUnlocking = [&](OpenFailure failure) {
        m_document.destroyLockFileInProjectAtURL(packageURL);
        return fail(failure);
    };
    const auto failUnlockingWith = [&](const platform::Error& reason) {
        m_document.destroyLockFileInProjectAtURL(packageURL);
        platform::setError(error, reason);
        return false;
    };

    if (indexFileOpened) {
        if (QFileInfo(projectPath).suffix().toLower() != QLatin1String("plum")) {
            const qint64 answer = JXRunAlertPanel(platform::localized("Add .plum file extension to package?"),
                platform::localized(
                    "The project package '%1' has no file extension. Plumener for macOS requires that the project "
                    "package has the .plum file extension.\n\nIn order to open this project, Plumener will add this "
                    "file extension to the project now. (This will not affect your ability to open the project on "
                    "other platforms, where the .plum package will still appear as a regular folder.) Continue?")
                    .arg(QFileInfo(projectPath).fileName()),
                platform::localized("OK"), platform::localized("Cancel"), QString(), QString());
            if (answer != 1000)
                return failUnlocking(OpenFailure::ExtensionDeclined);
            const QString renamed = projectPath + QStringLiteral(".plum");
            if (!QDir().rename(projectPath, renamed))
                return failUnlocking(OpenFailure::ExtensionNotAdded);
            projectPath = renamed;
            packageURL = QUrl::fromLocalFile(projectPath);
            // The lock names the package where it now stands.
            m_document.generateLockFileInProjectAtURL(packageURL);
        }
        m_document.setFileURL(packageURL);
        m_document.setFileType(PLMProjectDocumentType);
    }

    if (!QFileInfo::exists(projectPath))
        return failUnlocking(OpenFailure::PackageMissing);
    // A project saved by another window of this program is read as saved.
    PLMIndexFileWriter::finishWritesToPath(PLMProjectSavingPort::plumXMLPathForProjectPath(projectPath));

    const bool fromTemplate = m_document.m_neighbours.applicationShell->isOpeningNewProjectFromTemplate();
    platform::Error stepError;
    if (!m_document.m_neighbours.legacyProjectFormats->checkProjectVersionAndUpdateIfNecessary_options_withError(
            projectPath, {{PLMProjectUpdateOptionUpdateSilently, fromTemplate}}, &stepError))
        return failUnlockingWith(stepError);

    // The check for files no item owns, made once the window is made, needs one listing of the data folder,
    // and the search strings file is read: both on other threads while the index is read here.
    m_document.m_binderController->beginListingDataFolder(PLMMainDocument::dataFolderPathForProjectPath(projectPath));
    m_document.m_searchIndex.beginReadingSearchIndexStringsAtPath(
        QDir(projectPath).filePath(QStringLiteral("Files/search.indexes")));
    // The checksum table, a line per item file, is read beside the index too.
    std::future<std::optional<QHash<QString, QString>>> checksumTable = std::async(std::launch::async,
        [path = QDir(projectPath).filePath(QStringLiteral("Files/Data/docs.checksum"))]()
            -> std::optional<QHash<QString, QString>> {
            const std::optional<QByteArray> checksums = platform::readFileContents(path);
            if (!checksums)
                return std::nullopt;
            return JXDictionaryAdditions::stringTableFromStringDividedByEqualSignsAndNewlines(
                QString::fromUtf8(*checksums));
        });

    stepError = platform::Error();
    if (!PLMProjectSavingPort::
            plumXMLFileExistsRestoringFromBackupIfNecessaryForProjectAtPath_resolveConflictsAutomatically_error(
                projectPath, false, &stepError, m_document.m_neighbours.sync.get())) {
        if (stepError.domain.isEmpty())
            return failUnlocking(OpenFailure::NoIndexFile);
        return failUnlockingWith(stepError);
    }

    const QString indexPath = PLMProjectSavingPort::plumXMLPathForProjectPath(projectPath);
    if (!QFileInfo(indexPath).isWritable() || !QFileInfo(projectPath).isWritable())
        return failUnlocking(OpenFailure::NotWritable);

    const QDir package(projectPath);
    for (const char* folder : {"Files", "Files/Data", "Settings"}) {
        if (!isFolder(package.filePath(QString::fromLatin1(folder))))
            return failUnlocking(OpenFailure::FoldersMissing);
    }

    PLMProjectIndex::PLMReadProjectIndex index;
    QDateTime storedModifiedDate;
    QString storedModifiedUUID;
    QString storedIdentifier;
    PLMProjectIndexRecovery recovery;
    try {
        index = PLMProjectIndex::projectIndexForOpeningProjectAtPath_modifiedDate_modifiedUUID_projectIdentifier(
            projectPath, &storedModifiedDate, &storedModifiedUUID, &storedIdentifier, &recovery);
    } catch (const platform::Exception& exception) {
        qWarning().noquote() << "*** The project index could not be read:" << exception.name() << exception.reason();
        index = {};
    }
    if (index.root.isNull())
        return failUnlocking(OpenFailure::IndexUnreadable);
    if (recovery.wasRepaired()) {
        JXRunAlertPanel(platform::localized("The project was repaired."),
            recovery.userMessage(QFileInfo(projectPath).fileName()), platform::localized("OK"), QString(), QString(),
            QString());
    }

    if (!fromTemplate) {
        if (storedModifiedDate.isValid())
            m_document.m_project.modifiedDate = storedModifiedDate;
        if (!storedModifiedUUID.isEmpty())
            m_document.m_project.modifiedUUID = storedModifiedUUID;
        if (!storedIdentifier.isEmpty())
            m_document.m_project.projectIdentifier = storedIdentifier;
    }

    if (std::optional<QHash<QString, QString>> checksums = checksumTable.get())
        m_document.m_openPackage.cachedChecksumInfo() = std::move(*checksums);

    const std::optional<QVariant> uiSettings
        = platform::readPropertyListFile(package.filePath(QStringLiteral("Settings/ui.plist")), nullptr);
    if (uiSettings && uiSettings->typeId() == QMetaType::QVariantMap)
        m_document.m_UISettings = uiSettings->toMap();
    m_document.m_legacyCopy.updateLegacyUIStatesProjectInfo();
    m_document.m_uiStates->loadSettingsFromProjectAtPath_isNewProject(projectPath, fromTemplate);

    if (const std::optional<QVariantMap> favorites = m_document.m_neighbours.settingsFiles->favoritesInfoAtPath(
            package.filePath(QStringLiteral("Settings/favorites.xml"))))
        m_document.favoritesLists() = *favorites;

    const bool showsLoadingPanel = PLMDataFolderListing::holdsMoreEntriesThan(
        package.filePath(QStringLiteral("Files/Data")), loadingPanelThreshold);
    m_document.m_binderController->setRecoveryWaitsForListingOnRunLoop(showsLoadingPanel);
    if (showsLoadingPanel)
        showLoadingPanel(QFileInfo(projectPath).fileName());

    bool raised = false;
    QString exceptionText;
    try {
        // The items streamed with the index wait where the items read are kept until the window takes them.
        m_document.m_loadedBinderArray = std::move(index.binderItems);
        readProjectData(index.root, projectPath, fromTemplate);
        updateLoadingProgressWithIncrement(5);
    } catch (const platform::Exception& exception) {
        raised = true;
        exceptionText = exception.name() + QStringLiteral(": ") + exception.reason();
    } catch (const std::exception& exception) {
        raised = true;
        exceptionText = QString::fromLocal8Bit(exception.what());
    }
    if (raised) {
        qWarning().noquote() << "*** Exception while opening" << projectPath << ":" << exceptionText;
        closeLoadingPanel();
        if (!m_document.m_changeTracker.projectWasChanged() && m_document.m_originalModificationDate.isValid())
            JXFileManagerAdditions::setModificationDate_forPath(m_document.m_originalModificationDate, projectPath);
        m_document.m_loadedBinderArray.reset();
        m_document.m_loadedCollections.clear();
        return failUnlocking(OpenFailure::ExceptionWhileReading);
    }
    closeLoadingPanel();
    // This process holds the lock now: what a snapshot killed while writing left is no one else's.
    if (!fromTemplate)
        PLMSnapshotLeftovers::removeFromProjectAtPath(projectPath);

    if (!m_document.m_changeTracker.projectWasChanged() && m_document.m_originalModificationDate.isValid())
        JXFileManagerAdditions::setModificationDate_forPath(m_document.m_originalModificationDate, projectPath);
    return true;
}

// The index and the UI state into the document's fields (may raise for corrupt data).
void PLMProjectOpening::readProjectData(const platform::XMLElement& root, const QString& projectPath, bool fromTemplate)
{
    PLMProjectIndexReadOptions options;
    options.newProjectFromTemplate = fromTemplate;
    options.document = &m_document;
    const QString identifier = m_document.m_project.projectIdentifier;
    const QDateTime modifiedDate = m_document.m_project.modifiedDate;
    const QString modifiedUUID = m_document.m_project.modifiedUUID;
    // A root read as a stream comes with its items (readProject put them here), its "Binder" without them.
    const std::optional<PLMBinderDocumentList> streamedItems
        = std::exchange(m_document.m_loadedBinderArray, std::nullopt);
    const bool hasBinder = PLMProjectIndexContentsIO::readPlumenerProjectXMLElement_streamedBinderItems(
        root, projectPath, m_document.m_project, options, streamedItems ? &*streamedItems : nullptr);
    // The identity values were taken from the index already, each only when present.
    m_document.m_project.projectIdentifier = identifier;
    m_document.m_project.modifiedDate = modifiedDate;
    m_document.m_project.modifiedUUID = modifiedUUID;
    if (hasBinder)
        m_document.m_loadedBinderArray = m_document.m_project.binderContents;
    m_document.m_project.binderContents.clear();
    m_document.m_loadedCollections = m_document.m_project.collections;
    m_document.m_project.collections.clear();
    m_document.m_stylesManager->createOrReloadStylesFromDiskWithDefaultBodyAttributes(
        PLMProjectFormattingPreferences::defaultTextAttributesForPackage(m_document.fileURL().toLocalFile()));
    updateLoadingProgressWithIncrement(70);

    m_document.m_metadataModels.takeListsFromProjectContents(m_document.m_project);
    m_document.m_projectDisplayOptions.takeDisplayOptionsFromUIStatesAfterReading();
    PLMDocumentTextDisplayOptions& display = m_document.m_textDisplayToggles.textDisplayOptions();
    m_document.m_uiStates->takeTextDisplayOptionsFromUIStates(display);
    const QVariant useTextScale = m_document.UIStateForKey(QStringLiteral("CommentsUseTextScale"));
    display.commentsUseTextScale = useTextScale.isValid()
        ? useTextScale.toBool()
        : platform::UserDefaults::standard().boolForKey(PLMNewProjectCommentsUseTextScale);
    const QVariant scale = m_document.UIStateForKey(QStringLiteral("CommentsScaleFactor"));
    display.commentsScaleFactor = scale.isValid() ? scale.toDouble() : 1;
    if (const QVariant behavior = m_document.UIStateForKey(QStringLiteral("QuickRefFloatBehavior")); behavior.isValid())
        display.quickReferenceFloatBehavior = behavior.toULongLong();
    if (const QColor color
        = platform::UserDefaults::decodeColor(m_document.UIStateForKey(QStringLiteral("annotationColor")));
        color.isValid())
        display.currentAnnotationColor = color;
    display.hidesMarkup = m_document.UIStateForKey(QStringLiteral("hideMarkup")).toBool();
    updateLoadingProgressWithIncrement(25);
}

// --- The loading panel ---------------------------------------------------------------------------------------

void PLMProjectOpening::showLoadingPanel(const QString& projectName)
{
    if (!m_loadingPanel)
        m_loadingPanel = std::make_unique<PLMProgressPanel>();
    m_loadingPanel->setDeterminate(true, 100);
    m_loadingPanel->setValue(0);
    m_loadingPanel->setMessage(QStringLiteral("%1 \"%2\"...").arg(platform::localized("Loading"), projectName));
    m_loadingPanel->begin();
}

void PLMProjectOpening::closeLoadingPanel()
{
    if (m_loadingPanel && m_loadingPanel->isRunning()) {
        m_loadingPanel->runOnce();
        m_loadingPanel->end();
    }
}

void PLMProjectOpening::updateLoadingProgressWithIncrement(double amount)
{
    if (!m_loadingPanel || !m_loadingPanel->isRunning())
        return;
    m_loadingPanel->setValue(m_loadingPanel->value() + amount);
    m_loadingPanel->runOnce();
}

void PLMMainDocument::updateLoadingProgressWithIncrement(double amount)
{
    m_opening.updateLoadingProgressWithIncrement(amount);
}
