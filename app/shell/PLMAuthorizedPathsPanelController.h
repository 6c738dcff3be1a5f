#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <memory>
#include <optional>

class QTableWidget;
class QWidget;

// The folders the program may reach again in later sessions, kept in "AuthorizedDirectories.plist" in the
// program's Application Support folder: an XML property list whose root is an array of entries {"path",
// "BookmarkData"}. The program runs unsandboxed here, so a bookmark is the encoded file URL (as favourite
// projects keep theirs) and starting or stopping access does nothing; the panel and its file work all the
// same, so that the list stays as the user made it.
class PLM_EXPORT PLMAuthorizedPathsPanelController {
public:
    static PLMAuthorizedPathsPanelController& sharedInstance();
    // Ends the shared panel (at quit, and between tests).
    static void releaseSharedInstance();

    static QString authorizedDirectoriesPlistFilepath(bool create);
    // The stored entries whose "path" names an existing folder, in file order; empty for a missing or
    // unreadable file or one whose root is not an array.
    static QList<QVariantMap> authorizedDirectoryPathsFromFile();
    static void startAccessingAuthorizedDirectories();
    static void stopAccessingAuthorizedDirectories();

    ~PLMAuthorizedPathsPanelController();
    PLMAuthorizedPathsPanelController(const PLMAuthorizedPathsPanelController&) = delete;
    PLMAuthorizedPathsPanelController& operator=(const PLMAuthorizedPathsPanelController&) = delete;

    void showWindow();
    QWidget* window();
    QTableWidget* tableView();

    // The list as shown.
    const QList<QVariantMap>& directoryPaths() const { return m_directoryPaths; }
    // Asks for folders (several at once) and adds those not listed yet.
    void addDirectories();
    // Adds the folders not listed yet; answers how many were added.
    qsizetype addDirectoryURLs(const QList<QUrl>& urls);
    // Adds one folder when it is a file URL of a folder not listed yet; answers whether it did.
    bool addAccessForDirectoryURL(const QUrl& url);
    // Adds dropped folders, even those already listed; answers whether any was.
    bool acceptDroppedURLs(const QList<QUrl>& urls);
    // Removes the selected entries (beeps when none is selected).
    void removeAccess();
    void showHelp();
    bool directoryIsAuthorized(const QString& path) const;
    // Writes the list (deleting the file when it is empty); false after showing the failure.
    bool saveDirectoryPaths();

private:
    PLMAuthorizedPathsPanelController();
    void loadWindow();
    void reloadTable();
    static std::optional<QVariantMap> entryForURL(const QUrl& url);

    struct Window;
    std::unique_ptr<Window> m_window;
    QList<QVariantMap> m_directoryPaths;
};

// Asks the user to confirm access to one folder; without a sandbox every path is reachable, so the answer is
// YES at once.
class PLM_EXPORT PLMSandboxConfirmAccessHelper {
public:
    static PLMSandboxConfirmAccessHelper& sharedInstance();
    bool confirmSandboxHasAccessToDirectoryAtPath_panelTitle_message(
        const QString& path, const QString& title, const QString& message);
};
