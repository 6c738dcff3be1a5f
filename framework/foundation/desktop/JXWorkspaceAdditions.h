#pragma once

#include "framework/AppKitExport.h"

#include <QList>
#include <QString>
#include <QUrl>

// The applications that open URLs, types and file extensions, and the file viewer. Applications are the
// URLs of their desktop entries; types are MIME types (platform::Workspace).
namespace JXWorkspaceAdditions {

// Every application that opens the URL, one per application identifier, sorted by file name ignoring
// case; fewer than two are answered as found.
JX_EXPORT QList<QUrl> applicationURLsForURL(const QUrl& url);
// Every application registered for the type, sorted by file name ignoring case.
JX_EXPORT QList<QUrl> applicationURLsForContentType(const QString& type);
// The applications for a file with the extension (asked of an empty file made for the purpose), else those
// for the extension's type.
JX_EXPORT QList<QUrl> applicationURLsForPathExtension(const QString& extension);
// The MIME type of a file name with the extension ("application/octet-stream" when unknown).
JX_EXPORT QString typeOfPathExtension(const QString& extension);
// The default application for the type or extension; an empty URL when none.
JX_EXPORT QUrl URLForApplicationToOpenContentOfType(const QString& type);
JX_EXPORT QUrl URLForApplicationToOpenFilesWithPathExtension(const QString& extension);
// Opens the desktop's file viewer on the folder; false when it could not be asked.
JX_EXPORT bool showContentsOfFolderInFileViewer(const QString& folderPath);
// This desktop keeps no download quarantine: always false.
JX_EXPORT bool isApplicationQuarantinedAtPath(const QString& path);

} // namespace JXWorkspaceAdditions
