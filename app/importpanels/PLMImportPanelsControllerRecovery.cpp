// The items of a package without a readable index: its item folders and what its search index still knows,
// brought in as new items of a "(Recovered)" folder, sorted by title.

#include "app/importpanels/PLMImportPanelsController.h"

#include "app/binder/PLMBinderTree.h"
#include "app/import/PLMProjectPackageCopy.h"

#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMImportProjectPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMProjectStorePort.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/text/io/RtfWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

namespace plmprojectrecovery {

// Empty text returns false without touching the disk, so true means that a file was really
// written. The recovery loop relies on this to tell an item with content from one with none.
bool writeRTF(const QString& text, const platform::Attributes& attributes, const QString& path)
{
    if (text.isEmpty())
        return false;
    return platform::writeDataToFileAtomically(
        platform::RtfWriter::write(platform::AttributedString(text, attributes)), path);
}

} // namespace plmprojectrecovery

// Takes the first entry whose complete base name is "content", in any letter case, and derives the
// type from it. Directories are listed too, so content stored as a folder is found as well.
// "content.RTF" gives the extension "rtf", while "content.old.rtf" is passed over because its
// complete base name is "content.old".
qint64 PLMImportPanelsController::documentTypeForDocumentContainerAtPath_pathExtension(
    const PLMProjectPort& project, const QString& folder, QString* extension)
{
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString lowerExtension = entry.suffix().toLower();
        if (entry.completeBaseName().compare(QLatin1String("content"), Qt::CaseInsensitive) != 0
            || lowerExtension == QLatin1String("comments") || lowerExtension == QLatin1String("styles"))
            continue;
        if (extension)
            *extension = lowerExtension;
        return PLMBinderTree::documentTypeForFileInsideProjectPackage(entry.filePath());
    }
    // A folder without a content entry still counts as a text item, and *extension keeps the value
    // the caller gave it.
    return PLMBinderDocument::TextType;
}

void PLMImportPanelsController::importFilesFromCorruptedProjectAtPath(const QString& path)
{
    using namespace plmprojectrecovery;
    PLMProjectPort* services = &m_project;
    if (!services)
        return;
    // Without a value here the run still goes on with the item folders alone, whose items then get
    // an empty title.
    const std::optional<QHash<QString, PLMOtherProjectSearchStrings>> strings
        = PLMImportProjectPort::of(services)->searchStringsOfOtherProjectAtPath(path);

    // Candidates: the item folders (only names of the UUID form, at any depth, never through a link), then
    // what the search index alone still knows.
    QStringList candidates;
    QHash<QString, QString> folders;
    const QString dataFolder = QDir(path).filePath(QStringLiteral("Files/Data"));
    if (QFileInfo(dataFolder).isDir() && !QFileInfo(dataFolder).isSymLink()) {
        QDirIterator it(dataFolder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            // The first folder found for a name wins; a second one of the same name deeper in the
            // tree is ignored, so each candidate is brought in once.
            if (entry.isSymLink() || !PLMProjectPackageCopy::isUniqueIDName(entry.fileName())
                || folders.contains(entry.fileName()))
                continue;
            candidates.append(entry.fileName());
            folders.insert(entry.fileName(), entry.filePath());
        }
    }
    if (strings) {
        // The key order of a QHash is unspecified, so sorting gives these candidates a repeatable
        // order and number in the progress text.
        QStringList known = strings->keys();
        std::sort(known.begin(), known.end());
        for (const QString& uuid : std::as_const(known)) {
            if (!folders.contains(uuid) && PLMProjectPackageCopy::isUniqueIDName(uuid))
                candidates.append(uuid);
        }
    }

    // Called even with no candidates, and paired with endProjectRun() at the bottom; the loop
    // leaves with break instead of return so that the pair stays complete.
    beginProjectRun(candidates.size());
    PLMBinderDocumentList rescued;
    QHash<QString, QString> uuidChanges;
    const QString ownData = PLMBinderProjectPort::of(services)->dataFolderPath();
    const QDir otherSnapshots(QDir(path).filePath(QStringLiteral("Snapshots")));
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        // Stopping ends only the gathering. Items rescued so far are still linked, sorted and
        // inserted below.
        if (m_projectRunStopped || !importSessionContinues()) {
            if (!m_projectRunStopped)
                updateImportProgressWithCancellingMessage();
            m_projectRunStopped = true;
            break;
        }
        updateImportProgressWithFile(platform::localized("Retrieved File %1").arg(i + 1));
        const QString candidate = candidates.at(i);
        const PLMOtherProjectSearchStrings entry = strings ? strings->value(candidate) : PLMOtherProjectSearchStrings();
        qint64 type = PLMBinderDocument::TextType;
        QString extension;
        // Each item gets a new identifier, which also names its folder in this project's data, so
        // it can't collide with an item already there. The old identifier lives on only as a key
        // of uuidChanges.
        const QString uuid = JXStringUtilities::uniqueString();
        const QString target = QDir(ownData).filePath(uuid);
        if (folders.contains(candidate)) {
            type
                = documentTypeForDocumentContainerAtPath_pathExtension(*services, folders.value(candidate), &extension);
            // A copy that fails halfway may leave files behind, so the target folder is removed
            // before the candidate is skipped.
            if (!PLMProjectPackageCopy::copyPackage_toPath(folders.value(candidate), target)) {
                QDir(target).removeRecursively();
                continue;
            }
        } else if (!entry.synopsis.isEmpty() || !entry.notes.isEmpty() || !entry.text.isEmpty()) {
            // No folder exists for this candidate, so one is built from the indexed strings. With
            // notes but no text or synopsis, only notes.rtf is written; a title alone is not
            // enough to get here.
            if (!QDir().mkpath(target))
                continue;
            const bool text = writeRTF(entry.text, PLMImportProjectPort::of(m_project).defaultTextAttributes(),
                QDir(target).filePath(QStringLiteral("content.rtf")));
            const bool notes = writeRTF(entry.notes, PLMImportProjectPort::of(m_project).defaultNotesAttributes(),
                QDir(target).filePath(QStringLiteral("notes.rtf")));
            const bool synopsis = !entry.synopsis.isEmpty()
                && platform::writeDataToFileAtomically(
                    entry.synopsis.toUtf8(), QDir(target).filePath(QStringLiteral("synopsis.txt")));
            // One written file is enough to keep the item; the folder goes only when none of the
            // three could be written.
            if (!text && !notes && !synopsis) {
                QDir(target).removeRecursively();
                continue;
            }
        } else {
            continue;
        }
        const PLMBinderDocumentPointer item
            = PLMImportProjectPort::of(services)->preparedNewDocumentWithTitle_type_uniqueID(entry.title, type, uuid);
        if (!item)
            continue;
        item->setPathExtension(extension);
        rescued.append(item);
        // Snapshots are looked up under the old identifier but copied to the folder belonging to
        // the new item. A failed copy does not drop the item.
        const QString snapshots = otherSnapshots.filePath(candidate + QStringLiteral(".snapshots"));
        if (QFileInfo(snapshots).isDir() && !QFileInfo(snapshots).isSymLink())
            PLMProjectPackageCopy::copyPackage_toPath(
                snapshots, PLMImportProjectPort::of(services)->snapshotsFolderForBinderDocument(item));
        PLMProjectSearchStringsPort::of(services)->rebuildSearchIndexStringsOfBinderDocument(item);
        uuidChanges.insert(candidate, item->uniqueID());
    }

    if (!rescued.isEmpty()) {
        if (m_importedFilesTextField) {
            m_importedFilesTextField->setText(platform::localized("Updating internal document links..."));
            m_importCountTextField->clear();
            // A range of 0 to 0 turns the bar into a busy indicator, as the remaining steps have
            // no count.
            m_importProgress->setRange(0, 0);
        }
        redrawProgressPanel();
        // Has to wait for the whole loop, since a link may point to an item rescued later and
        // needs its entry in uuidChanges.
        PLMImportProjectPort::of(services)->updatePlumenerLinksInBinderDocuments(rescued, uuidChanges);
        if (m_importedFilesTextField)
            m_importedFilesTextField->setText(platform::localized("Updating binder..."));
        // Stable, so items that compare as equal keep their candidate order.
        std::stable_sort(
            rescued.begin(), rescued.end(), [](const PLMBinderDocumentPointer& a, const PLMBinderDocumentPointer& b) {
                return a->caseInsensitiveCompare(*b) < 0;
            });
        // A package named "My.Novel.ext" gives "My.Novel (Recovered)", as only the last suffix is
        // cut.
        const PLMBinderDocumentPointer folder = PLMImportProjectPort::of(m_project).preparedNewDocumentWithTitle_type(
            platform::localized("%1 (Recovered)").arg(QFileInfo(path).completeBaseName()),
            PLMBinderDocument::FolderType);
        for (const PLMBinderDocumentPointer& item : std::as_const(rescued))
            folder->addChild(item);
        PLMImportProjectPort::of(services)->insertBinderDocument_inParent_atIndex(folder, nullptr, -1);
        // Comes after the insertion, so that anything it registered for undo is cleared too.
        PLMImportProjectPort::of(m_project).removeAllUndoActions();
    }
    endProjectRun();
}
