/*
 * Writes search indexes for the snapshot folders of a project package: the folders are taken by
 * name, their snapshots loaded with texts, and the strings drawn from them handed to the XML
 * generator to save. The comments come from the text itself, not from the record's comments list.
 * A failed save is not counted and does not stop the folders after it.
 */
#include "PLMSnapshotsManagerController.h"

#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextStorage.h"

#include <QDir>
#include <QFileInfo>

PLMSnapshotSearchStringsTable PLMSnapshotsManagerController::searchStringsForSnapshots(const PLMSnapshotList& snapshots)
{
    PLMSnapshotSearchStringsTable table;
    for (const PLMSnapshot& snapshot : snapshots) {
        table.insert(snapshot.date,
            PLMSnapshotSearchStrings {snapshot.title, snapshot.text ? snapshot.text->string() : QString(),
                snapshot.text ? JXAttributedStringCommentedTextAdditions::allCommentsAsString(*snapshot.text)
                              : QString()});
    }
    return table;
}

int PLMSnapshotsManagerController::createSnapshotSearchIndexesIfNecessaryForAllDocumentsInProjectAtPath_forceRebuild(
    const QString& projectPath, bool forceRebuild)
{
    const QDir snapshots(QDir(projectPath).filePath(QStringLiteral("Snapshots")));
    const PLMXMLGenerator& generator = PLMXMLGenerator::sharedInstance();
    int written = 0;
    // Without a "Snapshots" folder the listing is empty and the answer is 0.
    const QStringList folders
        = snapshots.entryList({QStringLiteral("*.snapshots")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : folders) {
        const QString uuid = QFileInfo(name).completeBaseName();
        if (!PLMXMLElementReading::isSafeFileNameComponent(uuid))
            continue;
        // Asked before the snapshots are loaded, since loading reads the texts of the whole
        // folder.
        if (!forceRebuild && QFileInfo::exists(PLMXMLGenerator::snapshotSearchIndexesPath(uuid, projectPath)))
            continue;
        const PLMSnapshotList list
            = generator.snapshotsAtPath_projectPath_loadTextLazily(snapshots.filePath(name), projectPath, false);
        if (generator.saveSnapshotSearchIndexes_forBinderDocumentWithUniqueID_projectPath(
                searchStringsForSnapshots(list), uuid, projectPath))
            ++written;
    }
    return written;
}
