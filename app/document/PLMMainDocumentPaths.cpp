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

QString PLMMainDocument::dataFolderPathCreatingIfNecessary(bool create)
{
    const QString path = dataFolderPath();
    if (create && !QFileInfo(path).isDir())
        createFilesAndDataFoldersIfNecessary();
    return path;
}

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

QString PLMMainDocument::documentContainerPathForBinderDocument(const Pointer& item) const
{
    return pathInFolder(dataFolderPath(), item ? item->uniqueID() : QString());
}

namespace {

QString rootFolderName(const PLMBinderDocumentPointer& root, const char* fallback)
{
    const QString title = root ? root->title() : QString();
    return title.isEmpty() ? platform::localized(fallback) : title;
}

} // namespace

QString PLMMainDocument::draftFolderName() const
{
    return rootFolderName(m_binderController->draftFolder(), "Draft");
}

QString PLMMainDocument::researchFolderName() const
{
    return rootFolderName(m_binderController->researchFolder(), "Research");
}

QString PLMMainDocument::trashFolderName() const
{
    return rootFolderName(m_binderController->trashFolder(), "Trash");
}

// --- Item files ----------------------------------------------------------------------------------------------

QString PLMMainDocument::filePathForBinderDocument(const Pointer& item) const
{
    return filePathForBinderDocument_resolvingAliases(item, true);
}

QString PLMMainDocument::filePathForBinderDocument_resolvingAliases(const Pointer& item, bool resolveAliases) const
{
    if (!item)
        return QString();
    const QString folder = documentContainerPathForBinderDocument(item);
    if (item->isTextType())
        return pathInFolder(folder, QStringLiteral("content.rtf"));
    if (item->pathExtension().isEmpty())
        return QString();
    const QString contentPath = pathInFolder(folder, QStringLiteral("content.") + item->pathExtension());
    if (!resolveAliases)
        return contentPath;
    return PLMOutsideAliasReading::resolvedAliasPath(item, contentPath, projectPath());
}

QString PLMMainDocument::filePathForBinderDocument_resolvingAliases(
    const PLMBinderDocument& item, bool resolveAliases) const
{
    return filePathForBinderDocument_resolvingAliases(
        const_cast<PLMBinderDocument&>(item).sharedFromThis(), resolveAliases);
}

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
    if (key.isEmpty() || key.startsWith(u'.'))
        return;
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

void PLMMainDocument::removeAllUISettings()
{
    QFile::remove(pathInFolder(projectPath(), QStringLiteral("Settings/ui.plist")));
    QFile::remove(pathInFolder(projectPath(), QStringLiteral("Settings/ui-common.xml")));
}

// Writing an item's files: the main text with its comments and styles, the notes with their styles, and
// the synopsis. A file whose contents did not change since it was loaded or last written is not written
// again: it keeps its bytes and its date, so that tools watching dates see only real changes.
namespace plmitemfiles {

// Removes the file when it exists; false only when it exists and stays.
bool removeIfPresent(const QString& path)
{
    const QFileInfo info(path);
    return (!info.exists() && !info.isSymLink()) || QFile::remove(path);
}

// Writes a file of an item unless its digest equals the one recorded and the file is there: a file whose
// contents did not change is not rewritten, so it keeps its date and its bytes (another program may have
// written them in a form of its own). Answers whether the file was written; ok is false when a needed write
// failed.
bool writeIfChanged(const QByteArray& data, const QString& path, const QString& digest, PLMFileDigest& recordedDigest,
    QDateTime& recordedDate, bool* ok)
{
    *ok = true;
    if (recordedDigest == digest && QFileInfo(path).isFile())
        return false;
    if (!platform::writeDataToFileAtomically(data, path)) {
        *ok = false;
        return false;
    }
    recordedDigest = PLMFileDigest(digest);
    recordedDate = JXFileManagerAdditions::modificationDateForPath(path);
    return true;
}

// Writes a small side file (a styles string) only when its bytes differ from the file's.
bool writeIfDifferent(const QByteArray& data, const QString& path)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.size() == data.size() && existing.readAll() == data)
        return true;
    existing.close();
    return platform::writeDataToFileAtomically(data, path);
}

void logItemError(const char* format, const QString& title, const QString& uuid)
{
    qWarning().noquote() << QString::fromLatin1(format).arg(title, uuid);
}

} // namespace plmitemfiles

void PLMMainDocument::createDocumentContainerForUUIDIfNecessary(const QString& uuid)
{
    if (uuid.isEmpty() || !fileURL().isLocalFile())
        return;
    const QString folder = QDir(dataFolderPath()).filePath(uuid);
    if (!QFileInfo(folder).isDir() || QFileInfo(folder).isSymLink())
        platform::makeFolderReplacingLink(folder);
}

bool PLMMainDocument::saveContentsOfBinderDocumentWithUniqueID_toProjectURL(const QString& uuid, const QUrl& projectURL)
{
    const Pointer item = binderDocumentForUniqueID(uuid);
    if (!item)
        return false;
    const QString title = item->displayTitleForMainDocument(this);
    const QString targetProject = projectURL.toLocalFile();
    const QString dataFolder = dataFolderPathForProjectPath(targetProject);
    // The package's own folders are made one by one (never a missing package itself).
    const QDir package(targetProject);
    for (const QString& name : {QStringLiteral("Files"), QStringLiteral("Files/Data")}) {
        if (package.exists() && !QFileInfo(package.filePath(name)).isDir())
            package.mkdir(name);
    }
    // An item folder that is a link (into the package or out of it) is replaced, never written through.
    const QDir folder(QDir(dataFolder).filePath(uuid));
    if ((!folder.exists() || QFileInfo(folder.path()).isSymLink()) && !platform::makeFolderReplacingLink(folder.path()))
        plmitemfiles::logItemError(
            "** Critical error: failed to create UUID container directory for %1 (ID: %2)", title, uuid);

    PLMTextStorages* entry = textStoragesForDocument(item);
    if (!entry)
        return false;
    PLMItemFileDigests& record = m_itemTextStore.documentSHA1Values()[uuid];
    const QString ownPackage = projectPath();

    // Whether any file of the item changed: only then is the item's modification date moved on.
    bool changed = false;
    bool notesWritten = true;
    const QString notesPath = folder.filePath(QStringLiteral("notes.rtf"));
    // Notes never asked for have no storage: they are empty.
    if (entry->notesTextStorage && entry->notesTextStorage->length() > 0) {
        QString styles;
        const QByteArray data
            = PLMItemTextFiles::dataFromAttributedString(*entry->notesTextStorage, ownPackage, true, &styles);
        const bool written = plmitemfiles::writeIfChanged(data, notesPath, PLMItemTextFiles::digestOfData(data, styles),
            record.notesSHA1, record.notesModDate, &notesWritten);
        changed |= written;
        if (!notesWritten) {
            plmitemfiles::logItemError("*** Error: Could not write notes to disk for \"%1\" (ID: %2).", title, uuid);
        } else if (written) {
            const QString stylesPath = folder.filePath(QStringLiteral("notes.styles"));
            if (!styles.isEmpty()) {
                if (!plmitemfiles::writeIfDifferent(styles.toUtf8(), stylesPath))
                    plmitemfiles::logItemError(
                        "*** Error: Could not write notes styles to disk for \"%1\" (ID: %2).", title, uuid);
            } else if (!plmitemfiles::removeIfPresent(stylesPath)) {
                plmitemfiles::logItemError(
                    "*** Error: Could not delete notes styles file for \"%1\" (ID: %2).", title, uuid);
            }
        }
    } else {
        if (!plmitemfiles::removeIfPresent(notesPath)) {
            plmitemfiles::logItemError(
                "*** Error: Could not remove notes file from disk for \"%1\" (ID: %2).", title, uuid);
            notesWritten = false;
        }
        changed |= record.notesSHA1.has_value();
        record.notesSHA1.reset();
        record.notesModDate = QDateTime();
    }

    if (const std::optional<EditedSynopsis>& edited = m_saver.editedSynopsisInfo();
        edited && edited->binderUUID == uuid) {
        platform::TextStorage& synopsisStorage = *synopsisTextStorageForBinderDocument(item);
        synopsisStorage.replaceCharacters(platform::Range(0, synopsisStorage.length()), edited->synopsis);
        m_saver.setEditedSynopsisInfo(std::nullopt);
    }

    bool synopsisWritten = true;
    const QString synopsisPath = folder.filePath(QStringLiteral("synopsis.txt"));
    const QString synopsis = entry->synopsisTextStorage ? entry->synopsisTextStorage->string() : QString();
    if (synopsis.isEmpty()) {
        if (!plmitemfiles::removeIfPresent(synopsisPath)) {
            plmitemfiles::logItemError(
                "*** Error: Could not remove synopsis file from disk for \"%1\" (ID: %2).", title, uuid);
            synopsisWritten = false;
        }
        changed |= record.synopsisSHA1.has_value();
        record.synopsisSHA1.reset();
        record.synopsisModDate = QDateTime();
    } else {
        const QByteArray data = synopsis.toUtf8();
        changed |= plmitemfiles::writeIfChanged(data, synopsisPath, DataSHA1::sha1DigestString(data),
            record.synopsisSHA1, record.synopsisModDate, &synopsisWritten);
        if (!synopsisWritten)
            plmitemfiles::logItemError("*** Error: Could not write synopsis to disk for \"%1\" (ID: %2).", title, uuid);
    }

    bool textWritten = true;
    QString searchText;
    QString comments;
    if (item->isTextType() && entry->mainTextStorage) {
        const JXTextStorage& text = *entry->mainTextStorage;
        const QString textPath = folder.filePath(QStringLiteral("content.rtf"));
        const QString commentsPath = folder.filePath(QStringLiteral("content.comments"));
        comments = JXAttributedStringCommentedTextAdditions::allCommentsAsString(text);
        if (text.length() > 0) {
            QString styles;
            const QByteArray data = PLMItemTextFiles::dataFromAttributedString(text, ownPackage, false, &styles);
            const bool written = plmitemfiles::writeIfChanged(data, textPath,
                PLMItemTextFiles::digestOfData(data, styles), record.textSHA1, record.textModDate, &textWritten);
            changed |= written;
            if (!textWritten) {
                plmitemfiles::logItemError(
                    "*** Error: Could not write main text to disk for \"%1\" (ID: %2).", title, uuid);
            } else {
                if (written) {
                    const QString stylesPath = folder.filePath(QStringLiteral("content.styles"));
                    if (!styles.isEmpty()) {
                        if (!plmitemfiles::writeIfDifferent(styles.toUtf8(), stylesPath))
                            plmitemfiles::logItemError(
                                "*** Error: Could not write styles to disk for \"%1\" (ID: %2).", title, uuid);
                    } else if (!plmitemfiles::removeIfPresent(stylesPath)) {
                        plmitemfiles::logItemError(
                            "*** Error: Could not delete styles file for \"%1\" (ID: %2).", title, uuid);
                    }
                }
                // The comments file changes on its own (a comment's text, colour or number).
                const platform::XMLElement commentsXML
                    = JXAttributedStringCommentedTextAdditions::commentsXMLRepresentation(text);
                const QString commentsDigest = PLMItemTextFiles::digestOfCommentsXML(commentsXML);
                const bool commentsInPlace = record.commentsSHA1 == commentsDigest
                    && QFileInfo(commentsPath).isFile() == !commentsXML.isNull();
                if (!commentsInPlace) {
                    changed = true;
                    if (JXAttributedStringCommentedTextAdditions::writeCommentsToURL(text, commentsPath)) {
                        record.commentsSHA1 = commentsDigest;
                    } else {
                        plmitemfiles::logItemError(
                            "*** Error: Could not write comments to disk for \"%1\" (ID: %2).", title, uuid);
                        textWritten = false;
                    }
                }
            }
        } else {
            if (!plmitemfiles::removeIfPresent(textPath)) {
                plmitemfiles::logItemError(
                    "*** Error: Could not remove main text file from disk for \"%1\" (ID: %2).", title, uuid);
                textWritten = false;
            }
            changed |= record.textSHA1.has_value();
            record.textSHA1.reset();
            record.commentsSHA1.reset();
            record.textModDate = QDateTime();
            if (!plmitemfiles::removeIfPresent(commentsPath)) {
                plmitemfiles::logItemError(
                    "*** Error: Could not remove comments file from disk for \"%1\" (ID: %2).", title, uuid);
                textWritten = false;
            }
        }
        searchText = JXAttributedStringUtilities::stringWithAttachmentsRepresentedByString(text, QStringLiteral("#"));
    } else {
        searchText = textStringForBinderDocument(item);
    }

    m_searchIndex.mutableSearchIndexStrings().insert(uuid,
        PLMSearchIndexStrings {item->title(), searchText, synopsis,
            entry->notesTextStorage ? entry->notesTextStorage->string() : QString(), comments});
    clearDocumentChecksumsForBinderDocument(item);
    if (changed)
        item->setModifiedDate(QDateTime::currentDateTime());
    entry->lastUsedDate = QDateTime::currentDateTimeUtc();
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsMetaDataDidChangeNotification,
        notificationObject(), {{PLMChangedBinderDocumentsKey, QVariant::fromValue(PLMBinderDocumentList {item})}});
    return textWritten && synopsisWritten && notesWritten;
}
