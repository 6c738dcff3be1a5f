// Saving in place: the unsaved items' files, a zipped copy of the previous index and the new index. A
// package is never rewritten whole; the platform's safe-write step is bypassed.
#include "PLMMainDocument.h"

#include "PLMItemTextFiles.h"

#include "app/binder/PLMBinderController.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "framework/foundation/DataSHA1.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXZipManager.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/text/TextStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString autosaveActionName = QStringLiteral("saveDocument");

// Removes the file when it exists; false only when it exists and stays.
bool removeIfPresent(const QString& path)
{
    const QFileInfo info(path);
    return (!info.exists() && !info.isSymLink()) || QFile::remove(path);
}

// Writes a text file of an item and compares its digest with the one recorded: equal gives the file its
// recorded date back. Answers whether the text is unchanged; written receives whether the write worked.
bool writeWithDigest(const QByteArray& data, const QString& path, const QString& digest,
    std::optional<QString>& recordedDigest, QDateTime& recordedDate, bool* written)
{
    *written = platform::writeDataToFileAtomically(data, path);
    if (!*written)
        return false;
    if (recordedDigest && *recordedDigest == digest) {
        if (recordedDate.isValid())
            JXFileManagerAdditions::setModificationDate_forPath(recordedDate, path);
        return true;
    }
    recordedDigest = digest.isEmpty() ? std::nullopt : std::optional<QString>(digest);
    recordedDate = JXFileManagerAdditions::modificationDateForPath(path);
    return false;
}

void logItemError(const char* format, const QString& title, const QString& uuid)
{
    qWarning().noquote() << QString::fromLatin1(format).arg(title, uuid);
}

} // namespace

bool PLMMainDocument::saveDocument(QObject* sender)
{
    platform::cancelPreviousPerformRequests(this, autosaveActionName);
    if (!fileURL().isLocalFile()) {
        qWarning().noquote() << "*** Error: A project without a package cannot be saved.";
        return false;
    }
    platform::Error error;
    const bool saved = writeSafelyToURL(fileURL(), fileType(), platform::SaveOperation::Save, &error);
    if (!saved && !error.domain.isEmpty() && !error.isUserCancelled() && sender)
        presentError(error);
    return saved;
}

bool PLMMainDocument::saveProjectIfNecessary()
{
    return !m_hasChanges || saveDocument(nullptr);
}

bool PLMMainDocument::writeSafelyToURL(
    const QUrl& url, const QString&, platform::SaveOperation operation, platform::Error* error)
{
    const QString path = url.toLocalFile();
    const QString name = QFileInfo(path).fileName();
    if (JXFileManagerExtensions::isTrashedFileAtPath(path)) {
        platform::setError(error,
            PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                platform::localized("The project is in the Trash."),
                platform::localized("The project could not be saved because it is in the Trash folder. Please move the "
                                    "project out of the Trash to use it in Plumener.")));
        return false;
    }
    if (operation != platform::SaveOperation::Save && operation != platform::SaveOperation::SaveAs)
        return false;
    if (!JXFileManagerExtensions::fileURL_isEqualToFileURL(url, fileURL()) || !QFileInfo(path).isDir()) {
        platform::setError(error,
            PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                platform::localized("The project package could not be saved."),
                platform::localized("There was a problem saving the project because the save location ('%1') did not "
                                    "match the project location ('%2').")
                    .arg(path, projectPath())));
        return false;
    }
    if (!saveChangedProjectFilesToURL_includingQuickLookInformation_takeSnapshots(url, false, false)) {
        // The unsaved items stay marked, so their edits are kept (in the open texts) and written next time.
        platform::setError(error,
            PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                platform::localized("There was a problem saving the project '%1'.").arg(name),
                platform::localized("Not all recent edits could be saved.")));
        return false;
    }
    setHasChanges(false);
    if (!m_projectWasChanged && m_originalModificationDate.isValid())
        JXFileManagerAdditions::setModificationDate_forPath(m_originalModificationDate, path);
    return true;
}

bool PLMMainDocument::saveChangedProjectFilesToURL_includingQuickLookInformation_takeSnapshots(
    const QUrl& projectURL, bool, bool)
{
    const QString path = projectURL.toLocalFile();
    const QDir package(path);
    if (!QFileInfo::exists(package.filePath(QStringLiteral("Files/user.lock"))))
        generateLockFileInProjectAtURL(projectURL);

    bool result = true;
    const QStringList unsaved(m_unsavedBinderDocumentUUIDs.cbegin(), m_unsavedBinderDocumentUUIDs.cend());
    QStringList failed;
    for (const QString& uuid : unsaved) {
        if (!saveContentsOfBinderDocumentWithUniqueID_toProjectURL(uuid, projectURL)) {
            const Pointer item = binderDocumentForUniqueID(uuid);
            logItemError("*** Error: Could not save document: \"%1\" (ID: %2)",
                item ? item->displayTitleForMainDocument(this) : QString(), uuid);
            failed.append(uuid);
            result = false;
        }
    }

    const QString indexPath = plumXMLPathForProjectPath(path);
    if (QFileInfo(indexPath).isFile()) {
        const QString autosave = package.filePath(QStringLiteral("Files/binder.autosave"));
        const QString backup = package.filePath(QStringLiteral("Files/binder.backup"));
        removeIfPresent(autosave);
        // The first save after opening keeps the index as it was opened, later ones the one before them.
        if (m_hasBackedUpPlumXFile) {
            JXZipManager::sharedZipManager().createZipFileAtPath_fromFile_error(autosave, indexPath, nullptr);
        } else {
            removeIfPresent(backup);
            JXZipManager::sharedZipManager().createZipFileAtPath_fromFile_error(backup, indexPath, nullptr);
            m_hasBackedUpPlumXFile = true;
        }
    }

    if (m_hasChanges && !m_nextSaveIgnoresModificationStateUpdate && m_hasFinishedLoading) {
        m_project.modifiedDate = QDateTime::currentDateTime();
        m_project.modifiedUUID = JXStringUtilities::uniqueString();
    }
    m_nextSaveIgnoresModificationStateUpdate = false;

    putListsIntoProjectContents();
    m_project.binderContents = m_binderController->contents();
    m_project.collections = m_collections;
    platform::Error indexError;
    if (m_project.binderContents.isEmpty() && m_loadedBinderArray)
        m_project.binderContents = *m_loadedBinderArray;
    if (!PLMProjectIndexContentsIO::saveProjectIndex(m_project, path, &indexError)) {
        qWarning().noquote() << "*** Error: Could not write binder XML file to disk."
                             << indexError.localizedDescription();
        result = false;
    }
    m_project.binderContents.clear();
    m_project.collections.clear();

    if (!result) {
        // What could not be written stays unsaved; the rest was written.
        m_unsavedBinderDocumentUUIDs = QSet<QString>(failed.cbegin(), failed.cend());
        return false;
    }
    closeUnusedTextStorages();
    return true;
}

void PLMMainDocument::createDocumentContainerForUUIDIfNecessary(const QString& uuid)
{
    if (uuid.isEmpty() || !fileURL().isLocalFile())
        return;
    const QString folder = QDir(dataFolderPath()).filePath(uuid);
    if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder);
}

bool PLMMainDocument::saveContentsOfBinderDocumentWithUniqueID_toProjectURL(const QString& uuid, const QUrl& projectURL)
{
    const Pointer item = binderDocumentForUniqueID(uuid);
    if (!item)
        return false;
    const QString title = item->displayTitleForMainDocument(this);
    const QString targetProject = projectURL.toLocalFile();
    const QString dataFolder = dataFolderPathForProjectPath(targetProject);
    QDir().mkpath(dataFolder);
    const QDir folder(QDir(dataFolder).filePath(uuid));
    if (!folder.exists() && !QDir().mkdir(folder.path()))
        logItemError("** Critical error: failed to create UUID container directory for %1 (ID: %2)", title, uuid);

    PLMTextStorages* entry = textStoragesForDocument(item);
    if (!entry)
        return false;
    PLMItemFileDigests& record = m_documentSHA1Values[uuid];
    const QString ownPackage = projectPath();

    bool notesWritten = true;
    const QString notesPath = folder.filePath(QStringLiteral("notes.rtf"));
    const JXTextStorage& notes = *entry->notesTextStorage;
    if (notes.length() > 0) {
        QString styles;
        const QByteArray data = PLMItemTextFiles::dataFromAttributedString(notes, ownPackage, true, &styles);
        bool written = false;
        const bool unchanged = writeWithDigest(data, notesPath, PLMItemTextFiles::digestOfText(notes, ownPackage, true),
            record.notesSHA1, record.notesModDate, &written);
        if (!written) {
            logItemError("*** Error: Could not write notes to disk for \"%1\" (ID: %2).", title, uuid);
            notesWritten = false;
        } else {
            const QString stylesPath = folder.filePath(QStringLiteral("notes.styles"));
            if (!styles.isEmpty()) {
                if (platform::writeDataToFileAtomically(styles.toUtf8(), stylesPath)) {
                    if (unchanged && record.notesModDate.isValid())
                        JXFileManagerAdditions::setModificationDate_forPath(record.notesModDate, stylesPath);
                } else {
                    logItemError("*** Error: Could not write notes styles to disk for \"%1\" (ID: %2).", title, uuid);
                }
            } else if (!removeIfPresent(stylesPath)) {
                logItemError("*** Error: Could not delete notes styles file for \"%1\" (ID: %2).", title, uuid);
            }
        }
    } else {
        if (!removeIfPresent(notesPath)) {
            logItemError("*** Error: Could not remove notes file from disk for \"%1\" (ID: %2).", title, uuid);
            notesWritten = false;
        }
        record.notesSHA1.reset();
        record.notesModDate = QDateTime();
    }

    bool synopsisWritten = true;
    const QString synopsisPath = folder.filePath(QStringLiteral("synopsis.txt"));
    const QString synopsis = entry->synopsisTextStorage->string();
    if (synopsis.isEmpty()) {
        if (!removeIfPresent(synopsisPath)) {
            logItemError("*** Error: Could not remove synopsis file from disk for \"%1\" (ID: %2).", title, uuid);
            synopsisWritten = false;
        }
        record.synopsisSHA1.reset();
        record.synopsisModDate = QDateTime();
    } else {
        const QByteArray data = synopsis.toUtf8();
        writeWithDigest(data, synopsisPath, DataSHA1::sha1DigestString(data), record.synopsisSHA1,
            record.synopsisModDate, &synopsisWritten);
        if (!synopsisWritten)
            logItemError("*** Error: Could not write synopsis to disk for \"%1\" (ID: %2).", title, uuid);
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
            const QDateTime previousDate = record.textModDate;
            bool written = false;
            const bool unchanged = writeWithDigest(data, textPath,
                PLMItemTextFiles::digestOfText(text, ownPackage, false), record.textSHA1, record.textModDate, &written);
            if (!written) {
                logItemError("*** Error: Could not write main text to disk for \"%1\" (ID: %2).", title, uuid);
                textWritten = false;
            } else {
                const bool commentsSaved
                    = JXAttributedStringCommentedTextAdditions::writeCommentsToURL(text, commentsPath);
                const bool restoreDates = unchanged && previousDate.isValid();
                if (commentsSaved && restoreDates && QFileInfo::exists(commentsPath))
                    JXFileManagerAdditions::setModificationDate_forPath(previousDate, commentsPath);
                const QString stylesPath = folder.filePath(QStringLiteral("content.styles"));
                if (!styles.isEmpty()) {
                    if (platform::writeDataToFileAtomically(styles.toUtf8(), stylesPath)) {
                        if (restoreDates)
                            JXFileManagerAdditions::setModificationDate_forPath(previousDate, stylesPath);
                    } else {
                        logItemError("*** Error: Could not write styles to disk for \"%1\" (ID: %2).", title, uuid);
                    }
                } else if (!removeIfPresent(stylesPath)) {
                    logItemError("*** Error: Could not delete styles file for \"%1\" (ID: %2).", title, uuid);
                }
                if (!commentsSaved) {
                    logItemError("*** Error: Could not write comments to disk for \"%1\" (ID: %2).", title, uuid);
                    textWritten = false;
                }
            }
        } else {
            if (!removeIfPresent(textPath)) {
                logItemError("*** Error: Could not remove main text file from disk for \"%1\" (ID: %2).", title, uuid);
                textWritten = false;
            }
            record.textSHA1.reset();
            record.textModDate = QDateTime();
            if (!removeIfPresent(commentsPath)) {
                logItemError("*** Error: Could not remove comments file from disk for \"%1\" (ID: %2).", title, uuid);
                textWritten = false;
            }
        }
        searchText = JXAttributedStringUtilities::stringWithAttachmentsRepresentedByString(text, QStringLiteral("#"));
    } else {
        searchText = textStringForBinderDocument(item);
    }

    m_searchIndexStrings.insert(
        uuid, PLMSearchIndexStrings {item->title(), searchText, synopsis, notes.string(), comments});
    clearDocumentChecksumsForBinderDocument(item);
    item->setModifiedDate(QDateTime::currentDateTime());
    entry->lastUsedDate = QDateTime::currentDateTime();
    platform::NotificationCenter::defaultCenter().post(
        QStringLiteral("PLMBinderDocumentsMetaDataDidChangeNotification"), notificationObject(),
        {{PLMChangedBinderDocumentsKey, QVariant::fromValue(PLMBinderDocumentList {item})}});
    return textWritten && synopsisWritten && notesWritten;
}
