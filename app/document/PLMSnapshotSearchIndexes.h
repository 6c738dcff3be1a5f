#pragma once

#include "app/PlumenerExport.h"
#include "app/projectfiles/PLMXMLGenerator.h"

#include <QString>
#include <optional>

// Package-wide work on snapshot folders that needs no open project: the search indexes of the snapshots
// (the Snapshots Manager knows them as PLMSnapshotsManagerController, app/snapshots).
class PLM_EXPORT PLMSnapshotSearchIndexes {
public:
    // The search strings of snapshots as "snapshot.indexes" keeps them: title, text, comments by date (a
    // record without its text gives an empty text string).
    static PLMSnapshotSearchStringsTable searchStringsForSnapshots(const PLMSnapshotList& snapshots);

    // The texts of the record's comments joined by "\n", empty ones left out; null when the record carries no
    // comments, empty for an empty set.
    static QString commentsStringFromSnapshotComments(const PLMSnapshot& snapshot);

    // Builds "snapshot.indexes" for every folder in the package's "Snapshots" whose extension is "snapshots"
    // in any case (plain files of that name are no item folders). Nothing without a "Snapshots" folder.
    static void createSnapshotSearchIndexesIfNecessaryForAllDocumentsInProjectAtPath_forceRebuild(
        const QString& projectPath, bool forceRebuild);
    // Builds the item's "snapshot.indexes" from its folder's snapshots, their texts loaded. An existing file is
    // left alone (nothing answered) unless forced, when it is removed first. A folder without a dated snapshot
    // gets no file and answers an empty table; a missing folder answers nothing. A failed write is not
    // reported: the table is answered all the same.
    static std::optional<PLMSnapshotSearchStringsTable>
    createSnapshotSearchIndexesForDocumentWithUniqueID_projectPath_forceRebuild(
        const QString& uuid, const QString& projectPath, bool forceRebuild);
};
