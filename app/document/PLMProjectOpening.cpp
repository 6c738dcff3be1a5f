// The reading of a project package into its document: the package and its surroundings checked in a fixed
// order, the lock taken, older projects brought up to date, the index and the side files read, and the loading
// panel shown while a large project opens.
#include "app/document/PLMProjectOpening.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMOpenPackage.h"
#include "app/document/PLMProjectChangeTracker.h"
#include "app/document/PLMProjectLegacyCopy.h"
#include "app/document/PLMProjectMetadataModels.h"
#include "app/document/PLMProjectSearchIndex.h"
#include "app/document/PLMSnapshotLeftovers.h"
#include "app/document/PLMTextDisplayToggles.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectPreferenceNames.h"
#include "app/preferences/PLMProjectFormattingPreferences.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "framework/styles/JXStylesManager.h"
#include "platform/appkit/Document.h"

#include "app/binder/PLMBinderTree.h"

#include "PLMIndexFileWriter.h"
#include "app/document/PLMProjectSettingsFiles.h"
#include "app/document/PLMProjectSync.h"
#include "app/legacy/PLMLegacyProjectFormats.h"
#include "app/ports/PLMApplicationPort.h"
#include "framework/controls/PLMProgressPanel.h"

#include "app/binder/PLMBinderTree.h"
#include "app/binder/PLMDataFolderListing.h"
#include "app/document/PLMMainDocumentNeighbours.h"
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
    // Used only when the sync object fails without a reason of its own; a reason it does give is
    // passed on unchanged.
    MobileFilesNotMade,
    ExtensionNotAdded,
    ExtensionDeclined,
    PackageMissing,
    // Reached from two places: readProject when the index check gives no reason, and the restoring
    // function at the end of the code, through noIndexFileError, when no zipped copy could be
    // unpacked.
    NoIndexFile,
    NotWritable,
    FoldersMissing,
    // Covers both an exception while the index is read and a read that returns a null root
    // element.
    IndexUnreadable,
    // Covers failures after the index itself was read, while its contents are taken into the
    // document's fields.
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

// The name shown is the last path component, so "/a/Novel.plum" appears as "Novel.plum"; only the
// missing package and the missing index also show the full path. Placeholders are filled after the
// text is localised, so the lookup key stays the constant English text.
platform::Error openFailureError(OpenFailure failure, const QString& projectPath)
{
    const QString name = QFileInfo(projectPath).fileName();
    // Suits failures whose description is a constant text. Where the description itself contains
    // the project name, the cases call the error function directly, because the placeholder has to
    // be filled after localising.
    const auto make = [](const char* description, const QString& suggestion) {
        return plumenerErrorWithDescription_recoverySuggestion(platform::localized(description), suggestion);
    };
    // The switch has no default. An enumerator added without a case would fall through to the
    // empty error below, and callers here treat an empty error domain as no reason given, so each
    // new value needs its own text.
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
    // QFileInfo::isDir follows symbolic links, so a link to a folder elsewhere passes the first
    // test and only the second one rejects it. The second test relies on the confinement that
    // readProject sets up through confinePackage.
    return QFileInfo(path).isDir() && platform::pathStaysInsideConfinedFolders(path);
}

// Shared by two decisions in readProject: whether the listing of the data folder is put off until
// the event loop runs, and whether the loading panel is shown.
constexpr qsizetype loadingPanelThreshold = 100;

} // namespace

bool PLMProjectOpening::isPackageFolder(const QString& path)
{
    return isFolder(path);
}

// Lets the index-restoring function of PLMProjectSavingPort, which cannot reach the failure enum
// in its own right, report the same error as readProject.
platform::Error PLMProjectOpening::noIndexFileError(const QString& projectPath)
{
    return openFailureError(OpenFailure::NoIndexFile, projectPath);
}

PLMProjectOpening::PLMProjectOpening(PLMProjectPort& project, Fields fields, Hooks hooks)
    : m_project(project)
    , m_fields(fields)
    , m_hooks(std::move(hooks))
{
}

PLMProjectOpening::~PLMProjectOpening() = default;

// Returns true once the document's fields are filled, and false with the reason in error
// otherwise. The steps depend on their order: checks that need no lock come first, then the lock,
// then the steps that may rename, update or restore files, and last the reading. Failures before
// the lock is written use fail; those after it use the unlocking variants, so that a project that
// did not open is not left locked.
bool PLMProjectOpening::readProject(const QUrl& url, const QString& type, platform::Error* error)
{
    const bool indexFileOpened = type == PLMProjectXMLDocumentType;
    // The project is the package folder, whichever of the two was opened. Opening
    // "/a/Novel.plum/Novel.plumx" as an index file gives "/a/Novel.plum" here and "Novel.plumx" as
    // the index file name; opening the package itself gives its own path and an empty index file
    // name.
    QString projectPath
        = QDir::cleanPath(indexFileOpened ? QFileInfo(url.toLocalFile()).absolutePath() : url.toLocalFile());
    const QString indexFileName = indexFileOpened ? QFileInfo(url.toLocalFile()).fileName() : QString();
    // Captures projectPath by reference, so a message names the path as it stands at the time of
    // the failure, including after the package was renamed or another project was chosen.
    const auto fail = [&](OpenFailure failure) {
        platform::setError(error, openFailureError(failure, projectPath));
        return false;
    };

    // Nothing is read or written through a link out of the package from here on.
    m_fields.openPackage.confinePackage(projectPath);

    // The package's own date, given back at the end when opening changed nothing.
    m_fields.originalModificationDate = JXFileManagerAdditions::modificationDateForPath(projectPath);

    // An index file may lie in a folder without the package extension, so the hook decides whether
    // that folder is a project at all. The hook receives the caller's error directly, which is why
    // this returns without setting one. The suffix is compared in lower case, so "Novel.PLUM"
    // counts as having the extension.
    if (indexFileOpened && QFileInfo(projectPath).suffix().toLower() != QLatin1String("plum")
        && !m_hooks.folderContainsPlumenerProjectFilesForPlumxFileAtURL_error(url, error))
        return false;

    const QString trash = JXFileManagerExtensions::trashFolder();
    // Without a known trash folder the check is skipped with a warning and the project still
    // opens.
    if (trash.isEmpty()) {
        qWarning().noquote() << "*** Trash folder error. There seems to be a problem with the Trash folder's "
                                "permissions on this account. Skipping Trash folder checks...";
    } else if (JXFileManagerExtensions::isTrashedFileAtPath(url.toLocalFile())) {
        return fail(OpenFailure::InTrash);
    }

    // A mobile project first needs its project files created from the mobile folder, so this has
    // to come before the version check and everything that reads the index.
    if (m_fields.neighbours.sync->isMobileProjectAtPath(projectPath)) {
        platform::Error mobileError;
        if (!m_fields.neighbours.sync->createProjectFilesFromMobileFolderAtProjectPath_error(
                projectPath, &mobileError)) {
            // An empty domain marks an error that was never filled in; only then does the general
            // message stand in for it.
            if (!mobileError.domain.isEmpty())
                platform::setError(error, mobileError);
            else
                fail(OpenFailure::MobileFilesNotMade);
            return false;
        }
    }

    // Made before the lock is written, so that a project refused for its version gets no lock
    // file. The callee fills the caller's error.
    if (!m_fields.neighbours.legacyProjectFormats->canOpenOrUpdateProjectAtPath_error_projectVersion(
            projectPath, error, nullptr))
        return false;

    // The lock, compared with the lock this program writes for the package itself.
    QUrl packageURL = QUrl::fromLocalFile(projectPath);
    QUrl chosenURL;
    platform::Error lockError;
    if (!m_hooks.handleLockFileResultForProjectAtURL_newProjectURL_error(packageURL, &chosenURL, &lockError)) {
        // A refusal without an error is reported as a cancellation by the user, which keeps it
        // apart from a real failure.
        platform::setError(error, lockError.domain.isEmpty() ? platform::Error::userCancelled() : lockError);
        return false;
    }
    // The hook may answer with a different project from the one asked for. The URL and the path
    // must change together: the unlocking helpers use packageURL, while the error messages and the
    // reading use projectPath.
    if (chosenURL != packageURL) {
        packageURL = chosenURL;
        projectPath = QDir::cleanPath(chosenURL.toLocalFile());
    }
    // For an opened index file the document keeps that file's URL and type for now; both are
    // switched to the package further down, once its extension is settled.
    PLMProjectDocumentPort::of(m_project).platformDocument().setFileURL(
        indexFileOpened ? QUrl::fromLocalFile(QDir(projectPath).filePath(indexFileName)) : packageURL);
    PLMProjectDocumentPort::of(m_project).platformDocument().setFileType(type);
    m_fields.openPackage.generateLockFileInProjectAtURL(packageURL, m_hooks.lockFileData(packageURL));
    // From here on a failure leaves through this helper or the next one, which remove the lock
    // before reporting. Both read packageURL by reference, so after a rename they act on the
    // package at its new place. A new early return that used plain fail would leave the lock file
    // behind.
    const auto failUnlocking = [&](OpenFailure failure) {
        m_fields.openPackage.destroyLockFileInProjectAtURL(packageURL);
        return fail(failure);
    };
    // The same for a step that supplies its own error.
    const auto failUnlockingWith = [&](const platform::Error& reason) {
        m_fields.openPackage.destroyLockFileInProjectAtURL(packageURL);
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
            // Any answer other than 1000 counts as declining; the folder is then left with its old
            // name and the project does not open.
            if (answer != 1000)
                return failUnlocking(OpenFailure::ExtensionDeclined);
            // The extension is appended, not substituted: "/a/Novel" becomes "/a/Novel.plum", and
            // "/a/Novel.v2" becomes "/a/Novel.v2.plum". The path and URL are updated only after
            // the rename succeeded, so a failed rename still unlocks the folder under its old
            // name.
            const QString renamed = projectPath + QStringLiteral(".plum");
            if (!QDir().rename(projectPath, renamed))
                return failUnlocking(OpenFailure::ExtensionNotAdded);
            projectPath = renamed;
            packageURL = QUrl::fromLocalFile(projectPath);
            // The lock names the package where it now stands.
            m_fields.openPackage.generateLockFileInProjectAtURL(packageURL, m_hooks.lockFileData(packageURL));
        }
        // The document now stands for the package and no longer for the index file inside it.
        // readProjectData later takes the package path from this URL when it looks up the default
        // text attributes.
        PLMProjectDocumentPort::of(m_project).platformDocument().setFileURL(packageURL);
        PLMProjectDocumentPort::of(m_project).platformDocument().setFileType(PLMProjectDocumentType);
    }

    if (!QFileInfo::exists(projectPath))
        return failUnlocking(OpenFailure::PackageMissing);
    // A project saved by another window of this program is read as saved.
    PLMIndexFileWriter::finishWritesToPath(PLMProjectSavingPort::plumXMLPathForProjectPath(projectPath));

    // A project made from a template is updated without questions, keeps the identity already in
    // the project fields instead of the template's, and skips the removal of snapshot leftovers.
    const bool fromTemplate = m_fields.neighbours.applicationShell->isOpeningNewProjectFromTemplate();
    platform::Error stepError;
    if (!m_fields.neighbours.legacyProjectFormats->checkProjectVersionAndUpdateIfNecessary_options_withError(
            projectPath, {{PLMProjectUpdateOptionUpdateSilently, fromTemplate}}, &stepError))
        return failUnlockingWith(stepError);

    // The check for files no item owns, made once the window is made, needs one listing of the data folder,
    // made on another thread while the index is read here; that of a large folder (a directory read per item,
    // nearly all of it in the kernel) once the window is made, so that it takes the cores from neither. The
    // search strings file is read on another thread as the window is made.
    const QString dataFolder = m_hooks.dataFolderPathForProjectPath(projectPath);
    // Only one of the two starts the listing. A large folder waits for the event loop; a small one
    // is listed at once, beside the reading of the index.
    if (PLMDataFolderListing::holdsMoreEntriesThan(dataFolder, loadingPanelThreshold))
        m_fields.binderController->listDataFolderOnceTheEventLoopRuns(dataFolder);
    else
        m_fields.binderController->beginListingDataFolder(dataFolder);
    m_fields.searchIndex.beginReadingSearchIndexStringsAtPath(
        QDir(projectPath).filePath(QStringLiteral("Files/search.indexes")));
    // The checksum table, a line per item file, is read beside the index too.
    std::future<std::optional<QHash<QString, QString>>> checksumTable = std::async(std::launch::async,
        [path = QDir(projectPath).filePath(QStringLiteral("Files/Data/docs.checksum"))]()
            -> std::optional<QHash<QString, QString>> {
            // The lambda works on its own copy of the path and touches no document field; the
            // result is handed over through the future. An unreadable file gives no value, which
            // differs from an empty table. When readProject returns early, destroying the future
            // waits for this thread, so the read never outlives the call.
            const std::optional<QByteArray> checksums = platform::readFileContents(path);
            if (!checksums)
                return std::nullopt;
            return JXDictionaryAdditions::stringTableFromStringDividedByEqualSignsAndNewlines(
                QString::fromUtf8(*checksums));
        });

    // Cleared because an empty domain is the sign, just below, that the check failed without
    // giving a reason.
    stepError = platform::Error();
    // Comes before the tests for writing and before the index is read, since it may first have to
    // unpack the index from a zipped copy. Conflicts are not resolved automatically here.
    if (!PLMProjectSavingPort::
            plumXMLFileExistsRestoringFromBackupIfNecessaryForProjectAtPath_resolveConflictsAutomatically_error(
                projectPath, false, &stepError, m_fields.neighbours.sync.get())) {
        if (stepError.domain.isEmpty())
            return failUnlocking(OpenFailure::NoIndexFile);
        return failUnlockingWith(stepError);
    }

    const QString indexPath = PLMProjectSavingPort::plumXMLPathForProjectPath(projectPath);
    // Both are needed: a writable index inside a read-only package folder is refused too.
    if (!QFileInfo(indexPath).isWritable() || !QFileInfo(projectPath).isWritable())
        return failUnlocking(OpenFailure::NotWritable);

    const QDir package(projectPath);
    // The parent comes before its child, and the first folder missing ends the opening. A folder
    // that is a link leading out of the package counts as missing.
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
        // The exception is only logged here. Emptying the index drops whatever was half read and
        // leaves a null root, so an exception and an unreadable index end in the same failure
        // below.
        qWarning().noquote() << "*** The project index could not be read:" << exception.name() << exception.reason();
        index = {};
    }
    if (index.root.isNull())
        return failUnlocking(OpenFailure::IndexUnreadable);
    // A repaired index does not stop the opening; the user is told and the reading goes on with
    // the recovered contents.
    if (recovery.wasRepaired()) {
        JXRunAlertPanel(platform::localized("The project was repaired."),
            recovery.userMessage(QFileInfo(projectPath).fileName()), platform::localized("OK"), QString(), QString(),
            QString());
    }

    // Each value replaces the one in the fields only when the index held it, so an index without
    // an identifier leaves the existing identifier in place.
    if (!fromTemplate) {
        if (storedModifiedDate.isValid())
            m_fields.project.modifiedDate = storedModifiedDate;
        if (!storedModifiedUUID.isEmpty())
            m_fields.project.modifiedUUID = storedModifiedUUID;
        if (!storedIdentifier.isEmpty())
            m_fields.project.projectIdentifier = storedIdentifier;
    }

    // Waits for the reading thread and stores the table from this one, so the cache is not written
    // by two threads. Without a checksum file the cache stays as it was.
    if (std::optional<QHash<QString, QString>> checksums = checksumTable.get())
        m_fields.openPackage.cachedChecksumInfo() = std::move(*checksums);

    const std::optional<QVariant> uiSettings
        = platform::readPropertyListFile(package.filePath(QStringLiteral("Settings/ui.plist")), nullptr);
    // A missing file, or one whose top level is not a dictionary, leaves the current UI settings
    // untouched.
    if (uiSettings && uiSettings->typeId() == QMetaType::QVariantMap)
        m_fields.UISettings = uiSettings->toMap();
    m_fields.legacyCopy.updateLegacyUIStatesProjectInfo();
    m_fields.uiStates->loadSettingsFromProjectAtPath_isNewProject(projectPath, fromTemplate);

    // Favorites that cannot be read are no reason to fail; the lists then keep their present
    // value.
    if (const std::optional<QVariantMap> favorites = m_fields.neighbours.settingsFiles->favoritesInfoAtPath(
            package.filePath(QStringLiteral("Settings/favorites.xml"))))
        m_fields.favoritesLists = *favorites;

    const bool showsLoadingPanel = PLMDataFolderListing::holdsMoreEntriesThan(
        package.filePath(QStringLiteral("Files/Data")), loadingPanelThreshold);
    // Set in both cases, so that a small project also states its choice explicitly. It uses the
    // same threshold as the panel.
    m_fields.binderController->setRecoveryWaitsForListingOnRunLoop(showsLoadingPanel);
    if (showsLoadingPanel)
        showLoadingPanel(QFileInfo(projectPath).fileName());

    // The catch blocks only note what happened, so that the cleaning up below is written once and
    // runs outside the handlers for both kinds of exception.
    bool raised = false;
    QString exceptionText;
    try {
        // The items streamed with the index wait where the items read are kept until the window takes them.
        m_fields.loadedBinderArray = std::move(index.binderItems);
        readProjectData(index.root, projectPath, fromTemplate);
        // The last 5 of 100: readProjectData adds 70 after the styles and 25 at its end. A new
        // progress step has to take its share from these.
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
        if (!m_fields.changeTracker.projectWasChanged() && m_fields.originalModificationDate.isValid())
            JXFileManagerAdditions::setModificationDate_forPath(m_fields.originalModificationDate, projectPath);
        // Items and collections may have been partly filled before the exception; they are dropped
        // so that the document does not keep half a project.
        m_fields.loadedBinderArray.reset();
        m_fields.loadedCollections.clear();
        return failUnlocking(OpenFailure::ExceptionWhileReading);
    }
    closeLoadingPanel();
    // This process holds the lock now: what a snapshot killed while writing left is no one else's.
    if (!fromTemplate)
        PLMSnapshotLeftovers::removeFromProjectAtPath(projectPath);

    // Comes after the leftovers are removed, because deleting files can itself change the folder's
    // date. A tracked change or an invalid stored date leaves the new date standing.
    if (!m_fields.changeTracker.projectWasChanged() && m_fields.originalModificationDate.isValid())
        JXFileManagerAdditions::setModificationDate_forPath(m_fields.originalModificationDate, projectPath);
    return true;
}

// The index and the UI state into the document's fields (may raise for corrupt data).
void PLMProjectOpening::readProjectData(const platform::XMLElement& root, const QString& projectPath, bool fromTemplate)
{
    PLMProjectIndexReadOptions options;
    options.newProjectFromTemplate = fromTemplate;
    options.document = &PLMBinderProjectPort::of(m_project);
    // The reader fills m_fields.project, the same object that already holds the identity
    // readProject settled on. The three values are set aside here and put back after the read;
    // otherwise a new project could take over the identity of its template.
    const QString identifier = m_fields.project.projectIdentifier;
    const QDateTime modifiedDate = m_fields.project.modifiedDate;
    const QString modifiedUUID = m_fields.project.modifiedUUID;
    // A root read as a stream comes with its items (readProject put them here), its "Binder" without them.
    const std::optional<PLMBinderDocumentList> streamedItems = std::exchange(m_fields.loadedBinderArray, std::nullopt);
    // The streamed items are passed by pointer to a local list, null when there are none, so the
    // list has to live until this call returns.
    const bool hasBinder = PLMProjectIndexContentsIO::readPlumenerProjectXMLElement_streamedBinderItems(
        root, projectPath, m_fields.project, options, streamedItems ? &*streamedItems : nullptr);
    // The identity values were taken from the index already, each only when present.
    m_fields.project.projectIdentifier = identifier;
    m_fields.project.modifiedDate = modifiedDate;
    m_fields.project.modifiedUUID = modifiedUUID;
    // The field was emptied by the exchange above, so without a binder it stays without a value,
    // which can be told from a binder that has no items.
    if (hasBinder)
        m_fields.loadedBinderArray = m_fields.project.binderContents;
    // The items now belong to loadedBinderArray; clearing them here, and the collections below,
    // keeps a second list out of the project contents.
    m_fields.project.binderContents.clear();
    m_fields.loadedCollections = m_fields.project.collections;
    m_fields.project.collections.clear();
    m_fields.stylesManager->createOrReloadStylesFromDiskWithDefaultBodyAttributes(
        PLMProjectFormattingPreferences::defaultTextAttributesForPackage(
            PLMProjectDocumentPort::of(m_project).platformDocument().fileURL().toLocalFile()));
    updateLoadingProgressWithIncrement(70);

    m_fields.metadataModels.takeListsFromProjectContents(m_fields.project);
    m_fields.projectDisplayOptions.takeDisplayOptionsFromUIStatesAfterReading();
    PLMDocumentTextDisplayOptions& display = m_fields.textDisplayToggles.textDisplayOptions();
    m_fields.uiStates->takeTextDisplayOptionsFromUIStates(display);
    // An invalid value means the project never stored the setting, and the user's preference
    // applies. A stored false is valid and wins over a preference of true.
    const QVariant useTextScale
        = PLMBinderProjectPort::of(m_project).UIStateForKey(QStringLiteral("CommentsUseTextScale"));
    display.commentsUseTextScale = useTextScale.isValid()
        ? useTextScale.toBool()
        : platform::UserDefaults::standard().boolForKey(PLMNewProjectCommentsUseTextScale);
    const QVariant scale = PLMBinderProjectPort::of(m_project).UIStateForKey(QStringLiteral("CommentsScaleFactor"));
    // Without a stored factor the scale is 1, that is, unscaled.
    display.commentsScaleFactor = scale.isValid() ? scale.toDouble() : 1;
    if (const QVariant behavior
        = PLMBinderProjectPort::of(m_project).UIStateForKey(QStringLiteral("QuickRefFloatBehavior"));
        behavior.isValid())
        display.quickReferenceFloatBehavior = behavior.toULongLong();
    if (const QColor color = platform::UserDefaults::decodeColor(
            PLMBinderProjectPort::of(m_project).UIStateForKey(QStringLiteral("annotationColor")));
        color.isValid())
        display.currentAnnotationColor = color;
    // Unlike the values above there is no test for a missing key: an invalid QVariant converts to
    // false, so the markup is then shown.
    display.hidesMarkup = PLMBinderProjectPort::of(m_project).UIStateForKey(QStringLiteral("hideMarkup")).toBool();
    updateLoadingProgressWithIncrement(25);
}

// --- The loading panel ---------------------------------------------------------------------------------------

void PLMProjectOpening::showLoadingPanel(const QString& projectName)
{
    // The panel is made once and reused, so its value has to go back to 0 before each start.
    if (!m_loadingPanel)
        m_loadingPanel = std::make_unique<PLMProgressPanel>();
    m_loadingPanel->setDeterminate(true, 100);
    m_loadingPanel->setValue(0);
    // The two-argument form of arg fills both places in one pass, so a project name that itself
    // contains "%1" is shown as it is.
    m_loadingPanel->setMessage(QStringLiteral("%1 \"%2\"...").arg(platform::localized("Loading"), projectName));
    m_loadingPanel->begin();
}

void PLMProjectOpening::closeLoadingPanel()
{
    // Does nothing when the panel was never made or is not running, so readProject can call it on
    // both success and failure, including for small projects that showed no panel.
    if (m_loadingPanel && m_loadingPanel->isRunning()) {
        m_loadingPanel->runOnce();
        m_loadingPanel->end();
    }
}

void PLMProjectOpening::updateLoadingProgressWithIncrement(double amount)
{
    // The reading reports its progress without knowing whether a panel is shown; without a running
    // one the amounts are ignored.
    if (!m_loadingPanel || !m_loadingPanel->isRunning())
        return;
    m_loadingPanel->setValue(m_loadingPanel->value() + amount);
    m_loadingPanel->runOnce();
}

// --- The index, restored from its zipped copies when it is missing ---------------------------------------------

bool PLMProjectSavingPort::
    plumXMLFileExistsRestoringFromBackupIfNecessaryForProjectAtPath_resolveConflictsAutomatically_error(
        const QString& projectPath, bool resolveAutomatically, platform::Error* error, PLMProjectSync* sync)
{
    // A caller may pass no sync object; the shared one of the main document's neighbours is used
    // then. readProject passes its own.
    if (!sync)
        sync = PLMMainDocumentNeighbours::shared().sync.get();
    qint64 count = 0;
    platform::Error conflictError;
    if (sync->checkForConflictsInProjectAtPath_resolveAutomatically_plumxFilesCount_error(
            projectPath, resolveAutomatically, &count, &conflictError))
        return true;
    // A failed check with index files present means a conflict between them. It is reported and
    // nothing is restored, since unpacking a copy could overwrite an index that exists. Only a
    // count of 0 goes on to the zipped copies, and conflictError is then left unused.
    if (count > 0) {
        platform::setError(error, conflictError);
        return false;
    }
    const QString indexPath = PLMProjectSavingPort::plumXMLPathForProjectPath(projectPath);
    // Tried in this order, and the first that unpacks wins. With a damaged autosave and a sound
    // backup, the autosave is copied aside, the backup becomes the index, and the result is true.
    // A copy that does not exist is passed over.
    for (const char* copy : {"Files/binder.autosave", "Files/binder.backup"}) {
        const QString zipPath = QDir(projectPath).filePath(QString::fromLatin1(copy));
        if (!QFileInfo(zipPath).isFile())
            continue;
        // A copy that cannot be unpacked does not end the recovery while the next one may still hold the
        // index. It is kept aside under its own name, since the next save replaces the zipped copies.
        if (JXZipManager::sharedZipManager().unzipDataInZipFile_toPath_error(zipPath, indexPath, nullptr))
            return true;
        // QFile::copy does not overwrite an existing file, so a fresh name is needed when an
        // earlier damaged copy was already kept. If the copy fails, the recovery still goes on
        // without a message.
        const QString keptAside = JXFileManagerAdditions::uniquePathForPath(zipPath + QStringLiteral(".damaged"));
        if (QFile::copy(zipPath, keptAside))
            qWarning().noquote() << "*** The zipped index copy" << zipPath << "could not be unpacked; it is kept as"
                                 << keptAside;
    }
    platform::setError(error, PLMProjectOpening::noIndexFileError(projectPath));
    return false;
}
