/*
 * Keeps the program's list of open projects, opens and closes them, and serves three callers: the
 * menu commands, the project documents and other running processes. The constructor wires all
 * three up, and the destructor hands the document-side service back. Requests from outside pass a
 * sheet test before anything is closed, then go through the base controller's asynchronous open.
 * State is shared through flags: the ones about templates and backups are raised before an open or
 * close begins and lowered when it has finished, because the document reads them on the way.
 * Adding the first document hides the start panel; removing the last one brings it back.
 */
#include "app/shell/PLMDocumentController.h"

#include "app/document/PLMBackupArchive.h"
#include "app/document/PLMMainDocument.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/preferences/PLMPreferences.h"
#include "app/shell/PLMApplicationServices.h"
#include "app/commands/PLMShellCommandIds.h"
#include "app/templates/PLMTemplatesPanelController.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>
#include <algorithm>

// Hears the other processes' requests on the session's distributed channel.
class PLMDistributedRequestListener {
public:
    // Owned through the controller's last-declared member, so it is destroyed before the fields
    // its observers reach through their captured pointer.
    platform::DistributedNotificationCenter center;
};

namespace {

// Name under which the delayed look after the open panel is scheduled.
const QString checkOpenPanelAction = QStringLiteral("checkOpenDocPanelDidOpen");

QString processName()
{
    return QCoreApplication::applicationName();
}

// Lists the windows whose sheets can hold up a close. Controllers that have not loaded their
// window are passed over, so a document without loaded windows gives an empty list.
QList<QWidget*> windowsOfDocument(const platform::Document& document)
{
    QList<QWidget*> windows;
    for (const std::shared_ptr<platform::WindowController>& controller : document.windowControllers()) {
        if (controller->isWindowLoaded())
            windows.append(controller->window());
    }
    return windows;
}

// Does nothing when no application services exist, so the controller can also run without them.
void showStartPanelIfNecessary()
{
    if (PLMApplicationServices* services = PLMApplicationServices::current())
        services->showStartPanelIfNecessary();
}

void closeStartPanelIfNecessary()
{
    if (PLMApplicationServices* services = PLMApplicationServices::current())
        services->closeStartPanelIfNecessary();
}

} // namespace

// Order matters at the end: the listener must exist before observers are added to its center, and
// the default answer poster sends through that same center.
PLMDocumentController::PLMDocumentController()
{
    registerProjectDocumentTypes(*this);
    // The project document asks this controller about template openings and backups.
    PLMMainDocumentNeighbours& neighbours = PLMMainDocumentNeighbours::shared();
    // Kept so that the destructor can put the earlier service back.
    m_previousShellServices = neighbours.applicationShell;
    // The empty deleter makes this pointer a plain reference. The controller's lifetime is decided
    // elsewhere, and a normal deleter would destroy it a second time when the last copy of the
    // pointer went away.
    neighbours.applicationShell
        = std::shared_ptr<PLMApplicationPort::ProjectShell>(this, [](PLMApplicationPort::ProjectShell*) {});

    loadFavoriteProjectURLBookmarks();
    registerCommands();

    m_requestListener = std::make_unique<PLMDistributedRequestListener>();
    platform::DistributedNotificationCenter& center = m_requestListener->center;
    center.addObserver(PLMLoadProjectDistributedNotificationName,
        [this](const QString& path) { loadProjectDistributedNotification(path); });
    center.addObserver(PLMCloseProjectDistributedNotificationName,
        [this](const QString& path) { closeProjectDistributedNotification(path); });
    center.addObserver(PLMReloadProjectDistributedNotificationName,
        [this](const QString& path) { reloadProjectDistributedNotification(path); });
    center.addObserver(PLMCanCloseProjectCheckDistributedNotificationName,
        [this](const QString& path) { canCloseProjectCheckDistributedNotification(path); });
    // The listener is looked up when an answer is posted, not when the function is stored.
    m_answerPoster
        = [this](const QString& name, const QString& object) { m_requestListener->center.post(name, object); };
}

PLMDocumentController::~PLMDocumentController()
{
    // The delayed start panel check captures this controller and must not fire after it is gone.
    platform::cancelPreviousPerformRequests(this);
    PLMMainDocumentNeighbours& neighbours = PLMMainDocumentNeighbours::shared();
    // The earlier service returns only if this controller is still the registered one; a service
    // installed since then stays.
    if (neighbours.applicationShell.get() == this)
        neighbours.applicationShell = m_previousShellServices;
}

PLMDocumentController* PLMDocumentController::shared()
{
    // Gives nullptr both when no shared controller exists and when it is of another class; callers
    // have to test for it.
    return dynamic_cast<PLMDocumentController*>(platform::DocumentController::sharedIfExists());
}

void PLMDocumentController::registerProjectDocumentTypes(platform::DocumentController& controller)
{
    // One factory serves all three types: whether a package, an index file or a backup is opened,
    // the result is a project document.
    const auto make = [] { return PLMProjectPort::makeProjectDocument(); };
    controller.registerDocumentType({PLMProjectDocumentType, {QStringLiteral("plum")}, make, true});
    controller.registerDocumentType({PLMProjectXMLDocumentType, {QStringLiteral("plumx")}, make, false, false});
    // Backups are zip files; the open panel offers them and opening one opens an unpacked copy.
    controller.registerDocumentType({PLMBackupArchive::documentType, {QStringLiteral("zip")}, make, false, false});
}

QStringList PLMDocumentController::backupFolders() const
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Tests for the key, not for an empty value: a stored empty path counts as the user's setting
    // and does not bring the default folder back. It is dropped from the list further down.
    QStringList folders {defaults.hasKey(PLMAutomaticBackupPath) ? defaults.stringForKey(PLMAutomaticBackupPath)
                                                                 : PLMPreferences::defaultBackupFolderPath(false)};
    for (const std::shared_ptr<platform::Document>& document : documents()) {
        if (const auto project = std::dynamic_pointer_cast<PLMMainDocument>(document))
            folders << project->projectBackups().backupFolderPath();
    }
    // Qt compares a null string equal to an empty one, so this removes both kinds.
    folders.removeAll(QString());
    folders.removeDuplicates();
    return folders;
}

QString PLMDocumentController::projectsFolder() const
{
    // Where the writer made the last project, else the desktop's documents folder, else home; never a folder of
    // backups.
    const QString last = platform::UserDefaults::standard().stringForKey(PLMLastProjectDirectory);
    const QString documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QStringList backups = backupFolders();
    // The first candidate that passes wins. If the last project was made in "/home/w/Backups" and
    // that is a backup folder, the documents folder is tried next, and home is the answer when
    // that fails too.
    for (const QString& candidate : {last, documentsFolder}) {
        if (candidate.isEmpty() || !QFileInfo(candidate).isDir() || !QFileInfo(candidate).isWritable())
            continue;
        if (!PLMBackupArchive::isInBackupFolder(candidate, backups))
            return candidate;
    }
    return QDir::homePath();
}

std::shared_ptr<platform::Document> PLMDocumentController::makeDocumentWithContentsOfURL(
    const QUrl& url, const QString& type, platform::Error* error)
{
    // Everything but a backup takes the base class's ordinary route.
    if (type != PLMBackupArchive::documentType)
        return platform::DocumentController::makeDocumentWithContentsOfURL(url, type, error);
    // The backup folders are passed along so that the copy of a zip lying in one of them is placed
    // in the projects folder instead.
    const QString copy = PLMBackupArchive::unpack(url.toLocalFile(),
        PLMBackupArchive::unpackingFolder(url.toLocalFile(), backupFolders(), projectsFolder()), error);
    // An empty path means that unpacking failed; the error pointer was given to the unpacker, and
    // no document is made.
    if (copy.isEmpty())
        return nullptr;
    // The document is made from the copy's URL and with the project type, so from here on it is
    // handled as an ordinary package rather than as a zip.
    return platform::DocumentController::makeDocumentWithContentsOfURL(
        QUrl::fromLocalFile(copy), PLMProjectDocumentType, error);
}

// --- Open projects ---------------------------------------------------------------------------------------------

QList<std::shared_ptr<PLMProjectPort>> PLMDocumentController::projectsFrontToBack(
    const platform::DocumentController& controller)
{
    // Windows come first, then the documents not yet listed, newest first. With windows A, B, A
    // from front to back and documents opened in the order A, B, C, D, the result is A, B, D, C.
    QList<std::shared_ptr<PLMProjectPort>> projects;
    const auto addOnce = [&projects](const std::shared_ptr<platform::Document>& document) {
        // The cast gives null for a window without a document and for documents that are not
        // projects; both are skipped. A project with several windows keeps the place of its
        // frontmost one.
        auto project = std::dynamic_pointer_cast<PLMProjectPort>(document);
        if (project && !projects.contains(project))
            projects.append(project);
    };
    if (const platform::Application* application = platform::Application::instance()) {
        for (const QWidget* window : application->orderedWindows())
            addOnce(controller.documentForWindow(window));
    }
    const std::vector<std::shared_ptr<platform::Document>>& documents = controller.documents();
    for (auto it = documents.rbegin(); it != documents.rend(); ++it)
        addOnce(*it);
    return projects;
}

std::shared_ptr<PLMProjectPort> PLMDocumentController::frontmostProject(const platform::DocumentController& controller)
{
    // A current document that is not a project does not count, and the search goes on through the
    // ordered list.
    if (auto current = std::dynamic_pointer_cast<PLMProjectPort>(controller.currentDocument()))
        return current;
    const QList<std::shared_ptr<PLMProjectPort>> projects = projectsFrontToBack(controller);
    return projects.isEmpty() ? nullptr : projects.first();
}

void PLMDocumentController::cleanUpProjectBeforeClose(PLMProjectPort& project)
{
    PLMProjectSavingPort::of(project).cleanUpProjectBeforeClose();
}

void PLMDocumentController::applicationTerminationWasCancelled(PLMProjectPort& project)
{
    // The close sequence's mark is the project document's own; no part of the project offers it.
    if (auto* document = dynamic_cast<PLMMainDocument*>(&project))
        document->applicationTerminationWasCancelled();
}

bool PLMDocumentController::isProjectOpenAtPath(const QString& path) const
{
    // An empty path must stop here: QDir takes it as the working directory, and a lock file there
    // would be mistaken for the project's.
    if (path.isEmpty())
        return false;
    // The lock is found whichever process holds the project. A true result therefore does not
    // promise that this controller has a document for the path.
    if (QFileInfo::exists(QDir(path).filePath(QStringLiteral("Files/user.lock"))))
        return true;
    return documentForURL(QUrl::fromLocalFile(path)) != nullptr;
}

bool PLMDocumentController::isProjectOpenAtURL(const QUrl& url) const
{
    return url.isLocalFile() && isProjectOpenAtPath(url.toLocalFile());
}

std::shared_ptr<PLMProjectPort> PLMDocumentController::projectForPath(const QString& path) const
{
    // Null when the project is open only in another process, even though isProjectOpenAtPath
    // answers true for it.
    return std::dynamic_pointer_cast<PLMProjectPort>(documentForURL(QUrl::fromLocalFile(path)));
}

void PLMDocumentController::openNewProjectFromTemplateAtURL_enableTemplateSubstitutions_completionHandler(
    const QUrl& url, bool substitute, const OpenCompletion& handler)
{
    // Both flags go up before the open starts, because the document asks for them while it is
    // being read.
    m_openingNewProjectFromTemplate = true;
    m_shouldSubstituteTemplateTags = substitute;
    openDocumentWithContentsOfURL(url, true,
        [this, handler](std::shared_ptr<platform::Document> document, bool alreadyOpen, const platform::Error& error) {
            // Lowered before the handler runs, so a handler that opens another project does not
            // pass the template state on to it. This happens on failure too.
            m_openingNewProjectFromTemplate = false;
            m_shouldSubstituteTemplateTags = false;
            if (handler)
                handler(std::move(document), alreadyOpen, error);
        });
}

void PLMDocumentController::closeProjectWithoutBackup(const QUrl& url)
{
    const std::shared_ptr<platform::Document> document = documentForURL(url);
    if (!document)
        return;
    // The flag needs to cover just the close call, which consults it; the local shared pointer
    // keeps the document alive meanwhile.
    m_ignoreBackupPreferences = true;
    document->close();
    m_ignoreBackupPreferences = false;
}

void PLMDocumentController::closeAndReloadProjectForMobileSync(const std::shared_ptr<PLMProjectPort>& document,
    const QStringList& updatedUUIDs, std::function<void(PLMProjectPort&)> reopened)
{
    if (!document)
        return;
    m_ignoreBackupPreferences = true;
    // Clean-up comes before the close, while the project is still whole, and the URL is copied out
    // for the reopening that follows.
    PLMProjectSavingPort::of(*document).cleanUpProjectBeforeCloseForMobileSyncReload(true);
    const QUrl url = document->fileURL();
    document->platformDocument().close();
    // The backup flag stays up until the completion has run, so it covers the reopening as well as
    // the close.
    openDocumentWithContentsOfURL(url, true,
        [this, url, updatedUUIDs, reopened](
            std::shared_ptr<platform::Document> opened, bool, const platform::Error& error) {
            // A null document and one that is not a project both end in the failure report.
            if (auto project = std::dynamic_pointer_cast<PLMProjectPort>(opened)) {
                // The search strings are rebuilt before the caller's follow-up, which thus sees
                // them up to date.
                PLMProjectSearchStringsPort::of(*project).rebuildSearchIndexStringsForBinderDocumentsWithUUIDs(
                    updatedUUIDs);
                if (reopened)
                    reopened(*project);
            } else {
                reportReopeningFailure(error, url.toLocalFile(), true);
            }
            m_ignoreBackupPreferences = false;
        });
}

void PLMDocumentController::reportReopeningFailure(const platform::Error& error, const QString& path, bool reopening)
{
    // An error without a domain carries nothing to present, so a general alert is shown instead,
    // worded for a first opening or a reopening.
    if (!error.domain.isEmpty()) {
        presentError(error);
        return;
    }
    if (reopening) {
        // Name and path are filled in by one arg() call, so a "%1" or "%2" inside a path is not
        // taken for a placeholder.
        JXRunAlertPanel(platform::localized("Project could not be reopened."),
            platform::localized("%1 could not reopen project at %2.").arg(processName(), path),
            platform::localized("OK"), QString(), QString(), QString());
    } else {
        JXRunAlertPanel(platform::localized("Project could not be opened."),
            platform::localized("%1 could not open project at %2.").arg(processName(), path), platform::localized("OK"),
            QString(), QString(), QString());
    }
}

void PLMDocumentController::addDocument(const std::shared_ptr<platform::Document>& document)
{
    // Read before the base class adds the document. The start panel is closed only on the step
    // from no documents to some, and not when the base class added nothing.
    const bool hadNone = documents().empty();
    platform::DocumentController::addDocument(document);
    if (hadNone && !documents().empty())
        closeStartPanelIfNecessary();
}

void PLMDocumentController::removeDocument(platform::Document* document)
{
    platform::DocumentController::removeDocument(document);
    const platform::Application* application = platform::Application::instance();
    // While the program quits, its documents close one after another, and the start panel must not
    // appear after the last. Without an application object the program counts as not quitting.
    if (documents().empty() && !(application && application->isTerminating()))
        showStartPanelIfNecessary();
}

// --- Opening from the open panel -------------------------------------------------------------------------------

void PLMDocumentController::openDocumentFromPanel()
{
    if (documents().empty())
        closeStartPanelIfNecessary();
    openDocument();
    // The panel is modal: once it is gone, an empty program brings the start panel back.
    platform::performAfterDelay(this, checkOpenPanelAction, {}, 0, [this] {
        // The count is taken when the delayed call runs, not when the panel was asked for, so a
        // project opened in between keeps the start panel away.
        if (documents().empty())
            showStartPanelIfNecessary();
    });
}

// --- Requests of other processes -------------------------------------------------------------------------------

bool PLMDocumentController::mayCloseOnRequest(const std::shared_ptr<PLMProjectPort>& document) const
{
    // A project in the middle of a mobile sync is never closed from outside; mobile sync reports that
    // through the sheet it shows, which this test covers.
    return document && !JXDocumentAdditions::hasSheetsAttached(windowsOfDocument(document->platformDocument()));
}

void PLMDocumentController::loadProjectDistributedNotification(const QString& path)
{
    // A lock held by another process also counts as open, and the request is then dropped without
    // a report.
    if (isProjectOpenAtPath(path))
        return;
    m_ignoreBackupPreferences = true;
    openDocumentWithContentsOfURL(QUrl::fromLocalFile(path), true,
        [this, path](std::shared_ptr<platform::Document> document, bool, const platform::Error& error) {
            // The report comes only when no document was made; the backup flag is lowered either
            // way.
            if (!document)
                reportReopeningFailure(error, path, false);
            m_ignoreBackupPreferences = false;
        });
}

void PLMDocumentController::closeProjectDistributedNotification(const QString& path)
{
    if (!isProjectOpenAtPath(path))
        return;
    const std::shared_ptr<PLMProjectPort> document = projectForPath(path);
    // Also stops here when the project is open in another process alone: the document is null
    // then, and that process has to act on the request itself.
    if (!mayCloseOnRequest(document))
        return;
    // Raised ahead of the clean-up, so that both the clean-up and the close run with backups off.
    m_ignoreBackupPreferences = true;
    cleanUpProjectBeforeClose(*document);
    document->platformDocument().close();
    m_ignoreBackupPreferences = false;
}

void PLMDocumentController::reloadProjectDistributedNotification(const QString& path)
{
    if (!isProjectOpenAtPath(path)) {
        // With nothing to close, a reload becomes a plain load.
        loadProjectDistributedNotification(path);
        return;
    }
    const std::shared_ptr<PLMProjectPort> document = projectForPath(path);
    // A refusal leaves the project open and untouched, and the sender is not told; the can-close
    // request is the way to ask beforehand.
    if (!mayCloseOnRequest(document))
        return;
    m_ignoreBackupPreferences = true;
    cleanUpProjectBeforeClose(*document);
    document->platformDocument().close();
    openDocumentWithContentsOfURL(QUrl::fromLocalFile(path), true,
        [this, path](std::shared_ptr<platform::Document> reopened, bool, const platform::Error& error) {
            if (!reopened)
                reportReopeningFailure(error, path, true);
            m_ignoreBackupPreferences = false;
        });
}

QString PLMDocumentController::canCloseProjectCheckDistributedNotification(const QString& path)
{
    QString answer = QStringLiteral("YES");
    // A project that is not open gives "YES", one open here without a sheet "YES", one with a
    // sheet "NO". If only another process has it open, this one answers "NO", since it has no
    // document to close.
    if (isProjectOpenAtPath(path) && !mayCloseOnRequest(projectForPath(path)))
        answer = QStringLiteral("NO");
    // The poster may be empty; the answer is still returned to a direct caller.
    if (m_answerPoster)
        m_answerPoster(PLMCanCloseProjectResultDistributedNotificationName, answer);
    return answer;
}

void PLMDocumentController::setDistributedAnswerPoster(std::function<void(const QString&, const QString&)> poster)
{
    // Replaces the default poster for good; an empty function turns posting off.
    m_answerPoster = std::move(poster);
}

// --- Commands ----------------------------------------------------------------------------------------------------

bool PLMDocumentController::frontmostProjectIsInCompositionMode() const
{
    // With no project open the answer is false, so the commands stay available.
    const std::shared_ptr<PLMProjectPort> front = frontmostProject(*this);
    return front && PLMApplicationPort::isInCompositionMode(*front);
}

void PLMDocumentController::registerCommands()
{
    namespace command = platform::documentcommand;
    // Builds the enabling test for a command. The returned function holds its own copy of the
    // extra condition and so outlives this method; it is evaluated anew at each call. An empty
    // condition leaves composition mode as the sole bar.
    const auto unlessComposing = [this](std::function<bool()> enabled = {}) {
        return [this, enabled](platform::MenuItemState&) {
            return !frontmostProjectIsInCompositionMode() && (!enabled || enabled());
        };
    };
    // The URL travels in the represented object of the menu item that sent the command, which lets
    // one command serve all favourites.
    commands().add(
        plmcommand::openFavoriteProject,
        [this](QObject* sender) { openFavoriteProject(platform::senderRepresentedObject(sender).toUrl()); },
        unlessComposing());
    commands().add(
        plmcommand::clearProjectFavorites, [this] { clearProjectFavorites(); },
        unlessComposing([this] { return !m_favoriteProjectURLBookmarks.isEmpty(); }));
    // A project is made from a template (New Project...): the platform's plain New goes.
    commands().remove(command::newDocument);
    commands().add(
        command::openDocument, [this] { openDocumentFromPanel(); }, unlessComposing());
    commands().add(
        command::openRecentDocument,
        [this](QObject* sender) {
            platform::DocumentController::openRecentDocument(platform::senderRepresentedObject(sender).toUrl());
        },
        unlessComposing());
    // Disabled while the recent list is empty, as clearing the favourites is while there are none.
    commands().add(
        command::clearRecentDocuments, [this] { platform::DocumentController::clearRecentDocuments(); },
        unlessComposing([this] { return !recentDocumentURLs().isEmpty(); }));
}
