/*
 * Finds the applications that open a URL, a MIME type or a file extension by asking
 * platform::Workspace and turning its records into URLs. An extension is reduced to the other two
 * questions: its list comes from a temporary empty file first and from the MIME type second, while
 * its default application goes by the type alone. No state is kept between calls.
 */
#include "framework/foundation/desktop/JXWorkspaceAdditions.h"

#include "framework/foundation/JXFileManagerAdditions.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/FileWriting.h"

#include <QDir>
#include <QMimeDatabase>

namespace JXWorkspaceAdditions {

namespace workspaceadditions {

void sortByFileName(QList<QUrl>& urls)
{
    // Stable, so names that differ only in case keep the order in which they were found.
    std::stable_sort(urls.begin(), urls.end(),
        [](const QUrl& a, const QUrl& b) { return a.fileName().compare(b.fileName(), Qt::CaseInsensitive) < 0; });
}

QList<QUrl> urlsOf(const QList<platform::DesktopApplication>& applications)
{
    QList<QUrl> urls;
    for (const platform::DesktopApplication& application : applications)
        urls.append(application.url());
    return urls;
}

} // namespace workspaceadditions

QList<QUrl> applicationURLsForURL(const QUrl& url)
{
    const QList<platform::DesktopApplication> applications = platform::Workspace::applicationsForURL(url);
    // With fewer than two there is nothing to merge or sort, and an entry without an identifier,
    // which the loop below skips, is kept.
    if (applications.size() < 2)
        return workspaceadditions::urlsOf(applications);
    QList<QUrl> urls;
    for (const platform::DesktopApplication& application : applications) {
        if (application.desktopId.isEmpty())
            continue;
        // The preferred copy of the application with that identifier.
        const auto preferred = platform::Workspace::applicationWithDesktopId(application.desktopId);
        // Two copies with the same identifier lead to one preferred URL, which is listed once.
        if (preferred && !urls.contains(preferred->url()))
            urls.append(preferred->url());
    }
    workspaceadditions::sortByFileName(urls);
    return urls;
}

QList<QUrl> applicationURLsForContentType(const QString& type)
{
    QList<QUrl> urls = workspaceadditions::urlsOf(platform::Workspace::applicationsForMimeType(type));
    workspaceadditions::sortByFileName(urls);
    return urls;
}

QList<QUrl> applicationURLsForPathExtension(const QString& extension)
{
    // The extension comes without its dot. The path is made unique so that the removal below hits
    // only the file created here.
    const QString path
        = JXFileManagerAdditions::uniquePathForPath(QDir::temp().filePath(QStringLiteral("dummy-file.") + extension));
    if (platform::writeDataToNewFile(QByteArray(), path)) {
        const QList<QUrl> urls = applicationURLsForURL(QUrl::fromLocalFile(path));
        // Removed before the result is examined, so the early return and the fallback both come
        // after the cleanup.
        QFile::remove(path);
        if (!urls.isEmpty())
            return urls;
    }
    return applicationURLsForContentType(typeOfPathExtension(extension));
}

QString typeOfPathExtension(const QString& extension)
{
    // MatchExtension goes by the name alone, so no such file has to exist: "png" becomes
    // "file.png" and gives "image/png".
    return QMimeDatabase().mimeTypeForFile(QStringLiteral("file.") + extension, QMimeDatabase::MatchExtension).name();
}

QUrl URLForApplicationToOpenContentOfType(const QString& type)
{
    const auto application = platform::Workspace::defaultApplicationForMimeType(type);
    return application ? application->url() : QUrl();
}

QUrl URLForApplicationToOpenFilesWithPathExtension(const QString& extension)
{
    return URLForApplicationToOpenContentOfType(typeOfPathExtension(extension));
}

bool showContentsOfFolderInFileViewer(const QString& folderPath)
{
    // The application runs outside any sandbox: the viewer opens on the folder itself.
    return platform::Workspace::openURL(QUrl::fromLocalFile(folderPath));
}

bool isApplicationQuarantinedAtPath(const QString&)
{
    return false;
}

} // namespace JXWorkspaceAdditions
