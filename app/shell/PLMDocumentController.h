#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMApplicationPort.h"
#include "platform/appkit/DocumentController.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

class PLMProjectPort;
class PLMDistributedRequestListener;
namespace platform {
class Menu;
}

// Requests other processes send on the session's distributed notification channel (the object is a
// project package's path), and the one answer this program posts ("YES" or "NO").
inline const QString PLMLoadProjectDistributedNotificationName
    = QStringLiteral("PLMLoadProjectDistributedNotificationName");
inline const QString PLMCloseProjectDistributedNotificationName
    = QStringLiteral("PLMCloseProjectDistributedNotificationName");
inline const QString PLMReloadProjectDistributedNotificationName
    = QStringLiteral("PLMReloadProjectDistributedNotificationName");
inline const QString PLMCanCloseProjectCheckDistributedNotificationName
    = QStringLiteral("PLMCanCloseProjectCheckDistributedNotificationName");
inline const QString PLMCanCloseProjectResultDistributedNotificationName
    = QStringLiteral("PLMCanCloseProjectResultDistributedNotificationName");

// The program's document controller, made before anything else so that it is the shared one. It opens
// projects (the package, or the index file inside it), tells whether a project is open here or in any
// other running copy (by the package's lock file), keeps the user's favourite projects, opens new projects
// made from templates, keeps the start panel in step with the number of open projects, and answers the
// load, close, reload and can-close requests of other processes. It is also what the project document asks
// about template openings and backups while it opens (PLMApplicationPort::ProjectShell), and the project list the
// rest of the program reaches through the Application port.
class PLM_EXPORT PLMDocumentController : public platform::DocumentController,
                                         public PLMApplicationPort::ProjectShell,
                                         public PLMApplicationPort::ProjectList {
public:
    using OpenCompletion = platform::DocumentController::OpenCompletion;

    PLMDocumentController();
    ~PLMDocumentController() override;

    // The shared document controller when it is a PLMDocumentController.
    static PLMDocumentController* shared();
    // The project types: the package ("plum") and its index file ("plumx").
    static void registerProjectDocumentTypes(platform::DocumentController& controller);

    // The open projects, front to back: those with windows in the order their windows were last active,
    // then those without windows, the most recently opened first (its window would have come to the front).
    static QList<std::shared_ptr<PLMProjectPort>> projectsFrontToBack(const platform::DocumentController& controller);
    QList<std::shared_ptr<PLMProjectPort>> openProjectsFrontToBack() const override
    {
        return projectsFrontToBack(*this);
    }
    // The current project, else the first in front-to-back order; nullptr when none is open.
    static std::shared_ptr<PLMProjectPort> frontmostProject(const platform::DocumentController& controller);
    // The last save and clean-up of a project before it closes, and the undoing of its final-save state when
    // quitting was cancelled.
    static void cleanUpProjectBeforeClose(PLMProjectPort& project);
    static void applicationTerminationWasCancelled(PLMProjectPort& project);

    // --- Shell services of the project document ------------------------------------------------------------

    bool isOpeningNewProjectFromTemplate() const override { return m_openingNewProjectFromTemplate; }
    bool shouldSubstituteTemplateTagsInProjectBeingOpened() const override
    {
        return m_openingNewProjectFromTemplate && m_shouldSubstituteTemplateTags;
    }
    bool ignoreBackupPreferences() const override { return m_ignoreBackupPreferences; }
    void setIgnoreBackupPreferences(bool ignore) { m_ignoreBackupPreferences = ignore; }

    // --- Open projects -------------------------------------------------------------------------------------

    // Open here or elsewhere: the package holds "Files/user.lock", or this controller has it open.
    bool isProjectOpenAtPath(const QString& path) const override;
    bool isProjectOpenAtURL(const QUrl& url) const;
    // Opens a package just made from a template as a new project (with or without template-tag
    // substitution) and displays it.
    void openNewProjectFromTemplateAtURL_enableTemplateSubstitutions_completionHandler(
        const QUrl& url, bool substitute, const OpenCompletion& handler) override;
    // Closes the project of the URL without its backup on close.
    void closeProjectWithoutBackup(const QUrl& url);
    // After a mobile sync changed the package: cleans up, closes and reopens the project without backups and
    // rebuilds the search strings of the updated items; an opening that fails is reported. The collection of
    // synced items is mobile sync's own follow-up (reopened).
    void closeAndReloadProjectForMobileSync(const std::shared_ptr<PLMProjectPort>& document,
        const QStringList& updatedUUIDs, std::function<void(PLMProjectPort&)> reopened = {});

    // A zipped backup (PLMBackupArchive) is unpacked beside itself (in a backup folder: in the projects
    // folder) and its copy read as the project.
    std::shared_ptr<platform::Document> makeDocumentWithContentsOfURL(
        const QUrl& url, const QString& type, platform::Error* error = nullptr) override;
    // The automatic backup folder and those of the open projects.
    QStringList backupFolders() const;
    // Where the writer keeps projects: the folder of the last new project, else the documents folder, else
    // home; never a backup folder.
    QString projectsFolder() const;
    void addDocument(const std::shared_ptr<platform::Document>& document) override;
    void removeDocument(platform::Document* document) override;

    // --- Favourite projects --------------------------------------------------------------------------------

    // "favorite-projects.plist" in the program's Application Support folder (made on request).
    static QString favoriteProjectsPlistPath();
    // The favourites as bookmark data, in the order they were added.
    const QList<QByteArray>& favoriteProjectURLBookmarks() const { return m_favoriteProjectURLBookmarks; }
    void loadFavoriteProjectURLBookmarks();
    void saveFavoriteProjectURLBookmarks();
    void addProjectToFavorites(const platform::Document& document) override;
    void removeProjectFromFavorites(const platform::Document& document) override;
    bool isProjectInFavorites(const platform::Document& document) const override;
    bool isProjectInFavorites_recordedBookmark(const platform::Document& document, QByteArray* outBookmark) const;
    // Asks first; empties the list on OK.
    void clearProjectFavorites();
    // The favourites that still exist, by name, then "Clear Favorites"; favourites whose file is gone are
    // dropped from the list.
    void populateMenuWithProjectFavorites(platform::Menu& menu);
    void openFavoriteProject(const QUrl& url);
    void showCouldNotOpenFavoriteProjectError_forURL(const platform::Error& error, const QUrl& url);
    // Bookmark data of a file URL (empty when none can be made), and the URL it resolves to (invalid when it
    // does not resolve).
    static QByteArray bookmarkDataForURL(const QUrl& url);
    static QUrl URLByResolvingBookmarkData(const QByteArray& data);

    // --- Requests of other processes -----------------------------------------------------------------------

    void loadProjectDistributedNotification(const QString& path);
    void closeProjectDistributedNotification(const QString& path);
    void reloadProjectDistributedNotification(const QString& path);
    // Answers, and posts the answer as PLMCanCloseProjectResultDistributedNotificationName.
    QString canCloseProjectCheckDistributedNotification(const QString& path);
    // How answers are posted (the session's distributed channel by default).
    void setDistributedAnswerPoster(std::function<void(const QString& name, const QString& object)> poster);

private:
    // "openFavoriteProject", "clearProjectFavorites" and the platform's new, open and recent-document commands
    // ("openDocument" gives way to the start panel); every one is disabled while the frontmost project is in
    // composition mode.
    void registerCommands();
    bool frontmostProjectIsInCompositionMode() const;
    // The open panel; with no project open the start panel gives way to it and comes back when nothing
    // was opened.
    void openDocumentFromPanel();
    void reportReopeningFailure(const platform::Error& error, const QString& path, bool reopening);
    bool mayCloseOnRequest(const std::shared_ptr<PLMProjectPort>& document) const;
    std::shared_ptr<PLMProjectPort> projectForPath(const QString& path) const;

    bool m_shouldSubstituteTemplateTags = false;
    bool m_openingNewProjectFromTemplate = false;
    bool m_ignoreBackupPreferences = false;
    QList<QByteArray> m_favoriteProjectURLBookmarks;
    std::shared_ptr<PLMApplicationPort::ProjectShell> m_previousShellServices;
    std::function<void(const QString&, const QString&)> m_answerPoster;
    std::unique_ptr<PLMDistributedRequestListener> m_requestListener;
};
