// The item files a save writes: each unsaved item's main text with its comments and styles, its notes with
// their styles and its synopsis, then the snapshots, PDF files and writing history the save takes and the
// index.
#include "app/document/PLMProjectSaver.h"

#include "PLMItemTextFiles.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMFileDigest.h"
#include "app/document/PLMItemTextStore.h"
#include "app/document/PLMOpenPackage.h"
#include "app/document/PLMProjectChangeTracker.h"
#include "app/document/PLMProjectPrinting.h"
#include "app/document/PLMProjectSearchIndex.h"
#include "app/document/PLMQuickLookWriter.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectLoadingPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectPreferenceNames.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/ports/PLMTextStorages.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/projectfiles/PLMWritingHistory.h"
#include "framework/foundation/DataSHA1.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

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

bool PLMProjectSaver::saveChangedProjectFilesToURL_includingQuickLookInformation_takeSnapshots(
    const QUrl& projectURL, bool includeQuickLook, bool takeSnapshots)
{
    PLMProjectIndexContents& contents = PLMProjectModelsPort::of(m_project).projectContents();
    const QString path = QDir::cleanPath(projectURL.toLocalFile());
    const QDir package(path);
    if (!QFileInfo::exists(package.filePath(QStringLiteral("Files/user.lock"))))
        m_parts.openPackage.generateLockFileInProjectAtURL(projectURL, m_hooks.lockFileData(projectURL));

    bool result = true;
    const QSet<QString>& unsavedUUIDs = m_parts.changes.unsavedBinderDocumentUUIDs();
    const QStringList unsaved(unsavedUUIDs.cbegin(), unsavedUUIDs.cend());
    QStringList failed;
    for (const QString& uuid : unsaved) {
        if (!saveContentsOfBinderDocumentWithUniqueID_toProjectURL(uuid, projectURL)) {
            const Pointer item = PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(uuid);
            qWarning().noquote() << QStringLiteral("*** Error: Could not save document: \"%1\" (ID: %2)")
                                        .arg(item ? item->displayTitleForMainDocument(&m_project) : QString(), uuid);
            failed.append(uuid);
            result = false;
        }
    }

    if (takeSnapshots && platform::UserDefaults::standard().boolForKey(PLMTakeSnapshotsWhenSavingTextDocuments))
        takeSnapshotsOfItemsChangedSinceLastManualSave();

    // Edited PDF files and the writing history belong to the package being written (a Save As writes them
    // into the copy).
    writeUnsavedPDFDocumentsIntoProjectAtPath(path);
    if (nextWritingHistorySaveType() == 2) {
        if (PLMWritingHistory::saveWritingHistory(contents.writingHistory, PLMWritingHistory::writingHistoryPath(path)))
            setNextWritingHistorySaveType(0);
        else
            JXRunAlertPanel(platform::localized("There was a problem saving the writing history."),
                platform::localized("Plumener could not save the writing history into the project. Please check file "
                                    "permissions on the project."),
                QString(), QString(), QString(), QString());
    }

    // The zipped copy of the index about to be replaced: the first save after opening keeps the index as it
    // was opened, later ones the one before them.
    const QString indexPath = PLMProjectSavingPort::plumXMLPathForProjectPath(path);
    QStringList removedCopies;
    QStringList copies;
    if (QFileInfo(indexPath).isFile()) {
        const QString autosave = package.filePath(QStringLiteral("Files/binder.autosave"));
        const QString backup = package.filePath(QStringLiteral("Files/binder.backup"));
        removedCopies.append(autosave);
        if (hasBackedUpPlumXFile()) {
            copies.append(autosave);
        } else {
            removedCopies.append(backup);
            copies.append(backup);
            setHasBackedUpPlumXFile(true);
        }
    }

    if (m_parts.changes.hasChanges() && !m_parts.changes.nextSaveIgnoresModificationStateUpdate()
        && PLMProjectLoadingPort::of(m_project).hasFinishedLoading()) {
        contents.modifiedDate = QDateTime::currentDateTime();
        contents.modifiedUUID = JXStringUtilities::uniqueString();
    }
    m_parts.changes.setNextSaveIgnoresModificationStateUpdate(false);

    if (!writeProjectIndexToPath(indexPath, removedCopies, copies))
        result = false;

    if (!result) {
        // What could not be written stays unsaved; the rest was written.
        m_parts.changes.unsavedBinderDocumentUUIDs() = QSet<QString>(failed.cbegin(), failed.cend());
        return false;
    }
    if (includeQuickLook)
        m_parts.printing.quickLookWriter().saveQuickLookThumbnailAndPreviewToProjectURL(projectURL);
    m_parts.texts.closeUnusedTextStorages();
    return true;
}

bool PLMProjectSaver::saveContentsOfBinderDocumentWithUniqueID_toProjectURL(const QString& uuid, const QUrl& projectURL)
{
    const Pointer item = PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(uuid);
    if (!item)
        return false;
    const QString title = item->displayTitleForMainDocument(&m_project);
    const QString targetProject = projectURL.toLocalFile();
    const QString dataFolder = m_hooks.dataFolderPathForProjectPath(targetProject);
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

    PLMTextStorages* entry = m_parts.texts.textStoragesForDocument(item);
    if (!entry)
        return false;
    PLMItemFileDigests& record = m_parts.texts.documentSHA1Values()[uuid];
    const QString ownPackage = PLMProjectPathPort::of(m_project).projectPath();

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

    if (const std::optional<EditedSynopsis>& edited = editedSynopsisInfo(); edited && edited->binderUUID == uuid) {
        platform::TextStorage& synopsisStorage = *m_parts.texts.synopsisTextStorageForBinderDocument(item);
        synopsisStorage.replaceCharacters(platform::Range(0, synopsisStorage.length()), edited->synopsis);
        setEditedSynopsisInfo(std::nullopt);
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
        searchText = m_parts.texts.textStringForBinderDocument(item);
    }

    m_parts.searchIndex.mutableSearchIndexStrings().insert(uuid,
        PLMSearchIndexStrings {item->title(), searchText, synopsis,
            entry->notesTextStorage ? entry->notesTextStorage->string() : QString(), comments});
    m_parts.openPackage.forgetChecksumsOfItem(item);
    if (changed)
        item->setModifiedDate(QDateTime::currentDateTime());
    entry->lastUsedDate = QDateTime::currentDateTimeUtc();
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsMetaDataDidChangeNotification,
        PLMProjectNotificationObject(m_project),
        {{PLMChangedBinderDocumentsKey, QVariant::fromValue(PLMBinderDocumentList {item})}});
    return textWritten && synopsisWritten && notesWritten;
}
