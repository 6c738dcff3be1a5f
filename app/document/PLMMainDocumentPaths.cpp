// The package layout: the paths of the package's folders and of each item's files, the resolution of
// aliased media files, and the per-project UI state "Settings/ui.plist".
#include "PLMMainDocument.h"

#include "PLMItemTextFiles.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderTree.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMItemFilePaths.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/sync/PLMFolderSyncJournal.h"
#include "framework/foundation/DataSHA1.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/TextStorage.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <optional>

using namespace plmitemfilepaths;

// Works out where each part of the project package lives by joining fixed relative names to
// projectPath(), which is read from the document's file URL on each call, so the paths follow the
// document when that URL changes. Item files sit in a folder named after the item's unique ID
// under Files/Data, found through documentContainerPathForBinderDocument. A returned path says
// nothing about whether the file exists. The UI state is separate: it lives in m_UISettings and
// reaches the disk only through saveUISettingsFileToProjectURL.
QString PLMMainDocument::projectPath() const
{
    return fileURL().toLocalFile();
}

QString PLMMainDocument::binderFilePath() const
{
    return PLMProjectSavingPort::plumXMLPathForProjectPath(projectPath());
}

QString PLMMainDocument::searchIndexStringsFilePath() const
{
    return pathInFolder(projectPath(), QStringLiteral("Files/search.indexes"));
}

QString PLMMainDocument::dataFolderPathForProjectPath(const QString& projectPath)
{
    return pathInFolder(projectPath, QStringLiteral("Files/Data"));
}

QString PLMMainDocument::dataFolderPath() const
{
    return dataFolderPathForProjectPath(projectPath());
}

// The path comes back whether or not the folder could be made, so a caller that goes on to write
// there must check for the folder itself.
QString PLMMainDocument::dataFolderPathCreatingIfNecessary(bool create)
{
    const QString path = dataFolderPath();
    if (create && !QFileInfo(path).isDir())
        createFilesAndDataFoldersIfNecessary();
    return path;
}

// Returns false when something other than a folder occupies one of the two names. Parents must
// stay ahead of children in the table, because mkdir makes a single level and Files/Data needs
// Files to be there.
bool PLMMainDocument::createFilesAndDataFoldersIfNecessary()
{
    const struct {
        const char* relativePath;
        const char* message;
    } folders[] = {
        {"Files", "*** Error: Files file exists inside .plum package but is not a directory. ***"},
        {"Files/Data", "*** Error: /Files/Data file exists inside .plum package but is not a directory. ***"},
    };
    for (const auto& folder : folders) {
        const QString path = pathInFolder(projectPath(), QString::fromLatin1(folder.relativePath));
        const QFileInfo info(path);
        // exists() follows links and is false for a broken one, so the link test sends a dangling
        // link to the error branch instead of to mkdir. A link to a real folder passes isDir and
        // is accepted.
        if (!info.exists() && !info.isSymLink()) {
            QDir().mkdir(path);
        } else if (!info.isDir()) {
            qWarning().noquote() << folder.message;
            return false;
        }
    }
    return true;
}

QString PLMMainDocument::settingsFolderPath() const
{
    return pathInFolder(projectPath(), QStringLiteral("Settings"));
}

// Keeps only the unique IDs of the journal's number and ID pairs, in the order the journal holds
// them. A journal without pairs gives an empty list.
QStringList PLMMainDocument::uniqueIDsOfItemsOfAnUnsavedSyncRun() const
{
    // Read where the folder sync keeps it, without making the settings folder.
    const PLMFolderSyncJournal journal(
        pathInFolder(projectPath(), QStringLiteral("Settings/User/") + plmfoldersyncjournal::fileName));
    QStringList uniqueIDs;
    for (const auto& [number, uniqueID] : journal.read().numbers)
        uniqueIDs.append(uniqueID);
    return uniqueIDs;
}

// Unlike settingsFolderPath, this getter touches the disk: mkpath makes Settings and User when
// they are missing. A failure is only logged and the path is still returned.
QString PLMMainDocument::userSettingsFolderPath() const
{
    const QString path = pathInFolder(projectPath(), QStringLiteral("Settings/User"));
    if (!QFileInfo(path).isDir() && !QDir().mkpath(path)) {
        qWarning().noquote() << QStringLiteral(
            "*** Error: There was a problem creating the /Settings/User folder for the project '%1'.")
                                    .arg(QFileInfo(projectPath()).fileName());
    }
    return path;
}

// A null item contributes an empty ID, so a caller that needs an item's own folder must rule out
// null first.
QString PLMMainDocument::documentContainerPathForBinderDocument(const Pointer& item) const
{
    return pathInFolder(dataFolderPath(), item ? item->uniqueID() : QString());
}

namespace {

// The folder's own title wins, so a renamed root shows its new name. The localized fallback serves
// a missing root as well as an empty title.
QString rootFolderName(const PLMBinderDocumentPointer& root, const char* fallback)
{
    const QString title = root ? root->title() : QString();
    return title.isEmpty() ? platform::localized(fallback) : title;
}

} // namespace

QString PLMMainDocument::draftFolderName() const
{
    return rootFolderName(m_items.binderController()->draftFolder(), "Draft");
}

QString PLMMainDocument::researchFolderName() const
{
    return rootFolderName(m_items.binderController()->researchFolder(), "Research");
}

QString PLMMainDocument::trashFolderName() const
{
    return rootFolderName(m_items.binderController()->trashFolder(), "Trash");
}

// --- Item files ----------------------------------------------------------------------------------------------

QString PLMMainDocument::filePathForBinderDocument(const Pointer& item) const
{
    return filePathForBinderDocument_resolvingAliases(item, true);
}

// An empty string means there is no content file: the item is null, or it is not text and has no
// extension. A media item with the extension "pdf" gets content.pdf in its folder.
QString PLMMainDocument::filePathForBinderDocument_resolvingAliases(const Pointer& item, bool resolveAliases) const
{
    if (!item)
        return QString();
    const QString folder = documentContainerPathForBinderDocument(item);
    // Text is settled before aliases are considered, so a text item has content.rtf inside the
    // package whatever its extension and whatever resolveAliases says.
    if (item->isTextType())
        return pathInFolder(folder, QStringLiteral("content.rtf"));
    if (item->pathExtension().isEmpty())
        return QString();
    const QString contentPath = pathInFolder(folder, QStringLiteral("content.") + item->pathExtension());
    // Without resolving, the caller gets the path inside the package, which is the one to use for
    // handling the alias file itself and not its target.
    if (!resolveAliases)
        return contentPath;
    return PLMOutsideAliasReading::resolvedAliasPath(item, contentPath, projectPath());
}

QString PLMMainDocument::filePathForBinderDocument_resolvingAliases(
    const PLMBinderDocument& item, bool resolveAliases) const
{
    // The item must already be owned by a shared pointer for sharedFromThis to give a usable one.
    // The cast is needed because Pointer refers to a non-const item.
    return filePathForBinderDocument_resolvingAliases(
        const_cast<PLMBinderDocument&>(item).sharedFromThis(), resolveAliases);
}

// Snapshots are kept outside the item's data folder, in one folder for the project: the ID "AB12"
// gives Snapshots/AB12.snapshots.
QString PLMMainDocument::pathOfSnapshotsArchiveForBinderDocument(const PLMBinderDocument& item) const
{
    return pathInFolder(projectPath(), QStringLiteral("Snapshots/%1.snapshots").arg(item.uniqueID()));
}

QString PLMMainDocument::notesFilePathForBinderDocument(const Pointer& item) const
{
    return pathInFolder(documentContainerPathForBinderDocument(item), QStringLiteral("notes.rtf"));
}

QString PLMMainDocument::synopsisFilePathForBinderDocument(const Pointer& item) const
{
    return pathInFolder(documentContainerPathForBinderDocument(item), QStringLiteral("synopsis.txt"));
}

QString PLMMainDocument::stylesFilePathForBinderDocument(const Pointer& item) const
{
    if (!item || !item->isTextType())
        return QString();
    return pathInFolder(documentContainerPathForBinderDocument(item), QStringLiteral("content.styles"));
}

// There is no text check here, unlike stylesFilePathForBinderDocument, because notes are not tied
// to text items.
QString PLMMainDocument::notesStylesFilePathForBinderDocument(const Pointer& item) const
{
    return pathInFolder(documentContainerPathForBinderDocument(item), QStringLiteral("notes.styles"));
}

QString PLMMainDocument::commentsFilePathForBinderDocument(const Pointer& item) const
{
    if (!item || !item->isTextType())
        return QString();
    return pathInFolder(documentContainerPathForBinderDocument(item), QStringLiteral("content.comments"));
}

QUrl PLMMainDocument::commentsURLForBinderDocument(const Pointer& item) const
{
    const QString path = commentsFilePathForBinderDocument(item);
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

QString PLMMainDocument::commentsFilePathForMainTextFilePath(const QString& path)
{
    return replacingExtension(path, QStringLiteral("comments"));
}

// --- UI state ------------------------------------------------------------------------------------------------

QVariant PLMMainDocument::UIStateForKey(const QString& key) const
{
    if (key.isNull())
        return {};
    return m_UISettings.value(key);
}

void PLMMainDocument::setUIElementState_forKey(const QVariant& value, const QString& key)
{
    // Empty keys and keys that start with a dot are dropped silently, so reading them back finds
    // nothing stored by this method.
    if (key.isEmpty() || key.startsWith(u'.'))
        return;
    // An invalid value removes the key, and UIStateForKey then returns an invalid value again,
    // just as for a key that was never set.
    if (value.isValid())
        m_UISettings.insert(key, value);
    else
        m_UISettings.remove(key);
}

bool PLMMainDocument::saveUISettingsFileToProjectURL(const QUrl& projectURL)
{
    const QString path = pathInFolder(projectURL.toLocalFile(), QStringLiteral("Settings/ui.plist"));
    const bool written = platform::writePropertyListFile(m_UISettings, path, platform::PropertyListFormat::XML);
    m_uiStates->saveSettingsInProjectAtPath(projectURL.toLocalFile());
    return written;
}

// Deletes the files only. m_UISettings keeps its values, so a later save writes ui.plist again.
void PLMMainDocument::removeAllUISettings()
{
    QFile::remove(pathInFolder(projectPath(), QStringLiteral("Settings/ui.plist")));
    QFile::remove(pathInFolder(projectPath(), QStringLiteral("Settings/ui-common.xml")));
}

void PLMMainDocument::createDocumentContainerForUUIDIfNecessary(const QString& uuid)
{
    // An empty ID would name the data folder itself, and a document without a local file has no
    // package to hold the folder.
    if (uuid.isEmpty() || !fileURL().isLocalFile())
        return;
    const QString folder = QDir(dataFolderPath()).filePath(uuid);
    // isDir follows links, so a link to a folder would pass it. The second test catches that case
    // and has the link replaced by a real folder, which keeps the item's files inside the package.
    if (!QFileInfo(folder).isDir() || QFileInfo(folder).isSymLink())
        platform::makeFolderReplacingLink(folder);
}

bool PLMMainDocument::saveContentsOfBinderDocumentWithUniqueID_toProjectURL(const QString& uuid, const QUrl& projectURL)
{
    return m_saver.saveContentsOfBinderDocumentWithUniqueID_toProjectURL(uuid, projectURL);
}
