/*
 * Builds the "snapshot.indexes" file of a snapshot folder: the snapshots are loaded with their
 * texts, each dated one is reduced to title, text and comment strings keyed by its date, and the
 * table is written as XML beside them. The project-wide call and the single-item call both check
 * the UUID as a file name component and then end in buildIndexInFolder, which alone decides
 * whether to skip, delete or write. No state is kept here between calls; an existing index file is
 * the only sign that an item was done.
 */
#include "PLMSnapshotSearchIndexes.h"

#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/FileWriting.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

PLMSnapshotSearchStringsTable PLMSnapshotSearchIndexes::searchStringsForSnapshots(const PLMSnapshotList& snapshots)
{
    PLMSnapshotSearchStringsTable table;
    for (const PLMSnapshot& snapshot : snapshots) {
        // The date is the key of the table, so an undated snapshot is left out; a list of undated
        // ones alone gives an empty table.
        if (!snapshot.date.isValid())
            continue;
        // Null and empty differ here: null means that the record has no comments list, so the text
        // is asked next, while an empty string is a final answer.
        QString comments = commentsStringFromSnapshotComments(snapshot);
        // A text whose comments were never written beside it (a record made in memory) carries them itself.
        if (comments.isNull() && snapshot.text)
            comments = JXAttributedStringCommentedTextAdditions::allCommentsAsString(*snapshot.text);
        table.insert(snapshot.date,
            PLMSnapshotSearchStrings {snapshot.title.isNull() ? QStringLiteral("") : snapshot.title,
                snapshot.text ? snapshot.text->string() : QStringLiteral(""),
                comments.isNull() ? QStringLiteral("") : comments});
    }
    return table;
}

QString PLMSnapshotSearchIndexes::commentsStringFromSnapshotComments(const PLMSnapshot& snapshot)
{
    if (!snapshot.comments)
        return {};
    QStringList texts;
    for (const JXCommentRef& comment : *snapshot.comments) {
        if (comment && !comment->string().isEmpty())
            texts.append(comment->string());
    }
    // The literal keeps the answer non-null, so that searchStringsForSnapshots does not go on to
    // the text's own comments. Comments "a", "" and "b" give "a\nb", without a blank line.
    return texts.isEmpty() ? QStringLiteral("") : texts.join(u'\n');
}

namespace plmsnapshotsmanager {

// The index of one item's folder (found by the caller, its extension in any case).
std::optional<PLMSnapshotSearchStringsTable> buildIndexInFolder(
    const QString& folder, const QString& uuid, const QString& projectPath, bool forceRebuild)
{
    if (!QFileInfo(folder).isDir())
        return std::nullopt;
    const QString indexPath = QDir(folder).filePath(QStringLiteral("snapshot.indexes"));
    if (QFileInfo::exists(indexPath)) {
        // No value means that nothing was built; an empty table means that the folder was read and
        // held no dated snapshot.
        if (!forceRebuild)
            return std::nullopt;
        // A folder left without dated snapshots must not keep an index of snapshots that are gone.
        QFile::remove(indexPath);
    }
    const PLMXMLGenerator& generator = PLMXMLGenerator::sharedInstance();
    // The texts are asked for at once (false), because each one goes into the table.
    const PLMSnapshotSearchStringsTable table = PLMSnapshotSearchIndexes::searchStringsForSnapshots(
        generator.snapshotsAtPath_projectPath_loadTextLazily(folder, projectPath, false));
    // An empty table writes no file, so such a folder is read again by the next call, forced or
    // not.
    if (!table.isEmpty())
        platform::writeDataToFileAtomically(generator.XMLDataFromSnapshotIndexes_uniqueID(table, uuid), indexPath);
    return table;
}

} // namespace plmsnapshotsmanager

void PLMSnapshotSearchIndexes::createSnapshotSearchIndexesIfNecessaryForAllDocumentsInProjectAtPath_forceRebuild(
    const QString& projectPath, bool forceRebuild)
{
    const QString snapshots = QDir(projectPath).filePath(QStringLiteral("Snapshots"));
    if (projectPath.isEmpty() || !QFileInfo(snapshots).isDir())
        return;
    // One level only, hidden entries skipped.
    QDirIterator entries(snapshots, QDir::Dirs | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        // Only the last extension is cut off: "A.b.snapshots" gives "A.b".
        const QString uuid = entry.completeBaseName();
        if (!entry.isDir() || entry.suffix().toLower() != QStringLiteral("snapshots")
            || !PLMXMLElementReading::isSafeFileNameComponent(uuid))
            continue;
        plmsnapshotsmanager::buildIndexInFolder(entry.filePath(), uuid, projectPath, forceRebuild);
    }
}

std::optional<PLMSnapshotSearchStringsTable>
PLMSnapshotSearchIndexes::createSnapshotSearchIndexesForDocumentWithUniqueID_projectPath_forceRebuild(
    const QString& uuid, const QString& projectPath, bool forceRebuild)
{
    // The UUID names a folder inside the package: nothing that could lead out of it.
    if (!PLMXMLElementReading::isSafeFileNameComponent(uuid) || projectPath.isEmpty())
        return std::nullopt;
    return plmsnapshotsmanager::buildIndexInFolder(
        QDir(projectPath).filePath(QStringLiteral("Snapshots/%1.snapshots").arg(uuid)), uuid, projectPath,
        forceRebuild);
}
