// The item files' part's own answers: the paths of an item's side files, and its comments copied between projects.

#include "app/ports/PLMItemFilesPort.h"

#include "app/ports/PLMItemFilePaths.h"
#include "platform/foundation/FileWriting.h"
#include <QUrl>

using namespace plmitemfilepaths;

QString PLMItemFilesPort::stylesFilePathForMainTextFilePath(const QString& path)
{
    // Only the extension is asked to change, so the styles file is named after the text file:
    // "content.rtf" pairs with "content.styles".
    return replacingExtension(path, QStringLiteral("styles"));
}

QString PLMItemFilesPort::stylesFilePathForNotesFilePath(const QString& path)
{
    return replacingExtension(path, QStringLiteral("styles"));
}

QUrl PLMItemFilesPort::commentsURLForMainTextFilePath(const QString& path)
{
    return QUrl::fromLocalFile(replacingExtension(path, QStringLiteral("comments")));
}

bool PLMItemFilesPort::copyCommentsForBinderDocumentWithOldUniqueID_newUniqueID_fromProjectURL_toProjectURL(
    const QString& oldUUID, const QString& newUUID, const QUrl& sourceProjectURL, const QUrl& targetProjectURL)
{
    // Both URLs must be local files, since toLocalFile() gives an empty string for others. With
    // IDs A and B, Files/Data/A/content.comments is copied to Files/Data/B/content.comments.
    const QString source
        = pathInFolder(sourceProjectURL.toLocalFile(), QStringLiteral("Files/Data/%1/content.comments").arg(oldUUID));
    // An item without a comments file has nothing to copy, which counts as success; false can only
    // come from the copy itself.
    if (!QFileInfo::exists(source))
        return true;
    const QString target
        = pathInFolder(targetProjectURL.toLocalFile(), QStringLiteral("Files/Data/%1/content.comments").arg(newUUID));
    return platform::copyRegularFile(source, target);
}
